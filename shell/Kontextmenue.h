// Der Dialog TfrmKontextmenue ("Einstellungen" -> "Kontextmenü"): welche
// Umwandlungen im Kontextmenü der Dateimanager stehen. Die Wahl liegt in den
// Einstellungen unter "MenuviaParamList" (Name = Beschriftung, Wert = Schalter);
// "registriert" heißt, dass unsere Einträge in den Dateimanagern liegen
// (shell/Dateimanager.h). Beim ersten Start einer neuen Version ("FirstStart"
// ungleich dem Fenstertitel) fragt ErstenStartFragen einmal, ob alle Einträge
// aktiviert werden sollen; ungefragt schreibt das Programm nichts in die
// Ordner der Dateimanager.
#pragma once

#include "shell/Dateimanager.h"

#include "core/Meldungen.h"

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

inline constexpr const char* ErsterStartTitel = "Pistrano - Kontextmenü";
inline constexpr const char* ErsterStartFrage =
    "Pistrano kann seine Konvertierungen in die Kontextmenüs der Dateimanager eintragen. "
    "Jetzt eintragen?";

// Vermerkt "FirstStart" für diese Version (Überschrift des Hauptfensters):
// die Frage des ersten Starts kommt dann nicht mehr.
void ErstenStartVermerken(const QString& Titel);

class TfrmKontextmenue : public QWidget {
public:
    // Hauptfenster ist Eltern; der Dialog sperrt es, solange er steht. Titel
    // ist die Überschrift des Hauptfensters (mit Version); Programm der volle
    // Pfad von pistrano, den die Einträge starten.
    TfrmKontextmenue(QWidget* Hauptfenster, const QString& Titel, std::string Programm,
                     DATEIMANAGER_ORTE Orte = DateimanagerOrteErmitteln());

    QListWidget* Eintragsliste = nullptr;
    QCheckBox* chkKontextmenueZeigen = nullptr;
    QPushButton *cmdAlleAktivieren = nullptr, *cmdAlleDeaktivieren = nullptr,
                *cmdSchliessen = nullptr;

    // Häkchen -> "MenuviaParamList"; sind wir registriert, werden die
    // Einträge der Dateimanager danach neu geschrieben.
    void EintragswahlSpeichern();
    // "MenuviaParamList" -> Häkchen (setzt nur, löscht nie).
    void EintragswahlLaden();
    bool ErweiterungRegistriert() const;
    // Erster Start dieser Version: fragen, ob die Einträge in die
    // Dateimanager sollen, und nur bei "Ja" eintragen. Die Version wird in
    // jedem Fall vermerkt, die Frage kommt also einmal je Version. Nur beim
    // Start mit Fenster: eine Umwandlung von der Befehlszeile fragt nicht.
    void ErstenStartFragen(Meldungen& Senke);

protected:
    void showEvent(QShowEvent* Ereignis) override;
    void closeEvent(QCloseEvent* Ereignis) override;

private:
    void KontextmenueZeigenClick(bool An);
    void Freigeben(bool An);
    void AlleSetzen(bool An);
    // Die gespeicherte Wahl, "Mit Pistrano öffnen" vorneweg.
    std::vector<KONTEXTEINTRAG> GespeicherteEintraege() const;

    QString Titel;
    std::string Programm;
    DATEIMANAGER_ORTE Orte;
    std::vector<KONTEXTEINTRAG> Eintraege; // die elf, in Listenreihenfolge
};
