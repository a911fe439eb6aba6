#include "app/Kacheln.h"

#include "core/Programm.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <new>

namespace {
// Höchstens zwei Anfragen zugleich, wie die Nutzungsregeln der
// OpenStreetMap-Kachelserver verlangen; Qt allein öffnete sechs.
constexpr int HoechstensUnterwegs = 2;
constexpr qint64 Plattencache = 200LL * 1024 * 1024;
// So lange wird eine fehlgeschlagene Kachel nicht noch einmal angefragt.
constexpr qint64 FehlerSperreMs = 5 * 60 * 1000;
// Mehr nimmt Qt nicht vom Netz, bevor wir lesen; gelesen wird bei jedem
// readyRead, die Grenze zählt dann das Gelesene.
constexpr qint64 Lesepuffer = 512 * 1024;
// Ohne Gebraucht wachsen die Wünsche beim Verschieben; die ältesten fallen weg.
constexpr qsizetype HoechstensWartend = 256;
// 2^30 Kacheln je Achse reichen weit über jede Zoomstufe eines Servers.
constexpr int HoechsteZoomstufe = 30;

QString Q(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

QByteArray Programmkennung() {
    return QByteArray(Programm::Name) + '/' + Programm::Version + " (+" + Programm::Homepage + ')';
}

QUrl Adresse(const QString& Vorlage, const KACHEL& k) {
    QString Text = Vorlage;
    Text.replace(QLatin1String("{z}"), QString::number(k.z));
    Text.replace(QLatin1String("{x}"), QString::number(k.x));
    Text.replace(QLatin1String("{y}"), QString::number(k.y));
    return QUrl(Text);
}

QSettings Schluessel() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "KVEX-Software", "Pistrano");
}
// x läuft um die Erde; Zeilen jenseits der Pole und unmögliche Zoomstufen
// gibt es nicht.
bool Normalisieren(KACHEL& k) {
    if (k.z < 0 || k.z > HoechsteZoomstufe) return false;
    const qint64 Anzahl = qint64(1) << k.z;
    if (k.y < 0 || k.y >= Anzahl) return false;
    k.x = int(((k.x % Anzahl) + Anzahl) % Anzahl);
    return true;
}
} // namespace

KACHELQUELLE::KACHELQUELLE(QObject* Eltern, QString Cacheordner)
    // 64 MB fassen 256 gewöhnliche Kacheln (256 × 256 Punkte, je 256 KiB).
    : QObject(Eltern), Netz(new QNetworkAccessManager(this)), Speicher(SpeicherBytes) {
    if (Cacheordner.isEmpty())
        Cacheordner =
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + Q("/kacheln");
    auto* Cache = new QNetworkDiskCache(Netz);
    Cache->setCacheDirectory(Cacheordner);
    Cache->setMaximumCacheSize(Plattencache);
    Netz->setCache(Cache);
    Uhr.start();
}

KACHELQUELLE::~KACHELQUELLE() {
    // Abgebrochene Antworten melden sich sonst bei einem halb abgebauten Objekt.
    AnfragenAbbrechen();
}

void KACHELQUELLE::AnfragenAbbrechen() {
    const QList<QNetworkReply*> Antworten = Unterwegs.keys();
    Unterwegs.clear();
    for (QNetworkReply* Antwort : Antworten) {
        disconnect(Antwort, nullptr, this, nullptr);
        Antwort->abort();
        Antwort->deleteLater();
    }
}

QString KACHELQUELLE::VorlagePruefen(const QString& Vorlage) {
    const QUrl Probe = Adresse(Vorlage, {});
    const QString Schema = Probe.scheme().toLower();
    if (!Probe.isValid() || (Schema != u"http" && Schema != u"https") || Probe.host().isEmpty())
        return Q("Kartenhintergrund: die URL-Vorlage muss mit http:// oder https:// und dem "
                 "Namen des Servers beginnen");
    for (const char* Platzhalter : {"{z}", "{x}", "{y}"})
        if (!Vorlage.contains(QLatin1String(Platzhalter)))
            return Q("Kartenhintergrund: der URL-Vorlage fehlt %1 (sie braucht {z}, {x} und {y})")
                .arg(QLatin1String(Platzhalter));
    return {};
}

