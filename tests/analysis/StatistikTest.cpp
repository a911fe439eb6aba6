// Entfernung, Strecken-, Höhen- und Dauerstatistik und das Umkehren der Tracks.
#include "Hilfen.h"

#include "analysis/Statistik.h"
#include "core/Trackkonvertierung.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Längengrade am Äquator, die auf der Kugel der Statistik genau 10 km auseinanderliegen.
const double L10 = 10 / 6378.5 * 180 / 3.1415927;

// Unbekannte Höhe, kurz für die Tabellen der Fälle.
constexpr double U = HoeheUnbekannt;

struct PUNKT {
    double Breite, Laenge, Hoehe = U;
    const char* Datum = "";
    const char* Uhrzeit = "";
};

// Eine Punktliste aus Tracks (je eine Punktfolge) mit ihren Namen.
TRACKPUNKTLISTE Liste(const std::vector<std::vector<PUNKT>>& Tracks,
                      const std::vector<std::string>& Namen = {}) {
    TRACKPUNKTLISTE l;
    for (std::size_t k = 0; k < Tracks.size(); ++k) {
        for (std::size_t i = 0; i < Tracks[k].size(); ++i) {
            const PUNKT& p = Tracks[k][i];
            KOORDINATEN q;
            q.Breitengrad = p.Breite;
            q.Laengengrad = p.Laenge;
            q.Hoehe = p.Hoehe;
            q.Datum = p.Datum;
            q.Uhrzeit = p.Uhrzeit;
            l.push_back(q);
        }
    }
    for (std::size_t k = 0; k < Tracks.size(); ++k)
        l.Track(k) = {std::int32_t(Tracks[k].size()), k < Namen.size() ? Namen[k] : ""};
    return l;
}

struct STRECKE {
    std::string Durchschnitt, Hoechste, Niedrigste, Distanz;
};

class Statistik : public ::testing::Test {
protected:
    STRECKE Strecke(const TRACKPUNKTLISTE& l, std::int32_t T, std::int32_t Auswahl) {
        STRECKE s;
        K.StreckenStatistik(l, T, Auswahl, s.Durchschnitt, s.Hoechste, s.Niedrigste, s.Distanz);
        return s;
    }
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K{Senke};
};

TEST_F(Statistik, EntfernungAufDerKugel) {
    EXPECT_EQ(K.Entfernung(50, 8, 50, 8), 0);
    EXPECT_NEAR(K.Entfernung(0, 0, 0, 1), 111.3258, 5e-5);
    EXPECT_NEAR(K.Entfernung(0, 0, 0, 1), 6378.5 * 3.1415927 / 180, 1e-9);
    // Ein Grad Breite ist überall gleich lang, die Richtung zählt nicht.
    EXPECT_NEAR(K.Entfernung(47, 11, 48, 11), 111.3258, 5e-5);
    EXPECT_DOUBLE_EQ(K.Entfernung(47, 11, 48, 12), K.Entfernung(48, 12, 47, 11));
    EXPECT_NEAR(K.Entfernung(0, -1, 0, 1), 2 * 111.32583, 1e-4);
    // Gegenpunkte: halber Umfang.
    EXPECT_NEAR(K.Entfernung(0, 0, 0, 180), 6378.5 * 3.1415927, 1e-3);
    // Unbrauchbare Koordinaten ergeben 0 statt NaN.
    EXPECT_EQ(K.Entfernung(std::nan(""), 0, 0, 1), 0);
}

TEST_F(Statistik, ZehnKilometerInEinerStunde) {
    auto l = Liste({{{0, 0, 0, "01.06.2024", "10:00:00"}, {0, L10, 0, "01.06.2024", "11:00:00"}}});
    STRECKE s = Strecke(l, 1, 0);
    EXPECT_EQ(s.Durchschnitt, "10,000");
    EXPECT_EQ(s.Hoechste, "10,000");
    EXPECT_EQ(s.Niedrigste, "10,000");
    EXPECT_EQ(s.Distanz, "10,000");
}

TEST_F(Statistik, OhneZeitenKeineGeschwindigkeitAberDistanz) {
    auto l = Liste({{{0, 0}, {0, 1}, {0, 1}, {0, 2}}});
    STRECKE s = Strecke(l, 1, 0);
    EXPECT_EQ(s.Durchschnitt, "0,000");
    EXPECT_EQ(s.Hoechste, "0,000");
    EXPECT_EQ(s.Niedrigste, "0,000");
    EXPECT_EQ(s.Distanz, "222,652");
}

