// Die Karte der vierten Seite des Hauptfensters: ein helles Blatt mit
// Gradnetz, auf Wunsch Kacheln eines Kachelservers darunter, alle Tracks als
// Linien in eigenen Farben mit Startmarke, die Wegpunkte mit Namen, ein
// Maßstab und die in den Tabellen markierten Zeilen obenauf. Gezeichnet wird
// nur, was KARTENDATEN::LinienErmitteln für die Sicht liefert (vereinfacht,
// nur Sichtbares), nie Punkt für Punkt über alle Trackpunkte.
#pragma once

#include "analysis/Kartengeometrie.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class KACHELQUELLE;
class QAction;
class QMenu;
class QPainter;

// Was in den Tabellen markiert ist: ein zusammenhängender Bereich der
// Punktliste [TrackVon, TrackBis) und die Indizes markierter Wegpunkte.
struct KARTENMARKIERUNG {
    std::size_t TrackVon = 0, TrackBis = 0;
    std::vector<std::size_t> Wegpunkte;
    bool operator==(const KARTENMARKIERUNG&) const = default;
};

class TKARTE : public QWidget {
    Q_OBJECT
public:
    explicit TKARTE(QWidget* Eltern = nullptr);
    ~TKARTE() override;

    QMenu* Kontextmenue = nullptr;
    QAction *mnuAllesZeigen = nullptr, *mnuKarteKopieren = nullptr;

    void DatenSetzen(const TRACKPUNKTLISTE& Punkte, std::int32_t AnzahlTracks,
                     const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte);
    const KARTENDATEN& Daten() const { return Karte; }
    const KARTENSICHT& Sicht() const { return Blick; }
    // Die Sicht hat bis zum ersten Zeichnen keine Größe: sie kommt dann mit.
    void AllesZeigen();
    void KarteKopieren();

    // Punkte und AnzahlTracks: dieselben Listen wie bei DatenSetzen.
    void MarkierungSetzen(const KARTENMARKIERUNG& m, const TRACKPUNKTLISTE& Punkte,
                          std::int32_t AnzahlTracks);
    const KARTENMARKIERUNG& Markierung() const { return Markiert; }

    // Kachelhintergrund: leere Vorlage schaltet ihn ab. Der Cacheordner
    // (leer: der des Benutzers) gilt für die nächste eingeschaltete Quelle.
    void HintergrundSetzen(bool An, const QString& Vorlage, const QString& Cacheordner = {});
    bool HintergrundAn() const { return Kacheln != nullptr; }

    // Lage eines Punkts auf dem Bildschirm der Karte (für Tests und Treffer).
    QPointF Bildpunkt(MERCATOR m) const;
    // "47,42123° N  10,98456° O"
    static QString Koordinatentext(double Breite, double Laenge);
    // Runde Länge für den Maßstab (1, 2, 5 · 10^n m), höchstens MaxMeter.
    static double Massstablaenge(double MaxMeter);
    // Abstand der Gradnetzlinien in Grad, sodass sie mindestens MinPunkte
    // Bildpunkte auseinanderliegen (30°, 10°, 5°, 1°, 0,5°, 0,1°, …).
    static double Netzabstand(double GradJeBildpunkt, double MinPunkte);

    static const QColor Markierfarbe;
    static QColor Trackfarbe(int Track);
    static const char* const Zuschreibung;

signals:
    // Mauszeiger über der Karte: Breite und Länge in Grad.
    void PositionGeaendert(double Breite, double Laenge);
    void Getroffen(KARTENTREFFER Treffer);
    // Text für die Statuszeile: ein Fehler des Kachelservers; leer, sobald
    // danach wieder eine Kachel kommt.
    void Hinweis(const QString& Text);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

private:
    void BlattZeichnen(QPainter& p);
    void NetzZeichnen(QPainter& p);
    void KachelnZeichnen(QPainter& p);
    void TracksZeichnen(QPainter& p);
    void MarkierungZeichnen(QPainter& p);
    void WegpunkteZeichnen(QPainter& p);
    void MassstabZeichnen(QPainter& p);
    void ZuschreibungZeichnen(QPainter& p);
    void ZoomSetzen(QPointF Um, double Zoom);

    KARTENDATEN Karte;
    KARTENSICHT Blick;
    // Die markierten Trackpunkte als eigene Karte: so zeichnet auch eine
    // Markierung über eine Million Punkte nur das Sichtbare.
    KARTENDATEN MarkierteLinien;
    KARTENMARKIERUNG Markiert;
    std::vector<QString> Wegpunktnamen;
    bool EinpassenOffen = false;
    KACHELQUELLE* Kacheln = nullptr;
    QPoint Gedrueckt, Zuletzt;
    bool Ziehen = false, Druck = false;
    bool FehlerGemeldet = false;
};
