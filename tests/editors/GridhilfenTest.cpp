/*
 * Tests the input helpers for the waypoint and trackpoint tables. The key filters get a cell's
 * current text, the pressed key, a flag for a freshly opened editor and, for numbers, a range;
 * they leave the key as it is, swap it for another character, or set it to 0 to swallow it. The
 * fixture sets up a StringGrid as a waypoint table and pins the clock, so column checks that
 * replace bad or empty entries with the current date or time give known results. Cell commands and
 * row deletions go through a VERLAUF, so each counts as an undo step, and AUFZEICHNUNG records
 * dialogs and supplies answers. GRIDBEDIENUNG is driven with real mouse and key events, and the
 * file also covers filter-string parsing, column hints and column widths.
 */
#include "editors/Gridhilfen.h"
#include "Hilfen.h"
#include "core/DatumZeit.h"
#include "editors/Rueckgaengig.h"
#include "editors/Tabellenaufbau.h"
#include "plattform/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Text is the cell text before the key, Frisch nonzero means the editor has just opened so the key
// replaces the text, and Erwartet is the key after filtering, 0 meaning swallowed.
struct TASTENFALL {
    const char* Text;
    char32_t Taste;
    int Frisch;
    char32_t Erwartet;
};

TEST(Tastenfilter, Zahl) {
    // Every case uses the range -90 to 90, so a key is refused once the text it would form leaves
    // that range, as with "9" plus "1" giving 91.
    const TASTENFALL Faelle[] = {
        {"", U'-', 0, U'-'},  // Minus in eine leere Breite
        {"9", U'1', 0, 0},    // 91 > 90
        {"9", U'0', 0, U'0'}, // 90 liegt noch im Bereich
        {"9", U'1', 1, U'1'}, // frisch: der alte Text wird ersetzt
        {"4", U'.', 0, U','}, // Punkt wird Komma
        {"4,5", U',', 0, 0},  // zweites Komma
        {"", U',', 0, 0},     // Komma am Anfang
        {"4,", U',', 0, 0},   // Komma nach Komma
        {"5", U'-', 0, 0},    // Minus mitten in eine Zahl
        {"5", U'-', 1, U'-'}, // ... außer frisch
        {"-", U'5', 0, U'5'}, // -5
        {"-9", U'1', 0, 0},   // -91 < -90
        {"a", U'x', 0, 0},    // Buchstaben
        {"1", U'/', 0, 0},    // Schrägstrich
        {"1", U' ', 0, 0},    // Leerzeichen
        {"1", Ruecktaste, 0, Ruecktaste},
        {"12,34567890123", U'3', 0, 0}, // mehr als 13 Zeichen
        {"12,34567890123", U'3', 1, U'3'},
    };
    for (const TASTENFALL& f : Faelle) {
        SCOPED_TRACE(std::string(f.Text) + " + " + char(f.Taste));
        char32_t Taste = f.Taste;
        // The filter gets Taste by reference and rewrites it in place; the text itself is not
        // changed.
        ZahlentasteFiltern(f.Text, Taste, f.Frisch, -90, 90);
        EXPECT_EQ(Taste, f.Erwartet);
    }
}

// In dates both comma and minus become a dot, a dot is refused at the start or right after another
// dot, and a full TT.MM.JJJJ takes no further digit unless the editor is fresh.
TEST(Tastenfilter, Datum) {
    const TASTENFALL Faelle[] = {
        {"1", U',', 0, U'.'},
        {"1", U'-', 0, U'.'},
        {"", U'.', 0, 0},
        {"1.", U'.', 0, 0},
        {"1.2.", U'3', 0, U'3'},
        {"1.2.3", U'.', 0, 0},
        {"01.02.2013", U'1', 0, 0},
        {"01.02.2013", U'1', 1, U'1'},
        {"1", U'a', 0, 0},
        {"1", U'/', 0, 0},
        {"1", Ruecktaste, 0, Ruecktaste},
    };
    for (const TASTENFALL& f : Faelle) {
        SCOPED_TRACE(std::string(f.Text) + " + " + char(f.Taste));
        char32_t Taste = f.Taste;
        DatumstasteFiltern(f.Text, Taste, f.Frisch);
        EXPECT_EQ(Taste, f.Erwartet);
    }
}

