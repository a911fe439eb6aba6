/*
 * Helpers shared by the track point and waypoint tables (StringGrid). Key filters take a cell's
 * current text and a typed character, then pass it, replace it or set it to 0 to refuse it. Column
 * checks then normalise or clear whole columns, bundled in an AENDERUNGSKLAMMER so the grid
 * updates once and cursor, scroll position and selection return. Clipboard and row commands go
 * through VERLAUF so they can be undone. GRIDBEDIENUNG and ZELLDELEGAT filter the events of the
 * grid, its viewport, its header and its line editors. They feed the key filters, shift-click row
 * selection, tooltips, leaving the table and the undo session of each cell edit.
 */
#include "editors/Gridhilfen.h"

#include "core/Datensaetze.h"
#include "core/DatumZeit.h"
#include "core/Zahlen.h"
#include "editors/Rueckgaengig.h"
#include "editors/Tabellenaufbau.h"
#include "plattform/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace {
bool Ziffer(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

std::size_t Anzahl(std::string_view t, char c) {
    return std::size_t(std::count(t.begin(), t.end(), c));
}

// Zeichenzahl eines UTF-8-Textes (für die Längenregeln der Filter).
std::size_t Zeichen(std::string_view t) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx); "Höhe" has 5 bytes and
    // gives 4.
    std::size_t n = 0;
    for (char c : t)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

bool InSpalte(const StringGrid& Grid, int Spalte) {
    return Grid.Col() == Spalte;
}

// Ganzzahl aus Ziffern; sehr lange Ziffernfolgen werden groß, nicht falsch.
long long Ziffernwert(std::string_view t) {
    // Stops at the first non-digit and saturates at 1,000,000,000. "12a3" gives 12, and
    // "99999999999" gives 1000000000 instead of overflowing.
    long long w = 0;
    for (char c : t) {
        if (!IstZiffer(c)) break;
        w = std::min<long long>(w * 10 + (c - '0'), 1'000'000'000LL);
    }
    return w;
}

// Empty parts are kept: "a::b" gives "a", "", "b", and an empty text gives one empty part, so the
// result is never empty.
std::vector<std::string> Teilen(std::string_view t, char Trenner) {
    std::vector<std::string> Teile;
    std::size_t a = 0;
    for (;;) {
        std::size_t e = t.find(Trenner, a);
        Teile.emplace_back(t.substr(a, e == std::string_view::npos ? e : e - a));
        if (e == std::string_view::npos) break;
        a = e + 1;
    }
    return Teile;
}

// Anhängen statt "0" + Text: GCC 12 warnt sonst fälschlich (-Wrestrict).
std::string ZweiStellen(long long w) {
    // Pads to two digits: 7 gives "07", 42 stays "42".
    std::string s(w < 10 ? 1 : 0, '0');
    s += std::to_string(w);
    return s;
}
} // namespace

// ---- Klammer um viele Änderungen ----

void AENDERUNGSKLAMMER::Oeffnen() {
    // Opened only on the first real change, so a check that changes nothing neither freezes the
    // grid nor moves the cursor. A second call does nothing. "Stumm" makes the currentChanged
    // handler of GRIDBEDIENUNG ignore the later restore.
    if (Offen) return;
    Offen = true;
    Spalte = Grid.Col();
    Zeile = Grid.Row();
    Oben = Grid.TopRow();
    GRIDRECT r = Grid.Selection();
    AuswahlLinks = r.Left;
    AuswahlOben = r.Top;
    AuswahlRechts = r.Right;
    AuswahlUnten = r.Bottom;
    Grid.setProperty("Stumm", true);
    Grid.BeginUpdate();
}

// Runs only if Oeffnen was called. Rows may have been removed meanwhile, so every saved row is
// clamped to RowCount() - 1.
AENDERUNGSKLAMMER::~AENDERUNGSKLAMMER() {
    if (!Offen) return;
    Grid.EndUpdate();
    struct WIEDER {
        StringGrid& g;
        // Resets "Stumm" when the destructor ends, after all the restoring calls below have sent
        // their signals.
        ~WIEDER() { g.setProperty("Stumm", false); }
    } Wieder{Grid};
    const int Letzte = Grid.RowCount() - 1;
    Grid.SetTopRow(std::min(Oben, Letzte));
    Grid.SetCurrent(Spalte, std::min(Zeile, Letzte));
    // A selection of a single cell is not restored; it is the current cell that was set just
    // above.
    if (AuswahlOben != AuswahlUnten || AuswahlLinks != AuswahlRechts)
        Grid.SetSelection({AuswahlLinks, std::min(AuswahlOben, Letzte), AuswahlRechts,
                           std::min(AuswahlUnten, Letzte)});
}

// ---- Tastenfilter ----

void ZahlentasteFiltern(std::string_view t, char32_t& Taste, int Frisch, double Minimum,
                        double Maximum) {
    // A Taste of 0 means the key is refused; a changed value replaces the typed character.
    // Backspace always passes.
    if (Taste == Ruecktaste) return;
    if (Taste == U'.') Taste = U',';
    // In the range ',' to '9', only ',', '-' and the digits remain once '/' is excluded and '.'
    // has become a comma.
    if (Taste == U'/' || Taste < U',' || Taste > U'9') {
        Taste = 0;
        return;
    }
    // A minus is only accepted in an empty cell, or when Frisch is nonzero.
    if (Taste == U'-' && !t.empty() && Frisch == 0) {
        Taste = 0;
        return;
    }
    // A comma is refused in an empty cell and when the text already has one.
    if (Taste == U',' && (t.empty() || t.back() == ',' || Anzahl(t, ',') > 0)) {
        Taste = 0;
        return;
    }
    // After more than 13 characters, only a comma may still be typed (unless Frisch is nonzero).
    if (Zeichen(t) > 13 && Taste != U',' && Frisch == 0) {
        Taste = 0;
        return;
    }
    // Checks the resulting value; a trailing comma is tested with a '0' added, so "12," counts as
    // "12,0". With Maximum 90, text "9" plus '5' gives 95, which is refused.
    if ((Ziffer(Taste) || Taste == U',') && Frisch == 0) {
        std::string s(t);
        s += char(Taste);
        if (s.back() == ',') s += '0';
        double w;
        if (!TextIstZahl(s, w) || w < Minimum || w > Maximum) Taste = 0;
    }
}

