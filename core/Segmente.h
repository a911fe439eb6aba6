// Die Segmente eines Tracks als Abschnitte der Punktliste. Eine Lücke
// zwischen zwei Segmenten (eine Pause, ein Tunnel, das Gerät war aus) ist
// keine Strecke: Auswertung und Karte verbinden die Segmente nie, so wie sie
// auch zwei Tracks nie verbinden. Die Schreiber teilen ihre Tracks nach
// derselben Regel.
#pragma once

#include "core/Trackkonvertierung.h"

#include <cstddef>
#include <cstdint>

// Ruft f(TRACKABSCHNITT) für jedes Segment des Tracks Track, der in der Liste
// den Abschnitt a einnimmt, in Listenreihenfolge; ein Track ohne
// Segmentgrenzen ist ein Segment (f(a)). Grenzen, die nicht aufsteigend oder
// nicht innerhalb des (auf das Listenende begrenzten) Abschnitts liegen,
// zählen nicht: so entsteht nie ein leeres Segment.
template <class F>
void SegmenteDurchlaufen(const TRACKPUNKTLISTE& Liste, std::size_t Track, const TRACKABSCHNITT& a,
                         F&& f) {
    // Unter zwei Punkten gibt es keine Grenze: die Tabelle bleibt ungelesen.
    if (a.Anzahl >= 2 && Track < Liste.Tracktabelle.size()) {
        std::size_t Anfang = 0;
        for (const std::int32_t s : Liste.Tracktabelle[Track].Segmentanfaenge) {
            if (s <= 0 || std::size_t(s) <= Anfang || std::size_t(s) >= a.Anzahl) continue;
            f(TRACKABSCHNITT{a.Anfang + Anfang, std::size_t(s) - Anfang});
            Anfang = std::size_t(s);
        }
        f(TRACKABSCHNITT{a.Anfang + Anfang, a.Anzahl - Anfang});
        return;
    }
    f(a);
}

// Die Zahl der Segmente, die SegmenteDurchlaufen liefert; 0 ohne Punkte.
inline std::size_t SegmentAnzahl(const TRACKPUNKTLISTE& Liste, std::size_t Track,
                                 const TRACKABSCHNITT& a) {
    if (a.Anzahl == 0) return 0;
    std::size_t n = 0;
    SegmenteDurchlaufen(Liste, Track, a, [&n](const TRACKABSCHNITT&) { ++n; });
    return n;
}
