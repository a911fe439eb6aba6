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

#include <array>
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

// Felder eines Satzes ab dem Komma nach dem Satznamen, ohne Leerzeichen
// außen; Feld 1 ist das erste.
void FelderTeilen(std::string_view Satz, FELDER& Felder) {
    Felder.fill({});
    std::size_t Anfang = 0;
    for (std::size_t Feld = 0; Feld < MaxFelder; ++Feld) {
        const std::size_t Komma = Satz.find(',', Anfang);
        Felder[Feld] = Getrimmt(Satz.substr(Anfang, Komma - Anfang));
        if (Komma == std::string_view::npos) break;
        Anfang = Komma + 1;
    }
}

int Hexziffer(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// XOR aller Bytes, acht auf einmal (die Reihenfolge ist dem XOR gleich).
unsigned XorSumme(std::string_view s) {
    std::uint64_t w = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t t;
        std::memcpy(&t, s.data() + i, 8);
        w ^= t;
    }
    w ^= w >> 32;
    w ^= w >> 16;
    w ^= w >> 8;
    unsigned x = unsigned(w & 0xFF);
    for (; i < s.size(); ++i)
        x ^= static_cast<unsigned char>(s[i]);
    return x;
}

enum class PRUEFSUMME { Keine, Richtig, Falsch };

// Satz ab "$". Mit Prüfsumme wird er auf den Teil vor dem "*" gekürzt.
PRUEFSUMME PruefsummePruefen(std::string_view& Satz) {
    std::size_t Stern = Satz.find('*');
    if (Stern == std::string_view::npos) return PRUEFSUMME::Keine;
    std::string_view Summe = Getrimmt(Satz.substr(Stern + 1));
    Satz = Satz.substr(0, Stern);
    if (Summe.size() < 2) return PRUEFSUMME::Falsch;
    const int Hoch = Hexziffer(Summe[0]), Tief = Hexziffer(Summe[1]);
    if (Hoch < 0 || Tief < 0) return PRUEFSUMME::Falsch;
    return XorSumme(Satz.substr(1)) == unsigned(Hoch * 16 + Tief) ? PRUEFSUMME::Richtig
                                                                  : PRUEFSUMME::Falsch;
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
    auto r = std::from_chars(m.data(), m.data() + m.size(), Minuten);
    if (r.ec != std::errc()) return false;
    Grad = g + Minuten / 60;
    return true;
}

