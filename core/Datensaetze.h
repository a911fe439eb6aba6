// Die beiden Datensätze, durch die jede Konvertierung läuft.
//
// Alle Tracks liegen hintereinander in einer Punktliste; ihre Längen und
// Namen stehen in der Tracktabelle der Liste: Eintrag k nennt die Punktzahl
// (AnzahlTrackpunkte), den Namen (Trackname) und die Segmentgrenzen von
// Track k. Ein Punkt hält nur Zahlen: Koordinaten, Höhe, Datum und Uhrzeit,
// 32 Bytes. Was nur manche Dateien je Punkt angeben (Puls, Kadenz, Leistung,
// Temperatur, aufgezeichnete Geschwindigkeit, Millisekunden der Zeit), steht
// in Nebenspalten der Liste (KANAELE), die es nur gibt, wenn die Datei den
// Kanal hat. Texte sind Windows-1252-Bytes.
//
// Was eine Datei nicht angibt, bleibt unbekannt: eine Höhe ist dann NaN
// (HoeheUnbekannt, gefragt wird nur über HoeheBekannt), Datum und Uhrzeit
// sind leer. Niemand setzt dafür 0 oder die aktuelle Zeit ein.
#pragma once

#include "core/Speicher.h"
#include "core/Zeitfelder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

// Ein Eintrag der Tracktabelle. Ein Track hat ein oder mehrere Segmente
// (eine Pause, ein Tunnel, das Gerät war aus): Segmentanfaenge nennt die
// Punktnummern im Track (aufsteigend, > 0 und < AnzahlTrackpunkte), an denen
// ein weiteres beginnt; leer heißt ein Segment.
struct TRACKEINTRAG {
    TRACKEINTRAG() = default;
    TRACKEINTRAG(std::int32_t Anzahl, std::string Name = {},
                 std::vector<std::int32_t> Anfaenge = {})
        : AnzahlTrackpunkte(Anzahl), Trackname(std::move(Name)),
          Segmentanfaenge(std::move(Anfaenge)) {}
    std::int32_t AnzahlTrackpunkte = 0;
    std::string Trackname;
    std::vector<std::int32_t> Segmentanfaenge;
    bool operator==(const TRACKEINTRAG&) const = default;
};

// Unbekannte Kanalwerte: je Kanal eine Marke.
inline constexpr std::uint16_t KanalUnbekannt = 0xFFFF;
inline constexpr float MesswertUnbekannt = std::numeric_limits<float>::quiet_NaN();
inline constexpr double GeschwindigkeitUnbekannt = std::numeric_limits<double>::quiet_NaN();

// Die Marke eines Kanaltyps: unbekannt.
template <class T> constexpr T KanalMarke() {
    if constexpr (std::is_same_v<T, std::uint16_t>)
        return KanalUnbekannt;
    else
        return std::numeric_limits<T>::quiet_NaN();
}

// Die Nebenspalten der Punktliste, je Kanal eine. Eine Spalte ist entweder
// leer (kein Punkt der Datei hat den Kanal) oder so lang wie die Liste;
// Punkte ohne Wert tragen die Marke ihres Typs (KanalMarke).
struct KANAELE {
    std::vector<std::uint16_t> Puls;          // 1/min
    std::vector<std::uint16_t> Kadenz;        // 1/min
    std::vector<std::uint16_t> Leistung;      // W
    std::vector<float> Temperatur;            // °C
    std::vector<double> Geschwindigkeit;      // m/s, wie aufgezeichnet
    std::vector<std::uint16_t> Millisekunden; // 0..999 zur Uhrzeit

    // Ruft f(Spalte von a, Spalte von b) für jede Spalte, auch die leeren.
    template <class A, class B, class F> static void Paarweise(A& a, B& b, F&& f) {
        f(a.Puls, b.Puls);
        f(a.Kadenz, b.Kadenz);
        f(a.Leistung, b.Leistung);
        f(a.Temperatur, b.Temperatur);
        f(a.Geschwindigkeit, b.Geschwindigkeit);
        f(a.Millisekunden, b.Millisekunden);
    }
    template <class F> void FuerAlle(F&& f) {
        Paarweise(*this, *this, [&](auto& s, auto&) { f(s); });
    }
    template <class F> void FuerAlle(F&& f) const {
        Paarweise(*this, *this, [&](const auto& s, const auto&) { f(s); });
    }
    bool Leer() const {
        bool l = true;
        FuerAlle([&](const auto& Spalte) { l = l && Spalte.empty(); });
        return l;
    }
    // Gleich, wenn jede Spalte gleich ist; unbekannt (NaN) gleicht unbekannt.
    bool operator==(const KANAELE& b) const {
        bool g = true;
        Paarweise(*this, b, [&](const auto& x, const auto& y) {
            g = g && std::equal(x.begin(), x.end(), y.begin(), y.end(),
                                [](auto u, auto v) { return u == v || (u != u && v != v); });
        });
        return g;
    }
};

