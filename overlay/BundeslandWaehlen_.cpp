/*
 * Implements the map-choice dialog that runs before an overlay is written. Zeigen rereads the map
 * list, refills the editable combo box with an empty row followed by each entry's description
 * converted to UTF-8, resets every input to its default and shows the window without blocking. The
 * writer then calls Warten repeatedly until OK, cancel or a vanished window decides the result.
 * List changes, typed text and the checkbox all pass through KartenwahlAusListe or
 * chkOhneKartenbezugClick, which keep Kartenname and the enabled state of OK consistent.
 * closeEvent brings back a wait window that Zeigen hid, drops the list and turns a pending result
 * into a cancel.
 */
#include "overlay/BundeslandWaehlen_.h"

#include "core/Dateien.h"
#include "core/Zeichensatz.h"
#include "plattform/Dialoge.h"
#include "plattform/Fensterbau.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <chrono>
#include <thread>

namespace {
// Turns the UTF-8 literals below, which contain umlauts, into QString.
QString Q(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

const char* const HinweisKartenNamen =
    "Wählen Sie hier bitte die passende Karte zum Track.\n\nWenn Ihnen der gewünschte "
    "Kartenname bekannt ist,\ndieser sich aber nicht in der Liste befindet,können\nSie ihn "
    "hier auch manuell eingeben.\nAchten Sie dabei bitte auf die exakte Schreibweise.";
const char* const HinweisOhneKartenbezug =
    "Aktivieren Sie diese Checkbox bitte nur, wenn Sie das Overlay\nohne Kartenbezug erstellen "
    "wollen.\nDas Overlay kann dann im GeoGrid-Viewer nur über das Hauptmenü\n\"Datei ==> "
    "Overlay laden\" geladen werden.\nDie Karte in der das Overlay angezeigt werden soll, muss "
    "dann\nebenfalls manuell gesucht und geladen werden.";
const char* const Information =
    "Damit das Overlay für den GeoGrid-Viewer korrekt funktioniert,\ngeben Sie bitte das "
    "Bundesland ( bzw. Karte ) an, in dem der Track\nursprünglich aufgezeichnet wurde und später "
    "auch wieder angezeigt\nwerden soll. Mit falscher Angabe des Bundeslandes wird das "
    "Overlay\nim GeoGrid-Viewer nicht korrekt funktionieren.\nBei unbekannter Karte aktivieren "
    "Sie bitte die Checkbox\n\"Overlay ohne Kartenbezug erstellen\".\n\nAndere Programme werten "
    "diesen Parameter in der Regel nicht aus.";
const char* const KeineKartenliste =
    "Die Datei \"mapname.dll\" konnte nicht gefunden werden. Es können somit keine "
    "Kartennamen\nzum Konvertieren für Overlay-Dateien ausgewählt werden.";
const char* const LeereKartenliste =
    "Die Datei \"mapname.dll\" enthält keine gültigen Kartennamen-Informationen. Es können "
    "somit keine Kartennamen\nzum Konvertieren für Overlay-Dateien ausgewählt werden.";

// Both defaults are row indices, not values; Zeigen reapplies them on every showing so they agree
// with KARTENWAHL's Farbposition 2 and Liniendicke "3".
constexpr int VorgabeFarbe = 2; // "Blau"
constexpr int VorgabeDicke = 2; // "3" in der Liste "1" bis "16"
} // namespace

// Trackpunkte and AnzahlTracks are kept as references, so the automatic search reads the main
// window's current data and those objects must outlive the dialog; the two data file paths are
// resolved once here.
TfrmBundeslandWaehlen::TfrmBundeslandWaehlen(const TRACKPUNKTLISTE& Trackpunkte,
                                             const std::int32_t& AnzahlTracks, DIALOGE& Dialoge,
                                             QWidget* Hauptfenster, QWidget* Wartefenster)
    : QWidget(Hauptfenster, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      Kartenlistendatei(DatendateiFinden(KartenlisteDatei)),
      Kartengrenzendatei(DatendateiFinden(KartengrenzenDatei)), Konvertierung(Dialoge),
      Trackpunkte(Trackpunkte), AnzahlTracks(AnzahlTracks), Dialoge(Dialoge),
      Wartefenster(Wartefenster) {
    // Modal über dem Hauptfenster: es nimmt keine Eingaben an, solange der
    // Dialog steht, und der Fenstermanager hält den Dialog darüber.
    setWindowModality(Qt::WindowModal);
    setObjectName("frmBundeslandWaehlen");
    setWindowTitle(Q("Bundesland / Karte wählen"));

    lblInformation = new QLabel(Q(Information), this);
    lblInformation->setObjectName("lblInformation");
    auto* lblDatei = new QLabel(Q("Overlay-Datei:"), this);
    lblNameTrack = new QLabel(this);
    lblNameTrack->setObjectName("lblNameTrack");
    QFont Fett = lblNameTrack->font();
    Fett.setBold(true);
    lblNameTrack->setFont(Fett);

    auto* lblKarte = new QLabel(Q("Bundesland / Karte:"), this);
    cbxKartenNamen = new QComboBox(this);
    cbxKartenNamen->setObjectName("cbxKartenNamen");
    cbxKartenNamen->setEditable(true);
    // Typed names never become rows, so row i (i >= 1) always stays paired with Karten[i-1].
    cbxKartenNamen->setInsertPolicy(QComboBox::NoInsert);
    cbxKartenNamen->setMaxVisibleItems(20);
    // Die Breite setzt ListenbreiteAnpassen nach jedem Lesen der Kartenliste.
    cbxKartenNamen->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxKartenNamen->setToolTip(Q(HinweisKartenNamen));
    // The filter sits on the combo box and on its line edit because an editable box sends key
    // presses to the line edit; eventFilter takes Enter there.
    cbxKartenNamen->installEventFilter(this);
    cbxKartenNamen->lineEdit()->installEventFilter(this);
    lblKarte->setBuddy(cbxKartenNamen);

    cmdKarteSuchen = new QPushButton(Q("Auto. &Kartensuche"), this);
    cmdKarteSuchen->setObjectName("cmdKarteSuchen");
    cmdKarteSuchen->setAutoDefault(false);
    chkOhneKartenbezug = new QCheckBox(Q("Overlay o&hne Kartenbezug erstellen"), this);
    chkOhneKartenbezug->setObjectName("chkOhneKartenbezug");
    chkOhneKartenbezug->setToolTip(Q(HinweisOhneKartenbezug));

    auto* lblFarbe = new QLabel(Q("Linienfarbe:"), this);
    cbxLinienFarbe = new QComboBox(this);
    cbxLinienFarbe->setObjectName("cbxLinienFarbe");
    for (const char* Farbe : Linienfarben)
        cbxLinienFarbe->addItem(Q(Farbe));
    cbxLinienFarbe->setCurrentIndex(VorgabeFarbe);
    lblFarbe->setBuddy(cbxLinienFarbe);
    auto* lblDicke = new QLabel(Q("Liniendicke:"), this);
    cbxLinienDicke = new QComboBox(this);
    cbxLinienDicke->setObjectName("cbxLinienDicke");
    cbxLinienDicke->setEditable(true);
    cbxLinienDicke->setInsertPolicy(QComboBox::NoInsert);
    // The rows "1" to "16" match the range DickeAusText accepts; because the box is editable,
    // other text can still reach Liniendicke and makes the writer return NichtLesbar.
    for (int i = 1; i <= 16; ++i)
        cbxLinienDicke->addItem(QString::number(i));
    cbxLinienDicke->setCurrentIndex(VorgabeDicke);
    lblDicke->setBuddy(cbxLinienDicke);

    cmdOK = new QPushButton(Q("&OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setAutoDefault(false);
    cmdAbbrechen = new QPushButton(Q("&Abbrechen"), this);
    cmdAbbrechen->setObjectName("cmdAbbrechen");
    cmdAbbrechen->setAutoDefault(false);

    auto* Kopf = new QHBoxLayout;
    Kopf->addWidget(lblDatei);
    Kopf->addWidget(lblNameTrack, 1);
    auto* Karte = new QGridLayout;
    Karte->addWidget(lblKarte, 0, 0, 1, 2);
    Karte->addWidget(cbxKartenNamen, 1, 0);
    Karte->addWidget(cmdKarteSuchen, 1, 1);
    Karte->addWidget(chkOhneKartenbezug, 2, 0, 1, 2);
    auto* Linie = new QHBoxLayout;
    Linie->addWidget(lblFarbe);
    Linie->addWidget(cbxLinienFarbe);
    Linie->addSpacing(16);
    Linie->addWidget(lblDicke);
    Linie->addWidget(cbxLinienDicke);
    Linie->addStretch();
    auto* Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(cmdOK);
    Knoepfe->addWidget(cmdAbbrechen);
    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Kopf);
    Layout->addWidget(lblInformation);
    Layout->addSpacing(6);
    Layout->addLayout(Karte);
    Layout->addLayout(Linie);
    Layout->addSpacing(6);
    Layout->addLayout(Knoepfe);
    // Feste Größe nach dem Inhalt: die Kartenliste und der Dateiname
    // bestimmen sie bei jedem Zeigen neu.
    Layout->setSizeConstraint(QLayout::SetFixedSize);
    ListenbreiteAnpassen();

    // Both a picked row and every typed change route to the same handler, so Kartenname follows
    // either kind of input.
    connect(cbxKartenNamen, &QComboBox::currentIndexChanged, this,
            &TfrmBundeslandWaehlen::cbxKartenNamenChange);
    connect(cbxKartenNamen, &QComboBox::editTextChanged, this,
            &TfrmBundeslandWaehlen::cbxKartenNamenChange);
    // Eine gewählte lange Bezeichnung von ihrem Anfang an zeigen.
    connect(cbxKartenNamen, &QComboBox::currentIndexChanged, this,
            [this] { cbxKartenNamen->lineEdit()->setCursorPosition(0); });
    // clicked, unlike toggled, is not emitted by setChecked, so the reset in Zeigen does not run
    // this handler.
    connect(chkOhneKartenbezug, &QCheckBox::clicked, this,
            &TfrmBundeslandWaehlen::chkOhneKartenbezugClick);
    connect(cmdKarteSuchen, &QPushButton::clicked, this,
            &TfrmBundeslandWaehlen::cmdKarteSuchenClick);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmBundeslandWaehlen::cmdOKClick);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &TfrmBundeslandWaehlen::cmdAbbrechenClick);
}

void TfrmBundeslandWaehlen::Zeigen(const std::string& Dateiname) {
    // 1. Das Wartefenster weicht dem Dialog.
    WartefensterVerborgen = false;
    // Records whether this call hid the wait window, so closeEvent shows again only a window that
    // was visible before.
    if (Wartefenster != nullptr && Wartefenster->isVisible()) {
        Wartefenster->hide();
        WartefensterVerborgen = true;
    }

    // 2. Kartenliste neu lesen; leer bleibt sie nur bei einem Fehler.
    std::int32_t Anzahl = 0;
    ::Ergebnis r = Konvertierung.KartenlisteLesen(Karten, Anzahl, Kartenlistendatei);
    // NichtLesbar means the file could not be opened, any other failure means it held no entries;
    // after either message the dialog still opens, usable with a typed name or the checkbox.
    if (r == Ergebnis::NichtLesbar)
        Dialoge.Zeigen("Fehler", KeineKartenliste, Symbol::Fehler, Knoepfe::Ok);
    else if (r != Ergebnis::Erfolg)
        Dialoge.Zeigen("Fehler", LeereKartenliste, Symbol::Fehler, Knoepfe::Ok);
    if (r != Ergebnis::Erfolg) Karten.clear();
    // Signals stay blocked while the list is rebuilt and reset, so cbxKartenNamenChange never sees
    // a half-filled list; they are released again once index and text are cleared.
    cbxKartenNamen->blockSignals(true);
    cbxKartenNamen->clear();
    if (!Karten.empty()) {
        // The empty first row means "nothing chosen" and shifts the rows by one: the third
        // description is row 3 and maps to Karten[2].
        cbxKartenNamen->addItem(QString());
        for (const OVLKARTEN& k : Karten)
            cbxKartenNamen->addItem(QString::fromStdString(Win1252ZuUtf8(k.Bezeichnung)));
    }

    ListenbreiteAnpassen();

    // 3. Alles auf die Vorgaben; das Hauptfenster sperrt die Modalität.
    Gezeigt = true;
    if (cbxKartenNamen->count() > 0) cbxKartenNamen->setCurrentIndex(0);
    cbxKartenNamen->setEditText(QString());
    cbxKartenNamen->blockSignals(false);
    Kartenname.clear();
    lblNameTrack->setText(QString::fromStdString(Dateiname));
    cbxLinienFarbe->setCurrentIndex(VorgabeFarbe);
    cbxLinienDicke->setCurrentIndex(VorgabeDicke);
    cbxLinienDicke->setEditText(QStringLiteral("3"));
    chkOhneKartenbezug->setChecked(false);
    // OK starts disabled because no map is chosen and the checkbox is off; a choice, typed text or
    // the checkbox enables it.
    cmdOK->setEnabled(false);
    ListeFreigeben(true);

    // Beim Umwandeln von der Befehlszeile ist das Hauptfenster während des
    // Ladens gesperrt; das sperrte auch seinen Dialog.
    setEnabled(true);
    show();
    raise();
    activateWindow();
    cbxKartenNamen->setFocus();
}

// One waiting step: handles pending events once and, while still pending, sleeps 1 ms so the
// writer's empty loop does not spin at full load.
KARTENWAHL::ERGEBNIS TfrmBundeslandWaehlen::Warten() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Verschwindet der Dialog, ohne geschlossen zu werden, wartet niemand ewig.
    if (Ergebnis == ERGEBNIS::Ausstehend && !isVisible()) Ergebnis = ERGEBNIS::Abgebrochen;
    if (Ergebnis == ERGEBNIS::Ausstehend) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Ergebnis;
}