void KACHELQUELLE::VorlageSetzen(const QString& Vorlage) {
    const QString Neu = Vorlage.trimmed();
    if (Neu == Vorlage_) return;
    AnfragenAbbrechen();
    Wuensche.clear();
    Speicher.clear();
    Fehlgeschlagen.clear();
    Gemeldet = 0;
    const QString Grund = Neu.isEmpty() ? QString() : VorlagePruefen(Neu);
    Vorlage_ = Grund.isEmpty() ? Neu : QString();
    if (!Grund.isEmpty()) emit Fehler(Grund);
}

QString KACHELQUELLE::Vorlage() const {
    return Vorlage_;
}

bool KACHELQUELLE::KachelHolen(const KACHEL& Wunsch, QImage& Bild) {
    KACHEL k = Wunsch;
    if (Vorlage_.isEmpty() || !Normalisieren(k)) return false;
    if (const QImage* Gespeichert = Speicher.object(k)) {
        Bild = *Gespeichert;
        return true;
    }
    if (KuerzlichFehlgeschlagen(k)) return false;
    for (const ANFRAGE& u : std::as_const(Unterwegs))
        if (u.Kachel == k) return false;
    // Ein wiederholter Wunsch rückt nach vorn: zuletzt Gewünschtes ist, was
    // gerade zu sehen ist.
    Wuensche.removeOne(k);
    Wuensche.append(k);
    if (Wuensche.size() > HoechstensWartend) Wuensche.removeFirst();
    Anstossen();
    return false;
}

void KACHELQUELLE::Gebraucht(const QList<KACHEL>& Kacheln) {
    QSet<KACHEL> Bleiben;
    for (KACHEL k : Kacheln)
        if (Normalisieren(k)) Bleiben.insert(k);
    Wuensche.removeIf([&](const KACHEL& k) { return !Bleiben.contains(k); });
}

bool KACHELQUELLE::KuerzlichFehlgeschlagen(const KACHEL& k) const {
    const auto i = Fehlgeschlagen.constFind(k);
    return i != Fehlgeschlagen.cend() && Uhr.elapsed() - *i < FehlerSperreMs;
}

void KACHELQUELLE::Anstossen() {
    while (Unterwegs.size() < HoechstensUnterwegs && !Wuensche.isEmpty())
        Anfordern(Wuensche.takeLast());
}

void KACHELQUELLE::ZeitlimitSetzen(std::chrono::milliseconds Grenze) {
    Zeitlimit = Grenze;
}

qsizetype KACHELQUELLE::SpeicherBelegt() const {
    return Speicher.totalCost();
}

template <class F> void KACHELQUELLE::Abgesichert(F&& Schritt) {
    try {
        Schritt();
    } catch (const std::exception&) {
        // Praktisch nur std::bad_alloc: die Kacheln im Speicher freigeben und
        // weiterarbeiten; die Karte bleibt beim leeren Blatt.
        Speicher.clear();
        try {
            Melden(FEHLERART::Speicher, Q("Kartenhintergrund: zu wenig Speicher für die Kacheln"));
        } catch (const std::exception&) {
        }
    }
}