void DatumstasteFiltern(std::string_view t, char32_t& Taste, int Frisch) {
    if (Taste == Ruecktaste) return;
    // ',' and '-' become '.'; after that only '.' and the digits remain in the range.
    if (Taste == U',' || Taste == U'-') Taste = U'.';
    if (Taste == U'/' || Taste < U'.' || Taste > U'9') {
        Taste = 0;
        return;
    }
    // Ten characters, as in "01.01.2024", are the most a cell takes while Frisch is 0.
    if (Zeichen(t) > 9 && Frisch == 0) {
        Taste = 0;
        return;
    }
    // Dots: at most two, never first and never two in a row.
    if (Taste == U'.' && (t.empty() || t.back() == '.' || Anzahl(t, '.') >= 2)) Taste = 0;
}

void ZeittasteFiltern(std::string_view t, char32_t& Taste, int Frisch, bool Bruchteile) {
    if (Taste == Ruecktaste) return;
    if (Bruchteile) {
        const std::size_t Komma = t.find(',');
        // Im Bruch nur Ziffern, höchstens drei.
        if (Komma != std::string_view::npos) {
            // Behind the comma only digits, at most three: in "12:00:05,123" the comma is at 8 and
            // the size is 12, and 12 - 8 = 4 > 3 refuses a fourth digit.
            if (!Ziffer(Taste) || (t.size() - Komma > 3 && Frisch == 0)) Taste = 0;
            return;
        }
        // Nach vollständigen Sekunden beginnt ein Komma oder Punkt den Bruch.
        if ((Taste == U',' || Taste == U'.') && Anzahl(t, ':') >= 2 && !t.empty() &&
            t.back() != ':') {
            Taste = U',';
            return;
        }
    }
    if (Taste == U',' || Taste == U'-' || Taste == U'.') Taste = U':';
    if (!Ziffer(Taste) && Taste != U':') {
        Taste = 0;
        return;
    }
    const std::size_t Doppelpunkte = Anzahl(t, ':');
    if (Taste == U':') {
        // A colon is refused in an empty cell, after another colon, and after two colons.
        if (t.empty() || t.back() == ':' || Doppelpunkte >= 2) Taste = 0;
        return;
    }
    // The part after the last colon, with the new digit added, must stay in range. With no colon,
    // "2" plus '5' gives 25 > 23 and is refused; "12:7" plus '5' gives 75 ≥ 60 and is refused.
    std::size_t p = t.rfind(':');
    std::string Teil(p == std::string_view::npos ? t : t.substr(p + 1));
    Teil += char(Taste);
    long long w = Ziffernwert(Teil);
    if (Doppelpunkte == 0 && w > 23) Taste = 0;
    if (Doppelpunkte == 1 && w >= 60) Taste = 0;
    if (Doppelpunkte >= 2 && Frisch == 0 && w >= 60) Taste = 0;
}

void GanzzahltasteFiltern(std::string_view t, char32_t& Taste, int Frisch, long long Maximum) {
    if (Taste == Ruecktaste) return;
    if (!Ziffer(Taste)) {
        Taste = 0;
        return;
    }
    // A nonzero Frisch skips the value check. Otherwise, with Maximum 255, "25" plus '6' gives 256
    // and is refused.
    if (Frisch != 0) return;
    std::string s(t);
    s += char(Taste);
    if (Ziffernwert(s) > Maximum) Taste = 0;
}

void ZahlentasteFiltern(const StringGrid& Grid, int Spalte, char32_t& Taste, int Frisch,
                        double Minimum, double Maximum) {
    // Each wrapper filters only while the current column is Spalte, against the text of the
    // current row's cell.
    if (InSpalte(Grid, Spalte))
        ZahlentasteFiltern(Grid.ZelleUtf8(Spalte, Grid.Row()), Taste, Frisch, Minimum, Maximum);
}
void DatumstasteFiltern(const StringGrid& Grid, int Spalte, char32_t& Taste, int Frisch) {
    if (InSpalte(Grid, Spalte))
        DatumstasteFiltern(Grid.ZelleUtf8(Spalte, Grid.Row()), Taste, Frisch);
}
void ZeittasteFiltern(const StringGrid& Grid, int Spalte, char32_t& Taste, int Frisch,
                      bool Bruchteile) {
    if (InSpalte(Grid, Spalte))
        ZeittasteFiltern(Grid.ZelleUtf8(Spalte, Grid.Row()), Taste, Frisch, Bruchteile);
}
void GanzzahltasteFiltern(const StringGrid& Grid, int Spalte, char32_t& Taste, int Frisch,
                          long long Maximum) {
    if (InSpalte(Grid, Spalte))
        GanzzahltasteFiltern(Grid.ZelleUtf8(Spalte, Grid.Row()), Taste, Frisch, Maximum);
}

