/*
 * Runs the editing of the track point table: key filtering, checks when a cell or the table is
 * left, the context menu with its commands, and the kilometre columns. The constructor wires the
 * grid's handler (GRIDBEDIENUNG) to the editor's methods and binds the undo history (Verlauf),
 * whose hooks update the open-changes mark and the menu entries and recompute distances after undo
 * or redo. Commands that change the list as a whole (reverse, insert track) first write the table
 * back into the point list through the environment and then refill the table from it. ZelleMerken
 * stores the current cell and its text; ZelleGewaehlt compares against that baseline to see
 * whether a cell was edited. A snapshot of all cells can be kept, exported as comma text and
 * loaded back as one history step.
 */
#include "editors/Trackpunkteditor.h"

#include "ablauf/Ablauf.h"
#include "core/Zahlen.h"
#include "editors/Editorumgebung.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Wegpunkteditor.h"
#include "plattform/StringGrid.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {
// Reads the cell as UTF-8 and parses it with TextIstZahl; false for empty or non-numeric text,
// which callers treat as the end of usable data.
bool Zahl(const StringGrid& g, int Spalte, int Zeile, double& Wert) {
    return TextIstZahl(g.ZelleUtf8(Spalte, Zeile), Wert);
}
} // namespace

// Joins cells with commas. An empty cell is written as two quotes. A cell holding a space, comma
// or quote is quoted, with inner quotes doubled. Example: {"a b", "", "x\"y"} gives "a
// b","","x""y" with the outer quotes, and plain cells stay bare.
std::string Kommatext(const std::vector<std::string>& Zellen) {
    std::string z;
    for (std::size_t i = 0; i < Zellen.size(); ++i) {
        if (i > 0) z += ',';
        const std::string& c = Zellen[i];
        if (c.empty()) {
            z += "\"\"";
        } else if (c.find_first_of(" ,\"") != std::string::npos) {
            z += '"';
            for (char ch : c) {
                if (ch == '"') z += '"';
                z += ch;
            }
            z += '"';
        } else {
            z += c;
        }
    }
    return z;
}

// The QObject parent is the track point table, so the editor is destroyed with it. The handler is
// created as the editor's child and gets "TP" as its tag.
TRACKPUNKTEDITOR::TRACKPUNKTEDITOR(EDITORUMGEBUNG& Umgebung, WEGPUNKTEDITOR& Wegpunkte)
    : QObject(&Umgebung.Trackpunkttabelle()), Grid(Umgebung.Trackpunkttabelle()),
      Umgebung(Umgebung), Wegpunkte(Wegpunkte) {
    Bedienung = new GRIDBEDIENUNG(Grid, "TP", this);
    Bedienung->TasteGedrueckt = [this](char32_t& t) { TasteGedrueckt(t); };
    Bedienung->Verlassen = [this] { TabelleVerlassen(); };
    Bedienung->ZelleGewaehlt = [this](int s, int z) { ZelleGewaehlt(s, z); };
    Bedienung->Geklickt = [this] {
        // The two distance columns are computed, so they are never editable; the same test recurs
        // on cell selection and key press.
        Grid.SetBearbeitbar(Grid.Col() != TP::StreckeTp && Grid.Col() != TP::StreckeInsg);
    };
    Bedienung->Hintergrund = [this](int s, int z) { return Hintergrund(s, z); };
    Bedienung->Hinweis = [this](int s) { return Zusatzhinweis(Grid, s); };
    MenueAnlegen();
    VerlaufAnbinden();
}

TRACKPUNKTEDITOR::~TRACKPUNKTEDITOR() {
    // Die Bedienung ist ein Kind und lebt einen Augenblick länger als der Verlauf.
    Bedienung->Verlauf = nullptr;
}

