// Der Konvertierungsablauf, den das Fensterprogramm und pistrano-cli teilen:
// die Daten des Hauptfensters, Leser- und Schreiberverteilung, Format-
// erkennung, Lade- und Speicherschritt und die Auswertung der Befehlszeile.
// Was nur ein Fenster kann (Dialoge, Statusleiste, Timer), erledigt die
// OBERFLAECHE; Meldungen gehen an die Meldungssenke.
#pragma once

#include "ablauf/Formattabellen.h"
#include "core/Trackkonvertierung.h"
#include "formats/text/FugawiParameter.h"
#include "overlay/Karten.h"

#include <optional>
#include <string>
#include <vector>

class OBERFLAECHE {
public:
    virtual ~OBERFLAECHE() = default;
    // Anzeigen nach einem gescheiterten Laden zurücksetzen.
    virtual void AnzeigenZuruecksetzen() {}
    // Anzeigen nach einem gelungenen Laden auffrischen.
    virtual void AnzeigenAktualisieren() {}
    // Das Programm nach der laufenden Operation beenden (Schließ-Timer).
    virtual void ProgrammBeendenVeranlassen() {}
    // Das Hauptfenster schließen, was das Programm beendet.
    virtual void HauptfensterSchliessen() {}
    // Die Trackdaten gelten als gespeichert.
    virtual void AenderungenGespeichert() {}
    // Um das Schreiben der Zieldatei(en) herum (nach dem Speicherdialog).
    virtual void SchreibenBeginnt() {}
    virtual void SchreibenBeendet() {}
    // Speicherdialog: Name und Filterindex (Zielzeile + 1) vorschlagen und
    // wählen lassen; false, wenn abgebrochen.
    virtual bool ZielWaehlen(std::string& /*Dateiname*/, int& /*Filterindex*/) { return false; }
};

// Die Meldung, dass eine Quelldatei nicht zu lesen war (Titel "Pistrano - Fehler").
void LesefehlerMelden(Meldungen& Senke, const std::string& Datei);

// Was nach der Auswertung der Befehlszeile geschieht.
enum class START { FensterLeer, Laden, Beenden };

class ABLAUF {
public:
    ABLAUF(Meldungen& Senke, OBERFLAECHE& Oberflaeche, int SpezialFunktionen);
    // Kartenwahl zeigt auf ein eigenes Mitglied: nicht kopieren.
    ABLAUF(const ABLAUF&) = delete;
    ABLAUF& operator=(const ABLAUF&) = delete;

    // ---- Daten des Hauptfensters ----
    TRACKKONVERTIERUNG Konvertierung;
    TRACKPUNKTLISTE Trackpunkte;
    std::int32_t AnzahlTracks = 0;
    std::int32_t TrackpunktPlaetze = 0;
    WEGPUNKTLISTE Wegpunkte;
    std::int32_t AnzahlWegpunkte = 0;
    std::int32_t WegpunktPlaetze = 0;
    VORHANDEN Vorhanden;
    std::string Quelldatei;
    std::string Zieldatei;
    // Spaltenreihenfolge der Fugawi-Leser (aus FugPara.cfg; der Dialog des
    // Fensterprogramms bearbeitet sie).
    FUGAWI_PARAMETER FugawiParameter;

    // ---- Zustand der Konvertierung ----
    std::vector<QUELL_FORMAT_PARAMETER> Quellformate;
    std::vector<ZIEL_FORMAT_PARAMETER> Zielformate;
    std::string Quellformat;
    std::string Zielformat;
    std::string KommandozeilenDatei;
    int AutomatikModus = 0;
    int StillModus = 0;
    int SpezialFunktionen = 0;
    // Die Kartenwahl des Overlay-Schreibers: das Fenster setzt seinen Dialog
    // ein, pistrano-cli eine VORGABEWAHL aus seinen Optionen. Ohne eigene gilt
    // die Vorgabe des Dialogs (ohne Kartenbezug, "Blau", "3").
    VORGABEWAHL Vorgabewahl;
    KARTENWAHL* Kartenwahl = &Vorgabewahl;
    int SpeichernFilterindex = 0; // Filterindex des Speicherdialogs (Zielzeile + 1)
    // Statt des Vorschlags aus der Quelldatei (nur pistrano-cli -o).
    std::optional<std::string> Zielvorgabe;
    // Ergebnisse des letzten Ladens und Schreibens (leer: kein Schreiben).
    Ergebnis Leseergebnis = Ergebnis::Erfolg;
    std::optional<Ergebnis> Schreibergebnis;

    virtual ~ABLAUF() = default;
    virtual Ergebnis TrackdateiLesen(int Typ);
    Ergebnis TrackdateiSchreiben(int Typ, std::int32_t AnzahlWP);

    // Ladeschritt mit gewähltem Dateinamen und Filterindex (Quellzeile + 1;
    // 0 oder Zeile 0 schaltet die Erkennung ein). Steht eine Datei der
    // Befehlszeile an, gilt sie mit Erkennung. Liefert das Leseergebnis.
    Ergebnis Ladeschritt(const std::string& Dateiname, int Filterindex);
    // Speicherschritt: Ziel vorschlagen/wählen, Endung, Schreiben.
    void Speicherschritt();
    void ZieldateiErzeugen();

    START KommandozeileAuswerten(const std::vector<std::string>& Parameter);

    std::int64_t PunkteGesamt() const;
    void ListenLeeren();

private:
    Ergebnis FormatErkennen(bool Erkennung, std::string Schluesselendung);
    Ergebnis LeserAufrufen(int Typ, bool Erkennung);
    Meldungen& Senke;
    OBERFLAECHE& Oberflaeche;
};
