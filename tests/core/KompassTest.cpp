#include "Hilfen.h"
#include "core/Dateien.h"
#include "core/Trackkonvertierung.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

std::string Satz(double Polabstand, double LaengeWest) {
    char b[16];
    std::memcpy(b, &Polabstand, 8);
    std::memcpy(b + 8, &LaengeWest, 8);
    return std::string(b, 16);
}

class Kompass : public ::testing::Test {
protected:
    Ergebnis Lesen(const std::string& Inhalt) {
        DateiAnlegen(Ordner / "t.trk", Inhalt);
        return LesenDatei(Ordner / "t.trk");
    }
    Ergebnis LesenDatei(const std::string& Name) {
        return K.KompassTrackLesen(Punkte, Tracks, Wege, AnzahlWege, Name, Vorhanden, Plaetze, 0);
    }
    TRACKPUNKTLISTE Punkte;
    WEGPUNKTLISTE Wege;
    std::int32_t Tracks = -1, AnzahlWege = -1, Plaetze = -1;
    VORHANDEN Vorhanden{1, 1, 1};
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K{Senke};
    TEMPORDNER Ordner;
};

TEST_F(Kompass, LeereDateiIstEinTrackOhnePunkte) {
    EXPECT_EQ(Lesen(""), Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(AnzahlWege, 0);
    EXPECT_TRUE(Punkte.empty());
    EXPECT_EQ(Plaetze, std::int32_t(Punkte.size()));
    ASSERT_EQ(Punkte.Tracktabelle.size(), 1u); // der Track steht in der Tabelle, ohne Punkte
    EXPECT_EQ(Punkte.AnzahlTrackpunkte(0), 0);
    EXPECT_EQ(Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden + Vorhanden.HoeheVorhanden, 0);
}

TEST_F(Kompass, VierzigBytesSindZweiPunkte) {
    EXPECT_EQ(Lesen(Satz(42.5, -11.25) + Satz(90, 0) + "12345678"), Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    ASSERT_GE(Punkte.size(), 2u);
    EXPECT_EQ(Punkte.AnzahlTrackpunkte(0), 2);
    EXPECT_EQ(Punkte[0].Breitengrad, 47.5);
    EXPECT_EQ(Punkte[0].Laengengrad, 11.25);
    EXPECT_EQ(Punkte[1].Breitengrad, 0);
    EXPECT_EQ(Punkte[1].Laengengrad, 0);
    EXPECT_EQ(Plaetze, std::int32_t(Punkte.size()));
}

TEST_F(Kompass, PlausibilitaetspruefungWieDieZahlenform) {
    struct FALL {
        double Polabstand, LaengeWest;
        Ergebnis Erwartet;
    } Faelle[] = {
        {90, 0, Ergebnis::Erfolg},                 // genau 0 besteht
        {89.99995, 0, Ergebnis::UngueltigerWert},  // Breite 0,00005 braucht einen Exponenten
        {89.9999, 0, Ergebnis::Erfolg},            // Breite 0,0001 gerade noch ohne
        {45, -0.00005, Ergebnis::UngueltigerWert}, // ebenso die Länge
        {45, 2e15, Ergebnis::UngueltigerWert},     // zu groß
        {45, INFINITY, Ergebnis::UngueltigerWert},
        {std::nan(""), 0, Ergebnis::Erfolg}, // ein Satz ohne Position
        {-1e14, 5, Ergebnis::Erfolg},        // weit weg, aber darstellbar
    };
    // Neben zwei Punkten auf der Erde, damit die Mehrheit stimmt.
    const std::string Gut = Satz(42.5, -11.25) + Satz(40, -10);
    for (const auto& f : Faelle)
        EXPECT_EQ(Lesen(Gut + Satz(f.Polabstand, f.LaengeWest)), f.Erwartet) << f.Polabstand;
    // Nach einer Ablehnung bleibt die Trackanzahl 0.
    EXPECT_EQ(Lesen(Satz(42.5, -11.25) + Satz(89.99995, 0)), Ergebnis::UngueltigerWert);
    EXPECT_EQ(Tracks, 0);
}

// Eine Kompass-Datei liegt auf der Erde: überwiegen Sätze außerhalb, NaN
// oder 16 Nullbytes, ist es keine. Der erste Block von 4096 Sätzen (64 KiB)
// wird geprüft, bevor ein Punkt in die Liste kommt, dann jeder weitere und
// das Ende; wie weit gelesen wurde, zeigt die Liste (abgelehnt bleiben die
// gelesenen Punkte darin).
TEST_F(Kompass, FremdeDateienNachDemErstenBlockAbgewiesen) {
    const std::size_t Block = 4096;
    const std::string Punkt = Satz(42.5, -11.25);
    std::string Nan(16, '\0');
    const double n = std::nan("");
    std::memcpy(Nan.data(), &n, 8);
    std::memcpy(Nan.data() + 8, &n, 8);
    auto Mal = [](const std::string& s, std::size_t k) {
        std::string t;
        for (std::size_t i = 0; i < k; ++i)
            t += s;
        return t;
    };
    struct FALL {
        const char* Name;
        std::string Inhalt;
        Ergebnis Erwartet;
        std::size_t Gelesen; // Sätze in der Liste
    } Faelle[] = {
        {"1 MiB Nullbytes", std::string(1 << 20, '\0'), Ergebnis::UngueltigerWert, 0},
        {"1 MiB 'A'", std::string(1 << 20, 'A'), Ergebnis::UngueltigerWert, 0},
        {"gelöschter Flash (0xFF)", std::string(1 << 20, '\xff'), Ergebnis::UngueltigerWert, 0},
        {"ein Satz Nullbytes", std::string(16, '\0'), Ergebnis::UngueltigerWert, 0},
        {"nur NaN", Nan, Ergebnis::UngueltigerWert, 0},
        {"ein Punkt, zwei NaN", Punkt + Nan + Nan, Ergebnis::UngueltigerWert, 0},
        {"ein Punkt, ein NaN", Punkt + Nan, Ergebnis::Erfolg, 2},
        {"Nullsatz zwischen Punkten", Punkt + std::string(16, '\0') + Punkt, Ergebnis::Erfolg, 3},
        // Ein Block Punkte, dann Unsinn: abgewiesen, sobald er überwiegt.
        {"Punkte, dann 'A'", Mal(Punkt, Block) + std::string(3 * Block * 16, 'A'),
         Ergebnis::UngueltigerWert, 3 * Block},
        {"Punkte mit wenig Unsinn", Mal(Punkt + Punkt + Nan, Block), Ergebnis::Erfolg, 3 * Block},
    };
    for (const auto& f : Faelle) {
        Punkte = TRACKPUNKTLISTE{}; // ohne Platz vom Fall davor
        EXPECT_EQ(Lesen(f.Inhalt), f.Erwartet) << f.Name;
        EXPECT_EQ(Punkte.size(), f.Gelesen) << f.Name;
        if (f.Erwartet != Ergebnis::Erfolg) {
            EXPECT_EQ(Tracks, 0) << f.Name;
        }
        // Platz für die ganze Datei erst, wenn der erste Block besteht.
        if (f.Gelesen <= Block) {
            EXPECT_LT(Punkte.capacity(), 2 * Block) << f.Name;
        }
    }
}

// Liefert das Lesen nur Stücke (wie aus einer Pipe), ändert das nichts:
// weder im ersten Block noch danach fällt ein Satz weg oder zerbricht.
TEST_F(Kompass, StueckweisesLesenGibtDieselbenPunkte) {
    std::string Inhalt;
    for (int i = 0; i < 4096 + 100; ++i)
        Inhalt += Satz(42 + i * 1e-4, -11 - i * 1e-4);
    Inhalt += "12345"; // unvollständiger Satz am Ende
    for (std::size_t Stueck : {std::size_t(0), std::size_t(7), std::size_t(4096)}) {
        BLOCKLESER::Stueckgrenze = Stueck;
        Ergebnis r = Lesen(Inhalt);
        BLOCKLESER::Stueckgrenze = 0;
        ASSERT_EQ(r, Ergebnis::Erfolg) << Stueck;
        ASSERT_EQ(Punkte.AnzahlTrackpunkte(0), 4096 + 100) << Stueck;
        EXPECT_EQ(Punkte[4100 - 1].Breitengrad, 90 - (42 + 4099 * 1e-4)) << Stueck;
        EXPECT_EQ(Punkte[4096].Laengengrad, 11 + 4096 * 1e-4) << Stueck;
    }
}

// Ein Gerät ohne Fix schreibt NaN: der Satz kommt in die Liste (die
// Bereichsprüfung nach dem Lesen entfernt ihn mit ihrem Hinweis), die Datei
// wird nicht abgewiesen.
TEST_F(Kompass, SatzOhnePositionBleibtImTrack) {
    ASSERT_EQ(LesenDatei(std::string(PISTRANO_DATEN) + "/text/ausserhalb_kompass.trk"),
              Ergebnis::Erfolg);
    ASSERT_EQ(Punkte.AnzahlTrackpunkte(0), 5);
    EXPECT_NEAR(Punkte[0].Breitengrad, 47.5036, 1e-12);
    EXPECT_NEAR(Punkte[4].Laengengrad, 11.1489, 1e-12);
    EXPECT_TRUE(std::isnan(Punkte[2].Breitengrad));
    EXPECT_EQ(K.PunkteAusserhalbEntfernen(Punkte, Tracks, Wege, AnzahlWege), 1);
    EXPECT_EQ(Punkte.AnzahlTrackpunkte(0), 4);
}

TEST_F(Kompass, FehlerDesDateinamens) {
    EXPECT_EQ(LesenDatei(""), Ergebnis::KeineDaten);
    EXPECT_EQ(LesenDatei(Ordner / "fehlt.trk"), Ergebnis::NichtLesbar);
    EXPECT_EQ(LesenDatei(Ordner.Pfad), Ergebnis::NichtLesbar);
}

TEST_F(Kompass, AlteDatensaetzeWerdenUeberschrieben) {
    Punkte.resize(3);
    Punkte.Track(1) = {1, "alt"};
    Punkte[1].Hoehe = 99;
    Punkte[1].Datum = "01.01.2020";
    Punkte[1].Uhrzeit = "12:00:00";
    EXPECT_EQ(Lesen(Satz(42.5, -11.25) + Satz(40, -10)), Ergebnis::Erfolg);
    EXPECT_EQ(Punkte.size(), 2u);              // alte Plätze hinter dem letzten Punkt fallen weg
    EXPECT_EQ(Punkte.Tracktabelle.size(), 1u); // der alte Eintrag fällt weg
    EXPECT_TRUE(Punkte.Trackname(1).empty());
    EXPECT_FALSE(HoeheBekannt(Punkte[1].Hoehe)); // nicht die alte, nicht 0
    EXPECT_TRUE(Punkte[1].Datum.empty());
    EXPECT_TRUE(Punkte[1].Uhrzeit.empty());
    EXPECT_EQ(Punkte[1].Breitengrad, 50);
}

TEST_F(Kompass, DreiTracksInDreiDateien) {
    TRACKPUNKTLISTE L(6);
    L.Tracktabelle = {{1, ""}, {2, ""}, {3, ""}};
    for (int i = 0; i < 6; ++i) {
        L[i].Breitengrad = 47 + i;
        L[i].Laengengrad = 11 - i * 0.5;
    }
    std::string Ziel = Ordner / "Weg.trk";
    EXPECT_EQ(K.KompassTrackSchreiben(L, 3, {}, 0, Ziel, {}), Ergebnis::Erfolg);
    EXPECT_EQ(Ziel, Ordner / "Weg_2.trk");
    EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{"Weg.trk", "Weg_1.trk", "Weg_2.trk"}));
    EXPECT_EQ(DateiInhalt(Ordner / "Weg.trk"), Satz(90 - 47, -11));
    EXPECT_EQ(DateiInhalt(Ordner / "Weg_1.trk"), Satz(90 - 48, -10.5) + Satz(90 - 49, -10));
    EXPECT_EQ(DateiInhalt(Ordner / "Weg_2.trk").size(), 48u);
    EXPECT_EQ(Senke.Erzeugt.size(), 3u);
}

