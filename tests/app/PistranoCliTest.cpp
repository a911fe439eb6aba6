// pistrano-cli als eigener Prozess: Ausgaben, Exit-Status und Dateien.
#include "CliLauf.h"
#include "Hilfen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

// Each test gets a fresh temporary folder that holds all of its sources and outputs, so Inhalt()
// lists exactly what the runs left behind.
class PistranoCli : public ::testing::Test {
protected:
    // Runs pistrano-cli as a separate process with the fixture's folder and returns the exit
    // status, stdout (Aus) and stderr (Fehler).
    LAUF Starten(const std::vector<std::string>& Argumente) {
        return CliStarten(Ordner, Argumente);
    }
    TEMPORDNER Ordner;
};

// Four doubles copied as raw bytes, 32 in all, in host byte order. The tests compare file contents
// with this exact string, so any change to the data shows up.
std::string ZweiPunkte() {
    double w[4] = {42.5, -11.25, 42.6, -11.3};
    return std::string(reinterpret_cast<const char*>(w), sizeof w);
}

TEST_F(PistranoCli, SchalterSchreibtNummeriertNebenDieQuelle) {
    std::string Quelle = Ordner / "Tour.trk";
    DateiAnlegen(Quelle, ZweiPunkte());
    // A second run with the lowercase switch shows two things: the switch ignores case, and an
    // existing Tour_1 moves the next output on to Tour_2.
    LAUF l = Starten({Quelle, "/KOM"});
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_EQ(l.Aus, Ordner / "Tour_1.trk\n");
    l = Starten({Quelle, "/kom"});
    EXPECT_EQ(l.Aus, Ordner / "Tour_2.trk\n");
    // Neither run changes the source, and each copy is byte-identical to it.
    EXPECT_EQ(DateiInhalt(Quelle), ZweiPunkte());
    EXPECT_EQ(DateiInhalt(Ordner / "Tour_2.trk"), ZweiPunkte());
}

TEST_F(PistranoCli, FehlerfaelleMitStatusUndDeutscherMeldung) {
    DateiAnlegen(Ordner / "leer.trk", "");
    // A NaN as the first of two doubles (16 bytes) makes the file unreadable as a track, so the
    // run must end with status 1 and a message that names the file.
    double NaN[2] = {std::nan(""), 0};
    DateiAnlegen(Ordner / "kaputt.trk", std::string(reinterpret_cast<const char*>(NaN), 16));
    struct FALL {
        std::vector<std::string> Argumente;
        int Status;
        const char* Meldung;
    } Faelle[] = {
        {{Ordner / "fehlt.trk", "/KOM"}, 1, "Die Quelldatei \""},
        {{Ordner / "kaputt.trk", "/KOM"},
         1,
         "Beim Lesen der Quelldatei \"kaputt.trk\" ist ein Fehler aufgetreten!"},
        {{Ordner / "leer.trk", "/KOM"}, 3, "es wurde nichts geschrieben"},
        {{Ordner / "leer.trk", "/XYZ"}, 2, "Unbekannter Schalter \"/XYZ\""},
        {{Ordner / "leer.trk"}, 2, "Kein Zielformat angegeben"},
        {{"--nach", "trk", Ordner / "leer.trk"}, 2, "ist nicht eindeutig"},
        {{"--nach", "KOM"}, 2, "Keine Quelldatei angegeben"},
        {{"--bunt"}, 2, "Unbekannte Option \"--bunt\""},
        {{}, 2, "Aufruf:"},
    };
    // Every case must end with its listed status, put its message on stderr and leave stdout
    // empty. Here status 1 means a missing or unreadable source, 2 means wrong usage and 3 means
    // nothing was written.
    for (const auto& f : Faelle) {
        LAUF l = Starten(f.Argumente);
        EXPECT_EQ(l.Status, f.Status) << l.Fehler;
        EXPECT_NE(l.Fehler.find(f.Meldung), std::string::npos) << l.Fehler;
        EXPECT_TRUE(l.Aus.empty());
    }
    // No failing run may leave a file behind, so only the two prepared sources remain.
    EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{"kaputt.trk", "leer.trk"}));
}

TEST_F(PistranoCli, OptionenMitZielordner) {
    std::filesystem::create_directory(Ordner / "aus");
    DateiAnlegen(Ordner / "a.trk", ZweiPunkte());
    DateiAnlegen(Ordner / "b.trk", ZweiPunkte());
    // --von accepts the long format name, and --nach accepts the lowercase switch. With -o naming
    // a folder and two sources, each output keeps its source's base name inside that folder.
    LAUF l = Starten({"--von", "Kompass", "--nach", "kom", "-o", Ordner / "aus", Ordner / "a.trk",
                      Ordner / "b.trk"});
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_EQ(l.Aus, Ordner / "aus/a.trk\n" + Ordner / "aus/b.trk\n");
    // With one source, -o may name the output file itself, and --nach also takes the slash form of
    // the switch.
    l = Starten({"--nach", "/KOM", "-o", Ordner / "neu.trk", Ordner / "a.trk"});
    EXPECT_EQ(l.Aus, Ordner / "neu.trk\n");
}

