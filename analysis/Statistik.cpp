// Statistik der Tracks: Entfernungen, Geschwindigkeiten, Höhen, Dauer und
// das Umkehren der Punktliste. Gerechnet wird auf einer Kugel mit 6378,5 km
// Radius nach dem Seitenkosinussatz, Pi als 3,1415927: feste Werte, damit
// Bericht, Diagramm und Editor dieselben Zahlen zeigen. Nichts wird
// geglättet: jedes Paar aufeinanderfolgender Punkte zählt. Unbekannte Höhen
// (NaN) und Zeiten (leere Texte) werden übersprungen, nie als 0 gezählt.
// Zwischen zwei Segmenten eines Tracks wird, wie zwischen zwei Tracks, weder
// Strecke noch Geschwindigkeit gerechnet: die Lücke ist kein Weg.
//
// Zeiten sind Tagesbruchteile wie in einem Kalenderdatum: das Datum gibt die
// ganzen Tage, die Uhrzeit den Bruchteil. Jede Auswertung läuft nur über die
// Punkte, die die Tracktabelle nennt, und nie über das Listenende hinaus.
// Millisekunden (Nebenspalte der Liste) zählen zu jedem Zeitunterschied.
#include "analysis/Statistik.h"

#include "core/Segmente.h"

#include "core/DatumZeit.h"
#include "core/Zahlen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double Erdradius = 6378.5; // km
constexpr double Pi = 3.1415927;
constexpr double Hundertachtzigstel = 1.0 / 180;

// Die Abschnitte der gewählten Tracks: alle (Auswahl 0) oder einer; Erster
// ist die Nummer des ersten gewählten Tracks.
std::vector<TRACKABSCHNITT> Auswaehlen(const TRACKPUNKTLISTE& Trackpunkte,
                                       std::int32_t AnzahlTracks, std::int32_t Auswahl,
                                       std::size_t& Erster) {
    std::vector<TRACKABSCHNITT> Abschnitte = TrackabschnitteErmitteln(Trackpunkte, AnzahlTracks);
    Erster = 0;
    if (Auswahl >= 1 && !Abschnitte.empty()) {
        Erster = std::min<std::size_t>(std::size_t(Auswahl), Abschnitte.size()) - 1;
        return {Abschnitte[Erster]};
    }
    return Abschnitte;
}

// Punkte des Tracks k, höchstens Rest.
std::size_t PunkteBis(const TRACKPUNKTLISTE& Trackpunkte, std::size_t k, std::size_t Rest) {
    const std::int64_t n = Trackpunkte.AnzahlTrackpunkte(k);
    return n <= 0 ? 0 : std::min<std::size_t>(std::size_t(n), Rest);
}

// Die gewählten Punkte als eine Folge von Datensätzen [Anfang, Ende), wie
// die Abschnitte von Auswaehlen sie begrenzen, aber ohne eine Liste aller
// Abschnitte anzulegen: bei Millionen Tracks kostete sie viel Speicher.
void Bereich(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks, std::int32_t Auswahl,
             std::size_t& Anfang, std::size_t& Ende) {
    Anfang = Ende = 0;
    if (AnzahlTracks <= 0) return;
    const std::size_t Tracks = std::size_t(AnzahlTracks);
    const std::size_t Erster =
        Auswahl >= 1 ? std::min<std::size_t>(std::size_t(Auswahl), Tracks) - 1 : 0;
    const std::size_t Hinter = Auswahl >= 1 ? Erster + 1 : Tracks;
    const std::size_t Punkte = Trackpunkte.size();
    // Hinter dem Listenende kommt nichts mehr hinzu: ein gewählter Track dort
    // beginnt und endet am Listenende.
    std::size_t Position = 0, k = 0;
    for (; k < Erster && Position < Punkte; ++k)
        Position += PunkteBis(Trackpunkte, k, Punkte - Position);
    Anfang = Position;
    for (k = Erster; k < Hinter && Position < Punkte; ++k)
        Position += PunkteBis(Trackpunkte, k, Punkte - Position);
    Ende = Position;
}

// Sinus und Kosinus einer Breite; eine Strecke rechnet sie je Punkt nur
// einmal, nicht für beide Enden jedes Abschnitts.
struct BREITE {
    double Sin, Cos;
};

BREITE BreiteWinkel(double Breite) {
    double p = Breite * Pi * Hundertachtzigstel;
    return {std::sin(p), std::cos(p)};
}

