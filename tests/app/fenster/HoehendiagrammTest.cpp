// Das Höhendiagramm: die Zeichenregeln Punkt für Punkt an einem Bild fester
// Größe und die Seite im Hauptfenster (Auswahl, Werte, Größe, Zwischenablage).
#include "analysis/Hoehendiagramm.h"
#include "app/Einstellungsdatei.h"
#include "app/Pistrano_.h"
#include "core/Programm.h"
#include "core/Zeichensatz.h"
#include "plattform/SkriptDialoge.h"
#include "shell/Kontextmenue.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

const QRgb Rot = qRgb(255, 0, 0), Schwarz = qRgb(0, 0, 0), Blau = qRgb(0, 0, 255),
           Gruen = qRgb(0, 128, 0);

// Zahl der Bildpunkte einer Farbe im Rechteck [x0, x1) × [y0, y1).
int Zaehlen(const QImage& b, QRgb Farbe, int x0, int y0, int x1, int y1) {
    int z = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, b.height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, b.width()); ++x)
            z += (b.pixel(x, y) & 0xFFFFFF) == (Farbe & 0xFFFFFF);
    return z;
}
int Zaehlen(const QImage& b, QRgb Farbe) {
    return Zaehlen(b, Farbe, 0, 0, b.width(), b.height());
}

// Schrift wird geglättet: gezählt werden Bildpunkte, die deutlich in der
// Farbe getönt sind (der gelbliche Hintergrund ist es in keiner).
bool Getoent(QRgb p, QRgb Farbe) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (Farbe == Schwarz) return r < 110 && g < 110 && b < 110;
    if (Farbe == Rot) return r > g + 80 && r > b + 80;
    if (Farbe == Blau) return b > r + 80 && b > g + 80;
    return g > r + 40 && g > b + 40; // grün
}
int Schrift(const QImage& b, QRgb Farbe, int x0, int y0, int x1, int y1) {
    int z = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, b.height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, b.width()); ++x)
            z += Getoent(b.pixel(x, y), Farbe);
    return z;
}
int Schrift(const QImage& b, QRgb Farbe) {
    return Schrift(b, Farbe, 0, 0, b.width(), b.height());
}

const double U = HoeheUnbekannt;

// Zeichnet die Höhen wie die Seite: Rücksetzen, dann jeder Punkt; höchste
// und niedrigste Höhe nur aus den bekannten.
QImage Zeichnen(const std::vector<double>& Hoehen, int W, int H, bool MinLinie = false,
                bool MaxLinie = false) {
    QImage Bild(W, H, QImage::Format_RGB32);
    DIAGRAMMZUSTAND z;
    bool Aus = false;
    DiagrammpunktZeichnen(Bild, z, 0, 0, 0, 0, Aus, {}, Aus, Aus, Qt::red);
    double M = -1e300, m = 1e300;
    for (double h : Hoehen)
        if (HoeheBekannt(h)) {
            M = std::max(M, h);
            m = std::min(m, h);
        }
    for (double h : Hoehen)
        DiagrammpunktZeichnen(Bild, z, h, M, m, std::int64_t(Hoehen.size()), Aus, {}, MaxLinie,
                              MinLinie, Qt::red);
    return Bild;
}

TEST(DiagrammpunktZeichnen, EinPunktZeigtNurDieMeldung) {
    QImage b = Zeichnen({412}, 600, 400);
    const QRgb Grund = DiagrammHintergrund().rgb();
    // Die rote Meldung steht ab (W/2 − 170, H/2 − 20), sonst bleibt alles Hintergrund.
    EXPECT_GT(Schrift(b, Rot, 130, 180, 600, 200), 100);
    EXPECT_EQ(Schrift(b, Rot), Schrift(b, Rot, 130, 180, 600, 200));
    EXPECT_EQ(Schrift(b, Schwarz) + Schrift(b, Blau) + Schrift(b, Gruen), 0);
    // Unterhalb und oberhalb der Meldungszeile keine Kurve.
    EXPECT_EQ(Zaehlen(b, Grund, 0, 0, 600, 175), 600 * 175);
    EXPECT_EQ(Zaehlen(b, Grund, 0, 205, 600, 400), 600 * 195);
}

