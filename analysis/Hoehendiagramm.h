// Das Höhendiagramm der dritten Seite des Hauptfensters: das Höhenprofil eines
// Tracks oder aller Tracks als rote Kurve über der Punktfolge, wahlweise mit
// Linien für die niedrigste und höchste Höhe und Trennlinien zwischen den
// Tracks, dazu Distanz, Steigung, Gefälle und Dauer. Gezeichnet wird Punkt für
// Punkt mit QPainter in ein QImage von der Größe der Zeichenfläche.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>

class ABLAUF;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPainter;

// Was DiagrammpunktZeichnen zwischen zwei Aufrufen behält: den vorigen Punkt
// der Kurve und die Lage des zuletzt gezeichneten Punkts.
struct DIAGRAMMZUSTAND {
    double VorigesX = 0; // voriger Punkt der Kurve (mit bekannter Höhe)
    double VorigesY = 0;
    bool VorigerPunkt = false;
    double LetztesX = 0;     // zuletzt gezeichneter Punkt, mit oder ohne Höhe
    std::int64_t Punkte = 0; // seit dem Rücksetzen gezeichnet
};

// Zeichnet einen Punkt des Profils (Höhe h; M und m höchste und niedrigste
// bekannte Höhe; n Zahl aller gezeichneten Punkte). Der Aufruf mit h, M, m
// und n gleich 0 leert das Bild. Jede Linie, deren Merker gesetzt ist, wird
// mit diesem Punkt gezeichnet und ihr Merker gelöscht. Ein Punkt ohne
// bekannte Höhe rückt nur weiter: die Kurve verbindet die bekannten Höhen
// davor und danach. Wer viele Punkte zeichnet, gibt einen Maler auf das Bild
// mit (außer zum Rücksetzen).
void DiagrammpunktZeichnen(QImage& Bild, DIAGRAMMZUSTAND& Zustand, double h, double M, double m,
                           std::int64_t n, bool& Trennlinie, const QString& Trenntext,
                           bool& MaxLinie, bool& MinLinie, const QColor& Kurvenfarbe,
                           QPainter* Maler = nullptr);

// Hintergrund des Diagramms: die Farbe der Kurzhinweise.
QColor DiagrammHintergrund();

// Die Zeichenfläche: zeigt ihr Bild und meldet Größenänderungen.
class TBildflaeche : public QWidget {
    Q_OBJECT
public:
    explicit TBildflaeche(QWidget* Eltern = nullptr);
    QImage Bild;
    // Ein Bild von der aktuellen Größe der Fläche.
    void BildAnpassen();

signals:
    void GroesseGeaendert();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

class THoehendiagramm : public QWidget {
    Q_OBJECT
public:
    THoehendiagramm(ABLAUF& A, QWidget* Eltern = nullptr);

    TBildflaeche* imgDiagramm = nullptr;
    QComboBox* cbxTrackAuswahl = nullptr;
    QCheckBox *chkTrackTrennung = nullptr, *chkMinHoehe = nullptr, *chkMaxHoehe = nullptr;
    QLabel *lblTracklaenge = nullptr, *lblSteigung = nullptr, *lblGefaelle = nullptr,
           *lblTrackdauer = nullptr;
    QMenu* Kontextmenue = nullptr;
    QAction* mnuKopieren = nullptr;

    // Die Seite wird gezeigt: Trackauswahl füllen (einmal je Datei), zeichnen.
    void SeiteZeigen();
    // Eine neue Datei wird geladen: Auswahl leeren, Bild zurücksetzen.
    void Leeren();
    // Für den gewählten Track neu zeichnen (ohne Tracks nichts).
    void NeuZeichnen();
    void KontextmenueVorbereiten();
    void InZwischenablageKopieren();

private:
    void KeineHoehendaten();
    ABLAUF& A;
    DIAGRAMMZUSTAND Zustand;
};
