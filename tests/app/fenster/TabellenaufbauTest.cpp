/*
 * Tests the table helpers for trackpoint and waypoint grids. TrackpunkttabelleEinrichten gives a
 * StringGrid its title row, nine fixed columns and one empty data row. TrackpunkttabelleFuellen
 * writes a TRACKPUNKTLISTE as one row per point, with a track name only on each track's first row.
 * TrackpunkttabelleZurueckschreiben reads the rows back, starts a new track at each non-empty name
 * cell, and reports unreadable values to an AUFZEICHNUNG sink. Channel values and segment numbers
 * get extra columns after the fixed ones. Column widths follow the font and the longest texts.
 */
#include "editors/Tabellenaufbau.h"
#include "Hilfen.h"
#include "editors/Gridhilfen.h"
#include "plattform/StringGrid.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

// Zwei Tracks zu 3 und 2 Punkten, der zweite mit Namen "Rück" (Windows-1252).
TRACKPUNKTLISTE ZweiTracks() {
    // Longitude has nine decimals, so the table rounds it to eight. Heights 700.25 + i appear with
    // one decimal.
    TRACKPUNKTLISTE l(5);
    for (int i = 0; i < 5; ++i) {
        l[std::size_t(i)].Breitengrad = 47.1 + i;
        l[std::size_t(i)].Laengengrad = -11.123456789;
        l[std::size_t(i)].Hoehe = 700.25 + i;
    }
    // Each entry holds a point count and a name. The first track's empty name is shown as "Track
    // 1". The name literal is split because "\xFCck" would read c as a further hex digit.
    l.Tracktabelle = {{3, ""},
                      {2, "R\xFC"
                          "ck"}};
    // Only point 0 gets a date and time, so the other rows show them empty.
    l[0].Datum = "01.02.2024";
    l[0].Uhrzeit = "10:11:12";
    return l;
}

// Every test starts from a freshly set-up Grid. Senke collects shown messages in Gezeigt.
class Tabelle : public ::testing::Test {
protected:
    void SetUp() override { TrackpunkttabelleEinrichten(Grid); }
    StringGrid Grid;
    AUFZEICHNUNG Senke;
};

// The fresh table has the title row plus one empty data row, numbered "1" in the index column.
TEST_F(Tabelle, ZuruecksetzenGibtTitelUndEineLeereZeile) {
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Grid.ColCount(), 9);
    EXPECT_EQ(Grid.ZelleUtf8(1, 0), "Breitengrad ( D.ddd° )");
    EXPECT_EQ(Grid.ZelleUtf8(6, 0), "Strecke TP zu TP ( km )");
    EXPECT_EQ(Grid.ZelleUtf8(8, 0), "Trackname");
    EXPECT_EQ(Grid.ZelleUtf8(0, 1), "1");
    EXPECT_EQ(Grid.ZelleUtf8(1, 1), "");
    EXPECT_EQ(Grid.columnWidth(8), 310); // breiter als Titel und Inhalt: bleibt
}

// Six rows are the title plus five points. Both distance columns restart at 0,000 on the first row
// of the second track (row 4), and the segment distance sums within each track. Names appear only
// on first rows, with the Windows-1252 name shown as UTF-8.
TEST_F(Tabelle, FuellenSchreibtZeilenNachTracks) {
    TrackpunkttabelleFuellen(Grid, ZweiTracks());
    ASSERT_EQ(Grid.RowCount(), 6);
    struct FALL {
        int Zeile;
        const char *Index, *Breite, *Laenge, *Hoehe, *Datum, *Name, *Strecke, *Summe;
    } Faelle[] = {
        // Ein Breitengrad auf der Kugel mit 6378,5 km Radius: 111,326 km.
        {1, "1", "47,10000000", "-11,12345679", "700,3", "01.02.2024", "Track 1", "0,000", "0,000"},
        {2, "2", "48,10000000", "-11,12345679", "701,3", "", "", "111,326", "111,326"},
        {3, "3", "49,10000000", "-11,12345679", "702,3", "", "", "111,326", "222,652"},
        {4, "4", "50,10000000", "-11,12345679", "703,3", "", "Rück", "0,000", "0,000"},
        {5, "5", "51,10000000", "-11,12345679", "704,3", "", "", "111,326", "111,326"},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(f.Zeile);
        EXPECT_EQ(Grid.ZelleUtf8(TP::Index, f.Zeile), f.Index);
        EXPECT_EQ(Grid.ZelleUtf8(TP::Breite, f.Zeile), f.Breite);
        EXPECT_EQ(Grid.ZelleUtf8(TP::Laenge, f.Zeile), f.Laenge);
        EXPECT_EQ(Grid.ZelleUtf8(TP::Hoehe, f.Zeile), f.Hoehe);
        EXPECT_EQ(Grid.ZelleUtf8(TP::Datum, f.Zeile), f.Datum);
        EXPECT_EQ(Grid.ZelleUtf8(TP::StreckeTp, f.Zeile), f.Strecke);
        EXPECT_EQ(Grid.ZelleUtf8(TP::StreckeInsg, f.Zeile), f.Summe);
        EXPECT_EQ(Grid.ZelleUtf8(TP::Name, f.Zeile), f.Name);
    }
    EXPECT_EQ(Grid.ZelleUtf8(TP::Uhrzeit, 1), "10:11:12");
}