// Entfernung zweier verschiedener Punkte; false, wenn der Arkuskosinus kein
// Argument zwischen -1 und 1 bekäme (Rundung bei fast gleichen Punkten).
bool Bogen(const BREITE& p1, double Laenge1, const BREITE& p2, double Laenge2, double& km) {
    double dl = std::fabs(Laenge1 - Laenge2) * Pi * Hundertachtzigstel;
    double c = p1.Sin * p2.Sin + p1.Cos * p2.Cos * std::cos(dl);
    if (!(c >= -1 && c <= 1)) return false; // auch NaN
    km = Erdradius * std::acos(c);
    return true;
}

// Zeitangaben eines Punktes. Seine Zeit ist bekannt, wenn die Uhrzeit lesbar
// ist; das Datum zählt, wenn es ebenfalls lesbar ist. Ein leerer Text ist
// unbekannt und nie Mitternacht. Uhrzeit hält die ganzen Sekunden, Ms den
// Bruchteil (0 ohne Angabe): so bleiben Start und Ende als Text wie in der
// Datei, und ohne Millisekunden rechnet alles wie mit ganzen Sekunden.
struct PUNKTZEIT {
    double Uhrzeit = 0;
    double Datum = 0;
    bool Bekannt = false;
    bool MitDatum = false;
    std::uint16_t Ms = 0;
};

// Gepackte Felder werden aus ihren Zahlen gelesen, mit denselben Grenzen wie
// TextIstZeit und TextIstDatum für den Text HH:MM:SS bzw. TT.MM.JJJJ (auch
// ein gepacktes 31.02. oder 25:61:00 ist unlesbar); nur andere Texte gehen
// durch die Textfunktionen.
bool UhrzeitLesen(const UHRZEIT& Uhrzeit, double& Tagesbruchteil) {
    if (Uhrzeit.empty()) return false;
    if (!Uhrzeit.Gepackt()) return TextIstZeit(Uhrzeit.Text(), Tagesbruchteil);
    int h = Uhrzeit.Stunde(), m = Uhrzeit.Minute(), s = Uhrzeit.Sekunde();
    if (h > 23 || m > 59 || s > 59) return false;
    Tagesbruchteil = (h * 3600 + m * 60 + s) / 86400.0;
    return true;
}

bool DatumLesen(const DATUM& Datum, double& Tagzahl) {
    if (Datum.empty()) return false;
    if (!Datum.Gepackt()) return TextIstDatum(Datum.Text(), Tagzahl);
    if (!KalenderdatumGueltig(Datum.Jahr(), Datum.Monat(), Datum.Tag())) return false;
    Tagzahl = double(TagAusDatum(Datum.Jahr(), Datum.Monat(), Datum.Tag()));
    return true;
}

// Die Millisekunden der Liste, nullptr ohne die Spalte: dann kostet ein
// Punkt nur die Prüfung des Zeigers.
const std::uint16_t* MillisekundenSpalte(const TRACKPUNKTLISTE& Trackpunkte) {
    const std::vector<std::uint16_t>& Spalte = Trackpunkte.Kanaele.Millisekunden;
    return Spalte.size() == Trackpunkte.size() && !Spalte.empty() ? Spalte.data() : nullptr;
}

// Zeit von Punkt i; Ms ist die Spalte der Millisekunden oder nullptr. Ein
// Wert über 999 (auch die Marke "unbekannt") ist kein Bruchteil.
PUNKTZEIT ZeitLesen(const TRACKPUNKTLISTE& Trackpunkte, const std::uint16_t* Ms, std::size_t i) {
    const KOORDINATEN& Punkt = Trackpunkte[i];
    PUNKTZEIT z;
    z.Bekannt = UhrzeitLesen(Punkt.Uhrzeit, z.Uhrzeit);
    z.MitDatum = z.Bekannt && DatumLesen(Punkt.Datum, z.Datum);
    if (Ms && Ms[i] < 1000) z.Ms = Ms[i];
    return z;
}

