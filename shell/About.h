// Das Hilfe-Menü: das Info-Fenster "Über..." mit der Verknüpfung zur
// Homepage und das Öffnen der Anleitung (Anleitung.pdf) mit dem
// PDF-Programm des Desktops.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

class Meldungen;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QUrl;

// Öffnet eine Adresse oder Datei mit dem Programm des Desktops; false, wenn
// sich keines dafür findet oder es nicht startet.
using DOKUMENTOEFFNER = std::function<bool(const QUrl&)>;
bool DokumentOeffnen(const QUrl& Adresse);

inline constexpr const char* AnleitungDatei = "Anleitung.pdf";
// Öffnet die Anleitung (Pfad; leer: Anleitung.pdf bei den Datendateien des
// Programms); meldet, wenn sie fehlt oder kein Programm sie zeigt.
void AnleitungOeffnen(Meldungen& Senke, const DOKUMENTOEFFNER& Oeffnen = DokumentOeffnen,
                      std::string Pfad = {});

class TfrmAbout : public QWidget {
    Q_OBJECT
public:
    // Hauptfenster ist Eltern und gesperrt, solange das Fenster zu sehen ist;
    // seine Überschrift ist der Programmname.
    explicit TfrmAbout(QWidget* Hauptfenster);

    QWidget* Tafel = nullptr;
    QLabel* Bild = nullptr;
    QLabel *lblProgrammName = nullptr, *lblCopyright = nullptr, *lblURL = nullptr,
           *lblAutor = nullptr, *lblProgrammart = nullptr, *lblBetriebssystem = nullptr;
    QLabel *lblLizenz = nullptr, *lblNameLizenznehmer = nullptr, *lblStrasse = nullptr,
           *lblPLZ_Ort = nullptr;
    QPlainTextEdit* Lizenzfeld = nullptr;
    DOKUMENTOEFFNER UrlOeffnen = DokumentOeffnen;

protected:
    void showEvent(QShowEvent* Ereignis) override;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    QWidget* Hauptfenster;
};
