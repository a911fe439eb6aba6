// Der Bericht der Trackinfo Zeile für Zeile, und pistrano-cli --info.
#include "CliLauf.h"
#include "Hilfen.h"

#include "analysis/Statistik.h"
#include "analysis/Trackinfobericht.h"
#include "core/DatumZeit.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>
#include <sys/wait.h>

namespace {

const double L10 = 10 / 6378.5 * 180 / 3.1415927; // 10 km am Äquator

// Builds a point on the equator at the given longitude. Height defaults to the unknown marker, and
// date and time default to empty strings; the reports below show such points as "---" for start,
// end and duration.
KOORDINATEN Punkt(double Laenge, double Hoehe = HoeheUnbekannt, const char* Datum = "",
                  const char* Uhrzeit = "") {
    KOORDINATEN p;
    p.Breitengrad = 0;
    p.Laengengrad = Laenge;
    p.Hoehe = Hoehe;
    p.Datum = Datum;
    p.Uhrzeit = Uhrzeit;
    return p;
}

// Copies the points into the list in order, then replaces its track table. The first value of each
// table entry is that track's point count, so the entries must add up to the points that are meant
// to be counted.
TRACKPUNKTLISTE Punktliste(std::initializer_list<KOORDINATEN> Punkte,
                           std::vector<TRACKEINTRAG> Tabelle) {
    TRACKPUNKTLISTE l;
    l.insert(l.end(), Punkte.begin(), Punkte.end());
    l.Tracktabelle = std::move(Tabelle);
    return l;
}

// Fixture for direct calls of the report builder; each test gets a fresh recording sink and a
// fresh converter.
class Trackinfobericht : public ::testing::Test {
protected:
    // Der Bericht darf nicht von der Uhr abhängen.
    void SetUp() override { UhrStellen(ZEITPUNKT{2030, 1, 2, 3, 4, 5}); }
    // Clears the fixed clock so that later tests see the real one again.
    void TearDown() override { UhrStellen(std::nullopt); }

