#include "editors/Tabellenaufbau.h"

#include "core/Fehler.h"
#include "core/Programm.h"
#include "core/Trackkonvertierung.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"
#include "plattform/StringGrid.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {
constexpr const char* TrackTitel[TP::Spalten] = {
    "Index",   "Breitengrad ( D.ddd° )",  "Längengrad ( D.ddd° )", "Höhe in Meter", "Datum",
    "Uhrzeit", "Strecke TP zu TP ( km )", "Strecke insg. ( km )",  "Trackname"};
constexpr int TrackBreiten[TP::Spalten] = {50, 109, 110, 71, 61, 50, 125, 122, 310};
// Die breitesten Inhalte, die eine Spalte ganz zeigen muss (leer: keiner).
constexpr const char* TrackMuster[TP::Spalten] = {"",          "-179,99999999", "-179,99999999",
                                                  "-99999,9",  "31.12.2099",    "23:59:59",
                                                  "99999,999", "99999,999",     ""};

// Die Zusatzspalten in der Reihenfolge von ZUSATZ; Titel, alte Mindestbreite
// und breitester üblicher Inhalt wie bei den festen Spalten.
constexpr const char* ZusatzTitel[ZusatzArten] = {"Segment",           "Puls ( 1/min )",
                                                  "Kadenz ( 1/min )",  "Leistung ( W )",
                                                  "Temperatur ( °C )", "Geschw. ( m/s )"};
constexpr int ZusatzBreiten[ZusatzArten] = {50, 60, 60, 60, 60, 60};
constexpr const char* ZusatzMuster[ZusatzArten] = {"999", "999", "999", "9999", "-99,9", "99,999"};

constexpr const char* WegTitel[9] = {
    "Index",         "Name",      "Breitengrad ( D.ddd° )", "Längengrad ( D.ddd° )",
    "Höhe in Meter", "Kommentar", "Beschreibung",           "Datum",
    "Uhrzeit"};
constexpr int WegBreiten[9] = {50, 118, 118, 122, 78, 119, 188, 65, 57};
constexpr const char* WegMuster[9] = {"", "", "-179,99999999", "-179,99999999", "-99999,9",
                                      "", "", "31.12.2099",    "23:59:59"};

// Die alten Pixelbreiten bleiben das Mindestmaß; Titel und Muster passen ganz.
int Grundbreite(const StringGrid& Grid, int Spalte, int Breite, const char* Muster) {
    Breite = std::max(Breite, Grid.Titelbreite(Spalte));
    if (*Muster != '\0') Breite = std::max(Breite, Grid.Spaltenbreite(QString::fromUtf8(Muster)));
    return Breite;
}

void Einrichten(StringGrid& Grid, int Spalten) {
    Grid.SetColCount(Spalten);
    Grid.SetFixedCols(1);
    Grid.SetDefaultRowHeight(15);
}

// Nach den Titeln: erst dann kennt der Kopf seinen Platzbedarf.
void BreitenSetzen(StringGrid& Grid, int (*Grund)(const StringGrid&, int), int Spalten) {
    for (int s = 1; s < Spalten; ++s)
        Grid.SetColWidth(s, Grund(Grid, s));
    Grid.SetIndexbreite(Grund(Grid, 0));
}

// Nur die festen Titel: die Zusatzspalten dahinter behalten ihre.
void Titelzeile(StringGrid& Grid, const char* const* Titel, int Spalten) {
    for (int s = 0; s < Spalten; ++s)
        Grid.ZelleUtf8Setzen(s, 0, Titel[s]);
}

void Zuruecksetzen(StringGrid& Grid, const char* const* Titel, int Spalten) {
    Grid.BeginUpdate();
    Grid.SetRowCount(2);
    Titelzeile(Grid, Titel, Spalten);
    std::string_view Eins[1] = {"1"};
    Grid.ZeileUtf8Setzen(1, Eins, 1);
    Grid.EndUpdate();
}

