// Die Linienformate in der Verteilung des Ablaufs und in pistrano-cli.
#include "LinienHilfen.h"
#include "ablauf/Ablauf.h"
#include "formats/text/FugawiParameter.h"

#include <cstring>
#include <sys/wait.h>

namespace {

// Fixture that drives an ABLAUF with the inherited Senke and an OBERFLAECHE. Members are
// initialised in declaration order, so Ohne exists before A is constructed with it.
class Linienverteilung : public LINIENTEST {
protected:
    OBERFLAECHE Ohne;
    ABLAUF A{Senke, Ohne, 0};
};

// Sample files come from the folder given by the PISTRANO_BEISPIELE macro.
std::string Beispiel(const std::string& Name) {
    return std::string(PISTRANO_BEISPIELE) + "/" + Name;
}

TEST_F(Linienverteilung, BeispieleWerdenErkannt) {
    struct FALL {
        const char* Datei;
        const char* Format;
        std::int64_t Punkte;
    } Faelle[] = {
        {"eibsee.nmea", "NMEA Daten [ASCII] ( *.* )", 360},
        {"herzogstand.txt", "Fugawi [ASCII] ( *.txt )", 180},
        {"rtk_messfahrt.pos", "RTK-GPS [ASCII] ( *.pos )", 240},
        {"wank.tk", "Alpenvereinskarten [ASCII] ( *.tk )", 150},
    };
    for (const auto& f : Faelle) {
        // Ladeschritt has to identify the format from the file alone. Quellformat then holds the
        // display name of the detected format, and PunkteGesamt holds the number of points read.
        EXPECT_EQ(A.Ladeschritt(Beispiel(f.Datei), 1), Ergebnis::Erfolg) << f.Datei;
        EXPECT_EQ(A.Quellformat, f.Format) << f.Datei;
        EXPECT_EQ(A.PunkteGesamt(), f.Punkte) << f.Datei;
    }
    // Detecting and loading all four samples must not show any message through the Senke.
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

TEST_F(Linienverteilung, LeserUndSchreiberNachKennung) {
    A.Quelldatei = Beispiel("wank.tk");
    // TrackdateiLesen reads Quelldatei with the reader selected by the given id.
    EXPECT_EQ(A.TrackdateiLesen("alpenverein"), Ergebnis::Erfolg);
    EXPECT_EQ(A.PunkteGesamt(), 150);
    // The last point is copied by value before ListenLeeren clears the lists it came from.
    const KOORDINATEN Letzter = A.Trackpunkte[149];
    for (const char* Typ : {"rtkpos", "nmea"}) { // lesen keine .tk-Datei
        A.ListenLeeren();
        // Only a result other than Erfolg is required, whatever code these readers return for a
        // .tk file.
        EXPECT_NE(A.TrackdateiLesen(Typ), Ergebnis::Erfolg) << Typ;
    }
    // Für Fugawi sind es Zeilen aus Breite und Länge ohne Höhe.
    A.ListenLeeren();
    // The default Fugawi order starts with latitude and longitude, so a two-column .tk line is
    // read with height, date and time missing.
    ASSERT_EQ(A.TrackdateiLesen("fugawi"), Ergebnis::Erfolg);
    ASSERT_EQ(A.PunkteGesamt(), 150);
    EXPECT_EQ(A.Trackpunkte[149].Breitengrad, Letzter.Breitengrad);
    EXPECT_EQ(A.Trackpunkte[149].Laengengrad, Letzter.Laengengrad);
    EXPECT_FALSE(HoeheBekannt(A.Trackpunkte[149].Hoehe));
    EXPECT_EQ(A.Vorhanden.HoeheVorhanden, 0);
    A.ListenLeeren();
    A.Quelldatei = Beispiel("rtk_messfahrt.pos");
    ASSERT_EQ(A.TrackdateiLesen("rtkpos"), Ergebnis::Erfolg);
    A.Zieldatei = Ordner / "r.txt";
    // The /FUG and /ALP switches select the writer, which writes to Zieldatei.
    EXPECT_EQ(A.TrackdateiSchreiben("/FUG", 0), Ergebnis::Erfolg);
    A.Zieldatei = Ordner / "r.tk";
    EXPECT_EQ(A.TrackdateiSchreiben("/ALP", 0), Ergebnis::Erfolg);
    // Both writes land under exactly the given names, and no extra numbered files appear.
    EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{"r.tk", "r.txt"}));
    A.ListenLeeren();
    A.Quelldatei = Ordner / "r.txt";
    EXPECT_EQ(A.TrackdateiLesen("fugawi"), Ergebnis::Erfolg);
    // The Fugawi file written from the RTK data gives back all 240 points, with both the date flag
    // and the time flag set.
    EXPECT_EQ(A.PunkteGesamt(), 240);
    EXPECT_EQ(A.Vorhanden.DatumVorhanden + A.Vorhanden.UhrzeitVorhanden, 2);
}

