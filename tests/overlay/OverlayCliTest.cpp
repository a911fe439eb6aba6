// pistrano-cli mit Overlays: Kartenwahl aus Optionen, --karten und "Special".
#include "CliLauf.h"
#include "Hilfen.h"
#include "OverlayBauen.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

// Every helper of this fixture works in the member Ordner, so each test's command runs, input
// tracks and written overlays share one folder.
class OverlayCli : public ::testing::Test {
protected:
    LAUF Ausfuehren(const std::string& Befehl) { return BefehlAusfuehren(Ordner, Befehl); }
    // Each test reads the exit code from Status, standard output from Aus and standard error from
    // Fehler of the returned LAUF.
    LAUF Starten(const std::vector<std::string>& Argumente) {
        return CliStarten(Ordner, Argumente);
    }
    // Ein Kompass-Tool-Track (Polabstand, -Länge) mit diesen Punkten.
    std::string Kompass(const std::string& Name,
                        const std::vector<std::pair<double, double>>& Punkte) {
        // Each point becomes two ovlbau::Double values, the polar distance 90 - Breite and then
        // the negated longitude, with nothing between them. For example, (11.1, 47.4) yields 42.6
        // and then -11.1.
        std::string s;
        for (auto [Laenge, Breite] : Punkte)
            s += ovlbau::Double(90 - Breite) + ovlbau::Double(-Laenge);
        DateiAnlegen(Ordner / Name, s);
        // The full path is returned so that it can be passed to Starten as the source argument.
        return Ordner / Name;
    }
    TEMPORDNER Ordner;
};

// The tests search for CRLF-framed fragments such as "\r\nSize=107\r\n", so a match must cover
// whole lines and "Size=1070" would not count.
bool Enthaelt(const std::string& t, const std::string& s) {
    return t.find(s) != std::string::npos;
}

// The expected Size values follow 100 plus the thickness: --dicke 7 gives 107, the default of 3
// gives 103, and --dicke 16 gives 116.
TEST_F(OverlayCli, KartenwahlAusOptionen) {
    std::string Quelle = Kompass("Tour.trk", {{11.1, 47.4}, {11.2, 47.5}});
    LAUF l = Starten(
        {Quelle, "/OVL", "--karte", "Th\xC3\xBCringen", "--farbe", "gr\xC3\xBCn", "--dicke", "7"});
    ASSERT_EQ(l.Status, 0) << l.Fehler;
    // On success the CLI prints the written path followed by a newline.
    EXPECT_EQ(l.Aus, Ordner / "Tour.ovl\n");
    std::string t = DateiInhalt(Ordner / "Tour.ovl");
    EXPECT_TRUE(Enthaelt(t, "\r\nCol=2\r\nZoom=1\r\nSize=107\r\n"));
    EXPECT_TRUE(Enthaelt(t, "\r\nMapName=Th\xFCringen\r\n")); // Windows-1252 in der Datei
    // The coordinates are numbered from 0 and have eight decimals, so index 1 is the second point
    // (11.2, 47.5).
    EXPECT_TRUE(Enthaelt(t, "\r\nXKoord1=11.20000000\r\nYKoord1=47.50000000\r\n"));

    // No map, colour or thickness options are given, so this run checks the defaults and an
    // explicit -o target.
    l = Starten({"--nach", "OVL", "-o", Ordner / "Ziel.ovl", Quelle});
    ASSERT_EQ(l.Status, 0) << l.Fehler;
    t = DateiInhalt(Ordner / "Ziel.ovl");
    EXPECT_TRUE(Enthaelt(t, "\r\nCol=3\r\nZoom=1\r\nSize=103\r\n")); // Vorgaben Blau, 3
    EXPECT_TRUE(Enthaelt(t, "\r\nMapName=\r\n"));

    // Switches are accepted in lower case. Tour.ovl already exists from the first run, so the
    // output goes to Tour_1.ovl instead.
    l = Starten({Quelle, "/ovl", "/silent", "--dicke", "16"});
    ASSERT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_EQ(l.Aus, Ordner / "Tour_1.ovl\n");
    EXPECT_TRUE(Enthaelt(DateiInhalt(Ordner / "Tour_1.ovl"), "\r\nSize=116\r\n"));
}

