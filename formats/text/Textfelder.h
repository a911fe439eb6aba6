// Kleine Hilfen der zeilenweisen Textformate (NMEA, Fugawi, RTK-GPS,
// Alpenvereinskarten, Kompass-Tool- und Glopus-Wegpunkte); das Lesen der
// Zeilen selbst macht der ZEILENLESER.
#pragma once

#include "core/Zeilenleser.h"

#include <string>
#include <string_view>

// Nur Leerzeichen und Tabulatoren (oder gar nichts).
inline bool IstLeerzeile(std::string_view Zeile) {
    return Zeile.find_first_not_of(" \t") == std::string_view::npos;
}

// Text mit Dezimalpunkt -> Text mit Dezimalkomma, wie TextZuZahl ihn liest.
inline std::string PunktZuKomma(std::string_view Text) {
    std::string s(Text);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}
