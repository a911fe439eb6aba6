// Der Dialog TfrmKontextmenue ("Einstellungen" -> "Kontextmenü"): welche
// Umwandlungen im Kontextmenü der Dateimanager stehen. Die Wahl liegt in den
// Einstellungen unter "MenuviaParamList" (Name = Beschriftung, Wert = Schalter);
// "registriert" heißt, dass unsere Einträge in den Dateimanagern liegen
// (shell/Dateimanager.h). Beim ersten Start einer neuen Version ("FirstStart"
// ungleich dem Fenstertitel) werden alle Einträge aktiviert.
#pragma once

#include "shell/Dateimanager.h"

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

class TfrmKontextmenue : public QWidget {
public:
    // Hauptfenster wird gesperrt, solange der Dialog steht; Titel ist die
    // Überschrift des Hauptfensters (mit Version); Programm der volle Pfad
    // von pistrano, den die Einträge starten.
    TfrmKontextmenue(QWidget* Hauptfenster, const QString& Titel, std::string Programm,
                     DATEIMANAGER_ORTE Orte = DateimanagerOrteErmitteln());

    QListWidget* CheckListBox1 = nullptr;
    QCheckBox* chkShowContMenu = nullptr;
    QPushButton *cmdAlleAktivieren = nullptr, *cmdAlleDeaktivieren = nullptr,
                *cmdSchliessen = nullptr;

    // Häkchen -> "MenuviaParamList"; sind wir registriert, werden die
    // Einträge der Dateimanager danach neu geschrieben.
    void EintragswahlSpeichern();
    // "MenuviaParamList" -> Häkchen (setzt nur, löscht nie).
    void EintragswahlLaden();
    bool ErweiterungRegistriert() const;

protected:
    void showEvent(QShowEvent* Ereignis) override;
    void closeEvent(QCloseEvent* Ereignis) override;

private:
    void ErsterStart(const QString& Titel);
    void ShowContMenuClick(bool An);
    void Freigeben(bool An);
    void AlleSetzen(bool An);
    // Die gespeicherte Wahl, "Mit Pistrano öffnen" vorneweg.
    std::vector<KONTEXTEINTRAG> GespeicherteEintraege() const;

    QWidget* Hauptfenster;
    std::string Programm;
    DATEIMANAGER_ORTE Orte;
    std::vector<KONTEXTEINTRAG> Eintraege; // die elf, in Listenreihenfolge
};
