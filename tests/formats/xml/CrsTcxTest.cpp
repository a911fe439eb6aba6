#include "KanalText.h"
#include "XmlLeser.h"
#include "core/Fehler.h"

#include <cstdio>

namespace {

class CrsTcx : public XMLTEST {
protected:
    Ergebnis Lesen(const std::string& Inhalt) {
        return XMLTEST::Lesen(&TRACKKONVERTIERUNG::CrsTcxTrackLesen, Inhalt, "t.crs");
    }
    Ergebnis LesenDatei(const std::string& Name) {
        return XMLTEST::LesenDatei(&TRACKKONVERTIERUNG::CrsTcxTrackLesen, Name);
    }
};

// Eine Kursdatei, wie Garmin Training Center sie schreibt.
std::string Kurs(int Punkte, const std::string& Name) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
                    "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/"
                    "TrainingCenterDatabase/v2\">\r\n  <Courses>\r\n    <Course>\r\n"
                    "      <Name>" +
                    Name +
                    "</Name>\r\n      <Lap>\r\n        <BeginPosition>\r\n"
                    "          <LatitudeDegrees>1</LatitudeDegrees>\r\n"
                    "          <LongitudeDegrees>1</LongitudeDegrees>\r\n"
                    "        </BeginPosition>\r\n      </Lap>\r\n      <Track>\r\n";
    char b[512];
    for (int i = 0; i < Punkte; ++i) {
        std::snprintf(b, sizeof b,
                      "        <Trackpoint>\r\n"
                      "          <Time>2012-06-30T08:%02d:%02dZ</Time>\r\n"
                      "          <Position>\r\n"
                      "            <LatitudeDegrees>47.%07d</LatitudeDegrees>\r\n"
                      "            <LongitudeDegrees>11.%07d</LongitudeDegrees>\r\n"
                      "          </Position>\r\n"
                      "          <AltitudeMeters>%d.5</AltitudeMeters>\r\n"
                      "          <DistanceMeters>%d</DistanceMeters>\r\n"
                      "        </Trackpoint>\r\n",
                      i / 60, i % 60, i, 2 * i, 600 + i, 10 * i);
        s += b;
    }
    s += "      </Track>\r\n";
    const char* Namen[] = {"Br\xC3\xBC"
                           "cke",
                           "Gipfel &amp; Kreuz", "Ziel"};
    for (int k = 0; k < 3; ++k) {
        std::snprintf(b, sizeof b,
                      "      <CoursePoint>\r\n        <Name>%s</Name>\r\n"
                      "        <Time>2012-06-30T09:00:0%dZ</Time>\r\n"
                      "        <Position>\r\n"
                      "          <LatitudeDegrees>48.%d</LatitudeDegrees>\r\n"
                      "          <LongitudeDegrees>12.%d</LongitudeDegrees>\r\n"
                      "        </Position>\r\n        <AltitudeMeters>9%d</AltitudeMeters>\r\n"
                      "        <PointType>Generic</PointType>\r\n      </CoursePoint>\r\n",
                      Namen[k], k, k, k, k);
        s += b;
    }
    return s + "    </Course>\r\n  </Courses>\r\n</TrainingCenterDatabase>\r\n";
}

TEST_F(CrsTcx, KursMitHundertPunktenUndDreiKurspunkten) {
    ASSERT_EQ(Lesen(Kurs(100, "Forggensee R\xC3\xBCnde")), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 1);
    EXPECT_EQ(Laenge(0), 100);
    EXPECT_EQ(Name(0), "Forggensee R\xFCnde");
    EXPECT_DOUBLE_EQ(Punkte[0].Breitengrad, 47);
    EXPECT_DOUBLE_EQ(Punkte[99].Breitengrad, 47.0000099);
    EXPECT_DOUBLE_EQ(Punkte[99].Laengengrad, 11.0000198);
    EXPECT_DOUBLE_EQ(Punkte[99].Hoehe, 699.5);
    EXPECT_EQ(Punkte[99].Datum, "30.06.2012");
    EXPECT_EQ(Punkte[99].Uhrzeit, "08:01:39");
    EXPECT_EQ(Vorhanden.HoeheVorhanden + Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden, 3);
    ASSERT_EQ(AnzahlWege, 3);
    EXPECT_EQ(Wege[0].Name, "Br\xFC"
                            "cke");
    EXPECT_EQ(Wege[1].Name, "Gipfel & Kreuz");
    EXPECT_DOUBLE_EQ(Wege[2].Breitengrad, 48.2);
    EXPECT_DOUBLE_EQ(Wege[2].Laengengrad, 12.2);
    EXPECT_DOUBLE_EQ(Wege[2].Hoehe, 92);
    EXPECT_EQ(Wege[2].Uhrzeit, "09:00:02");

    WEGPUNKTLISTE R;
    std::int32_t n = -1;
    ASSERT_EQ(K.CrsTcxWegpunkteLesen(R, n, 0, Ordner / "t.crs"), Ergebnis::Erfolg);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(R[1].Name, "Gipfel & Kreuz");
}

