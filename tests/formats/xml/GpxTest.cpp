/*
 * Tests the GPX reader and writer of the track conversion through the Gpx fixture, which sends
 * every read through GpxTrackLesen, either from an in-memory text or from a file. Reading tests
 * feed small documents or sample files and check the track count, the points, names, waypoints,
 * presence flags, measurement channels and segment starts that the fixture holds after the call.
 * Writing tests call GpxTrackSchreiben or GpxWegpunkteSchreiben, then compare the exact file text
 * or read the file back and compare value by value. Messwerte turns one point's channel values
 * into a string, so both directions can be compared as text. Each check reads the fixture's
 * members right after the Lesen or LesenDatei call whose outcome it tests.
 */
#include "XmlLeser.h"
#include "core/Dateien.h"
#include "core/Fehler.h"

#include <iomanip>
#include <limits>
#include <sstream>

namespace {

// Die Messwerte von Punkt i als Text, je vorhandener Spalte "Name=Wert"
// ("-" für unbekannt); Spalten, die fehlen, erscheinen nicht.
std::string Messwerte(const TRACKPUNKTLISTE& L, std::size_t i) {
    std::ostringstream o;
    // A channel whose vector is empty prints nothing, so a channel the reader never created leaves
    // no trace in the text. A channel shorter than the point list prints FEHLT, so a length
    // mismatch shows up in the compared string instead of reading past the end.
    auto Spalte = [&](const char* Name, const auto& v) {
        if (v.empty()) return;
        o << ' ' << Name << '=';
        if (i >= v.size())
            o << "FEHLT";
        else if (!KanalBekannt(v[i]))
            o << '-';
        else
            o << std::setprecision(17) << +v[i];
    };
    // The column order is fixed as Puls, Kadenz, Leistung, Temperatur, Geschwindigkeit, ms. Every
    // expected string in this file must follow it, for example " Puls=60 Kadenz=70 Leistung=250".
    const KANAELE& K = L.Kanaele;
    Spalte("Puls", K.Puls);
    Spalte("Kadenz", K.Kadenz);
    Spalte("Leistung", K.Leistung);
    Spalte("Temperatur", K.Temperatur);
    Spalte("Geschwindigkeit", K.Geschwindigkeit);
    Spalte("ms", K.Millisekunden);
    return o.str();
}

// The fixture binds the shared XML test helpers to the GPX track reader, so each test calls only
// Lesen or LesenDatei and then inspects the inherited result members.
class Gpx : public XMLTEST {
protected:
    // The text is handed over under the name "t.gpx", so in-memory cases use the same reader entry
    // point as file reads.
    Ergebnis Lesen(const std::string& Inhalt) {
        return XMLTEST::Lesen(&TRACKKONVERTIERUNG::GpxTrackLesen, Inhalt, "t.gpx");
    }
    Ergebnis LesenDatei(const std::string& Name) {
        return XMLTEST::LesenDatei(&TRACKKONVERTIERUNG::GpxTrackLesen, Name);
    }
    // A minimal header that opens the root element. Tests append a body and the closing "</gpx>",
    // or leave the root out to test missing structure.
    std::string Kopf = "<?xml version=\"1.0\"?><gpx version=\"1.1\">\n";
};

// The sample file contains one point without a position, which is dropped. The remaining 6 + 1
// points line up with the seven rows of Erwartet.
TEST_F(Gpx, HandgeschriebeneDateiMitAllenEigenheiten) {
    ASSERT_EQ(LesenDatei(Daten("punkte.gpx")), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    // Punkt ohne Position zählt nicht; ein anderes Attribut vor lat stört nicht.
    EXPECT_EQ(Laenge(0), 6);
    EXPECT_EQ(Laenge(1), 1);
    // Plaetze must equal the number of points read, so no slot stays reserved for a dropped point.
    EXPECT_EQ(Plaetze, std::int32_t(Punkte.size()));
    struct {
        double Breite, Laenge, Hoehe;
        const char *Datum, *Uhrzeit;
    } Erwartet[] = {
        {47.0, 11.0, 500, "12.05.2013", "08:20:30"},   // Bruchteil weg, +02:00 nach UTC
        {47.5, 11.5, NAN, "", ""},                     // lon vor lat
        {48.0, 12.0, NAN, "", ""},                     // einfache Anführungszeichen, "/>"
        {48.5, 12.5, NAN, "", ""},                     // " />"
        {49.0, 13.0, NAN, "", ""},                     // anderes Attribut zuerst
        {-33.9, -70.1, 7.5, "31.12.2012", "20:00:00"}, // zweites trkseg, Datum wechselt
        {1, 2, NAN, "", ""},
    };
    // Rows with NAN mark points without a height. They go through EXPECT_HOEHE, because a plain
    // equality check never holds for NaN.
    for (std::size_t i = 0; i < std::size(Erwartet); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(Punkte[i].Breitengrad, Erwartet[i].Breite);
        EXPECT_DOUBLE_EQ(Punkte[i].Laengengrad, Erwartet[i].Laenge);
        EXPECT_HOEHE(Punkte[i].Hoehe, Erwartet[i].Hoehe);
        EXPECT_EQ(Punkte[i].Datum, Erwartet[i].Datum);
        EXPECT_EQ(Punkte[i].Uhrzeit, Erwartet[i].Uhrzeit);
    }
    EXPECT_EQ(Name(0), "Gr\xFCner Weg & mehr"); // UTF-8 und Entität gewandelt
    EXPECT_EQ(Name(1), "Zweiter & letzter");    // CDATA
    EXPECT_EQ(Punkte.Tracktabelle.size(), 2u);
    // Each flag is 1 because at least one point in the file carries a height, a date and a time.
    // The points that lack them do not clear the flags.
    EXPECT_EQ(Vorhanden.HoeheVorhanden, 1);
    EXPECT_EQ(Vorhanden.UhrzeitVorhanden, 1);
    EXPECT_EQ(Vorhanden.DatumVorhanden, 1);

    ASSERT_EQ(AnzahlWege, 2); // der Wegpunkt ohne lon fehlt
    EXPECT_EQ(Wege[0].Name, "M\xFCnchner H\xFCtte");
    EXPECT_EQ(Wege[0].Kommentar, "Hund & Katze");
    EXPECT_EQ(Wege[0].Beschreibung, "<b>fett</b> & mehr");
    EXPECT_DOUBLE_EQ(Wege[0].Hoehe, 1000.5);
    EXPECT_EQ(Wege[0].Datum, "12.05.2013");
    EXPECT_EQ(Wege[0].Uhrzeit, "10:20:30");
    EXPECT_DOUBLE_EQ(Wege[1].Breitengrad, 47.2);
    EXPECT_DOUBLE_EQ(Wege[1].Laengengrad, 11.2);
    EXPECT_EQ(Wege[1].Name, "");
}

// Pins the result codes. A file holding only a waypoint is a success with zero tracks. Metadata
// alone, an empty text, or tracks whose points all lack a position give KeineDaten.
TEST_F(Gpx, ErgebnisseUndFlags) {
    EXPECT_EQ(Lesen(Kopf + "<wpt lat=\"1\" lon=\"2\"><name>A</name></wpt></gpx>"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 0);
    EXPECT_EQ(AnzahlWege, 1);
    // With no track points read, none of the three presence flags is set, so their sum is 0.
    EXPECT_EQ(Vorhanden.HoeheVorhanden + Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden, 0);

    EXPECT_EQ(Lesen(Kopf + "<metadata><name>x</name></metadata></gpx>"), Ergebnis::KeineDaten);
    EXPECT_EQ(Lesen(""), Ergebnis::KeineDaten);
    // Nur Punkte ohne Position: nichts gelesen.
    EXPECT_EQ(Lesen(Kopf + "<trk><trkseg><trkpt><ele>1</ele></trkpt></trkseg></trk></gpx>"),
              Ergebnis::KeineDaten);

    // A missing file and a directory path (Ordner.Pfad) both give NichtLesbar.
    EXPECT_EQ(LesenDatei(Ordner / "fehlt.gpx"), Ergebnis::NichtLesbar);
    // After the failed read the flags sum to 3 and both counts are 0. The test pins this state
    // exactly as it is left by a read that never opened a file.
    EXPECT_EQ(Vorhanden.HoeheVorhanden + Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden, 3);
    EXPECT_EQ(Tracks, 0);
    EXPECT_EQ(AnzahlWege, 0);
    EXPECT_EQ(LesenDatei(Ordner.Pfad), Ergebnis::NichtLesbar);
}

// Ein Track oder eine Route ohne Punkte fällt weg: er zählt nicht, nimmt
// keinen Platz in der Tracktabelle und tauscht keinen Namen mit einem anderen.
TEST_F(Gpx, LeereTracksFallenWeg) {
    // One trkseg holding a single positioned point. Each case below contains it exactly once, so
    // exactly one track with one point must survive.
    const std::string Punkt = "<trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg>";
    struct {
        std::string Inhalt;
        const char* Name; // des einzigen Tracks
    } Faelle[] = {
        {"<trk><name>Erster</name><trkseg/></trk><trk><name>Zweiter</name>" + Punkt + "</trk>",
         "Zweiter"},
        {"<trk><name>Erster</name>" + Punkt + "</trk><trk><name>Zweiter</name></trk>", "Erster"},
        {"<trk></trk><trk><name>B</name></trk><trk></trk><trk>" + Punkt + "</trk>", ""},
        // Nur Punkte ohne Position: auch leer.
        {"<trk><name>X</name><trkseg><trkpt><ele>1</ele></trkpt></trkseg></trk><trk>" + Punkt +
             "</trk>",
         ""},
        {"<rte><name>R</name></rte><trk>" + Punkt + "</trk><rte><name>S</name></rte>", ""},
    };
    // In the third case, four trk elements appear and only the last one has a point. Its expected
    // name is empty, which shows that the name B of an empty earlier track is not passed on.
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Inhalt);
        ASSERT_EQ(Lesen(Kopf + f.Inhalt + "</gpx>"), Ergebnis::Erfolg);
        ASSERT_EQ(Tracks, 1);
        EXPECT_EQ(Laenge(0), 1);
        EXPECT_EQ(Name(0), f.Name);
        EXPECT_EQ(Punkte.Tracktabelle.size(), 1u);
    }
    // A nameless-point track plus a route whose only rtept has no position yields nothing, so the
    // result is KeineDaten and Tracks is 0.
    EXPECT_EQ(Lesen(Kopf + "<trk><name>A</name></trk><rte><name>B</name><rtept/></rte></gpx>"),
              Ergebnis::KeineDaten);
    EXPECT_EQ(Tracks, 0);
}

// Routen sind Tracks: jede mit ihrem Namen, nach allen Tracks in Dateifolge;
// ihre Punkte tragen Höhe und Zeit wie Trackpunkte, sind aber keine Wegpunkte.
TEST_F(Gpx, RoutenNachDenTracks) {
    // The file holds one track and two routes. The track comes first with 2 points, then the
    // routes in file order with 3 and 2 points, giving the seven rows of Erwartet.
    ASSERT_EQ(LesenDatei(Daten("routen.gpx")), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 3);
    EXPECT_EQ(Laenge(0), 2);
    EXPECT_EQ(Laenge(1), 3);
    EXPECT_EQ(Laenge(2), 2);
    EXPECT_EQ(Name(0), "Aufgezeichnet");
    EXPECT_EQ(Name(1), "Zum Gipfel"); // der Name des Punkts ist kein Trackname
    // The literal is split because a hex escape would also swallow the following hex digit c. The
    // two adjacent strings are joined by the compiler.
    EXPECT_EQ(Name(2), "Zur\xFC"
                       "ck");
    struct {
        double Breite, Hoehe;
        const char* Uhrzeit;
    } Erwartet[] = {
        {47.2, 650, "07:00:00"}, {47.201, 655, "07:01:00"}, {47.1, 700, "08:00:00"},
        {47.101, 900, ""},       {47.102, NAN, ""},         {47.102, 1200, ""},
        {47.1, 700, ""},
    };
    // ASSERT_GE guards the indexed loop below, so a short point list fails the test instead of
    // reading out of range.
    ASSERT_EQ(Plaetze, std::int32_t(Punkte.size()));
    ASSERT_GE(Punkte.size(), std::size(Erwartet));
    for (std::size_t i = 0; i < std::size(Erwartet); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(Punkte[i].Breitengrad, Erwartet[i].Breite);
        EXPECT_HOEHE(Punkte[i].Hoehe, Erwartet[i].Hoehe);
        EXPECT_EQ(Punkte[i].Uhrzeit, Erwartet[i].Uhrzeit);
    }
    ASSERT_EQ(AnzahlWege, 1);
    EXPECT_EQ(Wege[0].Name, "Parkplatz");

    // Nur eine Route: kein Fehler mehr, sondern ein Track ohne Höhen und Zeiten.
    ASSERT_EQ(LesenDatei(Daten("nur_routen.gpx")), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 1);
    EXPECT_EQ(Laenge(0), 3);
    EXPECT_EQ(Name(0), "Seerunde");
    EXPECT_EQ(AnzahlWege, 0);
    EXPECT_EQ(Vorhanden.HoeheVorhanden + Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden, 0);

    // Das Laden reiner Wegpunkte nimmt keine Routenpunkte.
    WEGPUNKTLISTE R;
    // n starts at -1 so the test can see that the function writes the count. After the route-only
    // file it is set to 0 even though the result is KeineDaten.
    std::int32_t n = -1;
    EXPECT_EQ(K.GpxWegpunkteLesen(R, n, 0, Daten("routen.gpx")), Ergebnis::Erfolg);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(K.GpxWegpunkteLesen(R, n, 0, Daten("nur_routen.gpx")), Ergebnis::KeineDaten);
    EXPECT_EQ(n, 0);
}

// Beginnt eine Route, während ein Trackpunkt noch offen ist, gehört der
// Punkt zu einem Track und die folgenden Routenpunkte zu einer Route.
TEST_F(Gpx, RouteBeginntImOffenenTrackpunkt) {
    // The route tag opens while the first trkpt is still open. Expected order: Punkte[0] has
    // latitude 1 and belongs to the track, then Punkte[1] (3) and Punkte[2] (5) form the two-point
    // route.
    ASSERT_EQ(Lesen(Kopf + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"><rte ></trkpt>"
                           "<rtept lat=\"3\" lon=\"4\"/><rtept lat=\"5\" lon=\"6\"/></rte></gpx>"),
              Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(Laenge(0), 1);
    EXPECT_EQ(Laenge(1), 2);
    EXPECT_DOUBLE_EQ(Punkte[0].Breitengrad, 1);
    EXPECT_DOUBLE_EQ(Punkte[2].Breitengrad, 5);
}

// Vor der Wurzel <gpx> beendet der dritte überlange Tagpuffer das Lesen
// (eine fremde Datei); nach ihr zählen lange Texte nicht.
TEST_F(Gpx, UeberlangerTagpufferDreimalVorDerWurzel) {
    // 1200 characters without any tag. Two such runs before the root are tolerated; the third ends
    // the read with KeineDaten and no tracks.
    std::string Lang(1200, 'x');
    std::string Punkt = "<trk><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk>";
    EXPECT_EQ(Lesen(Lang + "\n" + Lang + "\n" + Kopf + Punkt + "</gpx>"), Ergebnis::Erfolg);
    EXPECT_EQ(Lesen(Lang + "\n" + Lang + "\n" + Lang + "\n" + Kopf + Punkt + "</gpx>"),
              Ergebnis::KeineDaten);
    EXPECT_EQ(Tracks, 0);
    // Inside the root, long text runs between and around tags do not count, so the point is still
    // read.
    EXPECT_EQ(Lesen(Kopf + Lang + Lang + "<a>" + Lang + "<b>" + Lang + Punkt + "</gpx>"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    // Lange Namen und CDATA zählen nicht als Tagpuffer.
    EXPECT_EQ(Lesen(Kopf + "<wpt lat=\"1\" lon=\"1\"><desc>" + Lang + Lang + Lang + Lang +
                    "</desc></wpt></gpx>"),
              Ergebnis::Erfolg);
    // The description is kept whole: 4 × 1200 = 4800 characters.
    EXPECT_EQ(Wege[0].Beschreibung.size(), 4800u);
}

// Trackpunkte der üblichen Form liest der Leser in einem Zug, alle anderen
// Byte für Byte. Ein weiteres Attribut erzwingt den zweiten Weg und ändert
// sonst nichts: beide Lesarten müssen in allem gleich sein.
TEST_F(Gpx, TrackpunkteInEinemZugWieByteFuerByte) {
    // Used by the last case: 600 spaces with no line feed, inside and after a point.
    const std::string Leer600(600, ' ');
    const std::string Faelle[] = {
        "<trkpt lat=\"47.4200352\" lon=\"10.9800647\">\n  <ele>700.6</ele>\n"
        "  <time>2024-08-17T06:05:03Z</time>\n</trkpt>",
        "<trkpt lon='10.5' lat='47.25'><time>2024-08-17T06:05:03Z</time><ele> -3 </ele></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><ele>12</ele></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\">\r\n\t<time>2024-08-17T08:05:03+02:00</time>\r\n</trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><time>17.08.2024</time></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><ele>1e3</ele></trkpt>",
        "<trkpt lat=\" 1\" lon=\"2\" hdop=\"3\"><ele>5</ele></trkpt>",
        "<trkpt lat=\"1\" lat=\"3\" lon=\"2\"></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><ele>5</ele><ele>6</ele><name>n</name></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><time><![CDATA[2024-08-17T06:05:03Z]]></time></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><extensions><hr>90</hr></extensions></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><time>2024-08-17T06:05:03.250Z</time></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><time> 2024-08-17T06:05:03.9996+02:00 </time></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><time>2024-08-17T06:05:03.5x</time></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><time>2024-08-17T06:05:03.5Z</time><extensions>"
        "<ns3:TrackPointExtension><ns3:hr>90</ns3:hr><ns3:cad>80.5</ns3:cad>"
        "</ns3:TrackPointExtension><power>0</power></extensions></trkpt>",
        // Messwerte in Formen, die der schnelle Weg dem Scanner überlässt oder
        // selbst wie er liest.
        "<trkpt lat=\"1\" lon=\"2\"><extensions><hr>9<![CDATA[1]]></hr><cad>7<!-- x -->0"
        "</cad><hr/><power a=\"1\">5</power></extensions></trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><extensions><hr\t>90<b>1</b></hr><x-y>3</x-y><atemp>"
        "</trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><name>n</name><extensions><speed>&#49;</speed><gpx>"
        "</extensions><ele>7</ele><time>2024-08-17T06:05:03Z</time><cad>\n 80 \n</cad>"
        "</trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"><extensions><time>2024-08-17T06:05:03.1Z</time><hr>"
        "90</hr></extensions><time>2024-08-17T06:05:04.2Z</time></trkpt>",
        "<trkpt lat=\"\" lon=\"2\"><ele>5</ele></trkpt>",
        // Ohne End-Tag: der nächste Punkt mit Position ersetzt ihn.
        "<trkpt lat=\"1\" lon=\"2\"><ele>5</ele><trkpt n=\"x\"><ele>6</ele></trkpt>"
        "<trkpt lat=\"3\" lon=\"4\"></trkpt>",
        // Leerraum ohne LF im und hinter dem Punkt: jedes Tag beginnt einen
        // neuen Lauf.
        "<trkpt lat=\"1\" lon=\"2\"><ele>5</ele>" + Leer600 + "</trkpt>" + Leer600,
    };
    // Als Route (rtept statt trkpt) muss dasselbe herauskommen.
    auto Lesart = [&](const std::string& Punkt, bool Umweg, bool Route = false) {
        // Position 6 is right after "<trkpt" (and after "<rtept", which has the same length). The
        // inserted x="0" therefore becomes the first attribute of the first point tag. Every case
        // starts with that tag.
        std::string p = Punkt;
        if (Umweg) p.insert(6, " x=\"0\"");
        // Replaces every occurrence, including closing tags and extra point tags inside a case. k
        // is assigned in the condition before it is used, and the loop does not run when Route is
        // false.
        for (std::size_t k; Route && (k = p.find("trkpt")) != std::string::npos;)
            p.replace(k, 5, "rtept");
        std::string Inhalt =
            Kopf + (Route ? "<rte><name>T</name>\n" : "<trk><name>T</name><trkseg>\n");
        // Each point appears three times, so the reader must handle a point directly after another
        // of the same form. Successful cases therefore report n=3.
        for (int i = 0; i < 3; ++i)
            Inhalt += p + "\n";
        Ergebnis r = Lesen(Inhalt + (Route ? "</rte></gpx>" : "</trkseg></trk></gpx>"));
        std::ostringstream o;
        // The summary starts with the result, the track count, and the three flags as digits in
        // the order height, date, time. "111" means all three were found; "011" means no height;
        // "100" means height only.
        o << std::setprecision(17) << r << ' ' << Tracks << ' ' << int(Vorhanden.HoeheVorhanden)
          << int(Vorhanden.DatumVorhanden) << int(Vorhanden.UhrzeitVorhanden);
        for (int i = 0; i < Tracks; ++i)
            o << " n=" << Laenge(i) << " Name=" << Name(i);
        // Points are printed only after a successful read, and only for the first track's
        // Laenge(0) entries.
        for (std::size_t i = 0; r == Ergebnis::Erfolg && i < std::size_t(Laenge(0)); ++i) {
            const KOORDINATEN& k = Punkte[i];
            o << " [" << k.Breitengrad << ' ' << k.Laengengrad << ' ' << k.Hoehe << ' '
              << k.Datum.Text() << ' ' << k.Uhrzeit.Text() << Messwerte(Punkte, i) << ']';
        }
        // Segment starts are appended, so both reading paths must also agree on segment
        // boundaries.
        for (int i = 0; i < Tracks; ++i)
            for (std::int32_t a : Punkte.Tracktabelle[std::size_t(i)].Segmentanfaenge)
                o << " Segment ab " << a;
        return o.str();
    };
    // Each case is read plainly, with the extra attribute, as a route, and as a route with the
    // attribute. All readings must produce the same summary string.
    for (const std::string& f : Faelle) {
        const std::string Soll = Lesart(f, false);
        EXPECT_EQ(Lesart(f, true), Soll) << f;
        EXPECT_EQ(Lesart(f, false, true), Soll) << f;
        EXPECT_EQ(Lesart(f, true, true), Soll) << f;
        // Stückweise zerfällt der schnelle Weg an jeder Stelle.
        for (std::size_t Stueck : {1, 5}) {
            // The object lives only for this loop body, so only the two reads below run under its
            // piece size. The pinned checks after the loop use plain reads.
            STUECKWEISE Stueckelung(Stueck);
            EXPECT_EQ(Lesart(f, false), Soll) << f << " in Stücken zu " << Stueck;
            EXPECT_EQ(Lesart(f, false, true), Soll) << f << " in Stücken zu " << Stueck;
        }
    }
    // With 17 digits, 47.4200352 prints as 47.420035200000001 and 700.6 prints as
    // 700.60000000000002. No channel columns appear because the case has no extensions and no
    // fractional seconds, and a single trkseg adds no segment start.
    EXPECT_EQ(Lesart(Faelle[0], false),
              "Erfolg 1 111 n=3 Name=T [47.420035200000001 10.9800647 "
              "700.60000000000002 17.08.2024 06:05:03] [47.420035200000001 "
              "10.9800647 700.60000000000002 17.08.2024 06:05:03] "
              "[47.420035200000001 10.9800647 700.60000000000002 "
              "17.08.2024 06:05:03]");
    EXPECT_TRUE(Lesart(Faelle[4], false)
                    .starts_with("Erfolg 1 011 n=3 Name=T [1 2 nan 17.08.2024 06:05:03]"));
    // Faelle[22] pins flags "100": the height 5 is read, but the date and time stay empty. This
    // shows that the whitespace runs do not disturb the point.
    EXPECT_TRUE(Lesart(Faelle[22], false).starts_with("Erfolg 1 100 n=3 Name=T [1 2 5  ]"));
    const struct {
        std::size_t Fall;
        const char* Punkt;
    } Erwartet[] = {
        {16, "[1 2 nan   Puls=91 Kadenz=70 Leistung=5]"},
        {17, "[1 2 nan   Puls=90]"},
        {18, "[1 2 7 17.08.2024 06:05:03 Kadenz=80]"},
        {19, "[1 2 nan 17.08.2024 06:05:04 Puls=90 ms=200]"},
    };
    // find is used instead of equality because the full summary also holds the other two copies of
    // the point and the track header. In case 16 the text split by CDATA gives 91, the comment
    // inside 70 is skipped, and the empty hr does not clear the value.
    for (const auto& e : Erwartet)
        EXPECT_NE(Lesart(Faelle[e.Fall], false).find(e.Punkt), std::string::npos)
            << Lesart(Faelle[e.Fall], false);
    EXPECT_TRUE(Lesart(Faelle[12], false)
                    .starts_with("Erfolg 1 011 n=3 Name=T [1 2 nan 17.08.2024 06:05:03 ms=250]"));
    // The fraction .9996 s rounds to 999.6 ms, which is capped at 999 with no carry into the
    // second. The +02:00 offset then turns 06:05:03 into 04:05:03.
    EXPECT_TRUE(Lesart(Faelle[13], false)
                    .starts_with("Erfolg 1 011 n=3 Name=T [1 2 nan 17.08.2024 04:05:03 ms=999]"));
    // The value 80.5 for cadence rounds to 81, a power of 0 is kept as a known value, and .5Z
    // gives 500 ms.
    EXPECT_TRUE(Lesart(Faelle[15], false)
                    .starts_with("Erfolg 1 011 n=3 Name=T [1 2 nan 17.08.2024 06:05:03 Puls=90 "
                                 "Kadenz=81 Leistung=0 ms=500]"));
}

// Eine Datei auf einer einzigen Zeile, wie Skripte und Webdienste sie
// schreiben, mit Erweiterungen je Punkt und langen Beschreibungen: keine
// Grenze der Zeilenlänge, auch nicht bei einigen MB.
TEST_F(Gpx, EinzeiligeDatei) {
    const std::string Klein = DateiInhalt(Daten("einzeilig.gpx"));
    // Repeating the trkseg content 200 times turns the sample's 70 points into 70 × 200 = 14000.
    // Repeating the description 400 times pushes the text past the size check below.
    std::string Gross = Vervielfacht(Klein, "<trkseg>", "</trkseg>", 200);
    Gross = Vervielfacht(Gross, "<desc>", "</desc>", 400);
    // 2 << 20 is 2,097,152 bytes, so the whole file sits on one line of more than 2 MiB.
    ASSERT_GT(Gross.size(), std::size_t(2) << 20);
    ASSERT_EQ(Gross.find('\n'), std::string::npos);
    const struct {
        // The members are references to Klein and Gross, which outlive the array.
        const std::string& Inhalt;
        int Punkte;
    } Faelle[] = {{Klein, 70}, {Gross, 14000}};
    for (const auto& f : Faelle) {
        ASSERT_EQ(Lesen(f.Inhalt), Ergebnis::Erfolg) << f.Punkte;
        ASSERT_EQ(Tracks, 1);
        EXPECT_EQ(Laenge(0), f.Punkte);
        EXPECT_EQ(Name(0), "Runde");
        ASSERT_EQ(AnzahlWege, 1);
        EXPECT_EQ(Wege[0].Name, "Gipfel");
        // Index 69 is the last point of the first copy, so it is the same point in both the small
        // and the large file.
        const KOORDINATEN& p = Punkte[69];
        EXPECT_DOUBLE_EQ(p.Breitengrad, 47.5207);
        EXPECT_DOUBLE_EQ(p.Hoehe, 669);
        EXPECT_EQ(p.Uhrzeit.Text(), "08:01:09");
    }
}

// Ein Punkt über der Grenze zweier Leseblöcke (1 MiB) und die Punkte davor
// und danach kommen vollständig an.
TEST_F(Gpx, PunkteUeberDieBlockgrenze) {
    std::string Inhalt = Kopf + "<trk><trkseg>\n";
    const int Anzahl = 12000;
    for (int i = 0; i < Anzahl; ++i)
        Inhalt += "      <trkpt lat=\"47." + std::to_string(1000000 + i) +
                  "\" lon=\"11.5\">\n"
                  "        <ele>" +
                  std::to_string(i) +
                  "</ele>\n"
                  "        <time>2024-08-17T06:05:03Z</time>\n      </trkpt>\n";
    // 1 << 20 is 1,048,576 bytes, so the text spans more than one read block.
    ASSERT_GT(Inhalt.size(), std::size_t(1) << 20);
    ASSERT_EQ(Lesen(Inhalt + "</trkseg></trk></gpx>"), Ergebnis::Erfolg);
    ASSERT_EQ(Laenge(0), Anzahl);
    for (int i = 0; i < Anzahl; ++i) {
        ASSERT_DOUBLE_EQ(Punkte[std::size_t(i)].Breitengrad, 47.1 + i * 1e-7) << i;
        ASSERT_EQ(Punkte[std::size_t(i)].Hoehe, i) << i;
        ASSERT_EQ(Punkte[std::size_t(i)].Uhrzeit, "06:05:03") << i;
    }
}

TEST_F(Gpx, UngueltigeZahlenBeendenDasLaden) {
    // An empty ele element and a non-numeric lat both throw EKonvertierungsfehler instead of
    // returning a result code. This differs from channel values, where bad text only stays
    // unknown.
    EXPECT_THROW(Lesen(Kopf + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"><ele></ele></trkpt>"
                              "</trkseg></trk></gpx>"),
                 EKonvertierungsfehler);
    EXPECT_THROW(Lesen(Kopf + "<wpt lat=\"abc\" lon=\"2\"/></gpx>"), EKonvertierungsfehler);
}

TEST_F(Gpx, HinUndZurueck) {
    TRACKPUNKTLISTE P;
    WEGPUNKTLISTE W;
    std::int32_t T, nW;
    // Beispieldaten fills the points, the track count, the waypoints and the waypoint count. The
    // round trip below expects two tracks of 3 and 2 points.
    Beispieldaten(P, T, W, nW);
    std::string Ziel = Ordner / "Tour.gpx";
    ASSERT_EQ(K.GpxTrackSchreiben(P, T, W, nW, Ziel, VORHANDEN{1, 1, 1}), Ergebnis::Erfolg);
    // The target does not exist yet, so the path passed by reference comes back unchanged.
    EXPECT_EQ(Ziel, Ordner / "Tour.gpx");
    ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, T);
    EXPECT_EQ(Laenge(0), 3);
    EXPECT_EQ(Laenge(1), 2);
    for (std::size_t i = 0; i < P.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Punkte[i].Breitengrad, P[i].Breitengrad, 1e-9);
        EXPECT_NEAR(Punkte[i].Laengengrad, P[i].Laengengrad, 1e-9);
        EXPECT_DOUBLE_EQ(Punkte[i].Hoehe, P[i].Hoehe);
        EXPECT_EQ(Punkte[i].Datum, P[i].Datum);
        EXPECT_EQ(Punkte[i].Uhrzeit, P[i].Uhrzeit);
    }
    // Track names must come back exactly as P.Trackname reports them.
    for (int k = 0; k < T; ++k)
        EXPECT_EQ(Name(k), P.Trackname(std::size_t(k))) << k;
    EXPECT_EQ(Vorhanden.HoeheVorhanden + Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden, 3);
    ASSERT_EQ(AnzahlWege, nW);
    for (std::size_t i = 0; i < W.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Wege[i].Name, W[i].Name);
        EXPECT_EQ(Wege[i].Kommentar, W[i].Kommentar);
        EXPECT_EQ(Wege[i].Beschreibung, W[i].Beschreibung);
        EXPECT_DOUBLE_EQ(Wege[i].Hoehe, W[i].Hoehe);
        EXPECT_EQ(Wege[i].Datum, W[i].Datum);
        EXPECT_EQ(Wege[i].Uhrzeit, W[i].Uhrzeit);
    }
    // Ein zweites Schreiben überschreibt nicht.
    std::string Zweit = Ordner / "Tour.gpx";
    ASSERT_EQ(K.GpxTrackSchreiben(P, T, W, nW, Zweit, VORHANDEN{1, 1, 1}), Ergebnis::Erfolg);
    // The path already exists, so the writer picks "Tour_1.gpx" and writes the new path back into
    // Zweit.
    EXPECT_EQ(Zweit, Ordner / "Tour_1.gpx");
}

TEST_F(Gpx, GenaueAusgabeUndZeichensatz) {
    TRACKPUNKTLISTE P =
        Liste({Punkt(47.5, 11, 523.4, "01.02.2003", "04:05:06")}, {{1, "M\xFCller & \x80"}});
    WEGPUNKTLISTE W = {Wegpunkt(1, 2, 3, "Caf\xC3\xA9 <1>", "Kommentar")};
    std::string Ziel = Ordner / "a.gpx";
    ASSERT_EQ(K.GpxTrackSchreiben(P, 1, W, 1, Ziel, VORHANDEN{1, 1, 1}), Ergebnis::Erfolg);
    // The output is pinned byte for byte. It uses CRLF line ends and the single-byte encoding
    // named in the declaration, with 7 decimals for coordinates and 6 for heights. "&", "<" and
    // ">" become entities, and a byte outside that encoding becomes a numeric character reference.
    // The date is rewritten into the ISO form.
    EXPECT_EQ(DateiInhalt(Ziel),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
              "<gpx\r\n"
              "  version=\"1.1\"\r\n"
              "  creator=\"Pistrano - https://www.kvex-software.de/pistrano\"\r\n"
              "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"  "
              "xmlns:topografix=\"http://www.topografix.com/GPX/Private/TopoGrafix/0/1\"\r\n"
              "  xmlns=\"http://www.topografix.com/GPX/1/1\"\r\n"
              "  xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
              "http://www.topografix.com/GPX/1/1/gpx.xsd\">\r\n"
              "<metadata>\r\n"
              "  <time>2024-03-05T07:04:09Z</time>\r\n"
              "</metadata>\r\n"
              "    <wpt lat=\"1.0000000\" lon=\"2.0000000\">\r\n"
              "       <ele>3.000000</ele>\r\n"
              "       <name>Caf\xE9 &lt;1&gt;</name>\r\n"
              "       <cmt>Kommentar</cmt>\r\n"
              "       <type>Waypoint</type>\r\n"
              "    </wpt>\r\n"
              "<trk>\r\n"
              "  <name>M\xFCller &amp; &#8364;</name>\r\n"
              "  <trkseg>\r\n"
              "    <trkpt lat=\"47.5000000\" lon=\"11.0000000\">\r\n"
              "       <ele>523.400000</ele>\r\n"
              "       <time>2003-02-01T04:05:06Z</time>\r\n"
              "       <type>Trackpoint</type>\r\n"
              "    </trkpt>\r\n"
              "  </trkseg>\r\n"
              "</trk>\r\n"
              "<extensions>\r\n"
              "</extensions>\r\n"
              "</gpx>\r\n");
}

// Was ein Punkt nicht hat, schreibt der Schreiber nicht: kein <ele>, kein
// <time>, nichts von heute. Zurückgelesen bleibt es unbekannt.
TEST_F(Gpx, UnbekanntesWirdNichtGeschrieben) {
    // The four points cover height with date and time, no height and no date, date without time,
    // and height 0 with time but no date. The waypoints cover positive, negative and unknown
    // heights, the last one with a date and time.
    TRACKPUNKTLISTE P = Liste({Punkt(1, 2, 500, "01.02.2003", "04:05:06"), Punkt(1, 3, NAN),
                               Punkt(1, 4, 700, "01.02.2003", ""), Punkt(1, 5, 0, "", "04:05:08")},
                              {{4, ""}});
    WEGPUNKTLISTE W = {Wegpunkt(1, 2, 46.0, "A"), Wegpunkt(1, 2, -5.5, "B"),
                       Wegpunkt(1, 2, NAN, "C", "", "", "02.02.2003", "10:00:00")};
    std::string Ziel = Ordner / "b.gpx";
    ASSERT_EQ(K.GpxTrackSchreiben(P, 1, W, 3, Ziel, VORHANDEN{1, 1, 1}), Ergebnis::Erfolg);
    std::string s = DateiInhalt(Ziel);
    const std::string Erwartet[] = {
        "    <wpt lat=\"1.0000000\" lon=\"2.0000000\">\r\n       <ele>46.000000</ele>\r\n"
        "       <name>A</name>",
        "    <wpt lat=\"1.0000000\" lon=\"2.0000000\">\r\n       <ele>-5.500000</ele>\r\n"
        "       <name>B</name>",
        "    <wpt lat=\"1.0000000\" lon=\"2.0000000\">\r\n"
        "       <time>2003-02-02T10:00:00Z</time>\r\n       <name>C</name>",
        "lon=\"2.0000000\">\r\n       <ele>500.000000</ele>\r\n"
        "       <time>2003-02-01T04:05:06Z</time>\r\n       <type>",
        "lon=\"3.0000000\">\r\n       <type>",
        "lon=\"4.0000000\">\r\n       <ele>700.000000</ele>\r\n       <type>",
        "lon=\"5.0000000\">\r\n       <ele>0.000000</ele>\r\n       <type>",
    };
    // A time is written only when both date and time are known, and a height only when it is not
    // NaN. A height of 0 is still written as 0.000000.
    for (const std::string& e : Erwartet)
        EXPECT_NE(s.find(e), std::string::npos) << e;
    // Equal first and last positions mean "2024" occurs at most once: in the metadata time of
    // writing, not in any point.
    EXPECT_EQ(s.find("2024"), s.rfind("2024"))
        << "nur die Metadaten tragen die Zeit des Schreibens";

    ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
    ASSERT_EQ(Laenge(0), 4);
    const double Hoehen[] = {500, NAN, 700, 0};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_HOEHE(Punkte[i].Hoehe, Hoehen[i]);
    // The concatenation of the four texts that were left unwritten must be empty after reading
    // back.
    EXPECT_EQ(Punkte[1].Datum.Text() + Punkte[1].Uhrzeit.Text() + Punkte[2].Datum.Text() +
                  Punkte[3].Uhrzeit.Text(),
              "");
    ASSERT_EQ(AnzahlWege, 3);
    EXPECT_HOEHE(Wege[0].Hoehe, 46.0);
    EXPECT_HOEHE(Wege[1].Hoehe, -5.5);
    EXPECT_HOEHE(Wege[2].Hoehe, NAN);
    EXPECT_EQ(Wege[0].Datum + Wege[0].Uhrzeit, "");

    // Die Flags der Quelle sagen, ob Höhen und Zeiten der Punkte gelten.
    std::string Ohne = Ordner / "c.gpx";
    // With all source flags 0, no ele is written at all, even for points that have a height. The
    // only <time> left is the metadata one, because no waypoints are written.
    ASSERT_EQ(K.GpxTrackSchreiben(P, 1, W, 0, Ohne, VORHANDEN{0, 0, 0}), Ergebnis::Erfolg);
    s = DateiInhalt(Ohne);
    EXPECT_EQ(s.find("<ele>"), std::string::npos);
    EXPECT_EQ(s.find("<time>"), s.rfind("<time>"));
}

TEST_F(Gpx, NamenUnbenannterTracks) {
    // Three one-point tracks, each with an empty name.
    TRACKPUNKTLISTE P(3);
    P.Tracktabelle.assign(3, TRACKEINTRAG{1, ""});
    WEGPUNKTLISTE W;
    struct {
        std::int32_t Tracks;
        std::vector<std::string> Namen;
    } Faelle[] = {{1, {"Track_Alpen"}}, {3, {"Track_1", "Track_2", "Track_3"}}};
    for (const auto& f : Faelle) {
        std::string Ziel = Ordner / "Alpen.gpx";
        // The file is removed first, so the writer keeps the name "Alpen.gpx" and the track names
        // are derived from it rather than from a suffixed name.
        std::remove(Ziel.c_str());
        ASSERT_EQ(K.GpxTrackSchreiben(P, f.Tracks, W, 0, Ziel, VORHANDEN{}), Ergebnis::Erfolg);
        ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
        for (std::size_t k = 0; k < f.Namen.size(); ++k)
            EXPECT_EQ(Name(int(k)), f.Namen[k]);
    }
    // Alpen.gpx existiert: Alpen_1.gpx mit Track_Alpen_1.
    std::string Ziel = Ordner / "Alpen.gpx";
    // The existing file moves the write to Alpen_1.gpx, and the track name follows the new stem:
    // Track_Alpen_1.
    ASSERT_EQ(K.GpxTrackSchreiben(P, 1, W, 0, Ziel, VORHANDEN{}), Ergebnis::Erfolg);
    EXPECT_EQ(Ziel, Ordner / "Alpen_1.gpx");
    ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
    EXPECT_EQ(Name(0), "Track_Alpen_1");
}

TEST_F(Gpx, NichtAnlegbar) {
    TRACKPUNKTLISTE P;
    WEGPUNKTLISTE W;
    std::string Ziel = Ordner / "fehlt/x.gpx";
    // The parent directory does not exist, so both writers report NichtLesbar.
    EXPECT_EQ(K.GpxTrackSchreiben(P, 0, W, 0, Ziel, VORHANDEN{}), Ergebnis::NichtLesbar);
    EXPECT_EQ(K.GpxWegpunkteSchreiben(W, 0, Ordner / "fehlt/y.gpx"), Ergebnis::NichtLesbar);
}

TEST_F(Gpx, WegpunktdateienHinUndZurueck) {
    TRACKPUNKTLISTE P;
    WEGPUNKTLISTE W;
    std::int32_t T, nW;
    Beispieldaten(P, T, W, nW);
    std::string Ziel = Ordner / "w.gpx";
    ASSERT_EQ(K.GpxWegpunkteSchreiben(W, nW, Ziel), Ergebnis::Erfolg);
    // Ein neuer Name bleibt in der Operation.
    ASSERT_EQ(K.GpxWegpunkteSchreiben(W, 1, Ziel), Ergebnis::Erfolg);
    EXPECT_EQ(Ziel, Ordner / "w.gpx");
    EXPECT_TRUE(DateiExistiert(Ordner / "w_1.gpx"));
    std::string s = DateiInhalt(Ziel);
    // The waypoint file indents metadata and extensions by one space, unlike the track file, and
    // writes heights with 6 decimals.
    EXPECT_NE(s.find("\r\n <metadata>\r\n"), std::string::npos);
    EXPECT_NE(s.find("\r\n <extensions>\r\n </extensions>\r\n</gpx>\r\n"), std::string::npos);
    EXPECT_NE(s.find("<ele>1370.500000</ele>"), std::string::npos);

    // The pre-filled entry is overwritten: R[0] receives the first waypoint read, and n counts
    // only the 2 waypoints from the file.
    WEGPUNKTLISTE R(1); // ein Eintrag ist schon da, der Aufrufer kennt ihn nicht
    std::int32_t n = -1;
    ASSERT_EQ(K.GpxWegpunkteLesen(R, n, 0, Ziel), Ergebnis::Erfolg);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(R[0].Name, W[0].Name);
    EXPECT_EQ(R[0].Kommentar, W[0].Kommentar);
    EXPECT_EQ(R[1].Beschreibung, W[1].Beschreibung);
    EXPECT_EQ(R[1].Datum, "18.08.2024");

    // Tracks allein sind keine Wegpunkte; eine fehlende Datei ergibt 2.
    std::string Nur = Ordner / "nur.gpx";
    // The file is written with a waypoint count of 0, so it holds only tracks. Reading waypoints
    // from it gives KeineDaten with n = 0, just like a missing file.
    ASSERT_EQ(K.GpxTrackSchreiben(P, T, W, 0, Nur, VORHANDEN{}), Ergebnis::Erfolg);
    EXPECT_EQ(K.GpxWegpunkteLesen(R, n, 0, Nur), Ergebnis::KeineDaten);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(K.GpxWegpunkteLesen(R, n, 0, Ordner / "fehlt.gpx"), Ergebnis::KeineDaten);
}

// Dateien, wie Garmin Connect (Präfix ns3, v1, ".000Z"), Strava (gpxtpx v1,
// <power> direkt in <extensions>), ein Wahoo-Gerät (v2 mit speed und course,
// gpxpx:PowerExtension, zwei Segmente, ".250Z") und OsmAnd (osmand:speed, cad
// vor hr, ein leeres Segment) sie schreiben: jeder Wert kommt an, und GPX ->
// GPX behält jeden Wert, jedes Segment und die Millisekunden.
TEST_F(Gpx, MesswerteSegmenteUndMillisekundenDerGeraete) {
    const struct {
        // Four sample files with different extension layouts. Segmente lists segment starts within
        // the single track, and Werte lists the expected Messwerte text per point.
        const char* Datei;
        const char* Name;
        std::vector<std::int32_t> Segmente;
        std::vector<std::string> Werte; // je Punkt
    } Faelle[] = {
        {"garmin_connect.gpx",
         "Morgenlauf",
         {},
         {" Puls=96 Kadenz=0 Temperatur=14 ms=0", " Puls=101 Kadenz=78 Temperatur=14 ms=0",
          " Puls=104 Kadenz=81 Temperatur=13.5 ms=0"}},
        {"strava.gpx",
         "Ausfahrt am Morgen",
         {},
         {" Puls=118 Kadenz=0 Leistung=0 Temperatur=21",
          " Puls=- Kadenz=86 Leistung=187 Temperatur=21",
          " Puls=121 Kadenz=88 Leistung=- Temperatur=22"}},
        {"wahoo.gpx",
         "Wahoo Tour",
         {2},
         {" Puls=132 Kadenz=91 Leistung=243 Temperatur=25.5 Geschwindigkeit=8.3399999999999999 "
          "ms=250",
          " Puls=133 Kadenz=92 Leistung=0 Temperatur=25.5 Geschwindigkeit=8.4100000000000001 "
          "ms=500",
          " Puls=98 Kadenz=- Leistung=12 Temperatur=-2.5 Geschwindigkeit=0 ms=750",
          " Puls=- Kadenz=- Leistung=- Temperatur=- Geschwindigkeit=- ms=-"}},
        {"osmand.gpx",
         "",
         {2, 3},
         {" Puls=85 Kadenz=84 Geschwindigkeit=5.9000000000000004",
          " Puls=- Kadenz=- Geschwindigkeit=6.0999999999999996",
          " Puls=147 Kadenz=- Geschwindigkeit=0", " Puls=- Kadenz=- Geschwindigkeit=-"}},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Datei);
        ASSERT_EQ(LesenDatei(Daten(f.Datei)), Ergebnis::Erfolg);
        ASSERT_EQ(Tracks, 1);
        EXPECT_EQ(Name(0), f.Name);
        EXPECT_EQ(Punkte.Tracktabelle[0].Segmentanfaenge, f.Segmente);
        ASSERT_EQ(Punkte.size(), f.Werte.size());
        for (std::size_t i = 0; i < Punkte.size(); ++i)
            EXPECT_EQ(Messwerte(Punkte, i), f.Werte[i]) << i;

        // Copies are needed because the following LesenDatei replaces Punkte and Vorhanden.
        const TRACKPUNKTLISTE Quelle = Punkte;
        const VORHANDEN V = Vorhanden;
        std::string Ziel = Ordner / "aus.gpx";
        // The old output is removed so the writer does not divert to aus_1.gpx, which would make
        // the read below load a stale file.
        std::remove(Ziel.c_str());
        ASSERT_EQ(K.GpxTrackSchreiben(Quelle, 1, Wege, 0, Ziel, V), Ergebnis::Erfolg);
        ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
        EXPECT_EQ(Tracks, 1);
        EXPECT_EQ(Punkte.Tracktabelle[0].Segmentanfaenge, f.Segmente);
        ASSERT_EQ(Punkte.size(), Quelle.size());
        for (std::size_t i = 0; i < Punkte.size(); ++i) {
            EXPECT_EQ(Messwerte(Punkte, i), f.Werte[i]) << "zurückgelesen " << i;
            // Exact equality, not NEAR, because coordinates, dates, times and all channel values
            // must survive the written text unchanged.
            EXPECT_EQ(Punkte[i].Breitengrad, Quelle[i].Breitengrad) << i;
            EXPECT_EQ(Punkte[i].Datum, Quelle[i].Datum) << i;
            EXPECT_EQ(Punkte[i].Uhrzeit, Quelle[i].Uhrzeit) << i;
        }
    }
}

