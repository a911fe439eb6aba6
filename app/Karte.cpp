/*
 * A QWidget that draws tracks, waypoints, a marked range, a degree grid, a scale bar and,
 * optionally, map tiles, using the view held in Blick. DatenSetzen hands the data to Karte, and
 * MarkierungSetzen builds MarkierteLinien from a slice of the track points. paintEvent first syncs
 * Blick with the widget size, then paints in a fixed order: sheet and grid, tiles, tracks,
 * marking, waypoints, scale, attribution. Mouse and keyboard zoom or pan Blick and request a
 * repaint. A click without dragging emits Getroffen, and every mouse move emits PositionGeaendert.
 * AllesZeigen is postponed through EinpassenOffen until the widget has a size.
 */
#include "app/Karte.h"

#include "core/Segmente.h"

#include "app/Kacheln.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// Blattfarbe fills the whole widget before the grid. It stays visible wherever tiles are off or
// not yet loaded.
const QColor Blattfarbe(246, 243, 234);
const QColor Netzfarbe(200, 198, 190);
const QColor Netzschrift(110, 110, 105);
// Gut unterscheidbare Farben, die auch auf Kartenkacheln hervortreten.
const QColor Palette[] = {QColor(214, 39, 40),  QColor(31, 119, 180), QColor(44, 160, 44),
                          QColor(148, 52, 190), QColor(255, 127, 14), QColor(23, 160, 180),
                          QColor(140, 86, 75),  QColor(210, 60, 160)};
// Trackfarbe cycles through the palette modulo this count.
constexpr int Paletten = int(std::size(Palette));
// Abstand der Netzlinien mindestens, Länge des Maßstabs höchstens (Bildpunkte).
constexpr double NetzMin = 90, MassstabMax = 120;
// Ab so vielen markierten Punkten nur noch die Linie, keine einzelnen Marken.
constexpr std::size_t MarkenMax = 5000;
// Ab so vielen Wegpunkten in der Sicht keine Namen mehr.
constexpr int NamenMax = 400;
// Ein Klick: Maus höchstens so weit bewegt; Trefferradius.
constexpr int KlickWeg = 4;
// Both values are in pixels. The hit radius goes to Karte.Treffen.
constexpr double Trefferradius = 6;
constexpr double RadSchritt = 0.5; // Zoomstufen je Raste des Mausrads

QPointF Q(BILDPUNKT b) {
    return {b.x, b.y};
}

// QPainter glättet einen breiten Linienzug als eine Fläche: in Stücken von
// 64 Punkten gezeichnet ist eine lange Linie ein Vielfaches schneller.
constexpr std::size_t Linienstueck = 64;
// Pieces share one point: each call draws up to 65 points starting at a, so one piece ends where
// the next starts. With 130 points the pieces are 0–64, 64–128 and 128–129. Lists with fewer than
// two points draw nothing. Linie is a buffer the caller reuses across calls.
void LinieZeichnen(QPainter& p, std::vector<QPointF>& Linie, const std::vector<BILDPUNKT>& l) {
    Linie.resize(l.size());
    std::transform(l.begin(), l.end(), Linie.begin(), Q);
    for (std::size_t a = 0; a + 1 < Linie.size(); a += Linienstueck)
        p.drawPolyline(Linie.data() + a, int(std::min(Linienstueck + 1, Linie.size() - a)));
}

// Liegt a (auch NaN: Punkte außerhalb der Erde) im Feld?
bool ImFeld(const QRectF& Feld, QPointF a) {
    return std::isfinite(a.x()) && std::isfinite(a.y()) && Feld.contains(a);
}

// Text einer Gradzahl mit so vielen Nachkommastellen, wie der Netzabstand braucht.
QString Gradtext(double Wert, int Dezimalen) {
    return QString::fromStdString(ZahlZuTextFest(std::abs(Wert), 15, Dezimalen));
}

// Returns the fewest decimals, at most 8, at which Abstand is whole within 1e-9. For example, 30
// gives 0, 0.5 gives 1 and 0.05 gives 2.
int Dezimalen(double Abstand) {
    int d = 0;
    while (d < 8 &&
           std::abs(Abstand * std::pow(10, d) - std::round(Abstand * std::pow(10, d))) > 1e-9)
        ++d;
    return d;
}

