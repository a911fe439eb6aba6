#include "Hilfen.h"
#include "app/Einstellungsdatei.h"
#include "app/Pistrano_.h"
#include "app/Warten.h"
#include "core/Dateien.h"
#include "core/Fehler.h"
#include "core/Programm.h"
#include "editors/Tabellenaufbau.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"
#include "shell/Kontextmenue.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

const std::string Beispiel = PISTRANO_BEISPIELE "/partnachklamm.trk";
constexpr int BeispielPunkte = 416;

// Leser, die es auf diesem Stand noch nicht gibt: "GPX" wirft bei *.gpx
// einen Umwandlungsfehler, "Google Earth" liefert bei *.kml nur zwei Wegpunkte.
class TEST_ABLAUF : public ABLAUF {
public:
    using ABLAUF::ABLAUF;
    int TrackdateiLesen(int Typ) override {
        const std::string Endung = Dateiendung(Quelldatei);
        if (Typ == 4 && Endung == ".gpx")
            throw EKonvertierungsfehler("'4x7,1' ist kein gültiger Gleitkommawert");
        if (Typ == 13 && Endung == ".g7t") throw std::out_of_range("vector::_M_range_check");
        if (Typ == 12 && Endung == ".kml") {
            AnzahlTracks = 0;
            Wegpunkte.resize(2);
            AnzahlWegpunkte = 2;
            return 0;
        }
        return ABLAUF::TrackdateiLesen(Typ);
    }
};

std::unique_ptr<ABLAUF> TestAblauf(Meldungen& m, OBERFLAECHE& o, int s) {
    return std::make_unique<TEST_ABLAUF>(m, o, s);
}

class Hauptfenster : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(std::filesystem::path(EinstellungsdateiPfad()).parent_path());
    }
    std::unique_ptr<TfrmMain> Starten(const std::vector<std::string>& Parameter = {}) {
        // Die Frage des ersten Starts nach dem Kontextmenü ist hier kein Thema.
        ErstenStartVermerken(Programm::Titel);
        return std::make_unique<TfrmMain>(Parameter, D, nullptr, TestAblauf);
    }
    // Lädt über das Menü mit der Auswahl Datei und Filterindex.
    void Laden(TfrmMain& f, const std::string& Datei, int Filterindex = 1) {
        D.Auswahlen.push_back({{Datei}, Filterindex});
        f.mnuTrackLaden->trigger();
    }
    std::string Kopie(const std::string& Name) {
        std::string Ziel = Ordner / Name;
        std::filesystem::copy_file(Beispiel, Ziel);
        return Ziel;
    }
    static void Warten(int ms) { QTest::qWait(ms); }
    SKRIPT_DIALOGE D;
    TEMPORDNER Ordner;
};

std::vector<std::string> Aktionstexte(const QMenu* m) {
    std::vector<std::string> t;
    for (const QAction* a : m->actions())
        t.push_back(a->isSeparator() ? "---" : a->text().toStdString());
    return t;
}

