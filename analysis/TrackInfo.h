// Das Fenster "Trackinfo": der Bericht über die geladene Trackdatei (Datei und
// Format, Kartenlage, Tracks und Punkte, Distanzen, Zeiten, Geschwindigkeiten,
// Höhen), bei jedem Zeigen neu erstellt. Dazu das leere Formular
// "Track Details", das es gibt, aber nie gezeigt wird.
#pragma once

#include "core/Trackkonvertierung.h"

#include <QWidget>

#include <string>
#include <vector>

class ABLAUF;
class QPushButton;
class QTextEdit;

class TfrmTrackInfo : public QWidget {
    Q_OBJECT
public:
    // Hauptfenster ist Eltern; die Trackinfo sperrt es, solange sie zu sehen ist.
    TfrmTrackInfo(ABLAUF& A, QWidget* Hauptfenster);

    QTextEdit* Bericht = nullptr;
    QPushButton* cmdSchliessen = nullptr;

    // Der Text des Berichts, wie er gezeigt wird.
    QString Text() const;

protected:
    void showEvent(QShowEvent* Ereignis) override;

private:
    void BerichtErstellen();
    void SpaltenSetzen(const std::vector<std::string>& Zeilen);
    ABLAUF& A;
    TRACKKONVERTIERUNG Konvertierung; // eine eigene, zustandslose Engine
};

class TfrmTrackDetails : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTrackDetails(QWidget* Hauptfenster = nullptr);
};
