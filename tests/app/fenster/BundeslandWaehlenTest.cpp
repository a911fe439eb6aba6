// Der Dialog der Kartenwahl vor dem Schreiben eines Overlays: Vorgaben bei
// jedem Zeigen, die OK-Regel, Overlay ohne Kartenbezug, Enter in der Liste,
// fehlende Kartendateien, die automatische Kartensuche, Abbruch (Abgelehnt, keine
// Datei) und der Befehlszeilenweg mit und ohne /SILENT.
#include "Hilfen.h"
#include "app/Einstellungsdatei.h"
#include "app/Pistrano_.h"
#include "app/fenster/Dialoglage.h"
#include "core/Programm.h"
#include "core/Zeichensatz.h"
#include "overlay/BundeslandWaehlen_.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/Warten.h"
#include "shell/Kontextmenue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Each test copies this sample track into its own temporary folder with Kopie, so the sample
// itself is only ever read.
const std::string Beispiel = PISTRANO_BEISPIELE "/partnachklamm.trk";

// Zählt, wie oft ein Fenster gezeigt wurde.
class ZEIGEZAEHLER : public QObject {
public:
    // Counts Show events on the watched widget; the tests compare the count before and after a
    // step to see whether a window appeared.
    int Gezeigt = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++Gezeigt;
        // Returning false lets the event go on to the widget, so the counter only watches and does
        // not change how the window shows.
        return false;
    }
};

// Each test gets a fresh settings folder, its own source and map folders, and the scripted dialogs
// D, which record messages (Meldungen_) and created files (Erzeugt) and answer file dialogs from
// Auswahlen.
class Kartenwahl : public ::testing::Test {
protected:
    void SetUp() override {
        // Removing the whole settings folder keeps stored choices from one test out of the next,
        // so the dialog defaults checked below hold in every test.
        std::filesystem::remove_all(std::filesystem::path(EinstellungsdateiPfad()).parent_path());
        // Die Frage des ersten Starts nach dem Kontextmenü ist hier kein Thema.
        ErstenStartVermerken(Programm::Titel);
        // Lines are name|label, and lines starting with # are left out. The expected list in
        // JedesZeigenBeginntMitDenVorgaben has an empty first row and no Hessen, and the escaped
        // bytes come out as the umlaut labels shown there.
        DateiAnlegen(Kartenordner / "mapname.dll",
                     "# Kartenliste\r\nBayern|Bayern - TK 1:25.000\r\n#Hessen|Hessen\r\n"
                     "Thueringen|Th\xFCringen - DTK\r\nOesterreich|\xD6sterreich\r\n");
        // Bounds are given as north, south, east, west. For Garmisch at 47.49 N, 11.1 E, Bayern
        // (47.2–50.6, 8.9–13.9), Alpen (46–48, 6–14) and Österreich (46.3–49.1, 9.5–17.2) all
        // contain the point.
        DateiAnlegen(Kartenordner / "MapZones.dll",
                     "# Name|Nord|Sued|Ost|West\r\nBayern|50.6|47.2|13.9|8.9\r\n"
                     "Alpen|48.0|46.0|14.0|6.0\r\n\xD6sterreich|49.1|46.3|17.2|9.5\r\n");
    }
    // Passes the command-line parameters to the main window and points its map dialog at the
    // fixture files instead of its own defaults.
    std::unique_ptr<TfrmMain> Starten(const std::vector<std::string>& Parameter = {}) {
        auto f = std::make_unique<TfrmMain>(Parameter, D);
        f->frmBundeslandWaehlen->Kartenlistendatei = Kartenordner / "mapname.dll";
        f->frmBundeslandWaehlen->Kartengrenzendatei = Kartenordner / "MapZones.dll";
        return f;
    }
    // Collects the item texts in order, so a test can compare a whole list in one assertion.
    static std::vector<std::string> Eintraege(const QComboBox* c) {
        std::vector<std::string> t;
        for (int i = 0; i < c->count(); ++i)
            t.push_back(c->itemText(i).toStdString());
        return t;
    }
    // Wählen wie mit der Maus: die Zeile der Liste.
    static void Waehlen(TfrmBundeslandWaehlen& d, int Zeile) {
        // Row 0 is the empty row. The labels follow in file order, skipping commented lines: 1
        // Bayern, 2 Thüringen, 3 Österreich.
        d.cbxKartenNamen->setCurrentIndex(Zeile);
    }
    // Tippen in das Feld der Liste (ersetzt den Text).
    static void Tippen(TfrmBundeslandWaehlen& d, const QString& Text) {
        // Setting the edit text does not add an item; EnterInDerListeWirktWieOk checks that the
        // count stays 4.
        d.cbxKartenNamen->setEditText(Text);
    }
    // Sobald der Dialog steht, Bedienen(d) ausführen (der Schreiber wartet
    // derweil in Warten()).
    void Sobald(TfrmMain& f, std::function<void(TfrmBundeslandWaehlen&)> Bedienen) {
        // The save call blocks in a modal wait, so the dialog can only be operated from a timer.
        // Because the timer's parent is the main window, it goes away with the window if the
        // dialog never shows.
        auto* t = new QTimer(&f);
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, &f, [t, &f, Bedienen] {
            // Until the dialog is visible, each 10 ms tick does nothing and the timer keeps
            // running.
            if (!f.frmBundeslandWaehlen->isVisible()) return;
            // Stopping before Bedienen runs means one Sobald serves exactly one showing; a later
            // save in the same test would otherwise trigger the old handler again.
            t->stop();
            t->deleteLater();
            Bedienen(*f.frmBundeslandWaehlen);
        });
        t->start();
    }
    // With default options, copy_file fails if the target already exists, so each name may be
    // copied only once per test.
    std::string Kopie(const std::string& Name) {
        std::string Ziel = Ordner / Name;
        std::filesystem::copy_file(Beispiel, Ziel);
        return Ziel;
    }
    // Speichern als Overlay über den Speicherdialog.
    void AlsOverlaySpeichern(TfrmMain& f, const std::string& Ziel) {
        int Zeile = 0;
        for (const auto& z : f.Ablauf().Zielformate)
            if (z.Schalter == "/OVL") Zeile = z.Index;
        D.Auswahlen.push_back({{Ziel}, Zeile + 1});
        f.TrackdateiSpeichernClick();
    }
    SKRIPT_DIALOGE D;
    TEMPORDNER Ordner;       // Quelle und Ziele
    TEMPORDNER Kartenordner; // mapname.dll und MapZones.dll
};