TEST_F(PistranoCli, FormatlisteUndHilfe) {
    LAUF l = Starten({"--formate"});
    EXPECT_EQ(l.Status, 0);
    for (const char* Text :
         {"Alle Dateien [ASCII][BINÄR] ( *.* )", "G7ToWin [ASCII] ( *.g7t, *.txt )",
          "/KOM  Kompass-Tool [BINÄR] ( *.trk )", "/G7T  G7ToWin [ASCII] ( *.g7t )"})
        EXPECT_NE(l.Aus.find(Text), std::string::npos) << Text;
    for (const char* Text :
         {"   0  (Formaterkennung, Vorgabe)", "   5  /CRS  Garmin Wegpunkt ( *.crs, *.tcx )",
          "/KOM  Kompass-Tool Wegpunkt ( *.pos )  (eine Datei je Wegpunkt)",
          "/GAR  Garmin Wegpunkt ( *.wpt )"})
        EXPECT_NE(l.Aus.find(Text), std::string::npos) << Text;
    // The listing must have exactly 40 lines (2+13+10+2+7+6), so adding or removing any line of it
    // changes this count.
    EXPECT_EQ(std::count(l.Aus.begin(), l.Aus.end(), '\n'), 2 + 13 + 10 + 2 + 7 + 6);
    EXPECT_EQ(Starten({"--hilfe"}).Status, 0);
    EXPECT_EQ(Starten({"--version"}).Aus, "pistrano-cli 1.24\n");
}

// Counts "<wpt " including the space, so closing tags and longer tag names are not counted. Each
// search resumes one byte after the last hit.
int WegpunkteZaehlen(const std::string& Gpx) {
    int n = 0;
    for (std::size_t p = Gpx.find("<wpt "); p != std::string::npos; p = Gpx.find("<wpt ", p + 1))
        ++n;
    return n;
}

std::string Beispiel(const std::string& Name) {
    return std::string(PISTRANO_BEISPIELE "/") + Name;
}

// Jedes lesbare Wegpunktformat nach GPX, mit Erkennung und mit --von.
TEST_F(PistranoCli, WegpunkteAusJedemLesbarenFormatNachGpx) {
    struct FALL {
        std::string Quelle;
        const char* Von; // leer: Erkennung
        int Wegpunkte;
    } Faelle[] = {
        {Beispiel("wegpunkte/Kreuzeckhaus.pos"), "", 1},
        {Beispiel("wegpunkte/Kreuzeckhaus.pos"), "1", 1},
        {Beispiel("wegpunkte/kreuzeck.asc"), "", 5},
        {Beispiel("wegpunkte/kreuzeck.asc"), "glopus", 5},
        {PISTRANO_DATEN "/xml/kommentare.kml", "", 1},
        {PISTRANO_DATEN "/xml/kommentare.kml", "GOO", 1},
        {Beispiel("chiemsee_radtour.grm"), "", 4},
        {Beispiel("wettersteinrunde.trk"), "/wpt", 4},
        {Beispiel("forggensee.tcx"), "", 3},
        {Beispiel("forggensee.tcx"), "crs", 3},
        {Beispiel("zugspitze-reintal.gpx"), "", 4},
    };
    int i = 0;
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Quelle + " " + f.Von);
        // Each case writes to its own target (aus0, aus1, …), so output from an earlier case
        // cannot satisfy a later check. The CLI appends .gpx, as the expected stdout shows.
        const std::string Ziel = Ordner / ("aus" + std::to_string(i++));
        std::vector<std::string> Argumente = {"--wegpunkte", "--nach", "GPX", "-o", Ziel};
        // An empty Von (first char NUL) leaves out --von, so the format is detected from the file.
        if (*f.Von) Argumente.insert(Argumente.end(), {"--von", f.Von});
        Argumente.push_back(f.Quelle);
        LAUF l = Starten(Argumente);
        // ASSERT stops here because the checks below read the file this run should have written.
        ASSERT_EQ(l.Status, 0) << l.Fehler;
        EXPECT_EQ(l.Aus, Ziel + ".gpx\n");
        EXPECT_EQ(WegpunkteZaehlen(DateiInhalt(Ziel + ".gpx")), f.Wegpunkte);
    }
}