TEST_F(Statistik, AbschnittUeberMitternacht) {
    // Mit Datum zählt die wahre Stunde zwischen den Punkten.
    auto l = Liste({{{0, 0, 0, "01.06.2024", "23:30:00"}, {0, L10, 0, "02.06.2024", "00:30:00"}}});
    STRECKE s = Strecke(l, 1, 0);
    EXPECT_EQ(s.Hoechste, "10,000");
    EXPECT_EQ(s.Niedrigste, "10,000");
    EXPECT_EQ(s.Durchschnitt, "10,000");
    // Ohne Datum bleibt nur die Tageszeit: -23 Stunden, die Dauer ist nicht
    // positiv und der Durchschnitt daher 0.
    l = Liste({{{0, 0, 0, "", "23:30:00"}, {0, L10, 0, "", "00:30:00"}}});
    s = Strecke(l, 1, 0);
    EXPECT_EQ(s.Hoechste, "0,000");
    EXPECT_EQ(s.Niedrigste, "-0,435");
    EXPECT_EQ(s.Durchschnitt, "0,000");
    EXPECT_EQ(s.Distanz, "10,000");
    // Ein unlesbares Datum an einem Punkt: auch dann nur die Tageszeit.
    l = Liste({{{0, 0, 0, "01.06.2024", "10:00:00"}, {0, L10, 0, "32.06.2024", "10:30:00"}}});
    EXPECT_EQ(Strecke(l, 1, 0).Hoechste, "20,000");
}

TEST_F(Statistik, GeschwindigkeitenJeAbschnitt) {
    // 10 km in 30 min, Stillstand (übersprungen; die Zeit zählt ab dem
    // letzten stehenden Punkt), 10 km in 1 h, dann 10 km ohne Zeitunterschied
    // (keine Geschwindigkeit).
    auto l = Liste({{{0, 0, 0, "", "10:00:00"},
                     {0, L10, 0, "", "10:30:00"},
                     {0, L10, 0, "", "11:00:00"},
                     {0, 2 * L10, 0, "", "12:00:00"},
                     {0, 3 * L10, 0, "", "12:00:00"}}});
    STRECKE s = Strecke(l, 1, 0);
    EXPECT_EQ(s.Hoechste, "20,000");
    EXPECT_EQ(s.Niedrigste, "10,000");
    EXPECT_EQ(s.Distanz, "30,000");
    EXPECT_EQ(s.Durchschnitt, "15,000"); // 30 km in 2 h
    // Zwei verschiedene Punkte, deren Entfernung auf 0 km rundet: ein
    // Abschnitt mit der Geschwindigkeit 0.
    l = Liste(
        {{{0, 0, U, "", "10:00:00"}, {0, 1e-12, U, "", "10:01:00"}, {0, L10, U, "", "11:01:00"}}});
    s = Strecke(l, 1, 0);
    EXPECT_EQ(s.Niedrigste, "0,000");
    EXPECT_EQ(s.Hoechste, "10,000");
}

TEST_F(Statistik, UnbekannteZeitenZaehlenNichtAlsMitternacht) {
    struct FALL {
        std::vector<PUNKT> Punkte;
        const char *Schnitt, *Hoechste, *Niedrigste, *Distanz;
    } Faelle[] = {
        // Der mittlere Punkt ohne Zeit: 20 km in 1 h bis zum nächsten Punkt mit Zeit.
        {{{0, 0, U, "01.06.2024", "10:00:00"}, {0, L10}, {0, 2 * L10, U, "01.06.2024", "11:00:00"}},
         "20,000",
         "20,000",
         "20,000",
         "20,000"},
        // Die Strecken vor dem ersten und nach dem letzten Punkt mit Zeit zählen
        // zur Distanz, aber nicht zum Durchschnitt.
        {{{0, 0},
          {0, L10, U, "01.06.2024", "10:00:00"},
          {0, 2 * L10, U, "01.06.2024", "10:30:00"},
          {0, 4 * L10}},
         "20,000",
         "20,000",
         "20,000",
         "40,000"},
        // Ein Protokoll ohne Datum: die Tageszeiten allein.
        {{{0, 0, U, "", "10:00:00"}, {0, L10}, {0, 2 * L10, U, "", "10:30:00"}},
         "40,000",
         "40,000",
         "40,000",
         "20,000"},
        // Nur ein Punkt mit Zeit: keine Geschwindigkeit.
        {{{0, 0}, {0, L10, U, "01.06.2024", "10:00:00"}, {0, 2 * L10, U, "01.06.2024", ""}},
         "0,000",
         "0,000",
         "0,000",
         "20,000"},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(f.Distanz + std::string(" ") + f.Schnitt);
        STRECKE s = Strecke(Liste({f.Punkte}), 1, 0);
        EXPECT_EQ(s.Durchschnitt, f.Schnitt);
        EXPECT_EQ(s.Hoechste, f.Hoechste);
        EXPECT_EQ(s.Niedrigste, f.Niedrigste);
        EXPECT_EQ(s.Distanz, f.Distanz);
    }
}

