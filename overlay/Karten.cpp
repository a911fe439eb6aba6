// Kartenliste "mapname.dll" und Kartengrenzen "MapZones.dll": Textdateien
// (Windows-1252) trotz der Endung, eine Zeile je Eintrag, Felder durch "|"
// getrennt:
//   mapname.dll   Kartenname|Bezeichnung
//   MapZones.dll  Kartenname|Nord|Süd|Ost|West   (Grad, "." oder ",")
// Eine Zeile endet am CR; LF wird überall übergangen, die letzte Zeile zählt
// also nur mit CR. "#" beginnt einen Kommentar bis zum Zeilenende; eine Zeile
// mit "#" beendet keinen Eintrag, Kommentarzeilen beginnen darum mit "#".
#include "overlay/Karten.h"
#include "core/Dateien.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"
#include "overlay/OverlayHilfen.h"

namespace {

// Ruft Eintrag(Zeile) für jede Zeile, die einen Eintrag beendet, bis
// Eintrag false liefert. false, wenn die Datei nicht zu öffnen ist.
template <class EINTRAG> bool ZeilenLesen(const std::string& Dateiname, EINTRAG Eintrag) {
    BLOCKLESER Datei(Dateiname);
    if (!Datei.Offen()) return false;
    std::string Zeile;
    bool Kommentar = false;
    for (int c; (c = Datei.Byte()) >= 0;) {
        if (c == '\n') continue;
        if (c == '\r') {
            if (!Kommentar) {
                if (!Eintrag(Zeile)) break;
                Zeile.clear();
            }
            Kommentar = false;
        } else if (c == '#') {
            Kommentar = true;
        } else if (!Kommentar) {
            Zeile += char(c);
        }
    }
    return true;
}

std::vector<std::string> Felder(const std::string& Zeile) {
    std::vector<std::string> f(1);
    for (char c : Zeile) {
        if (c == '|')
            f.emplace_back();
        else
            f.back() += c;
    }
    return f;
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::KartenlisteLesen(std::vector<OVLKARTEN>& Karten, std::int32_t& Anzahl,
                                              const std::string& Dateiname) const {
    Karten.clear();
    Anzahl = 0;
    bool Offen = ZeilenLesen(Dateiname, [&](const std::string& Zeile) {
        OVLKARTEN k;
        std::size_t Strich = Zeile.find('|');
        k.Kartenname = Zeile.substr(0, Strich);
        if (Strich != std::string::npos)
            for (char c : std::string_view(Zeile).substr(Strich + 1))
                if (c != '|') k.Bezeichnung += c;
        Karten.push_back(std::move(k));
        return Karten.size() < KartenlisteHoechstzahl;
    });
    if (!Offen) return Ergebnis::NichtLesbar;
    Anzahl = std::int32_t(Karten.size());
    return Karten.empty() ? Ergebnis::KeineDaten : Ergebnis::Erfolg;
}

bool TRACKKONVERTIERUNG::KartenSuchen(const std::string& Dateiname,
                                      std::array<std::string, 4>& Karten, double Breitengrad,
                                      double Laengengrad) const {
    for (std::string& k : Karten)
        k.clear();
    std::vector<KARTENGRENZEN> Grenzen;
    bool Fehler = false;
    bool Offen = ZeilenLesen(Dateiname, [&](const std::string& Zeile) {
        std::vector<std::string> f = Felder(Zeile);
        if (f.size() < 2 || f[1].empty()) return true;
        KARTENGRENZEN g;
        g.Kartenname = f[0];
        auto Zahl = [&](std::size_t i, double& Wert) {
            return i < f.size() && TextIstZahl(ZeichenErsetzen(f[i], '.', ','), Wert);
        };
        if (!Zahl(1, g.Nord) || !Zahl(2, g.Sued) || !Zahl(3, g.Ost) || !Zahl(4, g.West)) {
            // Eine Meldung je Suche genügt; die Zeile entfällt.
            if (!Fehler)
                Senke.Zeigen("Pistrano - FEHLER",
                             "Beim Auslesen der Kartengrenzwerte ist ein Fehler aufgetreten.",
                             Symbol::Fehler, Knoepfe::Ok);
            Fehler = true;
            return true;
        }
        Grenzen.push_back(std::move(g));
        return Grenzen.size() < KartengrenzenHoechstzahl;
    });
    if (!Offen) {
        Senke.Zeigen("Pistrano - ACHTUNG",
                     "Die Datei \"" + DateinameOhneOrdner(Dateiname) +
                         "\", welche die Kartengrenzen-Informationen enthält,\nkonnte nicht "
                         "geöffnet werden.",
                     Symbol::Warnung, Knoepfe::Ok);
        return false;
    }
    std::size_t Treffer = 0;
    for (const KARTENGRENZEN& g : Grenzen) {
        if (g.Sued <= Breitengrad && Breitengrad <= g.Nord && g.West <= Laengengrad &&
            Laengengrad <= g.Ost)
            Karten[Treffer++] = g.Kartenname;
        if (Treffer == Karten.size()) break;
    }
    return Treffer > 0;
}

std::string KartensucheTreffertext(const std::array<std::string, 4>& Karten) {
    std::string Text = "Der eingelesene Track befindet sich vermutlich auf einer der folgenden "
                       "Karten:       \n\n\n";
    for (std::size_t i = 0; i < Karten.size(); ++i) {
        if (i > 0) Text += '\n';
        Text += Win1252ZuUtf8(Karten[i]);
    }
    return Text;
}