// Builds one 16-byte record of two native doubles, 90 minus the latitude and the negated
// longitude, copied byte for byte. For example, (47, 11) stores 43 and -11 in host byte order.
std::string KompassSatz(double Breite, double Laenge) {
    double w[2] = {90 - Breite, -Laenge};
    char b[16];
    std::memcpy(b, w, 16);
    return std::string(b, 16);
}

// Jedes Quellformat: Punkt 0 ohne Höhe, Datum und Zeit (soweit das Format
// einen Punkt ohne sie zulässt), Punkt 1 mit allem, was das Format hält.
// Gelesen bleibt Punkt 0 unbekannt, und das Schreiben als GPX gelingt.
TEST_F(Linienverteilung, UnbekanntesBleibtBeimLesenUnbekannt) {
    // A complete GGA sentence that carries a height of 500 for point 1 of the NMEA case.
    const std::string Gga = NmeaSatz("GPGGA,120001,4807.038,N,01131.000,E,1,08,0.9,500,M,,M,,");
    // Header line shared by both PCX5 variants below.
    const std::string TtqvKopf = "H  LATITUDE    LONGITUDE    DATE      TIME     ALT\r\n";
    // One row per source format: raw file content, the reader id, whether the format forces a time
    // on point 0, and the height flag expected after reading. Point 0 always omits height, either
    // by an empty field, by -9999 or by omitting the column.
    struct FALL {
        const char* Format;
        const char* Typ; // Kennung der Quellzeile
        std::string Inhalt;
        bool MitZeit; // Punkt 0 hat eine Zeit (das Format verlangt sie)
        int HoeheDa;  // Kennzeichen nach dem Lesen
    } Faelle[] = {
        {"Kompass-Tool", "kompass", KompassSatz(47, 11) + KompassSatz(48, 12), false, 0},
        {"Overlay ASCII", "overlay",
         "[Symbol 1]\r\nTyp=3\r\nPunkte=2\r\nXKoord0=11\r\nYKoord0=47\r\nXKoord1=12\r\n"
         "YKoord1=48\r\n[Overlay]\r\nSymbols=1\r\n",
         false, 0},
        {"Overlay XML", "overlay",
         "<?xml version=\"1.0\"?><geogridOverlay><object clsName=\"CLSID_GraphicLine\">"
         "<coordList><p x=\"11\" y=\"47\"/><p x=\"12\" y=\"48\" z=\"500\"/></coordList>"
         "</object></geogridOverlay>",
         false, 1},
        {"PCX5 TTQV", "ttqv",
         TtqvKopf + "T  +47.0000000 +011.0000000 01-MAY-24 12:00:00 -9999\r\n"
                    "T  +48.0000000 +012.0000000 01-MAY-24 12:00:01 500\r\n",
         true, 1},
        {"PCX5 Garmin", "garmin",
         TtqvKopf + "T  N47.0000000 E011.0000000 01-MAY-24 12:00:00 -9999\r\n"
                    "T  N48.0000000 E012.0000000 01-MAY-24 12:00:01 500\r\n",
         true, 1},
        {"Fugawi", "fugawi", "47,11,,,\r\n48,12,500,20240501,120001\r\n", false, 1},
        {"RTK-GPS", "rtkpos",
         "1738 604800.000   47.0   11.0\r\n2024/05/01 12:00:01.000   48.0   12.0   500\r\n", false,
         1},
        {"Alpenvereinskarten", "alpenverein", "47,11\r\n48,12\r\n", false, 0},
        {"NMEA", "nmea", NmeaSatz("GPGGA,,4700.000,N,01100.000,E,1,08,0.9,,M,,M,,") + Gga, false,
         1},
        {"G7ToWin", "g7towin",
         "M DDD\r\nT  N47.0 E011.0\r\nT  N48.0 E012.0 Wed May 01 12:00:01 2024 ;500\r\n", false, 1},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Format);
        A.ListenLeeren();
        // Every case overwrites the same file named "quelle".
        A.Quelldatei = Datei("quelle", f.Inhalt);
        ASSERT_EQ(A.TrackdateiLesen(f.Typ), Ergebnis::Erfolg);
        ASSERT_EQ(A.PunkteGesamt(), 2);
        const KOORDINATEN& p = A.Trackpunkte[0];
        EXPECT_NEAR(p.Breitengrad, 47, 1e-9);
        EXPECT_FALSE(HoeheBekannt(p.Hoehe));
        // Point 0 must keep an empty date and time unless the format itself requires a time on
        // every line.
        EXPECT_EQ(p.Datum.empty(), !f.MitZeit);
        EXPECT_EQ(p.Uhrzeit.empty(), !f.MitZeit);
        // The height flag reflects whether any point of the file carried a height; Kompass and the
        // text format here have none.
        EXPECT_EQ(A.Vorhanden.HoeheVorhanden, f.HoeheDa);
        if (f.HoeheDa == 1) {
            EXPECT_EQ(A.Trackpunkte[1].Hoehe, 500);
        }
        A.Zieldatei = Ordner / "aus.gpx";
        // The GPX writer must accept point 0 with unknown fields.
        EXPECT_EQ(A.TrackdateiSchreiben("/GPX", A.AnzahlWegpunkte), Ergebnis::Erfolg);
    }
}