void TRACKPUNKTEDITOR::VerlaufAnbinden() {
    Bedienung->VerlaufAnbinden(Verlauf);
    Verlauf.Umkehren = [this] { TabelleUmkehren(); };
    Verlauf.NachAenderung = [this] {
        MarkeSetzen();
        VerlaufseintraegeSetzen();
    };
    // Strecken und Farben hängen an den Koordinaten und Tracknamen.
    Verlauf.NachAnwenden = [this] {
        // Undo or redo can change coordinates or track starts, so distances are recomputed.
        // ZelleMerken then makes the applied text the new baseline, so ZelleGewaehlt does not
        // count it as a fresh edit.
        StreckenBerechnen();
        Grid.viewport()->update();
        ZelleMerken();
    };
    VerlaufseintraegeSetzen();
}

void TRACKPUNKTEDITOR::MarkeSetzen() {
    // Changes count as open exactly when the history is not at its remembered (saved) position, so
    // undoing back to that position clears the mark.
    Umgebung.AenderungenOffenSetzen(!Verlauf.AmGemerktenStand());
}

void TRACKPUNKTEDITOR::VerlaufseintraegeSetzen() {
    mnuRueckgaengig->setEnabled(Verlauf.KannRueckgaengig());
    mnuWiederholen->setEnabled(Verlauf.KannWiederholen());
}

void TRACKPUNKTEDITOR::MenueAnlegen() {
    Kontextmenue = new QMenu(&Grid);
    QMenu* m = Kontextmenue;
    // The helper captures the menu pointer by reference; it is only used inside this function,
    // while m is alive.
    auto Eintrag = [&](const char* Text, auto Aktion) {
        QAction* a = m->addAction(QString::fromUtf8(Text));
        connect(a, &QAction::triggered, this, Aktion);
        return a;
    };
    // Die Kürzel gelten, solange die Tabelle oder ihr Zelleditor den Fokus hat.
    auto Kuerzel = [&](QAction* a, QList<QKeySequence> Tasten) {
        a->setShortcuts(Tasten);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The action must also be added to the grid, because a shortcut works only through a
        // widget that holds the action.
        Grid.addAction(a);
    };
    mnuRueckgaengig = Eintrag("&Rückgängig", [this] { Verlauf.Rueckgaengig(); });
    Kuerzel(mnuRueckgaengig, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    mnuWiederholen = Eintrag("&Wiederholen", [this] { Verlauf.Wiederholen(); });
    Kuerzel(mnuWiederholen,
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    mnuAusschneiden = Eintrag("A&usschneiden", [this] { ZelleAusschneiden(Verlauf); });
    mnuKopieren = Eintrag("K&opieren", [this] { ZelleKopieren(Grid); });
    mnuEinfuegen = Eintrag("&Einfügen", [this] { ZelleEinfuegen(Verlauf); });
    mnuLoeschen = Eintrag("&Löschen", [this] { ZelleLoeschen(Verlauf); });
    m->addSeparator();
    mnuUmkehren = Eintrag("Track &invertieren ( umkehren )", [this] { Umkehren(); });
    mnuTrackdetails = Eintrag("Track&details anzeigen", [this] { TrackdetailsAnzeigen(); });
    m->addSeparator();
    mnuUeber = Eintrag("Track Ü&BER markierter Zeile einfügen", [this] { TrackEinfuegen(true); });
    mnuUnter = Eintrag("Track UNTER markierter Zeile ein&fügen", [this] { TrackEinfuegen(false); });
    m->addSeparator();
    mnuInWegpunkte = Eintrag("Markierte Trackpunkte in den Wegpunkteditor &kopieren",
                             [this] { MarkierteInWegpunkte(); });
    m->addSeparator();
    mnuMarkierteLoeschen =
        Eintrag("&Markierte Trackpunkte löschen", [this] { MarkierteLoeschen(); });
    mnuAlleLoeschen = Eintrag("&Alle Trackpunkte löschen", [this] { AlleLoeschen(); });
    m->addSeparator();
    mnuVoriger = Eintrag("Gehe zum &vorherigen Track", [this] { ZumTrack(false); });
    mnuNaechster = Eintrag("Gehe zum &nächsten Track", [this] { ZumTrack(true); });
    // Verborgene Einträge: Strg+S speichert; Schnappschuss speichern/laden.
    mnuTrackSpeichern =
        Eintrag("Track &speichern", [this] { Umgebung.TrackdateiSpeichernClick(); });
    mnuTrackSpeichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuTrackSpeichern->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    mnuTrackSpeichern->setVisible(false);
    Grid.addAction(mnuTrackSpeichern);
    mnuSchnappschussSpeichern = Eintrag("Speichern", [this] { SchnappschussSpeichern(); });
    mnuSchnappschussSpeichern->setVisible(false);
    mnuSchnappschussLaden = Eintrag("Laden", [this] { SchnappschussLaden(); });
    mnuSchnappschussLaden->setVisible(false);

    Grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopupVorbereiten();
        Kontextmenue->popup(Grid.viewport()->mapToGlobal(p));
    });
}