TEST_F(Statistik, AuswahlDerTracksUndKeineVerbindungDazwischen) {
    // Track 2 beginnt wieder bei 0 und Track 3 liegt weit weg: verbände die
    // Statistik die Tracks, käme Distanz hinzu.
    auto l = Liste({{{0, 0, 0, "", "10:00:00"}, {0, L10, 0, "", "11:00:00"}},
                    {{0, 0, 0, "", "12:00:00"}, {0, L10, 0, "", "12:30:00"}, {0, 2 * L10}},
                    {{20, 0}}});
    EXPECT_EQ(Strecke(l, 3, 1).Distanz, "10,000");
    STRECKE Zwei = Strecke(l, 3, 2);
    EXPECT_EQ(Zwei.Distanz, "20,000");
    // Der letzte Punkt hat keine Uhrzeit: zu ihm gibt es keine Geschwindigkeit,
    // und der Durchschnitt gilt nur der Strecke mit Zeiten (10 km in 30 min).
    EXPECT_EQ(Zwei.Hoechste, "20,000");
    EXPECT_EQ(Zwei.Niedrigste, "20,000");
    EXPECT_EQ(Zwei.Durchschnitt, "20,000");
    EXPECT_EQ(Strecke(l, 3, 3).Distanz, "0,000");
    EXPECT_EQ(Strecke(l, 3, 9).Distanz, "0,000"); // über T hinaus: der letzte
    STRECKE Alle = Strecke(l, 3, 0);
    EXPECT_EQ(Alle.Distanz, "30,000");
    EXPECT_EQ(Alle.Durchschnitt, "13,333"); // 20 km mit Zeiten in 1,5 h
    EXPECT_EQ(Alle.Hoechste, "20,000");
    EXPECT_EQ(Alle.Niedrigste, "10,000");
    // Eine Tracktabelle über das Listenende hinaus liest nichts dahinter.
    l.Tracktabelle[2].AnzahlTrackpunkte = 1000;
    EXPECT_EQ(Strecke(l, 3, 3).Distanz, "0,000");
    EXPECT_EQ(Strecke(l, 3, 0).Distanz, "30,000");
    EXPECT_EQ(Strecke({}, 2, 0).Distanz, "0,000");
}

// Gleich, auch wenn beide unbekannt sind.
void HoeheGleich(double Ist, double Soll, const char* Was) {
    if (HoeheBekannt(Soll))
        EXPECT_EQ(Ist, Soll) << Was;
    else
        EXPECT_FALSE(HoeheBekannt(Ist)) << Was << ": " << Ist;
}

TEST_F(Statistik, HoehenAnstiegUndAbstieg) {
    struct FALL {
        std::vector<std::vector<double>> Hoehen;
        std::int32_t Auswahl;
        double Min, Max, Auf, Ab, Start, Ziel;
        bool Daten;
    } Faelle[] = {
        {{{100, 120, 110, 130}}, 0, 100, 130, 40, 10, 100, 130, true},
        // Zwischen den Tracks von 500 auf 300 m: 200 m Abstieg bei allen Tracks.
        {{{400, 500}, {300, 350}}, 0, 300, 500, 150, 200, 400, 350, true},
        {{{400, 500}, {300, 350}}, 1, 400, 500, 100, 0, 400, 500, true},
        {{{400, 500}, {300, 350}}, 2, 300, 350, 50, 0, 300, 350, true},
        // Meereshöhe ist eine Höhe.
        {{{0, 0, 0}}, 0, 0, 0, 0, 0, 0, 0, true},
        {{{-20, 0, 0}}, 0, -20, 0, 20, 0, -20, 0, true},
        {{{0, 0, 5}}, 0, 0, 5, 5, 0, 0, 5, true},
        // Unbekannte Höhen werden übersprungen, nie als 0 gezählt.
        {{{500, U, 700}}, 0, 500, 700, 200, 0, 500, 700, true},
        {{{U, 500, U, U, 450, 700, U}}, 0, 450, 700, 250, 50, 500, 700, true},
        {{{U, -5.5, U}}, 0, -5.5, -5.5, 0, 0, -5.5, -5.5, true},
        // Über die Trackgrenze von der letzten bekannten zur nächsten bekannten.
        {{{400, U}, {U, 300}}, 0, 300, 400, 0, 100, 400, 300, true},
        {{{400, U}, {U, 300}}, 2, 300, 300, 0, 0, 300, 300, true},
        {{{400, U}, {U, U}}, 2, U, U, 0, 0, U, U, false},
        {{{U, U, U}}, 0, U, U, 0, 0, U, U, false},
    };
    for (const FALL& f : Faelle) {
        std::vector<std::vector<PUNKT>> Tracks;
        std::ostringstream Name;
        for (const auto& h : f.Hoehen) {
            Tracks.emplace_back();
            Name << "{";
            for (double x : h) {
                Tracks.back().push_back({47, 11, x});
                Name << x << " ";
            }
            Name << "}";
        }
        auto l = Liste(Tracks);
        double Min = -1, Max = -1, Auf = 0, Ab = 0, Start = -1, Ziel = -1;
        bool Daten = K.HoehenStatistik(l, std::int32_t(Tracks.size()), f.Auswahl, Min, Max, Auf, Ab,
                                       Start, Ziel);
        SCOPED_TRACE(::testing::Message() << "Höhen " << Name.str() << ", Auswahl " << f.Auswahl);
        EXPECT_EQ(Daten, f.Daten);
        HoeheGleich(Min, f.Min, "Min");
        HoeheGleich(Max, f.Max, "Max");
        EXPECT_EQ(Auf, f.Auf);
        EXPECT_EQ(Ab, f.Ab);
        HoeheGleich(Start, f.Start, "Start");
        HoeheGleich(Ziel, f.Ziel, "Ziel");
    }
}

