/*
 * Tests for the NMEA reader reached through K.NmeaLesen. Each test builds log text from GGA and
 * RMC sentences, or picks a fixture file, reads it into the fixture's Punkte, Wege and counters,
 * and checks the points that result. Gga and Rmc build sentences with valid checksums from fields
 * that can be overridden, so a table case changes only the field it tests. Most tests loop over
 * case tables on one fixture object, so each read must replace the previous result, and the note
 * sink Senke is cleared before cases that count its entries. The rules covered are date
 * assignment, one point per epoch, checksums, time and coordinate parsing, the millisecond channel
 * and the presence flags.
 */
#include "LinienHilfen.h"
#include "core/Fehler.h"

#include <cctype>
#include <cmath>
#include <tuple>

namespace {

// Fixture for the reader tests. Lesen writes the log to "log.nmea" in the temporary folder, and
// LesenDatei reads any path. Results land in the members inherited from LINIENTEST.
class Nmea : public LINIENTEST {
protected:
    // Every call overwrites the same file, so the file name in the expected note texts is always
    // "log.nmea".
    Ergebnis Lesen(const std::string& Inhalt) { return LesenDatei(Datei("log.nmea", Inhalt)); }
    Ergebnis LesenDatei(const std::string& Name) {
        // The output members are filled by this call. The tests reset only Vorhanden between
        // cases, so the reader itself must set Tracks, AnzahlWege, Plaetze and the three flags on
        // every read.
        return K.NmeaLesen(Punkte, Tracks, Wege, AnzahlWege, Name, Vorhanden, Plaetze, 0);
    }
    // Collects the date text of each read point in order, with an empty string where a point has
    // no date. Its length equals Gelesen(), so comparing whole vectors also catches a wrong point
    // count.
    std::vector<std::string> Daten() const {
        std::vector<std::string> d;
        for (std::int32_t i = 0; i < Gelesen(); ++i)
            d.push_back(Punkte[std::size_t(i)].Datum.Text());
        return d;
    }
};

// Defaults give a valid fix at 48°07.0380'N 11°31.0000'E with height 545.4 and talker GP. Quality
// "0" makes the sentence invalid. Passing "," as Breite and Laenge leaves both the value and the
// hemisphere fields empty. Example: Gga("120000") yields
// "$GPGGA,120000,4807.0380,N,01131.0000,E,1,08,0.9,545.4,M,46.9,M,," followed by its checksum and
// CR LF.
std::string Gga(const std::string& Zeit, const std::string& Breite = "4807.0380,N",
                const std::string& Laenge = "01131.0000,E", const std::string& Hoehe = "545.4",
                const std::string& Sender = "GP", const std::string& Qualitaet = "1") {
    return NmeaSatz(Sender + "GGA," + Zeit + "," + Breite + "," + Laenge + "," + Qualitaet +
                    ",08,0.9," + Hoehe + ",M,46.9,M,,");
}
// Three commas stand in for the four position fields of an RMC, all left empty. The tables use
// such an RMC to supply a date without adding a position of its own.
const std::string OhnePosition = ",,,";
// Datum is ddmmyy. Status "A" marks a valid sentence and "V" an invalid one. Speed, course and
// variation are fixed, so only time, status, position and date vary between cases.
std::string Rmc(const std::string& Datum, const std::string& Zeit, const std::string& Status = "A",
                const std::string& Position = "4807.038,N,01131.000,E") {
    return NmeaSatz("GPRMC," + Zeit + "," + Status + "," + Position + ",022.4,084.4," + Datum +
                    ",003.1,W");
}

// Date rules, one log per case. Two-digit years 70 to 99 map to 19xx and 00 to 69 map to 20xx. A
// date carries forward to later points and back to earlier points that have none. The day advances
// when the time wraps past midnight, but not on a small backward jump. Example: GGA 235959, then
// an RMC dated 010100 at 000000, then GGA 000000. The first point lies before the midnight wrap,
// so it gets 31.12.1999.
TEST_F(Nmea, DatumsregelnAlsTabelle) {
    using D = std::vector<std::string>;
    // Name labels failure messages, Log is the whole input, and Erwartet holds the expected date
    // text of each point in order.
    struct FALL {
        const char* Name;
        std::string Log;
        D Erwartet;
    } Faelle[] = {
        {"RMC vor jedem GGA",
         Rmc("010524", "120000") + Gga("120000") + Rmc("020524", "120001") + Gga("120001"),
         D{"01.05.2024", "02.05.2024"}},
        {"RMC zwischen den GGA", Gga("120000") + Rmc("010524", "120000") + Gga("120001"),
         D{"01.05.2024", "01.05.2024"}},
        {"Jahr 69 ist 2069", Rmc("311269", "120000") + Gga("120000"), D{"31.12.2069"}},
        {"Jahr 70 ist 1970", Rmc("010170", "120000") + Gga("120000"), D{"01.01.1970"}},
        // Ohne Datum im Protokoll bleibt es leer; heute wird nicht erfunden.
        {"ohne RMC leer", Gga("120000") + Gga("120001"), D{"", ""}},
        // Alle Punkte vor dem ersten Datum bekommen es, nicht nur Punkt 0.
        {"vor dem ersten RMC",
         Gga("120000") + Gga("120001") + Rmc("010524", "120002") + Gga("120002"),
         D{"01.05.2024", "01.05.2024", "01.05.2024"}},
        // RMC nur alle paar Sekunden: das Datum gilt weiter.
        {"Datum gilt weiter",
         Rmc("010524", "120000") + Gga("120000") + Gga("120001") + Gga("120002"),
         D{"01.05.2024", "01.05.2024", "01.05.2024"}},
        {"über Mitternacht",
         Rmc("300624", "235958") + Gga("235958") + Gga("235959") + Gga("000000"),
         D{"30.06.2024", "30.06.2024", "01.07.2024"}},
        // Eigene Epochen: der RMC gibt einen Punkt, der GGA danach den nächsten.
        {"RMC vor Mitternacht, GGA danach", Rmc("300624", "235959.50") + Gga("000000.50"),
         D{"30.06.2024", "01.07.2024"}},
        {"GGA, RMC, GGA über Mitternacht", Gga("235959") + Rmc("300624", "235959") + Gga("000000"),
         D{"30.06.2024", "01.07.2024"}},
        // Nachträglich rückwärts: vor Mitternacht ist der Vortag.
        {"erstes Datum nach Mitternacht",
         Gga("235959") + Rmc("010100", "000000", "A", OhnePosition) + Gga("000000"),
         D{"31.12.1999", "01.01.2000"}},
        {"Zeitsprung zurück ohne Mitternacht",
         Gga("120005") + Gga("120004") + Rmc("010524", "120006", "A", OhnePosition) + Gga("120006"),
         D{"01.05.2024", "01.05.2024", "01.05.2024"}},
        {"ohne Zeit gilt der Tag des nächsten Punkts",
         Gga("235959") + Gga("") + Rmc("010100", "000000", "A", OhnePosition) + Gga("000000"),
         D{"31.12.1999", "01.01.2000", "01.01.2000"}},
        {"kleiner Zeitsprung zurück ist kein Tag",
         Rmc("300624", "120005") + Gga("120005") + Gga("120004"), D{"30.06.2024", "30.06.2024"}},
        {"RMC ohne Datum ändert nichts",
         Rmc("010524", "120000") + Gga("120000") + Rmc("", "120001") + Gga("120001"),
         D{"01.05.2024", "01.05.2024"}},
        {"zwei RMC: der spätere gilt",
         Rmc("010524", "115958", "A", OhnePosition) + Rmc("020524", "115959", "A", OhnePosition) +
             Gga("120000"),
         D{"02.05.2024"}},
        {"kein Kalendertag", Rmc("310224", "120000") + Gga("120000"), D{""}},
        {"RMC ohne Datum allein", Rmc("", "120000") + Gga("120000"), D{""}},
        // Ein ungültiger RMC zählt auch mit seinem Datum nicht.
        {"RMC mit Status V", Rmc("010524", "120000", "V") + Gga("120000"), D{""}},
    };
    // ASSERT stops the test on a failed read, because Daten() would then describe a stale or empty
    // list.
    for (const auto& f : Faelle) {
        ASSERT_EQ(Lesen(f.Log), Ergebnis::Erfolg) << f.Name;
        EXPECT_EQ(Daten(), f.Erwartet) << f.Name;
    }
}

// Je Epoche (gleiche UTC-Zeit) ein Punkt: der erste gültige GGA, sonst der
// erste gültige RMC mit unbekannter Höhe. Die Höhe sagt, welcher Satz zählte.
TEST_F(Nmea, EinPunktJeEpoche) {
    // U marks an expected unknown height. HoeheGleich treats two unknown heights as equal, so a
    // point made from an RMC alone matches U.
    const double U = HoeheUnbekannt;
    const std::string Nord = "4900.0000,N";
    // Within a case every sentence carries its own height, so the list of heights read back shows
    // which sentence produced each point. Epoch matching compares times by value, so "120000",
    // "120000.0" and "120000.00" are one epoch. Long fraction fields are compared in full, though.
    // A sentence whose time lies up to four epochs back joins that earlier epoch, and one five
    // back starts a new point.
    struct FALL {
        const char* Name;
        std::string Log;
        std::vector<double> Hoehen;
    } Faelle[] = {
        {"GP und GL je Sekunde",
         Gga("120000", "4807.038,N", "01131.000,E", "1", "GP") +
             Gga("120000", "4807.038,N", "01131.000,E", "2", "GL") +
             Gga("120001", "4807.038,N", "01131.000,E", "3", "GP") +
             Gga("120001", "4807.038,N", "01131.000,E", "4", "GL"),
         {1, 3}},
        {"GN vor GP, Bruchteile verschieden geschrieben",
         Gga("120000.00", Nord, "01131.000,E", "1", "GN") +
             Gga("120000", Nord, "01131.000,E", "2", "GP") +
             Gga("120000.0", Nord, "01131.000,E", "3", "GA"),
         {1}},
        {"5 Hz: Bruchteile sind eigene Epochen",
         Gga("120000.20", Nord, "01131.000,E", "1") + Gga("120000.40", Nord, "01131.000,E", "2"),
         {1, 2}},
        {"ungültiger GGA zuerst: der nächste gültige zählt",
         Gga("120000", Nord, "01131.000,E", "1", "GP", "0") + Gga("120000", ",", ",", "2", "GL") +
             Gga("120000", Nord, "01131.000,E", "3", "GN"),
         {3}},
        {"nur RMC",
         Rmc("010524", "120000") + Rmc("010524", "120001") + Rmc("010524", "120002"),
         {U, U, U}},
        {"RMC vor dem GGA seiner Epoche", Rmc("010524", "120000") + Gga("120000"), {545.4}},
        {"GGA vor dem RMC seiner Epoche", Gga("120000") + Rmc("010524", "120000"), {545.4}},
        {"RMC und ungültiger GGA", Rmc("010524", "120000") + Gga("120000", ",", ","), {U}},
        {"Qualität 0 und Status V geben nichts",
         Gga("120000", Nord, "01131.000,E", "1", "GP", "0") + Rmc("010524", "120001", "V") +
             Gga("120002", Nord, "01131.000,E", "2"),
         {2}},
        // Gepufferte Logger: der RMC einer Epoche hinter dem GGA der nächsten.
        {"RMC nach der nächsten Epoche",
         Gga("120000", Nord, "01131.000,E", "1") + Rmc("010524", "120001") +
             Gga("120001", Nord, "01131.000,E", "2") + Rmc("010524", "120000"),
         {1, 2}},
        {"GGA nach der nächsten Epoche ersetzt ihren RMC",
         Rmc("010524", "120000") + Rmc("010524", "120001") +
             Gga("120000", Nord, "01131.000,E", "1") + Gga("120001", Nord, "01131.000,E", "2"),
         {1, 2}},
        {"vier Epochen zurück gehört noch dazu",
         Gga("120000", Nord, "01131.000,E", "1") + Gga("120001", Nord, "01131.000,E", "2") +
             Gga("120002", Nord, "01131.000,E", "3") + Gga("120003", Nord, "01131.000,E", "4") +
             Gga("120000", Nord, "01131.000,E", "5"),
         {1, 2, 3, 4}},
        {"fünf Epochen zurück ist eine neue",
         Gga("120000", Nord, "01131.000,E", "1") + Gga("120001", Nord, "01131.000,E", "2") +
             Gga("120002", Nord, "01131.000,E", "3") + Gga("120003", Nord, "01131.000,E", "4") +
             Gga("120004", Nord, "01131.000,E", "5") + Gga("120000", Nord, "01131.000,E", "6"),
         {1, 2, 3, 4, 5, 6}},
        // Längere Zeitfelder als üblich: ganz verglichen, nicht nur vorn.
        {"langes Zeitfeld zweimal",
         Gga("120000.12345678901234567", Nord, "01131.000,E", "1") +
             Gga("120000.123456789012345670", Nord, "01131.000,E", "2"),
         {1}},
        {"lange Zeitfelder, nur hinten verschieden",
         Gga("120000.12345678901234567", Nord, "01131.000,E", "1") +
             Gga("120000.12345678901234568", Nord, "01131.000,E", "2"),
         {1, 2}},
        {"Zeitfelder mit gleichem Anfang, verschieden lang",
         Gga("120000.123456789", Nord, "01131.000,E", "1") +
             Gga("120000.1234567891", Nord, "01131.000,E", "2"),
         {1, 2}},
        // Ohne Zeit lässt sich keine Epoche erkennen: jeder Satz zählt.
        {"ohne Zeit",
         Gga("", Nord, "01131.000,E", "1") + Gga("", Nord, "01131.000,E", "2"),
         {1, 2}},
    };
    // Heights are gathered for every read point, so extra or missing points show up in the size
    // check below.
    for (const auto& f : Faelle) {
        ASSERT_EQ(Lesen(f.Log), Ergebnis::Erfolg) << f.Name;
        std::vector<double> Hoehen;
        for (std::int32_t i = 0; i < Gelesen(); ++i)
            Hoehen.push_back(Punkte[std::size_t(i)].Hoehe);
        // The size is asserted first so that the index loop never reads past f.Hoehen.
        ASSERT_EQ(Hoehen.size(), f.Hoehen.size()) << f.Name;
        // EXPECT_PRED2 with HoeheGleich applies the rule that two unknown heights are equal, which
        // a plain equality check on the values would not express.
        for (std::size_t i = 0; i < Hoehen.size(); ++i)
            EXPECT_PRED2(HoeheGleich, Hoehen[i], f.Hoehen[i]) << f.Name << " " << i;
    }
}

// Eine Prüfsumme, wenn da, muss stimmen (Hexziffern groß oder klein); ein
// Satz mit falscher gilt nicht, auch sein Datum nicht, und wird gezählt.
TEST_F(Nmea, PruefsummeWennDaMussSieStimmen) {
    // The GGA body under test, at 120000 with height 545.6. Only the text after the body varies
    // between cases.
    const std::string Inhalt = "GPGGA,120000,4807.038,N,01131.000,E,1,08,0.9,545.6,M,46.9,M,,";
    const std::string Richtig = NmeaSatz(Inhalt);
    // NmeaSatz ends with "*", two hex digits and CR LF, so the two characters starting four from
    // the end are the checksum digits.
    const std::string Summe = Richtig.substr(Richtig.size() - 4, 2); // zwei Hexziffern
    // Mit appends any tail after the body, so cases can supply a wrong, partial, lowercase or
    // missing checksum.
    auto Mit = [&](const std::string& Ende) { return "$" + Inhalt + Ende + "\r\n"; };
    auto Klein = [](std::string t) {
        for (char& c : t)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    // The lowercase case differs from "richtig" only if the checksum contains a letter. The assert
    // keeps that case meaningful if Inhalt ever changes.
    ASSERT_NE(Summe, Klein(Summe)) << "die Summe braucht einen Buchstaben"; // hier 0x4B
    // Gilt says whether the tested sentence must be accepted. The "Satz verfälscht" case replaces
    // character 20 of the body with '9' but keeps the old checksum.
    struct FALL {
        const char* Name;
        std::string Satz;
        bool Gilt;
    } Faelle[] = {
        {"richtig", Richtig, true},
        {"klein geschrieben", Mit("*" + Klein(Summe)), true},
        {"ohne Prüfsumme", Mit(""), true},
        {"Leerzeichen dahinter", Mit("*" + Summe + " "), true},
        {"falsch", Mit("*00"), false},
        {"eine Ziffer fehlt", Mit("*" + Summe.substr(0, 1)), false},
        {"nur Stern", Mit("*"), false},
        {"keine Hexziffer", Mit("*" + Summe.substr(0, 1) + "G"), false},
        {"Satz verfälscht",
         "$" + Inhalt.substr(0, 20) + "9" + Inhalt.substr(21) + "*" + Summe + "\r\n", false},
    };
    // Each case reads three sentences. The RMC at 115959 gives point 0 and the date. The tested
    // sentence is at 120000. A second GGA at 120000 with height 7 follows it.
    for (const auto& f : Faelle) {
        Senke.Gezeigt.clear();
        // Ein zweiter Satz derselben Epoche mit anderer Höhe: er zählt nur,
        // wenn der erste nicht gilt.
        const std::string Log =
            Rmc("010524", "115959") + f.Satz + Gga("120000", "4807.038,N", "01131.000,E", "7");
        ASSERT_EQ(Lesen(Log), Ergebnis::Erfolg) << f.Name;
        // The RMC's epoch gives point 0 and epoch 120000 gives point 1, whether or not the tested
        // sentence was accepted.
        ASSERT_EQ(Gelesen(), 2) << f.Name;
        // Point 1 has height 545.6 only when the tested sentence counted, otherwise height 7 from
        // the fallback GGA.
        EXPECT_EQ(Punkte[1].Hoehe, f.Gilt ? 545.6 : 7) << f.Name;
        if (f.Gilt) {
            EXPECT_TRUE(Senke.Gezeigt.empty()) << f.Name;
            continue;
        }
        // One rejected sentence produces exactly one note, in the singular wording "1 Satz".
        ASSERT_EQ(Senke.Gezeigt.size(), 1u) << f.Name;
        EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - HINWEIS");
        EXPECT_EQ(Senke.Gezeigt[0].Text,
                  "In der Datei \"log.nmea\" wurde 1 Satz mit falscher Prüfsumme übergangen.");
    }
    // Ein RMC mit falscher Prüfsumme gibt kein Datum; ohne Punkt kein Hinweis.
    Senke.Gezeigt.clear();
    // An RMC without position dated 010599, whose checksum digits are overwritten with "00",
    // starting four characters from the end.
    std::string FalschesDatum = Rmc("010599", "120000", "A", OhnePosition);
    FalschesDatum.replace(FalschesDatum.size() - 4, 2, "00");
    // The rejected RMC supplies no date. The GGA at 120000 therefore takes 01.05.2024 from the
    // later valid RMC, which is carried back, and not a 1999 date.
    ASSERT_EQ(Lesen(FalschesDatum + Gga("120000") + Rmc("010524", "120001") + Gga("120001")),
              Ergebnis::Erfolg);
    EXPECT_EQ(Daten(), (std::vector<std::string>{"01.05.2024", "01.05.2024"}));
    // A log holding only the rejected RMC gives no point, so the result is KeineDaten and no new
    // note is added.
    EXPECT_EQ(Lesen(FalschesDatum), Ergebnis::KeineDaten);
    ASSERT_EQ(Senke.Gezeigt.size(), 1u); // nur der vom Lesen davor
}

// Fehler, die Geräte und Logger wirklich schreiben, je eine Datei: eine
// gestörte serielle Leitung (drei verfälschte Sätze, eine Summe klein
// geschrieben, ein Satz ohne Summe), mit Leerzeichen aufgefüllte Zeitfelder,
// ein gepufferter Logger (32 Epochen, fünfmal steht der RMC hinter dem GGA
// der nächsten) und ein Protokoll, das kurz vor Mitternacht beginnt.
TEST_F(Nmea, TestdateienVonGeraeten) {
    // Unknown height expected for points made from an RMC alone.
    const double U = HoeheUnbekannt;
    struct FALL {
        const char* Datei;
        std::int32_t Punkte;
        std::vector<double> Hoehen;      // die ersten Punkte
        std::vector<std::string> Zeiten; // die ersten Punkte
        std::vector<std::string> Daten;  // die ersten Punkte
        const char* Hinweis;             // leer: keiner
    } Faelle[] = {
        {"pruefsumme.nmea",
         6,
         {1005.0, 1005.3, U, 1005.9, U, 1006.5},
         {"10:15:00", "10:15:01", "10:15:02", "10:15:03", "10:15:04", "10:15:05"},
         {"14.08.2026", "14.08.2026", "14.08.2026", "14.08.2026", "14.08.2026", "14.08.2026"},
         "In der Datei \"pruefsumme.nmea\" wurden 3 Sätze mit falscher Prüfsumme übergangen."},
        {"leerzeichen.nmea",
         3,
         {999.9, 1000.0, 1000.7},
         {"22:25:17", "22:25:19", "22:25:20"},
         {"14.08.2026", "14.08.2026", "14.08.2026"},
         ""},
        {"gepuffert.nmea",
         32,
         {812.0, 812.1, 812.2, 812.3, 812.4, 812.5},
         {"08:30:00", "08:30:01", "08:30:02", "08:30:03", "08:30:04", "08:30:05"},
         {"23.05.2025", "23.05.2025", "23.05.2025", "23.05.2025", "23.05.2025", "23.05.2025"},
         ""},
        {"mitternacht.nmea",
         4,
         {545.4, 545.6, 545.8, 546.0},
         {"23:59:58", "23:59:59", "00:00:00", "00:00:01"},
         {"31.12.1999", "31.12.1999", "01.01.2000", "01.01.2000"},
         ""},
    };
    // SCOPED_TRACE tags every failure below with the fixture file name.
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Datei);
        Senke.Gezeigt.clear();
        // Fixture resolves the name inside the test data's "linien" folder.
        ASSERT_EQ(LesenDatei(Fixture(f.Datei)), Ergebnis::Erfolg);
        ASSERT_EQ(Gelesen(), f.Punkte);
        // Only the first f.Hoehen.size() points are checked in detail, and f.Zeiten and f.Daten
        // must be at least that long. The total count was checked above.
        for (std::size_t i = 0; i < f.Hoehen.size(); ++i) {
            EXPECT_PRED2(HoeheGleich, Punkte[i].Hoehe, f.Hoehen[i]) << i;
            EXPECT_EQ(Punkte[i].Uhrzeit, f.Zeiten[i]) << i;
            EXPECT_EQ(Punkte[i].Datum, f.Daten[i]) << i;
        }
        // Die Punkte folgen der Zeit: keiner doppelt, keiner zurück.
        for (std::int32_t i = 1; i < f.Punkte; ++i) {
            // Tuples compare lexicographically: year, month, day, then the "HH:MM:SS" text. The
            // text has fixed width, so string order equals time order. EXPECT_LT is strict, so two
            // points in the same second would fail.
            const std::size_t k = std::size_t(i);
            EXPECT_LT(std::make_tuple(Punkte[k - 1].Datum.Jahr(), Punkte[k - 1].Datum.Monat(),
                                      Punkte[k - 1].Datum.Tag(), Punkte[k - 1].Uhrzeit.Text()),
                      std::make_tuple(Punkte[k].Datum.Jahr(), Punkte[k].Datum.Monat(),
                                      Punkte[k].Datum.Tag(), Punkte[k].Uhrzeit.Text()))
                << i;
        }
        // An empty Hinweis means the file must produce no note at all.
        if (*f.Hinweis == 0) {
            EXPECT_TRUE(Senke.Gezeigt.empty());
            continue;
        }
        ASSERT_EQ(Senke.Gezeigt.size(), 1u);
        EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - HINWEIS");
        EXPECT_EQ(Senke.Gezeigt[0].Text, f.Hinweis);
    }
}

