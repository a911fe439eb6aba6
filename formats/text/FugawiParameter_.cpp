/*
 * A Qt dialog that edits the column order in a FUGAWI_PARAMETER shared with the reader. The left
 * list holds the available names, the right list the order, which is read from the configuration
 * file on construction and on every close. Showing sets DialogOffen and starts a 100 ms timer that
 * keeps the buttons matched to the selection. OK saves the right list and closes, and closing
 * reloads the file, so only a saved order reaches Parameter.Reihenfolge. Widgets show UTF-8 text,
 * while file and reader use Windows-1252, so names are converted at each crossing.
 */
#include "formats/text/FugawiParameter_.h"

#include "core/Zeichensatz.h"
#include "plattform/Dialoge.h"
#include "plattform/Fensterbau.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The literals in this file are UTF-8, so they are converted with fromUtf8.
QString Q(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

QPushButton* Knopf(const char* Text, const char* Hinweis, const char* Name, QWidget* Eltern) {
    auto* k = new QPushButton(Q(Text), Eltern);
    k->setToolTip(Q(Hinweis));
    k->setObjectName(Name);
    // No button becomes the default button by getting focus.
    k->setAutoDefault(false);
    return k;
}

// Die Listeneinträge sind Oberflächentexte; Datei und Leser halten Windows-1252.
std::vector<std::string> Eintraege(const QListWidget* Liste) {
    std::vector<std::string> e;
    for (int i = 0; i < Liste->count(); ++i)
        e.push_back(Utf8ZuWin1252(Liste->item(i)->text().toStdString()));
    return e;
}

// The Windows-1252 name is converted to UTF-8 and must match an entry exactly.
bool Enthaelt(const QListWidget* Liste, const std::string& Name) {
    const QString Text = QString::fromStdString(Win1252ZuUtf8(Name));
    return !Liste->findItems(Text, Qt::MatchExactly).isEmpty();
}
} // namespace

