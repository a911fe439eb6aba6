#include "KanalText.h"
#include "XmlLeser.h"
#include "core/Dateien.h"
#include "core/Fehler.h"
#include "core/Zip.h"

#include <iomanip>
#include <sstream>
#include <zip.h>

namespace {

class Kml : public XMLTEST {
protected:
    Ergebnis Lesen(const std::string& Inhalt, const std::string& Name = "t.kml") {
        return XMLTEST::Lesen(&TRACKKONVERTIERUNG::KmlTrackLesen, Inhalt, Name);
    }
    Ergebnis LesenDatei(const std::string& Name) {
        return XMLTEST::LesenDatei(&TRACKKONVERTIERUNG::KmlTrackLesen, Name);
    }
    static std::string Linie(const std::string& Koordinaten, const std::string& Name = "L") {
        return "<Placemark><name>" + Name + "</name><LineString><coordinates>" + Koordinaten +
               "</coordinates></LineString></Placemark>";
    }
    std::string Kopf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document>\n";
};

// Namen der Einträge eines Archivs.
std::vector<std::string> Eintraege(const std::string& Archiv) {
    std::vector<std::string> n;
    int Fehler = 0;
    zip_t* z = zip_open(Archiv.c_str(), ZIP_RDONLY, &Fehler);
    if (z == nullptr) return n;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        n.push_back(zip_get_name(z, zip_uint64_t(i), 0));
    zip_discard(z);
    return n;
}

TEST_F(Kml, Kml22MitMehrerenLinienUndZeitspuren) {
    ASSERT_EQ(LesenDatei(Daten("linien.kml")), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 4);
    // Die MultiGeometry ist ein Track: Tupel durch Leerraum und Zeilenwechsel
    // getrennt, der zweite LineString (zwei Werte je Tupel) ein Segment.
    EXPECT_EQ(Laenge(0), 5);
    EXPECT_EQ(Punkte.Tracktabelle[0].Segmentanfaenge, std::vector<std::int32_t>{3});
    EXPECT_EQ(Laenge(1), 1); // Tupel direkt vor </coordinates>
    EXPECT_EQ(Laenge(2), 2); // gx:Track; das leere coord nimmt sein when mit
    EXPECT_EQ(Laenge(3), 1); // Track (KML 2.3)
    const char* Namen[] = {"Zwei Linien", "Ohne Leerraum", "Zeitspur", "KML 2.3"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Name(k), Namen[k]) << k;
    struct {
        double Laenge, Breite, Hoehe;
        const char *Datum, *Uhrzeit;
    } Erwartet[] = {
        {1, 2, 3, "", ""},
        {4, 5, 6, "", ""},
        {7.5, 8.5, 9.5, "", ""},
        {10, 11, NAN, "", ""}, // ohne Höhe
        {12, 13, NAN, "", ""},
        {-1.25, -2.5, 100, "", ""},
        {-122.207881, 37.371915, 156.0, "28.05.2010", "02:02:09"},
        {-122.203207, 37.374857, 140.2, "28.05.2010", "02:02:44"}, // drittes when
        {8, 50, 90, "01.01.2021", "00:00:00"},
    };
    for (std::size_t i = 0; i < std::size(Erwartet); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(Punkte[i].Laengengrad, Erwartet[i].Laenge);
        EXPECT_DOUBLE_EQ(Punkte[i].Breitengrad, Erwartet[i].Breite);
        EXPECT_HOEHE(Punkte[i].Hoehe, Erwartet[i].Hoehe);
        EXPECT_EQ(Punkte[i].Datum, Erwartet[i].Datum);
        EXPECT_EQ(Punkte[i].Uhrzeit, Erwartet[i].Uhrzeit);
    }
    EXPECT_EQ(Vorhanden.HoeheVorhanden, 1);
    EXPECT_EQ(Vorhanden.UhrzeitVorhanden, 1);
    EXPECT_EQ(Vorhanden.DatumVorhanden, 1);
    ASSERT_EQ(AnzahlWege, 1);
    EXPECT_EQ(Wege[0].Name, "Gipfelkreuz & Bank");
    EXPECT_EQ(Wege[0].Beschreibung, "<p>Aussicht</p>");
    EXPECT_DOUBLE_EQ(Wege[0].Laengengrad, 10.5);
    EXPECT_DOUBLE_EQ(Wege[0].Breitengrad, 47.25);
    EXPECT_DOUBLE_EQ(Wege[0].Hoehe, 2100);
    EXPECT_EQ(Wege[0].Datum, "01.07.2020");
    EXPECT_EQ(Wege[0].Uhrzeit, "10:30:00");
}

// Aufzeichnungen schreiben when und gx:coord in jeder Reihenfolge; ein
// leeres gx:coord (Pause) nimmt sein when mit, statt die Zeiten zu verschieben.
TEST_F(Kml, ZeitspurenPaarenWhenUndKoordinate) {
    ASSERT_EQ(LesenDatei(Daten("zeitspuren.kml")), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 3);
    EXPECT_EQ(Laenge(0), 4);
    // gx:MultiTrack: eine Fahrt, jeder gx:Track ein Segment.
    EXPECT_EQ(Laenge(1), 3);
    EXPECT_EQ(Punkte.Tracktabelle[1].Segmentanfaenge, std::vector<std::int32_t>{2});
    EXPECT_EQ(Laenge(2), 2);
    const char* Namen[] = {"Paarweise", "Zwei Abschnitte", "KML 2.3"};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Name(k), Namen[k]) << k;
    // Die Reihe "puls" ist keine bekannte: keine Spalte.
    EXPECT_TRUE(Punkte.Kanaele.Leer());
    struct {
        double Laenge, Hoehe;
        const char* Uhrzeit;
    } Erwartet[] = {
        {11.1, 700, "08:00:00"},
        {11.1001, 702, "08:00:10"},
        {11.1002, 704, "08:05:00"}, // nach <gx:coord/>
        {11.1003, 706, "08:06:00"}, // nach <gx:coord></gx:coord>
        {11.2, 800, "09:00:00"},
        {11.2001, 801, "09:00:05"},
        {11.21, 810, "09:30:00"},
        {11.3, NAN, "08:00:00"}, // erst die Koordinaten, dann die Zeiten
        {11.3001, NAN, "08:00:07"},
    };
    for (std::size_t i = 0; i < std::size(Erwartet); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(Punkte[i].Laengengrad, Erwartet[i].Laenge);
        EXPECT_HOEHE(Punkte[i].Hoehe, Erwartet[i].Hoehe);
        EXPECT_EQ(Punkte[i].Datum, "01.06.2023");
        EXPECT_EQ(Punkte[i].Uhrzeit, Erwartet[i].Uhrzeit);
    }
    EXPECT_EQ(Vorhanden.HoeheVorhanden + Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden, 3);
}

