#include "core/Tracksammler.h"
#include "core/Trackkonvertierung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ein Ablauf in Kurzschrift, Schritte durch Leerzeichen getrennt:
//   T       Track ohne Namen beginnen     TName  Track "Name" beginnen
//   P       Punkt anlegen (nur Breite)    Ph/Pd/Pz  mit Höhe/Datum/Uhrzeit
//   V       den zuletzt angelegten Punkt verwerfen
//   !       (nur am Ende) mit LEERERTRACK::Bleibt abschließen
// Jeder Punkt bekommt als Breite seine laufende Nummer (1, 2, ...).
struct ERGEBNIS {
    // Je Eintrag der Tracktabelle: Name und Punktzahl; je Punkt die Breite.
    struct EINTRAG {
        std::string Name;
        std::int32_t Anzahl;
        bool operator==(const EINTRAG&) const = default;
    };
    std::vector<EINTRAG> Tabelle;
    std::vector<double> Breiten;
    std::int32_t Tracks, Plaetze;
    std::string Vorhanden; // "h", "d", "z" für Höhe, Datum, Uhrzeit
    bool operator==(const ERGEBNIS&) const = default;
};

void PrintTo(const ERGEBNIS& e, std::ostream* os) {
    *os << "Tracks " << e.Tracks << ", Plätze " << e.Plaetze << ", Vorhanden \"" << e.Vorhanden
        << "\", Tabelle";
    for (const auto& t : e.Tabelle)
        *os << " [" << t.Name << "|" << t.Anzahl << "]";
    *os << ", Breiten";
    for (double b : e.Breiten)
        *os << " " << b;
}

ERGEBNIS Ablaufen(const std::string& Ablauf) {
    // Eine vorher gefüllte Liste: der Sammler beginnt trotzdem leer.
    TRACKPUNKTLISTE Liste(3);
    Liste.Track(1) = {7, "Alt"};
    std::int32_t Tracks = 9, Plaetze = 3;
    VORHANDEN Vorhanden{1, 1, 1};
    {
        TRACKSAMMLER S(Liste, Tracks, Plaetze, Vorhanden);
        double Nummer = 0;
        std::size_t a = 0;
        bool Bleibt = false;
        while (a < Ablauf.size()) {
            std::size_t e = std::min(Ablauf.find(' ', a), Ablauf.size());
            const std::string Schritt = Ablauf.substr(a, e - a);
            a = e + 1;
            if (Schritt[0] == 'T') {
                S.TrackBeginnen(Schritt.substr(1));
            } else if (Schritt[0] == 'V') {
                S.PunktVerwerfen();
            } else if (Schritt[0] == '!') {
                Bleibt = true;
            } else {
                KOORDINATEN& p = S.PunktAnhaengen();
                p.Breitengrad = ++Nummer;
                if (Schritt == "Ph") p.Hoehe = 12;
                if (Schritt == "Pd") p.Datum = "01.02.2003";
                if (Schritt == "Pz") p.Uhrzeit = "12:00:00";
            }
        }
        S.Abschliessen(Bleibt ? TRACKSAMMLER::LEERERTRACK::Bleibt
                              : TRACKSAMMLER::LEERERTRACK::Entfaellt);
    }
    ERGEBNIS r{{}, {}, Tracks, Plaetze, {}};
    for (const TRACKEINTRAG& t : Liste.Tracktabelle)
        r.Tabelle.push_back({t.Trackname, t.AnzahlTrackpunkte});
    for (const KOORDINATEN& p : Liste)
        r.Breiten.push_back(p.Breitengrad);
    if (Vorhanden.HoeheVorhanden) r.Vorhanden += 'h';
    if (Vorhanden.DatumVorhanden) r.Vorhanden += 'd';
    if (Vorhanden.UhrzeitVorhanden) r.Vorhanden += 'z';
    return r;
}

