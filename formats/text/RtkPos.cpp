// RTK-GPS-Positionsdatei (*.pos) einer Nachbearbeitung (nur lesen): Kopf-
// zeilen mit "%", dann eine Lösung je Zeile, Spalten durch Folgen von
// Leerzeichen getrennt:
//   2013/05/12 10:20:30.000   47.123456789   11.123456789   523.1234   1 ...
//   Datum      Uhrzeit        Breite         Länge          Höhe      (Rest egal)
// Die Spalten werden gezählt, nicht nach Position gelesen: Längen mit drei
// Vorkommastellen, negative Werte und Höhen jeder Breite stören nicht.
// Eine Zeile, deren Zahlen keine sind oder deren Breite über 90° bzw. Länge
// über 180° liegt, beendet das Lesen mit 3; fehlt die Höhenspalte, ist die
// Höhe unbekannt. Ein Datum, das nicht JJJJ/MM/TT ist (etwa die GPS-Woche),
// und eine ungültige Uhrzeit bleiben leer. Die Vorhanden-Kennzeichen gelten,
// sobald ein Punkt den Wert hat.
#include "core/DatumZeit.h"
#include "core/Trackkonvertierung.h"
#include "core/Zahlen.h"
#include "formats/text/ZeilenLesen.h"

#include <array>

namespace {
enum SPALTE { Datum, Zeit, Breite, Laenge, Hoehe, AnzahlSpalten };
}

int TRACKKONVERTIERUNG::RtkPosLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                                    WEGPUNKTLISTE& /*Wegpunkte*/, std::int32_t& AnzahlWegpunkte,
                                    std::string Dateiname, const FUGAWI_PARAMETER& /*Parameter*/,
                                    VORHANDEN& Vorhanden, std::int32_t& TrackpunktPlaetze,
                                    std::int32_t /*WegpunktPlaetze*/) const {
    Vorhanden = {};
    AnzahlTracks = 0;
    AnzahlWegpunkte = 0;
    ZEILENLESER Datei(Dateiname);

    std::int32_t i = 0;
    std::array<std::string_view, AnzahlSpalten> Feld;
    std::string_view Zeile;
    while (Datei.Naechste(Zeile)) {
        if (Zeile.find('%') != std::string_view::npos || IstLeerzeile(Zeile)) continue;
        Feld.fill({});
        std::size_t n = 0;
        for (std::size_t p = 0; p < Zeile.size() && n < AnzahlSpalten;) {
            if (Zeile[p] == ' ') {
                ++p;
                continue;
            }
            std::size_t Ende = Zeile.find(' ', p);
            if (Ende == std::string_view::npos) Ende = Zeile.size();
            Feld[n++] = Zeile.substr(p, Ende - p);
            p = Ende;
        }
        if (Feld[Breite].size() > 255 || Feld[Laenge].size() > 255 || Feld[Hoehe].size() > 255 ||
            Feld[Datum].size() > 255)
            return Ergebnis::NichtLesbar;

        std::string d(Feld[Datum]);
        if (d.size() == 10) d = d.substr(8, 2) + "." + d.substr(5, 2) + "." + d.substr(0, 4);
        // Die ersten acht Zeichen außer ".": 10:20:30.000 -> 10:20:30.
        std::string z;
        for (char c : Feld[Zeit])
            if (c != '.' && z.size() < 8) z += c;

        if (std::size_t(i) == Trackpunkte.size())
            TrackpunktPlaetze = TrackpunktAnhaengen(Trackpunkte);
        KOORDINATEN& Punkt = Trackpunkte[std::size_t(i)];
        Punkt.Laengengrad = Punkt.Breitengrad = 0;
        Punkt.Hoehe = HoeheUnbekannt;
        Punkt.Trackname.clear();
        Punkt.Datum.clear();
        Punkt.Uhrzeit.clear();
        bool Gut = TextIstZahl(PunktZuKomma(Feld[Breite]), Punkt.Breitengrad) &&
                   Punkt.Breitengrad <= 90 && Punkt.Breitengrad >= -90 &&
                   TextIstZahl(PunktZuKomma(Feld[Laenge]), Punkt.Laengengrad) &&
                   Punkt.Laengengrad <= 180 && Punkt.Laengengrad >= -180 &&
                   (Feld[Hoehe].empty() || TextIstZahl(PunktZuKomma(Feld[Hoehe]), Punkt.Hoehe));
        // Nach einer ungültigen Zeile steht das Ergebnis fest: nicht
        // weiterlesen, damit die Formaterkennung fremde Dateien schnell abweist.
        if (!Gut) return Ergebnis::UngueltigerWert;
        if (DatumTextGueltig(d)) Punkt.Datum = d;
        if (ZeitTextGueltig(z)) Punkt.Uhrzeit = z;
        if (HoeheBekannt(Punkt.Hoehe)) Vorhanden.HoeheVorhanden = 1;
        if (!Punkt.Datum.empty()) Vorhanden.DatumVorhanden = 1;
        if (!Punkt.Uhrzeit.empty()) Vorhanden.UhrzeitVorhanden = 1;
        ++i;
    }
    if (Datei.Bytes() == 0) return Ergebnis::NichtLesbar; // nicht lesbar oder leer
    if (i == 0) return Ergebnis::KeineDaten;
    AnzahlTracks = 1;
    Trackpunkte[0].AnzahlTrackpunkte = i;
    return Ergebnis::Erfolg;
}