TEST(DiagrammpunktZeichnen, HoehenUeberNullStehenAufDemUnterenRand) {
    // 200 bis 500 m: Maßstab H / 600, 0 m am unteren Rand, 100 m Luft oben.
    QImage b = Zeichnen({200, 500, 350}, 600, 600);
    EXPECT_EQ(b.pixel(0, 400) & 0xFFFFFF, Rot & 0xFFFFFF);   // 600 − 200 × 1
    EXPECT_EQ(b.pixel(300, 100) & 0xFFFFFF, Rot & 0xFFFFFF); // 100 m unter dem Rand
    EXPECT_EQ(Zaehlen(b, Rot, 0, 0, 600, 100), 0);
    EXPECT_EQ(Zaehlen(b, Rot, 0, 401, 600, 600), 0);
    EXPECT_EQ(Zaehlen(b, Schwarz), 0); // keine Nulllinie ohne negative Höhen
    // Halbe Höhe: dieselben Höhen bei H = 300 liegen bei 200 und 50.
    QImage k = Zeichnen({200, 500, 350}, 600, 300);
    EXPECT_EQ(k.pixel(0, 200) & 0xFFFFFF, Rot & 0xFFFFFF);
    EXPECT_EQ(k.pixel(300, 50) & 0xFFFFFF, Rot & 0xFFFFFF);
}

TEST(DiagrammpunktZeichnen, NegativeHoehenZeigenDieNulllinie) {
    // −20 bis 30 m: oben 130 m, unten 120 m Reserve; H = 500 gibt Maßstab 2,
    // Nulllinie bei y = 260.
    QImage b = Zeichnen({-20, 30, 0}, 600, 500);
    EXPECT_EQ(b.pixel(450, 260) & 0xFFFFFF, Schwarz & 0xFFFFFF);
    EXPECT_EQ(b.pixel(100, 260) & 0xFFFFFF, Schwarz & 0xFFFFFF);
    EXPECT_EQ(b.pixel(0, 300) & 0xFFFFFF, Rot & 0xFFFFFF);   // −20 m
    EXPECT_EQ(b.pixel(300, 200) & 0xFFFFFF, Rot & 0xFFFFFF); // 30 m
    // "0 Meter" schwarz unter der Linie ab (2, 261).
    EXPECT_GT(Schrift(b, Schwarz, 2, 261, 80, 278), 15);
    EXPECT_EQ(Zaehlen(b, Schwarz, 0, 0, 600, 259), 0);
}

TEST(DiagrammpunktZeichnen, HoehenlinienUndIhreBeschriftung) {
    // 0, 5, 10 m: die grüne Linie liegt bei 0 m auf dem unteren Rand, ihre
    // Beschriftung passt nicht darunter und steht 14 Punkte darüber.
    QImage b = Zeichnen({0, 5, 10}, 600, 330, true, false);
    EXPECT_GT(Schrift(b, Gruen, 0, 316, 120, 330), 30);
    EXPECT_EQ(Schrift(b, Gruen, 0, 0, 600, 316), 0);
    EXPECT_EQ(Schrift(b, Blau), 0);
    // Die blaue Linie bei 10 m (y = 300) mit der Beschriftung darüber.
    QImage c = Zeichnen({0, 5, 10}, 600, 330, false, true);
    EXPECT_EQ(c.pixel(150, 300) & 0xFFFFFF, Blau & 0xFFFFFF);
    EXPECT_GT(Schrift(c, Blau, 0, 286, 120, 300), 30);
    EXPECT_EQ(Schrift(c, Gruen), 0);
    // Liegt die Linie oben am Rand, steht die Beschriftung darunter.
    QImage d = Zeichnen({-100, 0, -50}, 600, 300, false, true);
    // Oben 0 m Reserve (höchster Punkt 0 m), unten 200 m: 0 m bei y = 0.
    EXPECT_EQ(d.pixel(590, 0) & 0xFFFFFF, Blau & 0xFFFFFF);
    EXPECT_GT(Schrift(d, Blau, 0, 2, 120, 16), 30);
}

