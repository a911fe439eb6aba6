// Datum (TT.MM.JJJJ) und Uhrzeit (HH:MM:SS) als Text, Tageszahlen für
// Dauern und die eine Uhr des Programms, die Tests stellen können.
// Tageszahlen zählen wie im Datumsformat der Tabellen ab dem 30.12.1899;
// der Bruchteil ist die Tageszeit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ZEITPUNKT {
    int Jahr = 1899, Monat = 12, Tag = 30;
    int Stunde = 0, Minute = 0, Sekunde = 0;
};

// Genau die Form TT.MM.JJJJ mit einem Kalendertag.
bool DatumTextGueltig(std::string_view Text);
// Genau die Form HH:MM:SS (00:00:00 bis 23:59:59).
bool ZeitTextGueltig(std::string_view Text);

bool KalenderdatumGueltig(int Jahr, int Monat, int Tag);
std::int64_t TagAusDatum(int Jahr, int Monat, int Tag);
void DatumAusTag(std::int64_t Tagzahl, int& Jahr, int& Monat, int& Tag);

// T.M.JJJJ (ein- oder zweistellig, Leerzeichen außen erlaubt) -> Tageszahl;
// sonst EKonvertierungsfehler "'<Text>' ist kein gültiges Datum".
double DatumZuTag(std::string_view Text);
// H:M oder H:M:S -> Bruchteil eines Tages;
// sonst EKonvertierungsfehler "'<Text>' ist keine gültige Zeit".
double ZeitZuTagesbruchteil(std::string_view Text);
// Wie DatumZuTag und ZeitZuTagesbruchteil, ohne Ausnahme: false bei
// ungültigem Text (für Auswertungen, die leere Zeiten millionenfach sehen).
bool TextIstDatum(std::string_view Text, double& Tagzahl);
bool TextIstZeit(std::string_view Text, double& Tagesbruchteil);

std::string DatumText(int Jahr, int Monat, int Tag);       // "05.03.2024"
std::string ZeitText(int Stunde, int Minute, int Sekunde); // "07:04:09"
// Tageszahl -> "TT.MM.JJJJ" bzw. ihr Bruchteil -> "HH:MM:SS" (auf die
// Millisekunde gerundet, dann Sekunden abgeschnitten).
std::string TagZuDatumText(double Tagzahl);
std::string TagesbruchteilZuZeitText(double Tagzahl);

// Zeitpunkte als ganze Sekunden seit dem 30.12.1899 00:00:00, dem Nullpunkt
// der Tageszahlen; so lassen sich Zeitzonen und Schaltsekunden abziehen.
std::int64_t SekundenAusZeitpunkt(const ZEITPUNKT& Zeit);
ZEITPUNKT ZeitpunktAusSekunden(std::int64_t Sekunden);
// GPS-Zeit läuft seit dem 6.1.1980 ohne Schaltsekunden: UTC ist sie abzüglich
// der bis dahin eingefügten (18 seit dem 1.1.2017). Die eingefügte Sekunde
// selbst (23:59:60) fällt auf 00:00:00 des Folgetags.
std::int64_t GpsZeitZuUtc(std::int64_t GpsSekunden);
// GPS-Woche und ganze Sekunde der Woche (Wochenbeginn Sonntag 0 Uhr, Woche 0
// ab dem 6.1.1980) -> Sekunden wie oben, weiter in der Zeit der Woche.
std::int64_t GpsWocheZuSekunden(std::int64_t Woche, std::int64_t SekundeDerWoche);

// Die Uhr: Ortszeit, oder die gestellte Zeit, solange eine gestellt ist.
ZEITPUNKT UhrJetzt();
void UhrStellen(std::optional<ZEITPUNKT> Zeit);
std::string HeuteText();     // TT.MM.JJJJ
std::string JetztZeitText(); // HH:MM:SS