// Die Paarung nach Index in allen Anordnungen, als Länge@Uhrzeit je Punkt.
TEST_F(Kml, ZeitspurReihenfolgen) {
    auto W = [](int s) { return "<when>2023-06-01T08:00:0" + std::to_string(s) + "Z</when>"; };
    auto C = [](int l) { return "<gx:coord>" + std::to_string(l) + " 47 1</gx:coord>"; };
    struct {
        std::string Spur, Erwartet;
    } Faelle[] = {
        {W(1) + W(2) + C(11) + C(12), "11@08:00:01 12@08:00:02"},
        {C(11) + W(1) + C(12) + W(2), "11@08:00:01 12@08:00:02"},
        {W(1) + C(11) + W(2) + C(12), "11@08:00:01 12@08:00:02"},
        {C(11) + C(12) + W(1) + W(2), "11@08:00:01 12@08:00:02"},
        {C(11) + W(1) + "<gx:coord/>" + W(2) + C(13) + W(3), "11@08:00:01 13@08:00:03"},
        {W(1) + W(2) + W(3) + C(11) + "<gx:coord />" + C(13), "11@08:00:01 13@08:00:03"},
        {C(11) + W(1) + "<gx:coord>\n </gx:coord>" + W(2) + C(13) + W(3),
         "11@08:00:01 13@08:00:03"},
        {"<coord/><coord>12 47</coord>" + W(1) + W(2), "12@08:00:02"},
        // Ohne passendes when keine Zeit; ein when ohne Koordinate fällt weg.
        {C(11) + C(12) + C(13) + W(1), "11@08:00:01 12@ 13@"},
        {W(1) + W(2) + W(3) + C(11), "11@08:00:01"},
        {C(11) + "<when/>" + C(12) + W(2), "11@ 12@08:00:02"},
        {"<when><!-- GPS -->2023-06-01T08:00:01Z</when>" + C(11), "11@08:00:01"},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Spur);
        ASSERT_EQ(Lesen(Kopf + "<Placemark><name>S</name><gx:Track>" + f.Spur +
                        "</gx:Track></Placemark></Document>"),
                  Ergebnis::Erfolg);
        ASSERT_EQ(Tracks, 1);
        std::string Ist;
        for (std::size_t i = 0; i < std::size_t(Laenge(0)); ++i) {
            if (i > 0) Ist += ' ';
            Ist.append(std::to_string(int(Punkte[i].Laengengrad))).append("@");
            Ist += Punkte[i].Uhrzeit.Text();
        }
        EXPECT_EQ(Ist, f.Erwartet);
        EXPECT_EQ(Name(0), "S");
    }
    // Eine Spur ohne Koordinaten ist leer und fällt weg; ebenso eine, die
    // nur Pausen hat.
    EXPECT_EQ(Lesen(Kopf + "<Placemark><gx:Track>" + W(1) + "<gx:coord/></gx:Track>" +
                    "</Placemark></Document>"),
              Ergebnis::KeineDaten);
    // Fehlt das Ende der Spur, kommen ihre Punkte trotzdem an.
    ASSERT_EQ(Lesen(Kopf + "<Placemark><name>A</name><gx:Track>" + C(11) + C(12) + W(1)),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(Laenge(0), 2);
}