// Schrift mit hellem Rand: lesbar auf Linien und Kacheln.
void SchriftMitRand(QPainter& p, QPointF Ort, const QString& Text, const QColor& Farbe) {
    // A 3-pixel translucent white stroke around the glyph outlines comes first. The same path is
    // then filled in Farbe, so the fill sits on top of the halo.
    QPainterPath Pfad;
    Pfad.addText(Ort, p.font(), Text);
    p.setPen(QPen(QColor(255, 255, 255, 220), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Pfad);
    p.setPen(Qt::NoPen);
    p.setBrush(Farbe);
    p.drawPath(Pfad);
}

void Marke(QPainter& p, QPointF Ort, double Radius, const QColor& Fuellung) {
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Fuellung);
    p.drawEllipse(Ort, Radius, Radius);
}
} // namespace

// Markierfarbe is used for the marked line, its point marks and the marked waypoint diamonds.
const QColor TKARTE::Markierfarbe(255, 0, 255);
const char* const TKARTE::Zuschreibung = "© OpenStreetMap-Mitwirkende";

// The double modulo keeps negative numbers in range: with 8 colours, −1 gives ((−1 % 8) + 8) % 8 =
// 7.
QColor TKARTE::Trackfarbe(int Track) {
    return Palette[((Track % Paletten) + Paletten) % Paletten];
}

// StrongFocus lets the arrow and zoom keys arrive. Mouse tracking delivers moves without a pressed
// button, so PositionGeaendert always follows the cursor.
TKARTE::TKARTE(QWidget* Eltern) : QWidget(Eltern) {
    setObjectName("Karte");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(120, 100);
    setCursor(Qt::OpenHandCursor);
    Kontextmenue = new QMenu(this);
    mnuAllesZeigen = Kontextmenue->addAction("Alles zeigen");
    mnuKarteKopieren = Kontextmenue->addAction("Karte kopieren");
    connect(mnuAllesZeigen, &QAction::triggered, this, &TKARTE::AllesZeigen);
    connect(mnuKarteKopieren, &QAction::triggered, this, &TKARTE::KarteKopieren);
}

TKARTE::~TKARTE() = default;

// ---- Daten ----

void TKARTE::DatenSetzen(const TRACKPUNKTLISTE& Punkte, std::int32_t AnzahlTracks,
                         const WEGPUNKTLISTE& Liste, std::int32_t AnzahlWegpunkte) {
    // Names are converted from Windows-1252 to UTF-8 once here rather than on every paint. n
    // treats a negative count as 0 and never exceeds Liste.size().
    Karte.Setzen(Punkte, AnzahlTracks, Liste, AnzahlWegpunkte);
    const std::size_t n =
        std::min(std::size_t(std::max<std::int32_t>(AnzahlWegpunkte, 0)), Liste.size());
    Wegpunktnamen.clear();
    Wegpunktnamen.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        Wegpunktnamen.push_back(QString::fromStdString(Win1252ZuUtf8(Liste[i].Name)));
    // The old marking is cleared, so a later MarkierungSetzen with the same value is not skipped
    // by its equality check.
    Markiert = {};
    MarkierteLinien.Leeren();
    update();
}

void TKARTE::AllesZeigen() {
    // Without a size the fit is postponed, and resizeEvent and paintEvent retry it through
    // EinpassenOffen.
    if (width() <= 0 || height() <= 0 || Blick.Breite <= 0) {
        EinpassenOffen = true;
        return;
    }
    EinpassenOffen = false;
    const MERCATORRECHTECK r = Karte.Umfang();
    // Without data the view stays as it is.
    if (r.Leer()) return;
    // Rand für Namen, Maßstab und Zuschreibung.
    Blick.Einpassen(r, 48);
    update();
}

void TKARTE::KarteKopieren() {
    QApplication::clipboard()->setImage(grab().toImage());
}

