// Das Hauptfenster TfrmMain: Menüs, die vier Seiten, die Statusleiste, die
// Dateibefehle für Tracks um Lade- und Speicherschritt des Ablaufs herum,
// fallen gelassene Dateien, der Befehlszeilenweg mit Wartefenster und Timern,
// das Schließen und die Einstellungen. Die Daten selbst hält der ABLAUF.
#pragma once

#include "ablauf/Ablauf.h"
#include "app/Einstellungen.h"
#include "editors/Editorumgebung.h"
#include "plattform/Dialoge.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class DATEIFELD;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;
class StringGrid;
class TfrmKontextmenue;
class TfrmBundeslandWaehlen;
class TfrmFugawiParameter;
class TfrmWarten;
class THoehendiagramm;
class TKARTE;
struct KARTENTREFFER;
struct KARTENHINTERGRUND;
class TfrmAbout;
class TfrmTrackDetails;
class TfrmTrackInfo;
class QUrl;
class TRACKPUNKTEDITOR;
class WEGPUNKTEDITOR;

class TfrmMain : public QMainWindow, public OBERFLAECHE, public EDITORUMGEBUNG {
    Q_OBJECT
public:
    // Baut den Ablauf (Daten und Leser); Tests setzen eigene Leser ein.
    using ABLAUFFABRIK =
        std::function<std::unique_ptr<ABLAUF>(Meldungen&, OBERFLAECHE&, int SpezialFunktionen)>;
    // Parameter: die Befehlszeile ohne den Programmnamen (UTF-8).
    TfrmMain(const std::vector<std::string>& Parameter, DIALOGE& Dialoge, QWidget* Eltern = nullptr,
             ABLAUFFABRIK Fabrik = {});
    ~TfrmMain() override;

    // ---- Zustand des Fensters ----
    int AenderungenOffen = 0; // der Trackpunkttabelle
    int LadenLaeuft = 0;
    // Exit-Status des Programms wie bei pistrano-cli: 0 geschrieben (oder
    // interaktiv beendet), 1 Quelle nicht lesbar, 3 nichts zu schreiben,
    // 4 Ziel nicht geschrieben.
    int Exitstatus = 0;
    KONFIGURATIONSDATEN Konfiguration; // nur für die Übergabe an die Einstellungen
    std::string InitialDirOpenTrack, InitialDirSaveTrack;
    std::int32_t InitialDefaultExtDirOpenTrack = 0;
    // Der Speicherfilter steht als SpeichernFilterindex im Ablauf.

    // ---- Bedienelemente ----
    QTabWidget* Seiten = nullptr;
    QWidget *SeiteTracks = nullptr, *SeiteWegpunkte = nullptr, *SeiteHoehendiagramm = nullptr,
            *SeiteKarte = nullptr;
    QGroupBox* RahmenTrackpunkte = nullptr;
    StringGrid* StringGrid_Trackpunkte = nullptr;
    QGroupBox* RahmenWegpunkte = nullptr;
    StringGrid* StringGrid_Wegpunkte = nullptr;
    QGroupBox* RahmenHoehendiagramm = nullptr;
    THoehendiagramm* Hoehendiagramm = nullptr; // die Bedienelemente der dritten Seite
    QGroupBox* RahmenKarte = nullptr;
    TKARTE* Karte = nullptr;
    QLabel* Statusfelder[4] = {};
    // Koordinaten unter dem Mauszeiger, nur solange die Karte gezeigt wird.
    QLabel* Kartenposition = nullptr;
    QMenu* mnuDatei = nullptr;
    QAction *mnuTrackLaden = nullptr, *mnuTrackSpeichern = nullptr;
    QAction *mnuWegpunkteLaden = nullptr, *mnuWegpunkteSpeichern = nullptr;
    QAction *mnuBeenden = nullptr, *mnuFugawi = nullptr, *mnuKontextmenue = nullptr;
    QAction* mnuKartenhintergrund = nullptr;
    QAction *mnuAnleitung = nullptr, *mnuUeber = nullptr;
    // Laden der Datei der Befehlszeile und Beenden, sobald das Fenster
    // steht; das Wartefenster schließt kurz nach dem Ende einer Arbeit.
    QTimer TimerStartdatei, TimerBeenden, TimerWartenSchliessen;
    std::unique_ptr<TfrmWarten> frmWarten;
    std::unique_ptr<TfrmKontextmenue> frmKontextmenue;
    // Kartenwahl der Overlays (Kartenwahl des Ablaufs) und Fugawi-Spalten.
    std::unique_ptr<TfrmBundeslandWaehlen> frmBundeslandWaehlen;
    std::unique_ptr<TfrmFugawiParameter> frmFugawiParameter;
    std::unique_ptr<TfrmTrackInfo> frmTrackInfo;
    std::unique_ptr<TfrmTrackDetails> frmTrackDetails; // leer, wird nie gezeigt
    std::unique_ptr<TfrmAbout> frmAbout;
    // Öffnet die Anleitung mit dem PDF-Programm des Desktops (Tests ersetzen ihn).
    std::function<bool(const QUrl&)> DokumentOeffner;
    TRACKPUNKTEDITOR* Trackpunkteditor = nullptr;
    WEGPUNKTEDITOR* Wegpunkteditor = nullptr;

