// Gemeinsame Vorrichtung der Overlay-Tests: Listen, Engine, Ordner und die
// drei Leser mit dem Inhalt einer Datei.
#pragma once

#include "Hilfen.h"
#include "core/Trackkonvertierung.h"
#include "overlay/Karten.h"

#include <gtest/gtest.h>

// Lesen writes the given content to t.ovl in Ordner and passes it to one of the three readers of
// K. The results land in Punkte, Tracks, Wege, AnzahlWege, Vorhanden and Plaetze, which Track and
// the tests then inspect.
class OverlayTest : public ::testing::Test {
protected:
    enum LESER { Ascii, Xml, Binaer };
    Ergebnis LesenDatei(LESER l, const std::string& Name) {
        // Binaer leaves the switch, so every value other than Ascii or Xml ends up at the binary
        // reader after it.
        switch (l) {
        case Ascii:
            return K.OverlayAsciiLesen(Punkte, Tracks, Wege, AnzahlWege, Name, Vorhanden, Plaetze,
                                       0);
        case Xml:
            return K.OverlayXmlLesen(Punkte, Tracks, Wege, AnzahlWege, Name, Vorhanden, Plaetze, 0);
        case Binaer:
            break;
        }
        return K.OverlayBinaerLesen(Punkte, Tracks, Wege, AnzahlWege, Name, Vorhanden, Plaetze, 0);
    }
    Ergebnis Lesen(LESER l, const std::string& Inhalt) {
        // Only the two lists are cleared here; the counts and Vorhanden are left for the reader to
        // set.
        Punkte.clear();
        Wege.clear();
        DateiAnlegen(Ordner / "t.ovl", Inhalt);
        return LesenDatei(l, Ordner / "t.ovl");
    }
    // Die Punkte von Track k als (Länge, Breite).
    std::vector<std::pair<double, double>> Track(std::int32_t k) const {
        std::vector<std::pair<double, double>> v;
        // TrackabschnitteErmitteln splits Punkte into tracks using Tracks. A k beyond the last
        // track returns an empty vector.
        auto a = TrackabschnitteErmitteln(Punkte, Tracks);
        if (std::size_t(k) >= a.size()) return v;
        for (std::size_t i = a[std::size_t(k)].Anfang;
             i < a[std::size_t(k)].Anfang + a[std::size_t(k)].Anzahl; ++i)
            v.emplace_back(Punkte[i].Laengengrad, Punkte[i].Breitengrad);
        return v;
    }
    TRACKPUNKTLISTE Punkte;
    WEGPUNKTLISTE Wege;
    std::int32_t Tracks = -1, AnzahlWege = -1, Plaetze = -1;
    // All three flags start at 1, so a test that expects 0 shows that the reader cleared them.
    VORHANDEN Vorhanden{1, 1, 1};
    AUFZEICHNUNG Senke;
    // Senke is declared before K, so it is constructed first and is already alive when K takes it.
    TRACKKONVERTIERUNG K{Senke};
    TEMPORDNER Ordner;
};

using PAARE = std::vector<std::pair<double, double>>;