// Checks the fixed texts and the values a run without the dialog would use, before the dialog is
// ever shown.
TEST_F(Kartenwahl, AufbauTexteUndHinweise) {
    auto f = Starten();
    TfrmBundeslandWaehlen& d = *f->frmBundeslandWaehlen;
    // The run reaches the map choice through its KARTENWAHL pointer, which must be this dialog
    // itself.
    EXPECT_EQ(f->Ablauf().Kartenwahl, static_cast<KARTENWAHL*>(&d));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), "Bundesland / Karte wählen");
    EXPECT_EQ(d.cmdKarteSuchen->text(), "Auto. &Kartensuche");
    EXPECT_EQ(d.chkOhneKartenbezug->text(), "Overlay o&hne Kartenbezug erstellen");
    EXPECT_EQ(d.cmdOK->text(), "&OK");
    EXPECT_EQ(d.cmdAbbrechen->text(), "&Abbrechen");
    EXPECT_EQ(d.cbxKartenNamen->toolTip().toStdString(),
              "Wählen Sie hier bitte die passende Karte zum Track.\n\nWenn Ihnen der gewünschte "
              "Kartenname bekannt ist,\ndieser sich aber nicht in der Liste befindet,können\nSie "
              "ihn hier auch manuell eingeben.\nAchten Sie dabei bitte auf die exakte "
              "Schreibweise.");
    EXPECT_EQ(d.chkOhneKartenbezug->toolTip().toStdString(),
              "Aktivieren Sie diese Checkbox bitte nur, wenn Sie das Overlay\nohne Kartenbezug "
              "erstellen wollen.\nDas Overlay kann dann im GeoGrid-Viewer nur über das "
              "Hauptmenü\n\"Datei ==> Overlay laden\" geladen werden.\nDie Karte in der das "
              "Overlay angezeigt werden soll, muss dann\nebenfalls manuell gesucht und geladen "
              "werden.");
    EXPECT_EQ(d.lblInformation->text().toStdString(),
              "Damit das Overlay für den GeoGrid-Viewer korrekt funktioniert,\ngeben Sie bitte "
              "das Bundesland ( bzw. Karte ) an, in dem der Track\nursprünglich aufgezeichnet "
              "wurde und später auch wieder angezeigt\nwerden soll. Mit falscher Angabe des "
              "Bundeslandes wird das Overlay\nim GeoGrid-Viewer nicht korrekt "
              "funktionieren.\nBei unbekannter Karte aktivieren Sie bitte die "
              "Checkbox\n\"Overlay ohne Kartenbezug erstellen\".\n\nAndere Programme werten "
              "diesen Parameter in der Regel nicht aus.");
    EXPECT_EQ(Eintraege(d.cbxLinienFarbe),
              (std::vector<std::string>{"Rot", "Grün", "Blau", "Gelb"}));
    EXPECT_EQ(d.cbxLinienFarbe->currentText(), "Blau");
    std::vector<std::string> Dicken;
    for (int i = 1; i <= 16; ++i)
        Dicken.push_back(std::to_string(i));
    EXPECT_EQ(Eintraege(d.cbxLinienDicke), Dicken);
    EXPECT_EQ(d.cbxLinienDicke->currentText(), "3");
    EXPECT_TRUE(d.cbxLinienDicke->isEditable());
    EXPECT_TRUE(d.cbxKartenNamen->isEditable());
    // Ohne Zeigen gelten die Vorgaben (Befehlszeile mit /SILENT).
    EXPECT_EQ(d.Farbposition, 2);
    EXPECT_EQ(d.Liniendicke, "3");
    EXPECT_EQ(d.Kartenname, "");
}

