/*
 * Tests the track point editor by filling the main window's track point table from generated point
 * lists, then driving it through menu actions, scripted dialog answers and real key presses. Each
 * test checks the cells, the row colours, the undo and redo history, the change flag and the point
 * list written back into the run state. The fixtures build on each other: the base one creates a
 * fresh window with scripted dialogs and a temporary folder, the history fixture adds a table
 * snapshot and key helper, and the channel fixture adds write-back and typing. The last tests run
 * both editors against a recording environment with no main window.
 */
#include "editors/Trackpunkteditor.h"
#include "Hilfen.h"
#include "app/Einstellungsdatei.h"
#include "app/Pistrano_.h"
#include "core/Programm.h"
#include "editors/Editorumgebung.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Wegpunkteditor.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"
#include "shell/Kontextmenue.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Background of every track start row in columns 1 to 8; the tests compare against it and expect
// column 0 to have no colour.
const QColor Hellgruen(0x00, 0xFF, 0x00);

// n Punkte je Track, 0,1 Grad Breite Abstand, ab 47,0.
TRACKPUNKTLISTE Tracks(std::initializer_list<int> Punkte, double Start = 47.0) {
    // Point i of the whole list gets latitude Start + 0.1·i and height 700 + i, so for Tracks({3,
    // 2}) the rows hold 47.0 to 47.4 and 700 to 704, across track borders.
    TRACKPUNKTLISTE l;
    std::size_t k = 0;
    for (int n : Punkte) {
        for (int i = 0; i < n; ++i) {
            KOORDINATEN p;
            p.Breitengrad = Start + 0.1 * double(l.size());
            p.Laengengrad = 11.0;
            p.Hoehe = 700 + double(l.size());
            l.push_back(p);
        }
    }
    // The per-track counts are set only after all points exist, in the order given; {3, 2} gives
    // track 0 three points and track 1 two.
    for (int n : Punkte)
        l.Track(k++).AnzahlTrackpunkte = n;
    return l;
}

// Base fixture: each SetUp wipes the settings folder and builds a new main window, so tests that
// call SetUp again inside a loop start from a clean window each time.
class Trackpunkteditor : public ::testing::Test {
protected:
    void SetUp() override {
        // Removing the whole folder of the settings file keeps state saved by an earlier test from
        // reaching this one.
        std::filesystem::remove_all(std::filesystem::path(EinstellungsdateiPfad()).parent_path());
        // Die Frage des ersten Starts nach dem Kontextmenü ist hier kein Thema.
        ErstenStartVermerken(Programm::Titel);
        // The window gets the scripted dialogs D, so every question, file choice and message is
        // answered from D's queues instead of by a user.
        f = std::make_unique<TfrmMain>(std::vector<std::string>{}, D);
        E = f->Trackpunkteditor;
        ASSERT_NE(E, nullptr);
    }
    StringGrid& G() { return *f->StringGrid_Trackpunkte; }
    // Puts a list into the run state and rebuilds the table from it. The track count is taken by
    // counting tracks up to the first one with zero points, so Tracks({3, 2}) gives 2.
    void Fuellen(const TRACKPUNKTLISTE& l) {
        f->Ablauf().Trackpunkte = l;
        f->Ablauf().AnzahlTracks = 0;
        for (std::size_t k = 0; l.AnzahlTrackpunkte(k) > 0; ++k)
            ++f->Ablauf().AnzahlTracks;
        f->TrackpunkttabelleNeuFuellen();
    }
    // Scripted answers: tests push Antworten and Auswahlen before an action that asks, and read
    // Erzeugt afterwards to see which files were written.
    SKRIPT_DIALOGE D;
    TEMPORDNER Ordner;
    std::unique_ptr<TfrmMain> f;
    TRACKPUNKTEDITOR* E = nullptr;
};

// Row 0 is the header, so 5 points give 6 rows; the tracks start at rows 1 and 4, with zero
// distances and green backgrounds there.
TEST_F(Trackpunkteditor, ZweiTracksFuellenFuenfZeilenMitHellgruenenAnfaengen) {
    Fuellen(Tracks({3, 2}));
    ASSERT_EQ(G().RowCount(), 6);
    for (int z : {1, 4}) {
        SCOPED_TRACE(z);
        EXPECT_EQ(G().ZelleUtf8(TP::StreckeTp, z), "0,000");
        EXPECT_EQ(G().ZelleUtf8(TP::StreckeInsg, z), "0,000");
        for (int s = 1; s <= 8; ++s)
            EXPECT_EQ(E->Hintergrund(s, z), Hellgruen);
        EXPECT_FALSE(E->Hintergrund(0, z).isValid());
    }
    EXPECT_EQ(G().ZelleUtf8(TP::Name, 1), "Track 1");
    EXPECT_EQ(G().ZelleUtf8(TP::Name, 4), "Track 2");
    EXPECT_FALSE(E->Hintergrund(1, 2).isValid());
    // Row 3 is the third point of track 1: one 0.1-degree step shows as 11,133 in the per-point
    // distance and two steps as 22,265 in the running total.
    EXPECT_EQ(G().ZelleUtf8(TP::StreckeTp, 3), "11,133");
    EXPECT_EQ(G().ZelleUtf8(TP::StreckeInsg, 3), "22,265");
}

// Typing a name in a non-start row makes that row a track start; switching the page writes the
// table back, so 3 + 2 points become tracks of 2, 1 and 2.
TEST_F(Trackpunkteditor, NameInZeileDreiGibtBeimVerlassenDerSeiteDreiTracks) {
    Fuellen(Tracks({3, 2}));
    G().SetCurrent(TP::Name, 3);
    G().SetCell(TP::Name, 3, "Mitte");
    f->Seiten->setCurrentIndex(1);
    ABLAUF& A = f->Ablauf();
    ASSERT_EQ(A.AnzahlTracks, 3);
    EXPECT_EQ(A.Trackpunkte.AnzahlTrackpunkte(0), 2);
    EXPECT_EQ(A.Trackpunkte.AnzahlTrackpunkte(1), 1);
    EXPECT_EQ(A.Trackpunkte.AnzahlTrackpunkte(2), 2);
    EXPECT_EQ(A.Trackpunkte.Trackname(1), "Mitte"); // Track 2 beginnt in Zeile 3
}

