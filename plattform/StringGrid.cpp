#include "plattform/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

// ---- ZELLENSPEICHER ----

namespace {
void LaengeAnhaengen(std::string& Ziel, std::size_t n) {
    while (n >= 0x80) {
        Ziel += char(0x80 | (n & 0x7F));
        n >>= 7;
    }
    Ziel += char(n);
}

std::size_t LaengeLesen(const char*& p) {
    std::size_t n = 0;
    int Verschiebung = 0;
    for (;;) {
        unsigned char b = static_cast<unsigned char>(*p++);
        n |= std::size_t(b & 0x7F) << Verschiebung;
        if (b < 0x80) return n;
        Verschiebung += 7;
    }
}
} // namespace

ZELLENSPEICHER::ZELLENSPEICHER(int Spalten) {
    SpaltenSetzen(Spalten);
}

void ZELLENSPEICHER::SpaltenSetzen(int Spalten) {
    Spalten = std::max(Spalten, 0);
    if (Spalten == AnzahlSpalten && !Puffer.empty()) return;
    // Alle Zeilen in der neuen Breite neu schreiben (selten: nur beim Aufbau).
    std::string Neu(std::size_t(Spalten), '\0');
    std::vector<std::uint64_t> NeuAnfang(Anfang.size(), 0);
    for (std::size_t z = 0; z < Anfang.size(); ++z) {
        if (Anfang[z] == 0) continue;
        std::vector<std::string_view> Zellen(static_cast<std::size_t>(Spalten));
        for (int s = 0; s < std::min(Spalten, AnzahlSpalten); ++s)
            Zellen[std::size_t(s)] = Zelle(z, s);
        std::string Zeile;
        for (auto t : Zellen) {
            LaengeAnhaengen(Zeile, t.size());
            Zeile.append(t);
        }
        NeuAnfang[z] = Neu.size();
        Neu += Zeile;
    }
    AnzahlSpalten = Spalten;
    Puffer = std::move(Neu);
    Anfang = std::move(NeuAnfang);
    Muell = 0;
    // Eine Zeile ohne Spalten braucht ein Byte, damit Offset 0 eindeutig bleibt.
    if (Puffer.empty()) Puffer.push_back('\0');
}

void ZELLENSPEICHER::ZeilenSetzen(std::size_t Zeilen) {
    if (Zeilen < Anfang.size()) {
        ZeilenLoeschen(Zeilen, Anfang.size() - Zeilen);
    } else {
        Anfang.resize(Zeilen, 0);
    }
}

void ZELLENSPEICHER::ZeilenEinfuegen(std::size_t Vor, std::size_t Anzahl) {
    Vor = std::min(Vor, Anfang.size());
    Anfang.insert(Anfang.begin() + std::ptrdiff_t(Vor), Anzahl, 0);
}

void ZELLENSPEICHER::ZeilenLoeschen(std::size_t Ab, std::size_t Anzahl) {
    if (Ab >= Anfang.size()) return;
    Anzahl = std::min(Anzahl, Anfang.size() - Ab);
    for (std::size_t z = Ab; z < Ab + Anzahl; ++z)
        if (Anfang[z] != 0) Muell += ZeilenLaenge(Anfang[z]);
    Anfang.erase(Anfang.begin() + std::ptrdiff_t(Ab), Anfang.begin() + std::ptrdiff_t(Ab + Anzahl));
    Aufraeumen();
}

void ZELLENSPEICHER::Leeren() {
    Anfang.clear();
    Puffer.assign(std::size_t(std::max(AnzahlSpalten, 1)), '\0');
    Puffer.shrink_to_fit();
    Muell = 0;
}

std::size_t ZELLENSPEICHER::ZeilenLaenge(std::uint64_t Start) const {
    const char* p = Puffer.data() + Start;
    const char* a = p;
    for (int s = 0; s < AnzahlSpalten; ++s) {
        std::size_t n = LaengeLesen(p);
        p += n;
    }
    return std::size_t(p - a);
}

std::string_view ZELLENSPEICHER::Zelle(std::size_t Zeile, int Spalte) const {
    if (Zeile >= Anfang.size() || Spalte < 0 || Spalte >= AnzahlSpalten) return {};
    const char* p = Puffer.data() + Anfang[Zeile];
    for (int s = 0;; ++s) {
        std::size_t n = LaengeLesen(p);
        if (s == Spalte) return {p, n};
        p += n;
    }
}

