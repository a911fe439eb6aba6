// Die Beispieldateien über pistrano-cli, wie ein Benutzer sie aufruft.
#include "XmlLeser.h"
#include "core/Zip.h"

#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>

namespace {

// Runs the command-line program on example files, as a user would call it, then reads its output
// back with the fixture's XML readers to check the result.
class Beispiele : public XMLTEST {
protected:
    // Kopiert das Beispiel in den Testordner und konvertiert es dort.
    std::string Konvertieren(const std::string& Beispiel, const std::string& Schalter) {
        // Uses the example's own file name inside the test folder, so the program writes its
        // output next to the copy.
        return Konvertieren(std::string(PISTRANO_BEISPIELE) + "/" + Beispiel, Beispiel, Schalter);
    }
    // Ebenso eine beliebige Datei, im Testordner unter dem Namen Name.
    std::string Konvertieren(const std::string& Herkunft, const std::string& Name,
                             const std::string& Schalter) {
        // The copy lives in the per-test folder, so the program's output file is created there too
        // and the examples directory is left untouched.
        std::string Quelle = Ordner / Name;
        std::filesystem::copy_file(Herkunft, Quelle);
        // The shell command quotes both paths and sends stdout and stderr into ausgabe.txt; the
        // program reports the written output path followed by a newline.
        std::string Befehl = std::string(PISTRANO_CLI) + " '" + Quelle + "' " + Schalter + " >'" +
                             (Ordner / "ausgabe.txt") + "' 2>&1";
        // A non-zero exit status fails the test and prints the captured output for diagnosis.
        EXPECT_EQ(std::system(Befehl.c_str()), 0) << DateiInhalt(Ordner / "ausgabe.txt");
        return DateiInhalt(Ordner / "ausgabe.txt");
    }
    // Alles, was ein Trackleser abgelegt hat, als Text.
    std::string Abbild(Ergebnis E) const {
        std::ostringstream o;
        // With 17 significant digits every double prints exactly, so even a last-bit difference
        // between two reads shows up.
        o << std::setprecision(17) << E << " T" << Tracks << " W" << AnzahlWege << " V"
          << int(Vorhanden.HoeheVorhanden) << int(Vorhanden.DatumVorhanden)
          << int(Vorhanden.UhrzeitVorhanden) << '\n';
        for (const TRACKEINTRAG& t : Punkte.Tracktabelle)
            o << "Track " << t.AnzahlTrackpunkte << ' ' << t.Trackname << '\n';
        for (const KOORDINATEN& p : Punkte)
            o << p.Breitengrad << ' ' << p.Laengengrad << ' ' << p.Hoehe << ' ' << p.Datum.Text()
              << ' ' << p.Uhrzeit.Text() << '\n';
        for (std::int32_t i = 0; i < AnzahlWege; ++i) {
            const WEGPUNKTE& w = Wege[std::size_t(i)];
            o << w.Breitengrad << ' ' << w.Laengengrad << ' ' << w.Hoehe << ' ' << w.Name << ' '
              << w.Beschreibung << ' ' << w.Kommentar << ' ' << w.Datum << ' ' << w.Uhrzeit << '\n';
        }
        return o.str();
    }
};

// /GOZ writes a .kmz next to the source; the archive must hold a .kml entry, and the KML reader
// must recover both tracks and all four waypoints.
TEST_F(Beispiele, GpxNachKmz) {
    EXPECT_EQ(Konvertieren("zugspitze-reintal.gpx", "/GOZ"),
              Ordner / "zugspitze-reintal.kmz" + "\n");
    auto Dokument = ZipEintragLesen(Ordner / "zugspitze-reintal.kmz", ".kml");
    ASSERT_TRUE(Dokument);
    ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::KmlTrackLesen, Ordner / "zugspitze-reintal.kmz"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 2);
    EXPECT_EQ(AnzahlWege, 4);
    EXPECT_EQ(Name(0), "Tag 1: Garmisch \x96 Reintalangerh\xFCtte");
    EXPECT_EQ(Wege[1].Name, "Reintalangerh\xFCtte");
}

