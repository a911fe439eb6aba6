// Die Kacheln des Kartenhintergrunds von einem Kachelserver im Test (auf
// 127.0.0.1, nie aus dem Netz): Laden, Programmkennung, höchstens zwei
// Anfragen zugleich, Plattencache, Fehler ohne Flut, Grenzen gegen endlose,
// riesige, zu große und zu langsame Antworten; dazu der Dialog der
// Einstellung.
#include "app/Kacheln.h"
#include "Hilfen.h"
#include "app/Einstellungsdatei.h"
#include "app/Kartenhintergrund.h"
#include "app/fenster/Dialoglage.h"
#include "core/Programm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

namespace {

QRgb Farbe(int z, int x, int y) {
    return qRgb(20 + z * 10, (x * 41) % 256, (y * 67) % 256);
}

// Wartet auf die Bedingung und arbeitet dabei die Ereignisse ab, ohne
// zwischendurch zu schlafen wie QTest::qWaitFor: Server und Quelle laufen
// im selben Faden, jede Antwort braucht mehrere Runden.
bool Warten(const std::function<bool()>& Bedingung, int Ms = 5000) {
    QElapsedTimer Uhr;
    Uhr.start();
    while (!Bedingung()) {
        if (Uhr.elapsed() > Ms) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Ein PNG der Größe g in einer Farbe: ein Bit je Punkt, so bleibt auch ein
// riesiges Bild als Datei klein (5600 × 5600 Punkte in wenigen KB).
QByteArray EinfarbigesPng(QSize g) {
    QImage Bild(g, QImage::Format_Mono);
    Bild.fill(1);
    QByteArray Png;
    QBuffer b(&Png);
    b.open(QIODevice::WriteOnly);
    Bild.save(&b, "PNG");
    return Png;
}

// Ein kleiner HTTP/1.1-Server: jede Anfrage /z/x/y.png bekommt eine Kachel in
// der Farbe ihrer Nummer (oder den eingestellten Fehler). Er zählt, wie viele
// Anfragen und Verbindungen zugleich offen sind. Feindliche Antworten: ein
// endloser Körper (ohne Länge, bis die Verbindung fällt), ein riesiger mit
// angesagter Länge, ein Byte je TropfenMs, ein Bild der Größe Bildgroesse.
class KACHELSERVER : public QObject {
public:
    enum class ANTWORT {
        Kachel,
        Fehler500,
        Schliessen,
        KeinBild,
        Endlos,
        Riesig,
        Tropfen,
        GrossesBild
    };
    ANTWORT Antwort = ANTWORT::Kachel;
    QByteArray CacheAngabe = "max-age=86400";
    int VerzoegerungMs = 0;
    int TropfenMs = 100;
    QSize Bildgroesse;
    static constexpr qint64 RiesigBytes = 100LL * 1024 * 1024;
    qint64 Gesendet = 0; // Bytes der gestreamten Körper, über alle Verbindungen

    QStringList Pfade; // in der Reihenfolge der Anfragen
    QList<QByteArray> Programmkennungen;
    int Unveraendert = 0; // Antworten 304 auf If-None-Match
    int Offen = 0, HoechstensOffen = 0;
    int Verbindungen = 0, HoechstensVerbindungen = 0;

    KACHELSERVER() {
        EXPECT_TRUE(Server.listen(QHostAddress::LocalHost, 0));
        connect(&Server, &QTcpServer::newConnection, this, [this] { Annehmen(); });
    }
    QString Vorlage() const {
        return QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(Server.serverPort());
    }
    bool Angefragt(const QString& Pfad) const { return Pfade.contains(Pfad); }

private:
    void Annehmen() {
        while (QTcpSocket* s = Server.nextPendingConnection()) {
            HoechstensVerbindungen = std::max(HoechstensVerbindungen, ++Verbindungen);
            s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                --Verbindungen;
                s->deleteLater();
            });
            connect(s, &QTcpSocket::readyRead, this, [this, s] { Lesen(s); });
        }
    }
    void Lesen(QTcpSocket* s) {
        QByteArray& Puffer = Eingang[s];
        Puffer += s->readAll();
        for (qsizetype Ende; (Ende = Puffer.indexOf("\r\n\r\n")) >= 0;) {
            const QList<QByteArray> Zeilen = Puffer.left(Ende).split('\n');
            Puffer.remove(0, Ende + 4);
            Pfade << QString::fromLatin1(Zeilen.value(0).split(' ').value(1));
            for (const QByteArray& z : Zeilen)
                if (z.toLower().startsWith("user-agent:")) Programmkennungen << z.mid(11).trimmed();
            const bool Bekannt =
                std::any_of(Zeilen.begin(), Zeilen.end(), [&](const QByteArray& z) {
                    return z.toLower().startsWith("if-none-match:") &&
                           z.mid(14).trimmed() == Etikett(Pfade.last());
                });
            HoechstensOffen = std::max(HoechstensOffen, ++Offen);
            QTimer::singleShot(
                VerzoegerungMs, this,
                [this, Ziel = QPointer<QTcpSocket>(s), Pfad = Pfade.last(), Bekannt] {
                    --Offen;
                    if (Ziel) Beantworten(Ziel, Pfad, Bekannt);
                });
        }
    }
    static QByteArray Etikett(const QString& Pfad) { return '"' + Pfad.toLatin1() + '"'; }
    // Schreibt den Körper in Stücken nach, solange der Empfänger liest; so
    // zeigt Gesendet, wie viel der Empfänger wirklich angenommen hat.
    void Stroemen(QTcpSocket* s, qint64 Bytes) {
        auto Rest = std::make_shared<qint64>(Bytes);
        auto Nachlegen = [this, s, Rest] {
            static const QByteArray Stueck(64 * 1024, 'x');
            while (*Rest > 0 && s->state() == QAbstractSocket::ConnectedState &&
                   s->bytesToWrite() < 256 * 1024) {
                const qint64 n = std::min<qint64>(*Rest, Stueck.size());
                s->write(Stueck.constData(), n);
                *Rest -= n;
                Gesendet += n;
            }
        };
        connect(s, &QTcpSocket::bytesWritten, s, Nachlegen);
        Nachlegen();
    }
    void Tropfen(QTcpSocket* s) {
        auto* Uhr = new QTimer(s); // endet mit der Verbindung
        connect(Uhr, &QTimer::timeout, s, [this, s] {
            s->write("x", 1);
            ++Gesendet;
        });
        Uhr->start(TropfenMs);
    }
    void Beantworten(QTcpSocket* s, const QString& Pfad, bool Bekannt) {
        if (Antwort == ANTWORT::Schliessen) {
            s->abort();
            return;
        }
        const QByteArray Png = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n";
        switch (Antwort) {
        case ANTWORT::Endlos:
            s->write(Png + "Connection: close\r\n\r\n");
            Stroemen(s, std::numeric_limits<qint64>::max());
            return;
        case ANTWORT::Riesig:
            s->write(Png + "Content-Length: " + QByteArray::number(RiesigBytes) + "\r\n\r\n");
            Stroemen(s, RiesigBytes);
            return;
        case ANTWORT::Tropfen:
            s->write(Png + "Content-Length: 100000\r\n\r\n");
            Tropfen(s);
            return;
        default:
            break;
        }
        if (Bekannt && Antwort == ANTWORT::Kachel) {
            ++Unveraendert;
            s->write("HTTP/1.1 304 Not Modified\r\nETag: " + Etikett(Pfad) +
                     "\r\nCache-Control: " + CacheAngabe + "\r\n\r\n");
            return;
        }
        QByteArray Kopf = "HTTP/1.1 200 OK\r\n", Art = "image/png", Inhalt;
        if (Antwort == ANTWORT::Fehler500) {
            Kopf = "HTTP/1.1 500 Internal Server Error\r\n";
            Art = "text/plain";
            Inhalt = "kaputt";
        } else if (Antwort == ANTWORT::KeinBild) {
            Art = "text/html";
            Inhalt = "<html>keine Kachel</html>";
        } else if (Antwort == ANTWORT::GrossesBild) {
            Inhalt = EinfarbigesPng(Bildgroesse);
        } else {
            const QStringList n = Pfad.chopped(4).split('/'); // "", z, x, y
            QImage Bild(256, 256, QImage::Format_RGB32);
            Bild.fill(Farbe(n.value(1).toInt(), n.value(2).toInt(), n.value(3).toInt()));
            QBuffer b(&Inhalt);
            b.open(QIODevice::WriteOnly);
            Bild.save(&b, "PNG");
        }
        s->write(Kopf + "Content-Type: " + Art + "\r\nContent-Length: " +
                 QByteArray::number(Inhalt.size()) + "\r\nCache-Control: " + CacheAngabe +
                 "\r\nETag: " + Etikett(Pfad) + "\r\n\r\n" + Inhalt);
    }

    QTcpServer Server;
    QHash<QTcpSocket*, QByteArray> Eingang;
};

// Eine Kachelquelle mit eigenem Cacheordner, die mitschreibt, was sie meldet.
struct QUELLE {
    explicit QUELLE(const std::string& Cacheordner, const QString& Vorlage)
        : Q(nullptr, QString::fromStdString(Cacheordner)) {
        QObject::connect(&Q, &KACHELQUELLE::KachelGeladen, [this](KACHEL k) { Geladen << k; });
        QObject::connect(&Q, &KACHELQUELLE::Fehler, [this](const QString& t) { Fehler << t; });
        Q.VorlageSetzen(Vorlage);
    }
    bool Holen(KACHEL k) {
        QImage Bild;
        return Q.KachelHolen(k, Bild);
    }
    // Wünscht die Kachel und wartet, bis sie da ist; ihre Farbe in der Mitte.
    QRgb Laden(KACHEL k) {
        QImage Bild;
        if (!Q.KachelHolen(k, Bild)) {
            EXPECT_TRUE(Warten([&] { return Geladen.contains(k); }));
            EXPECT_TRUE(Q.KachelHolen(k, Bild));
        }
        EXPECT_EQ(Bild.size(), QSize(256, 256));
        return Bild.isNull() ? 0 : Bild.pixel(128, 128);
    }
    KACHELQUELLE Q;
    QList<KACHEL> Geladen;
    QStringList Fehler;
};

TEST(Kacheln, LaedtKachelInDerFarbeDesServersMitProgrammkennung) {
    KACHELSERVER s;
    TEMPORDNER Cache;
    QUELLE q(Cache.Pfad, s.Vorlage());
    EXPECT_EQ(q.Q.Vorlage(), s.Vorlage());
    EXPECT_FALSE(q.Holen({3, 5, 2}));
    EXPECT_FALSE(q.Holen({3, 5, 2})); // zweimal gewünscht, einmal angefragt
    EXPECT_EQ(q.Laden({3, 5, 2}), Farbe(3, 5, 2));
    EXPECT_EQ(q.Laden({3, 5, 2}), Farbe(3, 5, 2)); // aus dem Speicher
    EXPECT_EQ(s.Pfade, QStringList{"/3/5/2.png"});
    EXPECT_EQ(q.Geladen, (QList<KACHEL>{{3, 5, 2}}));
    EXPECT_TRUE(q.Fehler.isEmpty());
    const QByteArray Kennung =
        QByteArray(Programm::Name) + '/' + Programm::Version + " (+" + Programm::Homepage + ')';
    EXPECT_EQ(s.Programmkennungen, QList<QByteArray>{Kennung});
    EXPECT_TRUE(Kennung.startsWith("Pistrano/1."));
}

TEST(Kacheln, ZeilenGibtEsNurImBereichSpaltenLaufenUm) {
    KACHELSERVER s;
    TEMPORDNER Cache;
    QUELLE q(Cache.Pfad, s.Vorlage());
    for (KACHEL k : {KACHEL{2, 1, -1}, KACHEL{2, 1, 4}, KACHEL{-1, 0, 0}, KACHEL{31, 0, 0}})
        EXPECT_FALSE(q.Holen(k)) << k.z << "/" << k.x << "/" << k.y;
    // x = −1 und x = 7 sind bei z = 2 die Spalte 3.
    EXPECT_FALSE(q.Holen({2, -1, 3}));
    ASSERT_TRUE(Warten([&] { return !q.Geladen.isEmpty(); }));
    EXPECT_EQ(q.Laden({2, 3, 3}), Farbe(2, 3, 3));
    EXPECT_EQ(q.Geladen, (QList<KACHEL>{{2, 3, 3}}));
    EXPECT_TRUE(q.Holen({2, 7, 3}));
    EXPECT_TRUE(q.Holen({2, 3, 3}));
    // Auch die Zeile ganz unten und Zoomstufe 0 gibt es.
    EXPECT_EQ(q.Laden({2, 0, 3}), Farbe(2, 0, 3));
    EXPECT_EQ(q.Laden({0, 0, 0}), Farbe(0, 0, 0));
    EXPECT_EQ(s.Pfade, (QStringList{"/2/3/3.png", "/2/0/3.png", "/0/0/0.png"}));
}

TEST(Kacheln, HoechstensZweiAnfragenZugleichNeuesteZuerst) {
    KACHELSERVER s;
    s.VerzoegerungMs = 30;
    TEMPORDNER Cache;
    QUELLE q(Cache.Pfad, s.Vorlage());
    for (int x = 0; x < 10; ++x)
        q.Holen({4, x, 1});
    ASSERT_TRUE(Warten([&] { return q.Geladen.size() == 10; }, 10000));
    EXPECT_EQ(s.Pfade.size(), 10);
    EXPECT_EQ(s.HoechstensOffen, 2); // beide Plätze genutzt, nie mehr
    EXPECT_LE(s.HoechstensVerbindungen, 2);
    // Die ersten zwei gehen sofort; von den wartenden zuerst der jüngste Wunsch.
    QStringList Erste = s.Pfade.mid(0, 2);
    Erste.sort();
    EXPECT_EQ(Erste, (QStringList{"/4/0/1.png", "/4/1/1.png"}));
    EXPECT_LT(s.Pfade.indexOf("/4/9/1.png"), s.Pfade.indexOf("/4/2/1.png"));
    EXPECT_TRUE(q.Fehler.isEmpty());
}

TEST(Kacheln, GebrauchtVerwirftWartendeWuensche) {
    KACHELSERVER s;
    s.VerzoegerungMs = 30;
    TEMPORDNER Cache;
    QUELLE q(Cache.Pfad, s.Vorlage());
    for (int x = 0; x < 6; ++x)
        q.Holen({5, x, 0});
    // Verschoben: nur noch x = 2 (einmal um die Erde weiter) und 6 sind zu sehen.
    q.Q.Gebraucht({{5, 2 - 32, 0}, {5, 6, 0}});
    q.Holen({5, 6, 0});
    ASSERT_TRUE(Warten([&] { return q.Geladen.size() == 4; }));
    QTest::qWait(100);
    EXPECT_EQ(s.Pfade.size(), 4);
    for (const char* Pfad : {"/5/0/0.png", "/5/1/0.png", "/5/2/0.png", "/5/6/0.png"})
        EXPECT_TRUE(s.Angefragt(Pfad)) << Pfad;
}

TEST(Kacheln, OhneGebrauchtFallenDieAeltestenWuenscheWeg) {
    KACHELSERVER s;
    s.VerzoegerungMs = 30;
    TEMPORDNER Cache;
    QUELLE q(Cache.Pfad, s.Vorlage());
    for (int x = 0; x < 300; ++x)
        q.Holen({9, x, 0});
    // 0 und 1 sind unterwegs, von 2 … 299 warten nur die 256 jüngsten.
    q.Q.Gebraucht({{9, 2, 0}, {9, 43, 0}, {9, 44, 0}});
    ASSERT_TRUE(Warten([&] { return q.Geladen.size() == 3; }));
    QTest::qWait(100);
    EXPECT_EQ(s.Pfade, (QStringList{"/9/0/0.png", "/9/1/0.png", "/9/44/0.png"}));
}

TEST(Kacheln, SpeicherHaeltDieZuletztGebrauchten) {
    KACHELSERVER s;
    TEMPORDNER Cache;
    QUELLE q(Cache.Pfad, s.Vorlage());
    for (int x = 0; x < 256; ++x)
        q.Holen({9, x, 0});
    ASSERT_TRUE(Warten([&] { return q.Geladen.size() == 256; }, 20000));
    // Alle 256 liegen im Speicher; x = 1 ist danach am längsten nicht gebraucht.
    EXPECT_TRUE(q.Holen({9, 1, 0}));
    for (int x = 0; x < 256; ++x)
        EXPECT_TRUE(x == 1 || q.Holen({9, x, 0})) << x;
    EXPECT_EQ(q.Laden({9, 256, 0}), Farbe(9, 256, 0));
    EXPECT_FALSE(q.Holen({9, 1, 0})); // verdrängt
    EXPECT_TRUE(q.Holen({9, 0, 0}));
    EXPECT_TRUE(q.Holen({9, 2, 0}));
    EXPECT_EQ(s.Pfade.size(), 257);
}

TEST(Kacheln, ZweiteQuelleNimmtDieKachelAusDemPlattencache) {
    // Frisch: ohne Anfrage; nicht zu speichern: neu geladen; jedes Mal
    // nachzufragen: mit ETag nachgefragt, "unverändert" nimmt den Cache.
    struct FALL {
        const char* CacheAngabe;
        int Anfragen; // nach beiden Quellen
        int Unveraendert;
    };
    for (const FALL& f :
         {FALL{"max-age=86400", 1, 0}, FALL{"no-store", 2, 0}, FALL{"no-cache", 2, 1}}) {
        SCOPED_TRACE(f.CacheAngabe);
        KACHELSERVER s;
        s.CacheAngabe = f.CacheAngabe;
        TEMPORDNER Cache;
        {
            QUELLE Erste(Cache.Pfad, s.Vorlage());
            EXPECT_EQ(Erste.Laden({6, 33, 22}), Farbe(6, 33, 22));
        }
        QUELLE Zweite(Cache.Pfad, s.Vorlage());
        EXPECT_EQ(Zweite.Laden({6, 33, 22}), Farbe(6, 33, 22));
        EXPECT_EQ(s.Pfade.size(), f.Anfragen);
        EXPECT_EQ(s.Unveraendert, f.Unveraendert);
        EXPECT_TRUE(Zweite.Fehler.isEmpty());
    }
}

TEST(Kacheln, FehlerWirdEinmalGemeldetUndDieKachelNichtWiederAngefragt) {
    using A = KACHELSERVER::ANTWORT;
    struct FALL {
        const char* Name;
        A Antwort;
        bool OhneServer;
        const char* Text;
    };
    for (const FALL& f :
         {FALL{"HTTP 500", A::Fehler500, false, "Fehler 500"},
          FALL{"Verbindung geschlossen", A::Schliessen, false, "nicht erreichbar: "},
          FALL{"kein Bild", A::KeinBild, false, "kein Bild"},
          FALL{"kein Server", A::Kachel, true, "nicht erreichbar: "}}) {
        SCOPED_TRACE(f.Name);
        auto s = std::make_unique<KACHELSERVER>();
        s->Antwort = f.Antwort;
        const QString Vorlage = s->Vorlage();
        if (f.OhneServer) s.reset(); // der Port ist danach frei
        TEMPORDNER Cache;
        QUELLE q(Cache.Pfad, Vorlage);
        EXPECT_FALSE(q.Holen({7, 1, 1}));
        ASSERT_TRUE(Warten([&] { return !q.Fehler.isEmpty(); }));
        EXPECT_TRUE(q.Fehler.front().startsWith("Kartenhintergrund"))
            << q.Fehler.front().toStdString();
        EXPECT_TRUE(q.Fehler.front().contains(f.Text)) << q.Fehler.front().toStdString();
        // Eine zweite Kachel mit demselben Fehler: keine zweite Meldung.
        EXPECT_FALSE(q.Holen({7, 2, 1}));
        QTest::qWait(300);
        EXPECT_EQ(q.Fehler.size(), 1);
        // Die fehlgeschlagenen Kacheln werden nicht wieder angefragt.
        const qsizetype Vorher = s ? s->Pfade.size() : 0;
        EXPECT_FALSE(q.Holen({7, 1, 1}));
        EXPECT_FALSE(q.Holen({7, 2, 1}));
        QTest::qWait(100);
        EXPECT_EQ(s ? s->Pfade.size() : 0, Vorher);
        EXPECT_TRUE(q.Geladen.isEmpty());
    }
}

TEST(Kacheln, NachEinerGeladenenKachelWirdWiederGemeldet) {
    KACHELSERVER s;
    s.Antwort = KACHELSERVER::ANTWORT::Fehler500;
    TEMPORDNER Cache;
    QUELLE q(Cache.Pfad, s.Vorlage());
    q.Holen({8, 1, 1});
    ASSERT_TRUE(Warten([&] { return q.Fehler.size() == 1; }));
    s.Antwort = KACHELSERVER::ANTWORT::Kachel;
    EXPECT_EQ(q.Laden({8, 2, 1}), Farbe(8, 2, 1));
    s.Antwort = KACHELSERVER::ANTWORT::Fehler500;
    q.Holen({8, 3, 1});
    ASSERT_TRUE(Warten([&] { return q.Fehler.size() == 2; }));
    // Eine neue Vorlage vergisst die Fehler: die Kachel wird wieder angefragt.
    s.Antwort = KACHELSERVER::ANTWORT::Kachel;
    q.Q.VorlageSetzen(s.Vorlage().replace(".png", ""));
    q.Q.VorlageSetzen(s.Vorlage());
    EXPECT_EQ(q.Laden({8, 1, 1}), Farbe(8, 1, 1));
    EXPECT_EQ(s.Pfade.count("/8/1/1.png"), 2);
}

// Endlose und riesige Körper: abgebrochen, sobald die Grenze überschritten
// oder (mit Länge) angesagt ist. Angenommen wird nur, was in den Lesepuffer
// und die Puffer des Systems passt; die Plätze werden wieder frei.
TEST(Kacheln, EndloseUndRiesigeAntwortenWerdenAbgebrochen) {
    using A = KACHELSERVER::ANTWORT;
    for (A Art : {A::Endlos, A::Riesig}) {
        SCOPED_TRACE(Art == A::Endlos ? "endlos" : "riesig");
        KACHELSERVER s;
        s.Antwort = Art;
        TEMPORDNER Cache;
        QUELLE q(Cache.Pfad, s.Vorlage());
        q.Holen({7, 1, 1});
        q.Holen({7, 2, 1});
        ASSERT_TRUE(Warten([&] { return !q.Fehler.isEmpty(); }, 20000));
        EXPECT_EQ(q.Fehler.front(),
                  "Kartenhintergrund: der Kachelserver liefert zu große Kacheln (mehr als 2 MB)");
        // Beide Verbindungen werden geschlossen, vom Empfänger.
        ASSERT_TRUE(Warten([&] { return s.Verbindungen == 0; }, 20000)) << s.Gesendet;
        EXPECT_LE(s.HoechstensVerbindungen, 2);
        EXPECT_LT(s.Gesendet, 24LL * 1024 * 1024);
        EXPECT_EQ(q.Q.SpeicherBelegt(), 0);
        EXPECT_EQ(q.Fehler.size(), 1);
        // Die Plätze sind frei: eine gewöhnliche Kachel kommt.
        s.Antwort = A::Kachel;
        EXPECT_EQ(q.Laden({7, 3, 1}), Farbe(7, 3, 1));
        // Die abgebrochenen sind eine Weile gesperrt.
        EXPECT_FALSE(q.Holen({7, 1, 1}));
        QTest::qWait(100);
        EXPECT_EQ(s.Pfade.count("/7/1/1.png"), 1);
    }
}

// Wenige KB PNG können Hunderte MB Bildpunkte ergeben: die Größe wird vor dem
// Auspacken geprüft, jede Seite höchstens 2048 Punkte.
TEST(Kacheln, ZuGrosseBilderWerdenNichtAusgepackt) {
    struct FALL {
        QSize Groesse;
        const char* Text; // leer: die Kachel kommt
    };
    for (const FALL& f : {FALL{{5600, 5600}, "(5600 × 5600 Punkte, höchstens 2048 × 2048)"},
                          FALL{{2049, 8}, "(2049 × 8 Punkte, höchstens 2048 × 2048)"},
                          FALL{{8, 30000}, "(8 × 30000 Punkte, höchstens 2048 × 2048)"},
                          FALL{{2048, 2048}, ""}, FALL{{512, 512}, ""}}) {
        SCOPED_TRACE(
            QStringLiteral("%1×%2").arg(f.Groesse.width()).arg(f.Groesse.height()).toStdString());
        KACHELSERVER s;
        s.Antwort = KACHELSERVER::ANTWORT::GrossesBild;
        s.Bildgroesse = f.Groesse;
        TEMPORDNER Cache;
        QUELLE q(Cache.Pfad, s.Vorlage());
        q.Holen({3, 1, 1});
        ASSERT_TRUE(Warten([&] { return !q.Fehler.isEmpty() || !q.Geladen.isEmpty(); }));
        QImage Bild;
        if (*f.Text == 0) {
            EXPECT_TRUE(q.Fehler.isEmpty()) << q.Fehler.front().toStdString();
            ASSERT_TRUE(q.Q.KachelHolen({3, 1, 1}, Bild));
            EXPECT_EQ(Bild.size(), f.Groesse);
            EXPECT_EQ(q.Q.SpeicherBelegt(), Bild.sizeInBytes());
            continue;
        }
        EXPECT_TRUE(q.Geladen.isEmpty());
        EXPECT_EQ(q.Fehler.front(),
                  "Kartenhintergrund: der Kachelserver liefert zu große Kacheln " +
                      QString::fromUtf8(f.Text));
        EXPECT_FALSE(q.Q.KachelHolen({3, 1, 1}, Bild));
        EXPECT_EQ(q.Q.SpeicherBelegt(), 0);
    }
}

// Der Speicher zählt Bytes, nicht Kacheln: von den größten erlaubten Kacheln
// (16 MB ausgepackt) passen vier hinein; die am längsten nicht gebrauchte
// fällt heraus.
TEST(Kacheln, SpeicherZaehltBytes) {
    KACHELSERVER s;
    s.Antwort = KACHELSERVER::ANTWORT::GrossesBild;
    s.Bildgroesse = {2048, 2048};
    TEMPORDNER Cache;
    QUELLE q(Cache.Pfad, s.Vorlage());
    const qsizetype Kachel = 2048LL * 2048 * 4;
    for (int x = 0; x < 6; ++x) {
        q.Holen({4, x, 0});
        ASSERT_TRUE(Warten([&] { return q.Geladen.size() == x + 1; }, 10000)) << x;
        EXPECT_LE(q.Q.SpeicherBelegt(), KACHELQUELLE::SpeicherBytes) << x;
    }
    EXPECT_EQ(q.Q.SpeicherBelegt(), 4 * Kachel);
    for (int x = 2; x < 6; ++x)
        EXPECT_TRUE(q.Holen({4, x, 0})) << x;
    EXPECT_FALSE(q.Holen({4, 0, 0}));
    EXPECT_TRUE(q.Fehler.isEmpty());
}

// Ein Byte je 100 ms hält jede Ruhezeit wach; die Gesamtzeit je Kachel gibt
// die Plätze trotzdem frei und sagt es in der Statuszeile.
TEST(Kacheln, ZuLangsameKachelnGebenIhrenPlatzFrei) {
    KACHELSERVER s;
    s.Antwort = KACHELSERVER::ANTWORT::Tropfen;
    TEMPORDNER Cache;
    QUELLE q(Cache.Pfad, s.Vorlage());
    q.Q.ZeitlimitSetzen(std::chrono::milliseconds(800));
    // Wie viele Anfragen der Server gesehen hat, als die erste aufgegeben wurde.
    qsizetype BeimFehler = -1;
    QObject::connect(&q.Q, &KACHELQUELLE::Fehler, [&] {
        if (BeimFehler < 0) BeimFehler = s.Pfade.size();
    });
    for (int x = 0; x < 3; ++x)
        q.Holen({6, x, 0});
    ASSERT_TRUE(Warten([&] { return !q.Fehler.isEmpty(); }));
    EXPECT_EQ(q.Fehler.front(), "Kartenhintergrund: der Kachelserver antwortet zu langsam "
                                "(keine Kachel nach 1 s)");
    EXPECT_EQ(BeimFehler, 2); // beide Plätze gehalten, der dritte Wunsch wartete
    EXPECT_GT(s.Gesendet, 0);
    // Danach kommt der dritte Wunsch dran, und auch er wird aufgegeben; alle
    // Verbindungen schließt die Quelle.
    ASSERT_TRUE(Warten([&] { return s.Pfade.size() == 3 && s.Verbindungen == 0; }));
    EXPECT_EQ(q.Fehler.size(), 1);
    EXPECT_TRUE(q.Geladen.isEmpty());
}

TEST(Kacheln, VorlagenOhneHttpOderPlatzhalterWerdenAbgelehnt) {
    KACHELSERVER s;
    const QString Gut = s.Vorlage();
    const QString Schlecht[] = {
        QString(Gut).replace("http:", "ftp:"),
        QString(Gut).replace("http://", "file:///tmp/"),
        QString(Gut).remove("http://"),
        QString(Gut).replace("{z}", "12"),
        QString(Gut).replace("/{x}", ""),
        QString(Gut).replace("{y}", "{Y}"),
        QStringLiteral("https:///{z}/{x}/{y}.png"),
    };
    for (const QString& Vorlage : Schlecht) {
        SCOPED_TRACE(Vorlage.toStdString());
        EXPECT_FALSE(KACHELQUELLE::VorlagePruefen(Vorlage).isEmpty());
        TEMPORDNER Cache;
        QUELLE q(Cache.Pfad, Vorlage);
        ASSERT_EQ(q.Fehler.size(), 1);
        EXPECT_TRUE(q.Fehler.front().startsWith("Kartenhintergrund: "))
            << q.Fehler.front().toStdString();
        EXPECT_TRUE(q.Q.Vorlage().isEmpty());
        EXPECT_FALSE(q.Holen({1, 0, 0}));
    }
    for (const QString& Vorlage :
         {KARTENHINTERGRUND().Vorlage, Gut,
          QStringLiteral("HTTPS://kacheln.example:8080/k?z={z}&x={x}&y={y}")})
        EXPECT_EQ(KACHELQUELLE::VorlagePruefen(Vorlage), QString()) << Vorlage.toStdString();
    // Leer schaltet ab, ohne Meldung.
    TEMPORDNER Cache;
    QUELLE q(Cache.Pfad, Gut);
    q.Q.VorlageSetzen({});
    EXPECT_TRUE(q.Fehler.isEmpty());
    EXPECT_FALSE(q.Holen({1, 0, 0}));
    QTest::qWait(100);
    EXPECT_TRUE(s.Pfade.isEmpty());
}

class Kartenhintergrund : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(std::filesystem::path(EinstellungsdateiPfad()).parent_path());
        Haupt.setGeometry(60, 40, 700, 500);
        Haupt.show();
    }
    // Bearbeiten mit Handgriffen, solange der Dialog steht; Zeitgrenze, falls
    // sie ihn nicht schließen.
    bool Bearbeiten(TfrmKartenhintergrund& d, KARTENHINTERGRUND& k,
                    const std::function<void()>& Handgriffe) {
        QTimer::singleShot(0, &d, Handgriffe);
        QTimer Grenze;
        Grenze.setSingleShot(true);
        QObject::connect(&Grenze, &QTimer::timeout, &d, [&d] {
            ADD_FAILURE() << "Dialog blieb stehen";
            d.reject();
        });
        Grenze.start(5000);
        return d.Bearbeiten(k);
    }
    QPushButton* Ok(TfrmKartenhintergrund& d) { return d.Knoepfe->button(QDialogButtonBox::Ok); }
    QWidget Haupt;
};

