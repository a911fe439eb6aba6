// Die Streckenstatistik für Abschnitte, die der Aufrufer schon kennt: wer
// jeden Track einzeln auswertet (Bericht der Trackinfo), vermeidet so, die
// Tracktabelle für jeden Track neu zu durchlaufen.
#pragma once

#include "core/Trackkonvertierung.h"

#include <string>
#include <vector>

// Wie TRACKKONVERTIERUNG::StreckenStatistik über die gegebenen Abschnitte.
void StreckeAuswerten(const TRACKPUNKTLISTE& Trackpunkte,
                      const std::vector<TRACKABSCHNITT>& Abschnitte, std::string& Durchschnitt,
                      std::string& Hoechste, std::string& Niedrigste, std::string& Distanz);
