// Dialoge nach Drehbuch für die Fenstertests: Antworten und Dateiauswahlen
// werden vorab in Warteschlangen gelegt; alles Gezeigte wird aufgezeichnet.
// Ist keine Antwort vorbereitet, gilt die sichere (Nein, Abbrechen, Ok) und
// ein Dateidialog gilt als abgebrochen.
#pragma once

#include "plattform/Dialoge.h"

#include <deque>

struct SKRIPT_MELDUNG {
    std::string Titel, Text;
    Symbol Art;
    Knoepfe Auswahl;
};

struct SKRIPT_DATEIDIALOG {
    bool Speichern = false;
    DATEIDIALOG Dialog; // wie er vorbereitet war
};

struct SKRIPT_AUSWAHL {
    std::vector<std::string> Dateien;
    int Filterindex = 1;
};

class SKRIPT_DIALOGE : public DIALOGE {
public:
    std::vector<SKRIPT_MELDUNG> Meldungen_;
    std::vector<SKRIPT_DATEIDIALOG> Dateidialoge;
    std::vector<std::string> Erzeugt;
    std::deque<Antwort> Antworten;
    std::deque<SKRIPT_AUSWAHL> Auswahlen;

    Antwort Zeigen(const std::string& Titel, const std::string& Text, Symbol Art,
                   Knoepfe Auswahl) override {
        Meldungen_.push_back({Titel, Text, Art, Auswahl});
        if (Antworten.empty()) return SichereAntwort(Auswahl);
        Antwort a = Antworten.front();
        Antworten.pop_front();
        return a;
    }
    void DateiErzeugt(const std::string& Name) override { Erzeugt.push_back(Name); }
    bool DateiOeffnen(DATEIDIALOG& Dialog, std::vector<std::string>& Dateien) override {
        Dateidialoge.push_back({false, Dialog});
        return Waehlen(Dialog, Dateien);
    }
    bool DateiSpeichern(DATEIDIALOG& Dialog, std::string& Datei) override {
        Dateidialoge.push_back({true, Dialog});
        std::vector<std::string> d;
        if (!Waehlen(Dialog, d) || d.empty()) return false;
        Datei = d.front();
        return true;
    }

private:
    bool Waehlen(DATEIDIALOG& Dialog, std::vector<std::string>& Dateien) {
        if (Auswahlen.empty()) return false;
        SKRIPT_AUSWAHL a = Auswahlen.front();
        Auswahlen.pop_front();
        if (a.Dateien.empty()) return false;
        Dateien = a.Dateien;
        Dialog.Filterindex = a.Filterindex;
        return true;
    }
};