TEST_F(Kartenhintergrund, VorgabeIstAusMitOpenStreetMap) {
    const KARTENHINTERGRUND k = KartenhintergrundLesen();
    EXPECT_FALSE(k.An);
    EXPECT_EQ(k.Vorlage, "https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    TfrmKartenhintergrund d(&Haupt);
    KARTENHINTERGRUND Bearbeitet = k;
    EXPECT_FALSE(Bearbeiten(d, Bearbeitet, [&] {
        ModalMittigUeber(d, Haupt);
        EXPECT_EQ(d.windowTitle(), "Kartenhintergrund");
        EXPECT_EQ(d.chkAn->text().remove('&'), "Kartenhintergrund von einem Kachelserver laden");
        EXPECT_FALSE(d.chkAn->isChecked());
        EXPECT_EQ(d.edtVorlage->text(), k.Vorlage);
        EXPECT_FALSE(d.edtVorlage->isEnabled());
        // Der Hinweis sagt, was gesendet wird und wem die Kacheln gehören.
        EXPECT_TRUE(d.lblHinweis->text().contains("Gegend Ihre Tracks"));
        EXPECT_TRUE(d.lblHinweis->text().contains("© OpenStreetMap-Mitwirkende"));
        EXPECT_TRUE(d.lblHinweis->isVisible());
        EXPECT_TRUE(Ok(d)->isEnabled());
        if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm")) {
            EXPECT_EQ(Ok(d)->text().remove('&'), "OK");
            EXPECT_EQ(d.Knoepfe->button(QDialogButtonBox::Cancel)->text().remove('&'), "Abbrechen");
        }
        d.Knoepfe->button(QDialogButtonBox::Cancel)->click();
    }));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Bearbeitet.An, k.An);
    EXPECT_EQ(Bearbeitet.Vorlage, k.Vorlage);
}