// Die Entfernung meldet nichts; die Engine braucht trotzdem eine Senke.
class STILLE_SENKE : public Meldungen {
public:
    Antwort Zeigen(const std::string&, const std::string&, Symbol, Knoepfe k) override {
        return SichereAntwort(k);
    }
};

std::string_view Ganzzahl(char (&Puffer)[24], std::int64_t Wert) {
    auto [Ende, Fehler] = std::to_chars(Puffer, Puffer + sizeof Puffer, Wert);
    (void)Fehler;
    return {Puffer, std::size_t(Ende - Puffer)};
}

// Datum oder Uhrzeit eines Punkts als Zelltext. Gepackte Werte sind
// ASCII-Ziffern und gehen ohne Wandlung in den Puffer; nur Texte aus dem
// Vorrat können Windows-1252-Bytes enthalten.
template <class ZEITFELD> void ZeitfeldSchreiben(std::string& Puffer, const ZEITFELD& Feld) {
    Puffer.clear();
    if (Feld.empty()) return;
    Feld.TextAnhaengen(Puffer);
    if (!Feld.Gepackt()) Puffer = Win1252ZuUtf8(Puffer);
}

// Die Lage der Zusatzspalten einer Tabelle (-1: fehlt), einmal je Durchgang
// nach den Titeln bestimmt.
struct ZUSATZLAGE {
    std::array<int, ZusatzArten> Spalte{};
    bool Irgendeine = false;
    int operator[](ZUSATZ a) const { return Spalte[std::size_t(a)]; }
};

ZUSATZLAGE ZusatzlageLesen(const StringGrid& Grid) {
    ZUSATZLAGE l;
    for (int a = 0; a < ZusatzArten; ++a) {
        l.Spalte[std::size_t(a)] = Zusatzspalte(Grid, ZUSATZ(a));
        l.Irgendeine = l.Irgendeine || l.Spalte[std::size_t(a)] >= 0;
    }
    return l;
}

// Welche Zusatzspalten die Punkte einer Liste brauchen.
std::array<bool, ZusatzArten> ZusatzBedarf(const TRACKPUNKTLISTE& l) {
    std::array<bool, ZusatzArten> b{};
    for (const TRACKEINTRAG& t : l.Tracktabelle) {
        if (t.AnzahlTrackpunkte <= 0) break;
        if (!t.Segmentanfaenge.empty()) b[std::size_t(ZUSATZ::Segment)] = true;
    }
    const KANAELE& k = l.Kanaele;
    b[std::size_t(ZUSATZ::Puls)] = !k.Puls.empty();
    b[std::size_t(ZUSATZ::Kadenz)] = !k.Kadenz.empty();
    b[std::size_t(ZUSATZ::Leistung)] = !k.Leistung.empty();
    b[std::size_t(ZUSATZ::Temperatur)] = !k.Temperatur.empty();
    b[std::size_t(ZUSATZ::Geschwindigkeit)] = !k.Geschwindigkeit.empty();
    return b;
}

// Hängt die Zusatzspalten an, die die Liste braucht und die Tabelle noch
// nicht hat.
void ZusatzspaltenAnlegen(StringGrid& Grid, const TRACKPUNKTLISTE& Trackpunkte) {
    const std::array<bool, ZusatzArten> Bedarf = ZusatzBedarf(Trackpunkte);
    for (int a = 0; a < ZusatzArten; ++a) {
        if (!Bedarf[std::size_t(a)] || Zusatzspalte(Grid, ZUSATZ(a)) >= 0) continue;
        const int s = Grid.ColCount();
        Grid.SetColCount(s + 1);
        Grid.ZelleUtf8Setzen(s, 0, ZusatzTitel[a]);
        Grid.SetColWidth(s, Grundbreite(Grid, s, ZusatzBreiten[a], ZusatzMuster[a]));
    }
}