// Kommas, "*" und "$" an jeder Stelle eines Satzes: die Breite wird Ziffer
// um Ziffer länger und schiebt alles dahinter weiter. Ein "-" direkt hinter
// einem Komma, zwei Sätze in einer Zeile und ein verfälschter dritter.
TEST_F(Nmea, FelderUndSatzendeAnJederStelle) {
    // n adds that many '5' digits to the minutes: n=0 gives "07." and n=3 gives "07.555". Each
    // added digit shifts every later comma, '*' and '$' in the line by one position.
    for (std::size_t n = 0; n <= 17; ++n) {
        const std::string Minuten = "07." + std::string(n, '5');
        const std::string Erster =
            "GPGGA,120000,48" + Minuten + ",N,01131.000,W,1,08,0.9,-12.5,M,-23.4,M,,";
        // The first sentence is in the western hemisphere with height -12.5 and geoid -23.4, so a
        // '-' follows a comma directly in two fields.
        std::string Zeile = NmeaSatz(Erster);
        // Dropping CR LF puts the second sentence's "$" right after the first sentence's checksum,
        // on the same line.
        Zeile.resize(Zeile.size() - 2); // ohne Zeilenende: der nächste Satz folgt
        // The second sentence is at 120001 in the southern hemisphere with height 7 and an empty
        // geoid field.
        Zeile += NmeaSatz("GPGGA,120001,48" + Minuten + ",S,01131.000,E,1,08,0.9,7,M,,M,,");
        std::string Falsch =
            NmeaSatz("GPGGA,120002,48" + Minuten + ",N,01131.000,E,1,08,0.9,9,M,,,,");
        // The first checksum digit is altered, so this third sentence is rejected and adds the
        // single note. It adds no point, so exactly two points are expected.
        Falsch[Falsch.size() - 4] ^= 1; // die Prüfsumme um eins daneben
        Senke.Gezeigt.clear();
        ASSERT_EQ(Lesen(Zeile + Falsch), Ergebnis::Erfolg) << n;
        ASSERT_EQ(Gelesen(), 2) << n;
        // The expected latitude is computed from the same minutes text: n=0 gives 48 + 7/60 ≈
        // 48.11667. EXPECT_EQ requires the reader to reach exactly this double.
        const double Breite = 48 + std::stod(Minuten) / 60;
        EXPECT_EQ(Punkte[0].Breitengrad, Breite) << n;
        // "W" negates the longitude: -(11 + 31/60) ≈ -11.51667.
        EXPECT_EQ(Punkte[0].Laengengrad, -(11 + 31.0 / 60)) << n;
        EXPECT_EQ(Punkte[0].Hoehe, -12.5) << n;
        // "S" negates the latitude built from the same minutes.
        EXPECT_EQ(Punkte[1].Breitengrad, -Breite) << n;
        EXPECT_EQ(Punkte[1].Hoehe, 7) << n;
        EXPECT_EQ(Punkte[1].Uhrzeit, "12:00:01") << n;
        ASSERT_EQ(Senke.Gezeigt.size(), 1u) << n;
        EXPECT_EQ(Senke.Gezeigt[0].Text,
                  "In der Datei \"log.nmea\" wurde 1 Satz mit falscher Prüfsumme übergangen.");
    }
}

