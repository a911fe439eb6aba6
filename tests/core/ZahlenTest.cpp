#include "core/Zahlen.h"
#include "core/Fehler.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

struct TEXTFALL {
    double Wert;
    const char* Text;
};

TEST(Zahlen, AllgemeineFormMitFuenfzehnZiffern) {
    const TEXTFALL Faelle[] = {
        {47.5, "47,5"},
        {-11.25, "-11,25"},
        {0, "0"},
        {100, "100"},
        {0.1 + 0.2, "0,3"},
        {0.0001, "0,0001"},
        {1.5e-5, "1,5E-5"},
        {-0.00005, "-5E-5"},
        {9.999e-5, "9,999E-5"},
        {9.9999999999999995e-5, "0,0001"}, // auf 15 Ziffern gerundet schon 0,0001
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {123456789012345678.0, "1,23456789012346E17"},
        {1.0 / 3, "0,333333333333333"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& f : Faelle)
        EXPECT_EQ(ZahlZuText(f.Wert), f.Text) << f.Wert;
}

// Die schnelle Prüfung muss genau dann anschlagen, wenn der Text ein "E" hat.
TEST(Zahlen, ExponentpruefungStimmtMitDemTextUeberein) {
    std::mt19937_64 Zufall(7);
    std::vector<double> Werte = {0.0001,
                                 0.00009999999999999995,
                                 0.000099999999999999,
                                 9.99999999999999e14,
                                 999999999999999.9,
                                 1e15,
                                 0.00011,
                                 0.00009,
                                 1.1e15,
                                 9.9e14};
    for (int i = 0; i < 20000; ++i) {
        double Basis = i % 2 ? 1e-4 : 1e15;
        double Wert = Basis * (1 + (double(Zufall() % 2000000) - 1000000) * 1e-7);
        Werte.push_back(i % 3 ? Wert : -Wert);
        Werte.push_back(std::ldexp(double(Zufall() % 1000000), int(Zufall() % 120) - 80));
    }
    for (double w : Werte)
        EXPECT_EQ(ZahlBrauchtExponent(w), ZahlZuText(w).find('E') != std::string::npos) << w;
}

TEST(Zahlen, FestkommaMitStellenUndDezimalen) {
    struct FALL {
        double Wert;
        int Stellen, Dezimalen;
        const char* Text;
    } Faelle[] = {
        {47.5, 10, 7, "47,5000000"},
        {523.4, 15, 6, "523,400000"},
        {523.44, 5, 1, "523,4"},
        {523.45, 5, 1, "523,5"}, // halb vom Nullpunkt weg
        {-523.45, 5, 1, "-523,5"},
        {-8.123456789, 10, 7, "-8,1234568"},
        {123.456789012, 10, 8, "123,45678900"}, // zehn Ziffern, dann Nullen
        {0.12345, 4, 3, "0,123"},               // ein Rundungsschritt, kein doppelter
        {0.06, 10, 1, "0,1"},
        {0.04, 10, 1, "0,0"},
        {-0.00000001, 10, 7, "0,0000000"}, // kein "-0"
        {2.5, 1, 0, "3"},
        {99.99999996, 10, 7, "100,0000000"},
        {1e12, 5, 2, "1000000000000"}, // zu viele Vorkommastellen: allgemeine Form
    };
    for (const auto& f : Faelle)
        EXPECT_EQ(ZahlZuTextFest(f.Wert, f.Stellen, f.Dezimalen), f.Text) << f.Wert;
}

// Der schnelle Weg muss Byte für Byte denselben Text liefern wie der
// gewöhnliche; er darf nur ablehnen. Geprüft an Werten nahe den Rundungs-
// grenzen, an Zehnerpotenzen und an vielen Zufallswerten der Editorspalten.
TEST(Zahlen, FestkommaSchnellGleichGewoehnlich) {
    struct ART {
        int Stellen, Dezimalen;
    } Arten[] = {{10, 8}, {15, 1}, {16, 3}, {4, 3}, {4, 6}, {1, 0}, {10, 0}, {5, 2}};
    std::vector<double> Werte = {0,       -0.0,      0.0005,       1.0005,        2.675,
                                 0.125,   -0.125,    47.123456785, 99.99999996,   99.999999995,
                                 100,     9.9999999, 0.1,          0.09999999999, 523.45,
                                 -523.45, 1e-300,    5e-9,         999999.95,     1e14,
                                 9.99e14, 1e15,      -180,         180.000000005};
    std::mt19937_64 Zufall(7);
    std::uniform_real_distribution<double> Grad(-180, 180), Km(0, 2000), Meter(-500, 9000);
    for (int i = 0; i < 20000; ++i) {
        Werte.push_back(Grad(Zufall));
        Werte.push_back(Km(Zufall));
        Werte.push_back(Meter(Zufall));
        // Genau auf einer Rundungsgrenze der Anzeige und knapp daneben.
        const double Grenze = (std::floor(Km(Zufall) * 1000) + 0.5) / 1000;
        Werte.push_back(Grenze);
        Werte.push_back(std::nextafter(Grenze, 0.0));
        Werte.push_back(std::nextafter(Grenze, 1e9));
    }
    int Schnell = 0;
    for (const ART& a : Arten)
        for (double w : Werte) {
            std::string t = "x";
            if (!ZahlZuTextFestSchnell(t, w, a.Stellen, a.Dezimalen)) {
                EXPECT_EQ(t, "x");
                continue;
            }
            ++Schnell;
            ASSERT_EQ(t.substr(1), ZahlZuTextFest(w, a.Stellen, a.Dezimalen))
                << w << " " << a.Stellen << " " << a.Dezimalen;
            if (a.Stellen == 16 && a.Dezimalen == 3) {
                ASSERT_EQ(t.substr(1), ZahlFormatieren(w, "0.000")) << w;
            }
        }
    // Die gewöhnlichen Werte der Editoren gehen den schnellen Weg.
    std::string t;
    EXPECT_TRUE(ZahlZuTextFestSchnell(t, 47.12345678, 10, 8));
    EXPECT_TRUE(ZahlZuTextFestSchnell(t, -11.5, 15, 1));
    EXPECT_TRUE(ZahlZuTextFestSchnell(t, 1234.5678, 16, 3));
    EXPECT_EQ(t, "47,12345678-11,51234,568");
    EXPECT_GT(Schnell, int(Werte.size()));
}

TEST(Zahlen, Formatmuster) {
    struct FALL {
        double Wert;
        const char* Muster;
        const char* Text;
    } Faelle[] = {
        {47.5, "00.0000000", "47,5000000"},
        {5.25, "00.0000000", "05,2500000"},
        {-5.25, "00.0000000", "-05,2500000"},
        {11.25, "+000.0000000", "+011,2500000"},
        {47.5, "N00.0000000", "N47,5000000"},
        {1234.56789, "0000.0000", "1234,5679"},
        {816.5, "00000.0000", "00816,5000"},
        {12345.5, "0000.0000", "12345,5000"},
        {0.00000005, "00.0000000", "00,0000001"},
        {0.000000049, "00.0000000", "00,0000000"},
        {-0.000000049, "00.0000000", "00,0000000"},
        {99.99999996, "00.0000000", "100,0000000"},
        {3.5, "0", "4"},
        {2.5, "#.##", "2,5"},
        {0.5, "#.00", ",50"},
    };
    for (const auto& f : Faelle)
        EXPECT_EQ(ZahlFormatieren(f.Wert, f.Muster), f.Text) << f.Muster;
}

TEST(Zahlen, TextZuZahl) {
    const TEXTFALL Faelle[] = {
        {47.5, "47,5"},     {47.5, "  47,5 "}, {-11.25, "-11,25"}, {3, "+3"},
        {1.5e-5, "1,5E-5"}, {1000, "1e3"},     {0.5, ",5"},        {5, "5,"},
        {-0.0, "-0"},       {0, "1E-400"},     {0.1, "0,1"},       {48.1173, "48,1173"},
    };
    for (const auto& f : Faelle)
        EXPECT_EQ(TextZuZahl(f.Text), f.Wert) << f.Text;
    // Lange Ziffernfolgen werden korrekt gerundet, nicht abgeschnitten.
    EXPECT_EQ(TextZuZahl("0," + std::string(80, '3')), 1.0 / 3);
}

TEST(Zahlen, UngueltigeTexteWerfenMitDeutschemText) {
    const char* Faelle[] = {"",  "47.5", "abc",   "1,2,3", "1E",   "-",
                            ",", "1 2",  "1E400", "E5",    "0x10", "5e+"};
    for (const char* t : Faelle) {
        try {
            TextZuZahl(t);
            ADD_FAILURE() << "keine Ausnahme für '" << t << "'";
        } catch (const EKonvertierungsfehler& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(t) + "' ist kein gültiger Gleitkommawert");
        }
    }
    // Der Datentext (Windows-1252) steht als UTF-8 in der Meldung.
    try {
        TextZuZahl("H\xF6he");
        ADD_FAILURE();
    } catch (const EKonvertierungsfehler& e) {
        EXPECT_STREQ(e.what(), "'Höhe' ist kein gültiger Gleitkommawert");
    }
}

TEST(Zahlen, TextZuGanzzahl) {
    struct FALL {
        const char* Text;
        std::int32_t Wert;
    } Gut[] = {{"42", 42},
               {"-7", -7},
               {" 12 ", 12},
               {"+5", 5},
               {"2147483647", 2147483647},
               {"-2147483648", -2147483647 - 1}};
    for (const auto& f : Gut)
        EXPECT_EQ(TextZuGanzzahl(f.Text), f.Wert) << f.Text;
    for (const char* t :
         {"2147483648", "-2147483649", "12a", "", "1,5", "-", "99999999999999999999"}) {
        try {
            TextZuGanzzahl(t);
            ADD_FAILURE() << t;
        } catch (const EKonvertierungsfehler& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(t) + "' ist kein gültiger Integerwert");
        }
    }
}

} // namespace