    // Vergleicht Zeile für Zeile, damit ein Fehler die Zeile nennt.
    static void Gleich(const std::vector<std::string>& Ist, const std::vector<std::string>& Soll) {
        // Runs to the longer of the two lists, so a report that is too short or too long fails at
        // its first missing or extra line, not only on a size mismatch.
        for (std::size_t i = 0; i < std::max(Ist.size(), Soll.size()); ++i) {
            // A missing actual line is shown as "<fehlt>". An actual line with no expected
            // counterpart is compared against "<zuviel>". The streamed number is one-based.
            EXPECT_EQ(i < Ist.size() ? Ist[i] : "<fehlt>", i < Soll.size() ? Soll[i] : "<zuviel>")
                << "Zeile " << i + 1;
        }
    }
    // Collects what the converter would show the user; tests check that it stays empty when a
    // report needs no messages.
    AUFZEICHNUNG Senke;
    // Declared after Senke because members are constructed in declaration order, and K is given a
    // reference to Senke.
    TRACKKONVERTIERUNG K{Senke};
};

TEST_F(Trackinfobericht, EinTrackOhneHoehenZeitenUndWegpunkte) {
    // Three points 10 km apart form one track of 3 points. They have no heights or times, so the
    // distance is 20 km and every speed stays at 0.
    TRACKPUNKTLISTE l = Punktliste({Punkt(0), Punkt(L10), Punkt(2 * L10)}, {{3, ""}});
    // A default record behind the three points. The table still says 3, and the expected "3
    // Trackpunkte" shows that the count comes from the table, not from the list size.
    l.emplace_back(); // übriger Datensatz hinter den Punkten
    // Only the file name appears in the first line; the directories of the path are dropped. No
    // place search is passed, so the location line is "---".
    Gleich(TrackinfoBerichtErstellen(K, l, 1, 0, "/home/anna/Touren/Tour.trk",
                                     "Kompass-Tool [BINÄR] ( *.trk )"),
           {
               "Trackdatei \t\t: Tour.trk",
               "Datentyp \t\t: Kompass-Tool [BINÄR] ( *.trk )",
               "",
               "Tracklage \t\t: ---",
               "",
               "Anzahl Tracks \t\t: 1 Track",
               "",
               "Trackpunkte \t\t: 3 Trackpunkte",
               "Anzahl Wegpunkte \t: 0 Wegpunkte",
               "",
               "Gestartet \t\t: ---",
               "Beendet   \t\t: ---",
               "Dauer     \t\t: ---",
               "",
               "Distanz   \t\t: 20,000 km",
               "Geschwindigkeit Ø \t: 0,000 km/h",
               "Geschwindigkeit max. \t: 0,000 km/h",
               "Geschwindigkeit min. \t: 0,000 km/h",
               "",
               "Höhe min.      \t\t: unbekannt",
               "Höhe max.      \t\t: unbekannt",
               "",
               "Steigung gesamt  \t: unbekannt",
               "Gefälle gesamt   \t: unbekannt",
               "",
               "Höhe am Start  \t\t: unbekannt",
               "Höhe am Ziel   \t\t: unbekannt",
           });
    // A plain report produces no messages through the converter.
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

// Die acht Höhenzeilen (ab "Höhe min.") für Tracks mit diesen Höhen.
std::vector<std::string> Hoehenzeilen(const TRACKKONVERTIERUNG& K,
                                      const std::vector<std::vector<double>>& Tracks) {
    // Point i gets longitude 0.001 * i, so the points of all tracks lie along one line, each with
    // the height given for it.
    TRACKPUNKTLISTE l;
    for (const auto& t : Tracks)
        for (double h : t)
            l.push_back(Punkt(0.001 * double(l.size()), h));
    for (std::size_t k = 0; k < Tracks.size(); ++k)
        l.Track(k).AnzahlTrackpunkte = std::int32_t(Tracks[k].size());
    auto z = TrackinfoBerichtErstellen(K, l, std::int32_t(Tracks.size()), 0, "h.gpx", "x");
    // The height block (min, max, blank, climb, descent, blank, start, end) forms the last eight
    // lines. It can be cut from the end however many track lines come before it.
    return {z.end() - 8, z.end()};
}

TEST_F(Trackinfobericht, HoehenNurAusBekanntenWerten) {
    // Shorthand for the unknown-height marker inside the cases.
    const double U = HoeheUnbekannt;
    struct FALL {
        std::vector<std::vector<double>> Tracks;
        const char *Min, *Max, *Steigung, *Gefaelle, *Start, *Ziel;
    } Faelle[] = {
        {{{500, U, 700}}, "500,00 m", "700,00 m", "200,00 m", "0,00 m", "500,00 m", "700,00 m"},
        {{{U, 120.5}, {U, 100, U}},
         "100,00 m",
         "120,50 m",
         "0,00 m",
         "20,50 m",
         "120,50 m",
         "100,00 m"},
        // Ein Track auf Meereshöhe hat Höhen.
        {{{0, 0, 0}}, "0,00 m", "0,00 m", "0,00 m", "0,00 m", "0,00 m", "0,00 m"},
        {{{U, U}, {U}},
         "unbekannt",
         "unbekannt",
         "unbekannt",
         "unbekannt",
         "unbekannt",
         "unbekannt"},
    };
    // In {500, U, 700} the unknown middle is skipped, so the climb is 700 - 500 = 200 and the
    // descent 0. In the two-track case the known heights are 120.5, then 100, so start and end are
    // the first and last known values, and the descent of 20.5 crosses the track border. Height 0
    // counts as a real value; all-unknown heights give "unbekannt" on every line.
    for (const FALL& f : Faelle) {
        // Labels each failure with the case's minimum line, which differs from case to case.
        SCOPED_TRACE(f.Min);
        Gleich(Hoehenzeilen(K, f.Tracks), {
                                              std::string("Höhe min.      \t\t: ") + f.Min,
                                              std::string("Höhe max.      \t\t: ") + f.Max,
                                              "",
                                              std::string("Steigung gesamt  \t: ") + f.Steigung,
                                              std::string("Gefälle gesamt   \t: ") + f.Gefaelle,
                                              "",
                                              std::string("Höhe am Start  \t\t: ") + f.Start,
                                              std::string("Höhe am Ziel   \t\t: ") + f.Ziel,
                                          });
    }
}

// Heights 500.125, 520, 300, 350, 340, 330 give a climb of 19.875 + 50 = 69.875 (shown as 69,88)
// and a descent of 220 + 10 + 10 = 240; the 520-to-300 step between tracks 1 and 2 is included.
// The overall average is 30 km over the 1 h of track 1 plus the 1 h of track 2, i.e. 15 km/h, not
// 30 km over the 23 h from the first to the last time.
TEST_F(Trackinfobericht, DreiTracksMitKartenHoehenUndZeiten) {
    // Alle Punkte auf dem Äquator ab 11° Ost: jeder Schritt L10 ist 10 km.
    TRACKPUNKTLISTE l = Punktliste(
        {
            Punkt(11, 500.125, "01.06.2024", "10:00:00"),
            Punkt(11 + L10, 520, "01.06.2024", "11:00:00"),
            Punkt(11 + L10, 300, "01.06.2024", "12:00:00"),
            Punkt(11 + 2 * L10, 350, "01.06.2024", "12:30:00"),
            Punkt(11 + 3 * L10, 340, "01.06.2024", "13:00:00"),
            Punkt(11 + 3 * L10, 330, "02.06.2024", "09:00:00"),
        },
        {{2, "Hin"}, {3, ""}, {1, ""}});
    // Records each coordinate the place search is asked for.
    std::vector<std::pair<double, double>> Gesucht;
    // Returns five names whatever the input. The expected report lists the first as the location
    // and the next three as alternatives; the fifth does not appear.
    KARTENSUCHE Suche = [&](double Breite, double Laenge) {
        Gesucht.emplace_back(Breite, Laenge);
        return std::vector<std::string>{"Bayern", "M\xFCnchen", "Oberbayern", "Isartal", "Rest"};
    };
    // Track 2 runs 20 km in one hour (12:00 to 13:00). Track 3 has a single point and so 0 km. The
    // one waypoint yields the singular "1 Wegpunkt".
    Gleich(TrackinfoBerichtErstellen(K, l, 3, 1, "Drei.gpx", "GPX [ASCII] ( *.gpx )", Suche),
           {
               "Trackdatei \t\t: Drei.gpx",
               "Datentyp \t\t: GPX [ASCII] ( *.gpx )",
               "",
               "Tracklage \t\t: Bayern",
               " - noch mögliche \t: München",
               " - noch mögliche \t: Oberbayern",
               " - noch mögliche \t: Isartal",
               "",
               "Anzahl Tracks \t\t: 3 Tracks",
               "",
               "Track 1:",
               "Trackpunkte   \t\t: 2 Trackpunkte",
               "Distanz       \t\t: 10,000 km",
               "Geschwindigkeit Ø \t: 10,000 km/h",
               "",
               "Track 2:",
               "Trackpunkte   \t\t: 3 Trackpunkte",
               "Distanz       \t\t: 20,000 km",
               "Geschwindigkeit Ø \t: 20,000 km/h",
               "",
               "Track 3:",
               "Trackpunkte   \t\t: 1 Trackpunkte",
               "Distanz       \t\t: 0,000 km",
               "Geschwindigkeit Ø \t: 0,000 km/h",
               "",
               "Trackpunkte insg. \t: 6 Trackpunkte",
               "Distanz insg. \t\t: 30,000 km",
               "",
               "Anzahl Wegpunkte \t: 1 Wegpunkt",
               "",
               "Gestartet \t\t: 01.06.2024 10:00:00",
               "Beendet   \t\t: 02.06.2024 09:00:00",
               "Dauer     \t\t: 23:00:00",
               "",
               "Distanz   \t\t: 30,000 km",
               "Geschwindigkeit Ø \t: 15,000 km/h",
               "Geschwindigkeit max. \t: 20,000 km/h",
               "Geschwindigkeit min. \t: 10,000 km/h",
               "",
               "Höhe min.      \t\t: 300,00 m",
               "Höhe max.      \t\t: 520,00 m",
               "",
               "Steigung gesamt  \t: 69,88 m",
               "Gefälle gesamt   \t: 240,00 m",
               "",
               "Höhe am Start  \t\t: 500,13 m",
               "Höhe am Ziel   \t\t: 330,00 m",
           });
    // The search runs once, with latitude 0 and longitude 11 of the first point, not once per
    // point or per track.
    ASSERT_EQ(Gesucht.size(), 1u);
    EXPECT_EQ(Gesucht[0], std::make_pair(0.0, 11.0));
}

TEST_F(Trackinfobericht, OhneTracksOderOhnePunkte) {
    // Weder Punkte noch Wegpunkte: kein Bericht. Nur Wegpunkte: ihr Bericht.
    EXPECT_TRUE(TrackinfoBerichtErstellen(K, {}, 0, 0, "a.trk", "x").empty());
    // With no points but three waypoints, a full 27-line report is still built, and its waypoint
    // line carries the count 3.
    auto Nur = TrackinfoBerichtErstellen(K, {}, 0, 3, "wp.gpx", "x");
    ASSERT_EQ(Nur.size(), 27u);
    EXPECT_EQ(Nur[8], "Anzahl Wegpunkte \t: 3 Wegpunkte");
    // Zeilenweise: dasselbe, und ob es einen Bericht gab.
    std::vector<std::string> Ausgegeben;
    // Collects what the line-by-line variant passes out, to compare it with the vector the builder
    // returns.
    auto Sammeln = [&](const std::string& Zeile) { Ausgegeben.push_back(Zeile); };
    // Without points and waypoints, the output variant returns false and calls the callback for no
    // line.
    EXPECT_FALSE(TrackinfoBerichtAusgeben(K, {}, 0, 0, "a.trk", "x", {}, Sammeln));
    EXPECT_TRUE(Ausgegeben.empty());
    // With waypoints it returns true and passes exactly the builder's lines, in the same order.
    EXPECT_TRUE(TrackinfoBerichtAusgeben(K, {}, 0, 3, "wp.gpx", "x", {}, Sammeln));
    EXPECT_EQ(Ausgegeben, Nur);

    // Counts calls of the place search, which must not run in either case below.
    int Suchen = 0;
    KARTENSUCHE Suche = [&](double, double) {
        ++Suchen;
        return std::vector<std::string>{"Irgendwo"};
    };
    // Eine leere Datei: ein Track ohne Punkte (der Datensatz 0 ist leer).
    TRACKPUNKTLISTE Leer(1);
    // One default record declared as one track: the report treats it as an empty track. Unlike the
    // unknown-height reports above, it shows "--- m" for the heights while the distance is 0,000
    // km.
    auto z = TrackinfoBerichtErstellen(K, Leer, 1, 2, "leer.trk", "x", Suche);
    ASSERT_EQ(z.size(), 27u);
    EXPECT_EQ(z[3], "Tracklage \t\t: ---");
    EXPECT_EQ(z[5], "Anzahl Tracks \t\t: 1 Track");
    EXPECT_EQ(z[7], "Trackpunkte \t\t: 0 Trackpunkte");
    EXPECT_EQ(z[8], "Anzahl Wegpunkte \t: 2 Wegpunkte");
    EXPECT_EQ(z[12], "Dauer     \t\t: ---");
    EXPECT_EQ(z[14], "Distanz   \t\t: 0,000 km");
    EXPECT_EQ(z[26], "Höhe am Ziel   \t\t: --- m");

    // Nur Wegpunkte: null Tracks.
    z = TrackinfoBerichtErstellen(K, Leer, 0, 1, "wp.gpx", "x", Suche);
    // The same default record but zero tracks. The count line keeps the form "0 Track", the start
    // is "---", and the place search is still not called, since Suchen stays 0.
    ASSERT_EQ(z.size(), 27u);
    EXPECT_EQ(z[5], "Anzahl Tracks \t\t: 0 Track");
    EXPECT_EQ(z[8], "Anzahl Wegpunkte \t: 1 Wegpunkt");
    EXPECT_EQ(z[10], "Gestartet \t\t: ---");
    EXPECT_EQ(z[19], "Höhe min.      \t\t: --- m");
    EXPECT_EQ(Suchen, 0);
}

TEST_F(Trackinfobericht, ZweiTracksEinerLeer) {
    // The first table entry claims 0 points and the second both points, so track 1 is empty and
    // track 2 holds the 10 km with heights 100, then 90.
    TRACKPUNKTLISTE l = Punktliste({Punkt(0, 100), Punkt(L10, 90)}, {{0, ""}, {2, ""}});
    auto z = TrackinfoBerichtErstellen(K, l, 2, 0, "z.trk", "x");
    // Compared with a one-track report, the single points line is replaced by five lines per track
    // plus the two totals and a blank line: 27 - 1 + 2 * 5 + 3 = 39.
    ASSERT_EQ(z.size(), 39u);
    EXPECT_EQ(z[7], "Track 1:");
    EXPECT_EQ(z[8], "Trackpunkte   \t\t: 0 Trackpunkte");
    EXPECT_EQ(z[9], "Distanz       \t\t: 0,000 km");
    EXPECT_EQ(z[12], "Track 2:");
    EXPECT_EQ(z[13], "Trackpunkte   \t\t: 2 Trackpunkte");
    EXPECT_EQ(z[14], "Distanz       \t\t: 10,000 km");
    EXPECT_EQ(z[17], "Trackpunkte insg. \t: 2 Trackpunkte");
    // Only track 2 has heights, so the descent is 100 - 90 = 10 m.
    EXPECT_EQ(z[35], "Gefälle gesamt   \t: 10,00 m");
}

// Ein Track mit zwei Segmenten (die Lücke: 10 km in 3 h, das Gerät war aus)
// und einer ohne, dazu Kanäle mit unbekannten Werten und Nullen: die Lücke
// zählt weder zur Strecke noch zum Durchschnitt, die Dauer von Start bis
// Ende bleibt; Mittel und Maximum je Kanal nur über bekannte Werte, eine 0
// ist ein Wert. Ein Kanal, den kein Punkt kennt (Kadenz), bekommt keine
// Zeile.
TEST_F(Trackinfobericht, SegmenteUndKanaele) {
    const char* D = "01.06.2024";
    // With {2}, the first track has two segments, and the expected values match a split before
    // point 2. The 10 km from point 1 to point 2 over 3 h is the gap, so track 1 counts 10 km in 1
    // h plus 10 km in 0.5 h: 20 km over 1.5 h = 13.333 km/h.
    TRACKPUNKTLISTE l = Punktliste(
        {
            Punkt(0, HoeheUnbekannt, D, "10:00:00"),
            Punkt(L10, HoeheUnbekannt, D, "11:00:00"),
            Punkt(2 * L10, HoeheUnbekannt, D, "14:00:00"),
            Punkt(3 * L10, HoeheUnbekannt, D, "14:30:00"),
            Punkt(0, HoeheUnbekannt, D, "15:00:00"),
            Punkt(L10, HoeheUnbekannt, D, "16:00:00"),
        },
        {{4, "Mit Pause", {2}}, {2, ""}});
    // Integer channels and float measurements use separate unknown markers.
    const std::uint16_t U = KanalUnbekannt;
    const float T = MesswertUnbekannt;
    const std::uint16_t Puls[] = {142, U, 0, 171, U, 120};
    const std::uint16_t Leistung[] = {0, 0, U, U, U, U};
    const float Temperatur[] = {T, -2.5f, 0, 3.5f, T, T};
    // Every channel is written for all six points. Cadence is set to unknown on each, so the
    // report gives it no line.
    for (std::size_t i = 0; i < 6; ++i) {
        l.Kanalwert(l.Kanaele.Puls, i) = Puls[i];
        l.Kanalwert(l.Kanaele.Kadenz, i) = U;
        l.Kanalwert(l.Kanaele.Leistung, i) = Leistung[i];
        l.Kanalwert(l.Kanaele.Temperatur, i) = Temperatur[i];
    }
    // Totals: 30 km over the 2.5 h without gaps gives 12 km/h, while the duration from 10:00 to
    // 16:00 stays 6 h. Pulse averages the known 142, 0, 171, 120 (433 / 4 = 108.25, shown as 108).
    // Power has two zeros, so its average and maximum are 0. Temperature averages -2.5, 0, 3.5 to
    // 0.33, shown as 0,3.
    Gleich(TrackinfoBerichtErstellen(K, l, 2, 0, "Pause.gpx", "GPX"),
           {
               "Trackdatei \t\t: Pause.gpx",
               "Datentyp \t\t: GPX",
               "",
               "Tracklage \t\t: ---",
               "",
               "Anzahl Tracks \t\t: 2 Tracks",
               "Anzahl Segmente \t: 3 Segmente",
               "",
               "Track 1:",
               "Trackpunkte   \t\t: 4 Trackpunkte",
               "Segmente      \t\t: 2 Segmente",
               "Distanz       \t\t: 20,000 km",
               "Geschwindigkeit Ø \t: 13,333 km/h",
               "",
               "Track 2:",
               "Trackpunkte   \t\t: 2 Trackpunkte",
               "Distanz       \t\t: 10,000 km",
               "Geschwindigkeit Ø \t: 10,000 km/h",
               "",
               "Trackpunkte insg. \t: 6 Trackpunkte",
               "Distanz insg. \t\t: 30,000 km",
               "",
               "Anzahl Wegpunkte \t: 0 Wegpunkte",
               "",
               "Gestartet \t\t: 01.06.2024 10:00:00",
               "Beendet   \t\t: 01.06.2024 16:00:00",
               "Dauer     \t\t: 06:00:00",
               "Dauer ohne Lücken \t: 02:30:00",
               "",
               "Distanz   \t\t: 30,000 km",
               "Geschwindigkeit Ø \t: 12,000 km/h",
               "Geschwindigkeit max. \t: 20,000 km/h",
               "Geschwindigkeit min. \t: 10,000 km/h",
               "",
               "Puls           \t\t: Ø 108 1/min, max. 171 1/min",
               "Leistung       \t\t: Ø 0 W, max. 0 W",
               "Temperatur     \t\t: Ø 0,3 °C, max. 3,5 °C",
               "",
               "Höhe min.      \t\t: unbekannt",
               "Höhe max.      \t\t: unbekannt",
               "",
               "Steigung gesamt  \t: unbekannt",
               "Gefälle gesamt   \t: unbekannt",
               "",
               "Höhe am Start  \t\t: unbekannt",
               "Höhe am Ziel   \t\t: unbekannt",
           });

    // Ein Track, ein Segment: die Zeilen der Segmente fehlen, die der
    // Kanäle bleiben.
    TRACKPUNKTLISTE Einer = l.Auszug(4, 6);
    // The extract of points 4 and 5 gets one table entry with no segment list, so it is a single
    // track with a single segment.
    Einer.Tracktabelle = {{2, ""}};
    auto z = TrackinfoBerichtErstellen(K, Einer, 1, 0, "e.gpx", "GPX");
    // 27 base lines plus the pulse line and its blank. Power and temperature are unknown on both
    // points, and the pulse value 120 of point 5 comes along with the extract.
    ASSERT_EQ(z.size(), 29u);
    EXPECT_EQ(z[5], "Anzahl Tracks \t\t: 1 Track");
    // No segment count line follows the track count when there is only one segment.
    EXPECT_EQ(z[6], "");
    EXPECT_EQ(z[12], "Dauer     \t\t: 01:00:00");
    // No gap-free duration line appears when the track has no gap.
    EXPECT_EQ(z[13], "");
    EXPECT_EQ(z[19], "Puls           \t\t: Ø 120 1/min, max. 120 1/min");
    EXPECT_EQ(z[20], "");
    EXPECT_EQ(z[21], "Höhe min.      \t\t: unbekannt");
}

// Mittel und Maximum eines Kanals über die Punkte der Abschnitte.
TEST_F(Trackinfobericht, KanalwerteNurAusBekanntenWertenDerAbschnitte) {
    const std::uint16_t U = KanalUnbekannt;
    const float T = MesswertUnbekannt;
    struct FALL {
        const char* Name;
        std::vector<std::uint16_t> Puls;
        std::vector<float> Temperatur;
        // Each section is read as a start index and a point count, as the case {{0, 1}, {2, 1}}
        // shows by taking points 0 and 2 only: pulse 100 and 200 give mean 150.
        std::vector<TRACKABSCHNITT> Abschnitte;
        std::size_t PulsAnzahl;
        double PulsMittel, PulsMax;
        std::size_t TemperaturAnzahl;
        double TemperaturMittel, TemperaturMax;
    } Faelle[] = {
        {"alle bekannt", {100, 150, 200}, {10, 20, 30}, {{0, 3}}, 3, 150, 200, 3, 20, 30},
        {"Nullen zählen", {0, 0, 90}, {0, 0, 0}, {{0, 3}}, 3, 30, 90, 3, 0, 0},
        {"unbekannte nicht", {U, 80, U}, {T, T, -4}, {{0, 3}}, 1, 80, 80, 1, -4, -4},
        {"nur unter null", {U, U, U}, {-5, -3, -7}, {{0, 3}}, 0, 0, 0, 3, -5, -3},
        {"nur die Abschnitte", {100, 250, 200}, {1, 50, 3}, {{0, 1}, {2, 1}}, 2, 150, 200, 2, 2, 3},
        // Ein Abschnitt über das Listenende hinaus wird nicht gelesen.
        {"Abschnitt hinter der Liste", {100, 200, 300}, {1, 2, 3}, {{1, 5}}, 0, 0, 0, 0, 0, 0},
        {"ohne Spalten", {}, {}, {{0, 3}}, 0, 0, 0, 0, 0, 0},
    };
    // {U, 80, U} counts one pulse value, 80. Temperatures -5, -3, -7 give mean -5 and maximum -3,
    // so the maximum does not start from 0. Section {1, 5} runs past the three points and is
    // skipped whole, not read up to the end.
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(f.Name);
        // Three default records. Only the channels a case lists get values, so "ohne Spalten"
        // leaves every channel without known values.
        TRACKPUNKTLISTE l(3);
        for (std::size_t i = 0; i < f.Puls.size(); ++i)
            l.Kanalwert(l.Kanaele.Puls, i) = f.Puls[i];
        for (std::size_t i = 0; i < f.Temperatur.size(); ++i)
            l.Kanalwert(l.Kanaele.Temperatur, i) = f.Temperatur[i];
        const KANALSTATISTIK k = KanaeleRechnen(l, f.Abschnitte);
        EXPECT_EQ(k.Puls.Anzahl, f.PulsAnzahl);
        // With no known values, the mean is expected to be exactly 0.
        EXPECT_DOUBLE_EQ(k.Puls.Mittel(), f.PulsMittel);
        EXPECT_EQ(k.Puls.Hoechster, f.PulsMax);
        EXPECT_EQ(k.Temperatur.Anzahl, f.TemperaturAnzahl);
        EXPECT_DOUBLE_EQ(k.Temperatur.Mittel(), f.TemperaturMittel);
        EXPECT_EQ(k.Temperatur.Hoechster, f.TemperaturMax);
        // Cadence and power are never set here and must count nothing.
        EXPECT_EQ(k.Kadenz.Anzahl + k.Leistung.Anzahl, 0u);
    }
}

// Ein 4-Hz-Protokoll: Geschwindigkeiten und Dauer aus den Millisekunden.
TEST_F(Trackinfobericht, GeschwindigkeitenAusMillisekunden) {
    // One kilometre of longitude on the equator.
    const double L1 = L10 / 10;
    const char* D = "01.06.2024";
    TRACKPUNKTLISTE l = Punktliste({Punkt(0, HoeheUnbekannt, D, "10:00:00"),
                                    Punkt(L1, HoeheUnbekannt, D, "10:00:00"),
                                    Punkt(2 * L1, HoeheUnbekannt, D, "10:00:01"),
                                    Punkt(3 * L1, HoeheUnbekannt, D, "10:00:01")},
                                   {{4, ""}});
    // The millisecond values refine the second-resolution times to 10:00:00.500, 10:00:00.750,
    // 10:00:01.000 and 10:00:01.500.
    const std::uint16_t Ms[] = {500, 750, 0, 500};
    for (std::size_t i = 0; i < 4; ++i)
        l.Kanalwert(l.Kanaele.Millisekunden, i) = Ms[i];
    auto z = TrackinfoBerichtErstellen(K, l, 1, 0, "rtk.pos", "RTK");
    ASSERT_EQ(z.size(), 27u);
    EXPECT_EQ(z[10], "Gestartet \t\t: 01.06.2024 10:00:00");
    // The duration is 1.5 - 0.5 = 1.0 s, printed as 00:00:01; the start line shows whole seconds
    // only.
    EXPECT_EQ(z[12], "Dauer     \t\t: 00:00:01");
    EXPECT_EQ(z[14], "Distanz   \t\t: 3,000 km");
    // 3 km in 1 s; 1 km in 0,25 s und 1 km in 0,5 s.
    EXPECT_EQ(z[15], "Geschwindigkeit Ø \t: 10800,000 km/h");
    // 1 km over 0.25 s is 14400 km/h. The last leg, 1 km over 0.5 s, gives the minimum of 7200
    // km/h. The average is 3 km per 1 s = 10800 km/h.
    EXPECT_EQ(z[16], "Geschwindigkeit max. \t: 14400,000 km/h");
    EXPECT_EQ(z[17], "Geschwindigkeit min. \t: 7200,000 km/h");
}

// ---- pistrano-cli --info ----

class TrackinfoCli : public ::testing::Test {
protected:
    // Runs the command line program with the test's temporary folder and the arguments, returning
    // a LAUF whose Status, Aus and Fehler the tests read.
    LAUF Starten(const std::vector<std::string>& Argumente) {
        return CliStarten(Ordner, Argumente);
    }
    // Splits on newlines. A final newline adds no empty last element, so the line counts below
    // match the report lines.
    static std::vector<std::string> Zeilen(const std::string& Text) {
        std::vector<std::string> z;
        std::istringstream s(Text);
        for (std::string Zeile; std::getline(s, Zeile);)
            z.push_back(Zeile);
        return z;
    }
    // Kompass-Tool-Datensätze: 90 - Breite, -Länge.
    static std::string Kompass(const std::vector<std::pair<double, double>>& Punkte) {
        std::string d;
        for (auto [Breite, Laenge] : Punkte) {
            double w[2] = {90 - Breite, -Laenge};
            d.append(reinterpret_cast<const char*>(w), sizeof w);
        }
        return d;
    }
    // Temporary folder given to every run; tests list its contents to check that --info creates no
    // files.
    TEMPORDNER Ordner;
};

TEST_F(TrackinfoCli, BeispielDateiZeigtSinnvollenBericht) {
    std::string Datei = PISTRANO_BEISPIELE "/partnachklamm.trk";
    LAUF l = Starten({"--info", Datei});
    ASSERT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_EQ(l.Fehler, "");
    auto z = Zeilen(l.Aus);
    // One line more than the 27 of a plain one-track report, because the location block holds one
    // alternative.
    ASSERT_EQ(z.size(), 28u) << l.Aus;
    EXPECT_EQ(z[0], "Trackdatei \t\t: partnachklamm.trk");
    EXPECT_EQ(z[1], "Datentyp \t\t: Kompass-Tool [BINÄR] ( *.trk )");
    // Garmisch liegt in Bayern und im Rahmen der österreichischen Karte.
    EXPECT_EQ(z[3], "Tracklage \t\t: Bayern");
    EXPECT_EQ(z[4], " - noch mögliche \t: Österreich");
    EXPECT_EQ(z[6], "Anzahl Tracks \t\t: 1 Track");
    EXPECT_EQ(z[8], "Trackpunkte \t\t: 416 Trackpunkte");
    EXPECT_EQ(z[9], "Anzahl Wegpunkte \t: 0 Wegpunkte");
    EXPECT_EQ(z[13], "Dauer     \t\t: ---");
    // Kompass-Tool-Tracks tragen keine Höhen.
    EXPECT_EQ(z[20], "Höhe min.      \t\t: unbekannt");

    // Die Distanz unabhängig nachgerechnet (Haversinus auf derselben Kugel).
    std::string Daten = DateiInhalt(Datei);
    double Summe = 0;
    // Walks consecutive 16-byte records, pairing the record before i with the one at i, so n
    // records give n - 1 legs; a trailing partial record is ignored.
    for (std::size_t i = 16; i + 16 <= Daten.size(); i += 16) {
        double a[2], b[2];
        std::memcpy(a, Daten.data() + i - 16, 16);
        std::memcpy(b, Daten.data() + i, 16);
        const double r = std::numbers::pi / 180;
        // Undoes the storage form: 90 minus the stored value gives the latitude back. The
        // longitude difference keeps its flipped sign, which the squared sine ignores.
        double p1 = (90 - a[0]) * r, p2 = (90 - b[0]) * r, dl = (a[1] - b[1]) * r;
        double h = std::pow(std::sin((p2 - p1) / 2), 2) +
                   std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
        // Great-circle distance on radius 6378.5 km, the same sphere that L10 is based on.
        Summe += 2 * 6378.5 * std::asin(std::sqrt(h));
    }
    const std::string Vorsatz = "Distanz   \t\t: ";
    // rfind at position 0 matches only at the start, so this checks that the distance line begins
    // with the prefix.
    ASSERT_EQ(z[15].rfind(Vorsatz, 0), 0u) << z[15];
    std::string Zahl = z[15].substr(Vorsatz.size());
    ASSERT_EQ(Zahl.substr(Zahl.size() - 3), " km");
    Zahl = Zahl.substr(0, Zahl.size() - 3);
    // The comma must sit four characters from the end, which means exactly three decimals, before
    // it is turned into a point for std::stod.
    ASSERT_EQ(Zahl.find(','), Zahl.size() - 4) << Zahl; // drei Dezimalen mit Komma
    Zahl[Zahl.find(',')] = '.';
    // Guards against a trivially small sum, so the closeness check below compares a real distance.
    EXPECT_GT(Summe, 7);
    // 0.002 km covers the 0.0005 km rounding of the third decimal plus small floating point
    // differences.
    EXPECT_NEAR(std::stod(Zahl), Summe, 0.002);
}

// Jede Beispieldatei, die ein Anwender mit ./run.sh --info ausprobieren kann,
// wird erkannt und bekommt einen vollständigen Bericht.
TEST_F(TrackinfoCli, JedeBeispieldatei) {
    // Das binäre Overlay-Beispiel liest nur mit eingeschalteten Spezialfunktionen.
    std::filesystem::create_directories(Ordner / "KVEX-Software");
    // The settings file goes below the temporary folder that every run is given, so each example
    // file is read with the special functions on.
    DateiAnlegen(Ordner / "KVEX-Software/Pistrano.conf", "[General]\nSpecial=KWO\n");
    int Dateien = 0;
    for (const auto& e : std::filesystem::directory_iterator(PISTRANO_BEISPIELE)) {
        // Only regular files are run; subdirectories and other entries are neither run nor
        // counted.
        if (!e.is_regular_file()) continue;
        ++Dateien;
        std::string Name = e.path().filename();
        LAUF l = Starten({"--info", e.path().string()});
        SCOPED_TRACE(Name);
        // Status 0 is required even for a file in which the reader finds nothing. Such a file must
        // print no report and name the reason on the error output.
        EXPECT_EQ(l.Status, 0) << l.Fehler;
        auto z = Zeilen(l.Aus);
        if (z.empty()) {
            EXPECT_NE(l.Fehler.find("enthält weder Trackpunkte noch Wegpunkte"), std::string::npos)
                << l.Fehler;
            continue;
        }
        EXPECT_EQ(z[0], "Trackdatei \t\t: " + Name);
        EXPECT_EQ(z[1].rfind("Datentyp \t\t: ", 0), 0u) << z[1];
        // At least 27 lines: more tracks, location alternatives or channel lines can only add
        // lines, and the last line must be the end height.
        EXPECT_GE(z.size(), 27u);
        EXPECT_EQ(z.back().rfind("Höhe am Ziel   \t\t: ", 0), 0u) << z.back();
        EXPECT_NE(l.Aus.find("\nAnzahl Wegpunkte \t: "), std::string::npos);
    }
    // Fails if the example folder holds no regular file, so an empty folder cannot pass unnoticed.
    EXPECT_GE(Dateien, 1);
}

TEST_F(TrackinfoCli, EigeneDateiGenauUndOhneZuSchreiben) {
    std::string Datei = Ordner / "Tour.trk";
    // Three points 10 km apart on the equator, in the binary record form written by the helper
    // above.
    DateiAnlegen(Datei, Kompass({{0, 0}, {0, L10}, {0, 2 * L10}}));
    // The input format is named explicitly. The expected bytes are the same report as in the first
    // direct test, joined with newlines and ending in one.
    LAUF l = Starten({"--von", "Kompass", "--info", Datei});
    ASSERT_EQ(l.Status, 0) << l.Fehler;
    std::string Soll = "Trackdatei \t\t: Tour.trk\n"
                       "Datentyp \t\t: Kompass-Tool [BINÄR] ( *.trk )\n\n"
                       "Tracklage \t\t: ---\n\n"
                       "Anzahl Tracks \t\t: 1 Track\n\n"
                       "Trackpunkte \t\t: 3 Trackpunkte\n"
                       "Anzahl Wegpunkte \t: 0 Wegpunkte\n\n"
                       "Gestartet \t\t: ---\n"
                       "Beendet   \t\t: ---\n"
                       "Dauer     \t\t: ---\n\n"
                       "Distanz   \t\t: 20,000 km\n"
                       "Geschwindigkeit \xC3\x98 \t: 0,000 km/h\n"
                       "Geschwindigkeit max. \t: 0,000 km/h\n"
                       "Geschwindigkeit min. \t: 0,000 km/h\n\n"
                       "H\xC3\xB6he min.      \t\t: unbekannt\n"
                       "H\xC3\xB6he max.      \t\t: unbekannt\n\n"
                       "Steigung gesamt  \t: unbekannt\n"
                       "Gef\xC3\xA4lle gesamt   \t: unbekannt\n\n"
                       "H\xC3\xB6he am Start  \t\t: unbekannt\n"
                       "H\xC3\xB6he am Ziel   \t\t: unbekannt\n";
    EXPECT_EQ(l.Aus, Soll);
    // Afterwards the folder holds only the input: --info writes nothing.
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"Tour.trk"});

    // Zwei Dateien: zwei Berichte, durch eine Leerzeile getrennt.
    l = Starten({"--info", Datei, Datei});
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    // The second report follows after exactly one blank line, and the output still ends with a
    // single newline.
    EXPECT_EQ(l.Aus, Soll + "\n" + Soll);
}