TfrmFugawiParameter::TfrmFugawiParameter(FUGAWI_PARAMETER& Parameter, DIALOGE& Dialoge,
                                         QWidget* Hauptfenster, std::string Konfigurationsdatei)
    : QWidget(Hauptfenster, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      Konfigurationsdatei(std::move(Konfigurationsdatei)), Parameter(Parameter), Dialoge(Dialoge) {
    // Modal über dem Hauptfenster: es nimmt keine Eingaben an, solange der
    // Dialog steht, und der Fenstermanager hält den Dialog darüber.
    setWindowModality(Qt::WindowModal);
    setObjectName("frmFugawiParameter");
    setWindowTitle(Q("Leseparameter von Fugawi-Datein anpassen"));

    auto* lblVerfuegbar = new QLabel(Q("Verfügbare Parameter"), this);
    lbxVerfuegbareParameter = new QListWidget(this);
    lbxVerfuegbareParameter->setObjectName("lbxVerfuegbareParameter");
    lbxVerfuegbareParameter->setToolTip(Q("Zeigt die Liste verfügbarer Parameter"));
    lbxVerfuegbareParameter->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* lblReihenfolge = new QLabel(Q("Verwendete Parameterreihenfolge"), this);
    lbxParameterReihenfolge = new QListWidget(this);
    lbxParameterReihenfolge->setObjectName("lbxParameterReihenfolge");
    lbxParameterReihenfolge->setToolTip(Q("Zeigt die aktuelle Parameterreihenfolge"));
    lbxParameterReihenfolge->setSelectionMode(QAbstractItemView::ExtendedSelection);

    cmdHinzufuegen = Knopf("&>>", "Fügt den ausgewählten Parameter der Parameterliste hinzu",
                           "cmdHinzufuegen", this);
    cmdEntfernen = Knopf("&<<", "Entfernt den ausgewählten Parameter aus der Parameterliste",
                         "cmdEntfernen", this);
    cmdOK = Knopf("&OK", "Bestätigen", "cmdOK", this);
    cmdAbbrechen = Knopf("&Abbrechen", "Vorgang abbrechen", "cmdAbbrechen", this);
    cmdStandard =
        Knopf("&Standard", "Parameterreihenfolge auf Standard einstellen", "cmdStandard", this);

    auto* Mitte = new QVBoxLayout;
    Mitte->addStretch();
    Mitte->addWidget(cmdHinzufuegen);
    Mitte->addWidget(cmdEntfernen);
    Mitte->addStretch();
    auto* Listen = new QGridLayout;
    Listen->addWidget(lblVerfuegbar, 0, 0);
    Listen->addWidget(lblReihenfolge, 0, 2);
    Listen->addWidget(lbxVerfuegbareParameter, 1, 0);
    Listen->addLayout(Mitte, 1, 1);
    Listen->addWidget(lbxParameterReihenfolge, 1, 2);

    auto* Hinweis =
        new QLabel(Q("Diese Einstellungen beeinflussen nur das LESEN\nvon Fugawi-Dateien"), this);
    Hinweis->setAlignment(Qt::AlignCenter);
    auto* Knoepfe = new QHBoxLayout;
    Knoepfe->addWidget(cmdStandard);
    Knoepfe->addStretch();
    Knoepfe->addWidget(cmdOK);
    Knoepfe->addWidget(cmdAbbrechen);

    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Listen);
    Layout->addWidget(Hinweis);
    Layout->addLayout(Knoepfe);

    connect(cmdHinzufuegen, &QPushButton::clicked, this, &TfrmFugawiParameter::cmdHinzufuegenClick);
    connect(cmdEntfernen, &QPushButton::clicked, this, &TfrmFugawiParameter::cmdEntfernenClick);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmFugawiParameter::cmdOKClick);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &TfrmFugawiParameter::cmdAbbrechenClick);
    connect(cmdStandard, &QPushButton::clicked, this, &TfrmFugawiParameter::cmdStandardClick);
    TimerKnoepfe.setInterval(100);
    connect(&TimerKnoepfe, &QTimer::timeout, this, &TfrmFugawiParameter::KnoepfeFreigeben);

    // Verfügbare Parameter, dann die gespeicherte Reihenfolge.
    StandardreihenfolgeSetzen(lbxVerfuegbareParameter);
    // The fill parameter is offered only here; StandardreihenfolgeSetzen does not add it, so the
    // Standard button never puts it into the order.
    lbxVerfuegbareParameter->addItem(
        QString::fromStdString(Win1252ZuUtf8(FugawiSpalte::Fuellparameter)));
    // This also overwrites Parameter.Reihenfolge with what the file holds.
    ReihenfolgeLaden();

    // Beide Listen gleich groß, mindestens 170 × 180 Punkte; bei größerer
    // Schrift so breit wie der längste Parameter und so hoch, dass alle
    // verfügbaren ohne Rollen zu sehen sind.
    const QListWidget* l = lbxVerfuegbareParameter;
    // Width is the widest entry plus both frames and a scroll bar; height leaves room for one row
    // more than there are entries, e.g. 20-pixel rows and 6 entries give 7 * 20 + 2 = 142, which
    // the minimum of 180 overrides.
    const int Rand = 2 * l->frameWidth();
    const QSize Liste(std::max(170, l->sizeHintForColumn(0) + Rand +
                                        style()->pixelMetric(QStyle::PM_ScrollBarExtent)),
                      std::max(180, l->sizeHintForRow(0) * (l->count() + 1) + Rand));
    lbxVerfuegbareParameter->setFixedSize(Liste);
    lbxParameterReihenfolge->setFixedSize(Liste);
    // The window size is fixed only after both lists have their final size, so sizeHint includes
    // them.
    setFixedSize(sizeHint());
}

void TfrmFugawiParameter::StandardreihenfolgeSetzen(QListWidget* Liste) {
    Liste->clear();
    for (const std::string& Name : FugawiStandardReihenfolge())
        Liste->addItem(QString::fromStdString(Win1252ZuUtf8(Name)));
}

void TfrmFugawiParameter::ReihenfolgeLaden() {
    Parameter.Reihenfolge = FugawiReihenfolgeLaden(Konfigurationsdatei);
    lbxParameterReihenfolge->clear();
    for (const std::string& Name : Parameter.Reihenfolge)
        lbxParameterReihenfolge->addItem(QString::fromStdString(Win1252ZuUtf8(Name)));
}