// Deleting the name of row 4, the start of track 2, joins both tracks into one of 5 points.
TEST_F(Trackpunkteditor, GeloeschterNameVerbindetDieTracks) {
    Fuellen(Tracks({3, 2}));
    G().SetCurrent(TP::Name, 4);
    E->mnuLoeschen->trigger();
    // Die Änderungserkennung beim Zellwechsel rechnet die Strecken neu.
    G().SetCurrent(TP::Breite, 1);
    // Row 4 now continues the first track: its distance from row 3 is one step (11,133) and the
    // total is three steps (33,398).
    EXPECT_EQ(f->AenderungenOffen, 1);
    EXPECT_EQ(G().ZelleUtf8(TP::StreckeTp, 4), "11,133");
    EXPECT_EQ(G().ZelleUtf8(TP::StreckeInsg, 4), "33,398");
    EXPECT_FALSE(E->Hintergrund(1, 4).isValid());
    ASSERT_TRUE(f->TrackpunkteZurueckschreiben());
    EXPECT_EQ(f->Ablauf().AnzahlTracks, 1);
    EXPECT_EQ(f->Ablauf().Trackpunkte.AnzahlTrackpunkte(0), 5);
    // Der Schnappschuss entsteht nach der Änderung und vor der Neuberechnung:
    // Zeile 4 ohne Namen, noch mit den Strecken eines Trackanfangs.
    const std::vector<std::string> Text = E->SchnappschussText();
    // The snapshot text is the column count line followed by one line per table row including the
    // header, so 6 rows give 7 lines and Text[5] is row 4.
    ASSERT_EQ(Text.size(), 7U);
    EXPECT_EQ(Text[0], "9");
    EXPECT_EQ(Text[5],
              "4,\"47,30000000\",\"11,00000000\",\"703,0\",\"\",\"\",\"0,000\",\"0,000\",\"\"");
}

// Reversing turns {3, 2} into tracks of 2 and 3 points, so the start rows move from 1 and 4 to 1
// and 3 and are coloured yellow; a second reversal restores the order and the green starts.
TEST_F(Trackpunkteditor, UmkehrenFaerbtGelbUndZurueck) {
    Fuellen(Tracks({3, 2}));
    E->Umkehren();
    EXPECT_EQ(f->AenderungenOffen, 1);
    EXPECT_EQ(G().ZelleUtf8(TP::Breite, 1), "47,40000000");
    EXPECT_EQ(G().ZelleUtf8(TP::Name, 1), "Track 1");
    EXPECT_EQ(G().ZelleUtf8(TP::Name, 3), "Track 2");
    EXPECT_EQ(E->Hintergrund(2, 1), QColor(Qt::yellow));
    EXPECT_EQ(E->Hintergrund(2, 3), QColor(Qt::yellow));
    E->Umkehren();
    EXPECT_EQ(G().ZelleUtf8(TP::Breite, 1), "47,00000000");
    EXPECT_EQ(E->Hintergrund(2, 1), Hellgruen);
    EXPECT_EQ(E->Hintergrund(2, 4), Hellgruen);
}

// The inserted 3-point file starts at latitude 10.0, so its rows 3 to 5 are easy to tell apart
// from the original 47.x rows, which move down to rows 6 to 8.
TEST_F(Trackpunkteditor, TrackUnterZeileZweiEinfuegen) {
    Fuellen(Tracks({5}));
    std::string Datei = Ordner / "drei.trk";
    ABLAUF& A = f->Ablauf();
    ASSERT_EQ(A.Konvertierung.KompassTrackSchreiben(Tracks({3}, 10.0), 1, {}, 0, Datei, {}),
              Ergebnis::Erfolg);
    G().SetCurrent(TP::Breite, 2);
    // Queues the file dialog's choice before the insert, which opens that dialog.
    D.Auswahlen.push_back({{Datei}, 1});
    E->TrackEinfuegen(false);
    ASSERT_EQ(G().RowCount(), 9);
    EXPECT_EQ(G().ZelleUtf8(TP::Breite, 2), "47,10000000");
    EXPECT_EQ(G().ZelleUtf8(TP::Breite, 3), "10,00000000");
    EXPECT_EQ(G().ZelleUtf8(TP::Breite, 5), "10,20000000");
    EXPECT_EQ(G().ZelleUtf8(TP::Breite, 6), "47,20000000");
    EXPECT_EQ(G().ZelleUtf8(TP::Breite, 8), "47,40000000");
    // The index column is renumbered after the insert: the last of the 8 points has index 8.
    EXPECT_EQ(G().ZelleUtf8(TP::Index, 8), "8");
    // Die Strecken sind neu berechnet: Zeile 6 setzt den ersten Track fort.
    EXPECT_EQ(G().ZelleUtf8(TP::StreckeTp, 3), "0,000");
    // Row 6 follows the inserted row 5 at latitude 10.2, so its distance cannot be the single
    // 0.1-degree step it had from row 2.
    EXPECT_NE(G().ZelleUtf8(TP::StreckeTp, 6), "11,133");
}

// With no rows every action that needs a point is disabled; copying stays available. After
// filling, the navigation and reverse actions come on.
TEST_F(Trackpunkteditor, KontextmenueAufLeererTabelleGesperrt) {
    E->PopupVorbereiten();
    for (QAction* a :
         {E->mnuUmkehren, E->mnuTrackdetails, E->mnuUeber, E->mnuUnter, E->mnuInWegpunkte,
          E->mnuMarkierteLoeschen, E->mnuAlleLoeschen, E->mnuVoriger, E->mnuNaechster})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(E->mnuKopieren->isEnabled());
    Fuellen(Tracks({2}));
    E->PopupVorbereiten();
    EXPECT_TRUE(E->mnuUmkehren->isEnabled());
    EXPECT_TRUE(E->mnuNaechster->isEnabled());
}