// Ein Kanalwert ist bekannt, wenn er nicht die Marke ist (NaN für Gleitkomma).
inline bool KanalBekannt(std::uint16_t w) {
    return w != KanalUnbekannt;
}
inline bool KanalBekannt(float w) {
    return !std::isnan(w);
}
inline bool KanalBekannt(double w) {
    return !std::isnan(w);
}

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

// Die Punktliste: die Punkte aller Tracks hintereinander, ihre Nebenspalten
// und die Tracktabelle. Nach außen wie ein std::vector der Punkte; jede
// Operation, die Punkte anlegt, entfernt oder einfügt, tut das mit den
// vorhandenen Spalten ebenso (wer Punkte über Iteratoren umstellt, nimmt
// PunktKopieren bzw. Umkehren). clear() leert auch Spalten und Tabelle. Maßgeblich ist die
// Trackanzahl eines Aufrufers: fehlen ihr Einträge, zählen sie als Track ohne Punkte und Namen;
// Einträge dahinter sind leer oder veraltet und zählen nicht.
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
    KANAELE Kanaele;

    // Wert eines Kanals für Punkt i zum Schreiben; die Spalte entsteht beim
    // ersten Wert (alle übrigen Punkte unbekannt).
    template <class T> T& Kanalwert(std::vector<T>& Spalte, std::size_t i) {
        if (Spalte.empty()) {
            Spalte.assign(Punkte.size(), KanalMarke<T>());
            KanaeleDa = true;
        }
        return Spalte[i];
    }
    // Punkt Von samt Kanalwerten auf Platz Nach (Zusammenrücken).
    void PunktKopieren(std::size_t Nach, std::size_t Von) {
        Punkte[Nach] = Punkte[Von];
        if (!KanaeleDa) return;
        Kanaele.FuerAlle([&](auto& Spalte) {
            if (!Spalte.empty()) Spalte[Nach] = Spalte[Von];
        });
    }
    // Dreht die Punkte [Von, Bis) samt Kanalwerten um.
    void Umkehren(std::size_t Von, std::size_t Bis);
    // Die Punkte [Von, Bis) samt Kanalwerten als eigene Liste (ohne Tabelle).
    TRACKPUNKTLISTE Auszug(std::size_t Von, std::size_t Bis) const;
    // Fügt die Punkte von Quelle samt Kanalwerten vor Punkt Vor ein.
    void Einfuegen(std::size_t Vor, const TRACKPUNKTLISTE& Quelle);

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
    void resize(std::size_t n) {
        Punkte.resize(n);
        SpaltenAngleichen();
    }
    void assign(std::size_t n, const KOORDINATEN& p) {
        Punkte.assign(n, p);
        Kanaele = {};
        KanaeleDa = false;
    }
    void clear() {
        Punkte.clear();
        Tracktabelle.clear();
        Kanaele = {};
        KanaeleDa = false;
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
    KOORDINATEN& emplace_back() {
        KOORDINATEN& p = Punkte.emplace_back();
        if (KanaeleDa) [[unlikely]]
            SpaltenAngleichen();
        return p;
    }
    void push_back(const KOORDINATEN& p) {
        Punkte.push_back(p);
        if (KanaeleDa) SpaltenAngleichen();
    }
    void pop_back() {
        Punkte.pop_back();
        if (KanaeleDa) SpaltenAngleichen();
    }
    iterator erase(const_iterator Von, const_iterator Bis);
    // Fügt Punkte ohne Kanalwerte ein (unbekannt in jeder vorhandenen Spalte).
    template <class IT> iterator insert(const_iterator Vor, IT Von, IT Bis) {
        const std::size_t i = std::size_t(Vor - Punkte.cbegin());
        auto r = Punkte.insert(Vor, Von, Bis);
        if (KanaeleDa) SpaltenEinfuegen(i, Punkte.size());
        return r;
    }

    bool operator==(const TRACKPUNKTLISTE& b) const {
        return Punkte.size() == b.Punkte.size() && Tracktabelle == b.Tracktabelle &&
               Kanaele == b.Kanaele &&
               std::equal(Punkte.begin(), Punkte.end(), b.Punkte.begin(),
                          [](const KOORDINATEN& x, const KOORDINATEN& y) {
                              return x.Laengengrad == y.Laengengrad &&
                                     x.Breitengrad == y.Breitengrad &&
                                     (x.Hoehe == y.Hoehe ||
                                      (!HoeheBekannt(x.Hoehe) && !HoeheBekannt(y.Hoehe))) &&
                                     x.Datum == y.Datum && x.Uhrzeit == y.Uhrzeit;
                          });
    }

private:
    // Bringt jede vorhandene Spalte auf die Länge der Liste (neue Plätze
    // unbekannt).
    void SpaltenAngleichen();
    // Nach einem Einfügen vor i: die Spalten bekommen dort unbekannte Werte,
    // bis sie wieder NeueLaenge lang sind.
    void SpaltenEinfuegen(std::size_t i, std::size_t NeueLaenge);

    PUNKTE Punkte;
    bool KanaeleDa = false; // wenigstens eine Spalte vorhanden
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
