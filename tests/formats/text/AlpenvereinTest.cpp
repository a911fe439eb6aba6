/*
 * Tests the reader and writer of a plain text track format that has one "latitude,longitude" line
 * per point. Each fixture helper writes the given text to a file in the test folder and reads it
 * into the point, track and waypoint lists inherited from LINIENTEST; Gelesen() then gives the
 * number of points read. The tests cover line parsing, line endings and blank lines, failure
 * results, the writer's split of tracks into numbered files at seven decimals, and an exchange
 * with the external gpsbabel tool, which must be callable from the shell.
 */
#include "LinienHilfen.h"
#include "core/Fehler.h"

namespace {

class Alpenverein : public LINIENTEST {
protected:
    // The text always goes through a real file named a.tk, so every case uses the same read path
    // as a file from disk.
    Ergebnis Lesen(const std::string& Inhalt) { return LesenDatei(Datei("a.tk", Inhalt)); }
    Ergebnis LesenDatei(const std::string& Name) {
        // Vorhanden receives the flags for time, date and height; the table test below expects
        // this format to leave all three at zero.
        return K.AlpenvereinLesen(Punkte, Tracks, Wege, AnzahlWege, Name, Vorhanden, Plaetze, 0);
    }
};

TEST_F(Alpenverein, ZeilenAlsTabelle) {
    struct FALL {
        const char* Zeile;
        double B, L;
    } Faelle[] = {
        {"47.1234567,11.7654321", 47.1234567, 11.7654321},
        {"47,1234567", 47, 1234567}, // das Komma trennt immer; kein Bereich wird geprüft
        {" 47.1 , 11.2 ", 47.1, 11.2},
        {"47.1, 11.2,523", 47.1, 11.2}, // dritte Spalte übergangen
        {"-33.5,-70.25", -33.5, -70.25},
    };
    for (const auto& f : Faelle) {
        // The CRLF is appended here so the table rows hold only the line content; the row text is
        // streamed into failure messages to name the failing case.
        ASSERT_EQ(Lesen(std::string(f.Zeile) + "\r\n"), Ergebnis::Erfolg) << f.Zeile;
        ASSERT_EQ(Gelesen(), 1);
        EXPECT_EQ(Punkte[0].Breitengrad, f.B) << f.Zeile;
        EXPECT_EQ(Punkte[0].Laengengrad, f.L) << f.Zeile;
        // Summing the three flags checks in one assertion that none was set.
        EXPECT_EQ(Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden + Vorhanden.HoeheVorhanden,
                  0);
    }
}

TEST_F(Alpenverein, LeerzeilenUndZeilenenden) {
    // Leere Zeilen, auch am Ende, und eine letzte Zeile ohne Zeilenende.
    ASSERT_EQ(Lesen("47.1,11.1\r\n\r\n47.2,11.2\n47.3,11.3\r47.4,11.4\r\n\r\n"), Ergebnis::Erfolg);
    // Five line breaks give four points: CRLF, a lone LF and a lone CR each end a line, and empty
    // lines, including those at the end, are skipped.
    EXPECT_EQ(Gelesen(), 4);
    ASSERT_EQ(Lesen("47.1,11.1\n47.2,11.2"), Ergebnis::Erfolg);
    EXPECT_EQ(Gelesen(), 2);
    EXPECT_EQ(Punkte[1].Laengengrad, 11.2);
    // The whole file forms one track and produces no waypoints.
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(AnzahlWege, 0);
}

TEST_F(Alpenverein, FehlerDerDatei) {
    // A missing file yields NichtLesbar, which differs from KeineDaten for a file with no usable
    // lines.
    EXPECT_EQ(LesenDatei(Ordner / "fehlt.tk"), Ergebnis::NichtLesbar);
    EXPECT_EQ(Lesen(""), Ergebnis::KeineDaten);
    EXPECT_EQ(Lesen("\r\n \r\n"), Ergebnis::KeineDaten);
    // A 256-digit field in either column yields KeineDaten, not a conversion error.
    EXPECT_EQ(Lesen("47.1," + std::string(256, '1') + "\r\n"), Ergebnis::KeineDaten);
    EXPECT_EQ(Lesen(std::string(256, '1') + ",11\r\n"), Ergebnis::KeineDaten);
    // A wrong separator, a non-number or an empty second field throws EKonvertierungsfehler
    // instead of returning a result code.
    for (const char* Kaputt : {"47.1;11.2\r\n", "abc,11\r\n", "47.1,\r\n"})
        EXPECT_THROW(Lesen(Kaputt), EKonvertierungsfehler) << Kaputt;
}

TEST_F(Alpenverein, SchreiberUndHinUndZurueck) {
    // Tracktabelle {{3,""},{1,""}} splits the four points into a track of three and a track of
    // one, so the writer produces two files.
    TRACKPUNKTLISTE L = Track({Punkt(47.5, 11.25), Punkt(-33.123456789, -70.98765432109),
                               Punkt(0.00000004, 179.99999996), Punkt(47.1234567, 11.7654321)});
    L.Tracktabelle = {{3, ""}, {1, ""}};
    std::string Ziel = Ordner / "Tour.tk";
    // Ziel is in and out: after the call it names the last file written. The flags are passed, but
    // only coordinates are written.
    ASSERT_EQ(K.AlpenvereinSchreiben(L, 2, {}, 0, Ziel, {1, 1, 1}), Ergebnis::Erfolg);
    EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{"Tour.tk", "Tour_1.tk"}));
    EXPECT_EQ(Ziel, Ordner / "Tour_1.tk");
    // Rounding to seven decimals: -33.123456789 becomes -33.1234568, and 179.99999996 rounds up to
    // 180.0000000.
    EXPECT_EQ(DateiInhalt(Ordner / "Tour.tk"), "47.5000000,11.2500000\r\n"
                                               "-33.1234568,-70.9876543\r\n"
                                               "0.0000000,180.0000000\r\n");
    EXPECT_EQ(DateiInhalt(Ordner / "Tour_1.tk"), "47.1234567,11.7654321\r\n");
    ASSERT_EQ(LesenDatei(Ordner / "Tour.tk"), Ergebnis::Erfolg);
    ASSERT_EQ(Gelesen(), 3);
    for (std::size_t i = 0; i < 3; ++i) {
        // 5e-8 is half a unit in the seventh decimal, the most that rounding can move a value.
        EXPECT_NEAR(Punkte[i].Breitengrad, L[i].Breitengrad, 5e-8);
        EXPECT_NEAR(Punkte[i].Laengengrad, L[i].Laengengrad, 5e-8);
    }
    // Ein vorhandenes Ziel bleibt unberührt.
    Ziel = Ordner / "Tour.tk";
    // Tour.tk and Tour_1.tk already exist, so a single track goes to Tour_2.tk.
    ASSERT_EQ(K.AlpenvereinSchreiben(L, 1, {}, 0, Ziel, {}), Ergebnis::Erfolg);
    EXPECT_EQ(Ziel, Ordner / "Tour_2.tk");
    Ziel = Ordner / "fehlt/Tour.tk";
    EXPECT_EQ(K.AlpenvereinSchreiben(L, 1, {}, 0, Ziel, {}), Ergebnis::NichtLesbar);
}