// ---- Spaltenprüfungen ----

void ZahlenspaltePruefen(StringGrid& Grid, double Minimum, double Maximum, int Spalte) {
    // Row 0 is the header row, so the loop starts at row 1; empty cells stay empty.
    AENDERUNGSKLAMMER Klammer(Grid);
    for (int z = 1; z < Grid.RowCount(); ++z) {
        std::string_view Alt = Grid.ZelleUtf8(Spalte, z);
        if (Alt.empty()) continue;
        std::string t(Alt);
        // Dots become commas and a trailing comma gets a 0: "3." is checked as "3,0".
        std::replace(t.begin(), t.end(), '.', ',');
        if (t.back() == ',') t += '0';
        // Allowed: at most one minus, only at the front, and at most one comma, not first.
        // Anything else makes the cell empty.
        bool Ungueltig = Anzahl(t, '-') > 1 || (Anzahl(t, '-') == 1 && t.front() != '-') ||
                         Anzahl(t, ',') > 1 || t.front() == ',';
        for (char c : t)
            if (!IstZiffer(c) && c != ',' && c != '-') Ungueltig = true;
        double w = 0;
        if (Ungueltig || !TextIstZahl(t, w)) {
            t.clear();
        } else if ((Minimum != 0 || Maximum != 0) && (w < Minimum || w > Maximum)) {
            t = ZahlFormatieren(w < Minimum ? Minimum : Maximum, "0.00000000");
        }
        // Only changed cells are written, and the first write opens the bracket.
        if (t != Alt) {
            Klammer.Oeffnen();
            Grid.ZelleUtf8Setzen(Spalte, z, t);
        }
    }
}

void ZeitspaltePruefen(StringGrid& Grid, int Spalte, bool Bruchteile) {
    AENDERUNGSKLAMMER Klammer(Grid);
    for (int z = 1; z < Grid.RowCount(); ++z) {
        std::string_view Alt = Grid.ZelleUtf8(Spalte, z);
        if (Alt.empty()) continue;
        std::string t(Alt);
        // Der Sekundenbruch: Ziffern nach dem Komma, auf Millisekunden gebracht.
        std::string Bruch;
        // The fraction is cut to three digits or padded with zeros: "5" becomes "500" and "12345"
        // becomes "123".
        if (const std::size_t Komma = t.find(','); Bruchteile && Komma != std::string::npos) {
            Bruch = t.substr(Komma + 1);
            t.resize(Komma);
            if (!std::all_of(Bruch.begin(), Bruch.end(), IstZiffer)) {
                // The comma put back makes the loop below replace the whole time by
                // JetztZeitText().
                t += ','; // wie jedes andere falsche Zeichen
                Bruch.clear();
            } else if (!Bruch.empty()) {
                Bruch.resize(3, '0');
            }
        }
        for (char c : t)
            if (!IstZiffer(c) && c != ':') {
                t = JetztZeitText();
                break;
            }
        std::vector<std::string> Teile = Teilen(t, ':');
        // Missing parts become "00", extra parts are dropped, and values above the limit become
        // the limit. "25:7" becomes "23:07:00".
        Teile.resize(std::max<std::size_t>(Teile.size(), 3));
        auto Teil = [](const std::string& s, long long Grenze, long long Ersatz) -> std::string {
            if (s.empty()) return "00";
            long long w = Ziffernwert(s);
            return ZweiStellen(w > Grenze ? Ersatz : w);
        };
        std::string Neu =
            Teil(Teile[0], 23, 23) + ":" + Teil(Teile[1], 59, 59) + ":" + Teil(Teile[2], 59, 59);
        // The fraction follows the seconds: "12:5:3,7" becomes "12:05:03,700".
        if (!Bruch.empty()) {
            Neu += ',';
            Neu += Bruch;
        }
        if (Neu != Alt) {
            Klammer.Oeffnen();
            Grid.ZelleUtf8Setzen(Spalte, z, Neu);
        }
    }
}

void GanzzahlspaltePruefen(StringGrid& Grid, long long Maximum, int Spalte) {
    AENDERUNGSKLAMMER Klammer(Grid);
    for (int z = 1; z < Grid.RowCount(); ++z) {
        const std::string_view Alt = Grid.ZelleUtf8(Spalte, z);
        if (Alt.empty()) continue;
        std::string t;
        // A cell of digits only is clamped to Maximum and loses leading zeros ("007" becomes "7");
        // any other content makes it empty.
        if (std::all_of(Alt.begin(), Alt.end(), IstZiffer))
            t = std::to_string(std::min(Ziffernwert(Alt), Maximum));
        if (t != Alt) {
            Klammer.Oeffnen();
            Grid.ZelleUtf8Setzen(Spalte, z, t);
        }
    }
}