TEST_F(Hauptfenster, StartZeigtFensterMenueSeitenUndStatusleiste) {
    auto f = Starten();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Pistrano V1.24 ALPHA 8");
    const QList<QAction*> Menues = f->menuBar()->actions();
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
    EXPECT_EQ(Aktionstexte(Menues[2]->menu()), std::vector<std::string>{"Kontextmenü"});
    EXPECT_EQ(Menues[3]->text(), "&Hilfe");
    EXPECT_EQ(Aktionstexte(Menues[3]->menu()),
              (std::vector<std::string>{"Anleitung ( benötigt Adobe Reader )", "---", "Ü&ber"}));
    EXPECT_EQ(f->mnuAnleitung->shortcut(), QKeySequence(Qt::Key_F1));

    ASSERT_EQ(f->PageControl1->count(), 3);
    EXPECT_EQ(f->PageControl1->tabText(0), "&Tracks");
    EXPECT_EQ(f->PageControl1->tabText(1), "&Wegpunkte");
    EXPECT_EQ(f->PageControl1->tabText(2), "Höhendiagra&mm");
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(f->GroupBox_TrackpunktEditor->title(), " Trackpunkt Editor ");
    EXPECT_EQ(f->RadioGroup1->title(), " Wegpunkt Editor ");
    EXPECT_EQ(f->GroupBox_Hoehendiagramm->title(), " Höhendiagramm ");

    const char* Status[4] = {"Datei: ---", "Tracks: 0", "Trackpunkte insg.: 0", "Wegpunkte: 0"};
    const int Breiten[4] = {180, 70, 150, 80};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f->Statustext(i), Status[i]);
        EXPECT_GE(f->StatusBar1[i]->width(), Breiten[i]);
        if (i < 3) {
            EXPECT_EQ(f->StatusBar1[i]->width(), Breiten[i]);
        }
    }
    EXPECT_FALSE(f->mnuTrackSpeichern->isEnabled());
    EXPECT_TRUE(f->mnuTrackLaden->isEnabled());
    EXPECT_EQ(f->StringGrid_Trackpunkte->RowCount(), 2);
    EXPECT_EQ(f->StringGrid_Wegpunkte->ZelleUtf8(1, 0), "Name");
    EXPECT_TRUE(D.Meldungen_.empty());
}

TEST_F(Hauptfenster, ErsterStartLegtEinstellungenMitProgrammpfadAn) {
    ASSERT_FALSE(std::filesystem::exists(EinstellungsdateiPfad()));
    auto f = Starten();
    auto Pfad = EinstellungLesen(EinstellungsdateiPfad(), "ExePathName");
    ASSERT_TRUE(Pfad.has_value());
    EXPECT_EQ(*Pfad, QCoreApplication::applicationFilePath().toStdString());
    // Erster Start: Dialoge mit erstem Filter im üblichen Ordner.
    f->mnuTrackLaden->trigger();
    ASSERT_EQ(D.Dateidialoge.size(), 1u);
    EXPECT_EQ(D.Dateidialoge[0].Dialog.Titel, "Quelldatei öffnen");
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
        std::filesystem::create_directories(
            std::filesystem::path(EinstellungsdateiPfad()).parent_path());
        DateiAnlegen(EinstellungsdateiPfad(),
                     std::string("[General]\nSpecial=") + Fall.Wert + "\n");
        auto f = Starten();
        EXPECT_EQ(f->Ablauf().SpezialFunktionen, Fall.An ? 1 : 0);
        f->mnuTrackLaden->trigger(); // Dialog wird abgebrochen
        ASSERT_FALSE(D.Dateidialoge.empty());
        const std::string& Filter = D.Dateidialoge.back().Dialog.Filter;
        EXPECT_EQ(Filter.find("Overlay [ASCII, BINÄR] ( *.ovl )|*.ovl|") != std::string::npos,
                  Fall.An);
        EXPECT_EQ(Filter.find("Overlay [ASCII] ( *.ovl )|*.ovl|") != std::string::npos, !Fall.An);
        f->close();
    }
}

