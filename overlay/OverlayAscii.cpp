// ASCII-Overlay des GeoGrid-Viewers (*.ovl): Windows-1252-Text wie eine
// INI-Datei. Jedes Symbol ist ein Abschnitt "[Symbol n]"; "Typ=3" ist eine
// Linie (ein Track) mit "Punkte=k" und den Paaren "XKoord<i>="/"YKoord<i>="
// (Länge/Breite in Grad, i ab 0), "Typ=2" ein Text (ein Wegpunkt) mit
// "XKoord=", "YKoord=" und "Text=". Danach "[Overlay]" mit "Symbols=" (Zahl
// aller Symbole) und "[MapLage]" mit dem Kartennamen und der Mitte.
//
// Eigenheiten beim Lesen: Schlüssel gelten nur am Zeilenanfang und unterscheiden
// Groß- und Kleinschreibung; CR und LF beenden je eine Zeile; eine Zeile über
// 1000 Zeichen macht die Datei ungültig (die Kette versucht dann den XML-
// Leser). Gelesen wird in zwei Durchgängen: erst die Symbolzahl und die Zahl
// der Linien, dann die Daten. Punkte einer Linie müssen in Indexfolge stehen;
// eine Linie ohne "Punkte=" hat einen Punkt, eine ohne Punkte zählt nicht
// als Track. Texte mit "WP: " oder "TR: " davor werden am ersten Komma in
// Name und Kommentar geteilt. Höhen, Daten und Zeiten kennt das Format
// nicht: sie bleiben unbekannt.
//
// Geschrieben wird mit CR LF: alle Linien, dann je ein Textsymbol "TR: Name"
// für benannte Tracks, dann die Wegpunkte als "WP: Name, Kommentar",
// schließlich "[Overlay]" und "[MapLage]". Koordinaten mit 8 Nachkommastellen
// und ".", auf 10 gültige Ziffern gerundet; Höhen und Zeiten fallen weg.
// Zeilenumbrüche in Texten werden Leerzeichen, zu lange Texte auf 1000
// Zeichen je Zeile gekürzt.
#include "core/Dateien.h"
#include "core/Tracksammler.h"
#include "core/Zahlen.h"
#include "core/Zeilenleser.h"
#include "overlay/Karten.h"
#include "overlay/OverlayHilfen.h"

#include <charconv>
#include <string_view>
#include <vector>

using namespace overlay;

namespace {

constexpr std::size_t Zeilenhoechstlaenge = 1000;

// Zeilen eines Overlays; eine Zeile über Zeilenhoechstlaenge macht die Datei
// ungültig (dann endet das Lesen, ZuLang() ist wahr).
class OVLZEILEN : public ZEILENLESER {
public:
    explicit OVLZEILEN(const std::string& Name) : ZEILENLESER(Name, Optionen()) {}
    // Liest die nächste Zeile nach Text; false am Ende oder bei zu langer Zeile.
    bool Weiter() { return Naechste(Text); }
    // Der Wert hinter Schluessel, wenn die Zeile damit beginnt.
    bool Wert(std::string_view Schluessel, std::string_view& Wert) const {
        if (!Text.starts_with(Schluessel)) return false;
        Wert = Text.substr(Schluessel.size());
        return true;
    }
    bool Beginnt(std::string_view Schluessel) const { return Text.starts_with(Schluessel); }
    std::string_view Text;

private:
    static ZEILENOPTIONEN Optionen() {
        ZEILENOPTIONEN o;
        o.Grenze = Zeilenhoechstlaenge;
        o.UeberlangMelden = true;
        return o;
    }
};

// Erster Durchgang: die Symbolzahl hinter "[Overlay]"/"Symbols=" (0, wenn es
// sie nicht gibt oder sie keine Zahl ist) und die Linien ab dem ersten
// "[Symbol ". Liefert false bei einer zu langen Zeile.
bool Zaehlen(const std::string& Name, std::int32_t& Symbole, std::int32_t& Linien) {
    Symbole = 0;
    Linien = 0;
    OVLZEILEN z(Name);
    bool ImOverlay = false, SymbolzahlDa = false, ImSymbol = false;
    std::string_view Wert;
    while (z.Weiter()) {
        if (!SymbolzahlDa) {
            if (!ImOverlay) {
                ImOverlay = z.Beginnt("[Overlay]");
            } else if (z.Wert("Symbols=", Wert)) {
                if (!TextIstGanzzahl(Wert, Symbole)) Symbole = 0;
                SymbolzahlDa = true;
            }
        }
        if (!ImSymbol)
            ImSymbol = z.Beginnt("[Symbol ");
        else if (z.Beginnt("Typ=3"))
            ++Linien;
    }
    if (z.ZuLang()) return false;
    if (Symbole <= 0) Linien = 0;
    return true;
}

// Zweiter Durchgang: die Symbole. Linien gehen in den Sammler, Texte in
// die Wegpunkte; eine Methode je Symbolart.
class OVLASCIILESER {
public:
    OVLASCIILESER(const TRACKKONVERTIERUNG& K, TRACKSAMMLER& Sammler, WEGPUNKTLISTE& Wegpunkte,
                  std::int32_t WegpunktPlaetze, std::int32_t Symbole)
        : K(K), Sammler(Sammler), Wegpunkte(Wegpunkte), WPKopie(WegpunktPlaetze), Symbole(Symbole) {
    }