TEST(DiagrammpunktZeichnen, UnbekannteHoehenRueckenNurWeiter) {
    // 200, unbekannt, 500 m bei 600 × 600 (Maßstab 1): die Kurve führt von
    // (0, 400) über die Lücke nach (600, 100), ohne bei 0 m abzusinken.
    QImage b = Zeichnen({200, U, 500}, 600, 600);
    EXPECT_EQ(b.pixel(0, 400) & 0xFFFFFF, Rot & 0xFFFFFF);
    EXPECT_GT(Zaehlen(b, Rot, 299, 245, 302, 256), 0); // Mitte der Geraden
    EXPECT_EQ(Zaehlen(b, Rot, 0, 401, 600, 600), 0);
    // Am Anfang ohne Höhe: die Kurve beginnt erst beim zweiten Punkt (x = 300).
    QImage c = Zeichnen({U, 300, 400}, 600, 600);
    EXPECT_EQ(Zaehlen(c, Rot, 0, 0, 299, 600), 0);
    EXPECT_GT(Zaehlen(c, Rot, 300, 0, 600, 600), 200);
    // Eine Trennlinie an einem Punkt ohne Höhe reicht bis an den oberen Rand.
    QImage Bild(200, 100, QImage::Format_RGB32);
    DIAGRAMMZUSTAND z;
    bool Aus = false, Trenn = true;
    DiagrammpunktZeichnen(Bild, z, 0, 0, 0, 0, Aus, {}, Aus, Aus, Qt::red);
    DiagrammpunktZeichnen(Bild, z, 50, 50, 50, 3, Aus, {}, Aus, Aus, Qt::red);
    DiagrammpunktZeichnen(Bild, z, U, 50, 50, 3, Trenn, {}, Aus, Aus, Qt::red);
    EXPECT_FALSE(Trenn);
    EXPECT_EQ(Zaehlen(Bild, Schwarz, 100, 0, 101, 70), 70);
    EXPECT_EQ(z.Punkte, 2);
    EXPECT_EQ(z.VorigesX, 0); // die Kurve wartet auf die nächste bekannte Höhe
}

TEST(DiagrammpunktZeichnen, MeereshoeheLiegtInDerMitte) {
    QImage b = Zeichnen({0, 0, 0}, 600, 400);
    EXPECT_EQ(Zaehlen(b, Rot, 0, 200, 600, 201), 600);
    EXPECT_EQ(Zaehlen(b, Rot), 600);
}

TEST(DiagrammpunktZeichnen, MerkerWerdenNachDemZeichnenGeloescht) {
    QImage Bild(200, 100, QImage::Format_RGB32);
    DIAGRAMMZUSTAND z;
    bool Aus = false, Trenn = true, Max = true, Min = true;
    DiagrammpunktZeichnen(Bild, z, 0, 0, 0, 0, Aus, {}, Aus, Aus, Qt::red);
    DiagrammpunktZeichnen(Bild, z, 10, 20, 10, 2, Trenn, "Tr 1", Max, Min, Qt::red);
    EXPECT_FALSE(Trenn);
    EXPECT_FALSE(Max);
    EXPECT_FALSE(Min);
    EXPECT_TRUE(z.VorigerPunkt);
    DiagrammpunktZeichnen(Bild, z, 0, 0, 0, 0, Aus, {}, Aus, Aus, Qt::red);
    EXPECT_FALSE(z.VorigerPunkt);
    EXPECT_EQ(Zaehlen(Bild, DiagrammHintergrund().rgb()), 200 * 100);
}

// ---- Die Seite im Hauptfenster ----

