// Rückgängig und Wiederholen einer Tabelle: jede Editortabelle hat ihren
// eigenen VERLAUF. Befehle ändern die Tabelle über ihn (oder melden ihm, was
// sie geändert haben); er hält je Schritt nur, was sich geändert hat:
// eine Zelle zwei Texte, gelöschte Zeilen deren Zellen, eingefügte Zeilen
// nur ihre Lage, das Umkehren nichts (es wird durch ein zweites Umkehren
// zurückgenommen). Abgeleitete Spalten (Strecken, Zeilennummern) hält er
// nicht; die Editoren rechnen sie nach jedem Rückgängig neu.
//
// Jeder Stand hat eine Kennung; ein gemerkter Stand (gespeichert, frisch
// geladen) lässt die Änderungsmarke folgen: zurück an ihm gibt es nichts
// zu speichern.
#pragma once

#include "plattform/StringGrid.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ZELLAENDERUNG {
    int Spalte = 0, Zeile = 0;
    std::string Alt, Neu;
};

// Ab Zeile Ab stehen ImGrid Zeilen in der Tabelle; Draussen hält die Zeilen,
// die an ihrer Stelle standen. Tauschen ist sein eigenes Gegenstück: eine
// Einfügung hält draußen nichts, bis sie zurückgenommen wird.
struct ZEILENTAUSCH {
    int Ab = 1;
    int ImGrid = 0;
    ZELLENSPEICHER Draussen;
};

// Vorwärts: Zellen, Zeilen, Danach; rückwärts umgekehrt.
struct SCHRITT {
    std::vector<ZELLAENDERUNG> Zellen;
    std::optional<ZEILENTAUSCH> Zeilen;
    bool Umkehren = false;
    // Zellen, die ein Befehl nach seinen Zeilen ändert (Zusammenfassen).
    std::vector<ZELLAENDERUNG> Danach;
    std::uint64_t Kennung = 0;
};

class VERLAUF {
public:
    // So viele Schritte lassen sich je Tabelle zurücknehmen.
    static constexpr std::size_t Tiefe = 100;

    explicit VERLAUF(StringGrid& Grid) : Grid(Grid) {}
    VERLAUF(const VERLAUF&) = delete;
    VERLAUF& operator=(const VERLAUF&) = delete;
    StringGrid& Tabelle() { return Grid; }

    // ---- Ändern und aufzeichnen ----
    void ZelleSetzen(int Spalte, int Zeile, std::string_view Text);
    // Anzahl Zeilen ab Ab durch die Zeilen von Neu ersetzen (die Indexspalte
    // wird neu nummeriert). Alle Datenzeilen zu löschen lässt eine leere.
    void ZeilenErsetzen(int Ab, int Anzahl, const ZELLENSPEICHER& Neu);
    void ZeilenLoeschen(int Ab, int Anzahl);
    // Schon geschehen: Anzahl Zeilen ab Vor eingefügt, an Stelle der Zeilen
    // in Ersetzt (meist keine).
    void ZeilenEingefuegt(int Vor, int Anzahl, ZELLENSPEICHER Ersetzt = ZELLENSPEICHER());
    void Umgekehrt();
    // Eine Änderung, die Zellen beliebig ändert und Zeilen nur am Ende
    // anhängt oder abschneidet: ein Schritt aus dem Vergleich vorher/nachher.
    // Verschachtelt zählt nur die äußerste; was darin sonst aufgezeichnet
    // würde, gehört zu ihr.
    void Vergleichen(const std::function<void()>& Aenderung);
    // Ein Befehl, dessen erster Schritt beliebig ist und der danach nur noch
    // Zellen ändert (etwa die Wahl einer Zelle nach dem Löschen): ein Schritt.
    void Zusammenfassen(const std::function<void()>& Befehl);

    // Eine Sitzung des Zelleditors ist ein Schritt: der alte Text wird bei
    // ihrem Beginn gemerkt, der Editor schreibt laufend in die Zelle.
    void SitzungBeginnen(int Spalte, int Zeile);
    void SitzungBeenden();
    // Vor einem Befehl, der erst hinterher aufgezeichnet wird: eine offene
    // Sitzung schließen, damit sie ihr eigener, früherer Schritt ist.
    void OffeneSitzungBeenden();

    // ---- Bedienen ----
    // Mit offener Sitzung immer: sie selbst ist dann der jüngste Schritt.
    bool KannRueckgaengig() const { return Stand > 0 || Sitzung.has_value(); }
    bool KannWiederholen() const { return Stand < Liste.size(); }
    void Rueckgaengig();
    void Wiederholen();
    std::size_t Schritte() const { return Liste.size(); }
    // Neue Geschichte (eine neue Datei); der Stand gilt als gemerkt.
    void Leeren();
    void StandMerken();
    bool AmGemerktenStand() const { return Aktuell() == Gemerkt; }

    // Vom Editor: kehrt die Tabelle um, ohne aufzuzeichnen.
    std::function<void()> Umkehren;
    // Beendet eine offene Sitzung des Zelleditors (von der Bedienung).
    std::function<void()> BearbeitenBeenden;
    // Nach jedem neuen Schritt, Rückgängig, Wiederholen und Merken.
    std::function<void()> NachAenderung;
    // Nach Rückgängig und Wiederholen außer des Umkehrens (Strecken, Farben neu).
    std::function<void()> NachAnwenden;

private:
    bool Aufzeichnen() const { return Verschachtelt == 0 && !Anwendend; }
    void Aufnehmen(SCHRITT s);
    void Anwenden(SCHRITT& s, bool Zurueck);
    std::uint64_t Aktuell() const { return Stand == 0 ? Basis : Liste[Stand - 1].Kennung; }

    StringGrid& Grid;
    std::deque<SCHRITT> Liste;
    std::size_t Stand = 0; // angewandte Schritte
    std::uint64_t Naechste = 1, Basis = 0, Gemerkt = 0;
    int Verschachtelt = 0;
    bool Anwendend = false;
    int Zusammen = 0;
    std::optional<SCHRITT> Gesammelt;
    struct SITZUNG {
        int Spalte = -1, Zeile = -1;
        std::string Alt;
    };
    std::optional<SITZUNG> Sitzung;
};

// Zeilen Ab ... Ab + Anzahl − 1 als eigener Speicher (alle Spalten).
ZELLENSPEICHER ZeilenHolen(const ZELLENSPEICHER& Quelle, int Ab, int Anzahl);
ZELLENSPEICHER ZeilenHolen(const StringGrid& Grid, int Ab, int Anzahl);
// Spalte 0 ab Zeile Ab mit den Zeilennummern.
void ZeilennummernSchreiben(StringGrid& Grid, int Ab);