// Die Zellen der Zusatzspalten einer Zeile; Segment ist die Nummer des
// Segments im Track.
void ZusatzSchreiben(const ZUSATZLAGE& Lage, const KANAELE& K, std::size_t Punkt, int Segment,
                     std::string (&Text)[ZusatzArten], std::string_view* Zellen, int Spalten) {
    auto Setzen = [&](ZUSATZ a, std::string_view t) {
        const int s = Lage[a];
        if (s >= 0 && s < Spalten) Zellen[s] = t;
    };
    auto Kanal = [&](ZUSATZ a, const auto& Spalte) {
        if (Lage[a] < 0 || Spalte.empty()) return;
        Setzen(a, KanalwertSchreiben(Text[std::size_t(a)], Spalte[Punkt]));
    };
    if (Lage[ZUSATZ::Segment] >= 0) {
        std::string& t = Text[std::size_t(ZUSATZ::Segment)];
        t.clear();
        t += std::to_string(Segment);
        Setzen(ZUSATZ::Segment, t);
    }
    Kanal(ZUSATZ::Puls, K.Puls);
    Kanal(ZUSATZ::Kadenz, K.Kadenz);
    Kanal(ZUSATZ::Leistung, K.Leistung);
    Kanal(ZUSATZ::Temperatur, K.Temperatur);
    Kanal(ZUSATZ::Geschwindigkeit, K.Geschwindigkeit);
}

// Die Millisekunden hinter der Uhrzeit: ",mmm" wie jeder Bruch der Tabelle
// mit Dezimalkomma.
void MillisekundenAnhaengen(std::string& Uhrzeit, std::uint16_t ms) {
    char b[4] = {',', char('0' + ms / 100 % 10), char('0' + ms / 10 % 10), char('0' + ms % 10)};
    Uhrzeit.append(b, 4);
}

// Schreibt die Punkte der Liste nach Tracks in die Zeilen ab Erste, höchstens
// Hoechstens Punkte.
void ZeilenSchreiben(StringGrid& Grid, const TRACKPUNKTLISTE& Trackpunkte, int Erste,
                     std::size_t Hoechstens = std::size_t(-1)) {
    std::size_t Punkt = 0;
    int Zeile = Erste;
    char Nummer[24];
    STILLE_SENKE Still;
    const TRACKKONVERTIERUNG K(Still);
    double Insgesamt = 0;
    const ZUSATZLAGE Lage = ZusatzlageLesen(Grid);
    // Ohne Zusatzspalten genau die neun festen Zellen wie immer.
    const int Spalten =
        Lage.Irgendeine ? std::min(Grid.ColCount(), TP::Spalten + ZusatzArten) : TP::Spalten;
    const std::vector<std::uint16_t>& Ms = Trackpunkte.Kanaele.Millisekunden;
    static const std::vector<std::int32_t> KeineAnfaenge;
    // Die Texte einer Zeile, über alle Zeilen wiederverwendet.
    std::string Breite, Laenge, Hoehe, Datum, Uhrzeit, Strecke, Summe, Name;
    std::string Zusatz[ZusatzArten];
    for (std::size_t k = 0;
         Punkt < Trackpunkte.size() && Punkt < Hoechstens && Trackpunkte.AnzahlTrackpunkte(k) > 0;
         ++k) {
        std::size_t n = std::size_t(Trackpunkte.AnzahlTrackpunkte(k));
        const std::vector<std::int32_t>& Anfaenge =
            k < Trackpunkte.Tracktabelle.size() ? Trackpunkte.Tracktabelle[k].Segmentanfaenge
                                                : KeineAnfaenge;
        std::size_t NaechsterAnfang = 0;
        int Segment = 1;
        for (std::size_t j = 0; j < n && Punkt < Trackpunkte.size() && Punkt < Hoechstens;
             ++j, ++Punkt, ++Zeile) {
            const KOORDINATEN& p = Trackpunkte[Punkt];
            GradSchreiben(Breite, p.Breitengrad);
            GradSchreiben(Laenge, p.Laengengrad);
            MeterSchreiben(Hoehe, p.Hoehe);
            ZeitfeldSchreiben(Datum, p.Datum);
            ZeitfeldSchreiben(Uhrzeit, p.Uhrzeit);
            if (!Ms.empty() && KanalBekannt(Ms[Punkt]) && !Uhrzeit.empty())
                MillisekundenAnhaengen(Uhrzeit, Ms[Punkt]);
            bool Segmentanfang = false;
            while (NaechsterAnfang < Anfaenge.size() &&
                   std::size_t(Anfaenge[NaechsterAnfang]) <= j) {
                ++NaechsterAnfang;
                ++Segment;
                Segmentanfang = true;
            }
            Name.clear();
            if (j > 0 && Segmentanfang) {
                // Eine Segmentlücke ist kein Weg: Strecke 0, die Summe läuft weiter.
                Strecke = "0,000";
                KilometerSchreiben(Summe, Insgesamt);
            } else if (j > 0) {
                const KOORDINATEN& v = Trackpunkte[Punkt - 1];
                const double d =
                    K.Entfernung(v.Breitengrad, v.Laengengrad, p.Breitengrad, p.Laengengrad);
                Insgesamt += d;
                KilometerSchreiben(Strecke, d);
                KilometerSchreiben(Summe, Insgesamt);
            } else {
                Insgesamt = 0;
                Strecke = "0,000";
                Summe = "0,000";
                const std::string& Trackname = Trackpunkte.Trackname(k);
                Name =
                    Trackname.empty() ? "Track " + std::to_string(k + 1) : Win1252ZuUtf8(Trackname);
            }
            std::string_view Zellen[TP::Spalten + ZusatzArten] = {Ganzzahl(Nummer, Zeile),
                                                                  Breite,
                                                                  Laenge,
                                                                  Hoehe,
                                                                  Datum,
                                                                  Uhrzeit,
                                                                  Strecke,
                                                                  Summe,
                                                                  Name};
            if (Lage.Irgendeine)
                ZusatzSchreiben(Lage, Trackpunkte.Kanaele, Punkt, Segment, Zusatz, Zellen, Spalten);
            Grid.ZeileUtf8Setzen(Zeile, Zellen, Spalten);
        }
    }
}

