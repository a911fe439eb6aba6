// Die Dialoge des Programms mit Qt: QMessageBox und QFileDialog.
#pragma once

#include "plattform/Dialoge.h"

#include <QStringList>

class QWidget;

class QT_DIALOGE : public DIALOGE {
public:
    explicit QT_DIALOGE(QWidget* Eltern = nullptr) : Eltern(Eltern) {}
    void ElternSetzen(QWidget* w) { Eltern = w; }
    Antwort Zeigen(const std::string& Titel, const std::string& Text, Symbol Art,
                   Knoepfe Auswahl) override;
    bool DateiOeffnen(DATEIDIALOG& Dialog, std::vector<std::string>& Dateien) override;
    bool DateiSpeichern(DATEIDIALOG& Dialog, std::string& Datei) override;

private:
    QWidget* Eltern;
};

// "GPX [ASCII] ( *.gpx )|*.gpx|..." -> Qt-Namensfilter, einer je Zeile. Die
// Muster stehen in der letzten Klammer, klein und groß geschrieben (Linux
// unterscheidet, wo Windows es nicht tut); "*.*" heißt jede Datei.
QStringList QtNamensfilter(const std::string& Filter);
