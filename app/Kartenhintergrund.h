// Der Dialog "Einstellungen → Kartenhintergrund": ob die Karte Kacheln von
// einem Kachelserver lädt und von welchem (URL-Vorlage). Er sagt, dass der
// Server dabei die Gegend der Tracks erfährt; Vorgabe ist aus.
#pragma once

#include "app/Kacheln.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

class TfrmKartenhintergrund : public QDialog {
    Q_OBJECT
public:
    // Hauptfenster ist Eltern und gesperrt, solange der Dialog steht.
    explicit TfrmKartenhintergrund(QWidget* Hauptfenster);

    // Zeigt k modal über dem Hauptfenster. Bei OK: k bekommt die Eingaben,
    // die Einstellungsdatei auch, Ergebnis true; bei Abbrechen bleibt beides.
    bool Bearbeiten(KARTENHINTERGRUND& k);

    QCheckBox* chkAn = nullptr;
    QLineEdit* edtVorlage = nullptr;
    QLabel* lblVorlagefehler = nullptr;
    QLabel* lblHinweis = nullptr;
    QDialogButtonBox* Knoepfe = nullptr;

protected:
    void showEvent(QShowEvent* Ereignis) override;

private:
    // Vorlagefeld nur, wenn an; OK nur mit brauchbarer Vorlage.
    void Nachfuehren();
};