void TKARTE::MarkierungSetzen(const KARTENMARKIERUNG& m, const TRACKPUNKTLISTE& Punkte,
                              std::int32_t AnzahlTracks) {
    // An unchanged marking skips rebuilding the lines.
    if (m == Markiert) return;
    Markiert = m;
    // Clamping keeps 0 ≤ TrackVon ≤ TrackBis ≤ Punkte.size(). For example, Von = 10 and Bis = 5
    // become an empty range at 5.
    Markiert.TrackBis = std::min(Markiert.TrackBis, Punkte.size());
    Markiert.TrackVon = std::min(Markiert.TrackVon, Markiert.TrackBis);
    // Der markierte Bereich als eigene Punktliste, an Track- und
    // Segmentgrenzen geteilt: sonst verbände die Linie das Ende eines Tracks
    // oder Segments mit dem nächsten Anfang.
    TRACKPUNKTLISTE Teil;
    std::int32_t Teile = 0;
    // Fewer than two points make no line. Such points only get marks in MarkierungZeichnen.
    if (Markiert.TrackBis - Markiert.TrackVon >= 2) {
        Teil.insert(Teil.end(), Punkte.begin() + std::ptrdiff_t(Markiert.TrackVon),
                    Punkte.begin() + std::ptrdiff_t(Markiert.TrackBis));
        std::size_t Anfang = 0;
        std::size_t Teilanfang = 0; // in Teil
        // Abschliessen closes the piece ending at Ende, an index into Teil, as a new track of Teil
        // with Ende − Teilanfang points. Empty pieces are skipped.
        auto Abschliessen = [&](std::size_t Ende) {
            if (Ende > Teilanfang)
                Teil.Track(std::size_t(Teile++)).AnzahlTrackpunkte =
                    std::int32_t(Ende - Teilanfang);
            Teilanfang = Ende;
        };
        // Each segment that overlaps the range ends a piece at its end, clipped to TrackBis and
        // shifted by TrackVon. With a range 10..30 and segments 0..20 and 20..40, Teil gets the
        // pieces 0..10 and 10..20.
        auto Segment = [&](const TRACKABSCHNITT& s) {
            const std::size_t Ende = s.Anfang + s.Anzahl;
            if (Ende > Markiert.TrackVon && s.Anfang < Markiert.TrackBis)
                Abschliessen(std::min(Ende, Markiert.TrackBis) - Markiert.TrackVon);
        };
        // Anfang walks the track starts and stops once past TrackBis. A negative track count
        // counts as 0, and a count running past the end of Punkte is clipped.
        for (std::int32_t t = 0; t < AnzahlTracks && Anfang < Markiert.TrackBis; ++t) {
            const std::size_t n =
                std::size_t(std::max<std::int32_t>(Punkte.AnzahlTrackpunkte(std::size_t(t)), 0));
            const TRACKABSCHNITT a{Anfang, std::min(n, Punkte.size() - Anfang)};
            // Tracks lying wholly before the range are skipped.
            if (a.Anfang + a.Anzahl > Markiert.TrackVon)
                SegmenteDurchlaufen(Punkte, std::size_t(t), a, Segment);
            Anfang += a.Anzahl;
        }
        // Closes whatever remains after the last segment end.
        Abschliessen(Teil.size());
    }
    if (Teile > 0) {
        MarkierteLinien.Setzen(Teil, Teile, {}, 0);
    } else {
        MarkierteLinien.Leeren();
    }
    update();
}

// ---- Hintergrund ----

void TKARTE::HintergrundSetzen(bool An, const QString& Vorlage, const QString& Cacheordner) {
    // Switching off, or an empty template, deletes the tile source, whose destructor aborts its
    // running requests.
    if (!An || Vorlage.isEmpty()) {
        delete Kacheln;
        Kacheln = nullptr;
        update();
        return;
    }
    if (Kacheln == nullptr) {
        // Cacheordner only matters when the source is created. Later calls keep the existing
        // source and its folder.
        Kacheln = new KACHELQUELLE(this, Cacheordner);
        connect(Kacheln, &KACHELQUELLE::KachelGeladen, this, [this] {
            // Es geht wieder: der Grund von vorhin gilt nicht mehr.
            if (FehlerGemeldet) emit Hinweis({});
            FehlerGemeldet = false;
            update();
        });
        connect(Kacheln, &KACHELQUELLE::Fehler, this, [this](const QString& Text) {
            FehlerGemeldet = true;
            emit Hinweis(Text);
        });
    }
    Kacheln->VorlageSetzen(Vorlage);
    update();
}

// ---- Rechnen ----

