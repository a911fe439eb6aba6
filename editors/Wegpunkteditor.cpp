/*
 * Implements the waypoint editor. It connects the grid's key, leave, cell-select, edit-start and
 * double-click callbacks to its own handlers and builds a context menu whose shortcuts also work
 * in the grid. Waypoints enter the table from the main window's list through WegpunkteAnhaengen
 * and ZeilenAnhaengen, and they leave it through WegpunkteAusGrid, which trims incomplete rows and
 * then rebuilds the list in ListeAusGrid. Each change to the table runs inside
 * Verlauf.Vergleichen, so it becomes one undo step. NichtGeaendert wraps the automatic changes so
 * that they do not mark the table as changed.
 */
#include "editors/Wegpunkteditor.h"

#include "ablauf/Ablauf.h"
#include "core/DatumZeit.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"
#include "editors/Editorumgebung.h"
#include "editors/Wegpunktdateien.h"
#include "plattform/StringGrid.h"

#include <QAction>
#include <QMenu>

namespace {
const char* const Seitenhinweis =
    "Hier können Sie Wegpunkte ändern und erstellen.\nKlicken Sie in ein Feld um detailiertere "
    "Informationen\nzum jeweiligen Parameter zu erhalten.\nMit der rechten Maustaste öffnen Sie "
    "ein Popup-Menü,\nwelches Ihnen zusätzliche Optionen zur Verfügung stellt.";

// A cell counts as filled as soon as its UTF-8 text is non-empty, so a cell holding only spaces
// counts too.
bool Voll(const StringGrid& g, int s, int z) {
    return !g.ZelleUtf8(s, z).empty();
}

// Vollständig: Breite und Länge stehen da. Eine leere Höhe ist unbekannt;
// der Wegpunkt gilt trotzdem und behält sie unbekannt.
bool Vollstaendig(const StringGrid& g, int z) {
    return Voll(g, WP::Breite, z) && Voll(g, WP::Laenge, z);
}
} // namespace

// The text fields are converted to Windows-1252 only after every number has parsed, so a false
// return leaves Name, Kommentar, Beschreibung, Datum and Uhrzeit of w untouched.
bool WegpunktAusZeile(const StringGrid& Grid, int Zeile, WEGPUNKTE& w) {
    const std::string_view Hoehe = Grid.ZelleUtf8(WP::Hoehe, Zeile);
    if (!TextIstZahl(Grid.ZelleUtf8(WP::Breite, Zeile), w.Breitengrad) ||
        !TextIstZahl(Grid.ZelleUtf8(WP::Laenge, Zeile), w.Laengengrad) ||
        (!Hoehe.empty() && !TextIstZahl(Hoehe, w.Hoehe)))
        return false;
    // An empty height becomes the HoeheUnbekannt marker, not zero.
    if (Hoehe.empty()) w.Hoehe = HoeheUnbekannt;
    w.Name = Utf8ZuWin1252(Grid.ZelleUtf8(WP::Name, Zeile));
    w.Kommentar = Utf8ZuWin1252(Grid.ZelleUtf8(WP::Kommentar, Zeile));
    w.Beschreibung = Utf8ZuWin1252(Grid.ZelleUtf8(WP::Beschreibung, Zeile));
    w.Datum = Utf8ZuWin1252(Grid.ZelleUtf8(WP::Datum, Zeile));
    w.Uhrzeit = Utf8ZuWin1252(Grid.ZelleUtf8(WP::Uhrzeit, Zeile));
    return true;
}

