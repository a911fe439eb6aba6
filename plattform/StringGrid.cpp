/*
 * Holds the grid's cell texts in a compact column-wise store, adapts them to Qt through a table
 * model, and shows them in a QTableView. StringGrid owns both the store and the model. Each change
 * goes first to the store and then to the model as an insert, remove, data or reset notification,
 * shifted by the one fixed title row. BeginUpdate and EndUpdate nest a counter: while it is above
 * zero only the store changes, and the outermost EndUpdate sends a single model reset. Stand is
 * raised on every change.
 */
#include "plattform/StringGrid.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cstring>
#include <string>

// ---- ZELLENSPEICHER ----

ZELLENSPEICHER::ZELLENSPEICHER(int Spalten) {
    // Creates the columns with zero rows; rows are added by ZeilenSetzen.
    SpaltenSetzen(Spalten);
}

// A negative count means no columns. Before columns are dropped, their long texts are released so
// the indices go back to FreiLang.
void ZELLENSPEICHER::SpaltenSetzen(int Spalten) {
    Spalten = std::max(Spalten, 0);
    if (std::size_t(Spalten) < Spalte.size()) {
        for (std::size_t s = std::size_t(Spalten); s < Spalte.size(); ++s)
            LangFreigeben(Spalte[s], 0, AnzahlZeilen);
        Spalte.resize(std::size_t(Spalten));
        return;
    }
    while (Spalte.size() < std::size_t(Spalten)) {
        Spalte.emplace_back();
        // New columns have width 1 and are filled with zero length bytes, so every new cell is
        // empty.
        Spalte.back().Felder->resize(AnzahlZeilen);
    }
}

// Shrinking goes through ZeilenLoeschen so long texts are released. Growing appends zero bytes,
// i.e. empty cells, and Eigene first detaches columns shared with a copy.
void ZELLENSPEICHER::ZeilenSetzen(std::size_t Zeilen) {
    if (Zeilen < AnzahlZeilen) {
        ZeilenLoeschen(Zeilen, AnzahlZeilen - Zeilen);
        return;
    }
    for (SPALTE& s : Spalte)
        s.Eigene().resize(Zeilen * s.Breite);
    AnzahlZeilen = Zeilen;
}

// An insert point past the end appends. The new fields are zero, so the inserted rows are empty.
void ZELLENSPEICHER::ZeilenEinfuegen(std::size_t Vor, std::size_t Anzahl) {
    Vor = std::min(Vor, AnzahlZeilen);
    for (SPALTE& s : Spalte) {
        FELDER& f = s.Eigene();
        f.insert(f.begin() + std::ptrdiff_t(Vor * s.Breite), Anzahl * s.Breite, '\0');
    }
    AnzahlZeilen += Anzahl;
}

// A start at or past the end does nothing, and Anzahl is cut to the rows that exist. Long texts
// are released before their fields are erased, because their indices are read from those fields.
void ZELLENSPEICHER::ZeilenLoeschen(std::size_t Ab, std::size_t Anzahl) {
    if (Ab >= AnzahlZeilen) return;
    Anzahl = std::min(Anzahl, AnzahlZeilen - Ab);
    for (SPALTE& s : Spalte) {
        LangFreigeben(s, Ab, Anzahl);
        // A shared column would otherwise be copied whole and then erased from; copying only the
        // prefix of Ab rows avoids this.
        if (Ab + Anzahl == AnzahlZeilen && s.Felder.use_count() > 1) {
            // Nur das Ende fällt weg: den Rest kopieren, nicht alles.
            s.Felder = std::make_shared<FELDER>(s.Felder->begin(),
                                                s.Felder->begin() + std::ptrdiff_t(Ab * s.Breite));
            continue;
        }
        FELDER& f = s.Eigene();
        auto Anfang = f.begin() + std::ptrdiff_t(Ab * s.Breite);
        f.erase(Anfang, Anfang + std::ptrdiff_t(Anzahl * s.Breite));
        // Nach dem Löschen fast aller Zeilen den Platz zurückgeben.
        if (f.capacity() > (std::size_t(1) << 20) && f.capacity() > 4 * f.size()) f.shrink_to_fit();
    }
    AnzahlZeilen -= Anzahl;
    // Once every Lang entry is free, both lists are cleared so that new indices start again at 0.
    if (FreiLang.size() == Lang.size()) {
        Lang.clear();
        FreiLang.clear();
    }
}