class Diagrammseite : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(std::filesystem::path(EinstellungsdateiPfad()).parent_path());
        // Die Frage des ersten Starts nach dem Kontextmenü ist hier kein Thema.
        ErstenStartVermerken(Programm::Titel);
        f = std::make_unique<TfrmMain>(std::vector<std::string>{}, D);
        f->resize(700, 520);
        // Die Seite zuerst zeigen: beim Wechsel von "Tracks" gilt die (leere)
        // Tabelle als Stand der Punkte; danach legen die Tests ihre Punkte an.
        f->Seiten->setCurrentIndex(2);
        QApplication::processEvents();
    }
    // Legt Tracks mit den gegebenen Höhen in die Punktliste, wie ein Leser.
    void Tracks(const std::vector<std::vector<double>>& Hoehen) {
        ABLAUF& A = f->Ablauf();
        A.Trackpunkte.clear();
        for (const auto& t : Hoehen)
            for (double h : t) {
                KOORDINATEN k;
                k.Hoehe = h;
                k.Breitengrad = 47.4 + A.Trackpunkte.size() * 1e-4;
                k.Laengengrad = 11.0;
                A.Trackpunkte.push_back(k);
            }
        for (std::size_t i = 0; i < Hoehen.size(); ++i)
            A.Trackpunkte.Track(i).AnzahlTrackpunkte = std::int32_t(Hoehen[i].size());
        A.AnzahlTracks = std::int32_t(Hoehen.size());
        A.Vorhanden.HoeheVorhanden = 1;
        f->Hoehendiagramm->Leeren();
    }
    void SeiteZeigen() {
        f->Hoehendiagramm->SeiteZeigen();
        QApplication::processEvents();
    }
    const QImage& Bild() { return f->Hoehendiagramm->imgDiagramm->Bild; }
    SKRIPT_DIALOGE D;
    std::unique_ptr<TfrmMain> f;
};

TEST_F(Diagrammseite, EinTrackOhneAuswahlliste) {
    Tracks({{500, 800, 650, 900}});
    f->Ablauf().Trackpunkte.Track(0).Trackname = "Wank";
    SeiteZeigen();
    THoehendiagramm& d = *f->Hoehendiagramm;
    EXPECT_FALSE(d.cbxTrackAuswahl->isVisible());
    ASSERT_EQ(d.cbxTrackAuswahl->count(), 1);
    EXPECT_EQ(d.cbxTrackAuswahl->itemText(0), "( Tr 1 ) Wank");
    EXPECT_EQ(Bild().size(), d.imgDiagramm->size());
    EXPECT_GT(Zaehlen(Bild(), Rot), Bild().width() / 2);
    EXPECT_TRUE(d.lblTracklaenge->text().startsWith("Distanz : "));
    EXPECT_TRUE(d.lblTracklaenge->text().endsWith(" km"));
    EXPECT_EQ(d.lblSteigung->text(), "Steigung : 550,00 m");
    EXPECT_EQ(d.lblGefaelle->text(), QString::fromUtf8("Gefälle : 150,00 m"));
    EXPECT_EQ(d.lblTrackdauer->text(), "Dauer : ---");
}

TEST_F(Diagrammseite, InDerKleinstenFensterbreiteIstNichtsAbgeschnitten) {
    Tracks({{500, 800}, {900, 700}});
    const QString Lang = QString::fromUtf8("Tag 1: Garmisch-Partenkirchen – Mittenwald");
    f->Ablauf().Trackpunkte.Track(0).Trackname = Utf8ZuWin1252(Lang.toStdString());
    f->Ablauf().Trackpunkte.Track(1).Trackname = "Tag 2";
    SeiteZeigen();
    THoehendiagramm& d = *f->Hoehendiagramm;
    QComboBox& c = *d.cbxTrackAuswahl;
    ASSERT_EQ(c.itemText(0), "( Tr 1 ) " + Lang);
    // Das Hauptfenster so klein, wie seine Bedienelemente es zulassen.
    f->resize(f->minimumSizeHint());
    QApplication::processEvents();
    ASSERT_TRUE(c.isVisible());
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             d.chkTrackTrennung, d.chkMinHoehe, d.chkMaxHoehe, d.lblTracklaenge, d.lblSteigung,
             d.lblGefaelle, d.lblTrackdauer})
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
    // Der längste Eintrag passt in das Textfeld der Auswahl (der Stil
    // schreibt 1 Punkt vom Rand entfernt) und in die Aufklappliste.
    const int Text = c.fontMetrics().horizontalAdvance(c.itemText(0));
    c.setCurrentIndex(0);
    QStyleOptionComboBox Option;
    Option.initFrom(&c);
    Option.subControls = QStyle::SC_All;
    const QRect Feld =
        c.style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, &c);
    EXPECT_GE(Feld.width() - 2, Text);
    c.showPopup();
    const QAbstractItemView& v = *c.view();
    ASSERT_TRUE(v.isVisible());
    const QRect Zeile = v.visualRect(v.model()->index(0, 0));
    EXPECT_GE(Zeile.width(), Text);
    EXPECT_GE(Zeile.width(), v.sizeHintForColumn(0));
    c.hidePopup();
}