QPointF TKARTE::Bildpunkt(MERCATOR m) const {
    return Q(Blick.BildpunktAusMercator(m));
}

// Prints absolute values with five decimals and a hemisphere letter instead of a sign.
QString TKARTE::Koordinatentext(double Breite, double Laenge) {
    return Gradtext(Breite, 5) + QString::fromUtf8(Breite < 0 ? "° S  " : "° N  ") +
           Gradtext(Laenge, 5) + QString::fromUtf8(Laenge < 0 ? "° W" : "° O");
}

// Returns the largest 1, 2 or 5 × 10^k not above MaxMeter. For 3500, Stufe is 1000; 5000 is too
// long, so 2000 is chosen. Zero, negative or NaN input gives 0.
double TKARTE::Massstablaenge(double MaxMeter) {
    if (!(MaxMeter > 0)) return 0;
    double Stufe = std::pow(10, std::floor(std::log10(MaxMeter)));
    for (double f : {5.0, 2.0, 1.0})
        if (f * Stufe <= MaxMeter) return f * Stufe;
    return Stufe;
}

// After 10 the steps alternate halving and fifthing, and stop before lines would come closer than
// MinPunkte pixels. At 0.01° per pixel and 90 pixels: 10, 5 and 1 fit (1000, 500 and 100 px), but
// 0.5 gives 50 px, so the result is 1. The 20 rounds bound the loop.
double TKARTE::Netzabstand(double GradJeBildpunkt, double MinPunkte) {
    // 30, 10, 5, 1, 0,5, 0,1, 0,05, … : der kleinste Abstand, der noch weit genug ist.
    double Abstand = 30;
    for (int i = 0; i < 20; ++i) {
        const double Feiner = i == 0 ? 10 : (i % 2 == 1) ? Abstand / 2 : Abstand / 5;
        if (Feiner / GradJeBildpunkt < MinPunkte) break;
        Abstand = Feiner;
    }
    return Abstand;
}

// The zoom is clamped to ZoomMin..ZoomMax before the view zooms about Um.
void TKARTE::ZoomSetzen(QPointF Um, double Zoom) {
    Blick.UmPunktZoomen({Um.x(), Um.y()}, std::clamp(Zoom, ZoomMin, ZoomMax));
    update();
}

// ---- Zeichnen ----

void TKARTE::resizeEvent(QResizeEvent*) {
    Blick.Breite = width();
    Blick.Hoehe = height();
    if (EinpassenOffen) AllesZeigen();
}

void TKARTE::paintEvent(QPaintEvent*) {
    // Repeated here, so Blick matches the widget even if a paint comes before any resize.
    Blick.Breite = width();
    Blick.Hoehe = height();
    if (EinpassenOffen) AllesZeigen();
    QPainter p(this);
    BlattZeichnen(p);
    if (Kacheln != nullptr) KachelnZeichnen(p);
    p.setRenderHint(QPainter::Antialiasing);
    TracksZeichnen(p);
    MarkierungZeichnen(p);
    WegpunkteZeichnen(p);
    MassstabZeichnen(p);
    if (Kacheln != nullptr) ZuschreibungZeichnen(p);
}

void TKARTE::BlattZeichnen(QPainter& p) {
    p.fillRect(rect(), Blattfarbe);
    NetzZeichnen(p);
}

