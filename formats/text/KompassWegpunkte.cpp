// Kompass-Tool-Wegpunkt (*.pos): genau ein Wegpunkt in einer Zeile
//   $GPHOM,00816.5000,E,4907.4060,N,123.5,0,0,0*12
// Länge (DDDMM.MMMM, ohne Vorzeichen), E/W, Breite (DDMM.MMMM), N/S, Höhe in
// Metern mit einer Nachkommastelle, dann immer ",0,0,0*12" – die "12" ist
// keine Prüfsumme. Der Name des Wegpunkts ist der Dateiname ohne Endung.
//
// Lesen: eine "$GPHOM"-Zeile zählt erst mit ihrem "*"; mehrere überschreiben
// einander (die letzte gültige bleibt). NichtLesbar, wenn die letzte Zeile mit
// "*" nicht zu lesen war, UngueltigerWert ohne jede solche Zeile. Ein leeres
// Höhenfeld ist eine unbekannte Höhe; Datum und Zeit kennt das Format nicht.
// Schreiben: eine unbekannte Höhe bleibt ein leeres Feld.
#include "core/Dateien.h"
#include "core/Trackkonvertierung.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"
#include "formats/text/ZeilenLesen.h"

#include <array>
#include <cmath>

namespace {

// Grad aus GradStellen Ziffern Grad und sieben Zeichen Minuten (MM,MMMM).
bool GradMinutenLesen(const std::string& Text, std::size_t GradStellen, double& Grad) {
    if (Text.size() < GradStellen + 7) return false;
    double g, m;
    if (!TextIstZahl(std::string_view(Text).substr(0, GradStellen), g) ||
        !TextIstZahl(std::string_view(Text).substr(GradStellen, 7), m))
        return false;
    Grad = g + m / 60;
    return true;
}

// Grad -> Gradzahl * 100 + Minuten nach Muster, mit Punkt.
std::string GradMinutenText(double Grad, const char* Muster) {
    double Ganz = std::floor(Grad);
    std::string s = ZahlFormatieren(Ganz * 100 + (Grad - Ganz) * 60, Muster);
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::KompassWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte,
                                                   std::int32_t& AnzahlWegpunkte,
                                                   std::int32_t /*WegpunktPlaetze*/,
                                                   std::string Dateiname) const {
    AnzahlWegpunkte = 0;
    ZEILENLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;
    const std::string Name = Utf8ZuWin1252(OhneEndung(DateinameOhneOrdner(Dateiname)));

    Ergebnis Resultat = Ergebnis::UngueltigerWert; // bis eine Zeile mit "*" kommt
    std::array<std::string, 6> Feld;
    std::string_view Zeile;
    while (Datei.Naechste(Zeile)) {
        if (Zeile.substr(0, 7) != "$GPHOM," && Zeile != "$GPHOM") continue;
        std::size_t Stern = Zeile.find('*');
        if (Stern == std::string_view::npos) continue; // ohne "*" nie umgewandelt
        for (auto& f : Feld)
            f.clear();
        std::size_t Nummer = 0;
        for (char c : Zeile.substr(0, Stern)) {
            if (c == ',')
                ++Nummer;
            else if (Nummer >= 1 && Nummer <= 5)
                Feld[Nummer] += c == '.' ? ',' : c;
        }
        double Laenge, Breite, Hoehe = HoeheUnbekannt;
        if (!GradMinutenLesen(Feld[1], 3, Laenge) || !GradMinutenLesen(Feld[3], 2, Breite) ||
            (!Feld[5].empty() && !TextIstZahl(Feld[5], Hoehe))) {
            Resultat = Ergebnis::NichtLesbar;
            continue;
        }
        if (Feld[2] == "W") Laenge = -Laenge;
        if (Feld[4] == "S") Breite = -Breite;
        if (Wegpunkte.empty()) WegpunktAnhaengen(Wegpunkte);
        WEGPUNKTE& w = Wegpunkte[0];
        w.Laengengrad = Laenge;
        w.Breitengrad = Breite;
        w.Hoehe = Hoehe;
        w.Name = Name;
        w.Kommentar.clear();
        w.Beschreibung.clear();
        w.Datum.clear();
        w.Uhrzeit.clear();
        AnzahlWegpunkte = 1;
        Resultat = Ergebnis::Erfolg;
    }
    return Resultat;
}

Ergebnis TRACKKONVERTIERUNG::KompassWegpunkteSchreiben(const WEGPUNKTLISTE& Wegpunkte,
                                                       std::string Zieldatei) const {
    if (Wegpunkte.empty()) return Ergebnis::NichtLesbar;
    const WEGPUNKTE& w = Wegpunkte[0];
    std::string Hoehe = HoeheBekannt(w.Hoehe) ? ZahlZuTextFest(w.Hoehe, 5, 1) : "";
    for (char& c : Hoehe)
        if (c == ',') c = '.';
    std::string Zeile = "$GPHOM," + GradMinutenText(std::fabs(w.Laengengrad), "00000.0000") +
                        (w.Laengengrad >= 0 ? ",E," : ",W,") +
                        GradMinutenText(std::fabs(w.Breitengrad), "0000.0000") +
                        (w.Breitengrad >= 0 ? ",N," : ",S,") + Hoehe + ",0,0,0*12\r\n";
    DATEISCHREIBER Datei;
    if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
    Datei.Schreiben(Zeile);
    return Datei.Schliessen() ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
}