// Zeitunterschied zweier Punkte mit bekannter Zeit in Tagen. Tragen beide ein
// Datum, zählt es mit, so dass ein Abschnitt über Mitternacht seine wahre
// Dauer hat; sonst zählt die Tageszeit allein.
double Zeitunterschied(const PUNKTZEIT& Vorher, const PUNKTZEIT& Nachher) {
    double d = Nachher.Uhrzeit - Vorher.Uhrzeit;
    if (Nachher.Ms != Vorher.Ms) d += (int(Nachher.Ms) - int(Vorher.Ms)) / 86400000.0;
    if (Vorher.MitDatum && Nachher.MitDatum) d += Nachher.Datum - Vorher.Datum;
    return d;
}

// Erster und letzter Punkt einer Folge mit bekannter Zeit, je mit der
// Strecke, die bis zu ihm zurückgelegt ist. Punkte mit Datum und Uhrzeit
// gehen vor; nur wenn keiner beides trägt (ein Protokoll ohne Datum), zählen
// die Uhrzeiten allein.
class ZEITSPANNE {
public:
    void Punkt(const PUNKTZEIT& z, double Strecke) {
        if (z.MitDatum) Mit.Punkt(z, Strecke);
        if (z.Bekannt) Ohne.Punkt(z, Strecke);
    }
    bool Gefunden() const { return Gewaehlt().Gefunden; }
    const PUNKTZEIT& Anfang() const { return Gewaehlt().Anfang; }
    const PUNKTZEIT& Ende() const { return Gewaehlt().Ende; }
    // Dauer in Tagen und die Strecke, die in ihr zurückgelegt wurde.
    double Tage() const { return Gefunden() ? Zeitunterschied(Anfang(), Ende()) : 0; }
    double Strecke() const { return Gewaehlt().StreckeEnde - Gewaehlt().StreckeAnfang; }

private:
    struct RAND {
        bool Gefunden = false;
        PUNKTZEIT Anfang, Ende;
        double StreckeAnfang = 0, StreckeEnde = 0;
        void Punkt(const PUNKTZEIT& z, double Strecke) {
            if (!Gefunden) {
                Gefunden = true;
                Anfang = z;
                StreckeAnfang = Strecke;
            }
            Ende = z;
            StreckeEnde = Strecke;
        }
    };
    const RAND& Gewaehlt() const { return Mit.Gefunden ? Mit : Ohne; }
    RAND Mit, Ohne;
};

// "TT.MM.JJJJ HH:MM:SS", ohne Uhrzeit, wenn sie 0 ist, ohne Datum, wenn es 0
// ist oder fehlt.
std::string ZeitpunktText(const PUNKTZEIT& z) {
    if (!z.MitDatum || z.Datum == 0) return TagesbruchteilZuZeitText(z.Uhrzeit);
    if (z.Uhrzeit == 0) return TagZuDatumText(z.Datum);
    return TagZuDatumText(z.Datum) + " " + TagesbruchteilZuZeitText(z.Uhrzeit);
}

} // namespace

double TRACKKONVERTIERUNG::Entfernung(double Breite1, double Laenge1, double Breite2,
                                      double Laenge2) const {
    if (Breite1 == Breite2 && Laenge1 == Laenge2) return 0;
    double km;
    return Bogen(BreiteWinkel(Breite1), Laenge1, BreiteWinkel(Breite2), Laenge2, km) ? km : 0;
}

void TRACKKONVERTIERUNG::StreckenStatistik(const TRACKPUNKTLISTE& Trackpunkte,
                                           std::int32_t AnzahlTracks, std::int32_t Auswahl,
                                           std::string& Durchschnitt, std::string& Hoechste,
                                           std::string& Niedrigste, std::string& Distanz) const {
    std::size_t Erster;
    const std::vector<TRACKABSCHNITT> Abschnitte =
        Auswaehlen(Trackpunkte, AnzahlTracks, Auswahl, Erster);
    StreckeAuswerten(Trackpunkte, Abschnitte, Erster, Durchschnitt, Hoechste, Niedrigste, Distanz);
}

std::string StreckeZuText(double Wert) {
    return ZahlZuTextFest(Wert, 8, 3);
}

void StreckeAuswerten(const TRACKPUNKTLISTE& Trackpunkte,
                      std::span<const TRACKABSCHNITT> Abschnitte, std::size_t ErsterTrack,
                      std::string& Durchschnitt, std::string& Hoechste, std::string& Niedrigste,
                      std::string& Distanz) {
    const STRECKE s = StreckeRechnen(Trackpunkte, Abschnitte, ErsterTrack);
    Durchschnitt = StreckeZuText(s.Durchschnitt);
    Hoechste = StreckeZuText(s.Hoechste);
    Niedrigste = StreckeZuText(s.Niedrigste);
    Distanz = StreckeZuText(s.Distanz);
}

