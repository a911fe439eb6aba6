/*
 * Tests for reading and writing PCX5 text files of tracks and waypoints through the converter K.
 * SetUp fixes the clock, so every "now" a writer puts in the output is 17-MAY-24 09:30:05. Reads
 * go through Lesen, which writes the text into the temp folder, and then LesenDatei, which clears
 * the recorded messages and calls Pcx5TrackLesen to fill the fixture's point list, waypoint list
 * and counters. Hinweise collects and checks the messages shown during the last read. The writer
 * tests compare output byte for byte against Kopf or read it back, and the last test runs the
 * command-line program on sample files.
 */
#include "LinienHilfen.h"
#include "core/DatumZeit.h"
#include "core/Trackkonvertierung.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Column header for track lines, ending in CRLF. Prepended to T lines so the reader takes the
// column positions from it.
const std::string TtqvSpalten = "H  LATITUDE    LONGITUDE    DATE      TIME     ALT\r\n";
// Column header for waypoint lines, with the name, description, proximity and symbol columns after
// the altitude.
const std::string WegSpalten = "H  IDNT     LATITUDE    LONGITUDE    DATE      TIME     ALT   "
                               "DESCRIPTION PROXIMITY     SYMBOL\r\n";

class Pcx5 : public ::testing::Test {
protected:
    // Fixes the clock to 2024-05-17 09:30:05. Any date or time the writer replaces then appears as
    // 17-MAY-24 09:30:05, both in Kopf and in the expected lines.
    void SetUp() override { UhrStellen(ZEITPUNKT{2024, 5, 17, 9, 30, 5}); }
    // Passing nullopt releases the fixed clock after each test.
    void TearDown() override { UhrStellen(std::nullopt); }

    // Writes Inhalt to Ordner/Name and reads it back. The default extension is .grm; the reader is
    // called the same way for every name.
    Ergebnis Lesen(const std::string& Inhalt, const std::string& Name = "t.grm") {
        DateiAnlegen(Ordner / Name, Inhalt);
        return LesenDatei(Ordner / Name);
    }
    // Clearing Senke.Gezeigt first means Hinweise only sees messages from this one read. Every
    // call overwrites the fixture's Punkte, Tracks, Wege, AnzahlWege, Vorhanden and Plaetze.
    Ergebnis LesenDatei(const std::string& Datei) {
        Senke.Gezeigt.clear();
        return K.Pcx5TrackLesen(Punkte, Tracks, Wege, AnzahlWege, Datei, Vorhanden, Plaetze, 0);
    }
    // Returns the texts of all messages shown since the last read, in order. A message with a
    // different title, kind or buttons fails the test without stopping it.
    std::vector<std::string> Hinweise() const {
        std::vector<std::string> t;
        for (const auto& m : Senke.Gezeigt) {
            EXPECT_EQ(m.Titel, "Pistrano - HINWEIS");
            EXPECT_EQ(m.Art, Symbol::Warnung);
            EXPECT_EQ(m.Auswahl, Knoepfe::Ok);
            t.push_back(m.Text);
        }
        return t;
    }
    // Point count of track k, with k converted to the size_t index the list expects.
    std::int32_t PunkteVon(int k) const { return Punkte.AnzahlTrackpunkte(std::size_t(k)); }

    TRACKPUNKTLISTE Punkte;
    WEGPUNKTLISTE Wege;
    // These counters start at -1, a value no count can have, so an assertion can tell a field the
    // reader never set from a real 0.
    std::int32_t Tracks = -1, AnzahlWege = -1, Plaetze = -1;
    VORHANDEN Vorhanden;
    AUFZEICHNUNG Senke;
    // K keeps a reference to Senke. Members are built in declaration order, so Senke must stay
    // declared above K.
    TRACKKONVERTIERUNG K{Senke};
    // Temp folder. Ordner / name yields a path that converts to std::string, as the Ziel variables
    // show.
    TEMPORDNER Ordner;
};

// The singular message expected when exactly one track point is rejected. ZweiPunkte below shows
// the plural wording for two.
const std::string EinTrackpunkt =
    "Es wurde \"1\" fehlerhafter Trackpunkt gefunden.\nDieser Trackpunkt konnte nicht "
    "ausgewertet werden.";

