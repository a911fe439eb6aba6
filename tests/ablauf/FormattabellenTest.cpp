/*
 * Checks the format tables that drive the open and save dialogs: the track source rows from
 * QuellformateBauen (whose argument turns on the special functions), the track target rows from
 * ZielformateBauen, and the waypoint sources and targets. Each row's label, filter, extensions and
 * switch are checked against fixed positions in its table. The dialog filter strings built from
 * the rows are compared byte for byte. Every row must carry a working read or write operation. The
 * reader ids are cross-checked against the fuzz target list, so a new reader cannot go in without
 * a fuzz target.
 */
#include "ablauf/Formattabellen.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(Formattabellen, QuellzeilenMitTextenUndEndungen) {
    auto Q = QuellformateBauen(0);
    // The 13 rows are checked by position below, so inserting or reordering a row means updating
    // every index used in these tests.
    ASSERT_EQ(Q.size(), 13u);
    EXPECT_EQ(Q[0].Bezeichnung, "Alle Dateien [ASCII][BINÄR] ( *.* )");
    EXPECT_EQ(Q[2].Bezeichnung, "Overlay [ASCII] ( *.ovl )");
    // With the special functions on, the Overlay row's label also names BINÄR. The filter is
    // always the label, a pipe, the pattern and a closing pipe.
    EXPECT_EQ(QuellformateBauen(1)[2].Filter, "Overlay [ASCII, BINÄR] ( *.ovl )|*.ovl|");
    EXPECT_EQ(Q[3].Filter, "GPX [ASCII] ( *.gpx )|*.gpx|");
    EXPECT_EQ(Q[6].Filter, "Garmin [ASCII] ( *.crs, *.tcx )|*.crs;*.tcx|");
    EXPECT_EQ(Q[10].Bezeichnung, "NMEA Daten [ASCII] ( *.* )");
    EXPECT_EQ(Q[12].Bezeichnung, "G7ToWin [ASCII] ( *.g7t, *.txt )");
    // Endungen is a fixed array of six upper-case extensions; unused slots stay empty strings.
    EXPECT_EQ(Q[11].Endungen, (std::array<std::string, 6>{".KML", ".KMZ", "", "", "", ""}));
    EXPECT_EQ(Q[12].Endungen[1], ".TXT");
    // Each row's Index must equal its position, since lookups such as ZielzeileSuchen return rows
    // whose Index is used as a table position.
    for (std::size_t i = 0; i < Q.size(); ++i)
        EXPECT_EQ(Q[i].Index, std::int32_t(i));
    // FilterMuster takes the pattern between the two pipes, here "*.crs;*.tcx" from the Garmin
    // row.
    EXPECT_EQ(FilterMuster(Q[6].Filter), "*.crs;*.tcx");
}

TEST(Formattabellen, ZielzeilenMitSchalternUndEndungen) {
    auto Z = ZielformateBauen();
    // Ten target rows; Erwartet below lists them in table order.
    ASSERT_EQ(Z.size(), 10u);
    struct FALL {
        const char* Schalter;
        const char* Endung;
        int MehrereTracks;
    } Erwartet[] = {{"/KOM", ".trk", 0}, {"/OVL", ".ovl", 1}, {"/GPX", ".gpx", 1},
                    {"/TTQ", ".trk", 1}, {"/GAR", ".grm", 1}, {"/FUG", ".txt", 0},
                    {"/ALP", ".tk", 0},  {"/GOO", ".kml", 1}, {"/GOZ", ".kmz", 1},
                    {"/G7T", ".g7t", 1}};
    for (std::size_t i = 0; i < Z.size(); ++i) {
        EXPECT_EQ(Z[i].Schalter, Erwartet[i].Schalter);
        EXPECT_EQ(ZielEndung(Z[i].Bezeichnung), Erwartet[i].Endung) << Z[i].Bezeichnung;
        EXPECT_EQ(Z[i].MehrereTracks, Erwartet[i].MehrereTracks);
        // A target filter is rebuilt as label + "|*" + extension + "|", so label and extension
        // must stay consistent.
        EXPECT_EQ(Z[i].Filter, Z[i].Bezeichnung + "|*" + Erwartet[i].Endung + "|");
    }
    EXPECT_EQ(Z[8].Bezeichnung, "Google Earth [ASCII] ( *.kmz )");
    EXPECT_EQ(ZielEndung("Garmin [ASCII] ( *.crs, *.tcx )"), ".tcx");
    EXPECT_EQ(ZielEndung("ohne Muster"), "");
}

TEST(Formattabellen, DialogfilterInTabellenreihenfolge) {
    auto Z = ZielformateBauen();
    // The target dialog filter joins every row's filter in table order, with nothing between them.
    std::string f = DialogfilterZiel(Z);
    // rfind with position 0 is a prefix test: the first row's filter is directly followed by the
    // Overlay row.
    EXPECT_EQ(f.rfind("Kompass-Tool [BINÄR] ( *.trk )|*.trk|Overlay", 0), 0u);
    EXPECT_TRUE(f.ends_with("|G7ToWin [ASCII] ( *.g7t )|*.g7t|"));
    // In the source filter the catch-all row's "*.*" pattern is directly followed by the
    // Kompass-Tool row.
    EXPECT_NE(DialogfilterQuelle(QuellformateBauen(0)).find("|*.*|Kompass-Tool"),
              std::string::npos);
}

