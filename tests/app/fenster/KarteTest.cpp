// Die Seite "Karte" im Hauptfenster: Daten aus den Tabellen, Einpassen,
// Markierungen in beide Richtungen, Folgen nach Bearbeiten und Rückgängig,
// Bedienung mit Maus und Tasten, Koordinaten in der Statuszeile,
// Zwischenablage und der Kachelhintergrund von einem Server im Test.
#include "app/Karte.h"
#include "Hilfen.h"
#include "ablauf/Ablauf.h"
#include "app/Einstellungsdatei.h"
#include "app/Kacheln.h"
#include "app/Kartenhintergrund.h"
#include "app/Pistrano_.h"
#include "core/Programm.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Trackpunkteditor.h"
#include "editors/Wegpunkteditor.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"
#include "shell/Kontextmenue.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// ---- Rechenhilfen der Karte ----

TEST(Kartenrechnung, MassstabNimmtDieGroessteRundeLaenge) {
    const struct {
        double Max, Erwartet;
    } Faelle[] = {{1, 1},       {1.9, 1},     {2, 2},       {4.99, 2},  {5, 5},
                  {9.99, 5},    {10, 10},     {149, 100},   {380, 200}, {999, 500},
                  {1000, 1000}, {7300, 5000}, {2.5e6, 2e6}, {0.3, 0.2}, {0, 0}};
    for (const auto& f : Faelle)
        EXPECT_DOUBLE_EQ(TKARTE::Massstablaenge(f.Max), f.Erwartet) << f.Max;
}

TEST(Kartenrechnung, NetzabstandFolgtDemZoom) {
    // Grad je Bildpunkt → Abstand, der mindestens 90 Bildpunkte ergibt.
    const struct {
        double GradJePunkt, Erwartet;
    } Faelle[] = {{1.0, 30},    {0.2, 30},    {0.1, 10},      {0.05, 5},      {0.011, 1},
                  {0.005, 0.5}, {0.001, 0.1}, {0.0005, 0.05}, {0.0001, 0.01}, {1e-5, 0.001}};
    for (const auto& f : Faelle)
        EXPECT_NEAR(TKARTE::Netzabstand(f.GradJePunkt, 90), f.Erwartet, f.Erwartet * 1e-9)
            << f.GradJePunkt;
}

TEST(Kartenrechnung, KoordinatentextMitHimmelsrichtung) {
    EXPECT_EQ(TKARTE::Koordinatentext(47.421234, 10.984561),
              QString::fromUtf8("47,42123° N  10,98456° O"));
    EXPECT_EQ(TKARTE::Koordinatentext(-33.9, -70.65),
              QString::fromUtf8("33,90000° S  70,65000° W"));
}

// ---- Die Seite im Hauptfenster ----

// Zwei Tracks nebeneinander, drei Wegpunkte dazwischen; so weit auseinander,
// dass jeder Klick genau eines trifft.
const char* const Testdatei = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="Test" xmlns="http://www.topografix.com/GPX/1/1">
<wpt lat="47.45" lon="11.05"><name>Hütte</name></wpt>
<wpt lat="47.42" lon="11.05"><name>See</name></wpt>
<wpt lat="47.38" lon="11.05"><name>Gipfel</name></wpt>
<trk><name>Hinweg</name><trkseg>
<trkpt lat="47.40" lon="11.00"/><trkpt lat="47.41" lon="11.00"/><trkpt lat="47.42" lon="11.00"/>
<trkpt lat="47.43" lon="11.00"/><trkpt lat="47.44" lon="11.00"/>
</trkseg></trk>
<trk><name>Rückweg</name><trkseg>
<trkpt lat="47.40" lon="11.10"/><trkpt lat="47.41" lon="11.10"/><trkpt lat="47.42" lon="11.10"/>
<trkpt lat="47.43" lon="11.10"/>
</trkseg></trk>
</gpx>
)";

bool Gleich(QRgb a, const QColor& b) {
    return (a & 0xFFFFFF) == (b.rgb() & 0xFFFFFF);
}