// Two rounds: everything changed and then cancelled in round 0 must be back at its default when
// round 1 shows the dialog.
TEST_F(Kartenwahl, JedesZeigenBeginntMitDenVorgaben) {
    auto f = Starten();
    TfrmBundeslandWaehlen& d = *f->frmBundeslandWaehlen;
    for (int Runde = 0; Runde < 2; ++Runde) {
        SCOPED_TRACE(Runde);
        // Resetting the result first means the check at the end of each round sees the Abgebrochen
        // set by that round's cancel, not by the previous one.
        d.Ergebnis = KARTENWAHL::ERGEBNIS::Ausstehend;
        d.Zeigen("Tour.ovl");
        ModalMittigUeber(d, *f);
        EXPECT_EQ(Eintraege(d.cbxKartenNamen),
                  (std::vector<std::string>{"", "Bayern - TK 1:25.000", "Thüringen - DTK",
                                            "Österreich"}));
        EXPECT_EQ(d.cbxKartenNamen->currentIndex(), 0);
        EXPECT_EQ(d.cbxKartenNamen->currentText(), "");
        EXPECT_TRUE(d.cbxKartenNamen->isEnabled());
        EXPECT_EQ(d.lblNameTrack->text(), "Tour.ovl");
        EXPECT_EQ(d.cbxLinienFarbe->currentText(), "Blau");
        EXPECT_EQ(d.cbxLinienDicke->currentText(), "3");
        EXPECT_FALSE(d.chkOhneKartenbezug->isChecked());
        // OK stays off while neither a map nor the checkbox is chosen.
        EXPECT_FALSE(d.cmdOK->isEnabled());
        EXPECT_EQ(d.Kartenname, "");
        // Alles verstellen, dann abbrechen.
        Waehlen(d, 2);
        d.cbxLinienFarbe->setCurrentIndex(0);
        d.cbxLinienDicke->setEditText("7");
        d.chkOhneKartenbezug->click();
        d.cmdAbbrechen->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(d.Ergebnis, KARTENWAHL::ERGEBNIS::Abgebrochen);
    }
    // Cancelling the dialog shows no message.
    EXPECT_TRUE(D.Meldungen_.empty());
}

