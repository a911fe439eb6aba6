// Der Bericht der Trackinfo: Datei und Format, Kartenlage, Tracks und Punkte,
// Distanzen, Geschwindigkeiten, Zeiten und Höhen als Textzeilen. Das Fenster
// "Trackinfo" zeigt die Zeilen, pistrano-cli --info druckt sie.
#pragma once

#include "core/Trackkonvertierung.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Die Karten, auf denen ein Punkt liegt, in der Reihenfolge der Kartengrenzen-
// Datei (Namen in Windows-1252); leer, wenn keine passt oder die Suche nicht
// möglich ist. Warnungen der Suche gehen an deren eigene Meldungssenke.
using KARTENSUCHE = std::function<std::vector<std::string>(double Breitengrad, double Laengengrad)>;

// Die Zeilen des Berichts in UTF-8; Spalten sind durch Tabulatoren
// ausgerichtet. Ohne einen Datensatz in Trackpunkte und ohne Wegpunkte ist
// der Bericht leer. Quelldatei ist ein Dateiname (UTF-8), Quellformat die
// Bezeichnung des Quellformats. Ohne Kartensuche steht bei der Tracklage
// "---". Höhen ohne Tracks stehen als "--- m", Höhen von Tracks ohne eine
// bekannte Höhe als "unbekannt".
std::vector<std::string>
TrackinfoBerichtErstellen(const TRACKKONVERTIERUNG& Konvertierung,
                          const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                          std::int32_t AnzahlWegpunkte, const std::string& Quelldatei,
                          const std::string& Quellformat, const KARTENSUCHE& Kartensuche = {});

// Derselbe Bericht Zeile für Zeile an Zeile, ohne die Zeilen zu sammeln: bei
// Millionen Tracks wären es Millionen Texte im Speicher. Die Zeile gilt nur
// während des Aufrufs. Liefert false (und gibt nichts aus), wo
// TrackinfoBerichtErstellen einen leeren Bericht liefert.
using BERICHTZEILE = std::function<void(const std::string& Zeile)>;
bool TrackinfoBerichtAusgeben(const TRACKKONVERTIERUNG& Konvertierung,
                              const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                              std::int32_t AnzahlWegpunkte, const std::string& Quelldatei,
                              const std::string& Quellformat, const KARTENSUCHE& Kartensuche,
                              const BERICHTZEILE& Zeile);