TEST_F(CrsTcx, TrainingsdateiMitAktivitaeten) {
    ASSERT_EQ(LesenDatei(Daten("aktivitaet.tcx")), Ergebnis::Erfolg);
    // Jede Aktivität ist ein Track; der Punkt ohne Position fehlt.
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(Laenge(0), 3);
    EXPECT_EQ(Laenge(1), 1);
    EXPECT_EQ(Name(0), ""); // der Gerätename ist kein Trackname
    EXPECT_EQ(Punkte[0].Datum, "30.06.2012");
    EXPECT_EQ(Punkte[0].Uhrzeit, "08:15:02");
    EXPECT_DOUBLE_EQ(Punkte[0].Breitengrad, 47.123456);
    EXPECT_DOUBLE_EQ(Punkte[0].Laengengrad, 11.654321);
    EXPECT_DOUBLE_EQ(Punkte[0].Hoehe, 612.4);
    EXPECT_EQ(Punkte[1].Uhrzeit, "08:15:09"); // +02:00 nach UTC
    EXPECT_DOUBLE_EQ(Punkte[1].Breitengrad, 47.2);
    EXPECT_HOEHE(Punkte[2].Hoehe, NAN); // ohne AltitudeMeters
    EXPECT_DOUBLE_EQ(Punkte[3].Breitengrad, 48);
    EXPECT_EQ(Punkte[3].Datum, "01.07.2012");
    EXPECT_EQ(AnzahlWege, 0);
    // Puls und Geschwindigkeit je Punkt; der Puls des Punkts ohne Position
    // geht mit ihm. Jede Runde hat eine Track: ein Segment.
    EXPECT_EQ(KanalTexte(Punkte), "120/-/-/-/-/- -/-/-/-/3.2/- -/-/-/-/-/- -/-/-/-/-/-");
    EXPECT_TRUE(Punkte.Tracktabelle[0].Segmentanfaenge.empty());

    WEGPUNKTLISTE R;
    std::int32_t n = -1;
    EXPECT_EQ(K.CrsTcxWegpunkteLesen(R, n, 0, Daten("aktivitaet.tcx")), Ergebnis::KeineDaten);
    EXPECT_EQ(n, 0);
}

TEST_F(CrsTcx, FehlerUndGrenzen) {
    EXPECT_EQ(LesenDatei(Ordner / "fehlt.crs"), Ergebnis::NichtLesbar);
    EXPECT_EQ(Vorhanden.HoeheVorhanden + Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden, 3);
    WEGPUNKTLISTE R;
    std::int32_t n = -1;
    EXPECT_EQ(K.CrsTcxWegpunkteLesen(R, n, 0, Ordner / "fehlt.crs"), Ergebnis::KeineDaten);

    EXPECT_EQ(Lesen("<TrainingCenterDatabase></TrainingCenterDatabase>"), Ergebnis::KeineDaten);
    // Ein Kurs ohne Punkte ist kein Inhalt; der erste überlange Tagpuffer vor
    // der Wurzel endet mit 2, nach ihr zählt er nicht.
    EXPECT_EQ(Lesen("<Courses><Course><Name>leer</Name></Course></Courses>"), Ergebnis::KeineDaten);
    EXPECT_EQ(Lesen(std::string(1001, 'x') + Kurs(2, "k")), Ergebnis::KeineDaten);
    EXPECT_EQ(Tracks, 0);
    EXPECT_EQ(Lesen(std::string(1000, 'x') + Kurs(2, "k")), Ergebnis::Erfolg);
    std::string Mit = Kurs(2, "k");
    Mit.insert(Mit.find("<Courses>"), "<Author>" + std::string(5000, 'x') + "</Author>");
    EXPECT_EQ(Lesen(Mit), Ergebnis::Erfolg);
    // Leere Höhe: Umwandlungsfehler.
    std::string s = Kurs(1, "k");
    s.replace(s.find("600.5"), 5, "");
    EXPECT_THROW(Lesen(s), EKonvertierungsfehler);
}