TEST_F(Kartenhintergrund, OkSpeichertAbbrechenNicht) {
    const QString Eigene = "https://kacheln.example/{z}/{x}/{y}.png";
    TfrmKartenhintergrund d(&Haupt);
    KARTENHINTERGRUND k;
    EXPECT_TRUE(Bearbeiten(d, k, [&] {
        d.chkAn->click();
        EXPECT_TRUE(d.edtVorlage->isEnabled());
        d.edtVorlage->setText("  " + Eigene + " ");
        Ok(d)->click();
    }));
    EXPECT_TRUE(k.An);
    EXPECT_EQ(k.Vorlage, Eigene);
    KARTENHINTERGRUND Gelesen = KartenhintergrundLesen();
    EXPECT_TRUE(Gelesen.An);
    EXPECT_EQ(Gelesen.Vorlage, Eigene);
    const std::string Datei = DateiInhalt(EinstellungsdateiPfad());
    EXPECT_NE(Datei.find("[Karte]\nHintergrund=1\nVorlage="), std::string::npos) << Datei;

    // Abbrechen lässt Einstellung und Datensatz, wie sie waren.
    EXPECT_FALSE(Bearbeiten(d, k, [&] {
        EXPECT_TRUE(d.chkAn->isChecked());
        EXPECT_EQ(d.edtVorlage->text(), Eigene);
        d.chkAn->click();
        d.edtVorlage->setText(KARTENHINTERGRUND().Vorlage);
        d.reject();
    }));
    EXPECT_TRUE(k.An);
    EXPECT_EQ(k.Vorlage, Eigene);
    EXPECT_TRUE(KartenhintergrundLesen().An);

    // Wieder aus: die eigene Vorlage bleibt für das nächste Einschalten.
    EXPECT_TRUE(Bearbeiten(d, k, [&] {
        d.chkAn->click();
        Ok(d)->click();
    }));
    Gelesen = KartenhintergrundLesen();
    EXPECT_FALSE(Gelesen.An);
    EXPECT_EQ(Gelesen.Vorlage, Eigene);
}