// Each row is a single T line read under the track header. A good row must give one unnamed track
// with one point and no message. A bad row must give KeineDaten and exactly the one-point message.
TEST_F(Pcx5, TrackpunkteUnterDemSpaltenkopf) {
    struct FALL {
        std::string Zeile;
        bool Gut;
        // Bad rows leave these expected values at their defaults; the loop never reads them.
        double Breite = 0, Laenge = 0, Hoehe = 0;
        std::string Datum = "", Zeit = "";
    } Faelle[] = {
        {"T  N49.1234567 E008.1234567 24-DEC-13 17:14:45 123", true, 49.1234567, 8.1234567, 123,
         "24.12.2013", "17:14:45"},
        {"T  S33.5000000 W070.2500000 01-JAN-99 00:00:00 -5", true, -33.5, -70.25, -5, "01.01.1999",
         "00:00:00"},
        {"T  -33.5000000 -070.2500000 01-jan-24 23:59:59 0", true, -33.5, -70.25, 0, "01.01.2024",
         "23:59:59"},
        {"T  +49.0000000 +008.0000000 29-FEB-69 12:00:00 7", false}, // 2069 ist kein Schaltjahr
        {"T  +49.0000000 +008.0000000 28-FEB-69 12:00:00 7", true, 49, 8, 7, "28.02.2069",
         "12:00:00"},
        {"T  +49.0000000 +008.0000000 01-JAN-70 12:00:00 7", true, 49, 8, 7, "01.01.1970",
         "12:00:00"},
        {"T  +49.0000000 +008.0000000 01-JAN-2013 12:00:00 8", true, 49, 8, 8, "01.01.2013",
         "12:00:00"},
        {"T  +49.0000000 +008.0000000 03-AUG-23 12:00:00 1234.6", true, 49, 8, 1234.6, "03.08.2023",
         "12:00:00"},
        {"T  +49.0000000 +008.0000000 03-AUG-23 12:00:00 -9999", true, 49, 8, HoeheUnbekannt,
         "03.08.2023", "12:00:00"}, // unbekannte Höhe
        {"T  +49.0000000 +008.0000000 03-AUG-23 12:00:00 -9998", true, 49, 8, -9998, "03.08.2023",
         "12:00:00"},
        {"T  +49.0000000 +008.0000000 1-JAN-13 12:00:00 7", false},  // Datum 1.01.2013
        {"T  +49.0000000 +008.0000000 01-XYZ-13 12:00:00 7", false}, // kein Monat
        {"T  +49.0000000 +008.0000000           12:00:00 7", false}, // Datum leer
        {"T  +49.0000000 +008.0000000 01-JAN-13 1:00:00  7", false}, // 7 Zeichen Zeit
        {"T  +49.0000000 +008.0000000 01-JAN-13 25:00:00 7", false},
        {"T  +49.0000000 +008.0000000 01-JAN-13 12:00:00", false}, // ohne Höhe
        {"T  +49.00x0000 +008.0000000 01-JAN-13 12:00:00 7", false},
    };
    // Two-digit years follow the rows: 99 gives 1999, 69 gives 2069 and 70 gives 1970. So
    // 29-FEB-69 fails, because 2069 has no 29 February. Four-digit years and lower-case months are
    // also accepted.
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Zeile);
        // Each row is read as its own fresh file, with the header first, so rows do not affect
        // each other.
        Ergebnis r = Lesen(TtqvSpalten + f.Zeile + "\r\n");
        if (!f.Gut) {
            EXPECT_EQ(r, Ergebnis::KeineDaten);
            // Under a header, a rejected point is reported even though nothing else was read.
            EXPECT_EQ(Hinweise(), std::vector<std::string>{EinTrackpunkt});
            continue;
        }
        ASSERT_EQ(r, Ergebnis::Erfolg);
        EXPECT_TRUE(Hinweise().empty());
        ASSERT_EQ(Tracks, 1);
        EXPECT_EQ(PunkteVon(0), 1);
        EXPECT_DOUBLE_EQ(Punkte[0].Breitengrad, f.Breite);
        EXPECT_DOUBLE_EQ(Punkte[0].Laengengrad, f.Laenge);
        // HoeheGleich is used instead of EXPECT_DOUBLE_EQ because the -9999 row expects
        // HoeheUnbekannt rather than a number. The -9998 row shows that only -9999 is treated this
        // way.
        EXPECT_PRED2(HoeheGleich, Punkte[0].Hoehe, f.Hoehe);
        EXPECT_EQ(Punkte[0].Datum, f.Datum);
        EXPECT_EQ(Punkte[0].Uhrzeit, f.Zeit);
        EXPECT_TRUE(Punkte.Trackname(0).empty());
        // Every good row has both a date and a time, so the two flags must add up to 2.
        EXPECT_EQ(Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden, 2);
        // The altitude flag is 1 only when the expected altitude is known, so the -9999 row
        // expects 0.
        EXPECT_EQ(Vorhanden.HoeheVorhanden, HoeheBekannt(f.Hoehe) ? 1 : 0);
    }
}

// Two waypoints. The first has a blank date and a blank altitude, the second a -9999 altitude. The
// test then reads the same file again with the waypoint-only reader.
TEST_F(Pcx5, WegpunktMitLeeremDatumIstNeujahr2000) {
    ASSERT_EQ(Lesen(WegSpalten +
                    "W  Hütte    +47.0000000 +011.0000000           12:00:00       Rast        "
                    "0.00000e+00   18\r\n"
                    "W  Alm      +47.0000000 +011.0000000 01-JAN-13 12:00:00 -9999 Rast        "
                    "0.00000e+00   18\r\n"),
              Ergebnis::Erfolg);
    // The file holds only W lines, so the track count is 0 while the read still succeeds.
    EXPECT_EQ(Tracks, 0);
    ASSERT_EQ(AnzahlWege, 2);
    EXPECT_EQ(Wege[0].Name, "Hütte");
    EXPECT_EQ(Wege[0].Kommentar, "Rast");
    // A blank waypoint date becomes 01.01.2000, where a track point with a blank date is rejected.
    EXPECT_EQ(Wege[0].Datum, "01.01.2000");
    // Eine leere Höhe und -9999 sind unbekannt, nicht 0.
    EXPECT_FALSE(HoeheBekannt(Wege[0].Hoehe));
    EXPECT_FALSE(HoeheBekannt(Wege[1].Hoehe));
    // Die Wegpunktdatei liest dieselben Zeilen ebenso.
    std::int32_t n = 0;
    // Reads the same t.grm that Lesen wrote, counting into a local n.
    ASSERT_EQ(K.Pcx5WegpunkteLesen(Wege, n, 0, Ordner / "t.grm"), Ergebnis::Erfolg);
    ASSERT_EQ(n, 2);
    EXPECT_FALSE(HoeheBekannt(Wege[0].Hoehe));
    EXPECT_FALSE(HoeheBekannt(Wege[1].Hoehe));
}

// With no header, the first line fails on the fixed columns. The test expects no message, so
// recovering the columns from that line also silences the failure. All three points are then read,
// including the narrower S01.5 W0.25 that gives -1.5 and -0.25.
TEST_F(Pcx5, OhneSpaltenkopfHilftDieWiederholung) {
    // Der erste Punkt scheitert, seine Spalten gelten dann für alle weiteren,
    // auch bei anderen Breiten als unseren.
    ASSERT_EQ(Lesen("T N49.5 E8.25 24-DEC-13 17:14:45 12\r\n"
                    "T N49.6 E8.35 24-DEC-13 17:14:50 13\r\n"
                    "T S01.5 W0.25 01-JAN-14 00:00:00 -4\r\n"),
              Ergebnis::Erfolg);
    EXPECT_TRUE(Senke.Gezeigt.empty());
    ASSERT_EQ(Tracks, 1);
    ASSERT_EQ(PunkteVon(0), 3);
    EXPECT_DOUBLE_EQ(Punkte[1].Breitengrad, 49.6);
    EXPECT_DOUBLE_EQ(Punkte[1].Laengengrad, 8.35);
    EXPECT_EQ(Punkte[1].Uhrzeit, "17:14:50");
    EXPECT_DOUBLE_EQ(Punkte[2].Breitengrad, -1.5);
    EXPECT_DOUBLE_EQ(Punkte[2].Laengengrad, -0.25);
    EXPECT_EQ(Punkte[2].Hoehe, -4);
    // Wegpunkte ebenso, mit Name und Text aus den Lücken.
    ASSERT_EQ(Lesen("W  GIPFEL +47.4211 +010.9853 24-DEC-13 17:14:45 2962 Zugspitze "
                    "0.00000e+00 18\r\n"),
              Ergebnis::Erfolg);
    ASSERT_EQ(AnzahlWege, 1);
    EXPECT_EQ(Wege[0].Name, "GIPFEL");
    EXPECT_EQ(Wege[0].Kommentar, "Zugspitze");
    EXPECT_EQ(Wege[0].Hoehe, 2962);
    EXPECT_DOUBLE_EQ(Wege[0].Laengengrad, 10.9853);
}

