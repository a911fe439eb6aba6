/*
 * Tests the track conversion class and its helpers: result reporting, the track table kept beside
 * the point list, and removal of points and waypoints outside ±90°/±180° with the table kept
 * consistent. It also covers the out-of-range notice, UTF-8 umlaut conversion, character
 * stripping, file-name numbering, creating targets without overwriting, and block reading. Each
 * fixture test gets a recording sink whose Gezeigt collects shown messages and whose Erzeugt
 * collects created files, a converter built on that sink, and a temporary folder. TracksBauen and
 * TracksLesen turn a plain list of named tracks into a point list with table and back, so removal
 * cases are written as before and after tables.
 */
#include "core/Trackkonvertierung.h"
#include "Hilfen.h"
#include "core/Dateien.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

class Trackkonvertierung : public ::testing::Test {
protected:
    AUFZEICHNUNG Senke;
    // Members are initialised in declaration order, so Senke exists before K is built from it.
    TRACKKONVERTIERUNG K{Senke};
    TEMPORDNER Ordner;
};

// Gemeldet wird jeder Fehler der Datei, eine Ablehnung nicht; Testausgaben
// nennen das Ergebnis beim Namen.
TEST(Ergebnisse, MeldenUndNamen) {
    const struct {
        Ergebnis Wert;
        bool Melden;
        const char* Name;
    } Faelle[] = {
        {Ergebnis::Erfolg, false, "Erfolg"},
        {Ergebnis::NichtLesbar, true, "NichtLesbar"},
        {Ergebnis::KeineDaten, true, "KeineDaten"},
        {Ergebnis::UngueltigerWert, true, "UngueltigerWert"},
        {Ergebnis::Abgelehnt, false, "Abgelehnt"},
    };
    for (const auto& f : Faelle) {
        // Only Erfolg and Abgelehnt are not reported to the user.
        EXPECT_EQ(FehlerMelden(f.Wert), f.Melden) << f.Name;
        EXPECT_EQ(::testing::PrintToString(f.Wert), f.Name);
    }
}

TEST_F(Trackkonvertierung, TracktabelleNebenDenPunkten) {
    // Hin mit 3 Punkten, Rück mit 2; hinter der Tabelle 0 Punkte, kein Name.
    TRACKPUNKTLISTE L(5);
    L.Track(0) = {3, "Hin"};
    L.Track(1) = {2, "R\xFC"
                     "ck"};
    // Sections follow the table in order: track 0 covers points 0 to 2, track 1 starts where it
    // ends, at 3.
    auto A = TrackabschnitteErmitteln(L, 2);
    ASSERT_EQ(A.size(), 2u);
    EXPECT_EQ(A[0].Anfang, 0u);
    EXPECT_EQ(A[0].Anzahl, 3u);
    EXPECT_EQ(A[1].Anfang, 3u);
    EXPECT_EQ(A[1].Anzahl, 2u);
    EXPECT_EQ(L.Trackname(1), "R\xFC"
                              "ck");
    // Asking past the table gives 0 points and an empty name without growing the table, which
    // stays at two entries.
    EXPECT_EQ(L.AnzahlTrackpunkte(2), 0);
    EXPECT_EQ(L.Trackname(2), "");
    EXPECT_EQ(L.Tracktabelle.size(), 2u);
    L.clear(); // leert Punkte und Tabelle
    EXPECT_TRUE(L.empty());
    EXPECT_TRUE(L.Tracktabelle.empty());
}

TEST_F(Trackkonvertierung, AbschnitteReichenNieUeberDasListenende) {
    TRACKPUNKTLISTE L(4);
    L.Track(0).AnzahlTrackpunkte = 3;
    L.Track(1).AnzahlTrackpunkte = 5; // mehr, als die Liste hält
    L.Track(2).AnzahlTrackpunkte = -2;
    // Sections are cut at the list end: track 1 asks for 5 but only point 3 is left, a negative
    // count gives 0, and tracks beyond the table are empty; T = 0 gives no sections.
    auto A = TrackabschnitteErmitteln(L, 6);
    ASSERT_EQ(A.size(), 6u);
    EXPECT_EQ(A[1].Anfang, 3u);
    EXPECT_EQ(A[1].Anzahl, 1u);
    for (std::size_t k = 2; k < 6; ++k)
        EXPECT_EQ(A[k].Anzahl, 0u);
    EXPECT_TRUE(TrackabschnitteErmitteln(L, 0).empty());
}

