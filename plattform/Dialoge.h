// Meldungsfenster und Dateidialoge hinter einer Schnittstelle: das Programm
// zeigt Qt-Fenster (QT_DIALOGE), die Fenstertests beantworten sie nach
// Drehbuch (SKRIPT_DIALOGE). Alle Texte und Dateinamen sind UTF-8.
#pragma once

#include "core/Meldungen.h"

#include <string>
#include <vector>

struct DATEIDIALOG {
    std::string Titel;
    // Filterliste wie in den Formattabellen: "Text|Muster|Text|Muster|",
    // mehrere Muster durch ";" getrennt.
    std::string Filter;
    std::string Ordner;    // Startordner; leer: der übliche des Systems
    std::string Dateiname; // Vorschlag
    int Filterindex = 0;   // ab 1; 0 wählt den ersten Filter
    bool MehrereDateien = false;
};

class DIALOGE : public Meldungen {
public:
    // Dateien wählen lassen; Dialog.Filterindex enthält danach den gewählten
    // Filter. false, wenn abgebrochen.
    virtual bool DateiOeffnen(DATEIDIALOG& Dialog, std::vector<std::string>& Dateien) = 0;
    virtual bool DateiSpeichern(DATEIDIALOG& Dialog, std::string& Datei) = 0;
};