// A list whose track table starts with 0 points changes nothing. The list of two points that
// claims 50 yields only two data rows.
TEST_F(Tabelle, FuellenOhnePunkteLaesstDieTabelleStehen) {
    Grid.SetCell(1, 1, "47");
    TRACKPUNKTLISTE Leer(3); // Tracktabelle beginnt mit 0: keine Punkte
    TrackpunkttabelleFuellen(Grid, Leer);
    EXPECT_EQ(Grid.Cell(1, 1), "47");
    // Eine Tracktabelle, die mehr Punkte verspricht als die Liste hat,
    // liest nicht über das Listenende.
    TRACKPUNKTLISTE Kurz(2);
    Kurz.Track(0).AnzahlTrackpunkte = 50;
    TrackpunkttabelleFuellen(Grid, Kurz);
    EXPECT_EQ(Grid.RowCount(), 3);
}

// T receives the number of tracks read, and counts beyond them are 0. "Track 1" comes back as a
// real name. Heights come back rounded as displayed, 704.25 becoming 704.3.
TEST_F(Tabelle, ZurueckschreibenHinUndZurueck) {
    const TRACKPUNKTLISTE Quelle = ZweiTracks();
    TrackpunkttabelleFuellen(Grid, Quelle);
    TRACKPUNKTLISTE l;
    std::int32_t T = -1;
    ASSERT_TRUE(TrackpunkttabelleZurueckschreiben(Grid, l, T, Senke));
    ASSERT_EQ(T, 2);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l.AnzahlTrackpunkte(0), 3);
    EXPECT_EQ(l.AnzahlTrackpunkte(1), 2);
    EXPECT_EQ(l.AnzahlTrackpunkte(2), 0);
    EXPECT_EQ(l.Trackname(1), Quelle.Trackname(1)); // wieder Windows-1252
    EXPECT_EQ(l.Trackname(0), "Track 1");
    EXPECT_DOUBLE_EQ(l[4].Breitengrad, 51.1);
    EXPECT_DOUBLE_EQ(l[4].Hoehe, 704.3); // was die Tabelle zeigt
    EXPECT_EQ(l[0].Datum, "01.02.2024");
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

// Datum und Uhrzeit in jeder Schreibweise: die übliche gepackt, jede andere
// Byte für Byte, in der Tabelle als UTF-8, in der Liste wieder Windows-1252.
TEST_F(Tabelle, DatumUndUhrzeitBleibenWieSieStehen) {
    // Gepackt tells whether the value came back in packed form or as the literal bytes.
    struct FALL {
        const char *Datum, *Uhrzeit, *DatumZelle, *UhrzeitZelle;
        bool Gepackt;
    } Faelle[] = {
        {"31.12.2099", "23:59:59", "31.12.2099", "23:59:59", true},
        {"00.00.0000", "00:00:00", "00.00.0000", "00:00:00", true},
        {"5.1.2020", "8:00:00+", "5.1.2020", "8:00:00+", false},
        {"1. M\xE4rz", "12 Uhr \x80", "1. März", "12 Uhr €", false},
    };
    TRACKPUNKTLISTE Quelle(std::size(Faelle));
    // A list built with a size starts with a first track of 0 points, so the count must be set for
    // the rows to appear.
    Quelle.Track(0).AnzahlTrackpunkte = std::int32_t(std::size(Faelle));
    for (std::size_t i = 0; i < std::size(Faelle); ++i) {
        Quelle[i].Datum = Faelle[i].Datum;
        Quelle[i].Uhrzeit = Faelle[i].Uhrzeit;
    }
    TrackpunkttabelleFuellen(Grid, Quelle);
    TRACKPUNKTLISTE l;
    std::int32_t T = 0;
    ASSERT_TRUE(TrackpunkttabelleZurueckschreiben(Grid, l, T, Senke));
    ASSERT_EQ(l.size(), std::size(Faelle));
    for (std::size_t i = 0; i < std::size(Faelle); ++i) {
        const FALL& f = Faelle[i];
        SCOPED_TRACE(f.DatumZelle);
        const int z = int(i) + 1;
        EXPECT_EQ(Grid.ZelleUtf8(TP::Datum, z), f.DatumZelle);
        EXPECT_EQ(Grid.ZelleUtf8(TP::Uhrzeit, z), f.UhrzeitZelle);
        EXPECT_EQ(l[i].Datum.Text(), f.Datum);
        EXPECT_EQ(l[i].Uhrzeit.Text(), f.Uhrzeit);
        EXPECT_EQ(l[i].Datum.Gepackt(), f.Gepackt);
        EXPECT_EQ(l[i].Uhrzeit.Gepackt(), f.Gepackt);
    }
}