    // Der ganze Text eines Feldes der Statusleiste (das Dateifeld zeigt
    // einen zu langen Namen in der Mitte gekürzt).
    QString Statustext(int Feld) const;
    // Lage und Größe beim ersten Start: breit genug für alle Spalten der
    // Trackpunkttabelle samt Rahmen, Bildlaufleiste und Rändern, in
    // Verfuegbar (dem freien Platz des Bildschirms) mittig.
    QRect Startgeometrie(const QRect& Verfuegbar);

    // Ab so vielen Punkten steht beim Speichern das Wartefenster; danach
    // nennt die Statusleiste einige Sekunden lang die geschriebenen Dateien.
    static constexpr std::int64_t WartenAbPunkten = 100000;

    // Ungespeicherte Änderungen in der Trackpunkt- oder der Wegpunkttabelle.
    bool AenderungenUngespeichert();

    // ---- Befehle ----
    void TrackdateiLadenClick();
    // "Trackdatei &speichern"; true, wenn alles geschrieben ist.
    bool TrackdateiSpeichern();
    void DateienFallenLassen(const std::vector<std::string>& Dateien);
    void AnleitungClick();

    // Wegpunkteditor: die Wegpunkte der Liste in die Tabelle (einmal nach
    // jedem Laden) und fallen gelassene Wegpunktdateien hinzufügen.
    void WegpunkteInsGrid();
    virtual void WegpunktdateienHinzufuegen(const std::vector<std::string>& Dateien);

    // Seite "&Karte": die Tabellen in die Listen, die Karte auf deren Stand
    // (nur wenn sich seit dem letzten Mal etwas geändert hat), die
    // Markierungen der Tabellen auf die Karte.
    void KarteAuffrischen();
    // Ein Klick auf die Karte: die Zeile des Getroffenen markieren.
    void KartentrefferMarkieren(const KARTENTREFFER& Treffer);
    // "Einstellungen → Kartenhintergrund" nach OK (und beim Start).
    void KartenhintergrundAnwenden(const KARTENHINTERGRUND& k);

    // ---- OBERFLAECHE ----
    void AnzeigenZuruecksetzen() override;
    void AnzeigenAktualisieren() override;
    void ProgrammBeendenVeranlassen() override;
    void HauptfensterSchliessen() override;
    void AenderungenGespeichert() override;
    void SchreibenGescheitert() override;
    void SchreibenBeginnt() override;
    void SchreibenBeendet() override;
    bool ZielWaehlen(std::string& Dateiname, int& Filterindex) override;

    // ---- EDITORUMGEBUNG ----
    ABLAUF& Ablauf() override { return *A; }
    DIALOGE& Meldungsfenster() override { return Dialoge; }
    StringGrid& Trackpunkttabelle() override { return *StringGrid_Trackpunkte; }
    StringGrid& Wegpunkttabelle() override { return *StringGrid_Wegpunkte; }
    void AenderungenOffenSetzen(bool Offen) override { AenderungenOffen = Offen ? 1 : 0; }
    bool TrackdateiWirdGeladen() const override { return LadenLaeuft != 0; }
    bool FensterSichtbar() const override { return isVisible(); }
    bool WegpunktseiteGezeigt() const override;
    void WegpunktseiteZeigen() override;
    DIALOGSTAND& WegpunktdialogLaden() override { return WegpunkteLadenStand; }
    DIALOGSTAND& WegpunktdialogSpeichern() override { return WegpunkteSpeichernStand; }
    // Trackpunkttabelle -> Punktliste, wenn die Tabelle seit dem letzten
    // Abgleich geändert wurde.
    bool TrackpunkteZurueckschreiben() override;
    // Punktliste -> Trackpunkttabelle; danach entsprechen sie einander.
    void TrackpunkttabelleNeuFuellen() override;
    void TrackdateiSpeichernClick() override;
    void TrackdateiEinfuegen(bool Oberhalb) override;
    // "Track&details anzeigen": Tabelle in die Punktliste, dann die Trackinfo.
    void TrackinfoZeigen() override;
    void SpeichernBeginnen(std::int64_t Punkte) override;
    void SpeichernBeenden() override;
    void ArbeitBeginnen() override;
    void ArbeitBeenden() override;

signals:
    // Das Hauptfenster ist geschlossen: das Programm endet.
    void Beendet();

protected:
    void closeEvent(QCloseEvent* Ereignis) override;
    void dragEnterEvent(QDragEnterEvent* Ereignis) override;
    void dropEvent(QDropEvent* Ereignis) override;

