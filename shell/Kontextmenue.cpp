/*
 * Settings dialog that decides which conversions appear in the file managers' context menus, plus
 * the one-time question on the first start of a new title. The constructor builds one checkable
 * list row per entry from the format table. Row 0 (open) cannot be ticked by the user and only
 * mirrors whether our entries lie on disk. showEvent loads the stored ticks and sets the checkbox
 * from the real on-disk state. closeEvent stores the ticks and, only when already registered,
 * rewrites the file-manager entries from that stored choice. The checkbox writes or removes the
 * entries at once, always from the stored choice rather than the unsaved ticks.
 */
#include "shell/Kontextmenue.h"

#include "plattform/Fensterbau.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// Each caller gets a fresh object on the same native user-scope store, so a read sees what an
// earlier instance synced.
QSettings Schluessel() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "KVEX-Software", "Pistrano");
}

// Settings group with one key per ticked conversion: the key is the visible label, the value its
// switch.
const char* const Parameterliste = "MenuviaParamList";

// Labels and switches are kept as UTF-8 std::string, while Qt widgets and settings need QString.
QString Q(const std::string& Utf8) {
    return QString::fromUtf8(Utf8);
}
} // namespace

// Ein unveränderter Lauf schreibt die Einstellungsdatei nicht neu.
void ErstenStartVermerken(const QString& Titel) {
    // A missing key reads back as an empty string, so the contains test is what still writes the
    // key when Titel itself is empty.
    QSettings s = Schluessel();
    if (s.value("FirstStart").toString() != Titel || !s.contains("FirstStart"))
        s.setValue("FirstStart", Titel);
    // sync flushes at once and refreshes status() before the object goes out of scope.
    s.sync();
}

