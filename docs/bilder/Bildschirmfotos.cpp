// Macht die Bildschirmfotos der README ohne Bildschirm (offscreen): das
// Hauptfenster mit einer geladenen Beispieldatei, sein Dateimenü und das
// Wartefenster. Aufruf: bildschirmfotos BEISPIELDATEI ZIELORDNER
#include "app/Pistrano_.h"
#include "app/Warten.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Trackpunkteditor.h"
#include "editors/Wegpunkteditor.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"

#include <QApplication>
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
    f.close();
    return Ok ? 0 : 1;
}