// Einzelne Messwerte: Präfixe, Formen, Rundung und Werte, die ein Kanal nicht
// halten kann (unbekannt, ohne Abbruch).
TEST_F(Gpx, MesswerteJederForm) {
    const struct {
        const char* Inhalt; // im Punkt
        const char* Werte;
    } Faelle[] = {
        {"<extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>142</gpxtpx:hr>"
         "</gpxtpx:TrackPointExtension></extensions>",
         " Puls=142"},
        {"<extensions><ns3:TrackPointExtension><ns3:hr>142</ns3:hr></ns3:TrackPointExtension>"
         "</extensions>",
         " Puls=142"},
        {"<extensions><hr>60</hr><cad>70</cad><power>250</power></extensions>",
         " Puls=60 Kadenz=70 Leistung=250"},
        {"<extensions><gpxpx:PowerExtension><gpxpx:PowerInWatts>1500</gpxpx:PowerInWatts>"
         "</gpxpx:PowerExtension></extensions>",
         " Leistung=1500"},
        {"<speed>4.25</speed>", " Geschwindigkeit=4.25"}, // GPX 1.0
        {"<extensions><x:speed>3</x:speed><x:atemp>-12.75</x:atemp></extensions>",
         " Temperatur=-12.75 Geschwindigkeit=3"},
        // Rundung und Formen der Zahl.
        {"<extensions><hr>142.4</hr><cad>80.5</cad><power> 7 </power></extensions>",
         " Puls=142 Kadenz=81 Leistung=7"},
        {"<extensions><hr>+90</hr><cad>1e2</cad><power>-0.4</power></extensions>",
         " Puls=90 Kadenz=100 Leistung=0"},
        {"<extensions><hr>65534</hr></extensions>", " Puls=65534"},
        // Was der Kanal nicht halten kann, bleibt unbekannt.
        {"<extensions><hr>65535</hr><cad>70000</cad><power>-1</power></extensions>", ""},
        {"<extensions><hr>1</hr></extensions><extensions><hr>65535</hr><cad>70000</cad>"
         "<power>-1</power></extensions>",
         " Puls=1"},
        {"<extensions><hr>abc</hr><hr></hr><hr/><cad>nan</cad><power>inf</power></extensions>", ""},
        {"<extensions><atemp>1e39</atemp><speed>1e999</speed></extensions>", ""},
        // Zweimal derselbe Wert: der letzte brauchbare gilt.
        {"<extensions><power>100</power><gpxpx:PowerExtension><gpxpx:PowerInWatts>101"
         "</gpxpx:PowerInWatts></gpxpx:PowerExtension></extensions>",
         " Leistung=101"},
        // Andere Erweiterungen zählen nicht.
        {"<extensions><gpxtpx:TrackPointExtension><gpxtpx:wtemp>9</gpxtpx:wtemp>"
         "<gpxtpx:depth>2</gpxtpx:depth><gpxtpx:course>90</gpxtpx:course>"
         "<gpxtpx:bearing>80</gpxtpx:bearing></gpxtpx:TrackPointExtension>"
         "<osmand:speed_sensor>4</osmand:speed_sensor><hrx>5</hrx></extensions>",
         ""},
    };
    // Each case wraps the content in one positioned track point. Rounding is to the nearest
    // integer: 142.4 gives 142, 80.5 gives 81, -0.4 gives 0. 65534 is the largest pulse kept,
    // while 65535, 70000 and -1 stay unknown.
    for (const auto& f : Faelle) {
        // In the case with two extensions blocks, the later out-of-range values do not erase the
        // earlier pulse of 1.
        ASSERT_EQ(Lesen(Kopf + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\">" + f.Inhalt +
                        "</trkpt></trkseg></trk></gpx>"),
                  Ergebnis::Erfolg)
            << f.Inhalt;
        ASSERT_EQ(Punkte.size(), 1u);
        EXPECT_EQ(Messwerte(Punkte, 0), f.Werte) << f.Inhalt;
    }
}