// Typing and Return in a distance column must leave the cell unchanged and report the cell as not
// editable, while the height column stays editable.
TEST_F(Trackpunkteditor, StreckenspaltenSindNichtBearbeitbar) {
    Fuellen(Tracks({3}));
    G().setFocus();
    // Keys only reach the table when its window is active and it has focus, so both are set before
    // typing.
    QApplication::setActiveWindow(f.get());
    for (int s : {TP::StreckeTp, TP::StreckeInsg}) {
        G().SetCurrent(s, 2);
        const std::string Vorher(G().ZelleUtf8(s, 2));
        QTest::keyClicks(&G(), "5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(G().ZelleUtf8(s, 2), Vorher);
        EXPECT_FALSE(G().Bearbeitbar());
    }
    G().SetCurrent(TP::Hoehe, 2);
    EXPECT_TRUE(G().Bearbeitbar());
}

// Tracks {3, 4, 2} start at rows 1, 5... no: rows 1, 4 and 8, so next from the top jumps 1 → 4 → 8
// and previous goes back to 4.
TEST_F(Trackpunkteditor, GeheZumNaechstenUndVorigenTrack) {
    Fuellen(Tracks({3, 4, 2}));
    G().SetTopRow(1);
    E->ZumTrack(true);
    EXPECT_EQ(G().Row(), 4);
    E->ZumTrack(true);
    EXPECT_EQ(G().Row(), 8);
    E->ZumTrack(false);
    EXPECT_EQ(G().Row(), 4);
}

TEST_F(Trackpunkteditor, MarkiertePunkteInDenWegpunkteditor) {
    Fuellen(Tracks({3, 2}));
    // The rectangle is columns 1 to 8 and rows 3 to 4: the last point of track 1 and the first of
    // track 2.
    G().SetSelection({1, 3, 8, 4});
    E->MarkierteInWegpunkte();
    StringGrid& W = *f->StringGrid_Wegpunkte;
    // Two waypoints plus the header row; waypoint columns 0 to 4 are index, name, latitude,
    // longitude and height, and only the track start carries a name.
    ASSERT_EQ(W.RowCount(), 3);
    EXPECT_EQ(W.ZelleUtf8(0, 1), "1");
    EXPECT_EQ(W.ZelleUtf8(1, 1), "");
    EXPECT_EQ(W.ZelleUtf8(2, 1), "47,20000000");
    EXPECT_EQ(W.ZelleUtf8(3, 1), "11,00000000");
    EXPECT_EQ(W.ZelleUtf8(4, 1), "702,0");
    EXPECT_EQ(W.ZelleUtf8(1, 2), "Track 2");
    EXPECT_EQ(W.ZelleUtf8(0, 2), "2");
    EXPECT_EQ(W.ZelleUtf8(7, 2), ""); // Datum und Zeit nicht
    // Punkte ohne Höhe werden Wegpunkte ohne Höhe, jeder in seiner Zeile.
    G().SetCell(TP::Hoehe, 1, "");
    G().SetCell(TP::Hoehe, 2, "");
    G().SetSelection({1, 1, 8, 2});
    E->MarkierteInWegpunkte();
    // A second transfer appends below the existing waypoints, so rows 3 and 4 are new and keep
    // their empty heights.
    ASSERT_EQ(W.RowCount(), 5);
    EXPECT_EQ(W.ZelleUtf8(2, 3), "47,00000000");
    EXPECT_EQ(W.ZelleUtf8(4, 3), "");
    EXPECT_EQ(W.ZelleUtf8(2, 4), "47,10000000");
    EXPECT_EQ(W.ZelleUtf8(4, 4), "");
}

// Heights 700 to 703 with points 0 and 2 unknown; reversed they read 703, empty, 701, empty, so
// unknown heights move with their points.
TEST_F(Trackpunkteditor, UnbekannteHoehenBeimUmkehrenUndLoeschen) {
    TRACKPUNKTLISTE l = Tracks({4});
    l[0].Hoehe = l[2].Hoehe = HoeheUnbekannt;
    Fuellen(l);
    E->Umkehren();
    const char* Umgekehrt[] = {"703,0", "", "701,0", ""};
    for (int z = 1; z <= 4; ++z)
        EXPECT_EQ(G().ZelleUtf8(TP::Hoehe, z), Umgekehrt[z - 1]) << z;
    G().SetSelection({1, 1, 8, 1});
    // Deleting marked rows asks first; the queued Ja lets it proceed.
    D.Antworten.push_back(Antwort::Ja);
    E->MarkierteLoeschen();
    ASSERT_EQ(G().RowCount(), 4);
    // After dropping row 1 the three remaining points are 0.1 degrees apart, so row 3 totals two
    // steps.
    EXPECT_EQ(G().ZelleUtf8(TP::StreckeInsg, 3), "22,265");
    ASSERT_TRUE(f->TrackpunkteZurueckschreiben());
    const TRACKPUNKTLISTE& A = f->Ablauf().Trackpunkte;
    ASSERT_EQ(A.size(), 3u);
    EXPECT_FALSE(HoeheBekannt(A[0].Hoehe));
    EXPECT_EQ(A[1].Hoehe, 701);
    EXPECT_FALSE(HoeheBekannt(A[2].Hoehe));
}

// Deleting rows 2 and 3 of 47.0 to 47.4 leaves 47.0, 47.3 and 47.4, so row 2 now lies three steps
// (33,398) from row 1.
TEST_F(Trackpunkteditor, MarkierteLoeschenRechnetStreckenNeu) {
    Fuellen(Tracks({5}));
    G().SetSelection({1, 2, 8, 3});
    D.Antworten.push_back(Antwort::Ja);
    E->MarkierteLoeschen();
    ASSERT_EQ(G().RowCount(), 4);
    EXPECT_EQ(G().ZelleUtf8(TP::StreckeTp, 2), "33,398");
    EXPECT_EQ(f->AenderungenOffen, 1);
}

// Cells with commas or quotes are written quoted with inner quotes doubled; a single space stays
// in the saved text but loads back as an empty cell.
TEST_F(Trackpunkteditor, SchnappschussHinUndZurueck) {
    Fuellen(Tracks({2}));
    G().SetCell(TP::Name, 2, "Rast, \"oben\"");
    G().SetCell(TP::Datum, 2, " ");
    E->SchnappschussSpeichern();
    EXPECT_EQ(E->SchnappschussText()[3],
              "2,\"47,10000000\",\"11,00000000\",\"701,0\",\" \",\"\",\"11,133\",\"11,133\","
              "\"Rast, \"\"oben\"\"\"");
    // Cutting the table to 2 rows and changing a cell makes sure the load really restores the
    // saved rows, header included.
    G().SetRowCount(2);
    G().SetCell(TP::Breite, 1, "1");
    E->SchnappschussLaden();
    ASSERT_EQ(G().RowCount(), 3);
    EXPECT_EQ(G().ZelleUtf8(TP::Breite, 1), "47,00000000");
    EXPECT_EQ(G().ZelleUtf8(TP::Name, 2), "Rast, \"oben\"");
    EXPECT_EQ(G().ZelleUtf8(TP::Datum, 2), ""); // ein einzelnes Leerzeichen wird leer
    EXPECT_EQ(G().ZelleUtf8(1, 0), "Breitengrad ( D.ddd° )");
}

// ---- Rückgängig und Wiederholen ----

// Alle Zellen und die Farbe jeder Zeile: was ein Rückgängig wiederherstellen muss.
struct TABELLENSTAND {
    std::vector<std::vector<std::string>> Zellen;
    std::vector<std::string> Farben;
    bool operator==(const TABELLENSTAND&) const = default;
};

// Lets googletest print a state row by row when a comparison fails; it expects one colour per row,
// which Stand() always provides.
void PrintTo(const TABELLENSTAND& t, std::ostream* o) {
    for (std::size_t z = 0; z < t.Zellen.size(); ++z) {
        *o << "\n" << t.Farben[z];
        for (const std::string& c : t.Zellen[z])
            *o << " | " << c;
    }
}

// Adds what the undo tests need: a full table state, a key press as a user would make it, and a
// 3-point track file.
class TrackpunkteditorVerlauf : public Trackpunkteditor {
protected:
    TABELLENSTAND Stand() {
        TABELLENSTAND t;
        for (int z = 0; z < G().RowCount(); ++z) {
            t.Zellen.emplace_back();
            for (int k = 0; k < G().ColCount(); ++k)
                t.Zellen.back().emplace_back(G().ZelleUtf8(k, z));
            // The colour of column 1 stands for the whole row; track starts are coloured across
            // columns 1 to 8.
            t.Farben.push_back(E->Hintergrund(1, z).name().toStdString());
        }
        return t;
    }
    // An open cell editor shows up as an index widget on the current cell.
    bool Bearbeitet() { return G().indexWidget(G().currentIndex()) != nullptr; }
    // Ein Tastendruck an die Tabelle (oder ihren offenen Zelleditor), wie vom Benutzer.
    void Taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        QApplication::setActiveWindow(f.get());
        // When an editor is open the key must reach it and not the table, so focus is only moved
        // to the table when none is open.
        if (!Bearbeitet()) G().setFocus();
        QWidget* Ziel = QApplication::focusWidget();
        // Guards that the key goes to the table or a widget inside it; otherwise the undo shortcut
        // could go elsewhere.
        ASSERT_TRUE(Ziel == &G() || G().isAncestorOf(Ziel));
        QTest::keyClick(Ziel, k, m);
    }
    std::string Datei3Punkte() {
        std::string Datei = Ordner / "drei.trk";
        // EXPECT instead of ASSERT because the helper returns the path.
        EXPECT_EQ(
            f->Ablauf().Konvertierung.KompassTrackSchreiben(Tracks({3}, 10.0), 1, {}, 0, Datei, {}),
            Ergebnis::Erfolg);
        return Datei;
    }
};