bool Zahl(const StringGrid& Grid, int Spalte, int Zeile, double& Wert) {
    return TextIstZahl(Grid.ZelleUtf8(Spalte, Zeile), Wert);
}

// Datum oder Uhrzeit aus einem Zelltext. ASCII ist in UTF-8 und Windows-1252
// gleich: dann ohne gewandelte Kopie.
template <class ZEITFELD> void ZeitfeldLesen(ZEITFELD& Feld, std::string_view Text) {
    if (std::all_of(Text.begin(), Text.end(), [](char c) { return (unsigned char)c < 0x80; }))
        Feld = Text;
    else
        Feld = Utf8ZuWin1252(Text);
}

// Eine Kanalzelle der Zeile z in die Spalte Ziel der Liste; eine leere Zelle
// bleibt unbekannt (die Spalte entsteht erst mit dem ersten Wert).
template <class T>
bool KanalzelleLesen(const StringGrid& Grid, int Spalte, int Zeile, TRACKPUNKTLISTE& Liste,
                     std::vector<T>& Ziel) {
    if (Spalte < 0) return true;
    const std::string_view t = Grid.ZelleUtf8(Spalte, Zeile);
    if (t.empty()) return true;
    T w;
    if (!KanalwertLesen(t, w)) return false;
    if (KanalBekannt(w)) Liste.Kanalwert(Ziel, std::size_t(Zeile - 1)) = w;
    return true;
}

bool KanalzellenLesen(const StringGrid& Grid, const ZUSATZLAGE& Lage, int Zeile,
                      TRACKPUNKTLISTE& Liste) {
    KANAELE& K = Liste.Kanaele;
    return KanalzelleLesen(Grid, Lage[ZUSATZ::Puls], Zeile, Liste, K.Puls) &&
           KanalzelleLesen(Grid, Lage[ZUSATZ::Kadenz], Zeile, Liste, K.Kadenz) &&
           KanalzelleLesen(Grid, Lage[ZUSATZ::Leistung], Zeile, Liste, K.Leistung) &&
           KanalzelleLesen(Grid, Lage[ZUSATZ::Temperatur], Zeile, Liste, K.Temperatur) &&
           KanalzelleLesen(Grid, Lage[ZUSATZ::Geschwindigkeit], Zeile, Liste, K.Geschwindigkeit);
}

