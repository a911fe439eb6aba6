// Alpenvereinskarten-Track (*.tk): ohne Kopf, ein Punkt je Zeile
//   47.1234567,11.7654321
// Breite, Länge in Grad mit "." als Dezimalpunkt; keine Höhen, Zeiten oder
// Namen (gelesene Punkte haben eine unbekannte Höhe). Ein Track je Datei.
//
// Lesen: Leerzeichen zählen nicht, eine dritte Spalte wird übergangen, leere
// Zeilen werden übersprungen. Ein Wert, der keine Zahl ist, beendet das Laden
// mit dem Umwandlungsfehler; Bereiche werden nicht geprüft. Ein Wert über 255
// Zeichen gibt 2.
// Schreiben: beide Werte mit genau 7 Nachkommastellen (auf 10 gültige Ziffern
// gerundet), Zeilenende CR LF, jeder Track in eine eigene Datei.
#include "core/Dateien.h"
#include "core/Trackkonvertierung.h"
#include "core/Zahlen.h"
#include "formats/text/ZeilenLesen.h"

Ergebnis TRACKKONVERTIERUNG::AlpenvereinLesen(TRACKPUNKTLISTE& Trackpunkte,
                                              std::int32_t& AnzahlTracks,
                                              WEGPUNKTLISTE& /*Wegpunkte*/,
                                              std::int32_t& AnzahlWegpunkte, std::string Dateiname,
                                              VORHANDEN& Vorhanden, std::int32_t& TrackpunktPlaetze,
                                              std::int32_t /*WegpunktPlaetze*/) const {
    Vorhanden = {0, 0, 0};
    AnzahlTracks = 0;
    AnzahlWegpunkte = 0;
    ZEILENLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;

    std::int32_t i = 0;
    std::string Erster, Zweiter;
    std::string_view Zeile;
    while (Datei.Naechste(Zeile)) {
        if (IstLeerzeile(Zeile)) continue;
        Erster.clear();
        Zweiter.clear();
        int Kommas = 0;
        for (char c : Zeile) {
            if (c == ',')
                ++Kommas;
            else if (c == ' ')
                continue;
            else if (Kommas == 0)
                Erster += c == '.' ? ',' : c;
            else if (Kommas == 1)
                Zweiter += c == '.' ? ',' : c;
            if (Erster.size() > 255 || Zweiter.size() > 255) return Ergebnis::KeineDaten;
        }
        if (std::size_t(i) == Trackpunkte.size())
            TrackpunktPlaetze = TrackpunktAnhaengen(Trackpunkte);
        KOORDINATEN& Punkt = Trackpunkte[std::size_t(i)];
        Punkt.Hoehe = HoeheUnbekannt;
        Punkt.Trackname.clear();
        Punkt.Datum.clear();
        Punkt.Uhrzeit.clear();
        Punkt.Breitengrad = TextZuZahl(Erster);
        Punkt.Laengengrad = TextZuZahl(Zweiter);
        ++i;
    }
    AnzahlTracks = 1;
    if (!Trackpunkte.empty()) Trackpunkte[0].AnzahlTrackpunkte = i;
    return i == 0 ? Ergebnis::KeineDaten : Ergebnis::Erfolg;
}

Ergebnis TRACKKONVERTIERUNG::AlpenvereinSchreiben(const TRACKPUNKTLISTE& Trackpunkte,
                                                  std::int32_t AnzahlTracks,
                                                  const WEGPUNKTLISTE& /*Wegpunkte*/,
                                                  std::int32_t /*AnzahlWegpunkte*/,
                                                  std::string& Zieldatei,
                                                  VORHANDEN /*Vorhanden*/) const {
    // Scheitert eine Anlage, hören wir auf: die übrigen Tracks landeten sonst
    // im selben unbeschreibbaren Ordner.
    DATEISCHREIBER Datei;
    std::string Zeile;
    for (const TRACKABSCHNITT& Track : TrackabschnitteErmitteln(Trackpunkte, AnzahlTracks)) {
        if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
        for (std::size_t p = Track.Anfang; p < Track.Anfang + Track.Anzahl; ++p) {
            Zeile = ZahlZuTextFest(Trackpunkte[p].Breitengrad, 10, 7);
            Zeile += ';';
            Zeile += ZahlZuTextFest(Trackpunkte[p].Laengengrad, 10, 7);
            for (char& c : Zeile) // Dezimalkomma -> Punkt, Trenner -> Komma
                c = c == ',' ? '.' : c == ';' ? ',' : c;
            Datei.Schreiben(Zeile);
            Datei.Schreiben("\r\n");
        }
        if (!Datei.Schliessen()) return Ergebnis::NichtLesbar;
    }
    return Ergebnis::Erfolg;
}