// Keeps the column count but drops every row and long text. The fresh vectors also detach each
// column from any copy.
void ZELLENSPEICHER::Leeren() {
    for (SPALTE& s : Spalte) {
        s.Breite = 1;
        s.Felder = std::make_shared<FELDER>();
    }
    AnzahlZeilen = 0;
    Lang.clear();
    Lang.shrink_to_fit();
    FreiLang.clear();
    FreiLang.shrink_to_fit();
}

// Out-of-range cells give an empty view. The view points into the store and is valid only until
// that column or Lang changes. Example: the field bytes 3 'a' 'b' 'c' give "abc".
std::string_view ZELLENSPEICHER::Zelle(std::size_t Zeile, int Nummer) const {
    if (Zeile >= AnzahlZeilen || Nummer < 0 || std::size_t(Nummer) >= Spalte.size()) return {};
    const char* f = Spalte[std::size_t(Nummer)].Feld(Zeile);
    const unsigned char n = static_cast<unsigned char>(f[0]);
    // Short texts have at most LangAb - 1 = 23 bytes, so their length byte never equals LangMarke.
    if (n != LangMarke) return {f + 1, n};
    std::uint32_t i;
    // memcpy, because the 4-byte index starts at offset 1 and may be unaligned.
    std::memcpy(&i, f + 1, sizeof i);
    return Lang[i];
}

// A row is empty when every length byte is 0. Rows past the end count as empty.
bool ZELLENSPEICHER::ZeileLeer(std::size_t Zeile) const {
    if (Zeile >= AnzahlZeilen) return true;
    for (const SPALTE& s : Spalte)
        if (s.Feld(Zeile)[0] != 0) return false;
    return true;
}

// Adds the field bytes and long text sizes. Columns shared with a copy are counted in full, and
// spare capacity is not counted.
std::size_t ZELLENSPEICHER::Belegt() const {
    std::size_t n = 0;
    for (const SPALTE& s : Spalte)
        n += s.Felder->size();
    for (const std::string& t : Lang)
        n += t.size();
    return n;
}

// Schreibt jedes Feld in der neuen Breite um; der Rest eines Feldes bleibt 0.
// Auf ein Vielfaches von 4 aufgerundet: wachsende Zahlen (Zeilennummern,
// Summen) verbreitern die Spalte so selten.
void ZELLENSPEICHER::Verbreitern(SPALTE& s, std::size_t Breite) {
    // Example: a needed width of 5 or 6 becomes 8, and 4 stays 4. A new vector is always built, so
    // a copy sharing the old one keeps it unchanged.
    Breite = (Breite + 3) & ~std::size_t(3);
    auto Neu = std::make_shared<FELDER>(AnzahlZeilen * Breite);
    const char* q = s.Felder->data();
    char* z = Neu->data();
    for (std::size_t i = 0; i < AnzahlZeilen; ++i, q += s.Breite, z += Breite)
        std::memcpy(z, q, s.Breite);
    s.Felder = std::move(Neu);
    s.Breite = Breite;
}

// Swapping with an empty string frees the text's memory; its index goes to FreiLang for reuse.
void ZELLENSPEICHER::LangFreigeben(const char* Feld) {
    if (static_cast<unsigned char>(Feld[0]) != LangMarke) return;
    std::uint32_t i;
    std::memcpy(&i, Feld + 1, sizeof i);
    std::string().swap(Lang[i]);
    FreiLang.push_back(i);
}

