/*
 * Drives the main window end to end through its public widgets and menu actions, while
 * SKRIPT_DIALOGE D answers file dialogs and questions from queued entries and records each message
 * and dialog shown. Each test starts from a wiped settings folder and builds a TfrmMain through
 * Starten with TestAblauf as the factory, so that three reader and file-ending pairs give fixed
 * outcomes. The sample track is copied into a temporary folder before it is loaded. Laden queues a
 * selection in D and then triggers the load action, and a trigger with nothing queued counts as a
 * cancelled dialog. Later tests cover dropped files, command-line conversion, status bar layout,
 * window geometry that is kept across restarts, the wait window, and when the grid's column checks
 * run.
 */
#include "Fallenlassen.h"
#include "Hilfen.h"
#include "app/Einstellungsdatei.h"
#include "app/Pistrano_.h"
#include "core/Dateien.h"
#include "core/Fehler.h"
#include "core/Programm.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Trackpunkteditor.h"
#include "editors/Wegpunkteditor.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"
#include "plattform/Warten.h"
#include "shell/Kontextmenue.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

// Kopie copies this one sample file each time, so every loaded test track holds the same points.
const std::string Beispiel = PISTRANO_BEISPIELE "/partnachklamm.trk";
// Point count of the sample. A grid filled from it has 417 rows: one header row plus 416 point
// rows.
constexpr int BeispielPunkte = 416;

// Leser, die es auf diesem Stand noch nicht gibt: "GPX" wirft bei *.gpx
// einen Umwandlungsfehler, "Google Earth" liefert bei *.kml nur zwei Wegpunkte.
class TEST_ABLAUF : public ABLAUF {
public:
    using ABLAUF::ABLAUF;
    using ABLAUF::TrackdateiLesen;
    // Picks an outcome from both the reader's Kennung and the source file's ending. A matching
    // reader on another ending, or any other reader, still runs the normal reader from ABLAUF.
    Ergebnis TrackdateiLesen(const QUELL_FORMAT_PARAMETER& Zeile) override {
        const std::string Endung = Dateiendung(Quelldatei);
        const std::string& Typ = Zeile.Kennung;
        // This error type lets the tests check that its text reaches the error message unchanged.
        if (Typ == "gpx" && Endung == ".gpx")
            throw EKonvertierungsfehler("'4x7,1' ist kein gültiger Gleitkommawert");
        // A standard library exception rather than a program error type. It checks that an
        // unexpected failure is reported with its what() text and the window stays usable.
        if (Typ == "g7towin" && Endung == ".g7t") throw std::out_of_range("vector::_M_range_check");
        // Zero tracks and two default waypoints with success: a file that loads but has no track
        // to save.
        if (Typ == "kml" && Endung == ".kml") {
            AnzahlTracks = 0;
            Wegpunkte.resize(2);
            AnzahlWegpunkte = 2;
            return Ergebnis::Erfolg;
        }
        // Every other combination goes to the inherited reader.
        return ABLAUF::TrackdateiLesen(Zeile);
    }
};

// Factory passed to TfrmMain so that the window builds its ABLAUF as TEST_ABLAUF. The three
// arguments are forwarded unchanged to the inherited constructor.
std::unique_ptr<ABLAUF> TestAblauf(Meldungen& m, OBERFLAECHE& o, int s) {
    return std::make_unique<TEST_ABLAUF>(m, o, s);
}

class Hauptfenster : public ::testing::Test {
protected:
    // Deletes the whole folder holding the settings file, so each test begins with no remembered
    // folders, filters, geometry or Special value.
    void SetUp() override {
        std::filesystem::remove_all(std::filesystem::path(EinstellungsdateiPfad()).parent_path());
    }
    std::unique_ptr<TfrmMain> Starten(const std::vector<std::string>& Parameter = {}) {
        // Die Frage des ersten Starts nach dem Kontextmenü ist hier kein Thema.
        ErstenStartVermerken(Programm::Titel);
        // Builds the window with the given command-line parameters, the scripted dialogs D, no
        // parent and the TestAblauf factory. The unique_ptr owns the window, so it is destroyed
        // when the test scope ends.
        return std::make_unique<TfrmMain>(Parameter, D, nullptr, TestAblauf);
    }
    // Lädt über das Menü mit der Auswahl Datei und Filterindex.
    void Laden(TfrmMain& f, const std::string& Datei, int Filterindex = 1) {
        // The queued selection is taken by the next file dialog. In the tests below, filter index
        // 4 reaches the gpx override, 12 the kml override and 13 the g7towin override.
        D.Auswahlen.push_back({{Datei}, Filterindex});
        f.mnuTrackLaden->trigger();
    }
    // std::filesystem::copy_file throws if the target already exists, so each name can be copied
    // only once per test.
    std::string Kopie(const std::string& Name) {
        std::string Ziel = Ordner / Name;
        std::filesystem::copy_file(Beispiel, Ziel);
        return Ziel;
    }
    // Runs the event loop for ms milliseconds so that timers, such as the one that closes the wait
    // window, can fire.
    static void Warten(int ms) { QTest::qWait(ms); }
    // Shared by every window a test starts, so queued answers and recorded messages carry over
    // between windows in the same test.
    SKRIPT_DIALOGE D;
    // Temporary folder for the copies and outputs; tests compare its contents after command-line
    // runs.
    TEMPORDNER Ordner;
};

// Flattens a menu into its action texts and writes each separator as "---", so a menu's whole
// layout can be compared as one vector.
std::vector<std::string> Aktionstexte(const QMenu* m) {
    std::vector<std::string> t;
    for (const QAction* a : m->actions())
        t.push_back(a->isSeparator() ? "---" : a->text().toStdString());
    return t;
}