// Bruchteile von Sekunden: auf ms gerundet; ohne Bruchteil unbekannt.
TEST_F(Gpx, MillisekundenDerZeit) {
    const struct {
        const char* Zeit;
        const char* Uhrzeit;
        int ms; // -1: unbekannt
    } Faelle[] = {
        {"2024-08-17T06:05:03.250Z", "06:05:03", 250},
        {"2024-08-17T06:05:03.5Z", "06:05:03", 500},
        {"2024-08-17T06:05:03,25Z", "06:05:03", 250},
        {"2024-08-17T06:05:03.000Z", "06:05:03", 0},
        {"2024-08-17T06:05:03.0004Z", "06:05:03", 0},
        {"2024-08-17T06:05:03.2505Z", "06:05:03", 251},
        {"2024-08-17T06:05:03.123456789Z", "06:05:03", 123},
        // Rundet auf 1000: kein Übertrag, die Sekunde bleibt.
        {"2024-08-17T23:59:59.9996Z", "23:59:59", 999},
        {"2024-08-17T08:05:03.75+02:00", "06:05:03", 750},
        {"2024-08-17T06:05:03.75", "06:05:03", 750},
        {"2024-08-17T06:05:03Z", "06:05:03", -1},
        {"2024-08-17T06:05:03.Z", "06:05:03", -1},
        {"2024-08-17T06:05.5Z", "06:05:00", -1},
        {"2024-08-17T06:05:03.5x", "06:05:03", -1},
    };
    // 250.5 ms rounds up to 251, 0.4 ms rounds to 0, and a comma works as the decimal sign. A dot
    // with no digits, a missing seconds field, or trailing junk leaves the milliseconds unknown.
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Zeit);
        // Ein Punkt ohne Bruchteil davor: die Spalte entsteht erst mit einem Wert.
        ASSERT_EQ(Lesen(Kopf +
                        "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>2024-08-17T06:00:00Z"
                        "</time></trkpt><trkpt lat=\"1\" lon=\"2\"><time>" +
                        f.Zeit + "</time></trkpt></trkseg></trk></gpx>"),
                  Ergebnis::Erfolg);
        ASSERT_EQ(Punkte.size(), 2u);
        EXPECT_EQ(Punkte[1].Uhrzeit.Text(), f.Uhrzeit);
        // When no fraction is read, the ms column is never created, so Messwerte returns an empty
        // string for that point.
        EXPECT_EQ(Messwerte(Punkte, 1), f.ms < 0 ? "" : " ms=" + std::to_string(f.ms));
        if (f.ms >= 0) {
            EXPECT_EQ(Messwerte(Punkte, 0), " ms=-");
        }
    }
}

