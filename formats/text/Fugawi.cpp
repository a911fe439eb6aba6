// Fugawi-Text (*.txt): ein Punkt je Zeile, Werte durch "," getrennt, "."
// als Dezimalpunkt. Welche Spalte was enthält, legt die Spaltenreihenfolge
// fest (FUGAWI_PARAMETER, Datei FugPara.cfg); Standard ist
//   Breitengrad,Längengrad,Höhe,JJJJMMTT,HHMMSS
// Zeilen mit "#" sind Kommentar, auch wenn das "#" mitten in der Zeile steht
// (die ganze Zeile entfällt). Leere Zeilen werden übersprungen.
//
// Lesen: eine Zeile mit einer Zahl, die keine ist, beendet das Lesen mit 3,
// ein Feld über 255 Zeichen mit 1. Jede Zeile beginnt mit leeren Feldern:
// nichts einer verworfenen Zeile geht in die nächste über. Eine Breite über
// 90° oder Länge über 180° liest der Leser, wie sie dasteht; der Ablauf
// übergeht solche Punkte nach dem Lesen mit einem Hinweis. Eine leere oder
// fehlende Höhe ist unbekannt; Datum und Uhrzeit, die leer sind oder nicht
// die Form JJJJMMTT bzw. HHMMSS haben, bleiben leer. Die Vorhanden-
// Kennzeichen gelten, sobald ein Punkt den Wert hat.
//
// Schreiben: ein Track je Datei, elf Kommentarzeilen, dann immer die fünf
// Standardspalten. Unbekannte Höhe, Datum und Uhrzeit bleiben leere Felder
// (das Format erlaubt sie, und unser Leser liest sie als unbekannt).
#include "core/Dateien.h"
#include "core/DatumZeit.h"
#include "core/Programm.h"
#include "core/Trackkonvertierung.h"
#include "core/Tracksammler.h"
#include "core/Zahlen.h"
#include "formats/text/FugawiParameter.h"
#include "formats/text/Textfelder.h"

#include <array>

