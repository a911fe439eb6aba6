// Was eine Datei nicht angibt, bleibt unbekannt: durch pistrano-cli gelesen
// und als GPX geschrieben, trägt ein Punkt ohne Höhe kein <ele> und einer
// ohne Zeit kein <time>; durch jedes Ziel, das den Wert halten kann, und
// zurück bleibt es so.
#include "CliLauf.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

namespace {

// Je Trackpunkt der GPX-Datei: "E" mit <ele>, "T" mit <time>, "-" ohne.
std::vector<std::string> PunkteMuster(const std::string& Gpx) {
    // Takes the text from each "<trkpt " to the next "</trkpt>", so only that point's own child
    // tags are inspected. E is added before T, which gives "ET" when both are present.
    std::vector<std::string> m;
    for (std::size_t a = Gpx.find("<trkpt "); a != std::string::npos;
         a = Gpx.find("<trkpt ", a + 1)) {
        std::size_t e = Gpx.find("</trkpt>", a);
        std::string p = Gpx.substr(a, e - a);
        std::string s;
        if (p.find("<ele>") != std::string::npos) s += 'E';
        if (p.find("<time>") != std::string::npos) s += 'T';
        m.push_back(s.empty() ? "-" : s);
    }
    return m;
}

// The checksum is the XOR of all characters between $ and *, printed as two uppercase hex digits.
// For example, "AB" gives 0x41^0x42 = 0x03, written "03". cs holds those two digits plus the
// terminating NUL.
std::string NmeaSatz(const std::string& Inhalt) {
    unsigned char x = 0;
    for (char c : Inhalt)
        x ^= static_cast<unsigned char>(c);
    char cs[4];
    std::snprintf(cs, sizeof cs, "%02X", x);
    return "$" + Inhalt + "*" + cs + "\r\n";
}

// Six doubles as raw bytes, 48 in all. This source carries only positions, so all three points
// must come out without height or time.
std::string KompassPunkte() {
    const double w[6] = {47.1, 11.1, 47.2, 11.2, 47.3, 11.3};
    return std::string(reinterpret_cast<const char*>(w), sizeof w);
}

// Three track points, where the middle one has neither <ele> nor <time>; both tests below start
// from it.
const std::string GpxQuelle =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"Planer\" "
    "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>T</name><trkseg>\n"
    "<trkpt lat=\"47.1\" lon=\"11.1\"><ele>500</ele><time>2024-05-01T10:00:00Z</time></trkpt>\n"
    "<trkpt lat=\"47.2\" lon=\"11.2\"></trkpt>\n"
    "<trkpt lat=\"47.3\" lon=\"11.3\"><ele>700</ele><time>2024-05-01T10:02:00Z</time></trkpt>\n"
    "</trkseg></trk></gpx>\n";

class Unbekannt : public ::testing::Test {
protected:
    // Konvertiert Quelle nach Ziel (Schalter) in den Ordner; liefert den Namen.
    std::string Konvertieren(const std::string& Quelle, const std::string& Schalter,
                             const std::string& Zielname) {
        // Failure is only recorded with EXPECT, so the path is returned even when the run failed,
        // and the caller's check on the file then reports it.
        LAUF l = CliStarten(Ordner, {"--nach", Schalter, "-o", Ordner / Zielname, Quelle});
        EXPECT_EQ(l.Status, 0) << Quelle << " -> " << Schalter << ": " << l.Fehler;
        return Ordner / Zielname;
    }
    TEMPORDNER Ordner;
};

TEST_F(Unbekannt, JedeQuelleOhneHoeheUndZeitErgibtGpxOhneEleUndTime) {
    // PCX5 header lines put in front of the .grm case's track rows.
    const std::string PcxKopf = "H  SOFTWARE NAME & VERSION\r\nI  PCX5 2.08\r\n\r\n"
                                "H  R DATUM                IDX DA            DF            DX  "
                                "          DY            DZ\r\n"
                                "M  G WGS 84               121 +0.000000e+00 +0.000000e+00 "
                                "+0.000000e+00 +0.000000e+00 +0.000000e+00\r\n\r\n"
                                "H  COORDINATE SYSTEM\r\nU  LAT LON DEG\r\n\r\n";
    // In the expected patterns, the .grm row with altitude -9999 yields "T", a time without a
    // height. The KML point with only two coordinates and the TCX point without Time and
    // AltitudeMeters yield "-".
    struct {
        const char* Name;
        std::string Inhalt;
        std::vector<std::string> Erwartet;
    } Faelle[] = {
        {"planer.gpx", GpxQuelle, {"ET", "-", "ET"}},
        {"linie.kml",
         "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
         "<Placemark><name>T</name><LineString><coordinates>\n11.1,47.1,500 11.2,47.2\n"
         "11.3,47.3,700</coordinates></LineString></Placemark></Document></kml>\n",
         {"E", "-", "E"}},
        {"kurs.tcx",
         "<?xml version=\"1.0\"?><TrainingCenterDatabase><Courses><Course><Name>T</Name>"
         "<Track><Trackpoint><Time>2024-05-01T10:00:00Z</Time><Position><LatitudeDegrees>47.1"
         "</LatitudeDegrees><LongitudeDegrees>11.1</LongitudeDegrees></Position>"
         "<AltitudeMeters>500</AltitudeMeters></Trackpoint><Trackpoint><Position>"
         "<LatitudeDegrees>47.2</LatitudeDegrees><LongitudeDegrees>11.2</LongitudeDegrees>"
         "</Position></Trackpoint></Track></Course></Courses></TrainingCenterDatabase>\n",
         {"ET", "-"}},
        {"geraet.grm",
         PcxKopf + "H  TN Tour\r\n\r\nH  LATITUDE    LONGITUDE    DATE      TIME     ALT\r\n"
                   "T  N47.1000000 E011.1000000 01-MAY-24 10:00:00 500\r\n"
                   "T  N47.2000000 E011.2000000 01-MAY-24 10:01:00 -9999\r\n"
                   "T  N47.3000000 E011.3000000 01-MAY-24 10:02:00 700\r\n",
         {"ET", "T", "ET"}},
        // Nur GGA: Uhrzeiten ohne Datum, also keine schreibbare Zeit.
        {"log.nmea",
         NmeaSatz("GPGGA,100000.00,4706.0000,N,01106.0000,E,1,08,0.9,500.0,M,47.9,M,,") +
             NmeaSatz("GPGGA,100100.00,4712.0000,N,01112.0000,E,1,08,0.9,,M,47.9,M,,") +
             NmeaSatz("GPGGA,100200.00,4718.0000,N,01118.0000,E,1,08,0.9,700.0,M,47.9,M,,"),
         {"E", "-", "E"}},
        {"kompass.trk", KompassPunkte(), {"-", "-", "-"}},
        {"karte.tk", "47.1,11.1\r\n47.2,11.2\r\n47.3,11.3\r\n", {"-", "-", "-"}},
        {"viewer.ovl",
         "[Symbol 1]\r\nTyp=3\r\nGroup=1\r\nCol=3\r\nZoom=1\r\nSize=103\r\nArt=1\r\nPunkte=2\r\n"
         "XKoord0=11.1\r\nYKoord0=47.1\r\nXKoord1=11.2\r\nYKoord1=47.2\r\n"
         "[Overlay]\r\nSymbols=1\r\n",
         {"-", "-"}},
    };
    // Each source is written into the folder under its own name and then converted to GPX with
    // format detection. The output is named after the source plus .gpx.
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Name);
        DateiAnlegen(Ordner / f.Name, f.Inhalt);
        std::string Gpx = Konvertieren(Ordner / f.Name, "GPX", std::string(f.Name) + ".gpx");
        EXPECT_EQ(PunkteMuster(DateiInhalt(Gpx)), f.Erwartet);
    }
}