// Durch jeden Schreiber und zurück: eine unbekannte Höhe bleibt unbekannt
// (PCX5 schreibt -9999, G7ToWin 1e25, Fugawi ein leeres Feld), eine bekannte
// bleibt, wo das Format sie hält. Datum und Zeit bleiben leer, außer wo jede
// Zeile eine Zeit braucht (PCX5, G7ToWin: heute und jetzt).
TEST_F(Linienverteilung, UnbekanntesBleibtHinUndZurueckUnbekannt) {
    struct FALL {
        const char* Format;
        const char *Schreiber, *Leser; // Schalter und Kennung
        bool HaeltWerte, ZeitPflicht;
        const char* Kennung; // so steht die unbekannte Höhe in der Datei
    } Faelle[] = {
        {"Kompass-Tool", "/KOM", "kompass", false, false, nullptr},
        {"Overlay", "/OVL", "overlay", false, false, nullptr},
        {"PCX5 TTQV", "/TTQ", "ttqv", true, true, " -9999\r\n"},
        {"PCX5 Garmin", "/GAR", "garmin", true, true, " -9999\r\n"},
        {"Fugawi", "/FUG", "fugawi", true, false, "47.0000000,11.0000000,,,\r\n"},
        {"Alpenvereinskarten", "/ALP", "alpenverein", false, false, nullptr},
        {"G7ToWin", "/G7T", "g7towin", true, true, " ;1e25;"},
    };
    // The quiet mode is set once before the loop.
    A.StillModus = 1; // Overlay ohne Kartenwahl
    int n = 0;
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Format);
        A.ListenLeeren();
        // Point 0 has an unknown height and no date or time; point 1 has all three.
        A.Trackpunkte =
            Track({Punkt(47, 11, HoeheUnbekannt), Punkt(48, 12, 500, "01.05.2024", "12:00:01")});
        A.AnzahlTracks = 1;
        // All three flags are set so that every writer emits each column it supports.
        A.Vorhanden = {1, 1, 1};
        // A fresh name per case (rund0, rund1, ...) keeps earlier outputs from causing numbered
        // file names.
        A.Zieldatei = Ordner / ("rund" + std::to_string(n++));
        ASSERT_EQ(A.TrackdateiSchreiben(f.Schreiber, 0), Ergebnis::Erfolg);
        if (f.Kennung != nullptr) {
            // Kennung is the literal text that marks an unknown height in the written file, such
            // as -9999 or an empty Fugawi field.
            EXPECT_NE(DateiInhalt(A.Zieldatei).find(f.Kennung), std::string::npos);
        }
        A.ListenLeeren();
        // The name the writer left in Zieldatei is read back.
        A.Quelldatei = A.Zieldatei;
        ASSERT_EQ(A.TrackdateiLesen(f.Leser), Ergebnis::Erfolg);
        ASSERT_EQ(A.PunkteGesamt(), 2);
        const KOORDINATEN &p = A.Trackpunkte[0], &q = A.Trackpunkte[1];
        EXPECT_FALSE(HoeheBekannt(p.Hoehe));
        // Formats that require a time on every line fill point 0 with the writer's current date
        // and time, which the test compares against fixed strings.
        EXPECT_EQ(p.Datum, f.ZeitPflicht ? "13.12.2026" : "");
        EXPECT_EQ(p.Uhrzeit, f.ZeitPflicht ? "12:34:56" : "");
        // The height of point 1 survives only in formats that hold values, and then its date and
        // time survive too.
        EXPECT_EQ(HoeheBekannt(q.Hoehe), f.HaeltWerte);
        if (f.HaeltWerte) {
            EXPECT_EQ(q.Hoehe, 500);
            EXPECT_EQ(q.Datum, "01.05.2024");
            EXPECT_EQ(q.Uhrzeit, "12:00:01");
        }
        EXPECT_EQ(A.Vorhanden.HoeheVorhanden, f.HaeltWerte ? 1 : 0);
    }
}