TEST_F(Kartenwahl, OkRegelUndOverlayOhneKartenbezug) {
    auto f = Starten();
    TfrmBundeslandWaehlen& d = *f->frmBundeslandWaehlen;
    d.Zeigen("Tour.ovl");
    struct SCHRITT {
        const char* Was;
        std::function<void()> Tun;
        bool OkFrei;
        std::string Kartenname;
        bool ListeFrei;
    };
    // Each step acts and then checks the OK state, the stored map name and whether the list is
    // enabled. With Bayern chosen, the checkbox clears the name and unchecking brings back
    // "Bayern"; choosing the empty row turns OK off but keeps "Thueringen"; a typed label such as
    // Österreich becomes its name Oesterreich.
    const std::vector<SCHRITT> Schritte = {
        {"nichts gewählt", [] {}, false, "", true},
        {"Haken ohne Wahl", [&] { d.chkOhneKartenbezug->click(); }, true, "", false},
        {"Haken weg", [&] { d.chkOhneKartenbezug->click(); }, false, "", true},
        // Der Kartenname, nicht die Bezeichnung.
        {"Bayern gewählt", [&] { Waehlen(d, 1); }, true, "Bayern", true},
        {"Haken", [&] { d.chkOhneKartenbezug->click(); }, true, "", false},
        {"Haken weg", [&] { d.chkOhneKartenbezug->click(); }, true, "Bayern", true},
        {"Thüringen", [&] { Waehlen(d, 2); }, true, "Thueringen", true},
        {"leere Zeile", [&] { Waehlen(d, 0); }, false, "Thueringen", true},
        {"getippt", [&] { Tippen(d, QString::fromUtf8("Karte Sachsen-Anhalt")); }, true,
         "Karte Sachsen-Anhalt", true},
        {"getippt mit Umlaut", [&] { Tippen(d, QString::fromUtf8("Würzburg")); }, true,
         "W\xFCrzburg", true},
        {"Bezeichnung getippt", [&] { Tippen(d, QString::fromUtf8("Österreich")); }, true,
         "Oesterreich", true},
        {"Text gelöscht", [&] { Tippen(d, QString()); }, false, "Oesterreich", true},
    };
    for (const SCHRITT& s : Schritte) {
        SCOPED_TRACE(s.Was);
        s.Tun();
        EXPECT_EQ(d.cmdOK->isEnabled(), s.OkFrei);
        EXPECT_EQ(d.Kartenname, s.Kartenname);
        EXPECT_EQ(d.cbxKartenNamen->isEnabled(), s.ListeFrei);
    }
    // Mit Haken und Liste: OK schreibt ohne Kartenbezug, mit Farbe und Dicke.
    Waehlen(d, 1);
    d.chkOhneKartenbezug->click();
    d.cbxLinienFarbe->setCurrentIndex(0);
    d.cbxLinienDicke->setCurrentIndex(4);
    d.cmdOK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Ergebnis, KARTENWAHL::ERGEBNIS::Ok);
    EXPECT_EQ(d.Kartenname, "");
    EXPECT_EQ(d.Farbposition, 0);
    EXPECT_EQ(d.Liniendicke, "5");
}

TEST_F(Kartenwahl, ListeUndAufklapplisteZeigenDieLaengsteBezeichnungGanz) {
    const QString Lang = QString::fromUtf8("Thüringen - Topographische Karte 1:25.000 (DTK25) "
                                           "des Landesamts");
    // Bayern, K0 to K29, then the long label: 32 lines, plus the empty row that makes 33 rows.
    // That is enough to force a scroll bar in the drop-down.
    std::string Liste = "Bayern|Bayern\r\n";
    for (int i = 0; i < 30; ++i) // mehr, als die Aufklappliste ohne Rollen zeigt
        Liste += "K" + std::to_string(i) + "|Karte " + std::to_string(i) + "\r\n";
    // The list file is written in the single-byte encoding the dialog reads, so the UTF-8 label is
    // converted first.
    Liste += "Thueringen|" + Utf8ZuWin1252(Lang.toStdString()) + "\r\n";
    DateiAnlegen(Kartenordner / "mapname.dll", Liste);
    auto f = Starten();
    TfrmBundeslandWaehlen& d = *f->frmBundeslandWaehlen;
    d.Zeigen("Tour.ovl");
    // The pixel width of the longest label in the list's own font is the measure for both checks
    // below.
    const int Text = d.cbxKartenNamen->fontMetrics().horizontalAdvance(Lang);
    Waehlen(d, d.cbxKartenNamen->count() - 1);
    ASSERT_EQ(d.cbxKartenNamen->currentText(), Lang);
    // Das Textfeld fasst sie samt seinem Rand (2 Punkte je Seite).
    EXPECT_GE(d.cbxKartenNamen->lineEdit()->width(), Text + 4);
    // The dialog's size equals its size hint, so it has grown to fit the wider list.
    EXPECT_EQ(d.size(), d.sizeHint()); // der Dialog wächst mit
    d.cbxKartenNamen->showPopup();
    const QAbstractItemView& v = *d.cbxKartenNamen->view();
    ASSERT_TRUE(v.isVisible());
    EXPECT_TRUE(v.verticalScrollBar()->isVisible());
    const QRect Zeile = v.visualRect(v.model()->index(d.cbxKartenNamen->count() - 1, 0));
    // The row must be at least as wide as the text and as the column hint, so the scroll bar takes
    // no room from the label.
    EXPECT_GE(Zeile.width(), Text);
    EXPECT_GE(Zeile.width(), v.sizeHintForColumn(0)); // nichts ausgelassen
    d.cbxKartenNamen->hidePopup();
    d.close();
}