// Eine Trainingsdatei auf einer einzigen Zeile mit Puls, Trittfrequenz und
// langen Notizen: keine Grenze der Zeilenlänge, auch nicht bei einigen MB.
TEST_F(CrsTcx, EinzeiligeDatei) {
    const std::string Klein = DateiInhalt(Daten("einzeilig.tcx"));
    std::string Gross = Vervielfacht(Klein, "<Track>", "</Track>", 200);
    Gross = Vervielfacht(Gross, "<Notes>", "</Notes>", 400);
    ASSERT_GT(Gross.size(), std::size_t(2) << 20);
    ASSERT_EQ(Gross.find('\n'), std::string::npos);
    const struct {
        const std::string& Inhalt;
        int Punkte;
    } Faelle[] = {{Klein, 60}, {Gross, 12000}};
    for (const auto& f : Faelle) {
        ASSERT_EQ(Lesen(f.Inhalt), Ergebnis::Erfolg) << f.Punkte;
        ASSERT_EQ(Tracks, 1);
        EXPECT_EQ(Laenge(0), f.Punkte);
        const KOORDINATEN& p = Punkte[59];
        EXPECT_DOUBLE_EQ(p.Breitengrad, 47.5177);
        EXPECT_DOUBLE_EQ(p.Hoehe, 659);
        EXPECT_EQ(p.Uhrzeit.Text(), "08:00:59");
    }
}

// Kanäle, Segmente und Millisekunden, wie Garmin Connect (Präfix ns3,
// ".000Z", Runden, Pause in einer Runde) und Wahoo (TPX ohne und mit anderem
// Präfix, RunCadence, Bruchteile mit Zonenversatz) sie schreiben, und ein
// Kurs mit zwei Track-Elementen.
TEST_F(CrsTcx, KanaeleSegmenteUndMillisekunden) {
    std::string KursMitPause = Kurs(4, "k");
    const std::size_t Mitte =
        KursMitPause.find("        <Trackpoint>", KursMitPause.find("08:00:01"));
    KursMitPause.insert(Mitte, "      </Track>\r\n      <Track>\r\n");
    const struct {
        std::string Inhalt;
        int Punkte;
        std::vector<std::int32_t> Segmente;
        const char* Kanaele;
    } Faelle[] = {
        // Die zweite Track der zweiten Runde (nach der Pause) ist ein Segment,
        // die erste Track einer Runde nicht; ".000" ist die ganze Sekunde.
        {DateiInhalt(Daten("kanaele_garmin.tcx")),
         4,
         {3},
         "128/0/0/-/0/- 133/82/215/-/5.25/- -/84/-/-/-/- 101/-/-/-/4.5/-"},
        // 151.6 wird 152, 70000 und ein leeres Watts bleiben unbekannt; ".7509"
        // wird auf Millisekunden gerundet (wie in GPX).
        {DateiInhalt(Daten("kanaele_wahoo.tcx")),
         4,
         {},
         "150/86/310/-/3.1/250 152/-/-/-/3.15/500 -/-/-/-/-/751 -/-/-/-/-/-"},
        {KursMitPause, 4, {2}, ""},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Kanaele);
        ASSERT_EQ(Lesen(f.Inhalt), Ergebnis::Erfolg);
        ASSERT_EQ(Tracks, 1);
        EXPECT_EQ(Laenge(0), f.Punkte);
        EXPECT_EQ(Punkte.Tracktabelle[0].Segmentanfaenge, f.Segmente);
        if (*f.Kanaele == 0)
            EXPECT_TRUE(Punkte.Kanaele.Leer());
        else
            EXPECT_EQ(KanalTexte(Punkte), f.Kanaele);
    }
    // Die Zeit mit Bruchteil und Versatz ist UTC wie ohne.
    ASSERT_EQ(Lesen(Faelle[1].Inhalt), Ergebnis::Erfolg);
    EXPECT_EQ(Punkte[0].Uhrzeit, "06:00:00");
    EXPECT_EQ(Punkte[2].Uhrzeit, "06:00:00");
    // Garmins ".000" überall legt keine Spalte an.
    ASSERT_EQ(Lesen(Faelle[0].Inhalt), Ergebnis::Erfolg);
    EXPECT_TRUE(Punkte.Kanaele.Millisekunden.empty());
    EXPECT_TRUE(Punkte.Kanaele.Temperatur.empty());
}

} // namespace