// Die Wegpunktleser: ohne Höhe, Datum und Zeit in der Datei bleiben sie
// unbekannt, auch durch die Wegpunktschreiber und zurück.
TEST_F(Linienverteilung, WegpunkteOhneHoeheUndZeit) {
    // n is both in and out: the readers set it to the number of waypoints read.
    std::int32_t n = 0;
    // One waypoint line with two numbers and a quoted name, with no height or time.
    ASSERT_EQ(K.GlopusWegpunkteLesen(Wege, n, 0, Datei("g.asc", "11,47,\"Rast\"\r\n")),
              Ergebnis::Erfolg);
    ASSERT_EQ(n, 1);
    EXPECT_FALSE(HoeheBekannt(Wege[0].Hoehe));
    EXPECT_EQ(Wege[0].Datum + Wege[0].Uhrzeit, "");
    EXPECT_EQ(K.GpxWegpunkteSchreiben(Wege, n, Ordner / "g.gpx"), Ergebnis::Erfolg);
    // PCX5 schreibt -9999 (Datum und Zeit braucht jede Zeile), Kompass-Tool
    // ein leeres Höhenfeld; beide lesen das als unbekannt.
    ASSERT_EQ(K.Pcx5WegpunkteSchreiben(Wege, n, Ordner / "w.wpt", 1), Ergebnis::Erfolg);
    // The PCX5 line must show the writer's time stamp, then -9999 for the height, then the name.
    EXPECT_NE(DateiInhalt(Ordner / "w.wpt").find("13-DEC-26 12:34:56 -9999 Rast"),
              std::string::npos);
    ASSERT_EQ(K.KompassWegpunkteSchreiben(Wege, Ordner / "w.pos"), Ergebnis::Erfolg);
    WEGPUNKTLISTE Zurueck;
    // Zurueck and n are reused for both reads, and each read replaces what the previous one left.
    ASSERT_EQ(K.Pcx5WegpunkteLesen(Zurueck, n, 0, Ordner / "w.wpt"), Ergebnis::Erfolg);
    EXPECT_FALSE(HoeheBekannt(Zurueck[0].Hoehe));
    ASSERT_EQ(K.KompassWegpunkteLesen(Zurueck, n, 0, Ordner / "w.pos"), Ergebnis::Erfolg);
    EXPECT_FALSE(HoeheBekannt(Zurueck[0].Hoehe));
    EXPECT_EQ(Zurueck[0].Datum + Zurueck[0].Uhrzeit, "");
    EXPECT_EQ(K.GpxWegpunkteSchreiben(Zurueck, n, Ordner / "k.gpx"), Ergebnis::Erfolg);
}

