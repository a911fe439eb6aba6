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
    TRACKPUNKTLISTE l(5);
    for (int i = 0; i < 5; ++i) {
        l[std::size_t(i)].Breitengrad = 47.1 + i;
        l[std::size_t(i)].Laengengrad = -11.123456789;
        l[std::size_t(i)].Hoehe = 700.25 + i;
    }
    l.Tracktabelle = {{3, ""},
                      {2, "R\xFC"
                          "ck"}};
    l[0].Datum = "01.02.2024";
    l[0].Uhrzeit = "10:11:12";
    return l;
}

class Tabelle : public ::testing::Test {
protected:
    void SetUp() override { TrackpunkttabelleEinrichten(Grid); }
    StringGrid Grid;
    AUFZEICHNUNG Senke;
};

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

TEST_F(Tabelle, EineLeereZeileGibtKeineTracksOhneMeldung) {
    TRACKPUNKTLISTE l = ZweiTracks();
    std::int32_t T = 2;
    TrackpunkttabelleZurueckschreiben(Grid, l, T, Senke);
    EXPECT_EQ(T, 0);
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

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

// ---- Spaltenbreiten nach der Schrift ----

// Was der Zelldelegat der Tabelle selbst für eine Zelle verlangt, samt
// Gitterlinie: so breit muss die Spalte sein, damit nichts gekürzt wird.
int Zellbedarf(const StringGrid& g, int Spalte, int Zeile) {
    const QModelIndex i = g.model()->index(Zeile - 1, Spalte);
    return g.itemDelegateForIndex(i)->sizeHint(QStyleOptionViewItem(), i).width() + 1;
}

// Beide Tabellen: jeder Titel, ein volles Datum, eine volle Uhrzeit, die
// längsten Koordinaten und Höhen passen ganz in ihre Spalte; die alten
// Pixelbreiten bleiben das Mindestmaß.
TEST(Spaltenbreiten, TitelUndMusterwertePassenGanz) {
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
