// Der Wegpunkteditor auf der Seite "&Wegpunkte": die Tabelle ist, solange
// das Programm läuft, die maßgebliche Fassung der Wegpunkte. Die Wegpunkte
// einer Trackdatei kommen beim ersten Zeigen der Seite nach dem Laden (oder
// spätestens beim nächsten Zeigen der Trackseite) einmal in die Tabelle;
// die Wegpunktliste wird bei jedem Zeigen der Trackseite aus ihr neu gebaut.
// Jede Änderung der Tabelle ist ein Schritt in ihrem eigenen Verlauf; sein
// gemerkter Stand sagt, ob es ungespeicherte Änderungen gibt (das Übernehmen
// der Wegpunkte einer geladenen Datei und das Aufräumen unvollständiger
// Zeilen sind keine).
#pragma once

#include "core/Datensaetze.h"
#include "editors/Gridhilfen.h"
#include "editors/Rueckgaengig.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class StringGrid;
class EDITORUMGEBUNG;

// Spalten der Wegpunkttabelle.
namespace WP {
constexpr int Index = 0, Name = 1, Breite = 2, Laenge = 3, Hoehe = 4, Kommentar = 5,
              Beschreibung = 6, Datum = 7, Uhrzeit = 8;
}

class WEGPUNKTEDITOR : public QObject {
    Q_OBJECT
public:
    explicit WEGPUNKTEDITOR(EDITORUMGEBUNG& Umgebung);
    ~WEGPUNKTEDITOR() override;

    StringGrid& Grid;
    // Ein Laden, das die Tabelle leert, beginnt einen neuen Verlauf; behält
    // sie ihre Wegpunkte, bleibt auch er.
    VERLAUF Verlauf{Grid};
    GRIDBEDIENUNG* Bedienung = nullptr;
    QMenu* Kontextmenue = nullptr;
    QAction *mnuRueckgaengig = nullptr, *mnuWiederholen = nullptr, *mnuAusschneiden = nullptr,
            *mnuKopieren = nullptr, *mnuEinfuegen = nullptr, *mnuLoeschen = nullptr,
            *mnuNeu = nullptr, *mnuMarkierteLoeschen = nullptr, *mnuAlleLoeschen = nullptr,
            *mnuAllesMarkieren = nullptr, *mnuMarkierungUmkehren = nullptr, *mnuSpeichern = nullptr;
    int Frisch = 0;
    // Die Wegpunkte der zuletzt geladenen Trackdatei stehen schon in der
    // Tabelle (sie kommen je Laden nur einmal hinein).
    bool ListeUebernommen = false;
    // Die Seite wurde seit dem letzten Laden gezeigt: dann fragt das nächste
    // Laden, ob ihre Wegpunkte bleiben sollen.
    bool SeiteGezeigt = false;

    // Seite "&Wegpunkte" gezeigt.
    void WegpunkteInsGrid();
    // Seite "&Tracks" gezeigt: die Wegpunktliste aus der Tabelle neu bauen.
    void WegpunkteAusGrid();
    // Hängt n Wegpunkte der Liste unten an (eine Zeile mit Name, Breite oder
    // Länge bleibt stehen, sonst wird die letzte Zeile benutzt).
    void WegpunkteAnhaengen(const WEGPUNKTLISTE& Liste, std::int32_t Anzahl);

    // Zeilen mit Breite und Länge (die Höhe darf unbekannt sein).
    int VollstaendigeZeilen() const;

    void ZelleGewaehlt(int Spalte, int Zeile);
    void BearbeitenBeginnt(int Spalte);
    void TasteGedrueckt(char32_t& Taste);
    void TabelleVerlassen();
    void NeuerWegpunkt();
    void AllesMarkieren();
    void MarkierungUmkehren();
    // Rückgängig/Wiederholen frei, wenn es etwas zurückzunehmen gibt.
    void VerlaufseintraegeSetzen();

private:
    void MenueAnlegen();
    // Die Wegpunkte der Liste, die noch nicht in der Tabelle stehen, anhängen.
    void ListeUebernehmen();
    // Eine Änderung, die nicht vom Benutzer kommt: war der Stand gespeichert,
    // bleibt er es.
    void NichtGeaendert(const std::function<void()>& Aufraeumen);
    void ZeilenAnhaengen(const WEGPUNKTLISTE& Liste, std::int32_t Anzahl);
    void UnvollstaendigeAbschneiden();
    void ListeAusGrid();
    void NeueZeileFuellen();
    EDITORUMGEBUNG& Umgebung;
};

// Eine Zeile der Wegpunkttabelle als Wegpunkt; false, wenn Breite oder Länge
// keine Zahl ist (auch leer) oder die Höhe weder leer (unbekannt) noch eine Zahl.
bool WegpunktAusZeile(const StringGrid& Grid, int Zeile, WEGPUNKTE& Wegpunkt);
