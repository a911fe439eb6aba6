#include "plattform/Warten.h"

#include "core/Programm.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Ohne Eltern steht es über allen Fenstern, mit Eltern über diesem.
Qt::WindowFlags Fensterart(const QWidget* Eltern) {
    Qt::WindowFlags f = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    return Eltern == nullptr ? f | Qt::WindowStaysOnTopHint : f;
}
} // namespace

TfrmWarten::TfrmWarten(QWidget* Eltern) : QWidget(Eltern, Fensterart(Eltern)) {
    setObjectName("frmWarten");
    // Es nimmt keine Eingaben an: den Fokus lässt es dem Hauptfenster.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QString::fromUtf8(Programm::Titel));
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(24, 16, 24, 16);
    for (const char* Zeile : {"Dateiverarbeitung wird durchgeführt,", "bitte warten..."}) {
        auto* l = new QLabel(QString::fromUtf8(Zeile), this);
        l->setAlignment(Qt::AlignCenter);
        Layout->addWidget(l);
    }
    setFixedSize(sizeHint().expandedTo(QSize(260, 80)));
}

void TfrmWarten::ZeigenUndZeichnen() {
    const QWidget* Eltern = parentWidget();
    QRect r = frameGeometry();
    if (Eltern != nullptr && Eltern->isVisible()) {
        r.moveCenter(Eltern->frameGeometry().center());
    } else if (QScreen* s =
                   Eltern != nullptr ? Eltern->screen() : QGuiApplication::primaryScreen()) {
        r.moveCenter(s->availableGeometry().center());
    }
    move(r.topLeft());
    show();
    raise();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmWarten::changeEvent(QEvent* Ereignis) {
    // Das Hauptfenster sperrt sich während der Arbeit und mit ihm seine
    // Kindfenster; der Hinweis soll dabei nicht grau werden.
    if (Ereignis->type() == QEvent::EnabledChange && !isEnabled()) setEnabled(true);
    QWidget::changeEvent(Ereignis);
}