void TKARTE::NetzZeichnen(QPainter& p) {
    const MERCATORRECHTECK s = Blick.Sichtbar();
    double Nord, West, Sued, Ost;
    GradAusMercator({s.Links, s.Oben}, Nord, West);
    GradAusMercator({s.Rechts, s.Unten}, Sued, Ost);
    // Über den Rand der Welt hinaus zählt die Länge weiter.
    West = s.Links * 360 - 180;
    Ost = s.Rechts * 360 - 180;
    const double GradJePunkt = 360 / Weltgroesse(Blick.Zoom);
    const double Abstand = Netzabstand(GradJePunkt, NetzMin);
    // Ganz herausgezoomt liegen selbst 30° eng: dann Linien ohne Schrift.
    const bool Beschriften = Abstand / GradJePunkt >= NetzMin / 2;
    const int d = Dezimalen(Abstand);
    p.setFont(font());
    const QFontMetrics fm(p.font());
    // Linien erst, dann die Schrift darüber.
    const double Breiten[2] = {std::ceil(Sued / Abstand), std::floor(Nord / Abstand)};
    const double Laengen[2] = {std::ceil(West / Abstand), std::floor(Ost / Abstand)};
    // More than 500 lines in either direction skips the whole grid rather than looping over them.
    if (Breiten[1] - Breiten[0] > 500 || Laengen[1] - Laengen[0] > 500) return;
    p.setPen(QPen(Netzfarbe, 1));
    for (double i = Laengen[0]; i <= Laengen[1]; ++i) {
        const double x = Blick.BildpunktAusMercator({(i * Abstand + 180) / 360, 0.5}).x;
        // Rounding and adding 0.5 puts the 1-pixel line on a pixel centre, so it stays sharp.
        p.drawLine(QPointF(std::round(x) + 0.5, 0), QPointF(std::round(x) + 0.5, height()));
    }
    for (double i = Breiten[0]; i <= Breiten[1]; ++i) {
        const double y = Blick.BildpunktAusMercator(MercatorAusGrad(i * Abstand, 0)).y;
        p.drawLine(QPointF(0, std::round(y) + 0.5), QPointF(width(), std::round(y) + 0.5));
    }
    if (!Beschriften) return;
    for (double i = Laengen[0]; i <= Laengen[1]; ++i) {
        // std::remainder folds the label back into ±180°: the line at 270° reads "90° W".
        double l = std::remainder(i * Abstand, 360);
        const double x = Blick.BildpunktAusMercator({(i * Abstand + 180) / 360, 0.5}).x;
        const QString t = Gradtext(l, d) + QString::fromUtf8(l < 0 ? "° W" : "° O");
        SchriftMitRand(p, QPointF(x + 3, fm.ascent() + 2), t, Netzschrift);
    }
    for (double i = Breiten[0]; i <= Breiten[1]; ++i) {
        const double b = i * Abstand;
        const double y = Blick.BildpunktAusMercator(MercatorAusGrad(b, 0)).y;
        const QString t = Gradtext(b, d) + QString::fromUtf8(b < 0 ? "° S" : "° N");
        SchriftMitRand(p, QPointF(3, y - 3), t, Netzschrift);
    }
}

void TKARTE::KachelnZeichnen(QPainter& p) {
    // Tiles use the view zoom rounded to a whole level, and are scaled to fit the view. n = 2^z
    // tiles per axis.
    const int z = std::clamp(int(std::lround(Blick.Zoom)), int(ZoomMin), int(ZoomMax));
    const double n = std::ldexp(1.0, z);
    const MERCATORRECHTECK s = Blick.Sichtbar();
    // Columns are not clamped: KachelHolen wraps x around the world. Rows are clamped to 0..n − 1,
    // since there are none beyond the poles.
    const int x0 = int(std::floor(s.Links * n)), x1 = int(std::floor(s.Rechts * n));
    const int y0 = std::max(0, int(std::floor(s.Oben * n)));
    const int y1 = std::min(int(n) - 1, int(std::floor(s.Unten * n)));
    QList<KACHEL> Gebraucht;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const KACHEL k{z, x, y};
            // Every visible tile is listed, loaded or not, so Gebraucht can drop queued wishes for
            // tiles that have left the view.
            Gebraucht.push_back(k);
            QImage Bild;
            // A missing tile leaves the sheet and grid showing. KachelGeladen triggers the repaint
            // once it arrives.
            if (!Kacheln->KachelHolen(k, Bild)) continue;
            // Positions come from the unwrapped x, so a wrapped tile lands in its repeated world.
            const QPointF a = Bildpunkt({x / n, y / n});
            const QPointF b = Bildpunkt({(x + 1) / n, (y + 1) / n});
            // Auf ganze Bildpunkte, damit zwischen den Kacheln keine Fugen bleiben.
            const QRect Ziel(QPoint(int(std::floor(a.x())), int(std::floor(a.y()))),
                             QPoint(int(std::floor(b.x())) - 1, int(std::floor(b.y())) - 1));
            // The right and bottom edges sit one pixel before the next tile's start, because QRect
            // corners are inclusive.
            p.drawImage(Ziel, Bild);
        }
    Kacheln->Gebraucht(Gebraucht);
}

