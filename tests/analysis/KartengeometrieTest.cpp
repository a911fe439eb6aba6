// Kartengeometrie: Web-Mercator wie bei den Kachelservern, die Sicht
// (Zoomen, Verschieben, Einpassen), vereinfachte und zugeschnittene Linien,
// Trefferprüfung und Tracks über die Datumsgrenze.
#include "analysis/Kartengeometrie.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <random>

namespace {

// Marks coordinates that lie off the earth.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct ORT {
    double Breite, Laenge;
};

// Eine Punktliste aus Tracks (je eine Punktfolge) mit Tracktabelle.
TRACKPUNKTLISTE Liste(const std::vector<std::vector<ORT>>& Tracks) {
    // All tracks' points go into one flat list. Each track table entry then gets its point count,
    // so track k covers the next AnzahlTrackpunkte points in order.
    TRACKPUNKTLISTE l;
    for (const auto& t : Tracks)
        for (ORT o : t) {
            KOORDINATEN p;
            p.Breitengrad = o.Breite;
            p.Laengengrad = o.Laenge;
            l.push_back(p);
        }
    for (std::size_t k = 0; k < Tracks.size(); ++k)
        l.Track(k).AnzahlTrackpunkte = std::int32_t(Tracks[k].size());
    return l;
}

// Builds a waypoint list with only the coordinates set.
WEGPUNKTLISTE Wegpunktliste(const std::vector<ORT>& Orte) {
    WEGPUNKTLISTE l;
    for (ORT o : Orte) {
        WEGPUNKTE w;
        w.Breitengrad = o.Breite;
        w.Laengengrad = o.Laenge;
        l.push_back(w);
    }
    return l;
}

// Ein langer, gleichmäßig aufgezeichneter Track: alle 5 m ein Punkt, die
// Richtung ändert sich langsam, dazu etwas Rauschen wie bei einem Empfänger.
std::vector<ORT> LangerTrack(std::size_t n) {
    // A fixed seed makes the track, and every sample index checked against it, the same on every
    // run.
    std::mt19937 Zufall(20);
    std::vector<ORT> t;
    t.reserve(n);
    double Breite = 47, Laenge = 10, Richtung = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double s = double(i);
        // Two slow sine terms let the heading drift gently over thousands of points.
        Richtung += 0.002 * std::sin(s / 3000) + 0.001 * std::sin(s / 47000 + 1);
        // Scales the generator output to [0,1] and then to [-2,2] m, added only to the east step.
        double Rauschen = (double(Zufall()) / Zufall.max() - 0.5) * 4; // ±2 m
        double Nord = 5 * std::cos(Richtung), Ost = 5 * std::sin(Richtung) + Rauschen;
        // Turns the metre steps into degrees at about 111320 m per degree. Longitude degrees are
        // stretched by 1/cos(latitude).
        Breite += Nord / 111320;
        Laenge += Ost / (111320 * std::cos(Breite * std::numbers::pi / 180));
        t.push_back({Breite, Laenge});
    }
    return t;
}

using LINIEN = std::vector<std::vector<BILDPUNKT>>;

// Collects every line handed to the callback; when Tracks is given, it also records each line's
// track index in the same order.
LINIEN Linien(const KARTENDATEN& d, const KARTENSICHT& s, std::vector<int>* Tracks = nullptr) {
    LINIEN l;
    d.LinienErmitteln(s, [&](int Track, const std::vector<BILDPUNKT>& Linie) {
        l.push_back(Linie);
        if (Tracks) Tracks->push_back(Track);
    });
    return l;
}

std::size_t Punktzahl(const LINIEN& l) {
    std::size_t n = 0;
    for (const auto& Linie : l)
        n += Linie.size();
    return n;
}

