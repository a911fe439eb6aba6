/*
 * Records edits to a StringGrid as undo steps and replays them. Edits enter through VERLAUF
 * methods that change the grid or are told of a change; each builds a SCHRITT and hands it to
 * Aufnehmen. Aufnehmen either merges it into Gesammelt during Zusammenfassen or appends it to
 * Liste, dropping the redo tail and the oldest steps beyond Tiefe. Rueckgaengig and Wiederholen
 * move Stand and call Anwenden, which replays Zellen, Zeilen and Danach in forward or reverse
 * order. Anwendend and Verschachtelt switch recording off so that replays and nested comparisons
 * add no steps of their own.
 */
#include "editors/Rueckgaengig.h"

#include "editors/Gridhilfen.h"

#include <QVariant>

#include <algorithm>
#include <charconv>
#include <utility>

// Anzahl is cut to the rows that exist from Ab onward. With 10 rows, Ab 8 and Anzahl 5, two rows
// are copied; an Ab past the end gives an empty block that keeps the column count.
ZELLENSPEICHER ZeilenHolen(const ZELLENSPEICHER& Quelle, int Ab, int Anzahl) {
    const int Spalten = Quelle.Spalten();
    ZELLENSPEICHER Block(Spalten);
    Anzahl = std::clamp(Anzahl, 0, std::max(int(Quelle.Zeilen()) - Ab, 0));
    Block.ZeilenSetzen(std::size_t(Anzahl));
    // One buffer of views is reused for every row.
    std::vector<std::string_view> Zellen(static_cast<std::size_t>(Spalten));
    for (int i = 0; i < Anzahl; ++i) {
        for (int k = 0; k < Spalten; ++k)
            Zellen[std::size_t(k)] = Quelle.Zelle(std::size_t(Ab + i), k);
        Block.ZeileSetzen(std::size_t(i), Zellen.data(), Spalten);
    }
    return Block;
}

ZELLENSPEICHER ZeilenHolen(const StringGrid& Grid, int Ab, int Anzahl) {
    return ZeilenHolen(Grid.Zellen(), Ab, Anzahl);
}

namespace {
void ZeilenHineinsetzen(StringGrid& Grid, int Vor, const ZELLENSPEICHER& Block) {
    const int Anzahl = int(Block.Zeilen());
    // An empty block inserts nothing, so ZeilenEinfuegen is never called with zero rows.
    if (Anzahl == 0) return;
    Grid.ZeilenEinfuegen(Vor, Anzahl);
    std::vector<std::string_view> Zellen(static_cast<std::size_t>(Block.Spalten()));
    for (int i = 0; i < Anzahl; ++i) {
        for (int k = 0; k < Block.Spalten(); ++k)
            Zellen[std::size_t(k)] = Block.Zelle(std::size_t(i), k);
        Grid.ZeileUtf8Setzen(Vor + i, Zellen.data(), Block.Spalten());
    }
}

// Die Zeilen von Draussen kommen hinein, die ImGrid Zeilen hinaus. Erst
// einfügen, dann löschen: so bleibt nie eine Tabelle ohne Datenzeile.
void Tauschen(StringGrid& Grid, ZEILENTAUSCH& t) {
    // Raus must be read before inserting, because afterwards other rows stand at Ab. With Ab 5,
    // ImGrid 2 and three rows outside, three rows go in at 5 and two are deleted at 8. t then
    // holds those two rows with ImGrid 3, so a second call restores the grid.
    ZELLENSPEICHER Raus = ZeilenHolen(Grid.Zellen(), t.Ab, t.ImGrid);
    const int Rein = int(t.Draussen.Zeilen());
    Grid.BeginUpdate();
    ZeilenHineinsetzen(Grid, t.Ab, t.Draussen);
    Grid.ZeilenLoeschen(t.Ab + Rein, int(Raus.Zeilen()));
    ZeilennummernSchreiben(Grid, t.Ab);
    Grid.EndUpdate();
    t.Draussen = std::move(Raus);
    t.ImGrid = Rein;
}

// Rückwärts in umgekehrter Folge: eine Zelle, die zweimal vorkommt, endet
// bei ihrem ersten alten Text.
void ZellenSetzen(StringGrid& Grid, const std::vector<ZELLAENDERUNG>& Zellen, bool Zurueck) {
    if (Zurueck) {
        for (auto z = Zellen.rbegin(); z != Zellen.rend(); ++z)
            Grid.ZelleUtf8Setzen(z->Spalte, z->Zeile, z->Alt);
    } else {
        for (const ZELLAENDERUNG& z : Zellen)
            Grid.ZelleUtf8Setzen(z.Spalte, z.Zeile, z.Neu);
    }
}

void Verschieben(std::vector<ZELLAENDERUNG>& Ziel, std::vector<ZELLAENDERUNG>& Quelle) {
    for (ZELLAENDERUNG& z : Quelle)
        Ziel.push_back(std::move(z));
}

// Hängt s an a an, wenn die Folge Zellen, Zeilen, Danach erhalten bleibt.
bool Anhaengen(SCHRITT& a, SCHRITT& s) {
    // A reversal never merges. While a has no rows and no Danach, s takes over a's row part.
    // Otherwise s may only change cells, and these go after a's rows.
    if (a.Umkehren || s.Umkehren) return false;
    if (!a.Zeilen && a.Danach.empty()) {
        Verschieben(a.Zellen, s.Zellen);
        a.Zeilen = std::move(s.Zeilen);
        a.Danach = std::move(s.Danach);
        return true;
    }
    if (s.Zeilen) return false;
    Verschieben(a.Danach, s.Zellen);
    Verschieben(a.Danach, s.Danach);
    return true;
}

// Die aktuelle Zelle dorthin, wo sich etwas geändert hat – ohne dass der
// Editor das als Wahl einer Zelle sieht.
void Hinzeigen(StringGrid& Grid, int Spalte, int Zeile) {
    // The column is clamped to the non-fixed columns and the row to at least 1, so row 0 is never
    // chosen.
    Grid.setProperty("Stumm", true);
    Spalte = std::clamp(Spalte, Grid.FixedCols(), Grid.ColCount() - 1);
    Zeile = std::clamp(Zeile, 1, Grid.RowCount() - 1);
    Grid.SetCurrent(Spalte, Zeile);
    Grid.scrollTo(Grid.currentIndex());
    Grid.setProperty("Stumm", false);
}

// Zählt hoch und beim Verlassen (auch durch eine Ausnahme) wieder herunter.
struct ZAEHLER {
    int& Wert;
    explicit ZAEHLER(int& w) : Wert(w) { ++Wert; }
    ~ZAEHLER() { --Wert; }
};
} // namespace