void KACHELQUELLE::Anfordern(const KACHEL& k) {
    QNetworkRequest Anfrage(Adresse(Vorlage_, k));
    // Aus dem Plattencache, solange der Server die Kachel für frisch erklärt;
    // danach fragt Qt mit ETag bzw. Datum nach.
    Anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    Anfrage.setRawHeader("User-Agent", Programmkennung());
    QNetworkReply* Antwort = Netz->get(Anfrage);
    Antwort->setReadBufferSize(Lesepuffer);
    Unterwegs.insert(Antwort, {k, {}});
    connect(Antwort, &QNetworkReply::metaDataChanged, this,
            [this, Antwort] { Abgesichert([&] { KopfPruefen(Antwort); }); });
    connect(Antwort, &QNetworkReply::readyRead, this,
            [this, Antwort] { Abgesichert([&] { Einlesen(Antwort); }); });
    connect(Antwort, &QNetworkReply::finished, this, [this, Antwort] { Angekommen(Antwort); });
    // Eine Gesamtzeit, keine Ruhezeit: ein Server, der alle paar Sekunden ein
    // Byte schickt, hielte sonst beide Plätze für immer. Der Zeitgeber hängt
    // an der Antwort und endet mit ihr.
    QTimer::singleShot(Zeitlimit, Antwort,
                       [this, Antwort] { Abgesichert([&] { ZeitAbgelaufen(Antwort); }); });
}

namespace {
QString ZuGrossText() {
    return Q("Kartenhintergrund: der Kachelserver liefert zu große Kacheln (mehr als %1 MB)")
        .arg(KACHELQUELLE::HoechstensBytes / (1024 * 1024));
}

// Packt die Kachel aus; sonst der Grund für die Statuszeile. Die Größe steht
// im Kopf des Bildes: ein kleines PNG kann Hunderte MB Bildpunkte haben, die
// gar nicht erst ausgepackt werden.
QString Auspacken(QByteArray& Daten, QImage& Bild, bool& ZuGross) {
    QBuffer Puffer(&Daten);
    Puffer.open(QIODevice::ReadOnly);
    QImageReader Leser(&Puffer);
    auto Uebergross = [](QSize g) {
        return g.width() > KACHELQUELLE::HoechstensSeite ||
               g.height() > KACHELQUELLE::HoechstensSeite;
    };
    const QSize Angabe = Leser.size();
    if (!Uebergross(Angabe) && !Leser.read(&Bild))
        return Q("Kartenhintergrund: der Kachelserver liefert kein Bild");
    const QSize Groesse = Uebergross(Angabe) ? Angabe : Bild.size();
    ZuGross = Uebergross(Groesse);
    if (!ZuGross) return {};
    Bild = QImage();
    return Q("Kartenhintergrund: der Kachelserver liefert zu große Kacheln (%1 × %2 Punkte, "
             "höchstens %3 × %3)")
        .arg(Groesse.width())
        .arg(Groesse.height())
        .arg(KACHELQUELLE::HoechstensSeite);
}
} // namespace

void KACHELQUELLE::KopfPruefen(QNetworkReply* Antwort) {
    const QVariant Laenge = Antwort->header(QNetworkRequest::ContentLengthHeader);
    if (Laenge.isValid() && Laenge.toLongLong() > HoechstensBytes)
        Aufgeben(Antwort, FEHLERART::ZuGross, ZuGrossText());
}

bool KACHELQUELLE::Abholen(QNetworkReply* Antwort, QByteArray& Daten) {
    Daten += Antwort->read(HoechstensBytes + 1 - Daten.size());
    return Daten.size() <= HoechstensBytes;
}

// Gleich abholen: Qts Puffer ist begrenzt und hielte sonst die Übertragung
// an, ohne dass je mehr als die Grenze zu sehen wäre; so zählt alles, was
// ankam, gleich in welchen Stücken.
void KACHELQUELLE::Einlesen(QNetworkReply* Antwort) {
    const auto i = Unterwegs.find(Antwort);
    if (i == Unterwegs.end()) return;
    if (!Abholen(Antwort, i->Daten)) Aufgeben(Antwort, FEHLERART::ZuGross, ZuGrossText());
}

void KACHELQUELLE::ZeitAbgelaufen(QNetworkReply* Antwort) {
    const auto Sekunden = std::chrono::ceil<std::chrono::seconds>(Zeitlimit).count();
    Aufgeben(Antwort, FEHLERART::ZuLangsam,
             Q("Kartenhintergrund: der Kachelserver antwortet zu langsam (keine Kachel nach "
               "%1 s)")
                 .arg(Sekunden));
}

