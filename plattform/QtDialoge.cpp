/*
 * Shows the program's message boxes and file dialogs with Qt's QMessageBox and QFileDialog. Both
 * file dialogs turn the pipe-separated filter string into Qt name filters first. Vorbereiten then
 * sets the title, filters, folder and file name, and GewaehlterFilter reads the chosen filter back
 * as a 1-based index. The stored parent window is used only while it is visible; otherwise each
 * dialog has no parent.
 */
#include "plattform/QtDialoge.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {
// Ein verborgenes Hauptfenster (Befehlszeilenweg) taugt nicht als Eltern.
QWidget* Sichtbar(QWidget* w) {
    return w != nullptr && w->isVisible() ? w : nullptr;
}
} // namespace

// Splits the string into description and pattern pairs and gives each pattern in lower and upper
// case, e.g. "GPX (*.gpx)|*.gpx" becomes "GPX (*.gpx) (*.gpx *.GPX)".
QStringList QtNamensfilter(const std::string& Filter) {
    QStringList Ergebnis;
    const QStringList Teile = QString::fromUtf8(Filter).split(u'|');
    // Steps two parts at a time, so a trailing description without a pattern part is dropped.
    for (qsizetype i = 0; i + 1 < Teile.size(); i += 2) {
        QStringList Muster;
        // Empty patterns between semicolons are skipped.
        for (const QString& m : Teile[i + 1].split(u';', Qt::SkipEmptyParts)) {
            QString t = m.trimmed();
            if (t == u"*.*" || t == u"*") {
                Muster << QStringLiteral("*");
                continue;
            }
            Muster << t.toLower();
            // Patterns without letters have no second case and are listed only once.
            if (t.toUpper() != t.toLower()) Muster << t.toUpper();
        }
        Ergebnis << Teile[i] + QStringLiteral(" (") + Muster.join(QChar(u' ')) + QChar(u')');
    }
    return Ergebnis;
}

Antwort QT_DIALOGE::Zeigen(const std::string& Titel, const std::string& Text, Symbol Art,
                           Knoepfe Auswahl) {
    QMessageBox Box(Sichtbar(Eltern));
    Box.setWindowTitle(QString::fromUtf8(Titel));
    Box.setText(QString::fromUtf8(Text));
    switch (Art) {
    case Symbol::Fehler:
        Box.setIcon(QMessageBox::Critical);
        break;
    case Symbol::Information:
        Box.setIcon(QMessageBox::Information);
        break;
    case Symbol::Warnung:
        Box.setIcon(QMessageBox::Warning);
        break;
    case Symbol::Frage:
        Box.setIcon(QMessageBox::Question);
        break;
    case Symbol::Keins:
        break;
    }
    // Starts at Ok so that an unexpected Knoepfe value still shows one button.
    QMessageBox::StandardButtons k = QMessageBox::Ok;
    switch (Auswahl) {
    case Knoepfe::Ok:
        k = QMessageBox::Ok;
        break;
    case Knoepfe::OkAbbrechen:
        k = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Knoepfe::JaNein:
        k = QMessageBox::Yes | QMessageBox::No;
        break;
    case Knoepfe::JaNeinAbbrechen:
        k = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    Box.setStandardButtons(k);
    // exec blocks until the box is closed; Cancel, Escape and the close button all end up in
    // default.
    switch (Box.exec()) {
    case QMessageBox::Ok:
        return Antwort::Ok;
    case QMessageBox::Yes:
        return Antwort::Ja;
    case QMessageBox::No:
        return Antwort::Nein;
    default:
        // Schließen per Fenstertaste gilt als die sichere Antwort.
        return SichereAntwort(Auswahl);
    }
}

namespace {
// Filterindex counts from 1; a value outside 1..size leaves Qt's initial filter selected. Folder
// and file name are set only when they are non-empty.
void Vorbereiten(QFileDialog& d, const DATEIDIALOG& Dialog, const QStringList& Filter) {
    d.setWindowTitle(QString::fromUtf8(Dialog.Titel));
    d.setNameFilters(Filter);
    if (Dialog.Filterindex >= 1 && Dialog.Filterindex <= Filter.size())
        d.selectNameFilter(Filter[Dialog.Filterindex - 1]);
    if (!Dialog.Ordner.empty()) d.setDirectory(QString::fromUtf8(Dialog.Ordner));
    if (!Dialog.Dateiname.empty()) d.selectFile(QString::fromUtf8(Dialog.Dateiname));
}

// A filter text not found in the list maps to index 1.
int GewaehlterFilter(const QFileDialog& d, const QStringList& Filter) {
    qsizetype i = Filter.indexOf(d.selectedNameFilter());
    return i < 0 ? 1 : int(i) + 1;
}
} // namespace

// Dateien and Filterindex are changed only when the user confirms at least one file; on cancel
// both keep their old values.
bool QT_DIALOGE::DateiOeffnen(DATEIDIALOG& Dialog, std::vector<std::string>& Dateien) {
    QStringList Filter = QtNamensfilter(Dialog.Filter);
    QFileDialog d(Sichtbar(Eltern));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(Dialog.MehrereDateien ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    Vorbereiten(d, Dialog, Filter);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    Dateien.clear();
    for (const QString& f : d.selectedFiles())
        Dateien.push_back(f.toStdString());
    Dialog.Filterindex = GewaehlterFilter(d, Filter);
    return true;
}

// Only the first selected path is returned, and Filterindex is written back only on success.
bool QT_DIALOGE::DateiSpeichern(DATEIDIALOG& Dialog, std::string& Datei) {
    QStringList Filter = QtNamensfilter(Dialog.Filter);
    QFileDialog d(Sichtbar(Eltern));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    // Vorhandene Dateien werden nie überschrieben, sondern nummeriert: die
    // Rückfrage des Dialogs wäre irreführend.
    d.setOption(QFileDialog::DontConfirmOverwrite);
    Vorbereiten(d, Dialog, Filter);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    Datei = d.selectedFiles().first().toStdString();
    Dialog.Filterindex = GewaehlterFilter(d, Filter);
    return true;
}
