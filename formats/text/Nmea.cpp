// NMEA-0183-Protokoll eines GPS-Empfängers (nur lesen): ein Track aus den
// Positionen der GGA- und RMC-Sätze; RMC-Sätze liefern auch das Datum. Alle
// anderen Sätze bleiben unbeachtet.
//
//   $GPGGA,hhmmss.ss,ddmm.mmmm,N,dddmm.mmmm,E,q,nn,h.h,Höhe,M,...*cs
//   $GPRMC,hhmmss.ss,A,ddmm.mmmm,N,dddmm.mmmm,E,v,k,ddmmyy,...*cs
//
// Prüfsumme: steht hinter dem Satz "*hh", muss hh (zwei Hexziffern, groß
// oder klein) das XOR aller Bytes zwischen "$" und "*" sein. Ein Satz mit
// falscher oder verstümmelter Prüfsumme (eine gestörte serielle Leitung)
// wird übergangen und gezählt; am Ende sagt ein Hinweis, wie viele es waren.
// Ein Satz ohne Prüfsumme gilt.
//
// Epochen: Empfänger mit mehreren Satellitensystemen schreiben je Messung
// mehrere GGA-Sätze (GPGGA und GLGGA, GNGGA und GPGGA) mit derselben UTC-Zeit.
// GGA- und RMC-Sätze mit gleicher Zeit sind eine Epoche und geben einen
// Punkt: der erste gültige GGA-Satz der Epoche; ohne gültigen GGA der erste
// gültige RMC-Satz, dann mit unbekannter Höhe (so geben auch Protokolle nur
// aus RMC-Sätzen einen Track). Ein RMC, der vor dem GGA seiner Epoche steht,
// wird von diesem ersetzt. Gepufferte Logger schreiben die Sätze einer
// Epoche nicht immer beieinander: eine Zeit aus den letzten vier Epochen
// gehört weiter zu ihrer Epoche, statt einen neuen Punkt zu beginnen. Ohne
// lesbare Zeit (leeres Feld) ist jeder Satz seine eigene Epoche.
//
// Eigenheiten:
// - Sätze zählen von jedem Sender ($GP, $GN, $GL, $GA, $GB, $BD, $QZ) und
//   stehen irgendwo in der Zeile; ein "$" beendet den Satz davor.
// - Gültig ist ein GGA mit Breite und Länge und einer Fix-Qualität außer 0,
//   ein RMC mit Status "A". Ein RMC mit "V" zählt gar nicht, auch sein Datum
//   nicht.
// - Die Minuten dürfen beliebig viele Nachkommastellen haben (Empfänger
//   schreiben 3 bis 5); ohne gültige Breite und Länge gibt es keinen Punkt.
// - Leerzeichen um ein Feld zählen nicht ("$GPRMC, 222519,..." ist 22:25:19).
// - Eine Zeit, die nicht hhmmss(.sss) mit gültiger Uhrzeit ist, bleibt leer;
//   der Punkt zählt trotzdem.
// - Bruchteile einer Sekunde (Empfänger mit 5 oder 10 Hz) werden auf
//   Millisekunden gerundet und stehen in der Millisekundenspalte; ein
//   Protokoll aus ganzen Sekunden ("123519.00") hat keine. Sie gehören zur
//   Epoche: 123519.10 und 123519.20 sind zwei.
// - Ein Punkt bekommt das Datum des letzten RMC-Satzes; läuft die Uhrzeit
//   seitdem über Mitternacht (Sprung um mehr als 12 Stunden zurück), zählt
//   der Tag weiter. Punkte vor dem ersten RMC bekommen dessen Datum
//   nachträglich, rückwärts gezählt: liegt zwischen einem Punkt und dem
//   nächsten Mitternacht (seine Uhrzeit mehr als 12 Stunden später), ist er
//   vom Vortag. Ohne jeden RMC mit Datum bleibt das Datum leer.
// - Jahre 70 bis 99 sind 1970 bis 1999, 00 bis 69 sind 2000 bis 2069.
// - Eine leere Höhe ist unbekannt; eine Höhe, die keine Zahl ist, beendet
//   das Laden.
// - Uhrzeit, Datum und Höhe gelten als vorhanden, sobald ein Punkt sie hat.
// - Steht in den ersten 16 MiB kein einziger Satzanfang ("$", Sender, drei
//   Großbuchstaben, Komma), ist es kein Protokoll: ein Empfänger schreibt
//   solche Sätze auch ohne Fix laufend. Die Datei wird dann nicht weiter
//   gelesen (eine große fremde Datei würde sonst ganz durchsucht).
#include "core/Dateien.h"
#include "core/DatumZeit.h"
#include "core/Trackkonvertierung.h"
#include "core/Tracksammler.h"
#include "core/Zahlen.h"
#include "formats/text/Textfelder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t MaxFelder = 12;
using FELDER = std::array<std::string_view, MaxFelder>;

