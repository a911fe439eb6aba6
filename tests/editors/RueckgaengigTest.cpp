/*
 * Tests VERLAUF, the undo and redo history bound to one StringGrid. Steps are recorded either
 * through the history's own commands or afterwards: ZeilenEingefuegt, an editor session, a
 * Vergleichen block or Umgekehrt. Each recorded step must undo and redo to exactly the snapshot
 * that Stand takes of the grid. The other tests cover changes that leave the grid unchanged and
 * add no step, the depth limit, redo being dropped by a new change, the saved-state marker with
 * its change callback, and undo while an editor session is open.
 */
#include "editors/Rueckgaengig.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Tabellenstand.h"
#include "plattform/StringGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each test starts from ten data rows with row number, name "Z1" to "Z10" and a latitude such as
// "41,5" to "50,5".
class Rueckgaengig : public ::testing::Test {
protected:
    void SetUp() override {
        WegpunkttabelleEinrichten(Grid);
        Grid.SetRowCount(11);
        for (int z = 1; z <= 10; ++z) {
            Grid.ZelleUtf8Setzen(0, z, std::to_string(z));
            Grid.ZelleUtf8Setzen(1, z, "Z" + std::to_string(z));
            Grid.ZelleUtf8Setzen(2, z, std::to_string(40 + z) + ",5");
        }
    }
    StringGrid Grid;
    VERLAUF Verlauf{Grid};
};

// Each case must change the grid and record exactly one step, however many edits it makes.
TEST_F(Rueckgaengig, JedeSchrittartHinUndZurueck) {
    struct FALL {
        const char* Name;
        std::function<void(StringGrid&, VERLAUF&)> Aendern;
    };
    const FALL Faelle[] = {
        {"Zelle setzen", [](StringGrid&, VERLAUF& v) { v.ZelleSetzen(3, 4, "neu"); }},
        {"Sitzung des Zelleditors",
         [](StringGrid& g, VERLAUF& v) {
             // Der Editor schreibt laufend; ein Schritt mit Anfangs- und Endtext.
             v.SitzungBeginnen(2, 5);
             g.ZelleUtf8Setzen(2, 5, "4");
             g.ZelleUtf8Setzen(2, 5, "47");
             // Only the text from SitzungBeginnen and the text at SitzungBeenden form the step;
             // the in-between "4" is not kept.
             v.SitzungBeenden();
         }},
        {"Zeilen in der Mitte löschen", [](StringGrid&, VERLAUF& v) { v.ZeilenLoeschen(3, 3); }},
        {"letzte Zeilen löschen", [](StringGrid&, VERLAUF& v) { v.ZeilenLoeschen(9, 2); }},
        {"alle Zeilen löschen", [](StringGrid&, VERLAUF& v) { v.ZeilenLoeschen(1, 10); }},
        {"Zeilen eingefügt",
         [](StringGrid& g, VERLAUF& v) {
             // The rows are added to the grid directly, and ZeilenEingefuegt then tells the
             // history which rows were new.
             g.ZeilenEinfuegen(4, 2);
             g.ZelleUtf8Setzen(1, 4, "Neu A");
             g.ZelleUtf8Setzen(1, 5, "Neu B");
             ZeilennummernSchreiben(g, 4);
             v.ZeilenEingefuegt(4, 2);
         }},
        {"drei Zeilen durch eine ersetzt",
         [](StringGrid& g, VERLAUF& v) {
             // The replacement store has the grid's column count and one row, which replaces three
             // rows starting at row 2.
             ZELLENSPEICHER Neu(g.ColCount());
             Neu.ZeilenSetzen(1);
             Neu.ZelleSetzen(0, 1, "Ersatz");
             v.ZeilenErsetzen(2, 3, Neu);
         }},
        {"Vergleich: Zellen und angehängte Zeilen",
         [](StringGrid& g, VERLAUF& v) {
             // Vergleichen runs the block and records whatever differs afterwards, including rows
             // appended past the old end.
             v.Vergleichen([&] {
                 g.ZelleUtf8Setzen(1, 2, "geändert");
                 g.SetRowCount(13);
                 ZeilennummernSchreiben(g, 11);
                 g.ZelleUtf8Setzen(1, 12, "angehängt");
             });
         }},
        {"Vergleich: abgeschnittene Zeilen",
         [](StringGrid& g, VERLAUF& v) {
             v.Vergleichen([&] {
                 g.SetRowCount(8);
                 g.ZelleUtf8Setzen(5, 1, "Kommentar");
             });
         }},
        {"verschachtelt ein Schritt",
         [](StringGrid& g, VERLAUF& v) {
             // Nested Vergleichen blocks and history commands inside an outer block all fold into
             // the outer block's single step.
             v.Vergleichen([&] {
                 v.ZelleSetzen(1, 1, "außen");
                 v.Vergleichen([&] { g.SetRowCount(12); });
                 v.ZeilenLoeschen(2, 1);
             });
         }},
        {"zusammengefasst: Zelle, Zeilen, dieselbe Zelle zweimal danach",
         [](StringGrid&, VERLAUF& v) {
             // Zusammenfassen merges every command in the block, even repeated writes to the same
             // cell, into one step.
             v.Zusammenfassen([&] {
                 v.ZelleSetzen(1, 1, "vorher");
                 v.ZeilenLoeschen(2, 2);
                 v.ZelleSetzen(1, 2, "danach");
                 v.ZelleSetzen(1, 2, "zweimal");
             });
         }},
        {"Umkehren durch zweites Umkehren",
         [](StringGrid& g, VERLAUF& v) {
             // Umgekehrt records a step without a snapshot; undoing and redoing it must call
             // Umkehren again, which works because swapping names from both ends twice restores
             // the order.
             v.Umkehren = [&g] {
                 for (int a = 1, b = g.RowCount() - 1; a < b; ++a, --b) {
                     const std::string t(g.ZelleUtf8(1, a));
                     g.ZelleUtf8Setzen(1, a, g.ZelleUtf8(1, b));
                     g.ZelleUtf8Setzen(1, b, t);
                 }
             };
             v.Umkehren();
             v.Umgekehrt();
         }},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(f.Name);
        // The fixture is shared across the loop, so SetUp runs again for each case and Leeren
        // discards the previous case's history.
        SetUp();
        Verlauf.Leeren();
        const auto Vorher = Stand(Grid);
        f.Aendern(Grid, Verlauf);
        const auto Nachher = Stand(Grid);
        // A case that changed nothing would make the undo checks below pass trivially, so it stops
        // here.
        ASSERT_NE(Nachher, Vorher);
        EXPECT_EQ(Verlauf.Schritte(), 1U);
        Verlauf.Rueckgaengig();
        EXPECT_EQ(Stand(Grid), Vorher);
        EXPECT_FALSE(Verlauf.KannRueckgaengig());
        Verlauf.Wiederholen();
        EXPECT_EQ(Stand(Grid), Nachher);
        EXPECT_FALSE(Verlauf.KannWiederholen());
        Verlauf.Rueckgaengig();
        EXPECT_EQ(Stand(Grid), Vorher);
    }
}

