// Die Trackinfo (Bericht der Engine im Fenster, bei jedem Zeigen neu) und das
// Hilfe-Menü (Über..., Anleitung).
#include "analysis/TrackInfo.h"
#include "Hilfen.h"
#include "ablauf/Ablauf.h"
#include "analysis/Trackinfobericht.h"
#include "app/Einstellungsdatei.h"
#include "app/Pistrano_.h"
#include "app/fenster/Dialoglage.h"
#include "core/Programm.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Trackpunkteditor.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"
#include "shell/About.h"
#include "shell/Kontextmenue.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Joins the lines with a newline between each pair and none at the end, so {"a", "b"} becomes
// "a\nb" and an empty vector gives an empty string. This matches the window text built from the
// engine's report lines.
QString Verbunden(const std::vector<std::string>& Zeilen) {
    std::string t;
    for (std::size_t i = 0; i < Zeilen.size(); ++i)
        t += (i ? "\n" : "") + Zeilen[i];
    return QString::fromStdString(t);
}

// Each test gets a new main window. Its dialogs run through the scripted D, so nothing blocks, and
// any message shown ends up in D.Meldungen_.
class Hilfsfenster : public ::testing::Test {
protected:
    void SetUp() override {
        // Removes the whole settings folder before the window is built, so no settings from an
        // earlier test carry over.
        std::filesystem::remove_all(std::filesystem::path(EinstellungsdateiPfad()).parent_path());
        // Die Frage des ersten Starts nach dem Kontextmenü ist hier kein Thema.
        ErstenStartVermerken(Programm::Titel);
        // The window starts with no file arguments. D is declared before f, so the window is
        // destroyed before the dialogs it was given.
        f = std::make_unique<TfrmMain>(std::vector<std::string>{}, D);
        // Handles the events queued while the window was built, before the test starts clicking or
        // reading.
        QApplication::processEvents();
    }
    // Builds the expected report straight from the engine, using the current ABLAUF state. Call it
    // only after the test has set up its data.
    QString Bericht() {
        ABLAUF& A = f->Ablauf();
        return Verbunden(TrackinfoBerichtErstellen(A.Konvertierung, A.Trackpunkte, A.AnzahlTracks,
                                                   A.AnzahlWegpunkte, A.Quelldatei, A.Quellformat));
    }
    SKRIPT_DIALOGE D;
    std::unique_ptr<TfrmMain> f;
};

TEST_F(Hilfsfenster, TrackinfoEinerDateiMitEinemTrack) {
    // Queues one scripted file choice, which the following menu trigger uses up.
    D.Auswahlen.push_back({{PISTRANO_BEISPIELE "/eibsee.nmea"}, 1});
    f->mnuTrackLaden->trigger();
    ASSERT_EQ(f->Ablauf().AnzahlTracks, 1);
    f->TrackinfoZeigen();
    TfrmTrackInfo& t = *f->frmTrackInfo;
    ASSERT_TRUE(t.isVisible());
    EXPECT_EQ(t.windowTitle(), "Trackinfo");
    ModalMittigUeber(t, *f);
    // Das Hauptfenster nimmt solange keinen Klick an: die Seite bleibt.
    QTabBar* Reiter = f->Seiten->tabBar();
    // Takes the centre of tab 1 in main-window coordinates, because mouseClick on the window
    // handle expects positions relative to the window.
    const QPoint Wegpunkte = Reiter->mapTo(f.get(), Reiter->tabRect(1).center());
    // While the track info is open, this click must not switch pages. The same click at the end of
    // the test shows that it works once the dialog is gone.
    QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, Wegpunkte);
    EXPECT_EQ(f->Seiten->currentIndex(), 0);
    // Die Zeilen der Engine; die Kartengrenzen liegen nicht neben dem
    // Testprogramm: die Suche warnt, die Lage ist "---".
    EXPECT_EQ(t.Text(), Bericht());
    EXPECT_TRUE(t.Text().contains("Anzahl Tracks \t\t: 1 Track\n"));
    EXPECT_TRUE(t.Text().contains("Tracklage \t\t: ---"));
    EXPECT_TRUE(t.Text().contains("Trackdatei \t\t: eibsee.nmea"));
    EXPECT_FALSE(D.Meldungen_.empty());
    // Schrift, kein Umbruch, Schreibmarke am Anfang.
    EXPECT_TRUE(t.Bericht->font().bold());
    EXPECT_EQ(t.Bericht->font().pixelSize(), 11);
    EXPECT_EQ(t.Bericht->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_TRUE(t.Bericht->isReadOnly());
    EXPECT_EQ(t.Bericht->textCursor().position(), 0);
    EXPECT_FALSE(t.Bericht->textCursor().hasSelection());
    // Der Bericht passt in die Breite des Fensters, ohne seitlich zu rollen.
    QApplication::processEvents();
    EXPECT_EQ(t.Bericht->horizontalScrollBar()->maximum(), 0);
    t.cmdSchliessen->click();
    EXPECT_FALSE(t.isVisible());
    // No modal widget remains after closing, so the same click now selects page 1.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, Wegpunkte);
    EXPECT_EQ(f->Seiten->currentIndex(), 1);
}