// Hours above 23 and a tens digit of minutes or seconds above 5 are refused, for example "12:6"
// plus "0" would give minute 60.
TEST(Tastenfilter, Zeit) {
    const TASTENFALL Faelle[] = {
        {"2", U'4', 0, 0},
        {"2", U'3', 0, U'3'},
        {"12", U'.', 0, U':'},
        {"12", U',', 0, U':'},
        {"", U':', 0, 0},
        {"12:", U':', 0, 0},
        {"12:30:", U':', 0, 0},
        {"12:6", U'0', 0, 0},
        {"12:5", U'9', 0, U'9'},
        {"12:30:6", U'0', 0, 0},
        {"12:30:6", U'0', 1, U'0'},
        {"1", U'x', 0, 0},
        {"1", Ruecktaste, 0, Ruecktaste},
    };
    for (const TASTENFALL& f : Faelle) {
        SCOPED_TRACE(std::string(f.Text) + " + " + char(f.Taste));
        char32_t Taste = f.Taste;
        ZeittasteFiltern(f.Text, Taste, f.Frisch);
        EXPECT_EQ(Taste, f.Erwartet);
    }
}

// Die Uhrzeit der Trackpunkte nimmt nach vollständigen Sekunden einen Bruch
// mit bis zu drei Ziffern; ohne Bruchteile (Wegpunkte) bleibt alles wie oben.
TEST(Tastenfilter, ZeitMitBruchteilen) {
    // The fraction may begin only after at least one seconds digit, and it holds at most three
    // digits.
    const TASTENFALL Faelle[] = {
        {"12:30:15", U',', 0, U','},  // Komma beginnt den Bruch
        {"12:30:15", U'.', 0, U','},  // Punkt wird Komma
        {"12:30:1", U',', 0, U','},   // auch nach einer Sekundenziffer
        {"12:30:", U',', 0, 0},       // ohne Sekunden kein Bruch
        {"12:30", U'.', 0, U':'},     // vor den Sekunden wie immer ein Doppelpunkt
        {"12:30:15,", U'2', 0, U'2'}, // Ziffern im Bruch
        {"12:30:15,25", U'0', 0, U'0'},  {"12:30:15,250", U'1', 0, 0}, // höchstens drei
        {"12:30:15,250", U'1', 1, U'1'}, {"12:30:15,2", U',', 0, 0},   // kein zweites Komma
        {"12:30:15,2", U':', 0, 0},      {"12:30:15,2", Ruecktaste, 0, Ruecktaste},
        {"12:30:15,9", U'9', 0, U'9'}, // 999 ms
    };
    for (const TASTENFALL& f : Faelle) {
        SCOPED_TRACE(std::string(f.Text) + " + " + char(f.Taste));
        char32_t Taste = f.Taste;
        // The fourth argument true allows fractions of a second.
        ZeittasteFiltern(f.Text, Taste, f.Frisch, true);
        EXPECT_EQ(Taste, f.Erwartet);
        // Ohne Bruchteile wird aus Komma und Punkt ein Doppelpunkt (oder nichts).
        Taste = f.Taste;
        // Without the flag every case must turn comma and dot into a colon or swallow them, so a
        // comma never reaches the cell.
        ZeittasteFiltern(f.Text, Taste, f.Frisch);
        EXPECT_NE(Taste, U',');
    }
}

