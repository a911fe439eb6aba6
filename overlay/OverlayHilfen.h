// Was die drei Overlay-Leser teilen: Wachstum der Wegpunktliste nach dem
// Vertrag der Leser und die Regel für Texte mit "WP: " oder "TR: " davor.
#pragma once

#include "core/Trackkonvertierung.h"
#include "core/Zahlen.h"

namespace overlay {

// Wegpunkt i; die private Kopie der Wegpunktplätze wächst wie im Vertrag.
inline WEGPUNKTE& Wegpunktplatz(const TRACKKONVERTIERUNG& K, WEGPUNKTLISTE& Liste, std::size_t i,
                                std::int32_t& Kopie) {
    if (std::int64_t(i) == Kopie) Kopie = K.WegpunktAnhaengen(Liste);
    while (Liste.size() <= i)
        Kopie = K.WegpunktAnhaengen(Liste);
    return Liste[i];
}

// Entfernt "WP: " oder "TR: " am Anfang; wahr, wenn eines davor stand.
inline bool KennungEntfernen(std::string& Text) {
    if (Text.size() >= 4 && (Text.compare(0, 4, "WP: ") == 0 || Text.compare(0, 4, "TR: ") == 0)) {
        Text.erase(0, 4);
        return true;
    }
    return false;
}

// Zahl eines Overlays: "." gilt wie ",". Wirft EKonvertierungsfehler.
inline double OverlayZahl(const TRACKKONVERTIERUNG& K, std::string_view Text) {
    return TextZuZahl(K.ZeichenErsetzen(Text, '.', ','));
}

} // namespace overlay