TEST_F(Kartenhintergrund, UnbrauchbareVorlageSperrtOk) {
    TfrmKartenhintergrund d(&Haupt);
    KARTENHINTERGRUND k;
    k.An = true;
    EXPECT_FALSE(Bearbeiten(d, k, [&] {
        EXPECT_TRUE(Ok(d)->isEnabled());
        EXPECT_FALSE(d.lblVorlagefehler->isVisible());
        d.edtVorlage->setText("https://kacheln.example/{z}/{x}.png");
        EXPECT_FALSE(Ok(d)->isEnabled());
        EXPECT_TRUE(d.lblVorlagefehler->isVisible());
        EXPECT_TRUE(d.lblVorlagefehler->text().contains("{y}"));
        // Das Fenster wächst mit der Fehlerzeile; nichts rückt übereinander.
        QTest::qWait(20);
        const QRect Fehler = d.lblVorlagefehler->geometry(), Hinweis = d.lblHinweis->geometry();
        EXPECT_LE(Fehler.bottom(), Hinweis.top());
        EXPECT_LE(Hinweis.bottom(), d.Knoepfe->geometry().top());
        EXPECT_GE(Fehler.height(), d.lblVorlagefehler->heightForWidth(Fehler.width()));
        EXPECT_GE(Hinweis.height(), d.lblHinweis->heightForWidth(Hinweis.width()));
        Ok(d)->click(); // gesperrt: bleibt stehen
        EXPECT_TRUE(d.isVisible());
        // Ausgeschaltet zählt die Vorlage nicht.
        d.chkAn->click();
        EXPECT_TRUE(Ok(d)->isEnabled());
        EXPECT_FALSE(d.lblVorlagefehler->isVisible());
        d.reject();
    }));
    EXPECT_FALSE(KartenhintergrundLesen().An);
}

} // namespace