// The upper bound passed is 65534, so "6553" plus "5" and "65534" plus "0" both exceed it and are
// refused.
TEST(Tastenfilter, Ganzzahl) {
    const TASTENFALL Faelle[] = {
        {"", U'0', 0, U'0'},                              // 0 ist ein Wert
        {"6553", U'4', 0, U'4'},                          // 65534 ist der größte
        {"6553", U'5', 0, 0},                             // 65535 ist die Marke für unbekannt
        {"65534", U'0', 0, 0},   {"6553", U'5', 1, U'5'}, // frisch: der alte Text wird ersetzt
        {"14", U',', 0, 0},                               // keine Kommazahl
        {"14", U'.', 0, 0},      {"", U'-', 0, 0},        // kein Vorzeichen
        {"1", U'a', 0, 0},       {"1", Ruecktaste, 0, Ruecktaste},
    };
    for (const TASTENFALL& f : Faelle) {
        SCOPED_TRACE(std::string(f.Text) + " + " + char(f.Taste));
        char32_t Taste = f.Taste;
        GanzzahltasteFiltern(f.Text, Taste, f.Frisch, 65534);
        EXPECT_EQ(Taste, f.Erwartet);
    }
}

// The fixture gives each test a fresh waypoint grid and a history bound to it.
class Gridhilfen : public ::testing::Test {
protected:
    void SetUp() override {
        WegpunkttabelleEinrichten(Grid);
        // The pinned clock reads 5.3.2024 14:15:16, which is what the column checks write into
        // invalid cells.
        UhrStellen(ZEITPUNKT{2024, 3, 5, 14, 15, 16});
    }
    // Passing std::nullopt unpins the clock so later tests see the real time again.
    void TearDown() override { UhrStellen(std::nullopt); }
    // Spalte 2 in den Zeilen 1 ... n mit den Texten füllen.
    void Spalte(int s, std::initializer_list<const char*> Texte) {
        // Row 0 is the header, so n texts need n + 1 rows and are written to rows 1 to n.
        Grid.SetRowCount(int(Texte.size()) + 1);
        int z = 1;
        for (const char* t : Texte)
            Grid.ZelleUtf8Setzen(s, z++, t);
    }
    // Zehn Zeilen, Spalte 1 "Z1" ... "Z10".
    void Zehn() {
        Grid.SetRowCount(11);
        for (int z = 1; z <= 10; ++z) {
            Grid.ZelleUtf8Setzen(0, z, std::to_string(z));
            Grid.ZelleUtf8Setzen(1, z, "Z" + std::to_string(z));
            // Column 8 is filled as well so the deletion tests can see that the last column is
            // moved or cleared along with the rest.
            Grid.ZelleUtf8Setzen(8, z, "x");
        }
    }
    // Verlauf is bound to Grid, so Grid must be declared before it to exist when Verlauf is built.
    StringGrid Grid;
    VERLAUF Verlauf{Grid};
    // Senke records every shown message with title, text and icon, and answers questions with
    // whatever is stored in Antworten.
    AUFZEICHNUNG Senke;
};

// The grid variant filters only when the current cell lies in the given column.
TEST_F(Gridhilfen, FilterWirkenNurInIhrerSpalte) {
    Spalte(2, {"9"});
    Grid.SetCurrent(2, 1);
    char32_t Taste = U'1';
    // The current column is 2, so asking for column 3 leaves the key untouched; the same key is
    // then refused for column 2 because "91" is out of range.
    ZahlentasteFiltern(Grid, 3, Taste, 0, -90, 90);
    EXPECT_EQ(Taste, U'1');
    ZahlentasteFiltern(Grid, 2, Taste, 0, -90, 90);
    EXPECT_EQ(Taste, 0U);
}

// Out-of-range values are clamped and written with eight decimals, a dot becomes a comma, and any
// malformed entry is emptied.
TEST_F(Gridhilfen, ZahlenspaltePruefen) {
    struct FALL {
        const char *Vorher, *Nachher;
    } Faelle[] = {
        {"95,5", "90,00000000"},
        {"-95", "-90,00000000"},
        {"1,2,3", ""},
        {"-", ""},
        {"4.", "4,0"},
        {"47.25", "47,25"},
        {"a1", ""},
        {"1-", ""},
        {",5", ""},
        {"--1", ""},
        {"", ""},
        {"47,5", "47,5"},
    };
    Grid.SetRowCount(int(std::size(Faelle)) + 1);
    for (std::size_t i = 0; i < std::size(Faelle); ++i)
        Grid.ZelleUtf8Setzen(2, int(i) + 1, Faelle[i].Vorher);
    // The range -90 to 90 and column 2 match latitude.
    ZahlenspaltePruefen(Grid, -90, 90, 2);
    for (std::size_t i = 0; i < std::size(Faelle); ++i)
        EXPECT_EQ(Grid.ZelleUtf8(2, int(i) + 1), Faelle[i].Nachher) << Faelle[i].Vorher;
}