// Any int fits in 24 characters.
void ZeilennummernSchreiben(StringGrid& Grid, int Ab) {
    char Nummer[24];
    Grid.BeginUpdate();
    for (int z = std::max(Ab, 1); z < Grid.RowCount(); ++z) {
        auto [Ende, Fehler] = std::to_chars(Nummer, Nummer + sizeof Nummer, z);
        (void)Fehler;
        Grid.ZelleUtf8Setzen(0, z, std::string_view(Nummer, std::size_t(Ende - Nummer)));
    }
    Grid.EndUpdate();
}

// ---- Ändern und aufzeichnen ----

void VERLAUF::ZelleSetzen(int Spalte, int Zeile, std::string_view Text) {
    // Row 0 and out-of-range cells are ignored, and unchanged text records nothing. When not
    // recording, for example inside Vergleichen, the cell is only changed, and the outer diff
    // picks it up.
    if (Zeile < 1 || Zeile >= Grid.RowCount() || Spalte < 0 || Spalte >= Grid.ColCount()) return;
    if (Grid.ZelleUtf8(Spalte, Zeile) == Text) return;
    OffeneSitzungBeenden();
    SCHRITT s;
    s.Zellen.push_back(
        {Spalte, Zeile, std::string(Grid.ZelleUtf8(Spalte, Zeile)), std::string(Text)});
    Grid.ZelleUtf8Setzen(Spalte, Zeile, s.Zellen.back().Neu);
    if (Aufzeichnen()) Aufnehmen(std::move(s));
}

void VERLAUF::ZeilenErsetzen(int Ab, int Anzahl, const ZELLENSPEICHER& Neu) {
    // Ab may equal RowCount, which appends. With RowCount 6, Ab 4 and Anzahl 10, Anzahl becomes 2.
    Ab = std::clamp(Ab, 1, Grid.RowCount());
    Anzahl = std::clamp(Anzahl, 0, Grid.RowCount() - Ab);
    OffeneSitzungBeenden();
    ZEILENTAUSCH t{Ab, Anzahl, Neu};
    // Wie im Raster bleibt immer eine Datenzeile: dann eine leere.
    if (Anzahl == Grid.RowCount() - 1 && t.Draussen.Zeilen() == 0) {
        t.Draussen = ZELLENSPEICHER(Grid.ColCount());
        t.Draussen.ZeilenSetzen(1);
    }
    Tauschen(Grid, t);
    if (!Aufzeichnen()) return;
    SCHRITT s;
    s.Zeilen = std::move(t);
    Aufnehmen(std::move(s));
}