TEST_F(Hauptfenster, LadenFuelltTabelleStatusleisteUndUeberschriften) {
    auto f = Starten();
    std::string Datei = Kopie("Klamm.trk");
    Laden(*f, Datei, 2);
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(f->Statustext(0), "Datei: Klamm.trk");
    EXPECT_EQ(f->Statustext(1), "Tracks: 1");
    EXPECT_EQ(f->Statustext(2), "Trackpunkte insg.: " + QString::number(BeispielPunkte));
    EXPECT_EQ(f->Statustext(3), "Wegpunkte: 0");
    EXPECT_EQ(f->GroupBox_TrackpunktEditor->title(), " Trackpunkt Editor - Klamm.trk ");
    EXPECT_EQ(f->GroupBox_Hoehendiagramm->title(), " Höhendiagramm - Klamm.trk ");
    EXPECT_TRUE(f->mnuTrackSpeichern->isEnabled());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(f->LadenLaeuft, 0);
    EXPECT_EQ(f->StringGrid_Trackpunkte->RowCount(), BeispielPunkte + 1);
    EXPECT_EQ(f->StringGrid_Trackpunkte->ZelleUtf8(TP::Name, 1), "Track 1");
    EXPECT_EQ(f->Ablauf().Quellformat, "Kompass-Tool [BINÄR] ( *.trk )");
    // Ordner mit "/" am Ende und Filter gemerkt, auch über das Schließen hinaus.
    EXPECT_EQ(f->InitialDirOpenTrack, Ordner.Pfad + "/");
    EXPECT_EQ(f->InitialDefaultExtDirOpenTrack, 2);
    // Das Wartefenster schließt sein Timer.
    EXPECT_TRUE(f->Timer_CloseWarten.isActive());
    Warten(250);
    EXPECT_FALSE(f->frmWarten->isVisible());
    f->close();
    EXPECT_EQ(EinstellungLesen(EinstellungsdateiPfad(), "InitialDirOpenTrack"), Ordner.Pfad + "/");
    EXPECT_EQ(EinstellungLesen(EinstellungsdateiPfad(), "InitialDefaultExtDirOpenTrack"), "2");
    auto g = Starten();
    g->mnuTrackLaden->trigger();
    EXPECT_EQ(D.Dateidialoge.back().Dialog.Ordner, Ordner.Pfad + "/");
    EXPECT_EQ(D.Dateidialoge.back().Dialog.Filterindex, 2);
}

TEST_F(Hauptfenster, FehlgeschlagenesLadenSetztAnzeigenZurueck) {
    auto f = Starten();
    Laden(*f, Kopie("gut.trk"));
    ASSERT_EQ(f->Statustext(1), "Tracks: 1");
    std::string Schlecht = Ordner / "kaputt.trk";
    DateiAnlegen(Schlecht, std::string(16, '\xFF')); // NaN: kein Kompass-Track
    Laden(*f, Schlecht, 2);
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Fehler");
    EXPECT_EQ(D.Meldungen_[0].Text,
              "Beim Lesen der Quelldatei \"kaputt.trk\" ist ein Fehler aufgetreten!\n"
              "Offensichtlich enthält die Datei keine gültigen Track- oder Wegpunktdaten.");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Fehler);
    EXPECT_EQ(f->GroupBox_TrackpunktEditor->title(), " Trackpunkt Editor ");
    EXPECT_EQ(f->GroupBox_Hoehendiagramm->title(), " Höhendiagramm ");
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
    EXPECT_EQ(D.Meldungen_[0].Text, "'4x7,1' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Fehler);
    EXPECT_EQ(f->Statustext(0), "Datei: ---");
    EXPECT_FALSE(f->mnuTrackSpeichern->isEnabled());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(f->LadenLaeuft, 0);
    // Das Programm läuft weiter: das nächste Laden gelingt.
    Laden(*f, Kopie("c.trk"));
    EXPECT_EQ(f->Statustext(0), "Datei: c.trk");
    EXPECT_EQ(D.Meldungen_.size(), 1u);
}

TEST_F(Hauptfenster, UnerwarteterFehlerEinesLesersLaesstDasProgrammWeiterlaufen) {
    auto f = Starten();
    Laden(*f, Kopie("a.trk"));
    Laden(*f, Kopie("b.g7t"), 13);
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Text, "vector::_M_range_check");
    EXPECT_EQ(f->Statustext(0), "Datei: ---");
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(f->mnuTrackLaden->isEnabled());
    EXPECT_EQ(f->LadenLaeuft, 0);
}

