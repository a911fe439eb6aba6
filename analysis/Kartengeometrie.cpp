#include "analysis/Kartengeometrie.h"

#include "core/Segmente.h"
#include "core/Trackkonvertierung.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr MERCATOR Nirgends{NaN, NaN};

// Zoomstufe, auf die "Alles zeigen" bei einem einzelnen Punkt geht.
constexpr double EinzelpunktZoom = 15;
// Punkte je Stück: klein genug, dass beim Hineinzoomen wenig Überflüssiges
// durchlaufen wird, groß genug, dass die Stücke selbst nicht ins Gewicht fallen.
constexpr std::uint32_t StueckGroesse = 256;
// Längere Abschnitte teilt die Vereinfachung in der Mitte statt am fernsten
// Punkt: das begrenzt Tiefe und Laufzeit auch bei Tracks, die oft dieselbe
// Runde drehen.
constexpr std::uint32_t MitteAbLaenge = 1024;
// Die Linien reichen so weit über den Rand der Sicht, dass auch ein breiter
// Stift nicht am Rand abbricht; die Auswahl der Stücke sieht etwas weiter.
constexpr double ZeichenRand = 8;
constexpr double StueckRand = ZeichenRand + 1;

// Erlaubte Abweichung der vereinfachten Linie bei Zoomstufe z: ein halber
// Bildpunkt, in Mercator-Einheiten.
double Toleranz(int z) {
    return 0.5 / Weltgroesse(z);
}

std::uint8_t StufeAusAbweichung(double Abweichung, std::uint8_t Nie) {
    for (int z = 0; z < Nie; ++z)
        if (Abweichung > Toleranz(z)) return std::uint8_t(z);
    return Nie;
}

// Die Strecke a–b, für viele Abstandsfragen vorbereitet. Gemessen wird zur
// Strecke, nicht zur Geraden: Tracks laufen auch zurück.
struct STRECKE {
    STRECKE(MERCATOR a, MERCATOR b) : a(a), dx(b.x - a.x), dy(b.y - a.y) {
        double l = dx * dx + dy * dy;
        Kehrwert = l > 0 ? 1 / l : 0;
    }
    double Abstand2(MERCATOR p) const {
        double px = p.x - a.x, py = p.y - a.y;
        double t = std::clamp((px * dx + py * dy) * Kehrwert, 0.0, 1.0);
        double ex = px - t * dx, ey = py - t * dy;
        return ex * ex + ey * ey;
    }
    MERCATOR a;
    double dx, dy, Kehrwert;
};

MERCATORRECHTECK Erweitert(MERCATORRECHTECK r, double Rand) {
    return {r.Links - Rand, r.Oben - Rand, r.Rechts + Rand, r.Unten + Rand};
}

// Schneidet die Strecke a–b auf das Rechteck zu (Liang–Barsky). Liefert
// false, wenn nichts von ihr darin liegt.
bool StreckeZuschneiden(BILDPUNKT& a, BILDPUNKT& b, double Links, double Oben, double Rechts,
                        double Unten) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - Links, Rechts - a.x, a.y - Oben, Unten - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    BILDPUNKT Start = a;
    if (t0 > 0) a = {Start.x + t0 * dx, Start.y + t0 * dy};
    if (t1 < 1) b = {Start.x + t1 * dx, Start.y + t1 * dy};
    return true;
}

// Setzt die vereinfachten Punkte eines Tracks zu Linien zusammen, auf die
// Sicht (mit Rand) zugeschnitten: verlässt die Linie die Sicht, endet ein
// Zug, kommt sie zurück, beginnt ein neuer.
class LINIENZUG {
public:
    using ZEICHNEN = std::function<void(int, const std::vector<BILDPUNKT>&)>;
    LINIENZUG(const KARTENSICHT& Sicht, const ZEICHNEN& Zeichnen)
        : Sicht(Sicht), Zeichnen(Zeichnen), Links(-ZeichenRand), Oben(-ZeichenRand),
          Rechts(Sicht.Breite + ZeichenRand), Unten(Sicht.Hoehe + ZeichenRand) {}

