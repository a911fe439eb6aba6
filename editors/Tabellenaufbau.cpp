#include "editors/Tabellenaufbau.h"

#include "core/Fehler.h"
#include "core/Programm.h"
#include "core/Trackkonvertierung.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"
#include "plattform/StringGrid.h"

#include <algorithm>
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

void Titelzeile(StringGrid& Grid, const char* const* Titel, int Spalten) {
    std::string_view Kopf[9];
    for (int s = 0; s < Spalten; ++s)
        Kopf[s] = Titel[s];
    Grid.ZeileUtf8Setzen(0, Kopf, Spalten);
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
    // Die Texte einer Zeile, über alle Zeilen wiederverwendet.
    std::string Breite, Laenge, Hoehe, Datum, Uhrzeit, Strecke, Summe, Name;
    for (std::size_t k = 0;
         Punkt < Trackpunkte.size() && Punkt < Hoechstens && Trackpunkte.AnzahlTrackpunkte(k) > 0;
         ++k) {
        std::size_t n = std::size_t(Trackpunkte.AnzahlTrackpunkte(k));
        for (std::size_t j = 0; j < n && Punkt < Trackpunkte.size() && Punkt < Hoechstens;
             ++j, ++Punkt, ++Zeile) {
            const KOORDINATEN& p = Trackpunkte[Punkt];
            GradSchreiben(Breite, p.Breitengrad);
            GradSchreiben(Laenge, p.Laengengrad);
            MeterSchreiben(Hoehe, p.Hoehe);
            ZeitfeldSchreiben(Datum, p.Datum);
            ZeitfeldSchreiben(Uhrzeit, p.Uhrzeit);
            Name.clear();
            if (j > 0) {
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
            std::string_view Zellen[TP::Spalten] = {Ganzzahl(Nummer, Zeile),
                                                    Breite,
                                                    Laenge,
                                                    Hoehe,
                                                    Datum,
                                                    Uhrzeit,
                                                    Strecke,
                                                    Summe,
                                                    Name};
            Grid.ZeileUtf8Setzen(Zeile, Zellen, TP::Spalten);
        }
    }
}

bool Zahl(const StringGrid& Grid, int Spalte, int Zeile, double& Wert) {
    return TextIstZahl(Grid.ZelleUtf8(Spalte, Zeile), Wert);
}

// Datum oder Uhrzeit aus einer Zelle. ASCII ist in UTF-8 und Windows-1252
// gleich: dann ohne gewandelte Kopie.
template <class ZEITFELD>
void ZeitfeldLesen(ZEITFELD& Feld, const StringGrid& Grid, int Spalte, int Zeile) {
    const std::string_view Text = Grid.ZelleUtf8(Spalte, Zeile);
    if (std::all_of(Text.begin(), Text.end(), [](char c) { return (unsigned char)c < 0x80; }))
        Feld = Text;
    else
        Feld = Utf8ZuWin1252(Text);
}

// Eine leere Höhenzelle ist eine unbekannte Höhe, kein Fehler.
bool HoeheLesen(const StringGrid& Grid, int Zeile, double& Wert) {
    if (!Grid.ZelleUtf8(TP::Hoehe, Zeile).empty()) return Zahl(Grid, TP::Hoehe, Zeile, Wert);
    Wert = HoeheUnbekannt;
    return true;
}
} // namespace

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
    Zuruecksetzen(Grid, TrackTitel, TP::Spalten);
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
    std::int32_t Fertig = 0; // vollständige Tracks
    std::int32_t Erste = 0;  // Punktindex des laufenden Tracks
    for (int z = 1; z <= Datenzeilen; ++z) {
        KOORDINATEN& p = Trackpunkte[std::size_t(z - 1)];
        if (!Zahl(Grid, TP::Breite, z, p.Breitengrad) ||
            !Zahl(Grid, TP::Laenge, z, p.Laengengrad) || !HoeheLesen(Grid, z, p.Hoehe)) {
            if (Datenzeilen > 1)
                Senke.Zeigen(Programm::Titel, "Fehler im Datenformat", Symbol::Fehler, Knoepfe::Ok);
            // Die fertigen Tracks behalten ihre Punktzahlen; die Trackzahl
            // bleibt, wie sie war, außer es ist noch kein Track fertig.
            if (Fertig == 0) AnzahlTracks = 0;
            return false;
        }
        // Jeder Zelltext bleibt, wie er ist: die übliche Form wird gepackt,
        // jede andere liegt im Vorrat.
        ZeitfeldLesen(p.Datum, Grid, TP::Datum, z);
        ZeitfeldLesen(p.Uhrzeit, Grid, TP::Uhrzeit, z);
        std::string_view Name = Grid.ZelleUtf8(TP::Name, z);
        if (z == 1) {
            Trackpunkte.Track(0).Trackname = Utf8ZuWin1252(Name);
        } else if (!Name.empty()) {
            Trackpunkte.Track(std::size_t(Fertig)).AnzahlTrackpunkte = (z - 1) - Erste;
            ++Fertig;
            Erste = z - 1;
            Trackpunkte.Track(std::size_t(Fertig)).Trackname = Utf8ZuWin1252(Name);
        }
    }
    if (Datenzeilen > 0) {
        Trackpunkte.Track(std::size_t(Fertig)).AnzahlTrackpunkte = Datenzeilen - Erste;
        ++Fertig;
    }
    AnzahlTracks = Fertig;
    return true;
}
