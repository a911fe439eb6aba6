// Kleine Hilfen der zeilenweisen Textformate (NMEA, Fugawi, RTK-GPS, PCX5,
// G7ToWin, Alpenvereinskarten, Kompass-Tool- und Glopus-Wegpunkte); das Lesen der
// Zeilen selbst macht der ZEILENLESER.
#pragma once

#include "core/Zeilenleser.h"
#include "core/Zeitfelder.h"

#include <cstddef>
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

// Länge des Texts von Datum bzw. Uhrzeit eines Trackpunkts; gepackte Werte
// sind immer TT.MM.JJJJ bzw. HH:MM:SS, ihr Text muss dafür nicht entstehen.
inline std::size_t TextLaenge(const DATUM& d) {
    return d.Gepackt() ? 10 : d.Text().size();
}
inline std::size_t TextLaenge(const UHRZEIT& u) {
    return u.Gepackt() ? 8 : u.Text().size();
}

// Zwei Ziffern einer Zahl 0..99, führende Null inklusive.
inline void ZweiZiffernAnhaengen(std::string& Ziel, int Wert) {
    Ziel += char('0' + Wert / 10);
    Ziel += char('0' + Wert % 10);
}
