/*
 * Tests the RTKPOST solution-file reader through K.RtkPosLesen by writing small text files, or
 * taking fixtures, and checking the points, track and waypoint counts, presence flags, millisecond
 * channel and messages it leaves behind. Kopf builds the two header lines the reader uses to learn
 * the time system, the column layout and the field separator. Ecef produces earth-fixed input
 * whose geodetic answer is known in advance. Each Lesen overwrites the fixture's shared state
 * (Punkte, Tracks, Vorhanden and so on), so every check refers only to the most recent read.
 */
#include "LinienHilfen.h"
#include "formats/text/FugawiParameter.h"

#include <cmath>

namespace {

// Fixture that routes every read through RtkPosLesen with the inherited output members, so tests
// inspect Punkte, Tracks, Wege, Vorhanden and Plaetze directly after a call.
class RtkPos : public LINIENTEST {
protected:
    // Writes Inhalt to r.pos in the test folder and reads that file, so each call replaces the
    // previous file's content.
    Ergebnis Lesen(const std::string& Inhalt) { return LesenDatei(Datei("r.pos", Inhalt)); }
    Ergebnis LesenDatei(const std::string& Name) {
        return K.RtkPosLesen(Punkte, Tracks, Wege, AnzahlWege, Name, Parameter, Vorhanden, Plaetze,
                             0);
    }
    // Passed into every read; no test here sets it, so all cases use its default-constructed
    // state.
    FUGAWI_PARAMETER Parameter;
};

// Builds a program line and a column header in RTKPOST style with CRLF endings; System is the
// time-system word the reader looks for, and Lage gives the position columns whose order and units
// decide how the values are read.
std::string Kopf(const std::string& System,
                 const std::string& Lage = "latitude(deg) longitude(deg)  height(m)") {
    return "% program   : RTKPOST ver.2.4.3\r\n%  " + System + "                  " + Lage +
           "   Q  ns   sdn(m)\r\n";
}

// Erdfeste Koordinaten eines Punkts (WGS84), gerechnet wie in jedem Lehrbuch.
std::string Ecef(double Breite, double Laenge, double Hoehe) {
    // WGS84 constants: a is the semi-major axis, f the flattening, and e2 = f(2-f) the squared
    // first eccentricity.
    const double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
    const double b = Breite * M_PI / 180, l = Laenge * M_PI / 180;
    // N is the prime-vertical radius of curvature at latitude b; X and Y use N+h, while Z uses
    // N(1-e2)+h.
    const double N = a / std::sqrt(1 - e2 * std::sin(b) * std::sin(b));
    char t[128];
    // Four decimals give 0.1 mm resolution, well inside the 1 mm height tolerance the ECEF test
    // allows.
    std::snprintf(t, sizeof t, "%.4f %.4f %.4f", (N + Hoehe) * std::cos(b) * std::cos(l),
                  (N + Hoehe) * std::cos(b) * std::sin(l), (N * (1 - e2) + Hoehe) * std::sin(b));
    return t;
}

// Spalten nach dem Spaltenkopf (hier UTC: die Zeit bleibt, wie sie ist).
TEST_F(RtkPos, ZeilenAlsTabelle) {
    // Sentinel the reader stores when a row has no height column, compared through HoeheGleich
    // rather than ==.
    const double Unbekannt = HoeheUnbekannt;
    struct FALL {
        std::string Zeile;
        Ergebnis Erwartet;
        double B, L, H;
        const char *Datum, *Zeit;
    } Faelle[] = {
        {"2013/05/12 10:20:30.000   47.123456789   11.123456789   523.1234   1   8",
         Ergebnis::Erfolg, 47.123456789, 11.123456789, 523.1234, "12.05.2013", "10:20:30"},
        // Drei Vorkommastellen, negative Werte, Höhen jeder Breite, Tabulatoren:
        // Spalten werden gezählt, nicht abgemessen.
        {"2013/05/12 10:20:30.000   35.658581000  139.669787648    40.1230   2  10",
         Ergebnis::Erfolg, 35.658581, 139.669787648, 40.123, "12.05.2013", "10:20:30"},
        {"2024/12/31 23:59:59.999  -33.456789012  -70.648273456  2510.5   1", Ergebnis::Erfolg,
         -33.456789012, -70.648273456, 2510.5, "31.12.2024", "23:59:59"},
        {"  2024/02/29\t07:05:09.5   0.5 \t -0.25   -12", Ergebnis::Erfolg, 0.5, -0.25, -12,
         "29.02.2024", "07:05:09"},
        {"2013/02/30 25:00:00.000   47.1   11.2   500.0", Ergebnis::Erfolg, 47.1, 11.2, 500, "",
         ""},
        {"2013/05/12 10:20:30,000   47.1   11.2   500.0", Ergebnis::Erfolg, 47.1, 11.2, 500,
         "12.05.2013", ""},
        // Den Bereich prüft die Engine nach dem Lesen; der Leser liest weiter.
        {"2013/05/12 10:20:30.000   91.0   -180.5   500.0", Ergebnis::Erfolg, 91, -180.5, 500,
         "12.05.2013", "10:20:30"},
        // Ohne Höhenspalte ist die Höhe unbekannt, nicht 0.
        {"2013/05/12 10:20:30.000   47.0   11.0", Ergebnis::Erfolg, 47, 11, Unbekannt, "12.05.2013",
         "10:20:30"},
        {"2013/05/12 10:20:30.000   47.0   11;0   500", Ergebnis::UngueltigerWert, 0, 0, 0, "", ""},
        {"2013/05/12 10:20:30.000   47.0   11.0   hoch", Ergebnis::UngueltigerWert, 0, 0, 0, "",
         ""},
    };
    for (const auto& f : Faelle) {
        // Every case line is followed by a valid second row at 48/12/600, which shows that reading
        // continues past a shifted, invalid or partly readable row, and that an error in the first
        // row stops the whole file.
        Ergebnis r = Lesen(Kopf("UTC") + f.Zeile + "\r\n2013/05/12 10:20:31.000 48 12 600\r\n");
        EXPECT_EQ(r, f.Erwartet) << f.Zeile;
        // A single unparseable number rejects the whole file, so not even the valid second row
        // produces a track.
        if (f.Erwartet != Ergebnis::Erfolg) {
            EXPECT_EQ(Tracks, 0) << f.Zeile;
            continue;
        }
        // Both rows become points; Gelesen counts the points stored.
        ASSERT_EQ(Gelesen(), 2) << f.Zeile;
        EXPECT_EQ(Punkte[1].Breitengrad, 48) << f.Zeile;
        EXPECT_EQ(Punkte[0].Breitengrad, f.B) << f.Zeile;
        EXPECT_EQ(Punkte[0].Laengengrad, f.L) << f.Zeile;
        EXPECT_PRED2(HoeheGleich, Punkte[0].Hoehe, f.H) << f.Zeile;
        EXPECT_EQ(Punkte[0].Datum, f.Datum) << f.Zeile;
        EXPECT_EQ(Punkte[0].Uhrzeit, f.Zeit) << f.Zeile;
        // Die zweite Zeile hat alle drei Werte.
        EXPECT_EQ(Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden + Vorhanden.HoeheVorhanden,
                  3);
    }
}

// Zeitsystem des Spaltenkopfs und Form der Zeit -> UTC.
TEST_F(RtkPos, ZeitsystemeUndGpsWoche) {
    struct FALL {
        const char* System; // "" ohne Spaltenkopf
        std::string Zeit;
        const char *Datum, *Uhrzeit;
    } Faelle[] = {
        {"GPST", "2024/05/01 00:00:10.500", "30.04.2024", "23:59:52"},
        {"GPST", "2016/12/31 23:59:59.000", "31.12.2016", "23:59:42"}, // noch 17 s
        {"GPST", "1980/01/06 00:00:00.000", "06.01.1980", "00:00:00"},
        {"GPST", "2137 422922.000", "24.12.2020", "21:28:24"},
        {"GPST", "2137 604800.000", "", ""}, // keine Sekunde der Woche
        {"GPST", "2137 -1.000", "", ""},
        // Ohne Uhrzeit lässt sich das UTC-Datum nicht sagen.
        {"GPST", "2024/05/01 25:00:00.000", "", ""},
        {"UTC", "2024/05/01 00:00:10.500", "01.05.2024", "00:00:10"},
        {"UTC", "2137 422922.000", "24.12.2020", "21:28:42"},
        {"UTC", "2024/05/01 25:00:00.000", "01.05.2024", ""},
        {"JST", "2024/05/01 08:59:59.999", "30.04.2024", "23:59:59"},
        {"JST", "2024/05/01 09:00:00.000", "01.05.2024", "00:00:00"},
        {"", "2024/05/01 00:00:10.500", "01.05.2024", "00:00:10"},
        {"", "2137 422922.000", "24.12.2020", "21:28:24"},
        {"", "1738 123456", "29.04.2013", "10:17:20"},
    };
    for (const auto& f : Faelle) {
        // An empty System writes no header at all, so the time system falls back to the reader's
        // default. The cases show date-form times kept unchanged and GPS week times shifted like
        // GPST.
        std::string k = *f.System ? Kopf(f.System) : "";
        ASSERT_EQ(Lesen(k + f.Zeit + "   47.1   11.2   500.0\r\n"), Ergebnis::Erfolg)
            << f.System << f.Zeit;
        EXPECT_EQ(Punkte[0].Datum, f.Datum) << f.System << " " << f.Zeit;
        EXPECT_EQ(Punkte[0].Uhrzeit, f.Uhrzeit) << f.System << " " << f.Zeit;
        // The presence flags follow the single point, so an empty expected date or time must leave
        // its flag at 0. For example, GPST hour 25 leaves neither flag set because the date cannot
        // be shifted without a time.
        EXPECT_EQ(Vorhanden.DatumVorhanden, *f.Datum ? 1 : 0) << f.System << " " << f.Zeit;
        EXPECT_EQ(Vorhanden.UhrzeitVorhanden, *f.Uhrzeit ? 1 : 0) << f.System << " " << f.Zeit;
    }
}

// Erdfeste Koordinaten werden Breite, Länge und Höhe über dem Ellipsoid, auf
// den Millimeter; auch an Polen, Äquator und Datumsgrenze.
TEST_F(RtkPos, EcefNachWgs84) {
    // Semi-minor axis b = a(1-f), about 6356752.314 m. The pole cases place a point at z = b+10
    // for 90 degrees and 10 m, and at z = -b for -90 degrees and 0 m.
    const double b = 6378137.0 * (1 - 1 / 298.257223563);
    struct FALL {
        std::string Xyz;
        double B, L, H;
    } Faelle[] = {
        {Ecef(47.123456789, 11.123456789, 523.1234), 47.123456789, 11.123456789, 523.1234},
        {Ecef(-33.9, -70.6, 2500), -33.9, -70.6, 2500},
        {Ecef(89.9999, 45, 10), 89.9999, 45, 10},
        {Ecef(-0.5, 179.99, -30), -0.5, 179.99, -30},
        {Ecef(12, 100, 20200000), 12, 100, 20200000}, // Höhe eines GPS-Satelliten
        {"6378237 0 0", 0, 0, 100},
        {"0 -6378137 0", 0, -90, 0},
        {"0 0 " + std::to_string(b + 10), 90, 0, 10},
        {"0 0 " + std::to_string(-b), -90, 0, 0},
    };
    for (const auto& f : Faelle) {
        // Header with x/y/z-ecef columns; the trailing Q, ns and one extra number show that
        // columns beyond the three coordinates are ignored.
        ASSERT_EQ(Lesen(Kopf("UTC", "x-ecef(m)      y-ecef(m)      z-ecef(m)") +
                        "2024/05/01 10:00:00.000 " + f.Xyz + " 1 12 0.0050\r\n"),
                  Ergebnis::Erfolg)
            << f.Xyz;
        // 1e-8 Grad sind rund ein Millimeter.
        EXPECT_NEAR(Punkte[0].Breitengrad, f.B, 1e-8) << f.Xyz;
        EXPECT_NEAR(Punkte[0].Laengengrad, f.L, 1e-8) << f.Xyz;
        // Heights up to 20,200 km must still come back to within a millimetre, which a closed-form
        // or iterated inverse has to hold at large heights as well as near the poles.
        EXPECT_NEAR(Punkte[0].Hoehe, f.H, 1e-3) << f.Xyz;
        // ECEF input does not change time handling: with a UTC header the time stays as written.
        EXPECT_EQ(Punkte[0].Uhrzeit, "10:00:00");
    }
    // Keine Zahl oder weit jenseits jeder Umlaufbahn: die Zeile ist ungültig.
    for (const char* Xyz : {"1 2 z", "1 - 2", "2e9 0 0"})
        EXPECT_EQ(Lesen(Kopf("UTC", "x-ecef(m) y-ecef(m) z-ecef(m)") + "2024/05/01 10:00:00.000 " +
                        Xyz + " 1 12\r\n"),
                  Ergebnis::UngueltigerWert)
            << Xyz;
}

// Die Spalten kommen aus dem Kopf: Grad-Minuten-Sekunden belegen drei, und
// ein Kopf in anderer Reihenfolge verschiebt die Werte.
TEST_F(RtkPos, SpaltenAusDemKopf) {
    // The header's labels decide which columns hold latitude, longitude and height. A d'" label
    // makes each coordinate take three columns, for example 35 39 30.8916 gives 35 + 39/60 +
    // 30.8916/3600 = 35.658581.
    struct FALL {
        std::string Lage, Werte;
        double B, L, H;
    } Faelle[] = {
        {"latitude(d'\")   longitude(d'\")  height(m)",
         " 35 39 30.891600  139 40 11.235533  40.1230", 35 + 39 / 60.0 + 30.8916 / 3600,
         139 + 40 / 60.0 + 11.235533 / 3600, 40.123},
        {"latitude(d'\")   longitude(d'\")  height(m)", "-33 30 00.0  -0 15 00.0  -12", -33.5,
         -0.25, -12},
        {"Q ns height(m) longitude(deg) latitude(deg)", "1 8 500 11.5 47.5", 47.5, 11.5, 500},
        {"latitude(deg) longitude(deg)", "47.5 11.5 500", 47.5, 11.5, HoeheUnbekannt},
    };
    for (const auto& f : Faelle) {
        // In the "-0 15 00.0" case the sign on a zero degree field still applies to the whole
        // value, giving -0.25. A header without a height column leaves the height unknown even
        // though the row has a third number.
        ASSERT_EQ(Lesen(Kopf("UTC", f.Lage) + "2024/05/01 10:00:00.000 " + f.Werte + "\r\n"),
                  Ergebnis::Erfolg)
            << f.Werte;
        EXPECT_NEAR(Punkte[0].Breitengrad, f.B, 1e-9) << f.Werte;
        EXPECT_NEAR(Punkte[0].Laengengrad, f.L, 1e-9) << f.Werte;
        EXPECT_PRED2(HoeheGleich, Punkte[0].Hoehe, f.H) << f.Werte;
    }
}

// A fixture holding baseline solutions is refused outright, producing no tracks and exactly one
// error message that names the file.
TEST_F(RtkPos, BasislinienWerdenAbgelehnt) {
    ASSERT_EQ(LesenDatei(Fixture("basislinie.pos")), Ergebnis::Abgelehnt);
    EXPECT_EQ(Tracks, 0);
    ASSERT_EQ(Senke.Gezeigt.size(), 1u);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - Fehler");
    EXPECT_NE(Senke.Gezeigt[0].Text.find("\"basislinie.pos\" enthält Basislinien"),
              std::string::npos);
    EXPECT_EQ(Senke.Gezeigt[0].Art, Symbol::Fehler);
}

// Reports for a missing file, an empty file, a header with no rows, blank rows, an overlong field
// and foreign .pos files. Only the baseline case elsewhere shows a message.
TEST_F(RtkPos, ErgebnisseDerDatei) {
    const std::string K = Kopf("GPST");
    // A missing file and an empty file both report NichtLesbar, while a header with no solution
    // rows reports KeineDaten.
    EXPECT_EQ(LesenDatei(Ordner / "fehlt.pos"), Ergebnis::NichtLesbar);
    EXPECT_EQ(Lesen(""), Ergebnis::NichtLesbar);
    EXPECT_EQ(Lesen(K), Ergebnis::KeineDaten);
    EXPECT_EQ(Lesen(K + "\r\n   \r\n"), Ergebnis::KeineDaten);
    // A latitude field of 256 digits makes the file NichtLesbar, while a height of 255 digits on
    // the next case still reads successfully.
    EXPECT_EQ(Lesen(K + "2013/05/12 10:20:30.000 " + std::string(256, '4') + " 11 500\r\n"),
              Ergebnis::NichtLesbar);
    EXPECT_EQ(Lesen(K + "2013/05/12 10:20:30.000 47 11 " + std::string(255, '5') + "\r\n"),
              Ergebnis::Erfolg);
    // The successful read yields one track and no waypoints, so this reader fills only track
    // points.
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(AnzahlWege, 0);
    // Dateien anderer Programme mit der Endung .pos und "#"-Kommentaren.
    EXPECT_EQ(Lesen("# Wegpunkte\r\n# Name Breite Länge\r\nHütte 47.1 11.2\r\n"),
              Ergebnis::UngueltigerWert);
    // A waypoint file from another program with the same extension must not be taken as a
    // solution, whatever error it reports.
    EXPECT_NE(LesenDatei(std::string(PISTRANO_BEISPIELE) + "/wegpunkte/Kreuzeckhaus.pos"),
              Ergebnis::Erfolg);
    // None of these outcomes shows a message; only the baseline rejection does.
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

// Der Feldtrenner kommt aus dem Spaltenkopf, ohne ihn aus der ersten
// Lösungszeile: ein Komma mit Leerraum dahinter trennt Felder, ein Komma
// zwischen Ziffern ist ein Dezimalkomma.
TEST_F(RtkPos, FeldtrennerKommaOderLeerraum) {
    // Expected height when a row has no height value, whether the column is missing or the field
    // is empty.
    const double U = HoeheUnbekannt;
    // Header whose columns are separated by commas, so a comma followed by whitespace in the rows
    // ends a field.
    const std::string KommaKopf = "%  UTC                 , latitude(deg),longitude(deg), "
                                  "height(m),  Q, ns\r\n";
    // One case per separator situation: comma header, empty field, comma header over a whitespace
    // row, a bad number, separator taken from the first row when there is no header, and a decimal
    // comma between digits.
    struct FALL {
        const char* Name;
        std::string Inhalt;
        Ergebnis Erwartet;
        double B, L, H;
        const char* Zeit;
    } Faelle[] = {
        {"Kopf mit Komma", KommaKopf + "2013/05/12 10:20:30.000,  47.5,  -3.25,  523.5,  1,  8\r\n",
         Ergebnis::Erfolg, 47.5, -3.25, 523.5, "10:20:30"},
        {"Kopf mit Komma, leere Höhe",
         KommaKopf + "2013/05/12 10:20:30.000,  47.5,  11.25,,  1\r\n", Ergebnis::Erfolg, 47.5,
         11.25, U, "10:20:30"},
        // Leerraum im ersten Feld trennt Datum und Uhrzeit, auch alles Weitere.
        {"Kopf mit Komma, Zeile ohne", KommaKopf + "2013/05/12 10:20:30.000   47.5   11.25\r\n",
         Ergebnis::Erfolg, 47.5, 11.25, U, "10:20:30"},
        {"Kopf mit Komma, Zahl kaputt", KommaKopf + "2013/05/12 10:20:30.000,  47.5,  11;25\r\n",
         Ergebnis::UngueltigerWert, 0, 0, 0, ""},
        {"erste Zeile mit Komma", "2013/05/12 10:20:30.000,  47.5,  11.25,  600.0,  1\r\n",
         Ergebnis::Erfolg, 47.5, 11.25, 600, "10:20:30"},
        {"erste Zeile, Zahl füllt das Feld", "2013/05/12 10:20:30.000,47.5,11.25,600.0,\r\n",
         Ergebnis::Erfolg, 47.5, 11.25, 600, "10:20:30"},
        {"Dezimalkomma ohne Kopf", "2013/05/12 10:20:30.000   47,5   11,25   600,5\r\n",
         Ergebnis::Erfolg, 47.5, 11.25, 600.5, "10:20:30"},
        {"Dezimalkomma mit Kopf", Kopf("UTC") + "2013/05/12 10:20:30.000   47,5   11,25   600\r\n",
         Ergebnis::Erfolg, 47.5, 11.25, 600, "10:20:30"},
    };
    for (const auto& f : Faelle) {
        EXPECT_EQ(Lesen(f.Inhalt), f.Erwartet) << f.Name;
        // A failed read is checked only by its result; no point is inspected.
        if (f.Erwartet != Ergebnis::Erfolg) continue;
        ASSERT_EQ(Gelesen(), 1) << f.Name;
        EXPECT_EQ(Punkte[0].Breitengrad, f.B) << f.Name;
        EXPECT_EQ(Punkte[0].Laengengrad, f.L) << f.Name;
        EXPECT_PRED2(HoeheGleich, Punkte[0].Hoehe, f.H) << f.Name;
        EXPECT_EQ(Punkte[0].Datum, "12.05.2013") << f.Name;
        EXPECT_EQ(Punkte[0].Uhrzeit, f.Zeit) << f.Name;
    }
}

// Kleine Lösungsdateien in jeder Form: Datum in GPS-Zeit (über Mitternacht
// nach UTC), GPS-Woche über den Wochenwechsel, JST, erdfeste Koordinaten.
TEST_F(RtkPos, Testdateien) {
    // Expected position and UTC date and time of one solution row in a fixture.
    struct PUNKT {
        double B, L, H;
        const char *Datum, *Zeit;
    };
    struct FALL {
        const char* Datei;
        std::vector<PUNKT> Soll;
        // Left empty for whole-second files; otherwise it gives one millisecond value for each
        // point.
        std::vector<std::uint16_t> Millisekunden = {}; // leer: nur ganze Sekunden
    } Faelle[] = {
        {"rover.pos",
         {{35.658581, 139.669787648, 40.123, "01.03.2021", "23:59:41"},
          {51.500729, -0.127551234, 11, "01.03.2021", "23:59:41"},
          {47.4211, 10.9854, 1234.5678, "01.03.2021", "23:59:44"}},
         {800, 900, 0}},
        {"woche.pos",
         {{35.658581, 139.669787648, 40.123, "26.12.2020", "23:59:41"},
          {35.6585811, 139.6697877, 40.125, "26.12.2020", "23:59:42"}}},
        {"jst.pos",
         {{35.658581, 139.669787648, 40.123, "31.12.2020", "23:59:59"},
          {35.658582, 139.669788648, 40.133, "01.01.2021", "00:00:00"}},
         {600, 600}},
        {"ecef.pos",
         {{47.4211, 10.9854, 2962.1234, "01.05.2024", "10:00:00"},
          {47.4212, 10.9855, 2962.5, "01.05.2024", "10:00:01"}}},
        // Feldtrenner Komma, mit vollem Kopf und ohne Kopf mit GPS-Woche.
        {"komma.pos",
         {{47.123456789, 11.123456789, 523.1234, "12.05.2013", "10:20:14"},
          {47.123461234, 11.123470001, 523.2045, "12.05.2013", "10:20:15"},
          {47.123466002, 11.123483456, 523.331, "12.05.2013", "10:20:16"},
          {47.123470567, 11.123496789, 523.4102, "12.05.2013", "10:20:17"}}},
        {"komma_woche.pos",
         {{47.123456789, 11.123456789, 523.1234, "12.05.2013", "10:20:14"},
          {47.123461234, 11.123470001, 523.2045, "12.05.2013", "10:20:15"},
          {47.123466002, 11.123483456, 523.331, "12.05.2013", "10:20:16"},
          {47.123470567, 11.123496789, 523.4102, "12.05.2013", "10:20:17"}}},
    };
    for (const auto& f : Faelle) {
        ASSERT_EQ(LesenDatei(Fixture(f.Datei)), Ergebnis::Erfolg) << f.Datei;
        ASSERT_EQ(Gelesen(), std::int32_t(f.Soll.size())) << f.Datei;
        // Plaetze must match the number of points actually stored.
        EXPECT_EQ(Plaetze, std::int32_t(Punkte.size()));
        for (std::size_t i = 0; i < f.Soll.size(); ++i) {
            const PUNKT& s = f.Soll[i];
            EXPECT_NEAR(Punkte[i].Breitengrad, s.B, 1e-8) << f.Datei << " " << i;
            EXPECT_NEAR(Punkte[i].Laengengrad, s.L, 1e-8) << f.Datei << " " << i;
            EXPECT_NEAR(Punkte[i].Hoehe, s.H, 1e-3) << f.Datei << " " << i;
            EXPECT_EQ(Punkte[i].Datum, s.Datum) << f.Datei << " " << i;
            EXPECT_EQ(Punkte[i].Uhrzeit, s.Zeit) << f.Datei << " " << i;
        }
        // The millisecond channel lies beside the points; compared as a whole, it also checks that
        // whole-second files create no column.
        EXPECT_EQ(Punkte.Kanaele.Millisekunden, f.Millisekunden) << f.Datei;
    }
}

// Bruchteile der Sekunde: auf Millisekunden gerundet (eine halbe aufwärts),
// ein Übertrag zählt in GPS-Zeit, UTC und JST bis ins Datum weiter; nur
// ganze Sekunden geben keine Millisekundenspalte.
TEST_F(RtkPos, BruchteileAlsTabelle) {
    using MS = std::vector<std::uint16_t>;
    // One time string under one time system, with the expected UTC date, time and millisecond
    // column. Rounding is to the nearest millisecond with a half rounded up, and the carry can
    // move the date. For example, GPST 2137 604799.9996 rounds to 604800, the next week's Sunday
    // 00:00:00 GPS, and minus 18 s that becomes 26.12.2020 23:59:42.
    struct FALL {
        const char* System;
        std::string Zeit;
        const char *Datum, *Uhrzeit;
        MS Millisekunden; // leer: keine Spalte
    } Faelle[] = {
        {"UTC", "2024/05/01 10:20:30.000", "01.05.2024", "10:20:30", {}},
        {"UTC", "2024/05/01 10:20:30", "01.05.2024", "10:20:30", {}},
        {"UTC", "2024/05/01 10:20:30.", "01.05.2024", "10:20:30", {}},
        {"UTC", "2024/05/01 10:20:30.250", "01.05.2024", "10:20:30", {250}},
        {"UTC", "2024/05/01 10:20:30.25", "01.05.2024", "10:20:30", {250}},
        {"UTC", "2024/05/01 10:20:30.0004", "01.05.2024", "10:20:30", {}},
        {"UTC", "2024/05/01 10:20:30.2505", "01.05.2024", "10:20:30", {251}},
        {"UTC", "2024/05/01 10:20:30.9994", "01.05.2024", "10:20:30", {999}},
        {"UTC", "2024/05/01 10:20:59.9996", "01.05.2024", "10:21:00", {}},
        {"UTC", "2024/12/31 23:59:59.9995", "01.01.2025", "00:00:00", {}},
        {"GPST", "2024/05/01 00:00:17.750", "30.04.2024", "23:59:59", {750}},
        {"GPST", "2024/05/01 00:00:17.9999", "01.05.2024", "00:00:00", {}},
        {"GPST", "2137 422922.250", "24.12.2020", "21:28:24", {250}},
        {"GPST", "2137 604799.9996", "26.12.2020", "23:59:42", {}}, // in die nächste Woche
        {"JST", "2024/05/01 08:59:59.9996", "01.05.2024", "00:00:00", {}},
        {"JST", "2024/05/01 08:59:59.5", "30.04.2024", "23:59:59", {500}},
        // Ohne gültige Uhrzeit keine Millisekunden.
        {"UTC", "2024/05/01 25:00:00.500", "01.05.2024", "", {}},
    };
    for (const auto& f : Faelle) {
        // Each case is a single row, so the millisecond column holds at most one entry, or none
        // when every fraction rounds to zero.
        ASSERT_EQ(Lesen(Kopf(f.System) + f.Zeit + "   47.1   11.2   500.0\r\n"), Ergebnis::Erfolg)
            << f.System << " " << f.Zeit;
        EXPECT_EQ(Punkte[0].Datum, f.Datum) << f.System << " " << f.Zeit;
        EXPECT_EQ(Punkte[0].Uhrzeit, f.Uhrzeit) << f.System << " " << f.Zeit;
        EXPECT_EQ(Punkte.Kanaele.Millisekunden, f.Millisekunden) << f.System << " " << f.Zeit;
    }
    // Die Spalte entsteht mit dem ersten Bruchteil: die Zeile davor bekommt 0,
    // eine ohne Uhrzeit bleibt unbekannt.
    ASSERT_EQ(Lesen(Kopf("UTC") + "2024/05/01 10:20:30.000 47.1 11.2 500\r\n" +
                    "2024/05/01 10:20:30.500 47.1 11.2 500\r\n" +
                    "2024/05/01 25:20:30.750 47.1 11.2 500\r\n"),
              Ergebnis::Erfolg);
    // The first non-zero fraction creates the column: the earlier row gets 0, and the row with the
    // invalid hour 25 gets KanalUnbekannt.
    EXPECT_EQ(Punkte.Kanaele.Millisekunden, (MS{0, 500, KanalUnbekannt}));
}

// Eine Lösung mit 4 Hz (RTKPOST, GPS-Zeit) über eine Minute hinweg: 16
// Punkte, die Zeiten in UTC samt Millisekunden streng steigend in Schritten
// von 250 ms.
TEST_F(RtkPos, VierHertzLoesung) {
    // Fixture with 16 rows at 4 Hz in GPS time; the reader converts every row to UTC.
    ASSERT_EQ(LesenDatei(Fixture("vier_hertz.pos")), Ergebnis::Erfolg);
    ASSERT_EQ(Gelesen(), 16);
    ASSERT_EQ(Punkte.Kanaele.Millisekunden.size(), 16u);
    EXPECT_EQ(Punkte[0].Uhrzeit, "10:20:58"); // 18 Schaltsekunden
    // The last row is 15 x 250 ms = 3750 ms after 10:20:58.000, which is 10:21:01.750, shown as
    // 10:21:01 with 750 in the channel.
    EXPECT_EQ(Punkte[15].Uhrzeit, "10:21:01");
    for (std::size_t i = 0; i < 16; ++i) {
        const UHRZEIT& u = Punkte[i].Uhrzeit;
        // Rebuilds milliseconds since midnight from the stored time and the channel value, so both
        // parts are checked together.
        const int Zeit = ((u.Stunde() * 60 + u.Minute()) * 60 + u.Sekunde()) * 1000 +
                         Punkte.Kanaele.Millisekunden[i];
        // Expects 10:20:58.000 plus i quarter-seconds, which checks each step and the carries
        // across the minute.
        EXPECT_EQ(Zeit, (10 * 3600 + 20 * 60 + 58) * 1000 + int(i) * 250) << i;
        EXPECT_EQ(Punkte[i].Datum, "12.05.2026") << i;
    }
}

} // namespace