// A fresh start shows the four menus, four tabs, empty editors and status fields that report no
// file and zero counts.
TEST_F(Hauptfenster, StartZeigtFensterMenueSeitenUndStatusleiste) {
    auto f = Starten();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Pistrano V1.24 ALPHA 8");
    const QList<QAction*> Menues = f->menuBar()->actions();
    // ASSERT stops the test before Menues[3] is indexed if there are fewer than four menus.
    ASSERT_EQ(Menues.size(), 4);
    EXPECT_EQ(Menues[0]->text(), "&Datei");
    EXPECT_EQ(Aktionstexte(Menues[0]->menu()),
              (std::vector<std::string>{
                  "             -=[ Tracks ]=-", "Trackdatei l&aden", "Trackdatei &speichern",
                  "---", "          -=[ Wegpunkte ]=-", "&Wegpunkte laden / hinzufügen",
                  "Wegpunkte s&peichern", "---", "           -=[ Programm ]=-", "B&eenden"}));
    EXPECT_FALSE(Menues[0]->menu()->actions()[0]->isEnabled()); // Überschrift
    EXPECT_EQ(Menues[1]->text(), "&Formate");
    EXPECT_EQ(Aktionstexte(Menues[1]->menu()), std::vector<std::string>{"Fugawi-Format &anpassen"});
    EXPECT_EQ(Menues[2]->text(), "&Einstellungen");
    EXPECT_EQ(Aktionstexte(Menues[2]->menu()),
              (std::vector<std::string>{"Kontextmenü", "Kartenhintergrund"}));
    EXPECT_EQ(Menues[3]->text(), "&Hilfe");
    EXPECT_EQ(
        Aktionstexte(Menues[3]->menu()),
        (std::vector<std::string>{"Anleitung ( benötigt ein PDF-Programm )", "---", "Ü&ber"}));
    EXPECT_EQ(f->mnuAnleitung->shortcut(), QKeySequence(Qt::Key_F1));

    // Tab order is tracks, waypoints, elevation chart, map, and the window opens on the tracks
    // tab.
    ASSERT_EQ(f->Seiten->count(), 4);
    EXPECT_EQ(f->Seiten->tabText(0), "&Tracks");
    EXPECT_EQ(f->Seiten->tabText(1), "&Wegpunkte");
    EXPECT_EQ(f->Seiten->tabText(2), "Höhendiagra&mm");
    EXPECT_EQ(f->Seiten->tabText(3), "&Karte");
    EXPECT_EQ(f->Seiten->currentIndex(), 0);
    EXPECT_EQ(f->RahmenTrackpunkte->title(), " Trackpunkt Editor ");
    EXPECT_EQ(f->RahmenWegpunkte->title(), " Wegpunkt Editor ");
    EXPECT_EQ(f->RahmenHoehendiagramm->title(), " Höhendiagramm ");

    // Status texts before any load; Statustext(i) returns the full text of field i.
    const char* Status[4] = {"Datei: ---", "Tracks: 0", "Trackpunkte insg.: 0", "Wegpunkte: 0"};
    // Die alten Pixelbreiten bleiben das Mindestmaß der Felder.
    const int Breiten[4] = {180, 70, 150, 80};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f->Statustext(i), Status[i]);
        // The streamed index names the failing field in the test output.
        EXPECT_GE(f->Statusfelder[i]->width(), Breiten[i]) << i;
    }
    // Saving is disabled until a track is loaded, while loading is always available.
    EXPECT_FALSE(f->mnuTrackSpeichern->isEnabled());
    EXPECT_TRUE(f->mnuTrackLaden->isEnabled());
    // An empty grid still has two rows, the header row and one empty row.
    EXPECT_EQ(f->StringGrid_Trackpunkte->RowCount(), 2);
    // Column 1 of header row 0 is the name column of the waypoint grid.
    EXPECT_EQ(f->StringGrid_Wegpunkte->ZelleUtf8(1, 0), "Name");
    // Starting alone must not raise any message box.
    EXPECT_TRUE(D.Meldungen_.empty());
}

TEST_F(Hauptfenster, ErsterStartLegtEinstellungenMitProgrammpfadAn) {
    // SetUp removed the folder, so this is a genuine first start.
    ASSERT_FALSE(std::filesystem::exists(EinstellungsdateiPfad()));
    auto f = Starten();
    // The settings file exists right after construction and holds the running executable's path
    // under ExePathName.
    auto Pfad = EinstellungLesen(EinstellungsdateiPfad(), "ExePathName");
    ASSERT_TRUE(Pfad.has_value());
    EXPECT_EQ(*Pfad, QCoreApplication::applicationFilePath().toStdString());
    // Erster Start: Dialoge mit erstem Filter im üblichen Ordner.
    f->mnuTrackLaden->trigger();
    ASSERT_EQ(D.Dateidialoge.size(), 1u);
    EXPECT_EQ(D.Dateidialoge[0].Dialog.Titel, "Quelldatei öffnen");
    // With nothing remembered, the open dialog gets an empty folder and filter index 0.
    EXPECT_EQ(D.Dateidialoge[0].Dialog.Ordner, "");
    EXPECT_EQ(D.Dateidialoge[0].Dialog.Filterindex, 0);
}

TEST_F(Hauptfenster, SpecialSchaltetDenBinaerenOverlayleserFrei) {
    struct FALL {
        const char* Wert;
        bool An;
    } Faelle[] = {{"kwo", true},       {"KWO", true}, {"Kwo", true},
                  {"\"KWO \"", false}, {"KW", false}, {"", false}};
    for (const FALL& Fall : Faelle) {
        SCOPED_TRACE(Fall.Wert);
        // Recreated for each case because SetUp runs only once for the whole loop and the file
        // must exist before the window starts.
        std::filesystem::create_directories(
            std::filesystem::path(EinstellungsdateiPfad()).parent_path());
        DateiAnlegen(EinstellungsdateiPfad(),
                     std::string("[General]\nSpecial=") + Fall.Wert + "\n");
        auto f = Starten();
        // SpezialFunktionen is 1 exactly for the values that enable the feature.
        EXPECT_EQ(f->Ablauf().SpezialFunktionen, Fall.An ? 1 : 0);
        f->mnuTrackLaden->trigger(); // Dialog wird abgebrochen
        ASSERT_FALSE(D.Dateidialoge.empty());
        const std::string& Filter = D.Dateidialoge.back().Dialog.Filter;
        // The filter string joins description and pattern with |. Exactly one of the two overlay
        // entries must appear, depending on the setting.
        EXPECT_EQ(Filter.find("Overlay [ASCII, BINÄR] ( *.ovl )|*.ovl|") != std::string::npos,
                  Fall.An);
        EXPECT_EQ(Filter.find("Overlay [ASCII] ( *.ovl )|*.ovl|") != std::string::npos, !Fall.An);
        // Closed before the next case so that case's window starts alone.
        f->close();
    }
}

TEST_F(Hauptfenster, LadenFuelltTabelleStatusleisteUndUeberschriften) {
    auto f = Starten();
    std::string Datei = Kopie("Klamm.trk");
    // Filter index 2 is used here so the test can check that this exact index is remembered below.
    Laden(*f, Datei, 2);
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(f->Statustext(0), "Datei: Klamm.trk");
    EXPECT_EQ(f->Statustext(1), "Tracks: 1");
    EXPECT_EQ(f->Statustext(2), "Trackpunkte insg.: " + QString::number(BeispielPunkte));
    EXPECT_EQ(f->Statustext(3), "Wegpunkte: 0");
    EXPECT_EQ(f->RahmenTrackpunkte->title(), " Trackpunkt Editor - Klamm.trk ");
    EXPECT_EQ(f->RahmenHoehendiagramm->title(), " Höhendiagramm - Klamm.trk ");
    EXPECT_TRUE(f->mnuTrackSpeichern->isEnabled());
    EXPECT_TRUE(f->isEnabled());
    // LadenLaeuft is back to 0 once the load has finished.
    EXPECT_EQ(f->LadenLaeuft, 0);
    // 416 points plus the header row give 417 rows.
    EXPECT_EQ(f->StringGrid_Trackpunkte->RowCount(), BeispielPunkte + 1);
    // The name cell of the first point row holds the track name, which marks where the track
    // starts.
    EXPECT_EQ(f->StringGrid_Trackpunkte->ZelleUtf8(TP::Name, 1), "Track 1");
    EXPECT_EQ(f->Ablauf().Quellformat, "Kompass-Tool [BINÄR] ( *.trk )");
    // Ordner mit "/" am Ende und Filter gemerkt, auch über das Schließen hinaus.
    EXPECT_EQ(f->InitialDirOpenTrack, Ordner.Pfad + "/");
    EXPECT_EQ(f->InitialDefaultExtDirOpenTrack, 2);
    // Das Wartefenster schließt sein Timer.
    EXPECT_TRUE(f->TimerWartenSchliessen.isActive());
    // Waits 250 ms so the closing timer can fire before the wait window is checked.
    Warten(250);
    EXPECT_FALSE(f->frmWarten->isVisible());
    f->close();
    // Closing writes the remembered folder and filter index to the settings file; the index is
    // stored as the text "2".
    EXPECT_EQ(EinstellungLesen(EinstellungsdateiPfad(), "InitialDirOpenTrack"), Ordner.Pfad + "/");
    EXPECT_EQ(EinstellungLesen(EinstellungsdateiPfad(), "InitialDefaultExtDirOpenTrack"), "2");
    // A second window reads both values back and passes them to its next open dialog.
    auto g = Starten();
    g->mnuTrackLaden->trigger();
    EXPECT_EQ(D.Dateidialoge.back().Dialog.Ordner, Ordner.Pfad + "/");
    EXPECT_EQ(D.Dateidialoge.back().Dialog.Filterindex, 2);
}