// Enter with empty text does nothing and the result stays Ausstehend. "Hessen" is commented out in
// the list file, yet typing it and pressing Enter accepts it like OK.
TEST_F(Kartenwahl, EnterInDerListeWirktWieOk) {
    auto f = Starten();
    TfrmBundeslandWaehlen& d = *f->frmBundeslandWaehlen;
    d.Ergebnis = KARTENWAHL::ERGEBNIS::Ausstehend;
    d.Zeigen("Tour.ovl");
    QTest::keyClick(d.cbxKartenNamen->lineEdit(), Qt::Key_Return); // leer: nichts
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Ergebnis, KARTENWAHL::ERGEBNIS::Ausstehend);
    Tippen(d, "Hessen");
    QTest::keyClick(d.cbxKartenNamen->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Ergebnis, KARTENWAHL::ERGEBNIS::Ok);
    EXPECT_EQ(d.Kartenname, "Hessen");
    EXPECT_EQ(d.cbxKartenNamen->count(), 4); // Getipptes kommt nicht in die Liste
}

// Each case points the list at andere.dll in the source folder: in the first case that file is
// never created, in the second it holds only comments.
TEST_F(Kartenwahl, FehlendeOderLeereKartenliste) {
    struct FALL {
        const char* Was;
        const char* Inhalt; // nullptr: Datei fehlt
        const char* Text;
    };
    const FALL Faelle[] = {
        {"fehlt", nullptr,
         "Die Datei \"mapname.dll\" konnte nicht gefunden werden. Es können somit keine "
         "Kartennamen\nzum Konvertieren für Overlay-Dateien ausgewählt werden."},
        {"nur Kommentare", "# nichts\r\n# da\r\n",
         "Die Datei \"mapname.dll\" enthält keine gültigen Kartennamen-Informationen. Es können "
         "somit keine Kartennamen\nzum Konvertieren für Overlay-Dateien ausgewählt werden."},
    };
    for (const FALL& Fall : Faelle) {
        SCOPED_TRACE(Fall.Was);
        // D is shared by both cases, so its messages are cleared before each case.
        D.Meldungen_.clear();
        auto f = Starten();
        TfrmBundeslandWaehlen& d = *f->frmBundeslandWaehlen;
        d.Kartenlistendatei = Ordner / "andere.dll";
        if (Fall.Inhalt != nullptr) DateiAnlegen(d.Kartenlistendatei, Fall.Inhalt);
        d.Zeigen("Tour.ovl");
        ASSERT_EQ(D.Meldungen_.size(), 1u);
        EXPECT_EQ(D.Meldungen_[0].Titel, "Fehler");
        EXPECT_EQ(D.Meldungen_[0].Text, Fall.Text);
        EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Fehler);
        // After the error the list is fully empty, without even the empty first row.
        EXPECT_EQ(d.cbxKartenNamen->count(), 0);
        EXPECT_TRUE(d.isVisible());
        // Tippen oder ohne Kartenbezug geht weiter.
        EXPECT_FALSE(d.cmdOK->isEnabled());
        Tippen(d, "Bayern");
        EXPECT_TRUE(d.cmdOK->isEnabled());
        EXPECT_EQ(d.Kartenname, "Bayern");
        d.close();
    }
}

