#include "app/Kacheln.h"

#include "core/Programm.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace {
// Höchstens zwei Anfragen zugleich, wie die Nutzungsregeln der
// OpenStreetMap-Kachelserver verlangen; Qt allein öffnete sechs.
constexpr int HoechstensUnterwegs = 2;
// Dekodierte Kacheln im Speicher (256 × 256 Punkte, je 256 KiB).
constexpr int KachelnImSpeicher = 256;
constexpr qint64 Plattencache = 200LL * 1024 * 1024;
// So lange wird eine fehlgeschlagene Kachel nicht noch einmal angefragt.
constexpr qint64 FehlerSperreMs = 5 * 60 * 1000;
// Ein Server, der nicht antwortet, darf die zwei Plätze nicht ewig halten.
constexpr int ZeitlimitMs = 30 * 1000;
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
    : QObject(Eltern), Netz(new QNetworkAccessManager(this)), Speicher(KachelnImSpeicher) {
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
    for (const KACHEL& u : std::as_const(Unterwegs))
        if (u == k) return false;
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

void KACHELQUELLE::Anfordern(const KACHEL& k) {
    QNetworkRequest Anfrage(Adresse(Vorlage_, k));
    // Aus dem Plattencache, solange der Server die Kachel für frisch erklärt;
    // danach fragt Qt mit ETag bzw. Datum nach.
    Anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    Anfrage.setRawHeader("User-Agent", Programmkennung());
    Anfrage.setTransferTimeout(ZeitlimitMs);
    QNetworkReply* Antwort = Netz->get(Anfrage);
    Unterwegs.insert(Antwort, k);
    connect(Antwort, &QNetworkReply::finished, this, [this, Antwort] { Angekommen(Antwort); });
}

void KACHELQUELLE::Angekommen(QNetworkReply* Antwort) {
    Antwort->deleteLater();
    const auto i = Unterwegs.constFind(Antwort);
    if (i == Unterwegs.cend()) return;
    const KACHEL k = *i;
    Unterwegs.erase(i);
    const int Status = Antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QImage Bild;
    if (Status >= 400) {
        Fehlgeschlagen.insert(k, Uhr.elapsed());
        const QString Grund =
            Antwort->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        Melden(FEHLERART::Server, Q("Kartenhintergrund: der Kachelserver antwortet mit Fehler %1%2")
                                      .arg(Status)
                                      .arg(Grund.isEmpty() ? QString() : Q(" (") + Grund + u')'));
    } else if (Antwort->error() != QNetworkReply::NoError) {
        Fehlgeschlagen.insert(k, Uhr.elapsed());
        Melden(FEHLERART::Netz, Q("Kartenhintergrund nicht erreichbar: ") + Antwort->errorString());
    } else if (!Bild.loadFromData(Antwort->readAll())) {
        Fehlgeschlagen.insert(k, Uhr.elapsed());
        Melden(FEHLERART::KeinBild, Q("Kartenhintergrund: der Kachelserver liefert kein Bild"));
    } else {
        Speicher.insert(k, new QImage(Bild.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
        Gemeldet = 0;
        emit KachelGeladen(k);
    }
    Anstossen();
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