void VERLAUF::ZeilenLoeschen(int Ab, int Anzahl) {
    ZeilenErsetzen(Ab, Anzahl, ZELLENSPEICHER(Grid.ColCount()));
}

void VERLAUF::ZeilenEingefuegt(int Vor, int Anzahl, ZELLENSPEICHER Ersetzt) {
    // The grid is already changed, so only a swap is stored: Anzahl rows inside, the replaced ones
    // outside.
    if (!Aufzeichnen() || Anzahl <= 0) return;
    SCHRITT s;
    s.Zeilen = ZEILENTAUSCH{Vor, Anzahl, std::move(Ersetzt)};
    Aufnehmen(std::move(s));
}

// The step holds nothing; undo and redo both call Umkehren.
void VERLAUF::Umgekehrt() {
    if (!Aufzeichnen()) return;
    SCHRITT s;
    s.Umkehren = true;
    Aufnehmen(std::move(s));
}

void VERLAUF::Vergleichen(const std::function<void()>& Aenderung) {
    if (!Aufzeichnen()) {
        Aenderung();
        return;
    }
    OffeneSitzungBeenden();
    // Eine Kopie teilt die Spalten: sie kostet erst, wenn eine sich ändert.
    const ZELLENSPEICHER Vorher = Grid.Zellen();
    // If the change count stays the same, the diff is skipped.
    const std::uint64_t StandVorher = Grid.Aenderungsstand();
    {
        // Raising Verschachtelt turns Aufzeichnen off for everything that Aenderung calls, and
        // ZAEHLER lowers it again even on an exception.
        ZAEHLER Innen(Verschachtelt);
        Aenderung();
    }
    if (Grid.Aenderungsstand() == StandVorher) return;
    SCHRITT s;
    const int Alt = int(Vorher.Zeilen()), Neu = Grid.RowCount();
    const int Gemeinsam = std::min(Alt, Neu);
    // Only shared columns and data rows are compared; row 0 is skipped.
    for (int k = 0; k < std::min(Grid.ColCount(), Vorher.Spalten()); ++k)
        for (int z = 1; z < Gemeinsam; ++z) {
            const std::string_view a = Vorher.Zelle(std::size_t(z), k);
            const std::string_view n = Grid.ZelleUtf8(k, z);
            if (a != n) s.Zellen.push_back({k, z, std::string(a), std::string(n)});
        }
    if (Neu > Alt) s.Zeilen = ZEILENTAUSCH{Alt, Neu - Alt, ZELLENSPEICHER()};
    // A shrink from Alt 10 to Neu 7 records a swap at 7 with no rows inside and old rows 7 to 9
    // outside. On undo it reinserts them before the old cell texts are written back.
    if (Neu < Alt) s.Zeilen = ZEILENTAUSCH{Neu, 0, ZeilenHolen(Vorher, Neu, Alt - Neu)};
    if (s.Zellen.empty() && !s.Zeilen) return;
    Aufnehmen(std::move(s));
}

void VERLAUF::SitzungBeginnen(int Spalte, int Zeile) {
    SitzungBeenden();
    Sitzung = SITZUNG{Spalte, Zeile, std::string(Grid.ZelleUtf8(Spalte, Zeile))};
    // An open session already counts as undoable, so listeners are told at once.
    if (NachAenderung) NachAenderung();
}

void VERLAUF::SitzungBeenden() {
    if (!Sitzung) return;
    SITZUNG s = std::move(*Sitzung);
    // The session is reset before recording, so Aufnehmen and NachAenderung see no open session.
    Sitzung.reset();
    const std::string_view Jetzt = Grid.ZelleUtf8(s.Spalte, s.Zeile);
    if (Jetzt == s.Alt || !Aufzeichnen()) {
        // Zurückgetippt: die Änderungsmarke richtet sich wieder nach dem Stand.
        if (Aufzeichnen() && NachAenderung) NachAenderung();
        return;
    }
    SCHRITT Schritt;
    Schritt.Zellen.push_back({s.Spalte, s.Zeile, std::move(s.Alt), std::string(Jetzt)});
    Aufnehmen(std::move(Schritt));
}

void VERLAUF::OffeneSitzungBeenden() {
    // During a replay or a nested comparison the cell editor is left open.
    if (Aufzeichnen() && BearbeitenBeenden) BearbeitenBeenden();
}