// Projects p onto segment ab with t clamped to [0,1]. For p=(1,1), a=(0,0), b=(2,0), t=0.5 and the
// distance is 1. A zero-length segment uses a.
double AbstandZurStrecke(BILDPUNKT p, BILDPUNKT a, BILDPUNKT b) {
    double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    double t = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double AbstandZuLinien(BILDPUNKT p, const LINIEN& l) {
    // Stays infinite when no line has two points.
    double d = std::numeric_limits<double>::infinity();
    for (const auto& Linie : l)
        for (std::size_t i = 1; i < Linie.size(); ++i)
            d = std::min(d, AbstandZurStrecke(p, Linie[i - 1], Linie[i]));
    return d;
}

// The default window is 1200×800 pixels, so its centre is (600,400).
KARTENSICHT Sicht(MERCATOR Mitte, double Zoom, int Breite = 1200, int Hoehe = 800) {
    KARTENSICHT s;
    s.Mitte = Mitte;
    s.Zoom = Zoom;
    s.Breite = Breite;
    s.Hoehe = Hoehe;
    return s;
}

// ---- Projektion ----

// Sollwerte aus der Kachelformel der Kachelserver, unabhängig nachgerechnet.
TEST(Kartengeometrie, ProjektionWieBeiDenKachelservern) {
    // x and y are pixel positions in a world of Weltgroesse(Zoom) pixels. At zoom 0 the world is
    // 256 px, so 0°/0° lands at 128/128.
    struct FALL {
        double Breite, Laenge, Zoom, x, y;
    };
    const FALL Faelle[] = {
        {0, 0, 0, 128.0000, 128.0000},
        {47.42, 10.98, 12, 556269.5680, 367010.8167}, // Kachel 2172/1433
        {48.1372, 11.5756, 10, 139501.0947, 90975.5272},
        {52.52, 13.405, 15, 4506663.1396, 2751087.2856},
        {-33.8688, 151.2093, 8, 60294.8130, 39327.6458},
        {40.7128, -74.006, 5, 2411.9524, 3080.0347},
        {60, -179.9, 3, 0.5689, 594.7385},
        {-60, 179.9, 3, 2047.4311, 1453.2615},
        {85.0511287798066, 0, 1, 256, 0},
        {89.9, -90, 1, 128, 0},    // über dem Rand der Welt: begrenzt
        {-90, 180, 2, 1024, 1024}, // Südpol und Datumsgrenze
        {0, -180, 4, 0, 2048},
        {-85, 45, 19, 83886080.0000, 133997890.7988},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(testing::Message() << f.Breite << "/" << f.Laenge << " z" << f.Zoom);
        MERCATOR m = MercatorAusGrad(f.Breite, f.Laenge);
        double w = Weltgroesse(f.Zoom);
        // MercatorAusGrad returns coordinates in [0,1]; multiplying by the world size gives
        // pixels.
        EXPECT_NEAR(m.x * w, f.x, 1e-3);
        EXPECT_NEAR(m.y * w, f.y, 1e-3);
        double Breite, Laenge;
        GradAusMercator(m, Breite, Laenge);
        // Latitudes past MercatorBreiteMax are clamped on the way in. The 89.9° case comes back as
        // the limit, not as 89.9.
        EXPECT_NEAR(Breite, std::clamp(f.Breite, -MercatorBreiteMax, MercatorBreiteMax), 1e-9);
        EXPECT_NEAR(Laenge, f.Laenge, 1e-9);
    }
    MERCATOR Ehrwald = MercatorAusGrad(47.42, 10.98);
    // At zoom 12 there are 4096 tiles per axis, so floor(x·4096) is the tile column.
    EXPECT_EQ(std::floor(Ehrwald.x * 4096), 2172);
    EXPECT_EQ(std::floor(Ehrwald.y * 4096), 1433); // 47,4578° bis 47,3983° N
    // Fractional zoom scales continuously: 256·2^2.5.
    EXPECT_DOUBLE_EQ(Weltgroesse(2.5), 256 * std::exp2(2.5));
}

TEST(Kartengeometrie, HinUndZurueckUeberAlleBreitenUndLaengen) {
    // The steps reach both ends exactly: -85 to 85 in 20 steps of 8.5, and -180 to 180 in 16 steps
    // of 22.5.
    for (double Breite = -85; Breite <= 85; Breite += 8.5)
        for (double Laenge = -180; Laenge <= 180; Laenge += 22.5) {
            double b, l;
            GradAusMercator(MercatorAusGrad(Breite, Laenge), b, l);
            EXPECT_NEAR(b, Breite, 1e-9);
            EXPECT_NEAR(l, Laenge, 1e-9);
        }
    for (double Zoom : {0.0, 3.7, 12.0, 19.0}) {
        // Fractional and extreme zooms in a 1000×700 window; pixel → Mercator → pixel must
        // round-trip.
        KARTENSICHT s = Sicht(MercatorAusGrad(47.4, 11), Zoom, 1000, 700);
        for (BILDPUNKT p : {BILDPUNKT{0, 0}, BILDPUNKT{500, 350}, BILDPUNKT{999.5, 12.25}}) {
            BILDPUNKT q = s.BildpunktAusMercator(s.MercatorAusBildpunkt(p));
            EXPECT_NEAR(q.x, p.x, 1e-6);
            EXPECT_NEAR(q.y, p.y, 1e-6);
        }
    }
}

// ---- Sicht ----

TEST(Kartengeometrie, ZoomenUmDenMauszeigerHaeltDenPunktFest) {
    struct FALL {
        BILDPUNKT Zeiger;
        double Vorher, Nachher, Erwartet;
    };
    // The target zoom is clamped: 25 gives 19 and -4 gives 0.
    const FALL Faelle[] = {
        {{600, 400}, 10, 11, 11}, {{0, 0}, 10, 13.5, 13.5},
        {{1199, 799}, 12, 9, 9},  {{300, 650}, 18, 25, 19}, // über dem größten Zoom: begrenzt
        {{900, 100}, 2, -4, 0},                             // unter dem kleinsten
    };
    for (const FALL& f : Faelle) {
        KARTENSICHT s = Sicht(MercatorAusGrad(47.4, 11), f.Vorher);
        // The world point under the pointer is taken before zooming and must map to the same pixel
        // afterwards.
        MERCATOR Vorher = s.MercatorAusBildpunkt(f.Zeiger);
        s.UmPunktZoomen(f.Zeiger, f.Nachher);
        EXPECT_EQ(s.Zoom, f.Erwartet);
        BILDPUNKT p = s.BildpunktAusMercator(Vorher);
        EXPECT_NEAR(p.x, f.Zeiger.x, 1e-6);
        EXPECT_NEAR(p.y, f.Zeiger.y, 1e-6);
    }
}

TEST(Kartengeometrie, VerschiebenNimmtDieKarteMitUndBleibtInDerWelt) {
    KARTENSICHT s = Sicht(MercatorAusGrad(47.4, 11), 12);
    MERCATOR m = s.MercatorAusBildpunkt({100, 200});
    // Offsets are in pixels, and the map moves with them: the point at (100,200) ends at
    // (130,155).
    s.Verschieben(30, -45);
    BILDPUNKT p = s.BildpunktAusMercator(m);
    EXPECT_NEAR(p.x, 130, 1e-6);
    EXPECT_NEAR(p.y, 155, 1e-6);
    // A huge drag stops with the centre at the top (y=0) or bottom (y=1) of the world.
    s.Verschieben(0, 1e9);
    EXPECT_EQ(s.Mitte.y, 0);
    s.Verschieben(0, -1e9);
    EXPECT_EQ(s.Mitte.y, 1);
}

TEST(Kartengeometrie, EinpassenZeigtDasRechteckSoGrossWieMoeglich) {
    struct FALL {
        MERCATORRECHTECK r;
        int Breite, Hoehe, Rand;
    };
    MERCATOR a = MercatorAusGrad(47.6, 10.8), b = MercatorAusGrad(47.3, 11.4);
    // The cases cover a portrait window, a rectangle with zero height, and a zero margin.
    const FALL Faelle[] = {
        {{a.x, a.y, b.x, b.y}, 1200, 800, 20},
        {{a.x, a.y, b.x, b.y}, 300, 900, 10},
        {{a.x, a.y, b.x, a.y}, 1200, 800, 20}, // waagerechte Linie
        {{0.1, 0.2, 0.9, 0.3}, 1200, 800, 0},
    };
    for (const FALL& f : Faelle) {
        KARTENSICHT s = Sicht({}, 1, f.Breite, f.Hoehe);
        s.Einpassen(f.r, f.Rand);
        BILDPUNKT lo = s.BildpunktAusMercator({f.r.Links, f.r.Oben});
        BILDPUNKT ru = s.BildpunktAusMercator({f.r.Rechts, f.r.Unten});
        EXPECT_GE(lo.x, f.Rand - 1e-6);
        EXPECT_GE(lo.y, f.Rand - 1e-6);
        EXPECT_LE(ru.x, f.Breite - f.Rand + 1e-6);
        EXPECT_LE(ru.y, f.Hoehe - f.Rand + 1e-6);
        // So groß wie möglich: in einer Richtung füllt es den Platz.
        double Luecke = std::min(lo.x - f.Rand, lo.y - f.Rand);
        EXPECT_NEAR(Luecke, 0, 1e-6);
        EXPECT_NEAR(ru.x - f.Breite / 2.0, f.Breite / 2.0 - lo.x, 1e-6); // mittig
    }
}

TEST(Kartengeometrie, EinpassenEinesPunktsOderNichtsWaehltEinenSinnvollenZoom) {
    MERCATOR m = MercatorAusGrad(47.42, 10.98);
    KARTENSICHT s = Sicht({}, 3);
    // A single point cannot set a scale, so zoom 15 is chosen and the point becomes the centre.
    s.Einpassen({m.x, m.y, m.x, m.y}, 20);
    EXPECT_EQ(s.Zoom, 15);
    EXPECT_EQ(s.Mitte.x, m.x);
    EXPECT_EQ(s.Mitte.y, m.y);

    // An empty rectangle shows the whole world [0,1]² at a zoom not below ZoomMin.
    s.Einpassen(MERCATORRECHTECK{}, 20); // leer: die ganze Welt
    MERCATORRECHTECK v = s.Sichtbar();
    EXPECT_LE(v.Links, 0);
    EXPECT_GE(v.Rechts, 1);
    EXPECT_LE(v.Oben, 0);
    EXPECT_GE(v.Unten, 1);
    EXPECT_GE(s.Zoom, ZoomMin);

    // A 0×0 window can fit nothing, so the zoom falls to ZoomMin.
    KARTENSICHT Winzig = Sicht({}, 3, 0, 0); // Fenster noch ohne Größe
    Winzig.Einpassen({0.1, 0.1, 0.2, 0.2}, 20);
    EXPECT_EQ(Winzig.Zoom, ZoomMin);
}

TEST(Kartengeometrie, MeterJeBildpunktNachBreiteUndZoom) {
    // At zoom 0 on the equator a pixel is about 156543 m. At 60° latitude cos is 0.5, which halves
    // it, and zoom 10 divides by 2^10.
    EXPECT_NEAR(Sicht({0.5, 0.5}, 0).MeterJeBildpunkt(), 156543.034, 1e-3);
    EXPECT_NEAR(Sicht(MercatorAusGrad(60, 0), 0).MeterJeBildpunkt(), 78271.517, 1e-3);
    EXPECT_NEAR(Sicht(MercatorAusGrad(-60, 100), 10).MeterJeBildpunkt(), 78271.517 / 1024, 1e-6);
}

TEST(Kartengeometrie, RechteckErweiternUndSchneiden) {
    // A default rectangle is empty; one Erweitern makes it non-empty even with zero size.
    // Intersection counts touching edges, and an empty rectangle never intersects.
    MERCATORRECHTECK r;
    EXPECT_TRUE(r.Leer());
    r.Erweitern({0.3, 0.4});
    EXPECT_FALSE(r.Leer()); // ein Punkt ist nicht leer
    r.Erweitern({0.1, 0.6});
    EXPECT_EQ(r.Links, 0.1);
    EXPECT_EQ(r.Rechts, 0.3);
    EXPECT_EQ(r.Oben, 0.4);
    EXPECT_EQ(r.Unten, 0.6);
    EXPECT_TRUE(r.Schneidet({0.3, 0.6, 0.5, 0.9})); // Berührung zählt
    EXPECT_FALSE(r.Schneidet({0.31, 0.1, 0.5, 0.9}));
    EXPECT_FALSE(r.Schneidet(MERCATORRECHTECK{}));
    EXPECT_FALSE(MERCATORRECHTECK{}.Schneidet(r));
}

// ---- Linien ----

class GrosserTrack : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The million-point track is built once and shared by all tests of this suite; the raw
        // pointers are freed in TearDownTestSuite.
        Orte = new std::vector<ORT>(LangerTrack(1000000));
        Daten = new KARTENDATEN;
        // One track, no waypoints, waypoint count 0.
        Daten->Setzen(Liste({*Orte}), 1, {}, 0);
    }
    static void TearDownTestSuite() {
        delete Daten;
        delete Orte;
    }
    // Jeder Schritt-te Punkt, der in der Sicht liegt, ist höchstens einen
    // Bildpunkt von den gezeichneten Linien entfernt. Liefert die Zahl der
    // geprüften.
    static std::size_t LinienDeckenTrack(const KARTENSICHT& s, const LINIEN& l,
                                         std::size_t Schritt) {
        std::size_t Geprueft = 0;
        for (std::size_t i = 0; i < Orte->size(); i += Schritt) {
            BILDPUNKT p =
                s.BildpunktAusMercator(MercatorAusGrad((*Orte)[i].Breite, (*Orte)[i].Laenge));
            // Samples outside the window are skipped, since the lines are only drawn for the view.
            if (p.x < 0 || p.y < 0 || p.x > s.Breite || p.y > s.Hoehe) continue;
            EXPECT_LE(AbstandZuLinien(p, l), 1.0) << "Punkt " << i;
            ++Geprueft;
        }
        return Geprueft;
    }
    static std::vector<ORT>* Orte;
    static KARTENDATEN* Daten;
};
std::vector<ORT>* GrosserTrack::Orte;
KARTENDATEN* GrosserTrack::Daten;