TEST_F(Kartenwahl, AutomatischeKartensucheInformiertNurUndWaehltNichts) {
    auto f = Starten();
    TfrmBundeslandWaehlen& d = *f->frmBundeslandWaehlen;
    ABLAUF& A = f->Ablauf();
    // Sets up two points with the first at the given position. The KOORDINATEN initializer takes
    // the longitude first, then the latitude.
    auto ErsterPunkt = [&](double Breite, double Laenge) {
        A.Trackpunkte.assign(2, KOORDINATEN{});
        A.Trackpunkte[0] = {Laenge, Breite, 0, {}, {}};
        A.Trackpunkte.Tracktabelle = {{2, ""}};
        A.AnzahlTracks = 1;
    };
    struct FALL {
        const char* Was;
        std::function<void()> Vorbereiten;
        std::vector<std::pair<std::string, std::string>> Meldungen; // Titel, Text
    };
    const std::string KeinTreffer = "Dieser Track konnte keiner bekannten Karte zugeordnet werden.";
    const std::string Kopf = "Der eingelesene Track befindet sich vermutlich auf einer der "
                             "folgenden Karten:       \n\n\n";
    // On the north edge at 50.6, 10.0, only Bayern matches, because its bound is inclusive and
    // 50.6 lies north of Alpen (48.0) and Österreich (49.1). Madrid lies outside every zone.
    const FALL Faelle[] = {
        {"Garmisch: drei Karten",
         [&] { ErsterPunkt(47.49, 11.1); },
         {{"Information", Kopf + "Bayern\nAlpen\nÖsterreich\n"}}},
        // Genau auf dem Rand zählt.
        {"Nordrand Bayern",
         [&] { ErsterPunkt(50.6, 10.0); },
         {{"Information", Kopf + "Bayern\n\n\n"}}},
        {"Madrid", [&] { ErsterPunkt(40.4, -3.7); }, {{"Information", KeinTreffer}}},
        {"ohne Trackpunkte",
         [&] {
             A.Trackpunkte.clear();
             A.AnzahlTracks = 0;
             // The boundary file is missing here, yet no warning appears, which shows that without
             // a track point the file is not opened.
             d.Kartengrenzendatei = Ordner / "fehlt.dll"; // ohne Punkt keine Suche
         },
         {{"Information", KeinTreffer}}},
        {"ohne MapZones.dll",
         [&] {
             ErsterPunkt(47.49, 11.1);
             d.Kartengrenzendatei = Ordner / "fehlt.dll";
         },
         {{"Pistrano - ACHTUNG", "Die Datei \"fehlt.dll\", welche die Kartengrenzen-Informationen "
                                 "enthält,\nkonnte nicht geöffnet werden."},
          {"Information", KeinTreffer}}},
    };
    // The dialog stays open across all cases. After each search it must still show the empty row
    // with OK off, because the search only reports.
    d.Zeigen("Tour.ovl");
    for (const FALL& Fall : Faelle) {
        SCOPED_TRACE(Fall.Was);
        D.Meldungen_.clear();
        Fall.Vorbereiten();
        d.cmdKarteSuchen->click();
        ASSERT_EQ(D.Meldungen_.size(), Fall.Meldungen.size());
        for (std::size_t i = 0; i < Fall.Meldungen.size(); ++i) {
            EXPECT_EQ(D.Meldungen_[i].Titel, Fall.Meldungen[i].first);
            EXPECT_EQ(D.Meldungen_[i].Text, Fall.Meldungen[i].second);
        }
        EXPECT_EQ(D.Meldungen_.back().Art, Symbol::Information);
        // Die Suche wählt keine Karte.
        EXPECT_EQ(d.cbxKartenNamen->currentIndex(), 0);
        EXPECT_EQ(d.cbxKartenNamen->currentText(), "");
        EXPECT_FALSE(d.cmdOK->isEnabled());
        EXPECT_EQ(d.Kartenname, "");
        EXPECT_TRUE(d.isVisible());
    }
    d.close();
}