    std::int32_t WP = 0;

    // Liest bis zum Ende oder bis alle Symbole durch sind; false bei einer
    // zu langen Zeile.
    bool Lesen(OVLZEILEN& z) {
        while (z.Weiter()) {
            if (z.Beginnt("[Symbol ")) {
                Art = Keins;
                XDa = YDa = TXDa = TYDa = TextDa = false;
            } else if (z.Beginnt("Typ=2")) {
                Art = Text;
            } else if (z.Beginnt("Typ=3")) {
                Art = Linie;
                Sammler.TrackBeginnen(); // eine ohne Punkte überlässt ihm ihren Platz
            } else if (Art == Text) {
                TextZeile(z);
            } else if (Art == Linie && LinienZeile(z)) {
                return true;
            }
        }
        return !z.ZuLang();
    }

private:
    void TextZeile(const OVLZEILEN& z) {
        std::string_view Wert;
        if (z.Wert("XKoord=", Wert)) {
            TX = OverlayZahl(K, Wert);
            TXDa = true;
        } else if (z.Wert("YKoord=", Wert)) {
            TY = OverlayZahl(K, Wert);
            TYDa = true;
        } else if (z.Wert("Text=", Wert)) {
            SymbolText.assign(Wert);
            TextDa = !SymbolText.empty();
        }
        if (!TXDa || !TYDa || !TextDa) return;
        WEGPUNKTE& w = Wegpunktplatz(K, Wegpunkte, std::size_t(WP++), WPKopie);
        w = WEGPUNKTE{};
        w.Laengengrad = TX;
        w.Breitengrad = TY;
        if (KennungEntfernen(SymbolText)) {
            std::size_t Komma = SymbolText.find(',');
            w.Name = SymbolText.substr(0, Komma);
            if (Komma == std::string::npos) {
                w.Kommentar = w.Name;
            } else {
                std::size_t a = SymbolText.find_first_not_of(", ", Komma);
                if (a != std::string::npos) w.Kommentar = SymbolText.substr(a);
            }
        } else {
            w.Kommentar = SymbolText;
        }
        TXDa = TYDa = TextDa = false;
    }

    // true, wenn nach dieser Zeile alle Symbole durch sind.
    bool LinienZeile(const OVLZEILEN& z) {
        std::string_view Wert;
        if (!PunkteGelesen && z.Wert("Punkte=", Wert)) {
            Soll = TextZuGanzzahl(Wert);
            PunkteGelesen = true;
            return LinieFertig();
        }
        if (z.Wert(XSchluessel, Wert)) {
            X = OverlayZahl(K, Wert);
            XDa = true;
        } else if (z.Wert(YSchluessel, Wert)) {
            Y = OverlayZahl(K, Wert);
            YDa = true;
        }
        if (!XDa || !YDa) return false;
        KOORDINATEN& p = Sammler.PunktAnhaengen();
        p.Laengengrad = X;
        p.Breitengrad = Y;
        ++Index;
        XDa = YDa = false;
        XSchluessel = "XKoord" + std::to_string(Index) + "=";
        YSchluessel = "YKoord" + std::to_string(Index) + "=";
        return LinieFertig();
    }

    // Nach einer vollständigen Linie beginnt ein neuer Durchgang, höchstens
    // so oft, wie es Symbole gibt; true, wenn keiner mehr bleibt.
    bool LinieFertig() {
        if (Index < Soll) return false;
        Soll = 1;
        Index = 0;
        PunkteGelesen = false;
        XSchluessel = "XKoord0=";
        YSchluessel = "YKoord0=";
        return ++Durchgang > Symbole;
    }

    const TRACKKONVERTIERUNG& K;
    TRACKSAMMLER& Sammler;
    WEGPUNKTLISTE& Wegpunkte;
    std::int32_t WPKopie;
    const std::int32_t Symbole;
    enum { Keins, Text, Linie } Art = Keins;
    // Die laufende Linie; eine ohne "Punkte=" hat einen Punkt.
    std::int32_t Durchgang = 1, Soll = 1, Index = 0;
    bool PunkteGelesen = false, XDa = false, YDa = false;
    double X = 0, Y = 0;
    std::string XSchluessel = "XKoord0=", YSchluessel = "YKoord0=";
    // Das laufende Textsymbol.
    bool TXDa = false, TYDa = false, TextDa = false;
    double TX = 0, TY = 0;
    std::string SymbolText;
};

} // namespace