TEST_F(Kompass, VorhandenesZielBleibtUnberuehrt) {
    DateiAnlegen(Ordner / "Weg.trk", "alt");
    TRACKPUNKTLISTE L(1);
    L.Track(0).AnzahlTrackpunkte = 1;
    std::string Ziel = Ordner / "Weg.trk";
    EXPECT_EQ(K.KompassTrackSchreiben(L, 1, {}, 0, Ziel, {}), Ergebnis::Erfolg);
    EXPECT_EQ(Ziel, Ordner / "Weg_1.trk");
    EXPECT_EQ(DateiInhalt(Ordner / "Weg.trk"), "alt");
    EXPECT_EQ(DateiInhalt(Ziel).size(), 16u);
}

TEST_F(Kompass, UnanlegbaresZielMeldetEins) {
    TRACKPUNKTLISTE L(1);
    std::string Ziel = Ordner / "fehlt/Weg.trk";
    EXPECT_EQ(K.KompassTrackSchreiben(L, 2, {}, 0, Ziel, {}), Ergebnis::NichtLesbar);
}

TEST_F(Kompass, HinUndZurueck) {
    TRACKPUNKTLISTE L(3);
    L[0] = {11.123456789, 47.987654321, 523, "01.01.2024", "12:00:00"};
    L[1] = {-0.5, -33.25, 0, "", ""};
    L[2] = {179.99, 0.0002, 0, "", ""};
    L.Tracktabelle = {{3, "Name"}};
    std::string Ziel = Ordner / "rund.trk";
    ASSERT_EQ(K.KompassTrackSchreiben(L, 1, {}, 0, Ziel, {1, 1, 1}), Ergebnis::Erfolg);
    ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
    ASSERT_EQ(Punkte.AnzahlTrackpunkte(0), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Punkte[i].Laengengrad, L[i].Laengengrad);
        EXPECT_NEAR(Punkte[i].Breitengrad, L[i].Breitengrad, 1e-12);
    }
    // Höhe, Name und Zeit kennt das Format nicht: sie bleiben unbekannt.
    EXPECT_FALSE(HoeheBekannt(Punkte[0].Hoehe));
    EXPECT_TRUE(Punkte.Trackname(0).empty());
    EXPECT_TRUE(Punkte[0].Datum.empty());
    EXPECT_TRUE(Punkte[0].Uhrzeit.empty());
}

} // namespace