// Breite und Länge ab Feld i (Breite, N/S, Länge, E/W).
bool PositionLesen(const FELDER& Felder, std::size_t i, double& Breite, double& Laenge) {
    if (!KoordinateLesen(Felder[i], 2, Breite) || !KoordinateLesen(Felder[i + 2], 3, Laenge))
        return false;
    if (Felder[i + 1].find('S') != std::string_view::npos) Breite = -Breite;
    if (Felder[i + 3].find('W') != std::string_view::npos) Laenge = -Laenge;
    return true;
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

// hhmmss oder hhmmss.sss -> hh:mm:ss (Bruchteile weg); leer für alles andere.
UHRZEIT UhrzeitLesen(std::string_view z) {
    if (z.size() < 6 || !NurZiffern(z.substr(0, 6))) return {};
    if (z.size() > 6 && (z[6] != '.' || !NurZiffern(z.substr(7)))) return {};
    const int h = (z[0] - '0') * 10 + (z[1] - '0');
    const int m = (z[2] - '0') * 10 + (z[3] - '0');
    const int s = (z[4] - '0') * 10 + (z[5] - '0');
    if (h > 23 || m > 59 || s > 59) return {};
    return UHRZEIT::AusZahlen(h, m, s);
}

// Sekunden des Tages einer gültigen Uhrzeit (aus UhrzeitLesen), sonst -1.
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
        : Sammler(Sammler), Trackpunkte(Trackpunkte) {}

    void ZeileVerarbeiten(std::string_view Zeile) {
        std::size_t p = Zeile.find('$');
        while (p != std::string_view::npos) {
            std::size_t Ende = Zeile.find('$', p + 1);
            std::string_view Satz =
                Zeile.substr(p, Ende == std::string_view::npos ? Ende : Ende - p);
            if (Satz.size() >= 6 && IstSender(Satz.substr(1, 2))) {
                std::string_view Art = Satz.substr(3, 3);
                if (!SatzGesehen) SatzGesehen = IstSatzanfang(Satz);
                // Der Satzname enthält kein "*": gekürzt bleiben sechs Zeichen.
                if (PruefsummePruefen(Satz) == PRUEFSUMME::Falsch)
                    ++FalschePruefsummen;
                else if (Art == "GGA")
                    Gga(Satz.substr(6));
                else if (Art == "RMC")
                    Rmc(Satz.substr(6));
            }
            p = Ende;
        }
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
    // Woher der Punkt einer Epoche stammt.
    enum class QUELLE { Keine, Rmc, Gga };
    struct EPOCHE {
        std::string Schluessel;        // Zeitfeld ohne Nullen am Bruchende
        QUELLE Quelle = QUELLE::Keine; // ihr Punkt, falls sie schon einen hat
        std::size_t Punkt = 0;         // dessen Index in der Liste
    };
    static constexpr std::size_t Gemerkte = 4;

    // Ein Satz mit diesem Zeitfeld: die Epoche aus den letzten Gemerkte, zu
    // der er gehört, sonst eine neue anstelle der ältesten.
    EPOCHE& EpocheFuehren(std::string_view Zeitfeld) {
        std::string_view Schluessel = Epochenschluessel(Zeitfeld);
        // Von der neuesten Epoche rückwärts: fast jeder Satz gehört zu ihr.
        if (!Schluessel.empty())
            for (std::size_t k = 0; k < Gemerkte; ++k) {
                EPOCHE& e = Epochen[(Neueste + Gemerkte - k) % Gemerkte];
                if (e.Schluessel == Schluessel) return e;
            }
        Neueste = (Neueste + 1) % Gemerkte;
        EPOCHE& e = Epochen[Neueste];
        e.Schluessel.assign(Schluessel);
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

    void Rmc(std::string_view Satz) {
        FelderTeilen(Satz, Felder);
        if (Felder[2] != "A") return;
        EPOCHE& e = EpocheFuehren(Felder[1]);
        DATUM d = RmcDatum(Felder[9]);
        if (!d.empty()) {
            Datum = d;
            Bezug = Tagessekunden(UhrzeitLesen(Felder[1]));
            Nachdatieren();
        }
        double Breite, Laenge;
        if (e.Quelle != QUELLE::Keine || !PositionLesen(Felder, 3, Breite, Laenge)) return;
        e.Punkt = PunktAnhaengen(Breite, Laenge, HoeheUnbekannt, Felder[1]);
        e.Quelle = QUELLE::Rmc;
    }

    void Gga(std::string_view Satz) {
        FelderTeilen(Satz, Felder);
        EPOCHE& e = EpocheFuehren(Felder[1]);
        double Breite, Laenge;
        if (e.Quelle == QUELLE::Gga || Felder[6] == "0" ||
            !PositionLesen(Felder, 2, Breite, Laenge))
            return;
        double Hoehe = Felder[9].empty() ? HoeheUnbekannt : TextZuZahl(PunktZuKomma(Felder[9]));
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
        const UHRZEIT Zeit = UhrzeitLesen(Zeitfeld);
        // Springt die Uhrzeit seit dem Datum um mehr als einen halben Tag
        // zurück, ist Mitternacht vorbei: der Tag zählt weiter.
        int Sekunden = Tagessekunden(Zeit);
        if (!Datum.empty() && Bezug >= 0 && Sekunden >= 0 && Bezug - Sekunden > 12 * 3600)
            Datum = TageVerschieben(Datum, 1);
        if (Sekunden >= 0) Bezug = Sekunden;

        KOORDINATEN& Punkt = Sammler.PunktAnhaengen();
        Punkt.Breitengrad = Breite;
        Punkt.Laengengrad = Laenge;
        Punkt.Hoehe = Hoehe;
        Punkt.Uhrzeit = Zeit;
        Punkt.Datum = Datum;
        if (Datum.empty()) ++Undatiert;
        return Sammler.Punkte() - 1;
    }

    TRACKSAMMLER& Sammler;
    TRACKPUNKTLISTE& Trackpunkte; // für Nachträge an schon abgelegten Punkten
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