// gpsbabels kompass_tk ist dasselbe Format: beide lesen einander.
TEST_F(Alpenverein, GpsbabelKompassTk) {
    std::string Gpx = Datei("t.gpx", "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" "
                                     "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>"
                                     "<trkpt lat=\"47.4211234\" lon=\"10.9854321\"/>"
                                     "<trkpt lat=\"-33.5\" lon=\"-70.25\"/>"
                                     "<trkpt lat=\"35.6585810\" lon=\"139.6697876\"/>"
                                     "</trkseg></trk></gpx>");
    std::string Seins = Ordner / "seins.tk";
    // The test fails unless gpsbabel exits with 0.
    ASSERT_EQ(std::system(
                  ("gpsbabel -t -i gpx -f '" + Gpx + "' -o kompass_tk -F '" + Seins + "'").c_str()),
              0);
    ASSERT_EQ(LesenDatei(Seins), Ergebnis::Erfolg) << DateiInhalt(Seins);
    ASSERT_EQ(Gelesen(), 3);
    // The tight 1e-9 tolerance requires gpsbabel's seven-decimal output to be read back exactly as
    // written.
    EXPECT_NEAR(Punkte[0].Breitengrad, 47.4211234, 1e-9);
    EXPECT_NEAR(Punkte[0].Laengengrad, 10.9854321, 1e-9);
    EXPECT_NEAR(Punkte[1].Laengengrad, -70.25, 1e-9);
    EXPECT_NEAR(Punkte[2].Laengengrad, 139.6697876, 1e-9);

    // gpsbabel liest unsere Datei und schreibt sie Zeichen für Zeichen gleich
    // wieder (bis auf die Zeilenenden).
    std::string Unseres = Ordner / "unseres.tk", Zurueck = Ordner / "zurueck.tk";
    ASSERT_EQ(K.AlpenvereinSchreiben(Punkte, 1, {}, 0, Unseres, {}), Ergebnis::Erfolg);
    ASSERT_EQ(std::system(("gpsbabel -t -i kompass_tk -f '" + Unseres + "' -o kompass_tk -F '" +
                           Zurueck + "'")
                              .c_str()),
              0);
    std::string Erwartet;
    // Carriage returns are removed because gpsbabel writes LF line endings; otherwise the
    // comparison below could not match.
    for (char c : DateiInhalt(Unseres))
        if (c != '\r') Erwartet += c;
    EXPECT_EQ(Erwartet, "47.4211234,10.9854321\n-33.5000000,-70.2500000\n35.6585810,139.6697876\n");
    // Equality means gpsbabel reproduced every number of our file character for character.
    EXPECT_EQ(DateiInhalt(Zurueck), Erwartet);
}

} // namespace