void DatumsspaltePruefen(StringGrid& Grid, int Spalte, Meldungen& Senke) {
    // Unlike the other checks, this one opens no bracket and writes each non-empty cell again,
    // even when its text stays the same.
    const ZEITPUNKT Heute = UhrJetzt();
    for (int z = 1; z < Grid.RowCount(); ++z) {
        std::string t(Grid.ZelleUtf8(Spalte, z));
        // Ein leeres Datum ist unbekannt; die Zeilen darunter werden trotzdem geprüft.
        if (t.empty()) continue;
        for (char c : t)
            if (!IstZiffer(c) && c != '.') {
                t = HeuteText();
                break;
            }
        // Only the first ten characters are split. A missing month or day is taken from today; the
        // month is clamped to 1..12 and the day to at least 1.
        std::vector<std::string> Teile = Teilen(std::string_view(t).substr(0, 10), '.');
        Teile.resize(std::max<std::size_t>(Teile.size(), 3));
        long long Monat =
            Teile[1].empty() ? Heute.Monat : std::clamp(Ziffernwert(Teile[1]), 1LL, 12LL);
        long long Tag = Teile[0].empty() ? Heute.Tag : std::max(Ziffernwert(Teile[0]), 1LL);
        static constexpr int Laenge[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // The day is capped at the month's length, with 29 days for February.
        Tag = std::min<long long>(Tag, Laenge[Monat]);
        std::string Jahr = Teile[2];
        if (Jahr.empty()) Jahr = std::to_string(Heute.Jahr);
        // "0" and every two-digit year get the prefix "20": "24" becomes "2024". A one-digit year
        // such as "5" stays year 5.
        if (Jahr == "0") Jahr = "00";
        if (Jahr.size() == 2) Jahr = "20" + Jahr;
        const long long JahrWert = Ziffernwert(Jahr);
        const std::string Text = std::to_string(Tag) + "." + std::to_string(Monat) + "." + Jahr;
        // Jahre über 9999 kennt kein Datum des Programms: wie ein falsches Format.
        if (JahrWert < 1 || JahrWert > 9999) {
            Senke.Zeigen("Lernwerk - Fehler",
                         "Falsches Datumsformat '" + Text +
                             "'.\nGeben Sie das Datum bitte im Format 'T.M.JJ' oder im Format "
                             "'TT.MM.JJJJ' ein.",
                         Symbol::Fehler, Knoepfe::Ok);
            Grid.ZelleUtf8Setzen(Spalte, z, {});
            return;
        }
        // "31.2.23" is capped to day 29 in 2023 and fails here. The warning leaves the cell
        // unchanged and the loop goes on.
        if (!KalenderdatumGueltig(int(JahrWert), int(Monat), int(Tag))) {
            Senke.Zeigen("Lernwerk - Fehler im Datum",
                         "Das Datum '" + Text + "' ist nicht korrekt.\nDer Tag '" +
                             std::to_string(Tag) + "' im Monat '" + std::to_string(Monat) +
                             "' ist nur bei einem Schaltjahr vorhanden.",
                         Symbol::Warnung, Knoepfe::Ok);
            continue;
        }
        // A valid date is written back in the form of DatumText.
        Grid.ZelleUtf8Setzen(Spalte, z, DatumText(int(JahrWert), int(Monat), int(Tag)));
    }
}

// ---- Zellbefehle ----

void ZelleAusschneiden(VERLAUF& Verlauf) {
    StringGrid& Grid = Verlauf.Tabelle();
    std::string_view t = Grid.ZelleUtf8(Grid.Col(), Grid.Row());
    // An empty cell leaves the clipboard untouched; the cell is cleared through VERLAUF, so
    // cutting can be undone.
    if (t.empty()) return;
    QApplication::clipboard()->setText(QString::fromUtf8(t.data(), qsizetype(t.size())));
    Verlauf.ZelleSetzen(Grid.Col(), Grid.Row(), {});
}

void ZelleKopieren(const StringGrid& Grid) {
    std::string_view t = Grid.ZelleUtf8(Grid.Col(), Grid.Row());
    if (!t.empty())
        QApplication::clipboard()->setText(QString::fromUtf8(t.data(), qsizetype(t.size())));
}

void ZelleEinfuegen(VERLAUF& Verlauf) {
    StringGrid& Grid = Verlauf.Tabelle();
    const QString Text = QApplication::clipboard()->text();
    if (Text.isEmpty()) return;
    // The clipboard text goes into the current cell without passing any key filter; an empty
    // clipboard changes nothing.
    Verlauf.ZelleSetzen(Grid.Col(), Grid.Row(), Text.toUtf8().toStdString());
}

void ZelleLoeschen(VERLAUF& Verlauf) {
    StringGrid& Grid = Verlauf.Tabelle();
    // An already empty cell creates no undo step.
    if (Grid.ZelleUtf8(Grid.Col(), Grid.Row()).empty()) return;
    Verlauf.ZelleSetzen(Grid.Col(), Grid.Row(), {});
}

bool IstRueckgaengigTaste(const QKeyEvent& Taste) {
    // Only exactly Ctrl+Z matches; with more modifier keys the key combination differs.
    return Taste.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Z);
}

