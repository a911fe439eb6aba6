/*
 * Tests the G7T text format in both directions through TRACKKONVERTIERUNG. G7ToWinTrackLesen turns
 * "M" notation and "A" unit header lines, "W" waypoints with their "c5"/"CC" altitude lines, "N"
 * track-name lines and "T" point lines into the fixture's point list, waypoint list and counters.
 * G7ToWinTrackSchreiben must produce a byte-exact file. The fixture pins the clock so that the
 * writer's fallback date and time are predictable. Round-trip tests feed the writer's output back
 * into the reader.
 */
#include "LinienHilfen.h"
#include "core/DatumZeit.h"
#include "core/Trackkonvertierung.h"

#include <gtest/gtest.h>

namespace {

class G7ToWin : public ::testing::Test {
protected:
    // Pins the clock, so any missing date or time the writer fills in appears as 17.05.2024
    // 09:30:05, written in points as "Fri May 17 09:30:05 2024".
    void SetUp() override { UhrStellen(ZEITPUNKT{2024, 5, 17, 9, 30, 5}); }
    // Releases the pinned clock so later tests see real time again.
    void TearDown() override { UhrStellen(std::nullopt); }

    // Each call rewrites the same t.g7t, so several Lesen calls in one test reuse one file and one
    // set of fixture outputs.
    Ergebnis Lesen(const std::string& Inhalt) {
        DateiAnlegen(Ordner / "t.g7t", Inhalt);
        return LesenDatei(Ordner / "t.g7t");
    }
    Ergebnis LesenDatei(const std::string& Datei) {
        // Every output is passed by reference, so each read overwrites Punkte, Tracks, Wege,
        // AnzahlWege and Vorhanden, including on failure, as the checks of Tracks after failed
        // reads show.
        return K.G7ToWinTrackLesen(Punkte, Tracks, Wege, AnzahlWege, Datei, Vorhanden, Plaetze, 0);
    }
    // Point count of track k, taken from the point list's track table.
    std::int32_t PunkteVon(int k) const { return Punkte.AnzahlTrackpunkte(std::size_t(k)); }