// The grid is the QObject parent, so the editor is destroyed together with the table.
WEGPUNKTEDITOR::WEGPUNKTEDITOR(EDITORUMGEBUNG& Umgebung)
    : QObject(&Umgebung.Wegpunkttabelle()), Grid(Umgebung.Wegpunkttabelle()), Umgebung(Umgebung) {
    Bedienung = new GRIDBEDIENUNG(Grid, "WP", this);
    Bedienung->TasteGedrueckt = [this](char32_t& t) { TasteGedrueckt(t); };
    Bedienung->Verlassen = [this] { TabelleVerlassen(); };
    Bedienung->ZelleGewaehlt = [this](int s, int z) { ZelleGewaehlt(s, z); };
    Bedienung->BearbeitenBeginnt = [this](int s) { BearbeitenBeginnt(s); };
    Bedienung->Doppelklick = [this] { Frisch = 1; };
    MenueAnlegen();
    Bedienung->VerlaufAnbinden(Verlauf);
    Verlauf.NachAenderung = [this] { VerlaufseintraegeSetzen(); };
    Verlauf.NachAnwenden = [this] { WegpunktspaltenAnpassen(Grid); };
    // This must run after MenueAnlegen, because it dereferences mnuRueckgaengig and
    // mnuWiederholen.
    VerlaufseintraegeSetzen();
}

WEGPUNKTEDITOR::~WEGPUNKTEDITOR() {
    // Die Bedienung ist ein Kind und lebt einen Augenblick länger als der Verlauf.
    Bedienung->Verlauf = nullptr;
}

void WEGPUNKTEDITOR::VerlaufseintraegeSetzen() {
    mnuRueckgaengig->setEnabled(Verlauf.KannRueckgaengig());
    mnuWiederholen->setEnabled(Verlauf.KannWiederholen());
}

void WEGPUNKTEDITOR::MenueAnlegen() {
    Kontextmenue = new QMenu(&Grid);
    QMenu* m = Kontextmenue;
    // Each action that has a shortcut is also added to the grid with WidgetWithChildrenShortcut.
    // Its key then works whenever the grid or one of its children has focus, even with the menu
    // closed.
    auto Eintrag = [&](const char* Text, QKeySequence Taste, auto Aktion) {
        QAction* a = m->addAction(QString::fromUtf8(Text));
        connect(a, &QAction::triggered, this, Aktion);
        if (!Taste.isEmpty()) {
            a->setShortcut(Taste);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            Grid.addAction(a);
        }
        return a;
    };
    auto Ueberschrift = [&](const char* Text) {
        m->addAction(QString::fromUtf8(Text))->setEnabled(false);
    };
    Ueberschrift("                   -=[ Zelle bearbeiten ]=-");
    mnuRueckgaengig = Eintrag("&Rückgängig", QKeySequence(Qt::CTRL | Qt::Key_Z),
                              [this] { Verlauf.Rueckgaengig(); });
    mnuWiederholen = Eintrag("&Wiederholen", QKeySequence(Qt::CTRL | Qt::Key_Y),
                             [this] { Verlauf.Wiederholen(); });
    // This replaces the single shortcut set by Eintrag, so Redo answers to both Ctrl+Y and
    // Ctrl+Shift+Z.
    mnuWiederholen->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m->addSeparator();
    mnuAusschneiden = Eintrag("A&usschneiden", QKeySequence(Qt::CTRL | Qt::Key_X),
                              [this] { ZelleAusschneiden(Verlauf); });
    mnuKopieren =
        Eintrag("K&opieren", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { ZelleKopieren(Grid); });
    mnuEinfuegen = Eintrag("&Einfügen", QKeySequence(Qt::CTRL | Qt::Key_V),
                           [this] { ZelleEinfuegen(Verlauf); });
    mnuLoeschen =
        Eintrag("&Löschen", QKeySequence(Qt::Key_Delete), [this] { ZelleLoeschen(Verlauf); });
    m->addSeparator();
    Ueberschrift("             -=[ Wegpunkt(e) bearbeiten ]=-");
    mnuNeu = Eintrag("&Neuen Wegpunkt erstellen", QKeySequence(Qt::CTRL | Qt::Key_Insert),
                     [this] { NeuerWegpunkt(); });
    mnuMarkierteLoeschen =
        Eintrag("&Markierte Wegpunkte löschen", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                [this] { MarkierteZeilenLoeschen(Verlauf, Umgebung.Meldungsfenster()); });
    m->addSeparator();
    mnuAlleLoeschen = Eintrag("&Alle Wegpunkte löschen", QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                              [this] { AlleZeilenLoeschen(Verlauf, Umgebung.Meldungsfenster()); });
    m->addSeparator();
    mnuAllesMarkieren = Eintrag("Alles mar&kieren", QKeySequence(Qt::CTRL | Qt::Key_A),
                                [this] { AllesMarkieren(); });
    mnuMarkierungUmkehren =
        Eintrag("Markierun&g umkehren", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A),
                [this] { MarkierungUmkehren(); });
    m->addSeparator();
    mnuSpeichern = Eintrag("Wegpunkt &speichern", QKeySequence(Qt::CTRL | Qt::Key_S),
                           [this] { WegpunkteSpeichern(Umgebung, *this); });
    mnuSpeichern->setVisible(false);

    Grid.setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is relative to the viewport, so it is mapped from the viewport, not from
    // the grid, to place the popup under the cursor.
    connect(&Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Kontextmenue->popup(Grid.viewport()->mapToGlobal(p)); });
}