    void Beginnen(int NeuerTrack, MERCATOR m) {
        Ausgeben();
        Track = NeuerTrack;
        Letzter = Sicht.BildpunktAusMercator(m);
    }
    void Weiter(MERCATOR m) {
        BILDPUNKT Von = Letzter, Nach = Sicht.BildpunktAusMercator(m);
        Letzter = Nach;
        BILDPUNKT a = Von, b = Nach;
        if (!StreckeZuschneiden(a, b, Links, Oben, Rechts, Unten)) {
            Ausgeben();
            return;
        }
        if (!Gleich(a, Von)) Ausgeben(); // kommt von außen herein
        if (Linie.empty()) Linie.push_back(a);
        Linie.push_back(b);
        if (!Gleich(b, Nach)) Ausgeben(); // geht hinaus
    }
    void Ausgeben() {
        if (Linie.size() >= 2) Zeichnen(Track, Linie);
        Linie.clear();
    }

private:
    static bool Gleich(BILDPUNKT a, BILDPUNKT b) { return a.x == b.x && a.y == b.y; }
    const KARTENSICHT& Sicht;
    const ZEICHNEN& Zeichnen;
    double Links, Oben, Rechts, Unten;
    int Track = 0;
    BILDPUNKT Letzter;
    std::vector<BILDPUNKT> Linie;
};

} // namespace

void MERCATORRECHTECK::Erweitern(MERCATOR m) {
    if (Leer()) {
        Links = Rechts = m.x;
        Oben = Unten = m.y;
        return;
    }
    Links = std::min(Links, m.x);
    Rechts = std::max(Rechts, m.x);
    Oben = std::min(Oben, m.y);
    Unten = std::max(Unten, m.y);
}

bool MERCATORRECHTECK::Schneidet(const MERCATORRECHTECK& r) const {
    if (Leer() || r.Leer()) return false;
    return Links <= r.Rechts && r.Links <= Rechts && Oben <= r.Unten && r.Oben <= Unten;
}

MERCATOR MercatorAusGrad(double Breite, double Laenge) {
    double b = std::clamp(Breite, -MercatorBreiteMax, MercatorBreiteMax) * std::numbers::pi / 180;
    double y = 0.5 - std::log(std::tan(std::numbers::pi / 4 + b / 2)) / (2 * std::numbers::pi);
    return {(Laenge + 180) / 360, y};
}

void GradAusMercator(MERCATOR m, double& Breite, double& Laenge) {
    Laenge = m.x * 360 - 180;
    Breite = std::atan(std::sinh(std::numbers::pi * (1 - 2 * m.y))) * 180 / std::numbers::pi;
}

double Weltgroesse(double Zoom) {
    return Kachelgroesse * std::exp2(Zoom);
}

// ---- KARTENSICHT ----

BILDPUNKT KARTENSICHT::BildpunktAusMercator(MERCATOR m) const {
    double w = Weltgroesse(Zoom);
    return {(m.x - Mitte.x) * w + Breite / 2.0, (m.y - Mitte.y) * w + Hoehe / 2.0};
}

MERCATOR KARTENSICHT::MercatorAusBildpunkt(BILDPUNKT p) const {
    double w = Weltgroesse(Zoom);
    return {Mitte.x + (p.x - Breite / 2.0) / w, Mitte.y + (p.y - Hoehe / 2.0) / w};
}

MERCATORRECHTECK KARTENSICHT::Sichtbar() const {
    MERCATOR a = MercatorAusBildpunkt({0, 0}),
             b = MercatorAusBildpunkt({double(Breite), double(Hoehe)});
    return {a.x, a.y, b.x, b.y};
}