bool IstWiederholenTaste(const QKeyEvent& Taste) {
    const QKeyCombination k = Taste.keyCombination();
    return k == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           k == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

// ---- Markierung ----

int MarkierteZeilen(const StringGrid& Grid, int& Erste, int& Letzte) {
    // Returns the row count, or 0 when the selection starts in header row 0 or is inverted. Top 5
    // and bottom 8 give 4.
    GRIDRECT r = Grid.Selection();
    Erste = r.Top;
    Letzte = r.Bottom;
    if (Erste < 1 || Letzte < Erste) return 0;
    return Letzte - Erste + 1;
}

void RechteckMarkieren(StringGrid& Grid, int Oben, int Unten, int Links, int Rechts) {
    // Moves the current cell to column Links in its row before marking, then scrolls back to the
    // left edge.
    Grid.SetCurrent(Links, Grid.Row());
    Grid.SetSelection({Links, Oben, Rechts, Unten});
    Grid.horizontalScrollBar()->setValue(0);
}

void AllesMarkieren(StringGrid& Grid, int LetzteSpalte, int LetzteZeile) {
    // Starts after the fixed columns, in row 1 below the header.
    Grid.SetSelection({Grid.FixedCols(), 1, LetzteSpalte, LetzteZeile});
}

bool MarkierteZeilenLoeschen(VERLAUF& Verlauf, Meldungen& Senke) {
    StringGrid& Grid = Verlauf.Tabelle();
    int Oben, Unten;
    const int n = MarkierteZeilen(Grid, Oben, Unten);
    // Without marked rows nothing is asked and false is returned.
    if (n <= 0) return false;
    Antwort a;
    if (n == 1) {
        a = Senke.Zeigen("Pistrano - Zeile löschen?",
                         "Wollen Sie Zeile Nr.: \"" + std::to_string(Oben) +
                             "\" jetzt wirklich unwiderruflich aus der Liste entfernen?",
                         Symbol::Warnung, Knoepfe::JaNein);
    } else {
        a = Senke.Zeigen("Pistrano - Markierte Zeilen löschen?",
                         "Wollen Sie die jetzt wirklich die markierten Zeilen \"" +
                             std::to_string(Oben) + "\"  bis \"" + std::to_string(Unten) +
                             "\" unwiderruflich aus der Liste entfernen?",
                         Symbol::Warnung, Knoepfe::JaNein);
    }
    if (a != Antwort::Ja) return false;
    // Spalte 0 behält ihre Zeilennummern. Was die Wahl der neuen Zelle
    // ändert, gehört zum selben Schritt.
    Verlauf.Zusammenfassen([&] {
        Verlauf.ZeilenLoeschen(Oben, n);
        // The row that moved up into Oben becomes current, or the one above it if the deleted rows
        // were the last ones; never a row below 1. With RowCount 11, deleting rows 9 to 10 leaves
        // RowCount 9, so row 8 becomes current.
        int Zeile = Oben < Grid.RowCount() ? Oben : Oben - 1;
        if (Zeile < 2) Zeile = 1;
        Grid.SetCurrent(1, Zeile);
    });
    return true;
}

bool AlleZeilenLoeschen(VERLAUF& Verlauf, Meldungen& Senke) {
    StringGrid& Grid = Verlauf.Tabelle();
    // The count shown is RowCount() - 1, all rows except the header.
    if (Senke.Zeigen("Pistrano - Alle Zeilen löschen?",
                     "Wollen Sie jetzt wirklich alle \"" + std::to_string(Grid.RowCount() - 1) +
                         "\" Zeilen unwiderruflich aus der Liste löschen?",
                     Symbol::Warnung, Knoepfe::JaNein) != Antwort::Ja)
        return false;
    // Setting the cell and deleting every row form a single undo step.
    Verlauf.Zusammenfassen([&] {
        Grid.SetCurrent(1, 1);
        Verlauf.ZeilenLoeschen(1, Grid.RowCount() - 1);
        Grid.SetCurrent(1, 1);
    });
    return true;
}

void WegpunktspaltenAnpassen(StringGrid& Grid) {
    // Der breiteste Text je Spalte nach der Schrift (schnell, auch bei vielen
    // Zeilen), dann seine Spaltenbreite mit dem Innenabstand des Stils.
    const QFontMetricsF m(Grid.font());
    // Only the first nine columns are sized. Each column is measured from its base width, and
    // QFontMetricsF finds the widest text.
    for (int s = 0; s < Grid.ColCount() && s < 9; ++s) {
        int Breite = WegspalteGrundbreite(Grid, s);
        qreal Breitester = 0;
        QString Text;
        for (int z = 1; z < Grid.RowCount(); ++z) {
            std::string_view t = Grid.ZelleUtf8(s, z);
            if (t.empty()) continue;
            const QString q = QString::fromUtf8(t.data(), qsizetype(t.size()));
            const qreal w = m.horizontalAdvance(q);
            if (w > Breitester) {
                Breitester = w;
                Text = q;
            }
        }
        // Spaltenbreite is called once for the widest text only, and the result never drops below
        // the base width.
        if (!Text.isEmpty()) Breite = std::max(Breite, Grid.Spaltenbreite(Text));
        Grid.SetColWidth(s, Breite);
    }
}

// Linear search. An unknown key gives an empty string; GRIDBEDIENUNG builds keys as prefix +
// "-Spalte" + column number.
std::string Spaltenhinweis(std::string_view Schluessel) {
    struct HINWEIS {
        const char *Schluessel, *Text;
    };
    static constexpr HINWEIS Hinweise[] = {
        {"TP-Spalte1", "Geben Sie hier den Breitengrad im Format GG,gggggggg° ein"},
        {"TP-Spalte2", "Geben Sie hier den Längengrad im Format GGG,gggggggg° ein"},
        {"TP-Spalte3", "Geben Sie hier die Höhe als Komma- oder Ganzzahl ein"},
        {"TP-Spalte4", "Geben Sie hier das Datum im Format TT.MM.JJJJ ein"},
        {"TP-Spalte5", "Geben Sie hier die Uhrzeit im Format HH:MM:SS ein"},
        {"TP-Spalte6", "Zeigt die Strecke zwischen 2 nebeneinander\nliegenden Trackpunkten in "
                       "\"km\" an.\nDieser Wert wird automatisch berechnet.\nDas Editieren dieses "
                       "Wertes ist NICHT möglich!"},
        {"TP-Spalte7", "Zeigt die Strecke zwischen dem ersten und dem\nmarkierten Trackpunkten in "
                       "\"km\" an.\nDieser Wert wird automatisch berechnet.\nDas Editieren dieses "
                       "Wertes ist NICHT möglich!"},
        {"TP-Spalte8",
         "Geben Sie hier einen Tracknamen ein.\n\nHinweis!\nJeder eingegebene "
         "Trackname erzeugt\nan der eingegebenen Stelle einen neuen\nTrack und stellt "
         "automatisch den ersten\nTrackpunkt des neuen Tracks dar."},
        {"WP-Spalte1", "Geben Sie hier einen Wegpunktnamen ein"},
        {"WP-Spalte2", "Geben Sie hier den Breitengrad im Format GG,gggggggg° ein"},
        {"WP-Spalte3", "Geben Sie hier den Längengrad im Format GGG,gggggggg° ein"},
        {"WP-Spalte4", "Geben Sie hier die Höhe als Komma- oder Ganzzahl ein"},
        {"WP-Spalte5", "Geben Sie hier einen kurzen Kommentar zum Wegpunkt ein"},
        {"WP-Spalte6", "Geben Sie hier eine ausführliche Beschreibung zum Wegpunkt ein"},
        {"WP-Spalte7", "Geben Sie hier das Datum im Format TT.MM.JJJJ ein"},
        {"WP-Spalte8", "Geben Sie hier die Uhrzeit im Format HH:MM:SS ein"},
    };
    for (const HINWEIS& h : Hinweise)
        if (Schluessel == h.Schluessel) return h.Text;
    return {};
}

bool FilterEndung(std::string_view Filter, int Filterindex, std::string& Endung,
                  std::string& Beschreibung) {
    std::vector<std::string> Teile = Teilen(Filter, '|');
    // The filter alternates description and pattern; Filterindex counts pairs from 1, and 0 or
    // less counts as 1.
    const std::size_t Paar = std::size_t(std::max(Filterindex, 1)) - 1;
    if (2 * Paar + 1 >= Teile.size()) return false;
    Beschreibung = Teile[2 * Paar];
    const std::string& Muster = Teile[2 * Paar + 1];
    std::size_t p = Muster.rfind('.');
    if (Muster.empty() || p == std::string::npos) return false;
    // Mehrere Muster ("*.wpt;*.trk"): die Endung des ersten.
    std::string Erstes = Muster.substr(0, Muster.find(';'));
    p = Erstes.rfind('.');
    // For "GPX|*.gpx|Text|*.txt;*.csv" with index 2, the pattern is "*.txt;*.csv" and the suffix
    // is ".txt". If the first pattern has no dot, as in "*;*.wpt", the last dot of the whole
    // pattern gives ".wpt".
    Endung = p == std::string::npos ? Muster.substr(Muster.rfind('.')) : Erstes.substr(p);
    return true;
}

std::string GradText(double Wert) {
    return ZahlZuTextFest(Wert, 10, 8);
}
std::string MeterText(double Wert) {
    // One decimal place; an unknown height (HoeheBekannt false) gives an empty text.
    return HoeheBekannt(Wert) ? ZahlZuTextFest(Wert, 15, 1) : std::string();
}

// ---- Bedienung ----

GRIDBEDIENUNG::GRIDBEDIENUNG(StringGrid& Grid, std::string Praefix, QObject* Eltern)
    : QObject(Eltern != nullptr ? Eltern : &Grid), Grid(Grid), Praefix(std::move(Praefix)) {
    // Filters the grid for keys and focus, its viewport for mouse, wheel and tooltips, and the
    // header viewport for tooltips. The grid is the default parent, so this object goes with it.
    Grid.installEventFilter(this);
    Grid.viewport()->installEventFilter(this);
    Grid.horizontalHeader()->viewport()->installEventFilter(this);
    Delegat = new ZELLDELEGAT(*this);
    Grid.setItemDelegate(Delegat);
    // The model has no fixed rows, so FixedRows() is added to turn a model row into a grid row.
    connect(Grid.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& Neu) {
                // Das Wiederherstellen nach einer Massenänderung ist keine Wahl.
                if (this->Grid.property("Stumm").toBool()) return;
                if (Neu.isValid() && ZelleGewaehlt)
                    ZelleGewaehlt(Neu.column(), Neu.row() + this->Grid.FixedRows());
            });
    // Das Modell wird bei großen Füllungen neu gesetzt; die Auswahl bleibt.
    connect(&Grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (Doppelklick) Doppelklick();
    });
    connect(&Grid, &QAbstractItemView::clicked, this, [this] {
        if (Geklickt) Geklickt();
    });
}