TEST_F(Statistik, HoehenAddierenZumWertDesAufrufersUndLeereAuswahl) {
    auto l = Liste({{{0, 0, 100}, {0, 0, 150}}});
    double Min, Max, Auf = 5, Ab = 7, Start, Ziel;
    EXPECT_TRUE(K.HoehenStatistik(l, 1, 0, Min, Max, Auf, Ab, Start, Ziel));
    EXPECT_EQ(Auf, 55);
    EXPECT_EQ(Ab, 7);
    // Ein Track ohne Punkte: keine Höhendaten, kein Zugriff hinter die Liste.
    TRACKPUNKTLISTE Leer(1);
    Auf = Ab = 0;
    EXPECT_FALSE(K.HoehenStatistik(Leer, 1, 0, Min, Max, Auf, Ab, Start, Ziel));
    EXPECT_FALSE(HoeheBekannt(Min));
    EXPECT_FALSE(HoeheBekannt(Ziel));
    EXPECT_EQ(Auf, 0);
}

// Welche Punkte eine Auswahl nimmt, wenn die Tracktabelle nicht zur Liste
// passt: leere und negative Einträge, Einträge über das Listenende hinaus,
// eine Auswahl hinter der letzten Tracknummer. Die Höhen sind die
// Punktnummern ab 1, Start und Ziel zeigen also den Bereich.
TEST_F(Statistik, AuswahlBereichBeiUnstimmigerTracktabelle) {
    struct FALL {
        std::vector<std::int32_t> Tabelle;
        std::int32_t Tracks, Auswahl;
        double Start, Ziel; // U: keine Punkte gewählt
    } Faelle[] = {
        {{2, 0, 3, 1000}, 4, 0, 1, 6}, {{2, 0, 3, 1000}, 4, 1, 1, 2},
        {{2, 0, 3, 1000}, 4, 2, U, U}, {{2, 0, 3, 1000}, 4, 3, 3, 5},
        {{2, 0, 3, 1000}, 4, 4, 6, 6}, {{2, 0, 3, 1000}, 4, 9, 6, 6},
        {{2, 0, 3, 1000}, 2, 0, 1, 2}, {{2, 0, 3, 1000}, 0, 0, U, U},
        {{2, 5, 3}, 3, 2, 3, 6},       {{2, 5, 3}, 3, 3, U, U},
        {{0, 0, 4}, 3, 3, 1, 4},       {{-1, 3}, 2, 2, 1, 3},
        {{-1, 3}, 2, 1, U, U},         {{}, 2, 0, U, U},
    };
    for (const FALL& f : Faelle) {
        TRACKPUNKTLISTE l;
        for (int i = 1; i <= 6; ++i) {
            KOORDINATEN p;
            p.Hoehe = i;
            l.push_back(p);
        }
        for (std::size_t k = 0; k < f.Tabelle.size(); ++k)
            l.Track(k) = {f.Tabelle[k], ""};
        SCOPED_TRACE(::testing::Message() << "Tabelle " << ::testing::PrintToString(f.Tabelle)
                                          << ", Tracks " << f.Tracks << ", Auswahl " << f.Auswahl);
        double Min, Max, Auf = 0, Ab = 0, Start, Ziel;
        EXPECT_EQ(K.HoehenStatistik(l, f.Tracks, f.Auswahl, Min, Max, Auf, Ab, Start, Ziel),
                  HoeheBekannt(f.Start));
        HoeheGleich(Start, f.Start, "Start");
        HoeheGleich(Ziel, f.Ziel, "Ziel");
        HoeheGleich(Min, f.Start, "Min");
        HoeheGleich(Max, f.Ziel, "Max");
    }
}