void ZELLENSPEICHER::ZelleSetzen(std::size_t Zeile, int Spalte, std::string_view Text) {
    if (Zeile >= Anfang.size() || Spalte < 0 || Spalte >= AnzahlSpalten) return;
    if (Zelle(Zeile, Spalte) == Text) return;
    // Der Text kann aus dem Puffer selbst stammen: erst kopieren.
    std::vector<std::string> Zellen(static_cast<std::size_t>(AnzahlSpalten));
    for (int s = 0; s < AnzahlSpalten; ++s)
        Zellen[std::size_t(s)] = s == Spalte ? std::string(Text) : std::string(Zelle(Zeile, s));
    std::vector<std::string_view> Sichten(Zellen.begin(), Zellen.end());
    ZeileSetzen(Zeile, Sichten.data(), AnzahlSpalten);
}

void ZELLENSPEICHER::ZeileSetzen(std::size_t Zeile, const std::string_view* Zellen, int Anzahl) {
    if (Zeile >= Anfang.size()) return;
    std::string Neu;
    bool Leer = true;
    for (int s = 0; s < AnzahlSpalten; ++s) {
        std::string_view t = s < Anzahl ? Zellen[s] : std::string_view();
        LaengeAnhaengen(Neu, t.size());
        Neu.append(t);
        Leer = Leer && t.empty();
    }
    if (Anfang[Zeile] != 0) Muell += ZeilenLaenge(Anfang[Zeile]);
    if (Leer) {
        Anfang[Zeile] = 0;
    } else {
        Anfang[Zeile] = Puffer.size();
        Puffer += Neu;
    }
    Aufraeumen();
}

// Sobald mehr als die Hälfte des Puffers frei ist, rückt alles zusammen.
void ZELLENSPEICHER::Aufraeumen() {
    if (Muell < (std::size_t(1) << 20) || Muell * 2 < Puffer.size()) return;
    std::string Neu(Puffer.data(), std::size_t(std::max(AnzahlSpalten, 1)));
    Neu.reserve(Puffer.size() - Muell + 16);
    for (auto& a : Anfang) {
        if (a == 0) continue;
        std::size_t n = ZeilenLaenge(a);
        std::uint64_t Neuer = Neu.size();
        Neu.append(Puffer, std::size_t(a), n);
        a = Neuer;
    }
    Puffer = std::move(Neu);
    Muell = 0;
}

// ---- ZELLENMODELL ----

ZELLENMODELL::ZELLENMODELL(StringGrid& Raster) : Raster(Raster) {}

int ZELLENMODELL::rowCount(const QModelIndex& Eltern) const {
    if (Eltern.isValid()) return 0;
    return std::max(Raster.RowCount() - Raster.FixedRows(), 0);
}

int ZELLENMODELL::columnCount(const QModelIndex& Eltern) const {
    return Eltern.isValid() ? 0 : Raster.ColCount();
}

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