TEST_F(GrosserTrack, GanzeSichtGibtWenigePunkteDieDemTrackFolgen) {
    KARTENSICHT s = Sicht({}, 1);
    s.Einpassen(Daten->Umfang(), 20);
    LINIEN l = Linien(*Daten, s);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_GT(Punktzahl(l), 100u);
    EXPECT_LT(Punktzahl(l), 5000u);
    // Indices 0, 997, … up to 997·1003 = 999991 give 1004 samples, and all must be checked.
    EXPECT_EQ(LinienDeckenTrack(s, l, 997), 1004u); // alle Stichproben liegen in der Sicht
}

TEST_F(GrosserTrack, HineingezoomtKommtNurDerSichtbareTeil) {
    // Zoom 15 über dem Anfang: die Sicht zeigt nur eine Ecke des Tracks.
    MERCATOR Anfang = Daten->TrackAnfang(0);
    for (double Zoom : {13.0, 15.0, 17.4}) {
        SCOPED_TRACE(Zoom);
        KARTENSICHT s = Sicht(Anfang, Zoom);
        LINIEN l = Linien(*Daten, s);
        ASSERT_FALSE(l.empty());
        for (const auto& Linie : l)
            for (BILDPUNKT p : Linie) {
                // Line points may reach up to 8 px past each edge, but no further.
                EXPECT_GE(p.x, -8 - 1e-6);
                EXPECT_LE(p.x, s.Breite + 8 + 1e-6);
                EXPECT_GE(p.y, -8 - 1e-6);
                EXPECT_LE(p.y, s.Hoehe + 8 + 1e-6);
            }
        EXPECT_LT(Punktzahl(l), 20000u);
        EXPECT_GT(LinienDeckenTrack(s, l, 3), 10u);
    }
    // Eine Sicht neben dem Track zeigt nichts.
    KARTENSICHT Daneben = Sicht({Daten->Umfang().Rechts + 0.01, Anfang.y}, 15);
    EXPECT_TRUE(Linien(*Daten, Daneben).empty());
}

