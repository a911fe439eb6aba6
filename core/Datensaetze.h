// Die beiden Datensätze, durch die jede Konvertierung läuft.
//
// Alle Tracks liegen hintereinander in einer Punktliste; ihre Längen und
// Namen stehen in der Tracktabelle der Liste: Eintrag k nennt die Punktzahl
// (AnzahlTrackpunkte) und den Namen (Trackname) von Track k. Ein Punkt hält
// nur Zahlen: Koordinaten, Höhe, Datum und Uhrzeit, 32 Bytes. Texte sind
// Windows-1252-Bytes.
//
// Was eine Datei nicht angibt, bleibt unbekannt: eine Höhe ist dann NaN
// (HoeheUnbekannt, gefragt wird nur über HoeheBekannt), Datum und Uhrzeit
// sind leer. Niemand setzt dafür 0 oder die aktuelle Zeit ein.
#pragma once

#include "core/Speicher.h"
#include "core/Zeitfelder.h"

#include <cmath>
#include <cstddef>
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

// Ein Trackpunkt.
struct KOORDINATEN {
    double Laengengrad = 0;        // Grad, Ost positiv
    double Breitengrad = 0;        // Grad, Nord positiv
    double Hoehe = HoeheUnbekannt; // Meter
    DATUM Datum;                   // TT.MM.JJJJ oder leer
    UHRZEIT Uhrzeit;               // HH:MM:SS oder leer
};
static_assert(sizeof(KOORDINATEN) == 32);

// Ein Eintrag der Tracktabelle.
struct TRACKEINTRAG {
    std::int32_t AnzahlTrackpunkte = 0;
    std::string Trackname;
    bool operator==(const TRACKEINTRAG&) const = default;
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

// Die Punktliste: die Punkte aller Tracks hintereinander und die
// Tracktabelle. Nach außen wie ein std::vector der Punkte; clear() leert
// auch die Tabelle. Maßgeblich ist die Trackanzahl eines Aufrufers: fehlen
// ihr Einträge, zählen sie als Track ohne Punkte und Namen; Einträge
// dahinter sind leer oder veraltet und zählen nicht.
class TRACKPUNKTLISTE {
public:
    using PUNKTE = std::vector<KOORDINATEN, GROSSSPEICHER<KOORDINATEN>>;
    using value_type = KOORDINATEN;
    using size_type = std::size_t;
    using iterator = PUNKTE::iterator;
    using const_iterator = PUNKTE::const_iterator;

    TRACKPUNKTLISTE() = default;
    explicit TRACKPUNKTLISTE(std::size_t Anzahl) : Punkte(Anzahl) {}

    std::vector<TRACKEINTRAG> Tracktabelle;

    // Eintrag k der Tabelle; hinter ihrem Ende 0 Punkte und kein Name.
    std::int32_t AnzahlTrackpunkte(std::size_t k) const {
        return k < Tracktabelle.size() ? Tracktabelle[k].AnzahlTrackpunkte : 0;
    }
    const std::string& Trackname(std::size_t k) const {
        static const std::string Leer;
        return k < Tracktabelle.size() ? Tracktabelle[k].Trackname : Leer;
    }
    // Eintrag k zum Schreiben; die Tabelle wächst bis dorthin.
    TRACKEINTRAG& Track(std::size_t k) {
        if (k >= Tracktabelle.size()) Tracktabelle.resize(k + 1);
        return Tracktabelle[k];
    }

    // Die Punkte.
    std::size_t size() const { return Punkte.size(); }
    bool empty() const { return Punkte.empty(); }
    std::size_t capacity() const { return Punkte.capacity(); }
    void reserve(std::size_t n) { Punkte.reserve(n); }
    void resize(std::size_t n) { Punkte.resize(n); }
    void assign(std::size_t n, const KOORDINATEN& p) { Punkte.assign(n, p); }
    void clear() {
        Punkte.clear();
        Tracktabelle.clear();
    }
    KOORDINATEN& operator[](std::size_t i) { return Punkte[i]; }
    const KOORDINATEN& operator[](std::size_t i) const { return Punkte[i]; }
    KOORDINATEN& front() { return Punkte.front(); }
    const KOORDINATEN& front() const { return Punkte.front(); }
    KOORDINATEN& back() { return Punkte.back(); }
    const KOORDINATEN& back() const { return Punkte.back(); }
    KOORDINATEN* data() { return Punkte.data(); }
    const KOORDINATEN* data() const { return Punkte.data(); }
    iterator begin() { return Punkte.begin(); }
    iterator end() { return Punkte.end(); }
    const_iterator begin() const { return Punkte.begin(); }
    const_iterator end() const { return Punkte.end(); }
    KOORDINATEN& emplace_back() { return Punkte.emplace_back(); }
    void push_back(const KOORDINATEN& p) { Punkte.push_back(p); }
    void pop_back() { Punkte.pop_back(); }
    iterator erase(const_iterator Von, const_iterator Bis) { return Punkte.erase(Von, Bis); }
    template <class IT> iterator insert(const_iterator Vor, IT Von, IT Bis) {
        return Punkte.insert(Vor, Von, Bis);
    }

private:
    PUNKTE Punkte;
};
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