TEST_F(Diagrammseite, ZweiTracksMitEinerTrennlinie) {
    std::vector<double> a(50), b(70);
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = 1000 + double(i);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = 1100 - double(i);
    Tracks({a, b});
    THoehendiagramm& d = *f->Hoehendiagramm;
    d.chkTrackTrennung->setChecked(true);
    SeiteZeigen();
    ASSERT_EQ(d.cbxTrackAuswahl->count(), 3);
    EXPECT_EQ(d.cbxTrackAuswahl->itemText(0), "Track 1");
    EXPECT_EQ(d.cbxTrackAuswahl->currentText(), "Alle Tracks");
    EXPECT_TRUE(d.cbxTrackAuswahl->isVisible());
    const QImage& i = Bild();
    const int W = i.width(), H = i.height();
    // Eine senkrechte schwarze Linie am ersten Punkt des zweiten Tracks.
    const int x = int(50 * (double(W) / 119));
    int Spalten = 0;
    for (int s = 0; s < W; ++s)
        if (Zaehlen(i, Schwarz, s, H - 60, s + 1, H - 30) == 30) ++Spalten;
    EXPECT_EQ(Spalten, 1);
    EXPECT_EQ(Zaehlen(i, Schwarz, x, H - 60, x + 1, H - 30), 30);
    // Ihre Beschriftung ab (x − 20, H − 30).
    EXPECT_GT(Schrift(i, Schwarz, x - 20, H - 30, x + 20, H - 14), 20);
    // Ohne Trennlinie kein Schwarz.
    d.chkTrackTrennung->click();
    EXPECT_EQ(Zaehlen(Bild(), Schwarz), 0);
    // Ein einzelner Track: keine Trennlinie, nur seine 50 Punkte.
    d.chkTrackTrennung->click();
    d.cbxTrackAuswahl->setCurrentIndex(0);
    d.NeuZeichnen();
    EXPECT_EQ(Zaehlen(Bild(), Schwarz), 0);
    // Beim erneuten Zeigen bleiben Liste und Wahl.
    SeiteZeigen();
    EXPECT_EQ(d.cbxTrackAuswahl->count(), 3);
    EXPECT_EQ(d.cbxTrackAuswahl->currentIndex(), 0);
}

TEST_F(Diagrammseite, DateiOhneHoehen) {
    f->Seiten->setCurrentIndex(0);
    D.Auswahlen.push_back({{PISTRANO_BEISPIELE "/partnachklamm.trk"}, 1});
    f->mnuTrackLaden->trigger();
    ASSERT_GE(f->Ablauf().AnzahlTracks, 1);
    ASSERT_EQ(f->Ablauf().Vorhanden.HoeheVorhanden, 0);
    f->Seiten->setCurrentIndex(2);
    THoehendiagramm& d = *f->Hoehendiagramm;
    for (QLabel* l : {d.lblTracklaenge, d.lblSteigung, d.lblGefaelle, d.lblTrackdauer})
        EXPECT_TRUE(l->text().isEmpty());
    const QImage& i = Bild();
    EXPECT_GT(
        Schrift(i, Schwarz, i.width() / 2 - 90, i.height() / 2, i.width(), i.height() / 2 + 16),
        100);
    EXPECT_EQ(Schrift(i, Schwarz, 0, 0, i.width(), i.height() / 2), 0);
    EXPECT_EQ(Zaehlen(i, Rot), 0);
}