// An RMC alone gives a point. Its position 3330.000,S becomes -(33 + 30/60) = -33.5, and
// 07015.000,W becomes -(70 + 15/60) = -70.25.
TEST_F(Nmea, RmcPunktUndSeinGga) {
    // Der RMC-Punkt trägt Position, Zeit und Datum seines Satzes.
    ASSERT_EQ(Lesen(Rmc("010524", "120000", "A", "3330.000,S,07015.000,W")), Ergebnis::Erfolg);
    ASSERT_EQ(Gelesen(), 1);
    EXPECT_EQ(Punkte[0].Breitengrad, -33.5);
    EXPECT_EQ(Punkte[0].Laengengrad, -70.25);
    EXPECT_EQ(Punkte[0].Uhrzeit, "12:00:00");
    EXPECT_EQ(Punkte[0].Datum, "01.05.2024");
    // An RMC has no height field, so no point has a height.
    EXPECT_EQ(Vorhanden.HoeheVorhanden, 0);
    // Der GGA derselben Epoche ersetzt die Position, das Datum bleibt.
    ASSERT_EQ(Lesen(Rmc("010524", "120000", "A", "3330.000,S,07015.000,W") + Gga("120000")),
              Ergebnis::Erfolg);
    // RMC and GGA at 120000 are one epoch, so they still give one point.
    ASSERT_EQ(Gelesen(), 1);
    // The GGA's 4807.0380 gives 48 + 7.038/60 = 48.1173.
    EXPECT_NEAR(Punkte[0].Breitengrad, 48.1173, 1e-12);
    EXPECT_EQ(Punkte[0].Datum, "01.05.2024");
    // The height now comes from the GGA, so the height flag is set.
    EXPECT_EQ(Vorhanden.HoeheVorhanden, 1);
}

