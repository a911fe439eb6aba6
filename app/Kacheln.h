// Kacheln des Kartenhintergrunds von einem Kachelserver ({z}/{x}/{y}):
// höchstens zwei Verbindungen, ein User-Agent mit Programmname und Version,
// ein Plattencache im Cache-Ordner des Benutzers, der die Cache-Angaben des
// Servers achtet. Ohne Netz oder bei Fehlern bleibt die Karte beim leeren
// Blatt; der Grund kommt als Text für die Statuszeile, nie als Meldungsfenster.
// Ein feindlicher oder kaputter Server kann weder den Speicher füllen noch die
// Verbindungen halten: Antworten sind auf 2 MB begrenzt, Bilder auf
// 2048 × 2048 Punkte, der Speicher der Kacheln auf 64 MB, und jede Kachel hat
// 20 s Zeit von der Anfrage bis zum letzten Byte.
#pragma once

#include <QByteArray>
#include <QCache>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

struct KACHEL {
    int z = 0, x = 0, y = 0;
    bool operator==(const KACHEL&) const = default;
};
inline size_t qHash(const KACHEL& k, size_t Saat = 0) noexcept {
    return qHashMulti(Saat, k.z, k.x, k.y);
}

class KACHELQUELLE : public QObject {
    Q_OBJECT
public:
    // Cacheordner leer: der XDG-Cache-Ordner des Programms.
    explicit KACHELQUELLE(QObject* Eltern = nullptr, QString Cacheordner = {});
    ~KACHELQUELLE() override;

    // URL-Vorlage mit {z}, {x} und {y}; leer schaltet die Quelle ab. Eine
    // Vorlage, die VorlagePruefen ablehnt, schaltet sie ebenfalls ab und
    // meldet den Grund mit Fehler.
    void VorlageSetzen(const QString& Vorlage);
    QString Vorlage() const;
    // Leer, wenn die Vorlage taugt (http/https mit Rechner, {z}, {x}, {y});
    // sonst der Grund als Text für Statuszeile und Dialog.
    static QString VorlagePruefen(const QString& Vorlage);

    // Die Kachel, wenn sie schon im Speicher liegt (true); sonst wird sie
    // angefordert (einmal, in der Reihe der Wünsche) und später mit
    // KachelGeladen gemeldet. x läuft um (modulo 2^z) und wird so gemeldet;
    // Kacheln mit y außerhalb 0 … 2^z − 1 gibt es nicht.
    bool KachelHolen(const KACHEL& k, QImage& Bild);
    // Nur noch diese Kacheln werden gebraucht: wartende Wünsche anderer
    // Kacheln verwerfen (beim Verschieben und Zoomen).
    void Gebraucht(const QList<KACHEL>& Kacheln);

    // Grenzen gegen Server, die zu viel, zu große oder zu langsam liefern.
    static constexpr qint64 HoechstensBytes = 2LL * 1024 * 1024;   // je Antwort
    static constexpr int HoechstensSeite = 2048;                   // Bildpunkte je Seite
    static constexpr qsizetype SpeicherBytes = 64LL * 1024 * 1024; // dekodierte Kacheln
    // Zeit je Kachel von der Anfrage bis zum letzten Byte (Vorgabe 20 s); gilt
    // für Anfragen, die danach beginnen.
    void ZeitlimitSetzen(std::chrono::milliseconds Grenze);
    // Bytes der dekodierten Kacheln im Speicher.
    qsizetype SpeicherBelegt() const;

signals:
    void KachelGeladen(KACHEL k);
    // Kurzer deutscher Text für die Statuszeile, z. B. "Kartenhintergrund
    // nicht erreichbar: …".
    void Fehler(const QString& Text);

private:
    enum class FEHLERART { Netz, Server, KeinBild, ZuGross, ZuLangsam, Speicher };
    // Eine laufende Anfrage und was von ihr schon gelesen ist.
    struct ANFRAGE {
        KACHEL Kachel;
        QByteArray Daten;
    };

    void Anstossen();
    void Anfordern(const KACHEL& k);
    void Angekommen(QNetworkReply* Antwort);
    void Auswerten(QNetworkReply* Antwort, ANFRAGE& a);
    // Während der Übertragung: zu große Antworten sofort abbrechen.
    void KopfPruefen(QNetworkReply* Antwort);
    void Einlesen(QNetworkReply* Antwort);
    // Holt ab, was die Antwort hat, höchstens bis über die Grenze; true,
    // solange die Grenze hält.
    static bool Abholen(QNetworkReply* Antwort, QByteArray& Daten);
    void ZeitAbgelaufen(QNetworkReply* Antwort);
    // Bricht eine laufende Antwort ab, sperrt ihre Kachel und meldet den Grund.
    void Aufgeben(QNetworkReply* Antwort, FEHLERART Art, const QString& Text);
    // Führt einen Schritt aus einem Signal aus; keine Ausnahme erreicht die
    // Ereignisschleife von Qt.
    template <class F> void Abgesichert(F&& Schritt);
    void Melden(FEHLERART Art, const QString& Text);
    // Sperrt die Kachel eine Weile und meldet den Grund.
    void Scheitern(const KACHEL& k, FEHLERART Art, const QString& Text);
    bool KuerzlichFehlgeschlagen(const KACHEL& k) const;
    void AnfragenAbbrechen();

    QNetworkAccessManager* Netz = nullptr;
    QString Vorlage_;
    QList<KACHEL> Wuensche;                   // der neueste hinten
    QHash<QNetworkReply*, ANFRAGE> Unterwegs; // höchstens zwei
    QCache<KACHEL, QImage> Speicher;          // Kosten: Bytes des Bildes
    QHash<KACHEL, qint64> Fehlgeschlagen;     // Zeitpunkt auf Uhr
    unsigned Gemeldet = 0;                    // Bits der Fehlerarten, bis wieder eine Kachel kommt
    QElapsedTimer Uhr;
    std::chrono::milliseconds Zeitlimit{20000};
};

// Die Einstellung "Einstellungen → Kartenhintergrund": an/aus (Vorgabe aus)
// und die URL-Vorlage (Vorgabe OpenStreetMap), in der Einstellungsdatei.
struct KARTENHINTERGRUND {
    bool An = false;
    QString Vorlage = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
};
KARTENHINTERGRUND KartenhintergrundLesen();
void KartenhintergrundSchreiben(const KARTENHINTERGRUND& k);