TEST_F(Hauptfenster, DateiNurMitWegpunktenLaesstSpeichernAus) {
    auto f = Starten();
    Laden(*f, Kopie("a.trk"));
    Laden(*f, Kopie("orte.kml"), 12);
    EXPECT_TRUE(D.Meldungen_.empty());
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
    EXPECT_EQ(f->Statustext(0), "Datei: a.trk");
    EXPECT_TRUE(f->mnuTrackSpeichern->isEnabled());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(f->StringGrid_Trackpunkte->RowCount(), BeispielPunkte + 1);
}

// Wegpunkte im Editor: Ja verwirft sie, Nein behält sie.
TEST_F(Hauptfenster, WegpunktfrageJaUndNein) {
    for (Antwort a : {Antwort::Ja, Antwort::Nein}) {
        SCOPED_TRACE(a == Antwort::Ja ? "Ja" : "Nein");
        D.Meldungen_.clear();
        auto f = Starten();
        // Zwei Wegpunkte der Liste kommen beim Zeigen der Seite in die Tabelle.
        ABLAUF& A = f->Ablauf();
        A.Wegpunkte.resize(2);
        A.Wegpunkte[0].Name = "Alm";
        A.Wegpunkte[1].Name = "H\xFCtte";
        A.Wegpunkte[1].Breitengrad = 47.25;
        A.AnzahlWegpunkte = 2;
        f->PageControl1->setCurrentIndex(1);
        EXPECT_EQ(f->WegpunktEditorGezeigt, 1);
        StringGrid& W = *f->StringGrid_Wegpunkte;
        ASSERT_EQ(W.RowCount(), 3);
        EXPECT_EQ(W.Cell(2, 2), "47,25000000");
        // Darunter eine Zeile nur mit Namen: kein Wegpunkt.
        W.SetRowCount(4);
        W.SetCell(1, 3, "Rast");
        D.Antworten.push_back(a);
        Laden(*f, Kopie(a == Antwort::Ja ? "ja.trk" : "nein.trk"));
        ASSERT_EQ(D.Meldungen_.size(), 1u);
        EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - ACHTUNG");
        EXPECT_EQ(D.Meldungen_[0].Text,
                  "Sie sind im Begriff eine neue Track-Datei zu laden, die möglicherweise "
                  "Wegpunkte enthalten kann.\nIm Wegpunkt-Editor sind aber bereits \"2\" "
                  "Wegpunkte vorhanden?\n\nMöchten sie die im Wegpunkt-Editor vorhanden "
                  "Wegpunkte vor dem Laden des neuen Tracks löschen?");
        EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Warnung);
        EXPECT_EQ(D.Meldungen_[0].Auswahl, Knoepfe::JaNein);
        // Das Laden endet auf der Trackseite: sie übernimmt die Wegpunkte der
        // neuen Datei (hier keine) in die Tabelle, schneidet unvollständige
        // Zeilen unten ab und baut die Liste aus der Tabelle neu.
        EXPECT_EQ(f->PageControl1->currentIndex(), 0);
        EXPECT_EQ(f->WegpunktEditorGezeigt, 0);
        EXPECT_EQ(f->WegpunkteImGrid, 1);
        if (a == Antwort::Ja) {
            EXPECT_EQ(W.RowCount(), 2);
            EXPECT_EQ(W.Cell(1, 1), "");
            EXPECT_EQ(A.AnzahlWegpunkte, 0);
        } else {
            ASSERT_EQ(W.RowCount(), 3); // "Rast" ist fort
            EXPECT_EQ(W.Cell(1, 1), "Alm");
            EXPECT_EQ(W.Cell(1, 2), QString::fromUtf8("Hütte"));
            ASSERT_EQ(A.AnzahlWegpunkte, 2);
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
    f->PageControl1->setCurrentIndex(1);
    StringGrid& W = *f->StringGrid_Wegpunkte;
    W.SetRowCount(3);
    W.SetCell(1, 1, "Alm");
    W.SetCell(1, 2, QString::fromUtf8("Hütte"));
    Laden(*f, Kopie("a.trk"));
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(W.RowCount(), 2);
    EXPECT_EQ(W.Cell(1, 1), "");
    EXPECT_EQ(f->Ablauf().AnzahlWegpunkte, 0);
}

TEST_F(Hauptfenster, OhneGezeigtenWegpunkteditorKeineFrage) {
    auto f = Starten();
    f->Ablauf().AnzahlWegpunkte = 2;
    f->StringGrid_Wegpunkte->SetCell(1, 1, "Alm");
    Laden(*f, Kopie("a.trk"));
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(f->StringGrid_Wegpunkte->Cell(1, 1), "");
}

// Zählt, wie oft ein Fenster erscheint.
class SICHTBAR : public QObject {
public:
    int Gezeigt = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++Gezeigt;
        return false;
    }
};

