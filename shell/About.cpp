/*
 * Builds the Help menu's About window and opens documents or links with the desktop's default
 * program. DokumentOeffnen checks local files first with xdg-mime and only then hands the address
 * to QDesktopServices; AnleitungOeffnen takes the opener as a parameter and reports failures
 * through a Meldungen sink. TfrmAbout lays out every child at fixed pixel positions on an inner
 * panel. It fills their texts anew on each show, and one event filter routes clicks on the
 * children: hide the window, or open the homepage.
 */
#include "shell/About.h"

#include "core/Dateien.h"
#include "core/Meldungen.h"
#include "core/Programm.h"
#include "plattform/Fensterbau.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProcess>
#include <QShowEvent>
#include <QStandardPaths>
#include <QUrl>

namespace {
const char* const Autor = "Autor: Das Pistrano-Team";
const char* const Rechte = "© 2026 KVEX-Software";
const char* const Lizenztext =
    "Lizenzvereinbarung\n\n"
    "Pistrano ist Freeware. Sie dürfen das Programm kostenlos benutzen, kopieren und "
    "unverändert weitergeben, solange kein Geld dafür verlangt wird.\n\n"
    "Das Programm wird ohne jede Gewähr überlassen. Für Schäden, die aus der Benutzung "
    "entstehen, insbesondere für verlorene oder fehlerhafte Daten, wird keine Haftung "
    "übernommen. Prüfen Sie umgewandelte Tracks, bevor Sie sich im Gelände auf sie "
    "verlassen.\n\n"
    "Alle genannten Marken- und Produktnamen gehören ihren jeweiligen Inhabern.";

// Das Bild links oben: ein Höhenprofil über einem Wegstück, aus dem Programm
// selbst gezeichnet.
QPixmap Programmbild() {
    // The pixmap is the same 185 by 201 pixels as the label that shows it, so the label's scaling
    // leaves it unchanged.
    QPixmap Bild(185, 201);
    Bild.fill(QColor(255, 255, 225));
    QPainter p(&Bild);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath Berge;
    // The outline starts and ends at y 170, the top of the name band below, so the filled area
    // under the profile reaches down to that line.
    Berge.moveTo(0, 170);
    const int Punkte[][2] = {{0, 150},  {25, 120}, {45, 132}, {75, 60},  {95, 85},
                             {120, 40}, {140, 90}, {160, 75}, {185, 130}};
    for (const auto& q : Punkte)
        Berge.lineTo(q[0], q[1]);
    Berge.lineTo(185, 170);
    Berge.closeSubpath();
    p.fillPath(Berge, QColor(200, 220, 240));
    p.setPen(QPen(Qt::red, 3));
    // Draws a red segment between each pair of neighbouring points: 9 points give 8 segments,
    // drawn over the filled area.
    for (std::size_t i = 1; i < std::size(Punkte); ++i)
        p.drawLine(Punkte[i - 1][0], Punkte[i - 1][1], Punkte[i][0], Punkte[i][1]);
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    // The blue dashed line lies at y 40, the highest point (120, 40); the green one lies at y 150,
    // the lowest point (0, 150).
    p.drawLine(0, 40, 185, 40);
    p.setPen(QPen(QColor(0, 128, 0), 1, Qt::DashLine));
    p.drawLine(0, 150, 185, 150);
    p.setPen(Qt::black);
    QFont Schrift("DejaVu Sans");
    Schrift.setPixelSize(22);
    Schrift.setBold(true);
    p.setFont(Schrift);
    // The program name fills the 31-pixel band from y 170 to the bottom edge at 201.
    p.drawText(QRect(0, 170, 185, 31), Qt::AlignCenter, "Pistrano");
    return Bild;
}

// The label gets Eltern as its Qt parent, which deletes it; the caller only keeps the pointer.
QLabel* Beschriftung(QWidget* Eltern, const char* Name, int x, int y, int b, int h) {
    auto* l = new QLabel(Eltern);
    l->setObjectName(Name);
    l->setGeometry(x, y, b, h);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// The line runs from x 8 to 478, inside the 486-pixel-wide panel.
void Trennlinie(QWidget* Eltern, int y) {
    auto* Linie = new QFrame(Eltern);
    Linie->setFrameShape(QFrame::HLine);
    Linie->setFrameShadow(QFrame::Sunken);
    Linie->setGeometry(8, y, 470, 2);
}
} // namespace

// ---- Öffnen mit dem Programm des Desktops ----

bool DokumentOeffnen(const QUrl& Adresse) {
    // Für Dateien fragt xdg-mime, ob dem Dateityp ein Programm zugeordnet ist;
    // xdg-open selbst meldet das nicht zurück.
    if (Adresse.isLocalFile()) {
        // Without xdg-mime, no check is made and the address goes straight to openUrl.
        const QString Abfrage = QStandardPaths::findExecutable("xdg-mime");
        if (!Abfrage.isEmpty()) {
            QProcess Typ;
            Typ.start(Abfrage, {"query", "filetype", Adresse.toLocalFile()});
            // A query that has not finished within 3000 ms counts as failure, so openUrl is never
            // reached.
            if (!Typ.waitForFinished(3000)) return false;
            const QString Mime = QString::fromLocal8Bit(Typ.readAllStandardOutput()).trimmed();
            if (Mime.isEmpty()) return false;
            QProcess Programm;
            Programm.start(Abfrage, {"query", "default", Mime});
            if (!Programm.waitForFinished(3000)) return false;
            // Empty output means no program is registered for the MIME type, so false is returned
            // and the caller can report it.
            if (Programm.readAllStandardOutput().trimmed().isEmpty()) return false;
        }
    }
    return QDesktopServices::openUrl(Adresse);
}

// Pfad is taken by value so that an empty argument can be replaced by the path found among the
// data files.
void AnleitungOeffnen(Meldungen& Senke, const DOKUMENTOEFFNER& Oeffnen, std::string Pfad) {
    if (Pfad.empty()) Pfad = DatendateiFinden(AnleitungDatei);
    if (!DateiExistiert(Pfad)) {
        Senke.Zeigen("Pistrano - Fehler",
                     "Die Datei \"" + DateinameOhneOrdner(Pfad) +
                         "\" wurde nicht gefunden.\nDie Anleitung kann nicht angezeigt werden.",
                     Symbol::Fehler, Knoepfe::Ok);
        return;
    }
    if (!Oeffnen(QUrl::fromLocalFile(QString::fromStdString(Pfad))))
        Senke.Zeigen("Pistrano - Fehler",
                     "Die Anleitung kann nicht angezeigt werden, da kein PDF-Programm auf "
                     "Ihrem System installiert ist.\nBitte installieren Sie ein PDF-Programm, "
                     "damit die Anleitung angezeigt werden kann.",
                     Symbol::Fehler, Knoepfe::Ok);
}

// ---- Das Fenster "Über..." ----

TfrmAbout::TfrmAbout(QWidget* Hauptfenster)
    : QWidget(Hauptfenster, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Hauptfenster(Hauptfenster) {
    // Modal über dem Hauptfenster: es nimmt keine Eingaben an, solange das
    // Fenster steht.
    setWindowModality(Qt::WindowModal);
    setObjectName("frmAbout");
    setWindowTitle(QString::fromUtf8("Über..."));
    // The window is 490 by 387 and the panel 486 by 383 at (2, 2), so 2 pixels of black show on
    // each side.
    setFixedSize(490, 387);
    // Schwarzer Grund: um die Tafel bleibt ein Rahmen von 2 Punkten stehen.
    setAutoFillBackground(true);
    QPalette Schwarz = palette();
    Schwarz.setColor(QPalette::Window, Qt::black);
    setPalette(Schwarz);

    Tafel = new QWidget(this);
    Tafel->setObjectName("Tafel");
    Tafel->setGeometry(2, 2, 486, 383);
    Tafel->setAutoFillBackground(true);
    // Die Tafel in den üblichen Farben; ausdrücklich gesetzt, sonst erbte sie
    // den schwarzen Grund.
    QPalette Farben = QApplication::palette();
    for (QPalette::ColorRole Rolle : {QPalette::Window, QPalette::WindowText})
        Farben.setColor(Rolle, Farben.color(Rolle));
    Tafel->setPalette(Farben);

    // The label's geometry matches the pixmap's size, so scaling changes nothing unless one of
    // them changes.
    Bild = new QLabel(Tafel);
    Bild->setObjectName("Bild");
    Bild->setGeometry(8, 8, 185, 201);
    Bild->setScaledContents(true);
    Bild->setPixmap(Programmbild());

    lblProgrammName = Beschriftung(Tafel, "lblProgrammName", 204, 10, 276, 22);
    QFont Titel("Arial");
    Titel.setStyleHint(QFont::SansSerif);
    Titel.setPixelSize(15);
    Titel.setBold(true);
    lblProgrammName->setFont(Titel);
    lblCopyright = Beschriftung(Tafel, "lblCopyright", 204, 36, 276, 16);
    lblURL = Beschriftung(Tafel, "lblURL", 204, 54, 276, 16);
    // Makes the label look like a link; the click itself is handled in eventFilter.
    lblURL->setStyleSheet("color: blue; text-decoration: underline");
    lblURL->setCursor(Qt::PointingHandCursor);
    lblAutor = Beschriftung(Tafel, "lblAutor", 204, 72, 276, 16);
    // The tall height of 76 pixels leaves room for the five lines set in showEvent.
    lblProgrammart = Beschriftung(Tafel, "lblProgrammart", 204, 98, 276, 76);
    lblBetriebssystem = Beschriftung(Tafel, "lblBetriebssystem", 204, 176, 276, 32);

    Trennlinie(Tafel, 216);
    lblLizenz = Beschriftung(Tafel, "lblLizenz", 8, 224, 60, 16);
    lblNameLizenznehmer = Beschriftung(Tafel, "lblNameLizenznehmer", 70, 224, 400, 16);
    lblStrasse = Beschriftung(Tafel, "lblStrasse", 70, 240, 400, 16);
    lblPLZ_Ort = Beschriftung(Tafel, "lblPLZ_Ort", 70, 256, 400, 16);
    Trennlinie(Tafel, 280);

    Lizenzfeld = new QPlainTextEdit(Tafel);
    Lizenzfeld->setObjectName("Lizenzfeld");
    Lizenzfeld->setGeometry(22, 292, 441, 81);
    Lizenzfeld->setReadOnly(true);
    Lizenzfeld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Base takes the button colour, so the read-only field looks like a panel and not like an
    // input box.
    QPalette Knopf = Lizenzfeld->palette();
    Knopf.setColor(QPalette::Base, Knopf.color(QPalette::Button));
    Lizenzfeld->setPalette(Knopf);
    Lizenzfeld->setPlainText(QString::fromUtf8(Lizenztext));

    // Ein Klick irgendwohin schließt, außer auf die Adresse; im Lizenztext
    // ein Doppelklick.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Tafel, Bild, lblProgrammName, lblCopyright, lblAutor, lblProgrammart,
             lblBetriebssystem, lblLizenz, lblNameLizenznehmer, lblStrasse, lblPLZ_Ort, lblURL})
        w->installEventFilter(this);
    // A QPlainTextEdit receives mouse input on its viewport, so the filter has to sit there and
    // not on the editor.
    Lizenzfeld->viewport()->installEventFilter(this);
}

