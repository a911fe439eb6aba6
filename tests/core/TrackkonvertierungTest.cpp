#include "core/Trackkonvertierung.h"
#include "Hilfen.h"
#include "core/Dateien.h"

#include <gtest/gtest.h>

namespace {

class Trackkonvertierung : public ::testing::Test {
protected:
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K{Senke};
    TEMPORDNER Ordner;
};

TEST_F(Trackkonvertierung, TracktabelleUeberDenErstenDatensaetzen) {
    // Hin mit 3 Punkten, Rück mit 2: Datensatz 2 gehört zu Track 0 und hat 0.
    TRACKPUNKTLISTE L(5);
    L[0].AnzahlTrackpunkte = 3;
    L[0].Trackname = "Hin";
    L[1].AnzahlTrackpunkte = 2;
    L[3].Trackname = "R\xFC"
                     "ck";
    auto A = TrackabschnitteErmitteln(L, 2);
    ASSERT_EQ(A.size(), 2u);
    EXPECT_EQ(A[0].Anfang, 0u);
    EXPECT_EQ(A[0].Anzahl, 3u);
    EXPECT_EQ(A[1].Anfang, 3u);
    EXPECT_EQ(A[1].Anzahl, 2u);
    EXPECT_EQ(L[A[1].Anfang].Trackname, "R\xFC"
                                        "ck");
    EXPECT_EQ(L[2].AnzahlTrackpunkte, 0);
}

TEST_F(Trackkonvertierung, AbschnitteReichenNieUeberDasListenende) {
    TRACKPUNKTLISTE L(4);
    L[0].AnzahlTrackpunkte = 3;
    L[1].AnzahlTrackpunkte = 5; // mehr, als die Liste hält
    L[2].AnzahlTrackpunkte = -2;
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
    EXPECT_EQ(K.TrackpunktAnhaengen(L), 3);
    EXPECT_EQ(L[2].Breitengrad, 0);
    EXPECT_TRUE(L[2].Trackname.empty());
    WEGPUNKTLISTE W;
    EXPECT_EQ(K.WegpunktAnhaengen(W), 1);
    EXPECT_TRUE(W[0].Name.empty());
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
    for (const auto& f : Faelle)
        EXPECT_EQ(K.Utf8UmlauteWandeln(f.Ein), f.Aus) << f.Ein;
}

TEST_F(Trackkonvertierung, ZeichenEntfernenUndErsetzen) {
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
    for (const auto& f : Faelle) {
        DateiAnlegen(Ordner / f.Vorhanden, "x");
        std::string Name = Ordner / f.Vorhanden;
        EXPECT_TRUE(K.DateinameNummerieren(Name));
        EXPECT_EQ(Name, Ordner / f.Ergebnis);
    }
    std::string Frei = Ordner / "frei.gpx";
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
    std::filesystem::create_symlink(Ordner / "fehlt", Ordner / "Tour_3.gpx");
    DATEISCHREIBER S;
    std::string Name = Ordner / "Tour.gpx";
    ASSERT_TRUE(K.ZieldateiAnlegen(S, Name));
    S.Schreiben("neu");
    EXPECT_TRUE(S.Schliessen());
    EXPECT_EQ(Name, Ordner / "Tour_4.gpx");
    EXPECT_EQ(DateiInhalt(Ordner / "Tour.gpx"), "alt");
    EXPECT_EQ(DateiInhalt(Ordner / "Tour_1.gpx"), "alt1");
    EXPECT_FALSE(std::filesystem::exists(Ordner / "fehlt"));
    EXPECT_EQ(DateiInhalt(Name), "neu");
    EXPECT_EQ(Senke.Erzeugt, std::vector<std::string>{Name});

    std::string Unmoeglich = Ordner / "gibtsnicht/Tour.gpx";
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
    for (int c; (c = L.Byte()) >= 0;)
        Gelesen += char(c);
    EXPECT_EQ(Gelesen, Inhalt);
    EXPECT_EQ(DateiGanzLesen(Ordner / "gross"), Inhalt);
    EXPECT_FALSE(DateiGanzLesen(Ordner / "gross", 100).has_value());
    EXPECT_FALSE(DateiGanzLesen(Ordner / "fehlt").has_value());
    EXPECT_FALSE(BLOCKLESER(Ordner.Pfad).Offen()); // ein Ordner ist keine Datei
}

} // namespace