// Writing a cell's own text, typing back to the old text in a session and inserting zero rows must
// each leave the history empty.
TEST_F(Rueckgaengig, OhneAenderungKeinSchritt) {
    Verlauf.ZelleSetzen(1, 1, "Z1");
    Verlauf.Vergleichen([&] { Grid.ZelleUtf8Setzen(1, 2, "Z2"); });
    Verlauf.SitzungBeginnen(1, 3);
    Grid.ZelleUtf8Setzen(1, 3, "Z");
    Grid.ZelleUtf8Setzen(1, 3, "Z3"); // zurückgetippt
    Verlauf.SitzungBeenden();
    Verlauf.ZeilenEingefuegt(2, 0);
    EXPECT_EQ(Verlauf.Schritte(), 0U);
    EXPECT_TRUE(Verlauf.AmGemerktenStand());
}

TEST_F(Rueckgaengig, HundertSchritteDieAeltestenFallenWeg) {
    for (int i = 1; i <= 120; ++i)
        Verlauf.ZelleSetzen(1, 1 + i % 10, "S" + std::to_string(i));
    int Zurueck = 0;
    while (Verlauf.KannRueckgaengig()) {
        Verlauf.Rueckgaengig();
        ++Zurueck;
    }
    // Undo stops after exactly Tiefe steps, because older steps were dropped.
    EXPECT_EQ(Zurueck, int(VERLAUF::Tiefe));
    EXPECT_GE(VERLAUF::Tiefe, 50U);
    // Stand nach Schritt 20: Zeile 1 + 20 % 10 = 1 trägt "S20", Zeile 2 "S11".
    EXPECT_EQ(Grid.ZelleUtf8(1, 1), "S20");
    EXPECT_EQ(Grid.ZelleUtf8(1, 2), "S11");
    // Der gemerkte Anfangsstand ist mit den alten Schritten verloren.
    EXPECT_FALSE(Verlauf.AmGemerktenStand());
    while (Verlauf.KannWiederholen())
        Verlauf.Wiederholen();
    EXPECT_EQ(Grid.ZelleUtf8(1, 1), "S120");
}

