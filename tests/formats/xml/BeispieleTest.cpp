// Die Beispieldateien über pistrano-cli, wie ein Benutzer sie aufruft.
#include "XmlLeser.h"
#include "core/Zip.h"

#include <cstdlib>
#include <filesystem>

namespace {

class Beispiele : public XMLTEST {
protected:
    // Kopiert das Beispiel in den Testordner und konvertiert es dort.
    std::string Konvertieren(const std::string& Beispiel, const std::string& Schalter) {
        return Konvertieren(std::string(PISTRANO_BEISPIELE) + "/" + Beispiel, Beispiel, Schalter);
    }
    // Ebenso eine beliebige Datei, im Testordner unter dem Namen Name.
    std::string Konvertieren(const std::string& Herkunft, const std::string& Name,
                             const std::string& Schalter) {
        std::string Quelle = Ordner / Name;
        std::filesystem::copy_file(Herkunft, Quelle);
        std::string Befehl = std::string(PISTRANO_CLI) + " '" + Quelle + "' " + Schalter + " >'" +
                             (Ordner / "ausgabe.txt") + "' 2>&1";
        EXPECT_EQ(std::system(Befehl.c_str()), 0) << DateiInhalt(Ordner / "ausgabe.txt");
        return DateiInhalt(Ordner / "ausgabe.txt");
    }
};

TEST_F(Beispiele, GpxNachKmz) {
    EXPECT_EQ(Konvertieren("zugspitze-reintal.gpx", "/GOZ"),
              Ordner / "zugspitze-reintal.kmz" + "\n");
    auto Dokument = ZipEintragLesen(Ordner / "zugspitze-reintal.kmz", ".kml");
    ASSERT_TRUE(Dokument);
    ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::KmlTrackLesen, Ordner / "zugspitze-reintal.kmz"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 2);
    EXPECT_EQ(AnzahlWege, 4);
    EXPECT_EQ(Punkte[0].Trackname, "Tag 1: Garmisch \x96 Reintalangerh\xFCtte");
    EXPECT_EQ(Wege[1].Name, "Reintalangerh\xFCtte");
}

TEST_F(Beispiele, TcxUndKmzNachGpx) {
    EXPECT_EQ(Konvertieren("forggensee.tcx", "/GPX"), Ordner / "forggensee.gpx" + "\n");
    ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::GpxTrackLesen, Ordner / "forggensee.gpx"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(Laenge(0), 101);
    EXPECT_EQ(AnzahlWege, 3);
    EXPECT_EQ(Punkte[0].Trackname, "Forggensee Radrunde");
    EXPECT_EQ(Punkte[0].Datum, "09.06.2024");

    EXPECT_EQ(Konvertieren("neuschwanstein.kmz", "/GPX"), Ordner / "neuschwanstein.gpx" + "\n");
    ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::GpxTrackLesen, Ordner / "neuschwanstein.gpx"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(AnzahlWege, 2);
    EXPECT_EQ(Punkte[0].Trackname, "P\xF6llatschlucht & Marienbr\xFC"
                                   "cke");
}

// Eine GPX-Datei mit nur einer Route (ein Routenplaner) wird erkannt, auch
// unter fremder Endung, und ihre Route kommt als Track an.
TEST_F(Beispiele, NurRoutenWirdAlsGpxErkannt) {
    EXPECT_EQ(Konvertieren(Daten("nur_routen.gpx"), "planung.xml", "/GPX"),
              Ordner / "planung.gpx" + "\n");
    ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::GpxTrackLesen, Ordner / "planung.gpx"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(Laenge(0), 3);
    EXPECT_EQ(Punkte[0].Trackname, "Seerunde");
}

} // namespace