TEST_F(Linienverteilung, OffenerFugawiDialogBleibtStumm) {
    A.FugawiParameter.DialogOffen = true;
    // While the dialog flag is set, loading is refused with Abgelehnt and nothing is shown.
    // Clearing the flag lets the same load succeed.
    EXPECT_EQ(A.Ladeschritt(Beispiel("herzogstand.txt"), 8), Ergebnis::Abgelehnt);
    EXPECT_TRUE(Senke.Gezeigt.empty());
    A.FugawiParameter.DialogOffen = false;
    EXPECT_EQ(A.Ladeschritt(Beispiel("herzogstand.txt"), 8), Ergebnis::Erfolg);
}

// pistrano-cli liest die Spaltenreihenfolge aus FugPara.cfg im
// Einstellungsordner; ohne die Datei gilt die Standardreihenfolge.
TEST_F(Linienverteilung, CliLiestFugParaCfg) {
    // Each data row has a text field, then the longitude, then the latitude.
    std::string Quelle = Datei("lang.txt", "# Länge zuerst\r\nx,11.5,47.25\r\ny,12.5,48.25\r\n");
    // Runs the CLI with XDG_CONFIG_HOME set to the test folder, so it looks for its settings
    // there. Output is discarded, and the lambda returns the exit code, or -1 if the process did
    // not exit normally.
    auto Starten = [&](const std::string& Ziel) {
        std::string Befehl = "XDG_CONFIG_HOME='" + Ordner.Pfad +
                             "' '" PISTRANO_CLI "' --von Fugawi --nach ALP -o '" + Ziel + "' '" +
                             Quelle + "' >/dev/null 2>&1";
        int s = std::system(Befehl.c_str());
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    };
    // With no settings file the default order applies, and the non-numeric first field makes the
    // CLI exit with 1.
    EXPECT_EQ(Starten(Ordner / "a.tk"), 1); // Standard: "x" ist keine Breite
    // Saves the order filler, longitude, latitude in the settings subfolder the CLI reads.
    ASSERT_TRUE(FugawiReihenfolgeSpeichern(
        {FugawiSpalte::Fuellparameter, FugawiSpalte::Laengengrad, FugawiSpalte::Breitengrad},
        Ordner / "KVEX-Software/FugPara.cfg"));
    ASSERT_EQ(Starten(Ordner / "b.tk"), 0);
    // The output puts latitude first, at seven decimals, e.g. 47.25 becomes 47.2500000.
    EXPECT_EQ(DateiInhalt(Ordner / "b.tk"), "47.2500000,11.5000000\r\n48.2500000,12.5000000\r\n");
}

TEST_F(Linienverteilung, RunShMitNmeaBeispiel) {
    // The sample is copied into the test folder so the output file, named after the input, lands
    // there too.
    std::string Kopie = Datei("eibsee.nmea", DateiInhalt(Beispiel("eibsee.nmea")));
    std::string Befehl = "'" PISTRANO_CLI "' '" + Kopie + "' /KOM >/dev/null 2>&1";
    ASSERT_EQ(std::system(Befehl.c_str()), 0);
    // 360 points at 16 bytes each, the record size KompassSatz builds.
    EXPECT_EQ(DateiInhalt(Ordner / "eibsee.trk").size(), 360u * 16);
}

} // namespace