TEST_F(GrosserTrack, TrefferAufEinemPunktDesGrossenTracks) {
    const std::size_t i = 654321;
    MERCATOR m = MercatorAusGrad((*Orte)[i].Breite, (*Orte)[i].Laenge);
    // The view is centred on point i, so it lies at (600,400). The click at (603,398) is about 3.6
    // px away, inside the radius of 6.
    KARTENSICHT s = Sicht(m, 19);
    KARTENTREFFER t = Daten->Treffen(s, {603, 398}, 6);
    EXPECT_EQ(t.Art, KARTENTREFFER::ART::Trackpunkt);
    EXPECT_EQ(t.Index, i);
    EXPECT_EQ(t.Track, 0);
    // The stored Mercator point equals MercatorAusGrad of the same degrees exactly.
    EXPECT_EQ(Daten->Trackpunkt(i).x, m.x);
}

// Eine Gerade aus vielen Punkten: vereinfacht bleiben nur die Enden. Auch
// weit hineingezoomt, wo kein gezeichneter Punkt in der Sicht liegt, läuft
// die Linie über die ganze Sicht.
TEST(Kartengeometrie, GeradeReichtUeberDieRaenderDerSicht) {
    std::vector<ORT> Gerade;
    // 100001 points on latitude 47, 1e-5° apart, from 10° to 11° east.
    for (int i = 0; i <= 100000; ++i)
        Gerade.push_back({47, 10 + i * 1e-5});
    KARTENDATEN d;
    d.Setzen(Liste({Gerade}), 1, {}, 0);
    for (double Zoom : {11.0, 14.0, 19.0}) {
        SCOPED_TRACE(Zoom);
        KARTENSICHT s = Sicht(MercatorAusGrad(47, 10.5), Zoom);
        LINIEN l = Linien(d, s);
        ASSERT_EQ(l.size(), 1u);
        // A straight line simplifies to at most three points. Its ends lie left and right of the
        // window, and y is the window centre because the view is centred on 47°.
        EXPECT_LE(l[0].size(), 3u);
        EXPECT_LT(std::min(l[0].front().x, l[0].back().x), 0);
        EXPECT_GT(std::max(l[0].front().x, l[0].back().x), s.Breite);
        EXPECT_NEAR(l[0].front().y, 400, 1e-3);
    }
}

