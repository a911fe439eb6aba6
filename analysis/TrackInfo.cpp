#include "analysis/TrackInfo.h"

#include "ablauf/Ablauf.h"
#include "analysis/Trackinfobericht.h"
#include "core/Dateien.h"
#include "overlay/Karten.h"
#include "plattform/Fensterbau.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

TfrmTrackInfo::TfrmTrackInfo(ABLAUF& A, QWidget* Hauptfenster)
    : QWidget(Hauptfenster, Qt::Window), A(A), Konvertierung(A.Konvertierung.Meldungssenke()) {
    // Modal über dem Hauptfenster: es nimmt keine Eingaben an, solange die
    // Trackinfo steht, und der Fenstermanager hält sie darüber.
    setWindowModality(Qt::WindowModal);
    setObjectName("frmTrackInfo");
    setWindowTitle("Trackinfo");
    resize(480, 560);
    auto* Layout = new QVBoxLayout(this);
    Bericht = new QTextEdit(this);
    Bericht->setObjectName("Bericht");
    Bericht->setReadOnly(true);
    Bericht->setAcceptRichText(false);
    Bericht->setLineWrapMode(QTextEdit::NoWrap);
    Bericht->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Bericht->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont Schrift("DejaVu Sans");
    Schrift.setStyleHint(QFont::SansSerif);
    Schrift.setPixelSize(11);
    Schrift.setBold(true);
    Bericht->setFont(Schrift);
    QPalette Farben = Bericht->palette();
    Farben.setColor(QPalette::Base, Farben.color(QPalette::ToolTipBase));
    Farben.setColor(QPalette::Text, Farben.color(QPalette::ToolTipText));
    Bericht->setPalette(Farben);
    Layout->addWidget(Bericht, 1);

    auto* Knoepfe = new QHBoxLayout;
    cmdSchliessen = new QPushButton(QString::fromUtf8("&Schließen"), this);
    cmdSchliessen->setObjectName("cmdSchliessen");
    Knoepfe->addStretch(1);
    Knoepfe->addWidget(cmdSchliessen);
    Layout->addLayout(Knoepfe);
    connect(cmdSchliessen, &QPushButton::clicked, this, &QWidget::close);
}

QString TfrmTrackInfo::Text() const {
    return Bericht->toPlainText();
}

void TfrmTrackInfo::showEvent(QShowEvent* Ereignis) {
    QWidget::showEvent(Ereignis);
    if (Ereignis->spontaneous()) return;
    UeberElternZentrieren(this);
    BerichtErstellen();
}

void TfrmTrackInfo::BerichtErstellen() {
    Bericht->clear();
    // Die Kartenlage: Kartengrenzen neben dem Programm; fehlen sie, warnt die
    // Suche, und der Bericht sagt "---".
    KARTENSUCHE Suche = [this](double Breite, double Laenge) {
        std::array<std::string, 4> Karten;
        std::vector<std::string> Namen;
        if (Konvertierung.KartenSuchen(DatendateiFinden(KartengrenzenDatei), Karten, Breite,
                                       Laenge))
            for (const std::string& k : Karten)
                if (!k.empty()) Namen.push_back(k);
        return Namen;
    };
    const std::vector<std::string> Zeilen =
        TrackinfoBerichtErstellen(Konvertierung, A.Trackpunkte, A.AnzahlTracks, A.AnzahlWegpunkte,
                                  A.Quelldatei, A.Quellformat, Suche);
    std::string Text;
    for (std::size_t i = 0; i < Zeilen.size(); ++i) {
        if (i > 0) Text += '\n';
        Text += Zeilen[i];
    }
    Bericht->setPlainText(QString::fromStdString(Text));
    SpaltenSetzen(Zeilen);
    // Schreibmarke an den Anfang, nichts markiert.
    QTextCursor Marke = Bericht->textCursor();
    Marke.movePosition(QTextCursor::Start);
    Bericht->setTextCursor(Marke);
}

// Die Zeilen richten ihre Doppelpunkte mit einem oder zwei Tabulatoren aus:
// kurze Namen springen über den ersten Halt, lange nur zum zweiten. Der
// Abstand der Halte wird nach der Schrift so gewählt, dass jeder kurze Name
// vor dem ersten Halt endet und jeder lange dahinter: dann stehen alle
// Doppelpunkte auf dem zweiten.
void TfrmTrackInfo::SpaltenSetzen(const std::vector<std::string>& Zeilen) {
    const QFontMetricsF Masse(Bericht->document()->defaultFont());
    qreal Kurz = 0, LangMin = 1e9, LangMax = 0;
    for (const std::string& z : Zeilen) {
        const std::size_t Tab = z.find('\t');
        if (Tab == std::string::npos) continue;
        const qreal Breite = Masse.horizontalAdvance(QString::fromStdString(z.substr(0, Tab)));
        if (z.compare(Tab, 2, "\t\t") == 0) {
            Kurz = std::max(Kurz, Breite);
        } else {
            LangMin = std::min(LangMin, Breite);
            LangMax = std::max(LangMax, Breite);
        }
    }
    qreal Abstand = LangMin > Kurz ? (Kurz + LangMin) / 2 : Kurz + 4;
    Abstand = std::max(Abstand, LangMax / 2 + 4);
    Bericht->setTabStopDistance(Abstand);
}

TfrmTrackDetails::TfrmTrackDetails(QWidget* Hauptfenster) : QWidget(Hauptfenster, Qt::Window) {
    setObjectName("frmTrackDetails");
    setWindowTitle("Track Details");
}