// Eine leere Höhenzelle ist eine unbekannte Höhe, kein Fehler.
bool HoeheLesen(const StringGrid& Grid, int Zeile, double& Wert) {
    if (!Grid.ZelleUtf8(TP::Hoehe, Zeile).empty()) return Zahl(Grid, TP::Hoehe, Zeile, Wert);
    Wert = HoeheUnbekannt;
    return true;
}
} // namespace

const char* Zusatztitel(ZUSATZ Art) {
    return ZusatzTitel[std::size_t(Art)];
}

int Zusatzspalte(const StringGrid& Grid, ZUSATZ Art) {
    const std::string_view Titel = Zusatztitel(Art);
    for (int s = TP::Spalten; s < Grid.ColCount(); ++s)
        if (Grid.ZelleUtf8(s, 0) == Titel) return s;
    return -1;
}

std::string Zusatzhinweis(const StringGrid& Grid, int Spalte) {
    static constexpr const char* Hinweise[ZusatzArten] = {
        "Die Nummer des Segments im Track.\nWo sich die Nummer ändert, beginnt ein neues "
        "Segment;\neine leere Zelle setzt das Segment davor fort.",
        "Geben Sie hier den Puls in Schlägen je Minute ein (ganze Zahl).\nEine leere Zelle "
        "heißt: kein Messwert.",
        "Geben Sie hier die Trittfrequenz in Umdrehungen je Minute ein (ganze Zahl).\nEine "
        "leere Zelle heißt: kein Messwert.",
        "Geben Sie hier die Leistung in Watt ein (ganze Zahl).\nEine leere Zelle heißt: kein "
        "Messwert.",
        "Geben Sie hier die Temperatur in °C als Komma- oder Ganzzahl ein.\nEine leere Zelle "
        "heißt: kein Messwert.",
        "Geben Sie hier die vom Gerät aufgezeichnete Geschwindigkeit in m/s\nals Komma- oder "
        "Ganzzahl ein. Eine leere Zelle heißt: kein Messwert.",
    };
    for (int a = 0; a < ZusatzArten; ++a)
        if (Spalte >= TP::Spalten && Zusatzspalte(Grid, ZUSATZ(a)) == Spalte) return Hinweise[a];
    return {};
}

std::string_view KanalwertSchreiben(std::string& Puffer, std::uint16_t Wert) {
    Puffer.clear();
    if (!KanalBekannt(Wert)) return Puffer;
    char b[8];
    auto [Ende, Fehler] = std::to_chars(b, b + sizeof b, Wert);
    (void)Fehler;
    Puffer.assign(b, Ende);
    return Puffer;
}

namespace {
// Kürzeste Festkommaform, die genau diesen Wert zurückgibt, mit Komma. Der
// Puffer fasst auch das größte double und die kleinste Subnormale.
template <class T> std::string_view GleitkommaSchreiben(std::string& Puffer, T Wert) {
    Puffer.clear();
    if (!KanalBekannt(Wert)) return Puffer;
    char b[512];
    auto [Ende, Fehler] = std::to_chars(b, b + sizeof b, Wert, std::chars_format::fixed);
    if (Fehler != std::errc()) Ende = std::to_chars(b, b + sizeof b, Wert).ptr;
    Puffer.assign(b, Ende);
    std::replace(Puffer.begin(), Puffer.end(), '.', ',');
    return Puffer;
}

// Komma oder Punkt als Dezimaltrenner, sonst wie from_chars; kein NaN (das
// ist die Marke für unbekannt).
template <class T> bool GleitkommaLesen(std::string_view Text, T& Wert) {
    if (Text.empty() || Text.size() > 600) return false;
    std::string t(Text);
    std::replace(t.begin(), t.end(), ',', '.');
    T w{};
    auto [Ende, Fehler] = std::from_chars(t.data(), t.data() + t.size(), w);
    if (Fehler != std::errc() || Ende != t.data() + t.size() || std::isnan(w)) return false;
    Wert = w;
    return true;
}
} // namespace