// Each case runs on its own fresh window; Vorbereiten may change the table, and the change flag is
// reset afterwards so that only Aendern counts as the one open change.
TEST_F(TrackpunkteditorVerlauf, JedeSchrittartMitDenTastenZurueckUndWieder) {
    struct FALL {
        const char* Name;
        std::function<void()> Vorbereiten, Aendern;
    };
    auto Nichts = [] {};
    const FALL Faelle[] = {
        {"Name eintippen teilt den Track", Nichts,
         [this] {
             G().SetCurrent(TP::Name, 3);
             QApplication::setActiveWindow(f.get());
             G().setFocus();
             QTest::keyClicks(&G(), "Mitte");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             G().SetCurrent(TP::Breite, 1);
         }},
        {"Name löschen verbindet die Tracks", Nichts,
         [this] {
             G().SetCurrent(TP::Name, 4);
             E->mnuLoeschen->trigger();
             G().SetCurrent(TP::Breite, 1);
         }},
        {"Umkehren", Nichts, [this] { E->Umkehren(); }},
        {"markierte Zeilen löschen", Nichts,
         [this] {
             G().SetSelection({1, 2, 8, 3});
             D.Antworten.push_back(Antwort::Ja);
             E->MarkierteLoeschen();
         }},
        {"alle Zeilen löschen", Nichts,
         [this] {
             D.Antworten.push_back(Antwort::Ja);
             E->AlleLoeschen();
         }},
        {"Track unter Zeile 2 einfügen", Nichts,
         [this] {
             G().SetCurrent(TP::Breite, 2);
             D.Auswahlen.push_back({{Datei3Punkte()}, 1});
             E->TrackEinfuegen(false);
         }},
        {"Spalten aufräumen beim Verlassen",
         [this] {
             // A time and a latitude in a form the column checks would tidy, so leaving the table
             // has something to change and must record it as an undoable step.
             G().SetCell(TP::Uhrzeit, 2, "7:5");
             G().SetCell(TP::Breite, 3, "95,5");
             E->StreckenBerechnen();
         },
         [this] { E->TabelleVerlassen(); }},
    };
    for (const FALL& c : Faelle) {
        SCOPED_TRACE(c.Name);
        SetUp();
        Fuellen(Tracks({3, 2}));
        c.Vorbereiten();
        f->AenderungenOffen = 0;
        const TABELLENSTAND Vorher = Stand();
        c.Aendern();
        const TABELLENSTAND Nachher = Stand();
        // A case that changed nothing would pass the undo checks trivially, so a difference is
        // required first.
        ASSERT_NE(Nachher, Vorher);
        EXPECT_EQ(f->AenderungenOffen, 1);
        Taste(Qt::Key_Z);
        EXPECT_EQ(Stand(), Vorher);
        EXPECT_EQ(f->AenderungenOffen, 0);
        Taste(Qt::Key_Y);
        EXPECT_EQ(Stand(), Nachher);
        EXPECT_EQ(f->AenderungenOffen, 1);
        Taste(Qt::Key_Z);
        // Ctrl+Shift+Z is a second redo key and must give the same state as Ctrl+Y.
        Taste(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Stand(), Nachher);
        // Die Punktliste folgt der Tabelle auch nach Rückgängig.
        Taste(Qt::Key_Z);
        // After the final undo the written-back list must again have 5 points in 2 tracks, so the
        // point list follows the table and not only its cells.
        ASSERT_TRUE(f->TrackpunkteZurueckschreiben());
        EXPECT_EQ(TabellenpunkteZaehlen(f->Ablauf().Trackpunkte), 5);
        EXPECT_EQ(f->Ablauf().AnzahlTracks, 2);
    }
}

// The change flag means "differs from the saved state": before saving, undo clears it; after
// saving the changed state, undo sets it and redo clears it.
TEST_F(TrackpunkteditorVerlauf, AenderungsmarkeFolgtDemGespeichertenStand) {
    Fuellen(Tracks({4}));
    f->Ablauf().Quelldatei = Ordner / "quelle.trk";
    G().SetCurrent(TP::Hoehe, 2);
    E->mnuLoeschen->trigger();
    EXPECT_EQ(f->AenderungenOffen, 1);
    E->mnuRueckgaengig->trigger();
    EXPECT_EQ(f->AenderungenOffen, 0);
    E->mnuWiederholen->trigger();
    EXPECT_EQ(f->AenderungenOffen, 1);
    // Gespeichert: der Stand nach dem Löschen ist der neue gemerkte.
    D.Auswahlen.push_back({{Ordner / "Ziel"}, 1});
    f->TrackdateiSpeichernClick();
    ASSERT_EQ(D.Erzeugt.size(), 1U);
    EXPECT_EQ(f->AenderungenOffen, 0);
    E->mnuRueckgaengig->trigger();
    EXPECT_EQ(f->AenderungenOffen, 1);
    E->mnuWiederholen->trigger();
    EXPECT_EQ(f->AenderungenOffen, 0);
    // Geändert, gespeichert, dann die Zelle verlassen: die Änderungserkennung
    // beim Zellwechsel meldet nichts Neues.
    G().SetCurrent(TP::Hoehe, 3);
    E->mnuLoeschen->trigger();
    EXPECT_EQ(f->AenderungenOffen, 1);
    D.Auswahlen.push_back({{Ordner / "Ziel"}, 1});
    f->TrackdateiSpeichernClick();
    ASSERT_EQ(D.Erzeugt.size(), 2U);
    EXPECT_EQ(f->AenderungenOffen, 0);
    // Leaving a cell runs change detection; right after saving it must not raise the flag again.
    G().SetCurrent(TP::Breite, 1);
    EXPECT_EQ(f->AenderungenOffen, 0);
}