// Die Filter der Wegpunktdialoge entstehen aus den Wegpunkttabellen, Byte für
// Byte wie die der Dialoge schon immer.
TEST(Formattabellen, WegpunktfilterUndSchalter) {
    // Unlike the track filters, the waypoint filters end without a trailing pipe.
    EXPECT_EQ(WegpunktfilterOeffnen(),
              "Kompass-Tool Wegpunkt ( *.pos )|*.pos|Glopus Wegpunkt ( *.asc )|*.asc|Google Earth "
              "Wegpunkt ( *.kml )|*.kml|TTQV / Garmin Wegpunkt ( *.wpt, *.trk, *.grm )|"
              "*.wpt;*.trk;*.grm|Garmin Wegpunkt ( *.crs, *.tcx )|*.crs;*.tcx|GPX Wegpunkt ( "
              "*.gpx )|*.gpx");
    EXPECT_EQ(WegpunktfilterSpeichern(),
              "Kompass-Tool Wegpunkt ( *.pos )|*.pos|Glopus Wegpunkt ( *.asc )|*.asc|Google Earth "
              "Wegpunkt ( *.kml )|*.kml|TTQV Wegpunkt ( *.wpt )|*.wpt|Garmin Wegpunkt ( *.wpt )|"
              "*.wpt|GPX Wegpunkt ( *.gpx )|*.gpx");
    std::vector<std::string> Schalter;
    for (const auto& z : WegpunktzieleBauen())
        Schalter.push_back(z.Schalter + (z.JeWegpunkt ? "*" : ""));
    EXPECT_EQ(Schalter,
              (std::vector<std::string>{"/KOM*", "/GLO", "/GOO", "/TTQ", "/GAR", "/GPX"}));
}

// Jede Zeile hat ihre Operation; nur die Zeile der Erkennung liest nicht.
// Die Overlay-Zeile liest binär nur mit SpezialFunktionen.
TEST(Formattabellen, JedeZeileHatIhreOperation) {
    // Both settings are checked, because the special functions add a reader to the Overlay row.
    for (int Spezial : {0, 1})
        for (const auto& z : QuellformateBauen(Spezial)) {
            // Only the all-files row has no readers; every other row must have at least one.
            EXPECT_EQ(z.Leser.empty(), z.Bezeichnung == AlleDateien) << z.Bezeichnung;
            for (const TEILLESER& t : z.Leser)
                EXPECT_NE(t.Lesen, nullptr) << t.Kennung;
        }
    // Collects the reader ids of the Overlay row (position 2) for a given setting.
    auto Kennungen = [](int Spezial) {
        std::vector<std::string_view> k;
        const auto Q = QuellformateBauen(Spezial);
        for (const TEILLESER& t : Q[2].Leser)
            k.push_back(t.Kennung);
        return k;
    };
    EXPECT_EQ(Kennungen(0), (std::vector<std::string_view>{"overlay_ascii", "overlay_xml"}));
    EXPECT_EQ(Kennungen(1),
              (std::vector<std::string_view>{"overlay_ascii", "overlay_xml", "overlay_binaer"}));
    for (const auto& z : ZielformateBauen())
        EXPECT_NE(z.Schreiben, nullptr) << z.Schalter;
    for (const auto& z : WegpunktquellenBauen())
        EXPECT_NE(z.Lesen, nullptr) << z.Kennung;
    for (const auto& z : WegpunktzieleBauen())
        EXPECT_NE(z.Schreiben, nullptr) << z.Schalter;
    auto Q = QuellformateBauen(0);
    // The search is case-sensitive: "garmin" finds the PCX5 row, while "GARMIN" finds nothing.
    ASSERT_NE(QuellzeileSuchen(Q, "garmin"), nullptr);
    EXPECT_EQ(QuellzeileSuchen(Q, "garmin")->Bezeichnung, "Garmin [PCX5] [ASCII] ( *.grm )");
    EXPECT_EQ(QuellzeileSuchen(Q, "GARMIN"), nullptr);
    auto Z = ZielformateBauen();
    ASSERT_NE(ZielzeileSuchen(Z, "/GOZ"), nullptr);
    // ZielzeileSuchen finds a row by its switch, and /GOZ sits at position 8.
    EXPECT_EQ(ZielzeileSuchen(Z, "/GOZ")->Index, 8);
}

// Jeder Leser des Registers ist ein Fuzz-Ziel: ein neues Format kann dort
// nicht vergessen werden.
TEST(Formattabellen, JederLeserIstEinFuzzZiel) {
    // The fuzz list holds one target name per line, read into a set for lookup.
    std::ifstream Datei(PISTRANO_BEISPIELE "/../fuzz/ziele.txt");
    ASSERT_TRUE(Datei);
    std::set<std::string> Ziele;
    for (std::string Zeile; std::getline(Datei, Zeile);)
        Ziele.insert(Zeile);
    // Setting 1 is used so the binary overlay reader, which exists only with the special
    // functions, is covered too.
    for (const auto& z : QuellformateBauen(1))
        for (const TEILLESER& t : z.Leser)
            EXPECT_TRUE(Ziele.count(std::string(t.Kennung))) << t.Kennung;
    for (const auto& z : WegpunktquellenBauen())
        EXPECT_TRUE(Ziele.count(z.Kennung)) << z.Kennung;
    // "erkennung" stands for the format detection, which belongs to no reader row.
    EXPECT_TRUE(Ziele.count("erkennung"));
}

} // namespace
