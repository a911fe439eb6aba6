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
    // Das Schreiben ist gescheitert oder wurde abgelehnt (Schreibergebnis
    // sagt, was); die Änderungen bleiben ungespeichert.
    virtual void SchreibenGescheitert() {}
    // Um das Schreiben der Zieldatei(en) herum (nach dem Speicherdialog).
    virtual void SchreibenBeginnt() {}
    virtual void SchreibenBeendet() {}
    // Speicherdialog: Name und Filterindex (Zielzeile + 1) vorschlagen und
    // wählen lassen; false, wenn abgebrochen.
    virtual bool ZielWaehlen(std::string& /*Dateiname*/, int& /*Filterindex*/) { return false; }
};

// Die Meldung, dass eine Quelldatei nicht zu lesen war (Titel "Pistrano - Fehler").
void LesefehlerMelden(Meldungen& Senke, const std::string& Datei);

// Prüft eine Quelle vor dem Laden: leer, wenn sie sich lesen lässt, sonst
// der Grund (fehlt, Ordner, Gerät, Pipe oder Socket, nicht zu öffnen). Eine
// Pipe oder ein Gerät wird nie blockierend geöffnet: /dev/zero endet nie, und
// eine Pipe ohne Schreiber hielte das Öffnen an.
std::string QuelldateiPruefen(const std::string& Quelle);

// Warum eine Zieldatei nicht geschrieben wurde, für den Titel "Pistrano -
// Fehler". RestGeloescht: der Schreiber hatte sie angelegt und nach einem
// Schreibfehler wieder entfernt. Der Grund wird am Zielordner nachgesehen.
std::string SchreibfehlerText(const std::string& Zieldatei, bool RestGeloescht);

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
    // Im Automatikmodus höchstens so viele Zieldateien (ein Format mit einem
    // Track je Datei); mehr schreibt nichts und sagt es. 0: ohne Grenze.
    std::int32_t DateienHoechstens = 0;

    virtual ~ABLAUF() = default;
    // Der Leser einer Quellzeile auf Quelldatei (überschreibbar für Tests).
    virtual Ergebnis TrackdateiLesen(const QUELL_FORMAT_PARAMETER& Zeile);
    // Die Zeile mit dieser Kennung ("gpx"); std::out_of_range, wenn keine.
    Ergebnis TrackdateiLesen(std::string_view Kennung);
    // Der Schreiber einer Zielzeile nach Zieldatei.
    Ergebnis TrackdateiSchreiben(const ZIEL_FORMAT_PARAMETER& Zeile, std::int32_t AnzahlWP);
    // Die Zeile mit diesem Schalter ("/GPX"); std::out_of_range, wenn keine.
    Ergebnis TrackdateiSchreiben(std::string_view Schalter, std::int32_t AnzahlWP);
    const QUELL_FORMAT_PARAMETER& Quellzeile(std::string_view Kennung) const;
    const ZIEL_FORMAT_PARAMETER& Zielzeile(std::string_view Schalter) const;
    // Die Listen, die ein Leser füllt.
    TRACKLISTEN Listen();

    // Ladeschritt mit gewähltem Dateinamen und Filterindex (Quellzeile + 1;
    // 0 oder Zeile 0 schaltet die Erkennung ein). Steht eine Datei der
    // Befehlszeile an, gilt sie mit Erkennung. Liefert das Leseergebnis.
    Ergebnis Ladeschritt(const std::string& Dateiname, int Filterindex);
    // Speicherschritt: Ziel vorschlagen/wählen, Endung, Schreiben. true,
    // wenn alles geschrieben ist (nicht nach Abbruch oder Fehler).
    bool Speicherschritt();
    void ZieldateiErzeugen();

    START KommandozeileAuswerten(const std::vector<std::string>& Parameter);

    std::int64_t PunkteGesamt() const;
    void ListenLeeren();

private:
    Ergebnis FormatErkennen(bool Erkennung, std::string Schluesselendung);
    Ergebnis LeserAufrufen(const QUELL_FORMAT_PARAMETER& Zeile, bool Erkennung);
    Meldungen& Senke;
    OBERFLAECHE& Oberflaeche;
};
