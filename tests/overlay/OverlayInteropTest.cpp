// Austausch mit gpsbabel: es schreibt und liest ASCII-Overlays (ggv_ovl).
#include "OverlayTestbasis.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Each test is skipped when gpsbabel cannot be run.
class OverlayGpsbabel : public OverlayTest {
protected:
    void SetUp() override {
        // gpsbabel -V only has to exit with status 0; its output is thrown away.
        if (std::system("gpsbabel -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "gpsbabel fehlt";
    }
    // The arguments are run through the shell, so callers put paths in single quotes. The raw
    // std::system status is returned, and the tests require 0.
    int Gpsbabel(const std::string& Argumente) {
        return std::system(("gpsbabel " + Argumente + " >/dev/null 2>&1").c_str());
    }
};

// Track A has two points and track B has three. Together they cover negative values, 0/0, a point
// near the pole, longitude -179.75 and eight decimals.
const char* Gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
                  "xmlns=\"http://www.topografix.com/GPX/1/1\">"
                  "<trk><name>A</name><trkseg><trkpt lat=\"47.5\" lon=\"11.25\"/>"
                  "<trkpt lat=\"47.12345678\" lon=\"-0.5\"/></trkseg></trk>"
                  "<trk><name>B</name><trkseg><trkpt lat=\"-33.9\" lon=\"151.2\"/>"
                  "<trkpt lat=\"0\" lon=\"0\"/><trkpt lat=\"89.5\" lon=\"-179.75\"/>"
                  "</trkseg></trk></gpx>\n";

// gpsbabel writes the ggv_ovl format and the ASCII reader must return both tracks with exact
// (Länge, Breite) pairs.
TEST_F(OverlayGpsbabel, GpsbabelSchreibtWirLesen) {
    DateiAnlegen(Ordner / "t.gpx", Gpx);
    ASSERT_EQ(Gpsbabel("-i gpx -f '" + (Ordner / "t.gpx") + "' -o ggv_ovl -F '" +
                       (Ordner / "gb.ovl") + "'"),
              0);
    ASSERT_EQ(LesenDatei(Ascii, Ordner / "gb.ovl"), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(Track(0), (PAARE{{11.25, 47.5}, {-0.5, 47.12345678}}));
    EXPECT_EQ(Track(1), (PAARE{{151.2, -33.9}, {0, 0}, {-179.75, 89.5}}));
}

// Die Trackpunkte einer GPX-Datei von gpsbabel als (Länge, Breite).
PAARE GpxPunkte(const std::string& Text) {
    PAARE v;
    // The 12 skips past the prefix <trkpt lat=" and the 5 skips past lon=". This relies on lat
    // coming before lon within each trkpt.
    for (std::size_t a = 0; (a = Text.find("<trkpt lat=\"", a)) != std::string::npos;) {
        a += 12;
        double Breite = std::strtod(Text.c_str() + a, nullptr);
        std::size_t b = Text.find("lon=\"", a) + 5;
        // The points are stored as (Länge, Breite), matching PAARE in the fixture.
        v.emplace_back(std::strtod(Text.c_str() + b, nullptr), Breite);
    }
    return v;
}

TEST_F(OverlayGpsbabel, WirSchreibenGpsbabelLiest) {
    PAARE a = {{11.25, 47.5}, {-0.5, 47.12345678}}, b = {{151.2, -33.9}, {7.5, -0.25}};
    TRACKPUNKTLISTE l;
    for (auto [x, y] : a) {
        KOORDINATEN p;
        p.Laengengrad = x;
        p.Breitengrad = y;
        l.push_back(p);
    }
    for (auto [x, y] : b) {
        KOORDINATEN p;
        p.Laengengrad = x;
        p.Breitengrad = y;
        l.push_back(p);
    }
    // Both tracks sit in one point list, and the table splits it into two tracks of 2 points each:
    // the first named "Tour", the second unnamed.
    l.Tracktabelle = {{2, "Tour"}, {2, ""}};
    WEGPUNKTLISTE w(1);
    w[0].Name = "Alm";
    w[0].Laengengrad = 11.3;
    w[0].Breitengrad = 47.3;
    VORGABEWAHL Wahl("Bayern", 2, "3");
    std::string Ziel = Ordner / "wir.ovl";
    // The track count 2 and the single waypoint are passed along with the lists.
    ASSERT_EQ(K.OverlaySchreiben(l, 2, w, 1, Ziel, {}, Wahl, 0), Ergebnis::Erfolg);
    ASSERT_EQ(Gpsbabel("-i ggv_ovl -f '" + Ziel + "' -o gpx -F '" + (Ordner / "gb.gpx") + "'"), 0);
    PAARE Alle = a;
    Alle.insert(Alle.end(), b.begin(), b.end());
    // gpsbabel must return all four track points in order. The waypoint Alm does not appear among
    // the trkpt entries.
    EXPECT_EQ(GpxPunkte(DateiInhalt(Ordner / "gb.gpx")), Alle);
}

} // namespace
