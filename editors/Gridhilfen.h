// Was die Trackpunkt- und die Wegpunkttabelle gemeinsam haben: Tastenfilter
// für Zahlen-, Datums- und Zeitzellen, das Aufräumen dieser Spalten beim
// Verlassen der Tabelle, Ausschneiden/Kopieren/Einfügen/Löschen einer Zelle
// (als Schritte im Verlauf der Tabelle), markierte Zeilen, das
// Markieren von Zeilenbereichen mit Shift, das Löschen markierter oder aller
// Zeilen, die Spaltenhinweise und die Spaltenbreiten der Wegpunkttabelle.
//
// Eine Taste ist ein Zeichen (Unicode); 0 heißt verschluckt, '\b' ist die
// Rücktaste, die jeder Filter unverändert durchlässt. Die Filter wirken nur,
// wenn die aktuelle Spalte der Tabelle ihre Spalte ist; eine Tabelle ruft
// darum alle ihre Filter nacheinander. Beim Tippen schreibt die Tabelle den
// Text des Editors laufend in die Zelle, die Filter sehen also den Text,
// der gerade in der Zelle steht.
#pragma once

#include "core/Meldungen.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <string>
#include <string_view>

class StringGrid;
class QEvent;
class QKeyEvent;
class VERLAUF;
class ZELLDELEGAT;

constexpr char32_t Ruecktaste = U'\b';

// Viele Zelländerungen am Stück: die Ansicht wird erst am Ende (und nur, wenn
// sich etwas geändert hat) neu aufgebaut; aktuelle Zelle, Markierung und
// erste sichtbare Zeile bleiben dabei erhalten.
class AENDERUNGSKLAMMER {
public:
    explicit AENDERUNGSKLAMMER(StringGrid& Grid) : Grid(Grid) {}
    AENDERUNGSKLAMMER(const AENDERUNGSKLAMMER&) = delete;
    AENDERUNGSKLAMMER& operator=(const AENDERUNGSKLAMMER&) = delete;
    ~AENDERUNGSKLAMMER();
    // Vor der ersten Änderung aufrufen (mehrfach erlaubt).
    void Oeffnen();

private:
    StringGrid& Grid;
    bool Offen = false;
    int Spalte = 0, Zeile = 0, Oben = 0;
    int AuswahlLinks = 0, AuswahlOben = 0, AuswahlRechts = 0, AuswahlUnten = 0;
};

// ---- Tastenfilter (auf den Text der Zelle) ----
void ZahlentasteFiltern(std::string_view Text, char32_t& Taste, int Frisch, double Minimum,
                        double Maximum);
void DatumstasteFiltern(std::string_view Text, char32_t& Taste, int Frisch);
// Bruchteile: nach den Sekunden darf ein Komma (oder Punkt, er wird eines)
// mit bis zu drei Ziffern folgen, die Millisekunden.
void ZeittasteFiltern(std::string_view Text, char32_t& Taste, int Frisch, bool Bruchteile = false);
// Nur Ziffern, der Wert höchstens Maximum.
void GanzzahltasteFiltern(std::string_view Text, char32_t& Taste, int Frisch, long long Maximum);
// Dieselben auf die aktuelle Zelle einer Tabelle, nur in ihrer Spalte.
void ZahlentasteFiltern(const StringGrid& Grid, int Spalte, char32_t& Taste, int Frisch,
                        double Minimum, double Maximum);
void DatumstasteFiltern(const StringGrid& Grid, int Spalte, char32_t& Taste, int Frisch);
void ZeittasteFiltern(const StringGrid& Grid, int Spalte, char32_t& Taste, int Frisch,
                      bool Bruchteile = false);
void GanzzahltasteFiltern(const StringGrid& Grid, int Spalte, char32_t& Taste, int Frisch,
                          long long Maximum);

// ---- Spaltenprüfungen beim Verlassen der Tabelle ----
// Minimum und Maximum beide 0: ohne Bereichsgrenzen.
void ZahlenspaltePruefen(StringGrid& Grid, double Minimum, double Maximum, int Spalte);
// Bruchteile: ein Sekundenbruch bleibt, auf drei Stellen gebracht ("5" wird
// "500", weitere Stellen fallen weg).
void ZeitspaltePruefen(StringGrid& Grid, int Spalte, bool Bruchteile = false);
// Ganzzahlen: was nicht nur Ziffern sind, wird leer, ein zu großer Wert Maximum.
void GanzzahlspaltePruefen(StringGrid& Grid, long long Maximum, int Spalte);
void DatumsspaltePruefen(StringGrid& Grid, int Spalte, Meldungen& Senke);

// ---- Zellbefehle auf die aktuelle Zelle der Tabelle des Verlaufs ----
// Jeder ändernde Befehl ist ein Schritt in ihrem Verlauf.
void ZelleAusschneiden(VERLAUF& Verlauf);
void ZelleKopieren(const StringGrid& Grid);
void ZelleEinfuegen(VERLAUF& Verlauf);
void ZelleLoeschen(VERLAUF& Verlauf);

// Rückgängig und Wiederholen: Strg+Z, Strg+Y und Strg+Umschalt+Z.
bool IstRueckgaengigTaste(const QKeyEvent& Taste);
bool IstWiederholenTaste(const QKeyEvent& Taste);