// An unknown height gives an empty cell, while height 0 shows "0,0". Emptying the height in row 4
// makes point 3 unknown, so points 1 and 3 read back unknown. Refilling a second grid from the
// result must reproduce every cell from latitude onward.
TEST_F(Tabelle, UnbekannteWerteSindLeereZellenUndBleibenUnbekannt) {
    TRACKPUNKTLISTE Quelle = ZweiTracks();
    Quelle[1].Hoehe = HoeheUnbekannt;
    Quelle[2].Hoehe = 0; // Meereshöhe ist bekannt
    TrackpunkttabelleFuellen(Grid, Quelle);
    EXPECT_EQ(Grid.ZelleUtf8(TP::Hoehe, 2), "");
    EXPECT_EQ(Grid.ZelleUtf8(TP::Hoehe, 3), "0,0");
    EXPECT_EQ(Grid.ZelleUtf8(TP::Datum, 2), "");
    EXPECT_EQ(Grid.ZelleUtf8(TP::Uhrzeit, 2), "");
    // Eine geleerte Höhenzelle wird eine unbekannte Höhe.
    Grid.SetCell(TP::Hoehe, 4, "");
    TRACKPUNKTLISTE l;
    std::int32_t T = 0;
    ASSERT_TRUE(TrackpunkttabelleZurueckschreiben(Grid, l, T, Senke));
    EXPECT_TRUE(Senke.Gezeigt.empty());
    ASSERT_EQ(l.size(), 5u);
    for (std::size_t i : {1u, 3u})
        EXPECT_FALSE(HoeheBekannt(l[i].Hoehe)) << i << ": " << l[i].Hoehe;
    EXPECT_EQ(l[2].Hoehe, 0);
    EXPECT_DOUBLE_EQ(l[4].Hoehe, 704.3);
    EXPECT_EQ(l[1].Datum, "");
    EXPECT_EQ(l[1].Uhrzeit, "");
    // Und wieder in die Tabelle: dieselben Zellen.
    StringGrid Zweite;
    TrackpunkttabelleEinrichten(Zweite);
    TrackpunkttabelleFuellen(Zweite, l);
    for (int z = 1; z <= 5; ++z)
        for (int s = TP::Breite; s < TP::Spalten; ++s)
            EXPECT_EQ(Zweite.ZelleUtf8(s, z), Grid.ZelleUtf8(s, z)) << s << "/" << z;
}

// A name in row 3 splits track A into 2 + 1 points, and B stays 2, giving T = 3. Clearing the
// names in rows 3 and 4 leaves only row 1 starting a track, so all five points merge into one.
TEST_F(Tabelle, NamenTeilenUndVerbindenTracks) {
    TrackpunkttabelleFuellen(Grid, ZweiTracks());
    TRACKPUNKTLISTE l;
    std::int32_t T = 0;
    Grid.SetCell(TP::Name, 3, "Mitte");
    ASSERT_TRUE(TrackpunkttabelleZurueckschreiben(Grid, l, T, Senke));
    ASSERT_EQ(T, 3);
    EXPECT_EQ(l.AnzahlTrackpunkte(0), 2);
    EXPECT_EQ(l.AnzahlTrackpunkte(1), 1);
    EXPECT_EQ(l.AnzahlTrackpunkte(2), 2);
    EXPECT_EQ(l.Trackname(1), "Mitte");
    Grid.SetCell(TP::Name, 3, "");
    Grid.SetCell(TP::Name, 4, "");
    ASSERT_TRUE(TrackpunkttabelleZurueckschreiben(Grid, l, T, Senke));
    ASSERT_EQ(T, 1);
    EXPECT_EQ(l.AnzahlTrackpunkte(0), 5);
    EXPECT_EQ(l.AnzahlTrackpunkte(1), 0);
}

// The bad height sits in row 5, the last point of the second track. The function returns false
// with one message and leaves T as it was.
TEST_F(Tabelle, UnlesbarerWertStopptMitMeldung) {
    TrackpunkttabelleFuellen(Grid, ZweiTracks());
    Grid.SetCell(TP::Hoehe, 5, "abc");
    TRACKPUNKTLISTE l;
    std::int32_t T = 7;
    EXPECT_FALSE(TrackpunkttabelleZurueckschreiben(Grid, l, T, Senke));
    ASSERT_EQ(Senke.Gezeigt.size(), 1u);
    EXPECT_EQ(Senke.Gezeigt[0].Text, "Fehler im Datenformat");
    // Der erste Track war vollständig und behält seine Punktzahl; die
    // Trackzahl bleibt, wie sie war.
    EXPECT_EQ(T, 7);
    EXPECT_EQ(l.AnzahlTrackpunkte(0), 3);
    EXPECT_EQ(l.AnzahlTrackpunkte(1), 0);
}

