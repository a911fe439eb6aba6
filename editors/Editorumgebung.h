// Was die Editoren und die Wegpunktdateien vom Hauptfenster brauchen: die
// Daten des Ablaufs, die Meldungen, die beiden Tabellen, die Änderungsmarke,
// das Wartefenster und die wenigen Befehle des Fensters, die sie auslösen.
// Das Hauptfenster setzt es um; so hängen die Editoren nicht am ganzen
// Fenster, und das Fenster steht über ihnen, nicht neben ihnen.
#pragma once

#include "plattform/Dialoge.h"

#include <cstdint>
#include <string>

class ABLAUF;
class StringGrid;

// Ordner und Filterzeile, mit denen ein Dateidialog zuletzt bestätigt wurde;
// der nächste Dialog beginnt dort.
struct DIALOGSTAND {
    std::string Ordner;
    std::int32_t Filterindex = 0;
};

class EDITORUMGEBUNG {
public:
    virtual ~EDITORUMGEBUNG() = default;

    // ---- Daten und Meldungen ----
    virtual ABLAUF& Ablauf() = 0;
    virtual DIALOGE& Meldungsfenster() = 0;
    virtual StringGrid& Trackpunkttabelle() = 0;
    virtual StringGrid& Wegpunkttabelle() = 0;

    // ---- Zustand des Fensters ----
    // Ungespeicherte Änderungen an den Trackpunkten (fragt beim Schließen).
    virtual void AenderungenOffenSetzen(bool Offen) = 0;
    // Eine Trackdatei wird gerade geladen: Änderungen der Tabelle kommen
    // dann vom Laden, nicht vom Nutzer.
    virtual bool TrackdateiWirdGeladen() const = 0;
    // Ohne sichtbares Fenster (Befehlszeilenweg) bleiben die Tabellen leer.
    virtual bool FensterSichtbar() const = 0;
    virtual bool WegpunktseiteGezeigt() const = 0;
    virtual void WegpunktseiteZeigen() = 0;
    virtual DIALOGSTAND& WegpunktdialogLaden() = 0;
    virtual DIALOGSTAND& WegpunktdialogSpeichern() = 0;

    // ---- Tabellen und Listen abgleichen ----
    // Trackpunkttabelle -> Punktliste; false, wenn ein Wert nicht zu lesen war.
    virtual bool TrackpunkteZurueckschreiben() = 0;
    // Punktliste -> Trackpunkttabelle.
    virtual void TrackpunkttabelleNeuFuellen() = 0;

    // ---- Befehle des Fensters ----
    virtual void TrackdateiSpeichernClick() = 0;
    // Eine Trackdatei über oder unter der markierten Zeile einfügen.
    virtual void TrackdateiEinfuegen(bool Oberhalb) = 0;
    virtual void TrackinfoZeigen() = 0;

    // ---- Warten ----
    // Um jedes Speichern (Punkte: wie viele geschrieben werden; erst ab
    // vielen steht das Wartefenster); danach nennt das Fenster die Dateien.
    virtual void SpeichernBeginnen(std::int64_t Punkte) = 0;
    virtual void SpeichernBeenden() = 0;
    // Um eine lange Arbeit an der Tabelle: Wartefenster, Fenster gesperrt;
    // danach frei und wieder vorn.
    virtual void ArbeitBeginnen() = 0;
    virtual void ArbeitBeenden() = 0;
};