// Builds three tracks by hand instead of loading a file, so the counts are known exactly.
TEST_F(Hilfsfenster, TrackinfoDreierTracksUndNeuerBerichtBeiJedemZeigen) {
    ABLAUF& A = f->Ablauf();
    // 3 + 2 + 4 points make the "9 Trackpunkte" total checked below.
    const int Punkte[3] = {3, 2, 4};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < Punkte[k]; ++i) {
            KOORDINATEN p;
            // Latitude steps by 0.001 over the whole list, not per track. The first point lies at
            // 47.5 and the ninth at 47.508, so no two points coincide.
            p.Breitengrad = 47.5 + 0.001 * double(A.Trackpunkte.size());
            p.Laengengrad = 11.1;
            // Height restarts at 800 for each track. The fourth point of track 3 is at 830.
            p.Hoehe = 800 + 10 * i;
            A.Trackpunkte.push_back(p);
        }
    for (int k = 0; k < 3; ++k)
        A.Trackpunkte.Track(std::size_t(k)).AnzahlTrackpunkte = Punkte[k];
    A.AnzahlTracks = 3;
    A.Vorhanden.HoeheVorhanden = 1;
    A.Quelldatei = "/tmp/drei.gpx";
    A.Quellformat = "GPS eXchange Format";
    // Calls show() directly instead of TrackinfoZeigen. The text read right after it already
    // matches the engine, so showing alone rebuilds the report.
    f->frmTrackInfo->show();
    const QString Text = f->frmTrackInfo->Text();
    EXPECT_EQ(Text, Bericht());
    for (const char* Zeile : {"Anzahl Tracks \t\t: 3 Tracks", "\nTrack 1:\n", "\nTrack 2:\n",
                              "\nTrack 3:\n", "Trackpunkte insg. \t: 9 Trackpunkte",
                              "Distanz insg. \t\t: ", "Datentyp \t\t: GPS eXchange Format"})
        EXPECT_TRUE(Text.contains(Zeile)) << Zeile;
    f->frmTrackInfo->close();
    // Ohne Punkte ist der Bericht leer, auch im schon einmal gezeigten Fenster.
    A.Trackpunkte.clear();
    A.AnzahlTracks = 0;
    f->frmTrackInfo->show();
    EXPECT_TRUE(f->frmTrackInfo->Text().isEmpty());
    f->frmTrackInfo->close();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Mit Segmenten und Kanälen kommen Zeilen hinzu; auch ihre Doppelpunkte