TEST_F(Statistik, Dauer) {
    struct FALL {
        const char *DatumA, *ZeitA, *DatumB, *ZeitB;
        const char* Text;
        double Stunden;
        const char *Start, *Ende;
    } Faelle[] = {
        {"01.06.2024", "10:00:00", "02.06.2024", "11:30:00", "1 Tag und 01:30:00", 25.5,
         "01.06.2024 10:00:00", "02.06.2024 11:30:00"},
        {"01.06.2024", "06:15:00", "01.06.2024", "19:15:00", "13:00:00", 13, "01.06.2024 06:15:00",
         "01.06.2024 19:15:00"},
        {"01.06.2024", "10:00:00", "03.06.2024", "12:00:00", "2 Tage und 02:00:00", 50,
         "01.06.2024 10:00:00", "03.06.2024 12:00:00"},
        // Genau ein Tag, über einen Monatswechsel.
        {"31.05.2024", "23:59:59", "01.06.2024", "23:59:59", "1 Tag und 00:00:00", 24,
         "31.05.2024 23:59:59", "01.06.2024 23:59:59"},
        // Mitternacht: Start und Ende zeigen nur das Datum.
        {"01.06.2024", "00:00:00", "02.06.2024", "00:00:00", "1 Tag und 00:00:00", 24, "01.06.2024",
         "02.06.2024"},
        {"01.06.2024", "10:00:00", "01.06.2024", "10:00:00", "---", 0, "01.06.2024 10:00:00",
         "01.06.2024 10:00:00"},
        // Ein Protokoll ohne Datum: die Tageszeiten allein, auch um Mitternacht.
        {"", "00:00:00", "", "01:30:00", "01:30:00", 1.5, "00:00:00", "01:30:00"},
        // Tragen andere Punkte Datum und Uhrzeit, zählen nur sie: hier nur der
        // letzte, also keine Dauer, aber sein Zeitpunkt.
        {"", "10:00:00", "01.06.2024", "12:00:00", "---", 0, "01.06.2024 12:00:00",
         "01.06.2024 12:00:00"},
        {"01.06.2024", "10:00:00", "01.06.2024", "", "---", 0, "01.06.2024 10:00:00",
         "01.06.2024 10:00:00"},
        {"01.06.2024", "25:00:00", "01.06.2024", "12:00:00", "---", 0, "01.06.2024 12:00:00",
         "01.06.2024 12:00:00"},
        {"01.06.2024", "23:60:00", "01.06.2024", "12:00:00", "---", 0, "01.06.2024 12:00:00",
         "01.06.2024 12:00:00"},
        // Kein Kalendertag: die Zeit zählt, das Datum nicht.
        {"31.02.2020", "10:00:00", "01.03.2020", "11:00:00", "---", 0, "01.03.2020 11:00:00",
         "01.03.2020 11:00:00"},
        {"29.02.2024", "10:00:00", "01.03.2024", "10:00:00", "1 Tag und 00:00:00", 24,
         "29.02.2024 10:00:00", "01.03.2024 10:00:00"},
        // Kurze Formen und Leerzeichen außen sind ebenso lesbar.
        {"1.6.2024", "8:00", " 01.06.2024", "09:00:00 ", "01:00:00", 1, "01.06.2024 08:00:00",
         "01.06.2024 09:00:00"},
        {"", "", "01.06.2024", "", "---", 0, "---", "---"},
    };
    for (const FALL& f : Faelle) {
        auto l = Liste({{{0, 0, 0, f.DatumA, f.ZeitA}, {0, 1}, {0, 2, 0, f.DatumB, f.ZeitB}}});
        double Stunden = -1;
        std::string Start, Ende;
        std::string Text = K.DauerErmitteln(l, 1, 0, Stunden, Start, Ende);
        SCOPED_TRACE(std::string(f.DatumA) + " " + f.ZeitA + " - " + f.DatumB + " " + f.ZeitB);
        EXPECT_EQ(Text, f.Text);
        EXPECT_DOUBLE_EQ(Stunden, f.Stunden);
        EXPECT_EQ(Start, f.Start);
        EXPECT_EQ(Ende, f.Ende);
    }
}

TEST_F(Statistik, DauerVomErstenBisZumLetztenPunktMitZeit) {
    // Punkte ohne Zeit vor, zwischen und nach den Punkten mit Zeit: die Dauer
    // reicht von 08:00 bis 09:15, nicht bis zu einer erfundenen Mitternacht.
    auto l = Liste({{{0, 0},
                     {0, 1, U, "01.06.2024", "08:00:00"},
                     {0, 2},
                     {0, 3, U, "01.06.2024", "09:15:00"},
                     {0, 4, U, "01.06.2024", ""}}});
    double Stunden;
    std::string Start, Ende;
    EXPECT_EQ(K.DauerErmitteln(l, 1, 0, Stunden, Start, Ende), "01:15:00");
    EXPECT_DOUBLE_EQ(Stunden, 1.25);
    EXPECT_EQ(Start, "01.06.2024 08:00:00");
    EXPECT_EQ(Ende, "01.06.2024 09:15:00");
}