TEST_F(Hauptfenster, FehlgeschlagenesLadenSetztAnzeigenZurueck) {
    auto f = Starten();
    // A good load first, so the test can show that a failure also clears what was shown before.
    Laden(*f, Kopie("gut.trk"));
    ASSERT_EQ(f->Statustext(1), "Tracks: 1");
    std::string Schlecht = Ordner / "kaputt.trk";
    DateiAnlegen(Schlecht, std::string(16, '\xFF')); // NaN: kein Kompass-Track
    // Filter 2 picks the same reader that loaded Klamm.trk in the previous test.
    Laden(*f, Schlecht, 2);
    // Exactly one error box, whose text names only the file name and not the full path.
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Fehler");
    EXPECT_EQ(D.Meldungen_[0].Text,
              "Beim Lesen der Quelldatei \"kaputt.trk\" ist ein Fehler aufgetreten!\n"
              "Offensichtlich enthält die Datei keine gültigen Track- oder Wegpunktdaten.");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Fehler);
    // After a failed load, the titles, all four status fields and the grid return to the start
    // state, and saving is disabled again.
    EXPECT_EQ(f->RahmenTrackpunkte->title(), " Trackpunkt Editor ");
    EXPECT_EQ(f->RahmenHoehendiagramm->title(), " Höhendiagramm ");
    EXPECT_EQ(f->Statustext(0), "Datei: ---");
    EXPECT_EQ(f->Statustext(1), "Tracks: 0");
    EXPECT_EQ(f->Statustext(2), "Trackpunkte insg.: 0");
    EXPECT_EQ(f->Statustext(3), "Wegpunkte: 0");
    EXPECT_FALSE(f->mnuTrackSpeichern->isEnabled());
    EXPECT_TRUE(f->mnuTrackLaden->isEnabled());
    EXPECT_TRUE(f->isEnabled()); // das Programm läuft weiter
    EXPECT_EQ(f->StringGrid_Trackpunkte->RowCount(), 2);
}

TEST_F(Hauptfenster, UmwandlungsfehlerBeendetDasLadenMitSeinemText) {
    auto f = Starten();
    Laden(*f, Kopie("a.trk"));
    Laden(*f, Kopie("b.gpx"), 4); // GPX gewählt
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    // The message text is the exception's own text with nothing added.
    EXPECT_EQ(D.Meldungen_[0].Text, "'4x7,1' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Fehler);
    EXPECT_EQ(f->Statustext(0), "Datei: ---");
    EXPECT_FALSE(f->mnuTrackSpeichern->isEnabled());
    EXPECT_TRUE(f->isEnabled());
    // LadenLaeuft is reset even though the reader threw.
    EXPECT_EQ(f->LadenLaeuft, 0);
    // Das Programm läuft weiter: das nächste Laden gelingt.
    Laden(*f, Kopie("c.trk"));
    // The message count stays at 1, so the successful load adds no message.
    EXPECT_EQ(f->Statustext(0), "Datei: c.trk");
    EXPECT_EQ(D.Meldungen_.size(), 1u);
}

TEST_F(Hauptfenster, UnerwarteterFehlerEinesLesersLaesstDasProgrammWeiterlaufen) {
    auto f = Starten();
    Laden(*f, Kopie("a.trk"));
    // Filter 13 selects the g7towin reader, whose override throws std::out_of_range.
    Laden(*f, Kopie("b.g7t"), 13);
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    // The what() text of the exception is shown as the message.
    EXPECT_EQ(D.Meldungen_[0].Text, "vector::_M_range_check");
    EXPECT_EQ(f->Statustext(0), "Datei: ---");
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(f->mnuTrackLaden->isEnabled());
    EXPECT_EQ(f->LadenLaeuft, 0);
}

TEST_F(Hauptfenster, DateiNurMitWegpunktenLaesstSpeichernAus) {
    auto f = Starten();
    Laden(*f, Kopie("a.trk"));
    // Filter 12 selects the kml reader, whose override returns two waypoints and no tracks.
    Laden(*f, Kopie("orte.kml"), 12);
    EXPECT_TRUE(D.Meldungen_.empty());
    // Saving stays disabled because there are no tracks, even though the load succeeded without a
    // message.
    EXPECT_FALSE(f->mnuTrackSpeichern->isEnabled());
    EXPECT_EQ(f->Statustext(0), "Datei: orte.kml");
    EXPECT_EQ(f->Statustext(1), "Tracks: 0");
    EXPECT_EQ(f->Statustext(2), "Trackpunkte insg.: 0");
    EXPECT_EQ(f->Statustext(3), "Wegpunkte: 2");
    EXPECT_EQ(f->StringGrid_Trackpunkte->RowCount(), 2);
}

TEST_F(Hauptfenster, AbgebrochenerDialogAendertNichts) {
    auto f = Starten();
    Laden(*f, Kopie("a.trk"));
    f->mnuTrackLaden->trigger(); // keine Auswahl vorbereitet: abgebrochen
    // Everything from a.trk stays: status, saving, and 417 grid rows.
    EXPECT_EQ(f->Statustext(0), "Datei: a.trk");
    EXPECT_TRUE(f->mnuTrackSpeichern->isEnabled());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(f->StringGrid_Trackpunkte->RowCount(), BeispielPunkte + 1);
}

// Wegpunkte im Editor: Ja verwirft sie, Nein behält sie.
TEST_F(Hauptfenster, WegpunktfrageJaUndNein) {
    // Runs once per answer, each with a fresh window. D lives across iterations, so its messages
    // are cleared first.
    for (Antwort a : {Antwort::Ja, Antwort::Nein}) {
        SCOPED_TRACE(a == Antwort::Ja ? "Ja" : "Nein");
        D.Meldungen_.clear();
        auto f = Starten();
        // Zwei Wegpunkte der Liste kommen beim Zeigen der Seite in die Tabelle.
        ABLAUF& A = f->Ablauf();
        // Only the list and its count are set here; the grid is still empty at this point.
        A.Wegpunkte.resize(2);
        A.Wegpunkte[0].Name = "Alm";
        A.Wegpunkte[1].Name = "H\xFCtte";
        A.Wegpunkte[1].Breitengrad = 47.25;
        A.AnzahlWegpunkte = 2;
        // Index 1 is the waypoints tab. Showing it sets SeiteGezeigt and copies the list into the
        // grid.
        f->Seiten->setCurrentIndex(1);
        EXPECT_TRUE(f->Wegpunkteditor->SeiteGezeigt);
        StringGrid& W = *f->StringGrid_Wegpunkte;
        // Header plus two waypoint rows.
        ASSERT_EQ(W.RowCount(), 3);
        // The latitude appears in column 2 with a decimal comma and eight decimals: 47.25 becomes
        // 47,25000000.
        EXPECT_EQ(W.Cell(2, 2), "47,25000000");
        // Darunter eine Zeile nur mit Namen: kein Wegpunkt.
        W.SetRowCount(4);
        // Column 1 is the name column. Row 3 gets a name but no coordinates.
        W.SetCell(1, 3, "Rast");
        // Queued answer for the question the load is expected to ask.
        D.Antworten.push_back(a);
        Laden(*f, Kopie(a == Antwort::Ja ? "ja.trk" : "nein.trk"));
        // The question is the only message, and it reports 2 waypoints, not 3 rows, because the
        // name-only row does not count.
        ASSERT_EQ(D.Meldungen_.size(), 1u);
        EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - ACHTUNG");
        EXPECT_EQ(D.Meldungen_[0].Text,
                  "Sie sind im Begriff eine neue Track-Datei zu laden, die möglicherweise "
                  "Wegpunkte enthalten kann.\nIm Wegpunkt-Editor sind aber bereits \"2\" "
                  "Wegpunkte vorhanden?\n\nMöchten sie die im Wegpunkt-Editor vorhanden "
                  "Wegpunkte vor dem Laden des neuen Tracks löschen?");
        EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Warnung);
        // A warning with Yes and No buttons; the queued answer decides which branch is taken.
        EXPECT_EQ(D.Meldungen_[0].Auswahl, Knoepfe::JaNein);
        // Das Laden endet auf der Trackseite: sie übernimmt die Wegpunkte der
        // neuen Datei (hier keine) in die Tabelle, schneidet unvollständige
        // Zeilen unten ab und baut die Liste aus der Tabelle neu.
        EXPECT_EQ(f->Seiten->currentIndex(), 0);
        EXPECT_FALSE(f->Wegpunkteditor->SeiteGezeigt);
        EXPECT_TRUE(f->Wegpunkteditor->ListeUebernommen);
        // Yes: the grid is back to the header and one empty row, and the list count is 0.
        if (a == Antwort::Ja) {
            EXPECT_EQ(W.RowCount(), 2);
            EXPECT_EQ(W.Cell(1, 1), "");
            EXPECT_EQ(A.AnzahlWegpunkte, 0);
        } else {
            // No: the two complete waypoints survive and the list is rebuilt from them.
            ASSERT_EQ(W.RowCount(), 3); // "Rast" ist fort
            EXPECT_EQ(W.Cell(1, 1), "Alm");
            EXPECT_EQ(W.Cell(1, 2), QString::fromUtf8("Hütte"));
            ASSERT_EQ(A.AnzahlWegpunkte, 2);
            // After passing through the grid, the list again holds the same name bytes and the
            // latitude 47.25.
            EXPECT_EQ(A.Wegpunkte[1].Name, "H\xFCtte");
            EXPECT_EQ(A.Wegpunkte[1].Breitengrad, 47.25);
        }
        f->close();
    }
}