// Verlässt ein Track die Sicht und kommt zurück, sind es zwei Linien, beide
// bis über den Rand.
TEST(Kartengeometrie, TrackVerlaesstDieSichtUndKommtZurueck) {
    // The arc starts at the window centre, runs a full window width past the right edge, steps
    // down, and returns to the centre.
    KARTENSICHT s = Sicht(MercatorAusGrad(47, 10), 12);
    MERCATORRECHTECK v = s.Sichtbar();
    double Mitte = v.Oben + (v.Unten - v.Oben) / 2, Breit = v.Rechts - v.Links;
    std::vector<ORT> Bogen;
    double b, l;
    for (MERCATOR m : {MERCATOR{v.Links + Breit / 2, Mitte}, MERCATOR{v.Rechts + Breit, Mitte},
                       MERCATOR{v.Rechts + Breit, Mitte + 0.2 * Breit},
                       MERCATOR{v.Links + Breit / 2, Mitte + 0.2 * Breit}}) {
        GradAusMercator(m, b, l);
        Bogen.push_back({b, l});
    }
    KARTENDATEN d;
    d.Setzen(Liste({Bogen}), 1, {}, 0);
    LINIEN Teile = Linien(d, s);
    ASSERT_EQ(Teile.size(), 2u);
    // The first piece starts at the centre and leaves to the right; the second enters from the
    // right and ends at the centre.
    EXPECT_NEAR(Teile[0].front().x, 600, 1e-4);
    EXPECT_GT(Teile[0].back().x, s.Breite);
    EXPECT_GT(Teile[1].front().x, s.Breite);
    EXPECT_NEAR(Teile[1].back().x, 600, 1e-4);
}