std::string_view KanalwertSchreiben(std::string& Puffer, float Wert) {
    return GleitkommaSchreiben(Puffer, Wert);
}

std::string_view KanalwertSchreiben(std::string& Puffer, double Wert) {
    return GleitkommaSchreiben(Puffer, Wert);
}

bool KanalwertLesen(std::string_view Text, std::uint16_t& Wert) {
    if (Text.empty()) {
        Wert = KanalUnbekannt;
        return true;
    }
    unsigned w = 0;
    if (Text.size() > 5) return false;
    for (char c : Text) {
        if (c < '0' || c > '9') return false;
        w = w * 10 + unsigned(c - '0');
    }
    if (w >= KanalUnbekannt) return false;
    Wert = std::uint16_t(w);
    return true;
}

bool KanalwertLesen(std::string_view Text, float& Wert) {
    if (Text.empty()) {
        Wert = MesswertUnbekannt;
        return true;
    }
    return GleitkommaLesen(Text, Wert);
}

bool KanalwertLesen(std::string_view Text, double& Wert) {
    if (Text.empty()) {
        Wert = GeschwindigkeitUnbekannt;
        return true;
    }
    return GleitkommaLesen(Text, Wert);
}

std::uint16_t MillisekundenAbteilen(std::string_view& Uhrzeit) {
    const std::size_t p = Uhrzeit.rfind(',');
    if (p == std::string_view::npos || p == 0) return KanalUnbekannt;
    const std::string_view Bruch = Uhrzeit.substr(p + 1);
    if (Bruch.empty() || Bruch.size() > 3) return KanalUnbekannt;
    // Die Sekunden davor sind Ziffern: "12 Uhr,5" ist kein Bruch einer Uhrzeit.
    const char Vor = Uhrzeit[p - 1];
    if (Vor < '0' || Vor > '9') return KanalUnbekannt;
    unsigned w = 0;
    for (char c : Bruch) {
        if (c < '0' || c > '9') return KanalUnbekannt;
        w = w * 10 + unsigned(c - '0');
    }
    for (std::size_t n = Bruch.size(); n < 3; ++n)
        w *= 10;
    Uhrzeit = Uhrzeit.substr(0, p);
    return std::uint16_t(w);
}

std::string_view GradSchreiben(std::string& Puffer, double Wert) {
    Puffer.clear();
    ZahlZuTextFestAnhaengen(Puffer, Wert, 10, 8);
    return Puffer;
}

std::string_view MeterSchreiben(std::string& Puffer, double Wert) {
    Puffer.clear();
    if (HoeheBekannt(Wert)) ZahlZuTextFestAnhaengen(Puffer, Wert, 15, 1);
    return Puffer;
}

std::string_view KilometerSchreiben(std::string& Puffer, double Wert) {
    // Unter 10^11 km begrenzen 15 gültige Ziffern nie: dort gleich "0.000",
    // nur schneller.
    Puffer.clear();
    if (std::fabs(Wert) < 1e11)
        ZahlZuTextFestAnhaengen(Puffer, Wert, 15, 3);
    else
        Puffer = ZahlFormatieren(Wert, "0.000");
    return Puffer;
}

int TrackspalteGrundbreite(const StringGrid& Grid, int Spalte) {
    if (Spalte < 0 || Spalte >= TP::Spalten) return 0;
    return Grundbreite(Grid, Spalte, TrackBreiten[Spalte], TrackMuster[Spalte]);
}

int WegspalteGrundbreite(const StringGrid& Grid, int Spalte) {
    if (Spalte < 0 || Spalte >= 9) return 0;
    return Grundbreite(Grid, Spalte, WegBreiten[Spalte], WegMuster[Spalte]);
}