// Bounds of 0 and 0 turn off the range check, which is why 123456 survives.
TEST_F(Gridhilfen, ZahlenspalteOhneGrenzen) {
    Spalte(4, {"123456", "-1"});
    ZahlenspaltePruefen(Grid, 0, 0, 4);
    EXPECT_EQ(Grid.ZelleUtf8(4, 1), "123456");
    EXPECT_EQ(Grid.ZelleUtf8(4, 2), "-1");
}

TEST_F(Gridhilfen, ZeitspaltePruefen) {
    // Row 2 clamps each part to 23:59:59, row 4 gets the pinned clock time, the empty row stays
    // empty, and the fourth part in row 6 is dropped.
    Spalte(8, {"7:5", "25:70:99", "12", "ab", "", "1:2:3:4", "0:0:0"});
    ZeitspaltePruefen(Grid, 8);
    const char* Erwartet[] = {"07:05:00", "23:59:59", "12:00:00", "14:15:16",
                              "",         "01:02:03", "00:00:00"};
    for (int z = 1; z <= 7; ++z)
        EXPECT_EQ(Grid.ZelleUtf8(8, z), Erwartet[z - 1]) << z;
}

// A valid fraction is padded or cut to exactly three digits, while an invalid character still
// replaces the whole cell with the clock time.
TEST_F(Gridhilfen, ZeitspalteMitBruchteilenPruefen) {
    struct FALL {
        const char *Vorher, *Nachher;
    } Faelle[] = {
        {"12:30:15,250", "12:30:15,250"},
        {"12:30:15,5", "12:30:15,500"}, // auf Millisekunden
        {"12:30:15,05", "12:30:15,050"},
        {"12:30:15,12345", "12:30:15,123"}, // weitere Stellen fallen weg
        {"12:30:15,", "12:30:15"},          // ein Komma ohne Ziffern fällt weg
        {"7:5:1,2", "07:05:01,200"},        // die Uhrzeit wie immer
        {"25:70:99,999", "23:59:59,999"},
        {"12:30:15,2a", "14:15:16"}, // ungültig wie jedes andere Zeichen
        {"12:30:15", "12:30:15"},
        {"", ""},
    };
    Grid.SetRowCount(int(std::size(Faelle)) + 1);
    for (std::size_t i = 0; i < std::size(Faelle); ++i)
        Grid.ZelleUtf8Setzen(8, int(i) + 1, Faelle[i].Vorher);
    // The third argument true allows the fraction.
    ZeitspaltePruefen(Grid, 8, true);
    for (std::size_t i = 0; i < std::size(Faelle); ++i)
        EXPECT_EQ(Grid.ZelleUtf8(8, int(i) + 1), Faelle[i].Nachher) << Faelle[i].Vorher;
    // Ohne Bruchteile ist das Komma ein falsches Zeichen wie bisher.
    Spalte(8, {"12:30:15,250"});
    // Without the flag the comma counts as a bad character, so the cell gets the pinned time.
    ZeitspaltePruefen(Grid, 8);
    EXPECT_EQ(Grid.ZelleUtf8(8, 1), "14:15:16");
}

// A leading zero is dropped, 70000 is clamped to 65534, and fractions, signs and letters empty the
// cell.
TEST_F(Gridhilfen, GanzzahlspaltePruefen) {
    Spalte(4, {"142", "0", "0142", "70000", "1,5", "-3", "a", ""});
    GanzzahlspaltePruefen(Grid, 65534, 4);
    const char* Erwartet[] = {"142", "0", "142", "65534", "", "", "", ""};
    for (int z = 1; z <= 8; ++z)
        EXPECT_EQ(Grid.ZelleUtf8(4, z), Erwartet[z - 1]) << z;
}