void KARTENSICHT::UmPunktZoomen(BILDPUNKT p, double NeuerZoom) {
    MERCATOR m = MercatorAusBildpunkt(p);
    Zoom = std::clamp(NeuerZoom, ZoomMin, ZoomMax);
    double w = Weltgroesse(Zoom);
    Mitte = {m.x - (p.x - Breite / 2.0) / w, m.y - (p.y - Hoehe / 2.0) / w};
}

void KARTENSICHT::Verschieben(double dx, double dy) {
    double w = Weltgroesse(Zoom);
    Mitte.x -= dx / w;
    Mitte.y = std::clamp(Mitte.y - dy / w, 0.0, 1.0);
}

void KARTENSICHT::Einpassen(const MERCATORRECHTECK& r, int Rand) {
    MERCATORRECHTECK Ziel = r.Leer() ? MERCATORRECHTECK{0, 0, 1, 1} : r;
    Mitte = {(Ziel.Links + Ziel.Rechts) / 2, (Ziel.Oben + Ziel.Unten) / 2};
    double b = Ziel.Rechts - Ziel.Links, h = Ziel.Unten - Ziel.Oben;
    if (b <= 0 && h <= 0) {
        Zoom = EinzelpunktZoom;
        return;
    }
    double Platzb = std::max(1, Breite - 2 * Rand), Platzh = std::max(1, Hoehe - 2 * Rand);
    double z = ZoomMax;
    if (b > 0) z = std::min(z, std::log2(Platzb / (b * Kachelgroesse)));
    if (h > 0) z = std::min(z, std::log2(Platzh / (h * Kachelgroesse)));
    Zoom = std::clamp(z, ZoomMin, ZoomMax);
}

double KARTENSICHT::MeterJeBildpunkt() const {
    double Breitengrad, Laengengrad;
    GradAusMercator(Mitte, Breitengrad, Laengengrad);
    return std::cos(Breitengrad * std::numbers::pi / 180) * 40075016.686 / Weltgroesse(Zoom);
}

// ---- KARTENDATEN ----

void KARTENDATEN::Leeren() {
    Lage.clear();
    Herkunft.clear();
    Stufe.clear();
    Stuecke.clear();
    Tracks.clear();
    WegpunktLage.clear();
    Gesamt = {};
}

void KARTENDATEN::Setzen(const TRACKPUNKTLISTE& Punkte, std::int32_t AnzahlTracks,
                         const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte) {
    Leeren();
    std::vector<TRACKABSCHNITT> Abschnitte = TrackabschnitteErmitteln(Punkte, AnzahlTracks);
    std::size_t Summe = 0;
    for (const TRACKABSCHNITT& a : Abschnitte)
        Summe += a.Anzahl;
    Lage.reserve(Summe);
    Herkunft.reserve(Summe);
    Stufe.reserve(Summe);
    Tracks.reserve(Abschnitte.size());
    for (std::size_t k = 0; k < Abschnitte.size(); ++k)
        TrackAufbereiten(int(k), Punkte, Abschnitte[k]);

    std::size_t n =
        std::min<std::size_t>(std::size_t(std::max(AnzahlWegpunkte, 0)), Wegpunkte.size());
    WegpunktLage.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const WEGPUNKTE& w = Wegpunkte[i];
        if (!KoordinatenImBereich(w.Breitengrad, w.Laengengrad)) {
            WegpunktLage.push_back(Nirgends);
            continue;
        }
        WegpunktLage.push_back(MercatorAusGrad(w.Breitengrad, w.Laengengrad));
        Gesamt.Erweitern(WegpunktLage.back());
    }
}