// Viele Tracks: der Bericht geht in Blöcken hinaus, ohne dass an einer
// Blockgrenze etwas fehlt oder doppelt kommt; zwei Berichte bleiben durch eine
// Leerzeile getrennt. Jeder tausendste Track hat zwei Punkte 10 km
// auseinander, die übrigen einen.
TEST_F(TrackinfoCli, VieleTracksVollstaendigUndInDerRichtigenReihenfolge) {
    // 12000 tracks, of which the 12 with k % 1000 == 999 get a second point: 12012 points and 12 ×
    // 10 km = 120 km in total.
    constexpr int Tracks = 12000;
    std::string Gpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\">\n";
    std::vector<int> Hoehen;
    // Appends one GPX track point to the document and remembers its height, so the expected climb
    // and descent can be summed afterwards.
    auto Punkt = [&](double Laenge, int Hoehe) {
        char z[160];
        std::snprintf(z, sizeof z, "<trkpt lat=\"0\" lon=\"%.9f\"><ele>%d</ele></trkpt>", Laenge,
                      Hoehe);
        Gpx += z;
        Hoehen.push_back(Hoehe);
    };
    std::string Soll = "Trackdatei \t\t: viele.gpx\nDatentyp \t\t: GPX [ASCII] ( *.gpx )\n\n"
                       "Tracklage \t\t: ---\n\nAnzahl Tracks \t\t: 12000 Tracks\n";
    for (int k = 0; k < Tracks; ++k) {
        const bool Zwei = k % 1000 == 999;
        Gpx += "<trk><trkseg>";
        // Heights k % 7 give a minimum of 0 and a maximum of 6. All points lie at 30° west on the
        // equator, and without times every speed is 0.
        Punkt(-30, k % 7);
        if (Zwei) Punkt(-30 + L10, k % 7);
        Gpx += "</trkseg></trk>\n";
        Soll += "\nTrack " + std::to_string(k + 1) +
                ":\nTrackpunkte   \t\t: " + (Zwei ? "2" : "1") +
                " Trackpunkte\nDistanz       \t\t: " + (Zwei ? "10,000" : "0,000") +
                " km\nGeschwindigkeit \xC3\x98 \t: 0,000 km/h\n";
    }
    Gpx += "</gpx>\n";
    DateiAnlegen(Ordner / "viele.gpx", Gpx);
    double Auf = 0, Ab = 0;
    // Sums rises and drops over all consecutive points, across track borders, as the report does;
    // the 520-to-300 step in the three-track test shows this.
    for (std::size_t i = 1; i < Hoehen.size(); ++i) {
        Auf += std::max(0, Hoehen[i] - Hoehen[i - 1]);
        Ab += std::max(0, Hoehen[i - 1] - Hoehen[i]);
    }
    // Formats metres as the report does, with two decimals and a comma; the trailing newline is
    // part of the value.
    auto Meter = [](double m) {
        char z[40];
        std::snprintf(z, sizeof z, "%.2f m\n", m);
        std::string t = z;
        t[t.find('.')] = ',';
        return t;
    };
    // The end height is that of the last point: k = 11999 gives 11999 % 7 = 1, and that track's
    // two points both have it.
    Soll +=
        "\nTrackpunkte insg. \t: 12012 Trackpunkte\nDistanz insg. \t\t: 120,000 km\n\n"
        "Anzahl Wegpunkte \t: 0 Wegpunkte\n\n"
        "Gestartet \t\t: ---\nBeendet   \t\t: ---\nDauer     \t\t: ---\n\n"
        "Distanz   \t\t: 120,000 km\nGeschwindigkeit \xC3\x98 \t: 0,000 km/h\n"
        "Geschwindigkeit max. \t: 0,000 km/h\nGeschwindigkeit min. \t: 0,000 km/h\n\n"
        "H\xC3\xB6he min.      \t\t: 0,00 m\nH\xC3\xB6he max.      \t\t: 6,00 m\n\n"
        "Steigung gesamt  \t: " +
        Meter(Auf) + "Gef\xC3\xA4lle gesamt   \t: " + Meter(Ab) +
        "\nH\xC3\xB6he am Start  \t\t: 0,00 m\nH\xC3\xB6he am Ziel   \t\t: " + Meter(Hoehen.back());
    ASSERT_GT(Soll.size(), 1u << 20); // mehr als ein Block der Ausgabe

    // The same file twice: the output must be both reports with one newline between them, hence 2
    // * Soll.size() + 1 bytes.
    LAUF l = Starten({"--info", Ordner / "viele.gpx", Ordner / "viele.gpx"});
    ASSERT_EQ(l.Status, 0) << l.Fehler;
    ASSERT_EQ(l.Aus.size(), 2 * Soll.size() + 1);
    // EXPECT_TRUE on the comparison avoids printing two strings of over a megabyte on failure. The
    // loop below instead reports the first differing byte with up to 80 bytes of context on each
    // side.
    EXPECT_TRUE(l.Aus == Soll + "\n" + Soll);
    // Indexing stays in bounds because the size assertion above has already passed.
    for (std::size_t i = 0; i < Soll.size(); ++i)
        if (l.Aus[i] != Soll[i]) {
            ADD_FAILURE() << "erster Unterschied bei Byte " << i << ": "
                          << l.Aus.substr(i > 80 ? i - 80 : 0, 160);
            break;
        }
}