// Each row states whether a failed line may produce a message. With no header and no stored point,
// failures stay silent. A stored track point makes track failures reportable but not waypoint
// failures. Under headers, waypoint messages come before track messages.
TEST_F(Pcx5, HinweiseNurUnterGenauDerBedingung) {
    const std::string GuterPunkt = "T  +49.0000000 +008.0000000 01-JAN-13 12:00:00 7\r\n";
    const std::string SchlechterPunkt = "T  +49.0000000 +008.0000000 1-JAN-13 12:00:00 7\r\n";
    const std::string SchlechterWeg = "W  X        +47.0000000 +011.0000000 01-JAN-13 1:00:00 "
                                      "0     Rast        0.00000e+00   18\r\n";
    const std::string GuterWeg = "W  X        +47.0000000 +011.0000000 01-JAN-13 11:00:00 "
                                 "0     Rast        0.00000e+00   18\r\n";
    const std::string ZweiPunkte =
        "Es wurden \"2\" fehlerhafte Trackpunkte gefunden.\nDiese Trackpunkte konnten nicht "
        "ausgewertet werden.";
    const std::string EinWeg = "Es wurde \"1\" fehlerhafter Wegpunkt gefunden.\nDieser Wegpunkt "
                               "konnte nicht ausgewertet werden.";
    const std::string ZweiWege = "Es wurden \"2\" fehlerhafte Wegpunkte gefunden.\nDiese "
                                 "Wegpunkte konnten nicht ausgewertet werden.";
    struct FALL {
        std::string Inhalt;
        Ergebnis Erwartet;
        std::vector<std::string> Texte;
    } Faelle[] = {
        // Fremde Textdatei mit T-Zeilen: weder Spaltenkopf noch ein Punkt.
        {"The quick brown fox\r\nTo be or not to be\r\n", Ergebnis::KeineDaten, {}},
        {SchlechterPunkt + SchlechterPunkt, Ergebnis::KeineDaten, {}},
        {TtqvSpalten + SchlechterPunkt + SchlechterPunkt, Ergebnis::KeineDaten, {ZweiPunkte}},
        {GuterPunkt + SchlechterPunkt, Ergebnis::Erfolg, {EinTrackpunkt}},
        // Ein gespeicherter Punkt zählt nicht für die Wegpunkte.
        {GuterPunkt + SchlechterWeg, Ergebnis::Erfolg, {}},
        {GuterWeg + SchlechterWeg, Ergebnis::Erfolg, {EinWeg}},
        {WegSpalten + SchlechterWeg + SchlechterWeg + TtqvSpalten + SchlechterPunkt,
         Ergebnis::KeineDaten,
         {ZweiWege, EinTrackpunkt}},
    };
    // Each row is read separately. LesenDatei clears the messages, so Hinweise compares only that
    // row's messages.
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Inhalt);
        EXPECT_EQ(Lesen(f.Inhalt), f.Erwartet);
        EXPECT_EQ(Hinweise(), f.Texte);
    }
}

// Each "H  TN" line starts a new track, named by the rest of the line. The first track has no TN
// line, so its name is empty. A bare "H  TN" gives an empty name but still starts a new track,
// which yields four tracks with 1, 2, 1 and 1 points.
TEST_F(Pcx5, TracksMitNamen) {
    ASSERT_EQ(Lesen(TtqvSpalten +
                    "T  +49.0000000 +008.0000000 01-JAN-13 12:00:00 1\r\n"
                    "H  TN Tag 1 \r\n" +
                    TtqvSpalten +
                    "T  +49.1000000 +008.0000000 01-JAN-13 12:00:00 2\r\n"
                    "T  +49.2000000 +008.0000000 01-JAN-13 12:00:00 3\r\n"
                    "H  TN Tag 2\r\n" +
                    TtqvSpalten +
                    "T  +49.3000000 +008.0000000 01-JAN-13 12:00:00 4\r\n"
                    "H  TN\r\n" + // ohne Namen: zählt trotzdem von vorn
                    TtqvSpalten +
                    "T  +49.4000000 +008.0000000 01-JAN-13 12:00:00 5\r\n"),
              Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 4);
    EXPECT_EQ(PunkteVon(0), 1);
    EXPECT_EQ(PunkteVon(1), 2);
    EXPECT_EQ(PunkteVon(2), 1);
    EXPECT_EQ(PunkteVon(3), 1);
    EXPECT_EQ(Punkte.Trackname(0), "");
    // The name is the exact rest of the line after "TN ", so the trailing space is kept.
    EXPECT_EQ(Punkte.Trackname(1), "Tag 1 "); // Leerzeichen im Namen bleiben
    EXPECT_EQ(Punkte.Trackname(2), "Tag 2");
    EXPECT_EQ(Punkte.Trackname(3), "");
    // Plaetze must equal the total number of stored points, here 5.
    EXPECT_EQ(Plaetze, std::int32_t(Punkte.size()));
}