void WEGPUNKTEDITOR::WegpunkteAnhaengen(const WEGPUNKTLISTE& Liste, std::int32_t Anzahl) {
    // All appended rows together form one undo step.
    Verlauf.Vergleichen([&] { ZeilenAnhaengen(Liste, Anzahl); });
}

void WEGPUNKTEDITOR::ZeilenAnhaengen(const WEGPUNKTLISTE& Liste, std::int32_t Anzahl) {
    AENDERUNGSKLAMMER Klammer(Grid);
    Klammer.Oeffnen();
    // Anzahl is clamped to the range 0 to Liste.size(). For example, Anzahl -3 gives 0, and Anzahl
    // 50 with 10 entries gives 10.
    const std::size_t n = std::min(std::size_t(std::max(Anzahl, 0)), Liste.size());
    for (std::size_t i = 0; i < n; ++i) {
        int r = Grid.RowCount() - 1;
        // The last row is reused only if its name, latitude and longitude are all empty. For
        // example, with RowCount 2 and an empty row 1, the first waypoint fills row 1 and the
        // second one raises RowCount to 3 and goes into row 2.
        if (Voll(Grid, WP::Name, r) || Voll(Grid, WP::Breite, r) || Voll(Grid, WP::Laenge, r)) {
            Grid.SetRowCount(Grid.RowCount() + 1);
            ++r;
        }
        const WEGPUNKTE& w = Liste[i];
        const std::string Zellen[9] = {std::to_string(r),
                                       Win1252ZuUtf8(w.Name),
                                       GradText(w.Breitengrad),
                                       GradText(w.Laengengrad),
                                       MeterText(w.Hoehe),
                                       Win1252ZuUtf8(w.Kommentar),
                                       Win1252ZuUtf8(w.Beschreibung),
                                       Win1252ZuUtf8(w.Datum),
                                       Win1252ZuUtf8(w.Uhrzeit)};
        // The views point into Zellen, which lives until the end of this iteration, so
        // ZeileUtf8Setzen must read them before the loop moves on.
        std::string_view Sicht[9];
        for (int s = 0; s < 9; ++s)
            Sicht[s] = Zellen[s];
        Grid.ZeileUtf8Setzen(r, Sicht, 9);
    }
}

void WEGPUNKTEDITOR::ListeUebernehmen() {
    if (ListeUebernommen) return;
    const ABLAUF& A = Umgebung.Ablauf();
    // Taking over a loaded list is wrapped in NichtGeaendert, so it does not count as an unsaved
    // change. ListeUebernommen then blocks a second takeover until the flag is reset.
    NichtGeaendert([&] { WegpunkteAnhaengen(A.Wegpunkte, A.AnzahlWegpunkte); });
    ListeUebernommen = true;
}

// If the history stood at its saved state before Aufraeumen, the new state is marked as saved.
// Otherwise existing unsaved changes stay marked.
void WEGPUNKTEDITOR::NichtGeaendert(const std::function<void()>& Aufraeumen) {
    const bool Gespeichert = Verlauf.AmGemerktenStand();
    Aufraeumen();
    if (Gespeichert) Verlauf.StandMerken();
}

