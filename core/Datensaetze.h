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
#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

inline constexpr double HoeheUnbekannt = std::numeric_limits<double>::quiet_NaN();
inline bool HoeheBekannt(double Hoehe) {
    return !std::isnan(Hoehe);
}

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

// Ergebnis der Leser und Schreiber. Aufrufer unterscheiden die Fehlerarten
// nicht: jeder Fehler wird gemeldet, eine Ablehnung bleibt stumm.
enum class Ergebnis {
    Erfolg,
    NichtLesbar,     // Datei nicht zu öffnen / nicht anzulegen
    KeineDaten,      // leerer Name, keine brauchbaren Daten, beschädigt
    UngueltigerWert, // Wert nicht wandelbar oder unplausibel
    Abgelehnt,       // ohne Fehler der Datei abgelehnt / abgebrochen
};

// Ein Fehler der Datei, den der Benutzer erfährt (eine Ablehnung nicht).
constexpr bool FehlerMelden(Ergebnis e) {
    return e != Ergebnis::Erfolg && e != Ergebnis::Abgelehnt;
}

// Der Name des Ergebnisses ("KeineDaten"), für Protokolle und Testausgaben.
std::string_view ErgebnisName(Ergebnis e);
std::ostream& operator<<(std::ostream& Aus, Ergebnis e);