// Eine Leiter: fünf Segmente eines Tracks als waagrechte Sprossen von West
// nach Ost, jede aus 600 Punkten (mehrere Stücke). Verbände die Karte die
// Segmente, liefe eine Schräge vom Ostende einer Sprosse zum Westende der
// nächsten; ihre Mitte muss frei bleiben, in jeder Zoomstufe.
TEST(Kartengeometrie, SegmentlueckeBleibtFrei) {
    // Five rungs 0.01° apart in latitude, each 600 points spanning 0.06° of longitude. Anfaenge
    // gets 600, 1200, 1800 and 2400, never 0.
    constexpr int Sprossen = 5, Punkte = 600;
    std::vector<ORT> Leiter;
    std::vector<std::int32_t> Anfaenge;
    for (int r = 0; r < Sprossen; ++r) {
        if (r > 0) Anfaenge.push_back(r * Punkte);
        for (int i = 0; i < Punkte; ++i)
            Leiter.push_back({47 + 0.01 * r, 10 + 0.06 * i / (Punkte - 1)});
    }
    // The second track is a single rung at 47.1° that has no segments.
    TRACKPUNKTLISTE l = Liste({Leiter, {{47.1, 10}, {47.1, 10.06}}});
    KARTENDATEN Ohne;
    // Ohne is built before segment starts are set, so it draws track 0 as one zigzag with
    // diagonals between the rungs.
    Ohne.Setzen(l, 2, {}, 0);
    l.Tracktabelle[0].Segmentanfaenge = Anfaenge;
    KARTENDATEN d;
    d.Setzen(l, 2, {}, 0);

    KARTENSICHT Ganz = Sicht({}, 1);
    Ganz.Einpassen(d.Umfang(), 20);
    std::vector<int> Tracks;
    LINIEN Alle = Linien(d, Ganz, &Tracks);
    // Je Sprosse eine Linie von Ende zu Ende, dazu der zweite Track.
    ASSERT_EQ(Alle.size(), std::size_t(Sprossen + 1));
    // Five lines come from track 0, one per rung, then one from track 1.
    EXPECT_EQ(Tracks, (std::vector<int>{0, 0, 0, 0, 0, 1}));
    for (int r = 0; r < Sprossen; ++r) {
        SCOPED_TRACE(r);
        const BILDPUNKT West = Ganz.BildpunktAusMercator(MercatorAusGrad(47 + 0.01 * r, 10));
        const BILDPUNKT Ost = Ganz.BildpunktAusMercator(MercatorAusGrad(47 + 0.01 * r, 10.06));
        EXPECT_NEAR(Alle[std::size_t(r)].front().x, West.x, 1e-6);
        EXPECT_NEAR(Alle[std::size_t(r)].back().x, Ost.x, 1e-6);
        EXPECT_NEAR(Alle[std::size_t(r)].front().y, West.y, 1e-6);
    }
    for (int r = 0; r + 1 < Sprossen; ++r) {
        SCOPED_TRACE(r);
        // Halfway between rungs r and r+1 at the middle longitude, where the diagonal from one
        // rung's east end to the next rung's west end passes.
        const MERCATOR Luecke = MercatorAusGrad(47 + 0.01 * r + 0.005, 10.03);
        // Ohne Segmente liegt die Schräge genau dort.
        EXPECT_LT(AbstandZuLinien(Ganz.BildpunktAusMercator(Luecke), Linien(Ohne, Ganz)), 1);
        EXPECT_GT(AbstandZuLinien(Ganz.BildpunktAusMercator(Luecke), Alle), 10);
        for (double Zoom : {13.0, 15.0, 19.0}) {
            const KARTENSICHT s = Sicht(Luecke, Zoom);
            EXPECT_GT(AbstandZuLinien(s.BildpunktAusMercator(Luecke), Linien(d, s)), 10) << Zoom;
        }
    }
    // Mitten in einer Sprosse, über die Grenze ihrer Stücke: eine Linie.
    const KARTENSICHT Sprosse = Sicht(MercatorAusGrad(47.02, 10.03), 17);
    EXPECT_EQ(Linien(d, Sprosse).size(), 1u);
    // Anfang, Treffer und Lage der Punkte bleiben, wie sie ohne Segmente sind.
    EXPECT_EQ(d.TrackAnfang(0).x, Ohne.TrackAnfang(0).x);
    // Point 1200 is the first point of the third rung, and so a segment start.
    const std::size_t Dritte = 2 * Punkte;
    EXPECT_EQ(d.Trackpunkt(Dritte).y, Ohne.Trackpunkt(Dritte).y);
    const KARTENSICHT Nah = Sicht(d.Trackpunkt(Dritte), 19);
    // A click exactly on the point with radius 5 must find it by its index in the flat list.
    const KARTENTREFFER t = d.Treffen(Nah, Nah.BildpunktAusMercator(d.Trackpunkt(Dritte)), 5);
    EXPECT_EQ(t.Art, KARTENTREFFER::ART::Trackpunkt);
    EXPECT_EQ(t.Index, Dritte);
    EXPECT_EQ(t.Track, 0);
}