Ergebnis TRACKKONVERTIERUNG::OverlayAsciiLesen(TRACKPUNKTLISTE& Trackpunkte,
                                               std::int32_t& AnzahlTracks, WEGPUNKTLISTE& Wegpunkte,
                                               std::int32_t& AnzahlWegpunkte,
                                               const std::string& Dateiname, VORHANDEN& Vorhanden,
                                               std::int32_t& TrackpunktPlaetze,
                                               std::int32_t WegpunktPlaetze) const {
    TRACKSAMMLER Sammler(Trackpunkte, AnzahlTracks, TrackpunktPlaetze, Vorhanden);
    AnzahlWegpunkte = 0;
    if (Dateiname.empty()) return Ergebnis::KeineDaten;
    OVLZEILEN z(Dateiname);
    if (!z.Offen()) return Ergebnis::NichtLesbar;

    std::int32_t Symbole, Linien;
    if (!Zaehlen(Dateiname, Symbole, Linien)) return Ergebnis::KeineDaten;
    if (Linien == 0) return Ergebnis::NichtLesbar;
    // Weniger Symbole als Linien: die Datei widerspricht sich.
    if (Symbole < Linien) return Ergebnis::KeineDaten;

    OVLASCIILESER Leser(*this, Sammler, Wegpunkte, WegpunktPlaetze, Symbole);
    if (!Leser.Lesen(z)) return Ergebnis::KeineDaten;
    Sammler.Abschliessen();
    AnzahlWegpunkte = Leser.WP;
    return Ergebnis::Erfolg;
}

// ---- Schreiben ----

