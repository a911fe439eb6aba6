// Wie ein Dialog zum Hauptfenster steht: es ist seine Eltern, er ist ein
// eigenes Fenster, bedienbar und modal (das Hauptfenster nimmt keine Eingaben
// an, solange er steht), und er steht mittig darüber, soweit der Bildschirm
// reicht; sonst am Rand des Bildschirms.
#pragma once

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

inline void ModalMittigUeber(const QWidget& Dialog, const QWidget& Haupt) {
    EXPECT_EQ(Dialog.parentWidget(), &Haupt);
    EXPECT_TRUE(Dialog.isWindow());
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_TRUE(Dialog.isEnabled());
    EXPECT_NE(Dialog.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), &Dialog);
    const QRect d = Dialog.frameGeometry(), h = Haupt.frameGeometry();
    const QRect Frei = Haupt.screen()->availableGeometry();
    EXPECT_TRUE(Frei.contains(d)) << d.x() << "," << d.y() << " " << d.width() << "x" << d.height();
    EXPECT_TRUE(std::abs(d.center().x() - h.center().x()) <= 1 || d.left() == Frei.left() ||
                d.right() == Frei.right())
        << d.center().x() << " " << h.center().x();
    EXPECT_TRUE(std::abs(d.center().y() - h.center().y()) <= 1 || d.top() == Frei.top() ||
                d.bottom() == Frei.bottom())
        << d.center().y() << " " << h.center().y();
}
