// Der Bericht der Trackinfo. Die Tabulatoren und Leerzeichen in den Zeilen
// richten die Spalten in einer proportionalen Schrift aus; sie bleiben, wie
// sie sind, auch wo sie in einer festen Schrift schief stehen.
#include "analysis/Trackinfobericht.h"

#include "analysis/Statistik.h"
#include "core/Dateien.h"
#include "core/Segmente.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"

#include <span>

namespace {

std::string ZweiDezimalen(double Wert) {
    return ZahlZuTextFest(Wert, 8, 2);
}

std::string Segmente(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " Segment" : " Segmente");
}

// "Ø 142 1/min, max. 171 1/min": Mittel und Maximum eines Kanals.
std::string Kanaltext(const KANALWERT& w, int Dezimalen, const char* Einheit) {
    return "Ø " + ZahlZuTextFest(w.Mittel(), 8, Dezimalen) + Einheit + ", max. " +
           ZahlZuTextFest(w.Hoechster, 8, Dezimalen) + Einheit;
}

// Je Kanal, den ein Punkt der Tracks kennt, eine Zeile und danach eine
// Leerzeile; ohne Kanäle nichts.
void KanaeleAusgeben(const KANALSTATISTIK& k, const BERICHTZEILE& Zeile) {
    bool Da = false;
    auto Ausgeben = [&](const char* Name, const KANALWERT& w, int Dezimalen, const char* Einheit) {
        if (w.Anzahl == 0) return;
        Zeile(std::string(Name) + "\t\t: " + Kanaltext(w, Dezimalen, Einheit));
        Da = true;
    };
    Ausgeben("Puls           ", k.Puls, 0, " 1/min");
    Ausgeben("Kadenz         ", k.Kadenz, 0, " 1/min");
    Ausgeben("Leistung       ", k.Leistung, 0, " W");
    Ausgeben("Temperatur     ", k.Temperatur, 1, " °C");
    if (Da) Zeile(std::string());
}

} // namespace