namespace {

// Koordinate mit genau 8 Nachkommastellen und ".", auf 10 Ziffern gerundet.
std::string Koordinate(double Wert) {
    std::string s;
    ZahlZuTextFestAnhaengen(s, Wert, 10, 8, '.');
    return s;
}

// Liniendicke "1" bis "16" (wie sie die Auswahl zeigt); sonst 0.
int DickeAusText(const std::string& Text) {
    std::int32_t n;
    if (!TextIstGanzzahl(Text, n) || n < 1 || n > 16) return 0;
    return n;
}

class OVLTEXT {
public:
    explicit OVLTEXT(DATEISCHREIBER& Datei) : Datei(Datei) {}
    void Zeile(std::string_view a, std::string_view b = {}) {
        Datei.Schreiben(a);
        Datei.Schreiben(b);
        Datei.Schreiben("\r\n");
    }
    void Zeile(std::string_view a, long long Zahl) { Zeile(a, std::to_string(Zahl)); }

private:
    DATEISCHREIBER& Datei;
};

// Ein Text wird genau eine Zeile: Zeilenumbrüche würden fremde Schlüssel in
// die Datei bringen, und eine Zeile über 1000 Zeichen liest kein Leser mehr.
std::string Einzeilig(std::string Text, std::size_t Schluessellaenge) {
    for (char& c : Text)
        if (c == '\r' || c == '\n') c = ' ';
    if (Text.size() + Schluessellaenge > Zeilenhoechstlaenge)
        Text.resize(Zeilenhoechstlaenge - Schluessellaenge);
    return Text;
}

void Textsymbol(OVLTEXT& t, std::int32_t Nummer, int Farbe, int Dicke, double X, double Y,
                const std::string& Text) {
    t.Zeile("[Symbol ", std::to_string(Nummer) + "]");
    t.Zeile("Typ=2");
    t.Zeile("Group=1");
    t.Zeile("Col=", Farbe);
    t.Zeile("Area=2");
    t.Zeile("Zoom=1");
    t.Zeile("Size=", Dicke + 115);
    t.Zeile("Font=1");
    t.Zeile("Dir=100");
    t.Zeile("XKoord=", Koordinate(X));
    t.Zeile("YKoord=", Koordinate(Y));
    t.Zeile("Text=", Einzeilig(Text, 5));
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::OverlaySchreiben(const TRACKPUNKTLISTE& Trackpunkte,
                                              std::int32_t AnzahlTracks,
                                              const WEGPUNKTLISTE& Wegpunkte,
                                              std::int32_t AnzahlWegpunkte, std::string& Zieldatei,
                                              VORHANDEN /*Vorhanden*/, KARTENWAHL& Kartenwahl,
                                              int StillModus) const {
    Kartenwahl.Ergebnis = KARTENWAHL::ERGEBNIS::Ausstehend;
    if (Zieldatei.empty()) return Ergebnis::Erfolg;
    if (StillModus == 1) {
        Kartenwahl.Ergebnis = KARTENWAHL::ERGEBNIS::Ok;
        Kartenwahl.Kartenname.clear();
    } else {
        Kartenwahl.Zeigen(DateinameOhneOrdner(Zieldatei));
        while (Kartenwahl.Warten() == KARTENWAHL::ERGEBNIS::Ausstehend) {
        }
    }
    if (Kartenwahl.Ergebnis != KARTENWAHL::ERGEBNIS::Ok) return Ergebnis::Abgelehnt;
    // Eine ungültige Dicke fiele erst mitten im Schreiben auf und hinterließe
    // ein halbes Overlay: vorher ablehnen.
    int Dicke = DickeAusText(Kartenwahl.Liniendicke);
    if (Dicke == 0) return Ergebnis::NichtLesbar;
    int Farbe = Kartenwahl.Farbposition + 1;

    DATEISCHREIBER Datei;
    if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
    OVLTEXT t(Datei);
    std::vector<TRACKABSCHNITT> Tracks = TrackabschnitteErmitteln(Trackpunkte, AnzahlTracks);
    std::int32_t Nummer = 0;
    double MitteX = 0, MitteY = 0;
    std::string Punktzeilen; // beide Zeilen eines Punkts, ohne Zwischentexte gebaut
    for (const TRACKABSCHNITT& Track : Tracks) {
        t.Zeile("[Symbol ", std::to_string(++Nummer) + "]");
        t.Zeile("Typ=3");
        t.Zeile("Group=1");
        t.Zeile("Col=", Farbe);
        t.Zeile("Zoom=1");
        t.Zeile("Size=", Dicke + 100);
        t.Zeile("Art=1");
        t.Zeile("Punkte=", (long long)Track.Anzahl);
        for (std::size_t k = 0; k < Track.Anzahl; ++k) {
            const KOORDINATEN& p = Trackpunkte[Track.Anfang + k];
            char Index[24];
            std::string_view i(
                Index, std::size_t(std::to_chars(Index, Index + sizeof Index, k).ptr - Index));
            Punktzeilen.assign("XKoord");
            Punktzeilen.append(i);
            Punktzeilen += '=';
            ZahlZuTextFestAnhaengen(Punktzeilen, p.Laengengrad, 10, 8, '.');
            Punktzeilen.append("\r\nYKoord");
            Punktzeilen.append(i);
            Punktzeilen += '=';
            ZahlZuTextFestAnhaengen(Punktzeilen, p.Breitengrad, 10, 8, '.');
            Punktzeilen.append("\r\n");
            Datei.Schreiben(Punktzeilen);
        }
        if (Nummer == 1 && Track.Anzahl > 0) {
            MitteX = Trackpunkte[Track.Anfang].Laengengrad;
            MitteY = Trackpunkte[Track.Anfang].Breitengrad;
        }
    }
    for (std::size_t k = 0; k < Tracks.size(); ++k) {
        const TRACKABSCHNITT& Track = Tracks[k];
        const std::string& Name = Trackpunkte.Trackname(k);
        if (Track.Anzahl == 0 || Name.empty()) continue;
        const KOORDINATEN& p = Trackpunkte[Track.Anfang];
        Textsymbol(t, ++Nummer, 1, Dicke, p.Laengengrad, p.Breitengrad, "TR: " + Name);
    }
    std::size_t W = AnzahlWegpunkte > 0
                        ? std::min<std::size_t>(std::size_t(AnzahlWegpunkte), Wegpunkte.size())
                        : 0;
    for (std::size_t k = 0; k < W; ++k) {
        const WEGPUNKTE& w = Wegpunkte[k];
        std::string Text = "WP: " + w.Name;
        if (!w.Name.empty() && !w.Kommentar.empty())
            Text += ", " + w.Kommentar;
        else if (w.Name.empty())
            Text += w.Kommentar;
        Textsymbol(t, ++Nummer, 3, Dicke, w.Laengengrad, w.Breitengrad, Text);
    }
    t.Zeile("[Overlay]");
    t.Zeile("Symbols=", Nummer);
    t.Zeile("[MapLage]");
    t.Zeile("MapName=", Einzeilig(Kartenwahl.Kartenname, 8));
    t.Zeile("DimmFC=100");
    t.Zeile("ZoomFC=100");
    t.Zeile("CenterLat=", Koordinate(MitteY));
    t.Zeile("CenterLong=", Koordinate(MitteX));
    t.Zeile("RefOn=0");
    return Datei.Schliessen() ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
}