void TrackpunkttabelleEinrichten(StringGrid& Grid) {
    Einrichten(Grid, TP::Spalten);
    TrackpunkttabelleZuruecksetzen(Grid);
    BreitenSetzen(Grid, TrackspalteGrundbreite, TP::Spalten);
}

void WegpunkttabelleEinrichten(StringGrid& Grid) {
    Einrichten(Grid, 9);
    WegpunkttabelleZuruecksetzen(Grid);
    BreitenSetzen(Grid, WegspalteGrundbreite, 9);
}

void TrackpunkttabelleZuruecksetzen(StringGrid& Grid) {
    Grid.BeginUpdate();
    Grid.SetColCount(TP::Spalten); // ohne die Zusatzspalten der vorigen Datei
    Zuruecksetzen(Grid, TrackTitel, TP::Spalten);
    Grid.EndUpdate();
}

void WegpunkttabelleZuruecksetzen(StringGrid& Grid) {
    Zuruecksetzen(Grid, WegTitel, 9);
}

std::int64_t TabellenpunkteZaehlen(const TRACKPUNKTLISTE& Trackpunkte) {
    std::int64_t Summe = 0;
    for (const TRACKEINTRAG& t : Trackpunkte.Tracktabelle) {
        if (t.AnzahlTrackpunkte <= 0) break;
        Summe += t.AnzahlTrackpunkte;
    }
    return std::min<std::int64_t>(Summe, std::int64_t(Trackpunkte.size()));
}

void TrackpunkttabelleFuellen(StringGrid& Grid, const TRACKPUNKTLISTE& Trackpunkte) {
    std::int64_t n = TabellenpunkteZaehlen(Trackpunkte);
    if (n <= 0) return;
    // Vor der Klammer: erst wenn die Ansicht eine neue Spalte kennt, nimmt
    // sie ihre Breite an.
    ZusatzspaltenAnlegen(Grid, Trackpunkte);
    Grid.BeginUpdate();
    // Die erste Zeile zuerst, solange die Tabelle noch klein ist: die Spalten
    // bekommen so ihre Breite, ohne dass eine Million Felder umziehen.
    if (Grid.RowCount() < n + 1) ZeilenSchreiben(Grid, Trackpunkte, 1, 1);
    // Wie Zurücksetzen und Anhängen, aber ohne den Platz der alten Zeilen
    // erst freizugeben: jede Zeile wird in allen Spalten neu geschrieben.
    Grid.SetRowCount(int(n) + 1);
    Titelzeile(Grid, TrackTitel, TP::Spalten);
    ZeilenSchreiben(Grid, Trackpunkte, 1);
    Grid.EndUpdate();
}

std::int64_t TrackpunkteEinfuegen(StringGrid& Grid, const TRACKPUNKTLISTE& Trackpunkte, int Vor) {
    std::int64_t n = TabellenpunkteZaehlen(Trackpunkte);
    if (n <= 0) return 0;
    Vor = std::clamp(Vor, 1, Grid.RowCount());
    ZusatzspaltenAnlegen(Grid, Trackpunkte);
    Grid.BeginUpdate();
    // Eine einzelne leere Zeile wird ersetzt statt verschoben.
    bool NurLeer = Grid.RowCount() == 2 && Grid.ZelleUtf8(TP::Breite, 1).empty() &&
                   Grid.ZelleUtf8(TP::Laenge, 1).empty() && Grid.ZelleUtf8(TP::Hoehe, 1).empty();
    if (NurLeer) {
        Grid.SetRowCount(int(n) + 1);
        Vor = 1;
    } else {
        Grid.ZeilenEinfuegen(Vor, int(n));
    }
    ZeilenSchreiben(Grid, Trackpunkte, Vor);
    char Nummer[24];
    for (int z = Vor + int(n); z < Grid.RowCount(); ++z)
        Grid.ZelleUtf8Setzen(TP::Index, z, Ganzzahl(Nummer, z));
    Grid.EndUpdate();
    return n;
}