TEST_F(Kml, LinienOhneZeitenMeldenNurHoehen) {
    ASSERT_EQ(Lesen(Kopf + Linie("1,2,3 4,5,6,7,8,9") + "</Document>"), Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(Laenge(0), 3); // Tupel nur durch Kommas getrennt
    EXPECT_DOUBLE_EQ(Punkte[2].Laengengrad, 7);
    EXPECT_EQ(Punkte[0].Datum, "");
    EXPECT_EQ(Vorhanden.HoeheVorhanden, 1);
    EXPECT_EQ(Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden, 0);
    // Nur Tupel mit zwei Werten (ein Planer, eine OSM-Spur): keine Höhe.
    ASSERT_EQ(Lesen(Kopf + Linie("1,2 3,4") + "</Document>"), Ergebnis::Erfolg);
    EXPECT_HOEHE(Punkte[0].Hoehe, NAN);
    EXPECT_HOEHE(Punkte[1].Hoehe, NAN);
    EXPECT_EQ(Vorhanden.HoeheVorhanden, 0);
}

TEST_F(Kml, ErgebnisseUndBeschaedigteTupel) {
    EXPECT_EQ(Lesen(Kopf + "<Placemark><name>x</name></Placemark></Document>"),
              Ergebnis::KeineDaten);
    EXPECT_EQ(AnzahlWege, 0);
    EXPECT_EQ(Lesen("", "leer.kml"), Ergebnis::NichtLesbar);
    EXPECT_EQ(LesenDatei(Ordner / "fehlt.kml"), Ergebnis::NichtLesbar);
    // Ein überlanger Tagpuffer vor der Wurzel beendet das Lesen (eine fremde
    // Datei); nach ihr ist es ein langer Text, der nichts zählt.
    EXPECT_EQ(Lesen("<?xml version=\"1.0\"?>" + std::string(1200, 'x') + "\n<Document>" +
                    Linie("1,2,3") + "</Document>"),
              Ergebnis::KeineDaten);
    EXPECT_EQ(Tracks, 0);
    EXPECT_EQ(Lesen(Kopf + std::string(1200, 'x') + Linie("1,2,3") + "</Document>"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    // Lange Polygone zählen nicht als überlanger Tagpuffer und ergeben nichts.
    std::string Polygon;
    for (int i = 0; i < 200; ++i)
        Polygon += "11.123456,47.123456,0 ";
    EXPECT_EQ(Lesen(Kopf + "<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>" +
                    Polygon + "</coordinates></LinearRing></outerBoundaryIs></Polygon>" +
                    "</Placemark>" + Linie("1,2,3") + "</Document>"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(Laenge(0), 1);
    // Ein einzelner Wert ist kein Tupel.
    EXPECT_THROW(Lesen(Kopf + Linie("1,2,3 5 ") + "</Document>"), EKonvertierungsfehler);
    EXPECT_THROW(Lesen(Kopf + Linie("1,2,3 5") + "</Document>"), EKonvertierungsfehler);
}

// Tupel der üblichen Form liest der Leser in einem Zug, alles andere Byte
// für Byte. In Stücken zu einem Byte greift kein Schnellweg; KML, KMZ und
// jede Stückelung müssen in allem gleich sein, auch bei Meldungen.
TEST_F(Kml, TupelInEinemZugWieByteFuerByte) {
    const std::string Faelle[] = {
        "10.9800647,47.4200352,700.6\n      10.5,47.25,-3\n",
        "\n 1,2  3,4\t5,6,7\r\n8.5,9.25,0 ",
        "1,2,3,4,5,6 7,8",
        "1 ,2,3 4,5,6",
        "1,2,3 5",
        "1,2,3 5 ",
        "1e3,2,3 4,5x,6 7,8,9",
        "1,2,3,",
        "1.5,2.5,3.5 " + std::string(40, '1') + ",2,3 4,5,6",
        ",1,2 3,4,5",
        // Kommentare fallen heraus, ohne zu trennen; CDATA ist Text der Liste.
        "1,2,3\n<!-- 10:00:00 -->\n4,<!-- x -->5,6 7,8<!-- <coordinates> -->,9 ",
        "<![CDATA[1,2,3 4,5]]>,6 7,8<![CDATA[]]>,9<![CDATA[ 10,11]]>",
        "1,2,<!-- -->3 4,5",
        "1,2,3 4<!-- -->5,6,7",
        "1,2,3 <!- 4,5,6",
    };
    auto Lesart = [&](const std::string& Koordinaten, bool Kmz, std::size_t Stueck = 0) {
        std::string Dokument = Kopf + Linie(Koordinaten) + "</Document>";
        std::ostringstream o;
        o << std::setprecision(17);
        STUECKWEISE Stueckelung(Stueck);
        try {
            Ergebnis r =
                Kmz ? Lesen(*ZipArchivBauen("doc.kml", Dokument), "t.kmz") : Lesen(Dokument);
            o << r << ' ' << Tracks << ' ' << int(Vorhanden.HoeheVorhanden);
            for (int t = 0; r == Ergebnis::Erfolg && t < Tracks; ++t)
                o << " n=" << Laenge(t);
            for (std::size_t i = 0; r == Ergebnis::Erfolg && i < std::size_t(Laenge(0)); ++i)
                o << " [" << Punkte[i].Laengengrad << ' ' << Punkte[i].Breitengrad << ' '
                  << Punkte[i].Hoehe << ']';
        } catch (const EKonvertierungsfehler& e) {
            o << "Fehler " << e.what();
        }
        return o.str();
    };
    for (const std::string& f : Faelle) {
        const std::string Soll = Lesart(f, false);
        EXPECT_EQ(Lesart(f, true), Soll) << f;
        for (std::size_t Stueck : {1, 2, 7})
            EXPECT_EQ(Lesart(f, Stueck % 2 == 0, Stueck), Soll) << f << " in Stücken zu " << Stueck;
    }
    EXPECT_EQ(Lesart(Faelle[0], false),
              "Erfolg 1 1 n=2 [10.9800647 47.420035200000001 700.60000000000002] [10.5 47.25 -3]");
    EXPECT_EQ(Lesart(Faelle[10], false), "Erfolg 1 1 n=3 [1 2 3] [4 5 6] [7 8 9]");
    EXPECT_EQ(Lesart(Faelle[11], false), "Erfolg 1 1 n=4 [1 2 3] [4 5 6] [7 8 9] [10 11 nan]");
    EXPECT_EQ(Lesart(Faelle[12], false), "Erfolg 1 1 n=2 [1 2 3] [4 5 nan]");
    EXPECT_EQ(Lesart(Faelle[13], false), "Erfolg 1 1 n=2 [1 2 3] [45 6 7]");
}

// Flug- und Variologger schreiben Kommentare zwischen die Tupel: die Liste
// geht dahinter weiter, auch in einem Point und über die Grenze zweier
// Leseblöcke (1 MiB) hinweg.
TEST_F(Kml, KommentareInKoordinatenlisten) {
    ASSERT_EQ(LesenDatei(Daten("kommentare.kml")), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 1);
    ASSERT_EQ(Laenge(0), 7);
    const double Hoehen[] = {1200, 1210, 1225, 1240, 1250, 1260, 1270};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(Punkte[i].Laengengrad, 11.1 + 0.0001 * double(i)) << i;
        EXPECT_DOUBLE_EQ(Punkte[i].Hoehe, Hoehen[i]) << i;
    }
    ASSERT_EQ(AnzahlWege, 1);
    EXPECT_EQ(Wege[0].Name, "Landeplatz");
    EXPECT_DOUBLE_EQ(Wege[0].Hoehe, 600);

    std::string Liste;
    const int Anzahl = 30000;
    for (int i = 0; i < Anzahl; ++i)
        Liste += "11." + std::to_string(100000 + i) + ",47.5,800 <!-- Zeit " + std::to_string(i) +
                 " -->\n";
    ASSERT_GT(Liste.size(), std::size_t(1) << 20);
    ASSERT_EQ(Lesen(Kopf + Linie(Liste) + "</Document>"), Ergebnis::Erfolg);
    ASSERT_EQ(Laenge(0), Anzahl);
    EXPECT_DOUBLE_EQ(Punkte[Anzahl - 1].Laengengrad, 11.0 + (100000 + Anzahl - 1) * 1e-6);
}

// Dateien, wie Webdienste und Programme sie schreiben: alles auf einer Zeile
// (mit Stilen und einer langen Beschreibung), ein Kommentar mitten im Tupel
// (er fällt heraus und trennt nichts), CDATA und Kommentar in den Tupeln.
// Jede liest sich als KML und als KMZ gleich.
TEST_F(Kml, EinzeiligUndMitEinschueben) {
    auto Lesart = [&](const std::string& Pfad) {
        std::ostringstream o;
        o << LesenDatei(Pfad) << " T=" << Tracks << " W=" << AnzahlWege;
        for (int t = 0; t < Tracks; ++t)
            o << " n=" << Laenge(t);
        for (std::size_t i : {std::size_t(0), std::size_t(1), Punkte.size() - 1})
            if (i < Punkte.size())
                o << " [" << Punkte[i].Laengengrad << ' ' << Punkte[i].Breitengrad << ' '
                  << Punkte[i].Hoehe << ']';
        return o.str();
    };
    const struct {
        const char* Datei;
        const char* Soll;
    } Faelle[] = {
        {"einzeilig.kml", "Erfolg T=1 W=1 n=40 [11 47.5 600] [11.0005 47.5003 601] "
                          "[11.0195 47.5117 639]"},
        {"kommentar_im_tupel.kml", "Erfolg T=1 W=0 n=2 [1 2 3] [4 5 6] [4 5 6]"},
        {"cdata_im_tupel.kml", "Erfolg T=1 W=0 n=3 [1 2 3] [4 5 6] [7 8 9]"},
    };
    for (const auto& f : Faelle) {
        EXPECT_EQ(Lesart(Daten(f.Datei)), f.Soll) << f.Datei;
        DateiAnlegen(Ordner / "t.kmz", *ZipArchivBauen("doc.kml", DateiInhalt(Daten(f.Datei))));
        EXPECT_EQ(Lesart(Ordner / "t.kmz"), f.Soll) << f.Datei << " als KMZ";
    }
    // Dieselbe Zeile mit 100.000 Tupeln und die Beschreibung 400-mal: einige
    // MB ohne Zeilenwechsel, als KML und als KMZ.
    std::string Gross =
        Vervielfacht(DateiInhalt(Daten("einzeilig.kml")), "<coordinates>", "</coordinates>", 2500);
    Gross = Vervielfacht(Gross, "<description>", "</description>", 400);
    ASSERT_GT(Gross.size(), std::size_t(2) << 20);
    ASSERT_EQ(Gross.find('\n'), std::string::npos);
    for (bool Kmz : {false, true}) {
        ASSERT_EQ(Kmz ? Lesen(*ZipArchivBauen("doc.kml", Gross), "g.kmz") : Lesen(Gross),
                  Ergebnis::Erfolg)
            << Kmz;
        ASSERT_EQ(Tracks, 1);
        EXPECT_EQ(Laenge(0), 100000);
        EXPECT_EQ(AnzahlWege, 1);
    }
}

// Ein Archiv, dessen Eintrag sich nur zum Teil entpacken lässt, ist
// beschädigt: keine halbe Spur als Erfolg.
TEST_F(Kml, BeschaedigtesKmzOhneHalbeSpur) {
    std::string Liste;
    for (int i = 0; i < 50000; ++i)
        Liste += "11." + std::to_string(100000 + i * 7919 % 99991) + ",47.5,800 ";
    std::string Bytes = *ZipArchivBauen("doc.kml", Kopf + Linie(Liste) + "</Document>");
    DateiAnlegen(Ordner / "gut.kmz", Bytes);
    ASSERT_EQ(LesenDatei(Ordner / "gut.kmz"), Ergebnis::Erfolg);
    EXPECT_EQ(Laenge(0), 50000);
    for (std::size_t i = Bytes.size() / 2; i < Bytes.size() / 2 + 64; ++i)
        Bytes[i] = char(Bytes[i] ^ 0x5A);
    DateiAnlegen(Ordner / "kaputt.kmz", Bytes);
    EXPECT_EQ(LesenDatei(Ordner / "kaputt.kmz"), Ergebnis::KeineDaten);
    // Verfälschte Bytes, die der Leser vor dem Fehler des Eintrags sieht,
    // werden kein Umwandlungsfehler.
    for (const char* Name : {"beschaedigt.kmz", "gelogene_groesse.kmz"})
        EXPECT_EQ(LesenDatei(Daten(Name)), Ergebnis::KeineDaten) << Name;
}

TEST_F(Kml, KmzWieKml) {
    std::string Dokument = Kopf + Linie("1,2,3 4,5,6", "Im Archiv") + "</Document>";
    auto Archiv = ZipArchivBauen("files/Doc.KML", Dokument);
    ASSERT_TRUE(Archiv);
    ASSERT_EQ(Lesen(*Archiv, "t.kmz"), Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    EXPECT_EQ(Laenge(0), 2);
    EXPECT_EQ(Name(0), "Im Archiv");
    // Ein Archiv ohne .kml-Eintrag wird als Datei gelesen und ergibt nichts.
    auto Fremd = ZipArchivBauen("bild.png", "123");
    EXPECT_EQ(Lesen(*Fremd, "f.kmz"), Ergebnis::KeineDaten);
}

TEST_F(Kml, HinUndZurueckKmlUndKmz) {
    TRACKPUNKTLISTE P;
    WEGPUNKTLISTE W;
    std::int32_t T, nW;
    Beispieldaten(P, T, W, nW);
    for (int Kmz : {0, 1}) {
        SCOPED_TRACE(Kmz);
        std::string Ziel = Ordner / (Kmz ? "Tour.kmz" : "Tour.kml");
        ASSERT_EQ(K.KmlTrackSchreiben(P, T, W, nW, Ziel, Kmz, VORHANDEN{1, 1, 1}),
                  Ergebnis::Erfolg);
        ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
        ASSERT_EQ(Tracks, T);
        EXPECT_EQ(Laenge(0), 3);
        EXPECT_EQ(Laenge(1), 2);
        EXPECT_EQ(Name(0), P.Trackname(0));
        EXPECT_EQ(Name(1), P.Trackname(1));
        for (std::size_t i = 0; i < P.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(Punkte[i].Breitengrad, P[i].Breitengrad, 1e-9);
            EXPECT_NEAR(Punkte[i].Laengengrad, P[i].Laengengrad, 1e-9);
            EXPECT_DOUBLE_EQ(Punkte[i].Hoehe, P[i].Hoehe);
            EXPECT_EQ(Punkte[i].Datum, ""); // KML-Linien tragen keine Zeiten
        }
        ASSERT_EQ(AnzahlWege, nW);
        EXPECT_EQ(Wege[0].Name, W[0].Name);
        EXPECT_EQ(Wege[0].Beschreibung, W[0].Kommentar); // der Kommentar kommt als Beschreibung
        EXPECT_EQ(Wege[1].Beschreibung, W[1].Beschreibung);
        EXPECT_EQ(Wege[1].Datum, W[1].Datum);
        EXPECT_EQ(Wege[1].Uhrzeit, W[1].Uhrzeit);
        EXPECT_DOUBLE_EQ(Wege[1].Hoehe, W[1].Hoehe);
    }
    EXPECT_EQ(Eintraege(Ordner / "Tour.kmz"), std::vector<std::string>{"Tour.kml"});
}

TEST_F(Kml, UnbenannterTrackImKmzUndOhneHoehen) {
    TRACKPUNKTLISTE P = Liste({Punkt(47, 11, 555.5), Punkt(47, 12, NAN)}, {{2, ""}});
    WEGPUNKTLISTE W = {Wegpunkt(1, 2, 33, "W"), Wegpunkt(1, 2, NAN, "X")};
    std::string Ziel = Ordner / "Tour.kmz";
    DateiAnlegen(Ziel, "belegt");
    ASSERT_EQ(K.KmzTrackSchreiben(P, 1, W, 2, Ziel, VORHANDEN{0, 0, 0}), Ergebnis::Erfolg);
    EXPECT_EQ(Ziel, Ordner / "Tour_1.kmz");
    EXPECT_EQ(DateiInhalt(Ordner / "Tour.kmz"), "belegt");
    EXPECT_EQ(Eintraege(Ziel), std::vector<std::string>{"Tour_1.kml"});
    auto Dokument = ZipEintragLesen(Ziel, ".kml");
    ASSERT_TRUE(Dokument);
    EXPECT_NE(Dokument->find("        <name>Track_Tour_1</name>\r\n"), std::string::npos);
    // Jede bekannte Höhe steht da, eine unbekannte fehlt im Tupel.
    EXPECT_NE(Dokument->find("          11.0000000,47.0000000,555.500000 \r\n"
                             "          12.0000000,47.0000000 \r\n"),
              std::string::npos);
    EXPECT_NE(Dokument->find("<coordinates>2.0000000,1.0000000,33.000000</coordinates>"),
              std::string::npos);
    EXPECT_NE(Dokument->find("<coordinates>2.0000000,1.0000000</coordinates>"), std::string::npos);
    // Zurückgelesen bleibt die unbekannte Höhe unbekannt.
    DateiAnlegen(Ordner / "zurueck.kml", *Dokument);
    ASSERT_EQ(LesenDatei(Ordner / "zurueck.kml"), Ergebnis::Erfolg);
    EXPECT_HOEHE(Punkte[0].Hoehe, 555.5);
    EXPECT_HOEHE(Punkte[1].Hoehe, NAN);
    EXPECT_HOEHE(Wege[0].Hoehe, 33);
    EXPECT_HOEHE(Wege[1].Hoehe, NAN);
}

TEST_F(Kml, KopfUndUtf8) {
    TRACKPUNKTLISTE P;
    WEGPUNKTLISTE W = {Wegpunkt(1, 2, 3, "M\xFCller & Co", "", "", "", ""),
                       Wegpunkt(1, 2, 3, "Caf\xC3\xA9", "", "", "01.02.2003", "04:05:06")};
    std::string Ziel = Ordner / "w.kml";
    ASSERT_EQ(K.KmlWegpunkteSchreiben(W, 2, Ziel), Ergebnis::Erfolg);
    std::string s = DateiInhalt(Ziel);
    EXPECT_EQ(s.substr(0, 200),
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                          " <Document xmlns=\"http://earth.google.com/kml/2.0\">\r\n"
                          "  <name>Pistrano - https://www.kvex-software.de/pistrano</name>\r\n"
                          "   <visibility>1</visibility>\r\n"
                          "    <Style id=\"waypoint\">\r\n")
                  .substr(0, 200));
    EXPECT_NE(s.find("<name>M\xC3\xBCller &amp; Co</name>"), std::string::npos);
    EXPECT_NE(s.find("<name>Caf\xC3\xA9</name>"), std::string::npos); // UTF-8 bleibt
    // Nur der Wegpunkt mit Zeit bekommt ein TimeInstant.
    EXPECT_EQ(s.find("<timePosition>"), s.rfind("<timePosition>"));
    EXPECT_NE(s.find("<timePosition>2003-02-01T04:05:06Z</timePosition>"), std::string::npos);
    EXPECT_NE(s.find("<coordinates>2.0000000,1.0000000,3.000000</coordinates>"), std::string::npos);
    EXPECT_EQ(s.substr(s.size() - 28), "    </Folder>\r\n</Document>\r\n");

    WEGPUNKTLISTE R;
    std::int32_t n = -1;
    ASSERT_EQ(K.KmlWegpunkteLesen(R, n, 0, Ziel), Ergebnis::Erfolg);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(R[0].Name, "M\xFCller & Co");
    EXPECT_EQ(R[1].Name, "Caf\xE9"); // gültiges UTF-8 wird ganz gewandelt
    EXPECT_EQ(K.KmlWegpunkteLesen(R, n, 0, Ordner / "fehlt.kml"), Ergebnis::NichtLesbar);
    DateiAnlegen(Ordner / "l.kml", Kopf + Linie("1,2,3") + "</Document>");
    EXPECT_EQ(K.KmlWegpunkteLesen(R, n, 0, Ordner / "l.kml"), Ergebnis::UngueltigerWert);
    EXPECT_EQ(n, 0);
}

// Wertreihen eines gx:Track, wie Google Earth (KML-Referenz: Schema,
// heartrate, cadence, power) und KML 2.3 (ohne Präfix, Reihen vor den
// Koordinaten) sie schreiben: der k-te Wert gehört zur k-ten Koordinate.
TEST_F(Kml, WertreihenUndMillisekundenAusDateien) {
    const struct {
        const char* Datei;
        int Punkte;
        std::vector<std::int32_t> Segmente;
        const char* Kanaele;
    } Faelle[] = {
        // gx:MultiTrack: zwei Segmente; ".000" ist die ganze Sekunde, 177.5 W wird 178.
        {"kanaele_earth.kml",
         5,
         {3},
         "181/86/327/-/-/250 -/0/178/-/-/- 183/90/179/-/-/- 120/-/-/-/-/125 121/-/-/-/-/-"},
        // Die Pause nimmt ihre Werte mit; "x" bleibt unbekannt, die Zone ist
        // kein Kanal.
        {"kanaele_kml23.kml", 3, {}, "140/-/-/21.5/-/- -/-/-/-3.25/-/- 143/-/-/19/-/-"},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Datei);
        ASSERT_EQ(LesenDatei(Daten(f.Datei)), Ergebnis::Erfolg);
        ASSERT_EQ(Tracks, 1);
        EXPECT_EQ(Laenge(0), f.Punkte);
        EXPECT_EQ(Punkte.Tracktabelle[0].Segmentanfaenge, f.Segmente);
        EXPECT_EQ(KanalTexte(Punkte), f.Kanaele);
    }
    ASSERT_EQ(LesenDatei(Daten("kanaele_earth.kml")), Ergebnis::Erfolg);
    EXPECT_EQ(Name(0), "Mit Pause");
    EXPECT_EQ(Punkte[0].Uhrzeit, "02:02:09");
    EXPECT_EQ(Punkte[3].Uhrzeit, "02:10:00");
}

// Wertreihen in jeder Lage zur Spur: nach, vor und zwischen den Koordinaten,
// mit mehr oder weniger Werten als Koordinaten, mit Pausen.
TEST_F(Kml, WertreihenNachNummer) {
    auto W = [](int s) { return "<when>2023-06-01T08:00:0" + std::to_string(s) + "Z</when>"; };
    auto C = [](int l) { return "<gx:coord>" + std::to_string(l) + " 47 1</gx:coord>"; };
    auto Reihe = [](const std::string& Name, std::initializer_list<const char*> Werte) {
        std::string s =
            "<ExtendedData><SchemaData schemaUrl=\"#s\"><gx:SimpleArrayData name=\"" + Name + "\">";
        for (const char* w : Werte)
            s += *w ? std::string("<gx:value>") + w + "</gx:value>" : "<gx:value/>";
        return s + "</gx:SimpleArrayData></SchemaData></ExtendedData>";
    };
    struct {
        std::string Spur, Erwartet;
    } Faelle[] = {
        {C(11) + W(1) + "<gx:coord/>" + W(2) + C(13) + W(3) + Reihe("heartrate", {"1", "2", "3"}),
         "1/-/-/-/-/- 3/-/-/-/-/-"},
        {C(11) + W(1) + Reihe("hr", {"1", "2", "3"}), "1/-/-/-/-/-"},
        {C(11) + C(12) + W(1) + W(2) + Reihe("HeartRate", {"5"}), "5/-/-/-/-/- -/-/-/-/-/-"},
        {Reihe("cadence", {"7", "8"}) + C(11) + W(1) + C(12) + W(2), "-/7/-/-/-/- -/8/-/-/-/-"},
        {C(11) + W(1) + Reihe("Power", {"7", "", "9"}) + C(12) + W(2) + C(13),
         "-/-/7/-/-/- -/-/-/-/-/- -/-/9/-/-/-"},
        {C(11) + W(1) + Reihe("speed", {"2.75"}) + Reihe("temp", {"-0.5"}), "-/-/-/-0.5/2.75/-"},
        {C(11) + W(1) + Reihe("heart_rate", {"-1"}) + Reihe("cad", {"65535"}), "-/-/-/-/-/-"},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Spur);
        ASSERT_EQ(Lesen(Kopf + "<Placemark><name>S</name><gx:Track>" + f.Spur +
                        "</gx:Track></Placemark></Document>"),
                  Ergebnis::Erfolg);
        ASSERT_EQ(Tracks, 1);
        EXPECT_EQ(KanalTexte(Punkte), f.Erwartet);
    }
    // Eine unbekannte Reihe legt keine Spalte an.
    ASSERT_EQ(Lesen(Kopf + "<Placemark><gx:Track>" + C(11) + W(1) + Reihe("puls", {"99"}) +
                    "</gx:Track></Placemark></Document>"),
              Ergebnis::Erfolg);
    EXPECT_TRUE(Punkte.Kanaele.Leer());
    // Zwei Spuren einer MultiTrack: die Werte der zweiten gehören zu ihren Punkten.
    ASSERT_EQ(Lesen(Kopf + "<Placemark><gx:MultiTrack><gx:Track>" + C(11) + W(1) +
                    Reihe("hr", {"1"}) + "</gx:Track><gx:Track>" + C(12) + W(2) + C(13) + W(3) +
                    Reihe("hr", {"2", "3"}) + "</gx:Track></gx:MultiTrack></Placemark>" +
                    "<Placemark><gx:Track>" + C(14) + W(4) + Reihe("hr", {"4"}) +
                    "</gx:Track></Placemark></Document>"),
              Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(Punkte.Tracktabelle[0].Segmentanfaenge, std::vector<std::int32_t>{1});
    EXPECT_EQ(KanalTexte(Punkte), "1/-/-/-/-/- 2/-/-/-/-/- 3/-/-/-/-/- 4/-/-/-/-/-");
}

// Geschriebenes KML und KMZ liest sich zurück wie die Liste: Segmente,
// Kanäle und Millisekunden. Mit Zeiten wird ein Track ein gx:Track (mehrere
// Segmente ein gx:MultiTrack), ohne Zeiten eine MultiGeometry aus Linien.
TEST_F(Kml, KanaeleUndSegmenteHinUndZurueck) {
    auto Mit = [](TRACKPUNKTLISTE L, auto Fuellen) {
        Fuellen(L);
        return L;
    };
    const TRACKPUNKTLISTE Zeitlich =
        Liste({Punkt(47.5, 11.25, 700, "04.05.2024", "07:00:00"),
               Punkt(47.5001, 11.2501, NAN, "04.05.2024", "07:00:00"),
               Punkt(47.5002, 11.2502, 702.5, "04.05.2024", "07:00:01"),
               Punkt(47.51, 11.26, 710, "04.05.2024", "07:10:00")},
              {{4, "Runde", {2, 3}}});
    const struct {
        const char* Fall;
        TRACKPUNKTLISTE Liste;
        const char* Muss;
    } Faelle[] = {
        {"alle Kanäle, drei Segmente",
         Mit(Zeitlich,
             [](TRACKPUNKTLISTE& L) {
                 L.Kanalwert(L.Kanaele.Puls, 0) = 0;
                 L.Kanalwert(L.Kanaele.Puls, 3) = 181;
                 L.Kanalwert(L.Kanaele.Kadenz, 1) = 90;
                 L.Kanalwert(L.Kanaele.Leistung, 2) = 1234;
                 L.Kanalwert(L.Kanaele.Temperatur, 0) = -3.75f;
                 L.Kanalwert(L.Kanaele.Temperatur, 3) = 21.1f;
                 L.Kanalwert(L.Kanaele.Geschwindigkeit, 2) = 5.123456789;
                 L.Kanalwert(L.Kanaele.Millisekunden, 1) = 250;
                 L.Kanalwert(L.Kanaele.Millisekunden, 2) = 999;
             }),
         "<gx:MultiTrack>"},
        {"nur Millisekunden, ein Segment",
         Mit(Liste({Punkt(1, 2, 3, "01.01.2020", "00:00:00"),
                    Punkt(1, 2.5, 3, "01.01.2020", "00:00:00")},
                   {{2, "ms"}}),
             [](TRACKPUNKTLISTE& L) { L.Kanalwert(L.Kanaele.Millisekunden, 1) = 5; }),
         "<when>2020-01-01T00:00:00.005Z</when>"},
        {"Punkt ohne Zeit in einer Spur",
         Mit(Liste({Punkt(1, 2, 3, "01.01.2020", "00:00:00"), Punkt(1, 2.5, NAN)}, {{2, "t"}}),
             [](TRACKPUNKTLISTE& L) { L.Kanalwert(L.Kanaele.Puls, 1) = 77; }),
         "<when/>"},
        {"Segmente ohne Zeiten",
         Liste({Punkt(1, 2, 3), Punkt(1, 2.5, NAN), Punkt(1, 3, 4)}, {{3, "Linien", {1, 2}}}),
         "<MultiGeometry>"},
    };
    for (const auto& f : Faelle) {
        for (int Kmz : {0, 1}) {
            SCOPED_TRACE(std::string(f.Fall) + (Kmz ? " KMZ" : " KML"));
            std::string Ziel = Ordner / (Kmz ? "k.kmz" : "k.kml");
            const std::int32_t n = std::int32_t(f.Liste.Tracktabelle.size());
            ASSERT_EQ(K.KmlTrackSchreiben(f.Liste, n, {}, 0, Ziel, Kmz, VORHANDEN{1, 1, 1}),
                      Ergebnis::Erfolg);
            const std::string Dokument = Kmz ? *ZipEintragLesen(Ziel, ".kml") : DateiInhalt(Ziel);
            EXPECT_NE(Dokument.find(f.Muss), std::string::npos) << Dokument;
            ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
            EXPECT_EQ(Tracks, n);
            EXPECT_EQ(KanalTexte(Punkte), KanalTexte(f.Liste));
            // Punkte und Tabelle; die Kanäle vergleicht KanalText (NaN als
            // Marke macht Spalten mit Gleitkomma für == nie gleich).
            TRACKPUNKTLISTE Ist = Punkte, Soll = f.Liste;
            Ist.Kanaele = Soll.Kanaele = {};
            EXPECT_TRUE(Ist == Soll);
            EXPECT_EQ(Punkte.Tracktabelle, f.Liste.Tracktabelle);
            std::remove(Ziel.c_str());
        }
    }
}

// Was der Schreiber für gx:Track-Dokumente ausgibt: KML 2.2 mit gx, das
// Schema nur mit den Reihen, die vorkommen, je Segment nur seine Reihen.
// Ohne Zeiten bleiben Kanäle weg: die Linie trägt sie nicht.
TEST_F(Kml, SchemaUndLinieOhneZeiten) {
    TRACKPUNKTLISTE L = Liste({Punkt(1, 2, 3, "01.01.2020", "00:00:00"),
                               Punkt(1, 2.5, 3, "01.01.2020", "00:00:01"), Punkt(1, 3, 3)},
                              {{2, "Mit Zeit"}, {1, "Ohne Zeit"}});
    L.Kanalwert(L.Kanaele.Puls, 0) = 100;
    L.Kanalwert(L.Kanaele.Puls, 2) = 110;
    L.Kanalwert(L.Kanaele.Temperatur, 1) = 7.5f;
    L.Kanalwert(L.Kanaele.Millisekunden, 0) = 0;
    std::string Ziel = Ordner / "s.kml";
    ASSERT_EQ(K.KmlTrackSchreiben(L, 2, {}, 0, Ziel, 0, VORHANDEN{1, 1, 1}), Ergebnis::Erfolg);
    const std::string s = DateiInhalt(Ziel);
    EXPECT_TRUE(
        s.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                      "<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
                      "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\r\n <Document>\r\n"));
    EXPECT_TRUE(s.ends_with("    </Folder>\r\n </Document>\r\n</kml>\r\n"));
    EXPECT_NE(s.find("    <Schema id=\"kanaele\">\r\n"
                     "     <gx:SimpleArrayField name=\"heartrate\" type=\"int\">\r\n"
                     "      <displayName>Puls</displayName>\r\n"
                     "     </gx:SimpleArrayField>\r\n"
                     "     <gx:SimpleArrayField name=\"temperature\" type=\"float\">\r\n"),
              std::string::npos);
    EXPECT_EQ(s.find("cadence"), std::string::npos);
    EXPECT_NE(s.find("           <gx:SimpleArrayData name=\"heartrate\">\r\n"
                     "            <gx:value>100</gx:value>\r\n"
                     "            <gx:value/>\r\n"),
              std::string::npos);
    EXPECT_NE(s.find("         <gx:coord>2.0000000 1.0000000 3.000000</gx:coord>\r\n"),
              std::string::npos);
    // 0 ms steht da; zurückgelesen ist ".000" die ganze Sekunde.
    EXPECT_NE(s.find("         <when>2020-01-01T00:00:00.000Z</when>\r\n"
                     "         <when>2020-01-01T00:00:01Z</when>\r\n"),
              std::string::npos);
    // Der Track ohne Zeiten ist eine Linie wie immer, ohne seinen Puls.
    EXPECT_NE(s.find("        <LineString>\r\n         <coordinates>\r\n"
                     "          3.0000000,1.0000000,3.000000 \r\n"),
              std::string::npos);
    ASSERT_EQ(LesenDatei(Ziel), Ergebnis::Erfolg);
    EXPECT_EQ(KanalTexte(Punkte), "100/-/-/-/-/- -/-/-/7.5/-/- -/-/-/-/-/-");
}

// Beschreibungen behalten ihre Zeilenwechsel (CR LF wird LF), Namen nicht.
TEST_F(Kml, BeschreibungMitZeilen) {
    WEGPUNKTLISTE W = {Wegpunkt(1, 2, 3, "H\xFCtte", "",
                                "Zeile 1\nZeile 2\n\tEinger\xFC"
                                "ckt")};
    std::string Ziel = Ordner / "b.kml";
    ASSERT_EQ(K.KmlWegpunkteSchreiben(W, 1, Ziel), Ergebnis::Erfolg);
    WEGPUNKTLISTE R;
    std::int32_t n = -1;
    ASSERT_EQ(K.KmlWegpunkteLesen(R, n, 0, Ziel), Ergebnis::Erfolg);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(R[0].Beschreibung, W[0].Beschreibung);
    DateiAnlegen(Ordner / "c.kml",
                 Kopf + "<Placemark><name>Zwei\r\nZeilen</name><description>a\r\nb\rc&#10;d" +
                     "</description><Point><coordinates>1,2</coordinates></Point></Placemark>" +
                     "</Document>");
    ASSERT_EQ(K.KmlWegpunkteLesen(R, n, 0, Ordner / "c.kml"), Ergebnis::Erfolg);
    EXPECT_EQ(R[0].Name, "ZweiZeilen");
    EXPECT_EQ(R[0].Beschreibung, "a\nb\nc\nd");
}

} // namespace
