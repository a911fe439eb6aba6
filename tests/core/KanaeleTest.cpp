// Nebenspalten (Kanäle) und Segmente: jede Operation, die Punkte anlegt,
// entfernt, einfügt oder umdreht, nimmt die Kanalwerte und Segmentgrenzen mit.
#include "core/Trackkonvertierung.h"
#include "core/Tracksammler.h"

#include "Hilfen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ein Ablauf in Kurzschrift: "T" Track, "S" Segment beginnen, "P" Punkt,
// "Pk" Punkt mit Puls = seiner Nummer, "V" verwerfen. Ergebnis: je Track
// "Punktzahl[Segmentanfänge]", dazu die Pulsspalte ("-" unbekannt).
std::string Sammeln(const std::string& Ablauf) {
    TRACKPUNKTLISTE Liste;
    std::int32_t Tracks = 0, Plaetze = 0;
    VORHANDEN Vorhanden;
    {
        TRACKSAMMLER S(Liste, Tracks, Plaetze, Vorhanden);
        std::uint16_t Nummer = 0;
        for (std::size_t a = 0; a < Ablauf.size();) {
            const std::size_t e = std::min(Ablauf.find(' ', a), Ablauf.size());
            const std::string Schritt = Ablauf.substr(a, e - a);
            a = e + 1;
            if (Schritt == "T") S.TrackBeginnen();
            if (Schritt == "S") S.SegmentBeginnen();
            if (Schritt == "V") S.PunktVerwerfen();
            if (Schritt[0] == 'P') {
                KOORDINATEN& p = S.PunktAnhaengen();
                p.Breitengrad = ++Nummer;
                if (Schritt == "Pk") S.KanalSetzen(&KANAELE::Puls, Nummer);
            }
        }
        S.Abschliessen();
    }
    std::string r;
    for (std::int32_t k = 0; k < Tracks; ++k) {
        const TRACKEINTRAG& t = Liste.Tracktabelle[std::size_t(k)];
        r += std::to_string(t.AnzahlTrackpunkte) + "[";
        for (std::int32_t s : t.Segmentanfaenge)
            r += std::to_string(s) + ",";
        r += "] ";
    }
    r += "Puls";
    for (std::uint16_t p : Liste.Kanaele.Puls)
        r += KanalBekannt(p) ? " " + std::to_string(p) : " -";
    return r;
}

TEST(Kanaele, SammlerSegmenteUndKanaeleAlsTabelle) {
    const std::pair<const char*, const char*> Faelle[] = {
        // Ohne Kanalwert gibt es keine Spalte.
        {"T P P", "2[] Puls"},
        {"T P Pk P", "3[] Puls - 2 -"},
        // Ein Segment beginnt nie vor dem ersten Punkt und ist nie leer.
        {"T S P P S P", "3[2,] Puls"},
        {"T P S S P S", "2[1,] Puls"},
        {"T P S T P", "1[] 1[] Puls"},
        // Verworfener Segmentanfang: das Segment wartet auf den nächsten Punkt.
        {"T P S P V P", "2[1,] Puls"},
        {"T P S P V", "1[] Puls"},
        // Verworfener Punkt mit Kanalwert: die Spalte bleibt so lang wie die Liste.
        {"T Pk P Pk V", "2[] Puls 1 -"},
    };
    for (const auto& [Ablauf, Erwartet] : Faelle)
        EXPECT_EQ(Sammeln(Ablauf), Erwartet) << Ablauf;
}

// Eine Liste mit n Punkten (Breite = Nummer), Puls und Temperatur je Punkt
// abgeleitet, Millisekunden nur an Punkt 1.
TRACKPUNKTLISTE Kanalliste(std::size_t n) {
    TRACKPUNKTLISTE l(n);
    for (std::size_t i = 0; i < n; ++i) {
        l[i].Breitengrad = double(i);
        l.Kanalwert(l.Kanaele.Puls, i) = std::uint16_t(100 + i);
        l.Kanalwert(l.Kanaele.Temperatur, i) = float(i) + 0.5f;
    }
    if (n > 1) l.Kanalwert(l.Kanaele.Millisekunden, 1) = 250;
    return l;
}

// Jede Spalte ist leer oder so lang wie die Liste; jeder Punkt trägt die
// Werte, die zu seiner Breite gehören.
void KanaelePassen(const TRACKPUNKTLISTE& l) {
    l.Kanaele.FuerAlle([&](const auto& Spalte) {
        if (!Spalte.empty()) {
            EXPECT_EQ(Spalte.size(), l.size());
        }
    });
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i].Breitengrad < 0) { // eingefügt ohne Werte
            EXPECT_FALSE(KanalBekannt(l.Kanaele.Puls[i])) << i;
            continue;
        }
        const auto b = std::size_t(l[i].Breitengrad);
        EXPECT_EQ(l.Kanaele.Puls[i], 100 + b) << i;
        EXPECT_EQ(l.Kanaele.Temperatur[i], float(b) + 0.5f) << i;
        EXPECT_EQ(l.Kanaele.Millisekunden[i], b == 1 ? 250 : KanalUnbekannt) << i;
    }
}