void TfrmBundeslandWaehlen::KartenwahlAusListe() {
    const QString Text = cbxKartenNamen->currentText();
    // Die gewählte Zeile; getippter Text gilt als Zeile, wenn er genau einer
    // Bezeichnung gleicht.
    int Position = cbxKartenNamen->currentIndex();
    // When the edit text differs from the current row, the user typed; an exact, case-sensitive
    // match on a description then counts as that row, otherwise findText yields -1.
    if (Position < 0 || cbxKartenNamen->itemText(Position) != Text)
        Position = cbxKartenNamen->findText(Text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Row 0 (the empty row) and -1 fall through to the text cases below.
    if (Position >= 1 && std::size_t(Position) <= Karten.size()) {
        Kartenname = Karten[std::size_t(Position - 1)].Kartenname;
        cmdOK->setEnabled(true);
    } else if (Text.isEmpty()) {
        cmdOK->setEnabled(false);
    } else {
        // Free text is taken as the map name itself, converted back to Windows-1252 for the
        // overlay file.
        Kartenname = Utf8ZuWin1252(Text.toStdString());
        cmdOK->setEnabled(true);
    }
}

void TfrmBundeslandWaehlen::ListenbreiteAnpassen() {
    // Die Liste nie breiter, als dass Rand und Knopf daneben auf dem
    // Bildschirm bleiben.
    int Hoechstbreite = 100000;
    // Without a screen the limit stays effectively unbounded; with a 1920 pixel wide screen and a
    // 120 pixel button hint the list may be at most 1740 pixels wide.
    if (QScreen* s = screen())
        Hoechstbreite = s->availableGeometry().width() - cmdKarteSuchen->sizeHint().width() - 60;
    AuswahlbreiteAnpassen(cbxKartenNamen, Hoechstbreite);
}

void TfrmBundeslandWaehlen::cbxKartenNamenChange() {
    KartenwahlAusListe();
    // While the checkbox is set, an empty Kartenname is kept, meaning no map reference.
    if (chkOhneKartenbezug->isChecked()) Kartenname.clear();
}

void TfrmBundeslandWaehlen::ListeFreigeben(bool Frei) {
    cbxKartenNamen->setEnabled(Frei);
    QPalette p = cbxKartenNamen->palette();
    // A disabled list takes the Button colour as its base so it looks greyed; the line edit gets
    // the palette too because it paints its own background.
    p.setColor(QPalette::Base, palette().color(Frei ? QPalette::Base : QPalette::Button));
    cbxKartenNamen->setPalette(p);
    cbxKartenNamen->lineEdit()->setPalette(p);
}

void TfrmBundeslandWaehlen::chkOhneKartenbezugClick() {
    if (chkOhneKartenbezug->isChecked()) {
        cmdOK->setEnabled(true);
        ListeFreigeben(false);
        Kartenname.clear();
        cmdOK->setFocus();
    } else {
        // Unchecking recomputes Kartenname and OK from the list before enabling it again, since
        // checking cleared the name.
        KartenwahlAusListe();
        ListeFreigeben(true);
        cbxKartenNamen->setFocus();
    }
}

void TfrmBundeslandWaehlen::cmdKarteSuchenClick() {
    // Ohne Trackpunkte gibt es keinen Ort, nach dem zu suchen wäre.
    std::array<std::string, 4> Treffer;
    bool Gefunden = false;
    // Only the first point of the first track is searched; the checks cover no tracks, an empty
    // point list and an empty first track.
    if (AnzahlTracks > 0 && !Trackpunkte.empty() && Trackpunkte.AnzahlTrackpunkte(0) > 0)
        Gefunden = Konvertierung.KartenSuchen(
            Kartengrenzendatei, Treffer, Trackpunkte[0].Breitengrad, Trackpunkte[0].Laengengrad);
    Dialoge.Zeigen("Information",
                   Gefunden ? KartensucheTreffertext(Treffer) : KartensucheKeinTreffer,
                   Symbol::Information, Knoepfe::Ok);
}

void TfrmBundeslandWaehlen::cmdOKClick() {
    QCoreApplication::processEvents();
    Farbposition = cbxLinienFarbe->currentIndex();
    // The thickness is stored as trimmed text and only checked later by the writer.
    Liniendicke = cbxLinienDicke->currentText().trimmed().toStdString();
    Ergebnis = ERGEBNIS::Ok;
    // close runs closeEvent, which keeps Ok because the result is no longer pending.
    close();
}

void TfrmBundeslandWaehlen::cmdAbbrechenClick() {
    close();
}

bool TfrmBundeslandWaehlen::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    if (Ereignis->type() == QEvent::KeyPress &&
        (Objekt == cbxKartenNamen || Objekt == cbxKartenNamen->lineEdit())) {
        auto* Taste = static_cast<QKeyEvent*>(Ereignis);
        if (Taste->key() == Qt::Key_Return || Taste->key() == Qt::Key_Enter) {
            // Enter with text acts like OK, since KartenwahlAusListe enables OK for any non-empty
            // text; Enter on empty text is swallowed without effect.
            if (!cbxKartenNamen->currentText().isEmpty()) cmdOKClick();
            return true; // Enter gehört der Liste nicht
        }
    }
    return QWidget::eventFilter(Objekt, Ereignis);
}

