// Glopus-Wegpunkte (*.asc): ohne Kopf, ein Wegpunkt je Zeile
//   8.12346,49.12346,"Parkplatz; am Waldrand"
// Länge, Breite (Grad, "." als Dezimalpunkt, 5 Nachkommastellen), ein Text in
// Anführungszeichen. Keine Namen, Höhen oder Zeiten: der Leser nummeriert
// die Wegpunkte ("Wegpunkt 1", ...) und lässt Höhe, Datum und Zeit
// unbekannt, der Schreiber legt Kommentar und Beschreibung zusammen in den
// Text.
//
// Lesen: ein Komma beendet den Text (es gibt kein Maskieren); je ein
// Anführungszeichen vorn und hinten wird entfernt. Leere Zeilen werden
// übersprungen. Eine Zeile ohne Zahlen gibt keinen Wegpunkt; das Ergebnis ist
// das der letzten Zeile (0 oder 1), 3 ohne jeden Wegpunkt.
#include "core/Dateien.h"
#include "core/Trackkonvertierung.h"
#include "core/Zahlen.h"
#include "formats/text/ZeilenLesen.h"

Ergebnis TRACKKONVERTIERUNG::GlopusWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte,
                                                  std::int32_t& AnzahlWegpunkte,
                                                  std::int32_t WegpunktPlaetze,
                                                  std::string Dateiname) const {
    AnzahlWegpunkte = 0;
    ZEILENLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;

    Ergebnis Resultat = Ergebnis::Erfolg;
    std::int32_t Plaetze = WegpunktPlaetze;
    std::string Laenge, Breite, Text;
    std::string_view Zeile;
    while (Datei.Naechste(Zeile)) {
        if (IstLeerzeile(Zeile)) continue;
        Laenge.clear();
        Breite.clear();
        Text.clear();
        int Feld = 0;
        for (char c : Zeile) {
            if (c == ',')
                ++Feld;
            else if (Feld == 0)
                Laenge += c == '.' ? ',' : c;
            else if (Feld == 1)
                Breite += c == '.' ? ',' : c;
            else if (Feld == 2)
                Text += c;
        }
        if (!Text.empty() && Text.front() == '"') Text.erase(0, 1);
        if (!Text.empty() && Text.back() == '"') Text.pop_back();
        double b, l;
        if (!TextIstZahl(Breite, b) || !TextIstZahl(Laenge, l)) {
            Resultat = Ergebnis::NichtLesbar;
            continue;
        }
        if (AnzahlWegpunkte == Plaetze || std::size_t(AnzahlWegpunkte) >= Wegpunkte.size())
            Plaetze = WegpunktAnhaengen(Wegpunkte);
        WEGPUNKTE& w = Wegpunkte[std::size_t(AnzahlWegpunkte)];
        w.Breitengrad = b;
        w.Laengengrad = l;
        w.Hoehe = HoeheUnbekannt;
        w.Name = "Wegpunkt " + std::to_string(AnzahlWegpunkte + 1);
        w.Kommentar = Text;
        w.Beschreibung.clear();
        w.Datum.clear();
        w.Uhrzeit.clear();
        ++AnzahlWegpunkte;
        Resultat = Ergebnis::Erfolg;
    }
    if (AnzahlWegpunkte == 0) return Ergebnis::UngueltigerWert;
    return Resultat;
}

namespace {
std::string Fest5(double Wert) {
    std::string s = ZahlZuTextFest(Wert, 8, 5);
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}
} // namespace

Ergebnis TRACKKONVERTIERUNG::GlopusWegpunkteSchreiben(const WEGPUNKTLISTE& Wegpunkte,
                                                      std::int32_t AnzahlWegpunkte,
                                                      std::string Zieldatei) const {
    DATEISCHREIBER Datei;
    if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
    std::string Zeile;
    for (std::int32_t i = 0; i < AnzahlWegpunkte && std::size_t(i) < Wegpunkte.size(); ++i) {
        const WEGPUNKTE& w = Wegpunkte[std::size_t(i)];
        Zeile = Fest5(w.Laengengrad) + "," + Fest5(w.Breitengrad) + ",\"";
        if (!w.Kommentar.empty()) {
            Zeile += w.Kommentar;
            if (!w.Beschreibung.empty()) Zeile += "; " + w.Beschreibung;
        } else {
            Zeile += w.Beschreibung;
        }
        Zeile += "\"\r\n";
        Datei.Schreiben(Zeile);
    }
    return Datei.Schliessen() ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
}
