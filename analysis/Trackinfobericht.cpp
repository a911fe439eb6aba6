// Der Bericht der Trackinfo. Die Tabulatoren und Leerzeichen in den Zeilen
// richten die Spalten in einer proportionalen Schrift aus; sie bleiben, wie
// sie sind, auch wo sie in einer festen Schrift schief stehen.
#include "analysis/Trackinfobericht.h"

#include "analysis/Statistik.h"
#include "core/Dateien.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"

namespace {

std::string ZweiDezimalen(double Wert) {
    return ZahlZuTextFest(Wert, 8, 2);
}

} // namespace

std::vector<std::string>
TrackinfoBerichtErstellen(const TRACKKONVERTIERUNG& K, const TRACKPUNKTLISTE& Trackpunkte,
                          std::int32_t AnzahlTracks, std::int32_t AnzahlWegpunkte,
                          const std::string& Quelldatei, const std::string& Quellformat,
                          const KARTENSUCHE& Kartensuche) {
    std::vector<std::string> z;
    // Eine Datei nur mit Wegpunkten bekommt ihren Bericht mit 0 Tracks, ein
    // Track ohne Punkte (leere Datei eines Formats mit genau einem Track) auch.
    if (Trackpunkte.empty() && Trackpunkte.Tracktabelle.empty() && AnzahlWegpunkte <= 0) return z;
    const std::int32_t T = AnzahlTracks > 0 ? AnzahlTracks : 0;
    std::vector<TRACKABSCHNITT> Abschnitte = TrackabschnitteErmitteln(Trackpunkte, T);
    std::int64_t Punkte = 0;
    for (const TRACKABSCHNITT& a : Abschnitte)
        Punkte += std::int64_t(a.Anzahl);

    // Die Kartenlage nach dem ersten Punkt. Ohne einen Punkt gibt es keine
    // Lage: Datensatz 0 wäre dann ein leerer oder übriger Datensatz.
    std::vector<std::string> Karten;
    if (T > 0 && Punkte > 0 && Kartensuche)
        Karten = Kartensuche(Trackpunkte[0].Breitengrad, Trackpunkte[0].Laengengrad);

    z.push_back("Trackdatei \t\t: " + DateinameOhneOrdner(Quelldatei));
    z.push_back("Datentyp \t\t: " + Quellformat);
    z.emplace_back();
    z.push_back("Tracklage \t\t: " + (Karten.empty() ? "---" : Win1252ZuUtf8(Karten[0])));
    for (std::size_t i = 1; i < Karten.size() && i < 4; ++i)
        z.push_back(" - noch mögliche \t: " + Win1252ZuUtf8(Karten[i]));
    z.emplace_back();
    z.push_back("Anzahl Tracks \t\t: " + std::to_string(T) + (T < 2 ? " Track" : " Tracks"));

    std::string Durchschnitt, Hoechste, Niedrigste, Distanz;
    if (T >= 2) {
        for (std::int32_t k = 0; k < T; ++k) {
            // Der Abschnitt ist bekannt: so bleibt der Bericht auch bei
            // vielen Tracks linear.
            StreckeAuswerten(Trackpunkte, {Abschnitte[std::size_t(k)]}, Durchschnitt, Hoechste,
                             Niedrigste, Distanz);
            z.emplace_back();
            z.push_back("Track " + std::to_string(k + 1) + ":");
            z.push_back("Trackpunkte   \t\t: " + std::to_string(Abschnitte[std::size_t(k)].Anzahl) +
                        " Trackpunkte");
            z.push_back("Distanz       \t\t: " + Distanz + " km");
            z.push_back("Geschwindigkeit Ø \t: " + Durchschnitt + " km/h");
        }
    }

    K.StreckenStatistik(Trackpunkte, T, 0, Durchschnitt, Hoechste, Niedrigste, Distanz);
    z.emplace_back();
    if (T < 2) {
        z.push_back("Trackpunkte \t\t: " + std::to_string(Punkte) + " Trackpunkte");
    } else {
        z.push_back("Trackpunkte insg. \t: " + std::to_string(Punkte) + " Trackpunkte");
        z.push_back("Distanz insg. \t\t: " + Distanz + " km");
        z.emplace_back();
    }
    z.push_back("Anzahl Wegpunkte \t: " + std::to_string(AnzahlWegpunkte) +
                (AnzahlWegpunkte == 1 ? " Wegpunkt" : " Wegpunkte"));
    z.emplace_back();

    std::string Dauer = "---", Start = "---", Ende = "---";
    double Stunden = 0;
    if (T > 0) Dauer = K.DauerErmitteln(Trackpunkte, T, 0, Stunden, Start, Ende);
    z.push_back("Gestartet \t\t: " + Start);
    z.push_back("Beendet   \t\t: " + Ende);
    z.push_back("Dauer     \t\t: " + Dauer);
    z.emplace_back();

    z.push_back("Distanz   \t\t: " + Distanz + " km");
    z.push_back("Geschwindigkeit Ø \t: " + Durchschnitt + " km/h");
    z.push_back("Geschwindigkeit max. \t: " + Hoechste + " km/h");
    z.push_back("Geschwindigkeit min. \t: " + Niedrigste + " km/h");
    z.emplace_back();

    // Ohne Trackpunkte gibt es keine Höhen ("---"); Punkte ohne eine bekannte
    // Höhe haben welche, nur kennt sie die Datei nicht.
    double Min = 0, Max = 0, Steigung = 0, Gefaelle = 0, StartHoehe = 0, ZielHoehe = 0;
    const bool Hoehen = T >= 1 && K.HoehenStatistik(Trackpunkte, T, 0, Min, Max, Steigung, Gefaelle,
                                                    StartHoehe, ZielHoehe);
    auto Meter = [Hoehen, Punkte](double Wert) -> std::string {
        if (Hoehen) return ZweiDezimalen(Wert) + " m";
        return Punkte > 0 ? "unbekannt" : "--- m";
    };
    z.push_back("Höhe min.      \t\t: " + Meter(Min));
    z.push_back("Höhe max.      \t\t: " + Meter(Max));
    z.emplace_back();
    z.push_back("Steigung gesamt  \t: " + Meter(Steigung));
    z.push_back("Gefälle gesamt   \t: " + Meter(Gefaelle));
    z.emplace_back();
    z.push_back("Höhe am Start  \t\t: " + Meter(StartHoehe));
    z.push_back("Höhe am Ziel   \t\t: " + Meter(ZielHoehe));
    return z;
}