// Time field table. The format is hhmmss with an optional fraction, and whitespace around the
// field is ignored. An inner space, too few digits, hour 24, second 60, a stray letter or colons
// all leave the point without a time. Each log holds an RMC and a GGA with the same field, and
// every case must still produce exactly one point.
TEST_F(Nmea, ZeitfeldOhneZeitGibtPunktOhneZeit) {
    struct FALL {
        const char *Feld, *Zeit;
    } Faelle[] = {
        {"123519", "12:35:19"},
        {"123519.50", "12:35:19"},
        {"000000.", "00:00:00"},
        {" 222519", "22:25:19"}, // Leerzeichen um das Feld zählen nicht
        {"222519 ", "22:25:19"},
        {"\t222519.00 ", "22:25:19"},
        {"2225 19", ""},
        {".1", ""},
        {"", ""},
        {"1235", ""},
        {"246000", ""},
        {"123560", ""},
        {"123519.5x", ""},
        {"12:35:19", ""},
    };
    for (const auto& f : Faelle) {
        ASSERT_EQ(Lesen(Rmc("010524", f.Feld, "A", OhnePosition) + Gga(f.Feld)), Ergebnis::Erfolg)
            << f.Feld;
        ASSERT_EQ(Gelesen(), 1) << f.Feld;
        EXPECT_EQ(Punkte[0].Uhrzeit, f.Zeit) << f.Feld;
        // UhrzeitVorhanden follows whether that single point has a time.
        EXPECT_EQ(Vorhanden.UhrzeitVorhanden, *f.Zeit ? 1 : 0) << f.Feld;
    }
}