// After two undos the cell reads "a" and two redos are open; the row deletion then drops both.
TEST_F(Rueckgaengig, NeueAenderungVerwirftWiederholen) {
    Verlauf.ZelleSetzen(1, 1, "a");
    Verlauf.ZelleSetzen(1, 1, "b");
    Verlauf.ZelleSetzen(1, 1, "c");
    Verlauf.Rueckgaengig();
    Verlauf.Rueckgaengig();
    ASSERT_TRUE(Verlauf.KannWiederholen());
    Verlauf.ZeilenLoeschen(5, 1);
    EXPECT_FALSE(Verlauf.KannWiederholen());
    Verlauf.Wiederholen();
    EXPECT_EQ(Grid.ZelleUtf8(1, 1), "a");
    // Redo did nothing, so only the deletion is applied and ten rows plus the header remain.
    EXPECT_EQ(Grid.RowCount(), 10);
    Verlauf.Rueckgaengig();
    Verlauf.Rueckgaengig();
    EXPECT_EQ(Grid.ZelleUtf8(1, 1), "Z1");
    EXPECT_EQ(Grid.RowCount(), 11);
}

TEST_F(Rueckgaengig, GemerkterStand) {
    int Meldungen = 0;
    // NachAenderung runs after each change to the history, so the count grows with every step,
    // undo, redo and reset below.
    Verlauf.NachAenderung = [&] { ++Meldungen; };
    EXPECT_TRUE(Verlauf.AmGemerktenStand());
    Verlauf.ZelleSetzen(1, 1, "a");
    EXPECT_FALSE(Verlauf.AmGemerktenStand());
    Verlauf.Rueckgaengig();
    EXPECT_TRUE(Verlauf.AmGemerktenStand());
    Verlauf.Wiederholen();
    EXPECT_FALSE(Verlauf.AmGemerktenStand());
    // Gespeichert nach "b": dort ist nichts offen, davor und danach schon.
    Verlauf.ZelleSetzen(1, 1, "b");
    // StandMerken marks the current position as saved, so moving off it and back again reports it
    // once more.
    Verlauf.StandMerken();
    EXPECT_TRUE(Verlauf.AmGemerktenStand());
    Verlauf.Rueckgaengig();
    EXPECT_FALSE(Verlauf.AmGemerktenStand());
    Verlauf.Wiederholen();
    EXPECT_TRUE(Verlauf.AmGemerktenStand());
    // Ein neuer Zweig nach Rückgängig erreicht den gemerkten Stand nie wieder.
    Verlauf.Rueckgaengig();
    Verlauf.ZelleSetzen(1, 1, "c");
    Verlauf.Rueckgaengig();
    EXPECT_FALSE(Verlauf.AmGemerktenStand());
    // Leeren beginnt neu: der leere Verlauf gilt als gemerkt.
    Verlauf.Leeren();
    EXPECT_TRUE(Verlauf.AmGemerktenStand());
    EXPECT_FALSE(Verlauf.KannRueckgaengig());
    EXPECT_FALSE(Verlauf.KannWiederholen());
    EXPECT_GE(Meldungen, 10);
}

// Undo calls BearbeitenBeenden first; ending the session here turns the typed text into the newest
// step, which is the one undone, while "vorher" stays.
TEST_F(Rueckgaengig, OffeneSitzungIstDerJuengsteSchritt) {
    // Rückgängig mit offenem Zelleditor: erst schließen, dann diesen Schritt zurück.
    Verlauf.ZelleSetzen(1, 1, "vorher");
    Verlauf.BearbeitenBeenden = [&] { Verlauf.SitzungBeenden(); };
    Verlauf.SitzungBeginnen(1, 2);
    Grid.ZelleUtf8Setzen(1, 2, "getippt");
    Verlauf.Rueckgaengig();
    EXPECT_EQ(Grid.ZelleUtf8(1, 2), "Z2");
    EXPECT_EQ(Grid.ZelleUtf8(1, 1), "vorher");
    Verlauf.Wiederholen();
    EXPECT_EQ(Grid.ZelleUtf8(1, 2), "getippt");
}

} // namespace