// Übernimmt die Punkte auf der Erde. Springt die Länge um mehr als 180°, geht
// der Track über die Datumsgrenze: x läuft über 1 bzw. unter 0 weiter, auch
// über eine Segmentlücke hinweg. Jedes Segment wird für sich vereinfacht und
// in Stücke geteilt: keine Linie und kein Stück reicht über eine Lücke.
void KARTENDATEN::TrackAufbereiten(int Track, const TRACKPUNKTLISTE& Punkte,
                                   const TRACKABSCHNITT& Abschnitt) {
    TRACKLAGE t;
    t.Anfang = std::uint32_t(Lage.size());
    t.ErstesStueck = std::uint32_t(Stuecke.size());
    double Versatz = 0, VorigeLaenge = NaN;
    SegmenteDurchlaufen(Punkte, std::size_t(Track), Abschnitt, [&](const TRACKABSCHNITT& Segment) {
        const auto Anfang = std::uint32_t(Lage.size());
        for (std::size_t i = Segment.Anfang; i < Segment.Anfang + Segment.Anzahl; ++i) {
            const KOORDINATEN& p = Punkte[i];
            if (!KoordinatenImBereich(p.Breitengrad, p.Laengengrad)) continue;
            double Sprung = p.Laengengrad - VorigeLaenge;
            if (Sprung > 180)
                Versatz -= 1;
            else if (Sprung < -180)
                Versatz += 1;
            VorigeLaenge = p.Laengengrad;
            MERCATOR m = MercatorAusGrad(p.Breitengrad, p.Laengengrad);
            m.x += Versatz;
            Lage.push_back(m);
            Herkunft.push_back(std::uint32_t(i));
            Gesamt.Erweitern(m);
        }
        const auto Ende = std::uint32_t(Lage.size());
        Stufe.resize(Lage.size(), StufeNie);
        StufenBestimmen(Anfang, Ende);
        StueckeBilden(Track, Anfang, Ende);
    });
    t.Ende = std::uint32_t(Lage.size());
    t.StueckEnde = std::uint32_t(Stuecke.size());
    Tracks.push_back(t);
}

// Douglas–Peucker ohne Toleranz, mit eigenem Stapel: jeder Teilungspunkt
// bekommt die Abweichung, bei der er gebraucht wird, höchstens die seines
// Elternabschnitts. Die Punkte über der Toleranz einer Stufe sind dann genau
// das Ergebnis eines Laufs mit dieser Toleranz; Stufe ist die gröbste
// Zoomstufe, deren Toleranz der Punkt überschreitet.
void KARTENDATEN::StufenBestimmen(std::uint32_t Anfang, std::uint32_t Ende) {
    if (Ende == Anfang) return;
    Stufe[Anfang] = Stufe[Ende - 1] = 0;
    struct ABSCHNITT {
        std::uint32_t a, b;
        double Grenze;
    };
    std::vector<ABSCHNITT> Stapel{{Anfang, Ende - 1, std::numeric_limits<double>::infinity()}};
    const double Feinste = Toleranz(Stufen - 1);
    while (!Stapel.empty()) {
        ABSCHNITT s = Stapel.back();
        Stapel.pop_back();
        if (s.b - s.a < 2) continue;
        STRECKE Sehne(Lage[s.a], Lage[s.b]);
        double Weiteste = -1;
        std::uint32_t f = s.a + 1;
        for (std::uint32_t i = s.a + 1; i < s.b; ++i) {
            double d = Sehne.Abstand2(Lage[i]);
            if (d > Weiteste) {
                Weiteste = d;
                f = i;
            }
        }
        double w = std::min(std::sqrt(Weiteste), s.Grenze);
        if (w <= Feinste) continue; // alles dazwischen bleibt StufeNie
        std::uint32_t Teilung = s.b - s.a > MitteAbLaenge ? s.a + (s.b - s.a) / 2 : f;
        Stufe[Teilung] = StufeAusAbweichung(w, StufeNie);
        Stapel.push_back({s.a, Teilung, w});
        Stapel.push_back({Teilung, s.b, w});
    }
}