bool TrackpunkttabelleZurueckschreiben(const StringGrid& Grid, TRACKPUNKTLISTE& Trackpunkte,
                                       std::int32_t& AnzahlTracks, Meldungen& Senke) {
    const int Datenzeilen = Grid.RowCount() - 1;
    Trackpunkte.clear();
    Trackpunkte.resize(std::size_t(std::max(Datenzeilen, 0)));
    const ZUSATZLAGE Lage = ZusatzlageLesen(Grid);
    const int Segmentspalte = Lage[ZUSATZ::Segment];
    std::int32_t Fertig = 0;  // vollständige Tracks
    std::int32_t Erste = 0;   // Punktindex des laufenden Tracks
    std::string_view Segment; // Nummer des laufenden Segments ("" noch keine)
    for (int z = 1; z <= Datenzeilen; ++z) {
        KOORDINATEN& p = Trackpunkte[std::size_t(z - 1)];
        if (!Zahl(Grid, TP::Breite, z, p.Breitengrad) ||
            !Zahl(Grid, TP::Laenge, z, p.Laengengrad) || !HoeheLesen(Grid, z, p.Hoehe) ||
            (Lage.Irgendeine && !KanalzellenLesen(Grid, Lage, z, Trackpunkte))) {
            if (Datenzeilen > 1)
                Senke.Zeigen(Programm::Titel, "Fehler im Datenformat", Symbol::Fehler, Knoepfe::Ok);
            // Die fertigen Tracks behalten ihre Punktzahlen; die Trackzahl
            // bleibt, wie sie war, außer es ist noch kein Track fertig. Der
            // angefangene Track hat keine Punkte, also auch keine Segmente.
            if (std::size_t(Fertig) < Trackpunkte.Tracktabelle.size())
                Trackpunkte.Tracktabelle[std::size_t(Fertig)].Segmentanfaenge.clear();
            if (Fertig == 0) AnzahlTracks = 0;
            return false;
        }
        // Jeder Zelltext bleibt, wie er ist: die übliche Form wird gepackt,
        // jede andere liegt im Vorrat. Nur ein Sekundenbruch wird abgeteilt.
        ZeitfeldLesen(p.Datum, Grid.ZelleUtf8(TP::Datum, z));
        std::string_view Uhrzeit = Grid.ZelleUtf8(TP::Uhrzeit, z);
        if (Uhrzeit.size() > 8) {
            const std::uint16_t ms = MillisekundenAbteilen(Uhrzeit);
            if (KanalBekannt(ms))
                Trackpunkte.Kanalwert(Trackpunkte.Kanaele.Millisekunden, std::size_t(z - 1)) = ms;
        }
        ZeitfeldLesen(p.Uhrzeit, Uhrzeit);
        std::string_view Name = Grid.ZelleUtf8(TP::Name, z);
        const std::string_view Nummer =
            Segmentspalte >= 0 ? Grid.ZelleUtf8(Segmentspalte, z) : std::string_view();
        if (z == 1) {
            Trackpunkte.Track(0).Trackname = Utf8ZuWin1252(Name);
            Segment = Nummer;
        } else if (!Name.empty()) {
            Trackpunkte.Track(std::size_t(Fertig)).AnzahlTrackpunkte = (z - 1) - Erste;
            ++Fertig;
            Erste = z - 1;
            Trackpunkte.Track(std::size_t(Fertig)).Trackname = Utf8ZuWin1252(Name);
            Segment = Nummer;
        } else if (!Nummer.empty()) {
            // Eine andere Nummer beginnt ein Segment; eine leere Zelle setzt fort.
            if (!Segment.empty() && Nummer != Segment)
                Trackpunkte.Track(std::size_t(Fertig)).Segmentanfaenge.push_back((z - 1) - Erste);
            Segment = Nummer;
        }
    }
    if (Datenzeilen > 0) {
        Trackpunkte.Track(std::size_t(Fertig)).AnzahlTrackpunkte = Datenzeilen - Erste;
        ++Fertig;
    }
    AnzahlTracks = Fertig;
    return true;
}
