// Der Dialog TfrmBundeslandWaehlen: die Kartenwahl vor dem Schreiben eines
// Overlays. Der Overlay-Schreiber zeigt ihn mit Zeigen() und ruft Warten(),
// bis OK oder Abbruch feststeht; Warten() arbeitet dabei die Ereignisse ab,
// die Oberfläche bleibt also bedienbar. Die Kartenliste (mapname.dll) wird bei
// jedem Zeigen neu gelesen, alle Auswahlen beginnen mit den Vorgaben.
#pragma once

#include "core/Trackkonvertierung.h"
#include "overlay/Karten.h"

#include <QWidget>

#include <string>
#include <vector>

class DIALOGE;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TfrmBundeslandWaehlen : public QWidget, public KARTENWAHL {
    Q_OBJECT
public:
    // Trackpunkte und AnzahlTracks: die Daten des Hauptfensters, für die
    // automatische Kartensuche. Hauptfenster ist Eltern und gesperrt, solange
    // der Dialog steht; ein sichtbares Wartefenster weicht ihm so lange.
    TfrmBundeslandWaehlen(const TRACKPUNKTLISTE& Trackpunkte, const std::int32_t& AnzahlTracks,
                          DIALOGE& Dialoge, QWidget* Hauptfenster, QWidget* Wartefenster);

    // ---- KARTENWAHL ----
    void Zeigen(const std::string& Dateiname) override;
    ERGEBNIS Warten() override;

    QComboBox* cbxKartenNamen = nullptr;
    QPushButton* cmdKarteSuchen = nullptr;
    QCheckBox* chkOhneKartenbezug = nullptr;
    QLabel* lblNameTrack = nullptr;
    QLabel* lblInformation = nullptr;
    QComboBox* cbxLinienFarbe = nullptr;
    QComboBox* cbxLinienDicke = nullptr;
    QPushButton *cmdOK = nullptr, *cmdAbbrechen = nullptr;

    // Die beiden Kartendateien (neben dem Programm; Tests setzen eigene).
    std::string Kartenlistendatei;
    std::string Kartengrenzendatei;

    void cbxKartenNamenChange();
    void chkOhneKartenbezugClick();
    void cmdKarteSuchenClick();
    void cmdOKClick();
    void cmdAbbrechenClick();

protected:
    void showEvent(QShowEvent* Ereignis) override;
    void closeEvent(QCloseEvent* Ereignis) override;
    void keyPressEvent(QKeyEvent* Ereignis) override;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    // Kartenname und cmdOK nach der Auswahl der Liste (ohne das Häkchen).
    void KartenwahlAusListe();
    void ListeFreigeben(bool Frei);
    // Liste und Aufklappliste so breit wie die längste Bezeichnung.
    void ListenbreiteAnpassen();

    TRACKKONVERTIERUNG Konvertierung; // eigene Engine für Liste und Suche
    const TRACKPUNKTLISTE& Trackpunkte;
    const std::int32_t& AnzahlTracks;
    DIALOGE& Dialoge;
    QWidget* Wartefenster;
    std::vector<OVLKARTEN> Karten;
    bool WartefensterVerborgen = false;
    bool Gezeigt = false;
};
