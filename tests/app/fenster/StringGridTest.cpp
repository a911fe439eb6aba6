/*
 * Tests ZELLENSPEICHER, a text store addressed by row and column, and StringGrid, a Qt table view.
 * In StringGrid, grid row 0 is shown as the horizontal header and grid rows from 1 up map to model
 * rows from 0. The tests cover cell storage, editing rules, selection, row insertion and deletion,
 * bulk loading and memory use. They also check QtNamensfilter, which turns pipe-separated filter
 * pairs into Qt name filters.
 */
#include "plattform/StringGrid.h"
#include "plattform/QtDialoge.h"

#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

// A 3-column store reads back set, emptied and long cells exactly. Reads outside the row or column
// range give an empty string. A row whose last text is cleared counts as empty again.
TEST(Zellenspeicher, ZellenSetzenLesenUndLeereZeilenTeilen) {
    ZELLENSPEICHER s(3);
    s.ZeilenSetzen(4);
    EXPECT_TRUE(s.ZeileLeer(2));
    s.ZelleSetzen(1, 2, "Höhe");
    s.ZelleSetzen(1, 0, "");
    s.ZelleSetzen(2, 1, std::string(300, 'x')); // lang: liegt außerhalb der Spalte
    EXPECT_EQ(s.Zelle(1, 2), "Höhe");
    EXPECT_EQ(s.Zelle(1, 0), "");
    EXPECT_EQ(s.Zelle(2, 1), std::string(300, 'x'));
    EXPECT_EQ(s.Zelle(2, 2), "");
    EXPECT_EQ(s.Zelle(9, 0), ""); // außerhalb: leer statt Absturz
    EXPECT_EQ(s.Zelle(1, 3), "");
    // Eine Zeile, die wieder ganz leer wird, belegt nichts mehr.
    s.ZelleSetzen(1, 2, "");
    EXPECT_TRUE(s.ZeileLeer(1));
}

// Inserting two rows at 1 turns rows "0","1","2" into "0","","","1","2". Deleting two rows at 0
// leaves "","1","2", so "2" sits in row 2. Growing the column count keeps texts and adds empty
// cells. Shrinking to one column drops column 1, which then reads empty.
TEST(Zellenspeicher, EinfuegenLoeschenUndSpaltenwechselBehaltenTexte) {
    ZELLENSPEICHER s(2);
    s.ZeilenSetzen(3);
    for (std::size_t z = 0; z < 3; ++z)
        s.ZelleSetzen(z, 0, std::to_string(z));
    s.ZeilenEinfuegen(1, 2);
    ASSERT_EQ(s.Zeilen(), 5u);
    EXPECT_EQ(s.Zelle(0, 0), "0");
    EXPECT_EQ(s.Zelle(1, 0), "");
    EXPECT_EQ(s.Zelle(3, 0), "1");
    EXPECT_EQ(s.Zelle(4, 0), "2");
    s.ZeilenLoeschen(0, 2);
    EXPECT_EQ(s.Zelle(2, 0), "2");
    s.ZelleSetzen(2, 1, "b");
    s.SpaltenSetzen(4);
    EXPECT_EQ(s.Zelle(2, 0), "2");
    EXPECT_EQ(s.Zelle(2, 1), "b");
    EXPECT_EQ(s.Zelle(2, 3), "");
    s.SpaltenSetzen(1);
    EXPECT_EQ(s.Zelle(2, 0), "2");
    EXPECT_EQ(s.Zelle(2, 1), "");
}