void TKARTE::TracksZeichnen(QPainter& p) {
    std::vector<QPointF> Linie;
    Karte.LinienErmitteln(Blick, [&](int Track, const std::vector<BILDPUNKT>& l) {
        p.setPen(QPen(Trackfarbe(Track), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        LinieZeichnen(p, Linie, l);
    });
    // Startmarken über allen Linien.
    const QRectF Feld = QRectF(rect()).adjusted(-8, -8, 8, 8);
    for (int t = 0; t < Karte.AnzahlTracks(); ++t) {
        const QPointF a = Bildpunkt(Karte.TrackAnfang(t));
        if (ImFeld(Feld, a)) Marke(p, a, 5, Trackfarbe(t));
    }
}

void TKARTE::MarkierungZeichnen(QPainter& p) {
    std::vector<QPointF> Linie;
    p.setPen(QPen(Markierfarbe, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    MarkierteLinien.LinienErmitteln(
        Blick, [&](int, const std::vector<BILDPUNKT>& l) { LinieZeichnen(p, Linie, l); });
    // For ranges above MarkenMax points, only the line is drawn.
    if (Markiert.TrackBis - Markiert.TrackVon > MarkenMax) return;
    const QRectF Feld = QRectF(rect()).adjusted(-8, -8, 8, 8);
    for (std::size_t i = Markiert.TrackVon; i < Markiert.TrackBis; ++i) {
        const QPointF a = Bildpunkt(Karte.Trackpunkt(i));
        if (ImFeld(Feld, a)) Marke(p, a, 4.5, Markierfarbe);
    }
}

void TKARTE::WegpunkteZeichnen(QPainter& p) {
    const QRectF Feld = QRectF(rect()).adjusted(-8, -8, 8, 8);
    std::vector<std::size_t> Sichtbar;
    // Collecting the visible waypoints first makes the name limit depend on how many are in view,
    // not on the total.
    for (std::size_t i = 0; i < Karte.AnzahlWegpunkte(); ++i)
        if (ImFeld(Feld, Bildpunkt(Karte.Wegpunkt(i)))) Sichtbar.push_back(i);
    // Ein Wegpunkt: Raute mit dunklem Rand, der Name rechts daneben.
    auto Raute = [&](QPointF a, double r, const QColor& Fuellung) {
        const QPointF Ecken[4] = {a + QPointF(0, -r), a + QPointF(r, 0), a + QPointF(0, r),
                                  a + QPointF(-r, 0)};
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(Fuellung);
        p.drawPolygon(Ecken, 4);
    };
    const bool Namen = int(Sichtbar.size()) <= NamenMax;
    for (std::size_t i : Sichtbar) {
        const QPointF a = Bildpunkt(Karte.Wegpunkt(i));
        Raute(a, 6, QColor(255, 215, 0));
        // Karte may hold more waypoints than there are names, and those beyond the list go
        // unnamed.
        if (Namen && i < Wegpunktnamen.size())
            SchriftMitRand(p, a + QPointF(9, 4), Wegpunktnamen[i], QColor(30, 30, 30));
    }
    // Marked waypoints are drawn last and larger, over the normal ones. Indices beyond the
    // waypoint count are ignored.
    for (std::size_t i : Markiert.Wegpunkte)
        if (i < Karte.AnzahlWegpunkte()) {
            const QPointF a = Bildpunkt(Karte.Wegpunkt(i));
            if (ImFeld(Feld, a)) Raute(a, 8, Markierfarbe);
        }
}

void TKARTE::MassstabZeichnen(QPainter& p) {
    const double mpp = Blick.MeterJeBildpunkt();
    // The longest round length that fits in 120 pixels. At 10 m per pixel that is 1000 m, drawn
    // 100 pixels long and labelled "1 km".
    const double Meter = Massstablaenge(mpp * MassstabMax);
    if (!(Meter > 0)) return;
    const double Laenge = Meter / mpp;
    const QString Text =
        Meter >= 1000 ? QString::number(Meter / 1000) + " km" : QString::number(Meter) + " m";
    const QPointF a(12, height() - 12);
    const QPointF b = a + QPointF(Laenge, 0);
    p.setPen(QPen(QColor(255, 255, 255, 220), 5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    p.setPen(QPen(QColor(30, 30, 30), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    p.drawLine(a, a - QPointF(0, 6));
    p.drawLine(b, b - QPointF(0, 6));
    SchriftMitRand(p, a + QPointF(0, -9), Text, QColor(30, 30, 30));
}

void TKARTE::ZuschreibungZeichnen(QPainter& p) {
    const QString Text = QString::fromUtf8(Zuschreibung);
    const QFontMetrics fm(p.font());
    QRect r = fm.boundingRect(Text).adjusted(-4, -2, 4, 2);
    // Anchored to the bottom-right corner on a translucent white box.
    r.moveBottomRight(rect().bottomRight());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawRect(r);
    p.setPen(QColor(30, 30, 30));
    p.drawText(r, Qt::AlignCenter, Text);
}

// ---- Bedienung ----

void TKARTE::wheelEvent(QWheelEvent* e) {
    // An angleDelta of 120 is one notch, which zooms half a level. Finer wheels give fractions of
    // that.
    const double Rasten = e->angleDelta().y() / 120.0;
    if (Rasten != 0) ZoomSetzen(e->position(), Blick.Zoom + Rasten * RadSchritt);
    e->accept();
}

void TKARTE::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    // Gedrueckt measures the click distance, and Zuletzt tracks the drag step by step.
    Gedrueckt = Zuletzt = e->position().toPoint();
    Druck = true;
    Ziehen = false;
}

void TKARTE::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    double Breite, Laenge;
    GradAusMercator(Blick.MercatorAusBildpunkt({double(p.x()), double(p.y())}), Breite, Laenge);
    emit PositionGeaendert(Breite, Laenge);
    if (!Druck || !(e->buttons() & Qt::LeftButton)) return;
    // Up to 4 pixels of Manhattan distance still count as a click, so small jitter does not pan.
    if (!Ziehen && (p - Gedrueckt).manhattanLength() <= KlickWeg) return;
    if (!Ziehen) setCursor(Qt::ClosedHandCursor);
    Ziehen = true;
    // Die Karte folgt der Maus.
    const QPoint d = p - Zuletzt;
    // Pans by the distance moved since the previous event.
    Blick.Verschieben(d.x(), d.y());
    Zuletzt = p;
    update();
}

void TKARTE::mouseReleaseEvent(QMouseEvent* e) {
    // A release with no press recorded here goes to the base class.
    if (e->button() != Qt::LeftButton || !Druck) return QWidget::mouseReleaseEvent(e);
    Druck = false;
    if (Ziehen) {
        Ziehen = false;
        setCursor(Qt::OpenHandCursor);
        return;
    }
    const QPointF p = e->position();
    emit Getroffen(Karte.Treffen(Blick, {p.x(), p.y()}, Trefferradius));
}

void TKARTE::keyPressEvent(QKeyEvent* e) {
    const QPointF Mitte(width() / 2.0, height() / 2.0);
    const double dx = width() / 4.0, dy = height() / 4.0;
    // Ein Pfeil blickt in seine Richtung: die Karte rückt ein Viertel entgegen.
    auto Schieben = [&](double x, double y) {
        // The view moves by the negated step, so Left pans the view west.
        Blick.Verschieben(-x, -y);
        update();
    };
    switch (e->key()) {
    case Qt::Key_Plus:
    // Key_Equal also zooms in, since it shares a key with "+" on common layouts.
    case Qt::Key_Equal:
        ZoomSetzen(Mitte, Blick.Zoom + 1);
        break;
    case Qt::Key_Minus:
        ZoomSetzen(Mitte, Blick.Zoom - 1);
        break;
    case Qt::Key_Left:
        Schieben(-dx, 0);
        break;
    case Qt::Key_Right:
        Schieben(dx, 0);
        break;
    case Qt::Key_Up:
        Schieben(0, -dy);
        break;
    case Qt::Key_Down:
        Schieben(0, dy);
        break;
    case Qt::Key_Home:
        AllesZeigen();
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

void TKARTE::contextMenuEvent(QContextMenuEvent* e) {
    // "Alles zeigen" is disabled while there is nothing to fit.
    mnuAllesZeigen->setEnabled(!Karte.Umfang().Leer());
    Kontextmenue->popup(e->globalPos());
}