TEST_F(Unbekannt, BleibtUnbekanntDurchJedesZielDasEsHaltenKann) {
    DateiAnlegen(Ordner / "planer.gpx", GpxQuelle);
    // PCX5 und G7ToWin verlangen in jeder Zeile eine Zeit: dort bleibt nur die
    // Höhe offen (-9999 bzw. 1e25); Fugawi lässt beide Felder leer.
    struct {
        const char* Schalter;
        const char* Endung;
        std::vector<std::string> Erwartet;
    } Faelle[] = {
        {"GPX", "gpx", {"ET", "-", "ET"}}, {"GOO", "kml", {"E", "-", "E"}},
        {"GOZ", "kmz", {"E", "-", "E"}},   {"GAR", "grm", {"ET", "T", "ET"}},
        {"TTQ", "trk", {"ET", "T", "ET"}}, {"G7T", "g7t", {"ET", "T", "ET"}},
        {"FUG", "txt", {"ET", "-", "ET"}},
    };
    // Round trip: the planner GPX goes into the target format, then back to GPX with detection,
    // and the pattern of the returned file is compared with the expected one.
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Schalter);
        std::string Zwischen =
            Konvertieren(Ordner / "planer.gpx", f.Schalter, std::string("z.") + f.Endung);
        std::string Zurueck = Konvertieren(Zwischen, "GPX", std::string("z_") + f.Endung + ".gpx");
        EXPECT_EQ(PunkteMuster(DateiInhalt(Zurueck)), f.Erwartet);
    }
}

// Eine Wegpunktdatei ohne Trackpunkte: Höhen wie gelesen, keine erfundene
// Zeit, und die Trackinfo nennt die Wegpunkte.
TEST_F(Unbekannt, NurWegpunkte) {
    DateiAnlegen(Ordner / "wege.gpx",
                 "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"x\">"
                 "<wpt lat=\"53.5\" lon=\"10.0\"><ele>46.0</ele><name>Alster</name></wpt>"
                 "<wpt lat=\"53.4\" lon=\"8.5\"><ele>-5.5</ele><name>Marsch</name></wpt>"
                 "<wpt lat=\"53.3\" lon=\"8.4\"><name>Ohne</name></wpt></gpx>\n");
    // Converts the waypoint file to GPX. The checks below match the writer's exact layout: height
    // with six decimals, then CRLF and seven spaces before <name>.
    std::string Gpx = DateiInhalt(Konvertieren(Ordner / "wege.gpx", "GPX", "aus.gpx"));
    EXPECT_NE(Gpx.find("<ele>46.000000</ele>\r\n       <name>Alster</name>"), std::string::npos)
        << Gpx;
    EXPECT_NE(Gpx.find("<ele>-5.500000</ele>\r\n       <name>Marsch</name>"), std::string::npos);
    // For the point without height, <name> follows directly after the lon attribute, so no <ele>
    // was invented.
    EXPECT_NE(Gpx.find("lon=\"8.4000000\">\r\n       <name>Ohne</name>"), std::string::npos);
    // find equals rfind only when <time> occurs at most once, so a time on any waypoint would make
    // them differ.
    EXPECT_EQ(Gpx.find("<time>"), Gpx.rfind("<time>")); // nur die Metadaten

    // --info on the source must report the three waypoints; the expected text includes the tab
    // before the colon.
    LAUF l = CliStarten(Ordner, {"--info", Ordner / "wege.gpx"});
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_NE(l.Aus.find("Anzahl Wegpunkte \t: 3 Wegpunkte"), std::string::npos) << l.Aus;
}

} // namespace
