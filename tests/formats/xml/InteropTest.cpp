// Gegenprobe mit gpsbabel: was wir schreiben, liest gpsbabel mit denselben
// Punkten und Namen, und was gpsbabel schreibt, lesen wir ebenso.
#include "XmlLeser.h"
#include "core/Zeichensatz.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Fixture for the gpsbabel round trips: it skips each test when gpsbabel cannot be run, and
// otherwise fills P, T, W and nW with the sample data that every test writes and later compares
// against.
class Interop : public XMLTEST {
protected:
    void SetUp() override {
        XMLTEST::SetUp();
        // The skip comes after XMLTEST::SetUp so the base fixture is set up either way;
        // std::system returns nonzero when the shell cannot find or run gpsbabel.
        if (std::system("gpsbabel -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "gpsbabel fehlt";
        Beispieldaten(P, T, W, nW);
    }
    // gpsbabel mit festen Argumenten; die Dateinamen liegen im Testordner.
    void Babel(const std::string& Ein, const std::string& Quelle, const std::string& Aus,
               const std::string& Ziel) {
        // -w and -t carry both waypoints and tracks; the single quotes keep paths with spaces as
        // one shell word, and 2>&1 puts gpsbabel's complaints into the test output.
        std::string Befehl = "gpsbabel -w -t -i " + Ein + " -f '" + Quelle + "' -o " + Aus +
                             " -F '" + Ziel + "' 2>&1";
        // A failing ASSERT here ends only Babel, not the calling test, so the next read step is
        // what reports the missing output.
        ASSERT_EQ(std::system(Befehl.c_str()), 0) << Befehl;
    }
    // Vergleicht die gelesenen Tracks mit den Beispieldaten.
    void TracksPruefen(double Genauigkeit, bool Zeiten, bool Namen, double Hoehen = 0.001,
                       std::int32_t TracksInDatei = 2) {
        // Points are compared by index, so the reader must return the tracks in their written
        // order; TracksInDatei allows files holding more tracks than the two sample tracks, of
        // which only the first two are checked.
        ASSERT_EQ(Tracks, TracksInDatei);
        ASSERT_EQ(Laenge(0), 3);
        ASSERT_EQ(Laenge(1), 2);
        for (std::size_t i = 0; i < P.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(Punkte[i].Breitengrad, P[i].Breitengrad, Genauigkeit);
            EXPECT_NEAR(Punkte[i].Laengengrad, P[i].Laengengrad, Genauigkeit);
            // Heights get their own tolerance: TCX carries one decimal, so those cases pass 0.051
            // instead of 0.001.
            EXPECT_NEAR(Punkte[i].Hoehe, P[i].Hoehe, Hoehen);
            if (Zeiten) {
                EXPECT_EQ(Punkte[i].Datum, P[i].Datum);
                EXPECT_EQ(Punkte[i].Uhrzeit, P[i].Uhrzeit);
            }
        }
        for (int k = 0; Namen && k < 2; ++k)
            EXPECT_EQ(Name(k), P.Trackname(std::size_t(k))) << k;
    }
    // Only names and coordinates are compared here; heights, times and comments are checked where
    // a format keeps them.
    void WegpunktePruefen(double Genauigkeit) {
        ASSERT_EQ(AnzahlWege, nW);
        for (std::size_t i = 0; i < W.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Wege[i].Name, W[i].Name);
            EXPECT_NEAR(Wege[i].Breitengrad, W[i].Breitengrad, Genauigkeit);
            EXPECT_NEAR(Wege[i].Laengengrad, W[i].Laengengrad, Genauigkeit);
        }
    }
    TRACKPUNKTLISTE P;
    WEGPUNKTLISTE W;
    std::int32_t T = 0, nW = 0;
};

TEST_F(Interop, GpsbabelLiestUnserGpx) {
    std::string Unser = Ordner / "unser.gpx", Ihr = Ordner / "ihr.gpx";
    // VORHANDEN{1, 1, 1} writes heights, times and dates, so gpsbabel gets everything
    // TracksPruefen later compares.
    ASSERT_EQ(K.GpxTrackSchreiben(P, T, W, nW, Unser, VORHANDEN{1, 1, 1}), Ergebnis::Erfolg);
    Babel("gpx", Unser, "gpx", Ihr);
    // gpsbabel schreibt UTF-8 und maskiert selbst: "Müller &amp; Söhne".
    std::string Inhalt = DateiInhalt(Ihr);
    // The sample names are Windows-1252 bytes; converting the expected text to UTF-8 lets it match
    // what gpsbabel writes, e.g. \xFC becomes the two-byte ü.
    EXPECT_NE(Inhalt.find(Win1252ZuUtf8("M\xFCller &amp; S\xF6hne")), std::string::npos);
    EXPECT_NE(Inhalt.find(Win1252ZuUtf8("Reintalangerh\xFCtte")), std::string::npos);
    EXPECT_NE(Inhalt.find(Win1252ZuUtf8("Eintritt 7\x80")), std::string::npos);
    ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::GpxTrackLesen, Ihr), Ergebnis::Erfolg);
    TracksPruefen(1e-7, true, true);
    WegpunktePruefen(1e-7);
    // The comment is checked only in this GPX round trip.
    EXPECT_EQ(Wege[0].Kommentar, W[0].Kommentar);
}

