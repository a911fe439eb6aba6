// Karten des GeoGrid-Viewers: die Kartenliste (mapname.dll), die
// Kartengrenzen (MapZones.dll) und die Kartenwahl, die der Overlay-Schreiber
// vor dem Schreiben abfragt. Das Fensterprogramm setzt die Kartenwahl als
// Dialog um, pistrano-cli aus seinen Optionen (VORGABEWAHL).
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

// Eintrag der Kartenliste; Texte Windows-1252.
struct OVLKARTEN {
    std::string Kartenname;  // steht im Overlay hinter "MapName="
    std::string Bezeichnung; // was die Auswahlliste zeigt
};

// Eintrag der Kartengrenzen in Grad (WGS 84).
struct KARTENGRENZEN {
    double Nord = 0, Sued = 0, Ost = 0, West = 0;
    std::string Kartenname;
};

// Höchstens so viele Einträge nehmen Kartenliste und Kartengrenzen auf.
constexpr std::size_t KartenlisteHoechstzahl = 400;
constexpr std::size_t KartengrenzenHoechstzahl = 300;

// Die Dateinamen der beiden Kartendateien.
inline constexpr const char* KartenlisteDatei = "mapname.dll";
inline constexpr const char* KartengrenzenDatei = "MapZones.dll";

// Die Texte der automatischen Kartensuche (UTF-8); Karten sind die vier
// Fächer von KartenSuchen (Windows-1252).
std::string KartensucheTreffertext(const std::array<std::string, 4>& Karten);
inline constexpr const char* KartensucheKeinTreffer =
    "Dieser Track konnte keiner bekannten Karte zugeordnet werden.";

// Die Kartenwahl vor dem Schreiben eines Overlays. Der Schreiber setzt das
// Ergebnis auf Ausstehend, zeigt die Wahl und wartet mit Warten(), bis sie
// entschieden ist; ein Fenster arbeitet dabei seine Ereignisse ab.
class KARTENWAHL {
public:
    enum class ERGEBNIS { Ausstehend, Ok, Abgebrochen };
    virtual ~KARTENWAHL() = default;

    // Die Wahl für die Zieldatei zeigen (Name ohne Ordner, UTF-8), ohne zu
    // blockieren; jedes Zeigen beginnt mit den Vorgaben.
    virtual void Zeigen(const std::string& Dateiname) = 0;
    // Ein Warteschritt; liefert den Stand des Ergebnisses.
    virtual ERGEBNIS Warten() { return Ergebnis; }

    // Nach Ok: Kartenname (Windows-1252, leer = ohne Kartenbezug), die Lage
    // der Linienfarbe in der Liste Rot, Grün, Blau, Gelb (0 bis 3) und die
    // Liniendicke als Text, wie ihn das Feld zeigt ("1" bis "16").
    std::string Kartenname;
    int Farbposition = 2;
    std::string Liniendicke = "3";
    ERGEBNIS Ergebnis = ERGEBNIS::Ausstehend;
};

// Die Kartenwahl ohne Fenster: antwortet sofort mit Ok und festen Werten
// (Vorgabe wie im Dialog: ohne Kartenbezug, "Blau", "3"). Farbe und Dicke
// gelten auch im StillModus, der Kartenname nur, wenn gezeigt wird.
class VORGABEWAHL : public KARTENWAHL {
public:
    VORGABEWAHL() = default;
    VORGABEWAHL(std::string Karte, int Farbe, std::string Dicke) : Karte(std::move(Karte)) {
        Farbposition = Farbe;
        Liniendicke = std::move(Dicke);
    }
    void Zeigen(const std::string&) override {
        Kartenname = Karte;
        Ergebnis = ERGEBNIS::Ok;
    }

private:
    std::string Karte;
};

// Die Farbnamen der Linienfarbenliste in ihrer Reihenfolge (UTF-8).
inline constexpr std::array<const char*, 4> Linienfarben = {"Rot", "Grün", "Blau", "Gelb"};