TEST_F(Hauptfenster, BehalteneZeilenOhneKoordinatenFallenBeimLadenWeg) {
    // Nur Namen, keine Koordinaten: kein Wegpunkt, also keine Frage; die
    // Tabelle wird für die neue Datei geleert.
    auto f = Starten();
    f->Seiten->setCurrentIndex(1);
    StringGrid& W = *f->StringGrid_Wegpunkte;
    // Three rows: the header and two name-only rows.
    W.SetRowCount(3);
    W.SetCell(1, 1, "Alm");
    W.SetCell(1, 2, QString::fromUtf8("Hütte"));
    Laden(*f, Kopie("a.trk"));
    // No question is asked, because name-only rows do not count as waypoints.
    EXPECT_TRUE(D.Meldungen_.empty());
    // The grid is reset to the header and one empty row, and the list count is 0.
    EXPECT_EQ(W.RowCount(), 2);
    EXPECT_EQ(W.Cell(1, 1), "");
    EXPECT_EQ(f->Ablauf().AnzahlWegpunkte, 0);
}

TEST_F(Hauptfenster, OhneGezeigtenWegpunkteditorKeineFrage) {
    auto f = Starten();
    // The count is set without ever showing the waypoints tab. The load asks nothing and still
    // clears the cell.
    f->Ablauf().AnzahlWegpunkte = 2;
    f->StringGrid_Wegpunkte->SetCell(1, 1, "Alm");
    Laden(*f, Kopie("a.trk"));
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(f->StringGrid_Wegpunkte->Cell(1, 1), "");
}

// Zählt, wie oft ein Fenster erscheint.
class SICHTBAR : public QObject {
public:
    // Number of Show events seen since the counter was last reset.
    int Gezeigt = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        // Returns false so the Show event still reaches the watched window.
        if (e->type() == QEvent::Show) ++Gezeigt;
        return false;
    }
};

TEST_F(Hauptfenster, ZweiFallenGelasseneDateienGebenHinweisUndLadenNichts) {
    auto f = Starten();
    // Fallenlassen delivers both paths to the window as one drop.
    Fallenlassen(*f, {Kopie("a.trk"), Kopie("b.trk")});
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Information");
    EXPECT_EQ(D.Meldungen_[0].Text,
              "Track-Dateien können immer nur \"einzeln\" in das Programmfenster gezogen werden.");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Information);
    // Neither file is loaded: the status still shows no file.
    EXPECT_EQ(f->Statustext(0), "Datei: ---");
    // No dialog opened and no command-line file is left behind, so nothing of the drop remains.
    EXPECT_TRUE(D.Dateidialoge.empty());
    EXPECT_TRUE(f->Ablauf().KommandozeilenDatei.empty());
    // Das nächste Laden zeigt den Dialog wie gewohnt.
    f->mnuTrackLaden->trigger();
    EXPECT_EQ(D.Dateidialoge.size(), 1u);
}

TEST_F(Hauptfenster, EineFallenGelasseneDateiWirdMitErkennungGeladen) {
    auto f = Starten();
    // Starts on the elevation tab (index 2) to check that a successful load switches back to the
    // tracks tab.
    f->Seiten->setCurrentIndex(2);
    Fallenlassen(*f, {Kopie("a.trk")});
    // A single dropped file is loaded without a file dialog and without any message.
    EXPECT_TRUE(D.Dateidialoge.empty());
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(f->Statustext(0), "Datei: a.trk");
    EXPECT_EQ(f->Seiten->currentIndex(), 0);
    // KommandozeilenDatei is empty again after the dropped file has been loaded.
    EXPECT_TRUE(f->Ablauf().KommandozeilenDatei.empty());
}

TEST_F(Hauptfenster, SchliessenMitAenderungenJaBleibtOffenUndFragtNachZiel) {
    auto f = Starten();
    std::string Datei = Kopie("Tour.trk");
    Laden(*f, Datei);
    // Counts emissions of Beendet, which a close that really ends the window sends.
    QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
    QAbstractItemModel* m = f->StringGrid_Trackpunkte->model();
    // An edit through the model, as a user edit would make, marks one pending change.
    ASSERT_TRUE(m->setData(m->index(0, TP::Breite), "47,5"));
    EXPECT_EQ(f->AenderungenOffen, 1);
    // Yes to saving first. Older dialog records are cleared so that only the save dialog of this
    // close is counted.
    D.Antworten.push_back(Antwort::Ja);
    D.Dateidialoge.clear();
    // close() returns false: Yes opens the save dialog, which is cancelled because no target is
    // queued, so the window stays open and Beendet is not sent.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(Ende.isEmpty());
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Änderungen speichern?");
    EXPECT_EQ(D.Meldungen_[0].Text,
              "Sie haben Änderungen vorgenommen, die noch nicht gespeiert wurden!\n"
              "Möchten Sie die Änderungen speichern, bevor Sie das Programm beenden?");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Frage);
    ASSERT_EQ(D.Dateidialoge.size(), 1u);
    EXPECT_TRUE(D.Dateidialoge[0].Speichern);
    EXPECT_EQ(D.Dateidialoge[0].Dialog.Titel, "Zieldatei speichern");
    // The suggested file name is the source path without its ending.
    EXPECT_EQ(D.Dateidialoge[0].Dialog.Dateiname, Ordner / "Tour");
    // Nein schließt.
    D.Antworten.push_back(Antwort::Nein);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(Ende.size(), 1);
}

