// Macht die Bildschirmfotos der README ohne Bildschirm (offscreen): das
// Hauptfenster mit einer geladenen Beispieldatei, sein Dateimenü, das
// Wartefenster, die Kartenwahl der Overlays und die Fugawi-Spaltenreihenfolge.
// Aufruf: bildschirmfotos BEISPIELDATEI ZIELORDNER
#include "app/Pistrano_.h"
#include "app/Warten.h"
#include "formats/text/FugawiParameter_.h"
#include "overlay/BundeslandWaehlen_.h"
#include "plattform/SkriptDialoge.h"

#include <QApplication>
#include <QComboBox>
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
    f.close();
    return Ok ? 0 : 1;
}