void TfrmBundeslandWaehlen::keyPressEvent(QKeyEvent* Ereignis) {
    // Escape ends the dialog like the cancel button.
    if (Ereignis->key() == Qt::Key_Escape) {
        cmdAbbrechenClick();
        return;
    }
    QWidget::keyPressEvent(Ereignis);
}

void TfrmBundeslandWaehlen::showEvent(QShowEvent* Ereignis) {
    QWidget::showEvent(Ereignis);
    // Erst hier hat das Fenster die Größe nach seinem Inhalt.
    if (!Ereignis->spontaneous()) UeberElternZentrieren(this);
}

void TfrmBundeslandWaehlen::closeEvent(QCloseEvent* Ereignis) {
    Ereignis->accept();
    // Cleanup runs once per showing started by Zeigen; a close without one, or a second close,
    // stops here.
    if (!Gezeigt) return;
    Gezeigt = false;
    Karten.clear();
    if (WartefensterVerborgen) {
        WartefensterVerborgen = false;
        Wartefenster->show();
        Wartefenster->raise();
    }
    // Closing by the window frame, Escape or Abbrechen all end as Abgebrochen; an Ok set earlier
    // by cmdOKClick stays.
    if (Ergebnis == ERGEBNIS::Ausstehend) Ergebnis = ERGEBNIS::Abgebrochen;
}
