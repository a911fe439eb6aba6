#include "analysis/TrackInfo.h"

#include "analysis/Trackinfobericht.h"
#include "app/Ablauf.h"
#include "core/Dateien.h"
#include "overlay/Karten.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <array>

TfrmTrackInfo::TfrmTrackInfo(ABLAUF& A, QWidget* Hauptfenster)
    : QWidget(nullptr), A(A), Hauptfenster(Hauptfenster),
      Konvertierung(A.Konvertierung.Meldungssenke()) {
    setObjectName("frmTrackInfo");
    setWindowTitle("Trackinfo");
    resize(430, 560);
    auto* Layout = new QVBoxLayout(this);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont Schrift("DejaVu Sans");
    Schrift.setStyleHint(QFont::SansSerif);
    Schrift.setPixelSize(11);
    Schrift.setBold(true);
    RichEdit1->setFont(Schrift);
    // Die Spalten des Berichts sind mit Tabulatoren ausgerichtet.
    RichEdit1->setTabStopDistance(64);
    QPalette Farben = RichEdit1->palette();
    Farben.setColor(QPalette::Base, Farben.color(QPalette::ToolTipBase));
    Farben.setColor(QPalette::Text, Farben.color(QPalette::ToolTipText));
    RichEdit1->setPalette(Farben);
    Layout->addWidget(RichEdit1, 1);

    auto* Knoepfe = new QHBoxLayout;
    cmdSchliessen = new QPushButton(QString::fromUtf8("&Schließen"), this);
    cmdSchliessen->setObjectName("cmdSchliessen");
    Knoepfe->addStretch(1);
    Knoepfe->addWidget(cmdSchliessen);
    Layout->addLayout(Knoepfe);
    connect(cmdSchliessen, &QPushButton::clicked, this, &QWidget::close);
}

QString TfrmTrackInfo::Text() const {
    return RichEdit1->toPlainText();
}

void TfrmTrackInfo::showEvent(QShowEvent* Ereignis) {
    QWidget::showEvent(Ereignis);
    if (!Ereignis->spontaneous()) BerichtErstellen();
}

void TfrmTrackInfo::hideEvent(QHideEvent* Ereignis) {
    QWidget::hideEvent(Ereignis);
    if (!Ereignis->spontaneous() && Hauptfenster != nullptr) Hauptfenster->setEnabled(true);
}

void TfrmTrackInfo::BerichtErstellen() {
    if (Hauptfenster != nullptr) Hauptfenster->setEnabled(false);
    RichEdit1->clear();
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
    RichEdit1->setPlainText(QString::fromStdString(Text));
    // Schreibmarke an den Anfang, nichts markiert.
    QTextCursor Marke = RichEdit1->textCursor();
    Marke.movePosition(QTextCursor::Start);
    RichEdit1->setTextCursor(Marke);
}

TfrmTrackDetails::TfrmTrackDetails() {
    setObjectName("frmTrackDetails");
    setWindowTitle("Track Details");
}