void ZELLENSPEICHER::LangFreigeben(const SPALTE& s, std::size_t Ab, std::size_t Anzahl) {
    // A column of width 4 or less can hold no marker plus index, so it has no long texts to free.
    if (Lang.empty() || s.Breite <= sizeof(std::uint32_t)) return;
    for (std::size_t z = Ab; z < Ab + Anzahl && z < AnzahlZeilen; ++z)
        LangFreigeben(s.Feld(z));
}

// Out-of-range cells are ignored. An unchanged text returns early, which also keeps a shared
// column from being detached.
void ZELLENSPEICHER::ZelleSetzen(std::size_t Zeile, int Nummer, std::string_view Text) {
    if (Zeile >= AnzahlZeilen || Nummer < 0 || std::size_t(Nummer) >= Spalte.size()) return;
    if (Zelle(Zeile, Nummer) == Text) return;
    SPALTE& s = Spalte[std::size_t(Nummer)];
    // Lange Texte und Titel, die nicht in die Spalte passen, liegen außerhalb:
    // ein langer Spaltentitel soll nicht jede Zeile breiter machen.
    if (Text.size() >= LangAb || (Zeile == 0 && 1 + Text.size() > s.Breite)) {
        // Erst kopieren: der Text kann selbst aus Lang stammen.
        std::string Kopie(Text);
        // Example: a column of width 4 and the title "Elevation" (9 bytes) in row 0 need 1 + 9 >
        // 4, so the text goes to Lang. The column is widened to 8 to hold the marker and the
        // 4-byte index.
        if (s.Breite < 1 + sizeof(std::uint32_t)) Verbreitern(s, 1 + sizeof(std::uint32_t));
        // The field pointer is taken after any widening, because Breite and the vector may have
        // changed.
        char* f = s.Eigene().data() + Zeile * s.Breite;
        // The old long text is freed first, so its index can be taken straight back from FreiLang
        // below.
        LangFreigeben(f);
        std::uint32_t i;
        if (FreiLang.empty()) {
            i = std::uint32_t(Lang.size());
            Lang.push_back(std::move(Kopie));
        } else {
            i = FreiLang.back();
            FreiLang.pop_back();
            Lang[i] = std::move(Kopie);
        }
        f[0] = char(LangMarke);
        std::memcpy(f + 1, &i, sizeof i);
        return;
    }
    // Kurz: der Text kann aus dieser Spalte stammen, die gleich breiter wird.
    const std::size_t n = std::min(Text.size(), LangAb - 1);
    // The text is copied before Verbreitern, which replaces the vector a view into this column
    // points at.
    char Kopie[LangAb];
    Text.copy(Kopie, n);
    // Example: width 4 and the text "12345" need 6 bytes, which Verbreitern rounds up to 8.
    if (s.Breite < 1 + n) Verbreitern(s, 1 + n);
    char* f = s.Eigene().data() + Zeile * s.Breite;
    LangFreigeben(f);
    // A length byte below 24 also clears any old long marker in this field.
    f[0] = char(n);
    if (n > 0) std::memcpy(f + 1, Kopie, n);
}

// Extra entries beyond Spalten() are ignored. Each cell still goes through ZelleSetzen, so
// unchanged cells cost no write.
void ZELLENSPEICHER::ZeileSetzen(std::size_t Zeile, const std::string_view* Zellen, int Anzahl) {
    if (Zeile >= AnzahlZeilen) return;
    for (int s = 0; s < Spalten(); ++s)
        ZelleSetzen(Zeile, s, s < Anzahl ? Zellen[s] : std::string_view());
}

// ---- ZELLENMODELL ----

ZELLENMODELL::ZELLENMODELL(StringGrid& Raster) : Raster(Raster) {}

