// Die beiden Formattabellen: einzige Quelle jeder Formatliste (Dateidialoge,
// pistrano-cli --formate, Kontextmenü, Hilfetexte). Lesertyp = Quellzeile + 1,
// Schreibertyp = Zielzeile + 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct QUELL_FORMAT_PARAMETER {
    std::string Bezeichnung;
    std::string Filter;                  // Bezeichnung|Muster|
    std::array<std::string, 6> Endungen; // ".GPX"; freie Plätze leer
    std::int32_t Index = 0;
};

struct ZIEL_FORMAT_PARAMETER {
    std::string Bezeichnung;
    std::string Schalter; // "/GPX"
    std::string Filter;
    std::int32_t MehrereTracks = 0; // 1: mehrere Tracks in einer Datei
    std::int32_t Index = 0;
};

// Bezeichnung der Quellzeile 0, die die Formaterkennung auswählt.
inline constexpr std::string_view AlleDateien = "Alle Dateien [ASCII][BINÄR] ( *.* )";

// Die Texte der Overlay-Zeile hängen von SpezialFunktionen ab.
std::vector<QUELL_FORMAT_PARAMETER> QuellformateBauen(int SpezialFunktionen);
std::vector<ZIEL_FORMAT_PARAMETER> ZielformateBauen();

// ".kmz" aus "Google Earth [ASCII] ( *.kmz )": die Zeichen ab dem ersten "*"
// bis vor die nächste ")", ohne Leerzeichen und Klammern, davon die Endung.
std::string ZielEndung(std::string_view Bezeichnung);

// Die Filter aller Zeilen aneinander, wie sie ein Dateidialog bekommt.
std::string DialogfilterQuelle(const std::vector<QUELL_FORMAT_PARAMETER>& Quellformate);
std::string DialogfilterZiel(const std::vector<ZIEL_FORMAT_PARAMETER>& Zielformate);

// Die Dateimuster eines Filters ("*.crs;*.tcx").
std::string FilterMuster(std::string_view Filter);