TEST_F(Statistik, DauerDerGewaehltenTracks) {
    auto l = Liste({{{0, 0, 0, "01.06.2024", "08:00:00"}, {0, 1, 0, "01.06.2024", "09:00:00"}},
                    {{0, 2, 0, "01.06.2024", "12:00:00"}, {0, 3, 0, "01.06.2024", "12:45:30"}}});
    double Stunden;
    std::string Start, Ende;
    EXPECT_EQ(K.DauerErmitteln(l, 2, 0, Stunden, Start, Ende), "04:45:30");
    EXPECT_EQ(K.DauerErmitteln(l, 2, 1, Stunden, Start, Ende), "01:00:00");
    EXPECT_EQ(K.DauerErmitteln(l, 2, 2, Stunden, Start, Ende), "00:45:30");
    EXPECT_DOUBLE_EQ(Stunden, 0.7583333333333333);
    EXPECT_EQ(Start, "01.06.2024 12:00:00");
    // Ohne Punkte bleibt alles "---".
    TRACKPUNKTLISTE Leer(1);
    EXPECT_EQ(K.DauerErmitteln(Leer, 1, 0, Stunden, Start, Ende), "---");
    EXPECT_EQ(Start, "---");
    EXPECT_EQ(Stunden, 0);
}

TEST_F(Statistik, UmkehrenZweierBenannterTracks) {
    auto l = Liste({{{1, 10, 1, "01.06.2024", "10:00:01"}, {2, 20, 2}, {3, 30, 3}},
                    {{4, 40, 4}, {5, 50, 5, "02.06.2024", "11:00:05"}}},
                   {"Hin", "R\xFC"
                           "ck"});
    KOORDINATEN Rest;
    Rest.Breitengrad = 99;
    l.push_back(Rest); // ein übriger Datensatz hinter den Punkten
    EXPECT_EQ(K.TrackUmkehren(l), 5);
    ASSERT_EQ(l.size(), 6u);
    const double Breiten[] = {5, 4, 3, 2, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].Breitengrad, Breiten[i]);
        EXPECT_EQ(l[i].Laengengrad, Breiten[i] * 10);
        EXPECT_EQ(l[i].Hoehe, Breiten[i]);
    }
    const std::vector<TRACKEINTRAG> Tabelle = {{2, "R\xFC"
                                                   "ck"},
                                               {3, "Hin"}};
    EXPECT_EQ(l.Tracktabelle, Tabelle);
    EXPECT_EQ(l[0].Datum, "02.06.2024");
    EXPECT_EQ(l[0].Uhrzeit, "11:00:05");
    EXPECT_EQ(l[4].Uhrzeit, "10:00:01");
    EXPECT_EQ(l[5].Breitengrad, 99);
    // Zweimal umgekehrt ist wie vorher.
    auto Vorher = l;
    K.TrackUmkehren(l);
    K.TrackUmkehren(l);
    for (std::size_t i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i].Breitengrad, Vorher[i].Breitengrad) << i;
    EXPECT_EQ(l.Tracktabelle, Vorher.Tracktabelle);
}

TEST_F(Statistik, UmkehrenAnDenGrenzenDerTabelle) {
    // Ein Track mit 0 Punkten beendet die Tabelle: nur Track 0 wird gedreht.
    auto l = Liste({{{1, 1}, {2, 2}}, {}, {{3, 3}}});
    EXPECT_EQ(K.TrackUmkehren(l), 2);
    EXPECT_EQ(l[0].Breitengrad, 2);
    EXPECT_EQ(l[1].Breitengrad, 1);
    EXPECT_EQ(l[2].Breitengrad, 3);
    // Eine Tabelle, die mehr Punkte nennt, als die Liste hat: nur die vorhandenen.
    TRACKPUNKTLISTE k(3);
    for (std::size_t i = 0; i < 3; ++i)
        k[i].Breitengrad = double(i);
    k.Tracktabelle = {{2, ""}, {7, ""}, {4, ""}};
    EXPECT_EQ(K.TrackUmkehren(k), 3);
    EXPECT_EQ(k[0].Breitengrad, 2);
    EXPECT_EQ(k.AnzahlTrackpunkte(0), 1);
    EXPECT_EQ(k.AnzahlTrackpunkte(1), 2);
    EXPECT_EQ(k.AnzahlTrackpunkte(2), 0);
    TRACKPUNKTLISTE Leer;
    EXPECT_EQ(K.TrackUmkehren(Leer), 0);
}

