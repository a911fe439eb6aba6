// Der Track der Kartenmessungen: PUNKTE Punkte, alle 5 m einer, die Richtung
// ändert sich langsam, dazu etwas Rauschen wie bei einem Empfänger; und die
// Sichten, in denen gemessen wird (1200 × 800 Bildpunkte).
#pragma once

#include "analysis/Kartengeometrie.h"

#include <cmath>
#include <numbers>
#include <random>

inline TRACKPUNKTLISTE MesstrackErzeugen(std::size_t Punkte) {
    std::mt19937 Zufall(20);
    TRACKPUNKTLISTE l(Punkte);
    double Breite = 47, Laenge = 10, Richtung = 0;
    for (std::size_t i = 0; i < Punkte; ++i) {
        double s = double(i);
        Richtung += 0.002 * std::sin(s / 3000) + 0.001 * std::sin(s / 47000 + 1);
        double Rauschen = (double(Zufall()) / Zufall.max() - 0.5) * 4;
        double Nord = 5 * std::cos(Richtung), Ost = 5 * std::sin(Richtung) + Rauschen;
        Breite += Nord / 111320;
        Laenge += Ost / (111320 * std::cos(Breite * std::numbers::pi / 180));
        l[i].Breitengrad = Breite;
        l[i].Laengengrad = Laenge;
    }
    if (Punkte > 0) l.Track(0).AnzahlTrackpunkte = std::int32_t(Punkte);
    return l;
}

// Der Track wird einmal erzeugt und aufbereitet und von allen Messungen geteilt.
struct MESSKARTE {
    TRACKPUNKTLISTE Punkte = MesstrackErzeugen(1000000);
    KARTENDATEN Daten;
    MESSKARTE() { Daten.Setzen(Punkte, 1, {}, 0); }

    KARTENSICHT GanzeSicht() const {
        KARTENSICHT s;
        s.Breite = 1200;
        s.Hoehe = 800;
        s.Einpassen(Daten.Umfang(), 20);
        return s;
    }
    // Zoomstufe 15 über der Mitte des Tracks.
    KARTENSICHT Hineingezoomt() const {
        KARTENSICHT s = GanzeSicht();
        s.Mitte = Daten.Trackpunkt(Punkte.size() / 2);
        s.Zoom = 15;
        return s;
    }
    // Verschieben wie beim Ziehen mit der Maus: je Bild ein Stück weiter auf
    // einem Kreis von 300 Bildpunkten, sodass der Track in der Sicht bleibt.
    static void Ziehen(KARTENSICHT& s, std::size_t Bild) {
        double a = double(Bild) * 0.05, b = a + 0.05;
        s.Verschieben(300 * (std::cos(b) - std::cos(a)), 300 * (std::sin(b) - std::sin(a)));
    }
    static const MESSKARTE& Teilen() {
        static const MESSKARTE k;
        return k;
    }
};
