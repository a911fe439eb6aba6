// Der Trackpunkteditor auf der Seite "&Tracks": Tastenfilter und Prüfungen
// der Spalten (auch der Zusatzspalten für Segmente und Kanäle und der
// Millisekunden in der Uhrzeit), die Strecken in den Spalten 6 und 7 (nur lesbar), die
// Änderungserkennung beim Zellwechsel, die farbigen Trackanfänge (hellgrün,
// nach dem Umkehren gelb) und das Kontextmenü mit Umkehren, Einfügen,
// Kopieren in den Wegpunkteditor, Löschen und dem Sprung zwischen Tracks,
// Rückgängig und Wiederholen über den Verlauf der Tabelle, dem die
// Änderungsmarke des Hauptfensters folgt.
#pragma once

#include "editors/Gridhilfen.h"
#include "editors/Rueckgaengig.h"
#include "plattform/StringGrid.h"

#include <QColor>
#include <QObject>

#include <string>
#include <vector>

class QAction;
class QMenu;
class EDITORUMGEBUNG;
class WEGPUNKTEDITOR;

class TRACKPUNKTEDITOR : public QObject {
    Q_OBJECT
public:
    // Wegpunkte: der Editor, in den "Markierte Trackpunkte ... kopieren" schreibt.
    TRACKPUNKTEDITOR(EDITORUMGEBUNG& Umgebung, WEGPUNKTEDITOR& Wegpunkte);
    ~TRACKPUNKTEDITOR() override;

    StringGrid& Grid;
    // Jede Änderung der Tabelle ist ein Schritt; eine neue Trackdatei
    // beginnt einen neuen Verlauf, ein Speichern merkt seinen Stand.
    VERLAUF Verlauf{Grid};
    GRIDBEDIENUNG* Bedienung = nullptr;
    QMenu* Kontextmenue = nullptr;
    QAction *mnuRueckgaengig = nullptr, *mnuWiederholen = nullptr, *mnuAusschneiden = nullptr,
            *mnuKopieren = nullptr, *mnuEinfuegen = nullptr, *mnuLoeschen = nullptr;
    QAction *mnuUmkehren = nullptr, *mnuTrackdetails = nullptr, *mnuUeber = nullptr,
            *mnuUnter = nullptr, *mnuInWegpunkte = nullptr, *mnuMarkierteLoeschen = nullptr,
            *mnuAlleLoeschen = nullptr, *mnuVoriger = nullptr, *mnuNaechster = nullptr;
    QAction *mnuTrackSpeichern = nullptr, *mnuSchnappschussSpeichern = nullptr,
            *mnuSchnappschussLaden = nullptr;

    int Umgekehrt = 0;     // wechselt mit jedem Umkehren; wählt die Farbe
    int Frisch = 0;        // bleibt 0: Filter prüfen immer gegen den Zelltext
    int Ueberspringen = 0; // die nächste Änderungserkennung auslassen
    // Der Stand der ganzen Tabelle bei der letzten erkannten Änderung; als
    // Kopie der Zellen, damit er auch bei einer Million Zeilen schnell da ist.
    ZELLENSPEICHER Schnappschuss;
    bool SchnappschussDa = false;
    // Der Schnappschuss als Textzeilen: erst die Spaltenzahl, dann je
    // Tabellenzeile (mit Titelzeile) ihre Zellen als Kommatext.
    std::vector<std::string> SchnappschussText() const;

    // Nach dem Füllen aus der Liste: die aktuelle Zelle neu merken.
    void ZelleMerken();
    void ZelleGewaehlt(int Spalte, int Zeile);
    void TasteGedrueckt(char32_t& Taste);
    void TabelleVerlassen();
    // Die Zusatzspalten beim Verlassen: Ganzzahlen, Kommazahlen, Segmentnummern.
    void ZusatzspaltenPruefen();
    // Größter Wert der ganzzahligen Kanäle (darüber liegt die Marke) und
    // größte Segmentnummer, die man eintippen kann.
    static constexpr long long KanalHoechstwert = 65534, SegmentHoechstnummer = 99999;
    void StreckenBerechnen();
    // Hintergrund einer Zelle: hellgrün/gelb in Trackanfängen, sonst ungültig.
    QColor Hintergrund(int Spalte, int Zeile) const;
    void PopupVorbereiten();
    // Rückgängig/Wiederholen frei, wenn es etwas zurückzunehmen gibt.
    void VerlaufseintraegeSetzen();

    void Umkehren();
    void TrackdetailsAnzeigen();
    void TrackEinfuegen(bool Oberhalb);
    void MarkierteInWegpunkte();
    void MarkierteLoeschen();
    void AlleLoeschen();
    void ZumTrack(bool Vorwaerts);
    void SchnappschussSpeichern();
    void SchnappschussLaden();

private:
    void MenueAnlegen();
    void VerlaufAnbinden();
    // Änderungen offen, außer genau am gespeicherten (oder frisch geladenen) Stand.
    void MarkeSetzen();
    // Umkehren ohne Aufzeichnung (auch Rückgängig des Umkehrens); false, wenn
    // ein Wert der Tabelle nicht zu lesen war.
    bool TabelleUmkehren();
    EDITORUMGEBUNG& Umgebung;
    WEGPUNKTEDITOR& Wegpunkte;
    int GemerkteSpalte = -1, GemerkteZeile = -1;
    std::string GemerkterText;
};

// Kommatext einer Zeile: Zellen mit Leerzeichen, Komma oder Anführungszeichen
// in Anführungszeichen (darin verdoppelt), leere Zellen als "".
std::string Kommatext(const std::vector<std::string>& Zellen);