TEST_F(TrackinfoCli, DateiNurMitWegpunkten) {
    LAUF l = Starten({"--info", PISTRANO_DATEN "/xml/nur_wegpunkte.gpx"});
    ASSERT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_EQ(l.Fehler, "");
    auto z = Zeilen(l.Aus);
    // 27 lines, the same shape as the direct report with zero tracks and two waypoints.
    ASSERT_EQ(z.size(), 27u) << l.Aus;
    EXPECT_EQ(z[0], "Trackdatei \t\t: nur_wegpunkte.gpx");
    EXPECT_EQ(z[3], "Tracklage \t\t: ---");
    EXPECT_EQ(z[5], "Anzahl Tracks \t\t: 0 Track");
    EXPECT_EQ(z[7], "Trackpunkte \t\t: 0 Trackpunkte");
    EXPECT_EQ(z[8], "Anzahl Wegpunkte \t: 2 Wegpunkte");
    EXPECT_EQ(z[12], "Dauer     \t\t: ---");
    // Wegpunkthöhen sind keine Trackhöhen.
    EXPECT_EQ(z[19], "Höhe min.      \t\t: --- m");
    // The folder stays empty: the input lives elsewhere and nothing is written.
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{});
}

TEST_F(TrackinfoCli, FehlerfaelleMitStatus) {
    // A single record whose first value is NaN makes kaputt.trk unreadable; gut.trk holds one
    // valid point.
    double NaN[2] = {std::nan(""), 0};
    DateiAnlegen(Ordner / "kaputt.trk", std::string(reinterpret_cast<const char*>(NaN), 16));
    DateiAnlegen(Ordner / "gut.trk", Kompass({{47, 11}}));
    struct FALL {
        std::vector<std::string> Argumente;
        int Status;
        const char* Meldung;
    } Faelle[] = {
        {{"--info", Ordner / "fehlt.trk"}, 1, "existiert nicht"},
        {{"--info", Ordner / "kaputt.trk"},
         1,
         "Beim Lesen der Quelldatei \"kaputt.trk\" ist ein Fehler aufgetreten!"},
        {{"--info"}, 2, "Keine Quelldatei angegeben"},
        {{"--info", "--nach", "GPX", Ordner / "gut.trk"}, 2, "--info schreibt nichts"},
        {{"--info", "-o", Ordner / "x.gpx", Ordner / "gut.trk"}, 2, "--info schreibt nichts"},
    };
    // Missing or unreadable files end with status 1; missing input and conflicting output options
    // end with status 2. In every case nothing reaches standard output.
    for (const auto& f : Faelle) {
        LAUF l = Starten(f.Argumente);
        EXPECT_EQ(l.Status, f.Status) << l.Fehler;
        EXPECT_NE(l.Fehler.find(f.Meldung), std::string::npos) << l.Fehler;
        EXPECT_TRUE(l.Aus.empty()) << l.Aus;
    }
    // Eine unlesbare unter mehreren: die anderen werden gezeigt, Status 1.
    LAUF l = Starten({"--info", Ordner / "kaputt.trk", Ordner / "gut.trk"});
    // One unreadable file among several keeps status 1, but the readable file's report is still
    // printed, as the very start of the output.
    EXPECT_EQ(l.Status, 1);
    EXPECT_EQ(l.Aus.rfind("Trackdatei \t\t: gut.trk\n", 0), 0u) << l.Aus;
    // Neither run created an output file beside the two inputs.
    EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{"gut.trk", "kaputt.trk"}));
    // Die Hilfe nennt die Option.
    EXPECT_NE(Starten({"--hilfe"}).Aus.find("--info QUELLDATEI"), std::string::npos);
}

} // namespace