void GRIDBEDIENUNG::VerlaufAnbinden(VERLAUF& v) {
    Verlauf = &v;
    // Lets VERLAUF close and commit an open editor before it changes cells itself.
    v.BearbeitenBeenden = [this] { Delegat->Beenden(); };
}

void GRIDBEDIENUNG::TasteRunter(int Taste, bool Shift) {
    if (!Shift) return;
    // The anchor row is taken at the first shifted key and kept until a left mouse release resets
    // it.
    if (Ankerzeile == 0) Ankerzeile = Grid.Row();
    if (Taste == Qt::Key_Up || Taste == Qt::Key_Down || Taste == Qt::Key_PageUp ||
        Taste == Qt::Key_PageDown)
        Grid.SetZeilenauswahl(true);
}

void GRIDBEDIENUNG::TasteHoch(bool Shift) {
    // Releasing a key without Shift ends row selection.
    if (!Shift) Grid.SetZeilenauswahl(false);
}

void GRIDBEDIENUNG::MausRunter(bool Rechts, int Spalte, int Zeile) {
    // A right click outside the marked rows moves the current cell there; inside them the
    // selection stays for the context menu.
    if (Rechts && Spalte >= 1 && Zeile >= 1 && Zeile < Grid.RowCount()) {
        int Oben, Unten;
        if (MarkierteZeilen(Grid, Oben, Unten) == 0 || Zeile < Oben || Zeile > Unten)
            Grid.SetCurrent(Spalte, Zeile);
    }
    if (Ankerzeile == 0) Ankerzeile = Grid.Row();
}