TEST_F(Gridhilfen, DatumsspaltePruefen) {
    // Two-digit years gain the century, 31.4 is lowered to 30.04, text without numbers gets
    // today's pinned date, and a one-digit year is padded to four digits.
    Spalte(7, {"1.2.13", "31.4.2013", "29.2.2013", "abc", "0.13.", "29.2.2024", "", "1.1.1"});
    DatumsspaltePruefen(Grid, 7, Senke);
    EXPECT_EQ(Grid.ZelleUtf8(7, 1), "01.02.2013");
    EXPECT_EQ(Grid.ZelleUtf8(7, 2), "30.04.2013");
    EXPECT_EQ(Grid.ZelleUtf8(7, 3), "29.2.2013");
    EXPECT_EQ(Grid.ZelleUtf8(7, 4), "05.03.2024");
    EXPECT_EQ(Grid.ZelleUtf8(7, 5), "01.12.2024"); // Tag 0 -> 1, Monat 13 -> 12, Jahr heute
    EXPECT_EQ(Grid.ZelleUtf8(7, 6), "29.02.2024");
    // Ein leeres Datum ist unbekannt und bleibt leer; die Prüfung geht darunter weiter.
    EXPECT_EQ(Grid.ZelleUtf8(7, 7), "");
    EXPECT_EQ(Grid.ZelleUtf8(7, 8), "01.01.0001");
    // Only the day that exists just in leap years produces a message; that cell is left as typed,
    // and the other corrections pass silently.
    ASSERT_EQ(Senke.Gezeigt.size(), 1U);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Lernwerk - Fehler im Datum");
    EXPECT_EQ(Senke.Gezeigt[0].Text, "Das Datum '29.2.2013' ist nicht korrekt.\nDer Tag '29' im "
                                     "Monat '2' ist nur bei einem Schaltjahr vorhanden.");
    EXPECT_EQ(Senke.Gezeigt[0].Art, Symbol::Warnung);
}

// A three-digit year empties its cell, shows a format message and stops the check, so the row
// below keeps its unformatted text.
TEST_F(Gridhilfen, FalschesJahrLeertDieZelleUndEndetDiePruefung) {
    Spalte(7, {"1.2.000", "1.2.13"});
    DatumsspaltePruefen(Grid, 7, Senke);
    EXPECT_EQ(Grid.ZelleUtf8(7, 1), "");
    EXPECT_EQ(Grid.ZelleUtf8(7, 2), "1.2.13");
    ASSERT_EQ(Senke.Gezeigt.size(), 1U);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Lernwerk - Fehler");
    EXPECT_EQ(Senke.Gezeigt[0].Text, "Falsches Datumsformat '1.2.000'.\nGeben Sie das Datum bitte "
                                     "im Format 'T.M.JJ' oder im Format 'TT.MM.JJJJ' ein.");
}