// The set-up grid holds one empty row, so the earlier two tracks in l are replaced by none. The
// return value is not checked here.
TEST_F(Tabelle, EineLeereZeileGibtKeineTracksOhneMeldung) {
    TRACKPUNKTLISTE l = ZweiTracks();
    std::int32_t T = 2;
    TrackpunkttabelleZurueckschreiben(Grid, l, T, Senke);
    EXPECT_EQ(T, 0);
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

// TrackpunkteEinfuegen puts the three new points at grid rows 3 to 5 and returns the count. The
// old row 3 moves to row 6. The new block starts a track, so row 3 shows "Track 1". The index
// column is renumbered 1 to 8.
TEST_F(Tabelle, EinfuegenUnterZeileZweiNummeriertNeu) {
    TrackpunkttabelleFuellen(Grid, ZweiTracks());
    TRACKPUNKTLISTE Neu(3);
    Neu.Track(0).AnzahlTrackpunkte = 3;
    for (auto& p : Neu)
        p.Breitengrad = 10;
    EXPECT_EQ(TrackpunkteEinfuegen(Grid, Neu, 3), 3);
    ASSERT_EQ(Grid.RowCount(), 9);
    EXPECT_EQ(Grid.ZelleUtf8(TP::Breite, 3), "10,00000000");
    EXPECT_EQ(Grid.ZelleUtf8(TP::Name, 3), "Track 1");
    EXPECT_EQ(Grid.ZelleUtf8(TP::Breite, 5), "10,00000000");
    EXPECT_EQ(Grid.ZelleUtf8(TP::Breite, 6), "49,10000000"); // früher Zeile 3
    for (int z = 1; z < 9; ++z)
        EXPECT_EQ(Grid.ZelleUtf8(TP::Index, z), std::to_string(z));
}

// ---- Kanäle, Millisekunden und Segmente ----

// Zwei Tracks zu 3 und 2 Punkten mit Werten, die die Tabelle genau zeigt.
TRACKPUNKTLISTE Genau() {
    // Latitude steps of 0.125, heights ending in .5 and whole seconds all survive the table's
    // formatting exactly. This lets round trips be compared with equality.
    TRACKPUNKTLISTE l(5);
    for (std::size_t i = 0; i < 5; ++i) {
        l[i].Breitengrad = 47 + 0.125 * double(i);
        l[i].Laengengrad = 11.5;
        l[i].Hoehe = 700.5 + double(i);
        l[i].Datum = "01.02.2024";
        l[i].Uhrzeit = UHRZEIT::AusZahlen(10, 11, 10 + int(i));
    }
    l.Tracktabelle = {{3, "A"}, {2, "B"}};
    return l;
}

// Kanäle gleich: dieselben Spalten, je Punkt derselbe Wert oder beide unbekannt.
template <class T> bool SpalteGleich(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (KanalBekannt(a[i]) != KanalBekannt(b[i]) || (KanalBekannt(a[i]) && a[i] != b[i]))
            return false;
    return true;
}
// Paarweise hands each pair of matching channel vectors to SpalteGleich, and any mismatch makes
// the result false.
bool KanaeleGleich(const KANAELE& a, const KANAELE& b) {
    bool g = true;
    KANAELE::Paarweise(a, b, [&](const auto& x, const auto& y) { g = g && SpalteGleich(x, y); });
    return g;
}

// Values go into five channels, each adding one column. Known zero, 65534 and 10/3 are edge values
// that must survive the text form.
void AlleKanaele(TRACKPUNKTLISTE& l) {
    KANAELE& k = l.Kanaele;
    l.Kanalwert(k.Puls, 0) = 142;
    l.Kanalwert(k.Puls, 2) = 0; // 0 ist ein Messwert
    l.Kanalwert(k.Kadenz, 1) = 88;
    l.Kanalwert(k.Leistung, 3) = 65534;
    l.Kanalwert(k.Leistung, 4) = 250;
    l.Kanalwert(k.Temperatur, 0) = 21.5F;
    l.Kanalwert(k.Temperatur, 1) = -3.25F;
    l.Kanalwert(k.Temperatur, 4) = 0.1F;
    l.Kanalwert(k.Geschwindigkeit, 0) = 10.0 / 3.0;
    l.Kanalwert(k.Geschwindigkeit, 3) = 0.0;
}
// Milliseconds add no column. They appear after a comma in the time cell, and 0 must still be kept
// as a known value.
void Millisekunden(TRACKPUNKTLISTE& l) {
    l.Kanalwert(l.Kanaele.Millisekunden, 0) = 250;
    l.Kanalwert(l.Kanaele.Millisekunden, 1) = 0; // .000 ist ein Bruch
    l.Kanalwert(l.Kanaele.Millisekunden, 4) = 999;
}
// Segment starts at points 1 and 2 of track A add a segment column.
void Segmente(TRACKPUNKTLISTE& l) {
    l.Tracktabelle[0].Segmentanfaenge = {1, 2};
}

// Füllen und Zurückschreiben geben dieselbe Liste: Kanalwerte, Unbekanntes,
// Millisekunden und Segmentgrenzen.
TEST_F(Tabelle, KanaeleMillisekundenUndSegmenteHinUndZurueck) {
    struct FALL {
        const char* Name;
        void (*Setzen)(TRACKPUNKTLISTE&);
        // Expected column count: nine fixed columns plus one per used channel and one for
        // segments.
        int Spalten;
    } Faelle[] = {
        {"ohne", [](TRACKPUNKTLISTE&) {}, TP::Spalten},
        {"Puls allein", [](TRACKPUNKTLISTE& l) { l.Kanalwert(l.Kanaele.Puls, 3) = 99; },
         TP::Spalten + 1},
        {"alle Kanäle", AlleKanaele, TP::Spalten + 5},
        {"Millisekunden", Millisekunden, TP::Spalten},
        {"Segmente", Segmente, TP::Spalten + 1},
        {"alles",
         [](TRACKPUNKTLISTE& l) {
             AlleKanaele(l);
             Millisekunden(l);
             Segmente(l);
             l.Tracktabelle[1].Segmentanfaenge = {1};
         },
         TP::Spalten + 6},
    };
    // Each case uses a fresh grid. Senke is shared, so it is checked once after all cases.
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(f.Name);
        TRACKPUNKTLISTE Quelle = Genau();
        f.Setzen(Quelle);
        StringGrid g;
        TrackpunkttabelleEinrichten(g);
        TrackpunkttabelleFuellen(g, Quelle);
        EXPECT_EQ(g.ColCount(), f.Spalten);
        TRACKPUNKTLISTE l;
        std::int32_t T = 0;
        ASSERT_TRUE(TrackpunkttabelleZurueckschreiben(g, l, T, Senke));
        EXPECT_EQ(T, 2);
        ASSERT_EQ(l.size(), Quelle.size());
        EXPECT_TRUE(l.Tracktabelle == Quelle.Tracktabelle);
        EXPECT_EQ(l.Tracktabelle[0].Segmentanfaenge, Quelle.Tracktabelle[0].Segmentanfaenge);
        EXPECT_TRUE(KanaeleGleich(l.Kanaele, Quelle.Kanaele));
        for (std::size_t i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].Uhrzeit, Quelle[i].Uhrzeit) << i;
            EXPECT_EQ(l[i].Breitengrad, Quelle[i].Breitengrad) << i;
            EXPECT_EQ(l[i].Hoehe, Quelle[i].Hoehe) << i;
        }
    }
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