void TRACKPUNKTEDITOR::PopupVorbereiten() {
    // The table has data if there is more than one data row, or if any cell of row 1 other than
    // the index column is filled.
    bool Daten = Grid.RowCount() > 2;
    for (int s = 1; !Daten && s < Grid.ColCount(); ++s)
        Daten = !Grid.ZelleUtf8(s, 1).empty();
    for (QAction* a : {mnuUmkehren, mnuTrackdetails, mnuUeber, mnuUnter, mnuInWegpunkte,
                       mnuMarkierteLoeschen, mnuAlleLoeschen, mnuVoriger, mnuNaechster})
        a->setEnabled(Daten);
    // Eine Datei nur mit Wegpunkten hat auch ihre Trackinfo.
    if (Umgebung.Ablauf().AnzahlWegpunkte > 0) mnuTrackdetails->setEnabled(true);
    VerlaufseintraegeSetzen();
}

void TRACKPUNKTEDITOR::ZelleMerken() {
    GemerkteSpalte = Grid.Col();
    GemerkteZeile = Grid.Row();
    // Copied into a string because the returned view need not outlive later grid changes.
    GemerkterText = std::string(Grid.ZelleUtf8(GemerkteSpalte, GemerkteZeile));
}

void TRACKPUNKTEDITOR::ZelleGewaehlt(int Spalte, int Zeile) {
    Grid.SetBearbeitbar(Spalte != TP::StreckeTp && Spalte != TP::StreckeInsg);
    if (Spalte == GemerkteSpalte && Zeile == GemerkteZeile) return;
    // The row check guards against a remembered row that deletions have since removed.
    if (GemerkteZeile >= 1 && GemerkteZeile < Grid.RowCount() &&
        Grid.ZelleUtf8(GemerkteSpalte, GemerkteZeile) != GemerkterText) {
        // A nonzero Ueberspringen suppresses handling of exactly one detected change; it is reset
        // below either way.
        if (Ueberspringen == 0) {
            if (!Umgebung.TrackdateiWirdGeladen()) {
                SchnappschussSpeichern();
                StreckenBerechnen();
            }
            // Die Änderung ist schon ein Schritt im Verlauf; gespeichert kann
            // sie auch schon sein.
            MarkeSetzen();
        }
        Ueberspringen = 0;
    }
    GemerkteSpalte = Spalte;
    GemerkteZeile = Zeile;
    GemerkterText = std::string(Grid.ZelleUtf8(Spalte, Zeile));
}