TEST(Tracksammler, AblaeufeAlsTabelle) {
    struct FALL {
        std::string Ablauf;
        ERGEBNIS Erwartet;
    } Faelle[] = {
        {"", {{}, {}, 0, 0, ""}},
        // Ein Punkt ohne Track beginnt einen namenlosen.
        {"P P", {{{"", 2}}, {1, 2}, 1, 2, ""}},
        // Ein Format mit genau einem Track je Datei behält ihn auch leer.
        {"T !", {{{"", 0}}, {}, 1, 0, ""}},
        {"T P !", {{{"", 1}}, {1}, 1, 1, ""}},
        {"TA P TB !", {{{"A", 1}, {"", 0}}, {1}, 2, 1, ""}},
        {"TA P V !", {{{"", 0}}, {}, 1, 0, ""}},
        {"!", {{}, {}, 0, 0, ""}},
        // Je Track ein Eintrag mit Punktzahl und Namen.
        {"TA P P TB P", {{{"A", 2}, {"B", 1}}, {1, 2, 3}, 2, 3, ""}},
        {"TA P TB P TC P", {{{"A", 1}, {"B", 1}, {"C", 1}}, {1, 2, 3}, 3, 3, ""}},
        // Ein Track ohne Punkte zählt nicht: der nächste nimmt Platz und Namen.
        {"TA TB P P", {{{"B", 2}}, {1, 2}, 1, 2, ""}},
        {"T TB P", {{{"B", 1}}, {1}, 1, 1, ""}},
        // Ein leerer letzter Track fällt weg, sein Eintrag in der Tabelle auch.
        {"TA P TB P TC", {{{"A", 1}, {"B", 1}}, {1, 2}, 2, 2, ""}},
        {"TA", {{}, {}, 0, 0, ""}},
        // Verworfen: der Name wartet auf den nächsten Punkt.
        {"TA P V P", {{{"A", 1}}, {2}, 1, 1, ""}},
        {"TA P P V", {{{"A", 1}}, {1}, 1, 1, ""}},
        {"TA P V", {{}, {}, 0, 0, ""}},
        {"TA P TB P V", {{{"A", 1}}, {1}, 1, 1, ""}},
        // Vorhanden aus den abgelegten Punkten, verworfene zählen nicht.
        {"Ph Pd", {{{"", 2}}, {1, 2}, 1, 2, "hd"}},
        {"P Pz V", {{{"", 1}}, {1}, 1, 1, ""}},
        {"Pz Ph V", {{{"", 1}}, {1}, 1, 1, "z"}},
    };
    for (const auto& f : Faelle)
        EXPECT_EQ(Ablaufen(f.Ablauf), f.Erwartet) << "Ablauf \"" << f.Ablauf << "\"";
}

// Viele Punkte: neben dem Sammeln holt ein Faden die Seiten der Liste vor,
// mit Reserve und beim Wachsen ohne (die Liste zieht dabei um). Kein Punkt
// darf dabei leiden.
TEST(Tracksammler, VielePunkteMitUndOhneReserve) {
    for (bool Reserve : {true, false}) {
        SCOPED_TRACE(Reserve ? "mit Reserve" : "ohne Reserve");
        TRACKPUNKTLISTE Liste;
        std::int32_t Tracks = 0, Plaetze = 0;
        VORHANDEN Vorhanden;
        const std::size_t n = 700000;
        {
            TRACKSAMMLER S(Liste, Tracks, Plaetze, Vorhanden);
            if (Reserve) PunktlisteVorreservieren(Liste, 3 * n * 10, 10);
            for (std::size_t i = 0; i < n; ++i) {
                if (i % 250000 == 0) S.TrackBeginnen("T" + std::to_string(i));
                KOORDINATEN& p = S.PunktAnhaengen();
                p.Breitengrad = double(i);
                p.Laengengrad = -double(i);
                p.Uhrzeit = UHRZEIT::AusZahlen(int(i % 24), int(i % 60), 7);
            }
            S.Abschliessen();
        }
        ASSERT_EQ(Liste.size(), n);
        ASSERT_EQ(Tracks, 3);
        EXPECT_EQ(Liste.Tracktabelle[2].Trackname, "T500000");
        EXPECT_EQ(Liste.AnzahlTrackpunkte(2), 200000);
        std::size_t Falsch = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const KOORDINATEN& p = Liste[i];
            Falsch += p.Breitengrad != double(i) || p.Laengengrad != -double(i) ||
                      p.Uhrzeit != UHRZEIT::AusZahlen(int(i % 24), int(i % 60), 7) ||
                      HoeheBekannt(p.Hoehe) || !p.Datum.empty();
        }
        EXPECT_EQ(Falsch, 0u);
    }
}

} // namespace