// Bruchteile einer Sekunde: auf Millisekunden gerundet (eine halbe aufwärts),
// der Übertrag zählt bis in den Tag weiter; nur ganze Sekunden geben keine
// Millisekundenspalte.
TEST_F(Nmea, BruchteileAlsTabelle) {
    using MS = std::vector<std::uint16_t>;
    // This RMC has no position, so it supplies the date 01.05.2024 at 23:59:59 without a point of
    // its own.
    const std::string Datum = Rmc("010524", "235959", "A", OhnePosition);
    struct FALL {
        std::string Log;
        const char *Uhrzeit, *Datum;
        // Rounding to milliseconds: .2505 is 250.5 ms, which rounds to 251. .0004 rounds to 0 and
        // creates no column. .9995 carries into the next second. 125959.9996 carries through
        // minutes and hours to 13:00:00. 235959.9996 becomes 00:00:00 on the following day.
        MS Millisekunden; // leer: keine Spalte
    } Faelle[] = {
        {Datum + Gga("123519"), "12:35:19", "01.05.2024", {}},
        {Datum + Gga("123519.00"), "12:35:19", "01.05.2024", {}},
        {Datum + Gga("123519."), "12:35:19", "01.05.2024", {}},
        {Datum + Gga("123519.0004"), "12:35:19", "01.05.2024", {}},
        {Datum + Gga("123519.25"), "12:35:19", "01.05.2024", {250}},
        {Datum + Gga("123519.2"), "12:35:19", "01.05.2024", {200}},
        {Datum + Gga("123519.007"), "12:35:19", "01.05.2024", {7}},
        {Datum + Gga("123519.2504"), "12:35:19", "01.05.2024", {250}},
        {Datum + Gga("123519.2505"), "12:35:19", "01.05.2024", {251}},
        {Datum + Gga("123519.99949999"), "12:35:19", "01.05.2024", {999}},
        {Datum + Gga("123519.9995"), "12:35:20", "01.05.2024", {}},
        {Datum + Gga("125959.9996"), "13:00:00", "01.05.2024", {}},
        // Über Mitternacht: nach dem Datum von 23:59:59 ist es der nächste Tag,
        // ebenso rückwärts vor einem RMC von 00:00:01 und im RMC selbst.
        {Datum + Gga("235959.9996"), "00:00:00", "02.05.2024", {}},
        {Gga("235959.9996") + Rmc("020524", "000001", "A", OhnePosition),
         "00:00:00",
         "02.05.2024",
         {}},
        {Rmc("010524", "235959.9996"), "00:00:00", "02.05.2024", {}},
        {Rmc("010524", "235959.9994"), "23:59:59", "01.05.2024", {999}},
    };
    for (const auto& f : Faelle) {
        ASSERT_EQ(Lesen(f.Log), Ergebnis::Erfolg) << f.Log;
        ASSERT_EQ(Gelesen(), 1) << f.Log;
        EXPECT_EQ(Punkte[0].Uhrzeit, f.Uhrzeit) << f.Log;
        EXPECT_EQ(Punkte[0].Datum, f.Datum) << f.Log;
        // An empty expected vector means the reader must not create the millisecond channel at
        // all.
        EXPECT_EQ(Punkte.Kanaele.Millisekunden, f.Millisekunden) << f.Log;
    }
}