// Was die Zellen zeigen: je Kanal eine Spalte mit Titel und Einheit, leer für
// unbekannt; die Segmentnummer in jeder Zeile; Millisekunden mit Komma.
TEST_F(Tabelle, ZusatzspaltenZeigenWerteUndTitel) {
    // With starts {1, 2}, track A numbers its rows 1, 2, 3, and track B starts again at 1. Speed
    // uses the shortest exact digits. Times with milliseconds get a comma part, 0 ms showing
    // ",000" and unknown showing none.
    TRACKPUNKTLISTE Quelle = Genau();
    AlleKanaele(Quelle);
    Millisekunden(Quelle);
    Segmente(Quelle);
    TrackpunkttabelleFuellen(Grid, Quelle);
    ASSERT_EQ(Grid.ColCount(), TP::Spalten + 6);
    struct FALL {
        ZUSATZ Art;
        const char* Titel;
        const char* Zellen[5];
    } Faelle[] = {
        {ZUSATZ::Segment, "Segment", {"1", "2", "3", "1", "1"}},
        {ZUSATZ::Puls, "Puls ( 1/min )", {"142", "", "0", "", ""}},
        {ZUSATZ::Kadenz, "Kadenz ( 1/min )", {"", "88", "", "", ""}},
        {ZUSATZ::Leistung, "Leistung ( W )", {"", "", "", "65534", "250"}},
        {ZUSATZ::Temperatur, "Temperatur ( °C )", {"21,5", "-3,25", "", "", "0,1"}},
        {ZUSATZ::Geschwindigkeit, "Geschw. ( m/s )", {"3,3333333333333335", "", "", "0", ""}},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(f.Titel);
        // Zusatzspalte gives the column of a kind, or -1 when the table has none.
        const int s = Zusatzspalte(Grid, f.Art);
        ASSERT_GE(s, TP::Spalten);
        EXPECT_EQ(Grid.ZelleUtf8(s, 0), f.Titel);
        EXPECT_GE(Grid.columnWidth(s), Grid.horizontalHeader()->sectionSizeHint(s));
        for (int z = 1; z <= 5; ++z)
            EXPECT_EQ(Grid.ZelleUtf8(s, z), f.Zellen[z - 1]) << z;
    }
    const char* Uhrzeit[] = {"10:11:10,250", "10:11:11,000", "10:11:12", "10:11:13",
                             "10:11:14,999"};
    for (int z = 1; z <= 5; ++z)
        EXPECT_EQ(Grid.ZelleUtf8(TP::Uhrzeit, z), Uhrzeit[z - 1]) << z;
    // Eine neue Datei beginnt wieder mit den neun festen Spalten.
    TrackpunkttabelleZuruecksetzen(Grid);
    EXPECT_EQ(Grid.ColCount(), TP::Spalten);
    EXPECT_EQ(Zusatzspalte(Grid, ZUSATZ::Puls), -1);
    EXPECT_EQ(Grid.columnWidth(TP::Name), 310); // die festen Spalten behalten ihre Breite
    TrackpunkttabelleFuellen(Grid, ZweiTracks());
    EXPECT_EQ(Grid.ColCount(), TP::Spalten);
}

