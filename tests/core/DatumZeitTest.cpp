/*
 * Exercises the date and time helpers: strict checks of DD.MM.YYYY and HH:MM:SS text, conversion
 * between date text and a day count whose day 0 is 30.12.1899, and between time text and a
 * fraction of a day. It also covers second counts on the same epoch, GPS time to UTC with leap
 * seconds, GPS week plus second, and a settable clock. The throwing converters raise
 * EKonvertierungsfehler with a German message that quotes the input, while TextIstDatum and
 * TextIstZeit report failure through their return value. The clock test must reset UhrStellen with
 * std::nullopt so later code sees the real clock again.
 */
#include "core/DatumZeit.h"
#include "core/Fehler.h"

#include <gtest/gtest.h>

namespace {

TEST(DatumZeit, StrengeFormPruefen) {
    EXPECT_TRUE(DatumTextGueltig("29.02.2024"));
    EXPECT_TRUE(DatumTextGueltig("31.12.1999"));
    // The strict form rejects dates that do not exist (29.02 in a non-leap year, 31.04),
    // single-digit fields, year 0000, other separators, two-digit years and the empty text.
    for (const char* t : {"29.02.2023", "1.2.2024", "31.04.2024", "00.01.2024", "01.13.2024",
                          "01.01.0000", "01-01-2024", "01.01.24", ""})
        EXPECT_FALSE(DatumTextGueltig(t)) << t;
    EXPECT_TRUE(ZeitTextGueltig("23:59:59"));
    EXPECT_TRUE(ZeitTextGueltig("00:00:00"));
    // Without seconds the strict check fails, although ZeitZuTagesbruchteil accepts "06:00"
    // further down.
    for (const char* t : {"24:00:00", "12:60:00", "12:00:60", "1:00:00", "12:00", "12-00-00"})
        EXPECT_FALSE(ZeitTextGueltig(t)) << t;
}

TEST(DatumZeit, TageszahlenWieImTabellenformat) {
    EXPECT_EQ(DatumZuTag("30.12.1899"), 0);
    EXPECT_EQ(DatumZuTag("01.01.1970"), 25569);
    EXPECT_EQ(DatumZuTag("15.03.2023"), 45000);
    // DatumZuTag is more lenient than DatumTextGueltig: a leading space and single-digit day and
    // month give the same count as the padded form.
    EXPECT_EQ(DatumZuTag(" 1.2.2024"), DatumZuTag("01.02.2024"));
    // Only the whole-day part counts for the date, so 45000.75 formats like 45000.
    EXPECT_EQ(TagZuDatumText(45000.75), "15.03.2023");
    EXPECT_EQ(TagZuDatumText(-1), "29.12.1899");
    // DatumAusTag fills year, month and day through references; each count, negative ones
    // included, must come back unchanged from TagAusDatum.
    for (std::int64_t t : {-700000, -1, 0, 59, 60, 61, 45000, 2958465}) {
        int j, m, d;
        DatumAusTag(t, j, m, d);
        EXPECT_EQ(TagAusDatum(j, m, d), t);
    }
    EXPECT_DOUBLE_EQ(ZeitZuTagesbruchteil("12:00:00"), 0.5);
    EXPECT_DOUBLE_EQ(ZeitZuTagesbruchteil("06:00"), 0.25);
    EXPECT_EQ(TagesbruchteilZuZeitText(1.0 / 24), "01:00:00");
    // The whole-day part is dropped for the time, so 45000 + 0.5 + one second gives 12:00:01.
    EXPECT_EQ(TagesbruchteilZuZeitText(45000 + 0.5 + 1 / 86400.0), "12:00:01");
    // A value that reaches a full day wraps to 00:00:00 rather than giving 24:00:00.
    EXPECT_EQ(TagesbruchteilZuZeitText(3.0 * (1.0 / 3)), "00:00:00");
    // Eine Summe vieler kleiner Anteile darf nicht auf 59 Sekunden abrutschen.
    double Summe = 0;
    // Sixty additions of one minute carry rounding error, so the formatter must round to the
    // nearest second instead of truncating.
    for (int i = 0; i < 60; ++i)
        Summe += 1 / 1440.0;
    EXPECT_EQ(TagesbruchteilZuZeitText(Summe), "01:00:00");
}

TEST(DatumZeit, UngueltigeTexteWerfenMitDeutschemText) {
    struct FALL {
        const char* Text;
        bool Datum;
        const char* Meldung;
    } Faelle[] = {
        {"32.01.2024", true, "'32.01.2024' ist kein gültiges Datum"},
        {"", true, "'' ist kein gültiges Datum"},
        {"29.02.2023", true, "'29.02.2023' ist kein gültiges Datum"},
        {"2024-01-01", true, "'2024-01-01' ist kein gültiges Datum"},
        {"24:00:00", false, "'24:00:00' ist keine gültige Zeit"},
        {"ab", false, "'ab' ist keine gültige Zeit"},
        {"", false, "'' ist keine gültige Zeit"},
        {"12:00:00:00", false, "'12:00:00:00' ist keine gültige Zeit"},
    };
    for (const auto& f : Faelle) {
        try {
            // Only one converter runs per case; ADD_FAILURE is reached only when it returns
            // instead of throwing.
            f.Datum ? DatumZuTag(f.Text) : ZeitZuTagesbruchteil(f.Text);
            ADD_FAILURE() << f.Text;
        } catch (const EKonvertierungsfehler& e) {
            EXPECT_STREQ(e.what(), f.Meldung);
        }
    }
}

TEST(DatumZeit, LesenOhneAusnahme) {
    double w = -1;
    EXPECT_TRUE(TextIstDatum(" 1.2.2024", w));
    EXPECT_EQ(w, DatumZuTag("01.02.2024"));
    EXPECT_TRUE(TextIstZeit("06:00", w));
    EXPECT_DOUBLE_EQ(w, 0.25);
    for (const char* t : {"", "32.01.2024", "29.02.2023", "2024-01-01", "1.1.24"})
        EXPECT_FALSE(TextIstDatum(t, w)) << t;
    for (const char* t : {"", "24:00:00", "ab", "12:00:00:00", "12:60"})
        EXPECT_FALSE(TextIstZeit(t, w)) << t;
}

// Formats a ZEITPUNKT as "DD.MM.YYYY HH:MM:SS" so mismatches show readable text.
std::string Text(const ZEITPUNKT& z) {
    return DatumText(z.Jahr, z.Monat, z.Tag) + " " + ZeitText(z.Stunde, z.Minute, z.Sekunde);
}

TEST(DatumZeit, SekundenzaehlungHinUndZurueck) {
    // Fields left out of the ZEITPUNKT give midnight; 01.01.1970 00:00:01 is 25569 days times
    // 86400 plus one second.
    EXPECT_EQ(SekundenAusZeitpunkt({1899, 12, 30}), 0);
    EXPECT_EQ(SekundenAusZeitpunkt({1970, 1, 1, 0, 0, 1}), std::int64_t{25569} * 86400 + 1);
    EXPECT_EQ(Text(ZeitpunktAusSekunden(-1)), "29.12.1899 23:59:59");
    for (ZEITPUNKT z : {ZEITPUNKT{1899, 12, 29, 0, 0, 0}, ZEITPUNKT{2024, 2, 29, 23, 59, 59},
                        ZEITPUNKT{1980, 1, 6, 12, 30, 1}})
        EXPECT_EQ(Text(ZeitpunktAusSekunden(SekundenAusZeitpunkt(z))), Text(z));
}

// Schaltsekunden an ihren Grenzen: GPS ist UTC voraus, sobald UTC den
// Schalttag erreicht hat.
TEST(DatumZeit, GpsZeitZuUtcMitSchaltsekunden) {
    struct FALL {
        ZEITPUNKT Gps;
        const char* Utc;
    } Faelle[] = {
        {{1980, 1, 6}, "06.01.1980 00:00:00"},
        {{1979, 12, 31, 23, 59, 59}, "31.12.1979 23:59:59"},
        {{1981, 6, 30, 23, 59, 59}, "30.06.1981 23:59:59"},
        {{1981, 7, 1, 0, 0, 1}, "01.07.1981 00:00:00"},
        {{1981, 7, 1, 0, 0, 2}, "01.07.1981 00:00:01"},
        {{1999, 1, 1, 0, 0, 13}, "01.01.1999 00:00:00"},
        {{2016, 12, 31, 23, 59, 59}, "31.12.2016 23:59:42"},
        {{2017, 1, 1, 0, 0, 16}, "31.12.2016 23:59:59"},
        {{2017, 1, 1, 0, 0, 18}, "01.01.2017 00:00:00"},
        {{2024, 5, 1, 0, 0, 0}, "30.04.2024 23:59:42"},
    };
    // The offset grows with each leap second: GPS 01.07.1981 00:00:01 is UTC 00:00:00 (1 s), and
    // from 01.01.2017 GPS 00:00:18 is UTC 00:00:00 (18 s, still in force for 2024).
    for (const auto& f : Faelle)
        EXPECT_EQ(Text(ZeitpunktAusSekunden(GpsZeitZuUtc(SekundenAusZeitpunkt(f.Gps)))), f.Utc)
            << Text(f.Gps);
}

TEST(DatumZeit, GpsWocheUndSekunde) {
    struct FALL {
        std::int64_t Woche, Sekunde;
        const char* Gps;
    } Faelle[] = {
        {0, 0, "06.01.1980 00:00:00"},
        {1023, 604799, "21.08.1999 23:59:59"},
        {2137, 422922, "24.12.2020 21:28:42"},
        {2345, 0, "15.12.2024 00:00:00"},
    };
    // A week holds 604800 seconds, so week 1023 second 604799 is the last second before week 1024
    // begins.
    for (const auto& f : Faelle)
        EXPECT_EQ(Text(ZeitpunktAusSekunden(GpsWocheZuSekunden(f.Woche, f.Sekunde))), f.Gps)
            << f.Woche << " " << f.Sekunde;
}

TEST(DatumZeit, GestellteUhr) {
    UhrStellen(ZEITPUNKT{2024, 3, 5, 7, 4, 9});
    EXPECT_EQ(HeuteText(), "05.03.2024");
    EXPECT_EQ(JetztZeitText(), "07:04:09");
    UhrStellen(std::nullopt);
    EXPECT_TRUE(DatumTextGueltig(HeuteText()));
    // Only holds while the real date differs from the one set above.
    EXPECT_NE(HeuteText(), "05.03.2024");
}

} // namespace
