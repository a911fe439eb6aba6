#include "ablauf/Formattabellen.h"

#include <gtest/gtest.h>

namespace {

TEST(Formattabellen, QuellzeilenMitTextenUndEndungen) {
    auto Q = QuellformateBauen(0);
    ASSERT_EQ(Q.size(), 13u);
    EXPECT_EQ(Q[0].Bezeichnung, "Alle Dateien [ASCII][BINÄR] ( *.* )");
    EXPECT_EQ(Q[2].Bezeichnung, "Overlay [ASCII] ( *.ovl )");
    EXPECT_EQ(QuellformateBauen(1)[2].Filter, "Overlay [ASCII, BINÄR] ( *.ovl )|*.ovl|");
    EXPECT_EQ(Q[3].Filter, "GPX [ASCII] ( *.gpx )|*.gpx|");
    EXPECT_EQ(Q[6].Filter, "Garmin [ASCII] ( *.crs, *.tcx )|*.crs;*.tcx|");
    EXPECT_EQ(Q[10].Bezeichnung, "NMEA Daten [ASCII] ( *.* )");
    EXPECT_EQ(Q[12].Bezeichnung, "G7ToWin [ASCII] ( *.g7t, *.txt )");
    EXPECT_EQ(Q[11].Endungen, (std::array<std::string, 6>{".KML", ".KMZ", "", "", "", ""}));
    EXPECT_EQ(Q[12].Endungen[1], ".TXT");
    for (std::size_t i = 0; i < Q.size(); ++i)
        EXPECT_EQ(Q[i].Index, std::int32_t(i));
    EXPECT_EQ(FilterMuster(Q[6].Filter), "*.crs;*.tcx");
}

TEST(Formattabellen, ZielzeilenMitSchalternUndEndungen) {
    auto Z = ZielformateBauen();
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
        EXPECT_EQ(Z[i].Filter, Z[i].Bezeichnung + "|*" + Erwartet[i].Endung + "|");
    }
    EXPECT_EQ(Z[8].Bezeichnung, "Google Earth [ASCII] ( *.kmz )");
    EXPECT_EQ(ZielEndung("Garmin [ASCII] ( *.crs, *.tcx )"), ".tcx");
    EXPECT_EQ(ZielEndung("ohne Muster"), "");
}

TEST(Formattabellen, DialogfilterInTabellenreihenfolge) {
    auto Z = ZielformateBauen();
    std::string f = DialogfilterZiel(Z);
    EXPECT_EQ(f.rfind("Kompass-Tool [BINÄR] ( *.trk )|*.trk|Overlay", 0), 0u);
    EXPECT_TRUE(f.ends_with("|G7ToWin [ASCII] ( *.g7t )|*.g7t|"));
    EXPECT_NE(DialogfilterQuelle(QuellformateBauen(0)).find("|*.*|Kompass-Tool"),
              std::string::npos);
}

} // namespace