TEST_F(Interop, GpsbabelLiestUnserKml) {
    std::string Unser = Ordner / "unser.kml", Ihr = Ordner / "ihr.gpx";
    // The 0 selects plain KML; the same call with 1 writes KMZ.
    ASSERT_EQ(K.KmlTrackSchreiben(P, T, W, nW, Unser, 0, VORHANDEN{1, 1, 1}), Ergebnis::Erfolg);
    Babel("kml", Unser, "gpx", Ihr);
    EXPECT_NE(DateiInhalt(Ihr).find(Win1252ZuUtf8("M\xFCller &amp; S\xF6hne")), std::string::npos);
    ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::GpxTrackLesen, Ihr), Ergebnis::Erfolg);
    // Times are not compared because the KML written here does not bring them back through
    // gpsbabel.
    TracksPruefen(1e-7, false, true);
    WegpunktePruefen(1e-7);
}

TEST_F(Interop, WirLesenWasGpsbabelSchreibt) {
    std::string Quelle = Ordner / "quelle.gpx";
    ASSERT_EQ(K.GpxTrackSchreiben(P, T, W, nW, Quelle, VORHANDEN{1, 1, 1}), Ergebnis::Erfolg);
    struct {
        const char* Format;
        const char* Datei;
        TRACKLESER Leser;
        double Genauigkeit;  // gpsbabel schreibt KML mit 6 Nachkommastellen
        bool Namen;          // Kursnamen kürzt gpsbabel auf 15 Zeichen
        double Hoehen;       // TCX-Höhen schreibt gpsbabel mit einer Nachkommastelle
        std::int32_t Tracks; // KML: jeder Track als gx:Track und noch einmal als LineString
    } Faelle[] = {
        {"gpx", "b.gpx", &TRACKKONVERTIERUNG::GpxTrackLesen, 1e-7, true, 0.001, 2},
        {"kml,track=1,points=0", "b.kml", &TRACKKONVERTIERUNG::KmlTrackLesen, 1e-6, true, 0.001, 4},
        {"gtrnctr,course=1", "b.crs", &TRACKKONVERTIERUNG::CrsTcxTrackLesen, 1e-7, false, 0.051, 2},
        {"gtrnctr", "b.tcx", &TRACKKONVERTIERUNG::CrsTcxTrackLesen, 1e-7, false, 0.051, 2},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Format);
        Babel("gpx", Quelle, f.Format, Ordner / f.Datei);
        ASSERT_EQ(LesenDatei(f.Leser, Ordner / f.Datei), Ergebnis::Erfolg);
        TracksPruefen(f.Genauigkeit, true, f.Namen, f.Hoehen, f.Tracks);
        // Each of the three presence flags must be set, so every format has to carry height, time
        // and date.
        EXPECT_EQ(Vorhanden.HoeheVorhanden + Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden,
                  3);
        // CRS and TCX cases skip the waypoint check, so only GPX and KML are held to it.
        if (f.Leser != &TRACKKONVERTIERUNG::CrsTcxTrackLesen) WegpunktePruefen(f.Genauigkeit);
    }
}