TEST_F(Hauptfenster, BearbeiteteZellenErreichenDenSchreiber) {
    auto f = Starten();
    Laden(*f, Kopie("Tour.trk"));
    QAbstractItemModel* m = f->StringGrid_Trackpunkte->model();
    // 12,25 with a decimal comma, the form the grid shows.
    ASSERT_TRUE(m->setData(m->index(1, TP::Breite), "12,25"));
    // The target has no ending; filter 1 makes the writer add .trk, as D.Erzeugt shows.
    D.Auswahlen.push_back({{Ordner / "Ziel"}, 1});
    f->mnuTrackSpeichern->trigger();
    // Saving clears the pending changes and remembers the target folder with a trailing slash and
    // the filter.
    EXPECT_EQ(f->AenderungenOffen, 0);
    EXPECT_EQ(f->InitialDirSaveTrack, Ordner.Pfad + "/");
    EXPECT_EQ(f->Ablauf().SpeichernFilterindex, 1);
    ASSERT_EQ(D.Erzeugt, std::vector<std::string>{Ordner / "Ziel.trk"});
    // Reads the written file back with the converter directly, without the window.
    AUFZEICHNUNG s;
    TRACKKONVERTIERUNG K(s);
    TRACKPUNKTLISTE l;
    WEGPUNKTLISTE w;
    std::int32_t T, W, P;
    VORHANDEN v;
    ASSERT_EQ(K.KompassTrackLesen(l, T, w, W, Ordner / "Ziel.trk", v, P, 0), Ergebnis::Erfolg);
    // Model row 1 is point index 1 here, so that point carries the edited latitude within 1e-9.
    ASSERT_EQ(l.AnzahlTrackpunkte(0), BeispielPunkte);
    EXPECT_NEAR(l[1].Breitengrad, 12.25, 1e-9);
}

TEST_F(Hauptfenster, UnlesbareZelleVerhindertTeilweisesSpeichern) {
    auto f = Starten();
    Laden(*f, Kopie("Tour.trk"));
    // Row 100 of the height column gets text that is not a number.
    f->StringGrid_Trackpunkte->SetCell(TP::Hoehe, 100, "hoch");
    D.Auswahlen.push_back({{Ordner / "Ziel"}, 1});
    f->mnuTrackSpeichern->trigger();
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    // Conversion fails before any file is created, so no partial target exists.
    EXPECT_EQ(D.Meldungen_[0].Text, "Fehler im Datenformat");
    EXPECT_TRUE(D.Erzeugt.empty());
    EXPECT_FALSE(std::filesystem::exists(Ordner / "Ziel.trk"));
}

TEST_F(Hauptfenster, EinfuegenUnterDerMarkiertenZeile) {
    auto f = Starten();
    Laden(*f, Kopie("a.trk"));
    StringGrid& g = *f->StringGrid_Trackpunkte;
    // Saves the text of old row 3 to find it again after the insert.
    std::string Zeile3 = std::string(g.ZelleUtf8(TP::Breite, 3));
    // Marks row 2; the inserted points must start directly below it.
    g.SetCurrent(TP::Breite, 2);
    D.Auswahlen.push_back({{Kopie("b.trk")}, 1});
    // Called directly. Its dialog takes the selection queued just before.
    f->TrackdateiEinfuegen(false);
    EXPECT_TRUE(D.Meldungen_.empty());
    // 416 + 416 points plus the header give 833 rows.
    ASSERT_EQ(g.RowCount(), 2 * BeispielPunkte + 1);
    // The inserted block starts at row 3, and its first row carries its track name.
    EXPECT_EQ(g.ZelleUtf8(TP::Name, 3), "Track 1");
    // Old row 3 has moved down by 416 rows, to row 419.
    EXPECT_EQ(g.ZelleUtf8(TP::Breite, 3 + BeispielPunkte), Zeile3);
    // The index column is renumbered to the new row number, 419.
    EXPECT_EQ(g.ZelleUtf8(TP::Index, 3 + BeispielPunkte), std::to_string(3 + BeispielPunkte));
    // Inserting keeps the status bar's file name but counts as one unsaved change.
    EXPECT_EQ(f->Statustext(0), "Datei: a.trk"); // Statusleiste bleibt
    EXPECT_EQ(f->AenderungenOffen, 1);
    EXPECT_TRUE(f->mnuTrackSpeichern->isEnabled());
    // Zurückgeschrieben sind es zwei Tracks.
    EXPECT_TRUE(f->TrackpunkteZurueckschreiben());
    // Rows 1–2 remain the first track with 2 points. The name at row 3 starts a second track,
    // which takes the 416 inserted points and the 414 remaining old points: 2 × 416 − 2 = 830.
    EXPECT_EQ(f->Ablauf().AnzahlTracks, 2);
    EXPECT_EQ(f->Ablauf().Trackpunkte.AnzahlTrackpunkte(0), 2);
    EXPECT_EQ(f->Ablauf().Trackpunkte.AnzahlTrackpunkte(1), BeispielPunkte * 2 - 2);
}

TEST_F(Hauptfenster, FehlgeschlagenesEinfuegenBehaeltTabelleUndSpeichern) {
    auto f = Starten();
    Laden(*f, Kopie("a.trk"));
    std::string Schlecht = Ordner / "kaputt.trk";
    DateiAnlegen(Schlecht, std::string(16, '\xFF'));
    D.Auswahlen.push_back({{Schlecht}, 2});
    // The same bad file as above, now inserted; the failure leaves everything from a.trk in place.
    f->TrackdateiEinfuegen(true);
    EXPECT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(f->StringGrid_Trackpunkte->RowCount(), BeispielPunkte + 1);
    EXPECT_EQ(f->RahmenTrackpunkte->title(), " Trackpunkt Editor - a.trk ");
    EXPECT_EQ(f->Statustext(0), "Datei: a.trk");
    EXPECT_TRUE(f->mnuTrackSpeichern->isEnabled());
    // Die Punkte kommen beim Speichern aus der Tabelle, nicht aus der geleerten Liste.
    EXPECT_TRUE(f->TrackpunkteZurueckschreiben());
    // All 416 points come back from the unchanged grid.
    EXPECT_EQ(f->Ablauf().Trackpunkte.AnzahlTrackpunkte(0), BeispielPunkte);
}

// ---- Befehlszeile ----

TEST_F(Hauptfenster, BefehlszeileKonvertiertMitWartefensterUndEndet) {
    // The source lies in the temporary folder, so the converted output also lands there.
    std::string Quelle = Kopie("Tour.trk");
    // Lower-case /kom; later tests use /KOM and /GPX in upper case.
    auto f = Starten({Quelle, "/kom"});
    QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
    // Automatic mode never shows the main window.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->Ablauf().AutomatikModus, 1);
    // The conversion starts from TimerStartdatei, so the constructor returns first and the spy is
    // in place before anything happens.
    EXPECT_TRUE(f->TimerStartdatei.isActive());
    SICHTBAR Warte;
    f->frmWarten->installEventFilter(&Warte);
    // Waits up to 5 s for the window to finish on its own.
    ASSERT_TRUE(Ende.wait(5000));
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_TRUE(D.Dateidialoge.empty());
    // The output is numbered _1 next to the source, no dialog or message appears, and the content
    // is byte-identical to the source.
    EXPECT_EQ(D.Erzeugt, std::vector<std::string>{Ordner / "Tour_1.trk"});
    EXPECT_EQ(DateiInhalt(Ordner / "Tour_1.trk"), DateiInhalt(Quelle));
    EXPECT_FALSE(f->isVisible());
    // Die Einstellungen merken Quell- und Zielordner und den Zielfilter.
    std::string Datei = EinstellungsdateiPfad();
    // Automatic mode also stores the source and target folders and the target filter.
    EXPECT_EQ(EinstellungLesen(Datei, "InitialDirOpenTrack"), Ordner.Pfad + "/");
    EXPECT_EQ(EinstellungLesen(Datei, "InitialDirSaveTrack"), Ordner.Pfad + "/");
    EXPECT_EQ(EinstellungLesen(Datei, "InitialDefaultExtDirSaveTrack"), "1");
    // The wait window was shown at least once and is hidden again once its timer has run.
    Warten(150);
    EXPECT_GE(Warte.Gezeigt, 1);
    EXPECT_FALSE(f->frmWarten->isVisible());
}