class Kartenseite : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(std::filesystem::path(EinstellungsdateiPfad()).parent_path());
        ErstenStartVermerken(Programm::Titel);
        f = std::make_unique<TfrmMain>(std::vector<std::string>{}, D);
        f->resize(900, 650);
        QApplication::processEvents();
    }
    void TearDown() override {
        if (f) f->close();
    }
    void Laden() {
        const std::string Datei = Ordner / "tour.gpx";
        std::ofstream(Datei) << Testdatei;
        D.Auswahlen.push_back({{Datei}, 1});
        f->mnuTrackLaden->trigger();
        ASSERT_EQ(f->Ablauf().AnzahlTracks, 2);
    }
    void Seite(int i) {
        f->Seiten->setCurrentIndex(i);
        QApplication::processEvents();
    }
    TKARTE& K() { return *f->Karte; }
    QImage Bild() { return K().grab().toImage(); }
    QPoint Trackpunkt(std::size_t i) { return K().Bildpunkt(K().Daten().Trackpunkt(i)).toPoint(); }
    QPoint Wegpunkt(std::size_t i) { return K().Bildpunkt(K().Daten().Wegpunkt(i)).toPoint(); }
    // Zwischen dem Wegpunkt "See" und dem zweiten Track: kein Track, kein
    // Wegpunkt, keine Netzlinie, keine Schrift.
    QPoint Leerstelle() { return (Wegpunkt(1) + Trackpunkt(7)) / 2 + QPoint(0, 10); }
    void Klicken(QPoint p) {
        QTest::mouseClick(&K(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    SKRIPT_DIALOGE D;
    TEMPORDNER Ordner;
    std::unique_ptr<TfrmMain> f;
};

TEST_F(Kartenseite, VierteSeiteNachDemHoehendiagramm) {
    ASSERT_EQ(f->Seiten->count(), 4);
    EXPECT_EQ(f->Seiten->tabText(2), QString::fromUtf8("Höhendiagra&mm"));
    EXPECT_EQ(f->Seiten->tabText(3), "&Karte");
    EXPECT_EQ(f->RahmenKarte->title(), " Karte ");
    EXPECT_EQ(K().parentWidget(), f->RahmenKarte);
    // Vorgabe: kein Hintergrund aus dem Netz.
    EXPECT_FALSE(K().HintergrundAn());
    EXPECT_EQ(f->mnuKartenhintergrund->text(), "Kartenhintergrund");
    Laden();
    EXPECT_EQ(f->RahmenKarte->title(), " Karte - tour.gpx ");
    // Der Zugriffsbuchstabe wählt die Seite.
    QTest::keyClick(f.get(), Qt::Key_K, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(f->Seiten->currentIndex(), 3);
    EXPECT_TRUE(f->Kartenposition->isVisible());
    Seite(0);
    EXPECT_FALSE(f->Kartenposition->isVisible());
    // Auf die Karte fallen gelassen: eine Trackdatei, wie auf Tracks und Diagramm.
    Seite(3);
    std::filesystem::copy_file(Ordner / "tour.gpx", Ordner / "zwei.gpx");
    f->DateienFallenLassen({Ordner / "zwei.gpx"});
    EXPECT_EQ(f->Statustext(0), "Datei: zwei.gpx");
    EXPECT_EQ(f->RahmenKarte->title(), " Karte - zwei.gpx ");
}

TEST_F(Kartenseite, ZeigtTracksUndWegpunkteUndPasstSieEin) {
    Laden();
    Seite(3);
    const KARTENDATEN& d = K().Daten();
    ASSERT_EQ(d.AnzahlTracks(), 2);
    ASSERT_EQ(d.AnzahlWegpunkte(), 3u);
    EXPECT_NEAR(d.Trackpunkt(5).x, MercatorAusGrad(47.40, 11.10).x, 1e-12);
    // Nach dem Laden ist alles in der Sicht, nahe am Rand des Widgets.
    const MERCATORRECHTECK u = d.Umfang();
    const QRect Feld = K().rect();
    const QPointF a = K().Bildpunkt({u.Links, u.Oben}), b = K().Bildpunkt({u.Rechts, u.Unten});
    EXPECT_TRUE(Feld.contains(a.toPoint()) && Feld.contains(b.toPoint()));
    EXPECT_GT(std::max((b.x() - a.x()) / Feld.width(), (b.y() - a.y()) / Feld.height()), 0.5);
    // Startmarke des zweiten Tracks in seiner Farbe, ein Wegpunkt gelb; der
    // erste Trackpunkt ist die aktuelle Zeile der Tabelle und daher markiert.
    const QImage i = Bild();
    EXPECT_TRUE(Gleich(i.pixel(Trackpunkt(5)), TKARTE::Trackfarbe(1)));
    EXPECT_TRUE(Gleich(i.pixel(Wegpunkt(1)), QColor(255, 215, 0)));
    EXPECT_TRUE(Gleich(i.pixel(Trackpunkt(0)), TKARTE::Markierfarbe));
    // Wegzoomen, dann "Alles zeigen": wieder dieselbe Sicht.
    const KARTENSICHT Vorher = K().Sicht();
    QTest::keyClick(&K(), Qt::Key_Minus);
    QTest::keyClick(&K(), Qt::Key_Left);
    EXPECT_NE(K().Sicht().Zoom, Vorher.Zoom);
    K().mnuAllesZeigen->trigger();
    EXPECT_DOUBLE_EQ(K().Sicht().Zoom, Vorher.Zoom);
    EXPECT_DOUBLE_EQ(K().Sicht().Mitte.x, Vorher.Mitte.x);
    EXPECT_DOUBLE_EQ(K().Sicht().Mitte.y, Vorher.Mitte.y);
    // Ein Wechsel der Seiten ohne Änderung behält die Sicht.
    QTest::keyClick(&K(), Qt::Key_Plus);
    const double Zoom = K().Sicht().Zoom;
    Seite(0);
    Seite(3);
    EXPECT_DOUBLE_EQ(K().Sicht().Zoom, Zoom);
}

TEST_F(Kartenseite, MarkierteZeilenLeuchtenAufDerKarte) {
    Laden();
    Seite(1); // die Wegpunkte kommen in ihre Tabelle
    StringGrid& w = *f->StringGrid_Wegpunkte;
    ASSERT_EQ(w.RowCount(), 4);
    w.SetSelection({1, 2, 3, 3});
    StringGrid& t = *f->StringGrid_Trackpunkte;
    t.SetSelection({1, 3, 2, 7}); // Punkte 2 bis 6, über die Grenze der Tracks
    Seite(3);
    const KARTENMARKIERUNG& m = K().Markierung();
    EXPECT_EQ(m.TrackVon, 2u);
    EXPECT_EQ(m.TrackBis, 7u);
    EXPECT_EQ(m.Wegpunkte, (std::vector<std::size_t>{1, 2}));
    const QImage i = Bild();
    for (std::size_t p : {2, 4, 5, 6})
        EXPECT_TRUE(Gleich(i.pixel(Trackpunkt(p)), TKARTE::Markierfarbe)) << p;
    EXPECT_FALSE(Gleich(i.pixel(Trackpunkt(7)), TKARTE::Markierfarbe));
    EXPECT_TRUE(Gleich(i.pixel(Wegpunkt(2)), TKARTE::Markierfarbe));
    EXPECT_FALSE(Gleich(i.pixel(Wegpunkt(0)), TKARTE::Markierfarbe));
    // Keine Linie vom Ende des ersten zum Anfang des zweiten Tracks: auf einem
    // Viertel des Wegs von Punkt 4 zu 5 nur Blatt.
    const QPoint Dazwischen = (Trackpunkt(4) * 3 + Trackpunkt(5)) / 4;
    EXPECT_FALSE(Gleich(i.pixel(Dazwischen), TKARTE::Markierfarbe));
}

// Beginnt mit Punkt 2 ein zweites Segment des ersten Tracks, bleibt
// zwischen Punkt 1 und 2 eine Lücke: in der Linie des Tracks und in der
// Markierung darüber. Die Startmarke bleibt am Anfang des Tracks.
TEST_F(Kartenseite, SegmentlueckeBleibtAufDerKarteFrei) {
    Laden();
    Seite(3);
    ABLAUF& A = f->Ablauf();
    auto Mitte = [this](std::size_t a, std::size_t b) {
        return (Trackpunkt(a) + Trackpunkt(b)) / 2;
    };
    const QColor Farbe = TKARTE::Trackfarbe(0);
    QImage i = Bild();
    ASSERT_TRUE(Gleich(i.pixel(Mitte(1, 2)), Farbe)); // ohne Segmente: eine Linie
    A.Trackpunkte.Tracktabelle[0].Segmentanfaenge = {2};
    K().DatenSetzen(A.Trackpunkte, A.AnzahlTracks, A.Wegpunkte, A.AnzahlWegpunkte);
    K().MarkierungSetzen({}, A.Trackpunkte, A.AnzahlTracks);
    i = Bild();
    EXPECT_FALSE(Gleich(i.pixel(Mitte(1, 2)), Farbe));
    EXPECT_TRUE(Gleich(i.pixel(Mitte(0, 1)), Farbe));
    EXPECT_TRUE(Gleich(i.pixel(Mitte(2, 3)), Farbe));
    EXPECT_TRUE(Gleich(i.pixel(Trackpunkt(0)), Farbe)); // Startmarke
    // Die Markierung der Punkte 0 bis 4 überspringt die Lücke ebenso.
    K().MarkierungSetzen({0, 5, {}}, A.Trackpunkte, A.AnzahlTracks);
    i = Bild();
    EXPECT_FALSE(Gleich(i.pixel(Mitte(1, 2)), TKARTE::Markierfarbe));
    EXPECT_FALSE(Gleich(i.pixel(Mitte(1, 2)), Farbe));
    EXPECT_TRUE(Gleich(i.pixel(Mitte(0, 1)), TKARTE::Markierfarbe));
    EXPECT_TRUE(Gleich(i.pixel(Mitte(3, 4)), TKARTE::Markierfarbe));
}

TEST_F(Kartenseite, KlickMarkiertDieZeileInIhrerTabelle) {
    Laden();
    Seite(1);
    StringGrid& w = *f->StringGrid_Wegpunkte;
    // Eine unvollständige Zeile vorne: der erste Wegpunkt der Liste steht
    // dann in Zeile 2, die Zeilen zählen weiter.
    f->Wegpunkteditor->Verlauf.ZelleSetzen(WP::Breite, 1, "");
    Seite(3);
    ASSERT_EQ(K().Daten().AnzahlWegpunkte(), 2u);
    StringGrid& t = *f->StringGrid_Trackpunkte;
    const std::uint64_t Stand[2] = {t.Aenderungsstand(), w.Aenderungsstand()};

    Klicken(Trackpunkt(7) + QPoint(3, -2));
    EXPECT_EQ(t.Row(), 8);
    EXPECT_EQ(t.Selection().Top, 8);
    EXPECT_EQ(t.Selection().Bottom, 8);
    EXPECT_EQ(t.Selection().Right, t.ColCount() - 1);
    EXPECT_EQ(f->statusBar()->currentMessage(), "Trackpunkt 8 (Track 2)");
    EXPECT_EQ(K().Markierung().TrackVon, 7u);

    Klicken(Wegpunkt(1));
    EXPECT_EQ(w.Row(), 3);
    EXPECT_EQ(w.Selection().Top, 3);
    EXPECT_EQ(w.Cell(WP::Name, 3), "Gipfel");
    EXPECT_EQ(f->statusBar()->currentMessage(), "Wegpunkt Gipfel");
    EXPECT_EQ(K().Markierung().Wegpunkte, std::vector<std::size_t>{1});

    // Ins Leere: nichts wird markiert, nichts gemeldet.
    f->statusBar()->clearMessage();
    Klicken(QPoint(K().width() - 5, 5));
    EXPECT_EQ(t.Row(), 8);
    EXPECT_EQ(w.Row(), 3);
    EXPECT_TRUE(f->statusBar()->currentMessage().isEmpty());
    // Markieren ändert keine Zelle.
    EXPECT_EQ(t.Aenderungsstand(), Stand[0]);
    EXPECT_EQ(w.Aenderungsstand(), Stand[1]);
    // Auf der Trackseite steht die Zeile in der Ansicht.
    Seite(0);
    const QRect Zeile = t.visualRect(t.model()->index(7, 1));
    EXPECT_TRUE(t.viewport()->rect().contains(Zeile.center()));
}

TEST_F(Kartenseite, KlickInEinerLangenTabelleRolltZurZeile) {
    // 2000 Punkte auf einer Linie: ein Klick auf den letzten rollt die Tabelle.
    const std::string Datei = Ordner / "lang.gpx";
    {
        std::ofstream g(Datei);
        g << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" "
             "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
        for (int i = 0; i < 2000; ++i)
            g << "<trkpt lat=\"" << 47 + i * 1e-4 << "\" lon=\"11\"/>\n";
        g << "</trkseg></trk></gpx>\n";
    }
    D.Auswahlen.push_back({{Datei}, 1});
    f->mnuTrackLaden->trigger();
    Seite(3);
    Klicken(Trackpunkt(1999));
    StringGrid& t = *f->StringGrid_Trackpunkte;
    EXPECT_EQ(t.Row(), 2000);
    EXPECT_GT(t.TopRow(), 1500);
}

TEST_F(Kartenseite, KarteFolgtBearbeitenUndRueckgaengig) {
    Laden();
    Seite(3);
    const MERCATOR Alt = K().Daten().Trackpunkt(2);
    Seite(0);
    TRACKPUNKTEDITOR& e = *f->Trackpunkteditor;
    e.Verlauf.ZelleSetzen(TP::Breite, 3, "47,3");
    Seite(3);
    EXPECT_NEAR(K().Daten().Trackpunkt(2).y, MercatorAusGrad(47.3, 11).y, 1e-12);
    // Die Sicht bleibt, wie der Benutzer sie hatte: nur nach dem Laden passt sie sich ein.
    Seite(0);
    e.Verlauf.Rueckgaengig();
    Seite(3);
    EXPECT_DOUBLE_EQ(K().Daten().Trackpunkt(2).y, Alt.y);
    // Ein neuer Wegpunkt in der Tabelle erscheint auch.
    Seite(1);
    WEGPUNKTEDITOR& w = *f->Wegpunkteditor;
    const int Zeile = f->StringGrid_Wegpunkte->RowCount();
    w.Verlauf.ZeilenEingefuegt(Zeile, 1);
    f->StringGrid_Wegpunkte->SetRowCount(Zeile + 1);
    w.Verlauf.ZelleSetzen(WP::Name, Zeile, "Neu");
    w.Verlauf.ZelleSetzen(WP::Breite, Zeile, "47,5");
    w.Verlauf.ZelleSetzen(WP::Laenge, Zeile, "11,2");
    Seite(3);
    ASSERT_EQ(K().Daten().AnzahlWegpunkte(), 4u);
    EXPECT_NEAR(K().Daten().Wegpunkt(3).x, MercatorAusGrad(47.5, 11.2).x, 1e-12);
}

TEST_F(Kartenseite, MausUndTastenBewegenDieSicht) {
    Laden();
    Seite(3);
    // Das Mausrad zoomt um den Zeiger: der Ort unter ihm bleibt.
    const QPointF Zeiger(200, 150);
    const KARTENSICHT Vorher = K().Sicht();
    const MERCATOR Ort = Vorher.MercatorAusBildpunkt({Zeiger.x(), Zeiger.y()});
    QWheelEvent Rad(Zeiger, K().mapToGlobal(Zeiger), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
    QApplication::sendEvent(&K(), &Rad);
    EXPECT_NEAR(K().Sicht().Zoom, Vorher.Zoom + 0.5, 1e-9);
    const BILDPUNKT Danach = K().Sicht().BildpunktAusMercator(Ort);
    EXPECT_NEAR(Danach.x, Zeiger.x(), 1e-6);
    EXPECT_NEAR(Danach.y, Zeiger.y(), 1e-6);
    // Ziehen verschiebt die Karte mit der Maus und markiert nichts.
    StringGrid& t = *f->StringGrid_Trackpunkte;
    const int Zeile = t.Row();
    const QPoint Start = Trackpunkt(7);
    const MERCATOR Unter = K().Sicht().MercatorAusBildpunkt({double(Start.x()), double(Start.y())});
    QTest::mousePress(&K(), Qt::LeftButton, {}, Start);
    QMouseEvent Zug(QEvent::MouseMove, Start + QPoint(60, 40),
                    K().mapToGlobal(Start + QPoint(60, 40)), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&K(), &Zug);
    QTest::mouseRelease(&K(), Qt::LeftButton, {}, Start + QPoint(60, 40));
    const BILDPUNKT Jetzt = K().Sicht().BildpunktAusMercator(Unter);
    EXPECT_NEAR(Jetzt.x, Start.x() + 60, 1e-6);
    EXPECT_NEAR(Jetzt.y, Start.y() + 40, 1e-6);
    EXPECT_EQ(t.Row(), Zeile);
    // Pfeiltasten schieben um ein Viertel, + und − zoomen um die Mitte.
    const KARTENSICHT s = K().Sicht();
    QTest::keyClick(&K(), Qt::Key_Right);
    EXPECT_NEAR(K().Sicht().BildpunktAusMercator(s.Mitte).x, K().width() / 2.0 - K().width() / 4.0,
                1e-6);
    const MERCATOR m = K().Sicht().Mitte;
    QTest::keyClick(&K(), Qt::Key_Plus);
    EXPECT_NEAR(K().Sicht().Zoom, s.Zoom + 1, 1e-9);
    EXPECT_NEAR(K().Sicht().Mitte.x, m.x, 1e-12);
    QTest::keyClick(&K(), Qt::Key_Minus);
    EXPECT_NEAR(K().Sicht().Zoom, s.Zoom, 1e-9);
}

TEST_F(Kartenseite, KoordinatenUnterDemZeigerInDerStatuszeile) {
    Laden();
    Seite(3);
    const QPoint p(321, 123);
    QMouseEvent Bewegung(QEvent::MouseMove, p, K().mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    QApplication::sendEvent(&K(), &Bewegung);
    double Breite, Laenge;
    GradAusMercator(K().Sicht().MercatorAusBildpunkt({double(p.x()), double(p.y())}), Breite,
                    Laenge);
    EXPECT_EQ(f->Kartenposition->text(), TKARTE::Koordinatentext(Breite, Laenge));
    EXPECT_TRUE(f->Kartenposition->text().contains(QString::fromUtf8("° N  11,0")));
    EXPECT_TRUE(f->Kartenposition->isVisible());
    // Die vier Felder der Datei bleiben, wie sie waren.
    EXPECT_EQ(f->Statustext(0), "Datei: tour.gpx");
    EXPECT_EQ(f->Statustext(1), "Tracks: 2");
    EXPECT_EQ(f->Statustext(2), "Trackpunkte insg.: 9");
    EXPECT_EQ(f->Statustext(3), "Wegpunkte: 3");
}

TEST_F(Kartenseite, KarteKopierenLegtDieSichtInDieZwischenablage) {
    Laden();
    Seite(3);
    const QList<QAction*> Eintraege = K().Kontextmenue->actions();
    ASSERT_EQ(Eintraege.size(), 2);
    EXPECT_EQ(Eintraege[0]->text(), "Alles zeigen");
    EXPECT_EQ(Eintraege[1]->text(), "Karte kopieren");
    QApplication::clipboard()->clear();
    K().mnuKarteKopieren->trigger();
    const QImage k = QApplication::clipboard()->image();
    ASSERT_FALSE(k.isNull());
    EXPECT_EQ(k.size(), K().size());
    EXPECT_EQ(k.convertToFormat(QImage::Format_RGB32),
              Bild().convertToFormat(QImage::Format_RGB32));
}

// ---- Kacheln von einem Server im Test ----

const QColor Kachelfarbe(30, 90, 160);

// Beantwortet jede Anfrage mit einer einfarbigen PNG-Kachel oder, wenn
// Fehler gesetzt ist, mit HTTP 500; mit Riesig ist die Kachel ein kleines PNG
// von 5600 × 5600 Punkten (ausgepackt 120 MB).
class KACHELSERVER : public QObject {
public:
    bool Fehler = false;
    bool Riesig = false;
    int Anfragen = 0;
    KACHELSERVER() {
        EXPECT_TRUE(Server.listen(QHostAddress::LocalHost, 0));
        connect(&Server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = Server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { Lesen(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        QImage Bild(256, 256, QImage::Format_RGB32);
        Bild.fill(Kachelfarbe);
        QBuffer b(&Png);
        b.open(QIODevice::WriteOnly);
        Bild.save(&b, "PNG");
        QImage Gross(5600, 5600, QImage::Format_Mono);
        Gross.fill(0);
        QBuffer g(&GrossesPng);
        g.open(QIODevice::WriteOnly);
        Gross.save(&g, "PNG");
    }
    QString Vorlage() const {
        return QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(Server.serverPort());
    }

private:
    void Lesen(QTcpSocket* s) {
        QByteArray& Puffer = Eingang[s];
        Puffer += s->readAll();
        for (qsizetype Ende; (Ende = Puffer.indexOf("\r\n\r\n")) >= 0;) {
            Puffer.remove(0, Ende + 4);
            ++Anfragen;
            const QByteArray Inhalt = Fehler ? QByteArray("kaputt") : Riesig ? GrossesPng : Png;
            s->write(QByteArray(Fehler ? "HTTP/1.1 500 Internal Server Error\r\n"
                                       : "HTTP/1.1 200 OK\r\n") +
                     "Content-Type: " + (Fehler ? "text/plain" : "image/png") +
                     "\r\nContent-Length: " + QByteArray::number(Inhalt.size()) +
                     "\r\nCache-Control: max-age=86400\r\n\r\n" + Inhalt);
        }
    }
    QTcpServer Server;
    QByteArray Png, GrossesPng;
    QHash<QTcpSocket*, QByteArray> Eingang;
};

TEST_F(Kartenseite, KachelnLiegenUnterDenTracksMitZuschreibung) {
    KACHELSERVER Server;
    Laden();
    Seite(3);
    const QPoint Leer = Leerstelle();
    EXPECT_FALSE(Gleich(Bild().pixel(Leer), Kachelfarbe));
    K().HintergrundSetzen(true, Server.Vorlage(), QString::fromStdString(Ordner / "cache"));
    ASSERT_TRUE(K().HintergrundAn());
    QImage i = Bild();
    for (int n = 0; n < 100 && !Gleich(i.pixel(Leer), Kachelfarbe); ++n) {
        QTest::qWait(50);
        i = Bild();
    }
    ASSERT_TRUE(Gleich(i.pixel(Leer), Kachelfarbe));
    EXPECT_GT(Server.Anfragen, 0);
    // Die Tracks liegen über den Kacheln.
    EXPECT_TRUE(Gleich(i.pixel(Trackpunkt(5)), TKARTE::Trackfarbe(1)));
    // Rechts unten die Zuschreibung: dunkle Schrift auf hellem Grund.
    int Dunkel = 0, Hell = 0;
    for (int y = i.height() - 18; y < i.height(); ++y)
        for (int x = i.width() - 160; x < i.width(); ++x) {
            const QColor c = i.pixelColor(x, y);
            Dunkel += c.lightness() < 100;
            Hell += c.lightness() > 220;
        }
    EXPECT_GT(Dunkel, 40);
    EXPECT_GT(Hell, 400);
    EXPECT_TRUE(f->statusBar()->currentMessage().isEmpty());
    // Abgeschaltet: wieder das Blatt, ohne Zuschreibung.
    f->KartenhintergrundAnwenden({});
    EXPECT_FALSE(K().HintergrundAn());
    EXPECT_FALSE(Gleich(Bild().pixel(Leer), Kachelfarbe));
}

TEST_F(Kartenseite, FehlerDesServersLassenDasBlattUndSagenWarum) {
    KACHELSERVER Server;
    Server.Fehler = true;
    Laden();
    Seite(3);
    const QPoint Leer = Leerstelle();
    const QRgb Blatt = Bild().pixel(Leer);
    K().HintergrundSetzen(true, Server.Vorlage(), QString::fromStdString(Ordner / "cache"));
    for (int n = 0; n < 100 && f->statusBar()->currentMessage().isEmpty(); ++n)
        QTest::qWait(50);
    EXPECT_FALSE(f->statusBar()->currentMessage().isEmpty());
    EXPECT_GT(Server.Anfragen, 0);
    EXPECT_EQ(Bild().pixel(Leer), Blatt);
    // Antwortet der Server wieder, kommen mit der nächsten Kachel (neue
    // Zoomstufe: fehlgeschlagene bleiben eine Weile gesperrt) Bild und eine
    // leere Statuszeile.
    Server.Fehler = false;
    QTest::keyClick(&K(), Qt::Key_Plus);
    for (int n = 0; n < 100 && !Gleich(Bild().pixel(Leer), Kachelfarbe); ++n)
        QTest::qWait(50);
    EXPECT_TRUE(Gleich(Bild().pixel(Leer), Kachelfarbe));
    EXPECT_TRUE(f->statusBar()->currentMessage().isEmpty());
    // Beim Verlassen der Seite geht eine Meldung mit.
    emit K().Hinweis("Kartenhintergrund nicht erreichbar");
    EXPECT_EQ(f->statusBar()->currentMessage(), "Kartenhintergrund nicht erreichbar");
    Seite(0);
    EXPECT_TRUE(f->statusBar()->currentMessage().isEmpty());
}

// Ein feindlicher Server: die Karte bleibt beim Blatt, die Statuszeile sagt
// warum, und das Programm läuft weiter.
TEST_F(Kartenseite, ZuGrosseKachelnLassenDasBlattUndSagenWarum) {
    KACHELSERVER Server;
    Server.Riesig = true;
    Laden();
    Seite(3);
    const QPoint Leer = Leerstelle();
    const QRgb Blatt = Bild().pixel(Leer);
    K().HintergrundSetzen(true, Server.Vorlage(), QString::fromStdString(Ordner / "cache"));
    for (int n = 0; n < 100 && f->statusBar()->currentMessage().isEmpty(); ++n)
        QTest::qWait(50);
    EXPECT_EQ(f->statusBar()->currentMessage(),
              QString::fromUtf8("Kartenhintergrund: der Kachelserver liefert zu große Kacheln "
                                "(5600 × 5600 Punkte, höchstens 2048 × 2048)"));
    EXPECT_GT(Server.Anfragen, 0);
    EXPECT_EQ(Bild().pixel(Leer), Blatt);
    // Zoomen fragt neue Kacheln an: auch sie bleiben aus, die Meldung steht.
    const int Vorher = Server.Anfragen;
    QTest::keyClick(&K(), Qt::Key_Plus);
    for (int n = 0; n < 100 && Server.Anfragen == Vorher; ++n)
        QTest::qWait(50);
    QTest::qWait(200);
    EXPECT_GT(Server.Anfragen, Vorher);
    EXPECT_EQ(Bild().pixel(Leer), Blatt);
    EXPECT_TRUE(f->statusBar()->currentMessage().contains(QString::fromUtf8("zu große Kacheln")));
}

TEST_F(Kartenseite, EinstellungKartenhintergrundSchaltetDieKachelnEin) {
    KACHELSERVER Server;
    // Der Plattencache der Einstellung liegt im Cache-Ordner des Benutzers:
    // hier auf Zeit.
    const bool CacheGesetzt = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    const QByteArray Cache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(Ordner / "xdg-cache"));
    Laden();
    Seite(3);
    const QPoint Leer = Leerstelle();
    bool Gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfrmKartenhintergrund*>(QApplication::activeModalWidget());
        if (d == nullptr) return;
        Gesehen = true;
        EXPECT_FALSE(d->chkAn->isChecked()); // Vorgabe aus
        d->chkAn->setChecked(true);
        d->edtVorlage->setText(Server.Vorlage());
        d->Knoepfe->button(QDialogButtonBox::Ok)->click();
    });
    f->mnuKartenhintergrund->trigger();
    ASSERT_TRUE(Gesehen);
    EXPECT_TRUE(K().HintergrundAn());
    for (int n = 0; n < 100 && !Gleich(Bild().pixel(Leer), Kachelfarbe); ++n)
        QTest::qWait(50);
    EXPECT_TRUE(Gleich(Bild().pixel(Leer), Kachelfarbe));
    // Beim nächsten Start gilt die Einstellung.
    {
        SKRIPT_DIALOGE D2;
        TfrmMain g({}, D2);
        EXPECT_TRUE(g.Karte->HintergrundAn());
        g.KartenhintergrundAnwenden({});
        EXPECT_FALSE(g.Karte->HintergrundAn());
        g.close();
    }
    if (CacheGesetzt) {
        qputenv("XDG_CACHE_HOME", Cache);
    } else {
        qunsetenv("XDG_CACHE_HOME");
    }
}

} // namespace
