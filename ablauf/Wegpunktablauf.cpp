/*
 * Reads and writes waypoint files through the rows of the waypoint tables. Reading first checks
 * the source file, then runs the row's reader and drops waypoints outside the earth. Recognition
 * tries the rows in table order until one of them succeeds. Writing either hands the whole list to
 * the row's writer or, for a JeWegpunkt row, writes one file per waypoint. Those files are named
 * after the waypoints, with each stem shortened so that the name plus a number suffix fits the
 * folder's name limit.
 */
#include "ablauf/Wegpunktablauf.h"

#include "ablauf/Ablauf.h"
#include "core/Dateien.h"
#include "core/Zeichensatz.h"

#include <unistd.h>

namespace {
// Zeichen, die kein Dateiname tragen darf.
constexpr std::string_view Verboten = "\\/:*?\"<>|";
// Platz für die Nummer, die DateinameNummerieren anhängt ("_" und bis zu
// zehn Ziffern).
constexpr std::size_t NummernPlatz = 11;

// Die längste Namenslänge im Ordner in Bytes (255 auf den üblichen Dateisystemen).
std::size_t NamenGrenze(const std::string& Ort) {
    // pathconf gives -1 on error or when there is no limit, so any non-positive value falls back
    // to 255; an empty Ort asks about the current directory.
    const long n = ::pathconf(Ort.empty() ? "." : Ort.c_str(), _PC_NAME_MAX);
    return n > 0 ? std::size_t(n) : 255;
}

// Höchstens Grenze Bytes, ohne eine UTF-8-Folge zu zerschneiden.
std::string Utf8Kuerzen(std::string_view t, std::size_t Grenze) {
    if (t.size() <= Grenze) return std::string(t);
    // The loop steps back while the byte at n is a UTF-8 continuation byte (10xxxxxx), so the cut
    // falls before a lead byte. Example: "aé" (61 C3 A9) with Grenze 2 gives n 2, which is A9 and
    // moves n to 1, so the result is "a".
    std::size_t n = Grenze;
    while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80)
        --n;
    return std::string(t.substr(0, n));
}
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
    // Only a list emptied by this removal becomes KeineDaten. A reader that succeeds with zero
    // waypoints and none removed keeps Erfolg and gets Format set.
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
    // Each attempt overwrites g, so a table where no row succeeds returns the last row's failure;
    // an empty table returns the default NichtLesbar.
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

std::string WegpunktdateiBenennen(const TRACKKONVERTIERUNG& K, const std::string& Ort,
                                  const std::string& Stamm, const std::string& Endung) {
    const std::size_t Grenze = NamenGrenze(Ort);
    std::string_view Name = Stamm;
    // Drops an ending the stem already carries, so it is not doubled.
    if (!Endung.empty() && Dateiendung(Name) == Endung) Name.remove_suffix(Endung.size());
    std::string Datei = Ort + std::string(Name) + Endung;
    std::string Nummeriert = Datei;
    // The length check uses the name as numbered, not the plain one. If that fits, the unnumbered
    // name is returned unchanged.
    K.DateinameNummerieren(Nummeriert);
    if (DateinameOhneOrdner(Nummeriert).size() <= Grenze) return Datei;
    const std::size_t Platz = Endung.size() + NummernPlatz;
    // Otherwise the stem keeps Grenze minus ending minus NummernPlatz bytes, for example 255 - 4 -
    // 11 = 240 for ".gpx". The stem is cut to 1 byte if that space is gone.
    return Ort + Utf8Kuerzen(Name, Grenze > Platz ? Grenze - Platz : 1) + Endung;
}

Ergebnis WegpunktEinzelnSchreiben(const TRACKKONVERTIERUNG& K, const WEGPUNKT_ZIEL& Zeile,
                                  const WEGPUNKTE& Wegpunkt, const std::string& Ziel) {
    const Ergebnis r = Zeile.Schreiben(K, WEGPUNKTLISTE(1, Wegpunkt), 1, Ziel);
    if (r != Ergebnis::Erfolg)
        K.Meldungssenke().Zeigen("Pistrano - Fehler",
                                 "Der Wegpunkt \"" + Win1252ZuUtf8(Wegpunkt.Name) +
                                     "\" konnte nicht in die Datei \"" + Ziel +
                                     "\" geschrieben werden.",
                                 Symbol::Fehler, Knoepfe::Ok);
    return r;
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
    // The loop is bounded by both Anzahl and the list size.
    for (std::int32_t i = 0; i < Anzahl && std::size_t(i) < Liste.size(); ++i) {
        const WEGPUNKTE& w = Liste[std::size_t(i)];
        std::string Datei = Ziel;
        if (Dateiendung(Datei) != Endung) Datei += Endung;
        // A single waypoint goes to Ziel as given; from two on, each file is named after its
        // waypoint, and nameless ones are numbered from 1.
        if (Anzahl >= 2) {
            Datei = WegpunktdateiBenennen(
                K, Ort, WegpunktDateiname(K, Win1252ZuUtf8(w.Name), i + 1), Endung);
        }
        Ergebnis r = WegpunktEinzelnSchreiben(K, Zeile, w, Datei);
        // The loop keeps the first failure but still writes the remaining waypoints.
        if (Resultat == Ergebnis::Erfolg) Resultat = r;
    }
    return Resultat;
}
