/*
 * Tests that DATUM and UHRZEIT keep any text unchanged and additionally pack the text into numbers
 * only when it has the exact digit layout TT.MM.JJJJ or HH:MM:SS. Each value can be built from a
 * std::string, a std::string_view or a literal, read back through Text() or TextAnhaengen, and
 * rebuilt with AusZahlen. Equality follows the text, so differently written dates stay unequal.
 * KOORDINATEN must copy both fields, and the size checks pin the memory layout.
 */
#include "core/Datensaetze.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Jeder Text kommt Byte für Byte zurück; gepackt wird nur TT.MM.JJJJ bzw.
// HH:MM:SS aus Ziffern, auch ohne gültigen Kalendertag.
TEST(Zeitfelder, DatumTexteUnveraendert) {
    // Tag, Monat and Jahr are checked only for rows whose Gepackt is true; the zeros in the other
    // rows are placeholders that are never compared.
    const struct {
        const char* Text;
        bool Gepackt;
        int Tag, Monat, Jahr;
    } Faelle[] = {
        {"05.03.2024", true, 5, 3, 2024}, {"31.02.2023", true, 31, 2, 2023},
        {"00.00.0000", true, 0, 0, 0},    {"99.99.9999", true, 99, 99, 9999},
        {"5.3.2024", false, 0, 0, 0},     {"05.03.24", false, 0, 0, 0},
        {"05-03-2024", false, 0, 0, 0},   {"05.03.2024 ", false, 0, 0, 0},
        {"0a.03.2024", false, 0, 0, 0},   {"\xE4.1.2020", false, 0, 0, 0},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Text);
        // A non-empty text never yields an empty value, even when it cannot be packed.
        DATUM d = std::string(f.Text);
        EXPECT_FALSE(d.empty());
        EXPECT_EQ(d.Text(), f.Text);
        EXPECT_EQ(d.Gepackt(), f.Gepackt);
        if (f.Gepackt) {
            EXPECT_EQ(d.Tag(), f.Tag);
            EXPECT_EQ(d.Monat(), f.Monat);
            EXPECT_EQ(d.Jahr(), f.Jahr);
            // A packed value must equal the one AusZahlen builds from its three numbers, so the
            // packed numbers and the text agree.
            EXPECT_EQ(DATUM::AusZahlen(f.Tag, f.Monat, f.Jahr), d);
        }
        // Ziel starts with "<" so the check proves that TextAnhaengen appends to the string rather
        // than overwriting it.
        std::string Ziel = "<";
        d.TextAnhaengen(Ziel);
        EXPECT_EQ(Ziel, std::string("<") + f.Text);
    }
    DATUM Leer = "";
    EXPECT_TRUE(Leer.empty());
    EXPECT_EQ(Leer.Text(), "");
    EXPECT_EQ(Leer, DATUM());
}

TEST(Zeitfelder, UhrzeitTexteUnveraendert) {
    const struct {
        const char* Text;
        bool Gepackt;
        int Stunde, Minute, Sekunde;
    } Faelle[] = {
        {"07:04:09", true, 7, 4, 9}, {"23:59:60", true, 23, 59, 60}, {"99:99:99", true, 99, 99, 99},
        {"00:00:00", true, 0, 0, 0}, {"7:04:09", false, 0, 0, 0},    {"08:00:00+", false, 0, 0, 0},
        {"08:00", false, 0, 0, 0},   {"08.00.00", false, 0, 0, 0},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Text);
        // The same cases run through the std::string_view constructor, a separate path from the
        // std::string one used for DATUM.
        UHRZEIT u = std::string_view(f.Text);
        EXPECT_EQ(u.Text(), f.Text);
        EXPECT_EQ(u.Gepackt(), f.Gepackt);
        if (f.Gepackt) {
            EXPECT_EQ(u.Stunde(), f.Stunde);
            EXPECT_EQ(u.Minute(), f.Minute);
            EXPECT_EQ(u.Sekunde(), f.Sekunde);
            EXPECT_EQ(UHRZEIT::AusZahlen(f.Stunde, f.Minute, f.Sekunde), u);
        }
    }
    // clear() must empty even a value that was packed.
    UHRZEIT u = "12:00:00";
    u.clear();
    EXPECT_TRUE(u.empty());
}

// Gleiche Texte sind gleiche Werte, auch aus dem Vorrat und über Kopien von
// Punkten hinweg; verschiedene bleiben verschieden.
TEST(Zeitfelder, GleichheitIstTextgleichheit) {
    DATUM a = "5.3.2024", b = std::string("5.3.2024"), c = "6.3.2024";
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Both texts name the same day, yet they differ because equality compares text, not calendar
    // meaning.
    EXPECT_NE(DATUM("05.03.2024"), a);
    KOORDINATEN p;
    p.Datum = a;
    // "8:00" has no packed form, so the copy in q must carry the text itself.
    p.Uhrzeit = "8:00";
    const KOORDINATEN q = p;
    EXPECT_EQ(q.Datum.Text(), "5.3.2024");
    EXPECT_EQ(q.Uhrzeit.Text(), "8:00");
}

// Zahlen außerhalb der gepackten Stellen gehen nicht verloren: der Text
// hat dann alle Ziffern.
TEST(Zeitfelder, ZahlenAusserhalbDerStellen) {
    // A year of 12345 does not fit four digits, so the text keeps all five; 33 is padded to
    // "0033".
    EXPECT_EQ(DATUM::AusZahlen(1, 2, 12345).Text(), "01.02.12345");
    EXPECT_EQ(DATUM::AusZahlen(1, 2, 33).Text(), "01.02.0033");
    // An hour of 100 gives a three-digit hour, so the value stays text only.
    EXPECT_EQ(UHRZEIT::AusZahlen(100, 0, 5).Text(), "100:00:05");
    EXPECT_FALSE(UHRZEIT::AusZahlen(100, 0, 5).Gepackt());
}

TEST(Zeitfelder, PunktHatZweiunddreissigBytes) {
    // KOORDINATEN must stay exactly 32 bytes, and each time field 4 bytes.
    EXPECT_EQ(sizeof(KOORDINATEN), 32u);
    EXPECT_EQ(sizeof(DATUM), 4u);
    EXPECT_EQ(sizeof(UHRZEIT), 4u);
}

} // namespace