// Cut, paste and delete go through VERLAUF so each can be undone, while copy takes only the grid.
TEST_F(Gridhilfen, ZellbefehleSindSchritteImVerlaufIhrerTabelle) {
    StringGrid Andere;
    TrackpunkttabelleEinrichten(Andere);
    VERLAUF AndererVerlauf(Andere);
    Spalte(1, {"Hütte", ""});
    Grid.SetCurrent(1, 1);
    // Cutting moves the text to the system clipboard and empties the cell.
    ZelleAusschneiden(Verlauf);
    EXPECT_EQ(Grid.ZelleUtf8(1, 1), "");
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("Hütte"));
    Grid.SetCurrent(1, 2);
    ZelleEinfuegen(Verlauf);
    EXPECT_EQ(Grid.ZelleUtf8(1, 2), "Hütte");
    // Jede Tabelle hat ihren eigenen Verlauf: die andere nimmt nichts zurück.
    Andere.ZelleUtf8Setzen(1, 1, "47,1");
    Andere.SetCurrent(1, 1);
    EXPECT_FALSE(AndererVerlauf.KannRueckgaengig());
    AndererVerlauf.Rueckgaengig();
    EXPECT_EQ(Andere.ZelleUtf8(1, 1), "47,1");
    ZelleLoeschen(Verlauf);
    EXPECT_EQ(Grid.ZelleUtf8(1, 2), "");
    // Eine leere Zelle zu löschen oder auszuschneiden ist kein Schritt.
    ZelleLoeschen(Verlauf);
    ZelleAusschneiden(Verlauf);
    // Only the cut, the paste and the first delete count, because the later commands hit an empty
    // cell.
    EXPECT_EQ(Verlauf.Schritte(), 3U);
    // Zurück in umgekehrter Folge, gleich in welcher Zelle der Cursor steht.
    Grid.SetCurrent(2, 1);
    Verlauf.Rueckgaengig();
    EXPECT_EQ(Grid.ZelleUtf8(1, 2), "Hütte");
    Verlauf.Rueckgaengig();
    EXPECT_EQ(Grid.ZelleUtf8(1, 2), "");
    Verlauf.Rueckgaengig();
    EXPECT_EQ(Grid.ZelleUtf8(1, 1), "Hütte");
    EXPECT_FALSE(Verlauf.KannRueckgaengig());
    Grid.ZelleUtf8Setzen(2, 2, "12,5");
    Grid.SetCurrent(2, 2);
    // Copying reads the current cell at column 2, row 2.
    ZelleKopieren(Grid);
    EXPECT_EQ(QApplication::clipboard()->text(), "12,5");
    EXPECT_EQ(Verlauf.Schritte(), 3U); // Kopieren ändert nichts
}

TEST_F(Gridhilfen, MarkierteZeilenDreiBisFuenfLoeschen) {
    Zehn();
    // GRIDRECT lists left column, top row, right column and bottom row, so this selects rows 3 to
    // 5.
    Grid.SetSelection({1, 3, 8, 5});
    Senke.Antworten = Antwort::Ja;
    ASSERT_TRUE(MarkierteZeilenLoeschen(Verlauf, Senke));
    ASSERT_EQ(Senke.Gezeigt.size(), 1U);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - Markierte Zeilen löschen?");
    EXPECT_EQ(Senke.Gezeigt[0].Text, "Wollen Sie die jetzt wirklich die markierten Zeilen \"3\"  "
                                     "bis \"5\" unwiderruflich aus der Liste entfernen?");
    // Three of the ten data rows go, leaving 7 plus the header; the row numbers in column 0 are
    // then rewritten from 1.
    ASSERT_EQ(Grid.RowCount(), 8);
    const char* Erwartet[] = {"Z1", "Z2", "Z6", "Z7", "Z8", "Z9", "Z10"};
    for (int z = 1; z <= 7; ++z) {
        EXPECT_EQ(Grid.ZelleUtf8(1, z), Erwartet[z - 1]);
        EXPECT_EQ(Grid.ZelleUtf8(0, z), std::to_string(z));
    }
    // The cursor lands on the first row after the gap, now row 3, in column 1.
    EXPECT_EQ(Grid.Row(), 3);
    EXPECT_EQ(Grid.Col(), 1);
}

// Without a selection the current row is the one deleted, and the question names it by its number.
TEST_F(Gridhilfen, LoeschenNurNachJa) {
    Zehn();
    Grid.SetCurrent(1, 10);
    Senke.Antworten = Antwort::Nein;
    EXPECT_FALSE(MarkierteZeilenLoeschen(Verlauf, Senke));
    EXPECT_EQ(Grid.RowCount(), 11);
    EXPECT_EQ(Senke.Gezeigt.at(0).Text, "Wollen Sie Zeile Nr.: \"10\" jetzt wirklich "
                                        "unwiderruflich aus der Liste entfernen?");
    Senke.Antworten = Antwort::Ja;
    ASSERT_TRUE(MarkierteZeilenLoeschen(Verlauf, Senke));
    EXPECT_EQ(Grid.RowCount(), 10);
    // With row 10 gone, no row follows, so the cursor moves up to row 9.
    EXPECT_EQ(Grid.Row(), 9); // die letzte Zeile ist weg: die darüber
}