void GRIDBEDIENUNG::MausHoch(bool Links, bool Shift) {
    // Shift plus left click marks whole rows, columns 1 to the last, from the anchor to the
    // clicked row. The clicked column is remembered for the next wheel turn.
    if (Links && Shift && Ankerzeile > 0) {
        GemerkteSpalte = Grid.Col();
        const int Zeile = Grid.Row();
        const int Rechts = Grid.ColCount() - 1;
        Grid.SetCurrent(1, Zeile);
        RechteckMarkieren(Grid, std::min(Ankerzeile, Zeile), std::max(Ankerzeile, Zeile), 1,
                          Rechts);
    }
    if (Links) Ankerzeile = 0;
}

void GRIDBEDIENUNG::MausRad(bool Runter) {
    if (GemerkteSpalte >= 0) {
        Grid.SetCurrent(GemerkteSpalte, Grid.Row());
        GemerkteSpalte = -1;
    }
    // The wheel sets the anchor one row below or above the current row, kept within 1..RowCount()
    // - 1.
    Ankerzeile = std::clamp(Grid.Row() + (Runter ? 1 : -1), 1, Grid.RowCount() - 1);
}

bool GRIDBEDIENUNG::TasteFiltern(QObject* Ziel, QEvent* Ereignis, bool Editor) {
    auto* k = static_cast<QKeyEvent*>(Ereignis);
    // Weiterleiten blocks a second pass when the rewritten event comes back through this filter.
    if (Weiterleiten || !TasteGedrueckt) return false;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString Text = k->text();
    if (Text.size() != 1) return false;
    const char32_t Alt = Text.at(0).unicode();
    // Eingabe, Tabulator und Escape braucht die Tabelle selbst.
    if (Alt != Ruecktaste && Alt < U' ') return false;
    // Ohne offenen Editor beginnt nur eine druckbare Taste das Bearbeiten.
    if (!Editor && (Alt == Ruecktaste || !Grid.Bearbeitbar())) return false;
    char32_t Taste = Alt;
    TasteGedrueckt(Taste);
    // A refused key is swallowed; an unchanged key passes on as it is.
    if (Taste == 0) return true;
    if (Taste == Alt) return false;
    // A replaced key, such as '.' turned into ',' in a number column, goes to the same target as a
    // new event, and the original is swallowed.
    QKeyEvent Neu(QEvent::KeyPress, k->key(), k->modifiers(), QString(QChar(char16_t(Taste))));
    Weiterleiten = true;
    QCoreApplication::sendEvent(Ziel, &Neu);
    Weiterleiten = false;
    return true;
}

namespace {
// Verlassen ist die Tabelle erst, wenn ein anderes Bedienelement ihres
// Fensters den Fokus bekommt. Menüs, Popups, Meldungsfenster, Dialoge und ein
// Fensterwechsel leihen ihn nur aus: eine Prüfung mit Meldung mitten im
// Öffnen eines Menüs verschluckte sonst den gewählten Befehl.
bool WirklichVerlassen(const StringGrid& Grid, Qt::FocusReason Grund) {
    if (Grund == Qt::PopupFocusReason || Grund == Qt::MenuBarFocusReason ||
        Grund == Qt::ActiveWindowFocusReason)
        return false;
    const QWidget* Neu = QApplication::focusWidget();
    // Focus moving into the grid's own editor, into another window or nowhere does not count as
    // leaving.
    if (Neu == nullptr || Grid.isAncestorOf(Neu) || Neu->window() != Grid.window()) return false;
    return qobject_cast<const QMenuBar*>(Neu) == nullptr &&
           qobject_cast<const QMenu*>(Neu) == nullptr;
}
} // namespace

