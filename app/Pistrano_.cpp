#include "app/Pistrano_.h"

#include "analysis/Hoehendiagramm.h"
#include "analysis/TrackInfo.h"
#include "app/Einstellungsdatei.h"
#include "app/Karte.h"
#include "app/Kartenhintergrund.h"
#include "core/Dateien.h"
#include "core/Programm.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Trackpunkteditor.h"
#include "editors/Wegpunktdateien.h"
#include "editors/Wegpunkteditor.h"
#include "formats/text/FugawiParameter_.h"
#include "overlay/BundeslandWaehlen_.h"
#include "plattform/StringGrid.h"
#include "plattform/Warten.h"
#include "shell/About.h"
#include "shell/Kontextmenue.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QString Q(const std::string& Utf8) {
    return QString::fromUtf8(Utf8);
}

const char* const FrageAenderungen =
    "Sie haben Änderungen vorgenommen, die noch nicht gespeiert wurden!\n"
    "Möchten Sie die Änderungen speichern, bevor Sie das Programm beenden?";
const char* const FrageAenderungenLaden =
    "Sie haben Änderungen vorgenommen, die noch nicht gespeichert wurden!\n"
    "Möchten Sie die Änderungen speichern, bevor Sie eine andere Datei laden?";
// Ohne Fenster (Kontextmenü, Befehlszeile) höchstens so viele Zieldateien.
constexpr std::int32_t AutomatikDateienHoechstens = 100;
const char* const TitelAenderungen = "Pistrano - Änderungen speichern?";

// Die alten Pixelbreiten der Felder bleiben das Mindestmaß; die Zahlfelder
// sind so breit, dass auch zehn Millionen ganz hineinpassen.
constexpr int Panelbreiten[4] = {180, 70, 150, 80};
const char* const Panelvorgaben[4] = {"Datei: ---", "Tracks: 0", "Trackpunkte insg.: 0",
                                      "Wegpunkte: 0"};
const char* const Panelmuster[4] = {"", "Tracks: 10000000", "Trackpunkte insg.: 10000000",
                                    "Wegpunkte: 10000000"};
// So lange nennt die Statusleiste die eben gespeicherten Dateien.
constexpr int GespeichertAnzeigeMs = 5000;
// Höhe beim ersten Start, wenn der Bildschirm sie hergibt.
constexpr int Starthoehe = 600;

// Breite, die ein Feld für Text braucht (Schrift, Ränder, Rahmen).
int Feldbreite(QLabel& Feld, const QString& Text) {
    const QString Alt = Feld.text();
    Feld.setText(Text);
    const int Breite = Feld.sizeHint().width();
    Feld.setText(Alt);
    return Breite;
}

QGroupBox* Rahmen(const char* Titel, QWidget* Seite) {
    auto* Box = new QGroupBox(QString::fromUtf8(Titel), Seite);
    auto* Layout = new QVBoxLayout(Seite);
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->addWidget(Box);
    new QVBoxLayout(Box);
    return Box;
}
} // namespace

