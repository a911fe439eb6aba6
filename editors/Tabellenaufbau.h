// Aufbau der beiden Editortabellen und der Weg zwischen Trackpunkttabelle und
// Punktliste: zurücksetzen, aus der Liste füllen, Tracks einfügen und in die
// Liste zurückschreiben. Die Tabelle hält Texte in UTF-8; Datentexte der
// Liste (Windows-1252) werden hier gewandelt.
#pragma once

#include "core/Datensaetze.h"
#include "core/Meldungen.h"

#include <cstdint>
#include <string>
#include <string_view>

class StringGrid;

// Spalten der Trackpunkttabelle.
namespace TP {
constexpr int Index = 0, Breite = 1, Laenge = 2, Hoehe = 3, Datum = 4, Uhrzeit = 5, StreckeTp = 6,
              StreckeInsg = 7, Name = 8, Spalten = 9;
}

// Spalten, Breiten und Titel einrichten (einmal beim Start).
void TrackpunkttabelleEinrichten(StringGrid& Grid);
void WegpunkttabelleEinrichten(StringGrid& Grid);

// Grundbreite einer Spalte nach der Schrift der Tabelle: ihr Titel und ihr
// breitester üblicher Inhalt (Datum, Uhrzeit, Koordinate, Höhe) passen samt
// Innenabstand ganz hinein; die alten Pixelbreiten gelten als Mindestmaß.
// Die Indexspalte wächst darüber hinaus mit der höchsten Zeilennummer.
int TrackspalteGrundbreite(const StringGrid& Grid, int Spalte);
int WegspalteGrundbreite(const StringGrid& Grid, int Spalte);

// Leere Tabelle: zwei Zeilen, Titel in Zeile 0, "1" im Index der Zeile 1.
void TrackpunkttabelleZuruecksetzen(StringGrid& Grid);
void WegpunkttabelleZuruecksetzen(StringGrid& Grid);

// Zahl der Punkte nach der Tracktabelle der Liste allein (ihre führenden
// Einträge mit AnzahlTrackpunkte > 0), auf das Listenende begrenzt.
std::int64_t TabellenpunkteZaehlen(const TRACKPUNKTLISTE& Trackpunkte);

// Zahlen der Trackpunkttabelle als Text in einen Puffer, der von Zeile zu
// Zeile wiederverwendet wird: Grad (8 Nachkommastellen auf 10 gültige
// Ziffern), Meter (eine Nachkommastelle; leer, wenn die Höhe unbekannt ist),
// Kilometer (drei).
std::string_view GradSchreiben(std::string& Puffer, double Wert);
std::string_view MeterSchreiben(std::string& Puffer, double Wert);
std::string_view KilometerSchreiben(std::string& Puffer, double Wert);

// Füllt die Tabelle neu aus der Liste; ohne Punkte bleibt sie, wie sie ist.
void TrackpunkttabelleFuellen(StringGrid& Grid, const TRACKPUNKTLISTE& Trackpunkte);

// Fügt die Punkte der Liste als neue Zeilen vor Zeile Vor ein; die Zeilen
// darunter rücken nach unten und werden neu nummeriert. Liefert die Zahl der
// eingefügten Zeilen.
std::int64_t TrackpunkteEinfuegen(StringGrid& Grid, const TRACKPUNKTLISTE& Trackpunkte, int Vor);

// Baut Punktliste und Trackanzahl aus der Tabelle neu; eine leere Höhenzelle
// wird eine unbekannte Höhe, leeres Datum und leere Uhrzeit bleiben leer.
// Ein nicht wandelbarer
// Wert beendet das Zurückschreiben; bei mehr als einer Datenzeile mit der
// Meldung "Fehler im Datenformat". Die bis dahin vollständigen Tracks
// behalten ihre Punktzahlen, die Trackanzahl bleibt (0, wenn noch keiner
// fertig war). Liefert false bei einem solchen Abbruch.
bool TrackpunkttabelleZurueckschreiben(const StringGrid& Grid, TRACKPUNKTLISTE& Trackpunkte,
                                       std::int32_t& AnzahlTracks, Meldungen& Senke);