void TfrmFugawiParameter::showEvent(QShowEvent* Ereignis) {
    QWidget::showEvent(Ereignis);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // Gezeigt limits centring and timer start to the first show after each close.
    if (Ereignis->spontaneous() || Gezeigt) return; // nur Wiederherstellen
    Gezeigt = true;
    UeberElternZentrieren(this);
    Parameter.DialogOffen = true;
    // One call right away so the buttons are correct before the first timer tick.
    KnoepfeFreigeben();
    TimerKnoepfe.start();
}

void TfrmFugawiParameter::KnoepfeFreigeben() {
    cmdOK->setEnabled(Enthaelt(lbxParameterReihenfolge, FugawiSpalte::Breitengrad) &&
                      Enthaelt(lbxParameterReihenfolge, FugawiSpalte::Laengengrad));
    cmdEntfernen->setEnabled(lbxParameterReihenfolge->count() > 0 &&
                             !lbxParameterReihenfolge->selectedItems().isEmpty());
    cmdHinzufuegen->setEnabled(!lbxVerfuegbareParameter->selectedItems().isEmpty());
}

void TfrmFugawiParameter::cmdHinzufuegenClick() {
    const QList<QListWidgetItem*> Gewaehlt = lbxVerfuegbareParameter->selectedItems();
    if (Gewaehlt.isEmpty()) return;
    // Auch ein Name, der schon in der Reihenfolge steht: eine weitere Spalte.
    lbxParameterReihenfolge->addItem(Gewaehlt.front()->text());
    KnoepfeFreigeben();
}

void TfrmFugawiParameter::cmdEntfernenClick() {
    // Deleting an item removes it from its list; with extended selection several can go at once.
    for (QListWidgetItem* Eintrag : lbxParameterReihenfolge->selectedItems())
        delete Eintrag;
    KnoepfeFreigeben();
}

void TfrmFugawiParameter::cmdOKClick() {
    if (!FugawiReihenfolgeSpeichern(Eintraege(lbxParameterReihenfolge), Konfigurationsdatei)) {
        // Schlösse der Dialog trotzdem, liefe die neue Reihenfolge still
        // verloren: melden und offen lassen.
        Dialoge.Zeigen("Pistrano - Fehler",
                       "Die Parameterreihenfolge konnte nicht in der Datei \"" +
                           Konfigurationsdatei + "\" gespeichert werden.",
                       Symbol::Fehler, Knoepfe::Ok);
        // The dialog stays open and DialogOffen stays set, so the reader keeps refusing.
        return;
    }
    Parameter.DialogOffen = false;
    // close() leads to closeEvent, which reloads the file just written into Parameter.Reihenfolge.
    close();
}

void TfrmFugawiParameter::cmdAbbrechenClick() {
    close();
}

void TfrmFugawiParameter::cmdStandardClick() {
    // Only the right list changes; nothing is saved until OK.
    if (Dialoge.Zeigen("Pistrano - Standardparameter einstellen?",
                       "Möchten Sie die Fugawi-Parameter jetzt auf die "
                       "Standard-Parameterreihenfolge einstellen?",
                       Symbol::Frage, Knoepfe::JaNein) == Antwort::Ja)
        StandardreihenfolgeSetzen(lbxParameterReihenfolge);
    KnoepfeFreigeben();
}

void TfrmFugawiParameter::keyPressEvent(QKeyEvent* Ereignis) {
    if (Ereignis->key() == Qt::Key_Escape) {
        // Escape takes the same path as Abbrechen: close without saving.
        cmdAbbrechenClick();
        return;
    }
    QWidget::keyPressEvent(Ereignis);
}

void TfrmFugawiParameter::closeEvent(QCloseEvent* Ereignis) {
    // A close is never refused.
    Ereignis->accept();
    // A close without a show since the last close skips the reload.
    if (!Gezeigt) return;
    Gezeigt = false;
    // Nicht Bestätigtes verfällt: es gilt wieder, was gespeichert ist.
    ReihenfolgeLaden();
    Parameter.DialogOffen = false;
    // The timer runs only while the dialog is shown.
    TimerKnoepfe.stop();
}