// Loads a copy first so there is a track to save. Sobald is set up before each save, because the
// save call only returns after the dialog has closed.
TEST_F(Kartenwahl, AbbrechenBeimSpeichernGibt99UndKeineDatei) {
    auto f = Starten();
    D.Auswahlen.push_back({{Kopie("Tour.trk")}, 1});
    f->mnuTrackLaden->trigger();
    ASSERT_EQ(f->Statustext(0), "Datei: Tour.trk");
    bool WarGesperrt = false;
    Sobald(*f, [&](TfrmBundeslandWaehlen& d) {
        // The dialog must be the active modal window, with the main window as its parent.
        WarGesperrt = QApplication::activeModalWidget() == &d && d.parentWidget() == f.get();
        EXPECT_EQ(d.lblNameTrack->text(), "Ziel.ovl");
        Waehlen(d, 1);
        d.cmdAbbrechen->click();
    });
    AlsOverlaySpeichern(*f, Ordner / "Ziel.ovl");
    EXPECT_TRUE(WarGesperrt);
    EXPECT_EQ(f->Ablauf().Schreibergebnis, Ergebnis::Abgelehnt);
    // A cancelled choice writes nothing: the folder still holds only the source track.
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"Tour.trk"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(D.Meldungen_.empty());

    // Dasselbe über den Fensterrahmen; dann mit OK: Karte, Farbe, Dicke im Overlay.
    Sobald(*f, [](TfrmBundeslandWaehlen& d) { d.close(); });
    AlsOverlaySpeichern(*f, Ordner / "Ziel.ovl");
    EXPECT_EQ(f->Ablauf().Schreibergebnis, Ergebnis::Abgelehnt);
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"Tour.trk"});
    // Choosing Rot and 5 must appear in the overlay as Col=1 and Size=105. The silent run's
    // defaults, Blau and 3, appear as Col=3 and Size=103.
    Sobald(*f, [](TfrmBundeslandWaehlen& d) {
        Waehlen(d, 1);
        d.cbxLinienFarbe->setCurrentIndex(0);
        d.cbxLinienDicke->setEditText("5");
        d.cmdOK->click();
    });
    AlsOverlaySpeichern(*f, Ordner / "Ziel.ovl");
    EXPECT_EQ(f->Ablauf().Schreibergebnis, Ergebnis::Erfolg);
    const std::string Ovl = DateiInhalt(Ordner / "Ziel.ovl");
    EXPECT_NE(Ovl.find("\r\nMapName=Bayern\r\n"), std::string::npos);
    EXPECT_NE(Ovl.find("\r\nCol=1\r\nZoom=1\r\nSize=105\r\n"), std::string::npos);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// With /SILENT the dialog is never shown. The overlay is written next to the source with the
// defaults, so MapName stays empty.
TEST_F(Kartenwahl, BefehlszeileOvlSilentSchreibtOhneDialog) {
    std::string Quelle = Kopie("Tour.trk");
    auto f = Starten({Quelle, "/OVL", "/SILENT"});
    ZEIGEZAEHLER Dialog;
    f->frmBundeslandWaehlen->installEventFilter(&Dialog);
    QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
    EXPECT_EQ(f->Ablauf().StillModus, 1);
    // Waits up to five seconds for the window to report the end of the command-line run.
    ASSERT_TRUE(Ende.wait(5000));
    EXPECT_EQ(Dialog.Gezeigt, 0);
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(D.Erzeugt, std::vector<std::string>{Ordner / "Tour.ovl"});
    const std::string Ovl = DateiInhalt(Ordner / "Tour.ovl");
    EXPECT_NE(Ovl.find("\r\nMapName=\r\n"), std::string::npos);
    EXPECT_NE(Ovl.find("\r\nCol=3\r\nZoom=1\r\nSize=103\r\n"), std::string::npos);
}

// Without /SILENT the dialog appears instead of the wait window. Choosing row 3 (Österreich) must
// produce MapName=Oesterreich.
TEST_F(Kartenwahl, BefehlszeileOvlZeigtDenDialogStattDesWartefensters) {
    std::string Quelle = Kopie("Tour.trk");
    auto f = Starten({Quelle, "/OVL"});
    QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
    EXPECT_EQ(f->Ablauf().StillModus, 0);
    bool WarteVerborgen = false;
    ZEIGEZAEHLER Warte;
    f->frmWarten->installEventFilter(&Warte);
    int WarteVorher = -1;
    Sobald(*f, [&](TfrmBundeslandWaehlen& d) {
        // Das Hauptfenster ist verborgen und lädt noch; der Dialog ist bedienbar.
        ModalMittigUeber(d, *f);
        WarteVerborgen = !f->frmWarten->isVisible();
        // The show count taken while the dialog is up lets the later check prove that the wait
        // window was shown again afterwards.
        WarteVorher = Warte.Gezeigt;
        Waehlen(d, 3);
        d.cmdOK->click();
    });
    ASSERT_TRUE(Ende.wait(5000));
    EXPECT_TRUE(WarteVerborgen);
    EXPECT_GT(Warte.Gezeigt, WarteVorher); // nach dem Dialog wieder da
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(D.Erzeugt, std::vector<std::string>{Ordner / "Tour.ovl"});
    EXPECT_NE(DateiInhalt(Ordner / "Tour.ovl").find("\r\nMapName=Oesterreich\r\n"),
              std::string::npos);
}

} // namespace
