// Macht die Bildschirmfotos der README und der Anleitung ohne Bildschirm
// (offscreen), mit echten Daten: das Hauptfenster mit einer großen Datei
// (eine Million Trackpunkte) und sein Dateimenü, beide Editoren mit
// zugspitze-reintal.gpx (zwei Tracks, benannte Wegpunkte, dazu die aus
// Kreuzeckhaus.pos und forggensee.tcx), das Wartefenster, die Kartenwahl,
// die Fugawi-Spalten, Höhendiagramm und Trackinfo von karwendel.g7t (zwei
// Tracks mit Höhen), die Karte derselben Datei auf dem leeren Blatt und mit
// Kacheln eines Kachelservers im Programm selbst (kein Netz) und das Fenster
// "Über...". Meldungen, die dabei
// unerwartet erscheinen, gehen auf die Fehlerausgabe.
// Aufruf: bildschirmfotos BEISPIELORDNER GROSSE_DATEI ZIELORDNER
#include "analysis/Hoehendiagramm.h"
#include "analysis/TrackInfo.h"
#include "app/Karte.h"
#include "app/Pistrano_.h"
#include "app/Uebersetzung.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Trackpunkteditor.h"
#include "editors/Wegpunkteditor.h"
#include "formats/text/FugawiParameter_.h"
#include "overlay/BundeslandWaehlen_.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"
#include "plattform/Warten.h"
#include "shell/About.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct FOTOS {
    QString Ziel;
    bool Ok = true;
    void Speichern(QWidget& w, const char* Name) {
        QApplication::processEvents();
        Ok = w.grab().save(Ziel + Name) && Ok;
    }
};

void DateiLaden(TfrmMain& f, SKRIPT_DIALOGE& Dialoge, const std::string& Datei) {
    Dialoge.Auswahlen.push_back({{Datei}, 1});
    f.TrackdateiLadenClick();
    QApplication::processEvents();
}

// Verbreitert das Fenster, bis alle Spalten der Tabelle ganz zu sehen sind.
void TabelleGanzZeigen(TfrmMain& f, StringGrid& Tabelle) {
    // Die Spaltenbreiten passen sich dem Inhalt an, auch nach dem Verbreitern.
    for (int Runde = 0; Runde < 5; ++Runde) {
        QApplication::processEvents();
        const int Fehlt = Tabelle.horizontalHeader()->length() - Tabelle.viewport()->width();
        if (Fehlt <= 0) break;
        f.resize(f.width() + Fehlt, f.height());
    }
}

// Das Dateimenü über dem Fenster, wie es nach einem Klick aussieht.
void DateimenueFotografieren(TfrmMain& f, FOTOS& Fotos) {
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
    Fotos.Ok = Bild.save(Fotos.Ziel + "dateimenue.png") && Fotos.Ok;
}

// Eine Million Punkte in zehn Tracks, um Zeile 10.000 herum (fünfstellige
// Zeilennummern); die Statusleiste zählt alle.
void GrosseDateiFotografieren(TfrmMain& f, SKRIPT_DIALOGE& Dialoge, const std::string& Datei,
                              FOTOS& Fotos) {
    DateiLaden(f, Dialoge, Datei);
    StringGrid& T = *f.StringGrid_Trackpunkte;
    TabelleGanzZeigen(f, T);
    T.SetTopRow(9990);
    T.SetCurrent(TP::Hoehe, 10000);
    Fotos.Speichern(f, "hauptfenster.png");
    DateimenueFotografieren(f, Fotos);
}

// Zwei Tracks: der Übergang vom ersten zum zweiten, beide Anfänge hellgrün.
void TrackpunkteditorFotografieren(TfrmMain& f, SKRIPT_DIALOGE& Dialoge,
                                   const std::string& Beispiele, FOTOS& Fotos) {
    DateiLaden(f, Dialoge, Beispiele + "/zugspitze-reintal.gpx");
    StringGrid& T = *f.StringGrid_Trackpunkte;
    TabelleGanzZeigen(f, T);
    T.SetTopRow(38);
    T.SetSelection({1, 48, TP::Spalten - 1, 51});
    Fotos.Speichern(f, "trackpunkteditor.png");
}

