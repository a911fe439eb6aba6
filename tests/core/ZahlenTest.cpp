/*
 * Checks conversions between doubles, integers and text that uses a decimal comma. It covers the
 * general form with 15 significant digits and the switch to an exponent, and the fixed-point form
 * with its fast path compared byte for byte against rounding the shortest digits. It also covers
 * pattern formatting, a fast decimal reader checked bit for bit against std::from_chars, and
 * parsing that throws EKonvertierungsfehler with a fixed message. Randomised tests use fixed
 * seeds, so every run sees the same values.
 */
#include "core/Zahlen.h"
#include "core/Fehler.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// One case serves both directions: ZahlZuText must produce Text from Wert, and TextZuZahl must
// read Text back to Wert.
struct TEXTFALL {
    double Wert;
    const char* Text;
};

TEST(Zahlen, AllgemeineFormMitFuenfzehnZiffern) {
    // The cases show where the plain form ends: 0.0001 and 999999999999999 stay plain, while
    // 1.5e-5 and 1e15 get an exponent.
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
    // These hand-picked values sit on or next to the two switch points, 1e-4 and 1e15, where
    // rounding to 15 digits can carry a value across.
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
        // Zufall() % 2000000 minus 1000000, times 1e-7, gives a factor from 0.9 up to just under
        // 1.1, so each value lies within 10 percent of its switch point.
        double Wert = Basis * (1 + (double(Zufall() % 2000000) - 1000000) * 1e-7);
        Werte.push_back(i % 3 ? Wert : -Wert);
        // A mantissa below 10^6 scaled by 2^-80 to 2^39 spreads further values over many
        // magnitudes, far from the switch points.
        Werte.push_back(std::ldexp(double(Zufall() % 1000000), int(Zufall() % 120) - 80));
    }
    for (double w : Werte)
        EXPECT_EQ(ZahlBrauchtExponent(w), ZahlZuText(w).find('E') != std::string::npos) << w;
}