TEST_F(Trackkonvertierung, AnhaengenWaechstUmGenauEinenLeerenDatensatz) {
    TRACKPUNKTLISTE L(2);
    L[1].Breitengrad = 5;
    // Returns the new size; the added record has latitude 0, unknown height and empty date and
    // time, whatever the records before it hold.
    EXPECT_EQ(K.TrackpunktAnhaengen(L), 3);
    EXPECT_EQ(L[2].Breitengrad, 0);
    EXPECT_FALSE(HoeheBekannt(L[2].Hoehe));
    EXPECT_TRUE(L[2].Datum.empty() && L[2].Uhrzeit.empty());
    WEGPUNKTLISTE W;
    EXPECT_EQ(K.WegpunktAnhaengen(W), 1);
    EXPECT_TRUE(W[0].Name.empty());
}

// Tracks als Namen und Punkte (Breite, Länge); gebaut und gelesen über die
// Tracktabelle, wie ein Leser sie hinterlässt.
struct TRACK {
    std::string Name;
    std::vector<std::pair<double, double>> Punkte;
    // Defaulted equality plus PrintTo let EXPECT_EQ compare whole tracks and print names and
    // points on failure.
    bool operator==(const TRACK&) const = default;
};
void PrintTo(const TRACK& t, std::ostream* o) {
    *o << "{" << t.Name << ":";
    for (auto [b, l] : t.Punkte)
        *o << " " << b << "/" << l;
    *o << "}";
}

TRACKPUNKTLISTE TracksBauen(const std::vector<TRACK>& Tracks) {
    TRACKPUNKTLISTE L;
    for (const TRACK& t : Tracks) {
        for (auto [b, l] : t.Punkte) {
            KOORDINATEN p;
            p.Breitengrad = b;
            p.Laengengrad = l;
            p.Datum = "01.06.2024";
            p.Uhrzeit = "7:00"; // nicht packbar: der Text wandert mit
            L.push_back(p);
        }
        L.Tracktabelle.push_back({std::int32_t(t.Punkte.size()), t.Name});
    }
    return L;
}

std::vector<TRACK> TracksLesen(const TRACKPUNKTLISTE& L, std::int32_t T) {
    std::vector<TRACK> v;
    for (const TRACKABSCHNITT& a : TrackabschnitteErmitteln(L, T)) {
        TRACK t;
        // The name comes from the table entry with the same index; an empty section is named "?",
        // which no expected result contains, so a leftover empty track among the first T fails.
        t.Name = a.Anzahl > 0 ? L.Trackname(v.size()) : "?";
        for (std::size_t i = a.Anfang; i < a.Anfang + a.Anzahl; ++i) {
            t.Punkte.emplace_back(L[i].Breitengrad, L[i].Laengengrad);
            // der ganze Punkt ist mitgewandert
            EXPECT_EQ(L[i].Datum.Text(), "01.06.2024");
            EXPECT_EQ(L[i].Uhrzeit.Text(), "7:00");
        }
        v.push_back(t);
    }
    return v;
}