void TRACKPUNKTEDITOR::TasteGedrueckt(char32_t& Taste) {
    // Each filter gets its own column; Zusatzspalte returns -1 for a column the table lacks, and
    // that value is passed on unchanged.
    ZahlentasteFiltern(Grid, TP::Breite, Taste, Frisch, -90, 90);
    ZahlentasteFiltern(Grid, TP::Laenge, Taste, Frisch, -180, 180);
    ZahlentasteFiltern(Grid, TP::Hoehe, Taste, Frisch, -99999, 99999);
    DatumstasteFiltern(Grid, TP::Datum, Taste, Frisch);
    ZeittasteFiltern(Grid, TP::Uhrzeit, Taste, Frisch, true);
    if (Grid.Col() >= TP::Spalten) {
        GanzzahltasteFiltern(Grid, Zusatzspalte(Grid, ZUSATZ::Segment), Taste, Frisch,
                             SegmentHoechstnummer);
        for (ZUSATZ a : {ZUSATZ::Puls, ZUSATZ::Kadenz, ZUSATZ::Leistung})
            GanzzahltasteFiltern(Grid, Zusatzspalte(Grid, a), Taste, Frisch, KanalHoechstwert);
        // Wie die Höhe: Komma- oder Ganzzahl mit Vorzeichen.
        for (ZUSATZ a : {ZUSATZ::Temperatur, ZUSATZ::Geschwindigkeit})
            ZahlentasteFiltern(Grid, Zusatzspalte(Grid, a), Taste, Frisch, -99999, 99999);
    }
    const bool Bearbeitbar = Grid.Col() != TP::StreckeTp && Grid.Col() != TP::StreckeInsg;
    Grid.SetBearbeitbar(Bearbeitbar);
    // A key in a distance column is swallowed by setting it to 0.
    if (!Bearbeitbar) Taste = 0;
}

void TRACKPUNKTEDITOR::TabelleVerlassen() {
    // The change counter tells afterwards whether the checks rewrote any cell.
    const std::uint64_t Vorher = Grid.Aenderungsstand();
    // Was das Aufräumen der Spalten ändert, ist zusammen ein Schritt.
    Verlauf.Vergleichen([this] {
        DatumsspaltePruefen(Grid, TP::Datum, Umgebung.Meldungsfenster());
        ZeitspaltePruefen(Grid, TP::Uhrzeit, true);
        ZahlenspaltePruefen(Grid, -90, 90, TP::Breite);
        ZahlenspaltePruefen(Grid, -180, 180, TP::Laenge);
        ZahlenspaltePruefen(Grid, -99999, 99999, TP::Hoehe);
        ZusatzspaltenPruefen();
    });
    // Eine auf ±90° oder ±180° begrenzte Koordinate ändert die Strecken.
    if (Grid.Aenderungsstand() != Vorher) StreckenBerechnen();
}

void TRACKPUNKTEDITOR::ZusatzspaltenPruefen() {
    // Without columns past TP::Spalten there are no extra columns to check.
    if (Grid.ColCount() <= TP::Spalten) return;
    if (const int s = Zusatzspalte(Grid, ZUSATZ::Segment); s >= 0)
        GanzzahlspaltePruefen(Grid, SegmentHoechstnummer, s);
    for (ZUSATZ a : {ZUSATZ::Puls, ZUSATZ::Kadenz, ZUSATZ::Leistung})
        if (const int s = Zusatzspalte(Grid, a); s >= 0)
            GanzzahlspaltePruefen(Grid, KanalHoechstwert, s);
    // Ohne Bereichsgrenzen: ein Wert der Datei bleibt, wie er ist.
    for (ZUSATZ a : {ZUSATZ::Temperatur, ZUSATZ::Geschwindigkeit})
        if (const int s = Zusatzspalte(Grid, a); s >= 0) ZahlenspaltePruefen(Grid, 0, 0, s);
}