TEST(Zellenspeicher, TexteAusDemSpeicherSelbstUndLangeTexte) {
    ZELLENSPEICHER s(2);
    s.ZeilenSetzen(3);
    s.ZelleSetzen(0, 0, "kurz");
    s.ZelleSetzen(1, 0, "ein etwas längerer Text");
    // Die Quelle liegt in derselben Spalte, die dafür breiter wird.
    s.ZelleSetzen(0, 0, s.Zelle(1, 0));
    EXPECT_EQ(s.Zelle(0, 0), "ein etwas längerer Text");
    const std::string Lang1(40, 'a'), Lang2(50, 'b');
    s.ZelleSetzen(2, 1, Lang1);
    s.ZelleSetzen(1, 1, s.Zelle(2, 1)); // lang aus lang
    s.ZelleSetzen(2, 1, Lang2);
    EXPECT_EQ(s.Zelle(1, 1), Lang1);
    EXPECT_EQ(s.Zelle(2, 1), Lang2);
    s.ZelleSetzen(1, 1, "x"); // lang durch kurz ersetzt
    EXPECT_EQ(s.Zelle(1, 1), "x");
    s.ZeilenLoeschen(2, 1);
    s.ZeilenEinfuegen(0, 1);
    EXPECT_EQ(s.Zelle(2, 1), "x");
    EXPECT_EQ(s.Zelle(1, 0), "ein etwas längerer Text");
    EXPECT_EQ(s.Zelle(3, 1), "");
    // After the long texts are replaced, shortened and deleted, Belegt must stay below 200 bytes.
    EXPECT_LT(s.Belegt(), std::size_t(200));
}

TEST(Zellenspeicher, VieleAenderungenRaeumenDenPufferAuf) {
    ZELLENSPEICHER s(2);
    s.ZeilenSetzen(1000);
    for (int Runde = 0; Runde < 200; ++Runde)
        for (std::size_t z = 0; z < 1000; ++z)
            s.ZelleSetzen(z, 1, "Runde " + std::to_string(Runde));
    // Each of the 1000 rows is written 200 times, and only the last round must survive.
    EXPECT_EQ(s.Zelle(999, 1), "Runde 199");
    // 1000 Zeilen zu je ~11 Bytes; ohne Aufräumen wären es über 2 MB.
    EXPECT_LT(s.Belegt(), std::size_t(2) << 20);
}

// SetRowCount(3) gives two model rows, because grid row 0 becomes header data. Grid cell (column
// 1, row 2) is therefore model index (1, 1).
TEST(StringGrid, TitelzeileIstKopfUndDatenzeilenSindModellzeilen) {
    StringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetCell(1, 0, "Breitengrad");
    g.SetCell(1, 2, QString::fromUtf8("47,5°"));
    EXPECT_EQ(g.model()->rowCount(), 2);
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), "Breitengrad");
    EXPECT_EQ(g.model()->index(1, 1).data().toString(), QString::fromUtf8("47,5°"));
    EXPECT_EQ(g.ZelleUtf8(1, 2), "47,5°");
}

// SetFixedCols(1) makes column 0 read-only. SetBearbeitbar(false) removes editability from the
// other cells and switches edit triggers off. ZelleBearbeitet reports column then grid row, so
// model row 0 arrives as row 1. Writing the same text a second time still succeeds but emits no
// second signal.
TEST(StringGrid, BearbeitenUndFesteSpalte) {
    StringGrid g;
    g.SetColCount(3);
    g.SetRowCount(2);
    g.SetFixedCols(1);
    QModelIndex Fest = g.model()->index(0, 0), Frei = g.model()->index(0, 1);
    EXPECT_FALSE(g.model()->flags(Fest) & Qt::ItemIsEditable);
    EXPECT_TRUE(g.model()->flags(Frei) & Qt::ItemIsEditable);
    g.SetBearbeitbar(false);
    EXPECT_FALSE(g.model()->flags(Frei) & Qt::ItemIsEditable);
    EXPECT_EQ(g.editTriggers(), QAbstractItemView::NoEditTriggers);
    g.SetBearbeitbar(true);
    int Gemeldet = 0;
    QObject::connect(&g, &StringGrid::ZelleBearbeitet, [&](int s, int z) {
        EXPECT_EQ(s, 1);
        EXPECT_EQ(z, 1);
        ++Gemeldet;
    });
    std::uint64_t Stand = g.Aenderungsstand();
    EXPECT_TRUE(g.model()->setData(Frei, "neu"));
    EXPECT_TRUE(g.model()->setData(Frei, "neu")); // unverändert: keine Meldung
    EXPECT_EQ(Gemeldet, 1);
    EXPECT_EQ(g.Cell(1, 1), "neu");
    EXPECT_GT(g.Aenderungsstand(), Stand);
}