TEST_F(Hauptfenster, BefehlszeileOhneQuelldateiMeldetUndEndet) {
    // /GPX with a source that does not exist.
    auto f = Starten({Ordner / "fehlt.trk", "/GPX"});
    QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
    ASSERT_TRUE(Ende.wait(5000));
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Fehler");
    EXPECT_EQ(D.Meldungen_[0].Text,
              "Die Quelldatei \"" + Ordner / "fehlt.trk" + "\" existiert nicht.");
    // Exitstatus 1 marks the failed run.
    EXPECT_EQ(f->Exitstatus, 1);
    // Nothing was written, so the folder stays empty.
    EXPECT_TRUE(Ordner.Inhalt().empty());
}

TEST_F(Hauptfenster, BefehlszeileMitUnlesbarerDateiMeldetUndEndet) {
    std::string Schlecht = Ordner / "kaputt.trk";
    DateiAnlegen(Schlecht, std::string(16, '\xFF'));
    auto f = Starten({Schlecht, "/KOM"});
    QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
    ASSERT_TRUE(Ende.wait(5000));
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Fehler");
    // Only the unreadable source remains; no output was created.
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"kaputt.trk"});
}

TEST_F(Hauptfenster, BefehlszeileOhnePunkteEndetOhneSchreiben) {
    std::string Leer = Ordner / "leer.trk";
    // An empty file gives no points: no message and no output.
    DateiAnlegen(Leer, "");
    auto f = Starten({Leer, "/KOM"});
    QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
    ASSERT_TRUE(Ende.wait(5000));
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"leer.trk"});
}

TEST_F(Hauptfenster, NurDateiOeffnetFensterUndLaedt) {
    std::string Quelle = Kopie("Tour.trk");
    // Visible and not automatic, because the unknown switch does not select a conversion.
    auto f = Starten({Quelle, "/XYZ"}); // unbekannter Schalter: wie nur die Datei
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Ablauf().AutomatikModus, 0);
    // The load runs from a timer, so the test waits before reading the status bar.
    Warten(300);
    EXPECT_EQ(f->Statustext(0), "Datei: Tour.trk");
    EXPECT_TRUE(D.Dateidialoge.empty());
    EXPECT_TRUE(f->isVisible());
}

} // namespace

namespace {
TEST_F(Hauptfenster, OrdnerMitUmlautUndKommaKommtUnveraendertZurueck) {
    // The name has an umlaut, a comma and double quotes, all of which must survive the settings
    // file unchanged.
    std::string Unterordner = Ordner / "Touren, Hütte \"alt\"";
    std::filesystem::create_directory(Unterordner);
    std::string Datei = Unterordner + "/Weg.trk";
    std::filesystem::copy_file(Beispiel, Datei);
    {
        // The window is destroyed at the end of this block, after close has written the settings.
        auto f = Starten();
        Laden(*f, Datei);
        f->close();
    }
    auto g = Starten();
    // The next start reads back exactly the same folder with its trailing slash.
    EXPECT_EQ(g->InitialDirOpenTrack, Unterordner + "/");
}
} // namespace