void TRACKPUNKTEDITOR::StreckenBerechnen() {
    // Fewer than three rows means at most one data row, which has no distance to compute.
    if (Grid.RowCount() < 3) return;
    const TRACKKONVERTIERUNG& K = Umgebung.Ablauf().Konvertierung;
    double VorBreite = 0, VorLaenge = 0, Summe = 0;
    std::string Strecke, Insgesamt;
    // Eine Segmentlücke ist kein Weg: der erste Punkt eines weiteren
    // Segments hat die Strecke 0, die Summe läuft ohne die Lücke weiter
    // (wie in der Trackinfo).
    const int SegmentSpalte = Zusatzspalte(Grid, ZUSATZ::Segment);
    std::string Segment;
    AENDERUNGSKLAMMER Klammer(Grid);
    for (int z = 1; z < Grid.RowCount(); ++z) {
        double Breite, Laenge;
        // The first row whose latitude or longitude does not parse ends the computation; rows
        // below keep their old distances.
        if (!Zahl(Grid, TP::Breite, z, Breite) || !Zahl(Grid, TP::Laenge, z, Laenge)) break;
        bool NeuesSegment = false;
        if (SegmentSpalte >= 0) {
            std::string Nummer(Grid.ZelleUtf8(SegmentSpalte, z));
            // Segment holds the last non-empty segment number; a blank cell continues it. Example:
            // numbers 1, blank, 2 mark only the third row as a new segment.
            NeuesSegment = !Nummer.empty() && !Segment.empty() && Nummer != Segment;
            if (!Nummer.empty()) Segment = std::move(Nummer);
        }
        // A named row starts a track, so the running sum restarts at zero.
        if (z == 1 || !Grid.ZelleUtf8(TP::Name, z).empty()) {
            Summe = 0;
            Strecke = "0,000";
            Insgesamt = "0,000";
        } else if (NeuesSegment) {
            Strecke = "0,000";
            KilometerSchreiben(Insgesamt, Summe);
        } else {
            const double d = K.Entfernung(VorBreite, VorLaenge, Breite, Laenge);
            Summe += d;
            KilometerSchreiben(Strecke, d);
            KilometerSchreiben(Insgesamt, Summe);
        }
        // Nur geänderte Zellen schreiben: sonst meldete die Tabelle jede
        // Zeile als geändert.
        if (Grid.ZelleUtf8(TP::StreckeTp, z) != Strecke ||
            Grid.ZelleUtf8(TP::StreckeInsg, z) != Insgesamt) {
            // The change bracket is opened only when a row actually differs, so an unchanged table
            // is not reported as changed.
            Klammer.Oeffnen();
            Grid.ZelleUtf8Setzen(TP::StreckeTp, z, Strecke);
            Grid.ZelleUtf8Setzen(TP::StreckeInsg, z, Insgesamt);
        }
        // The previous point is updated on every row, including segment starts, so the next
        // distance is measured from the segment's first point.
        VorBreite = Breite;
        VorLaenge = Laenge;
    }
}

QColor TRACKPUNKTEDITOR::Hintergrund(int Spalte, int Zeile) const {
    // Fixed columns, the title row and rows out of range get the default background.
    if (Spalte < Grid.FixedCols() || Zeile < 1 || Zeile >= Grid.RowCount()) return {};
    if (Grid.ZelleUtf8(TP::Name, Zeile).empty()) return {};
    return Umgekehrt ? QColor(Qt::yellow) : QColor(0x00, 0xFF, 0x00); // gelb / hellgrün
}

void TRACKPUNKTEDITOR::Umkehren() {
    Verlauf.OffeneSitzungBeenden();
    // Zurückgenommen wird durch ein zweites Umkehren: der Schritt hält nichts.
    if (TabelleUmkehren()) Verlauf.Umgekehrt();
}

bool TRACKPUNKTEDITOR::TabelleUmkehren() {
    // Erst die Tabelle als Stand der Punkte; ein unlesbarer Wert hielte
    // sonst nur einen Teil der Punkte.
    if (!Umgebung.TrackpunkteZurueckschreiben() && Grid.RowCount() > 2) return false;
    Umgebung.ArbeitBeginnen();
    // The flag only switches the colour of track-start rows between yellow and green.
    Umgekehrt = Umgekehrt ? 0 : 1;
    ABLAUF& A = Umgebung.Ablauf();
    A.Konvertierung.TrackUmkehren(A.Trackpunkte);
    // The table is refilled only if the list has points and the window is visible.
    if (TabellenpunkteZaehlen(A.Trackpunkte) > 0 && Umgebung.FensterSichtbar())
        Umgebung.TrackpunkttabelleNeuFuellen();
    Umgebung.ArbeitBeenden();
    Grid.setFocus();
    return true;
}

void TRACKPUNKTEDITOR::TrackdetailsAnzeigen() {
    Umgebung.TrackpunkteZurueckschreiben();
    Umgebung.TrackinfoZeigen();
}