TEST(Kanaele, ListenoperationenNehmenDieSpaltenMit) {
    TRACKPUNKTLISTE l = Kanalliste(6);
    KanaelePassen(l);
    EXPECT_TRUE(l.Kanaele.Leistung.empty());
    l.erase(l.begin() + 2, l.begin() + 4); // 0 1 4 5
    KanaelePassen(l);
    l.Umkehren(0, 3); // 4 1 0 5
    KanaelePassen(l);
    EXPECT_EQ(l[0].Breitengrad, 4);
    l.PunktKopieren(3, 1); // 4 1 0 1
    KanaelePassen(l);
    KOORDINATEN Ohne;
    Ohne.Breitengrad = -1;
    l.push_back(Ohne);
    l.insert(l.begin() + 1, &Ohne, &Ohne + 1);
    KanaelePassen(l);
    TRACKPUNKTLISTE a = l.Auszug(1, 4); // -1 1 0
    ASSERT_EQ(a.size(), 3u);
    KanaelePassen(a);
    l.Einfuegen(0, a);
    EXPECT_EQ(l.size(), 9u);
    KanaelePassen(l);
    // Eine Liste ohne Kanäle bekommt beim Einfügen die Spalten der Quelle.
    TRACKPUNKTLISTE Ohne2(2);
    Ohne2[0].Breitengrad = Ohne2[1].Breitengrad = -1;
    Ohne2.Einfuegen(1, Kanalliste(3));
    KanaelePassen(Ohne2);
    Ohne2.pop_back();
    Ohne2.resize(5);
    EXPECT_EQ(Ohne2.Kanaele.Puls.size(), 5u);
    // Leer heißt ohne Spalten.
    Ohne2.erase(Ohne2.begin(), Ohne2.end());
    EXPECT_TRUE(Ohne2.Kanaele.Leer());
    // Unbekannte Werte (NaN) gleichen sich: eine Kopie ist gleich.
    TRACKPUNKTLISTE Kopie = l;
    EXPECT_TRUE(Kopie.Kanaele == l.Kanaele);
    Kopie.Kanaele.Temperatur[0] = 1;
    EXPECT_FALSE(Kopie.Kanaele == l.Kanaele);
    l.clear();
    EXPECT_TRUE(l.Kanaele.Leer());
}

TEST(Kanaele, BereichspruefungRueckenKanaeleUndSegmenteMit) {
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K{Senke};
    // Track A: 0 1 | 2 3 | 4, Track B: 5 | 6; ungültig sind 1, 2, 3 und 6.
    TRACKPUNKTLISTE l = Kanalliste(7);
    for (std::size_t i : {1, 2, 3, 6})
        l[i].Laengengrad = 200;
    l.Tracktabelle = {{5, "A", {2, 4}}, {2, "B", {1}}};
    std::int32_t T = 2, W = 0;
    WEGPUNKTLISTE Wege;
    EXPECT_EQ(K.PunkteAusserhalbEntfernen(l, T, Wege, W), 4);
    ASSERT_EQ(l.size(), 3u);
    KanaelePassen(l);
    // Das mittlere Segment von A fällt ganz weg; B hat nur noch eins.
    EXPECT_EQ(l.Tracktabelle[0], TRACKEINTRAG(2, "A", {1}));
    EXPECT_EQ(l.Tracktabelle[1], TRACKEINTRAG(1, "B"));
    // Rückt ein Track nach, kommen seine Grenzen mit.
    TRACKPUNKTLISTE m = Kanalliste(4);
    m[0].Laengengrad = 200;
    m.Tracktabelle = {{1, "A"}, {3, "B", {2}}};
    T = 2;
    K.PunkteAusserhalbEntfernen(m, T, Wege, W);
    ASSERT_EQ(T, 1);
    EXPECT_EQ(m.Tracktabelle[0], TRACKEINTRAG(3, "B", {2}));
    KanaelePassen(m);
}

TEST(Kanaele, UmkehrenDrehtSegmenteUndKanaele) {
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K{Senke};
    TRACKPUNKTLISTE l = Kanalliste(7);
    l.Tracktabelle = {{5, "A", {1, 3}}, {2, "B"}};
    K.TrackUmkehren(l);
    KanaelePassen(l);
    EXPECT_EQ(l[0].Breitengrad, 6);
    // A: 0 | 1 2 | 3 4 → 4 3 | 2 1 | 0.
    EXPECT_EQ(l.Tracktabelle[0], TRACKEINTRAG(2, "B"));
    EXPECT_EQ(l.Tracktabelle[1], TRACKEINTRAG(5, "A", {2, 4}));
    K.TrackUmkehren(l);
    EXPECT_EQ(l.Tracktabelle[0], TRACKEINTRAG(5, "A", {1, 3}));
}

} // namespace