// Die Wegpunkte der Datei und die einer hinzugefügten Wegpunktdatei.
void WegpunkteditorFotografieren(TfrmMain& f, const std::string& Beispiele, FOTOS& Fotos) {
    f.Seiten->setCurrentIndex(1);
    QApplication::processEvents();
    f.WegpunktdateienHinzufuegen(
        {Beispiele + "/wegpunkte/Kreuzeckhaus.pos", Beispiele + "/forggensee.tcx"});
    StringGrid& W = *f.StringGrid_Wegpunkte;
    TabelleGanzZeigen(f, W);
    W.SetCurrent(1, 2);
    Fotos.Speichern(f, "wegpunkteditor.png");
    f.Seiten->setCurrentIndex(0);
}

// Die Kartenwahl vor dem Schreiben eines Overlays, auf der Karte des Tracks.
void KartenwahlFotografieren(TfrmMain& f, FOTOS& Fotos) {
    TfrmBundeslandWaehlen& Karte = *f.frmBundeslandWaehlen;
    Karte.Zeigen("zugspitze-reintal.ovl");
    const int Bayern = Karte.cbxKartenNamen->findText("Bayern", Qt::MatchStartsWith);
    if (Bayern >= 0) Karte.cbxKartenNamen->setCurrentIndex(Bayern);
    Fotos.Speichern(Karte, "kartenwahl.png");
    Karte.close();
}

// Höhendiagramm mit Höhenlinien und Track-Trennlinie, dann die Trackinfo.
void HoehendiagrammFotografieren(TfrmMain& f, SKRIPT_DIALOGE& Dialoge, const std::string& Beispiele,
                                 FOTOS& Fotos) {
    // Die Wegpunkte des Editors weichen denen der neuen Datei.
    Dialoge.Antworten.push_back(Antwort::Ja);
    DateiLaden(f, Dialoge, Beispiele + "/karwendel.g7t");
    if (!Dialoge.Meldungen_.empty() && Dialoge.Meldungen_.back().Auswahl == Knoepfe::JaNein)
        Dialoge.Meldungen_.pop_back();
    f.Hoehendiagramm->chkTrackTrennung->setChecked(true);
    f.Hoehendiagramm->chkMinHoehe->setChecked(true);
    f.Hoehendiagramm->chkMaxHoehe->setChecked(true);
    f.Seiten->setCurrentIndex(2);
    QApplication::processEvents();
    f.Hoehendiagramm->NeuZeichnen();
    Fotos.Speichern(f, "hoehendiagramm.png");
    f.Seiten->setCurrentIndex(0);
    f.TrackinfoZeigen();
    Fotos.Speichern(*f.frmTrackInfo, "trackinfo.png");
    f.frmTrackInfo->close();
}

