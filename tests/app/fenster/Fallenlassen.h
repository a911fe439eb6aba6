// Dateien ins Fenster ziehen und fallen lassen, wie ein Dateimanager es tut:
// erst Betreten (muss angenommen werden), dann Fallen.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

inline void Fallenlassen(QWidget& Ziel, const std::vector<std::string>& Dateien) {
    QMimeData Daten;
    QList<QUrl> Urls;
    for (const auto& d : Dateien)
        Urls << QUrl::fromLocalFile(QString::fromStdString(d));
    Daten.setUrls(Urls);
    QDragEnterEvent Betreten(QPoint(10, 10), Qt::CopyAction, &Daten, Qt::LeftButton,
                             Qt::NoModifier);
    QApplication::sendEvent(&Ziel, &Betreten);
    ASSERT_TRUE(Betreten.isAccepted());
    QDropEvent Fallen(QPointF(10, 10), Qt::CopyAction, &Daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Ziel, &Fallen);
}
