// Die Streckenstatistik für Abschnitte, die der Aufrufer schon kennt: wer
// jeden Track einzeln auswertet (Bericht der Trackinfo), vermeidet so, die
// Tracktabelle für jeden Track neu zu durchlaufen.
#pragma once

#include "core/Trackkonvertierung.h"

#include <span>
#include <string>

// Die Zahlen der Streckenstatistik, ungerundet: Geschwindigkeiten in km/h,
// Distanz in km (ohne eine Geschwindigkeit 0).
struct STRECKE {
    double Durchschnitt = 0, Hoechste = 0, Niedrigste = 0, Distanz = 0;
};
STRECKE StreckeRechnen(const TRACKPUNKTLISTE& Trackpunkte,
                       std::span<const TRACKABSCHNITT> Abschnitte);

// Wie TRACKKONVERTIERUNG::StreckenStatistik über die gegebenen Abschnitte.
void StreckeAuswerten(const TRACKPUNKTLISTE& Trackpunkte,
                      std::span<const TRACKABSCHNITT> Abschnitte, std::string& Durchschnitt,
                      std::string& Hoechste, std::string& Niedrigste, std::string& Distanz);

// Eine Strecke als Text mit drei Dezimalen, wie die Statistik sie zeigt.
std::string StreckeZuText(double Wert);