// Ein "H  TN" ohne Punkte danach ist kein Track: es zählt nicht, und sein
// Name landet weder auf dem nächsten Track noch nimmt es dessen Namen an.
TEST_F(Pcx5, LeereTracksZaehlenNicht) {
    // Expects two tracks named Zweiter and Dritter, with exactly two table entries.
    ASSERT_EQ(LesenDatei(std::string(PISTRANO_DATEN) + "/text/pcx5_leere_tracks.trk"),
              Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(PunkteVon(0), 2);
    EXPECT_EQ(PunkteVon(1), 1);
    EXPECT_EQ(Punkte.Tracktabelle.size(), 2u); // kein Eintrag für "Leer am Ende"
    EXPECT_EQ(Punkte.Trackname(0), "Zweiter");
    EXPECT_EQ(Punkte.Trackname(1), "Dritter");
    // Ein Track, dessen einziger Punkt scheitert, ist ebenso leer.
    ASSERT_EQ(Lesen("H  TN Kaputt\r\n" + TtqvSpalten +
                    "T  +49.0000000 +008.0000000 01-XYZ-13 12:00:00 1\r\n"
                    "H  TN Gut\r\n" +
                    TtqvSpalten + "T  +49.1000000 +008.0000000 01-JAN-13 12:00:00 2\r\n"),
              Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 1);
    EXPECT_EQ(PunkteVon(0), 1);
    EXPECT_EQ(Punkte.Trackname(0), "Gut");
    // Nur Tracknamen, kein Punkt und kein Wegpunkt: nichts gelesen.
    EXPECT_EQ(Lesen("H  TN A\r\nH  TN B\r\n"), Ergebnis::KeineDaten);
    EXPECT_EQ(Tracks, 0);
}

// Every line ending (CRLF, LF, CR and LF CR) is tried both with and without a final ending. Each
// file must give one track named Weg with two points.
TEST_F(Pcx5, Zeilenenden) {
    // The header's own CRLF is cut off (its last 2 characters), so every line carries only the
    // ending under test.
    const std::string Z[] = {"H  TN Weg", TtqvSpalten.substr(0, TtqvSpalten.size() - 2),
                             "T  +49.0000000 +008.0000000 01-JAN-13 12:00:00 1",
                             "T  +49.1000000 +008.0000000 01-JAN-13 12:00:01 2"};
    for (std::string Ende : {"\r\n", "\n", "\r", "\n\r"}) {
        std::string Inhalt;
        for (const auto& z : Z)
            Inhalt += z + Ende;
        // The second file drops the final ending, so the last point ends at the end of the file.
        for (std::string Datei : {Inhalt, Inhalt.substr(0, Inhalt.size() - Ende.size())}) {
            SCOPED_TRACE(::testing::PrintToString(Datei));
            ASSERT_EQ(Lesen(Datei), Ergebnis::Erfolg);
            ASSERT_EQ(Tracks, 1);
            EXPECT_EQ(PunkteVon(0), 2); // auch der letzte Punkt ohne Zeilenende
            EXPECT_EQ(Punkte.Trackname(0), "Weg");
            EXPECT_EQ(Punkte[1].Uhrzeit, "12:00:01");
        }
    }
}

// An empty path, an empty file, 5000 NUL bytes and 20000 varied bytes all give KeineDaten without
// a message. A missing file gives NichtLesbar instead.
TEST_F(Pcx5, BeschaedigteUndFremdeDateien) {
    EXPECT_EQ(K.Pcx5TrackLesen(Punkte, Tracks, Wege, AnzahlWege, "", Vorhanden, Plaetze, 0),
              Ergebnis::KeineDaten);
    EXPECT_EQ(LesenDatei(Ordner / "fehlt.grm"), Ergebnis::NichtLesbar);
    EXPECT_EQ(Lesen(""), Ergebnis::KeineDaten);
    EXPECT_EQ(Lesen(std::string(5000, '\0')), Ergebnis::KeineDaten);
    std::string Binaer;
    for (int i = 0; i < 20000; ++i)
        Binaer += char((i * 7919) % 256);
    EXPECT_EQ(Lesen(Binaer), Ergebnis::KeineDaten);
    EXPECT_TRUE(Senke.Gezeigt.empty());
    // Zeilen bis 2048 Zeichen nach dem Satzbuchstaben sind erlaubt, längere
    // beenden das Lesen ohne Hinweis, auch wenn davor Punkte standen.
    const std::string Punkt = "T  +49.0000000 +008.0000000 01-JAN-13 12:00:00 1";
    EXPECT_EQ(Lesen(TtqvSpalten + Punkt + std::string(2048 - Punkt.size() + 1, ' ') + "\r\n"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Lesen(TtqvSpalten + Punkt + std::string(2048 - Punkt.size() + 2, ' ') + "\r\n"),
              Ergebnis::KeineDaten);
    // A long line after a good point still ends in KeineDaten and Tracks 0, so the point already
    // read is not kept.
    EXPECT_EQ(Lesen(TtqvSpalten + Punkt + "\r\n" + std::string(2049, 'x') + "\r\n"),
              Ergebnis::KeineDaten);
    EXPECT_EQ(Tracks, 0);
    EXPECT_TRUE(Senke.Gezeigt.empty());
    // Nur Wegpunkte: Trackanzahl 0, Erfolg.
    EXPECT_EQ(Lesen(WegSpalten + "W  A        +47.0000000 +011.0000000 01-JAN-13 11:00:00 0     "
                                 "           0.00000e+00   18"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 0);
    EXPECT_EQ(AnzahlWege, 1);
}

// The U line sets the coordinate unit. DM means degrees then decimal minutes. For example,
// N3620.37360 becomes 36 + 20.3736/60 = 36.33956, and W09406.37183 becomes -(94 + 0.1061971…).
TEST_F(Pcx5, Einheiten) {
    const std::string Punkt =
        TtqvSpalten + "T  N3620.37360 W09406.37183 14-JUN-03 10:22:33 388\r\n";
    ASSERT_EQ(Lesen("U  LAT LON DM\r\n" + Punkt), Ergebnis::Erfolg);
    EXPECT_NEAR(Punkte[0].Breitengrad, 36 + 20.3736 / 60, 1e-12);
    EXPECT_NEAR(Punkte[0].Laengengrad, -(94 + 6.37183 / 60), 1e-12);
    // Grad (unsere Dateien) bleibt Grad, ebenso ohne U-Zeile.
    ASSERT_EQ(Lesen("U  LAT LON DEG\r\n" + TtqvSpalten +
                    "T  +49.5000000 +008.0000000 01-JAN-13 12:00:00 1\r\n"),
              Ergebnis::Erfolg);
    EXPECT_DOUBLE_EQ(Punkte[0].Breitengrad, 49.5);
    // Eine unbekannte Einheit wird nicht als Grad gelesen.
    EXPECT_EQ(Lesen("U  UTM UPS\r\n" + Punkt), Ergebnis::KeineDaten);
    EXPECT_EQ(Hinweise(), std::vector<std::string>{EinTrackpunkt});
}

TEST_F(Pcx5, DateiEinesAnderenProgramms) {
    // LF-Zeilenenden, Grad und Minuten, 6 Zeichen Namen, 40 Zeichen Text,
    // ";waypts" und ";track" am Spaltenkopf, -9999 als unbekannte Höhe.
    ASSERT_EQ(LesenDatei(std::string(PISTRANO_DATEN) + "/text/pcx5_fremd_dm.grm"),
              Ergebnis::Erfolg);
    // Expects the file to read without any message, even though its names, text widths, column
    // markers and line endings differ from the writer's own.
    EXPECT_TRUE(Senke.Gezeigt.empty());
    ASSERT_EQ(AnzahlWege, 2);
    EXPECT_EQ(Wege[0].Name, "GC1A2B");
    EXPECT_EQ(Wege[0].Kommentar, "Cache am Waldrand, 200 m vom Parkplatz");
    // These values follow from DM coordinates: 36.33956 and -94.1061971666… come from the same
    // arithmetic as in the Einheiten test.
    EXPECT_NEAR(Wege[0].Breitengrad, 36.33956, 1e-12);
    EXPECT_NEAR(Wege[0].Laengengrad, -94.10619716666667, 1e-12);
    EXPECT_FALSE(HoeheBekannt(Wege[0].Hoehe)); // -9999
    EXPECT_EQ(Wege[0].Datum, "14.06.2003");
    EXPECT_EQ(Wege[0].Uhrzeit, "10:22:33");
    EXPECT_EQ(Wege[1].Name, "SPRING");
    EXPECT_EQ(Wege[1].Kommentar, "Quelle unter gro\xDF"
                                 "er Eiche, ganzj\xE4hrig");
    EXPECT_EQ(Wege[1].Datum, "01.01.1998");
    EXPECT_EQ(Wege[1].Hoehe, 388);
    ASSERT_EQ(Tracks, 1);
    ASSERT_EQ(PunkteVon(0), 2);
    EXPECT_NEAR(Punkte[1].Breitengrad, 36 + 20.4 / 60, 1e-12);
    EXPECT_EQ(Punkte[0].Hoehe, 388);
    EXPECT_FALSE(HoeheBekannt(Punkte[1].Hoehe)); // -9999
    // One known altitude is enough to set the flag, even though the second point has -9999.
    EXPECT_EQ(Vorhanden.HoeheVorhanden, 1);
    EXPECT_EQ(Punkte[1].Uhrzeit, "10:23:03");
}

// ---- Schreiben ----

TRACKPUNKTLISTE KleinerTrack() {
    // The aggregate order is longitude, latitude, altitude, date, time, as the expected lines
    // N47.5 E011.25 show. Altitude 1234.4 is written as 1234 and -3.5 as -4.
    TRACKPUNKTLISTE L(2);
    L[0] = {11.25, 47.5, 1234.4, "01.08.2023", "10:00:00"};
    L[1] = {-0.5, -0.25, -3.5, "01.08.2023", "10:00:30"};
    // Each table entry pairs a point count with a track name: here both points belong to the track
    // "Tag 1".
    L.Tracktabelle = {{2, "Tag 1"}};
    return L;
}

WEGPUNKTLISTE KleineWegpunkte() {
    WEGPUNKTLISTE W(1);
    W[0].Name = "Alm";
    W[0].Breitengrad = 47.5;
    W[0].Laengengrad = 11.25;
    W[0].Hoehe = 1234.4;
    W[0].Datum = "01.08.2023";
    W[0].Uhrzeit = "10:00:00";
    W[0].Beschreibung = "Rast";
    return W;
}

// The fixed header both writers emit before any data. Its date is the clock set in SetUp, so the
// output can be compared byte for byte.
const std::string Kopf = "H  SOFTWARE NAME & VERSION\r\n"
                         "I  PCX5 2.08 generated from Pistrano - "
                         "https://www.kvex-software.de/pistrano, Date 17.05.2024 09:30:05\r\n"
                         "\r\n"
                         "H  R DATUM                IDX DA            DF            DX            "
                         "DY            DZ\r\n"
                         "M  G WGS 84               121 +0.000000e+00 +0.000000e+00 +0.000000e+00 "
                         "+0.000000e+00 +0.000000e+00\r\n"
                         "\r\n"
                         "H  COORDINATE SYSTEM\r\n"
                         "U  LAT LON DEG\r\n";

// Variant 1 writes N/S/E/W hemispheres and the ";waypts" and ";track" markers. Variant 0 writes
// +/- signs and plain headers. Both round altitudes the same way and separate the sections with
// the same blank lines.
TEST_F(Pcx5, BeideVariantenByteGenau) {
    const std::string Garmin =
        Kopf +
        "\r\n\r\n"
        "H  IDNT     LATITUDE    LONGITUDE    DATE      TIME     ALT   DESCRIPTION PROXIMITY     "
        "SYMBOL ;waypts\r\n"
        "W  Alm      N47.5000000 E011.2500000 01-AUG-23 10:00:00 1234  Rast        0.00000e+00   "
        "18\r\n"
        "\r\n\r\n\r\n"
        "H  TN Tag 1\r\n"
        "\r\n"
        "H  LATITUDE    LONGITUDE    DATE      TIME     ALT    ;track\r\n"
        "T  N47.5000000 E011.2500000 01-AUG-23 10:00:00 1234\r\n"
        "T  S00.2500000 W000.5000000 01-AUG-23 10:00:30 -4\r\n";
    const std::string Ttqv =
        Kopf +
        "\r\n\r\n"
        "H  IDNT     LATITUDE    LONGITUDE    DATE      TIME     ALT   DESCRIPTION PROXIMITY     "
        "SYMBOL\r\n"
        "W  Alm      +47.5000000 +011.2500000 01-AUG-23 10:00:00 1234  Rast        0.00000e+00   "
        "18\r\n"
        "\r\n\r\n\r\n"
        "H  TN Tag 1\r\n"
        "\r\n"
        "H  LATITUDE    LONGITUDE    DATE      TIME     ALT\r\n"
        "T  +47.5000000 +011.2500000 01-AUG-23 10:00:00 1234\r\n"
        "T  -00.2500000 -000.5000000 01-AUG-23 10:00:30 -4\r\n";
    for (int Variante : {0, 1}) {
        std::string Ziel = Ordner / "k.grm";
        // As the later tests show, the braced flags decide whether the time (first) and the
        // altitude (third) are written from the points.
        ASSERT_EQ(K.Pcx5TrackSchreiben(KleinerTrack(), 1, KleineWegpunkte(), 1, Ziel, {1, 1, 1},
                                       Variante),
                  Ergebnis::Erfolg);
        EXPECT_EQ(DateiInhalt(Ziel), Variante == 1 ? Garmin : Ttqv);
        // Ziel is updated by the writer. The folder keeps k.grm from the first pass, so the second
        // pass writes k_1.grm and reports that name back.
        EXPECT_EQ(Ziel, Ordner / (Variante == 0 ? "k.grm" : "k_1.grm")); // nie überschrieben
    }
}

TEST_F(Pcx5, SchreiberErsetztFehlendes) {
    // Drei Tracks ohne Namen, ohne Wegpunkte, Zeiten fehlen oder sind kurz.
    TRACKPUNKTLISTE L(3);
    for (auto& p : L)
        p = {8, 49, 100.5, "24.12.2013", "17:14:45"};
    L.Tracktabelle = {{1, ""}, {1, ""}, {1, ""}};
    L[1].Uhrzeit = "7:14:45";
    L[2].Datum = "1.1.13";
    std::string Ziel = Ordner / "drei.trk";
    // The altitude flag is 0, so every point is written with -9999 although each has 100.5.
    ASSERT_EQ(K.Pcx5TrackSchreiben(L, 3, {}, 0, Ziel, {1, 1, 0}, 0), Ergebnis::Erfolg);
    std::string Inhalt = DateiInhalt(Ziel);
    // With no waypoints, the header is followed directly by three blank lines (six bytes) and then
    // the tracks.
    EXPECT_EQ(Inhalt.substr(0, Kopf.size() + 6), Kopf + "\r\n\r\n\r\n"); // gleich die Tracks
    for (const char* Teil :
         {"H  TN Track_1\r\n", "H  TN Track_2\r\n", "H  TN Track_3\r\n",
          "T  +49.0000000 +008.0000000 24-DEC-13 17:14:45 -9999\r\n",  // Höhe nicht vorhanden
          "T  +49.0000000 +008.0000000 24-DEC-13 09:30:05 -9999\r\n",  // Zeit zu kurz: jetzt
          "T  +49.0000000 +008.0000000 17-MAY-24 17:14:45 -9999\r\n"}) // Datum zu kurz: heute
        EXPECT_NE(Inhalt.find(Teil), std::string::npos) << Teil;
    // Ohne Uhrzeit-Kennung gilt für alle Punkte die jetzige Zeit; eine
    // unbekannte Höhe wird -9999, auch wenn die anderen Punkte eine haben.
    Ziel = Ordner / "Tour.grm";
    // One unnamed track of two points, written as a .grm. Its name comes from the file name
    // "Tour".
    L.Tracktabelle = {{2, ""}};
    L[1].Hoehe = HoeheUnbekannt;
    // The time flag is 0, so both points get the clock time 09:30:05. Altitude 100.5 is written as
    // 101, and the unknown one as -9999.
    ASSERT_EQ(K.Pcx5TrackSchreiben(L, 1, {}, 0, Ziel, {0, 1, 1}, 1), Ergebnis::Erfolg);
    Inhalt = DateiInhalt(Ziel);
    EXPECT_NE(Inhalt.find("H  TN Tour\r\n"), std::string::npos); // Name der Zieldatei
    EXPECT_NE(Inhalt.find("T  N49.0000000 E008.0000000 24-DEC-13 09:30:05 101\r\n"),
              std::string::npos);
    EXPECT_NE(Inhalt.find("T  N49.0000000 E008.0000000 24-DEC-13 09:30:05 -9999\r\n"),
              std::string::npos);
}

// Datum und Zeit der Punkte: die Teile jedes Texts, wie sie dastehen.
TEST_F(Pcx5, SchreiberDatumUndZeitJedesPunkts) {
    const struct {
        const char *Datum, *Zeit, *Teil;
    } Faelle[] = {
        {"29.02.2024", "23:59:59", "29-FEB-24 23:59:59"},
        {"31.02.2024", "10:00:00", "31-FEB-24 10:00:00"}, // kein Kalendertag
        {"05.13.2024", "10:00:00", "05-13-24 10:00:00"},  // kein Monat
        {"1.12.2013", "8:00:00+", "1-DEC-13 8:00:00+"},   // nicht gepackt
        {"1.1.13", "7:00:00", "17-MAY-24 09:30:05"},      // zu kurz: heute und jetzt
    };
    // Every case becomes one point in a single track named T, so one write covers all of them.
    TRACKPUNKTLISTE L;
    for (const auto& f : Faelle)
        L.push_back({8, 49, 0, f.Datum, f.Zeit});
    L.Tracktabelle = {{std::int32_t(L.size()), "T"}};
    std::string Ziel = Ordner / "d.trk";
    ASSERT_EQ(K.Pcx5TrackSchreiben(L, 1, {}, 0, Ziel, {1, 1, 1}, 0), Ergebnis::Erfolg);
    const std::string Inhalt = DateiInhalt(Ziel);
    for (const auto& f : Faelle)
        EXPECT_NE(Inhalt.find(std::string("+008.0000000 ") + f.Teil + " 0\r\n"), std::string::npos)
            << f.Datum << " " << f.Zeit;
}

TEST_F(Pcx5, WegpunktspaltenUndSonderfaelle) {
    WEGPUNKTLISTE W(3);
    // The name is 12 bytes in UTF-8 and is written as 11 single bytes. The column is padded to the
    // UTF-8 byte length, which leaves one extra space.
    W[0].Name = "M\xC3\xBC"
                "nchen Hbf"; // 12 Bytes UTF-8, 11 Zeichen geschrieben
    // The CR LF inside the comment is written as two spaces, which gives the 18-character "Zug
    // nach Garmisch".
    W[0].Kommentar = "Zug\r\nnach Garmisch";
    W[0].Breitengrad = 47.1;
    W[0].Laengengrad = 11.6;
    W[1].Breitengrad = 0;
    W[1].Laengengrad = -70.25;
    // An altitude with more than five digits is cut to its first five, 12345.
    W[1].Hoehe = 123456;
    W[2].Name = "Kurz";
    // Rounded to seven decimals this is 0. It is written with a blank sign slot, like the exact 0
    // of W[1].
    W[2].Breitengrad = -0.000000001; // wird zu 0
    std::string Ziel = Ordner / "w.wpt";
    ASSERT_EQ(K.Pcx5WegpunkteSchreiben(W, 3, Ziel, 0), Ergebnis::Erfolg);
    std::string Inhalt = DateiInhalt(Ziel);
    // Name 12 Zeichen breit (gemessen vor der Umlautwandlung), Text 18.
    const std::string Leer(1, ' ');
    EXPECT_NE(Inhalt.find("H  IDNT" + std::string(9, ' ') +
                          "LATITUDE    LONGITUDE    DATE      TIME     ALT   DESCRIPTION" +
                          std::string(8, ' ') + "PROXIMITY     SYMBOL\r\n"),
              std::string::npos);
    // Ohne Höhe -9999, ohne Datum und Zeit heute und jetzt.
    EXPECT_NE(Inhalt.find("W  M\xFCnchen Hbf " + Leer +
                          "+47.1000000 +011.6000000 17-MAY-24 09:30:05 -9999 "
                          "Zug  nach Garmisch 0.00000e+00   18\r\n"),
              std::string::npos);
    // Breite 0 ohne Vorzeichen, mit Leerzeichen bündig; Höhe auf 5 Zeichen.
    EXPECT_NE(Inhalt.find("W  WP000002" + std::string(4 + 1 + 1, ' ') +
                          "00.0000000 -070.2500000 17-MAY-24 09:30:05 12345 "),
              std::string::npos);
    EXPECT_NE(Inhalt.find("W  Kurz" + std::string(8 + 1 + 1, ' ') + "00.0000000  000.0000000 "),
              std::string::npos);
    Ziel = Ordner / "w.wpt";
    // In variant 1, a zero latitude is written as S00.0000000, and the file goes to w_1.wpt
    // because w.wpt already exists.
    ASSERT_EQ(K.Pcx5WegpunkteSchreiben(W, 3, Ziel, 1), Ergebnis::Erfolg);
    EXPECT_EQ(Ziel, Ordner / "w.wpt"); // die Kopie des Namens wurde nummeriert
    Inhalt = DateiInhalt(Ordner / "w_1.wpt");
    EXPECT_NE(Inhalt.find("W  WP000002" + std::string(4 + 1, ' ') + "S00.0000000 W070.2500000 "),
              std::string::npos);
    EXPECT_NE(Inhalt.find("SYMBOL ;waypts\r\n"), std::string::npos);
    // Alles kommt so zurück, wie es steht.
    ASSERT_EQ(K.Pcx5WegpunkteLesen(Wege, AnzahlWege, 0, Ordner / "w.wpt"), Ergebnis::Erfolg);
    ASSERT_EQ(AnzahlWege, 3);
    EXPECT_EQ(Wege[0].Name, "M\xFCnchen Hbf");
    EXPECT_EQ(Wege[0].Kommentar, "Zug  nach Garmisch");
    EXPECT_EQ(Wege[1].Name, "WP000002");
    EXPECT_EQ(Wege[1].Breitengrad, 0);
    EXPECT_EQ(Wege[1].Laengengrad, -70.25);
    EXPECT_EQ(Wege[1].Hoehe, 12345);
    EXPECT_EQ(Wege[2].Laengengrad, 0);
    EXPECT_FALSE(HoeheBekannt(Wege[2].Hoehe));
    // Ohne Wegpunkte nur der Kopf.
    Ziel = Ordner / "leer.wpt";
    // A count of 0 writes the header only, with no waypoint column line.
    ASSERT_EQ(K.Pcx5WegpunkteSchreiben(W, 0, Ziel, 1), Ergebnis::Erfolg);
    EXPECT_EQ(DateiInhalt(Ziel), Kopf);
}

TEST_F(Pcx5, OhneTrackIstDieDateiTrotzdemGeschrieben) {
    std::string Ziel = Ordner / "nur.grm";
    // A waypoint-only file is still written and reads back with 0 tracks and 1 waypoint.
    EXPECT_EQ(K.Pcx5TrackSchreiben({}, 0, KleineWegpunkte(), 1, Ziel, {1, 1, 1}, 1),
              Ergebnis::Erfolg);
    ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 0);
    EXPECT_EQ(AnzahlWege, 1);
    std::string Fehlt = Ordner / "fehlt/x.grm";
    // A target in a folder that does not exist gives NichtLesbar from both writers.
    EXPECT_EQ(K.Pcx5TrackSchreiben({}, 0, {}, 0, Fehlt, {}, 1), Ergebnis::NichtLesbar);
    EXPECT_EQ(K.Pcx5WegpunkteSchreiben({}, 0, Fehlt, 1), Ergebnis::NichtLesbar);
}

TEST_F(Pcx5, HinUndZurueckInBeidenVarianten) {
    // Points span both hemispheres and values near ±180 and ±90, plus the years 1999 and 2069 at
    // the two-digit pivot. Altitudes are rounded (523.5 to 524, 600.49 to 600), and one altitude
    // is unknown.
    TRACKPUNKTLISTE L(6);
    L[0] = {11.123456789, 47.987654321, 523.5, "01.07.2023", "06:00:00"};
    L[1] = {11.1, 47.9, 600.49, "01.07.2023", "06:10:00"};
    L[2] = {-11.1, -47.9, -10, "31.12.1999", "23:59:59"};
    L[3] = {179.9999999, 89.9999999, 0, "02.07.2023", "12:00:00"};
    L[4] = {-179.9999999, -89.9999999, 8848, "02.07.2069", "12:00:01"};
    L[5] = {1, 2, HoeheUnbekannt, "02.07.2069", "12:00:02"};
    L.Tracktabelle = {{3, "Höllental"}, {3, "Rückweg"}};
    WEGPUNKTLISTE W(3);
    // Waypoint order after the time is comment, description, name. W[1] has only a description,
    // and W[2] only a name.
    W[0] = {11.05, 47.42, 2962, "24.12.2013", "17:14:45", "Zugspitze", "", "Gipfel"};
    W[1] = {11.0, 47.4, 0, "01.01.2000", "00:00:00", "", "Ohne Namen", ""};
    W[2] = {11.0, 47.4, HoeheUnbekannt, "01.01.2000", "00:00:00", "", "", "Ohne Hoehe"};
    for (int Variante : {0, 1}) {
        SCOPED_TRACE(Variante);
        std::string Ziel = Ordner / "rund.trk";
        ASSERT_EQ(K.Pcx5TrackSchreiben(L, 2, W, 3, Ziel, {1, 1, 1}, Variante), Ergebnis::Erfolg);
        ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
        EXPECT_TRUE(Senke.Gezeigt.empty());
        ASSERT_EQ(Tracks, 2);
        EXPECT_EQ(PunkteVon(0), 3);
        EXPECT_EQ(PunkteVon(1), 3);
        EXPECT_EQ(Vorhanden.HoeheVorhanden, 1);
        for (int i = 0; i < 6; ++i) {
            // Seven decimals are written, so each coordinate must come back within half a unit of
            // the last digit.
            EXPECT_NEAR(Punkte[i].Breitengrad, L[i].Breitengrad, 0.5e-7);
            EXPECT_NEAR(Punkte[i].Laengengrad, L[i].Laengengrad, 0.5e-7);
            EXPECT_PRED2(HoeheGleich, Punkte[i].Hoehe, std::round(L[i].Hoehe)); // 0 bleibt 0
            EXPECT_EQ(Punkte[i].Datum, L[i].Datum);
            EXPECT_EQ(Punkte[i].Uhrzeit, L[i].Uhrzeit);
        }
        // Both track names, umlauts included, and their point counts must come back unchanged.
        EXPECT_EQ(Punkte.Tracktabelle, L.Tracktabelle);
        ASSERT_EQ(AnzahlWege, 3);
        EXPECT_EQ(Wege[0].Name, "Gipfel");
        EXPECT_EQ(Wege[0].Kommentar, "Zugspitze");
        EXPECT_EQ(Wege[0].Hoehe, 2962);
        EXPECT_EQ(Wege[0].Datum, "24.12.2013");
        EXPECT_EQ(Wege[1].Name, "WP000002");
        // With an empty comment, the description is written in the text column, so it reads back
        // as the comment.
        EXPECT_EQ(Wege[1].Kommentar, "Ohne Namen"); // aus der Beschreibung
        EXPECT_TRUE(Wege[1].Beschreibung.empty());
        EXPECT_EQ(Wege[1].Hoehe, 0);
        EXPECT_FALSE(HoeheBekannt(Wege[2].Hoehe));
        // Die Wegpunktdatei liest aus derselben Datei nur die Wegpunkte.
        WEGPUNKTLISTE Nur;
        std::int32_t n = -1;
        // The waypoint-only reader reads the mixed file and skips the tracks.
        ASSERT_EQ(K.Pcx5WegpunkteLesen(Nur, n, 0, Ziel), Ergebnis::Erfolg);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(Nur[1].Name, "WP000002");
        EXPECT_FALSE(HoeheBekannt(Nur[2].Hoehe));
    }
}

TEST_F(Pcx5, WegpunktdateiLesen) {
    std::int32_t n = 7;
    DateiAnlegen(Ordner / "ohne.wpt",
                 Kopf + TtqvSpalten + "T  +49.0000000 +008.0000000 01-JAN-13 12:00:00 1\r\n");
    // A file with only a track gives KeineDaten, and the count passed in stays 7.
    EXPECT_EQ(K.Pcx5WegpunkteLesen(Wege, n, 0, Ordner / "ohne.wpt"), Ergebnis::KeineDaten);
    EXPECT_EQ(n, 7); // bleibt ohne Wegpunkt unberührt
    EXPECT_EQ(K.Pcx5WegpunkteLesen(Wege, n, 0, Ordner / "fehlt.wpt"), Ergebnis::NichtLesbar);
    // Fehlerhafte Wegpunkte fallen still heraus; lange Zeilen sind erlaubt.
    DateiAnlegen(Ordner / "w.wpt",
                 WegSpalten +
                     "W  A        +47.0000000 +011.0000000 01-JAN-13 1:00:00  0     x          "
                     " 0.00000e+00   18\n"
                     "W  B        +47.0000000 +011.0000000 01-JAN-13 11:00:00 0     " +
                     std::string(5000, 'x') + " 0.00000e+00   18\n");
    // A's 7-character time makes it drop out silently. B's 5000-character description is accepted,
    // unlike the 2048-character limit of the track reader.
    ASSERT_EQ(K.Pcx5WegpunkteLesen(Wege, n, 0, Ordner / "w.wpt"), Ergebnis::Erfolg);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(Wege[0].Name, "B");
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

// ---- Verteilung und Befehlszeile ----

TEST_F(Pcx5, BeispieldateienUeberPistranoCli) {
    // Each sample file is copied into the temp folder and read directly first, to record its track
    // count, waypoint count and last latitude.
    for (std::string Quelle : {"wettersteinrunde.trk", "chiemsee_radtour.grm"}) {
        SCOPED_TRACE(Quelle);
        std::string Kopie = Ordner / Quelle;
        DateiAnlegen(Kopie, DateiInhalt(std::string(PISTRANO_BEISPIELE) + "/" + Quelle));
        ASSERT_EQ(LesenDatei(Kopie), Ergebnis::Erfolg);
        EXPECT_EQ(Tracks, 2);
        EXPECT_GT(AnzahlWege, 0);
        EXPECT_FALSE(Punkte.Trackname(0).empty());
        std::int32_t Tracks0 = Tracks, Wege0 = AnzahlWege;
        // The index of the last point of the second track is the sum of both tracks' point counts
        // minus 1.
        double Letzte = Punkte[std::size_t(PunkteVon(0) + PunkteVon(1) - 1)].Breitengrad;
        for (std::string Schalter : {"/TTQ", "/GAR", "/G7T"}) {
            // Paths are single-quoted for the shell. Standard output, which names the converted
            // file, goes to aus.txt.
            std::string Befehl = std::string(PISTRANO_CLI) + " '" + Kopie + "' " + Schalter +
                                 " > '" + (Ordner / "aus.txt") + "'";
            ASSERT_EQ(std::system(Befehl.c_str()), 0) << Schalter;
            std::string Ziel = DateiInhalt(Ordner / "aus.txt");
            ASSERT_FALSE(Ziel.empty());
            // Removes the last character, the line end after the printed path, so Ziel is the path
            // itself.
            Ziel.pop_back();
            // The /G7T output needs a different reader. The other two switches produce PCX5 and go
            // through LesenDatei.
            Ergebnis r = Schalter == "/G7T" ? K.G7ToWinTrackLesen(Punkte, Tracks, Wege, AnzahlWege,
                                                                  Ziel, Vorhanden, Plaetze, 0)
                                            : LesenDatei(Ziel);
            ASSERT_EQ(r, Ergebnis::Erfolg);
            EXPECT_EQ(Tracks, Tracks0);
            EXPECT_EQ(AnzahlWege, Wege0);
            // Counts and the last point's latitude must survive each conversion to within 1e-9.
            EXPECT_NEAR(Punkte[std::size_t(PunkteVon(0) + PunkteVon(1) - 1)].Breitengrad, Letzte,
                        1e-9);
        }
    }
}

} // namespace