void TRACKPUNKTEDITOR::TrackEinfuegen(bool Oberhalb) {
    Verlauf.OffeneSitzungBeenden();
    // Wohin die Punkte kommen, wie beim Einfügen selbst: vor die markierte
    // Zeile oder nach ihr; eine einzelne leere Zeile wird ersetzt.
    const int Vorher = Grid.RowCount();
    // A table whose only data row has no latitude, longitude or height counts as empty, and that
    // row is replaced.
    const bool NurLeer = Vorher == 2 && Grid.ZelleUtf8(TP::Breite, 1).empty() &&
                         Grid.ZelleUtf8(TP::Laenge, 1).empty() &&
                         Grid.ZelleUtf8(TP::Hoehe, 1).empty();
    // Below the marked row means before the next one; clamping allows the position just past the
    // last row. Example: 10 rows, row 9 marked, below gives 10, which appends.
    const int Vor = NurLeer ? 1 : std::clamp(Grid.Row() + (Oberhalb ? 0 : 1), 1, Vorher);
    // The replaced empty row is kept so undo can restore it.
    ZELLENSPEICHER Ersetzt = NurLeer ? ZeilenHolen(Grid, 1, 1) : ZELLENSPEICHER();
    const std::uint64_t Stand = Grid.Aenderungsstand();
    Umgebung.TrackdateiEinfuegen(Oberhalb);
    // The step is recorded only if inserting actually changed the grid, e.g. not when no file was
    // chosen.
    if (Grid.Aenderungsstand() != Stand) {
        // When the empty row was replaced, every data row is new. Example: 2 rows before, 51
        // after, gives 50 inserted rows.
        const int Neu = Grid.RowCount() - (NurLeer ? 1 : Vorher);
        Verlauf.ZeilenEingefuegt(Vor, Neu, std::move(Ersetzt));
    }
    StreckenBerechnen();
    ZelleMerken();
}

void TRACKPUNKTEDITOR::MarkierteInWegpunkte() {
    // Per the header, WegpunkteInsGrid fills the waypoint table from its list first, so the copied
    // points are appended to its current contents.
    Wegpunkte.WegpunkteInsGrid();
    StringGrid& W = Wegpunkte.Grid;
    int Erste, Letzte;
    if (MarkierteZeilen(Grid, Erste, Letzte) == 0) return;
    // Ein Schritt im Verlauf der Wegpunkttabelle.
    Wegpunkte.Verlauf.Vergleichen([&] {
        AENDERUNGSKLAMMER Klammer(W);
        Klammer.Oeffnen();
        for (int z = Erste; z <= Letzte; ++z) {
            // Eine Zeile mit Breite und Länge ist ein Wegpunkt, auch ohne Höhe.
            int r = W.RowCount() - 1;
            if (!W.ZelleUtf8(2, r).empty() && !W.ZelleUtf8(3, r).empty()) {
                W.SetRowCount(W.RowCount() + 1);
                ++r;
            }
            // The waypoint columns are index, name, latitude, longitude and height; the track
            // point index and dates are not copied.
            W.ZelleUtf8Setzen(0, r, std::to_string(r));
            W.ZelleUtf8Setzen(1, r, Grid.ZelleUtf8(TP::Name, z));
            W.ZelleUtf8Setzen(2, r, Grid.ZelleUtf8(TP::Breite, z));
            W.ZelleUtf8Setzen(3, r, Grid.ZelleUtf8(TP::Laenge, z));
            W.ZelleUtf8Setzen(4, r, Grid.ZelleUtf8(TP::Hoehe, z));
        }
    });
}

void TRACKPUNKTEDITOR::MarkierteLoeschen() {
    MarkierteZeilenLoeschen(Verlauf, Umgebung.Meldungsfenster());
    // Deleting rows can remove track starts or shift rows, so distances are recomputed and the
    // cell baseline reset.
    StreckenBerechnen();
    ZelleMerken();
}

void TRACKPUNKTEDITOR::AlleLoeschen() {
    AlleZeilenLoeschen(Verlauf, Umgebung.Meldungsfenster());
    StreckenBerechnen();
    ZelleMerken();
}