// ---- Millisekunden und Segmente ----

// Keine Millisekunden an diesem Punkt.
constexpr std::uint16_t OhneMs = KanalUnbekannt;

// Legt die Spalte der Millisekunden an (leer: keine Spalte).
void MillisekundenSetzen(TRACKPUNKTLISTE& l, const std::vector<std::uint16_t>& Ms) {
    for (std::size_t i = 0; i < Ms.size(); ++i)
        l.Kanalwert(l.Kanaele.Millisekunden, i) = Ms[i];
}

// Eine Zahl der Statistik ("36,000") als double.
double Zahl(std::string Text) {
    std::replace(Text.begin(), Text.end(), ',', '.');
    return std::stod(Text);
}

// Ein 10-Hz-Protokoll hat zehn Punkte je Sekunde: erst die Millisekunden
// geben ihnen verschiedene Zeiten und damit Geschwindigkeiten. Die Punkte
// liegen 2,5 m auseinander; so kurze Strecken rechnet der Seitenkosinussatz
// nur auf etwa ein Promille genau.
TEST_F(Statistik, MillisekundenGebenGeschwindigkeitenInnerhalbEinerSekunde) {
    const double S = L10 / 4000;
    const char* D = "01.06.2024";
    struct FALL {
        const char* Name;
        std::vector<PUNKT> Punkte;
        std::vector<std::uint16_t> Ms;
        double Hoechste, Niedrigste, Schnitt; // km/h
    } Faelle[] = {
        {"10 Hz",
         {{0, 0, U, D, "10:00:00"}, {0, S, U, D, "10:00:00"}, {0, 2 * S, U, D, "10:00:00"}},
         {0, 100, 200},
         90,
         90,
         90},
        // Ohne die Spalte haben alle drei Punkte dieselbe Zeit.
        {"10 Hz ohne Millisekunden",
         {{0, 0, U, D, "10:00:00"}, {0, S, U, D, "10:00:00"}, {0, 2 * S, U, D, "10:00:00"}},
         {},
         0,
         0,
         0},
        // Die Millisekunden fallen beim Wechsel der Sekunde.
        {"4 Hz über die Sekundengrenze",
         {{0, 0, U, D, "10:00:00"}, {0, S, U, D, "10:00:01"}, {0, 2 * S, U, D, "10:00:01"}},
         {750, 0, 250},
         36,
         36,
         36},
        // Ein Punkt ohne Millisekunden steht auf der vollen Sekunde.
        {"teils ohne Millisekunden",
         {{0, 0, U, D, "10:00:00"}, {0, S, U, D, "10:00:00"}, {0, 2 * S, U, D, "10:00:01"}},
         {OhneMs, 500, OhneMs},
         18,
         18,
         18},
        {"über Mitternacht",
         {{0, 0, U, D, "23:59:59"}, {0, S, U, "02.06.2024", "00:00:00"}},
         {900, 100},
         45,
         45,
         45},
        // 2,5 m in 0,5 s, dann 2,5 m in 1 s: 5 m in 1,5 s im Schnitt.
        {"verschieden schnell",
         {{0, 0, U, D, "10:00:00"}, {0, S, U, D, "10:00:00"}, {0, 2 * S, U, D, "10:00:01"}},
         {0, 500, 500},
         18,
         9,
         12},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(f.Name);
        auto l = Liste({f.Punkte});
        MillisekundenSetzen(l, f.Ms);
        STRECKE s = Strecke(l, 1, 0);
        EXPECT_NEAR(Zahl(s.Hoechste), f.Hoechste, f.Hoechste * 0.005);
        EXPECT_NEAR(Zahl(s.Niedrigste), f.Niedrigste, f.Niedrigste * 0.005);
        EXPECT_NEAR(Zahl(s.Durchschnitt), f.Schnitt, f.Schnitt * 0.005);
    }
}

