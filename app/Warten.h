// Das Wartefenster: klein, immer oben, ohne Fensterknöpfe, mitten auf dem
// Bildschirm; es steht, solange eine Datei verarbeitet wird.
#pragma once

#include <QWidget>

class TfrmWarten : public QWidget {
    Q_OBJECT
public:
    explicit TfrmWarten(QWidget* Eltern = nullptr);
    // Zeigen und sofort zeichnen lassen, auch wenn danach lange nichts
    // anderes an die Reihe kommt.
    void ZeigenUndZeichnen();
};