TEST_F(Trackkonvertierung, PunkteAusserhalbEntfernen) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    struct FALL {
        const char* Was;
        std::vector<TRACK> Ein, Aus;
        std::int64_t Entfernt;
    } Faelle[] = {
        {"alles im Bereich, auch die Ränder",
         {{"A", {{90, 180}, {-90, -180}, {0, 0}}}, {"B", {{47.5, 11.25}}}},
         {{"A", {{90, 180}, {-90, -180}, {0, 0}}}, {"B", {{47.5, 11.25}}}},
         0},
        {"erster Punkt weg: der Name wandert",
         {{"A", {{95, 11}, {47, 11}, {48, 11}}}, {"B", {{49, 11}}}},
         {{"A", {{47, 11}, {48, 11}}}, {"B", {{49, 11}}}},
         1},
        {"die ersten beiden weg",
         {{"A", {{-90.000001, 11}, {47, 180.5}, {48, 11}}}},
         {{"A", {{48, 11}}}},
         2},
        {"mittlere und letzte Punkte, spätere Tracks rücken nach",
         {{"A", {{47, 11}, {47, -181}, {48, 11}}}, {"B", {{49, 11}, {49, 200}}}, {"C", {{50, 1}}}},
         {{"A", {{47, 11}, {48, 11}}}, {"B", {{49, 11}}}, {"C", {{50, 1}}}},
         2},
        {"ein ganzer Track fällt samt Name weg",
         {{"A", {{47, 11}}}, {"B", {{91, 11}, {92, 11}}}, {"C", {{50, 1}, {51, 1}}}},
         {{"A", {{47, 11}}}, {"C", {{50, 1}, {51, 1}}}},
         2},
        {"der erste Track fällt weg", {{"A", {{NaN, 11}}}, {"", {{50, 1}}}}, {{"", {{50, 1}}}}, 1},
        {"NaN und Unendlich",
         {{"A", {{47, NaN}, {Inf, 11}, {-Inf, 11}, {47, -Inf}, {47, 11}}}},
         {{"A", {{47, 11}}}},
         4},
        {"leere Tracks des Lesers fallen weg, ohne Zählung",
         {{"A", {}}, {"B", {{47, 11}}}, {"C", {}}, {"D", {{48, 11}}}, {"E", {}}},
         {{"B", {{47, 11}}}, {"D", {{48, 11}}}},
         0},
        {"alles weg", {{"A", {{95, 0}}}, {"B", {{0, 195}}}}, {}, 2},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Was);
        TRACKPUNKTLISTE L = TracksBauen(f.Ein);
        std::int32_t T = std::int32_t(f.Ein.size()), W = 0;
        WEGPUNKTLISTE Wege;
        // The return value counts removed points only; empty tracks vanish without being counted,
        // and T drops to the number of tracks left.
        EXPECT_EQ(K.PunkteAusserhalbEntfernen(L, T, Wege, W), f.Entfernt);
        EXPECT_EQ(TracksLesen(L, T), f.Aus);
        // Entfernte Punkte verlassen die Liste; hinter den übrigen Tracks
        // bleiben leere Einträge.
        std::size_t Gesamt = 0;
        for (const TRACK& t : f.Aus)
            Gesamt += t.Punkte.size();
        EXPECT_EQ(L.size(), Gesamt);
        // The table keeps its size; every entry from index T on is reset to a default
        // TRACKEINTRAG.
        ASSERT_EQ(L.Tracktabelle.size(), f.Ein.size());
        for (std::size_t k = std::size_t(T); k < f.Ein.size(); ++k)
            EXPECT_EQ(L.Tracktabelle[k], TRACKEINTRAG{}) << k;
    }
}

TEST_F(Trackkonvertierung, WegpunkteAusserhalbUndTabelleUeberDasListenende) {
    WEGPUNKTLISTE Wege(5);
    const double Breiten[] = {47, 95, 48, -91, 99};
    for (std::size_t i = 0; i < Wege.size(); ++i) {
        Wege[i].Breitengrad = Breiten[i];
        Wege[i].Laengengrad = 11;
        Wege[i].Name = "W" + std::to_string(i);
    }
    // Only the first W waypoints are checked, so index 4 keeps latitude 99; 95 and -91 go, the
    // rest close up (W0, W2) and W becomes 2.
    std::int32_t W = 4; // der fünfte zählt nicht und bleibt, wie er ist
    EXPECT_EQ(K.WegpunkteAusserhalbEntfernen(Wege, W), 2);
    ASSERT_EQ(W, 2);
    EXPECT_EQ(Wege[0].Name, "W0");
    EXPECT_EQ(Wege[1].Name, "W2");
    EXPECT_EQ(Wege[4].Name, "W4");
    EXPECT_EQ(K.WegpunkteAusserhalbEntfernen(Wege, W), 0);

    // Die ganze Operation zählt Wegpunkte mit; eine Tabelle, die mehr Punkte
    // nennt, als die Liste hält, wird auf die Liste begrenzt.
    TRACKPUNKTLISTE L(4);
    L.Track(0).AnzahlTrackpunkte = 3;
    L.Track(1).AnzahlTrackpunkte = 5;
    L[3].Breitengrad = 47;
    std::int32_t T = 6;
    W = 3;
    Wege[1].Breitengrad = 200;
    // All track points are in range (latitude 0 or 47), so the 1 is the waypoint set to longitude
    // 200; the table's 3 and 5 are clipped to 3 and 1, and T falls from 6 to 2.
    EXPECT_EQ(K.PunkteAusserhalbEntfernen(L, T, Wege, W), 1);
    EXPECT_EQ(W, 2);
    ASSERT_EQ(T, 2);
    EXPECT_EQ(L.AnzahlTrackpunkte(1), 1);
    EXPECT_EQ(L[3].Breitengrad, 47);
}