// Thickness 0 and 17 fall outside the accepted values, while 3, 7 and 16 succeed above. The
// remaining cases combine options that do not fit together or leave a value out.
TEST_F(OverlayCli, FalscheOptionenSchreibenNichts) {
    std::string Quelle = Kompass("Tour.trk", {{11.1, 47.4}});
    std::vector<std::vector<std::string>> Faelle = {
        {Quelle, "/OVL", "--dicke", "17"},     {Quelle, "/OVL", "--dicke", "0"},
        {Quelle, "/OVL", "--farbe", "Lila"},   {Quelle, "/OVL", "/SILENT", "--karte", "Bayern"},
        {Quelle, "/KOM", "--karte", "Bayern"}, {"--nach", "KOM", "--farbe", "Rot", Quelle},
        {Quelle, "/OVL", "--karte"},           {"--karten"},
    };
    for (const auto& a : Faelle) {
        LAUF l = Starten(a);
        // a.back() names the failing case in the test output.
        EXPECT_EQ(l.Status, 2) << a.back() << l.Fehler;
        EXPECT_TRUE(Enthaelt(l.Fehler, "pistrano-cli: ")) << l.Fehler;
    }
    // A rejected run must not leave any file behind: only the source track remains in the folder.
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"Tour.trk"});
}

// The maps are printed one per line, and only the maps for the first point are expected.
TEST_F(OverlayCli, KartenDesErstenTrackpunkts) {
    LAUF l = Starten({"--karten", Kompass("Alpen.trk", {{11.12, 47.48}, {20, 60}})});
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_EQ(l.Aus, "Bayern\n\xC3\x96sterreich\n");
    l = Starten({"--karten", Kompass("Meer.trk", {{-30, 40}})});
    // Status 3 means the track matches no known map. An empty track file also gives 3, while a
    // missing file gives status 1.
    EXPECT_EQ(l.Status, 3);
    EXPECT_EQ(l.Aus, "");
    EXPECT_EQ(l.Fehler, "Information: Dieser Track konnte keiner bekannten Karte zugeordnet "
                        "werden.\n");
    DateiAnlegen(Ordner / "leer.trk", "");
    EXPECT_EQ(Starten({"--karten", Ordner / "leer.trk"}).Status, 3);
    EXPECT_EQ(Starten({"--karten", Ordner / "fehlt.trk"}).Status, 1);
}

// The same binary overlay fails with status 1 until a Pistrano.conf with Special=kwo exists inside
// Ordner.
TEST_F(OverlayCli, BinaerNurMitSpezialfunktionen) {
    std::string Quelle = Ordner / "bin.ovl";
    DateiAnlegen(Quelle, ovlbau::Kopf(4) + ovlbau::BinTrack({{11.5, 48.25}, {11.75, 48.5}}));
    EXPECT_EQ(Starten({Quelle, "/OVL"}).Status, 1);
    std::filesystem::create_directories(Ordner / "KVEX-Software");
    DateiAnlegen(Ordner / "KVEX-Software/Pistrano.conf", "[General]\nSpecial=kwo\n");
    // The derived target name would equal the source bin.ovl, so the output gets the suffix _1.
    LAUF l = Starten({Quelle, "/OVL"});
    ASSERT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_TRUE(Enthaelt(DateiInhalt(Ordner / "bin_1.ovl"),
                         "XKoord0=11.50000000\r\nYKoord0=48.25000000\r\n"));
}

// Linien ohne Punkte fallen in allen drei Lesern weg: die erzeugten Namen
// zählen nur die Tracks mit Punkten, und kein Name wandert weiter.
TEST_F(OverlayCli, LinienOhnePunkteNachGpx) {
    std::filesystem::create_directories(Ordner / "KVEX-Software");
    // The key is written in upper case here and in lower case in the binary test, and both
    // spellings let the readers run.
    DateiAnlegen(Ordner / "KVEX-Software/Pistrano.conf", "[General]\nSpecial=KWO\n");
    // Each case pairs a test file stem with the track names expected in the GPX output, in
    // document order.
    struct FALL {
        const char* Datei;
        std::vector<std::string> Namen;
    } Faelle[] = {
        {"ovl_leere_linie", {"Track_1", "Track_2"}},
        {"ovl_leere_linie_xml", {"Zweiter", "Track_2"}},
        {"ovl_leere_linie_binaer", {"Track_1", "Track_2"}},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Datei);
        std::string Quelle = Ordner / (std::string(f.Datei) + ".ovl");
        // The data file is copied into Ordner because the GPX output is expected next to the
        // source, under the same stem.
        std::filesystem::copy_file(std::string(PISTRANO_DATEN) + "/text/" + f.Datei + ".ovl",
                                   Quelle);
        LAUF l = Starten({Quelle, "/GPX"});
        ASSERT_EQ(l.Status, 0) << l.Fehler;
        std::string Gpx = DateiInhalt(Ordner / (std::string(f.Datei) + ".gpx"));
        std::vector<std::string> Namen;
        // For each <trk> the text between the next <name> and </name> is taken as that track's
        // name.
        for (std::size_t p = Gpx.find("<trk>"); p != std::string::npos;
             p = Gpx.find("<trk>", p + 1)) {
            std::size_t a = Gpx.find("<name>", p) + 6;
            Namen.push_back(Gpx.substr(a, Gpx.find("</name>", a) - a));
        }
        EXPECT_EQ(Namen, f.Namen) << Gpx;
    }
}

} // namespace