// Einfügen einer Datei mit Kanälen in eine Tabelle ohne: die Spalten kommen
// ans Ende hinzu, die alten Zeilen sind dort leer (unbekannt), vorhandene
// Zusatzspalten rücken nie.
TEST_F(Tabelle, EinfuegenBringtFehlendeKanalspaltenMit) {
    // Neu goes in at row 4, after track A, and brings a segment column and then a Puls column. The
    // later Temperatur point, inserted at row 1, appends its column without moving those two.
    // Reading back orders the points Temperatur, A, Neu, B, so Neu's second point is index 5.
    // Kadenz never had a column and stays empty.
    TrackpunkttabelleFuellen(Grid, Genau());
    ASSERT_EQ(Grid.ColCount(), TP::Spalten);
    TRACKPUNKTLISTE Neu(3);
    for (std::size_t i = 0; i < 3; ++i)
        Neu[i].Breitengrad = 10;
    Neu.Tracktabelle = {{3, "Neu", {2}}};
    Neu.Kanalwert(Neu.Kanaele.Puls, 1) = 150;
    ASSERT_EQ(TrackpunkteEinfuegen(Grid, Neu, 4), 3);
    ASSERT_EQ(Grid.ColCount(), TP::Spalten + 2);
    EXPECT_EQ(Zusatzspalte(Grid, ZUSATZ::Segment), TP::Spalten);
    EXPECT_EQ(Zusatzspalte(Grid, ZUSATZ::Puls), TP::Spalten + 1);
    TRACKPUNKTLISTE Temperatur(1);
    Temperatur.Track(0).AnzahlTrackpunkte = 1;
    Temperatur.Kanalwert(Temperatur.Kanaele.Temperatur, 0) = 5;
    ASSERT_EQ(TrackpunkteEinfuegen(Grid, Temperatur, 1), 1);
    EXPECT_EQ(Zusatzspalte(Grid, ZUSATZ::Segment), TP::Spalten);
    EXPECT_EQ(Zusatzspalte(Grid, ZUSATZ::Puls), TP::Spalten + 1);
    EXPECT_EQ(Zusatzspalte(Grid, ZUSATZ::Temperatur), TP::Spalten + 2);

    TRACKPUNKTLISTE l;
    std::int32_t T = 0;
    ASSERT_TRUE(TrackpunkttabelleZurueckschreiben(Grid, l, T, Senke));
    // Zeilen: Temperatur-Track, A (3), Neu (3), B (2).
    ASSERT_EQ(T, 4);
    ASSERT_EQ(l.size(), 9u);
    EXPECT_EQ(l.Trackname(2), "Neu");
    EXPECT_EQ(l.Tracktabelle[2].Segmentanfaenge, std::vector<std::int32_t>{2});
    for (std::size_t k : {0u, 1u, 3u})
        EXPECT_TRUE(l.Tracktabelle[k].Segmentanfaenge.empty()) << k;
    ASSERT_EQ(l.Kanaele.Puls.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(l.Kanaele.Puls[i], i == 5 ? 150 : KanalUnbekannt) << i;
    ASSERT_EQ(l.Kanaele.Temperatur.size(), 9u);
    EXPECT_EQ(l.Kanaele.Temperatur[0], 5.0F);
    EXPECT_FALSE(KanalBekannt(l.Kanaele.Temperatur[1]));
    EXPECT_TRUE(l.Kanaele.Kadenz.empty());
}

// Die Segmentspalte nach dem Bearbeiten: eine andere Nummer beginnt ein
// Segment, eine leere Zelle setzt fort, ein Trackname beginnt neu.
TEST_F(Tabelle, SegmentnummernWerdenSegmentanfaenge) {
    // Case {"", "", "1", "1", "2", "2"} gives {4}: the first number after empty cells starts no
    // segment, and the change to "2" at point 4 does. A name in row 4 starts track 2, whose starts
    // count from its own first point. The grid is reused, so every case rewrites all six numbers
    // and the row 4 name.
    struct FALL {
        const char* Nummern[6];
        const char* Name4; // Trackname in Zeile 4
        std::vector<std::int32_t> Anfaenge0, Anfaenge1;
    } Faelle[] = {
        {{"1", "1", "1", "2", "2", "2"}, "", {3}, {}},
        {{"1", "", "1", "2", "", "2"}, "", {3}, {}},
        {{"1", "1", "5", "5", "1", "1"}, "", {2, 4}, {}},
        {{"", "", "1", "1", "2", "2"}, "", {4}, {}},
        {{"2", "2", "2", "2", "2", "2"}, "", {}, {}},
        {{"1", "1", "1", "2", "2", "3"}, "Zwei", {}, {2}},
        {{"1", "2", "3", "4", "5", "6"}, "", {1, 2, 3, 4, 5}, {}},
    };
    TRACKPUNKTLISTE Quelle(6);
    Quelle.Tracktabelle = {{6, "A", {3}}};
    TrackpunkttabelleFuellen(Grid, Quelle);
    const int s = Zusatzspalte(Grid, ZUSATZ::Segment);
    ASSERT_GE(s, 0);
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(std::string(f.Nummern[0]) + f.Nummern[1] + f.Nummern[2] + f.Nummern[3] +
                     f.Nummern[4] + f.Nummern[5] + f.Name4);
        for (int z = 1; z <= 6; ++z)
            Grid.ZelleUtf8Setzen(s, z, f.Nummern[z - 1]);
        Grid.ZelleUtf8Setzen(TP::Name, 4, f.Name4);
        TRACKPUNKTLISTE l;
        std::int32_t T = 0;
        ASSERT_TRUE(TrackpunkttabelleZurueckschreiben(Grid, l, T, Senke));
        EXPECT_EQ(l.Tracktabelle[0].Segmentanfaenge, f.Anfaenge0);
        ASSERT_EQ(T, *f.Name4 != '\0' ? 2 : 1);
        if (T > 1) {
            EXPECT_EQ(l.Tracktabelle[1].Segmentanfaenge, f.Anfaenge1);
        }
    }
}