// The table is flat, so a valid parent has no rows. Model rows are grid rows minus the title row.
int ZELLENMODELL::rowCount(const QModelIndex& Eltern) const {
    if (Eltern.isValid()) return 0;
    return std::max(Raster.RowCount() - Raster.FixedRows(), 0);
}

int ZELLENMODELL::columnCount(const QModelIndex& Eltern) const {
    return Eltern.isValid() ? 0 : Raster.ColCount();
}

// Texts are read straight from the store on each request. Fixed columns get the palette's button
// brush as background.
QVariant ZELLENMODELL::data(const QModelIndex& Index, int Rolle) const {
    if (!Index.isValid()) return {};
    switch (Rolle) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        std::string_view t = Raster.ZelleUtf8(Index.column(), Index.row() + Raster.FixedRows());
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }
    case Qt::BackgroundRole:
        if (Index.column() < Raster.FixedCols()) return Raster.palette().brush(QPalette::Button);
        return {};
    default:
        return {};
    }
}

// Column titles come from grid row 0. Row headers show grid row numbers, so model row 0 is
// labelled "1".
QVariant ZELLENMODELL::headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const {
    if (Rolle == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (Rolle != Qt::DisplayRole) return {};
    if (Richtung == Qt::Horizontal) return Raster.Cell(Abschnitt, 0);
    return QString::number(Abschnitt + Raster.FixedRows());
}

// Fixed columns are never editable, even while editing is switched on.
Qt::ItemFlags ZELLENMODELL::flags(const QModelIndex& Index) const {
    if (!Index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Raster.Bearbeitbar() && Index.column() >= Raster.FixedCols()) f |= Qt::ItemIsEditable;
    return f;
}

// An unchanged text returns true without any signal. ZelleBearbeitet follows SetCell, which has
// already notified the view.
bool ZELLENMODELL::setData(const QModelIndex& Index, const QVariant& Wert, int Rolle) {
    if (!Index.isValid() || Rolle != Qt::EditRole) return false;
    int Zeile = Index.row() + Raster.FixedRows();
    QString Alt = Raster.Cell(Index.column(), Zeile);
    QString Neu = Wert.toString();
    if (Alt == Neu) return true;
    Raster.SetCell(Index.column(), Zeile, Neu);
    emit Raster.ZelleBearbeitet(Index.column(), Zeile);
    return true;
}

// ---- StringGrid ----

StringGrid::StringGrid(QWidget* Eltern) : QTableView(Eltern), Speicher(5), Modell(*this) {
    // Starts with five columns and five rows: the title row and four data rows.
    Speicher.ZeilenSetzen(5);
    setModel(&Modell);
    // Gleich hohe Zeilen: die Ansicht rechnet Lagen aus, statt zu messen.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

// The minimum section size is only ever lowered, never raised, so the minimum stays at or below
// the new height.
void StringGrid::SetDefaultRowHeight(int Hoehe) {
    verticalHeader()->setMinimumSectionSize(
        std::min(Hoehe, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(Hoehe);
}

int StringGrid::Spaltenbreite(const QString& Text) const {
    // Wie der Zelldelegat seine Größe bestimmt, nur mit beliebigem Text.
    QStyleOptionViewItem o;
    // Fills font, palette and style options from this view, as for a real cell.
    initViewItemOption(&o);
    o.features |= QStyleOptionViewItem::HasDisplay;
    o.text = Text;
    const int Zelle = style()->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), this).width();
    // Adds 1 pixel for the grid line when it is shown.
    return Zelle + (showGrid() ? 1 : 0);
}

int StringGrid::Titelbreite(int Spalte) const {
    return horizontalHeader()->sectionSizeHint(Spalte);
}

void StringGrid::SetIndexbreite(int Breite) {
    Indexbreite = std::max(Breite, 0);
    // Resetting the digit count forces the next adjustment to measure again.
    IndexStellen = 0;
    IndexspalteAnpassen();
}

// Gemessen wird nur, wenn die Zeilennummern eine Stelle mehr oder weniger
// bekommen: Zeilen einzeln anzuhängen bleibt so billig. Jede Stelle zählt
// mit der breitesten Ziffer der Schrift.
void StringGrid::IndexspalteAnpassen() {
    // Does nothing while switched off, without a fixed column, or inside a batch; EndUpdate
    // adjusts afterwards.
    if (Indexbreite <= 0 || FesteSpalten < 1 || ColCount() < 1 || Aktualisierung > 0) return;
    // Example: 100 rows give highest data row 99, i.e. 2 digits; 101 rows give 100, i.e. 3. The
    // max gives at least one digit.
    const int Stellen = int(std::to_string(std::max(RowCount() - 1, 1)).size());
    if (Stellen == IndexStellen) return;
    IndexStellen = Stellen;
    const QFontMetricsF m(font());
    QChar Breiteste = u'0';
    for (char16_t z = u'1'; z <= u'9'; ++z)
        if (m.horizontalAdvance(QChar(z)) > m.horizontalAdvance(Breiteste)) Breiteste = QChar(z);
    setColumnWidth(0, std::max(Indexbreite, Spaltenbreite(QString(Stellen, Breiteste))));
}

// Stand rises even inside a batch, but no signal is sent because the final reset covers it. Row 0
// is the header, so it is reported as header data.
void StringGrid::Geaendert(int Spalte, int Zeile) {
    ++Stand;
    if (Aktualisierung > 0) return;
    if (Zeile < FixedRows()) {
        emit Modell.headerDataChanged(Qt::Horizontal, Spalte, Spalte);
    } else {
        QModelIndex i = ModellIndex(Spalte, Zeile);
        emit Modell.dataChanged(i, i);
    }
}

// Grid row 0 maps to model row -1, which gives an invalid index.
QModelIndex StringGrid::ModellIndex(int Spalte, int Zeile) const {
    return Modell.index(Zeile - FixedRows(), Spalte);
}

void StringGrid::SetRowCount(int Anzahl) {
    // Keeps at least the title row and one data row.
    Anzahl = std::max(Anzahl, FixedRows() + 1);
    int Alt = RowCount();
    if (Anzahl == Alt) return;
    ++Stand;
    if (Aktualisierung > 0) {
        Speicher.ZeilenSetzen(std::size_t(Anzahl));
        return;
    }
    if (Anzahl > Alt) {
        // Example: going from 5 to 8 rows inserts model rows 4 to 6.
        Modell.beginInsertRows({}, Alt - FixedRows(), Anzahl - FixedRows() - 1);
        Speicher.ZeilenSetzen(std::size_t(Anzahl));
        Modell.endInsertRows();
    } else {
        // Example: going from 8 to 3 rows removes model rows 2 to 6.
        Modell.beginRemoveRows({}, Anzahl - FixedRows(), Alt - FixedRows() - 1);
        Speicher.ZeilenSetzen(std::size_t(Anzahl));
        Modell.endRemoveRows();
    }
    IndexspalteAnpassen();
}

void StringGrid::SetColCount(int Anzahl) {
    if (Anzahl == ColCount()) return;
    ++Stand;
    // A change of column count resets the whole model.
    if (Aktualisierung == 0) Modell.beginResetModel();
    Speicher.SpaltenSetzen(Anzahl);
    if (Aktualisierung == 0) Modell.endResetModel();
}

void StringGrid::SetFixedCols(int Anzahl) {
    FesteSpalten = std::max(Anzahl, 0);
    // Every cell is announced, because the background of fixed columns depends on FesteSpalten.
    if (Aktualisierung == 0 && RowCount() > FixedRows())
        emit Modell.dataChanged(Modell.index(0, 0),
                                Modell.index(Modell.rowCount() - 1, ColCount() - 1));
}

QString StringGrid::Cell(int Spalte, int Zeile) const {
    // The store checks the range; a negative row becomes a huge unsigned value and yields an empty
    // text.
    std::string_view t = Speicher.Zelle(std::size_t(Zeile), Spalte);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

void StringGrid::SetCell(int Spalte, int Zeile, const QString& Text) {
    QByteArray u = Text.toUtf8();
    ZelleUtf8Setzen(Spalte, Zeile, std::string_view(u.constData(), std::size_t(u.size())));
}

void StringGrid::ZelleUtf8Setzen(int Spalte, int Zeile, std::string_view Text) {
    // Checks range and equality here so that Geaendert is sent only for real changes.
    if (Zeile < 0 || Zeile >= RowCount() || Spalte < 0 || Spalte >= ColCount()) return;
    if (Speicher.Zelle(std::size_t(Zeile), Spalte) == Text) return;
    Speicher.ZelleSetzen(std::size_t(Zeile), Spalte, Text);
    Geaendert(Spalte, Zeile);
}

void StringGrid::ZeileUtf8Setzen(int Zeile, const std::string_view* Zellen, int Anzahl) {
    if (Zeile < 0 || Zeile >= RowCount()) return;
    Speicher.ZeileSetzen(std::size_t(Zeile), Zellen, Anzahl);
    // Unlike single cells, the whole row is always counted and announced, even if nothing changed.
    ++Stand;
    if (Aktualisierung > 0) return;
    if (Zeile < FixedRows()) {
        emit Modell.headerDataChanged(Qt::Horizontal, 0, ColCount() - 1);
    } else {
        emit Modell.dataChanged(ModellIndex(0, Zeile), ModellIndex(ColCount() - 1, Zeile));
    }
}

void StringGrid::ZeilenEinfuegen(int Vor, int Anzahl) {
    // The insert point is kept between the first data row and the end, so nothing can go before
    // the title.
    Vor = std::clamp(Vor, FixedRows(), RowCount());
    if (Anzahl <= 0) return;
    ++Stand;
    if (Aktualisierung == 0)
        Modell.beginInsertRows({}, Vor - FixedRows(), Vor - FixedRows() + Anzahl - 1);
    Speicher.ZeilenEinfuegen(std::size_t(Vor), std::size_t(Anzahl));
    if (Aktualisierung == 0) Modell.endInsertRows();
    IndexspalteAnpassen();
}

void StringGrid::ZeilenLoeschen(int Ab, int Anzahl) {
    // A start inside the title row or past the end, or a count of 0 or less, deletes nothing.
    if (Ab < FixedRows() || Ab >= RowCount() || Anzahl <= 0) return;
    // Wie im Raster bleibt immer eine Datenzeile.
    Anzahl = std::min(Anzahl, RowCount() - Ab);
    // Example: 5 rows, Ab 1, Anzahl 10 gives Anzahl 4, which would leave only the title. So row 1
    // is cleared and rows 2 to 4 are deleted.
    if (RowCount() - Anzahl < FixedRows() + 1) {
        Anzahl = RowCount() - FixedRows() - 1;
        for (int s = 0; s < ColCount(); ++s)
            ZelleUtf8Setzen(s, FixedRows(), {});
        // With only one data row, clearing it is all that happens.
        if (Anzahl <= 0) return;
        Ab = FixedRows() + 1;
    }
    ++Stand;
    if (Aktualisierung == 0)
        Modell.beginRemoveRows({}, Ab - FixedRows(), Ab - FixedRows() + Anzahl - 1);
    Speicher.ZeilenLoeschen(std::size_t(Ab), std::size_t(Anzahl));
    if (Aktualisierung == 0) Modell.endRemoveRows();
    IndexspalteAnpassen();
}

// Takes the store by value, so a caller's snapshot can be passed or moved in. The column count
// comes from Neu, and at least one data row is restored.
void StringGrid::ZellenErsetzen(ZELLENSPEICHER Neu) {
    ++Stand;
    if (Aktualisierung == 0) Modell.beginResetModel();
    Speicher = std::move(Neu);
    if (Speicher.Zeilen() < std::size_t(FixedRows() + 1))
        Speicher.ZeilenSetzen(std::size_t(FixedRows() + 1));
    if (Aktualisierung == 0) Modell.endResetModel();
    IndexspalteAnpassen();
}

void StringGrid::BeginUpdate() {
    // Only the outermost call begins the reset; nested calls just count.
    if (Aktualisierung++ == 0) Modell.beginResetModel();
}

void StringGrid::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (Aktualisierung > 0 && --Aktualisierung == 0) {
        Modell.endResetModel();
        IndexspalteAnpassen();
    }
}

int StringGrid::Row() const {
    QModelIndex i = currentIndex();
    // Without a current cell, the first data row is reported.
    return i.isValid() ? i.row() + FixedRows() : FixedRows();
}

int StringGrid::Col() const {
    QModelIndex i = currentIndex();
    // Without a current cell, the first non-fixed column is reported.
    return i.isValid() ? i.column() : FixedCols();
}

void StringGrid::SetCurrent(int Spalte, int Zeile) {
    QModelIndex i = ModellIndex(Spalte, Zeile);
    // The title row and out-of-range cells give an invalid index and are ignored. In row mode the
    // whole row is selected.
    if (i.isValid())
        selectionModel()->setCurrentIndex(
            i, QItemSelectionModel::ClearAndSelect |
                   (GanzeZeilen ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

void StringGrid::SetRow(int Zeile) {
    SetCurrent(Col(), Zeile);
}
void StringGrid::SetCol(int Spalte) {
    SetCurrent(Spalte, Row());
}

GRIDRECT StringGrid::Selection() const {
    const QItemSelection s = selectionModel()->selection();
    // An empty selection is reported as the current cell.
    if (s.isEmpty()) return {Col(), Row(), Col(), Row()};
    // Builds the bounding rectangle of all ranges, converted to grid rows.
    GRIDRECT r{s.first().left(), s.first().top() + FixedRows(), s.first().right(),
               s.first().bottom() + FixedRows()};
    for (const QItemSelectionRange& b : s) {
        r.Left = std::min(r.Left, b.left());
        r.Right = std::max(r.Right, b.right());
        r.Top = std::min(r.Top, b.top() + FixedRows());
        r.Bottom = std::max(r.Bottom, b.bottom() + FixedRows());
    }
    return r;
}

void StringGrid::SetSelection(const GRIDRECT& Auswahl) {
    QModelIndex a = ModellIndex(Auswahl.Left, Auswahl.Top);
    QModelIndex b = ModellIndex(Auswahl.Right, Auswahl.Bottom);
    if (!a.isValid() || !b.isValid()) return;
    // Moves the current cell without touching the selection, then replaces the selection.
    selectionModel()->setCurrentIndex(a, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
}

int StringGrid::TopRow() const {
    int m = rowAt(0);
    // rowAt gives -1 for an empty view, which is mapped to the first data row.
    return (m < 0 ? 0 : m) + FixedRows();
}

void StringGrid::SetTopRow(int Zeile) {
    // Uses the current column, or 0 if none is found, to build a valid index.
    QModelIndex i = ModellIndex(std::max(Col(), 0), Zeile);
    if (i.isValid()) scrollTo(i, QAbstractItemView::PositionAtTop);
}

void StringGrid::SetBearbeitbar(bool An) {
    Bearbeiten = An;
    // Switches the edit triggers; flags() also reads Bearbeiten, so cells stop being editable as
    // well.
    setEditTriggers(An ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void StringGrid::SetZeilenauswahl(bool An) {
    GanzeZeilen = An;
    // In row mode, clicks select whole rows; SetCurrent also adds the Rows flag.
    setSelectionBehavior(An ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}