void WEGPUNKTEDITOR::WegpunkteInsGrid() {
    // Focus moves to the grid only while the waypoint page is actually shown.
    if (Umgebung.WegpunktseiteGezeigt()) Grid.setFocus();
    SeiteGezeigt = true;
    Grid.setToolTip(QString::fromUtf8(Seitenhinweis));
    ListeUebernehmen();
    WegpunktspaltenAnpassen(Grid);
}

void WEGPUNKTEDITOR::WegpunkteAusGrid() {
    // Wegpunkte einer eben geladenen Trackdatei, die die Tabelle noch nicht
    // gesehen hat, kommen zuerst hinein: sonst ersetzte die alte Tabelle sie.
    ListeUebernehmen();
    // Auch das Abschneiden ist ein Schritt: sonst passten die Zeilen der
    // späteren Schritte nicht mehr.
    NichtGeaendert([this] { Verlauf.Vergleichen([this] { UnvollstaendigeAbschneiden(); }); });
    ListeAusGrid();
}

void WEGPUNKTEDITOR::UnvollstaendigeAbschneiden() {
    AENDERUNGSKLAMMER Klammer(Grid);
    // 1. Unvollständige Zeilen unten abschneiden (Zeile 1 bleibt).
    int Letzte = Grid.RowCount() - 1;
    // Letzte never drops below 1, so the header and the first data row always survive. For
    // example, with RowCount 5 where rows 3 and 4 lack latitude or longitude, Letzte stops at 2
    // and RowCount becomes 3. Incomplete rows above a complete one stay.
    while (Letzte > 1 && !Vollstaendig(Grid, Letzte))
        --Letzte;
    if (Letzte < Grid.RowCount() - 1) {
        // The bracket is opened only right before an actual change.
        Klammer.Oeffnen();
        Grid.SetRowCount(Letzte + 1);
    }
    // 2. Eine einzige unvollständige Zeile wird geleert.
    if (Grid.RowCount() == 2 && !Vollstaendig(Grid, 1)) {
        // Columns 1 to 8 are cleared and column 0 keeps its index, so a lone incomplete row
        // becomes empty instead of being removed.
        for (int s = 1; s < 9; ++s)
            if (Voll(Grid, s, 1)) {
                Klammer.Oeffnen();
                Grid.ZelleUtf8Setzen(s, 1, {});
            }
    }
}

void WEGPUNKTEDITOR::ListeAusGrid() {
    // 3. und 4. Liste neu: vollständige Zeilen der Reihe nach.
    ABLAUF& A = Umgebung.Ablauf();
    // The list gets one slot per data row, but AnzahlWegpunkte counts only the rows that were
    // taken over. For example, 5 data rows with 3 complete and valid ones give size 5 and count 3.
    A.Wegpunkte.assign(std::size_t(Grid.RowCount() - 1), WEGPUNKTE{});
    A.AnzahlWegpunkte = 0;
    for (int r = 1; r < Grid.RowCount(); ++r) {
        if (!Vollstaendig(Grid, r)) continue;
        WEGPUNKTE w;
        // A complete row whose numbers do not parse is reported and left out, so the waypoints
        // after it move up one place in the list.
        if (!WegpunktAusZeile(Grid, r, w)) {
            Umgebung.Meldungsfenster().Zeigen(
                "Pistrano - FEHLER",
                "Der Wegpunkt Nr.: \"" + std::to_string(r) +
                    "\" enthält ungültige Daten\nund konnte aus diesem Grund nicht übernommen "
                    "werden!",
                Symbol::Fehler, Knoepfe::Ok);
            continue;
        }
        A.Wegpunkte[std::size_t(A.AnzahlWegpunkte++)] = std::move(w);
    }
    // WegpunktPlaetze holds the number of slots, not the number of waypoints.
    A.WegpunktPlaetze = std::int32_t(A.Wegpunkte.size());
}

int WEGPUNKTEDITOR::VollstaendigeZeilen() const {
    int n = 0;
    for (int r = 1; r < Grid.RowCount(); ++r)
        n += Vollstaendig(Grid, r) ? 1 : 0;
    return n;
}