void KARTENDATEN::StueckeBilden(int Track, std::uint32_t Anfang, std::uint32_t Ende) {
    if (Ende == Anfang) return;
    std::size_t Erstes = Stuecke.size();
    for (std::uint32_t a = Anfang; a < Ende; a += std::min(StueckGroesse, Ende - a)) {
        STUECK s;
        s.Anfang = a;
        s.Ende = a + std::min(StueckGroesse, Ende - a);
        s.Track = Track;
        if (a > Anfang) s.Umgrenzung.Erweitern(Lage[a - 1]);
        for (std::uint32_t i = a; i < s.Ende; ++i)
            s.Umgrenzung.Erweitern(Lage[i]);
        Stuecke.push_back(s);
    }
    // Vorher: letzter gezeichneter Punkt vor dem Stück (beim ersten Stück
    // der Segmentanfang), je Stufe, vorwärts über die Stücke.
    std::array<std::uint32_t, Stufen> Letzter;
    Letzter.fill(Anfang);
    for (std::size_t c = Erstes; c < Stuecke.size(); ++c) {
        STUECK& s = Stuecke[c];
        s.Vorher = Letzter;
        std::array<std::int64_t, Stufen> JeStufe;
        JeStufe.fill(-1);
        for (std::uint32_t i = s.Anfang; i < s.Ende; ++i)
            if (Stufe[i] < StufeNie) JeStufe[Stufe[i]] = i;
        std::int64_t Spaetester = -1;
        for (int z = 0; z < Stufen; ++z) {
            Spaetester = std::max(Spaetester, JeStufe[z]);
            if (Spaetester >= 0) Letzter[z] = std::uint32_t(Spaetester);
        }
    }
    // Nachher: erster gezeichneter Punkt ab dem letzten des Stücks,
    // rückwärts über die Stücke.
    std::array<std::uint32_t, Stufen> Naechster;
    Naechster.fill(Ende - 1);
    for (std::size_t c = Stuecke.size(); c-- > Erstes;) {
        STUECK& s = Stuecke[c];
        std::array<std::int64_t, Stufen> JeStufe;
        JeStufe.fill(-1);
        for (std::uint32_t i = s.Ende; i-- > s.Anfang;)
            if (Stufe[i] < StufeNie) JeStufe[Stufe[i]] = i;
        std::int64_t Fruehester = -1;
        for (int z = 0; z < Stufen; ++z) {
            if (JeStufe[z] >= 0 && (Fruehester < 0 || JeStufe[z] < Fruehester))
                Fruehester = JeStufe[z];
            s.Nachher[z] = Stufe[s.Ende - 1] <= z ? s.Ende - 1 : Naechster[z];
            if (Fruehester >= 0) Naechster[z] = std::uint32_t(Fruehester);
        }
    }
}

MERCATORRECHTECK KARTENDATEN::Umfang() const {
    return Gesamt;
}
int KARTENDATEN::AnzahlTracks() const {
    return int(Tracks.size());
}
std::size_t KARTENDATEN::AnzahlWegpunkte() const {
    return WegpunktLage.size();
}

MERCATOR KARTENDATEN::TrackAnfang(int Track) const {
    if (Track < 0 || std::size_t(Track) >= Tracks.size()) return Nirgends;
    const TRACKLAGE& t = Tracks[std::size_t(Track)];
    return t.Anfang < t.Ende ? Lage[t.Anfang] : Nirgends;
}

MERCATOR KARTENDATEN::Wegpunkt(std::size_t Index) const {
    return Index < WegpunktLage.size() ? WegpunktLage[Index] : Nirgends;
}

std::size_t KARTENDATEN::LageSuchen(std::size_t Index) const {
    auto i = std::lower_bound(Herkunft.begin(), Herkunft.end(), Index);
    if (i == Herkunft.end() || *i != Index) return Lage.size();
    return std::size_t(i - Herkunft.begin());
}