QVariant ZELLENMODELL::headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const {
    if (Rolle == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (Rolle != Qt::DisplayRole) return {};
    if (Richtung == Qt::Horizontal) return Raster.Cell(Abschnitt, 0);
    return QString::number(Abschnitt + Raster.FixedRows());
}

Qt::ItemFlags ZELLENMODELL::flags(const QModelIndex& Index) const {
    if (!Index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Raster.Bearbeitbar() && Index.column() >= Raster.FixedCols()) f |= Qt::ItemIsEditable;
    return f;
}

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

void StringGrid::SetDefaultRowHeight(int Hoehe) {
    verticalHeader()->setMinimumSectionSize(
        std::min(Hoehe, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(Hoehe);
}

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

QModelIndex StringGrid::ModellIndex(int Spalte, int Zeile) const {
    return Modell.index(Zeile - FixedRows(), Spalte);
}

void StringGrid::SetRowCount(int Anzahl) {
    Anzahl = std::max(Anzahl, FixedRows() + 1);
    int Alt = RowCount();
    if (Anzahl == Alt) return;
    ++Stand;
    if (Aktualisierung > 0) {
        Speicher.ZeilenSetzen(std::size_t(Anzahl));
        return;
    }
    if (Anzahl > Alt) {
        Modell.beginInsertRows({}, Alt - FixedRows(), Anzahl - FixedRows() - 1);
        Speicher.ZeilenSetzen(std::size_t(Anzahl));
        Modell.endInsertRows();
    } else {
        Modell.beginRemoveRows({}, Anzahl - FixedRows(), Alt - FixedRows() - 1);
        Speicher.ZeilenSetzen(std::size_t(Anzahl));
        Modell.endRemoveRows();
    }
}

void StringGrid::SetColCount(int Anzahl) {
    if (Anzahl == ColCount()) return;
    ++Stand;
    if (Aktualisierung == 0) Modell.beginResetModel();
    Speicher.SpaltenSetzen(Anzahl);
    if (Aktualisierung == 0) Modell.endResetModel();
}

void StringGrid::SetFixedCols(int Anzahl) {
    FesteSpalten = std::max(Anzahl, 0);
    if (Aktualisierung == 0 && RowCount() > FixedRows())
        emit Modell.dataChanged(Modell.index(0, 0),
                                Modell.index(Modell.rowCount() - 1, ColCount() - 1));
}

QString StringGrid::Cell(int Spalte, int Zeile) const {
    std::string_view t = Speicher.Zelle(std::size_t(Zeile), Spalte);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

void StringGrid::SetCell(int Spalte, int Zeile, const QString& Text) {
    QByteArray u = Text.toUtf8();
    ZelleUtf8Setzen(Spalte, Zeile, std::string_view(u.constData(), std::size_t(u.size())));
}

void StringGrid::ZelleUtf8Setzen(int Spalte, int Zeile, std::string_view Text) {
    if (Zeile < 0 || Zeile >= RowCount() || Spalte < 0 || Spalte >= ColCount()) return;
    if (Speicher.Zelle(std::size_t(Zeile), Spalte) == Text) return;
    Speicher.ZelleSetzen(std::size_t(Zeile), Spalte, Text);
    Geaendert(Spalte, Zeile);
}

void StringGrid::ZeileUtf8Setzen(int Zeile, const std::string_view* Zellen, int Anzahl) {
    if (Zeile < 0 || Zeile >= RowCount()) return;
    Speicher.ZeileSetzen(std::size_t(Zeile), Zellen, Anzahl);
    ++Stand;
    if (Aktualisierung > 0) return;
    if (Zeile < FixedRows()) {
        emit Modell.headerDataChanged(Qt::Horizontal, 0, ColCount() - 1);
    } else {
        emit Modell.dataChanged(ModellIndex(0, Zeile), ModellIndex(ColCount() - 1, Zeile));
    }
}

void StringGrid::ZeilenEinfuegen(int Vor, int Anzahl) {
    Vor = std::clamp(Vor, FixedRows(), RowCount());
    if (Anzahl <= 0) return;
    ++Stand;
    if (Aktualisierung == 0)
        Modell.beginInsertRows({}, Vor - FixedRows(), Vor - FixedRows() + Anzahl - 1);
    Speicher.ZeilenEinfuegen(std::size_t(Vor), std::size_t(Anzahl));
    if (Aktualisierung == 0) Modell.endInsertRows();
}

void StringGrid::ZeilenLoeschen(int Ab, int Anzahl) {
    if (Ab < FixedRows() || Ab >= RowCount() || Anzahl <= 0) return;
    // Wie im Raster bleibt immer eine Datenzeile.
    Anzahl = std::min(Anzahl, RowCount() - Ab);
    if (RowCount() - Anzahl < FixedRows() + 1) {
        Anzahl = RowCount() - FixedRows() - 1;
        for (int s = 0; s < ColCount(); ++s)
            ZelleUtf8Setzen(s, FixedRows(), {});
        if (Anzahl <= 0) return;
        Ab = FixedRows() + 1;
    }
    ++Stand;
    if (Aktualisierung == 0)
        Modell.beginRemoveRows({}, Ab - FixedRows(), Ab - FixedRows() + Anzahl - 1);
    Speicher.ZeilenLoeschen(std::size_t(Ab), std::size_t(Anzahl));
    if (Aktualisierung == 0) Modell.endRemoveRows();
}

void StringGrid::BeginUpdate() {
    if (Aktualisierung++ == 0) Modell.beginResetModel();
}

void StringGrid::EndUpdate() {
    if (Aktualisierung > 0 && --Aktualisierung == 0) Modell.endResetModel();
}

int StringGrid::Row() const {
    QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + FixedRows() : FixedRows();
}

int StringGrid::Col() const {
    QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : FixedCols();
}

void StringGrid::SetCurrent(int Spalte, int Zeile) {
    QModelIndex i = ModellIndex(Spalte, Zeile);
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
    if (s.isEmpty()) return {Col(), Row(), Col(), Row()};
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
    selectionModel()->setCurrentIndex(a, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
}

int StringGrid::TopRow() const {
    int m = rowAt(0);
    return (m < 0 ? 0 : m) + FixedRows();
}

void StringGrid::SetTopRow(int Zeile) {
    QModelIndex i = ModellIndex(std::max(Col(), 0), Zeile);
    if (i.isValid()) scrollTo(i, QAbstractItemView::PositionAtTop);
}

void StringGrid::SetBearbeitbar(bool An) {
    Bearbeiten = An;
    setEditTriggers(An ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void StringGrid::SetZeilenauswahl(bool An) {
    GanzeZeilen = An;
    setSelectionBehavior(An ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}