TEST(Zahlen, FestkommaMitStellenUndDezimalen) {
    // Stellen caps the significant digits and Dezimalen fixes the places after the comma; beyond
    // Stellen the digits become zeros.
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

// Der schnelle Weg der Festkommaform muss Byte für Byte dasselbe liefern
// wie das Runden der kürzesten Ziffern: Zufallswerte aller Größen, Werte mit
// wenigen Dezimalen (viele genau auf der Rundungsgrenze, etwa 2,675 auf zwei
// Stellen) und ihre Nachbarn im double, Grenzen der Stellenzahl, Sonderwerte.
TEST(Zahlen, FestkommaSchnellGleichtDemWegUeberDieZiffern) {
    // Pairs of Stellen and Dezimalen, including the edge cases: no decimals, 14 decimals under 15
    // digits, and 16 digits.
    const std::pair<int, int> Formen[] = {{10, 7}, {10, 6}, {10, 8}, {15, 6}, {15, 7},  {5, 1},
                                          {8, 5},  {4, 3},  {1, 0},  {12, 0}, {15, 14}, {16, 2}};
    std::mt19937_64 Zufall(12);
    // Special values: both signed zeros, NaN, both infinities, the smallest denormal, the smallest
    // normal and the largest double.
    std::vector<double> Werte = {
        0.0, -0.0, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::max(), 0.5, 2.675, 1.0005, 99.99999996, -523.45,
        // Mehr Vorkommastellen als Stellen - Dezimalen:
        // die Stellen begrenzen, der Rest sind Nullen.
        10000.1, 10000.200000000001, 99999.9999995, 99999.99999949, 123456789.05, -31415.926535};
    // For each power of ten from 1e-12 to 1e16, the test adds multiples near a change in digit
    // count, the one or two doubles just below it, and the power minus 0.5.
    for (int e = -12; e <= 16; ++e) {
        double p = std::pow(10.0, e);
        for (double f : {0.9, 1.0, 0.5, 5.0, 9.5, 9.9999999999, 9.99999999995})
            Werte.push_back(f * p);
        Werte.push_back(std::nextafter(p, 0.0));
        Werte.push_back(std::nextafter(std::nextafter(p, 0.0), 0.0));
        Werte.push_back(p - 0.5);
    }
    for (int i = 0; i < 50000; ++i) {
        // Dezimalzahl mit 0 bis 10 Nachkommastellen, oft mit 5 am Ende.
        std::uint64_t Ganz = Zufall() % 100000000000ULL;
        // Every third integer ends in 5, for example 12345678901 becomes 12345678905, so after the
        // division it lies near a halfway point.
        if (i % 3 == 0) Ganz = Ganz / 10 * 10 + 5;
        int Nachkomma = int(Zufall() % 11);
        // For example, 12345678905 / 10^3 is 12345678.905, which has no exact double, so the
        // stored value lies just above or just below the tie.
        double Wert = double(Ganz) / std::pow(10.0, Nachkomma);
        if (i % 2) Wert = -Wert;
        Werte.push_back(Wert);
        Werte.push_back(std::nextafter(Wert, 1e300));
        Werte.push_back(std::nextafter(Wert, -1e300));
        // Beliebiges Bitmuster eines endlichen double in breitem Größenbereich.
        Werte.push_back(std::ldexp(double(Zufall() >> 11), int(Zufall() % 100) - 90));
    }
    for (double w : Werte) {
        for (auto [Stellen, Dezimalen] : Formen) {
            std::string Genau = ZahlZuTextFestUeberZiffern(w, Stellen, Dezimalen);
            ASSERT_EQ(ZahlZuTextFest(w, Stellen, Dezimalen), Genau)
                << std::hexfloat << w << " " << Stellen << "/" << Dezimalen;
            // The appending variant must keep the existing "x" and use '.' as its separator, so
            // the reference gets its commas replaced before the comparison.
            std::string Angehaengt = "x";
            ZahlZuTextFestAnhaengen(Angehaengt, w, Stellen, Dezimalen, '.');
            std::replace(Genau.begin(), Genau.end(), ',', '.');
            ASSERT_EQ(Angehaengt, "x" + Genau) << std::hexfloat << w;
        }
    }
}

// Der schnelle Leseweg muss bitgleich mit from_chars sein, wo er eine Zahl
// annimmt, und alles ablehnen, was nicht seine einfache Form hat.
// Die Streckenspalten der Editoren schreiben "0.000" über die Festkommaform
// mit 15 Stellen: unter 10^11 muss das dasselbe sein, auch auf und neben den
// Rundungsgrenzen der dritten Nachkommastelle.
TEST(Zahlen, FestkommaFuenfzehnStellenGleichtMusterUnterZehnHochElf) {
    std::mt19937_64 Zufall(7);
    std::uniform_real_distribution<double> Km(0, 2000);
    std::vector<double> Werte = {0, -0.0, 0.0005, 1.0005, 2.675, -523.45, 99999999999.9995, 1e-300};
    for (int i = 0; i < 20000; ++i) {
        Werte.push_back(Km(Zufall));
        // This is a value exactly halfway at the third decimal: for a draw of 12.3456,
        // floor(12345.6) + 0.5 = 12345.5, and dividing by 1000 gives 12.3455.
        const double Grenze = (std::floor(Km(Zufall) * 1000) + 0.5) / 1000;
        Werte.push_back(Grenze);
        Werte.push_back(std::nextafter(Grenze, 0.0));
        Werte.push_back(std::nextafter(Grenze, 1e9));
    }
    for (double w : Werte) {
        std::string t;
        ZahlZuTextFestAnhaengen(t, w, 15, 3);
        // The fixed-point form with 15 digits and 3 decimals must match the pattern "0.000" byte
        // for byte.
        ASSERT_EQ(t, ZahlFormatieren(w, "0.000")) << std::hexfloat << w;
    }
}

TEST(Zahlen, SchnellesLesenGleichtFromChars) {
    std::mt19937_64 Zufall(3);
    int Angenommen = 0;
    for (int i = 0; i < 300000; ++i) {
        // Sign prefix: "-" when i % 4 is 0, "+" when it is 1, none otherwise.
        std::string t = i % 4 == 0 ? "-" : i % 4 == 1 ? "+" : "";
        int Vor = 1 + int(Zufall() % 9), Nach = int(Zufall() % 12);
        for (int k = 0; k < Vor; ++k)
            t += char('0' + Zufall() % 10);
        // A bare trailing point is produced only on every seventh case that has no fraction
        // digits, so that rejection gets tested.
        if (Nach > 0 || i % 7 == 0) t += '.';
        for (int k = 0; k < Nach; ++k)
            t += char('0' + Zufall() % 10);
        double Schnell = 0;
        bool Ok = DezimalzahlSchnellLesen(t, '.', Schnell);
        // Accepted only with at most 15 digits in total and no bare trailing point:
        // "123456789.012345" (9 + 6) passes, "12." does not.
        bool Erwartet = Vor + Nach <= 15 && (Nach > 0 || t.back() != '.');
        ASSERT_EQ(Ok, Erwartet) << t;
        if (!Ok) continue;
        ++Angenommen;
        std::string_view v(t);
        // std::from_chars does not accept a leading '+', so the reference reads the text without
        // it.
        if (v.front() == '+') v.remove_prefix(1);
        double Genau = 0;
        std::from_chars(v.data(), v.data() + v.size(), Genau);
        // Comparing bit patterns also tells -0.0 from 0.0, which compare equal as doubles.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(Schnell), std::bit_cast<std::uint64_t>(Genau)) << t;
        double MitKomma = 0;
        std::replace(t.begin(), t.end(), '.', ',');
        ASSERT_TRUE(TextIstZahl(t, MitKomma));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(MitKomma), std::bit_cast<std::uint64_t>(Genau)) << t;
    }
    // Makes sure enough cases were accepted for the comparison to mean something.
    EXPECT_GT(Angenommen, 100000);
    double w = 0;
    for (const char* t : {"", "-", "+", ".5", "5.", "1e5", " 5", "5 ", "1.2.3", "0x10", "--1",
                          "1234567890123456", "1,5", "12a",
                          // Über 19 Ziffern läuft die Ganzzahl über: trotzdem abgelehnt.
                          "18446744073709551616", "1.8446744073709551617"})
        EXPECT_FALSE(DezimalzahlSchnellLesen(t, '.', w)) << t;
}

TEST(Zahlen, Formatmuster) {
    // In a pattern, '0' forces a digit, '#' drops zeros, and other leading characters are copied;
    // integer digits beyond the pattern are kept.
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
    // The parser accepts surrounding spaces, a leading '+', an exponent with e or E, and a missing
    // integer or fraction part; underflow gives 0, while "1E400" throws below.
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
    // With the decimal comma, "47.5" is invalid, as are a bare exponent, a bare sign, overflow and
    // hexadecimal.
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

// The limits of int32 are accepted exactly; -2147483647 - 1 avoids a literal that does not fit
// int.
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