TEST_F(Trackkonvertierung, HinweisNenntDateiUndZahl) {
    // A count of 0 shows nothing; the text names only the file, not its folder, and switches
    // between singular and plural.
    K.PunkteAusserhalbMelden(0, "/a/b.txt");
    K.PunkteAusserhalbMelden(1, "/a/b.txt");
    K.PunkteAusserhalbMelden(12, "c.gpx");
    ASSERT_EQ(Senke.Gezeigt.size(), 2u);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - HINWEIS");
    EXPECT_EQ(Senke.Gezeigt[0].Art, Symbol::Warnung);
    EXPECT_EQ(Senke.Gezeigt[0].Text,
              "In der Datei \"b.txt\" wurde 1 Punkt mit Koordinaten außerhalb des gültigen "
              "Bereichs (Breite ±90°, Länge ±180°) übergangen.");
    EXPECT_EQ(Senke.Gezeigt[1].Text,
              "In der Datei \"c.gpx\" wurden 12 Punkte mit Koordinaten außerhalb des gültigen "
              "Bereichs (Breite ±90°, Länge ±180°) übergangen.");
}

TEST_F(Trackkonvertierung, Utf8UmlauteWandeln) {
    struct FALL {
        std::string Ein, Aus;
    } Faelle[] = {
        {"M\xC3\xBCnchen", "M\xFCnchen"},
        {"Stra\xC3\xB8"
         "e",
         "Stra\xDF"
         "e"}, // 0xB8 gilt als ß
        {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\x9F", "\xC4\xD6\xDC\xE4\xF6\xDF"},
        {"Caf\xC3\xA9 M\xC3\xBCnchen", "Caf\xC3\xA9 M\xC3\xBCnchen"}, // é: alles unverändert
        {"\xC3\xC3\xBC", "\xC3\xC3\xBC"},     // 0xC3 nach 0xC3: unverändert
        {"Ende\xC3", "Ende"},                 // 0xC3 am Ende fällt weg
        {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"}, // andere Folgen bleiben Byte für Byte
        {"", ""},
    };
    // Known 0xC3 pairs become one byte; a lone 0xC3 at the end is dropped, but if any 0xC3 pair
    // outside the table appears, or 0xC3 follows 0xC3, the whole text is returned unchanged.
    for (const auto& f : Faelle)
        EXPECT_EQ(K.Utf8UmlauteWandeln(f.Ein), f.Aus) << f.Ein;
}

TEST_F(Trackkonvertierung, ZeichenEntfernenUndErsetzen) {
    // Each character of the set is removed wherever it occurs; ZeichenErsetzen replaces every
    // occurrence.
    EXPECT_EQ(K.ZeichenEntfernen("Rast: H\xFCtte/Alm?", "\\/:*?\"<>|"), "Rast H\xFCtteAlm");
    EXPECT_EQ(K.ZeichenEntfernen("a\\b\"c<d>e|f*g", "\\/:*?\"<>|"), "abcdefg");
    EXPECT_EQ(K.ZeichenEntfernen("Abc", "a"), "Abc"); // Groß-/Kleinschreibung zählt
    EXPECT_EQ(K.ZeichenErsetzen("47.5,8.25", '.', ','), "47,5,8,25");
}

TEST_F(Trackkonvertierung, DateinameNummerieren) {
    struct FALL {
        const char* Vorhanden;
        const char* Ergebnis;
    } Faelle[] = {
        {"Tag.gpx", "Tag_1.gpx"},
        {"Tag_7.gpx", "Tag_8.gpx"},
        {"Mein_Weg.gpx", "Mein_Weg_1.gpx"},
        {"Tag", "Tag_1"},
        {"Tag_99999999999.gpx", "Tag_1.gpx"}, // Ziffern über 32 Bit zählen als 0
        {"Weg_.gpx", "Weg__1.gpx"},
        {"v1.2.trk", "v1.2_1.trk"},
    };
    // Digits after the last underscore are raised by one, any other stem gets "_1", digits too big
    // for 32 bits count as 0, and the extension starts at the last dot of the file name only.
    for (const auto& f : Faelle) {
        DateiAnlegen(Ordner / f.Vorhanden, "x");
        std::string Name = Ordner / f.Vorhanden;
        EXPECT_TRUE(K.DateinameNummerieren(Name));
        EXPECT_EQ(Name, Ordner / f.Ergebnis);
    }
    std::string Frei = Ordner / "frei.gpx";
    // A free name returns false and stays as it is.
    EXPECT_FALSE(K.DateinameNummerieren(Frei));
    EXPECT_EQ(Frei, Ordner / "frei.gpx");
    // Ein Ordner im Pfad mit Punkt ist keine Endung.
    std::filesystem::create_directory(Ordner / "a.b");
    std::string OhneEndung = Ordner / "a.b/Tour";
    DateiAnlegen(OhneEndung, "x");
    EXPECT_TRUE(K.DateinameNummerieren(OhneEndung));
    EXPECT_EQ(OhneEndung, Ordner / "a.b/Tour_1");
}

TEST_F(Trackkonvertierung, ZieldateiAnlegenUeberschreibtNie) {
    DateiAnlegen(Ordner / "Tour.gpx", "alt");
    DateiAnlegen(Ordner / "Tour_1.gpx", "alt1");
    std::filesystem::create_directory(Ordner / "Tour_2.gpx"); // auch ein Ordner belegt den Namen
    // A dangling symlink also occupies a name; its target must not be created.
    std::filesystem::create_symlink(Ordner / "fehlt", Ordner / "Tour_3.gpx");
    DATEISCHREIBER S;
    std::string Name = Ordner / "Tour.gpx";
    ASSERT_TRUE(K.ZieldateiAnlegen(S, Name));
    S.Schreiben("neu");
    EXPECT_TRUE(S.Schliessen());
    // Tour to Tour_3 are all taken, so the first free number is 4, and only that file is recorded
    // in Erzeugt.
    EXPECT_EQ(Name, Ordner / "Tour_4.gpx");
    EXPECT_EQ(DateiInhalt(Ordner / "Tour.gpx"), "alt");
    EXPECT_EQ(DateiInhalt(Ordner / "Tour_1.gpx"), "alt1");
    EXPECT_FALSE(std::filesystem::exists(Ordner / "fehlt"));
    EXPECT_EQ(DateiInhalt(Name), "neu");
    EXPECT_EQ(Senke.Erzeugt, std::vector<std::string>{Name});

    std::string Unmoeglich = Ordner / "gibtsnicht/Tour.gpx";
    // A missing folder cannot be numbered around, so creation fails.
    EXPECT_FALSE(K.ZieldateiAnlegen(S, Unmoeglich));
}

TEST_F(Trackkonvertierung, BlockleserUndGanzLesen) {
    std::string Inhalt;
    for (int i = 0; i < 3000000; ++i)
        Inhalt += char('a' + i % 26);
    DateiAnlegen(Ordner / "gross", Inhalt);
    BLOCKLESER L(Ordner / "gross");
    ASSERT_TRUE(L.Offen());
    EXPECT_EQ(L.Groesse(), Inhalt.size());
    std::string Gelesen(5, '\0');
    EXPECT_EQ(L.Lesen(Gelesen.data(), 5), 5u);
    // Byte continues where Lesen stopped and returns a negative value at the end of the file.
    for (int c; (c = L.Byte()) >= 0;)
        Gelesen += char(c);
    EXPECT_EQ(Gelesen, Inhalt);
    EXPECT_EQ(DateiGanzLesen(Ordner / "gross"), Inhalt);
    // With a size limit of 100 a larger file gives no value instead of a partial text.
    EXPECT_FALSE(DateiGanzLesen(Ordner / "gross", 100).has_value());
    EXPECT_FALSE(DateiGanzLesen(Ordner / "fehlt").has_value());
    EXPECT_FALSE(BLOCKLESER(Ordner.Pfad).Offen()); // ein Ordner ist keine Datei
}

} // namespace