// Die Dauer rechnet mit den Millisekunden und rundet auf ganze Sekunden;
// Start und Ende bleiben die Zeiten der Datei.
TEST_F(Statistik, DauerMitMillisekunden) {
    struct FALL {
        const char *DatumA, *ZeitA;
        std::uint16_t MsA;
        const char *DatumB, *ZeitB;
        std::uint16_t MsB;
        const char* Text;
        double Sekunden;
    } Faelle[] = {
        {"01.06.2024", "10:00:00", 250, "01.06.2024", "10:00:12", 950, "00:00:13", 13},
        {"01.06.2024", "10:00:00", 600, "01.06.2024", "10:00:01", 400, "00:00:01", 1},
        {"01.06.2024", "23:59:58", 900, "02.06.2024", "00:00:01", 100, "00:00:02", 2},
        {"01.06.2024", "10:00:00", 100, "01.06.2024", "10:00:00", 300, "---", 0},
        {"01.06.2024", "10:00:00", OhneMs, "01.06.2024", "10:00:09", 800, "00:00:10", 10},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(std::string(f.ZeitA) + " " + f.ZeitB);
        auto l = Liste({{{0, 0, U, f.DatumA, f.ZeitA}, {0, 0, U, f.DatumB, f.ZeitB}}});
        MillisekundenSetzen(l, {f.MsA, f.MsB});
        double Stunden = -1;
        std::string Start, Ende;
        EXPECT_EQ(K.DauerErmitteln(l, 1, 0, Stunden, Start, Ende), f.Text);
        EXPECT_DOUBLE_EQ(Stunden, f.Sekunden / 3600);
        EXPECT_EQ(Start, std::string(f.DatumA) + " " + f.ZeitA);
        EXPECT_EQ(Ende, std::string(f.DatumB) + " " + f.ZeitB);
    }
}

// Ein Track aus 10 km in 1 h, einer Lücke (10 km in 3 h: das Gerät war aus)
// und 10 km in 30 min. Die Lücke ist kein Weg: keine Strecke, keine
// Geschwindigkeit, ihre Zeit nicht im Durchschnitt. Die Dauer von Start bis
// Ende bleibt.
TEST_F(Statistik, SegmentlueckeZaehltWederStreckeNochGeschwindigkeit) {
    const char* D = "01.06.2024";
    const std::vector<PUNKT> Punkte = {{0, 0, U, D, "10:00:00"},
                                       {0, L10, U, D, "11:00:00"},
                                       {0, 2 * L10, U, D, "14:00:00"},
                                       {0, 3 * L10, U, D, "14:30:00"}};
    struct FALL {
        std::vector<std::int32_t> Anfaenge;
        const char *Distanz, *Hoechste, *Niedrigste, *Schnitt;
    } Faelle[] = {
        {{}, "30,000", "20,000", "3,333", "6,667"},
        {{2}, "20,000", "20,000", "10,000", "13,333"},
        // Grenzen außerhalb des Tracks, doppelt oder absteigend zählen nicht.
        {{0, 2, 2, 4, 9}, "20,000", "20,000", "10,000", "13,333"},
        {{2, 1}, "20,000", "20,000", "10,000", "13,333"},
        // Jeder Punkt ein Segment: nichts zu messen.
        {{1, 2, 3}, "0,000", "0,000", "0,000", "0,000"},
        // Das zweite Segment ist ein einzelner Punkt.
        {{3}, "20,000", "10,000", "3,333", "5,000"},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.Anfaenge));
        auto l = Liste({Punkte});
        l.Tracktabelle[0].Segmentanfaenge = f.Anfaenge;
        STRECKE s = Strecke(l, 1, 0);
        EXPECT_EQ(s.Distanz, f.Distanz);
        EXPECT_EQ(s.Hoechste, f.Hoechste);
        EXPECT_EQ(s.Niedrigste, f.Niedrigste);
        EXPECT_EQ(s.Durchschnitt, f.Schnitt);
        double Stunden;
        std::string Start, Ende;
        EXPECT_EQ(K.DauerErmitteln(l, 1, 0, Stunden, Start, Ende), "04:30:00");
    }
}

// Die Segmente gehören zu ihrem Track, auch wenn nur er gewählt ist.
TEST_F(Statistik, SegmenteNachDerTracknummerDerAuswahl) {
    const std::vector<PUNKT> Punkte = {{0, 0, U, "", "10:00:00"},
                                       {0, L10, U, "", "11:00:00"},
                                       {0, 2 * L10, U, "", "14:00:00"},
                                       {0, 3 * L10, U, "", "14:30:00"}};
    auto l = Liste({Punkte, Punkte, Punkte});
    l.Tracktabelle[1].Segmentanfaenge = {2};
    EXPECT_EQ(Strecke(l, 3, 1).Distanz, "30,000");
    EXPECT_EQ(Strecke(l, 3, 2).Distanz, "20,000");
    EXPECT_EQ(Strecke(l, 3, 2).Niedrigste, "10,000");
    EXPECT_EQ(Strecke(l, 3, 3).Distanz, "30,000");
    EXPECT_EQ(Strecke(l, 3, 0).Distanz, "80,000");
    // Die Grenze gilt auch, wenn der Track am Listenende abgeschnitten ist.
    l.Tracktabelle[2].AnzahlTrackpunkte = 1000;
    l.Tracktabelle[2].Segmentanfaenge = {3, 500};
    EXPECT_EQ(Strecke(l, 3, 3).Distanz, "20,000");
}

} // namespace