bool TrackinfoBerichtAusgeben(const TRACKKONVERTIERUNG& K, const TRACKPUNKTLISTE& Trackpunkte,
                              std::int32_t AnzahlTracks, std::int32_t AnzahlWegpunkte,
                              const std::string& Quelldatei, const std::string& Quellformat,
                              const KARTENSUCHE& Kartensuche, const BERICHTZEILE& Zeile) {
    // Eine Datei nur mit Wegpunkten bekommt ihren Bericht mit 0 Tracks, ein
    // Track ohne Punkte (leere Datei eines Formats mit genau einem Track) auch.
    if (Trackpunkte.empty() && Trackpunkte.Tracktabelle.empty() && AnzahlWegpunkte <= 0)
        return false;
    const std::string Leer;
    const std::int32_t T = AnzahlTracks > 0 ? AnzahlTracks : 0;
    const std::vector<TRACKABSCHNITT> Abschnitte = TrackabschnitteErmitteln(Trackpunkte, T);
    std::int64_t Punkte = 0;
    // Segmente: gezählt und genannt nur, wenn ein Track mehr als eines hat;
    // sonst bleibt der Bericht, wie er ohne Segmente immer war.
    std::size_t AnzahlSegmente = 0, TracksMitPunkten = 0;
    for (std::size_t k = 0; k < Abschnitte.size(); ++k) {
        Punkte += std::int64_t(Abschnitte[k].Anzahl);
        AnzahlSegmente += SegmentAnzahl(Trackpunkte, k, Abschnitte[k]);
        TracksMitPunkten += Abschnitte[k].Anzahl > 0;
    }
    const bool MitSegmenten = AnzahlSegmente > TracksMitPunkten;

    // Die Kartenlage nach dem ersten Punkt. Ohne einen Punkt gibt es keine
    // Lage: Datensatz 0 wäre dann ein leerer oder übriger Datensatz.
    std::vector<std::string> Karten;
    if (T > 0 && Punkte > 0 && Kartensuche)
        Karten = Kartensuche(Trackpunkte[0].Breitengrad, Trackpunkte[0].Laengengrad);

    Zeile("Trackdatei \t\t: " + DateinameOhneOrdner(Quelldatei));
    Zeile("Datentyp \t\t: " + Quellformat);
    Zeile(Leer);
    Zeile("Tracklage \t\t: " + (Karten.empty() ? "---" : Win1252ZuUtf8(Karten[0])));
    for (std::size_t i = 1; i < Karten.size() && i < 4; ++i)
        Zeile(" - noch mögliche \t: " + Win1252ZuUtf8(Karten[i]));
    Zeile(Leer);
    Zeile("Anzahl Tracks \t\t: " + std::to_string(T) + (T < 2 ? " Track" : " Tracks"));
    if (MitSegmenten) Zeile("Anzahl Segmente \t: " + Segmente(AnzahlSegmente));

    if (T >= 2) {
        // Je Track vier Zeilen in einem Puffer, der wiederverwendet wird: bei
        // Millionen Tracks zählt jede Anforderung von Speicher.
        std::string z;
        for (std::size_t k = 0; k < Abschnitte.size(); ++k) {
            const STRECKE s = StreckeRechnen(Trackpunkte, std::span(&Abschnitte[k], 1), k);
            Zeile(Leer);
            z.assign("Track ").append(std::to_string(k + 1)).append(":");
            Zeile(z);
            z.assign("Trackpunkte   \t\t: ")
                .append(std::to_string(Abschnitte[k].Anzahl))
                .append(" Trackpunkte");
            Zeile(z);
            if (MitSegmenten) {
                const std::size_t n = SegmentAnzahl(Trackpunkte, k, Abschnitte[k]);
                if (n > 1) Zeile(z.assign("Segmente      \t\t: ").append(Segmente(n)));
            }
            z.assign("Distanz       \t\t: ").append(StreckeZuText(s.Distanz)).append(" km");
            Zeile(z);
            z.assign("Geschwindigkeit Ø \t: ")
                .append(StreckeZuText(s.Durchschnitt))
                .append(" km/h");
            Zeile(z);
        }
    }

    // Dieselben Abschnitte wie die Statistik aller Tracks (Auswahl 0) sie
    // bildete, ohne die Tracktabelle ein zweites Mal abzulegen.
    const STRECKE Alle = StreckeRechnen(Trackpunkte, Abschnitte, 0);
    const std::string Distanz = StreckeZuText(Alle.Distanz);
    Zeile(Leer);
    if (T < 2) {
        Zeile("Trackpunkte \t\t: " + std::to_string(Punkte) + " Trackpunkte");
    } else {
        Zeile("Trackpunkte insg. \t: " + std::to_string(Punkte) + " Trackpunkte");
        Zeile("Distanz insg. \t\t: " + Distanz + " km");
        Zeile(Leer);
    }
    Zeile("Anzahl Wegpunkte \t: " + std::to_string(AnzahlWegpunkte) +
          (AnzahlWegpunkte == 1 ? " Wegpunkt" : " Wegpunkte"));
    Zeile(Leer);

    std::string Dauer = "---", Start = "---", Ende = "---";
    double Stunden = 0;
    if (T > 0) Dauer = K.DauerErmitteln(Trackpunkte, T, 0, Stunden, Start, Ende);
    Zeile("Gestartet \t\t: " + Start);
    Zeile("Beendet   \t\t: " + Ende);
    Zeile("Dauer     \t\t: " + Dauer);
    // Die Zeit, durch die der Durchschnitt teilt: ohne die Lücken.
    if (MitSegmenten) Zeile("Dauer ohne Lücken \t: " + DauerZuText(Alle.Stunden / 24));
    Zeile(Leer);

    Zeile("Distanz   \t\t: " + Distanz + " km");
    Zeile("Geschwindigkeit Ø \t: " + StreckeZuText(Alle.Durchschnitt) + " km/h");
    Zeile("Geschwindigkeit max. \t: " + StreckeZuText(Alle.Hoechste) + " km/h");
    Zeile("Geschwindigkeit min. \t: " + StreckeZuText(Alle.Niedrigste) + " km/h");
    Zeile(Leer);
    if (T > 0) KanaeleAusgeben(KanaeleRechnen(Trackpunkte, Abschnitte), Zeile);

    // Ohne Trackpunkte gibt es keine Höhen ("---"); Punkte ohne eine bekannte
    // Höhe haben welche, nur kennt sie die Datei nicht.
    double Min = 0, Max = 0, Steigung = 0, Gefaelle = 0, StartHoehe = 0, ZielHoehe = 0;
    const bool Hoehen = T >= 1 && K.HoehenStatistik(Trackpunkte, T, 0, Min, Max, Steigung, Gefaelle,
                                                    StartHoehe, ZielHoehe);
    auto Meter = [Hoehen, Punkte](double Wert) -> std::string {
        if (Hoehen) return ZweiDezimalen(Wert) + " m";
        return Punkte > 0 ? "unbekannt" : "--- m";
    };
    Zeile("Höhe min.      \t\t: " + Meter(Min));
    Zeile("Höhe max.      \t\t: " + Meter(Max));
    Zeile(Leer);
    Zeile("Steigung gesamt  \t: " + Meter(Steigung));
    Zeile("Gefälle gesamt   \t: " + Meter(Gefaelle));
    Zeile(Leer);
    Zeile("Höhe am Start  \t\t: " + Meter(StartHoehe));
    Zeile("Höhe am Ziel   \t\t: " + Meter(ZielHoehe));
    return true;
}

std::vector<std::string>
TrackinfoBerichtErstellen(const TRACKKONVERTIERUNG& K, const TRACKPUNKTLISTE& Trackpunkte,
                          std::int32_t AnzahlTracks, std::int32_t AnzahlWegpunkte,
                          const std::string& Quelldatei, const std::string& Quellformat,
                          const KARTENSUCHE& Kartensuche) {
    std::vector<std::string> z;
    TrackinfoBerichtAusgeben(K, Trackpunkte, AnzahlTracks, AnzahlWegpunkte, Quelldatei, Quellformat,
                             Kartensuche, [&z](const std::string& Zeile) { z.push_back(Zeile); });
    return z;
}