// Ein unlesbarer Kanalwert stoppt wie eine unlesbare Höhe; der angefangene
// Track hat dann keine Punkte und auch keine Segmentanfänge.
TEST_F(Tabelle, UnlesbarerKanalwertStopptMitMeldung) {
    // The pulse value at point 0 creates the Puls column. Row 5 holds the last point of track B,
    // and "65535" there is out of range.
    TRACKPUNKTLISTE Quelle = Genau();
    Quelle.Tracktabelle = {{2, "A"}, {3, "B", {1}}}; // B: Zeilen 3 bis 5, Segment ab Zeile 4
    Quelle.Kanalwert(Quelle.Kanaele.Puls, 0) = 120;
    TrackpunkttabelleFuellen(Grid, Quelle);
    Grid.SetCell(Zusatzspalte(Grid, ZUSATZ::Puls), 5, "65535");
    TRACKPUNKTLISTE l;
    std::int32_t T = 7;
    EXPECT_FALSE(TrackpunkttabelleZurueckschreiben(Grid, l, T, Senke));
    ASSERT_EQ(Senke.Gezeigt.size(), 1u);
    EXPECT_EQ(Senke.Gezeigt[0].Text, "Fehler im Datenformat");
    EXPECT_EQ(l.AnzahlTrackpunkte(0), 2);
    EXPECT_EQ(l.AnzahlTrackpunkte(1), 0);
    EXPECT_TRUE(l.Tracktabelle[1].Segmentanfaenge.empty());
}

// Integer channels take plain digits from 0 to 65534, and an empty text gives KanalUnbekannt.
// Float channels accept a comma or a dot but reject "nan" and trailing characters. Written floats
// use a comma and read back bit-exact. Every unknown marker is written as an empty text.
TEST(Kanalwerte, LesenUndSchreiben) {
    struct GANZ {
        const char* Text;
        bool Gueltig;
        std::uint16_t Wert;
    } Ganz[] = {
        {"", true, KanalUnbekannt}, {"0", true, 0},      {"142", true, 142},
        {"65534", true, 65534},     {"65535", false, 0}, {"100000", false, 0},
        {"-1", false, 0},           {"1,5", false, 0},   {"a", false, 0},
        {" 1", false, 0},
    };
    for (const GANZ& f : Ganz) {
        SCOPED_TRACE(f.Text);
        std::uint16_t w = 7;
        EXPECT_EQ(KanalwertLesen(f.Text, w), f.Gueltig);
        if (f.Gueltig) {
            EXPECT_EQ(w, f.Wert);
        }
    }
    struct KOMMA {
        const char* Text;
        bool Gueltig;
        double Wert;
    } Komma[] = {
        {"21,5", true, 21.5}, {"21.5", true, 21.5}, {"-3,25", true, -3.25}, {"0", true, 0},
        {"1,2,3", false, 0},  {"abc", false, 0},    {"nan", false, 0},      {"2x", false, 0},
    };
    for (const KOMMA& f : Komma) {
        SCOPED_TRACE(f.Text);
        float t = 7;
        double v = 7;
        EXPECT_EQ(KanalwertLesen(f.Text, t), f.Gueltig);
        EXPECT_EQ(KanalwertLesen(f.Text, v), f.Gueltig);
        if (f.Gueltig) {
            EXPECT_EQ(t, float(f.Wert));
            EXPECT_EQ(v, f.Wert);
        }
    }
    float t = 0;
    double v = 0;
    ASSERT_TRUE(KanalwertLesen("", t));
    ASSERT_TRUE(KanalwertLesen("", v));
    EXPECT_FALSE(KanalBekannt(t));
    EXPECT_FALSE(KanalBekannt(v));
    // Jeder Wert kommt genau so zurück, wie er geschrieben wurde.
    std::string p;
    for (float w : {0.1F, 21.7F, -40.05F, 1e-7F, 3.4e38F}) {
        float r = 0;
        ASSERT_TRUE(KanalwertLesen(KanalwertSchreiben(p, w), r)) << p;
        EXPECT_EQ(r, w) << p;
        EXPECT_EQ(p.find('.'), std::string::npos) << p;
    }
    for (double w : {10.0 / 3.0, 1e-300, 1.7976931348623157e308, 4.9e-324}) {
        double r = 0;
        ASSERT_TRUE(KanalwertLesen(KanalwertSchreiben(p, w), r)) << p;
        EXPECT_EQ(r, w) << p;
    }
    EXPECT_EQ(KanalwertSchreiben(p, KanalUnbekannt), "");
    EXPECT_EQ(KanalwertSchreiben(p, MesswertUnbekannt), "");
    EXPECT_EQ(KanalwertSchreiben(p, GeschwindigkeitUnbekannt), "");
}

// Only one to three digits after the comma are taken, scaled to milliseconds, so ",5" gives 500.
// The text before the comma must look like a time. On success the view keeps only that time part;
// otherwise it is unchanged and the result is KanalUnbekannt.
TEST(Kanalwerte, MillisekundenAbteilen) {
    struct FALL {
        const char* Zelle;
        std::uint16_t ms;
        const char* Rest;
    } Faelle[] = {
        {"12:30:15,250", 250, "12:30:15"},
        {"12:30:15,5", 500, "12:30:15"},
        {"12:30:15,25", 250, "12:30:15"},
        {"12:30:15,000", 0, "12:30:15"},
        {"12:30:15,2500", KanalUnbekannt, "12:30:15,2500"},
        {"12:30:15", KanalUnbekannt, "12:30:15"},
        {"12:30:15,", KanalUnbekannt, "12:30:15,"},
        {"12 Uhr,5", KanalUnbekannt, "12 Uhr,5"},
        {",5", KanalUnbekannt, ",5"},
        {"12:30:15,2a", KanalUnbekannt, "12:30:15,2a"},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(f.Zelle);
        std::string_view z = f.Zelle;
        EXPECT_EQ(MillisekundenAbteilen(z), f.ms);
        EXPECT_EQ(z, f.Rest);
    }
}