void Fallenlassen(QWidget& Ziel, const std::vector<std::string>& Dateien) {
    QMimeData Daten;
    QList<QUrl> Urls;
    for (const auto& d : Dateien)
        Urls << QUrl::fromLocalFile(QString::fromStdString(d));
    Daten.setUrls(Urls);
    QDragEnterEvent Betreten(QPoint(10, 10), Qt::CopyAction, &Daten, Qt::LeftButton,
                             Qt::NoModifier);
    QApplication::sendEvent(&Ziel, &Betreten);
    ASSERT_TRUE(Betreten.isAccepted());
    QDropEvent Fallen(QPointF(10, 10), Qt::CopyAction, &Daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Ziel, &Fallen);
}

TEST_F(Hauptfenster, ZweiFallenGelasseneDateienGebenHinweisUndLadenNichts) {
    auto f = Starten();
    Fallenlassen(*f, {Kopie("a.trk"), Kopie("b.trk")});
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Information");
    EXPECT_EQ(D.Meldungen_[0].Text,
              "Track-Dateien können immer nur \"einzeln\" in das Programmfenster gezogen werden.");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Information);
    EXPECT_EQ(f->Statustext(0), "Datei: ---");
    EXPECT_TRUE(D.Dateidialoge.empty());
    EXPECT_TRUE(f->Ablauf().KommandozeilenDatei.empty());
    // Das nächste Laden zeigt den Dialog wie gewohnt.
    f->mnuTrackLaden->trigger();
    EXPECT_EQ(D.Dateidialoge.size(), 1u);
}

TEST_F(Hauptfenster, EineFallenGelasseneDateiWirdMitErkennungGeladen) {
    auto f = Starten();
    f->PageControl1->setCurrentIndex(2);
    Fallenlassen(*f, {Kopie("a.trk")});
    EXPECT_TRUE(D.Dateidialoge.empty());
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(f->Statustext(0), "Datei: a.trk");
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(f->Ablauf().KommandozeilenDatei.empty());
}

TEST_F(Hauptfenster, SchliessenMitAenderungenJaBleibtOffenUndFragtNachZiel) {
    auto f = Starten();
    std::string Datei = Kopie("Tour.trk");
    Laden(*f, Datei);
    QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
    QAbstractItemModel* m = f->StringGrid_Trackpunkte->model();
    ASSERT_TRUE(m->setData(m->index(0, TP::Breite), "47,5"));
    EXPECT_EQ(f->AenderungenOffen, 1);
    D.Antworten.push_back(Antwort::Ja);
    D.Dateidialoge.clear();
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
    ASSERT_TRUE(m->setData(m->index(1, TP::Breite), "12,25"));
    D.Auswahlen.push_back({{Ordner / "Ziel"}, 1});
    f->mnuTrackSpeichern->trigger();
    EXPECT_EQ(f->AenderungenOffen, 0);
    EXPECT_EQ(f->InitialDirSaveTrack, Ordner.Pfad + "/");
    EXPECT_EQ(f->Ablauf().SpeichernFilterindex, 1);
    ASSERT_EQ(D.Erzeugt, std::vector<std::string>{Ordner / "Ziel.trk"});
    AUFZEICHNUNG s;
    TRACKKONVERTIERUNG K(s);
    TRACKPUNKTLISTE l;
    WEGPUNKTLISTE w;
    std::int32_t T, W, P;
    VORHANDEN v;
    ASSERT_EQ(K.KompassTrackLesen(l, T, w, W, Ordner / "Ziel.trk", v, P, 0), 0);
    ASSERT_EQ(l[0].AnzahlTrackpunkte, BeispielPunkte);
    EXPECT_NEAR(l[1].Breitengrad, 12.25, 1e-9);
}