// stehen untereinander, und der Bericht passt in die Breite.
TEST_F(Hilfsfenster, TrackinfoMitSegmentenUndKanaelenRichtetDieDoppelpunkteAus) {
    ABLAUF& A = f->Ablauf();
    // The gaps between the times are 10, 50, 20 and 40 minutes. This gives the data for the
    // duration line without gaps.
    const char* Zeiten[] = {"10:00:00", "10:10:00", "11:00:00", "11:20:00", "12:00:00"};
    for (int i = 0; i < 5; ++i) {
        KOORDINATEN p;
        p.Breitengrad = 47.5 + 0.01 * i;
        p.Laengengrad = 11.1;
        p.Datum = "01.06.2024";
        p.Uhrzeit = Zeiten[i];
        A.Trackpunkte.push_back(p);
        // Pulse runs from 130 to 134, so its average is 132, as in the expected "Ø 132 1/min".
        A.Trackpunkte.Kanalwert(A.Trackpunkte.Kanaele.Puls, std::size_t(i)) = 130 + i;
        A.Trackpunkte.Kanalwert(A.Trackpunkte.Kanaele.Kadenz, std::size_t(i)) = 80;
        A.Trackpunkte.Kanalwert(A.Trackpunkte.Kanaele.Leistung, std::size_t(i)) = 200;
        // The same temperature at every point makes average and maximum both 21,5, written with a
        // decimal comma in the report.
        A.Trackpunkte.Kanalwert(A.Trackpunkte.Kanaele.Temperatur, std::size_t(i)) = 21.5f;
    }
    // Track 0 has 3 points plus the extra member {2}, and track 1 has 2 points. From this the
    // report gives 3 segments in total and a "2 Segmente" line for a single track.
    A.Trackpunkte.Track(0) = {3, "", {2}};
    A.Trackpunkte.Track(1) = {2, ""};
    A.AnzahlTracks = 2;
    A.Quelldatei = "/tmp/segmente.gpx";
    A.Quellformat = "GPS eXchange Format";
    f->frmTrackInfo->show();
    TfrmTrackInfo& t = *f->frmTrackInfo;
    // ASSERT stops the test here on a mismatch, so the line checks below never run against the
    // wrong text.
    ASSERT_EQ(t.Text(), Bericht());
    for (const char* Zeile :
         {"Anzahl Segmente \t: 3 Segmente", "Segmente      \t\t: 2 Segmente",
          "Dauer ohne Lücken \t: ", "Puls           \t\t: Ø 132 1/min", "Kadenz         \t\t: ",
          "Leistung       \t\t: ", "Temperatur     \t\t: Ø 21,5 °C, max. 21,5 °C"})
        EXPECT_TRUE(t.Text().contains(QString::fromUtf8(Zeile))) << Zeile;
    // The layout must be done before cursor rectangles give final pixel positions.
    QApplication::processEvents();
    // Die Lage jedes Doppelpunkts hinter einem Tabulator.
    std::vector<int> Lagen;
    // Walks every line of the report document and records the x position of the first colon after
    // the first tab.
    for (QTextBlock b = t.Bericht->document()->begin(); b.isValid(); b = b.next()) {
        const int Tab = b.text().indexOf('\t');
        // Lines without a tab, such as the "Track 1:" headings, are not aligned and are skipped.
        if (Tab < 0) continue;
        QTextCursor c(b);
        // The indexes count within the line, so the line's document position is added to get a
        // cursor position.
        c.setPosition(b.position() + int(b.text().indexOf(':', Tab)));
        Lagen.push_back(t.Bericht->cursorRect(c).x());
    }
    // Requiring more than 30 measured lines makes sure the segment and channel lines are part of
    // the comparison.
    ASSERT_GT(Lagen.size(), 30u);
    for (int x : Lagen)
        EXPECT_EQ(x, Lagen[0]);
    EXPECT_EQ(t.Bericht->horizontalScrollBar()->maximum(), 0);
    t.close();
}

TEST_F(Hilfsfenster, TrackinfoEinerDateiNurMitWegpunkten) {
    D.Auswahlen.push_back({{PISTRANO_DATEN "/xml/nur_wegpunkte.gpx"}, 1});
    f->mnuTrackLaden->trigger();
    // The file has two waypoints and, as checked below, no tracks or track points.
    ASSERT_EQ(f->Ablauf().AnzahlWegpunkte, 2);
    // Die leere Trackpunkttabelle gibt die Trackdetails trotzdem frei.
    TRACKPUNKTEDITOR& e = *f->Trackpunkteditor;
    // Sets which context-menu entries are enabled. With an empty table, reversing is disabled but
    // the track details stay available.
    e.PopupVorbereiten();
    EXPECT_FALSE(e.mnuUmkehren->isEnabled());
    ASSERT_TRUE(e.mnuTrackdetails->isEnabled());
    e.mnuTrackdetails->trigger();
    TfrmTrackInfo& t = *f->frmTrackInfo;
    ASSERT_TRUE(t.isVisible());
    const QString Text = t.Text();
    for (const char* Zeile :
         {"Trackdatei \t\t: nur_wegpunkte.gpx\n", "Anzahl Tracks \t\t: 0 Track\n",
          "Trackpunkte \t\t: 0 Trackpunkte\n", "Anzahl Wegpunkte \t: 2 Wegpunkte\n"})
        EXPECT_TRUE(Text.contains(QString::fromUtf8(Zeile))) << Zeile << "\n" << Text.toStdString();
    t.close();
}