// ---- Spaltenbreiten nach der Schrift ----

// Was der Zelldelegat der Tabelle selbst für eine Zelle verlangt, samt
// Gitterlinie: so breit muss die Spalte sein, damit nichts gekürzt wird.
int Zellbedarf(const StringGrid& g, int Spalte, int Zeile) {
    // Zeile is a grid row, so the model row is one less.
    const QModelIndex i = g.model()->index(Zeile - 1, Spalte);
    return g.itemDelegateForIndex(i)->sizeHint(QStyleOptionViewItem(), i).width() + 1;
}

// Beide Tabellen: jeder Titel, ein volles Datum, eine volle Uhrzeit, die
// längsten Koordinaten und Höhen passen ganz in ihre Spalte; die alten
// Pixelbreiten bleiben das Mindestmaß.
TEST(Spaltenbreiten, TitelUndMusterwertePassenGanz) {
    // Each case puts its longest sample texts into row 1. Alt holds the minimum pixel widths per
    // column.
    struct FALL {
        const char* Name;
        void (*Einrichten)(StringGrid&);
        std::vector<std::pair<int, const char*>> Werte;
        std::vector<int> Alt;
    } Faelle[] = {
        {"Trackpunkte",
         TrackpunkttabelleEinrichten,
         {{1, "-179,99999999"},
          {2, "-179,99999999"},
          {3, "-99999,9"},
          {4, "31.12.2099"},
          {5, "23:59:59"},
          {6, "19999,999"},
          {7, "99999,999"}},
         {50, 109, 110, 71, 61, 50, 125, 122, 310}},
        {"Wegpunkte",
         WegpunkttabelleEinrichten,
         {{2, "-89,99999999"},
          {3, "-179,99999999"},
          {4, "-99999,9"},
          {7, "31.12.2099"},
          {8, "23:59:59"}},
         {50, 118, 118, 122, 78, 119, 188, 65, 57}},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(f.Name);
        StringGrid g;
        f.Einrichten(g);
        for (const auto& [Spalte, Text] : f.Werte)
            g.SetCell(Spalte, 1, QString::fromUtf8(Text));
        for (int s = 0; s < g.ColCount(); ++s) {
            SCOPED_TRACE(s);
            EXPECT_GE(g.columnWidth(s), g.horizontalHeader()->sectionSizeHint(s));
            EXPECT_GE(g.columnWidth(s), Zellbedarf(g, s, 1));
            EXPECT_GE(g.columnWidth(s), f.Alt[std::size_t(s)]);
        }
    }
}

TEST(Spaltenbreiten, WegpunktspaltenWachsenMitDemLaengstenTextSamtInnenabstand) {
    StringGrid g;
    WegpunkttabelleEinrichten(g);
    const int Vorher = g.columnWidth(5);
    // Knapp schmaler als die Spalte: erst mit dem Innenabstand der Zelle
    // braucht er mehr Platz, als die Spalte hat.
    QString Text = "K";
    // The loop stops at the first text wider than the column minus 3 pixels. The text then fits
    // without padding but overflows once the cell's padding is added.
    while (g.fontMetrics().horizontalAdvance(Text) <= Vorher - 3)
        Text += "k";
    g.SetRowCount(3);
    g.SetCell(5, 2, Text);
    WegpunktspaltenAnpassen(g);
    EXPECT_GE(g.columnWidth(5), Zellbedarf(g, 5, 2));
    EXPECT_GT(g.columnWidth(5), Vorher);
    // Ohne den langen Text wieder die Grundbreite.
    g.SetCell(5, 2, "");
    WegpunktspaltenAnpassen(g);
    EXPECT_EQ(g.columnWidth(5), Vorher);
}

// Die Indexspalte fasst die höchste Zeilennummer, auch 10.000.000, und wird
// nach dem Löschen wieder schmal.
TEST(Spaltenbreiten, IndexspalteFolgtDerHoechstenZeilennummer) {
    // The index column is measured for "10000000" in a real track table, to compare against the
    // bare one-column grid.
    StringGrid Muster;
    TrackpunkttabelleEinrichten(Muster);
    const int Grund = Muster.columnWidth(0);
    Muster.SetCell(0, 1, "10000000");
    const int Bedarf = Zellbedarf(Muster, 0, 1);
    ASSERT_GT(Bedarf, Grund); // sonst prüfte der Fall nichts

    StringGrid g;
    g.SetColCount(1);
    g.SetIndexbreite(Grund);
    EXPECT_EQ(g.columnWidth(0), Grund);
    // 10,000,001 rows include the title row, so the highest row number is 10,000,000.
    g.SetRowCount(10'000'001);
    EXPECT_GE(g.columnWidth(0), Bedarf);
    g.ZeilenLoeschen(11, 10'000'001 - 11);
    EXPECT_EQ(g.RowCount(), 11);
    EXPECT_EQ(g.columnWidth(0), Grund);
    // Einfügen in einer Klammer: angepasst wird an ihrem Ende.
    g.BeginUpdate();
    g.ZeilenEinfuegen(5, 10'000'000);
    EXPECT_EQ(g.columnWidth(0), Grund);
    g.EndUpdate();
    EXPECT_GE(g.columnWidth(0), Bedarf);
}

} // namespace
