// Das Wartefenster: klein, ohne Fensterknöpfe; es steht, solange eine Datei
// verarbeitet wird. Mit dem Hauptfenster als Eltern bleibt es als
// Werkzeugfenster über ihm und erscheint mittig darüber; ist das Hauptfenster
// verborgen (Befehlszeilenweg), mitten auf dem Bildschirm.
#pragma once

#include <QWidget>

class TfrmWarten : public QWidget {
    Q_OBJECT
public:
    explicit TfrmWarten(QWidget* Eltern = nullptr);
    // Zeigen und sofort zeichnen lassen, auch wenn danach lange nichts
    // anderes an die Reihe kommt.
    void ZeigenUndZeichnen();

protected:
    void changeEvent(QEvent* Ereignis) override;
};