// Converts a TCX and a KMZ to GPX and reads each result back, checking point counts, waypoints,
// names and the first date.
TEST_F(Beispiele, TcxUndKmzNachGpx) {
    EXPECT_EQ(Konvertieren("forggensee.tcx", "/GPX"), Ordner / "forggensee.gpx" + "\n");
    ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::GpxTrackLesen, Ordner / "forggensee.gpx"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(Laenge(0), 101);
    EXPECT_EQ(AnzahlWege, 3);
    EXPECT_EQ(Name(0), "Forggensee Radrunde");
    EXPECT_EQ(Punkte[0].Datum, "09.06.2024");

    EXPECT_EQ(Konvertieren("neuschwanstein.kmz", "/GPX"), Ordner / "neuschwanstein.gpx" + "\n");
    ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::GpxTrackLesen, Ordner / "neuschwanstein.gpx"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(AnzahlWege, 2);
    EXPECT_EQ(Name(0), "P\xF6llatschlucht & Marienbr\xFC"
                       "cke");
}

// Eine GPX-Datei mit nur einer Route (ein Routenplaner) wird erkannt, auch
// unter fremder Endung, und ihre Route kommt als Track an.
TEST_F(Beispiele, NurRoutenWirdAlsGpxErkannt) {
    // The planner file is copied under a .xml name, yet /GPX still produces planung.gpx, and the
    // route is read back as one three-point track.
    EXPECT_EQ(Konvertieren(Daten("nur_routen.gpx"), "planung.xml", "/GPX"),
              Ordner / "planung.gpx" + "\n");
    ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::GpxTrackLesen, Ordner / "planung.gpx"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(Laenge(0), 3);
    EXPECT_EQ(Name(0), "Seerunde");
}

// Kommt eine Datei in kleinen Stücken (wie aus einer Pipe), zerfallen die
// Schnellwege der Leser an jeder Stelle: das Ergebnis bleibt dasselbe.
TEST_F(Beispiele, JedeStueckelungLiestDasselbe) {
    // Every file is first read normally to get the reference image; each reader is then repeated
    // under several chunk sizes.
    const std::string B = std::string(PISTRANO_BEISPIELE) + "/";
    const struct {
        std::string Datei;
        TRACKLESER Leser;
    } Faelle[] = {
        {B + "zugspitze-reintal.gpx", &TRACKKONVERTIERUNG::GpxTrackLesen},
        {Daten("routen.gpx"), &TRACKKONVERTIERUNG::GpxTrackLesen},
        {Daten("punkte.gpx"), &TRACKKONVERTIERUNG::GpxTrackLesen},
        {B + "neuschwanstein.kmz", &TRACKKONVERTIERUNG::KmlTrackLesen},
        {Daten("linien.kml"), &TRACKKONVERTIERUNG::KmlTrackLesen},
        {Daten("zeitspuren.kml"), &TRACKKONVERTIERUNG::KmlTrackLesen},
        {Daten("kommentare.kml"), &TRACKKONVERTIERUNG::KmlTrackLesen},
        {B + "forggensee.tcx", &TRACKKONVERTIERUNG::CrsTcxTrackLesen},
        {Daten("aktivitaet.tcx"), &TRACKKONVERTIERUNG::CrsTcxTrackLesen},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Datei);
        const Ergebnis E = LesenDatei(f.Leser, f.Datei);
        ASSERT_EQ(E, Ergebnis::Erfolg);
        const std::string Soll = Abbild(E);
        // Within each iteration Stueckelung makes input arrive in pieces of 1, 3 or 64 bytes. A
        // size of 1 splits every tag and number, and the result must match the reference exactly.
        for (std::size_t Stueck : {1, 3, 64}) {
            STUECKWEISE Stueckelung(Stueck);
            EXPECT_EQ(Abbild(LesenDatei(f.Leser, f.Datei)), Soll) << "Stücke zu " << Stueck;
        }
    }
}

} // namespace
