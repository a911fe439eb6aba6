// Das Formatregister: die Quell-, Ziel- und Wegpunktformattabellen. Jede Zeile
// trägt ihre Texte (Dateidialoge, pistrano-cli --formate, Kontextmenü,
// Hilfetexte) und ihre Leser- oder Schreiberoperation; Lesen, Schreiben und
// Erkennung laufen nur über die Zeilen. Die Zeilennummer ist der Filterindex
// der Dateidialoge minus 1.
#pragma once

#include "core/Trackkonvertierung.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Die Listen, die ein Trackleser füllt.
struct TRACKLISTEN {
    TRACKPUNKTLISTE& Trackpunkte;
    std::int32_t& AnzahlTracks;
    WEGPUNKTLISTE& Wegpunkte;
    std::int32_t& AnzahlWegpunkte;
    VORHANDEN& Vorhanden;
    std::int32_t& TrackpunktPlaetze;
    // Vor jedem weiteren Leser derselben Datei: nichts vom vorigen bleibt.
    void Leeren();
};

// Was ein Trackschreiber schreibt.
struct SCHREIBAUFTRAG {
    const TRACKPUNKTLISTE& Trackpunkte;
    std::int32_t AnzahlTracks;
    const WEGPUNKTLISTE& Wegpunkte;
    std::int32_t AnzahlWegpunkte;
    std::string& Zieldatei; // danach der Name der letzten geschriebenen Datei
    VORHANDEN Vorhanden;
    KARTENWAHL& Kartenwahl; // nur Overlay
    int StillModus;         // nur Overlay
};

using TRACKLESER = Ergebnis (*)(const TRACKKONVERTIERUNG&, TRACKLISTEN&, const std::string& Datei,
                                const FUGAWI_PARAMETER&);
using TRACKSCHREIBER = Ergebnis (*)(const TRACKKONVERTIERUNG&, const SCHREIBAUFTRAG&);
using WEGPUNKTLESER = Ergebnis (*)(const TRACKKONVERTIERUNG&, WEGPUNKTLISTE&, std::int32_t& Anzahl,
                                   const std::string& Datei);
using WEGPUNKTSCHREIBER = Ergebnis (*)(const TRACKKONVERTIERUNG&, const WEGPUNKTLISTE&,
                                       std::int32_t Anzahl, const std::string& Ziel);

// Ein Leser einer Quellzeile; die Kennung nennt ihn (auch als Fuzz-Ziel).
struct TEILLESER {
    std::string_view Kennung;
    TRACKLESER Lesen = nullptr;
};

struct QUELL_FORMAT_PARAMETER {
    std::string Bezeichnung;
    std::string Filter;                  // Bezeichnung|Muster|
    std::array<std::string, 6> Endungen; // ".GPX"; freie Plätze leer
    std::int32_t Index = 0;
    std::string Kennung; // "gpx", "ttqv", ...
    // Der Reihe nach, bis einer die Datei nimmt; jeder beginnt mit leeren
    // Listen. Leer in der Zeile der Formaterkennung.
    std::vector<TEILLESER> Leser;
    Ergebnis Lesen(const TRACKKONVERTIERUNG& K, TRACKLISTEN& Listen, const std::string& Datei,
                   const FUGAWI_PARAMETER& Parameter) const;
};

struct ZIEL_FORMAT_PARAMETER {
    std::string Bezeichnung;
    std::string Schalter; // "/GPX"
    std::string Filter;
    std::int32_t MehrereTracks = 0; // 1: mehrere Tracks in einer Datei
    std::int32_t Index = 0;
    TRACKSCHREIBER Schreiben = nullptr;
};

// Wegpunktdateien: die Zeilen des Öffnen- und des Speicherdialogs.
struct WEGPUNKT_QUELLE {
    std::string Bezeichnung;
    std::string Filter; // Bezeichnung|Muster|
    std::string Schalter;
    std::string Kennung;
    std::int32_t Index = 0;
    WEGPUNKTLESER Lesen = nullptr;
};

struct WEGPUNKT_ZIEL {
    std::string Bezeichnung;
    std::string Filter;
    std::string Schalter;
    std::int32_t Index = 0;
    bool JeWegpunkt = false; // eine Datei je Wegpunkt (Kompass-Tool)
    WEGPUNKTSCHREIBER Schreiben = nullptr;
};

// Bezeichnung der Quellzeile 0, die die Formaterkennung auswählt.
inline constexpr std::string_view AlleDateien = "Alle Dateien [ASCII][BINÄR] ( *.* )";

// Die Texte der Overlay-Zeile und ihr binärer Leser hängen von
// SpezialFunktionen ab.
std::vector<QUELL_FORMAT_PARAMETER> QuellformateBauen(int SpezialFunktionen);
std::vector<ZIEL_FORMAT_PARAMETER> ZielformateBauen();
std::vector<WEGPUNKT_QUELLE> WegpunktquellenBauen();
std::vector<WEGPUNKT_ZIEL> WegpunktzieleBauen();

// Die Zeile mit dieser Kennung bzw. diesem Schalter ("/GPX"); nullptr, wenn keine.
const QUELL_FORMAT_PARAMETER* QuellzeileSuchen(const std::vector<QUELL_FORMAT_PARAMETER>& Tabelle,
                                               std::string_view Kennung);
const ZIEL_FORMAT_PARAMETER* ZielzeileSuchen(const std::vector<ZIEL_FORMAT_PARAMETER>& Tabelle,
                                             std::string_view Schalter);

// ".kmz" aus "Google Earth [ASCII] ( *.kmz )": die Zeichen ab dem ersten "*"
// bis vor die nächste ")", ohne Leerzeichen und Klammern, davon die Endung.
std::string ZielEndung(std::string_view Bezeichnung);

// Die Filter aller Zeilen aneinander, wie sie ein Dateidialog bekommt.
std::string DialogfilterQuelle(const std::vector<QUELL_FORMAT_PARAMETER>& Quellformate);
std::string DialogfilterZiel(const std::vector<ZIEL_FORMAT_PARAMETER>& Zielformate);
// Die Filter der Wegpunktdialoge (ohne "|" am Ende).
std::string WegpunktfilterOeffnen();
std::string WegpunktfilterSpeichern();

// Die Dateimuster eines Filters ("*.crs;*.tcx").
std::string FilterMuster(std::string_view Filter);
