/*
 * Builds a small waiting window that stays on top, with two centred lines of text, and shows it in
 * the middle of the primary screen.
 */
#include "app/Warten.h"

#include "core/Programm.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TfrmWarten::TfrmWarten(QWidget* Eltern)
    : QWidget(Eltern,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmWarten");
    setWindowTitle(QString::fromUtf8(Programm::Titel));
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(24, 16, 24, 16);
    for (const char* Zeile : {"Dateiverarbeitung wird durchgeführt,", "bitte warten..."}) {
        auto* l = new QLabel(QString::fromUtf8(Zeile), this);
        l->setAlignment(Qt::AlignCenter);
        Layout->addWidget(l);
    }
    // Keeps the window at least 260 × 80 so that it does not shrink to the width of its text.
    setFixedSize(sizeHint().expandedTo(QSize(260, 80)));
}

void TfrmWarten::ZeigenUndZeichnen() {
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    raise();
    repaint();
    // Paint events run now, while clicks and keys stay queued, so the window appears before the
    // caller's long work begins.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