// Von GPX in jedes schreibbare Format und mit Erkennung zurück: Kompass-Tool
// schreibt je Wegpunkt eine Datei mit seinem Namen ohne verbotene Zeichen,
// die übrigen alle in eine. Der Wegpunkt außerhalb der Erde fällt weg.
TEST_F(PistranoCli, WegpunkteNachJedemSchreibbarenFormatUndZurueck) {
    // Four waypoints: two have names with characters that are not allowed in file names, one lies
    // at latitude 95 and is dropped with a warning, and one has no name.
    const std::string Quelle = Ordner / "punkte.gpx";
    DateiAnlegen(Quelle, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><gpx version=\"1.1\">"
                         "<wpt lat=\"47.1\" lon=\"11.1\"><name>Gipfel/Kreuz</name></wpt>"
                         "<wpt lat=\"47.2\" lon=\"11.2\"><name>Hütte?</name></wpt>"
                         "<wpt lat=\"95\" lon=\"11\"><name>Mond</name></wpt>"
                         "<wpt lat=\"47.3\" lon=\"11.3\"></wpt></gpx>\n");
    struct FALL {
        const char* Nach;
        std::vector<std::string> Dateien;
    } Faelle[] = {
        {"KOM", {"GipfelKreuz.pos", "Hütte.pos", "Wegpunkt 3.pos"}},
        {"GLO", {"punkte.asc"}},
        {"google earth", {"punkte.kml"}},
        {"TTQ", {"punkte.wpt"}},
        {"/GAR", {"punkte.wpt"}},
        {"gpx", {"punkte.gpx"}},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Nach);
        // A fresh output folder per target format, so Inhalt() shows only this format's files.
        TEMPORDNER Aus;
        LAUF l = Starten({"--wegpunkte", "--nach", f.Nach, "-o", Aus.Pfad, Quelle});
        ASSERT_EQ(l.Status, 0) << l.Fehler;
        EXPECT_NE(l.Fehler.find("wurde 1 Punkt mit Koordinaten außerhalb"), std::string::npos)
            << l.Fehler;
        ASSERT_EQ(Aus.Inhalt(), f.Dateien);
        std::string Erwartet;
        for (const std::string& d : f.Dateien)
            Erwartet += Aus / d + "\n";
        EXPECT_EQ(l.Aus, Erwartet);
        int Zurueck = 0;
        // Reads every written file back into GPX with format detection. Across all files, exactly
        // the three kept points must return, with none lost and none doubled.
        for (const std::string& d : f.Dateien) {
            TEMPORDNER Gpx;
            l = Starten({"--wegpunkte", "--nach", "GPX", "-o", Gpx / "z", Aus / d});
            ASSERT_EQ(l.Status, 0) << d << '\n' << l.Fehler;
            Zurueck += WegpunkteZaehlen(DateiInhalt(Gpx / "z.gpx"));
        }
        EXPECT_EQ(Zurueck, 3);
    }
}

// --wegpunkte is put in front of every case. Status 4 marks an output that could not be written
// because its folder is missing.
TEST_F(PistranoCli, WegpunkteFehlerfaelle) {
    const std::string Gpx = Beispiel("zugspitze-reintal.gpx");
    DateiAnlegen(Ordner / "text.txt", "kein Wegpunkt\n");
    struct FALL {
        std::vector<std::string> Argumente;
        int Status;
        const char* Meldung;
    } Faelle[] = {
        {{"--nach", "GPX", Ordner / "fehlt.gpx"}, 1, "existiert nicht"},
        {{"--nach", "GPX", Ordner / "text.txt"}, 1, "enthält keine gültigen Wegpunktdaten"},
        {{"--von", "glopus", "--nach", "GPX", Gpx}, 1, "keine gültigen Wegpunktdaten"},
        {{"--nach", "crs", Gpx}, 2, "Unbekanntes Format \"crs\""},
        {{"--nach", "wpt", Gpx}, 2, "ist nicht eindeutig"},
        {{"--von", "7", "--nach", "GPX", Gpx}, 2, "kein Format mit der Nummer 7"},
        {{"--nach", "0", Gpx}, 2, "kein Format mit der Nummer 0"},
        {{"--info", Gpx}, 2, "--wegpunkte passt nicht dazu"},
        {{"--nach", "GPX", "--farbe", "Rot", Gpx}, 2, "nur für Overlays"},
        {{"--nach", "GPX", "-o", Ordner / "fehlt/aus", Gpx}, 4, "nicht nach"},
    };
    for (const auto& f : Faelle) {
        std::vector<std::string> Argumente = {"--wegpunkte"};
        Argumente.insert(Argumente.end(), f.Argumente.begin(), f.Argumente.end());
        LAUF l = Starten(Argumente);
        EXPECT_EQ(l.Status, f.Status) << l.Fehler;
        EXPECT_NE(l.Fehler.find(f.Meldung), std::string::npos) << l.Fehler;
        EXPECT_TRUE(l.Aus.empty()) << l.Aus;
    }
    // No failing run leaves a file, so only the prepared text.txt remains.
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"text.txt"});
}

} // namespace