    // Höhendiagramm leeren bzw. für den gewählten Track neu zeichnen.
    virtual void HoehendiagrammLeeren();
    virtual void HoehendiagrammNeuZeichnen();

private:
    enum class LADEART { Neu, Oberhalb, Unterhalb };
    void MenuesAnlegen();
    void SeitenAnlegen();
    void ZusatzteileAnlegen();
    void StatusleisteAnlegen();
    void StatusleisteZuruecksetzen();
    void StatusSetzen(int Feld, const QString& Text);
    void FensterlageHerstellen();
    void Ueberschriften(const std::string& Datei);
    void TrackdateiLaden(LADEART Art);
    void LadenAbschliessen();
    void SeiteGewechselt(int Neu);
    void StartdateiLaden();
    void VerzoegertBeenden();

    // Reicht alles an die Dialoge des Programms weiter und merkt sich, welche
    // Dateien die Schreiber angelegt haben.
    class DIALOGWEICHE : public DIALOGE {
    public:
        explicit DIALOGWEICHE(DIALOGE& Ziel) : Ziel(Ziel) {}
        std::vector<std::string> Erzeugt;
        Antwort Zeigen(const std::string& Titel, const std::string& Text, Symbol Art,
                       Knoepfe Auswahl) override {
            return Ziel.Zeigen(Titel, Text, Art, Auswahl);
        }
        void DateiErzeugt(const std::string& Name) override {
            Erzeugt.push_back(Name);
            Ziel.DateiErzeugt(Name);
        }
        bool DateiOeffnen(DATEIDIALOG& Dialog, std::vector<std::string>& Dateien) override {
            return Ziel.DateiOeffnen(Dialog, Dateien);
        }
        bool DateiSpeichern(DATEIDIALOG& Dialog, std::string& Datei) override {
            return Ziel.DateiSpeichern(Dialog, Datei);
        }

    private:
        DIALOGE& Ziel;
    };
    DIALOGWEICHE Weiche;
    DIALOGE& Dialoge; // die Weiche
    std::unique_ptr<ABLAUF> A;
    DATEIFELD* Dateifeld = nullptr;
    bool WartenBeimSpeichern = false;
    // Das letzte Speichern hat eine angelegte Datei nach einem Fehler wieder entfernt.
    bool RestGeloescht = false;
    DIALOGSTAND WegpunkteLadenStand, WegpunkteSpeichernStand;
    LADEART Ladeart = LADEART::Neu;
    int Einfuegezeile = 1;
    QString AlteUeberschriften[3];
    int VorigeSeite = 0;
    // Stand der Trackpunkttabelle, zu dem die Punktliste ihr entspricht.
    bool Abgeglichen = false;
    std::uint64_t AbgleichStand = 0;
    // Stand, den die Karte zeigt: Tabellenstände und Zahl der Ladevorgänge.
    struct KARTENSTAND {
        std::uint64_t Tracks = 0, Wegpunkte = 0, Ladungen = 0;
        bool operator==(const KARTENSTAND&) const = default;
    };
    std::optional<KARTENSTAND> Kartenstand;
    std::uint64_t Ladungen = 0;
    bool KarteEinpassen = true;
    // Zeile der Wegpunkttabelle je Wegpunkt der Liste (aufsteigend).
    std::vector<int> Wegpunktzeilen;
    QString Kachelfehler; // zuletzt gemeldet
    void KartenmarkierungSetzen();
    void KarteneintraegeAnlegen();
    bool Geschlossen = false;
};