void WEGPUNKTEDITOR::ZelleGewaehlt(int Spalte, int Zeile) {
    Frisch = 1;
    // Selecting an empty name cell in a data row fills in "Wegpunkt <row>" as its own undo step.
    // For example, row 4 gets "Wegpunkt 4".
    if (Spalte == WP::Name && Zeile >= 1 && !Voll(Grid, WP::Name, Zeile))
        Verlauf.ZelleSetzen(WP::Name, Zeile, "Wegpunkt " + std::to_string(Zeile));
    WegpunktspaltenAnpassen(Grid);
}

void WEGPUNKTEDITOR::BearbeitenBeginnt(int Spalte) {
    Frisch = 1;
    if (Spalte == WP::Name)
        Grid.setToolTip(QString::fromUtf8("Geben Sie hier einen Wegpunktnamen ein"));
}

// Every filter receives the same key and the same Frisch value.
void WEGPUNKTEDITOR::TasteGedrueckt(char32_t& Taste) {
    ZahlentasteFiltern(Grid, WP::Breite, Taste, Frisch, -90, 90);
    ZahlentasteFiltern(Grid, WP::Laenge, Taste, Frisch, -180, 180);
    ZahlentasteFiltern(Grid, WP::Hoehe, Taste, Frisch, -99999, 99999);
    DatumstasteFiltern(Grid, WP::Datum, Taste, Frisch);
    ZeittasteFiltern(Grid, WP::Uhrzeit, Taste, Frisch);
    // Frisch is reset after the filters, so only the first key after a selection, an edit start or
    // a double click is handled as fresh.
    Frisch = 0;
}

void WEGPUNKTEDITOR::TabelleVerlassen() {
    // Was das Aufräumen der Spalten ändert, ist zusammen ein Schritt.
    Verlauf.Vergleichen([this] {
        DatumsspaltePruefen(Grid, WP::Datum, Umgebung.Meldungsfenster());
        ZeitspaltePruefen(Grid, WP::Uhrzeit);
        ZahlenspaltePruefen(Grid, -90, 90, WP::Breite);
        ZahlenspaltePruefen(Grid, -180, 180, WP::Laenge);
        ZahlenspaltePruefen(Grid, -99999, 99999, WP::Hoehe);
    });
}

void WEGPUNKTEDITOR::NeuerWegpunkt() {
    Grid.setFocus();
    Verlauf.Vergleichen([this] { NeueZeileFuellen(); });
}

void WEGPUNKTEDITOR::NeueZeileFuellen() {
    // A new row is added only if the last row is complete. Otherwise the incomplete last row is
    // completed, and cells that are already filled keep their text.
    if (Vollstaendig(Grid, Grid.RowCount() - 1)) Grid.SetRowCount(Grid.RowCount() + 1);
    const int r = Grid.RowCount() - 1;
    const std::string Vorgaben[9] = {std::to_string(r),
                                     "Wegpunkt " + std::to_string(r),
                                     "90,00000000",
                                     "180,00000000",
                                     "0,0",
                                     "",
                                     "",
                                     HeuteText(),
                                     JetztZeitText()};
    // The empty defaults for Kommentar and Beschreibung are skipped, so those cells keep whatever
    // they hold.
    for (int s = 0; s < 9; ++s)
        if (!Vorgaben[s].empty() && !Voll(Grid, s, r)) Grid.ZelleUtf8Setzen(s, r, Vorgaben[s]);
    // The cursor lands on the name of the row that was filled.
    Grid.SetCurrent(WP::Name, r);
}

void WEGPUNKTEDITOR::AllesMarkieren() {
    // The current column is stored in the grid control before the whole table is marked.
    Bedienung->GemerkteSpalte = Grid.Col();
    ::AllesMarkieren(Grid, Grid.ColCount() - 1, Grid.RowCount() - 1);
}

void WEGPUNKTEDITOR::MarkierungUmkehren() {
    Grid.SetCurrent(WP::Name, 1);
}