// Jedes <trkseg> mit Punkten ist ein Segment seines Tracks; leere zählen
// nicht, ein Track beginnt nie mit einer Segmentgrenze.
TEST_F(Gpx, SegmenteDerTracks) {
    // A segment start is the point index within its track where a new segment begins. The first
    // case, with 2 points and then 1, gives {2}. The second skips the empty segments and gives {1,
    // 3} from segments of 1, 2 and 1 points.
    const std::string P = "<trkpt lat=\"1\" lon=\"2\"/>";
    const struct {
        std::string Inhalt;
        std::vector<std::vector<std::int32_t>> Segmente; // je Track
    } Faelle[] = {
        {"<trk><trkseg>" + P + P + "</trkseg><trkseg>" + P + "</trkseg></trk>", {{2}}},
        {"<trk><trkseg></trkseg><trkseg/><trkseg>" + P + "</trkseg><trkseg></trkseg><trkseg>" + P +
             P + "</trkseg><trkseg>" + P + "</trkseg></trk>",
         {{1, 3}}},
        {"<trk><trkseg>" + P + "</trkseg><trkseg>" + P + "</trkseg></trk><trk><trkseg>" + P +
             "</trkseg></trk><trk><trkseg>" + P + "</trkseg><trkseg>" + P + "</trkseg></trk>",
         {{1}, {}, {1}}},
        // Punkte ohne <trkseg>: ein Segment.
        {"<trk>" + P + P + "</trk>", {{}}},
        // Routen haben keine Segmente; ein <trkseg> darin zählt nicht.
        {"<trk><trkseg>" + P +
             "</trkseg></trk><rte><rtept lat=\"1\" lon=\"2\"/><trkseg>"
             "<rtept lat=\"1\" lon=\"2\"/></rte>",
         {{}, {}}},
    };
    for (const auto& f : Faelle) {
        ASSERT_EQ(Lesen(Kopf + f.Inhalt + "</gpx>"), Ergebnis::Erfolg) << f.Inhalt;
        // Tracks is compared against the number of expected lists, so each case also pins how many
        // tracks it produces.
        ASSERT_EQ(std::size_t(Tracks), f.Segmente.size()) << f.Inhalt;
        for (std::size_t k = 0; k < f.Segmente.size(); ++k)
            EXPECT_EQ(Punkte.Tracktabelle[k].Segmentanfaenge, f.Segmente[k]) << f.Inhalt;
    }
}

