/*
 * Tests the reader and writer for comma-separated track lines whose column order FUGAWI_PARAMETER
 * sets, and the loading and saving of that order in a settings file. The fixture writes text to a
 * file and reads it into the inherited lists using its own Parameter, so a test changes
 * Parameter.Reihenfolge before calling Lesen. The tests cover the default five-column order,
 * custom orders with filler columns, the flags in Vorhanden, comments and line endings, bad
 * numbers against out-of-range coordinates, size limits, the dialog lock, exact writer output and
 * file splitting, gpsbabel interchange, and how the settings folder follows XDG_CONFIG_HOME.
 */
#include "LinienHilfen.h"
#include "app/Einstellungsdatei.h"
#include "core/Dateien.h"
#include "formats/text/FugawiParameter.h"

namespace {

using LISTE = std::vector<std::string>;
// The column name whose values are skipped.
const std::string Fueller = FugawiSpalte::Fuellparameter;

class Fugawi : public LINIENTEST {
protected:
    Ergebnis Lesen(const std::string& Inhalt) { return LesenDatei(Datei("f.txt", Inhalt)); }
    Ergebnis LesenDatei(const std::string& Name) {
        // Parameter's Reihenfolge decides the meaning of each column, and its DialogOffen can
        // refuse the read.
        return K.FugawiLesen(Punkte, Tracks, Wege, AnzahlWege, Name, Parameter, Vorhanden, Plaetze,
                             0);
    }
    // Default-constructed with the standard order and DialogOffen false, as
    // ParameterdateiFehltOderIstDa checks.
    FUGAWI_PARAMETER Parameter;
};

TEST_F(Fugawi, StandardreihenfolgeLiestAlleFuenfWerte) {
    // The second line shows that spaces around a number are accepted and that a nine-decimal
    // longitude is kept exactly.
    ASSERT_EQ(Lesen("47.1234567,-11.5,523.4,20120630,083015\r\n"
                    "-33.5, 139.669787648 ,-2,20120701,235959\r\n"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(AnzahlWege, 0);
    ASSERT_EQ(Gelesen(), 2);
    // Plaetze ends equal to the size of the point list.
    EXPECT_EQ(Plaetze, std::int32_t(Punkte.size()));
    EXPECT_EQ(Punkte[0].Breitengrad, 47.1234567);
    EXPECT_EQ(Punkte[0].Laengengrad, -11.5);
    EXPECT_EQ(Punkte[0].Hoehe, 523.4);
    // The JJJJMMTT value 20120630 becomes 30.06.2012, and the HHMMSS value 083015 becomes
    // 08:30:15.
    EXPECT_EQ(Punkte[0].Datum, "30.06.2012");
    EXPECT_EQ(Punkte[0].Uhrzeit, "08:30:15");
    EXPECT_EQ(Punkte[1].Laengengrad, 139.669787648);
    EXPECT_EQ(Punkte[1].Hoehe, -2);
    EXPECT_EQ(Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden + Vorhanden.HoeheVorhanden, 3);
}

TEST_F(Fugawi, SpaltenreihenfolgenAlsTabelle) {
    const double Unbekannt = HoeheUnbekannt;
    // One row per column order. Each row gives the order, the line, and the expected values and
    // flags. A name the reader does not know, such as "Zeit", acts as a filler, so in
    // "x,101500,47,11" only the Uhrzeit column 101500 counts, giving 10:15:00. "20120230,246000"
    // is a 30th of February and an hour of 24, so both stay empty with flags 0.
    struct FALL {
        LISTE Reihenfolge;
        std::string Zeile;
        double B, L, H;
        const char *Datum, *Zeit;
        int DatumDa, ZeitDa;
    } Faelle[] = {
        {{Fueller, "L\xE4ngengrad", "Breitengrad"},
         "7,11.5,47.25",
         47.25,
         11.5,
         Unbekannt,
         "",
         "",
         0,
         0},
        {{Fueller, Fueller, Fueller, "Breitengrad", "L\xE4ngengrad", "H\xF6he", "Datum", "Uhrzeit"},
         "WPT001,Kommentar,,47.5,11.25,812.5  ,20240630,235959",
         47.5,
         11.25,
         812.5,
         "30.06.2024",
         "23:59:59",
         1,
         1},
        // Der letzte Eintrag eines Namens zählt.
        {{"Breitengrad", "L\xE4ngengrad", "Breitengrad"},
         "1,11,47",
         47,
         11,
         Unbekannt,
         "",
         "",
         0,
         0},
        // Ein unbekannter Name ist ein Füller.
        {{"Zeit", "Uhrzeit", "Breitengrad", "L\xE4ngengrad"},
         "x,101500,47,11",
         47,
         11,
         Unbekannt,
         "",
         "10:15:00",
         0,
         1},
        // Fehlende Spalten am Zeilenende bleiben leer.
        {{"Breitengrad", "L\xE4ngengrad", "Datum"}, "47,11", 47, 11, Unbekannt, "", "", 0, 0},
        // ISO-Datum ist kein JJJJMMTT; ein falscher Kalendertag bleibt leer.
        {{"Breitengrad", "L\xE4ngengrad", "Datum"},
         "47,11,2012-06-30",
         47,
         11,
         Unbekannt,
         "",
         "",
         0,
         0},
        {{"Breitengrad", "L\xE4ngengrad", "Datum", "Uhrzeit"},
         "47,11,20120230,246000",
         47,
         11,
         Unbekannt,
         "",
         "",
         0,
         0},
        // Leere Felder der Standardreihenfolge: unbekannt, nicht 0 und nicht heute.
        {FugawiStandardReihenfolge(), "47,11,,,", 47, 11, Unbekannt, "", "", 0, 0},
        {FugawiStandardReihenfolge(), "47,11,  ,20240101,", 47, 11, Unbekannt, "01.01.2024", "", 1,
         0},
        {FugawiStandardReihenfolge(), "47,11,0,,120000", 47, 11, 0, "", "12:00:00", 0, 1},
    };
    for (const auto& f : Faelle) {
        // The order is replaced for each case, and Lesen appends CRLF to the line.
        Parameter.Reihenfolge = f.Reihenfolge;
        ASSERT_EQ(Lesen(f.Zeile + "\r\n"), Ergebnis::Erfolg) << f.Zeile;
        EXPECT_EQ(Punkte[0].Breitengrad, f.B) << f.Zeile;
        EXPECT_EQ(Punkte[0].Laengengrad, f.L) << f.Zeile;
        // HoeheGleich is used so that two unknown heights count as equal.
        EXPECT_PRED2(HoeheGleich, Punkte[0].Hoehe, f.H) << f.Zeile;
        EXPECT_EQ(Punkte[0].Datum, f.Datum) << f.Zeile;
        EXPECT_EQ(Punkte[0].Uhrzeit, f.Zeit) << f.Zeile;
        EXPECT_EQ(Vorhanden.DatumVorhanden, f.DatumDa) << f.Zeile;
        EXPECT_EQ(Vorhanden.UhrzeitVorhanden, f.ZeitDa) << f.Zeile;
        // The height flag is expected exactly when the row's height is known, and a height of 0
        // counts as known.
        EXPECT_EQ(Vorhanden.HoeheVorhanden, HoeheBekannt(f.H) ? 1 : 0) << f.Zeile;
    }
}

TEST_F(Fugawi, KennzeichenGeltenAbDemErstenPunktMitWert) {
    // Eine Zeile ohne Datum löscht die Daten der anderen nicht.
    ASSERT_EQ(Lesen("47,11,,,\r\n48,12,500,20240101,120000\r\n49,13,,2024-01-02,\r\n"),
              Ergebnis::Erfolg);
    ASSERT_EQ(Gelesen(), 3);
    // Each flag is set because some point has that value. The ISO date on the third line is still
    // left empty.
    EXPECT_EQ(Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden + Vorhanden.HoeheVorhanden, 3);
    EXPECT_FALSE(HoeheBekannt(Punkte[0].Hoehe));
    EXPECT_EQ(Punkte[1].Datum, "01.01.2024");
    EXPECT_FALSE(HoeheBekannt(Punkte[2].Hoehe));
    EXPECT_EQ(Punkte[2].Datum, "");
}

TEST_F(Fugawi, KommentareLeerzeilenUndZeilenenden) {
    // "#" irgendwo macht die ganze Zeile zum Kommentar; ihre Werte gehen
    // nicht in die nächste Zeile über.
    std::string Inhalt =
        "# Kopf\r\n47,11,1,20240101,120000\n\n  \r\n48,12,2,20240101,120001 # Gipfel\r"
        "49,13,3,20240101,120002\r\n#\r\n50,14,4,20240101,120003";
    // The first line, the "# Gipfel" line and the lone "#" are comments. The blank and all-space
    // lines are skipped, so three points remain: 47, 49 and 50.
    ASSERT_EQ(Lesen(Inhalt), Ergebnis::Erfolg);
    ASSERT_EQ(Gelesen(), 3);
    EXPECT_EQ(Punkte[1].Breitengrad, 49);
    EXPECT_EQ(Punkte[2].Breitengrad, 50); // letzte Zeile ohne Zeilenende
    EXPECT_EQ(Punkte[2].Uhrzeit, "12:00:03");
}

// Eine Zahl, die keine ist, beendet das Lesen mit 3. Koordinaten außerhalb
// der Erde liest der Leser wie jede andere Zahl (der Ablauf übergeht sie
// danach); nichts einer Zeile geht in die nächste über.
TEST_F(Fugawi, UngueltigeZeilen) {
    struct FALL {
        const char* Zeile;
        Ergebnis Erwartet;
        double Breite = 0, Laenge = 0;
    } Faelle[] = {
        {"95,11,1,20240101,120000", Ergebnis::Erfolg, 95, 11},
        {"-90.0001,11,1,20240101,120000", Ergebnis::Erfolg, -90.0001, 11},
        {"47,180.5,1,20240101,120000", Ergebnis::Erfolg, 47, 180.5},
        {"47,-181,1,20240101,120000", Ergebnis::Erfolg, 47, -181},
        {"90,-180,0,20240101,120000", Ergebnis::Erfolg, 90, -180},
        {"47,11,hoch,20240101,120000", Ergebnis::UngueltigerWert},
        {"abc,11,1,20240101,120000", Ergebnis::UngueltigerWert},
        {",11,1,20240101,120000", Ergebnis::UngueltigerWert},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Zeile);
        // Each case sits between two good lines, so the test can see whether the lines before and
        // after are affected.
        std::string Inhalt = std::string("47,11,1,20240101,120000\r\n") + f.Zeile +
                             "\r\n48,12,2,20240101,120001\r\n";
        // A latitude of 95 or a longitude of -181 is read like any number. A field that is no
        // number returns UngueltigerWert.
        EXPECT_EQ(Lesen(Inhalt), f.Erwartet);
        if (f.Erwartet != Ergebnis::Erfolg) {
            // After a bad number no point is kept, not even the good line before it.
            EXPECT_EQ(Gelesen(), 0);
            continue;
        }
        ASSERT_EQ(Gelesen(), 3);
        EXPECT_EQ(Punkte[1].Breitengrad, f.Breite);
        EXPECT_EQ(Punkte[1].Laengengrad, f.Laenge);
        // The following line is read in full, so nothing from the line before carries into it.
        EXPECT_EQ(Punkte[2].Breitengrad, 48);
        EXPECT_EQ(Punkte[2].Laengengrad, 12);
        EXPECT_EQ(Punkte[2].Hoehe, 2);
        EXPECT_EQ(Punkte[2].Datum, "01.01.2024");
        EXPECT_EQ(Punkte[2].Uhrzeit, "12:00:01");
    }
    // Auch als erste Zeile: 3, nicht "keine Daten".
    EXPECT_EQ(Lesen("abc,11\r\n47,11,1,20240101,120000\r\n"), Ergebnis::UngueltigerWert);
}

TEST_F(Fugawi, GrenzfaelleDerDatei) {
    EXPECT_EQ(LesenDatei(Ordner / "fehlt.txt"), Ergebnis::NichtLesbar);
    EXPECT_EQ(Lesen(""), Ergebnis::KeineDaten);
    EXPECT_EQ(Lesen("# nur Kommentar\r\n"), Ergebnis::KeineDaten);
    EXPECT_EQ(Tracks, 0);
    // A 256-digit latitude or height field gives NichtLesbar.
    EXPECT_EQ(Lesen(std::string(256, '4') + ",11,1,20240101,120000\r\n"), Ergebnis::NichtLesbar);
    EXPECT_EQ(Lesen("47,11," + std::string(256, '1') + ",20240101,120000\r\n"),
              Ergebnis::NichtLesbar);
    EXPECT_EQ(Lesen("47,11,1,20240101," + std::string(300, '1') + "\r\n"),
              Ergebnis::Erfolg); // Zeit: egal
    // Eine riesige Zeile ohne Zeilenende wird abgewiesen.
    EXPECT_EQ(Lesen(std::string(3 << 20, '7')), Ergebnis::NichtLesbar);
}

TEST_F(Fugawi, OffenerDialogGibtNeunundneunzig) {
    std::string Name = Datei("f.txt", "47,11,1,20240101,120000\r\n");
    Parameter.DialogOffen = true;
    // One default point is put in beforehand, so any write by the refused read would show in
    // Punkte[0].
    Punkte.resize(1);
    EXPECT_EQ(LesenDatei(Name), Ergebnis::Abgelehnt);
    // The refusal leaves the track count and all three flags untouched at zero.
    EXPECT_EQ(Tracks, 0);
    EXPECT_EQ(Punkte[0].Breitengrad, 0); // nichts gelesen
    EXPECT_EQ(Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden + Vorhanden.HoeheVorhanden, 0);
    Parameter.DialogOffen = false;
    EXPECT_EQ(LesenDatei(Name), Ergebnis::Erfolg);
}

TEST_F(Fugawi, SchreiberGenauAufsByte) {
    auto L = Track({Punkt(47.12345678, -11.5, 523.44, "30.06.2012", "08:30:15"),
                    Punkt(-0.00000005, 179.99999999, 0, "", ""),
                    Punkt(1, 2, HoeheUnbekannt, "01.02.2003", "")});
    std::string Ziel = Ordner / "Tour.txt";
    // The flags {1,1,1} declare heights, dates and times present, so all five columns are filled
    // where a point has a value.
    ASSERT_EQ(K.FugawiSchreiben(L, 1, {}, 0, Ziel, {1, 1, 1}), Ergebnis::Erfolg);
    // A single track is written under the given name unchanged.
    EXPECT_EQ(Ziel, Ordner / "Tour.txt");
    // The writer always puts this block of comment lines first. In the data below, 47.12345678
    // becomes 47.1234568, -0.00000005 becomes -0.0000001, 523.44 keeps one decimal as 523.4, and
    // 01.02.2003 is written as 20030201.
    std::string Kopf = "# Jeder Datensatz enth\xE4lt folgende Parameter\r\n#\r\n"
                       "# Breitengrad in Grad ( negativer Wert ist S\xFC"
                       "d )\r\n"
                       "# L\xE4ngengrad in Grad ( negativer Wert ist West )\r\n"
                       "# H\xF6he in Meter\r\n# Lokales Tagesdatum ( JJJJMMTT )\r\n"
                       "# Ortszeit (HHMMSS)\r\n#\r\n"
                       "# Diese Datei wurde mit dem \"Pistrano\" erstellt\r\n"
                       "# Homepage / Download: https://www.kvex-software.de/pistrano\r\n#\r\n";
    // Unbekannte Höhe, Datum und Zeit bleiben leere Felder; 0 ist eine Höhe.
    EXPECT_EQ(DateiInhalt(Ziel), Kopf + "47.1234568,-11.5000000,523.4,20120630,083015\r\n"
                                        "-0.0000001,180.0000000,0.0,,\r\n"
                                        "1.0000000,2.0000000,,20030201,\r\n");
    // Ohne Höhen, Daten und Zeiten in der Liste.
    Ziel = Ordner / "Tour.txt";
    // With all flags at 0 the height, date and time fields are written empty even though points
    // have them. Tour.txt now exists, so the file goes to Tour_1.txt.
    ASSERT_EQ(K.FugawiSchreiben(L, 1, {}, 0, Ziel, {0, 0, 0}), Ergebnis::Erfolg);
    EXPECT_EQ(Ziel, Ordner / "Tour_1.txt");
    // 27 characters are exactly the first data line including its CRLF.
    EXPECT_EQ(DateiInhalt(Ziel).substr(Kopf.size(), 27), "47.1234568,-11.5000000,,,\r\n");
}

TEST_F(Fugawi, HinUndZurueckDreiTracksDreiDateien) {
    TRACKPUNKTLISTE L = Track({Punkt(47.1234567, 11.7654321, 812.5, "01.05.2024", "10:00:00"),
                               Punkt(-33.5, -70.25, -5.3, "02.05.2024", "23:59:59"),
                               Punkt(0.0000001, 179.9999999, 4807.1, "31.12.1999", "00:00:00"),
                               Punkt(89.9999999, -179.9999999, 0, "29.02.2024", "12:34:56"),
                               Punkt(10, 20, HoeheUnbekannt, "", "")});
    // {1,2,2} splits the five points into three files. Reading the files back in order walks L
    // with the running Index.
    L.Tracktabelle = {{1, ""}, {2, ""}, {2, ""}};
    std::string Ziel = Ordner / "Tour.txt";
    ASSERT_EQ(K.FugawiSchreiben(L, 3, {}, 0, Ziel, {1, 1, 1}), Ergebnis::Erfolg);
    EXPECT_EQ(Ordner.Inhalt(), (LISTE{"Tour.txt", "Tour_1.txt", "Tour_2.txt"}));
    EXPECT_EQ(Ziel, Ordner / "Tour_2.txt");
    std::size_t Index = 0;
    for (const char* Name : {"Tour.txt", "Tour_1.txt", "Tour_2.txt"}) {
        ASSERT_EQ(LesenDatei(Ordner / Name), Ergebnis::Erfolg) << Name;
        for (std::int32_t i = 0; i < Gelesen(); ++i, ++Index) {
            const KOORDINATEN &a = Punkte[std::size_t(i)], &e = L[Index];
            EXPECT_NEAR(a.Breitengrad, e.Breitengrad, 5e-8) << Name;
            EXPECT_NEAR(a.Laengengrad, e.Laengengrad, 5e-8) << Name;
            // 0.05 is half a unit of the single decimal the writer keeps for heights. An unknown
            // height must come back unknown.
            if (HoeheBekannt(e.Hoehe))
                EXPECT_NEAR(a.Hoehe, e.Hoehe, 0.05) << Name;
            else
                EXPECT_FALSE(HoeheBekannt(a.Hoehe)) << Name;
            EXPECT_EQ(a.Datum, e.Datum) << Name;
            EXPECT_EQ(a.Uhrzeit, e.Uhrzeit) << Name;
        }
    }
    // An Index of 5 shows that the three files together hold every point exactly once.
    EXPECT_EQ(Index, 5u);
}

TEST_F(Fugawi, UnanlegbaresZielMeldetEins) {
    auto L = Track({Punkt(47, 11)});
    std::string Ziel = Ordner / "fehlt/Tour.txt";
    // A target inside a missing folder gives NichtLesbar.
    EXPECT_EQ(K.FugawiSchreiben(L, 1, {}, 0, Ziel, {}), Ergebnis::NichtLesbar);
}

// gpsbabels Fugawi-Wegpunktexport: Name, Kommentar, Beschreibung, Breite,
// Länge, Höhe, Datum, Zeit – mit drei Füllern vorn liest er sich als Track.
TEST_F(Fugawi, GpsbabelWegpunktexportMitDreiFuellern) {
    std::string Gpx = Datei("w.gpx", "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" "
                                     "xmlns=\"http://www.topografix.com/GPX/1/1\">"
                                     "<wpt lat=\"47.4211\" lon=\"10.9854\"><ele>2962</ele>"
                                     "<time>2024-06-30T10:15:30Z</time><name>Gipfel</name></wpt>"
                                     "<wpt lat=\"-33.5\" lon=\"-70.25\"><ele>812.4</ele>"
                                     "<time>2024-07-01T00:00:01Z</time><name>Anden</name>"
                                     "<cmt>Pass</cmt></wpt>"
                                     "<wpt lat=\"1.5\" lon=\"2.5\"><name>Ohne</name></wpt></gpx>");
    std::string Ziel = Ordner / "w.txt";
    // TZ=UTC makes gpsbabel's local times equal the UTC stamps in the GPX, which the expected
    // times below rely on.
    ASSERT_EQ(std::system(
                  ("TZ=UTC gpsbabel -i gpx -f '" + Gpx + "' -o fugawi -F '" + Ziel + "'").c_str()),
              0);
    // The three fillers skip gpsbabel's name, comment and description columns.
    Parameter.Reihenfolge = {Fueller,         Fueller,   Fueller, "Breitengrad",
                             "L\xE4ngengrad", "H\xF6he", "Datum", "Uhrzeit"};
    ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg) << DateiInhalt(Ziel);
    ASSERT_EQ(Gelesen(), 3);
    EXPECT_NEAR(Punkte[0].Breitengrad, 47.4211, 1e-7);
    EXPECT_NEAR(Punkte[0].Laengengrad, 10.9854, 1e-7);
    EXPECT_NEAR(Punkte[0].Hoehe, 2962, 0.05);
    EXPECT_EQ(Punkte[0].Datum, "30.06.2024");
    EXPECT_EQ(Punkte[0].Uhrzeit, "10:15:30");
    EXPECT_NEAR(Punkte[1].Breitengrad, -33.5, 1e-7);
    EXPECT_NEAR(Punkte[1].Laengengrad, -70.25, 1e-7);
    EXPECT_EQ(Punkte[1].Datum, "01.07.2024");
    EXPECT_EQ(Punkte[1].Uhrzeit, "00:00:01");
    // gpsbabel lässt eine unbekannte Höhe leer, wie unser Schreiber.
    EXPECT_NEAR(Punkte[2].Breitengrad, 1.5, 1e-7);
    // The third waypoint had no ele element, so its height must read back as unknown.
    EXPECT_FALSE(HoeheBekannt(Punkte[2].Hoehe));
}

// ---- FugPara.cfg ----

TEST_F(Fugawi, ParameterdateiFehltOderIstDa) {
    const LISTE Standard = {"Breitengrad", "L\xE4ngengrad", "H\xF6he", "Datum", "Uhrzeit"};
    EXPECT_EQ(FugawiStandardReihenfolge(), Standard);
    EXPECT_EQ(FUGAWI_PARAMETER().Reihenfolge, Standard);
    EXPECT_FALSE(FUGAWI_PARAMETER().DialogOffen);
    // Without a settings file the loader returns the standard order.
    EXPECT_EQ(FugawiReihenfolgeLaden(Ordner / "FugPara.cfg"), Standard);
    // The cases cover the filler marker line, a last line without a line break, an empty line kept
    // as an empty entry, and an empty file giving an empty list rather than the standard order.
    struct FALL {
        std::string Inhalt;
        LISTE Liste;
    } Faelle[] = {
        {"<F\xFCllparameter>\r\nL\xE4ngengrad\r\nBreitengrad\r\n",
         {Fueller, "L\xE4ngengrad", "Breitengrad"}},
        {"Breitengrad\nL\xE4ngengrad", {"Breitengrad", "L\xE4ngengrad"}},
        {"Breitengrad\r\n\r\nL\xE4ngengrad\r\n", {"Breitengrad", "", "L\xE4ngengrad"}},
        {"", {}},
    };
    for (const auto& f : Faelle) {
        // The same file is overwritten for each case.
        DateiAnlegen(Ordner / "FugPara.cfg", f.Inhalt);
        EXPECT_EQ(FugawiReihenfolgeLaden(Ordner / "FugPara.cfg"), f.Liste) << f.Inhalt;
    }
}

TEST_F(Fugawi, ParameterdateiSchreibenUndWiederLesen) {
    LISTE Liste = {Fueller, "H\xF6he", "L\xE4ngengrad", "Breitengrad"};
    // Speichern must create the missing folders on its way.
    std::string Datei = Ordner / "neu/KVEX-Software/FugPara.cfg"; // Ordner fehlen noch
    ASSERT_TRUE(FugawiReihenfolgeSpeichern(Liste, Datei));
    // Each entry is followed by CRLF, and the filler is written as its marker name.
    EXPECT_EQ(DateiInhalt(Datei),
              "<F\xFCllparameter>\r\nH\xF6he\r\nL\xE4ngengrad\r\nBreitengrad\r\n");
    EXPECT_EQ(FugawiReihenfolgeLaden(Datei), Liste);
    // Speichern ersetzt die alte Reihenfolge und lässt nichts daneben liegen.
    ASSERT_TRUE(FugawiReihenfolgeSpeichern(FugawiStandardReihenfolge(), Datei));
    EXPECT_EQ(FugawiReihenfolgeLaden(Datei), FugawiStandardReihenfolge());
    std::vector<std::string> Daneben;
    // The listing must hold only the target file, so no temporary or backup file is left in the
    // folder.
    for (const auto& e : std::filesystem::directory_iterator(Ordner / "neu/KVEX-Software"))
        Daneben.push_back(e.path().filename());
    EXPECT_EQ(Daneben, LISTE{"FugPara.cfg"});
    // Unter einer Datei kann kein Ordner entstehen.
    DateiAnlegen(Ordner / "datei", "x");
    // Speichern returns false when a regular file sits where a folder is needed, one level or two
    // levels below it.
    EXPECT_FALSE(FugawiReihenfolgeSpeichern(Liste, Ordner / "datei/FugPara.cfg"));
    EXPECT_FALSE(FugawiReihenfolgeSpeichern(Liste, Ordner / "datei/x/FugPara.cfg"));
}

TEST_F(Fugawi, EinstellungsordnerFolgtXdg) {
    // The variable is overwritten for this test and removed afterwards, so later tests see no
    // override. Both paths are built from its value, the settings subfolder and the file name.
    setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(EinstellungsordnerPfad(), "/tmp/xdg/KVEX-Software/");
    EXPECT_EQ(EinstellungsdateiPfad(), "/tmp/xdg/KVEX-Software/Pistrano.conf");
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