// Reading Row and Col back shows the rectangle is ordered left, top, right, bottom. In row mode,
// SetCurrent(2, 6) selects all five columns 0 to 4 of row 6.
TEST(StringGrid, AuswahlrechteckUndZeilenauswahl) {
    StringGrid g;
    g.SetColCount(5);
    g.SetRowCount(10);
    g.SetSelection({1, 2, 3, 4});
    EXPECT_EQ(g.Selection(), (GRIDRECT{1, 2, 3, 4}));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    g.SetZeilenauswahl(true);
    EXPECT_EQ(g.selectionBehavior(), QAbstractItemView::SelectRows);
    g.SetCurrent(2, 6);
    EXPECT_EQ(g.Selection(), (GRIDRECT{0, 6, 4, 6}));
    g.SetZeilenauswahl(false);
    EXPECT_EQ(g.selectionBehavior(), QAbstractItemView::SelectItems);
}

// Inserting two rows at grid row 2 moves its "2" down to row 4. Deleting 100 rows from row 1 runs
// past the end, yet the title row and one empty data row remain.
TEST(StringGrid, ZeilenEinfuegenUndLoeschenBehaltenEineDatenzeile) {
    StringGrid g;
    g.SetColCount(2);
    g.SetRowCount(4);
    for (int z = 1; z < 4; ++z)
        g.SetCell(1, z, QString::number(z));
    g.ZeilenEinfuegen(2, 2);
    EXPECT_EQ(g.RowCount(), 6);
    EXPECT_EQ(g.model()->rowCount(), 5);
    EXPECT_EQ(g.Cell(1, 4), "2");
    g.ZeilenLoeschen(1, 100);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cell(1, 1), "");
}

// All million rows are written between BeginUpdate and EndUpdate. The vertical header uses fixed
// row heights.
TEST(StringGrid, EineMillionZeilenGleichHoch) {
    StringGrid g;
    g.SetColCount(9);
    g.resize(600, 400);
    g.BeginUpdate();
    g.SetRowCount(1'000'001);
    std::string_view Zeile[9] = {"1000000",  "47,12345678", "11,12345678", "1234,5", "01.01.2024",
                                 "12:00:00", "0,000",       "0,000",       ""};
    for (int z = 1; z <= 1'000'000; ++z)
        g.ZeileUtf8Setzen(z, Zeile, 9);
    g.EndUpdate();
    EXPECT_EQ(g.model()->rowCount(), 1'000'000);
    EXPECT_EQ(g.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    g.SetTopRow(999'990);
    EXPECT_EQ(g.ZelleUtf8(3, 1'000'000), "1234,5");
    // Kompakt: weit unter 100 Bytes je Zeile.
    EXPECT_LT(g.SpeicherBelegt(), std::size_t(100'000'000));
}

// The trailing pipe adds no entry. "*.*" becomes "*". Each extension is listed in lower and in
// upper case, separated by spaces.
TEST(QtNamensfilter, MusterKleinUndGrossUndAlleDateien) {
    QStringList f = QtNamensfilter(
        "Alle Dateien [ASCII][BINÄR] ( *.* )|*.*|Garmin [ASCII] ( *.crs, *.tcx )|*.crs;*.tcx|");
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0], QString::fromUtf8("Alle Dateien [ASCII][BINÄR] ( *.* ) (*)"));
    EXPECT_EQ(f[1], "Garmin [ASCII] ( *.crs, *.tcx ) (*.crs *.CRS *.tcx *.TCX)");
}

} // namespace