void VERLAUF::Zusammenfassen(const std::function<void()>& Befehl) {
    if (!Aufzeichnen()) {
        Befehl();
        return;
    }
    {
        ZAEHLER Innen(Zusammen);
        Befehl();
    }
    // Only the outermost call, with Zusammen back at 0, records what was gathered.
    if (Zusammen > 0 || !Gesammelt) return;
    SCHRITT s = std::move(*Gesammelt);
    Gesammelt.reset();
    Aufnehmen(std::move(s));
}

void VERLAUF::Aufnehmen(SCHRITT s) {
    if (Zusammen > 0) {
        if (!Gesammelt) {
            Gesammelt = std::move(s);
            return;
        }
        if (Anhaengen(*Gesammelt, s)) return;
        // Zweimal Zeilen lassen sich nicht in einen Schritt fassen: der
        // bisherige Teil wird ein eigener.
        std::swap(s, *Gesammelt);
        const int Vorher = std::exchange(Zusammen, 0);
        Aufnehmen(std::move(s));
        Zusammen = Vorher;
        return;
    }
    // A new step drops every undone step beyond Stand.
    Liste.erase(Liste.begin() + std::ptrdiff_t(Stand), Liste.end());
    s.Kennung = Naechste++;
    Liste.push_back(std::move(s));
    Stand = Liste.size();
    while (Liste.size() > Tiefe) {
        // Basis takes the Kennung of the dropped step, so Aktuell at Stand 0 still names the state
        // reached after it.
        Basis = Liste.front().Kennung;
        Liste.pop_front();
        --Stand;
    }
    if (NachAenderung) NachAenderung();
}

// ---- Bedienen ----

void VERLAUF::Rueckgaengig() {
    if (!Aufzeichnen()) return;
    // Eine offene Sitzung ist der jüngste Schritt: sie wird zurückgenommen.
    OffeneSitzungBeenden();
    if (Stand == 0) return;
    --Stand;
    Anwenden(Liste[Stand], true);
}

void VERLAUF::Wiederholen() {
    if (!Aufzeichnen()) return;
    // Eine offene Sitzung mit Änderung ist ein neuer Schritt: dann gibt es
    // nichts mehr zu wiederholen.
    OffeneSitzungBeenden();
    // A changed session has just cut off the redo tail.
    if (!KannWiederholen()) return;
    ++Stand;
    Anwenden(Liste[Stand - 1], false);
}

void VERLAUF::Anwenden(SCHRITT& s, bool Zurueck) {
    // ENDE resets the flag even if a callback throws.
    Anwendend = true;
    struct ENDE {
        bool& b;
        ~ENDE() { b = false; }
    } Ende{Anwendend};
    if (s.Umkehren) {
        if (Umkehren) Umkehren();
    } else {
        int Spalte = Grid.Col(), Zeile = Grid.Row();
        {
            AENDERUNGSKLAMMER Klammer(Grid);
            // The bracket is opened only for row swaps or for more than one cell change.
            if (s.Zeilen || s.Zellen.size() + s.Danach.size() > 1) Klammer.Oeffnen();
            if (Zurueck) {
                ZellenSetzen(Grid, s.Danach, true);
                if (s.Zeilen) Tauschen(Grid, *s.Zeilen);
                ZellenSetzen(Grid, s.Zellen, true);
            } else {
                ZellenSetzen(Grid, s.Zellen, false);
                if (s.Zeilen) Tauschen(Grid, *s.Zeilen);
                ZellenSetzen(Grid, s.Danach, false);
            }
        }
        // The cursor goes to the first changed cell, or else to the first swapped row, or else
        // stays.
        if (!s.Zellen.empty()) {
            Spalte = s.Zellen.front().Spalte;
            Zeile = s.Zellen.front().Zeile;
        } else if (s.Zeilen) {
            Zeile = s.Zeilen->Ab;
        }
        Hinzeigen(Grid, Spalte, Zeile);
    }
    Anwendend = false;
    // Das Umkehren füllt die Tabelle selbst ganz neu.
    if (!s.Umkehren && NachAnwenden) NachAnwenden();
    if (NachAenderung) NachAenderung();
}

void VERLAUF::Leeren() {
    Liste.clear();
    Stand = 0;
    // A new Kennung differs from every step; setting Gemerkt to it marks the empty history as
    // saved. An open session is dropped without a step.
    Basis = Naechste++;
    Gemerkt = Basis;
    Sitzung.reset();
    if (NachAenderung) NachAenderung();
}

void VERLAUF::StandMerken() {
    // The session ends first, so its edit is part of the state being marked.
    OffeneSitzungBeenden();
    Gemerkt = Aktuell();
    if (NachAenderung) NachAenderung();
}
