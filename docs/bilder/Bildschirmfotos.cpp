// Macht die Bildschirmfotos der README ohne Bildschirm (offscreen): das
// Hauptfenster mit einer geladenen Beispieldatei, sein Dateimenü, das
// Wartefenster, die Kartenwahl der Overlays, die Fugawi-Spaltenreihenfolge,
// Höhendiagramm und Trackinfo einer Datei mit Höhen (karwendel.g7t neben der
// Beispieldatei) und das Fenster "Über...".
// Aufruf: bildschirmfotos BEISPIELDATEI ZIELORDNER
#include "analysis/Hoehendiagramm.h"
#include "analysis/TrackInfo.h"
#include "app/Pistrano_.h"
#include "app/Uebersetzung.h"
#include "app/Warten.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Trackpunkteditor.h"
#include "editors/Wegpunkteditor.h"
#include "formats/text/FugawiParameter_.h"
#include "overlay/BundeslandWaehlen_.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"
#include "shell/About.h"

#include <QCheckBox>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: bildschirmfotos BEISPIELDATEI ZIELORDNER\n");
        return 2;
    }
    QApplication App(argc, argv);
    QtTexteDeutschLaden(App);
    const QString Ziel = QString::fromLocal8Bit(argv[2]) + "/";
    SKRIPT_DIALOGE Dialoge;
    TfrmMain f({}, Dialoge);
    f.resize(900, 560);
    Dialoge.Auswahlen.push_back({{argv[1]}, 1});
    f.TrackdateiLadenClick();
    QApplication::processEvents();
    bool Ok = f.grab().save(Ziel + "hauptfenster.png");

    // Das Dateimenü über dem Fenster, wie es nach einem Klick aussieht.
    QMenu* Menue = f.mnuDatei;
    Menue->popup(f.mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    QPixmap Bild = f.grab();
    {
        QPainter p(&Bild);
        p.drawPixmap(f.menuBar()->actionGeometry(Menue->menuAction()).bottomLeft() +
                         QPoint(0, f.menuBar()->y()),
                     Menue->grab());
    }
    Menue->hide();
    Ok = Bild.save(Ziel + "dateimenue.png") && Ok;

    // Trackpunkteditor: ein Name in Zeile 5 teilt den Track; beide Anfänge
    // erscheinen hellgrün, die Strecken sind neu berechnet.
    StringGrid& T = *f.StringGrid_Trackpunkte;
    T.SetCurrent(TP::Name, 5);
    T.SetCell(TP::Name, 5, "Aufstieg");
    T.SetCurrent(TP::Hoehe, 7);
    QApplication::processEvents();
    Ok = f.grab().save(Ziel + "trackpunkteditor.png") && Ok;

    // Wegpunkteditor: zwei kopierte Trackpunkte und ein neuer Wegpunkt.
    T.SetSelection({1, 1, 8, 5});
    f.Trackpunkteditor->MarkierteInWegpunkte();
    f.PageControl1->setCurrentIndex(1);
    StringGrid& W = *f.StringGrid_Wegpunkte;
    W.SetCell(5, 1, "Parkplatz");
    f.Wegpunkteditor->NeuerWegpunkt();
    W.SetCell(1, W.Row(), QString::fromUtf8("Hütte"));
    QApplication::processEvents();
    Ok = f.grab().save(Ziel + "wegpunkteditor.png") && Ok;
    f.PageControl1->setCurrentIndex(0);

    TfrmWarten Warten;
    Warten.show();
    QApplication::processEvents();
    Ok = Warten.grab().save(Ziel + "wartefenster.png") && Ok;
    Warten.hide();

    // Die Kartenwahl, wie sie vor dem Schreiben eines Overlays steht.
    TfrmBundeslandWaehlen& Karte = *f.frmBundeslandWaehlen;
    Karte.Zeigen("partnachklamm.ovl");
    if (Karte.cbxKartenNamen->count() > 1) Karte.cbxKartenNamen->setCurrentIndex(1);
    QApplication::processEvents();
    Ok = Karte.grab().save(Ziel + "kartenwahl.png") && Ok;
    Karte.close();

    f.mnuFugawi->trigger();
    QApplication::processEvents();
    Ok = f.frmFugawiParameter->grab().save(Ziel + "fugawi.png") && Ok;
    f.frmFugawiParameter->close();
    // Höhendiagramm und Trackinfo einer Datei mit Höhen und zwei Tracks.
    const QString Beispiele = QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath();
    Dialoge.Auswahlen.push_back({{(Beispiele + "/karwendel.g7t").toStdString()}, 1});
    f.TrackdateiLadenClick();
    f.Hoehendiagramm->chkTrackTrennung->setChecked(true);
    f.Hoehendiagramm->chkMinHoehe->setChecked(true);
    f.Hoehendiagramm->chkMaxHoehe->setChecked(true);
    f.PageControl1->setCurrentIndex(2);
    QApplication::processEvents();
    f.Hoehendiagramm->NeuZeichnen();
    QApplication::processEvents();
    Ok = f.grab().save(Ziel + "hoehendiagramm.png") && Ok;
    f.PageControl1->setCurrentIndex(0);
    f.TrackinfoZeigen();
    QApplication::processEvents();
    Ok = f.frmTrackInfo->grab().save(Ziel + "trackinfo.png") && Ok;
    f.frmTrackInfo->close();

    f.frmAbout->show();
    QApplication::processEvents();
    Ok = f.frmAbout->grab().save(Ziel + "ueber.png") && Ok;
    f.frmAbout->hide();
    f.close();
    return Ok ? 0 : 1;
}
