// Ein feindlicher Kachelserver gegen die Kachelquelle, in einem Prozess: die
// Quelle wünscht KACHELN Kacheln nacheinander (wie beim Verschieben der
// Karte), der Server auf 127.0.0.1 antwortet mit ART:
//   endlos  einem Körper ohne Länge, der nie endet,
//   riesig  100 MB mit angesagter Länge,
//   bild    einem kleinen PNG von 5600 × 5600 Punkten (ausgepackt 120 MB),
//   tropfen einem Byte alle 5 s.
// Gemeldet werden die Zeit, bis keine Anfrage mehr offen ist (oder
// GRENZE Sekunden um sind), die Bytes, die der Server loswurde, und der
// Spitzenspeicher des Prozesses (VmHWM). bench/kacheln.sh ruft es auf.
// Aufruf: kacheln-feind ART KACHELN GRENZE
#include "app/Kacheln.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

long SpitzeKiB() {
    std::ifstream f("/proc/self/status");
    for (std::string z; std::getline(f, z);)
        if (z.rfind("VmHWM:", 0) == 0) return std::stol(z.substr(6));
    return -1;
}

class SERVER : public QObject {
public:
    explicit SERVER(QByteArray Art) : Art(std::move(Art)) {
        Server.listen(QHostAddress::LocalHost, 0);
        connect(&Server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = Server.nextPendingConnection()) {
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    Aktiv.remove(s);
                    s->deleteLater();
                });
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Lesen(s); });
            }
        });
        if (this->Art == "bild") {
            QImage Bild(5600, 5600, QImage::Format_Mono);
            Bild.fill(0);
            QBuffer b(&Png);
            b.open(QIODevice::WriteOnly);
            Bild.save(&b, "PNG");
        }
    }
    QString Vorlage() const {
        return QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(Server.serverPort());
    }
    int Anfragen = 0;
    qint64 Gesendet = 0;
    // Verbindungen mit einer Antwort, die noch nicht ganz hinaus ist.
    QSet<QTcpSocket*> Aktiv;

private:
    void Lesen(QTcpSocket* s) {
        QByteArray& Puffer = Eingang[s];
        Puffer += s->readAll();
        if (Puffer.indexOf("\r\n\r\n") < 0) return;
        Puffer.clear();
        ++Anfragen;
        const QByteArray Kopf = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n";
        if (Art == "bild") {
            s->write(Kopf + "Content-Length: " + QByteArray::number(Png.size()) + "\r\n\r\n" + Png);
            Gesendet += Png.size();
            return;
        }
        Aktiv.insert(s);
        if (Art == "tropfen") {
            s->write(Kopf + "Content-Length: 100000\r\n\r\n");
            auto* Uhr = new QTimer(s);
            connect(Uhr, &QTimer::timeout, s, [this, s] {
                s->write("x", 1);
                ++Gesendet;
            });
            Uhr->start(5000);
        } else {
            const bool Endlos = Art == "endlos";
            const qint64 Groesse = 100LL * 1024 * 1024;
            s->write(Kopf + (Endlos
                                 ? QByteArray("Connection: close\r\n\r\n")
                                 : "Content-Length: " + QByteArray::number(Groesse) + "\r\n\r\n"));
            auto Rest = std::make_shared<qint64>(Endlos ? INT64_MAX : Groesse);
            auto Nachlegen = [this, s, Rest] {
                static const QByteArray Stueck(256 * 1024, 'x');
                while (*Rest > 0 && s->state() == QAbstractSocket::ConnectedState &&
                       s->bytesToWrite() < 1024 * 1024) {
                    const qint64 n = std::min<qint64>(*Rest, Stueck.size());
                    s->write(Stueck.constData(), n);
                    *Rest -= n;
                    Gesendet += n;
                }
                if (*Rest == 0) Aktiv.remove(s);
            };
            connect(s, &QTcpSocket::bytesWritten, s, Nachlegen);
            Nachlegen();
        }
    }
    QByteArray Art, Png;
    QTcpServer Server;
    QHash<QTcpSocket*, QByteArray> Eingang;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Aufruf: kacheln-feind endlos|riesig|bild|tropfen KACHELN GRENZE\n");
        return 2;
    }
    QGuiApplication App(argc, argv);
    const int Kacheln = std::atoi(argv[2]);
    const int GrenzeS = std::atoi(argv[3]);
    SERVER Server(argv[1]);
    QTemporaryDir Cache;
    KACHELQUELLE Quelle(nullptr, Cache.path());
    QString Meldung;
    QObject::connect(&Quelle, &KACHELQUELLE::Fehler, [&](const QString& t) {
        if (Meldung.isEmpty()) Meldung = t;
    });
    int Geladen = 0;
    QObject::connect(&Quelle, &KACHELQUELLE::KachelGeladen, [&] { ++Geladen; });
    Quelle.VorlageSetzen(Server.Vorlage());
    QElapsedTimer Uhr;
    Uhr.start();
    // Alle 100 ms wünscht die Karte die nächste Kachel und fragt die
    // bisherigen wieder ab (wie ein Neuzeichnen).
    int Gewuenscht = 0;
    QTimer Karte;
    QObject::connect(&Karte, &QTimer::timeout, [&] {
        if (Gewuenscht < Kacheln) ++Gewuenscht;
        QImage Bild;
        for (int x = 0; x < Gewuenscht; ++x)
            Quelle.KachelHolen({12, x, 0}, Bild);
        const bool Fertig =
            Gewuenscht == Kacheln && Server.Anfragen >= Kacheln && Server.Aktiv.isEmpty();
        if (Fertig || Uhr.elapsed() > GrenzeS * 1000LL) App.quit();
    });
    Karte.start(100);
    App.exec();
    std::printf("%-8s Kacheln %d, Anfragen %d, geladen %d, %s nach %.1f s, Server los: %.1f MiB, "
                "Spitze %.1f MiB\n  Statuszeile: %s\n",
                argv[1], Kacheln, Server.Anfragen, Geladen,
                Server.Aktiv.isEmpty() && Server.Anfragen >= Kacheln ? "fertig" : "NICHT fertig",
                Uhr.elapsed() / 1000.0, Server.Gesendet / 1048576.0, SpitzeKiB() / 1024.0,
                Meldung.isEmpty() ? "(leer)" : Meldung.toLocal8Bit().constData());
    std::fflush(stdout);
    std::_Exit(0);
}