TEST_F(Hilfsfenster, TrackdetailsSchreibenDieTabelleVorDemBerichtZurueck) {
    D.Auswahlen.push_back({{PISTRANO_BEISPIELE "/eibsee.nmea"}, 1});
    f->mnuTrackLaden->trigger();
    // Eine Höhe in der Tabelle ändern: der Bericht zeigt den neuen Höchstwert.
    f->StringGrid_Trackpunkte->ZelleUtf8Setzen(TP::Hoehe, 1, "4321");
    f->TrackinfoZeigen();
    EXPECT_TRUE(
        f->frmTrackInfo->Text().contains(QString::fromUtf8("Höhe max.      \t\t: 4321,00 m")))
        << f->frmTrackInfo->Text().toStdString();
    f->frmTrackInfo->close();
    // A separate details window is built only to check its title and is destroyed at the end of
    // the statement.
    EXPECT_EQ(TfrmTrackDetails().windowTitle(), "Track Details");
}

TEST_F(Hilfsfenster, UeberFensterTexteRahmenUndKlicks) {
    TfrmAbout& a = *f->frmAbout;
    std::vector<QUrl> Geoeffnet;
    // Replaces the URL opener with a recorder that reports success. No browser starts, and each
    // opened URL can be checked.
    a.UrlOeffnen = [&](const QUrl& u) {
        Geoeffnet.push_back(u);
        return true;
    };
    f->mnuUeber->trigger();
    ASSERT_TRUE(a.isVisible());
    ModalMittigUeber(a, *f);
    EXPECT_EQ(a.windowTitle(), QString::fromUtf8("Über..."));
    EXPECT_EQ(a.size(), QSize(490, 387));
    // The panel sits 2 px inside the window on each side: 490 − 4 = 486 and 387 − 4 = 383.
    EXPECT_EQ(a.Tafel->geometry(), QRect(2, 2, 486, 383));
    EXPECT_EQ(a.Bild->size(), QSize(185, 201));
    EXPECT_EQ(a.Lizenzfeld->size(), QSize(441, 81));
    EXPECT_EQ(a.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(a.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(a.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(a.lblProgrammName->text(), f->windowTitle());
    EXPECT_EQ(a.lblProgrammName->font().pixelSize(), 15);
    EXPECT_EQ(a.lblURL->text(), QString::fromUtf8(Programm::Homepage));
    EXPECT_EQ(a.lblNameLizenznehmer->text(), "FREEWARE");
    EXPECT_EQ(a.lblLizenz->text(), "Lizenz: ");
    EXPECT_TRUE(a.lblStrasse->text().isEmpty());
    EXPECT_TRUE(a.lblPLZ_Ort->text().isEmpty());
    EXPECT_FALSE(a.lblAutor->text().isEmpty());
    EXPECT_FALSE(a.lblCopyright->text().isEmpty());
    EXPECT_FALSE(a.Lizenzfeld->toPlainText().isEmpty());
    EXPECT_TRUE(a.Lizenzfeld->isReadOnly());
    EXPECT_EQ(a.lblBetriebssystem->text(), QString::fromUtf8("Für das Betriebssystem\nLinux"));
    EXPECT_EQ(a.lblProgrammart->text(),
              QString::fromUtf8("Dieses Programm wurde entwickelt um\nGPS-Track-Dateien in "
                                "diverse Formate\nkonvertieren zu können. Somit werden\nsie für "
                                "diverse Programme kompatibel.\n"));
    // Kein Text ist abgeschnitten, auch nicht in der Schrift des Systems.
    for (const QLabel* l : a.Tafel->findChildren<QLabel*>()) {
        // The picture is skipped; every other label must be at least as large as its size hint.
        if (l == a.Bild) continue;
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
        EXPECT_GE(l->height(), l->sizeHint().height()) << l->objectName().toStdString();
    }

    // Die Adresse öffnet den Browser, das Fenster bleibt.
    QTest::mouseClick(a.lblURL, Qt::LeftButton);
    ASSERT_EQ(Geoeffnet.size(), 1u);
    EXPECT_EQ(Geoeffnet[0], QUrl(QString::fromUtf8(Programm::Homepage)));
    EXPECT_TRUE(a.isVisible());
    // Ein Klick auf das Bild, eine Beschriftung oder die Tafel schließt.
    for (QWidget* w : std::initializer_list<QWidget*>{a.Bild, a.lblAutor, a.Tafel}) {
        f->mnuUeber->trigger();
        ASSERT_TRUE(a.isVisible());
        QTest::mouseClick(w, Qt::LeftButton);
        EXPECT_FALSE(a.isVisible()) << w->objectName().toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // Im Lizenztext schließt erst der Doppelklick.
    f->mnuUeber->trigger();
    // A single click in the licence text leaves the dialog open; only the double click closes it.
    // The URL count stays at 1, so neither click opened anything.
    QTest::mouseClick(a.Lizenzfeld->viewport(), Qt::LeftButton);
    EXPECT_TRUE(a.isVisible());
    QTest::mouseDClick(a.Lizenzfeld->viewport(), Qt::LeftButton);
    EXPECT_FALSE(a.isVisible());
    EXPECT_EQ(Geoeffnet.size(), 1u);
}

TEST_F(Hilfsfenster, AnleitungFehltOderKeinProgrammZeigtSie) {
    // The PDF path lies in a new temporary folder, so at first the file does not exist.
    TEMPORDNER Ordner;
    const std::string Pdf = Ordner / "Anleitung.pdf";
    int Aufrufe = 0;
    // This opener counts its calls and always returns false, as if no program took the file.
    auto Ohne = [&](const QUrl&) {
        ++Aufrufe;
        return false;
    };
    // Fehlt die Datei, wird kein Programm gefragt.
    AnleitungOeffnen(D, Ohne, Pdf);
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Fehler");
    EXPECT_EQ(D.Meldungen_[0].Text, "Die Datei \"Anleitung.pdf\" wurde nicht gefunden.\n"
                                    "Die Anleitung kann nicht angezeigt werden.");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Fehler);
    EXPECT_EQ(Aufrufe, 0);

    // Creating the file lets the next call get past the not-found case.
    std::ofstream(Pdf) << "%PDF-1.4\n";
    // Now the opener is asked once. Its false result produces the second message, the one about
    // the missing PDF program.
    AnleitungOeffnen(D, Ohne, Pdf);
    ASSERT_EQ(D.Meldungen_.size(), 2u);
    EXPECT_EQ(D.Meldungen_[1].Text,
              "Die Anleitung kann nicht angezeigt werden, da kein PDF-Programm auf Ihrem System "
              "installiert ist.\nBitte installieren Sie ein PDF-Programm, damit die Anleitung "
              "angezeigt werden kann.");
    EXPECT_EQ(D.Meldungen_[1].Art, Symbol::Fehler);
    EXPECT_EQ(Aufrufe, 1);

    // Mit einem Programm: die Datei wird übergeben, nichts gemeldet.
    QUrl Offen;
    // An opener that returns true gets the file as a local-file URL, and no further message is
    // added.
    AnleitungOeffnen(
        D,
        [&](const QUrl& u) {
            Offen = u;
            return true;
        },
        Pdf);
    EXPECT_EQ(D.Meldungen_.size(), 2u);
    EXPECT_EQ(Offen, QUrl::fromLocalFile(QString::fromStdString(Pdf)));
}

TEST_F(Hilfsfenster, F1SuchtDieAnleitungBeiDenDatendateien) {
    // Neben dem Testprogramm liegt keine Anleitung.
    bool Gefragt = false;
    // The assignment expression yields true, so the opener would report success. It still must not
    // be called, because the file is missing.
    f->DokumentOeffner = [&](const QUrl&) { return Gefragt = true; };
    EXPECT_EQ(f->mnuAnleitung->shortcut(), QKeySequence(Qt::Key_F1));
    // There is no manual next to the test program, so F1 only reports the missing file.
    f->mnuAnleitung->trigger();
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_NE(D.Meldungen_[0].Text.find("\"Anleitung.pdf\" wurde nicht gefunden"),
              std::string::npos);
    EXPECT_FALSE(Gefragt);
}

} // namespace