TEST_F(Hauptfenster, UnlesbareZelleVerhindertTeilweisesSpeichern) {
    auto f = Starten();
    Laden(*f, Kopie("Tour.trk"));
    f->StringGrid_Trackpunkte->SetCell(TP::Hoehe, 100, "hoch");
    D.Auswahlen.push_back({{Ordner / "Ziel"}, 1});
    f->mnuTrackSpeichern->trigger();
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Text, "Fehler im Datenformat");
    EXPECT_TRUE(D.Erzeugt.empty());
    EXPECT_FALSE(std::filesystem::exists(Ordner / "Ziel.trk"));
}

TEST_F(Hauptfenster, EinfuegenUnterDerMarkiertenZeile) {
    auto f = Starten();
    Laden(*f, Kopie("a.trk"));
    StringGrid& g = *f->StringGrid_Trackpunkte;
    std::string Zeile3 = std::string(g.ZelleUtf8(TP::Breite, 3));
    g.SetCurrent(TP::Breite, 2);
    D.Auswahlen.push_back({{Kopie("b.trk")}, 1});
    f->TrackdateiEinfuegen(false);
    EXPECT_TRUE(D.Meldungen_.empty());
    ASSERT_EQ(g.RowCount(), 2 * BeispielPunkte + 1);
    EXPECT_EQ(g.ZelleUtf8(TP::Name, 3), "Track 1");
    EXPECT_EQ(g.ZelleUtf8(TP::Breite, 3 + BeispielPunkte), Zeile3);
    EXPECT_EQ(g.ZelleUtf8(TP::Index, 3 + BeispielPunkte), std::to_string(3 + BeispielPunkte));
    EXPECT_EQ(f->Statustext(0), "Datei: a.trk"); // Statusleiste bleibt
    EXPECT_EQ(f->AenderungenOffen, 1);
    EXPECT_TRUE(f->mnuTrackSpeichern->isEnabled());
    // Zurückgeschrieben sind es zwei Tracks.
    EXPECT_TRUE(f->TrackpunkteZurueckschreiben());
    EXPECT_EQ(f->Ablauf().AnzahlTracks, 2);
    EXPECT_EQ(f->Ablauf().Trackpunkte[0].AnzahlTrackpunkte, 2);
    EXPECT_EQ(f->Ablauf().Trackpunkte[1].AnzahlTrackpunkte, BeispielPunkte * 2 - 2);
}

TEST_F(Hauptfenster, FehlgeschlagenesEinfuegenBehaeltTabelleUndSpeichern) {
    auto f = Starten();
    Laden(*f, Kopie("a.trk"));
    std::string Schlecht = Ordner / "kaputt.trk";
    DateiAnlegen(Schlecht, std::string(16, '\xFF'));
    D.Auswahlen.push_back({{Schlecht}, 2});
    f->TrackdateiEinfuegen(true);
    EXPECT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(f->StringGrid_Trackpunkte->RowCount(), BeispielPunkte + 1);
    EXPECT_EQ(f->GroupBox_TrackpunktEditor->title(), " Trackpunkt Editor - a.trk ");
    EXPECT_EQ(f->Statustext(0), "Datei: a.trk");
    EXPECT_TRUE(f->mnuTrackSpeichern->isEnabled());
    // Die Punkte kommen beim Speichern aus der Tabelle, nicht aus der geleerten Liste.
    EXPECT_TRUE(f->TrackpunkteZurueckschreiben());
    EXPECT_EQ(f->Ablauf().Trackpunkte[0].AnzahlTrackpunkte, BeispielPunkte);
}