// Die Spalte entsteht mit dem ersten Bruchteil; Punkte davor mit Uhrzeit
// bekommen 0, Punkte ohne Uhrzeit bleiben unbekannt, auch danach.
TEST_F(Nmea, MillisekundenspalteErstMitDemErstenBruchteil) {
    // The five times are .00, none, .50, whole, none. The column appears with the .50 point. Point
    // 0 gets 0 afterwards because it has a time. Both points without a time stay unknown.
    ASSERT_EQ(Lesen(Gga("120000.00") + Gga("") + Gga("120000.50") + Gga("120001") + Gga("")),
              Ergebnis::Erfolg);
    ASSERT_EQ(Gelesen(), 5);
    EXPECT_EQ(Punkte.Kanaele.Millisekunden,
              (std::vector<std::uint16_t>{0, KanalUnbekannt, 500, 0, KanalUnbekannt}));
    // Only the millisecond channel may be created, and the other channels stay empty.
    EXPECT_TRUE(Punkte.Kanaele.Puls.empty()); // nur diese eine Spalte
    EXPECT_TRUE(Punkte.Kanaele.Geschwindigkeit.empty());
}

// Ein Empfänger mit 10 Hz (RMC, VTG, GGA, GSA, GLL je Epoche, GSV je
// Sekunde) über eine volle Stunde hinweg: 22 Epochen, jede ein Punkt, die
// Zeiten samt Millisekunden streng steigend in Schritten von 100 ms.
TEST_F(Nmea, ZehnHertzProtokoll) {
    // The fixture has five sentence types per epoch plus GSV each second, but must still give
    // exactly one point per 100 ms epoch.
    ASSERT_EQ(LesenDatei(Fixture("zehn_hertz.nmea")), Ergebnis::Erfolg);
    ASSERT_EQ(Gelesen(), 22);
    ASSERT_EQ(Punkte.Kanaele.Millisekunden.size(), 22u);
    EXPECT_EQ(Punkte[0].Uhrzeit, "09:59:59");
    EXPECT_EQ(Punkte[21].Uhrzeit, "10:00:01");
    EXPECT_EQ(Punkte.Kanaele.Millisekunden[21], 100);
    for (std::size_t i = 0; i < 22; ++i) {
        const UHRZEIT& u = Punkte[i].Uhrzeit;
        const int ms = Punkte.Kanaele.Millisekunden[i];
        // Milliseconds since midnight. For i=21: (9·3600 + 59·60 + 59)·1000 + 21·100 = 35999000 +
        // 2100 = 36001100, which is 10:00:01.100.
        const int Zeit = ((u.Stunde() * 60 + u.Minute()) * 60 + u.Sekunde()) * 1000 + ms;
        EXPECT_EQ(Zeit, (9 * 3600 + 59 * 60 + 59) * 1000 + int(i) * 100) << i;
        EXPECT_EQ(Punkte[i].Datum, "14.08.2026") << i;
        // The height rises by 0.1 per epoch, which shows the GGA's values won in every epoch.
        EXPECT_NEAR(Punkte[i].Hoehe, 512.3 + 0.1 * double(i), 1e-9) << i; // vom GGA
    }
}

// Latitude is ddmm.mmmm with two degree digits and longitude dddmm.mmmm with three. Example:
// 01131.0000,E gives 11 + 31/60 = 11.5 + 1/60. Wrong degree digit counts, the letter O and an
// inner '-' are rejected. The log then holds no point, so the result is KeineDaten.
TEST_F(Nmea, KoordinatenAlsTabelle) {
    struct FALL {
        std::string Breite, Laenge;
        bool Gelesen;
        double B, L;
    } Faelle[] = {
        {"4807.0380,N", "01131.0000,E", true, 48.1173, 11.5 + 1.0 / 60},
        {"4807.038,N", "01131.000,E", true, 48.1173, 11.5 + 1.0 / 60}, // drei Nachkommastellen
        {"4807.03812,N", "01131.00006,E", true, 48 + 7.03812 / 60, 11 + 31.00006 / 60},
        {"4807,N", "01131,E", true, 48 + 7.0 / 60, 11 + 31.0 / 60},
        {"3330.0000,S", "07015.0000,W", true, -33.5, -70.25},
        {"0000.0000,N", "17959.9999,E", true, 0, 179 + 59.9999 / 60},
        {",", ",", false, 0, 0}, // ohne Fix
        {"807.038,N", "01131.000,E", false, 0, 0},
        {"4807.038,N", "1131.000,E", false, 0, 0},
        {"48O7.038,N", "01131.000,E", false, 0, 0},
        {"4807.0-8,N", "01131.000,E", false, 0, 0},
    };
    for (const auto& f : Faelle) {
        Ergebnis r = Lesen(Gga("120000", f.Breite, f.Laenge));
        EXPECT_EQ(r, f.Gelesen ? Ergebnis::Erfolg : Ergebnis::KeineDaten)
            << f.Breite << " " << f.Laenge;
        // Positions are checked only for logs that were read successfully.
        if (r != Ergebnis::Erfolg) continue;
        EXPECT_NEAR(Punkte[0].Breitengrad, f.B, 1e-12) << f.Breite;
        EXPECT_NEAR(Punkte[0].Laengengrad, f.L, 1e-12) << f.Laenge;
    }
}

// The middle sentence has an unreadable latitude and is dropped, leaving two points. The last one
// must read north.
TEST_F(Nmea, SuedenUndNordenNacheinander) {
    ASSERT_EQ(
        Lesen(Gga("120000", "3330.0000,S") + Gga("120001", "bad,S") + Gga("120002", "4807.0380,N")),
        Ergebnis::Erfolg);
    ASSERT_EQ(Gelesen(), 2);
    EXPECT_EQ(Punkte[0].Breitengrad, -33.5);
    // Das "S" des übergangenen Satzes wirkt nicht auf den nächsten.
    EXPECT_GT(Punkte[1].Breitengrad, 48);
}