    TRACKPUNKTLISTE Punkte;
    WEGPUNKTLISTE Wege;
    // Starting at -1 shows whether a read actually set the counters.
    std::int32_t Tracks = -1, AnzahlWege = -1, Plaetze = -1;
    VORHANDEN Vorhanden;
    // K reports into Senke; a test can check that nothing was shown to the user.
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K{Senke};
    TEMPORDNER Ordner;
};

// Each case is header lines plus one point line. A good case must yield exactly one track with one
// point. For example, DMM "N49 07.5000" gives 49 + 7.5/60 = 49.125. With "A Feet", 1000 becomes
// 1000 × 0.3048000000012192 = 304.8000000012192 m.
TEST_F(G7ToWin, PunktzeilenDerDreiSchreibweisen) {
    struct FALL {
        std::string Kopf, Zeile;
        bool Gut;
        double Breite = 0, Laenge = 0, Hoehe = 0;
        // An empty Datum or Zeit means the point must come back without it, and the matching
        // Vorhanden flag must be 0.
        std::string Datum = "", Zeit = "";
    } Faelle[] = {
        {"M DMM", "T  N49 07.5000 E008 15.2500 Tue Dec 24 17:14:45 2013 ;100", true, 49.125,
         8 + 15.25 / 60, 100, "24.12.2013", "17:14:45"},
        {"M DDD", "T  S33.5000000 W070.2500000 Mon Jan 02 08:00:00 2017 ;-12.5;  1e25;  M;", true,
         -33.5, -70.25, -12.5, "02.01.2017", "08:00:00"},
        {"M DMS", "T  N47 25 15.6 W011 05 02.4 Sat Jun 01 23:59:59 2019 ;2962", true,
         47 + 25 / 60.0 + 15.6 / 3600, -(11 + 5 / 60.0 + 2.4 / 3600), 2962, "01.06.2019",
         "23:59:59"},
        {"M DDD\r\nA Feet", "T  N49.0 E008.0 Tue Dec 24 17:14:45 2013 ;1000", true, 49, 8,
         304.8000000012192, "24.12.2013", "17:14:45"},
        {"M DDD\r\nA Meters", "T  N49.0 E008.0 Tue Dec 24 17:14:45 2013 ;1000", true, 49, 8, 1000,
         "24.12.2013", "17:14:45"},
        {"M DDD", "T  N49.0 E008.0 Tue Dec 4 7:14:45 2013 ;x", true, 49, 8, HoeheUnbekannt,
         "04.12.2013", "07:14:45"}, // einstellige Teile, unlesbare Höhe
        // Ungültiges und Fehlendes bleibt unbekannt: nicht heute, jetzt oder 0.
        {"M DDD", "T  N49.0 E008.0 Tue Dex 24 17:74:45 2013", true, 49, 8, HoeheUnbekannt, "", ""},
        {"M DDD", "T  N49.0 E008.0", true, 49, 8, HoeheUnbekannt, "", ""},
        {"M DDD", "T  N49.0 E008.0 Tue Dec 24 17:14:45 2013 ;0;      1e25;  M;", true, 49, 8, 0,
         "24.12.2013", "17:14:45"},
        // 1e25 ist die Kennung für "unbekannt", auch als float gerundet und in Fuß.
        {"M DDD", "T  N49.0 E008.0 Tue Dec 24 17:14:45 2013 ;1e25;      1e25;  M;", true, 49, 8,
         HoeheUnbekannt, "24.12.2013", "17:14:45"},
        {"M DDD\r\nA Feet", "T  N49.0 E008.0 Tue Dec 24 17:14:45 2013 ;9.9999998e+24", true, 49, 8,
         HoeheUnbekannt, "24.12.2013", "17:14:45"},
        {"M DMM", "T  N49 E008 15.25 Tue Dec 24 17:14:45 2013", false}, // Minuten fehlen
        {"M DDD", "T  N49.5x E008.0 Tue Dec 24 17:14:45 2013", false},
        {"M DDD", "T   N49.0 E008.0", false}, // leeres erstes Feld
        {"M DDX", "T  N49.0 E008.0 Tue Dec 24 17:14:45 2013", false},
        {"", "T  N49.0 E008.0 Tue Dec 24 17:14:45 2013", false}, // ohne "M "-Zeile
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Kopf + " | " + f.Zeile);
        // Header and point are joined with CR LF, the line end of the format.
        Ergebnis r = Lesen(f.Kopf + "\r\n" + f.Zeile + "\r\n");
        if (!f.Gut) {
            // A rejected point line leaves no data at all, not a partial read.
            EXPECT_EQ(r, Ergebnis::KeineDaten);
            continue;
        }
        ASSERT_EQ(r, Ergebnis::Erfolg);
        ASSERT_EQ(Tracks, 1);
        ASSERT_EQ(PunkteVon(0), 1);
        EXPECT_DOUBLE_EQ(Punkte[0].Breitengrad, f.Breite);
        EXPECT_DOUBLE_EQ(Punkte[0].Laengengrad, f.Laenge);
        // HoeheGleich is used instead of EXPECT_DOUBLE_EQ so that the unknown-altitude marker can
        // be compared too.
        EXPECT_PRED2(HoeheGleich, Punkte[0].Hoehe, f.Hoehe);
        EXPECT_EQ(Punkte[0].Datum, f.Datum);
        EXPECT_EQ(Punkte[0].Uhrzeit, f.Zeit);
        // Each read has one point, so each Vorhanden flag reflects just that point.
        EXPECT_EQ(Vorhanden.DatumVorhanden, f.Datum.empty() ? 0 : 1);
        EXPECT_EQ(Vorhanden.UhrzeitVorhanden, f.Zeit.empty() ? 0 : 1);
        EXPECT_EQ(Vorhanden.HoeheVorhanden, HoeheBekannt(f.Hoehe) ? 1 : 0);
    }
    // None of the cases, even the malformed ones, may show a message to the user.
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

// Feet from "A Feet -> Fuss" apply to "c5" and "CC" altitude lines, which belong to the preceding
// waypoint. A W line without latitude is dropped, so six W lines give five waypoints.
TEST_F(G7ToWin, WegpunktnamenUndHoehenzeilen) {
    ASSERT_EQ(Lesen("M DDD\r\nA Feet -> Fuss\r\n"
                    "c5 99\r\n" // vor dem ersten Wegpunkt: übergangen
                    "W  HAUS5          N49.5 E008.5 Tue Dec 24 17:14:45 2013 Haus ^ 18\r\n"
                    "c5 1000.5, 1e25\r\n"
                    "W  Nordhang       N47.0 E011.0 Tue Dec 24 17:14:45 2013 ^x^\r\n"
                    "CC -20|\r\n"
                    "W  S\xC3\xBC"
                    "d 2            S1.5 W2.5 Tue Dec 24 17:14:45 2013   Viel   Text  ^\r\n"
                    "c5 12a\r\n"
                    "W  KeineBreite    E008.5 Tue Dec 24 17:14:45 2013\r\n"
                    "W  Ohne           N1.0 E1.0 Tue Dec 24 17:14:45 2013\r\n"
                    "W  Kennung        N1.0 E1.0 Tue Dec 24 17:14:45 2013\r\n"
                    "c5 1e25, 1e25\r\n"),
              Ergebnis::Erfolg);
    // The file has no T lines, so no track is counted.
    EXPECT_EQ(Tracks, 0);
    ASSERT_EQ(AnzahlWege, 5);
    EXPECT_EQ(Wege[0].Name, "HAUS5"); // "S5" ohne Leerzeichen davor ist keine Breite
    EXPECT_EQ(Wege[0].Beschreibung, "Haus");
    // 1000.5 feet converted with the same factor as the points: 1000.5 × 0.3048000000012192.
    EXPECT_DOUBLE_EQ(Wege[0].Hoehe, 1000.5 * 0.3048000000012192);
    EXPECT_EQ(Wege[0].Datum, "24.12.2013");
    EXPECT_EQ(Wege[1].Name, "Nordhang");
    EXPECT_EQ(Wege[1].Beschreibung, "");
    // A "CC" line sets the altitude as well; "-20|" gives -20 feet.
    EXPECT_DOUBLE_EQ(Wege[1].Hoehe, -20 * 0.3048000000012192);
    // The UTF-8 name comes back as single-byte text.
    EXPECT_EQ(Wege[2].Name, "S\xFC"
                            "d 2");
    // Outer spaces of the description are trimmed; inner runs of spaces stay.
    EXPECT_EQ(Wege[2].Beschreibung, "Viel   Text");
    EXPECT_DOUBLE_EQ(Wege[2].Breitengrad, -1.5);
    EXPECT_DOUBLE_EQ(Wege[2].Laengengrad, -2.5);
    EXPECT_FALSE(HoeheBekannt(Wege[2].Hoehe)); // "12a" ist keine Höhe
    EXPECT_TRUE(Wege[2].Kommentar.empty());
    EXPECT_FALSE(HoeheBekannt(Wege[3].Hoehe)); // ohne Höhenzeile
    EXPECT_FALSE(HoeheBekannt(Wege[4].Hoehe)); // 1e25
}

// The track name is the text after "New Track Log Start - " up to the first comma. An N line only
// starts a new track once a point of it parses.
TEST_F(G7ToWin, TracksUndIhreNamen) {
    ASSERT_EQ(Lesen("M DDD\r\n"
                    "T  N1.0 E1.0\r\n" // vor der ersten N-Zeile: ein eigener Track
                    "N  New Track Log Start - Tag-1 S\xC3\xBC"
                    "d, rot,1\r\n"
                    "T  Nxx E2.0\r\n" // scheitert: der Name wartet auf den nächsten Punkt
                    "T  N2.0 E2.0\r\n"
                    "T  N2.1 E2.0\r\n"
                    "N  New Track Log Start - Drei,1\r\n"
                    "T  N3.0 E3.0\r\n"
                    "N  ohne Strich\r\n"
                    "T  N4.0 E4.0\r\n"),
              Ergebnis::Erfolg);
    // Four tracks: {N1.0}, Tag-1 with two points, Drei with one, and the unnamed "ohne Strich"
    // track with one.
    ASSERT_EQ(Tracks, 4);
    EXPECT_EQ(PunkteVon(0), 1);
    EXPECT_EQ(PunkteVon(1), 2);
    EXPECT_EQ(PunkteVon(2), 1);
    EXPECT_EQ(PunkteVon(3), 1);
    EXPECT_EQ(Punkte.Trackname(0), "");
    EXPECT_EQ(Punkte.Trackname(1), "Tag-1 S\xFC"
                                   "d");
    EXPECT_EQ(Punkte.Trackname(2), "Drei");
    EXPECT_EQ(Punkte.Trackname(3), "");
    // Nur Punkte ohne N-Zeile: ein Track.
    ASSERT_EQ(Lesen("M DDD\nT  N1.0 E1.0\nT  N1.5 E1.0"), Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(PunkteVon(0), 2);
}

// Eine "N"-Zeile ohne "T"-Zeilen ist kein Track: sie zählt nicht, und ihr
// Name landet weder auf dem nächsten Track noch nimmt sie dessen Namen an.
TEST_F(G7ToWin, LeereTracksZaehlenNicht) {
    // In this data file only two tracks hold points, so only two are counted and named.
    ASSERT_EQ(LesenDatei(std::string(PISTRANO_DATEN) + "/text/g7t_leere_tracks.g7t"),
              Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(PunkteVon(0), 2);
    EXPECT_EQ(PunkteVon(1), 1);
    // Tracktabelle gets one entry per counted track, not per N line.
    EXPECT_EQ(Punkte.Tracktabelle.size(), 2u); // kein Eintrag für "Leer am Ende"
    EXPECT_EQ(Punkte.Trackname(0), "Zweiter");
    EXPECT_EQ(Punkte.Trackname(1), "Dritter");
    // Scheitern alle Punkte eines Tracks, ist er ebenso leer.
    ASSERT_EQ(Lesen("M DDD\r\nN  New Track Log Start - Kaputt,1\r\nT  Nxx E1.0\r\n"
                    "N  New Track Log Start - Gut,1\r\nT  N1.0 E1.0\r\n"),
              Ergebnis::Erfolg);
    // Track "Kaputt" lost its only point, so "Gut" becomes track 0.
    ASSERT_EQ(Tracks, 1);
    EXPECT_EQ(PunkteVon(0), 1);
    EXPECT_EQ(Punkte.Trackname(0), "Gut");
    // Nur "N"-Zeilen: nichts gelesen.
    EXPECT_EQ(Lesen("M DDD\r\nN  New Track Log Start - A,1\r\n"), Ergebnis::KeineDaten);
    EXPECT_EQ(Tracks, 0);
}

TEST_F(G7ToWin, DateienAndererProgramme) {
    // LF, Grad und Minuten, Fuß, cA/cB/cC/cD-Zeilen, Wegpunkt HAUS5.
    ASSERT_EQ(LesenDatei(std::string(PISTRANO_DATEN) + "/text/g7t_fremd_dmm.g7t"),
              Ergebnis::Erfolg);
    // The expectations below describe the contents of this data file, with altitudes given in
    // feet.
    ASSERT_EQ(AnzahlWege, 2);
    EXPECT_EQ(Wege[0].Name, "HAUS5");
    EXPECT_EQ(Wege[0].Beschreibung, "Haus am See");
    EXPECT_DOUBLE_EQ(Wege[0].Breitengrad, 49.125);
    // 1000 feet × 0.3048000000012192 = 304.8000000012192 m.
    EXPECT_DOUBLE_EQ(Wege[0].Hoehe, 304.8000000012192);
    EXPECT_EQ(Wege[1].Name, "Nordkap");
    EXPECT_EQ(Wege[1].Beschreibung, "Kap");
    EXPECT_DOUBLE_EQ(Wege[1].Hoehe, 30.5 * 0.3048000000012192);
    EXPECT_EQ(Wege[1].Datum, "01.06.2019");
    ASSERT_EQ(Tracks, 1);
    ASSERT_EQ(PunkteVon(0), 2);
    EXPECT_EQ(Punkte.Trackname(0), "Rund um den See");
    EXPECT_DOUBLE_EQ(Punkte[1].Hoehe, 1010 * 0.3048000000012192);
    EXPECT_EQ(Punkte[1].Uhrzeit, "17:15:45");
    // CR LF, Grad/Minuten/Sekunden, UTF-8-Umlaute, Name bis zum Komma.
    ASSERT_EQ(LesenDatei(std::string(PISTRANO_DATEN) + "/text/g7t_fremd_dms.txt"),
              Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 1);
    ASSERT_EQ(PunkteVon(0), 2);
    EXPECT_EQ(Punkte.Trackname(0), "S\xFC"
                                   "damerika");
    // Southern and western DMS coordinates come back negative: S33 30 1.8 gives -(33 + 30/60 +
    // 1.8/3600).
    EXPECT_DOUBLE_EQ(Punkte[1].Breitengrad, -(33 + 30 / 60.0 + 1.8 / 3600));
    EXPECT_DOUBLE_EQ(Punkte[1].Laengengrad, -(70 + 15 / 60.0 + 3.6 / 3600));
    // This file uses meters, so the altitude is taken exactly, with no conversion.
    EXPECT_EQ(Punkte[0].Hoehe, 2500.5);
    ASSERT_EQ(AnzahlWege, 1);
    EXPECT_EQ(Wege[0].Name, "Refugio");
    EXPECT_EQ(Wege[0].Beschreibung, "H\xFCtte mit 6 Betten");
    EXPECT_EQ(Wege[0].Hoehe, 2600);
}

TEST_F(G7ToWin, BeschaedigteDateien) {
    // An empty path gives KeineDaten, while a missing file gives NichtLesbar.
    EXPECT_EQ(K.G7ToWinTrackLesen(Punkte, Tracks, Wege, AnzahlWege, "", Vorhanden, Plaetze, 0),
              Ergebnis::KeineDaten);
    EXPECT_EQ(LesenDatei(Ordner / "fehlt.g7t"), Ergebnis::NichtLesbar);
    EXPECT_EQ(Lesen(""), Ergebnis::KeineDaten);
    EXPECT_EQ(Lesen("M DDD\r\nN  New Track Log Start - A,1\r\n"),
              Ergebnis::KeineDaten); // kein Punkt
    // Punkt is 13 characters. Adding 990 'x' makes a 1003-character line, which is still read. One
    // more character gives 1004, and the whole file is refused.
    const std::string Punkt = "T  N1.0 E1.0 ";
    EXPECT_EQ(Lesen("M DDD\r\n" + Punkt + std::string(1000 - Punkt.size() + 3, 'x')),
              Ergebnis::Erfolg);
    EXPECT_EQ(Lesen("M DDD\r\n" + Punkt + std::string(1000 - Punkt.size() + 4, 'x')),
              Ergebnis::KeineDaten);
    // A single overlong line after a valid point discards the whole read, and Tracks ends at 0.
    EXPECT_EQ(Lesen("M DDD\r\nT  N1.0 E1.0\r\n" + std::string(1001, 'x')), Ergebnis::KeineDaten);
    EXPECT_EQ(Tracks, 0);
    // A file of 3000 NUL bytes yields no data.
    EXPECT_EQ(Lesen(std::string(3000, '\0')), Ergebnis::KeineDaten);
}

// ---- Schreiben ----

TEST_F(G7ToWin, SchreiberByteGenau) {
    // The braces list longitude first, then latitude, as the written "N47.5000000 E011.2500000"
    // for {11.25, 47.5} shows.
    TRACKPUNKTLISTE L(3);
    L[0] = {11.25, 47.5, 1234.4, "01.08.2023", "10:00:00"};
    L[1] = {-0.5, -0.25, 0, "", ""};
    L[2] = {1, 2, HoeheUnbekannt, "", ""};
    // One track covering all three points, named "Tag 1".
    L.Tracktabelle = {{3, "Tag 1"}};
    WEGPUNKTLISTE W(2);
    W[0].Breitengrad = 47.5;
    W[0].Laengengrad = 11.25;
    W[0].Hoehe = 1234.4;
    W[0].Beschreibung = "Rast";
    W[1].Breitengrad = 1;
    W[1].Laengengrad = 2;
    W[1].Name = "Ohne";
    std::string Ziel = Ordner / "k.g7t";
    // The trailing braces are flags; here every one is set.
    ASSERT_EQ(K.G7ToWinTrackSchreiben(L, 1, W, 2, Ziel, {1, 1, 1}), Ergebnis::Erfolg);
    // Datum und Zeit braucht jede Zeile (heute und jetzt); eine unbekannte
    // Höhe steht als 1e25 da, 0 bleibt 0.
    const std::string OhneText(50, ' ');
    // A waypoint without a name gets WP000001, and its description is padded to 50 characters
    // (Rast plus 46 spaces). W[1]'s altitude, left unset, is written as 1e25, like HoeheUnbekannt.
    // Latitude uses two integer digits and longitude three.
    EXPECT_EQ(DateiInhalt(Ziel),
              "Version 2:G7T\r\n"
              "#Generated from Pistrano - https://www.kvex-software.de/pistrano, Date 17.05.2024, "
              "Time 09:30:05\r\n"
              "D WGS-84\r\n"
              "M DDD\r\n"
              "Z 0.000000\r\n"
              "A Meters ->Altitude/Depth units for this file\r\n"
              "! -r cblack -r tt -r sn\r\n"
              "! -w coblack -w ctblue -w sovs -w stvs -w ane\r\n"
              "! -t cblack -t wt -t sn\r\n"
              "! -p ly -p fn -p cblack -p wt -p ablack -p sn\r\n"
              "\r\n"
              "W  WP000001        N47.5000000 E011.2500000 Fri May 17 09:30:05 2024 Rast" +
                  std::string(46, ' ') +
                  " ^   18^Black       ^S+N^0\r\n"
                  "c5 1234.400000, 1e25, FF 00 00 00 00 00 00 FF FF FF FF FF FF FF FF FF FF FF "
                  "FF\r\n"
                  "c6 WP000001;;;;;108;\r\n"
                  "W  Ohne            N01.0000000 E002.0000000 Fri May 17 09:30:05 2024 " +
                  OhneText +
                  " ^   18^Black       ^S+N^0\r\n"
                  "c5 1e25, 1e25, FF 00 00 00 00 00 00 FF FF FF FF FF FF FF FF FF FF FF FF\r\n"
                  "c6 Ohne;;;;;108;\r\n"
                  "\r\n"
                  "N  New Track Log Start - Tag 1,Default Color,1\r\n"
                  "\r\n"
                  "T  N47.5000000 E011.2500000 Tue Aug 01 10:00:00 2023 ;1234.4000000;      1e25;  "
                  "M;\r\n"
                  "T  S00.2500000 W000.5000000 Fri May 17 09:30:05 2024 ;0;      1e25;  M;\r\n"
                  "T  N02.0000000 E001.0000000 Fri May 17 09:30:05 2024 ;1e25;      1e25;  M;\r\n");
}

// Empty track names are replaced by the file stem when there is one track, and by Track_1, Track_2
// when there are more.
TEST_F(G7ToWin, SchreiberNamenUndLeereTracks) {
    TRACKPUNKTLISTE L(2);
    L[0] = {8, 49, 0, "24.12.2013", "17:14:45"};
    L[1] = {8, 49, 0, "24.12.2013", "17:14:45"};
    L.Tracktabelle = {{1, ""}, {1, ""}};
    std::string Ziel = Ordner / "Tour.g7t";
    // Only one track is written here, so its empty name becomes the stem "Tour".
    ASSERT_EQ(K.G7ToWinTrackSchreiben(L, 1, {}, 0, Ziel, {1, 1, 1}), Ergebnis::Erfolg);
    EXPECT_NE(DateiInhalt(Ziel).find("N  New Track Log Start - Tour,Default Color,1\r\n"),
              std::string::npos);
    ASSERT_EQ(K.G7ToWinTrackSchreiben(L, 2, {}, 0, Ziel, {0, 0, 1}), Ergebnis::Erfolg);
    // Tour.g7t already exists, so the writer picks Tour_1.g7t and hands that name back through
    // Ziel.
    EXPECT_EQ(Ziel, Ordner / "Tour_1.g7t");
    std::string Inhalt = DateiInhalt(Ziel);
    EXPECT_NE(Inhalt.find("- Track_1,Default"), std::string::npos);
    EXPECT_NE(Inhalt.find("- Track_2,Default"), std::string::npos);
    // Ohne Datums- und Zeitkennung: heute, jetzt und der heutige Wochentag.
    EXPECT_NE(Inhalt.find("T  N49.0000000 E008.0000000 Fri May 17 09:30:05 2024 ;0;"),
              std::string::npos);
    // Ohne Track wird die Datei mit dem Kopf trotzdem geschrieben.
    Ziel = Ordner / "leer.g7t";
    // Empty lists still produce a file containing the header.
    EXPECT_EQ(K.G7ToWinTrackSchreiben({}, 0, {}, 0, Ziel, {}), Ergebnis::Erfolg);
    EXPECT_EQ(DateiInhalt(Ziel).substr(0, 15), "Version 2:G7T\r\n");
    Ziel = Ordner / "fehlt/x.g7t";
    // A missing target folder reports NichtLesbar.
    EXPECT_EQ(K.G7ToWinTrackSchreiben({}, 0, {}, 0, Ziel, {}), Ergebnis::NichtLesbar);
}

// Datum und Zeit der Punkte: jeder Text so, wie er dasteht; gilt er nicht
// als Datum, kommt der Wochentag von heute.
TEST_F(G7ToWin, SchreiberDatumUndZeitJedesPunkts) {
    // Date and time texts are copied as they stand. The weekday is derived only when the date is a
    // real calendar day: 29.02.2024 gives Thu, while 31.02 and month 13 take today's Fri. A date
    // shorter than expected ("1.1.13") is replaced by today and now altogether.
    const struct {
        const char *Datum, *Zeit, *Teil;
    } Faelle[] = {
        {"29.02.2024", "23:59:59", "Thu Feb 29 23:59:59 2024"},
        {"31.02.2024", "10:00:00", "Fri Feb 31 10:00:00 2024"}, // kein Kalendertag
        {"05.13.2024", "10:00:00", "Fri 13 05 10:00:00 2024"},  // kein Monat
        {"1.12.2013", "8:00:00+", "Sun Dec 1 8:00:00+ 2013"},   // nicht gepackt
        {"1.1.13", "7:00:00", "Fri May 17 09:30:05 2024"},      // zu kurz: heute und jetzt
    };
    TRACKPUNKTLISTE L;
    for (const auto& f : Faelle)
        L.push_back({8, 49, 0, f.Datum, f.Zeit});
    // A single track spanning every case point.
    L.Tracktabelle = {{std::int32_t(L.size()), "T"}};
    std::string Ziel = Ordner / "d.g7t";
    ASSERT_EQ(K.G7ToWinTrackSchreiben(L, 1, {}, 0, Ziel, {1, 1, 1}), Ergebnis::Erfolg);
    const std::string Inhalt = DateiInhalt(Ziel);
    for (const auto& f : Faelle)
        EXPECT_NE(Inhalt.find(std::string("E008.0000000 ") + f.Teil + " ;0;"), std::string::npos)
            << f.Datum << " " << f.Zeit;
}

// Points are written with seven decimals, hence the 0.5e-7 tolerance. Track names are cut at the
// first comma, and waypoint names and descriptions are cut to 15 and 50 characters.
TEST_F(G7ToWin, HinUndZurueck) {
    TRACKPUNKTLISTE L(5);
    L[0] = {11.123456789, 47.987654321, 523.25, "01.07.2023", "06:00:00"};
    L[1] = {11.1, 47.9, 600.125, "01.07.2023", "06:10:00"};
    L[2] = {-11.1, -47.9, -10, "29.02.2024", "23:59:59"};
    L[3] = {179.9999999, 0, 8848, "02.07.2023", "12:00:00"};
    L[4] = {1, 2, HoeheUnbekannt, "", ""};
    L.Tracktabelle = {{3, "Höllental"}, {2, "Rückweg, Teil 2"}};
    WEGPUNKTLISTE W(3);
    W[0] = {11.05, 47.42, 2962.5, "24.12.2013", "17:14:45", "Zugspitze", "", "Gipfel Süd"};
    W[1] = {11.0, -47.4, 0, "", "", "", std::string(60, 'b'), std::string(20, 'n')};
    W[2] = {11.0, 47.4, HoeheUnbekannt, "", "", "", "", "Ohne Hoehe"};
    std::string Ziel = Ordner / "rund.g7t";
    ASSERT_EQ(K.G7ToWinTrackSchreiben(L, 2, W, 3, Ziel, {1, 1, 1}), Ergebnis::Erfolg);
    ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(PunkteVon(0), 3);
    EXPECT_EQ(PunkteVon(1), 2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Punkte[i].Breitengrad, L[i].Breitengrad, 0.5e-7);
        EXPECT_NEAR(Punkte[i].Laengengrad, L[i].Laengengrad, 0.5e-7);
        EXPECT_PRED2(HoeheGleich, Punkte[i].Hoehe, L[i].Hoehe);
        // Ohne Datum und Zeit schreibt das Format heute und jetzt.
        EXPECT_EQ(Punkte[i].Datum, L[i].Datum.empty() ? "17.05.2024" : L[i].Datum);
        EXPECT_EQ(Punkte[i].Uhrzeit, L[i].Uhrzeit.empty() ? "09:30:05" : L[i].Uhrzeit);
    }
    EXPECT_EQ(Punkte.Trackname(0), "H\xF6llental"); // als Windows-1252 zurück
    EXPECT_EQ(Punkte.Trackname(1), "R\xFC"
                                   "ckweg"); // das Format endet den Namen am Komma
    ASSERT_EQ(AnzahlWege, 3);
    EXPECT_EQ(Wege[0].Name, "Gipfel S\xFC"
                            "d");
    EXPECT_EQ(Wege[0].Beschreibung, "Zugspitze");
    EXPECT_EQ(Wege[0].Hoehe, 2962.5);
    EXPECT_EQ(Wege[0].Datum, "24.12.2013");
    EXPECT_EQ(Wege[0].Uhrzeit, "17:14:45");
    EXPECT_EQ(Wege[1].Name, std::string(15, 'n'));
    EXPECT_EQ(Wege[1].Beschreibung, std::string(50, 'b'));
    EXPECT_DOUBLE_EQ(Wege[1].Breitengrad, -47.4);
    EXPECT_EQ(Wege[1].Datum, "17.05.2024");
    EXPECT_EQ(Wege[1].Hoehe, 0);
    EXPECT_FALSE(HoeheBekannt(Wege[2].Hoehe));
}

// Reads an example file, then has the command-line program convert a copy to G7T and to the format
// read by Pcx5TrackLesen. The counts, the point numbers per track and the first track name must
// survive both conversions.
TEST_F(G7ToWin, BeispieldateiUeberPistranoCli) {
    std::string Kopie = Ordner / "karwendel.g7t";
    DateiAnlegen(Kopie, DateiInhalt(std::string(PISTRANO_BEISPIELE) + "/karwendel.g7t"));
    ASSERT_EQ(LesenDatei(Kopie), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_GT(AnzahlWege, 0);
    const std::int32_t Wege0 = AnzahlWege, n0 = PunkteVon(0), n1 = PunkteVon(1);
    const std::string Name0 = Punkte.Trackname(0);
    for (std::string Schalter : {"/G7T", "/GAR"}) {
        // Paths are single-quoted for the shell. The program's standard output, the path of the
        // file it wrote, goes to aus.txt.
        std::string Befehl = std::string(PISTRANO_CLI) + " '" + Kopie + "' " + Schalter + " > '" +
                             (Ordner / "aus.txt") + "'";
        ASSERT_EQ(std::system(Befehl.c_str()), 0);
        std::string Ziel = DateiInhalt(Ordner / "aus.txt");
        ASSERT_FALSE(Ziel.empty());
        // Drops the line end after the printed path.
        Ziel.pop_back();
        Ergebnis r = Schalter == "/G7T" ? LesenDatei(Ziel)
                                        : K.Pcx5TrackLesen(Punkte, Tracks, Wege, AnzahlWege, Ziel,
                                                           Vorhanden, Plaetze, 0);
        ASSERT_EQ(r, Ergebnis::Erfolg) << Schalter;
        EXPECT_EQ(Tracks, 2);
        EXPECT_EQ(PunkteVon(0), n0);
        EXPECT_EQ(PunkteVon(1), n1);
        EXPECT_EQ(AnzahlWege, Wege0);
        EXPECT_EQ(Punkte.Trackname(0), Name0);
    }
}

} // namespace