namespace {

// Die Summen der Streckenstatistik über alle Segmente. Ungemessen: Strecke
// vor dem ersten und nach dem letzten Punkt mit Zeit eines Segments. Sie
// wird abgezogen statt das Gemessene aufzusummieren: so ist der Durchschnitt
// mit lauter bekannten Zeiten bitgenau Gesamt / Zeit.
struct STRECKENSUMMEN {
    double Gesamt = 0, Max = 0, Min = 9999, Zeit = 0, Ungemessen = 0;
};

// Ein Segment [a.Anfang, a.Anfang + a.Anzahl), innerhalb der Liste.
void SegmentRechnen(const TRACKPUNKTLISTE& Trackpunkte, const std::uint16_t* Ms,
                    const TRACKABSCHNITT& a, STRECKENSUMMEN& Summen) {
    ZEITSPANNE Spanne;
    double Strecke = 0;       // im Segment bis zum aktuellen Punkt
    double SeitZeitpunkt = 0; // seit dem letzten Punkt mit Zeit
    bool Gezaehlt = false;    // ... und ob seitdem ein Abschnitt zählte (auch mit 0 km)
    PUNKTZEIT Vorher = ZeitLesen(Trackpunkte, Ms, a.Anfang);
    Spanne.Punkt(Vorher, 0);
    BREITE WinkelVorher = BreiteWinkel(Trackpunkte[a.Anfang].Breitengrad);
    for (std::size_t i = a.Anfang + 1; i < a.Anfang + a.Anzahl; ++i) {
        const KOORDINATEN& p = Trackpunkte[i - 1];
        const KOORDINATEN& q = Trackpunkte[i];
        BREITE Winkel = q.Breitengrad == p.Breitengrad ? WinkelVorher : BreiteWinkel(q.Breitengrad);
        double km;
        bool Gleich = p.Breitengrad == q.Breitengrad && p.Laengengrad == q.Laengengrad;
        if (!Gleich && Bogen(WinkelVorher, p.Laengengrad, Winkel, q.Laengengrad, km)) {
            Summen.Gesamt += km;
            Strecke += km;
            SeitZeitpunkt += km;
            Gezaehlt = true;
        }
        WinkelVorher = Winkel;
        PUNKTZEIT Jetzt = ZeitLesen(Trackpunkte, Ms, i);
        if (!Jetzt.Bekannt) continue;
        Spanne.Punkt(Jetzt, Strecke);
        if (Vorher.Bekannt && Gezaehlt) {
            double Tage = Zeitunterschied(Vorher, Jetzt);
            if (Tage != 0) {
                double v = SeitZeitpunkt / (Tage * 24);
                Summen.Max = std::max(Summen.Max, v);
                Summen.Min = std::min(Summen.Min, v);
            }
        }
        Vorher = Jetzt;
        SeitZeitpunkt = 0;
        Gezaehlt = false;
    }
    Summen.Zeit += Spanne.Tage();
    Summen.Ungemessen += Strecke - Spanne.Strecke();
}

} // namespace

// Geschwindigkeiten gelten zwischen aufeinanderfolgenden Punkten mit
// bekannter Zeit, über die Strecke aller Punkte dazwischen; Punkte ohne Zeit
// verlängern nur die Strecke. Der Durchschnitt teilt die Strecke zwischen dem
// ersten und dem letzten Punkt mit Zeit jedes Segments durch die Zeit
// dazwischen.
STRECKE StreckeRechnen(const TRACKPUNKTLISTE& Trackpunkte,
                       std::span<const TRACKABSCHNITT> Abschnitte, std::size_t ErsterTrack) {
    STRECKENSUMMEN Summen;
    const std::uint16_t* Ms = MillisekundenSpalte(Trackpunkte);
    for (std::size_t k = 0; k < Abschnitte.size(); ++k) {
        const TRACKABSCHNITT& a = Abschnitte[k];
        // Abschnitte des Aufrufers nie über das Listenende hinaus lesen.
        if (a.Anzahl == 0 || a.Anfang >= Trackpunkte.size() ||
            a.Anzahl > Trackpunkte.size() - a.Anfang) {
            continue;
        }
        SegmenteDurchlaufen(Trackpunkte, ErsterTrack + k, a, [&](const TRACKABSCHNITT& Segment) {
            SegmentRechnen(Trackpunkte, Ms, Segment, Summen);
        });
    }
    STRECKE s;
    s.Durchschnitt = Summen.Zeit > 0 ? (Summen.Gesamt - Summen.Ungemessen) / (Summen.Zeit * 24) : 0;
    s.Hoechste = Summen.Max;
    s.Niedrigste = Summen.Min == 9999 ? 0 : Summen.Min;
    s.Distanz = Summen.Gesamt;
    s.Stunden = Summen.Zeit * 24;
    return s;
}