bool GRIDBEDIENUNG::eventFilter(QObject* Ziel, QEvent* Ereignis) {
    const bool Ansicht = Ziel == Grid.viewport();
    const bool Kopf = Ziel == Grid.horizontalHeader()->viewport();
    const bool Tabelle = Ziel == &Grid;
    switch (Ereignis->type()) {
    case QEvent::KeyPress: {
        if (!Tabelle && !qobject_cast<QLineEdit*>(Ziel)) break;
        auto* k = static_cast<QKeyEvent*>(Ereignis);
        // The forwarded event is not counted again for the anchor logic.
        if (!Weiterleiten) TasteRunter(k->key(), k->modifiers() & Qt::ShiftModifier);
        // A target other than the grid is a line editor, so an editor is open.
        return TasteFiltern(Ziel, Ereignis, !Tabelle);
    }
    case QEvent::KeyRelease:
        if (Tabelle) TasteHoch(static_cast<QKeyEvent*>(Ereignis)->modifiers() & Qt::ShiftModifier);
        break;
    case QEvent::MouseButtonPress:
        if (Ansicht) {
            auto* m = static_cast<QMouseEvent*>(Ereignis);
            QModelIndex i = Grid.indexAt(m->position().toPoint());
            // A click outside the cells passes -1 for column and row.
            MausRunter(m->button() == Qt::RightButton, i.isValid() ? i.column() : -1,
                       i.isValid() ? i.row() + Grid.FixedRows() : -1);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (Ansicht) {
            auto* m = static_cast<QMouseEvent*>(Ereignis);
            MausHoch(m->button() == Qt::LeftButton, m->modifiers() & Qt::ShiftModifier);
        }
        break;
    case QEvent::Wheel:
        // A negative vertical delta means the wheel turned downwards.
        if (Ansicht) MausRad(static_cast<QWheelEvent*>(Ereignis)->angleDelta().y() < 0);
        break;
    case QEvent::FocusOut:
        if ((Tabelle || qobject_cast<QLineEdit*>(Ziel)) && Verlassen &&
            WirklichVerlassen(Grid, static_cast<QFocusEvent*>(Ereignis)->reason()))
            Verlassen();
        break;
    case QEvent::ToolTip:
        if (Ansicht || Kopf) {
            auto* h = static_cast<QHelpEvent*>(Ereignis);
            const int Spalte = Grid.columnAt(h->pos().x());
            QString Text = Grid.toolTip();
            if (Spalte >= 1) {
                std::string t = Hinweis ? Hinweis(Spalte) : std::string();
                // The Hinweis callback comes first, then the fixed table, and the grid's own
                // tooltip is used as a fallback.
                if (t.empty()) t = Spaltenhinweis(Praefix + "-Spalte" + std::to_string(Spalte));
                if (!t.empty()) Text = QString::fromUtf8(t);
            }
            if (Text.isEmpty()) {
                QToolTip::hideText();
            } else {
                QToolTip::showText(h->globalPos(), Text, &Grid);
            }
            // Handled here, so Qt shows no tooltip of its own.
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

ZELLDELEGAT::ZELLDELEGAT(GRIDBEDIENUNG& Bedienung)
    : QStyledItemDelegate(&Bedienung), Bedienung(Bedienung) {}

QWidget* ZELLDELEGAT::createEditor(QWidget* Eltern, const QStyleOptionViewItem& Option,
                                   const QModelIndex& Index) const {
    QWidget* w = QStyledItemDelegate::createEditor(Eltern, Option, Index);
    StringGrid* g = &Bedienung.Grid;
    const int Spalte = Index.column(), Zeile = Index.row() + g->FixedRows();
    // Offen is recorded and an undo session starts for the cell, so destroyEditor and Beenden can
    // end exactly this session.
    Offen = w;
    if (Bedienung.Verlauf) Bedienung.Verlauf->SitzungBeginnen(Spalte, Zeile);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // With the GRIDBEDIENUNG filter, the key filters also apply inside the editor.
        e->installEventFilter(&Bedienung);
        // Wie im Raster steht der getippte Text sofort in der Zelle.
        connect(e, &QLineEdit::textEdited, g, [g, Spalte, Zeile](const QString& t) {
            g->SetCell(Spalte, Zeile, t);
            emit g->ZelleBearbeitet(Spalte, Zeile);
        });
    }
    if (Bedienung.BearbeitenBeginnt) Bedienung.BearbeitenBeginnt(Index.column());
    return w;
}

void ZELLDELEGAT::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
    if (auto* e = qobject_cast<QLineEdit*>(Editor))
        if (e->text() == Index.data(Qt::EditRole).toString()) return;
    QStyledItemDelegate::setEditorData(Editor, Index);
}

void ZELLDELEGAT::destroyEditor(QWidget* Editor, const QModelIndex& Index) const {
    // Only the tracked editor ends the session.
    if (Editor == Offen) {
        Offen = nullptr;
        if (Bedienung.Verlauf) Bedienung.Verlauf->SitzungBeenden();
    }
    QStyledItemDelegate::destroyEditor(Editor, Index);
}

void ZELLDELEGAT::Beenden() {
    QWidget* e = Offen;
    if (e == nullptr) return;
    // commitData first, so the typed text is stored before closeEditor removes the editor.
    emit commitData(e);
    emit closeEditor(e, QAbstractItemDelegate::NoHint);
    // Hat die Ansicht den Editor nicht gekannt, endet die Sitzung hier.
    if (Offen == e) {
        Offen = nullptr;
        if (Bedienung.Verlauf) Bedienung.Verlauf->SitzungBeenden();
    }
}

bool ZELLDELEGAT::eventFilter(QObject* Ziel, QEvent* Ereignis) {
    // Der Editor nähme Strg+Z für sein eigenes Rückgängig: hier gilt das der
    // Tabelle. Ist ihr Eintrag gesperrt, geht die Taste verloren.
    const QEvent::Type Art = Ereignis->type();
    if (Art == QEvent::ShortcutOverride || Art == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(Ereignis);
        if (IstRueckgaengigTaste(*k) || IstWiederholenTaste(*k)) {
            // For ShortcutOverride, ignoring the event means the editor does not claim the key, so
            // the table's shortcut can take it.
            Ereignis->ignore();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(Ziel, Ereignis);
}

void ZELLDELEGAT::initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const {
    QStyledItemDelegate::initStyleOption(Option, Index);
    if (!Bedienung.Hintergrund) return;
    StringGrid& g = Bedienung.Grid;
    // A cell without a valid colour from the Hintergrund callback keeps its normal look.
    const QColor Farbe = Bedienung.Hintergrund(Index.column(), Index.row() + g.FixedRows());
    if (!Farbe.isValid()) return;
    // Nur die Zelle der linken Auswahlspalte einer markierten Zeile behält
    // das übliche Aussehen der Auswahl.
    if ((Option->state & QStyle::State_Selected) && Index.column() == g.Selection().Left) return;
    // A coloured cell loses the selected state and gets black text, so its colour stays visible
    // while selected.
    Option->state &= ~QStyle::State_Selected;
    Option->backgroundBrush = Farbe;
    Option->palette.setColor(QPalette::Text, Qt::black);
}
