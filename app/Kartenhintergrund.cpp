/*
 * Builds and runs the map background dialog: a checkbox, a template field with its own error
 * label, a note on what the tile server learns, and OK/Cancel. The constructor only lays out and
 * connects the widgets. Bearbeiten fills them from the passed settings, calls Nachfuehren once so
 * the enabled states and the error text are right before the dialog appears, runs it modally, and
 * on OK copies the inputs back and writes them out. Every toggle of the checkbox and every edit of
 * the template goes through Nachfuehren, which keeps OK disabled while the template is rejected.
 */
#include "app/Kartenhintergrund.h"

#include "plattform/Fensterbau.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
QString Q(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}
} // namespace

TfrmKartenhintergrund::TfrmKartenhintergrund(QWidget* Hauptfenster) : QDialog(Hauptfenster) {
    setWindowModality(Qt::WindowModal);
    setObjectName("frmKartenhintergrund");
    setWindowTitle(Q("Kartenhintergrund"));

    chkAn = new QCheckBox(Q("Kartenhintergrund von einem &Kachelserver laden"), this);
    chkAn->setObjectName("chkAn");
    edtVorlage = new QLineEdit(this);
    edtVorlage->setObjectName("edtVorlage");
    // The placeholder is the template of a default KARTENHINTERGRUND; on OK an empty field keeps
    // the previous template.
    edtVorlage->setPlaceholderText(KARTENHINTERGRUND().Vorlage);
    edtVorlage->setToolTip(Q("Adresse der Kacheln; {z} steht für die Zoomstufe, {x} und {y} "
                             "für die Nummer der Kachel"));
    auto* lblVorlage = new QLabel(Q("&URL-Vorlage:"), this);
    lblVorlage->setBuddy(edtVorlage);
    lblVorlagefehler = new QLabel(this);
    lblVorlagefehler->setObjectName("lblVorlagefehler");
    lblVorlagefehler->setWordWrap(true);

    lblHinweis = new QLabel(
        Q("Für den Hintergrund lädt Pistrano die Kacheln der gezeigten Gegend vom "
          "Kachelserver. Der Server erfährt dabei, welche Gegend Ihre Tracks und Wegpunkte "
          "zeigen. Ohne Hintergrund zeigt die Karte ein leeres Blatt mit Gradnetz und "
          "sendet nichts.\n\nDie Kacheln des voreingestellten Servers sind\n"
          "© OpenStreetMap-Mitwirkende."),
        this);
    lblHinweis->setObjectName("lblHinweis");
    lblHinweis->setWordWrap(true);

    Knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* Vorlagezeile = new QFormLayout;
    Vorlagezeile->addRow(lblVorlage, edtVorlage);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(chkAn);
    Layout->addLayout(Vorlagezeile);
    Layout->addWidget(lblVorlagefehler);
    Layout->addWidget(lblHinweis);
    Layout->addStretch();
    Layout->addWidget(Knoepfe);

    // Die Vorlage des voreingestellten Servers passt mit etwas Luft hinein.
    const QFontMetrics Masse = edtVorlage->fontMetrics();
    // The minimum width is the pixel width of the default template plus six widths of 'x' in the
    // field's font.
    edtVorlage->setMinimumWidth(Masse.horizontalAdvance(KARTENHINTERGRUND().Vorlage) +
                                Masse.horizontalAdvance(QLatin1Char('x')) * 6);
    // The note wraps at the same minimum width as the template row, so the two line up.
    lblHinweis->setMinimumWidth(edtVorlage->minimumWidth());

    connect(chkAn, &QCheckBox::toggled, this, &TfrmKartenhintergrund::Nachfuehren);
    connect(edtVorlage, &QLineEdit::textChanged, this, &TfrmKartenhintergrund::Nachfuehren);
    connect(Knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmKartenhintergrund::Nachfuehren() {
    const bool An = chkAn->isChecked();
    edtVorlage->setEnabled(An);
    // The template is only checked while the checkbox is on, so a broken or empty template never
    // blocks OK with the background off. An empty result from VorlagePruefen means acceptable.
    const QString Grund =
        An ? KACHELQUELLE::VorlagePruefen(edtVorlage->text().trimmed()) : QString();
    lblVorlagefehler->setText(Grund);
    lblVorlagefehler->setVisible(!Grund.isEmpty());
    Knoepfe->button(QDialogButtonBox::Ok)->setEnabled(Grund.isEmpty());
    // Umbrechende Texte: Qt passt die Höhe des Fensters nicht von selbst an,
    // der Hinweis rückte sonst unter die Fehlerzeile.
    layout()->activate();
    // QWidget::heightForWidth returns -1 when the layout has no height-for-width, hence the check
    // before resizing.
    const int Hoehe = heightForWidth(width());
    if (Hoehe > 0) resize(width(), Hoehe);
}

void TfrmKartenhintergrund::showEvent(QShowEvent* Ereignis) {
    QDialog::showEvent(Ereignis);
    // Centring happens only for shows the program asks for, not for spontaneous ones from the
    // window system, such as restoring after minimising.
    if (!Ereignis->spontaneous()) UeberElternZentrieren(this);
}

bool TfrmKartenhintergrund::Bearbeiten(KARTENHINTERGRUND& k) {
    chkAn->setChecked(k.An);
    edtVorlage->setText(k.Vorlage);
    Nachfuehren();
    // adjustSize runs after Nachfuehren, so the first size already fits whether the error line is
    // visible.
    adjustSize();
    if (exec() != QDialog::Accepted) return false;
    k.An = chkAn->isChecked();
    const QString Vorlage = edtVorlage->text().trimmed();
    // A trimmed empty template leaves k.Vorlage as it was, so OK never stores an empty template.
    if (!Vorlage.isEmpty()) k.Vorlage = Vorlage;
    // The settings file is written only on OK; Cancel returns false above and leaves both k and
    // the file untouched.
    KartenhintergrundSchreiben(k);
    return true;
}
