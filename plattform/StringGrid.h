// StringGrid: eine Tabelle aus Zelltexten, wie die Editoren sie brauchen –
// Zeilen- und Spaltenzahl, feste Titelzeile und feste erste Spalte, Zellen,
// Auswahlrechteck, Bearbeiten an/aus, Zeilenauswahl an/aus.
//
// Zeilen und Spalten zählen wie im Raster: Zeile 0 ist die Titelzeile (sie
// erscheint als Kopf der Ansicht), Datenzeilen beginnen bei 1; Spalte 0 ist
// die feste Indexspalte. Die Zelltexte (UTF-8) liegen kompakt in einem
// ZELLENSPEICHER: eine Million Zeilen kosten so rund 80 MB und kein Widget.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Spaltenweise: jede Spalte hält für jede Zeile ein Feld fester Breite mit
// einem Längenbyte und dem Text. Die Breite einer Spalte richtet sich nach
// ihrem längsten Text (bis LangAb Bytes); wächst er, wird die Spalte einmal
// breiter umgeschrieben. Längere Texte und Texte der Zeile 0 (der Titel),
// die nicht in die Spalte passen, liegen einzeln in Lang, das Feld hält
// dann nur ihre Nummer. So kostet das Schreiben einer Zelle eine feste
// kleine Zahl von Bytes, Einfügen, Löschen und Füllen sind ein Durchgang
// über die betroffenen Felder, und eine Million Zeilen der Trackpunkttabelle
// belegen rund 80 MB ohne eine einzige Anforderung je Zelle.
//
// Eine Kopie teilt sich die Spalten mit dem Original, bis eine Seite eine
// Spalte ändert; erst dann wird diese eine Spalte kopiert. Ein Schnappschuss
// der ganzen Tabelle kostet so fast nichts.
class ZELLENSPEICHER {
public:
    explicit ZELLENSPEICHER(int Spalten = 0);
    int Spalten() const { return int(Spalte.size()); }
    std::size_t Zeilen() const { return AnzahlZeilen; }
    void SpaltenSetzen(int Spalten);
    void ZeilenSetzen(std::size_t Zeilen);
    void ZeilenEinfuegen(std::size_t Vor, std::size_t Anzahl);
    void ZeilenLoeschen(std::size_t Ab, std::size_t Anzahl);
    void Leeren();

    std::string_view Zelle(std::size_t Zeile, int Spalte) const;
    void ZelleSetzen(std::size_t Zeile, int Spalte, std::string_view Text);
    // Alle Zellen einer Zeile auf einmal (fehlende Spalten werden leer).
    void ZeileSetzen(std::size_t Zeile, const std::string_view* Zellen, int Anzahl);
    bool ZeileLeer(std::size_t Zeile) const;
    std::size_t Belegt() const;

    // Texte ab dieser Länge liegen außerhalb der Spalte.
    static constexpr std::size_t LangAb = 24;

private:
    static constexpr unsigned char LangMarke = 0xFF;
    using FELDER = std::vector<char>;
    struct SPALTE {
        std::size_t Breite = 1; // Längenbyte + längster Text
        std::shared_ptr<FELDER> Felder = std::make_shared<FELDER>();
        const char* Feld(std::size_t Zeile) const { return Felder->data() + Zeile * Breite; }
        // Zum Ändern: mit einer Kopie geteilte Felder erst abkoppeln.
        FELDER& Eigene() {
            if (Felder.use_count() > 1) Felder = std::make_shared<FELDER>(*Felder);
            return *Felder;
        }
    };
    void Verbreitern(SPALTE& s, std::size_t Breite);
    void LangFreigeben(const char* Feld);
    void LangFreigeben(const SPALTE& s, std::size_t Ab, std::size_t Anzahl);
    std::vector<SPALTE> Spalte;
    std::size_t AnzahlZeilen = 0;
    std::vector<std::string> Lang;
    std::vector<std::uint32_t> FreiLang;
};

class StringGrid;

