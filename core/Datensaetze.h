// Die beiden Datensätze, durch die jede Konvertierung läuft.
//
// Alle Tracks liegen hintereinander in einer Punktliste. Die Länge der Tracks
// steht in einer Tracktabelle, die über die ersten T Datensätze gelegt ist:
// AnzahlTrackpunkte von Datensatz k ist die Punktzahl von Track k, egal zu
// welchem Track Datensatz k selbst gehört. Texte sind Windows-1252-Bytes.
//
// Was eine Datei nicht angibt, bleibt unbekannt: eine Höhe ist dann NaN
// (HoeheUnbekannt, gefragt wird nur über HoeheBekannt), Datum und Uhrzeit
// sind leere Texte. Niemand setzt dafür 0 oder die aktuelle Zeit ein.
#pragma once

#include "core/Speicher.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

inline constexpr double HoeheUnbekannt = std::numeric_limits<double>::quiet_NaN();
inline bool HoeheBekannt(double Hoehe) { return !std::isnan(Hoehe); }

struct KOORDINATEN {
    double Laengengrad = 0;             // Grad, Ost positiv
    double Breitengrad = 0;             // Grad, Nord positiv
    double Hoehe = HoeheUnbekannt;      // Meter
    std::int32_t AnzahlTrackpunkte = 0; // Eintrag der Tracktabelle, sonst 0
    std::string Trackname;              // nur am ersten Punkt eines Tracks
    std::string Datum;                  // TT.MM.JJJJ oder leer
    std::string Uhrzeit;                // HH:MM:SS oder leer
};

struct WEGPUNKTE {
    double Laengengrad = 0;
    double Breitengrad = 0;
    double Hoehe = HoeheUnbekannt;
    std::string Datum;
    std::string Uhrzeit;
    std::string Kommentar;
    std::string Beschreibung;
    std::string Name;
};

// Welche optionalen Felder der Trackpunkte ein Leser gefüllt hat (je 0 oder
// 1): 1, sobald die Datei den Wert für wenigstens einen Punkt angibt. Ob ein
// einzelner Punkt ihn hat, sagt der Punkt selbst.
struct VORHANDEN {
    std::uint8_t UhrzeitVorhanden = 0;
    std::uint8_t DatumVorhanden = 0;
    std::uint8_t HoeheVorhanden = 0;
};

using TRACKPUNKTLISTE = std::vector<KOORDINATEN, GROSSSPEICHER<KOORDINATEN>>;
using WEGPUNKTLISTE = std::vector<WEGPUNKTE, GROSSSPEICHER<WEGPUNKTE>>;

// Ergebniscodes der Leser und Schreiber. Aufrufer unterscheiden 1 bis 98 nicht.
namespace Ergebnis {
constexpr int Erfolg = 0;
constexpr int NichtLesbar = 1;     // Datei nicht zu öffnen / nicht anzulegen
constexpr int KeineDaten = 2;      // leerer Name, keine brauchbaren Daten, beschädigt
constexpr int UngueltigerWert = 3; // Wert nicht wandelbar oder unplausibel
constexpr int Abgelehnt = 99;      // ohne Fehler der Datei abgelehnt / abgebrochen
} // namespace Ergebnis