// Puls, Kadenz und Temperatur unseres GPX liest gpsbabel zurück (unicsv
// zeigt sie), ebenso die Millisekunden; was gpsbabel daraus als GPX schreibt,
// liefert uns dieselben Werte und Segmente.
TEST_F(Interop, GpsbabelLiestUnsereMesswerte) {
    // One track of three points with a segment starting at index 2; the third point is ten minutes
    // later.
    TRACKPUNKTLISTE M = Liste({Punkt(47.5, 11, 500, "01.02.2024", "04:05:06"),
                               Punkt(47.6, 11.1, 501, "01.02.2024", "04:05:07"),
                               Punkt(47.7, 11.2, 502, "01.02.2024", "04:15:00")},
                              {{3, "Runde", {2}}});
    // Eine 0 hält gpsbabel für "kein Wert": die Werte hier sind alle größer.
    const std::uint16_t Puls[] = {142, KanalUnbekannt, 61}, Kadenz[] = {88, 90, KanalUnbekannt};
    const float Temperatur[] = {21.5f, -3, MesswertUnbekannt};
    for (std::size_t i = 0; i < 3; ++i) {
        M.Kanalwert(M.Kanaele.Puls, i) = Puls[i];
        M.Kanalwert(M.Kanaele.Kadenz, i) = Kadenz[i];
        M.Kanalwert(M.Kanaele.Temperatur, i) = Temperatur[i];
        // Power is written but neither the CSV nor the reread checks it.
        M.Kanalwert(M.Kanaele.Leistung, i) = std::uint16_t(200 + i);
    }
    // Only point 0 gets milliseconds, which is why its CSV time ends in .250.
    M.Kanalwert(M.Kanaele.Millisekunden, 0) = 250;
    WEGPUNKTLISTE Keine;
    std::string Unser = Ordner / "messwerte.gpx", Csv = Ordner / "ihr.csv",
                Ihr = Ordner / "ihr.gpx";
    ASSERT_EQ(K.GpxTrackSchreiben(M, 1, Keine, 0, Unser, VORHANDEN{1, 1, 1}), Ergebnis::Erfolg);
    Babel("gpx", Unser, "unicsv", Csv);
    std::istringstream Zeilen(DateiInhalt(Csv));
    std::vector<std::vector<std::string>> Tabelle;
    // Split unicsv into rows of fields, dropping a trailing CR from CRLF line ends.
    for (std::string z; std::getline(Zeilen, z);) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        std::vector<std::string> Felder;
        std::istringstream f(z);
        for (std::string Feld; std::getline(f, Feld, ',');)
            Felder.push_back(Feld);
        // getline yields no field after a final comma, so "142,," would give only 142 and one
        // empty field without this extra empty field.
        if (!z.empty() && z.back() == ',') Felder.emplace_back();
        Tabelle.push_back(Felder);
    }
    // A header row plus one row per point.
    ASSERT_EQ(Tabelle.size(), 4u) << DateiInhalt(Csv);
    // Returns the named column of the three data rows, with "" for short rows; an unknown header
    // fails the check and yields an empty vector.
    auto Spalte = [&](const std::string& Name) {
        const auto& Kopf = Tabelle[0];
        const auto s = std::find(Kopf.begin(), Kopf.end(), Name);
        EXPECT_NE(s, Kopf.end()) << Name;
        std::vector<std::string> Werte;
        for (std::size_t z = 1; s != Kopf.end() && z < Tabelle.size(); ++z) {
            const std::size_t k = std::size_t(s - Kopf.begin());
            Werte.push_back(k < Tabelle[z].size() ? Tabelle[z][k] : "");
        }
        return Werte;
    };
    using W = std::vector<std::string>;
    EXPECT_EQ(Spalte("Heartrate"), (W{"142", "", "61"}));
    EXPECT_EQ(Spalte("Cadence"), (W{"88", "90", ""}));
    // gpsbabel prints temperatures with three decimals.
    EXPECT_EQ(Spalte("Temperature"), (W{"21.500", "-3.000", ""}));
    EXPECT_EQ(Spalte("Time"), (W{"04:05:06.250", "04:05:07", "04:15:00"}));

    // Second pass: gpsbabel's own GPX must bring the same channels and segments back to our
    // reader.
    Babel("gpx", Unser, "gpx", Ihr);
    ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::GpxTrackLesen, Ihr), Ergebnis::Erfolg);
    ASSERT_EQ(Punkte.size(), 3u);
    // The segment start at index 2 has to survive the gpsbabel round trip.
    EXPECT_EQ(Punkte.Tracktabelle[0].Segmentanfaenge, std::vector<std::int32_t>{2});
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Punkte.Kanaele.Puls.at(i), Puls[i]);
        EXPECT_EQ(Punkte.Kanaele.Kadenz.at(i), Kadenz[i]);
        // An unknown temperature cannot be compared with ==, so only whether each value is known
        // is compared, and the value itself only when known.
        EXPECT_EQ(KanalBekannt(Punkte.Kanaele.Temperatur.at(i)), KanalBekannt(Temperatur[i]));
        if (KanalBekannt(Temperatur[i])) {
            EXPECT_EQ(Punkte.Kanaele.Temperatur[i], Temperatur[i]);
        }
        EXPECT_EQ(Punkte.Kanaele.Millisekunden.at(i), i == 0 ? 250 : KanalUnbekannt);
    }
}

} // namespace