// ---- Fenster, Statusleiste, Speichern ----
namespace {

// Platz für den Text eines Feldes der Statusleiste.
int Textplatz(const QLabel& l) {
    // Content width minus the margin on both sides.
    return l.contentsRect().width() - 2 * l.margin();
}

// Processes events, activates the layout and processes events again, so geometry from a resize is
// applied before anything is measured.
void Auslegen(QWidget& w) {
    QApplication::processEvents();
    if (w.layout() != nullptr) w.layout()->activate();
    QApplication::processEvents();
}

TEST_F(Hauptfenster, StatusfelderFassenZehnMillionenUndKuerzenNurDenDateinamen) {
    const std::string Lang = "Eine_sehr_lange_Tour_ueber_den_ganzen_Alpenhauptkamm_von_Wien_bis_"
                             "Nizza_mit_allen_Umwegen.trk";
    auto f = Starten();
    Laden(*f, Kopie(Lang));
    ASSERT_EQ(f->Statustext(0), QString::fromStdString("Datei: " + Lang));
    // Index 0 stays empty: the file field keeps the long name while the three count fields get
    // eight-digit values.
    const QString Zahlen[4] = {"", "Tracks: 10000000", "Trackpunkte insg.: 10000000",
                               "Wegpunkte: 10000000"};
    for (int i = 1; i < 4; ++i)
        f->Statusfelder[i]->setText(Zahlen[i]);
    // Schmal (Mindestgröße) und breit: die Zahlen passen immer ganz, kein
    // Feld wird aus der Leiste geschoben; der Dateiname wird nur gekürzt,
    // wenn der Platz fehlt.
    for (int Breite : {f->minimumWidth(), 700, 2400}) {
        SCOPED_TRACE(Breite);
        // Resizes only the width; the height stays as it is.
        f->resize(Breite, f->height());
        Auslegen(*f);
        QStatusBar* Leiste = f->statusBar();
        for (int i = 0; i < 4; ++i) {
            const QLabel& l = *f->Statusfelder[i];
            // No field's right edge lies beyond the bar's content area, so no field is pushed out.
            EXPECT_LE(l.geometry().right(), Leiste->contentsRect().right()) << i;
            EXPECT_GT(l.width(), 0) << i;
            if (i > 0) {
                // The full text of each count fits within the label's text area.
                EXPECT_LE(l.fontMetrics().horizontalAdvance(Zahlen[i]), Textplatz(l)) << i;
            }
        }
        const QLabel& Datei = *f->Statusfelder[0];
        // The tooltip always holds the full text, shortened or not.
        EXPECT_EQ(Datei.toolTip(), f->Statustext(0));
        const bool Passt =
            Datei.fontMetrics().horizontalAdvance(f->Statustext(0)) <= Textplatz(Datei);
        // The label shows the full text exactly when it fits.
        EXPECT_EQ(Datei.text() == f->Statustext(0), Passt);
        if (!Passt) {
            // Shortened text contains the ellipsis character U+2026 and still fits.
            EXPECT_TRUE(Datei.text().contains(QChar(0x2026))) << Datei.text().toStdString();
            EXPECT_LE(Datei.fontMetrics().horizontalAdvance(Datei.text()), Textplatz(Datei));
        }
        if (Breite == 700) { // in der Mitte gekürzt: Anfang und Endung bleiben
            EXPECT_FALSE(Passt);
            EXPECT_TRUE(Datei.text().startsWith("Datei: Eine")) << Datei.text().toStdString();
            EXPECT_TRUE(Datei.text().endsWith("Umwegen.trk")) << Datei.text().toStdString();
        }
    }
    // After the last width of 2400, the whole file name is shown.
    EXPECT_EQ(f->Statusfelder[0]->text(), f->Statustext(0)); // breit: ganz
}

TEST_F(Hauptfenster, StartgeometrieZeigtAlleNeunSpaltenUndBleibtAufDemBildschirm) {
    auto f = Starten();
    // The sample's 416 points are enough rows to show the vertical scroll bar.
    Laden(*f, Kopie("a.trk")); // genug Zeilen für die senkrechte Bildlaufleiste
    StringGrid& g = *f->StringGrid_Trackpunkte;
    int Spalten = 0;
    // Total width of all columns, which the viewport must reach.
    for (int s = 0; s < g.ColCount(); ++s)
        Spalten += g.columnWidth(s);
    // Ein üblicher Bildschirm: alle Spalten ganz zu sehen, mittig.
    const QRect Gross(0, 0, 1920, 1080);
    // Startgeometrie computes a window rectangle for a given screen area without applying it.
    const QRect r = f->Startgeometrie(Gross);
    EXPECT_TRUE(Gross.contains(r));
    // The centre may be off by at most 1 pixel because of rounding.
    EXPECT_LE(std::abs(r.center().x() - Gross.center().x()), 1);
    EXPECT_LE(std::abs(r.center().y() - Gross.center().y()), 1);
    f->setGeometry(r);
    Auslegen(*f);
    // Even with the vertical scroll bar showing, the viewport fits every column, so the horizontal
    // scroll range is 0.
    EXPECT_TRUE(g.verticalScrollBar()->isVisible());
    EXPECT_GE(g.viewport()->width(), Spalten);
    EXPECT_EQ(g.horizontalScrollBar()->maximum(), 0);
    // Ein kleiner Bildschirm begrenzt, aber nie unter die Mindestgröße.
    const QRect Klein(100, 50, 800, 600);
    // On an 800×600 area placed at (100, 50), the result stays inside the area and keeps at least
    // the minimum width.
    const QRect k = f->Startgeometrie(Klein);
    EXPECT_TRUE(Klein.contains(k));
    EXPECT_GE(k.width(), f->minimumWidth());
    // Die Mindestgröße fasst alle Bedienelemente aller Seiten.
    EXPECT_GE(f->minimumWidth(), f->centralWidget()->minimumSizeHint().width());
    EXPECT_GE(f->minimumHeight(), f->centralWidget()->minimumSizeHint().height());
}

TEST_F(Hauptfenster, GroesseLageUndMaximierungBleibenUeberDenNeustart) {
    {
        auto f = Starten();
        // Set before closing; closing stores the position and size.
        f->setGeometry(40, 30, 900, 650);
        f->close();
    }
    {
        auto g = Starten();
        // The second start restores exactly (40, 30, 900, 650).
        EXPECT_EQ(g->geometry(), QRect(40, 30, 900, 650));
        EXPECT_FALSE(g->isMaximized());
        // Closed while maximized, so the maximized state is stored.
        g->showMaximized();
        g->close();
    }
    {
        auto h = Starten();
        EXPECT_TRUE(h->isMaximized());
        h->close();
    }
    // Der Befehlszeilenweg zeigt kein Fenster und merkt sich keine Lage.
    {
        // A command-line run that ends at once; it must not overwrite the stored state.
        auto k = Starten({Ordner / "fehlt.trk", "/GPX"});
        QSignalSpy Ende(k.get(), &TfrmMain::Beendet);
        ASSERT_TRUE(Ende.wait(5000));
    }
    auto m = Starten();
    // Still maximized, from the window before the command-line run.
    EXPECT_TRUE(m->isMaximized());
    m->showNormal(); // die Größe vor dem Maximieren bleibt erhalten
    // showNormal restores the geometry stored before maximizing.
    EXPECT_EQ(m->geometry(), QRect(40, 30, 900, 650));
}

TEST_F(Hauptfenster, QtTexteSindDeutsch) {
    const QString Datei =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    // Skips instead of failing when Qt's German translation is not installed.
    if (!QFile::exists(Datei))
        GTEST_SKIP() << "Qts deutsche Übersetzung fehlt: " << Datei.toStdString();
    QMessageBox Box;
    Box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // remove('&') drops the mnemonic marker before comparing.
    EXPECT_EQ(Box.button(QMessageBox::Yes)->text().remove('&'), "Ja");
    EXPECT_EQ(Box.button(QMessageBox::No)->text().remove('&'), "Nein");
    EXPECT_EQ(Box.button(QMessageBox::Cancel)->text().remove('&'), "Abbrechen");
    // Key names in the native text form also come from the translation.
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Delete).toString(QKeySequence::NativeText),
              "Strg+Entf");
}

TEST_F(Hauptfenster, FehlendeDateiDerBefehlszeileWirdGemeldet) {
    // A file without a switch, so the window opens.
    auto f = Starten({Ordner / "nichtda.gpx"});
    EXPECT_TRUE(f->isVisible());
    // QTRY keeps checking until the timer-started load has posted its message.
    QTRY_COMPARE(D.Meldungen_.size(), std::size_t(1));
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Fehler");
    EXPECT_EQ(D.Meldungen_[0].Text,
              "Die Quelldatei \"" + Ordner / "nichtda.gpx" + "\" existiert nicht.");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Fehler);
    EXPECT_EQ(f->Statustext(0), "Datei: ---");
    // Exitstatus stays 0, because without a switch the window stays open.
    EXPECT_EQ(f->Exitstatus, 0); // das Fenster bleibt offen
    // Ohne Befehlszeile: nichts zu melden.
    auto g = Starten();
    Warten(50);
    EXPECT_EQ(D.Meldungen_.size(), 1u);
}

TEST_F(Hauptfenster, NachDemSpeichernNenntDieStatusleisteDieDateien) {
    auto f = Starten();
    Laden(*f, Kopie("Tour.trk"));
    // Loading alone puts no temporary message in the status bar.
    EXPECT_TRUE(f->statusBar()->currentMessage().isEmpty());
    D.Auswahlen.push_back({{Ordner / "Tour_1"}, 1});
    f->mnuTrackSpeichern->trigger();
    ASSERT_EQ(D.Erzeugt.size(), 1u);
    EXPECT_EQ(f->statusBar()->currentMessage(), "Gespeichert: Tour_1.trk");
    // Ein zweites Mal: der Name ist vergeben, die Datei wird nummeriert.
    D.Auswahlen.push_back({{Ordner / "Tour_1"}, 1});
    f->mnuTrackSpeichern->trigger();
    EXPECT_EQ(f->statusBar()->currentMessage(), "Gespeichert: Tour_2.trk");
    // Mehrere Wegpunktdateien: alle Namen.
    f->Seiten->setCurrentIndex(1);
    StringGrid& W = *f->StringGrid_Wegpunkte;
    // Header plus two waypoint rows.
    W.SetRowCount(3);
    // Name, latitude, longitude and height, written into columns 1 to 4.
    const char* Zeilen[2][4] = {{"Alm", "47,1", "11,2", "1700,0"},
                                {"Gipfel", "47,2", "11,3", "2100,0"}};
    for (int z = 1; z <= 2; ++z)
        for (int s = 0; s < 4; ++s)
            W.SetCell(s + 1, z, QString::fromUtf8(Zeilen[z - 1][s]));
    // Marks both waypoint rows for saving.
    W.SetSelection({1, 1, 8, 2});
    // The chosen name egal.pos is not used as given: each waypoint is written to a file named
    // after it, as the message lists Alm.pos and Gipfel.pos.
    D.Auswahlen.push_back({{Ordner / "egal.pos"}, 1});
    f->mnuWegpunkteSpeichern->trigger();
    EXPECT_EQ(f->statusBar()->currentMessage(), "Gespeichert: Alm.pos, Gipfel.pos");
    // Ein abgebrochener Dialog schreibt nichts und meldet nichts Neues.
    f->statusBar()->clearMessage();
    // No selection is queued, so the dialog is cancelled.
    f->mnuWegpunkteSpeichern->trigger();
    EXPECT_TRUE(f->statusBar()->currentMessage().isEmpty());
}