// The table never falls below one data row: removing the only one leaves an empty row numbered 1
// with the header intact.
TEST_F(Gridhilfen, EinzigeZeileLoeschenLaesstEineLeereZeile) {
    Spalte(1, {"Gipfel"});
    Grid.ZelleUtf8Setzen(2, 1, "47,0");
    Grid.SetCurrent(2, 1);
    Senke.Antworten = Antwort::Ja;
    ASSERT_TRUE(MarkierteZeilenLoeschen(Verlauf, Senke));
    // Two rows remain: the header and a fresh empty row.
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Grid.ZelleUtf8(1, 1), "");
    EXPECT_EQ(Grid.ZelleUtf8(2, 1), "");
    EXPECT_EQ(Grid.ZelleUtf8(0, 1), "1");
    EXPECT_EQ(Grid.ZelleUtf8(1, 0), "Name");
}

// The question reports the number of data rows, 10 here, and afterwards the cursor goes to row 1,
// column 1.
TEST_F(Gridhilfen, AlleZeilenLoeschen) {
    Zehn();
    Grid.SetCurrent(3, 7);
    Senke.Antworten = Antwort::Ja;
    ASSERT_TRUE(AlleZeilenLoeschen(Verlauf, Senke));
    EXPECT_EQ(Senke.Gezeigt.at(0).Text,
              "Wollen Sie jetzt wirklich alle \"10\" Zeilen unwiderruflich aus der Liste löschen?");
    EXPECT_EQ(Senke.Gezeigt.at(0).Titel, "Pistrano - Alle Zeilen löschen?");
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Grid.ZelleUtf8(1, 1), "");
    EXPECT_EQ(Grid.ZelleUtf8(8, 1), "");
    EXPECT_EQ(Grid.ZelleUtf8(0, 1), "1");
    EXPECT_EQ(Grid.Row(), 1);
    EXPECT_EQ(Grid.Col(), 1);
}

// The grid is shown for real so that Qt can deliver the mouse click to the viewport.
TEST_F(Gridhilfen, ShiftKlickMarkiertZeilenZweiBisFuenf) {
    Zehn();
    GRIDBEDIENUNG Bedienung(Grid, "WP");
    Grid.resize(900, 400);
    Grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    Grid.SetCurrent(3, 2);
    // The Shift-click extends from the current row 2 to the clicked row and selects whole rows
    // over columns 1 to 8.
    QTest::mouseClick(Grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      Grid.visualRect(Grid.model()->index(4, 3)).center());
    int Erste = 0, Letzte = 0;
    EXPECT_EQ(MarkierteZeilen(Grid, Erste, Letzte), 4);
    EXPECT_EQ(Erste, 2);
    EXPECT_EQ(Letzte, 5);
    EXPECT_EQ(Grid.Selection(), (GRIDRECT{1, 2, 8, 5}));
    // The column of the cursor before the click is kept in GemerkteSpalte so it can be restored
    // later.
    EXPECT_EQ(Bedienung.GemerkteSpalte, 3);
    EXPECT_EQ(Bedienung.Ankerzeile, 0);
    // Das Rad stellt die gemerkte Spalte wieder her.
    Bedienung.MausRad(true);
    // MausRad puts the cursor back in the remembered column and resets GemerkteSpalte to -1,
    // meaning none is remembered.
    EXPECT_EQ(Grid.Col(), 3);
    EXPECT_EQ(Bedienung.GemerkteSpalte, -1);
}

// Shift with the down arrow anchors at the current row 4 and switches to row selection; an arrow
// without Shift leaves it.
TEST_F(Gridhilfen, ShiftMitPfeilMarkiertGanzeZeilen) {
    Zehn();
    GRIDBEDIENUNG Bedienung(Grid, "WP");
    Grid.SetCurrent(2, 4);
    Bedienung.TasteRunter(Qt::Key_Down, true);
    EXPECT_EQ(Bedienung.Ankerzeile, 4);
    EXPECT_TRUE(Grid.Zeilenauswahl());
    Bedienung.TasteHoch(false);
    EXPECT_FALSE(Grid.Zeilenauswahl());
}

