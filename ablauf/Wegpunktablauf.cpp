#include "ablauf/Wegpunktablauf.h"

#include "ablauf/Ablauf.h"
#include "core/Dateien.h"
#include "core/Zeichensatz.h"

namespace {
// Zeichen, die kein Dateiname tragen darf.
constexpr std::string_view Verboten = "\\/:*?\"<>|";
} // namespace

WEGPUNKTE_GELESEN WegpunktdateiLesen(const TRACKKONVERTIERUNG& K, const WEGPUNKT_QUELLE& Zeile,
                                     const std::string& Datei) {
    WEGPUNKTE_GELESEN g;
    // Eine Pipe oder ein Gerät hielte den Leser an oder liefe nie zu Ende.
    if (!QuelldateiPruefen(Datei).empty()) {
        g.Resultat = Ergebnis::NichtLesbar;
        return g;
    }
    g.Resultat = Zeile.Lesen(K, g.Liste, g.Anzahl, Datei);
    if (g.Resultat != Ergebnis::Erfolg) return g;
    g.Entfernt = K.WegpunkteAusserhalbEntfernen(g.Liste, g.Anzahl);
    if (g.Entfernt > 0 && g.Anzahl == 0)
        g.Resultat = Ergebnis::KeineDaten;
    else
        g.Format = &Zeile;
    return g;
}

WEGPUNKTE_GELESEN WegpunktdateiErkennen(const TRACKKONVERTIERUNG& K,
                                        const std::vector<WEGPUNKT_QUELLE>& Tabelle,
                                        const std::string& Datei) {
    WEGPUNKTE_GELESEN g;
    for (const WEGPUNKT_QUELLE& Zeile : Tabelle) {
        g = WegpunktdateiLesen(K, Zeile, Datei);
        if (g.Resultat == Ergebnis::Erfolg) break;
    }
    return g;
}

std::string WegpunktDateiname(const TRACKKONVERTIERUNG& K, std::string_view Name, int Nummer) {
    std::string n = K.ZeichenEntfernen(Name, Verboten);
    return n.empty() ? "Wegpunkt " + std::to_string(Nummer) : n;
}

Ergebnis WegpunkteSchreiben(const TRACKKONVERTIERUNG& K, const WEGPUNKT_ZIEL& Zeile,
                            const WEGPUNKTLISTE& Liste, std::int32_t Anzahl, std::string Ziel) {
    const std::string Endung = ZielEndung(Zeile.Bezeichnung);
    if (!Zeile.JeWegpunkt) {
        if (Dateiendung(Ziel) != Endung) Ziel += Endung;
        return Zeile.Schreiben(K, Liste, Anzahl, Ziel);
    }
    Ergebnis Resultat = Ergebnis::Erfolg;
    const std::string Ort = Ordner(Ziel);
    for (std::int32_t i = 0; i < Anzahl && std::size_t(i) < Liste.size(); ++i) {
        const WEGPUNKTE& w = Liste[std::size_t(i)];
        std::string Datei =
            Anzahl >= 2 ? Ort + WegpunktDateiname(K, Win1252ZuUtf8(w.Name), i + 1) : Ziel;
        if (Dateiendung(Datei) != Endung) Datei += Endung;
        Ergebnis r = Zeile.Schreiben(K, WEGPUNKTLISTE(1, w), 1, Datei);
        if (Resultat == Ergebnis::Erfolg) Resultat = r;
    }
    return Resultat;
}