bool IstLeer(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Getrimmt(std::string_view s) {
    while (!s.empty() && IstLeer(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IstLeer(s.back()))
        s.remove_suffix(1);
    return s;
}

// Ein Feld von a bis vor e ohne Leerzeichen außen. Fast jedes beginnt und
// endet mit einem Zeichen über dem Leerzeichen: dann wird nicht gesucht.
std::string_view FeldAusschneiden(const char* a, const char* e) {
    const std::string_view f(a, std::size_t(e - a));
    if (a == e || (static_cast<unsigned char>(*a) > ' ' && static_cast<unsigned char>(e[-1]) > ' '))
        return f;
    return Getrimmt(f);
}

// Der Satz wird in einem Durchgang zu acht Bytes gelesen: XOR für die
// Prüfsumme, Kommas für die Felder und "*" oder "$" für sein Ende. Ein Wort
// hält die Bytes in Textreihenfolge vom niedrigsten an.
constexpr std::uint64_t Einsen = 0x0101010101010101;
constexpr std::uint64_t Oberbits = 0x8080808080808080;

std::uint64_t WortLaden(std::string_view Text, std::size_t i) {
    std::uint64_t w = 0;
    if (i + 8 <= Text.size()) {
        std::memcpy(&w, Text.data() + i, 8);
        if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
        return w;
    }
    // Der Rest am Zeilenende, mit Nullbytes aufgefüllt: die treffen kein
    // gesuchtes Zeichen und lassen das XOR, wie es ist.
    for (std::size_t k = 0; i + k < Text.size(); ++k)
        w |= std::uint64_t(static_cast<unsigned char>(Text[i + k])) << (8 * k);
    return w;
}

// Das Oberbit jedes Bytes von w, das c ist; ohne Überträge zwischen den
// Bytes, also ohne Fehltreffer.
std::uint64_t Treffer(std::uint64_t w, char c) {
    const std::uint64_t v = w ^ (Einsen * static_cast<unsigned char>(c));
    return ~(((v & ~Oberbits) + ~Oberbits) | v) & Oberbits;
}

// Wie Treffer, aber nur das niedrigste gesetzte Oberbit ist sicher (über
// einem Treffer kann der Übertrag Fehltreffer setzen); billiger.
std::uint64_t ErsterTreffer(std::uint64_t w, char c) {
    const std::uint64_t v = w ^ (Einsen * static_cast<unsigned char>(c));
    return (v - Einsen) & ~v & Oberbits;
}

std::size_t ErstesByte(std::uint64_t Oberbitmaske) {
    return std::size_t(std::countr_zero(Oberbitmaske)) / 8;
}

// Ergebnis eines Durchgangs über den Text hinter dem "$".
struct DURCHGANG {
    std::size_t Stopp; // Lage des ersten "*" oder "$", sonst die Textlänge
    unsigned Xor;      // XOR aller Bytes davor
};

// Bis zum ersten "*" oder "$": das XOR und die Felder ab Feldanfang (Feld 0
// reicht bis zum ersten Komma), ohne Leerzeichen außen.
DURCHGANG SatzDurchgehen(std::string_view Text, std::size_t Feldanfang, FELDER& Felder) {
    std::uint64_t Xor = 0;
    std::size_t Feld = 0, Anfang = Feldanfang;
    std::size_t Stopp = Text.size();
    for (std::size_t i = 0; i < Text.size(); i += 8) {
        std::uint64_t w = WortLaden(Text, i);
        std::uint64_t Kommas = Treffer(w, ',');
        const std::uint64_t Ende = ErsterTreffer(w, '*') | ErsterTreffer(w, '$');
        if (Ende != 0) { // nur die Bytes davor zählen
            const std::uint64_t Davor = ((Ende & (~Ende + 1)) >> 7) - 1;
            w &= Davor;
            Kommas &= Davor;
            Stopp = i + ErstesByte(Ende);
        }
        Xor ^= w;
        for (; Kommas != 0 && Feld < MaxFelder; Kommas &= Kommas - 1) {
            const std::size_t k = i + ErstesByte(Kommas);
            if (k < Feldanfang) continue;
            Felder[Feld++] = FeldAusschneiden(Text.data() + Anfang, Text.data() + k);
            Anfang = k + 1;
        }
        if (Ende != 0) break;
    }
    if (Feld < MaxFelder && Anfang <= Stopp)
        Felder[Feld++] = FeldAusschneiden(Text.data() + Anfang, Text.data() + Stopp);
    for (; Feld < MaxFelder; ++Feld)
        Felder[Feld] = {};
    Xor ^= Xor >> 32;
    Xor ^= Xor >> 16;
    Xor ^= Xor >> 8;
    return {Stopp, unsigned(Xor & 0xFF)};
}

int Hexziffer(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

enum class PRUEFSUMME { Keine, Richtig, Falsch };

// Summe: der Text hinter dem "*" bis zum nächsten Satz.
PRUEFSUMME PruefsummeVergleichen(std::string_view Summe, unsigned Xor) {
    Summe = Getrimmt(Summe);
    if (Summe.size() < 2) return PRUEFSUMME::Falsch;
    const int Hoch = Hexziffer(Summe[0]), Tief = Hexziffer(Summe[1]);
    if (Hoch < 0 || Tief < 0) return PRUEFSUMME::Falsch;
    return Xor == unsigned(Hoch * 16 + Tief) ? PRUEFSUMME::Richtig : PRUEFSUMME::Falsch;
}

bool IstSender(std::string_view s) {
    return s == "GP" || s == "GN" || s == "GL" || s == "GA" || s == "GB" || s == "BD" || s == "QZ";
}

bool NurZiffern(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Grad und Minuten (GradStellen Ziffern Grad, zwei Ziffern Minuten, dann
// wahlweise "." und Nachkommastellen) -> Grad.
bool KoordinateLesen(std::string_view Text, std::size_t GradStellen, double& Grad) {
    if (Text.size() < GradStellen + 2 || !NurZiffern(Text.substr(0, GradStellen + 2))) return false;
    std::string_view Rest = Text.substr(GradStellen + 2);
    if (!Rest.empty() && (Rest[0] != '.' || !NurZiffern(Rest.substr(1)))) return false;
    int g = 0;
    for (std::size_t i = 0; i < GradStellen; ++i)
        g = g * 10 + (Text[i] - '0');
    double Minuten = 0;
    std::string_view m = Text.substr(GradStellen);
    if (m.back() == '.') m.remove_suffix(1);
    if (!DezimalzahlSchnellLesen(m, '.', Minuten)) { // mehr als 15 Ziffern
        auto r = std::from_chars(m.data(), m.data() + m.size(), Minuten);
        if (r.ec != std::errc()) return false;
    }
    Grad = g + Minuten / 60;
    return true;
}

// Für die kurzen Felder N/S und E/W ohne Aufruf von memchr.
bool Enthaelt(std::string_view s, char c) {
    for (char z : s)
        if (z == c) return true;
    return false;
}

// Breite und Länge ab Feld i (Breite, N/S, Länge, E/W).
bool PositionLesen(const FELDER& Felder, std::size_t i, double& Breite, double& Laenge) {
    if (!KoordinateLesen(Felder[i], 2, Breite) || !KoordinateLesen(Felder[i + 2], 3, Laenge))
        return false;
    if (Enthaelt(Felder[i + 1], 'S')) Breite = -Breite;
    if (Enthaelt(Felder[i + 3], 'W')) Laenge = -Laenge;
    return true;
}

// Leer ist unbekannt; keine Zahl wirft. Die übliche Form ohne Umweg über
// das Dezimalkomma.
double HoeheLesen(std::string_view Feld) {
    double Hoehe;
    if (Feld.empty()) return HoeheUnbekannt;
    if (DezimalzahlSchnellLesen(Feld, '.', Hoehe)) return Hoehe;
    return TextZuZahl(PunktZuKomma(Feld));
}

// ddmmyy -> TT.MM.JJJJ; leer, wenn es kein Kalendertag ist.
DATUM RmcDatum(std::string_view d) {
    if (d.size() != 6 || !NurZiffern(d)) return {};
    int Tag = (d[0] - '0') * 10 + (d[1] - '0');
    int Monat = (d[2] - '0') * 10 + (d[3] - '0');
    int Jahr = 1900 + (d[4] - '0') * 10 + (d[5] - '0');
    if (Jahr < 1970) Jahr += 100;
    if (!KalenderdatumGueltig(Jahr, Monat, Tag)) return {};
    return DATUM::AusZahlen(Tag, Monat, Jahr);
}

// Uhrzeit eines Zeitfelds mit ihren Millisekunden.
struct ZEIT {
    UHRZEIT Uhrzeit;       // leer, wenn das Feld keine Uhrzeit ist
    int Millisekunden = 0; // 0..999
    bool Folgetag = false; // aufgerundet über Mitternacht
};

// hhmmss oder hhmmss.sss -> hh:mm:ss und Millisekunden; leer für alles
// andere. Auf die nächste Millisekunde gerundet (eine halbe aufwärts); ein
// Übertrag zählt in Sekunde, Minute und Stunde weiter, über Mitternacht
// wird es 00:00:00.000 des Folgetags (235959.9996).
ZEIT ZeitLesen(std::string_view z) {
    if (z.size() < 6 || !NurZiffern(z.substr(0, 6))) return {};
    if (z.size() > 6 && (z[6] != '.' || !NurZiffern(z.substr(7)))) return {};
    int h = (z[0] - '0') * 10 + (z[1] - '0');
    int m = (z[2] - '0') * 10 + (z[3] - '0');
    int s = (z[4] - '0') * 10 + (z[5] - '0');
    if (h > 23 || m > 59 || s > 59) return {};
    ZEIT t;
    t.Millisekunden = z.size() > 7 ? MillisekundenRunden(z.substr(7)) : 0;
    if (t.Millisekunden == 1000) {
        t.Millisekunden = 0;
        int Sekunden = (h * 60 + m) * 60 + s + 1;
        t.Folgetag = Sekunden == 86400;
        if (t.Folgetag) Sekunden = 0;
        h = Sekunden / 3600;
        m = Sekunden / 60 % 60;
        s = Sekunden % 60;
    }
    t.Uhrzeit = UHRZEIT::AusZahlen(h, m, s);
    return t;
}

// Sekunden des Tages einer gültigen Uhrzeit (aus ZeitLesen), sonst -1.
int Tagessekunden(const UHRZEIT& Zeit) {
    if (!Zeit.Gepackt()) return -1;
    return Zeit.Stunde() * 3600 + Zeit.Minute() * 60 + Zeit.Sekunde();
}

// Die Epoche eines Zeitfelds: "081205.00", "081205.0" und "081205" sind eine.
std::string_view Epochenschluessel(std::string_view z) {
    if (z.find('.') == std::string_view::npos) return z;
    while (z.back() == '0')
        z.remove_suffix(1);
    if (z.back() == '.') z.remove_suffix(1);
    return z;
}

// Ein Epochenschlüssel in festem Platz: die ersten 16 Zeichen in zwei
// Wörtern (mit Nullen aufgefüllt) und die Länge. Zeitfelder sind so kurz; nur
// ein längeres braucht zum Vergleich noch seinen ganzen Text.
struct KURZSCHLUESSEL {
    static constexpr std::size_t Platz = 16;
    std::array<std::uint64_t, 2> Teile{};
    std::size_t Laenge = 0;
    bool operator==(const KURZSCHLUESSEL&) const = default;
};

KURZSCHLUESSEL KurzschluesselBilden(std::string_view Schluessel) {
    KURZSCHLUESSEL k;
    k.Laenge = Schluessel.size();
    const std::size_t n = std::min(Schluessel.size(), KURZSCHLUESSEL::Platz);
    for (std::size_t i = 0; i < n; ++i)
        k.Teile[i / 8] |= std::uint64_t(static_cast<unsigned char>(Schluessel[i])) << (8 * (i % 8));
    return k;
}

// Das Datum um Tage Tage verschoben (Tage = 1: Folgetag, -1: Vortag).
DATUM TageVerschieben(const DATUM& Datum, int Tage) {
    int Tag, Monat, Jahr;
    if (Datum.Gepackt()) {
        Tag = Datum.Tag();
        Monat = Datum.Monat();
        Jahr = Datum.Jahr();
    } else { // erst nach dem Jahr 9999: fünfstellig, gelesen werden vier Stellen
        const std::string t = Datum.Text();
        Tag = std::stoi(t.substr(0, 2));
        Monat = std::stoi(t.substr(3, 2));
        Jahr = std::stoi(t.substr(6, 4));
    }
    DatumAusTag(TagAusDatum(Jahr, Monat, Tag) + Tage, Jahr, Monat, Tag);
    return DATUM(DatumText(Jahr, Monat, Tag));
}

// Das nächste "$" ab i, sonst npos; hinter dem "*" stehen meist nur zwei
// Zeichen, da lohnt memchr nicht.
std::size_t DollarSuchen(std::string_view Zeile, std::size_t i) {
    for (; i < Zeile.size(); ++i)
        if (Zeile[i] == '$') return i;
    return std::string_view::npos;
}

// "$" und Sender sind geprüft; dann drei Großbuchstaben und ein Komma.
bool IstSatzanfang(std::string_view Satz) {
    if (Satz.size() < 7 || Satz[6] != ',') return false;
    for (std::size_t i = 3; i < 6; ++i)
        if (Satz[i] < 'A' || Satz[i] > 'Z') return false;
    return true;
}

class NMEALESER {
public:
    NMEALESER(TRACKSAMMLER& Sammler, TRACKPUNKTLISTE& Trackpunkte)
        : Sammler(Sammler), Trackpunkte(Trackpunkte), Millisekunden(Trackpunkte) {}

    void ZeileVerarbeiten(std::string_view Zeile) {
        // Fast immer beginnt die Zeile mit dem Satz.
        std::size_t p = !Zeile.empty() && Zeile[0] == '$' ? 0 : Zeile.find('$');
        while (p != std::string_view::npos)
            p = SatzVerarbeiten(Zeile, p);
    }

    // Irgendein Satzanfang war da, ob GGA, RMC oder ein anderer.
    bool SatzGesehen = false;
    // Übergangene Sätze mit falscher Prüfsumme.
    std::int64_t FalschePruefsummen = 0;
    // Ein GGA hat einem schon vermerkten RMC-Punkt eine Höhe gegeben.
    bool HoeheNachgetragen = false;
    // Punkte haben ihr Datum nachträglich bekommen (der Sammler sieht das
    // nicht mehr, er hat sie schon vermerkt).
    bool Nachdatiert = false;

private:
    // Der Satz ab dem "$" an der Lage p; zurück kommt die Lage des nächsten
    // "$" (npos am Zeilenende).
    std::size_t SatzVerarbeiten(std::string_view Zeile, std::size_t p) {
        if (Zeile.size() - p < 6 || !IstSender(Zeile.substr(p + 1, 2)))
            return Zeile.find('$', p + 1);
        // Die Felder beginnen mit dem Komma hinter dem Satznamen ("$GPGGA").
        const std::string_view Text = Zeile.substr(p + 1);
        const DURCHGANG d = SatzDurchgehen(Text, 5, Felder);
        const std::size_t Stopp = p + 1 + d.Stopp; // in der Zeile
        const bool MitStern = Stopp < Zeile.size() && Zeile[Stopp] == '*';
        std::size_t Ende = std::string_view::npos; // das nächste "$"
        if (MitStern)
            Ende = DollarSuchen(Zeile, Stopp + 1);
        else if (Stopp < Zeile.size())
            Ende = Stopp;
        const std::string_view Satz =
            Zeile.substr(p, Ende == std::string_view::npos ? Ende : Ende - p);
        if (Satz.size() < 6) return Ende;
        if (!SatzGesehen) SatzGesehen = IstSatzanfang(Satz);
        if (MitStern &&
            PruefsummeVergleichen(Satz.substr(Stopp + 1 - p), d.Xor) == PRUEFSUMME::Falsch) {
            ++FalschePruefsummen;
            return Ende;
        }
        const std::string_view Art = Satz.substr(3, 3);
        if (Art == "GGA")
            Gga();
        else if (Art == "RMC")
            Rmc();
        return Ende;
    }

    // Woher der Punkt einer Epoche stammt.
    enum class QUELLE { Keine, Rmc, Gga };
    struct EPOCHE {
        KURZSCHLUESSEL Schluessel;     // Zeitfeld ohne Nullen am Bruchende
        std::string Lang;              // ganz, nur wenn länger als der Kurzschlüssel
        QUELLE Quelle = QUELLE::Keine; // ihr Punkt, falls sie schon einen hat
        std::size_t Punkt = 0;         // dessen Index in der Liste
    };
    static constexpr std::size_t Gemerkte = 4;

    // Ein Satz mit diesem Zeitfeld: die Epoche aus den letzten Gemerkte, zu
    // der er gehört, sonst eine neue anstelle der ältesten.
    EPOCHE& EpocheFuehren(std::string_view Zeitfeld) {
        const std::string_view Schluessel = Epochenschluessel(Zeitfeld);
        const KURZSCHLUESSEL Kurz = KurzschluesselBilden(Schluessel);
        const bool Lang = Schluessel.size() > KURZSCHLUESSEL::Platz;
        // Von der neuesten Epoche rückwärts: fast jeder Satz gehört zu ihr.
        if (!Schluessel.empty())
            for (std::size_t k = 0; k < Gemerkte; ++k) {
                EPOCHE& e = Epochen[(Neueste + Gemerkte - k) % Gemerkte];
                if (e.Schluessel == Kurz && (!Lang || e.Lang == Schluessel)) return e;
            }
        Neueste = (Neueste + 1) % Gemerkte;
        EPOCHE& e = Epochen[Neueste];
        e.Schluessel = Kurz;
        if (Lang) e.Lang.assign(Schluessel);
        e.Quelle = QUELLE::Keine;
        return e;
    }

    // Punkte vor dem ersten Datum bekommen es nachträglich, rückwärts vom
    // Satz mit dem Datum (Tagessekunde Bezug) aus.
    void Nachdatieren() {
        DATUM d = Datum;
        int Folge = Bezug;
        for (std::int32_t i = Undatiert; i-- > 0;) {
            KOORDINATEN& p = Trackpunkte[std::size_t(i)];
            const int s = Tagessekunden(p.Uhrzeit);
            if (Folge >= 0 && s >= 0 && s - Folge > 12 * 3600) d = TageVerschieben(d, -1);
            if (s >= 0) Folge = s;
            p.Datum = d;
        }
        if (Undatiert > 0) Nachdatiert = true;
        Undatiert = 0;
    }

    void Rmc() {
        if (Felder[2] != "A") return;
        EPOCHE& e = EpocheFuehren(Felder[1]);
        DATUM d = RmcDatum(Felder[9]);
        if (!d.empty()) {
            // Das Datum gehört zur Zeit des Satzes, wie sie dasteht.
            const ZEIT Zeit = ZeitLesen(Felder[1]);
            Datum = Zeit.Folgetag ? TageVerschieben(d, 1) : d;
            Bezug = Tagessekunden(Zeit.Uhrzeit);
            Nachdatieren();
        }
        double Breite, Laenge;
        if (e.Quelle != QUELLE::Keine || !PositionLesen(Felder, 3, Breite, Laenge)) return;
        e.Punkt = PunktAnhaengen(Breite, Laenge, HoeheUnbekannt, Felder[1]);
        e.Quelle = QUELLE::Rmc;
    }

    void Gga() {
        EPOCHE& e = EpocheFuehren(Felder[1]);
        double Breite, Laenge;
        if (e.Quelle == QUELLE::Gga || Felder[6] == "0" ||
            !PositionLesen(Felder, 2, Breite, Laenge))
            return;
        const double Hoehe = HoeheLesen(Felder[9]);
        if (e.Quelle == QUELLE::Rmc) { // der GGA ersetzt den RMC seiner Epoche
            KOORDINATEN& Punkt = Trackpunkte[e.Punkt];
            Punkt.Breitengrad = Breite;
            Punkt.Laengengrad = Laenge;
            Punkt.Hoehe = Hoehe;
            if (HoeheBekannt(Hoehe)) HoeheNachgetragen = true;
        } else {
            e.Punkt = PunktAnhaengen(Breite, Laenge, Hoehe, Felder[1]);
        }
        e.Quelle = QUELLE::Gga;
    }

    // Der Index des neuen Punkts.
    std::size_t PunktAnhaengen(double Breite, double Laenge, double Hoehe,
                               std::string_view Zeitfeld) {
        const ZEIT Zeit = ZeitLesen(Zeitfeld);
        // Springt die Uhrzeit seit dem Datum um mehr als einen halben Tag
        // zurück, ist Mitternacht vorbei: der Tag zählt weiter.
        int Sekunden = Tagessekunden(Zeit.Uhrzeit);
        if (!Datum.empty() && Bezug >= 0 && Sekunden >= 0 && Bezug - Sekunden > 12 * 3600)
            Datum = TageVerschieben(Datum, 1);
        if (Sekunden >= 0) Bezug = Sekunden;

        KOORDINATEN& Punkt = Sammler.PunktAnhaengen();
        Punkt.Breitengrad = Breite;
        Punkt.Laengengrad = Laenge;
        Punkt.Hoehe = Hoehe;
        Punkt.Uhrzeit = Zeit.Uhrzeit;
        Punkt.Datum = Datum;
        if (Datum.empty()) ++Undatiert;
        const std::size_t Index = Sammler.Punkte() - 1;
        if (!Zeit.Uhrzeit.empty()) Millisekunden.Setzen(Index, Zeit.Millisekunden);
        return Index;
    }

    TRACKSAMMLER& Sammler;
    TRACKPUNKTLISTE& Trackpunkte; // für Nachträge an schon abgelegten Punkten
    MILLISEKUNDENSPALTE Millisekunden;
    FELDER Felder;
    DATUM Datum;                          // Datum des letzten RMC-Satzes (TT.MM.JJJJ)
    int Bezug = -1;                       // Tagessekunde, zu der Datum zuletzt galt
    std::int32_t Undatiert = 0;           // Punkte vor dem ersten Datum
    std::array<EPOCHE, Gemerkte> Epochen; // die letzten Epochen, ringförmig
    std::size_t Neueste = 0;              // Index der zuletzt begonnenen
};

} // namespace

Ergebnis TRACKKONVERTIERUNG::NmeaLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                                       WEGPUNKTLISTE& /*Wegpunkte*/, std::int32_t& AnzahlWegpunkte,
                                       const std::string& Dateiname, VORHANDEN& Vorhanden,
                                       std::int32_t& TrackpunktPlaetze,
                                       std::int32_t /*WegpunktPlaetze*/) const {
    TRACKSAMMLER Sammler(Trackpunkte, AnzahlTracks, TrackpunktPlaetze, Vorhanden);
    AnzahlWegpunkte = 0;
    ZEILENLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;
    NMEALESER Leser(Sammler, Trackpunkte);
    constexpr std::uint64_t Suchgrenze = std::uint64_t(16) << 20;
    Datei.LesegrenzeSetzen(Suchgrenze);
    bool Begrenzt = true;
    std::string_view Zeile;
    while (Datei.Naechste(Zeile)) {
        Leser.ZeileVerarbeiten(Zeile);
        // Ein Satz hebt die Grenze auf, solange sie das Lesen nicht schon
        // beendet hat.
        if (Begrenzt && Leser.SatzGesehen && !Datei.LesegrenzeErreicht()) {
            Datei.LesegrenzeSetzen(UINT64_MAX);
            Begrenzt = false;
        }
    }
    if (Begrenzt && Datei.LesegrenzeErreicht()) return Ergebnis::KeineDaten;
    if (Sammler.Punkte() == 0) return Ergebnis::KeineDaten;
    Sammler.Abschliessen();
    if (Leser.Nachdatiert) Vorhanden.DatumVorhanden = 1;
    if (Leser.HoeheNachgetragen) Vorhanden.HoeheVorhanden = 1;
    if (Leser.FalschePruefsummen > 0) {
        const std::int64_t n = Leser.FalschePruefsummen;
        std::string Text = "In der Datei \"" + DateinameOhneOrdner(Dateiname) + "\" ";
        Text += n == 1 ? "wurde 1 Satz" : "wurden " + std::to_string(n) + " Sätze";
        Text += " mit falscher Prüfsumme übergangen.";
        Senke.Zeigen("Pistrano - HINWEIS", Text, Symbol::Warnung, Knoepfe::Ok);
    }
    return Ergebnis::Erfolg;
}
