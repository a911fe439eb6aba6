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

// Zusatzspalten hinter dem Tracknamen, nur wenn die Punkte sie brauchen: die
// Segmentnummer, sobald ein Track mehr als ein Segment hat, und je Kanal der
// Datei eine Spalte. Welche Spalte was hält, sagt allein ihr Titel: so
// überstehen sie Rückgängig, Schnappschuss und Einfügen ohne eigene
// Buchführung. Neue Zusatzspalten kommen immer ans Ende; eine vorhandene
// rückt nie (die Schritte des Verlaufs kennen die Spalten nach Nummer), erst
// das Zurücksetzen für eine neue Datei nimmt sie weg.
//
// Die Segmentspalte hält in jeder Zeile die Nummer des Segments im Track; ein
// neues Segment beginnt, wo die Nummer sich gegenüber der vorigen Zeile des
// Tracks ändert. Eine leere Zelle setzt das Segment davor fort.
enum class ZUSATZ { Segment, Puls, Kadenz, Leistung, Temperatur, Geschwindigkeit };
inline constexpr int ZusatzArten = 6;
const char* Zusatztitel(ZUSATZ Art);
// Spalte der Zusatzspalte, -1, wenn die Tabelle sie nicht hat.
int Zusatzspalte(const StringGrid& Grid, ZUSATZ Art);
// Hinweistext über einer Zusatzspalte; leer für jede andere Spalte.
std::string Zusatzhinweis(const StringGrid& Grid, int Spalte);

// Kanalwerte als Zelltext ("" für unbekannt): Ganzzahlen, Gleitkomma mit
// Dezimalkomma in der kürzesten Form, die genau diesen Wert zurückgibt.
std::string_view KanalwertSchreiben(std::string& Puffer, std::uint16_t Wert);
std::string_view KanalwertSchreiben(std::string& Puffer, float Wert);
std::string_view KanalwertSchreiben(std::string& Puffer, double Wert);
// Zelltext -> Kanalwert; eine leere Zelle ist unbekannt. false bei einem
// Text, der kein Wert des Kanals ist (Ganzzahlen 0 ... 65534; Komma oder
// Punkt als Dezimaltrenner).
bool KanalwertLesen(std::string_view Text, std::uint16_t& Wert);
bool KanalwertLesen(std::string_view Text, float& Wert);
bool KanalwertLesen(std::string_view Text, double& Wert);

// Uhrzeitzelle mit Sekundenbruch "HH:MM:SS,mmm": teilt den Bruch (1 bis 3
// Ziffern nach dem letzten Komma) ab und liefert ihn in Millisekunden; ohne
// Bruch KanalUnbekannt und die Zelle unverändert.
std::uint16_t MillisekundenAbteilen(std::string_view& Uhrzeit);

// Spalten, Breiten und Titel einrichten (einmal beim Start).
void TrackpunkttabelleEinrichten(StringGrid& Grid);
void WegpunkttabelleEinrichten(StringGrid& Grid);

// Grundbreite einer Spalte nach der Schrift der Tabelle: ihr Titel und ihr
// breitester üblicher Inhalt (Datum, Uhrzeit, Koordinate, Höhe) passen samt
// Innenabstand ganz hinein; die alten Pixelbreiten gelten als Mindestmaß.
// Die Indexspalte wächst darüber hinaus mit der höchsten Zeilennummer.
int TrackspalteGrundbreite(const StringGrid& Grid, int Spalte);
int WegspalteGrundbreite(const StringGrid& Grid, int Spalte);

// Leere Tabelle: zwei Zeilen, Titel in Zeile 0, "1" im Index der Zeile 1;
// die Trackpunkttabelle ohne Zusatzspalten.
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
// Fehlende Zusatzspalten, die die Liste braucht, kommen hinzu.
void TrackpunkttabelleFuellen(StringGrid& Grid, const TRACKPUNKTLISTE& Trackpunkte);

// Fügt die Punkte der Liste als neue Zeilen vor Zeile Vor ein; die Zeilen
// darunter rücken nach unten und werden neu nummeriert; fehlende
// Zusatzspalten kommen hinzu (in den alten Zeilen leer). Liefert die Zahl der
// eingefügten Zeilen.
std::int64_t TrackpunkteEinfuegen(StringGrid& Grid, const TRACKPUNKTLISTE& Trackpunkte, int Vor);

// Baut Punktliste und Trackanzahl aus der Tabelle neu; eine leere Höhenzelle
// wird eine unbekannte Höhe, leeres Datum und leere Uhrzeit bleiben leer.
// Die Zusatzspalten werden Kanäle (eine leere Zelle ein unbekannter Wert,
// eine leere Spalte kein Kanal) und Segmentanfänge, der Sekundenbruch der
// Uhrzeit die Millisekunden. Ein nicht wandelbarer
// Wert beendet das Zurückschreiben; bei mehr als einer Datenzeile mit der
// Meldung "Fehler im Datenformat". Die bis dahin vollständigen Tracks
// behalten ihre Punktzahlen, die Trackanzahl bleibt (0, wenn noch keiner
// fertig war). Liefert false bei einem solchen Abbruch.
bool TrackpunkttabelleZurueckschreiben(const StringGrid& Grid, TRACKPUNKTLISTE& Trackpunkte,
                                       std::int32_t& AnzahlTracks, Meldungen& Senke);