// Routenpunkte tragen Messwerte und Millisekunden wie Trackpunkte; sie
// kommen mit der Route hinter die Tracks.
TEST_F(Gpx, MesswerteInRouten) {
    // The route appears before the track in the file but comes after it in the result. Punkte[0]
    // is the track point with power, and Punkte[1] and Punkte[2] are the route points.
    ASSERT_EQ(Lesen(Kopf +
                    "<rte><name>R</name><rtept lat=\"1\" lon=\"2\"><time>2024-08-17T06:05:03.5Z"
                    "</time><extensions><hr>90</hr></extensions></rtept><rtept lat=\"1\" "
                    "lon=\"3\"/></rte><trk><trkseg><trkpt lat=\"1\" lon=\"4\"><extensions>"
                    "<power>200</power></extensions></trkpt></trkseg></trk></gpx>"),
              Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(Name(1), "R");
    // Once any point has a value in a channel, that channel's column exists for every point, with
    // "-" where a point has no value.
    EXPECT_EQ(Messwerte(Punkte, 0), " Puls=- Leistung=200 ms=-");
    EXPECT_EQ(Messwerte(Punkte, 1), " Puls=90 Leistung=- ms=500");
    EXPECT_EQ(Messwerte(Punkte, 2), " Puls=- Leistung=- ms=-");
}

// Die Ausgabe mit Messwerten, Segmenten und Millisekunden: Namensräume nur für
// die Erweiterungen, die vorkommen, <extensions> nur an Punkten mit Werten,
// die Elemente in der Folge des Schemas.
TEST_F(Gpx, AusgabeMitMesswertenUndSegmenten) {
    // Track T has three points with a segment starting at index 1, so the output has two trkseg
    // elements of 1 and 2 points.
    TRACKPUNKTLISTE P = Liste({Punkt(47.5, 11, 523.4, "01.02.2003", "04:05:06"),
                               Punkt(47.5, 11.1, NAN, "01.02.2003", "04:05:07"),
                               Punkt(47.5, 11.2, NAN, "01.02.2003", "04:05:08")},
                              {{3, "T", {1}}});
    P.Kanalwert(P.Kanaele.Puls, 0) = 142;
    P.Kanalwert(P.Kanaele.Temperatur, 0) = 21.3f;
    P.Kanalwert(P.Kanaele.Geschwindigkeit, 0) = 3.5;
    P.Kanalwert(P.Kanaele.Kadenz, 0) = 0;
    P.Kanalwert(P.Kanaele.Leistung, 2) = 250;
    P.Kanalwert(P.Kanaele.Millisekunden, 0) = 250;
    P.Kanalwert(P.Kanaele.Millisekunden, 2) = 5;
    WEGPUNKTLISTE W;
    std::string Ziel = Ordner / "m.gpx";
    ASSERT_EQ(K.GpxTrackSchreiben(P, 1, W, 0, Ziel, VORHANDEN{1, 1, 1}), Ergebnis::Erfolg);
    const std::string s = DateiInhalt(Ziel);
    // Only the namespaces and schema locations for the extensions actually used are declared, here
    // both the track-point and power extensions.
    EXPECT_NE(
        s.find("  xmlns=\"http://www.topografix.com/GPX/1/1\"\r\n"
               "  xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\"\r\n"
               "  xmlns:gpxpx=\"http://www.garmin.com/xmlschemas/PowerExtension/v1\"\r\n"
               "  xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
               "http://www.topografix.com/GPX/1/1/gpx.xsd "
               "http://www.garmin.com/xmlschemas/TrackPointExtension/v2 "
               "http://www.garmin.com/xmlschemas/TrackPointExtensionv2.xsd "
               "http://www.garmin.com/xmlschemas/PowerExtension/v1 "
               "http://www.garmin.com/xmlschemas/PowerExtensionv1.xsd\">\r\n"),
        std::string::npos)
        << s;
    // Inside the track-point extension the order is atemp, hr, cad, speed. Cadence 0 is written
    // because it is a known value. Power goes in its own extension. Milliseconds 250 and 5 are
    // appended to the time as .250 and .005, and the point with no values gets no extensions
    // element.
    EXPECT_NE(s.find("<trk>\r\n"
                     "  <name>T</name>\r\n"
                     "  <trkseg>\r\n"
                     "    <trkpt lat=\"47.5000000\" lon=\"11.0000000\">\r\n"
                     "       <ele>523.400000</ele>\r\n"
                     "       <time>2003-02-01T04:05:06.250Z</time>\r\n"
                     "       <type>Trackpoint</type>\r\n"
                     "       <extensions>\r\n"
                     "        <gpxtpx:TrackPointExtension><gpxtpx:atemp>21.3</gpxtpx:atemp>"
                     "<gpxtpx:hr>142</gpxtpx:hr><gpxtpx:cad>0</gpxtpx:cad>"
                     "<gpxtpx:speed>3.5</gpxtpx:speed></gpxtpx:TrackPointExtension>\r\n"
                     "       </extensions>\r\n"
                     "    </trkpt>\r\n"
                     "  </trkseg>\r\n"
                     "  <trkseg>\r\n"
                     "    <trkpt lat=\"47.5000000\" lon=\"11.1000000\">\r\n"
                     "       <time>2003-02-01T04:05:07Z</time>\r\n"
                     "       <type>Trackpoint</type>\r\n"
                     "    </trkpt>\r\n"
                     "    <trkpt lat=\"47.5000000\" lon=\"11.2000000\">\r\n"
                     "       <time>2003-02-01T04:05:08.005Z</time>\r\n"
                     "       <type>Trackpoint</type>\r\n"
                     "       <extensions>\r\n"
                     "        <gpxpx:PowerExtension><gpxpx:PowerInWatts>250</gpxpx:PowerInWatts>"
                     "</gpxpx:PowerExtension>\r\n"
                     "       </extensions>\r\n"
                     "    </trkpt>\r\n"
                     "  </trkseg>\r\n"
                     "</trk>\r\n"),
              std::string::npos)
        << s;

    // Nur Millisekunden: keine Erweiterung, kein Namensraum; nur Leistung:
    // nur deren Namensraum.
    TRACKPUNKTLISTE Q = Liste({Punkt(1, 2, NAN, "01.02.2003", "04:05:06")}, {{1, "T"}});
    Q.Kanalwert(Q.Kanaele.Millisekunden, 0) = 999;
    ASSERT_EQ(K.GpxTrackSchreiben(Q, 1, W, 0, Ziel, VORHANDEN{1, 1, 0}), Ergebnis::Erfolg);
    std::string t = DateiInhalt(Ziel);
    EXPECT_NE(t.find("<time>2003-02-01T04:05:06.999Z</time>"), std::string::npos);
    // Milliseconds alone need no extension, so no extension namespace appears in the file.
    EXPECT_EQ(t.find("garmin"), std::string::npos);
    // Equal first and last positions mean the only <extensions> element is the file-level one.
    EXPECT_EQ(t.find("<extensions>"), t.rfind("<extensions>")) << "nur die der Datei";
    Q.Kanaele.Millisekunden.clear();
    // Clearing the ms column and setting power to 0 leaves only the power namespace. A power of 0
    // is still written.
    Q.Kanalwert(Q.Kanaele.Leistung, 0) = 0;
    ASSERT_EQ(K.GpxTrackSchreiben(Q, 1, W, 0, Ziel, VORHANDEN{1, 1, 0}), Ergebnis::Erfolg);
    t = DateiInhalt(Ziel);
    EXPECT_NE(t.find("xmlns:gpxpx="), std::string::npos);
    EXPECT_EQ(t.find("gpxtpx"), std::string::npos);
    EXPECT_NE(t.find("<gpxpx:PowerInWatts>0</gpxpx:PowerInWatts>"), std::string::npos);
}

// Grenzwerte jedes Kanals (auch Zahlen, deren Text ohne Exponent über 300
// Zeichen lang ist) und Segmentanfänge, die nicht aufsteigend im Track
// liegen: jeder Punkt genau einmal, jeder Wert genau zurück.
TEST_F(Gpx, GrenzwerteUndUngeordneteSegmente) {
    TRACKPUNKTLISTE P = Liste({Punkt(1, 1, NAN), Punkt(1, 2, NAN), Punkt(1, 3, NAN),
                               Punkt(1, 4, NAN), Punkt(1, 5, NAN), Punkt(1, 6, NAN)},
                              {{4, "A", {0, 3, 2, 7}}, {2, "B", {1, 1}}});
    // Extreme channel values: the largest float, a negative denormal, -273.15 and 0 for
    // temperature; negated double extremes for speed; pulses 65534 down to 65531. Points 4 and 5
    // carry no values and must read back as "-".
    const float Temperaturen[] = {std::numeric_limits<float>::max(),
                                  -std::numeric_limits<float>::denorm_min(), -273.15f, 0};
    const double Tempi[] = {std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min(), 0.1, 1e-300};
    for (std::size_t i = 0; i < 4; ++i) {
        P.Kanalwert(P.Kanaele.Temperatur, i) = Temperaturen[i];
        P.Kanalwert(P.Kanaele.Geschwindigkeit, i) = -Tempi[i];
        P.Kanalwert(P.Kanaele.Puls, i) = std::uint16_t(65534 - i);
    }
    WEGPUNKTLISTE W;
    std::string Ziel = Ordner / "g.gpx";
    ASSERT_EQ(K.GpxTrackSchreiben(P, 2, W, 0, Ziel, VORHANDEN{}), Ergebnis::Erfolg);
    ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    ASSERT_EQ(Punkte.size(), P.size());
    EXPECT_EQ(Punkte.Tracktabelle[0].Segmentanfaenge, std::vector<std::int32_t>{3});
    EXPECT_EQ(Punkte.Tracktabelle[1].Segmentanfaenge, std::vector<std::int32_t>{1});
    for (std::size_t i = 0; i < P.size(); ++i) {
        // The longitude 1 to 6 identifies each point, so a point written twice or skipped changes
        // the sequence.
        EXPECT_EQ(Punkte[i].Laengengrad, double(i + 1));
        EXPECT_EQ(Messwerte(Punkte, i), Messwerte(P, i)) << i;
    }
}

// Zeilenwechsel in Kommentar und Beschreibung eines Wegpunkts und im
// Tracknamen, als Zeichen und als Zeichenreferenz, bleiben erhalten.
TEST_F(Gpx, ZeilenwechselInTextenBleiben) {
    // A literal line feed in the comment, character references for LF and CR LF in the
    // description, and a CR LF inside the track name must all be kept as written.
    ASSERT_EQ(Lesen(Kopf + "<wpt lat=\"1\" lon=\"2\"><name>A</name><cmt>Zeile 1\nZeile 2</cmt>"
                           "<desc>Eins&#10;Zwei&#13;&#10;Drei</desc></wpt>"
                           "<trk><name>T1\r\nT2</name><trkseg><trkpt lat=\"1\" lon=\"2\"/>"
                           "</trkseg></trk></gpx>"),
              Ergebnis::Erfolg);
    ASSERT_EQ(AnzahlWege, 1);
    EXPECT_EQ(Wege[0].Kommentar, "Zeile 1\nZeile 2");
    EXPECT_EQ(Wege[0].Beschreibung, "Eins\nZwei\r\nDrei");
    EXPECT_EQ(Name(0), "T1\r\nT2");
    const TRACKPUNKTLISTE P = Punkte;
    const WEGPUNKTLISTE W = Wege;
    std::string Ziel = Ordner / "z.gpx";
    // The flags read from the input are passed straight to the writer, so the written file keeps
    // whatever the source had.
    ASSERT_EQ(K.GpxTrackSchreiben(P, 1, W, 1, Ziel, Vorhanden), Ergebnis::Erfolg);
    ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
    ASSERT_EQ(AnzahlWege, 1);
    EXPECT_EQ(Wege[0].Kommentar, W[0].Kommentar);
    EXPECT_EQ(Wege[0].Beschreibung, W[0].Beschreibung);
    EXPECT_EQ(Name(0), P.Trackname(0));
}

} // namespace
