#include "LinienHilfen.h"
#include "formats/text/FugawiParameter.h"

namespace {

class RtkPos : public LINIENTEST {
protected:
    int Lesen(const std::string& Inhalt) { return LesenDatei(Datei("r.pos", Inhalt)); }
    int LesenDatei(const std::string& Name) {
        return K.RtkPosLesen(Punkte, Tracks, Wege, AnzahlWege, Name, Parameter, Vorhanden, Plaetze,
                             0);
    }
    FUGAWI_PARAMETER Parameter;
};

const std::string Kopf =
    "% program   : RTKPOST ver.2.4.3\r\n"
    "%  GPST                  latitude(deg) longitude(deg)  height(m)   Q  ns\r\n";

TEST_F(RtkPos, ZeilenAlsTabelle) {
    const double Unbekannt = HoeheUnbekannt;
    struct FALL {
        std::string Zeile;
        int Ergebnis;
        double B, L, H;
        const char *Datum, *Zeit;
    } Faelle[] = {
        {"2013/05/12 10:20:30.000   47.123456789   11.123456789   523.1234   1   8", 0,
         47.123456789, 11.123456789, 523.1234, "12.05.2013", "10:20:30"},
        // Drei Vorkommastellen, negative Werte, Höhen jeder Breite: Spalten
        // werden gezählt, nicht abgemessen.
        {"2013/05/12 10:20:30.000   35.658581000  139.669787648    40.1230   2  10", 0, 35.658581,
         139.669787648, 40.123, "12.05.2013", "10:20:30"},
        {"2024/12/31 23:59:59.999  -33.456789012  -70.648273456  2510.5   1", 0, -33.456789012,
         -70.648273456, 2510.5, "31.12.2024", "23:59:59"},
        {"  2024/02/29   07:05:09.5   0.5   -0.25   -12", 0, 0.5, -0.25, -12, "29.02.2024",
         "07:05:09"},
        // GPS-Woche statt Datum: Datum leer; die Sekunden sind keine Uhrzeit.
        {"1738 123456.000   47.1   11.2   500.0", 0, 47.1, 11.2, 500, "", ""},
        {"2013/02/30 25:00:00.000   47.1   11.2   500.0", 0, 47.1, 11.2, 500, "", ""},
        {"2013/05/12 10:20:30.000   91.0   11.2   500.0", 3, 0, 0, 0, "", ""},
        {"2013/05/12 10:20:30.000   47.0   -180.5   500.0", 3, 0, 0, 0, "", ""},
        // Ohne Höhenspalte ist die Höhe unbekannt, nicht 0.
        {"2013/05/12 10:20:30.000   47.0   11.0", 0, 47, 11, Unbekannt, "12.05.2013", "10:20:30"},
        {"2013/05/12 10:20:30.000   47.0   11;0   500", 3, 0, 0, 0, "", ""},
        {"2013/05/12 10:20:30.000   47.0   11.0   hoch", 3, 0, 0, 0, "", ""},
    };
    for (const auto& f : Faelle) {
        int r = Lesen(Kopf + f.Zeile + "\r\n2013/05/12 10:20:31.000 48 12 600\r\n");
        EXPECT_EQ(r, f.Ergebnis) << f.Zeile;
        if (f.Ergebnis != 0) {
            EXPECT_EQ(Tracks, 0) << f.Zeile;
            continue;
        }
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

TEST_F(RtkPos, KennzeichenNurMitWerten) {
    // GPS-Woche und Sekunden, keine Höhe: nichts davon gilt als vorhanden.
    ASSERT_EQ(Lesen(Kopf + "1738 123456.000   47.1   11.2\r\n1738 123457.000   47.2   11.3\r\n"),
              0);
    ASSERT_EQ(Gelesen(), 2);
    EXPECT_EQ(Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden + Vorhanden.HoeheVorhanden, 0);
    EXPECT_FALSE(HoeheBekannt(Punkte[1].Hoehe));
    EXPECT_EQ(Punkte[1].Datum, "");
    EXPECT_EQ(Punkte[1].Uhrzeit, "");
}

TEST_F(RtkPos, ErgebnisseDerDatei) {
    EXPECT_EQ(LesenDatei(Ordner / "fehlt.pos"), 1);
    EXPECT_EQ(Lesen(""), 1);
    EXPECT_EQ(Lesen(Kopf), 2);
    EXPECT_EQ(Lesen(Kopf + "\r\n   \r\n"), 2);
    EXPECT_EQ(Lesen(Kopf + "2013/05/12 10:20:30.000 " + std::string(256, '4') + " 11 500\r\n"), 1);
    EXPECT_EQ(Lesen(Kopf + "2013/05/12 10:20:30.000 47 11 " + std::string(255, '5') + "\r\n"), 0);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(AnzahlWege, 0);
}

TEST_F(RtkPos, TestdateiMitLfUndOhneLetztesZeilenende) {
    ASSERT_EQ(LesenDatei(Fixture("rover.pos")), 0);
    ASSERT_EQ(Gelesen(), 3);
    EXPECT_EQ(Plaetze, std::int32_t(Punkte.size()));
    EXPECT_EQ(Punkte[0].Laengengrad, 139.669787648);
    EXPECT_EQ(Punkte[1].Laengengrad, -0.127551234);
    EXPECT_EQ(Punkte[2].Hoehe, 1234.5678);
    EXPECT_EQ(Punkte[2].Uhrzeit, "00:00:02");
}

} // namespace