TEST_F(Gridhilfen, TastenImEditorGehenDurchDieFilter) {
    Spalte(2, {""});
    GRIDBEDIENUNG Bedienung(Grid, "WP");
    // TasteGedrueckt receives every key typed in the cell editor before it reaches the text, so
    // the filter can change or swallow it.
    Bedienung.TasteGedrueckt = [&](char32_t& Taste) {
        ZahlentasteFiltern(Grid, 2, Taste, 0, -90, 90);
    };
    Grid.resize(900, 300);
    Grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    Grid.setFocus();
    Grid.SetCurrent(2, 1);
    // "4" beginnt das Bearbeiten, "7" passt, "." wird ",", das zweite
    // Komma und "x" werden verschluckt.
    QTest::keyClicks(&Grid, "4");
    // The first key opens an editor widget that takes the focus, and the remaining keys must go to
    // that widget.
    QWidget* Editor = QApplication::focusWidget();
    ASSERT_NE(Editor, &Grid);
    QTest::keyClicks(Editor, "7.,x5");
    EXPECT_EQ(Grid.ZelleUtf8(2, 1), "47,5");
    QTest::keyClick(Editor, Qt::Key_Return);
    EXPECT_EQ(Grid.ZelleUtf8(2, 1), "47,5");
}

// The filter string alternates description and pattern, separated by "|"; the index picks a pair,
// and the extension comes from the first pattern of that pair.
TEST(Hilfen, FilterEndung) {
    const std::string Filter =
        "Kompass-Tool Wegpunkt ( *.pos )|*.pos|TTQV / Garmin Wegpunkt ( "
        "*.wpt, *.trk, *.grm )|*.wpt;*.trk;*.grm|GPX Wegpunkt ( *.gpx )|*.gpx";
    std::string Endung, Text;
    ASSERT_TRUE(FilterEndung(Filter, 3, Endung, Text));
    EXPECT_EQ(Endung, ".gpx");
    EXPECT_EQ(Text, "GPX Wegpunkt ( *.gpx )");
    ASSERT_TRUE(FilterEndung(Filter, 2, Endung, Text));
    EXPECT_EQ(Endung, ".wpt");
    ASSERT_TRUE(FilterEndung(Filter, 0, Endung, Text));
    EXPECT_EQ(Endung, ".pos");
    EXPECT_FALSE(FilterEndung(Filter, 4, Endung, Text));
    // Index 4 is past the last pair, and a bare "*" has no extension, so both calls return false.
    EXPECT_FALSE(FilterEndung("Alles|*", 1, Endung, Text));
}

// The hint key is the table prefix plus the column; a column without a hint gives an empty string.
TEST(Hilfen, Spaltenhinweise) {
    EXPECT_EQ(Spaltenhinweis("TP-Spalte1"),
              "Geben Sie hier den Breitengrad im Format GG,gggggggg° ein");
    EXPECT_EQ(Spaltenhinweis("WP-Spalte6"),
              "Geben Sie hier eine ausführliche Beschreibung zum Wegpunkt ein");
    EXPECT_NE(Spaltenhinweis("TP-Spalte8").find("Jeder eingegebene Trackname erzeugt\n"),
              std::string::npos);
    EXPECT_EQ(Spaltenhinweis("WP-Spalte9"), "");
}

// Column 1 keeps 118 pixels, column 6 has at least 188 and grows to fit its longest text, then
// shrinks back to 188 when only short text is left.
TEST_F(Gridhilfen, SpaltenbreitenFolgenDemLaengstenText) {
    Spalte(6, {"kurz",
               "eine sehr lange Beschreibung, die nicht in 188 Pixel passt, bei weitem nicht"});
    WegpunktspaltenAnpassen(Grid);
    EXPECT_EQ(Grid.columnWidth(1), 118);
    EXPECT_GT(Grid.columnWidth(6), 188);
    Spalte(6, {"kurz"});
    WegpunktspaltenAnpassen(Grid);
    EXPECT_EQ(Grid.columnWidth(6), 188);
}

} // namespace