// Returning true consumes the event; returning false lets the watched widget handle it as usual.
bool TfrmAbout::eventFilter(QObject* Objekt, QEvent* Ereignis) {
    if (Objekt == Lizenzfeld->viewport()) {
        if (Ereignis->type() == QEvent::MouseButtonDblClick) {
            hide();
            return true;
        }
        // All other events on the text pass through, so scrolling and selecting still work.
        return false;
    }
    // Only a press counts; releases, moves and double clicks on the other children are passed on.
    if (Ereignis->type() != QEvent::MouseButtonPress) return false;
    if (Objekt == lblURL) {
        // Die Adresse mit dem Browser des Desktops; das Fenster bleibt offen.
        UrlOeffnen(QUrl(lblURL->text()));
        return true;
    }
    // hide() keeps the object, so the same window can be shown again and showEvent fills it again.
    hide();
    return true;
}

void TfrmAbout::showEvent(QShowEvent* Ereignis) {
    QWidget::showEvent(Ereignis);
    // The texts are set on each show, not in the constructor, so the name follows the main
    // window's current title.
    lblNameLizenznehmer->setText("FREEWARE");
    lblStrasse->clear();
    lblPLZ_Ort->clear();
    lblLizenz->setText("Lizenz: ");
    lblProgrammName->setText(Hauptfenster != nullptr ? Hauptfenster->windowTitle()
                                                     : QString::fromUtf8(Programm::Titel));
    lblAutor->setText(QString::fromUtf8(Autor));
    lblURL->setText(QString::fromUtf8(Programm::Homepage));
    lblCopyright->setText(QString::fromUtf8(Rechte));
    lblBetriebssystem->setText("Für das Betriebssystem\nLinux");
    lblProgrammart->setText("Dieses Programm wurde entwickelt um\nGPS-Track-Dateien in diverse "
                            "Formate\nkonvertieren zu können. Somit werden\nsie für diverse "
                            "Programme kompatibel.\n");
    // Spontaneous show events come from the window system, for example when the window is
    // restored; only a show requested by the program places the window again.
    if (!Ereignis->spontaneous()) UeberElternZentrieren(this);
}