TEST_F(Hauptfenster, GrosseSpeicherungZeigtDasWartefenster) {
    auto f = Starten();
    SICHTBAR Warte;
    f->frmWarten->installEventFilter(&Warte);
    // 416 points stay at or below the threshold; WartenAbPunkten + 1 is the smallest count above
    // it.
    for (std::int64_t Punkte : {std::int64_t(416), TfrmMain::WartenAbPunkten + 1}) {
        SCOPED_TRACE(Punkte);
        ABLAUF& A = f->Ablauf();
        // Points with distinct latitudes that rise by 1e-6 each.
        A.Trackpunkte.assign(std::size_t(Punkte), KOORDINATEN{});
        for (std::size_t i = 0; i < A.Trackpunkte.size(); ++i) {
            A.Trackpunkte[i].Breitengrad = 47 + double(i) * 1e-6;
            A.Trackpunkte[i].Laengengrad = 11;
        }
        // One track entry covering all points, with an empty name.
        A.Trackpunkte.Tracktabelle = {{std::int32_t(Punkte), ""}};
        A.AnzahlTracks = 1;
        A.Quelldatei = Ordner / "gross.trk";
        // Refills the grid from the list, because saving reads the points from the grid.
        f->TrackpunkttabelleNeuFuellen();
        // Reset so that each case counts only the Show events of its own save.
        Warte.Gezeigt = 0;
        D.Auswahlen.push_back({{Ordner / "gross"}, 1});
        f->TrackdateiSpeichernClick();
        // Shown exactly once above the threshold and never at or below it.
        EXPECT_EQ(Warte.Gezeigt, Punkte > TfrmMain::WartenAbPunkten ? 1 : 0);
        EXPECT_TRUE(f->isEnabled());
        EXPECT_TRUE(f->statusBar()->currentMessage().startsWith("Gespeichert: gross"));
        Warten(250);
        // 250 ms later, the wait window is hidden again.
        EXPECT_FALSE(f->frmWarten->isVisible());
    }
}

TEST_F(Hauptfenster, WartefensterStehtMittigUeberDemHauptfenster) {
    auto f = Starten();
    f->setGeometry(100, 80, 900, 600);
    Auslegen(*f);
    // A child of the main window but shown as its own tool window.
    EXPECT_EQ(f->frmWarten->parentWidget(), f.get());
    EXPECT_TRUE(f->frmWarten->isWindow());
    EXPECT_TRUE(f->frmWarten->windowFlags() & Qt::Tool);
    f->setEnabled(false); // wie während des Ladens
    // Shows the window and paints it at once.
    f->frmWarten->ZeigenUndZeichnen();
    EXPECT_TRUE(f->frmWarten->isVisible());
    EXPECT_TRUE(f->frmWarten->isEnabled()); // nicht grau mit dem gesperrten Fenster
    const QPoint d = f->frmWarten->frameGeometry().center() - f->frameGeometry().center();
    // The centres differ by at most 4 pixels in x plus y.
    EXPECT_LE(d.manhattanLength(), 4);
    f->setEnabled(true);
    f->frmWarten->hide();
}

// Die Spaltenprüfungen laufen, wenn der Fokus die Tabelle wirklich verlässt,
// nicht, wenn ein Menü, das Popup oder ein Meldungsfenster ihn nur leiht.
TEST_F(Hauptfenster, SpaltenpruefungNurBeimWirklichenVerlassen) {
    // Runs once with focus on the grid itself and once with a cell editor open inside it.
    for (bool Editor : {false, true}) {
        SCOPED_TRACE(Editor ? "Zelleditor offen" : "Tabelle");
        D.Meldungen_.clear();
        auto f = Starten();
        Laden(*f, Kopie(Editor ? "e.trk" : "t.trk"));
        QTRY_VERIFY(!f->frmWarten->isVisible());
        StringGrid& g = *f->StringGrid_Trackpunkte;
        g.SetCell(TP::Datum, 2, "29.2.2013"); // Schaltjahr-Warnung bei jeder Prüfung
        f->activateWindow();
        // Waits until the window is really active; otherwise focus changes would not be real.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        g.setFocus(Qt::OtherFocusReason);
        g.SetCurrent(TP::Name, 3);
        if (Editor) g.edit(g.currentIndex());
        QWidget* Fokus = QApplication::focusWidget();
        // Focus must be on the grid or, with the editor open, inside it.
        ASSERT_TRUE(Fokus == &g || g.isAncestorOf(Fokus))
            << (Fokus ? Fokus->metaObject()->className() : "null");

        // Menü der Menüleiste (mit der Maus und mit der Tastatur), Popup der
        // Tabelle, ein Meldungsfenster: keine Prüfung.
        auto ZurueckInDieTabelle = [&] {
            // Reactivates the window, puts focus back on the grid and reopens the cell editor if
            // it closed. It runs after each step that borrows the focus.
            f->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
            if (!g.hasFocus() && !g.isAncestorOf(QApplication::focusWidget()))
                g.setFocus(Qt::OtherFocusReason);
            if (Editor && qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr)
                g.edit(g.currentIndex());
        };
        // A menu opened with the mouse and closed again.
        f->mnuDatei->popup(f->mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        f->mnuDatei->hide();
        ZurueckInDieTabelle();
        // Keyboard focus on the menu bar, as after pressing Alt.
        f->menuBar()->setFocus(Qt::MenuBarFocusReason); // Alt: Tastaturbedienung des Menüs
        QApplication::processEvents();
        ZurueckInDieTabelle();
        // The grid's context menu.
        f->Trackpunkteditor->Kontextmenue->popup(f->mapToGlobal(QPoint(50, 80)));
        QApplication::processEvents();
        f->Trackpunkteditor->Kontextmenue->hide();
        ZurueckInDieTabelle();
        {
            // A message box in its own scope; it is destroyed on leaving the block.
            QMessageBox Box(QMessageBox::Information, "Test", "Test", QMessageBox::Ok, f.get());
            Box.show();
            Box.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&Box));
        }
        ZurueckInDieTabelle();
        // None of these steps ran a check, and the date cell is unchanged.
        EXPECT_TRUE(D.Meldungen_.empty());
        EXPECT_EQ(g.Cell(TP::Datum, 2), "29.2.2013");

        // Ein Menübefehl läuft, auch mit dem falschen Datum in der Tabelle.
        f->mnuTrackSpeichern->trigger();
        EXPECT_EQ(D.Dateidialoge.back().Dialog.Titel, "Zieldatei speichern");
        EXPECT_TRUE(D.Meldungen_.empty());

        // Ein anderes Bedienelement des Fensters bekommt den Fokus: Prüfung.
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        g.setFocus(Qt::OtherFocusReason);
        if (Editor) g.edit(g.currentIndex());
        // Moving focus to the tab bar leaves the grid for real, so the check runs once and reports
        // the date.
        f->Seiten->tabBar()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(D.Meldungen_.size(), 1u);
        EXPECT_EQ(D.Meldungen_[0].Titel, "Lernwerk - Fehler im Datum");
        f->close();
    }
}

} // namespace