// RMC and GGA at 123519.50 merge into one point, on one track with no waypoints.
TEST_F(Nmea, FelderDesPunkts) {
    ASSERT_EQ(Lesen(Rmc("230394", "123519.50") + Gga("123519.50")), Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(AnzahlWege, 0);
    EXPECT_EQ(Plaetze, std::int32_t(Punkte.size()));
    // The time shows whole seconds only, so .50 does not appear in Uhrzeit.
    EXPECT_EQ(Punkte[0].Uhrzeit, "12:35:19");
    // The date 230394 is year 94, which falls in the 1900s: 23.03.1994.
    EXPECT_EQ(Punkte[0].Datum, "23.03.1994");
    EXPECT_EQ(Punkte[0].Hoehe, 545.4);
    EXPECT_TRUE(Punkte.Trackname(0).empty());
}

TEST_F(Nmea, AlleSenderUndSaetzeMittenInDerZeile) {
    // Removes the trailing CR LF so the next sentence follows on the same line.
    auto Ohne = [](std::string Satz) { return Satz.substr(0, Satz.size() - 2); }; // ohne CR LF
    // A GN RMC at 000000 with no position supplies only the date 14.08.2026, which carries forward
    // to the later GGAs.
    std::string Log = NmeaSatz("GNRMC,000000,A,,,,,,,140826,,,A");
    const char* Sender[] = {"GN", "GL", "GA", "GB", "BD", "QZ", "II"};
    // GGAs at 120000 to 120006 from seven talkers, with heights 1 to 7 in talker order.
    for (int i = 0; i < 7; ++i)
        Log += NmeaSatz(std::string(Sender[i]) + "GGA,12000" + std::to_string(i) +
                        ",4807.038,N,01131.000,E,1,08,0.9," + std::to_string(i + 1) + ",M,,,,");
    // "Müll" precedes a GPGGA (height 8) with no line end, which runs straight into the next GPGGA
    // (height 9) and a GSV.
    Log += "Müll" + Ohne(NmeaSatz("GPGGA,120007,4807.038,N,01131.000,E,1,08,0.9,8,M,,,,")) +
           NmeaSatz("GPGGA,120008,4807.038,N,01131.000,E,1,08,0.9,9,M,,,,") +
           NmeaSatz("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00");
    ASSERT_EQ(Lesen(Log), Ergebnis::Erfolg);
    ASSERT_EQ(Gelesen(), 8);
    std::vector<double> Hoehen;
    for (int i = 0; i < 8; ++i)
        Hoehen.push_back(Punkte[std::size_t(i)].Hoehe);
    // Height 7, from the talker II sentence, is not among the points. Height 8, found after the
    // text "Müll", is.
    EXPECT_EQ(Hoehen, (std::vector<double>{1, 2, 3, 4, 5, 6, 8, 9}));
    EXPECT_EQ(Punkte[7].Datum, "14.08.2026");
}

TEST_F(Nmea, ZeilenendenSindGleichwertig) {
    std::string Log = Rmc("010524", "120000") + Gga("120000") + Gga("120001") + Gga("120002");
    // Rebuilds the log with every CR removed and every LF replaced by Ende. Without the last
    // ending, the final sentence ends at the end of the file.
    auto Mit = [&](const std::string& Ende, bool LetztesEnde) {
        std::string s;
        for (char c : Log) {
            if (c == '\r') continue;
            if (c == '\n')
                s += Ende;
            else
                s += c;
        }
        if (!LetztesEnde) s.erase(s.size() - Ende.size());
        return s;
    };
    // Six combinations of ending and final ending must all give the same three points, since RMC
    // and GGA at 120000 form one epoch.
    for (std::string Ende : {"\r\n", "\n", "\r"}) {
        for (bool Letztes : {true, false}) {
            ASSERT_EQ(Lesen(Mit(Ende, Letztes)), Ergebnis::Erfolg);
            EXPECT_EQ(Gelesen(), 3);
            EXPECT_EQ(Punkte[2].Uhrzeit, "12:00:02");
            EXPECT_EQ(Punkte[2].Datum, "01.05.2024");
        }
    }
}

TEST_F(Nmea, HoeheLeerIstUnbekanntUngueltigWirft) {
    // An empty height field gives an unknown height and the read still succeeds.
    ASSERT_EQ(Lesen(Gga("120000", "4807.038,N", "01131.000,E", "") + Gga("120001")),
              Ergebnis::Erfolg);
    EXPECT_FALSE(HoeheBekannt(Punkte[0].Hoehe));
    EXPECT_EQ(Punkte[1].Hoehe, 545.4);
    // Ein wiederverwendeter Datensatz behält seine alte Höhe nicht.
    ASSERT_EQ(Lesen(Gga("120000", "4807.038,N", "01131.000,E", "")), Ergebnis::Erfolg);
    EXPECT_FALSE(HoeheBekannt(Punkte[0].Hoehe));
    try {
        // A malformed height aborts the read with EKonvertierungsfehler instead of skipping the
        // sentence. The expected message shows the value with ',' in place of '.'.
        Lesen(Gga("120000", "4807.038,N", "01131.000,E", "5x5.4"));
        FAIL() << "keine Ausnahme";
    } catch (const EKonvertierungsfehler& e) {
        EXPECT_STREQ(e.what(), "'5x5,4' ist kein gültiger Gleitkommawert");
    }
}

TEST_F(Nmea, ErgebnisseUndKennzeichen) {
    // A missing file gives NichtLesbar, and an empty one gives KeineDaten with Tracks set to 0.
    EXPECT_EQ(LesenDatei(Ordner / "fehlt.nmea"), Ergebnis::NichtLesbar);
    EXPECT_EQ(Lesen(""), Ergebnis::KeineDaten);
    EXPECT_EQ(Tracks, 0);
    // An invalid RMC plus a quality-0 GGA with no fields give no point.
    EXPECT_EQ(Lesen(Rmc("010524", "120000", "V") + NmeaSatz("GPGGA,,,,,,0,00,,,M,,M,,")),
              Ergebnis::KeineDaten);
    // Ein Kennzeichen gilt, sobald wenigstens ein Punkt den Wert hat.
    const std::string Leer = NmeaSatz("GPGGA,,4807.038,N,01131.000,E,1,08,0.9,,M,,M,,");
    struct FALL {
        const char* Name;
        std::string Log;
        int Uhrzeit, Datum, Hoehe;
    } Faelle[] = {
        {"ohne Zeit, Datum und Höhe", Leer, 0, 0, 0},
        {"alles da", Rmc("010524", "120000") + Gga("120000"), 1, 1, 1},
        {"nur ein Punkt mit Höhe", Leer + Gga("120000"), 1, 0, 1},
        {"Datum erst nach dem Punkt", Leer + Rmc("010524", "120000", "A", OhnePosition), 0, 1, 0},
    };
    for (const auto& f : Faelle) {
        // The flags are set to 9 so each case shows that the reader wrote all three of them.
        Vorhanden = {9, 9, 9};
        ASSERT_EQ(Lesen(f.Log), Ergebnis::Erfolg) << f.Name;
        EXPECT_EQ(Vorhanden.UhrzeitVorhanden, f.Uhrzeit) << f.Name;
        EXPECT_EQ(Vorhanden.DatumVorhanden, f.Datum) << f.Name;
        EXPECT_EQ(Vorhanden.HoeheVorhanden, f.Hoehe) << f.Name;
    }
}

TEST_F(Nmea, TestdateiMitCrLfUndLf) {
    // The fixture mixes CR LF and LF line endings and crosses midnight, so the date changes from
    // point 2 on.
    ASSERT_EQ(LesenDatei(Fixture("gemischt.nmea")), Ergebnis::Erfolg);
    ASSERT_EQ(Gelesen(), 4);
    EXPECT_NEAR(Punkte[0].Breitengrad, 47.4248, 1e-9);
    EXPECT_EQ(Punkte[2].Datum, "02.01.2025"); // über Mitternacht
    EXPECT_NEAR(Punkte[3].Laengengrad, -0.1275, 1e-9);
    EXPECT_EQ(Punkte[3].Datum, "02.01.2025");
    EXPECT_EQ(Punkte[3].Uhrzeit, "00:00:01");
}

// Ein Empfänger mit GPS und GLONASS (zwei GGA je Sekunde, eine Sekunde ohne
// Fix, eine Zeit mit Leerzeichen davor) und ein Logger, der nur RMC schreibt.
TEST_F(Nmea, TestdateienMitEpochen) {
    const double U = HoeheUnbekannt;
    struct FALL {
        const char* Datei;
        std::vector<double> Hoehen;
        std::vector<std::string> Zeiten;
        const char* Datum;
        int HoeheDa;
    } Faelle[] = {
        {"epochen.nmea",
         {999.9, 1000.0, 1000.7, 1000.4},
         {"22:25:17", "22:25:18", "22:25:20", "22:25:21"},
         "14.08.2026",
         1},
        {"nur_rmc.nmea", {U, U, U}, {"08:12:05", "08:12:07", "08:12:08"}, "31.12.2024", 0},
    };
    // After the loop, Punkte holds the points of the last file, nur_rmc.nmea.
    for (const auto& f : Faelle) {
        ASSERT_EQ(LesenDatei(Fixture(f.Datei)), Ergebnis::Erfolg) << f.Datei;
        ASSERT_EQ(Gelesen(), std::int32_t(f.Hoehen.size())) << f.Datei;
        for (std::size_t i = 0; i < f.Hoehen.size(); ++i) {
            EXPECT_PRED2(HoeheGleich, Punkte[i].Hoehe, f.Hoehen[i]) << f.Datei << " " << i;
            EXPECT_EQ(Punkte[i].Uhrzeit, f.Zeiten[i]) << f.Datei << " " << i;
            EXPECT_EQ(Punkte[i].Datum, f.Datum) << f.Datei << " " << i;
        }
        EXPECT_EQ(Vorhanden.HoeheVorhanden, f.HoeheDa) << f.Datei;
    }
    // These checks apply to point 2 of nur_rmc.nmea, at 51°30.003' and 0°07.653' west.
    EXPECT_NEAR(Punkte[2].Breitengrad, 51.5 + 0.003 / 60, 1e-12);
    EXPECT_NEAR(Punkte[2].Laengengrad, -7.653 / 60, 1e-12);
}

// gpsbabel schreibt aus einem GPX-Track ein NMEA-Protokoll (LF, Minuten mit
// drei Nachkommastellen, RMC und GGA je Punkt); es liest sich mit denselben
// Punkten und Zeiten. Ohne <fix> schriebe gpsbabel ungültige Sätze (V, 0).
TEST_F(Nmea, GpsbabelProtokollLiestSich) {
    // Four points that cross the new year in UTC. B, L and H are written into the GPX, and Datum
    // and Zeit are expected after reading the result back.
    struct P {
        double B, L, H;
        const char *Datum, *Zeit, *Iso;
    } Soll[] = {
        {47.421234, 10.985432, 2962.1, "31.12.2024", "23:59:58", "2024-12-31T23:59:58Z"},
        {47.42131, 10.98561, 2960.5, "31.12.2024", "23:59:59", "2024-12-31T23:59:59Z"},
        {-33.8568, -70.2501, 12, "01.01.2025", "00:00:03", "2025-01-01T00:00:03Z"},
        {0.5, 179.99, 0, "01.01.2025", "00:00:04", "2025-01-01T00:00:04Z"},
    };
    std::string Gpx = "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" "
                      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>";
    for (const auto& p : Soll) {
        char b[256];
        // Each trkpt carries <fix>3d</fix> so that the converter writes valid sentences.
        std::snprintf(b, sizeof b,
                      "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%.1f</ele>"
                      "<time>%s</time><fix>3d</fix><sat>8</sat></trkpt>",
                      p.B, p.L, p.H, p.Iso);
        Gpx += b;
    }
    Gpx += "</trkseg></trk></gpx>";
    std::string Quelle = Datei("t.gpx", Gpx), Ziel = Ordner / "t.nmea";
    // Runs gpsbabel through the shell with TZ=UTC, so gpsbabel must be on the PATH. Any nonzero
    // exit status fails the test.
    ASSERT_EQ(std::system(
                  ("TZ=UTC gpsbabel -i gpx -f '" + Quelle + "' -o nmea -F '" + Ziel + "'").c_str()),
              0);
    ASSERT_EQ(DateiInhalt(Ziel).find('\r'), std::string::npos); // LF-Zeilenenden
    ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
    ASSERT_EQ(Gelesen(), 4);
    for (int i = 0; i < 4; ++i) {
        const KOORDINATEN& k = Punkte[std::size_t(i)];
        // The output has three decimals of minutes, so positions can differ by up to 1/1000 minute
        // in degrees.
        EXPECT_NEAR(k.Breitengrad, Soll[i].B, 0.001 / 60) << i; // 1/1000 Minute
        EXPECT_NEAR(k.Laengengrad, Soll[i].L, 0.001 / 60) << i;
        EXPECT_NEAR(k.Hoehe, Soll[i].H, 0.001) << i;
        EXPECT_EQ(k.Datum, Soll[i].Datum) << i;
        EXPECT_EQ(k.Uhrzeit, Soll[i].Zeit) << i;
    }
}

} // namespace