TfrmKontextmenue::TfrmKontextmenue(QWidget* Hauptfenster, const QString& Titel,
                                   std::string Programm, DATEIMANAGER_ORTE Orte)
    : QWidget(Hauptfenster, Qt::Dialog), Titel(Titel), Programm(std::move(Programm)),
      Orte(std::move(Orte)), Eintraege(KontexteintraegeBauen(ZielformateBauen())) {
    // Modal über dem Hauptfenster: es nimmt keine Eingaben an, solange der
    // Dialog steht, und der Fenstermanager hält den Dialog darüber.
    setWindowModality(Qt::WindowModal);
    setObjectName("frmKontextmenue");
    setWindowTitle(QString::fromUtf8("Kontextmenü"));
    auto* Layout = new QVBoxLayout(this);
    chkKontextmenueZeigen = new QCheckBox(QString::fromUtf8("Zeige Kontextmenü"), this);
    Layout->addWidget(chkKontextmenueZeigen);
    Eintragsliste = new QListWidget(this);
    Eintragsliste->setObjectName("Eintragsliste");
    // Every row starts unticked; EintragswahlLaden only ever sets ticks, so the stored choice is
    // laid over this blank state.
    for (const KONTEXTEINTRAG& e : Eintraege) {
        auto* Zeile = new QListWidgetItem(Q(e.Beschriftung), Eintragsliste);
        Zeile->setFlags(Zeile->flags() | Qt::ItemIsUserCheckable);
        Zeile->setCheckState(Qt::Unchecked);
    }
    // Eintrag 0 spiegelt nur, ob wir registriert sind.
    QListWidgetItem* Oeffnen = Eintragsliste->item(0);
    // With both flags removed the user cannot toggle row 0; only Freigeben sets its tick. item(0)
    // needs a non-empty entry list.
    Oeffnen->setFlags(Oeffnen->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
    Eintragsliste->setToolTip(
        QString::fromUtf8("Aktivieren Sie die Einträge, die im Kontextmenü der\nrechten "
                          "Maustaste im Dateimanager zur Verfügung stehen sollen"));
    // Alle elf Einträge ganz sichtbar, ohne Rollen; die Breite nach dem
    // längsten Eintrag in der Schrift des Systems.
    const int Rahmen = 2 * Eintragsliste->frameWidth();
    // Width is the widest row hint plus the frame on both sides plus 8 px of slack. Height is the
    // first row's hint times the row count plus the frame, e.g. 11 rows of 20 px with a 2 px
    // frame: 220 + 4 = 224. This assumes equal row heights.
    Eintragsliste->setMinimumSize(Eintragsliste->sizeHintForColumn(0) + Rahmen + 8,
                                  Eintragsliste->sizeHintForRow(0) * Eintragsliste->count() +
                                      Rahmen);
    Layout->addWidget(Eintragsliste, 1);
    auto* Knoepfe = new QHBoxLayout;
    cmdAlleAktivieren = new QPushButton(QString::fromUtf8("Alle &aktivieren"), this);
    cmdAlleDeaktivieren = new QPushButton(QString::fromUtf8("Alle &deaktivieren"), this);
    cmdSchliessen = new QPushButton(QString::fromUtf8("&Schließen"), this);
    for (QPushButton* k : {cmdAlleAktivieren, cmdAlleDeaktivieren, cmdSchliessen})
        Knoepfe->addWidget(k);
    Layout->addLayout(Knoepfe);
    // Called after all widgets are in the layout, so the hint already includes the list's minimum
    // size.
    resize(sizeHint());

    // clicked kommt nur vom Benutzer (oder click()), nicht von setChecked().
    connect(chkKontextmenueZeigen, &QCheckBox::clicked, this,
            &TfrmKontextmenue::KontextmenueZeigenClick);
    // The bulk buttons only change ticks in the widget; nothing reaches the settings or the file
    // managers until the dialog closes.
    connect(cmdAlleAktivieren, &QPushButton::clicked, this, [this] { AlleSetzen(true); });
    connect(cmdAlleDeaktivieren, &QPushButton::clicked, this, [this] { AlleSetzen(false); });
    // Closing goes through closeEvent, which saves, so this button, the window's close button and
    // close() all store the choice.
    connect(cmdSchliessen, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmKontextmenue::ErstenStartFragen(Meldungen& Senke) {
    {
        // The scope ends the QSettings object before the question is shown and before
        // ErstenStartVermerken opens its own.
        QSettings s = Schluessel();
        // If the marker cannot be stored, asking would repeat on every start, so an unreadable or
        // read-only store means no question.
        if (s.status() != QSettings::NoError || !s.isWritable()) return;
        if (s.contains("FirstStart") && s.value("FirstStart").toString() == Titel) return;
    }
    const bool Eintragen = Senke.Zeigen(ErsterStartTitel, ErsterStartFrage, Symbol::Frage,
                                        Knoepfe::JaNein) == Antwort::Ja;
    // Erst nach der Antwort vermerkt: wird das Programm während der Frage
    // beendet, kommt sie beim nächsten Start wieder.
    ErstenStartVermerken(Titel);
    if (!Eintragen) return;
    // setChecked emits no clicked signal, so the handler is called directly. It registers first,
    // so EintragswahlSpeichern below sees a registered state and rewrites the file managers with
    // all entries just ticked by AlleSetzen.
    chkKontextmenueZeigen->setChecked(true);
    KontextmenueZeigenClick(true);
    AlleSetzen(true);
    EintragswahlSpeichern();
}

// Unticked rows lose their key; ticked rows store their switch, written only when it differs, so
// an unchanged dialog leaves the file alone.
void TfrmKontextmenue::EintragswahlSpeichern() {
    {
        QSettings s = Schluessel();
        if (s.status() != QSettings::NoError || !s.isWritable()) return;
        s.beginGroup(Parameterliste);
        for (int i = 0; i < Eintragsliste->count(); ++i) {
            const QString Name = Eintragsliste->item(i)->text();
            if (Eintragsliste->item(i)->checkState() != Qt::Checked) {
                if (s.contains(Name)) s.remove(Name);
                continue;
            }
            // Rows are matched to entries by label, not by index. An entry with an empty switch
            // (the open entry) is never stored, so row 0 never has a key.
            for (const KONTEXTEINTRAG& e : Eintraege)
                if (!e.Schalter.empty() && Q(e.Beschriftung) == Name &&
                    s.value(Name).toString() != Q(e.Schalter))
                    s.setValue(Name, Q(e.Schalter));
        }
        s.endGroup();
        s.sync();
    }
    // Only when already registered: saving alone never writes into the file-manager folders. The
    // rewrite reads the settings just synced.
    if (ErweiterungRegistriert()) KontextmenueSchreiben(Orte, Programm, GespeicherteEintraege());
}

void TfrmKontextmenue::EintragswahlLaden() {
    QSettings s = Schluessel();
    // On a store error the ticks stay as they are. Rows without a key keep their state, and row 0
    // never has one.
    if (s.status() != QSettings::NoError) return;
    s.beginGroup(Parameterliste);
    for (int i = 0; i < Eintragsliste->count(); ++i)
        if (s.contains(Eintragsliste->item(i)->text()))
            Eintragsliste->item(i)->setCheckState(Qt::Checked);
    s.endGroup();
}

// Always starts with the open entry, then, in table order, each entry whose label is a key in the
// group; e.g. two stored keys give three entries.
std::vector<KONTEXTEINTRAG> TfrmKontextmenue::GespeicherteEintraege() const {
    std::vector<KONTEXTEINTRAG> v{Eintraege[0]};
    QSettings s = Schluessel();
    s.beginGroup(Parameterliste);
    // Der Schalter kommt aus der Formattabelle, nicht aus dem gespeicherten Wert.
    for (std::size_t i = 1; i < Eintraege.size(); ++i)
        if (s.contains(Q(Eintraege[i].Beschriftung))) v.push_back(Eintraege[i]);
    return v;
}

// Asks the file-manager folders themselves, not the settings, so entries removed outside the
// program show as unregistered.
bool TfrmKontextmenue::ErweiterungRegistriert() const {
    return KontextmenueRegistriert(Orte);
}

// Row 0's tick mirrors registration. When unregistered, the list and both bulk buttons are
// disabled, but the checkbox and the close button stay usable.
void TfrmKontextmenue::Freigeben(bool An) {
    Eintragsliste->item(0)->setCheckState(An ? Qt::Checked : Qt::Unchecked);
    Eintragsliste->setEnabled(An);
    cmdAlleAktivieren->setEnabled(An);
    cmdAlleDeaktivieren->setEnabled(An);
}

// Acts at once, from the stored choice and not the current ticks, then updates the widgets to
// match.
void TfrmKontextmenue::KontextmenueZeigenClick(bool An) {
    if (An) {
        KontextmenueSchreiben(Orte, Programm, GespeicherteEintraege());
    } else {
        KontextmenueEntfernen(Orte);
    }
    Freigeben(An);
}

void TfrmKontextmenue::AlleSetzen(bool An) {
    // Starts at 1, so the bulk buttons never touch row 0.
    for (int i = 1; i < Eintragsliste->count(); ++i)
        Eintragsliste->item(i)->setCheckState(An ? Qt::Checked : Qt::Unchecked);
}

void TfrmKontextmenue::showEvent(QShowEvent* Ereignis) {
    // Centring happens only when the program shows the window, not when the window system re-shows
    // it (e.g. after un-minimising). The ticks and checkbox are refreshed on every show.
    if (!Ereignis->spontaneous()) UeberElternZentrieren(this);
    EintragswahlLaden();
    const bool Registriert = ErweiterungRegistriert();
    // setChecked does not emit clicked, so showing the dialog writes nothing.
    chkKontextmenueZeigen->setChecked(Registriert);
    Freigeben(Registriert);
    QWidget::showEvent(Ereignis);
}

void TfrmKontextmenue::closeEvent(QCloseEvent* Ereignis) {
    // Saving runs before the base handler, on every close path.
    EintragswahlSpeichern();
    QWidget::closeEvent(Ereignis);
}