namespace {

template <class T>
void KanalZaehlen(const std::vector<T>& Spalte, std::size_t Von, std::size_t Bis, KANALWERT& w) {
    if (Spalte.size() < Bis) return; // keine Spalte
    for (std::size_t i = Von; i < Bis; ++i) {
        const T v = Spalte[i];
        if (!KanalBekannt(v)) continue;
        if (w.Anzahl == 0 || double(v) > w.Hoechster) w.Hoechster = double(v);
        w.Summe += double(v);
        ++w.Anzahl;
    }
}

} // namespace

KANALSTATISTIK KanaeleRechnen(const TRACKPUNKTLISTE& Trackpunkte,
                              std::span<const TRACKABSCHNITT> Abschnitte) {
    KANALSTATISTIK k;
    const KANAELE& c = Trackpunkte.Kanaele;
    if (c.Puls.empty() && c.Kadenz.empty() && c.Leistung.empty() && c.Temperatur.empty()) return k;
    for (const TRACKABSCHNITT& a : Abschnitte) {
        if (a.Anfang >= Trackpunkte.size() || a.Anzahl > Trackpunkte.size() - a.Anfang) continue;
        const std::size_t Bis = a.Anfang + a.Anzahl;
        KanalZaehlen(c.Puls, a.Anfang, Bis, k.Puls);
        KanalZaehlen(c.Kadenz, a.Anfang, Bis, k.Kadenz);
        KanalZaehlen(c.Leistung, a.Anfang, Bis, k.Leistung);
        KanalZaehlen(c.Temperatur, a.Anfang, Bis, k.Temperatur);
    }
    return k;
}

// Nur bekannte Höhen zählen: Steigung und Gefälle zwischen aufeinander-
// folgenden bekannten Höhen, Start und Ziel sind die erste und letzte
// bekannte. Ohne eine bekannte Höhe bleiben die Höhen unbekannt. Eine
// bekannte Höhe von 0 m ist Meereshöhe, keine fehlende Angabe.
bool TRACKKONVERTIERUNG::HoehenStatistik(const TRACKPUNKTLISTE& Trackpunkte,
                                         std::int32_t AnzahlTracks, std::int32_t Auswahl,
                                         double& MinHoehe, double& MaxHoehe, double& Steigung,
                                         double& Gefaelle, double& StartHoehe,
                                         double& ZielHoehe) const {
    std::size_t Anfang, Ende;
    Bereich(Trackpunkte, AnzahlTracks, Auswahl, Anfang, Ende);
    MinHoehe = MaxHoehe = StartHoehe = ZielHoehe = HoeheUnbekannt;
    bool Bekannt = false;
    double Vorher = 0;
    for (std::size_t i = Anfang; i < Ende; ++i) {
        const double h = Trackpunkte[i].Hoehe;
        if (!HoeheBekannt(h)) continue;
        if (!Bekannt) {
            Bekannt = true;
            MinHoehe = MaxHoehe = StartHoehe = h;
        } else {
            if (h < MinHoehe) MinHoehe = h;
            if (h > MaxHoehe) MaxHoehe = h;
            if (h > Vorher) Steigung += h - Vorher;
            if (h < Vorher) Gefaelle += Vorher - h;
        }
        Vorher = h;
    }
    if (Bekannt) ZielHoehe = Vorher;
    return Bekannt;
}