TEST_F(Diagrammseite, NullMeterSindEineHoehe) {
    Tracks({{0, 0, 0}});
    SeiteZeigen();
    EXPECT_GT(Zaehlen(Bild(), Rot), Bild().width() / 2);
    EXPECT_EQ(Schrift(Bild(), Schwarz), 0);
    EXPECT_EQ(f->Hoehendiagramm->lblSteigung->text(), "Steigung : 0,00 m");
}

TEST_F(Diagrammseite, TrackOhneBekannteHoeheSagtWarum) {
    Tracks({{500, U, 700}, {U, U, U}});
    SeiteZeigen();
    THoehendiagramm& d = *f->Hoehendiagramm;
    d.cbxTrackAuswahl->setCurrentIndex(0);
    d.NeuZeichnen();
    EXPECT_GT(Zaehlen(Bild(), Rot), Bild().width() / 2);
    EXPECT_EQ(d.lblSteigung->text(), "Steigung : 200,00 m");
    // Track 2 hat keine bekannte Höhe: keine Kurve, die Meldung, und die
    // Werte von Track 1 bleiben nicht stehen.
    d.cbxTrackAuswahl->setCurrentIndex(1);
    d.NeuZeichnen();
    const QImage& i = Bild();
    EXPECT_EQ(Zaehlen(i, Rot), 0);
    EXPECT_GT(
        Schrift(i, Schwarz, i.width() / 2 - 90, i.height() / 2, i.width(), i.height() / 2 + 16),
        100);
    EXPECT_EQ(d.lblSteigung->text(), "Steigung : unbekannt");
    EXPECT_EQ(d.lblGefaelle->text(), QString::fromUtf8("Gefälle : unbekannt"));
    EXPECT_TRUE(d.lblTracklaenge->text().startsWith("Distanz : "));
}

TEST_F(Diagrammseite, GroessenaenderungZeichnetNeu) {
    Tracks({{700, 900, 800, 1000, 750}});
    SeiteZeigen();
    const QSize Vorher = Bild().size();
    f->resize(1000, 700);
    QApplication::processEvents();
    const QImage& i = Bild();
    EXPECT_EQ(i.size(), f->Hoehendiagramm->imgDiagramm->size());
    EXPECT_GT(i.width(), Vorher.width());
    // Die Kurve reicht bis an den neuen rechten Rand.
    EXPECT_GT(Zaehlen(i, Rot, i.width() - 10, 0, i.width(), i.height()), 0);
}

TEST_F(Diagrammseite, KopierenLegtDasBildInDieZwischenablage) {
    THoehendiagramm& d = *f->Hoehendiagramm;
    d.KontextmenueVorbereiten();
    EXPECT_FALSE(d.mnuKopieren->isEnabled());
    Tracks({{100, 300, 200}});
    SeiteZeigen();
    d.KontextmenueVorbereiten();
    ASSERT_TRUE(d.mnuKopieren->isEnabled());
    d.mnuKopieren->trigger();
    QImage k = QApplication::clipboard()->image();
    ASSERT_FALSE(k.isNull());
    EXPECT_EQ(k.size(), Bild().size());
    EXPECT_EQ(k.convertToFormat(QImage::Format_RGB32),
              Bild().convertToFormat(QImage::Format_RGB32));
}

TEST_F(Diagrammseite, NeuesLadenLeertAuswahlUndBild) {
    Tracks({{100, 300}, {200, 250}});
    SeiteZeigen();
    ASSERT_EQ(f->Hoehendiagramm->cbxTrackAuswahl->count(), 3);
    f->Seiten->setCurrentIndex(0);
    D.Auswahlen.push_back({{PISTRANO_BEISPIELE "/partnachklamm.trk"}, 1});
    f->mnuTrackLaden->trigger();
    EXPECT_EQ(f->Hoehendiagramm->cbxTrackAuswahl->count(), 0);
    EXPECT_EQ(Zaehlen(Bild(), Rot), 0);
}

} // namespace