// ---- Befehlszeile ----

TEST_F(Hauptfenster, BefehlszeileKonvertiertMitWartefensterUndEndet) {
    std::string Quelle = Kopie("Tour.trk");
    auto f = Starten({Quelle, "/kom"});
    QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->Ablauf().AutomatikModus, 1);
    EXPECT_TRUE(f->Timer1_ButtonClick.isActive());
    SICHTBAR Warte;
    f->frmWarten->installEventFilter(&Warte);
    ASSERT_TRUE(Ende.wait(5000));
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_TRUE(D.Dateidialoge.empty());
    EXPECT_EQ(D.Erzeugt, std::vector<std::string>{Ordner / "Tour_1.trk"});
    EXPECT_EQ(DateiInhalt(Ordner / "Tour_1.trk"), DateiInhalt(Quelle));
    EXPECT_FALSE(f->isVisible());
    // Die Einstellungen merken Quell- und Zielordner und den Zielfilter.
    std::string Datei = EinstellungsdateiPfad();
    EXPECT_EQ(EinstellungLesen(Datei, "InitialDirOpenTrack"), Ordner.Pfad + "/");
    EXPECT_EQ(EinstellungLesen(Datei, "InitialDirSaveTrack"), Ordner.Pfad + "/");
    EXPECT_EQ(EinstellungLesen(Datei, "InitialDefaultExtDirSaveTrack"), "1");
    Warten(150);
    EXPECT_GE(Warte.Gezeigt, 1);
    EXPECT_FALSE(f->frmWarten->isVisible());
}

TEST_F(Hauptfenster, BefehlszeileOhneQuelldateiEndetSofort) {
    auto f = Starten({Ordner / "fehlt.trk", "/GPX"});
    QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
    EXPECT_TRUE(f->Timer1_Close.isActive());
    ASSERT_TRUE(Ende.wait(5000));
    EXPECT_TRUE(D.Meldungen_.empty());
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
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"kaputt.trk"});
}

TEST_F(Hauptfenster, BefehlszeileOhnePunkteEndetOhneSchreiben) {
    std::string Leer = Ordner / "leer.trk";
    DateiAnlegen(Leer, "");
    auto f = Starten({Leer, "/KOM"});
    QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
    ASSERT_TRUE(Ende.wait(5000));
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"leer.trk"});
}

TEST_F(Hauptfenster, NurDateiOeffnetFensterUndLaedt) {
    std::string Quelle = Kopie("Tour.trk");
    auto f = Starten({Quelle, "/XYZ"}); // unbekannter Schalter: wie nur die Datei
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Ablauf().AutomatikModus, 0);
    Warten(300);
    EXPECT_EQ(f->Statustext(0), "Datei: Tour.trk");
    EXPECT_TRUE(D.Dateidialoge.empty());
    EXPECT_TRUE(f->isVisible());
}

} // namespace

namespace {
TEST_F(Hauptfenster, OrdnerMitUmlautUndKommaKommtUnveraendertZurueck) {
    std::string Unterordner = Ordner / "Touren, Hütte \"alt\"";
    std::filesystem::create_directory(Unterordner);
    std::string Datei = Unterordner + "/Weg.trk";
    std::filesystem::copy_file(Beispiel, Datei);
    {
        auto f = Starten();
        Laden(*f, Datei);
        f->close();
    }
    auto g = Starten();
    EXPECT_EQ(g->InitialDirOpenTrack, Unterordner + "/");
}
} // namespace