TEST(Kartengeometrie, TrackUeberDieDatumsgrenzeNimmtDenKurzenWeg) {
    struct FALL {
        const char* Name;
        std::vector<ORT> Track;
        double xVon, xBis; // Umfang in x
    };
    // Eastward points get x just above 1 and westward ones x just below 0; in every case the
    // extent stays narrow instead of spanning the world.
    const FALL Faelle[] = {
        {"nach Osten",
         {{-17, 178.5}, {-17.2, 179.6}, {-17.4, -179.5}, {-17.5, -178.8}},
         0.99,
         1.01},
        {"nach Westen", {{52, -179}, {52.1, 179.5}, {52.2, 178}}, -0.01, 0.01},
        {"hin und zurück", {{60, 179}, {60, -179}, {60.5, 179.5}}, 0.99, 1.01},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(f.Name);
        KARTENDATEN d;
        d.Setzen(Liste({f.Track}), 1, {}, 0);
        MERCATORRECHTECK u = d.Umfang();
        EXPECT_GT(u.Links, f.xVon);
        EXPECT_LT(u.Rechts, f.xBis);
        EXPECT_LT(u.Rechts - u.Links, 0.01);
        KARTENSICHT s = Sicht({}, 1);
        s.Einpassen(u, 20);
        LINIEN l = Linien(d, s);
        ASSERT_EQ(l.size(), 1u);
        ASSERT_GE(l[0].size(), 2u);
        for (std::size_t i = 1; i < l[0].size(); ++i)
            EXPECT_LT(std::abs(l[0][i].x - l[0][i - 1].x), s.Breite); // kein Sprung über die Welt
    }
}