MERCATOR KARTENDATEN::Trackpunkt(std::size_t Index) const {
    std::size_t k = LageSuchen(Index);
    return k < Lage.size() ? Lage[k] : Nirgends;
}

// Je sichtbarem Stück: der letzte gezeichnete Punkt davor, die Punkte der
// Stufe im Stück und der erste danach. Folgt ein sichtbares Stück auf ein
// anderes ohne Lücke in den gezeichneten Punkten, läuft die Linie weiter.
// Das erste Stück eines Segments hat seinen Anfang als Punkt davor: dort
// beginnt immer eine neue Linie.
void KARTENDATEN::LinienErmitteln(
    const KARTENSICHT& Sicht,
    const std::function<void(int Track, const std::vector<BILDPUNKT>& Linie)>& Zeichnen) const {
    if (Lage.empty() || Sicht.Breite <= 0 || Sicht.Hoehe <= 0) return;
    int z = std::clamp(int(std::ceil(Sicht.Zoom - 1e-9)), 0, Stufen - 1);
    MERCATORRECHTECK Blick = Erweitert(Sicht.Sichtbar(), StueckRand / Weltgroesse(Sicht.Zoom));
    LINIENZUG Zug(Sicht, Zeichnen);
    for (const TRACKLAGE& t : Tracks) {
        std::int64_t Zuletzt = -1; // zuletzt an den Zug gegebener Punkt
        for (std::uint32_t c = t.ErstesStueck; c < t.StueckEnde; ++c) {
            const STUECK& s = Stuecke[c];
            if (!s.Umgrenzung.Schneidet(Blick)) continue;
            if (std::int64_t(s.Vorher[z]) > Zuletzt) {
                Zug.Beginnen(s.Track, Lage[s.Vorher[z]]);
                Zuletzt = s.Vorher[z];
            }
            for (std::int64_t i = std::max<std::int64_t>(s.Anfang, Zuletzt + 1); i < s.Ende; ++i) {
                if (Stufe[std::size_t(i)] > z) continue;
                Zug.Weiter(Lage[std::size_t(i)]);
                Zuletzt = i;
            }
            if (std::int64_t(s.Nachher[z]) > Zuletzt) {
                Zug.Weiter(Lage[s.Nachher[z]]);
                Zuletzt = s.Nachher[z];
            }
        }
        Zug.Ausgeben();
    }
}

KARTENTREFFER KARTENDATEN::Treffen(const KARTENSICHT& Sicht, BILDPUNKT p, double Radius) const {
    KARTENTREFFER Treffer;
    double w = Weltgroesse(Sicht.Zoom);
    MERCATOR m = Sicht.MercatorAusBildpunkt(p);
    double r = Radius / w, Bester = r * r;
    // Näher als der bisher beste, bei Gleichstand gewinnt der erste; NaN nie.
    auto Naeher = [&](MERCATOR q) {
        double dx = q.x - m.x, dy = q.y - m.y, d = dx * dx + dy * dy;
        if (!(d < Bester || (Treffer.Art == KARTENTREFFER::ART::Nichts && d == Bester)))
            return false;
        Bester = d;
        return true;
    };
    for (std::size_t i = 0; i < WegpunktLage.size(); ++i) {
        if (Naeher(WegpunktLage[i])) Treffer = {KARTENTREFFER::ART::Wegpunkt, i, -1};
    }
    if (Treffer.Art != KARTENTREFFER::ART::Nichts) return Treffer;
    MERCATORRECHTECK Umkreis{m.x - r, m.y - r, m.x + r, m.y + r};
    for (const STUECK& s : Stuecke) {
        if (!s.Umgrenzung.Schneidet(Umkreis)) continue;
        for (std::uint32_t i = s.Anfang; i < s.Ende; ++i)
            if (Naeher(Lage[i])) Treffer = {KARTENTREFFER::ART::Trackpunkt, Herkunft[i], s.Track};
    }
    return Treffer;
}
