// RTK-GPS-Positionsdatei (*.pos) einer Nachbearbeitung (nur lesen): Kopf-
// zeilen mit "%", dann eine Lösung je Zeile, Spalten durch Folgen von
// Leerraum getrennt:
//   %  GPST                  latitude(deg) longitude(deg)  height(m)   Q  ns ...
//   2013/05/12 10:20:30.000   47.123456789   11.123456789   523.1234   1   8 ...
//
// Die Spaltenkopfzeile nennt Zeitsystem und Art der Position; danach richten
// sich die Spalten (gezählt, nicht nach Position gelesen: Längen mit drei
// Vorkommastellen, negative Werte und Höhen jeder Breite stören nicht):
// - Zeit in den ersten beiden Spalten, als Datum und Uhrzeit
//   (2013/05/12 10:20:30.000) oder als GPS-Woche und Sekunde der Woche
//   (2137 422922.000, Woche 0 ab dem 6.1.1980). Zeitsystem GPST: GPS-Zeit,
//   nach UTC mit den bis dahin gültigen Schaltsekunden; UTC: wie sie ist;
//   JST: UTC + 9 Stunden. Bruchteile einer Sekunde (Lösungen mit 4, 5 oder
//   10 Hz) stehen auf Millisekunden gerundet in der Millisekundenspalte;
//   eine Datei aus ganzen Sekunden (".000") hat keine.
// - latitude(deg) longitude(deg) height(m): Grad und Höhe über dem Ellipsoid;
//   latitude(d'") longitude(d'"): je drei Spalten Grad, Minuten, Sekunden
//   (Vorzeichen an den Grad); x-ecef(m) y-ecef(m) z-ecef(m): erdfeste
//   Koordinaten, umgerechnet nach WGS84. Alle übrigen Spalten sind egal.
// - e/n/u-baseline(m) sind Abstände zu einer Basisstation, keine Positionen:
//   die Datei wird mit einer Meldung abgelehnt.
// Ohne Spaltenkopfzeile gilt die übliche Folge Zeit, Breite, Länge, Höhe; ein
// Datum gilt dann als UTC, eine GPS-Woche als GPS-Zeit.
//
// Trennzeichen: wahlweise schreibt die Nachbearbeitung statt Leerraum ein
// Komma zwischen die Felder (Zahlen rechtsbündig dahinter, Datum und Uhrzeit
// bleiben durch ein Leerzeichen getrennt):
//   %  GPST                , latitude(deg),longitude(deg), height(m),  Q, ...
//   2013/05/12 10:20:30.000,  47.123456789,  11.123456789,  523.1234,  1, ...
// Die Spaltenkopfzeile sagt, welches gilt; ohne sie die erste Lösungszeile
// (ein Komma direkt hinter einem Feld). Ein Dezimalkomma ("47,1234" in einer
// Datei mit Leerraum) hat nie Leerraum dahinter und bleibt eine Zahl. Mit
// Kommas zählen die Spalten wie mit Leerraum; ein leeres Feld ist eine leere
// Spalte.
//
// Eine Zeile, deren Zahlen keine sind, beendet das Lesen mit 3 (so weist die
// Formaterkennung fremde Dateien schnell ab, etwa andere *.pos mit "#").
// Den Bereich der Koordinaten prüft die Engine nach dem Lesen für alle Leser.
// Fehlt die Höhenspalte, ist die Höhe unbekannt; eine unlesbare Zeit bleibt
// leer (ohne Uhrzeit auch das Datum, wenn es erst umzurechnen wäre). Die
// Vorhanden-Kennzeichen gelten, sobald ein Punkt den Wert hat.
#include "core/Dateien.h"
#include "core/DatumZeit.h"
#include "core/Trackkonvertierung.h"
#include "core/Tracksammler.h"
#include "core/Zahlen.h"
#include "formats/text/Textfelder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

enum class ZEITSYSTEM { Gpst, Utc, Jst, Ungenannt };
enum class LAGE { Grad, GradMinSek, Ecef };

// Wo die Werte einer Lösungszeile stehen (Spalten ab 0, -1: keine).
struct AUFBAU {
    ZEITSYSTEM System = ZEITSYSTEM::Ungenannt;
    LAGE Art = LAGE::Grad;
    int Breite = 2, Laenge = 3, Hoehe = 4; // bei Ecef: x, y, z
};

