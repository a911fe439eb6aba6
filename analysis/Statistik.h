// Die Streckenstatistik für Abschnitte, die der Aufrufer schon kennt: wer
// jeden Track einzeln auswertet (Bericht der Trackinfo), vermeidet so, die
// Tracktabelle für jeden Track neu zu durchlaufen. Dazu Mittel und Maximum
// der Messkanäle und der Text einer Dauer.
#pragma once

#include "core/Trackkonvertierung.h"

#include <cstddef>
#include <span>
#include <string>

// Die Zahlen der Streckenstatistik, ungerundet: Geschwindigkeiten in km/h,
// Distanz in km (ohne eine Geschwindigkeit 0). Stunden: die Zeit, durch die
// der Durchschnitt teilt, je Segment vom ersten bis zum letzten Punkt mit
// Zeit; Lücken zwischen Segmenten und Tracks zählen nicht.
struct STRECKE {
    double Durchschnitt = 0, Hoechste = 0, Niedrigste = 0, Distanz = 0, Stunden = 0;
};
// Abschnitte sind die Tracks ErsterTrack, ErsterTrack + 1, ... der Liste
// (ihre Segmentgrenzen stehen in der Tracktabelle).
STRECKE StreckeRechnen(const TRACKPUNKTLISTE& Trackpunkte,
                       std::span<const TRACKABSCHNITT> Abschnitte, std::size_t ErsterTrack);

// Wie TRACKKONVERTIERUNG::StreckenStatistik über die gegebenen Abschnitte.
void StreckeAuswerten(const TRACKPUNKTLISTE& Trackpunkte,
                      std::span<const TRACKABSCHNITT> Abschnitte, std::size_t ErsterTrack,
                      std::string& Durchschnitt, std::string& Hoechste, std::string& Niedrigste,
                      std::string& Distanz);

// Eine Strecke als Text mit drei Dezimalen, wie die Statistik sie zeigt.
std::string StreckeZuText(double Wert);

// Eine Dauer in Tagen als Text, auf ganze Sekunden gerundet: "HH:MM:SS",
// "1 Tag und HH:MM:SS", "N Tage und HH:MM:SS"; "---" für weniger als eine
// halbe Sekunde.
std::string DauerZuText(double Tage);

// Mittel und Maximum eines Messkanals über die Punkte mit bekanntem Wert
// (eine 0 ist ein Wert). Anzahl 0: kein Punkt hat einen.
struct KANALWERT {
    std::size_t Anzahl = 0;
    double Summe = 0, Hoechster = 0;
    double Mittel() const { return Anzahl > 0 ? Summe / double(Anzahl) : 0; }
};
struct KANALSTATISTIK {
    KANALWERT Puls, Kadenz, Leistung, Temperatur;
};
// Über die Punkte der Abschnitte; Kanäle ohne Spalte kosten nichts.
KANALSTATISTIK KanaeleRechnen(const TRACKPUNKTLISTE& Trackpunkte,
                              std::span<const TRACKABSCHNITT> Abschnitte);