// Start und Ende sind der erste und der letzte Punkt der Auswahl mit
// bekannter Zeit (siehe ZEITSPANNE); Punkte ohne Zeit davor und danach
// zählen nicht.
std::string TRACKKONVERTIERUNG::DauerErmitteln(const TRACKPUNKTLISTE& Trackpunkte,
                                               std::int32_t AnzahlTracks, std::int32_t Auswahl,
                                               double& Stunden, std::string& Start,
                                               std::string& Ende) const {
    Start = Ende = "---";
    Stunden = 0;
    std::size_t Erster, Hinter;
    Bereich(Trackpunkte, AnzahlTracks, Auswahl, Erster, Hinter);
    // Von beiden Enden her gesucht: ein Track mit Zeiten ist sofort fertig.
    const std::uint16_t* Ms = MillisekundenSpalte(Trackpunkte);
    ZEITSPANNE Spanne;
    for (bool MitDatum : {true, false}) {
        std::size_t a = Erster, b = Hinter;
        for (; a < b && !Spanne.Gefunden(); ++a)
            if (PUNKTZEIT z = ZeitLesen(Trackpunkte, Ms, a); MitDatum ? z.MitDatum : z.Bekannt)
                Spanne.Punkt(z, 0);
        for (; a < b; --b)
            if (PUNKTZEIT z = ZeitLesen(Trackpunkte, Ms, b - 1);
                MitDatum ? z.MitDatum : z.Bekannt) {
                Spanne.Punkt(z, 0);
                break;
            }
        if (Spanne.Gefunden()) break;
    }
    if (!Spanne.Gefunden()) return "---";
    Stunden = double(std::llround(Spanne.Tage() * 86400)) / 3600;
    Start = ZeitpunktText(Spanne.Anfang());
    Ende = ZeitpunktText(Spanne.Ende());
    return DauerZuText(Spanne.Tage());
}

// In ganzen Sekunden gerechnet: so wird aus 23:59:59,9999... durch Rundung
// kein falscher Tagesteil.
std::string DauerZuText(double Tage) {
    const long long Sekunden = std::llround(Tage * 86400);
    const long long Ganze = Sekunden / 86400;
    const long long Rest = std::llabs(Sekunden % 86400);
    std::string Zeitteil = ZeitText(int(Rest / 3600), int(Rest / 60 % 60), int(Rest % 60));
    if (Ganze == 0) return Zeitteil == "00:00:00" ? "---" : Zeitteil;
    if (Ganze == 1) return "1 Tag und " + Zeitteil;
    return std::to_string(Ganze) + " Tage und " + Zeitteil;
}

std::int32_t TRACKKONVERTIERUNG::TrackUmkehren(TRACKPUNKTLISTE& Trackpunkte) const {
    // Die Tracktabelle: führende Einträge mit Punkten.
    std::vector<TRACKEINTRAG>& Tabelle = Trackpunkte.Tracktabelle;
    std::size_t Eintraege = 0;
    while (Eintraege < Tabelle.size() && Tabelle[Eintraege].AnzahlTrackpunkte > 0)
        ++Eintraege;
    std::vector<TRACKABSCHNITT> Abschnitte =
        TrackabschnitteErmitteln(Trackpunkte, std::int32_t(Eintraege));
    // Tracks, die hinter dem Listenende lägen, gibt es nicht.
    while (!Abschnitte.empty() && Abschnitte.back().Anzahl == 0)
        Abschnitte.pop_back();
    std::size_t Punkte =
        Abschnitte.empty() ? 0 : Abschnitte.back().Anfang + Abschnitte.back().Anzahl;

    // Punkte an Ort und Stelle umdrehen, die Tabelle in der neuen Reihenfolge
    // (Punktzahlen auf das Listenende begrenzt, Namen mit ihrem Track).
    Trackpunkte.Umkehren(0, Punkte);
    for (std::size_t k = 0; k < Abschnitte.size(); ++k) {
        const auto n = std::int32_t(Abschnitte[k].Anzahl);
        Tabelle[k].AnzahlTrackpunkte = n;
        // Segmente in umgekehrter Folge: aus dem Anfang s wird n - s.
        std::vector<std::int32_t>& Grenzen = Tabelle[k].Segmentanfaenge;
        std::erase_if(Grenzen, [n](std::int32_t s) { return s <= 0 || s >= n; });
        for (std::int32_t& s : Grenzen)
            s = n - s;
        std::reverse(Grenzen.begin(), Grenzen.end());
    }
    std::reverse(Tabelle.begin(), Tabelle.begin() + std::ptrdiff_t(Abschnitte.size()));
    for (std::size_t k = Abschnitte.size(); k < Eintraege; ++k)
        Tabelle[k] = TRACKEINTRAG{};
    return std::int32_t(Punkte);
}