namespace {

enum WERT { Breite, Laenge, Hoehe, Datum, Zeit, AnzahlWerte };
constexpr int Keine = -1;

// Spalte jedes Werts nach der Reihenfolge; der letzte Eintrag eines Namens gilt.
std::array<int, AnzahlWerte> SpaltenErmitteln(const std::vector<std::string>& Reihenfolge) {
    std::array<int, AnzahlWerte> Spalte;
    Spalte.fill(Keine);
    for (std::size_t i = 0; i < Reihenfolge.size(); ++i) {
        const std::string& n = Reihenfolge[i];
        int s = int(i);
        if (n == FugawiSpalte::Breitengrad)
            Spalte[Breite] = s;
        else if (n == FugawiSpalte::Laengengrad)
            Spalte[Laenge] = s;
        else if (n == FugawiSpalte::Hoehe)
            Spalte[Hoehe] = s;
        else if (n == FugawiSpalte::Datum)
            Spalte[Datum] = s;
        else if (n == FugawiSpalte::Uhrzeit)
            Spalte[Zeit] = s;
    }
    return Spalte;
}

using WERTE = std::array<std::string, AnzahlWerte>;

// Die Werte einer Zeile nach ihren Spalten (durch Kommas getrennt), mit
// Dezimalkomma; Datum JJJJMMTT wird TT.MM.JJJJ, Zeit HHMMSS wird HH:MM:SS.
void WerteTeilen(std::string_view Zeile, const std::array<int, AnzahlWerte>& Spalte, WERTE& Text) {
    for (auto& t : Text)
        t.clear();
    int Nummer = 0;
    std::size_t Anfang = 0;
    for (std::size_t p = 0; p <= Zeile.size(); ++p) {
        if (p < Zeile.size() && Zeile[p] != ',') continue;
        for (int w = 0; w < AnzahlWerte; ++w)
            if (Spalte[w] == Nummer) Text[w] = PunktZuKomma(Zeile.substr(Anfang, p - Anfang));
        ++Nummer;
        Anfang = p + 1;
    }
}

void DatumZeitUmstellen(WERTE& Text) {
    std::string& d = Text[Datum];
    if (d.size() == 8) d = d.substr(6, 2) + "." + d.substr(4, 2) + "." + d.substr(0, 4);
    std::string& z = Text[Zeit];
    if (z.size() == 6) z = z.substr(0, 2) + ":" + z.substr(2, 2) + ":" + z.substr(4, 2);
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::FugawiLesen(
    TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks, WEGPUNKTLISTE& /*Wegpunkte*/,
    std::int32_t& AnzahlWegpunkte, const std::string& Dateiname, const FUGAWI_PARAMETER& Parameter,
    VORHANDEN& Vorhanden, std::int32_t& TrackpunktPlaetze, std::int32_t /*WegpunktPlaetze*/) const {
    TRACKSAMMLER Sammler(Trackpunkte, AnzahlTracks, TrackpunktPlaetze, Vorhanden);
    AnzahlWegpunkte = 0;
    const auto Spalte = SpaltenErmitteln(Parameter.Reihenfolge);
    if (Parameter.DialogOffen) return Ergebnis::Abgelehnt;
    ZEILENLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;

    WERTE Text;
    std::string_view Zeile;
    while (Datei.Naechste(Zeile)) {
        if (Zeile.find('#') != std::string_view::npos || IstLeerzeile(Zeile)) continue;
        WerteTeilen(Zeile, Spalte, Text);
        for (int w : {Breite, Laenge, Hoehe, Datum})
            if (Text[w].size() > 255) return Ergebnis::NichtLesbar;
        DatumZeitUmstellen(Text);

        KOORDINATEN& Punkt = Sammler.PunktAnhaengen();
        // Den Bereich der Koordinaten prüft der Ablauf nach dem Lesen für
        // alle Formate: eine Zeile mit Breite 95 fällt dort mit Hinweis weg.
        bool Gut = true;
        if (Spalte[Breite] != Keine) Gut = TextIstZahl(Text[Breite], Punkt.Breitengrad);
        if (Gut && Spalte[Laenge] != Keine) Gut = TextIstZahl(Text[Laenge], Punkt.Laengengrad);
        if (Gut && !IstLeerzeile(Text[Hoehe])) Gut = TextIstZahl(Text[Hoehe], Punkt.Hoehe);
        // Nach einer ungültigen Zeile steht das Ergebnis fest (der Aufrufer
        // verwirft die Daten): nicht weiterlesen, damit die Formaterkennung
        // fremde große Dateien schnell abweist.
        if (!Gut) return Ergebnis::UngueltigerWert;
        if (Spalte[Datum] != Keine && DatumTextGueltig(Text[Datum])) Punkt.Datum = Text[Datum];
        if (Spalte[Zeit] != Keine && ZeitTextGueltig(Text[Zeit])) Punkt.Uhrzeit = Text[Zeit];
    }
    Sammler.Abschliessen();
    return Sammler.Punkte() == 0 ? Ergebnis::KeineDaten : Ergebnis::Erfolg;
}

namespace {

std::string MitPunkt(std::string s) {
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

// "TT.MM.JJJJ" -> "JJJJMMTT" aus den Teilen, wie sie dastehen.
std::string DatumKompakt(const std::string& Datum) {
    std::size_t a = Datum.find('.');
    std::size_t b = a == std::string::npos ? a : Datum.find('.', a + 1);
    if (b == std::string::npos) return Datum;
    return Datum.substr(b + 1) + Datum.substr(a + 1, b - a - 1) + Datum.substr(0, a);
}

std::string OhneDoppelpunkte(const std::string& Zeit) {
    std::string s;
    for (char c : Zeit)
        if (c != ':') s += c;
    return s;
}

// Dasselbe für einen Trackpunkt; gepackte Werte aus ihren Zahlen.
void DatumKompaktAnhaengen(std::string& Ziel, const DATUM& Datum) {
    if (!Datum.Gepackt()) {
        Ziel += DatumKompakt(Datum.Text());
        return;
    }
    ZweiZiffernAnhaengen(Ziel, Datum.Jahr() / 100);
    ZweiZiffernAnhaengen(Ziel, Datum.Jahr() % 100);
    ZweiZiffernAnhaengen(Ziel, Datum.Monat());
    ZweiZiffernAnhaengen(Ziel, Datum.Tag());
}
void OhneDoppelpunkteAnhaengen(std::string& Ziel, const UHRZEIT& Zeit) {
    if (!Zeit.Gepackt()) {
        Ziel += OhneDoppelpunkte(Zeit.Text());
        return;
    }
    ZweiZiffernAnhaengen(Ziel, Zeit.Stunde());
    ZweiZiffernAnhaengen(Ziel, Zeit.Minute());
    ZweiZiffernAnhaengen(Ziel, Zeit.Sekunde());
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::FugawiSchreiben(const TRACKPUNKTLISTE& Trackpunkte,
                                             std::int32_t AnzahlTracks,
                                             const WEGPUNKTLISTE& /*Wegpunkte*/,
                                             std::int32_t /*AnzahlWegpunkte*/,
                                             std::string& Zieldatei, VORHANDEN Vorhanden) const {
    const std::string Kopf = std::string("# Jeder Datensatz enth\xE4lt folgende Parameter\r\n"
                                         "#\r\n"
                                         "# Breitengrad in Grad ( negativer Wert ist S\xFC"
                                         "d )\r\n"
                                         "# L\xE4ngengrad in Grad ( negativer Wert ist West )\r\n"
                                         "# H\xF6he in Meter\r\n"
                                         "# Lokales Tagesdatum ( JJJJMMTT )\r\n"
                                         "# Ortszeit (HHMMSS)\r\n"
                                         "#\r\n"
                                         "# Diese Datei wurde mit dem \"Pistrano\" erstellt\r\n"
                                         "# Homepage / Download: ") +
                             Programm::Homepage + "\r\n#\r\n";
    // Scheitert eine Anlage, hören wir auf: die übrigen Tracks landeten sonst
    // im selben unbeschreibbaren Ordner.
    DATEISCHREIBER Datei;
    std::string Zeile;
    for (const TRACKABSCHNITT& Track : TrackabschnitteErmitteln(Trackpunkte, AnzahlTracks)) {
        if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
        Datei.Schreiben(Kopf);
        for (std::size_t p = Track.Anfang; p < Track.Anfang + Track.Anzahl; ++p) {
            const KOORDINATEN& Punkt = Trackpunkte[p];
            Zeile = MitPunkt(ZahlZuTextFest(Punkt.Breitengrad, 10, 7));
            Zeile += ',';
            Zeile += MitPunkt(ZahlZuTextFest(Punkt.Laengengrad, 10, 7));
            Zeile += ',';
            if (Vorhanden.HoeheVorhanden == 1 && HoeheBekannt(Punkt.Hoehe))
                Zeile += MitPunkt(ZahlZuTextFest(Punkt.Hoehe, 5, 1));
            Zeile += ',';
            if (Vorhanden.DatumVorhanden == 1 && !Punkt.Datum.empty())
                DatumKompaktAnhaengen(Zeile, Punkt.Datum);
            Zeile += ',';
            if (Vorhanden.UhrzeitVorhanden == 1 && !Punkt.Uhrzeit.empty())
                OhneDoppelpunkteAnhaengen(Zeile, Punkt.Uhrzeit);
            Zeile += "\r\n";
            Datei.Schreiben(Zeile);
        }
        if (!Datei.Schliessen()) return Ergebnis::NichtLesbar;
    }
    return Ergebnis::Erfolg;
}