// Das Dateifeld der Statusleiste: der Name steht ganz da, solange Platz ist;
// nur wenn er die Zahlfelder hinausschöbe, wird er in der Mitte gekürzt. Der
// ganze Name steht im Tooltip.
class DATEIFELD : public QLabel {
public:
    explicit DATEIFELD(QWidget* Eltern) : QLabel(Eltern) {}
    void TextSetzen(const QString& Text) {
        Voll = Text;
        setToolTip(Text);
        Kuerzen();
        updateGeometry();
    }
    const QString& Text() const { return Voll; }
    QSize sizeHint() const override {
        return {std::max(Panelbreiten[0], Breite(Voll)), QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override {
        return {Breite(QStringLiteral("Datei: …")), QLabel::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* Ereignis) override {
        QLabel::resizeEvent(Ereignis);
        Kuerzen();
    }

private:
    int Breite(const QString& t) const {
        const QMargins r = contentsMargins();
        return fontMetrics().horizontalAdvance(t) + r.left() + r.right() + 2 * margin() +
               2 * frameWidth() + 1;
    }
    void Kuerzen() {
        const int Platz = contentsRect().width() - 2 * margin();
        QLabel::setText(fontMetrics().elidedText(Voll, Qt::ElideMiddle, Platz));
    }
    QString Voll;
};

TfrmMain::TfrmMain(const std::vector<std::string>& Parameter, DIALOGE& Programmdialoge,
                   QWidget* Eltern, ABLAUFFABRIK Fabrik)
    : QMainWindow(Eltern), Weiche(Programmdialoge), Dialoge(Weiche) {
    // 1. Titel, verborgen bis zum Ende des Starts, Seite 0, Dateien annehmen.
    setObjectName("frmMain");
    setWindowTitle(QString::fromUtf8(Programm::Titel));
    setAcceptDrops(true);
    SeitenAnlegen();
    MenuesAnlegen();
    Wegpunkteditor = new WEGPUNKTEDITOR(*this);
    Trackpunkteditor = new TRACKPUNKTEDITOR(*this, *Wegpunkteditor);
    frmWarten = std::make_unique<TfrmWarten>(this);
    for (QTimer* t : {&TimerStartdatei, &TimerBeenden, &TimerWartenSchliessen}) {
        t->setInterval(100);
        t->setSingleShot(true);
    }
    connect(&TimerStartdatei, &QTimer::timeout, this, &TfrmMain::StartdateiLaden);
    connect(&TimerBeenden, &QTimer::timeout, this, &TfrmMain::VerzoegertBeenden);
    connect(&TimerWartenSchliessen, &QTimer::timeout, this, [this] { frmWarten->close(); });

    // 2. und 3. Einstellungen leer, Modi und Zustand zurückgesetzt.
    Konfiguration = {};
    AenderungenOffen = 0;
    StatusleisteZuruecksetzen();
    mnuTrackSpeichern->setEnabled(false);

    // 4. Kontextmenü-Einträge einer älteren Anordnung entfernen, "Special"
    //    lesen, Formattabellen bauen, Einstellungen lesen, Befehlszeile auswerten.
    AlteKontextmenueEintraegeEntfernen(DateimanagerOrteErmitteln());
    const int Spezial = SpezialLesen();
    A = Fabrik ? Fabrik(Dialoge, *this, Spezial)
               : std::make_unique<ABLAUF>(Dialoge, *this, Spezial);
    frmBundeslandWaehlen = std::make_unique<TfrmBundeslandWaehlen>(A->Trackpunkte, A->AnzahlTracks,
                                                                   Dialoge, this, frmWarten.get());
    A->Kartenwahl = frmBundeslandWaehlen.get();
    frmFugawiParameter = std::make_unique<TfrmFugawiParameter>(
        A->FugawiParameter, Dialoge, this, EinstellungsordnerPfad() + FugawiParameterDateiname);
    connect(mnuFugawi, &QAction::triggered, this, [this] {
        frmFugawiParameter->show();
        frmFugawiParameter->raise();
        frmFugawiParameter->activateWindow();
    });
    if (EinstellungenLesen(Konfiguration)) {
        InitialDirOpenTrack = Konfiguration.InitialDirOpenTrack;
        InitialDirSaveTrack = Konfiguration.InitialDirSaveTrack;
        WegpunkteLadenStand.Ordner = Konfiguration.InitialDirOpenWaypoint;
        WegpunkteSpeichernStand.Ordner = Konfiguration.InitialDirSaveWaypoint;
        InitialDefaultExtDirOpenTrack = Konfiguration.InitialDefaultExtDirOpenTrack;
        A->SpeichernFilterindex = Konfiguration.InitialDefaultExtDirSaveTrack;
        WegpunkteLadenStand.Filterindex = Konfiguration.InitialDefaultExtDirOpenWaypoint;
        WegpunkteSpeichernStand.Filterindex = Konfiguration.InitialDefaultExtDirSaveWaypoint;
    }
    ZusatzteileAnlegen();
    KarteneintraegeAnlegen();
    START Start = A->KommandozeileAuswerten(Parameter);
    A->DateienHoechstens = AutomatikDateienHoechstens;
    // Beim ersten Start einer Version fragt der Kontextmenü-Dialog, ob er die
    // Einträge schreiben soll; eine Umwandlung ohne Fenster fragt nicht.
    frmKontextmenue = std::make_unique<TfrmKontextmenue>(
        this, windowTitle(), QCoreApplication::applicationFilePath().toStdString());
    if (A->AutomatikModus == 0) frmKontextmenue->ErstenStartFragen(Dialoge);
    if (A->AutomatikModus == 0) EinstellungsHinweisZeigen(Dialoge);

    // 5. Zeigen (außer im Automatikmodus), dann Lade- oder Schließ-Timer.
    FensterlageHerstellen();
    if (A->AutomatikModus == 0) show();
    if (Start == START::Laden) {
        TimerStartdatei.start();
        return;
    }
    // Eine genannte Quelle, die es nicht gibt (oder ein Ordner): sagen, statt
    // still ein leeres Fenster zu öffnen oder ohne Wort zu enden; erst wenn
    // das Fenster steht, und ohne Fenster vor dem Ende.
    const bool Ende = Start == START::Beenden;
    if (Ende) Exitstatus = 1;
    if (Parameter.empty() || (Parameter[0].empty() && !Ende)) return;
    QTimer::singleShot(0, this, [this, Ende, Fehler = QuelldateiPruefen(Parameter[0])] {
        Dialoge.Zeigen("Pistrano - Fehler", Fehler, Symbol::Fehler, Knoepfe::Ok);
        if (Ende) TimerBeenden.start();
    });
}

namespace {
// Alle Layouts des Fensters rechnen ihre Größen neu, auch solange das
// Fenster noch nicht gezeigt ist (innere Layouts behielten sonst alte Werte).
void GroessenNeuBerechnen(QWidget& Fenster) {
    for (QLayout* l : Fenster.findChildren<QLayout*>())
        l->invalidate();
    for (QWidget* w : Fenster.findChildren<QWidget*>())
        w->updateGeometry();
    if (Fenster.layout() != nullptr) Fenster.layout()->invalidate();
}
} // namespace

QRect TfrmMain::Startgeometrie(const QRect& Verfuegbar) {
    ensurePolished();
    StringGrid& g = *StringGrid_Trackpunkte;
    int Spalten = 0;
    for (int s = 0; s < g.ColCount(); ++s)
        Spalten += g.columnWidth(s);
    const int Leiste =
        g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g.verticalScrollBar());
    // Die Tabelle verlangt kurz ihre volle Breite; die Ränder von Seite,
    // Rahmen, Menü- und Statusleiste rechnen die Layouts dazu.
    const int Vorher = g.minimumWidth();
    g.setMinimumWidth(Spalten + 2 * g.frameWidth() + Leiste);
    GroessenNeuBerechnen(*this);
    QSize Groesse = minimumSizeHint();
    g.setMinimumWidth(Vorher);
    GroessenNeuBerechnen(*this);
    Groesse.setHeight(std::max(Groesse.height(), Starthoehe));
    // Platz für Titelleiste und Rahmen der Fensterverwaltung.
    const QSize Fensterrahmen(2 * 4, 8 + style()->pixelMetric(QStyle::PM_TitleBarHeight));
    Groesse = Groesse.boundedTo(Verfuegbar.size() - Fensterrahmen).expandedTo(minimumSize());
    QRect r(QPoint(), Groesse);
    r.moveCenter(Verfuegbar.center());
    return r;
}

// Gespeicherte Lage und Größe, sonst die Startgeometrie; nie kleiner, als
// die Bedienelemente aller Seiten brauchen.
void TfrmMain::FensterlageHerstellen() {
    GroessenNeuBerechnen(*this);
    // Die Statusleiste zählt beim Hauptfenster nicht mit: ihre Felder dürfen
    // aber nie hinausgeschoben werden.
    QSize Mindest = minimumSizeHint().expandedTo(QSize(270, 420));
    Mindest.setWidth(std::max(Mindest.width(), statusBar()->minimumSizeHint().width()));
    setMinimumSize(Mindest);
    const FENSTERLAGE Lage = FensterlageLesen();
    if (Lage.Geometrie.isEmpty() || !restoreGeometry(Lage.Geometrie)) {
        const QScreen* s = QGuiApplication::primaryScreen();
        setGeometry(Startgeometrie(s != nullptr ? s->availableGeometry() : QRect(0, 0, 1024, 768)));
    }
    if (Lage.Maximiert) setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmMain::~TfrmMain() {
    // Die Kinder sterben erst mit QMainWindow; ihre Signale dürfen den
    // schon abgebauten Ablauf nicht mehr erreichen.
    // Die Editoren greifen auf den Ablauf zu: vor ihm abbauen.
    delete Trackpunkteditor;
    Trackpunkteditor = nullptr;
    delete Wegpunkteditor;
    Wegpunkteditor = nullptr;
    Seiten->disconnect(this);
    mnuDatei->disconnect(this);
    StringGrid_Trackpunkte->disconnect(this);
    Karte->disconnect(this);
}

void TfrmMain::SeitenAnlegen() {
    Seiten = new QTabWidget(this);
    Seiten->setObjectName("Seiten");
    setCentralWidget(Seiten);
    SeiteTracks = new QWidget;
    SeiteWegpunkte = new QWidget;
    SeiteHoehendiagramm = new QWidget;
    SeiteKarte = new QWidget;
    Seiten->addTab(SeiteTracks, "&Tracks");
    Seiten->addTab(SeiteWegpunkte, "&Wegpunkte");
    Seiten->addTab(SeiteHoehendiagramm, QString::fromUtf8("Höhendiagra&mm"));
    Seiten->addTab(SeiteKarte, "&Karte");

    RahmenTrackpunkte = Rahmen(" Trackpunkt Editor ", SeiteTracks);
    StringGrid_Trackpunkte = new StringGrid(RahmenTrackpunkte);
    StringGrid_Trackpunkte->setObjectName("StringGrid_Trackpunkte");
    RahmenTrackpunkte->layout()->addWidget(StringGrid_Trackpunkte);
    TrackpunkttabelleEinrichten(*StringGrid_Trackpunkte);

    RahmenWegpunkte = Rahmen(" Wegpunkt Editor ", SeiteWegpunkte);
    StringGrid_Wegpunkte = new StringGrid(RahmenWegpunkte);
    StringGrid_Wegpunkte->setObjectName("StringGrid_Wegpunkte");
    RahmenWegpunkte->layout()->addWidget(StringGrid_Wegpunkte);
    WegpunkttabelleEinrichten(*StringGrid_Wegpunkte);

    RahmenHoehendiagramm = Rahmen(" Höhendiagramm ", SeiteHoehendiagramm);

    RahmenKarte = Rahmen(" Karte ", SeiteKarte);
    Karte = new TKARTE(RahmenKarte);
    RahmenKarte->layout()->addWidget(Karte);

    Seiten->setCurrentIndex(0);
    connect(Seiten, &QTabWidget::currentChanged, this, &TfrmMain::SeiteGewechselt);
    connect(StringGrid_Trackpunkte, &StringGrid::ZelleBearbeitet, this, [this] {
        if (LadenLaeuft == 0) AenderungenOffen = 1;
    });

    StatusleisteAnlegen();
}

void TfrmMain::StatusleisteAnlegen() {
    Dateifeld = new DATEIFELD(this);
    Statusfelder[0] = Dateifeld;
    statusBar()->addWidget(Dateifeld);
    Kartenposition = new QLabel(this);
    Kartenposition->setObjectName("Kartenposition");
    // Nur so breit, wie Platz ist: die Felder der Datei gehen vor.
    Kartenposition->setMinimumWidth(1);
    Kartenposition->hide();
    statusBar()->addPermanentWidget(Kartenposition);
    for (int i = 1; i < 4; ++i) {
        Statusfelder[i] = new QLabel(this);
        statusBar()->addWidget(Statusfelder[i], i < 3 ? 0 : 1);
        const int Breite = std::max(
            Panelbreiten[i], Feldbreite(*Statusfelder[i], QString::fromUtf8(Panelmuster[i])));
        // Das letzte Feld reicht wie gewohnt bis zum rechten Rand.
        if (i < 3) {
            Statusfelder[i]->setFixedWidth(Breite);
        } else {
            Statusfelder[i]->setMinimumWidth(Breite);
        }
    }
}

void TfrmMain::MenuesAnlegen() {
    auto Ueberschrift = [](QMenu* m, const char* Text) {
        m->addAction(QString::fromUtf8(Text))->setEnabled(false);
    };
    mnuDatei = menuBar()->addMenu("&Datei");
    Ueberschrift(mnuDatei, "             -=[ Tracks ]=-");
    mnuTrackLaden = mnuDatei->addAction("Trackdatei l&aden");
    mnuTrackSpeichern = mnuDatei->addAction("Trackdatei &speichern");
    mnuDatei->addSeparator();
    Ueberschrift(mnuDatei, "          -=[ Wegpunkte ]=-");
    mnuWegpunkteLaden = mnuDatei->addAction(QString::fromUtf8("&Wegpunkte laden / hinzufügen"));
    mnuWegpunkteSpeichern = mnuDatei->addAction("Wegpunkte s&peichern");
    mnuDatei->addSeparator();
    Ueberschrift(mnuDatei, "           -=[ Programm ]=-");
    mnuBeenden = mnuDatei->addAction("B&eenden");

    QMenu* Formate = menuBar()->addMenu("&Formate");
    mnuFugawi = Formate->addAction("Fugawi-Format &anpassen");
    QMenu* Einstellungen = menuBar()->addMenu("&Einstellungen");
    mnuKontextmenue = Einstellungen->addAction(QString::fromUtf8("Kontextmenü"));
    mnuKartenhintergrund = Einstellungen->addAction("Kartenhintergrund");
    QMenu* Hilfe = menuBar()->addMenu("&Hilfe");
    mnuAnleitung = Hilfe->addAction(QString::fromUtf8("Anleitung ( benötigt ein PDF-Programm )"));
    mnuAnleitung->setShortcut(QKeySequence(Qt::Key_F1));
    Hilfe->addSeparator();
    mnuUeber = Hilfe->addAction(QString::fromUtf8("Ü&ber"));

    // Vor jedem Öffnen des Dateimenüs gilt die Tabelle als Stand der Punkte.
    connect(mnuDatei, &QMenu::aboutToShow, this, [this] { TrackpunkteZurueckschreiben(); });
    connect(mnuTrackLaden, &QAction::triggered, this, &TfrmMain::TrackdateiLadenClick);
    connect(mnuTrackSpeichern, &QAction::triggered, this, &TfrmMain::TrackdateiSpeichernClick);
    connect(mnuBeenden, &QAction::triggered, this, &QWidget::close);
    connect(mnuKontextmenue, &QAction::triggered, this, [this] {
        frmKontextmenue->show();
        frmKontextmenue->raise();
    });
    connect(mnuWegpunkteLaden, &QAction::triggered, this,
            [this] { WegpunkteLaden(*this, *Wegpunkteditor, nullptr); });
    connect(mnuWegpunkteSpeichern, &QAction::triggered, this,
            [this] { WegpunkteSpeichern(*this, *Wegpunkteditor); });
}

QString TfrmMain::Statustext(int Feld) const {
    return Feld == 0 ? Dateifeld->Text() : Statusfelder[Feld]->text();
}

void TfrmMain::StatusSetzen(int Feld, const QString& Text) {
    if (Feld == 0) {
        Dateifeld->TextSetzen(Text);
    } else {
        Statusfelder[Feld]->setText(Text);
    }
}

void TfrmMain::StatusleisteZuruecksetzen() {
    for (int i = 0; i < 4; ++i)
        StatusSetzen(i, Panelvorgaben[i]);
}

void TfrmMain::Ueberschriften(const std::string& Datei) {
    if (Datei.empty()) {
        RahmenTrackpunkte->setTitle(" Trackpunkt Editor ");
        RahmenHoehendiagramm->setTitle(QString::fromUtf8(" Höhendiagramm "));
        RahmenKarte->setTitle(" Karte ");
        return;
    }
    QString Name = Q(DateinameOhneOrdner(Datei));
    RahmenTrackpunkte->setTitle(" Trackpunkt Editor - " + Name + " ");
    RahmenHoehendiagramm->setTitle(QString::fromUtf8(" Höhendiagramm - ") + Name + " ");
    RahmenKarte->setTitle(" Karte - " + Name + " ");
}

// ---- Laden ----

void TfrmMain::TrackdateiLadenClick() {
    TrackdateiLaden(LADEART::Neu);
}

void TfrmMain::TrackdateiEinfuegen(bool Oberhalb) {
    TrackdateiLaden(Oberhalb ? LADEART::Oberhalb : LADEART::Unterhalb);
}

void TfrmMain::TrackdateiLaden(LADEART Art) {
    const bool Einfuegen = Art != LADEART::Neu;
    // 1. Öffnen-Dialog vorbereiten.
    DATEIDIALOG Dialog;
    Dialog.Titel = "Quelldatei öffnen";
    Dialog.Filter = DialogfilterQuelle(A->Quellformate);
    Dialog.Ordner = InitialDirOpenTrack;
    Dialog.Filterindex = InitialDefaultExtDirOpenTrack;

    // 2. Ungespeicherte Änderungen: geladen wird erst, wenn sie gespeichert
    //    sind oder der Benutzer sie verwirft. Abbrechen, ein abgebrochener
    //    oder gescheiterter Speicherdialog lassen alles, wie es ist.
    if (!Einfuegen && AenderungenUngespeichert()) {
        const Antwort a = Dialoge.Zeigen(TitelAenderungen, FrageAenderungenLaden, Symbol::Frage,
                                         Knoepfe::JaNeinAbbrechen);
        if (a == Antwort::Abbrechen || (a == Antwort::Ja && !TrackdateiSpeichern())) {
            LadenAbschliessen();
            return;
        }
    }

    // 3. Datei der Befehlszeile (oder fallen gelassen) oder Dialog.
    std::string Datei;
    if (Einfuegen) A->KommandozeilenDatei.clear();
    if (!A->KommandozeilenDatei.empty()) {
        Datei = A->KommandozeilenDatei;
    } else {
        std::vector<std::string> Dateien;
        if (!Dialoge.DateiOeffnen(Dialog, Dateien) || Dateien.empty()) {
            LadenAbschliessen();
            return;
        }
        Datei = Dateien.front();
    }
    // Was keine lesbare Datei ist (fehlt, Ordner, Pipe, Gerät), wird gar
    // nicht erst geöffnet: eine Pipe hielte das Öffnen an, /dev/zero endete nie.
    if (const std::string Fehler = QuelldateiPruefen(Datei); !Fehler.empty()) {
        Dialoge.Zeigen("Pistrano - Fehler", Fehler, Symbol::Fehler, Knoepfe::Ok);
        if (A->AutomatikModus == 1) {
            Exitstatus = 1;
            ProgrammBeendenVeranlassen();
        }
        LadenAbschliessen();
        return;
    }

    // 4. Sperren, Wartefenster, Ordner und Filter merken.
    LadenLaeuft = 1;
    // Ein noch laufender Timer des vorigen Ladens schlösse sonst das neue
    // Wartefenster, sobald Nachrichten verarbeitet werden.
    TimerWartenSchliessen.stop();
    frmWarten->ZeigenUndZeichnen();
    setEnabled(false);
    mnuTrackLaden->setEnabled(false);
    InitialDirOpenTrack = Ordner(Datei);
    InitialDefaultExtDirOpenTrack = Dialog.Filterindex;
    const bool SpeichernVorher = mnuTrackSpeichern->isEnabled();
    mnuTrackSpeichern->setEnabled(false);

    // 5. Diagramm leeren, Trackpunkttabelle leer (nicht beim Einfügen).
    HoehendiagrammLeeren();
    if (!Einfuegen) {
        TrackpunkttabelleZuruecksetzen(*StringGrid_Trackpunkte);
        Trackpunkteditor->ZelleMerken();
        Trackpunkteditor->Verlauf.Leeren(); // der alte Verlauf passt nicht mehr
    }

    // 6. Wegpunkte im Editor behalten oder verwerfen.
    if (!Einfuegen) {
        bool Behalten = false;
        // Wegpunkte aus Wegpunktdateien stehen nur in der Tabelle, noch
        // nicht in der Liste: sie zählen mit, damit keiner ungefragt verloren geht.
        const std::int32_t Vorhanden =
            std::max<std::int32_t>(A->AnzahlWegpunkte, Wegpunkteditor->VollstaendigeZeilen());
        if (Vorhanden > 0 && Wegpunkteditor->SeiteGezeigt) {
            Behalten =
                Dialoge.Zeigen("Pistrano - ACHTUNG",
                               "Sie sind im Begriff eine neue Track-Datei zu laden, die "
                               "möglicherweise Wegpunkte enthalten kann.\nIm Wegpunkt-Editor "
                               "sind aber bereits \"" +
                                   std::to_string(Vorhanden) +
                                   "\" Wegpunkte vorhanden?\n\nMöchten sie die im "
                                   "Wegpunkt-Editor vorhanden Wegpunkte vor dem Laden des "
                                   "neuen Tracks löschen?",
                               Symbol::Warnung, Knoepfe::JaNein) == Antwort::Nein;
        }
        if (!Behalten) {
            WegpunkttabelleZuruecksetzen(*StringGrid_Wegpunkte);
            Wegpunkteditor->Verlauf.Leeren();
        }
    }

    // 7. Überschriften mit dem Dateinamen.
    Wegpunkteditor->SeiteGezeigt = false;
    AlteUeberschriften[0] = RahmenTrackpunkte->title();
    AlteUeberschriften[1] = RahmenHoehendiagramm->title();
    AlteUeberschriften[2] = RahmenKarte->title();
    Ueberschriften(Datei);
    Wegpunkteditor->ListeUebernommen = false;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // 8. und 9. Ladeschritt; die Anzeigen frischt der Ablauf über
    //    AnzeigenAktualisieren / AnzeigenZuruecksetzen auf.
    Ladeart = Art;
    Einfuegezeile = StringGrid_Trackpunkte->Row() + (Art == LADEART::Unterhalb ? 1 : 0);
    Abgeglichen = false; // die Listen gehören jetzt der neuen Datei
    ++Ladungen;
    if (!Einfuegen) KarteEinpassen = true;
    Ergebnis Resultat;
    try {
        Resultat = A->Ladeschritt(Datei, Dialog.Filterindex);
    } catch (const std::exception& e) {
        // Allgemeiner Fehlerbericht auch für Fehler, die kein Leser erwartet:
        // das Laden endet, das Programm läuft weiter.
        Dialoge.Zeigen(Programm::Titel, e.what(), Symbol::Fehler, Knoepfe::Ok);
        Resultat = Ergebnis::KeineDaten;
        A->ListenLeeren();
        AnzeigenZuruecksetzen();
        if (A->AutomatikModus == 1) {
            Exitstatus = 1;
            ProgrammBeendenVeranlassen();
        }
    }
    // Ein Leser, der mit eigener Meldung ablehnt, beendet den Lauf ohne
    // Fenster ebenso wie ein Fehler: sonst bliebe das Programm unsichtbar stehen.
    if (Resultat == Ergebnis::Abgelehnt && A->AutomatikModus == 1) {
        Exitstatus = 1;
        ProgrammBeendenVeranlassen();
    }
    if (Einfuegen && Resultat == Ergebnis::Abgelehnt) {
        RahmenTrackpunkte->setTitle(AlteUeberschriften[0]);
        RahmenHoehendiagramm->setTitle(AlteUeberschriften[1]);
        RahmenKarte->setTitle(AlteUeberschriften[2]);
        mnuTrackSpeichern->setEnabled(SpeichernVorher);
    }
    if (Einfuegen && FehlerMelden(Resultat)) mnuTrackSpeichern->setEnabled(SpeichernVorher);
    Ladeart = LADEART::Neu;

    LadenAbschliessen();
}

// 10. bis 12.: Laden wieder frei, Wartefenster schließen, Fenster frei.
void TfrmMain::LadenAbschliessen() {
    mnuTrackLaden->setEnabled(true);
    A->KommandozeilenDatei.clear();
    TimerWartenSchliessen.start();
    setEnabled(true);
    if (isVisible()) {
        raise();
        activateWindow();
    }
    LadenLaeuft = 0;
    if (isVisible() && Seiten->currentIndex() == 0) StringGrid_Trackpunkte->setFocus();
}

void TfrmMain::AnzeigenZuruecksetzen() {
    if (Ladeart != LADEART::Neu) {
        // Beim Einfügen bleibt die Tabelle mit ihren Punkten stehen: Titel,
        // Statusleiste und Speichern bleiben, wie sie zu ihr passen.
        RahmenTrackpunkte->setTitle(AlteUeberschriften[0]);
        RahmenHoehendiagramm->setTitle(AlteUeberschriften[1]);
        RahmenKarte->setTitle(AlteUeberschriften[2]);
        return;
    }
    Ueberschriften({});
    mnuTrackSpeichern->setEnabled(false);
    StatusleisteZuruecksetzen();
}

void TfrmMain::AnzeigenAktualisieren() {
    const std::int64_t Gesamt = A->PunkteGesamt();
    if (Ladeart != LADEART::Neu) {
        if (Gesamt > 0 && isVisible()) {
            TrackpunkteEinfuegen(*StringGrid_Trackpunkte, A->Trackpunkte, Einfuegezeile);
            AenderungenOffen = 1;
        }
        // Die Liste hält nur die eingefügte Datei; Abgleich beim nächsten Bedarf.
        Abgeglichen = false;
        mnuTrackSpeichern->setEnabled(StringGrid_Trackpunkte->RowCount() > 2 ||
                                      !StringGrid_Trackpunkte->ZelleUtf8(TP::Breite, 1).empty());
        Seiten->setCurrentIndex(0);
        return;
    }
    mnuTrackSpeichern->setEnabled(Gesamt > 0);
    Trackpunkteditor->Umgekehrt = 0;
    if (Gesamt > 0 && isVisible()) {
        TrackpunkttabelleNeuFuellen();
        AenderungenOffen = 0;
    }
    StatusSetzen(0, "Datei: " + Q(DateinameOhneOrdner(A->Quelldatei)));
    StatusSetzen(1, "Tracks: " + QString::number(A->AnzahlTracks));
    StatusSetzen(2, "Trackpunkte insg.: " + QString::number(Gesamt));
    StatusSetzen(3, "Wegpunkte: " + QString::number(A->AnzahlWegpunkte));
    Seiten->setCurrentIndex(0);
}

void TfrmMain::TrackpunkttabelleNeuFuellen() {
    TrackpunkttabelleFuellen(*StringGrid_Trackpunkte, A->Trackpunkte);
    Abgeglichen = true;
    AbgleichStand = StringGrid_Trackpunkte->Aenderungsstand();
    Trackpunkteditor->ZelleMerken();
}

bool TfrmMain::TrackpunkteZurueckschreiben() {
    if (Abgeglichen && AbgleichStand == StringGrid_Trackpunkte->Aenderungsstand()) return true;
    bool Ok = TrackpunkttabelleZurueckschreiben(*StringGrid_Trackpunkte, A->Trackpunkte,
                                                A->AnzahlTracks, Dialoge);
    A->TrackpunktPlaetze = std::int32_t(A->Trackpunkte.size());
    Abgeglichen = Ok;
    AbgleichStand = StringGrid_Trackpunkte->Aenderungsstand();
    return Ok;
}

// ---- Speichern ----

void TfrmMain::TrackdateiSpeichernClick() {
    TrackdateiSpeichern();
}

bool TfrmMain::TrackdateiSpeichern() {
    // Mit einem unlesbaren Wert in der Tabelle würde nur ein Teil der Punkte
    // gespeichert: erst korrigieren lassen.
    if (!TrackpunkteZurueckschreiben() && StringGrid_Trackpunkte->RowCount() > 2) return false;
    // Die Wegpunkttabelle ist die maßgebliche Fassung der Wegpunkte, auch
    // wenn von ihrer Seite aus gespeichert wird.
    if (isVisible()) Wegpunkteditor->WegpunkteAusGrid();
    return A->Speicherschritt();
}

bool TfrmMain::AenderungenUngespeichert() {
    // Ein offener Zelleditor der Wegpunkttabelle zählt mit seinem Text.
    Wegpunkteditor->Verlauf.OffeneSitzungBeenden();
    return AenderungenOffen == 1 || !Wegpunkteditor->Verlauf.AmGemerktenStand();
}

bool TfrmMain::ZielWaehlen(std::string& Dateiname, int& Filterindex) {
    DATEIDIALOG Dialog;
    Dialog.Titel = "Zieldatei speichern";
    Dialog.Filter = DialogfilterZiel(A->Zielformate);
    Dialog.Ordner = InitialDirSaveTrack;
    Dialog.Dateiname = Dateiname;
    Dialog.Filterindex = Filterindex;
    std::string Gewaehlt;
    if (!Dialoge.DateiSpeichern(Dialog, Gewaehlt)) return false;
    Dateiname = Gewaehlt;
    Filterindex = Dialog.Filterindex;
    InitialDirSaveTrack = Ordner(Gewaehlt);
    return true;
}

void TfrmMain::SchreibenBeginnt() {
    SpeichernBeginnen(A->PunkteGesamt() + A->AnzahlWegpunkte);
}

void TfrmMain::SchreibenBeendet() {
    SpeichernBeenden();
}

void TfrmMain::ArbeitBeginnen() {
    // Ein noch laufender Timer einer vorigen Arbeit schlösse sonst das
    // Wartefenster gleich wieder.
    TimerWartenSchliessen.stop();
    frmWarten->ZeigenUndZeichnen();
    setEnabled(false);
}

void TfrmMain::ArbeitBeenden() {
    TimerWartenSchliessen.start();
    setEnabled(true);
    if (isVisible()) raise();
}

void TfrmMain::SpeichernBeginnen(std::int64_t Punkte) {
    Weiche.Erzeugt.clear();
    RestGeloescht = false;
    // Ohne sichtbares Fenster (Befehlszeilenweg) steht das Wartefenster schon.
    WartenBeimSpeichern = Punkte > WartenAbPunkten && isVisible();
    if (!WartenBeimSpeichern) return;
    TimerWartenSchliessen.stop();
    frmWarten->ZeigenUndZeichnen();
    setEnabled(false);
}

void TfrmMain::SpeichernBeenden() {
    if (WartenBeimSpeichern) {
        WartenBeimSpeichern = false;
        TimerWartenSchliessen.start();
        setEnabled(true);
    }
    // Eine Datei, die der Schreiber angelegt und nach einem Fehler wieder
    // entfernt hat, ist der Rest eines abgebrochenen Schreibens: genannt
    // werden nur die, die wirklich dastehen.
    QStringList Namen;
    for (const std::string& d : Weiche.Erzeugt) {
        if (DateiExistiert(d)) {
            Namen << Q(DateinameOhneOrdner(d));
        } else {
            RestGeloescht = true;
        }
    }
    Weiche.Erzeugt.clear();
    if (Namen.isEmpty()) return;
    QStatusBar* Leiste = statusBar();
    // Platz für den Greifer rechts unten lassen.
    const int Platz = Leiste->contentsRect().width() - 4 * Leiste->fontMetrics().height();
    const QString Text = QStringLiteral("Gespeichert: ") + Namen.join(QStringLiteral(", "));
    Leiste->showMessage(Leiste->fontMetrics().elidedText(Text, Qt::ElideRight, Platz),
                        GespeichertAnzeigeMs);
}

void TfrmMain::AenderungenGespeichert() {
    AenderungenOffen = 0;
    Trackpunkteditor->Verlauf.StandMerken(); // Rückgängig bis hierher: nichts offen
    // Die Wegpunkte der Tabelle sind mitgeschrieben (TrackdateiSpeichern).
    if (isVisible()) Wegpunkteditor->Verlauf.StandMerken();
    // Auch der Befehlszeilenweg merkt sich den Zielordner.
    if (A->AutomatikModus == 1) InitialDirSaveTrack = Ordner(A->Zieldatei);
}

void TfrmMain::SchreibenGescheitert() {
    if (A->AutomatikModus == 1) Exitstatus = 4;
    // Abgelehnt: die Kartenwahl wurde abgebrochen oder es wären zu viele
    // Dateien geworden (das hat der Ablauf schon gesagt).
    if (A->Schreibergebnis == Ergebnis::Abgelehnt) return;
    Dialoge.Zeigen("Pistrano - Fehler", SchreibfehlerText(A->Zieldatei, RestGeloescht),
                   Symbol::Fehler, Knoepfe::Ok);
}

// ---- Befehlszeile und Ende ----

void TfrmMain::StartdateiLaden() {
    TimerStartdatei.stop();
    if (!isVisible()) frmWarten->ZeigenUndZeichnen();
    TrackdateiLadenClick();
    A->KommandozeilenDatei.clear();
}

void TfrmMain::ProgrammBeendenVeranlassen() {
    // Ohne Fenster: nicht lesbar oder nichts zu schreiben.
    if (A->AutomatikModus == 1 && Exitstatus == 0)
        Exitstatus = A->Leseergebnis == Ergebnis::Erfolg ? 3 : 1;
    TimerBeenden.start();
}

void TfrmMain::VerzoegertBeenden() {
    TimerWartenSchliessen.start();
    close();
}

void TfrmMain::HauptfensterSchliessen() {
    // Erst wenn die laufende Operation fertig ist.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TfrmMain::closeEvent(QCloseEvent* Ereignis) {
    if (Geschlossen) {
        Ereignis->accept();
        return;
    }
    // Ja speichert und lässt das Fenster offen; Abbrechen, Escape und die
    // Schließen-Taste der Frage lassen es offen, ohne zu speichern.
    if (AenderungenUngespeichert()) {
        const Antwort a = Dialoge.Zeigen(TitelAenderungen, FrageAenderungen, Symbol::Frage,
                                         Knoepfe::JaNeinAbbrechen);
        if (a != Antwort::Nein) {
            Ereignis->ignore();
            if (a == Antwort::Ja) TrackdateiSpeichern();
            return;
        }
    }
    Ereignis->accept();
    Geschlossen = true;
    Konfiguration.InitialDirOpenTrack = InitialDirOpenTrack;
    Konfiguration.InitialDirSaveTrack = InitialDirSaveTrack;
    Konfiguration.InitialDirOpenWaypoint = WegpunkteLadenStand.Ordner;
    Konfiguration.InitialDirSaveWaypoint = WegpunkteSpeichernStand.Ordner;
    Konfiguration.InitialDefaultExtDirOpenTrack = InitialDefaultExtDirOpenTrack;
    Konfiguration.InitialDefaultExtDirSaveTrack = A->SpeichernFilterindex;
    Konfiguration.InitialDefaultExtDirOpenWaypoint = WegpunkteLadenStand.Filterindex;
    Konfiguration.InitialDefaultExtDirSaveWaypoint = WegpunkteSpeichernStand.Filterindex;
    EinstellungenSchreiben(Konfiguration);
    // Nur ein gezeigtes Fenster hat eine Lage, die zu merken lohnt.
    if (A->AutomatikModus == 0) FensterlageSchreiben({saveGeometry(), isMaximized()});
    frmWarten->hide();
    emit Beendet();
}

// ---- Fallen gelassene Dateien ----

void TfrmMain::dragEnterEvent(QDragEnterEvent* Ereignis) {
    if (Ereignis->mimeData()->hasUrls()) Ereignis->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* Ereignis) {
    std::vector<std::string> Dateien;
    for (const QUrl& u : Ereignis->mimeData()->urls())
        if (u.isLocalFile()) Dateien.push_back(u.toLocalFile().toStdString());
    Ereignis->acceptProposedAction();
    DateienFallenLassen(Dateien);
}

void TfrmMain::DateienFallenLassen(const std::vector<std::string>& Dateien) {
    if (Dateien.empty()) return;
    A->KommandozeilenDatei = Dateien.front();
    int Seite = Seiten->currentIndex();
    if (Seite == 0 || Seite == 2 || Seite == 3) {
        if (Dateien.size() >= 2) {
            Dialoge.Zeigen("Pistrano - Information",
                           "Track-Dateien können immer nur \"einzeln\" in das Programmfenster "
                           "gezogen werden.",
                           Symbol::Information, Knoepfe::Ok);
            A->KommandozeilenDatei.clear();
            return;
        }
        TrackdateiLadenClick();
        if (Seite == 2) HoehendiagrammNeuZeichnen();
        return;
    }
    A->KommandozeilenDatei = Dateien.back();
    WegpunktdateienHinzufuegen(Dateien);
    // Eine liegen gebliebene Datei würde sonst das nächste Laden ohne Dialog
    // bestimmen.
    A->KommandozeilenDatei.clear();
}

// ---- Seiten ----

void TfrmMain::SeiteGewechselt(int Neu) {
    if (VorigeSeite == 0 && Neu != 0) TrackpunkteZurueckschreiben();
    VorigeSeite = Neu;
    if (Neu == 0) Wegpunkteditor->WegpunkteAusGrid();
    if (Neu == 1) {
        Wegpunkteditor->SeiteGezeigt = true;
        WegpunkteInsGrid();
    }
    if (Neu == 2) Hoehendiagramm->SeiteZeigen();
    Kartenposition->setVisible(Neu == 3);
    if (Neu == 3) {
        KarteAuffrischen();
        Karte->setFocus();
    }
}

// ---- Teile, die den Ablauf brauchen: Diagramm, Trackinfo, Hilfe ----

void TfrmMain::ZusatzteileAnlegen() {
    Hoehendiagramm = new THoehendiagramm(*A, RahmenHoehendiagramm);
    RahmenHoehendiagramm->layout()->addWidget(Hoehendiagramm);
    frmTrackInfo = std::make_unique<TfrmTrackInfo>(*A, this);
    frmTrackDetails = std::make_unique<TfrmTrackDetails>(this);
    frmAbout = std::make_unique<TfrmAbout>(this);
    DokumentOeffner = DokumentOeffnen;
    connect(mnuAnleitung, &QAction::triggered, this, &TfrmMain::AnleitungClick);
    connect(mnuUeber, &QAction::triggered, frmAbout.get(), &QWidget::show);
}

void TfrmMain::TrackinfoZeigen() {
    // Mit einem unlesbaren Wert in der Tabelle gälte der Bericht nur einem
    // Teil der Punkte: erst korrigieren lassen.
    if (!TrackpunkteZurueckschreiben() && StringGrid_Trackpunkte->RowCount() > 2) return;
    frmTrackInfo->show();
    frmTrackInfo->raise();
}

void TfrmMain::AnleitungClick() {
    AnleitungOeffnen(Dialoge, DokumentOeffner);
}

void TfrmMain::HoehendiagrammLeeren() {
    Hoehendiagramm->Leeren();
}

void TfrmMain::HoehendiagrammNeuZeichnen() {
    Hoehendiagramm->SeiteZeigen();
}

void TfrmMain::WegpunktdateienHinzufuegen(const std::vector<std::string>& Dateien) {
    WegpunkteLaden(*this, *Wegpunkteditor, &Dateien);
}

bool TfrmMain::WegpunktseiteGezeigt() const {
    return Seiten->currentIndex() == 1;
}

void TfrmMain::WegpunktseiteZeigen() {
    Seiten->setCurrentIndex(1);
}

void TfrmMain::WegpunkteInsGrid() {
    Wegpunkteditor->WegpunkteInsGrid();
}

// ---- Karte ----

void TfrmMain::KarteneintraegeAnlegen() {
    connect(Karte, &TKARTE::PositionGeaendert, this, [this](double Breite, double Laenge) {
        Kartenposition->setText(TKARTE::Koordinatentext(Breite, Laenge));
    });
    connect(Karte, &TKARTE::Getroffen, this, &TfrmMain::KartentrefferMarkieren);
    // Fehler des Kachelservers bleiben stehen, bis wieder eine Kachel kommt
    // oder die Seite gewechselt wird.
    connect(Karte, &TKARTE::Hinweis, this, [this](const QString& Text) {
        if (!Text.isEmpty() && Seiten->currentIndex() == 3) {
            statusBar()->showMessage(Text);
            Kachelfehler = Text;
        } else if (Text.isEmpty() && statusBar()->currentMessage() == Kachelfehler) {
            statusBar()->clearMessage();
        }
    });
    connect(Seiten, &QTabWidget::currentChanged, this, [this](int Neu) {
        if (Neu != 3) statusBar()->clearMessage();
    });
    connect(mnuKartenhintergrund, &QAction::triggered, this, [this] {
        KARTENHINTERGRUND k = KartenhintergrundLesen();
        TfrmKartenhintergrund Dialog(this);
        if (Dialog.Bearbeiten(k)) KartenhintergrundAnwenden(k);
    });
    KartenhintergrundAnwenden(KartenhintergrundLesen());
}

void TfrmMain::KartenhintergrundAnwenden(const KARTENHINTERGRUND& k) {
    Karte->HintergrundSetzen(k.An, k.Vorlage);
    if (!k.An) statusBar()->clearMessage();
}

void TfrmMain::KarteAuffrischen() {
    // Wie beim Diagramm gilt die Trackpunkttabelle als Stand der Punkte, die
    // Wegpunkttabelle als Stand der Wegpunkte.
    TrackpunkteZurueckschreiben();
    Wegpunkteditor->WegpunkteAusGrid();
    const KARTENSTAND Stand{StringGrid_Trackpunkte->Aenderungsstand(),
                            StringGrid_Wegpunkte->Aenderungsstand(), Ladungen};
    if (Kartenstand != Stand) {
        Kartenstand = Stand;
        // Die Liste hält die Wegpunkte der vollständigen, lesbaren Zeilen der
        // Reihe nach; ihre Zeilen werden für die Treffer gemerkt.
        Wegpunktzeilen.clear();
        WEGPUNKTE w;
        for (int r = 1; r < StringGrid_Wegpunkte->RowCount(); ++r)
            if (WegpunktAusZeile(*StringGrid_Wegpunkte, r, w)) Wegpunktzeilen.push_back(r);
        Karte->DatenSetzen(A->Trackpunkte, A->AnzahlTracks, A->Wegpunkte, A->AnzahlWegpunkte);
    }
    if (KarteEinpassen) {
        KarteEinpassen = false;
        Karte->AllesZeigen();
    }
    KartenmarkierungSetzen();
}

namespace {
// Die markierten Datenzeilen einer Tabelle, [Erste, Letzte].
std::pair<int, int> MarkierteZeilen(const StringGrid& g) {
    const GRIDRECT r = g.Selection();
    return {std::max(r.Top, 1), std::min(r.Bottom, g.RowCount() - 1)};
}

// Markiert die ganze Zeile, macht sie (in Spalte) zur aktuellen und rollt sie
// in die Mitte der Ansicht.
void ZeileMarkieren(StringGrid& g, int Zeile, int Spalte) {
    g.SetCurrent(Spalte, Zeile);
    QAbstractItemModel& m = *g.model();
    const QModelIndex Links = m.index(Zeile - g.FixedRows(), g.FixedCols());
    const QModelIndex Rechts = m.index(Zeile - g.FixedRows(), g.ColCount() - 1);
    g.selectionModel()->select(QItemSelection(Links, Rechts), QItemSelectionModel::ClearAndSelect);
    g.scrollTo(m.index(Zeile - g.FixedRows(), Spalte), QAbstractItemView::PositionAtCenter);
}
} // namespace

void TfrmMain::KartenmarkierungSetzen() {
    KARTENMARKIERUNG m;
    // Zeile = Index in der Punktliste + 1.
    const auto [Von, Bis] = MarkierteZeilen(*StringGrid_Trackpunkte);
    if (Von <= Bis && A->PunkteGesamt() > 0) {
        m.TrackVon = std::size_t(Von - 1);
        m.TrackBis = std::size_t(Bis);
    }
    const auto [WVon, WBis] = MarkierteZeilen(*StringGrid_Wegpunkte);
    const auto Anfang = std::lower_bound(Wegpunktzeilen.begin(), Wegpunktzeilen.end(), WVon);
    const auto Ende = std::upper_bound(Wegpunktzeilen.begin(), Wegpunktzeilen.end(), WBis);
    for (auto i = Anfang; i < Ende; ++i)
        m.Wegpunkte.push_back(std::size_t(i - Wegpunktzeilen.begin()));
    Karte->MarkierungSetzen(m, A->Trackpunkte, A->AnzahlTracks);
}

void TfrmMain::KartentrefferMarkieren(const KARTENTREFFER& Treffer) {
    using ART = KARTENTREFFER::ART;
    if (Treffer.Art == ART::Trackpunkt) {
        const int Zeile = int(Treffer.Index) + 1;
        if (Zeile >= StringGrid_Trackpunkte->RowCount()) return;
        ZeileMarkieren(*StringGrid_Trackpunkte, Zeile, StringGrid_Trackpunkte->Col());
        statusBar()->showMessage(
            QString("Trackpunkt %1 (Track %2)").arg(Zeile).arg(Treffer.Track + 1),
            GespeichertAnzeigeMs);
    } else if (Treffer.Art == ART::Wegpunkt) {
        if (Treffer.Index >= Wegpunktzeilen.size()) return;
        StringGrid& g = *StringGrid_Wegpunkte;
        const int Zeile = Wegpunktzeilen[Treffer.Index];
        // Die Namensspalte würde einen leeren Namen beim Betreten füllen: ein
        // Klick auf die Karte ändert nichts.
        const int Spalte = g.Col() == WP::Name && g.ZelleUtf8(WP::Name, Zeile).empty()
                               ? WP::Breite
                               : std::max(g.Col(), g.FixedCols());
        ZeileMarkieren(g, Zeile, Spalte);
        statusBar()->showMessage("Wegpunkt " + g.Cell(WP::Name, Zeile), GespeichertAnzeigeMs);
    } else {
        return;
    }
    KartenmarkierungSetzen();
}