void KACHELQUELLE::Aufgeben(QNetworkReply* Antwort, FEHLERART Art, const QString& Text) {
    const auto i = Unterwegs.constFind(Antwort);
    if (i == Unterwegs.cend()) return;
    const KACHEL k = i->Kachel;
    Unterwegs.erase(i);
    // Ohne Verbindung zu uns meldet abort() kein "finished" mehr.
    disconnect(Antwort, nullptr, this, nullptr);
    Antwort->abort();
    Antwort->deleteLater();
    Scheitern(k, Art, Text);
    Anstossen();
}

void KACHELQUELLE::Angekommen(QNetworkReply* Antwort) {
    Antwort->deleteLater();
    const auto i = Unterwegs.find(Antwort);
    if (i == Unterwegs.end()) return;
    ANFRAGE a = std::move(*i);
    Unterwegs.erase(i);
    bool Fertig = false;
    Abgesichert([&] {
        Auswerten(Antwort, a);
        Fertig = true;
    });
    if (!Fertig) Abgesichert([&] { Fehlgeschlagen.insert(a.Kachel, Uhr.elapsed()); });
    Abgesichert([&] { Anstossen(); });
}

void KACHELQUELLE::Auswerten(QNetworkReply* Antwort, ANFRAGE& a) {
    const KACHEL& k = a.Kachel;
    const int Status = Antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (Status >= 400) {
        const QString Grund =
            Antwort->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        Scheitern(k, FEHLERART::Server,
                  Q("Kartenhintergrund: der Kachelserver antwortet mit Fehler %1%2")
                      .arg(Status)
                      .arg(Grund.isEmpty() ? QString() : Q(" (") + Grund + u')'));
        return;
    }
    if (Antwort->error() != QNetworkReply::NoError) {
        Scheitern(k, FEHLERART::Netz,
                  Q("Kartenhintergrund nicht erreichbar: ") + Antwort->errorString());
        return;
    }
    // Der Rest, nie mehr als bis über die Grenze.
    if (!Abholen(Antwort, a.Daten)) {
        Scheitern(k, FEHLERART::ZuGross, ZuGrossText());
        return;
    }
    QImage Bild;
    bool ZuGross = false;
    const QString Grund = Auspacken(a.Daten, Bild, ZuGross);
    if (!Grund.isEmpty()) {
        Scheitern(k, ZuGross ? FEHLERART::ZuGross : FEHLERART::KeinBild, Grund);
        return;
    }
    Bild = Bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (Bild.isNull()) throw std::bad_alloc(); // QImage meldet fehlenden Speicher so
    const qsizetype Kosten = Bild.sizeInBytes();
    Speicher.insert(k, new QImage(std::move(Bild)), Kosten);
    Gemeldet = 0;
    emit KachelGeladen(k);
}

void KACHELQUELLE::Scheitern(const KACHEL& k, FEHLERART Art, const QString& Text) {
    Fehlgeschlagen.insert(k, Uhr.elapsed());
    Melden(Art, Text);
}

void KACHELQUELLE::Melden(FEHLERART Art, const QString& Text) {
    const unsigned Bit = 1u << unsigned(Art);
    if (Gemeldet & Bit) return;
    Gemeldet |= Bit;
    emit Fehler(Text);
}

KARTENHINTERGRUND KartenhintergrundLesen() {
    QSettings s = Schluessel();
    KARTENHINTERGRUND k;
    s.beginGroup("Karte");
    k.An = s.value("Hintergrund").toString() == u"1";
    const QString Vorlage = s.value("Vorlage").toString().trimmed();
    if (!Vorlage.isEmpty()) k.Vorlage = Vorlage;
    s.endGroup();
    return k;
}

void KartenhintergrundSchreiben(const KARTENHINTERGRUND& k) {
    QSettings s = Schluessel();
    s.beginGroup("Karte");
    s.setValue("Hintergrund", QString::number(k.An ? 1 : 0));
    s.setValue("Vorlage", k.Vorlage);
    s.endGroup();
    s.sync();
}