// Das Modell der Ansicht: Zeile 0 des Rasters ist der Kopf, Modellzeile m
// ist Rasterzeile m + 1.
class ZELLENMODELL : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ZELLENMODELL(StringGrid& Raster);
    int rowCount(const QModelIndex& Eltern = {}) const override;
    int columnCount(const QModelIndex& Eltern = {}) const override;
    QVariant data(const QModelIndex& Index, int Rolle) const override;
    QVariant headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    bool setData(const QModelIndex& Index, const QVariant& Wert, int Rolle) override;

private:
    friend class StringGrid;
    StringGrid& Raster;
};

struct GRIDRECT {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const GRIDRECT&) const = default;
};

class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* Eltern = nullptr);

    int RowCount() const { return int(Speicher.Zeilen()); }
    void SetRowCount(int Anzahl);
    int ColCount() const { return Speicher.Spalten(); }
    void SetColCount(int Anzahl);
    int FixedRows() const { return 1; }
    int FixedCols() const { return FesteSpalten; }
    void SetFixedCols(int Anzahl);

    QString Cell(int Spalte, int Zeile) const;
    void SetCell(int Spalte, int Zeile, const QString& Text);
    // Schneller Weg ohne QString: Texte in UTF-8.
    std::string_view ZelleUtf8(int Spalte, int Zeile) const {
        return Speicher.Zelle(Zeile, Spalte);
    }
    void ZelleUtf8Setzen(int Spalte, int Zeile, std::string_view Text);
    void ZeileUtf8Setzen(int Zeile, const std::string_view* Zellen, int Anzahl);

    void ZeilenEinfuegen(int Vor, int Anzahl);
    void ZeilenLoeschen(int Ab, int Anzahl);

    // Alle Zellen auf einmal, etwa für einen Schnappschuss der Tabelle.
    const ZELLENSPEICHER& Zellen() const { return Speicher; }
    void ZellenErsetzen(ZELLENSPEICHER Neu);

    // Viele Änderungen am Stück: die Ansicht wird erst am Ende neu aufgebaut.
    void BeginUpdate();
    void EndUpdate();

    int Row() const;
    int Col() const;
    void SetRow(int Zeile);
    void SetCol(int Spalte);
    void SetCurrent(int Spalte, int Zeile);
    GRIDRECT Selection() const;
    void SetSelection(const GRIDRECT& Auswahl);
    int TopRow() const;
    void SetTopRow(int Zeile);

    bool Bearbeitbar() const { return Bearbeiten; }
    void SetBearbeitbar(bool An);
    bool Zeilenauswahl() const { return GanzeZeilen; }
    void SetZeilenauswahl(bool An);

    void SetColWidth(int Spalte, int Breite) { setColumnWidth(Spalte, Breite); }
    void SetDefaultRowHeight(int Hoehe);

    // Breite, die eine Spalte braucht, um Text in einer Zelle ganz zu zeigen:
    // der Text in der Schrift der Tabelle, der Innenabstand der Zelle nach dem
    // Stil und die Gitterlinie.
    int Spaltenbreite(const QString& Text) const;
    // Breite, die der Titel einer Spalte braucht.
    int Titelbreite(int Spalte) const;
    // Die feste Indexspalte (Spalte 0) wächst und schrumpft mit der höchsten
    // Zeilennummer, nie unter Breite; 0 (Vorgabe) schaltet das ab.
    void SetIndexbreite(int Breite);

    // Zähler, der bei jeder Änderung einer Zelle oder der Zeilenzahl steigt.
    std::uint64_t Aenderungsstand() const { return Stand; }
    std::size_t SpeicherBelegt() const { return Speicher.Belegt(); }

signals:
    // Der Benutzer hat eine Zelle in der Ansicht bearbeitet.
    void ZelleBearbeitet(int Spalte, int Zeile);

private:
    friend class ZELLENMODELL;
    void Geaendert(int Spalte, int Zeile);
    void IndexspalteAnpassen();
    QModelIndex ModellIndex(int Spalte, int Zeile) const;
    ZELLENSPEICHER Speicher;
    ZELLENMODELL Modell;
    int FesteSpalten = 1;
    int Indexbreite = 0;
    int IndexStellen = 0; // Stellen der Zeilennummer bei der letzten Anpassung
    int Aktualisierung = 0;
    bool Bearbeiten = true;
    bool GanzeZeilen = false;
    std::uint64_t Stand = 0;
};