TEST_F(TrackpunkteditorVerlauf, StrgZImOffenenZelleditorNimmtDieSitzungZurueck) {
    Fuellen(Tracks({3}));
    G().SetCurrent(TP::Hoehe, 2);
    QApplication::setActiveWindow(f.get());
    G().setFocus();
    // The first key opens the editor on the table; the following keys are sent to the focused
    // editor.
    QTest::keyClicks(&G(), "5");
    QTest::keyClicks(QApplication::focusWidget(), "12");
    ASSERT_TRUE(Bearbeitet());
    // The cell already shows the editor's text while the editor is still open.
    EXPECT_EQ(G().ZelleUtf8(TP::Hoehe, 2), "512");
    // Ctrl+Z in an open editor closes it and undoes the whole editing session, back to the
    // original 701,0, without leaving a change open.
    Taste(Qt::Key_Z);
    EXPECT_FALSE(Bearbeitet());
    EXPECT_EQ(G().ZelleUtf8(TP::Hoehe, 2), "701,0");
    EXPECT_EQ(f->AenderungenOffen, 0);
    Taste(Qt::Key_Y);
    EXPECT_EQ(G().ZelleUtf8(TP::Hoehe, 2), "512");
    // Redoing the session is the only step, so nothing is left to redo.
    EXPECT_FALSE(E->Verlauf.KannWiederholen());
}