constexpr std::size_t MaxSpalten = 64;
using SPALTEN = std::array<std::string_view, MaxSpalten>;

bool IstLeerraum(char c) {
    return c == ' ' || c == '\t';
}

// Teilt an Folgen von Leerraum ab Spalte n; die Zahl der Spalten danach
// (höchstens MaxSpalten).
std::size_t SpaltenTeilen(std::string_view Zeile, SPALTEN& Spalte, std::size_t n = 0) {
    for (std::size_t p = 0; p < Zeile.size() && n < MaxSpalten;) {
        if (IstLeerraum(Zeile[p])) {
            ++p;
            continue;
        }
        std::size_t Ende = p;
        while (Ende < Zeile.size() && !IstLeerraum(Zeile[Ende]))
            ++Ende;
        Spalte[n++] = Zeile.substr(p, Ende - p);
        p = Ende;
    }
    return n;
}

std::string_view Getrimmt(std::string_view s) {
    while (!s.empty() && IstLeerraum(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IstLeerraum(s.back()))
        s.remove_suffix(1);
    return s;
}

// Teilt an Kommas, ohne Leerraum außen. Das erste Feld hält Datum und
// Uhrzeit (durch Leerraum getrennt, zwei Spalten) oder die GPS-Woche.
std::size_t SpaltenTeilenMitKomma(std::string_view Zeile, SPALTEN& Spalte) {
    std::size_t n = 0;
    bool Erstes = true;
    for (std::size_t p = 0; p <= Zeile.size() && n < MaxSpalten;) {
        std::size_t Ende = std::min(Zeile.find(',', p), Zeile.size());
        std::string_view Feld = Getrimmt(Zeile.substr(p, Ende - p));
        if (Erstes)
            n = SpaltenTeilen(Feld, Spalte, n);
        else
            Spalte[n++] = Feld;
        Erstes = false;
        p = Ende + 1;
    }
    return n;
}

enum class TRENNER { Leerraum, Komma };

std::size_t ZeileTeilen(std::string_view Zeile, SPALTEN& Spalte, TRENNER Trenner) {
    return Trenner == TRENNER::Komma ? SpaltenTeilenMitKomma(Zeile, Spalte)
                                     : SpaltenTeilen(Zeile, Spalte);
}

// Eine Lösungszeile mit Kommas: ein Feld endet mit ",", und dahinter kommt
// Leerraum oder das nächste Feld. Ein Dezimalkomma steht zwischen Ziffern
// derselben Spalte.
TRENNER TrennerErkennen(std::string_view Zeile) {
    for (std::size_t i = 0; i < Zeile.size(); ++i) {
        if (Zeile[i] != ',') continue;
        if (i + 1 == Zeile.size() || IstLeerraum(Zeile[i + 1]) || Zeile[i + 1] == ',')
            return TRENNER::Komma;
    }
    return TRENNER::Leerraum;
}

enum class KOPF { Keiner, Gelesen, Basislinie };

// "%  GPST  latitude(deg) longitude(deg)  height(m) ..." -> Aufbau. Die Zeit
// belegt zwei Spalten der Lösungszeilen, Grad-Minuten-Sekunden drei.
KOPF KopfLesen(std::string_view Zeile, AUFBAU& Aufbau, TRENNER& Trenner) {
    SPALTEN Name;
    std::string_view Kopf = Zeile.substr(Zeile.find('%') + 1);
    const TRENNER t = Kopf.find(',') == std::string_view::npos ? TRENNER::Leerraum : TRENNER::Komma;
    std::size_t n = ZeileTeilen(Kopf, Name, t);
    AUFBAU a;
    if (n == 0) return KOPF::Keiner;
    if (Name[0] == "GPST")
        a.System = ZEITSYSTEM::Gpst;
    else if (Name[0] == "UTC")
        a.System = ZEITSYSTEM::Utc;
    else if (Name[0] == "JST")
        a.System = ZEITSYSTEM::Jst;
    else
        return KOPF::Keiner;
    a.Breite = a.Laenge = a.Hoehe = -1;
    int y = -1, z = -1;
    int Spalte = 2;
    for (std::size_t i = 1; i < n; ++i) {
        std::string_view s = Name[i];
        int Belegt = 1; // Spalten der Lösungszeile
        if (s == "e-baseline(m)" || s == "n-baseline(m)" || s == "u-baseline(m)")
            return KOPF::Basislinie;
        if (s == "latitude(deg)" || s == "longitude(deg)") {
            (s[1] == 'a' ? a.Breite : a.Laenge) = Spalte;
        } else if (s.starts_with("latitude(d'") || s.starts_with("longitude(d'")) {
            (s[1] == 'a' ? a.Breite : a.Laenge) = Spalte;
            a.Art = LAGE::GradMinSek;
            Belegt = 3;
        } else if (s == "height(m)") {
            a.Hoehe = Spalte;
        } else if (s == "x-ecef(m)") {
            a.Breite = Spalte;
            a.Art = LAGE::Ecef;
        } else if (s == "y-ecef(m)") {
            y = Spalte;
        } else if (s == "z-ecef(m)") {
            z = Spalte;
        }
        Spalte += Belegt;
    }
    if (a.Art == LAGE::Ecef) {
        a.Laenge = y;
        a.Hoehe = z;
        if (y < 0 || z < 0) return KOPF::Keiner;
    }
    int Letzte = std::max({a.Breite, a.Laenge, a.Hoehe}) + (a.Art == LAGE::GradMinSek ? 2 : 0);
    if (a.Breite < 0 || a.Laenge < 0 || Letzte >= int(MaxSpalten)) return KOPF::Keiner;
    Aufbau = a;
    Trenner = t;
    return KOPF::Gelesen;
}

bool NurZiffern(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

// Leer oder "." und Ziffern (der Bruchteil einer Sekunde).
bool Bruchteil(std::string_view s) {
    return s.empty() || (s[0] == '.' && (s.size() == 1 || NurZiffern(s.substr(1))));
}

int Zahl(std::string_view s) {
    int w = 0;
    for (char c : s)
        w = w * 10 + (c - '0');
    return w;
}

// Millisekunden des Bruchteils ("" oder "." und Ziffern), gerundet; 1000
// ist eine Sekunde mehr.
int Millisekunden(std::string_view Bruch) {
    return Bruch.size() > 1 ? MillisekundenRunden(Bruch.substr(1)) : 0;
}

// Ziffern, wahlweise mit "." und weiteren Ziffern: der ganze Teil und die
// Millisekunden.
bool SekundenLesen(std::string_view s, std::int64_t& Ganz, int& ms) {
    std::size_t Punkt = std::min(s.find('.'), s.size());
    std::string_view g = s.substr(0, Punkt);
    if (!NurZiffern(g) || g.size() > 9 || !Bruchteil(s.substr(Punkt))) return false;
    Ganz = Zahl(g);
    ms = Millisekunden(s.substr(Punkt));
    return true;
}

// JJJJ/MM/TT
bool DatumLesen(std::string_view s, ZEITPUNKT& z) {
    if (s.size() != 10 || s[4] != '/' || s[7] != '/' || !NurZiffern(s.substr(0, 4)) ||
        !NurZiffern(s.substr(5, 2)) || !NurZiffern(s.substr(8, 2)))
        return false;
    z.Jahr = Zahl(s.substr(0, 4));
    z.Monat = Zahl(s.substr(5, 2));
    z.Tag = Zahl(s.substr(8, 2));
    return KalenderdatumGueltig(z.Jahr, z.Monat, z.Tag);
}

// hh:mm:ss, wahlweise mit Bruchteil (dessen Millisekunden in ms)
bool UhrzeitLesen(std::string_view s, ZEITPUNKT& z, int& ms) {
    if (s.size() < 8 || !ZeitTextGueltig(s.substr(0, 8)) || !Bruchteil(s.substr(8))) return false;
    z.Stunde = Zahl(s.substr(0, 2));
    z.Minute = Zahl(s.substr(3, 2));
    z.Sekunde = Zahl(s.substr(6, 2));
    ms = Millisekunden(s.substr(8));
    return true;
}

// Die Zeit der ersten beiden Spalten als Datum und Uhrzeit in UTC; was sich
// nicht lesen lässt, bleibt leer. Zurück kommen die Millisekunden der
// Uhrzeit, auf die nächste gerundet (eine halbe aufwärts); ein Übertrag
// zählt als ganze Sekunde bis ins Datum weiter (23:59:59.9996 ist 00:00:00.000
// des nächsten Tags).
int ZeitLesen(std::string_view a, std::string_view b, ZEITSYSTEM System, DATUM& Datum,
              UHRZEIT& Uhrzeit) {
    ZEITPUNKT z;
    std::int64_t Sekunden, SekundeDerWoche;
    int ms = 0;
    if (DatumLesen(a, z)) {
        if (!UhrzeitLesen(b, z, ms)) {
            // Ohne Uhrzeit lässt sich nur ein UTC-Datum angeben.
            if (System == ZEITSYSTEM::Utc || System == ZEITSYSTEM::Ungenannt)
                Datum = DATUM::AusZahlen(z.Tag, z.Monat, z.Jahr);
            return 0;
        }
        Sekunden = SekundenAusZeitpunkt(z);
    } else if (a.size() <= 4 && NurZiffern(a) && SekundenLesen(b, SekundeDerWoche, ms) &&
               SekundeDerWoche < 7 * std::int64_t(86400)) {
        Sekunden = GpsWocheZuSekunden(Zahl(a), SekundeDerWoche);
        // Eine GPS-Woche ohne genanntes System zählt GPS-Zeit.
        if (System == ZEITSYSTEM::Ungenannt) System = ZEITSYSTEM::Gpst;
    } else {
        return 0;
    }
    if (ms == 1000) {
        ++Sekunden;
        ms = 0;
    }
    if (System == ZEITSYSTEM::Gpst) Sekunden = GpsZeitZuUtc(Sekunden);
    if (System == ZEITSYSTEM::Jst) Sekunden -= 9 * std::int64_t(3600);
    z = ZeitpunktAusSekunden(Sekunden);
    if (!KalenderdatumGueltig(z.Jahr, z.Monat, z.Tag)) return 0;
    Datum = DATUM::AusZahlen(z.Tag, z.Monat, z.Jahr);
    Uhrzeit = UHRZEIT::AusZahlen(z.Stunde, z.Minute, z.Sekunde);
    return ms;
}

bool ZahlLesen(std::string_view Text, double& Wert) {
    return TextIstZahl(PunktZuKomma(Text), Wert);
}

// Grad, Minuten, Sekunden in drei Spalten; das Vorzeichen steht an den Grad
// (auch "-0" für Werte zwischen 0 und -1 Grad).
bool GradMinSekLesen(const SPALTEN& Spalte, int i, double& Grad) {
    double g, m, s;
    if (!ZahlLesen(Spalte[i], g) || !ZahlLesen(Spalte[i + 1], m) || !ZahlLesen(Spalte[i + 2], s))
        return false;
    Grad = std::fabs(g) + m / 60 + s / 3600;
    if (Spalte[i].starts_with('-')) Grad = -Grad;
    return true;
}

// Erdfeste Koordinaten (WGS84, Meter) -> Breite, Länge (Grad) und Höhe über
// dem Ellipsoid. Die Breite folgt aus tan φ = (z + e²·N·sin φ) / p, jede
// Runde gewinnt gut zwei Stellen; die Höhe aus der auch an den Polen gut
// bestimmten Form p·cos φ + z·sin φ − a·√(1 − e²·sin² φ).
void EcefZuWgs84(double x, double y, double z, double& Breite, double& Laenge, double& Hoehe) {
    constexpr double a = 6378137.0;
    constexpr double f = 1 / 298.257223563;
    constexpr double e2 = f * (2 - f);
    constexpr double Grad = 180 / 3.14159265358979323846;
    const double p = std::hypot(x, y);
    double Phi = std::atan2(z, p * (1 - e2));
    for (int i = 0; i < 20; ++i) {
        double s = std::sin(Phi);
        double Neu = std::atan2(z + e2 * a / std::sqrt(1 - e2 * s * s) * s, p);
        bool Fertig = std::fabs(Neu - Phi) < 1e-15;
        Phi = Neu;
        if (Fertig) break;
    }
    const double s = std::sin(Phi);
    Breite = Phi * Grad;
    Laenge = std::atan2(y, x) * Grad;
    Hoehe = p * std::cos(Phi) + z * s - a * std::sqrt(1 - e2 * s * s);
}

// Die Position einer Zeile nach dem Aufbau; false, wenn eine Zahl keine ist.
bool PositionLesen(const SPALTEN& Spalte, const AUFBAU& A, KOORDINATEN& Punkt) {
    switch (A.Art) {
    case LAGE::Grad:
        if (!ZahlLesen(Spalte[A.Breite], Punkt.Breitengrad) ||
            !ZahlLesen(Spalte[A.Laenge], Punkt.Laengengrad))
            return false;
        break;
    case LAGE::GradMinSek:
        if (!GradMinSekLesen(Spalte, A.Breite, Punkt.Breitengrad) ||
            !GradMinSekLesen(Spalte, A.Laenge, Punkt.Laengengrad))
            return false;
        break;
    case LAGE::Ecef: {
        // Weiter als 10^9 m vom Erdmittelpunkt ist keine Lösung eines Empfängers.
        double x, y, z;
        if (!ZahlLesen(Spalte[A.Breite], x) || !ZahlLesen(Spalte[A.Laenge], y) ||
            !ZahlLesen(Spalte[A.Hoehe], z) || std::fabs(x) > 1e9 || std::fabs(y) > 1e9 ||
            std::fabs(z) > 1e9)
            return false;
        EcefZuWgs84(x, y, z, Punkt.Breitengrad, Punkt.Laengengrad, Punkt.Hoehe);
        return true;
    }
    }
    if (A.Hoehe < 0 || Spalte[A.Hoehe].empty()) return true;
    return ZahlLesen(Spalte[A.Hoehe], Punkt.Hoehe);
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::RtkPosLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                                         WEGPUNKTLISTE& /*Wegpunkte*/,
                                         std::int32_t& AnzahlWegpunkte,
                                         const std::string& Dateiname,
                                         const FUGAWI_PARAMETER& /*Parameter*/,
                                         VORHANDEN& Vorhanden, std::int32_t& TrackpunktPlaetze,
                                         std::int32_t /*WegpunktPlaetze*/) const {
    TRACKSAMMLER Sammler(Trackpunkte, AnzahlTracks, TrackpunktPlaetze, Vorhanden);
    AnzahlWegpunkte = 0;
    ZEILENLESER Datei(Dateiname);

    MILLISEKUNDENSPALTE Millisekunden(Trackpunkte);
    AUFBAU Aufbau;
    SPALTEN Spalte;
    std::optional<TRENNER> Trenner; // aus dem Kopf oder der ersten Lösungszeile
    std::string_view Zeile;
    while (Datei.Naechste(Zeile)) {
        if (Zeile.find('%') != std::string_view::npos) {
            TRENNER t = TRENNER::Leerraum;
            const KOPF k = KopfLesen(Zeile, Aufbau, t);
            if (k == KOPF::Gelesen) Trenner = t;
            if (k == KOPF::Basislinie) {
                Senke.Zeigen("Pistrano - Fehler",
                             "Die Datei \"" + DateinameOhneOrdner(Dateiname) +
                                 "\" enthält Basislinien (e-, n-, u-baseline): Abstände zu einer "
                                 "Basisstation, keine Positionen.\nSie lässt sich nicht als Track "
                                 "lesen. Geben Sie die Lösung mit Breite, Länge und Höhe "
                                 "(latitude, longitude, height) oder mit x/y/z-ecef aus.",
                             Symbol::Fehler, Knoepfe::Ok);
                return Ergebnis::Abgelehnt;
            }
            continue;
        }
        if (IstLeerzeile(Zeile)) continue;
        if (!Trenner) Trenner = TrennerErkennen(Zeile);
        Spalte.fill({});
        ZeileTeilen(Zeile, Spalte, *Trenner);
        for (int s : {0, 1, Aufbau.Breite, Aufbau.Laenge, Aufbau.Hoehe})
            if (s >= 0 && Spalte[std::size_t(s)].size() > 255) return Ergebnis::NichtLesbar;

        KOORDINATEN& Punkt = Sammler.PunktAnhaengen();
        // Nach einer ungültigen Zeile steht das Ergebnis fest: nicht
        // weiterlesen, damit die Formaterkennung fremde Dateien schnell abweist.
        if (!PositionLesen(Spalte, Aufbau, Punkt)) return Ergebnis::UngueltigerWert;
        const int ms = ZeitLesen(Spalte[0], Spalte[1], Aufbau.System, Punkt.Datum, Punkt.Uhrzeit);
        if (!Punkt.Uhrzeit.empty()) Millisekunden.Setzen(Sammler.Punkte() - 1, ms);
    }
    if (Datei.Bytes() == 0) return Ergebnis::NichtLesbar; // nicht lesbar oder leer
    Sammler.Abschliessen();
    return Sammler.Punkte() == 0 ? Ergebnis::KeineDaten : Ergebnis::Erfolg;
}
