// Wegpunktdateien laden und speichern, wie es das Fenster (Wegpunkttabelle)
// und pistrano-cli --wegpunkte teilen: Leser der gewählten Zeile oder der
// Reihe nach alle, Wegpunkte außerhalb der Erde entfernen, Kompass-Tool-
// Wegpunkte je in eine eigene Datei.
#pragma once

#include "ablauf/Formattabellen.h"

#include <cstdint>
#include <string>
#include <vector>

struct WEGPUNKTE_GELESEN {
    Ergebnis Resultat = Ergebnis::NichtLesbar;
    WEGPUNKTLISTE Liste;
    std::int32_t Anzahl = 0;
    std::int64_t Entfernt = 0;               // außerhalb der Erde übergangen
    const WEGPUNKT_QUELLE* Format = nullptr; // der Leser, der die Datei nahm
};

// Liest Datei mit dem Leser der Zeile. Wegpunkte außerhalb der Erde fallen
// weg; bleibt keiner, hat die Datei keine gültigen Wegpunkte. Umwandlungs-
// fehler gehen an den Aufrufer.
WEGPUNKTE_GELESEN WegpunktdateiLesen(const TRACKKONVERTIERUNG& K, const WEGPUNKT_QUELLE& Zeile,
                                     const std::string& Datei);
// Der Reihe nach alle Leser der Tabelle, bis einer die Datei nimmt.
WEGPUNKTE_GELESEN WegpunktdateiErkennen(const TRACKKONVERTIERUNG& K,
                                        const std::vector<WEGPUNKT_QUELLE>& Tabelle,
                                        const std::string& Datei);

// Der Dateiname eines Kompass-Tool-Wegpunkts: sein Name (UTF-8) ohne die
// Zeichen, die kein Dateiname trägt; ohne Namen "Wegpunkt <Nummer>".
std::string WegpunktDateiname(const TRACKKONVERTIERUNG& K, std::string_view Name, int Nummer);

// Der volle Name der Datei eines Wegpunkts im Ordner Ort (mit "/" am Ende):
// Stamm (UTF-8, die Endung darf er schon tragen) und Endung, so gekürzt, dass der Name auch mit der
// Nummer
// "_N", die das Schreiben bei einem belegten Namen anhängt, in den Ordner
// passt (NAME_MAX, meist 255 Bytes). Gekürzt wird nur der Stamm, an einer
// Zeichengrenze; die Endung bleibt.
std::string WegpunktdateiBenennen(const TRACKKONVERTIERUNG& K, const std::string& Ort,
                                  const std::string& Stamm, const std::string& Endung);
// Schreibt einen Wegpunkt in die Datei Ziel (Zeile JeWegpunkt). Scheitert es,
// sagt eine Meldung an die Senke, welcher Wegpunkt nicht geschrieben wurde.
Ergebnis WegpunktEinzelnSchreiben(const TRACKKONVERTIERUNG& K, const WEGPUNKT_ZIEL& Zeile,
                                  const WEGPUNKTE& Wegpunkt, const std::string& Ziel);

// Schreibt die ersten Anzahl Wegpunkte der Liste nach Ziel (die Endung der
// Zeile wird angehängt, wenn sie fehlt). Eine Zeile JeWegpunkt schreibt je
// Wegpunkt eine Datei, ab zwei Wegpunkten im Ordner von Ziel mit dem Namen
// des Wegpunkts. Nummern zählen die Wegpunkte für Namenlose (ab 1).
// Liefert das erste Ergebnis, das kein Erfolg ist.
Ergebnis WegpunkteSchreiben(const TRACKKONVERTIERUNG& K, const WEGPUNKT_ZIEL& Zeile,
                            const WEGPUNKTLISTE& Liste, std::int32_t Anzahl, std::string Ziel);
