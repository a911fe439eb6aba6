// Der Dialog TfrmFugawiParameter: die Spaltenreihenfolge, mit der
// Fugawi-Dateien gelesen werden. Er bearbeitet den FUGAWI_PARAMETER, den auch
// der Leser bekommt: beim Anlegen und bei jedem Schließen gilt, was in
// FugPara.cfg steht (sonst die Standardreihenfolge); OK speichert die Liste
// dorthin. Solange er offen ist, steht DialogOffen und der Leser liest nicht.
#pragma once

#include "formats/text/FugawiParameter.h"

#include <QTimer>
#include <QWidget>

#include <string>

class DIALOGE;
class QListWidget;
class QPushButton;

class TfrmFugawiParameter : public QWidget {
    Q_OBJECT
public:
    // Hauptfenster ist Eltern und gesperrt, solange der Dialog steht;
    // Konfigurationsdatei ist der volle Name von FugPara.cfg.
    TfrmFugawiParameter(FUGAWI_PARAMETER& Parameter, DIALOGE& Dialoge, QWidget* Hauptfenster,
                        std::string Konfigurationsdatei);

    QListWidget* lbxVerfuegbareParameter = nullptr;
    QListWidget* lbxParameterReihenfolge = nullptr;
    QPushButton *cmdHinzufuegen = nullptr, *cmdEntfernen = nullptr;
    QPushButton *cmdOK = nullptr, *cmdAbbrechen = nullptr, *cmdStandard = nullptr;
    // Solange der Dialog steht, gibt er die Knöpfe regelmäßig nach der Wahl frei.
    QTimer TimerKnoepfe;
    const std::string Konfigurationsdatei;

    // Die fünf Werte in Standardreihenfolge in die Liste.
    static void StandardreihenfolgeSetzen(QListWidget* Liste);

    // OK nur mit Breite und Länge, Entfernen und Hinzufügen nur mit Wahl.
    void KnoepfeFreigeben();
    void cmdHinzufuegenClick();
    void cmdEntfernenClick();
    void cmdOKClick();
    void cmdAbbrechenClick();
    void cmdStandardClick();

protected:
    void showEvent(QShowEvent* Ereignis) override;
    void closeEvent(QCloseEvent* Ereignis) override;
    void keyPressEvent(QKeyEvent* Ereignis) override;

private:
    // Reihenfolge aus FugPara.cfg (oder Standard) in Liste und Datensatz.
    void ReihenfolgeLaden();

    FUGAWI_PARAMETER& Parameter;
    DIALOGE& Dialoge;
    bool Gezeigt = false; // zwischen Zeigen und Schließen
};