void TRACKPUNKTEDITOR::ZumTrack(bool Vorwaerts) {
    // Ab der ersten sichtbaren Zeile; steht die aktuelle Zeile sichtbar
    // darunter (kurze Tabelle, die nicht weiter rollen kann), ab ihr.
    int z = Grid.TopRow();
    // rowAt yields -1 when no row lies at the viewport's bottom edge, i.e. the table ends above
    // it.
    const int Sichtbar = Grid.rowAt(Grid.viewport()->height() - 1);
    if (Grid.Row() > z && (Sichtbar < 0 || Grid.Row() <= Sichtbar + Grid.FixedRows()))
        z = Grid.Row();
    // Starting on a track start would find that same row again, so the search begins one row
    // further.
    if (!Grid.ZelleUtf8(TP::Name, z).empty()) z += Vorwaerts ? 1 : -1;
    int Gefunden = 0;
    if (Vorwaerts) {
        for (; z < Grid.RowCount() && Gefunden == 0; ++z)
            if (!Grid.ZelleUtf8(TP::Name, z).empty()) Gefunden = z;
    } else {
        // The backward search stops at row 1 and never reaches the title row.
        for (; z >= 1 && Gefunden == 0; --z)
            if (!Grid.ZelleUtf8(TP::Name, z).empty()) Gefunden = z;
    }
    if (Gefunden > 0) {
        // Column 0 is the fixed index column, so the cursor moves at least to column 1.
        Grid.SetCurrent(std::max(Grid.Col(), 1), Gefunden);
        Grid.SetTopRow(Gefunden);
    }
    Grid.setFocus();
}

void TRACKPUNKTEDITOR::SchnappschussSpeichern() {
    // The copy includes the title row, so a reload can compare column layouts.
    Schnappschuss = Grid.Zellen();
    SchnappschussDa = true;
}

std::vector<std::string> TRACKPUNKTEDITOR::SchnappschussText() const {
    std::vector<std::string> Zeilen;
    if (!SchnappschussDa) return Zeilen;
    const ZELLENSPEICHER& s = Schnappschuss;
    Zeilen.reserve(s.Zeilen() + 1);
    // The first line is the column count; each following line is one table row as comma text.
    // Example: 9 columns and 3 rows give 4 lines, the first being "9".
    Zeilen.push_back(std::to_string(s.Spalten()));
    std::vector<std::string> Zellen(std::size_t(s.Spalten()));
    for (std::size_t z = 0; z < s.Zeilen(); ++z) {
        for (int k = 0; k < s.Spalten(); ++k)
            Zellen[std::size_t(k)] = s.Zelle(z, k);
        Zeilen.push_back(Kommatext(Zellen));
    }
    return Zeilen;
}

void TRACKPUNKTEDITOR::SchnappschussLaden() {
    // A missing snapshot or one without columns leaves the table unchanged.
    if (!SchnappschussDa || Schnappschuss.Spalten() < 1) return;
    ZELLENSPEICHER Neu = Schnappschuss;
    // Wie beim Zerlegen des Kommatextes wird ein einzelnes Leerzeichen leer.
    for (std::size_t z = 0; z < Neu.Zeilen(); ++z)
        for (int k = 0; k < Neu.Spalten(); ++k)
            if (Neu.Zelle(z, k) == " ") Neu.ZelleSetzen(z, k, {});
    // Als ein Schritt: alle Datenzeilen werden durch die des Schnappschusses ersetzt.
    if (Neu.Spalten() == Grid.ColCount() && Neu.Zeilen() >= 2) {
        // Only data rows are exchanged, so the current title row stays and the step can be undone.
        Verlauf.ZeilenErsetzen(1, Grid.RowCount() - 1, ZeilenHolen(Neu, 1, int(Neu.Zeilen()) - 1));
    } else {
        Grid.ZellenErsetzen(std::move(Neu));
        // With a different column layout, the history's steps, which refer to columns by number,
        // no longer fit, so it is cleared.
        Verlauf.Leeren();
    }
    // The loaded text becomes the baseline, so the next cell change does not count it as an edit.
    ZelleMerken();
}