// Punkte außerhalb der Erde fehlen auf der Karte; die Linie verbindet ihre
// Nachbarn. Ein Track ohne Punkt auf der Erde hat keinen Anfang.
TEST(Kartengeometrie, PunkteAusserhalbDerErdeFehlen) {
    // The flat indices are 0–3 for track 0 (1 and 2 invalid), 4–5 for track 1 (all invalid) and
    // 6–7 for track 2. Point 8 is appended after the table.
    TRACKPUNKTLISTE p = Liste({{{47, 10}, {NaN, 10.1}, {47.1, 200}, {47.2, 10.2}},
                               {{95, 0}, {NaN, NaN}},
                               {{48, 11}, {48.1, 11.1}}});
    p.emplace_back(); // hinter der Tracktabelle: gehört zu keinem Track
    p.back().Breitengrad = 10;
    p.back().Laengengrad = 10;
    KARTENDATEN d;
    d.Setzen(p, 3, {}, 0);
    EXPECT_EQ(d.AnzahlTracks(), 3);
    EXPECT_TRUE(std::isnan(d.Trackpunkt(1).x));
    EXPECT_TRUE(std::isnan(d.Trackpunkt(2).y));
    // A point outside every track is stored as NaN, like an invalid one.
    EXPECT_TRUE(std::isnan(d.Trackpunkt(8).x));
    EXPECT_EQ(d.Trackpunkt(3).y, MercatorAusGrad(47.2, 10.2).y);
    EXPECT_TRUE(std::isnan(d.TrackAnfang(1).x));
    // Track index 7 is beyond the three tracks and also gives NaN.
    EXPECT_TRUE(std::isnan(d.TrackAnfang(7).x));
    EXPECT_EQ(d.TrackAnfang(2).x, MercatorAusGrad(48, 11).x);
    // The bottom of the extent stays north of 45°, so the point at 10°/10° is left out.
    EXPECT_LT(d.Umfang().Unten, MercatorAusGrad(45, 10).y); // der Punkt bei 10/10 zählt nicht
    KARTENSICHT s = Sicht({}, 1);
    s.Einpassen(d.Umfang(), 20);
    std::vector<int> Tracks;
    LINIEN l = Linien(d, s, &Tracks);
    ASSERT_EQ(l.size(), 2u);
    // Track 1 gives no line, and track 0's line keeps only its two valid points.
    EXPECT_EQ(Tracks, (std::vector<int>{0, 2}));
    EXPECT_EQ(l[0].size(), 2u);

    // After Leeren there are no lines, no extent and no tracks.
    d.Leeren();
    EXPECT_TRUE(Linien(d, s).empty());
    EXPECT_TRUE(d.Umfang().Leer());
    EXPECT_EQ(d.AnzahlTracks(), 0);
}

// ---- Treffer ----

TEST(Kartengeometrie, KlickTrifftDenNaechstenPunktWegpunkteZuerst) {
    // Track 1 starts at flat index 3 with an invalid point, so its valid points are 4 and 5.
    TRACKPUNKTLISTE p = Liste({{{47, 10}, {47.001, 10.001}, {47.002, 10.002}},
                               {{NaN, 0}, {47.01, 10.01}, {47.011, 10.012}}});
    // Waypoint 0 is invalid, and only three waypoints are passed to Setzen, so the fourth at
    // latitude 200 is never read.
    WEGPUNKTLISTE w = Wegpunktliste({{NaN, NaN}, {47.0103, 10.0103}, {47.03, 10.03}, {200, 0}});
    KARTENDATEN d;
    d.Setzen(p, 2, w, 3);
    EXPECT_EQ(d.AnzahlWegpunkte(), 3u);
    // Zoom 16 spreads the 0.001° steps far enough apart for the small radii.
    KARTENSICHT s = Sicht(MercatorAusGrad(47.005, 10.005), 16);
    auto Bei = [&](ORT o, double dx = 0, double dy = 0) {
        BILDPUNKT q = s.BildpunktAusMercator(MercatorAusGrad(o.Breite, o.Laenge));
        return BILDPUNKT{q.x + dx, q.y + dy};
    };
    using A = KARTENTREFFER::ART;
    struct FALL {
        const char* Name;
        BILDPUNKT Klick;
        A Art;
        std::size_t Index;
        int Track;
        double Radius = 8;
    };
    const FALL Faelle[] = {
        {"nahe am Punkt", Bei({47.001, 10.001}, 3, -2), A::Trackpunkt, 1, 0},
        {"zweiter Track", Bei({47.011, 10.012}, -4, 0), A::Trackpunkt, 5, 1},
        {"zwischen zwei Punkten der nähere", Bei({47.0014, 10.0014}), A::Trackpunkt, 1, 0, 60},
        {"Wegpunkt vor näherem Trackpunkt", Bei({47.0101, 10.0101}), A::Wegpunkt, 1, -1, 30},
        {"Wegpunkt allein", Bei({47.03, 10.03}, 0, 7), A::Wegpunkt, 2, -1},
        {"ins Leere", Bei({47.02, 10.0}), A::Nichts, 0, -1},
        {"knapp außerhalb des Radius", Bei({47.002, 10.002}, 8.1, 0), A::Nichts, 0, -1},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(f.Name);
        KARTENTREFFER t = d.Treffen(s, f.Klick, f.Radius);
        EXPECT_EQ(t.Art, f.Art);
        if (t.Art == A::Nichts) continue;
        EXPECT_EQ(t.Index, f.Index);
        EXPECT_EQ(t.Track, f.Track);
    }
    EXPECT_TRUE(std::isnan(d.Wegpunkt(0).x));
    // Index 3 is beyond the three waypoints, so it gives NaN.
    EXPECT_TRUE(std::isnan(d.Wegpunkt(3).x)); // jenseits der Wegpunktzahl
}

} // namespace