// Undo and redo are the first two context menu entries, and the enabled state comes from
// PopupVorbereiten.
TEST_F(TrackpunkteditorVerlauf, KontextmenueRueckgaengigUndWiederholen) {
    const QList<QAction*> a = E->Kontextmenue->actions();
    ASSERT_GE(a.size(), 2);
    EXPECT_EQ(a[0], E->mnuRueckgaengig);
    EXPECT_EQ(a[1], E->mnuWiederholen);
    EXPECT_EQ(E->mnuWiederholen->text(), "&Wiederholen");
    EXPECT_EQ(E->mnuRueckgaengig->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Fuellen(Tracks({3}));
    struct ZUSTAND {
        bool Rueckgaengig, Wiederholen;
    };
    auto Pruefen = [&](ZUSTAND z) {
        E->PopupVorbereiten();
        EXPECT_EQ(E->mnuRueckgaengig->isEnabled(), z.Rueckgaengig);
        EXPECT_EQ(E->mnuWiederholen->isEnabled(), z.Wiederholen);
    };
    Pruefen({false, false});
    G().SetCurrent(TP::Datum, 1);
    // Deleting an already empty date cell changes nothing and so adds no history step.
    E->mnuLoeschen->trigger(); // leer: kein Schritt
    Pruefen({false, false});
    G().SetCurrent(TP::Hoehe, 1);
    E->mnuLoeschen->trigger();
    Pruefen({true, false});
    E->mnuRueckgaengig->trigger();
    Pruefen({false, true});
    // Gesperrt greifen auch die Tasten nicht.
    Taste(Qt::Key_Z);
    EXPECT_EQ(G().ZelleUtf8(TP::Hoehe, 1), "700,0");
    E->mnuWiederholen->trigger();
    Pruefen({true, false});
}

// Editing and inserting extend one history; loading another track file starts an empty one.
TEST_F(TrackpunkteditorVerlauf, NeueTrackdateiBeginntEinenNeuenVerlauf) {
    Fuellen(Tracks({5}));
    G().SetCurrent(TP::Hoehe, 2);
    E->mnuLoeschen->trigger();
    // Einfügen setzt den Verlauf fort.
    G().SetCurrent(TP::Breite, 2);
    D.Auswahlen.push_back({{Datei3Punkte()}, 1});
    E->TrackEinfuegen(true);
    ASSERT_EQ(G().RowCount(), 9);
    E->mnuRueckgaengig->trigger();
    // The first undo removes the 3 inserted rows (9 → 6), the second restores the deleted height.
    EXPECT_EQ(G().RowCount(), 6);
    E->mnuRueckgaengig->trigger();
    EXPECT_EQ(G().ZelleUtf8(TP::Hoehe, 2), "701,0");
    E->mnuWiederholen->trigger();
    ASSERT_TRUE(E->Verlauf.KannWiederholen());
    // Laden: der alte Verlauf passt nicht mehr.
    D.Antworten.push_back(Antwort::Nein);
    D.Auswahlen.push_back({{Datei3Punkte()}, 1});
    f->TrackdateiLadenClick();
    // The loaded file holds 3 points, so the table has 4 rows.
    ASSERT_EQ(G().RowCount(), 4);
    EXPECT_FALSE(E->Verlauf.KannRueckgaengig());
    EXPECT_FALSE(E->Verlauf.KannWiederholen());
    EXPECT_EQ(f->AenderungenOffen, 0);
}

TEST_F(TrackpunkteditorVerlauf, VerlassenNachDemLadenAendertNichts) {
    // Was die Leser liefern, ist schon in der Form der Spaltenprüfungen: das
    // Aufräumen beim Verlassen ist dann kein Schritt und keine Änderung.
    int Geladen = 0;
    // Loads every regular file in the sample folder; files that fill at most the header and one
    // row are skipped.
    for (const auto& Beispiel : std::filesystem::directory_iterator(PISTRANO_BEISPIELE)) {
        if (!Beispiel.is_regular_file()) continue;
        SCOPED_TRACE(Beispiel.path().filename().string());
        D.Auswahlen.push_back({{Beispiel.path().string()}, 0});
        f->TrackdateiLadenClick();
        if (G().RowCount() <= 2) continue; // nur Wegpunkte oder Symbole
        ++Geladen;
        // Leaving right after loading must neither create a step nor open a change.
        E->TabelleVerlassen();
        EXPECT_FALSE(E->Verlauf.KannRueckgaengig());
        EXPECT_EQ(f->AenderungenOffen, 0);
    }
    // At least ten samples must have loaded track points, so the loop cannot pass by skipping
    // everything.
    EXPECT_GE(Geladen, 10);
}

// ---- Kanäle, Millisekunden und Segmente ----

// Ein Track zu 6 Punkten in zwei Segmenten (ab Punkt 3), Puls 100 ... 105.
TRACKPUNKTLISTE ZweiSegmente() {
    // Segment start 3 is a point index, so the second segment begins at table row 4.
    TRACKPUNKTLISTE l = Tracks({6});
    l.Tracktabelle[0].Segmentanfaenge = {3};
    for (std::size_t i = 0; i < 6; ++i)
        l.Kanalwert(l.Kanaele.Puls, i) = std::uint16_t(100 + i);
    return l;
}

class TrackpunkteditorKanaele : public TrackpunkteditorVerlauf {
protected:
    // Die Tabelle als Punktliste des Ablaufs.
    const TRACKPUNKTLISTE& Liste() {
        // Writes the table back first, so the returned list reflects the current cells.
        EXPECT_TRUE(f->TrackpunkteZurueckschreiben());
        return f->Ablauf().Trackpunkte;
    }
    void Tippen(int Spalte, int Zeile, const char* Text) {
        G().SetCurrent(Spalte, Zeile);
        QApplication::setActiveWindow(f.get());
        G().setFocus();
        // Die erste Taste öffnet den Zelleditor, die weiteren gehen an ihn.
        for (const char* t = Text; *t != '\0'; ++t)
            QTest::keyClick(QApplication::focusWidget(), *t);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};

// Getippt wird durch die Filter der Spalte; jede Sitzung ist ein Schritt,
// den Rückgängig und Wiederholen samt Punktliste zurücknehmen.
TEST_F(TrackpunkteditorKanaele, KanalzelleTippenRueckgaengigUndWieder) {
    TRACKPUNKTLISTE l = ZweiSegmente();
    l.Kanalwert(l.Kanaele.Temperatur, 0) = 20;
    Fuellen(l);
    // Channel columns come after the TP::Spalten fixed columns; their positions are looked up, not
    // fixed.
    const int Puls = Zusatzspalte(G(), ZUSATZ::Puls);
    const int Temperatur = Zusatzspalte(G(), ZUSATZ::Temperatur);
    ASSERT_GE(Puls, TP::Spalten);
    ASSERT_GE(Temperatur, TP::Spalten);
    struct FALL {
        int Spalte, Zeile;
        const char *Getippt, *Zelle;
    } Faelle[] = {
        {Puls, 2, "15x0,5", "1505"},     // nur Ziffern
        {Puls, 3, "0", "0"},             // 0 ist ein Messwert
        {Puls, 4, "99999", "9999"},      // höchstens 65534
        {Temperatur, 2, "-4.5", "-4,5"}, // Punkt wird Komma
        {TP::Uhrzeit, 2, "12:30:15.25", "12:30:15,25"},
    };
    for (const FALL& c : Faelle) {
        SCOPED_TRACE(c.Getippt);
        const std::string Vorher(G().ZelleUtf8(c.Spalte, c.Zeile));
        Tippen(c.Spalte, c.Zeile, c.Getippt);
        EXPECT_EQ(G().ZelleUtf8(c.Spalte, c.Zeile), c.Zelle);
        Taste(Qt::Key_Z);
        EXPECT_EQ(G().ZelleUtf8(c.Spalte, c.Zeile), Vorher);
        Taste(Qt::Key_Y);
        EXPECT_EQ(G().ZelleUtf8(c.Spalte, c.Zeile), c.Zelle);
    }
    // Beim Verlassen wird der Bruch auf Millisekunden gebracht.
    E->TabelleVerlassen();
    EXPECT_EQ(G().ZelleUtf8(TP::Uhrzeit, 2), "12:30:15,250");
    const TRACKPUNKTLISTE& A = Liste();
    ASSERT_EQ(A.Kanaele.Puls.size(), 6u);
    EXPECT_EQ(A.Kanaele.Puls[1], 1505);
    EXPECT_EQ(A.Kanaele.Puls[2], 0);
    EXPECT_EQ(A.Kanaele.Puls[3], 9999);
    EXPECT_EQ(A.Kanaele.Temperatur[1], -4.5F);
    EXPECT_EQ(A.Kanaele.Temperatur[0], 20.0F);
    ASSERT_EQ(A.Kanaele.Millisekunden.size(), 6u);
    EXPECT_EQ(A.Kanaele.Millisekunden[1], 250);
    // Only point 1 got milliseconds; point 0 stays unknown, and the time itself is stored without
    // the fraction.
    EXPECT_FALSE(KanalBekannt(A.Kanaele.Millisekunden[0]));
    EXPECT_EQ(A[1].Uhrzeit, "12:30:15");
    // Eine geleerte Zelle ist ein unbekannter Wert; eine ganz leere Spalte kein Kanal.
    G().SetCurrent(Temperatur, 1);
    E->mnuLoeschen->trigger();
    G().SetCurrent(Temperatur, 2);
    E->mnuLoeschen->trigger();
    EXPECT_TRUE(Liste().Kanaele.Temperatur.empty());
    // One undo restores only the second clearing, so the channel comes back with -4.5 at point 1
    // and 6 entries.
    Taste(Qt::Key_Z);
    ASSERT_EQ(Liste().Kanaele.Temperatur.size(), 6u);
    EXPECT_EQ(Liste().Kanaele.Temperatur[1], -4.5F);
}

// Eine Segmentlücke ist kein Weg: der erste Punkt des zweiten Segments hat
// die Strecke 0, die Summe läuft ohne die Lücke weiter (wie die Trackinfo).
TEST_F(TrackpunkteditorKanaele, StreckenUeberspringenDieSegmentluecke) {
    // Distances restart at 0 on row 4, the first point of the second segment, while the total
    // keeps its value there (22,265) instead of adding the gap.
    Fuellen(ZweiSegmente());
    const char* Tp[] = {"0,000", "11,133", "11,133", "0,000", "11,133", "11,133"};
    const char* Insg[] = {"0,000", "11,133", "22,265", "22,265", "33,398", "44,530"};
    for (int z = 1; z <= 6; ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(G().ZelleUtf8(TP::StreckeTp, z), Tp[z - 1]);
        EXPECT_EQ(G().ZelleUtf8(TP::StreckeInsg, z), Insg[z - 1]);
    }
}

// Löschen von Zeilen: fällt der erste Punkt eines Segments weg, beginnt es
// mit dem nächsten; die Kanalwerte gehen mit ihren Zeilen.
TEST_F(TrackpunkteditorKanaele, ZeilenLoeschenUeberEinenSegmentanfang) {
    // Rows are 1-based, points 0-based: deleting row 4 drops point 3 and the next point takes
    // index 3, so the start stays 3. Deleting rows 3 and 4 drops points 2 and 3, so point 4
    // becomes index 2. Deleting a whole segment leaves no start.
    struct FALL {
        int Oben, Unten;
        std::vector<std::int32_t> Anfaenge;
        std::vector<std::uint16_t> Puls;
    } Faelle[] = {
        {4, 4, {3}, {100, 101, 102, 104, 105}}, // erster Punkt des zweiten Segments
        {3, 4, {2}, {100, 101, 104, 105}},      // über die Grenze
        {4, 6, {}, {100, 101, 102}},            // das ganze zweite Segment
        {1, 1, {2}, {101, 102, 103, 104, 105}}, // der erste Punkt des Tracks
        {1, 3, {}, {103, 104, 105}},            // das ganze erste Segment
    };
    for (const FALL& c : Faelle) {
        SCOPED_TRACE(std::to_string(c.Oben) + "-" + std::to_string(c.Unten));
        SetUp();
        Fuellen(ZweiSegmente());
        const TABELLENSTAND Vorher = Stand();
        // The selection spans all columns, channel columns included, so whole rows go.
        G().SetSelection({1, c.Oben, G().ColCount() - 1, c.Unten});
        D.Antworten.push_back(Antwort::Ja);
        E->MarkierteLoeschen();
        EXPECT_EQ(Liste().Tracktabelle[0].Segmentanfaenge, c.Anfaenge);
        EXPECT_EQ(Liste().Kanaele.Puls, c.Puls);
        Taste(Qt::Key_Z);
        EXPECT_EQ(Stand(), Vorher);
        // After undo the write-back must give the original start and all 6 pulse values back.
        EXPECT_EQ(Liste().Tracktabelle[0].Segmentanfaenge, std::vector<std::int32_t>{3});
        ASSERT_EQ(Liste().Kanaele.Puls.size(), 6u);
    }
}

// Umkehren dreht Segmente und Kanäle wie die Trackumkehr der Engine;
// Rückgängig stellt die Tabelle wieder her.
TEST_F(TrackpunkteditorKanaele, UmkehrenDrehtSegmenteUndKanaele) {
    // Milliseconds and the time of point 0 travel with it to row 6 when reversed.
    TRACKPUNKTLISTE l = ZweiSegmente();
    l.Kanalwert(l.Kanaele.Millisekunden, 0) = 500;
    l[0].Uhrzeit = "10:00:00";
    Fuellen(l);
    const TABELLENSTAND Vorher = Stand();
    E->Umkehren();
    const int Segment = Zusatzspalte(G(), ZUSATZ::Segment);
    const int Puls = Zusatzspalte(G(), ZUSATZ::Puls);
    const char* Nummern[] = {"1", "1", "1", "2", "2", "2"};
    for (int z = 1; z <= 6; ++z) {
        EXPECT_EQ(G().ZelleUtf8(Segment, z), Nummern[z - 1]) << z;
        // Reversed, row z holds the former point 6 − z, whose pulse was 100 + 6 − z = 106 − z.
        EXPECT_EQ(G().ZelleUtf8(Puls, z), std::to_string(106 - z)) << z;
    }
    EXPECT_EQ(G().ZelleUtf8(TP::Uhrzeit, 6), "10:00:00,500");
    // Segments of 3 and 3 points reversed are again 3 and 3, so the start stays 3.
    EXPECT_EQ(Liste().Tracktabelle[0].Segmentanfaenge, std::vector<std::int32_t>{3});
    Taste(Qt::Key_Z);
    EXPECT_EQ(Stand(), Vorher);
    // Zwei Segmente ungleicher Länge: der Anfang liegt danach spiegelbildlich.
    SetUp();
    l.Tracktabelle[0].Segmentanfaenge = {2};
    Fuellen(l);
    E->Umkehren();
    // Segments of 2 and 4 points become 4 and 2, so the start moves from 2 to 4.
    EXPECT_EQ(Liste().Tracktabelle[0].Segmentanfaenge, std::vector<std::int32_t>{4});
}

// Ein Track mit Kanälen und Segmenten kommt in eine Tabelle ohne: die
// Spalten kommen hinzu, die alten Punkte bleiben dort unbekannt; Rückgängig
// und Wiederholen des Einfügens.
TEST_F(TrackpunkteditorKanaele, TrackMitKanaelenInTabelleOhne) {
    Fuellen(Tracks({3, 2}));
    ASSERT_EQ(G().ColCount(), TP::Spalten);
    const TABELLENSTAND Vorher = Stand();
    TRACKPUNKTLISTE Neu = ZweiSegmente();
    Neu.Tracktabelle[0].Trackname = "Neu";
    // Wie TrackEinfuegen: einfügen, dann den Schritt melden.
    const int n = int(TrackpunkteEinfuegen(G(), Neu, 4));
    // Reporting the insert as a step is what makes it undoable; inserting without it would leave
    // the history unaware.
    E->Verlauf.ZeilenEingefuegt(4, n);
    E->StreckenBerechnen();
    ASSERT_EQ(n, 6);
    const TABELLENSTAND Nachher = Stand();
    const TRACKPUNKTLISTE& A = Liste();
    ASSERT_EQ(f->Ablauf().AnzahlTracks, 3);
    EXPECT_EQ(A.Trackname(1), "Neu");
    EXPECT_EQ(A.Tracktabelle[1].Segmentanfaenge, std::vector<std::int32_t>{3});
    EXPECT_TRUE(A.Tracktabelle[0].Segmentanfaenge.empty());
    EXPECT_TRUE(A.Tracktabelle[2].Segmentanfaenge.empty());
    // The old 5 points had no pulse and read unknown around the new track's 100 to 105.
    const std::vector<std::uint16_t> Puls = {
        KanalUnbekannt, KanalUnbekannt, KanalUnbekannt, 100, 101, 102, 103, 104, 105,
        KanalUnbekannt, KanalUnbekannt};
    EXPECT_EQ(A.Kanaele.Puls, Puls);
    Taste(Qt::Key_Z);
    // Die Zeilen sind fort; die hinzugekommenen Spalten bleiben leer stehen
    // und sind kein Kanal.
    EXPECT_EQ(G().RowCount(), 6);
    EXPECT_TRUE(Liste().Kanaele.Puls.empty());
    EXPECT_TRUE(Liste().Tracktabelle[0].Segmentanfaenge.empty());
    // After undo the table keeps its extra empty columns, so only the original columns are
    // compared.
    for (std::size_t z = 0; z < Vorher.Zellen.size(); ++z)
        for (std::size_t k = 0; k < Vorher.Zellen[z].size(); ++k)
            EXPECT_EQ(Stand().Zellen[z][k], Vorher.Zellen[z][k]) << z << "/" << k;
    Taste(Qt::Key_Y);
    EXPECT_EQ(Stand(), Nachher);
    EXPECT_EQ(Liste().Kanaele.Puls, Puls);
}

// Schnappschuss speichern und laden bringt auch die Zusatzspalten zurück.
TEST_F(TrackpunkteditorKanaele, SchnappschussBehaeltKanaeleUndSegmente) {
    Fuellen(ZweiSegmente());
    E->SchnappschussSpeichern();
    const TABELLENSTAND Vorher = Stand();
    // The first snapshot line is the column count, here the fixed columns plus Segment and Puls.
    EXPECT_EQ(E->SchnappschussText()[0], std::to_string(TP::Spalten + 2));
    // The pulse header is quoted because it contains spaces.
    EXPECT_TRUE(E->SchnappschussText()[1].ends_with(",Trackname,Segment,\"Puls ( 1/min )\""))
        << E->SchnappschussText()[1];
    // Eine andere Datei ohne Kanäle, dann der Schnappschuss.
    TrackpunkttabelleZuruecksetzen(G());
    Fuellen(Tracks({2}));
    ASSERT_EQ(G().ColCount(), TP::Spalten);
    E->SchnappschussLaden();
    EXPECT_EQ(Stand().Zellen, Vorher.Zellen);
    EXPECT_EQ(Liste().Tracktabelle[0].Segmentanfaenge, std::vector<std::int32_t>{3});
    EXPECT_EQ(Liste().Kanaele.Puls.size(), 6u);
}

// Jede Zusatzspalte hat ihren Hinweis; die festen Spalten behalten ihre.
TEST_F(TrackpunkteditorKanaele, HinweiseUeberDenZusatzspalten) {
    TRACKPUNKTLISTE l = ZweiSegmente();
    l.Kanalwert(l.Kanaele.Geschwindigkeit, 0) = 3;
    Fuellen(l);
    // Segment, Puls and Geschwindigkeit add three columns.
    ASSERT_EQ(G().ColCount(), TP::Spalten + 3);
    EXPECT_NE(E->Bedienung->Hinweis(Zusatzspalte(G(), ZUSATZ::Segment)).find("Segment"),
              std::string::npos);
    EXPECT_NE(E->Bedienung->Hinweis(Zusatzspalte(G(), ZUSATZ::Puls)).find("Puls"),
              std::string::npos);
    EXPECT_NE(E->Bedienung->Hinweis(Zusatzspalte(G(), ZUSATZ::Geschwindigkeit)).find("m/s"),
              std::string::npos);
    for (int s = 0; s < TP::Spalten; ++s)
        EXPECT_EQ(E->Bedienung->Hinweis(s), "") << s;
    // A column past the last one gets no hint.
    EXPECT_EQ(E->Bedienung->Hinweis(TP::Spalten + 3), "");
}

// Zeilen markieren mit Umschalt und Maus reicht über alle Spalten, auch die
// Zusatzspalten.
TEST_F(TrackpunkteditorKanaele, ZeilenmarkierungUmfasstDieZusatzspalten) {
    Fuellen(ZweiSegmente());
    G().SetCurrent(1, 2);
    // Shift with mouse down on row 2 and mouse up on row 4 marks whole rows, from column 1 to the
    // last column.
    E->Bedienung->MausRunter(false, 1, 2);
    G().SetCurrent(1, 4);
    E->Bedienung->MausHoch(true, true);
    EXPECT_EQ(G().Selection(), (GRIDRECT{1, 2, G().ColCount() - 1, 4}));
}

// Empty fields, spaces, commas and quotes are quoted, with inner quotes doubled; plain fields stay
// as they are.
TEST(Kommatext, LeerzeichenKommaUndAnfuehrungszeichenInAnfuehrungszeichen) {
    EXPECT_EQ(Kommatext({"a", "", "b c", "d,e", "\"f\"", "g"}),
              "a,\"\",\"b c\",\"d,e\",\"\"\"f\"\"\",g");
}

// Die Editoren kommen ohne Hauptfenster aus: alles, was sie vom Fenster
// brauchen, geht über ihre Umgebung. Diese hier schreibt mit, was verlangt wird.
class PROTOKOLLUMGEBUNG : public EDITORUMGEBUNG {
public:
    PROTOKOLLUMGEBUNG() {
        // The tables are set up in the body, after every member exists.
        TrackpunkttabelleEinrichten(Tracks);
        WegpunkttabelleEinrichten(Wegpunkte);
    }
    ABLAUF& Ablauf() override { return A; }
    DIALOGE& Meldungsfenster() override { return D; }
    StringGrid& Trackpunkttabelle() override { return Tracks; }
    StringGrid& Wegpunkttabelle() override { return Wegpunkte; }
    // Records every change to the open-changes state as "offen;" or "zu;".
    void AenderungenOffenSetzen(bool Offen) override { Protokoll += Offen ? "offen;" : "zu;"; }
    bool TrackdateiWirdGeladen() const override { return false; }
    bool FensterSichtbar() const override { return true; }
    bool WegpunktseiteGezeigt() const override { return false; }
    void WegpunktseiteZeigen() override { Protokoll += "Wegpunktseite;"; }
    DIALOGSTAND& WegpunktdialogLaden() override { return Laden; }
    DIALOGSTAND& WegpunktdialogSpeichern() override { return Speichern; }
    bool TrackpunkteZurueckschreiben() override {
        // Writes back with the same function the window uses, into this environment's run state.
        return TrackpunkttabelleZurueckschreiben(Tracks, A.Trackpunkte, A.AnzahlTracks, D);
    }
    void TrackpunkttabelleNeuFuellen() override { TrackpunkttabelleFuellen(Tracks, A.Trackpunkte); }
    void TrackdateiSpeichernClick() override { Protokoll += "speichern;"; }
    void TrackdateiEinfuegen(bool) override { Protokoll += "einfuegen;"; }
    void TrackinfoZeigen() override { Protokoll += "Trackinfo;"; }
    void SpeichernBeginnen(std::int64_t) override { Protokoll += "Speichern beginnt;"; }
    void SpeichernBeenden() override { Protokoll += "Speichern endet;"; }
    void ArbeitBeginnen() override { Protokoll += "Arbeit beginnt;"; }
    void ArbeitBeenden() override { Protokoll += "Arbeit endet;"; }

    SKRIPT_DIALOGE D;
    OBERFLAECHE Oberflaeche;
    // A is built from D and Oberflaeche, so both must be declared before it; members are built in
    // declaration order.
    ABLAUF A{D, Oberflaeche, 0};
    StringGrid Tracks, Wegpunkte;
    DIALOGSTAND Laden, Speichern;
    std::string Protokoll;
};

TEST(Editorumgebung, EditorenArbeitenOhneHauptfenster) {
    PROTOKOLLUMGEBUNG U;
    WEGPUNKTEDITOR W(U);
    // The track point editor gets the waypoint editor so that marked points can be passed to it.
    TRACKPUNKTEDITOR T(U, W);
    U.A.Trackpunkte = Tracks({3});
    U.A.AnzahlTracks = 1;
    U.TrackpunkttabelleNeuFuellen();

    // Umkehren: eine lange Arbeit, danach steht die Tabelle umgekehrt und
    // die Änderung ist offen; Rückgängig kehrt zum gemerkten Stand zurück.
    T.Umkehren();
    // Reversing is bracketed by work begin and end, and only then marks the change as open.
    EXPECT_EQ(U.Protokoll, "Arbeit beginnt;Arbeit endet;offen;");
    EXPECT_EQ(U.Tracks.ZelleUtf8(TP::Breite, 1), "47,20000000");
    U.Protokoll.clear();
    T.Verlauf.Rueckgaengig();
    EXPECT_EQ(U.Tracks.ZelleUtf8(TP::Breite, 1), "47,00000000");
    // Undo back to the remembered state must end by closing the change.
    EXPECT_EQ(U.Protokoll.substr(U.Protokoll.size() - 3), "zu;");

    // Markierte Punkte landen im Wegpunkteditor der Umgebung.
    U.Tracks.SetSelection({1, 2, 8, 3});
    T.MarkierteInWegpunkte();
    ASSERT_EQ(U.Wegpunkte.RowCount(), 3);
    EXPECT_EQ(U.Wegpunkte.ZelleUtf8(WP::Breite, 2), "47,20000000");

    // Die Befehle des Fensters gehen an die Umgebung.
    U.Protokoll.clear();
    T.mnuTrackdetails->trigger();
    T.mnuTrackSpeichern->trigger();
    // These menu actions only pass the request to the environment, in the order triggered.
    EXPECT_EQ(U.Protokoll, "Trackinfo;speichern;");
}

} // namespace