// ---- Markierung ----
// Anzahl markierter Zeilen (0: keine), erste und letzte.
int MarkierteZeilen(const StringGrid& Grid, int& Erste, int& Letzte);
void RechteckMarkieren(StringGrid& Grid, int Oben, int Unten, int Links, int Rechts);
void AllesMarkieren(StringGrid& Grid, int LetzteSpalte, int LetzteZeile);

// Löschen nach Rückfrage (ein Schritt im Verlauf); true, wenn gelöscht wurde.
bool MarkierteZeilenLoeschen(VERLAUF& Verlauf, Meldungen& Senke);
bool AlleZeilenLoeschen(VERLAUF& Verlauf, Meldungen& Senke);

// Spaltenbreiten der Wegpunkttabelle: Grundbreiten nach der Schrift, dann
// breit genug für den breitesten Text samt Innenabstand der Zelle.
void WegpunktspaltenAnpassen(StringGrid& Grid);

// Hinweistext zu "TP-Spalte1" ... "WP-Spalte8"; leer bei unbekanntem Schlüssel.
std::string Spaltenhinweis(std::string_view Schluessel);

// Endung ("*.gpx" -> ".gpx") und Beschreibung des gewählten Filters (ab 1;
// 0 gilt als 1) einer Filterliste "Text|Muster|Text|Muster".
bool FilterEndung(std::string_view Filter, int Filterindex, std::string& Endung,
                  std::string& Beschreibung);

// Zahlen der Tabellen: Grad mit 8 Nachkommastellen auf 10 gültige Ziffern,
// Höhe mit einer Nachkommastelle, eine unbekannte Höhe als leere Zelle.
std::string GradText(double Wert);
std::string MeterText(double Wert);

// ---- Die Bedienung einer Tabelle ----
// Hängt sich an die Ereignisse einer Tabelle und ihrer Zelleditoren: Tasten
// (auch die, mit der das Bearbeiten beginnt) gehen durch TasteGedrueckt;
// Shift mit Pfeilen, Klicks und dem Mausrad markieren Zeilenbereiche; das
// Verlassen der Tabelle (der Fokus geht an ein anderes Bedienelement ihres
// Fensters, nicht an ein Menü, Popup oder anderes Fenster), eine neue Zelle,
// der Beginn des Bearbeitens und der Doppelklick melden sich. Über Spalte n >= 1 zeigt der Hinweis
// den Text zu Praefix + "-Spalte" + n.
class GRIDBEDIENUNG : public QObject {
    Q_OBJECT
public:
    // Eltern: Besitzer der Bedienung (ohne: die Tabelle).
    GRIDBEDIENUNG(StringGrid& Grid, std::string Praefix, QObject* Eltern = nullptr);

    int Ankerzeile = 0;
    int GemerkteSpalte = -1;
    // Der Verlauf der Tabelle: jede Sitzung des Zelleditors wird ein Schritt.
    VERLAUF* Verlauf = nullptr;
    void VerlaufAnbinden(VERLAUF& v);

    std::function<void(char32_t&)> TasteGedrueckt;
    std::function<void()> Verlassen;
    std::function<void(int Spalte, int Zeile)> ZelleGewaehlt;
    std::function<void(int Spalte)> BearbeitenBeginnt;
    std::function<void()> Doppelklick;
    std::function<void()> Geklickt;
    // Eigene Hintergrundfarbe einer Zelle (ungültig: die übliche).
    std::function<QColor(int Spalte, int Zeile)> Hintergrund;
    // Eigener Hinweis über einer Spalte (leer: der nach Präfix und Nummer).
    std::function<std::string(int Spalte)> Hinweis;

    // Einzeln aufrufbar (Tests, Menübefehle).
    void TasteRunter(int Taste, bool Shift);
    void TasteHoch(bool Shift);
    void MausRunter(bool Rechts, int Spalte, int Zeile);
    void MausHoch(bool Links, bool Shift);
    void MausRad(bool Runter);

    bool eventFilter(QObject* Ziel, QEvent* Ereignis) override;
    StringGrid& Tabelle() { return Grid; }

private:
    friend class ZELLDELEGAT;
    bool TasteFiltern(QObject* Ziel, QEvent* Ereignis, bool Editor);
    StringGrid& Grid;
    std::string Praefix;
    bool Weiterleiten = false;
    ZELLDELEGAT* Delegat = nullptr;
};

// Zelleditor, der seinen Text laufend in die Zelle schreibt und seine
// Tasten durch die Bedienung schickt. Vom Öffnen bis zum Schließen ist er
// eine Sitzung im Verlauf; Rückgängig und Wiederholen gehören der Tabelle,
// nicht dem Editor.
class ZELLDELEGAT : public QStyledItemDelegate {
    Q_OBJECT
public:
    ZELLDELEGAT(GRIDBEDIENUNG& Bedienung);
    QWidget* createEditor(QWidget* Eltern, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override;
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
    void destroyEditor(QWidget* Editor, const QModelIndex& Index) const override;
    // Einen offenen Editor übernehmen und schließen.
    void Beenden();

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override;
    bool eventFilter(QObject* Ziel, QEvent* Ereignis) override;

private:
    GRIDBEDIENUNG& Bedienung;
    mutable QPointer<QWidget> Offen;
};