// Ein Kachelserver im Programm: jede Kachel eine helle Fläche mit Rand und
// ihrer Nummer, sodass man die Kacheln und ihre Zoomstufe erkennt.
class KACHELSERVER : public QObject {
public:
    int Anfragen = 0;
    KACHELSERVER() {
        Server.listen(QHostAddress::LocalHost, 0);
        connect(&Server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = Server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { Beantworten(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString Vorlage() const {
        return QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(Server.serverPort());
    }

private:
    void Beantworten(QTcpSocket* s) {
        QByteArray& Puffer = Eingang[s];
        Puffer += s->readAll();
        for (qsizetype Ende; (Ende = Puffer.indexOf("\r\n\r\n")) >= 0;) {
            const QString Pfad = QString::fromLatin1(Puffer.left(Ende).split(' ').value(1));
            Puffer.remove(0, Ende + 4);
            ++Anfragen;
            const QByteArray Png = Kachel(Pfad.chopped(4).mid(1));
            s->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                     QByteArray::number(Png.size()) + "\r\nCache-Control: no-store\r\n\r\n" + Png);
        }
    }
    static QByteArray Kachel(const QString& Nummer) {
        const QStringList n = Nummer.split('/');
        const bool Gerade = (n.value(1).toInt() + n.value(2).toInt()) % 2 == 0;
        QImage Bild(256, 256, QImage::Format_RGB32);
        Bild.fill(Gerade ? QColor(222, 236, 214) : QColor(232, 228, 212));
        {
            QPainter p(&Bild);
            p.setPen(QColor(170, 180, 165));
            p.drawRect(0, 0, 255, 255);
            p.setPen(QColor(140, 150, 135));
            p.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter, Nummer);
        }
        QByteArray Png;
        QBuffer b(&Png);
        b.open(QIODevice::WriteOnly);
        Bild.save(&b, "PNG");
        return Png;
    }
    QTcpServer Server;
    QHash<QTcpSocket*, QByteArray> Eingang;
};

// Die Karte von karwendel.g7t (nach dem Höhendiagramm geladen): einige
// Punkte des zweiten Tracks und ein Wegpunkt markiert, dann dieselbe Sicht
// mit Kacheln vom Server im Programm.
void KarteFotografieren(TfrmMain& f, FOTOS& Fotos) {
    f.Seiten->setCurrentIndex(1);
    QApplication::processEvents();
    f.StringGrid_Wegpunkte->SetSelection({1, 2, 8, 2});
    f.Seiten->setCurrentIndex(0);
    StringGrid& T = *f.StringGrid_Trackpunkte;
    const int Anfang2 =
        f.Ablauf().Trackpunkte.empty() ? 1 : f.Ablauf().Trackpunkte.AnzahlTrackpunkte(0) + 1;
    T.SetSelection({1, Anfang2 + 10, TP::Spalten - 1, Anfang2 + 25});
    f.Seiten->setCurrentIndex(3);
    QApplication::processEvents();
    Fotos.Speichern(f, "karte.png");

    QTemporaryDir Cache;
    KACHELSERVER Server;
    f.Karte->HintergrundSetzen(true, Server.Vorlage(), Cache.path());
    // Warten, bis alle Kacheln der Sicht da sind (keine neue Anfrage mehr).
    QElapsedTimer Uhr;
    Uhr.start();
    int Vorher = -1;
    while (Uhr.elapsed() < 10000 && (Server.Anfragen == 0 || Server.Anfragen != Vorher)) {
        Vorher = Server.Anfragen;
        const qint64 Bis = Uhr.elapsed() + 500;
        while (Uhr.elapsed() < Bis)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        f.Karte->repaint();
    }
    Fotos.Speichern(f, "karte_kacheln.png");
    f.Karte->HintergrundSetzen(false, {});
    f.Seiten->setCurrentIndex(0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Aufruf: bildschirmfotos BEISPIELORDNER GROSSE_DATEI ZIELORDNER\n");
        return 2;
    }
    QApplication App(argc, argv);
    QtTexteDeutschLaden(App);
    const std::string Beispiele = argv[1];
    FOTOS Fotos{QString::fromLocal8Bit(argv[3]) + "/"};
    SKRIPT_DIALOGE Dialoge;
    TfrmMain f({}, Dialoge); // Startgröße wie beim Benutzer
    f.show();

    GrosseDateiFotografieren(f, Dialoge, argv[2], Fotos);
    TrackpunkteditorFotografieren(f, Dialoge, Beispiele, Fotos);
    WegpunkteditorFotografieren(f, Beispiele, Fotos);

    TfrmWarten Warten;
    Warten.show();
    Fotos.Speichern(Warten, "wartefenster.png");
    Warten.hide();

    KartenwahlFotografieren(f, Fotos);
    f.mnuFugawi->trigger();
    Fotos.Speichern(*f.frmFugawiParameter, "fugawi.png");
    f.frmFugawiParameter->close();
    HoehendiagrammFotografieren(f, Dialoge, Beispiele, Fotos);
    KarteFotografieren(f, Fotos);

    f.frmAbout->show();
    Fotos.Speichern(*f.frmAbout, "ueber.png");
    f.frmAbout->hide();
    f.close();
    for (const auto& m : Dialoge.Meldungen_)
        std::fprintf(stderr, "Meldung: %s\n", m.Text.c_str());
    return Fotos.Ok ? 0 : 1;
}
