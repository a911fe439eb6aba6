// Kompass-Tool-Track (*.trk, binär): weder Kopf noch Ende, nur Datensätze zu
// 16 Byte: double (little-endian) 90 - Breite (Polabstand), dann double
// -Länge (West positiv). Ein Track je Datei, ohne Namen, Höhen und Zeiten:
// gelesene Punkte haben eine unbekannte Höhe, leeres Datum und leere Zeit.
// Ein unvollständiger Datensatz am Ende wird übergangen.
//
// Andere Programme nutzen dieselbe Endung für Textdateien. Damit die
// Formaterkennung solche Dateien abweist, muss jeder Wert in der allgemeinen
// Zahlenform ohne Exponent darstellbar sein (Betrag 0 oder 0,0001 bis unter
// 10^15); NaN und unendlich sind keine Koordinaten und fallen ebenfalls durch.
#include "core/Dateien.h"
#include "core/Trackkonvertierung.h"
#include "core/Zahlen.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <new>

namespace {

double DoubleLesen(const char* p) {
    std::uint64_t Bits;
    std::memcpy(&Bits, p, 8);
    if constexpr (std::endian::native == std::endian::big) Bits = __builtin_bswap64(Bits);
    return std::bit_cast<double>(Bits);
}

void DoubleSchreiben(char* p, double Wert) {
    auto Bits = std::bit_cast<std::uint64_t>(Wert);
    if constexpr (std::endian::native == std::endian::big) Bits = __builtin_bswap64(Bits);
    std::memcpy(p, &Bits, 8);
}

bool Plausibel(double Wert) {
    return std::isfinite(Wert) && !ZahlBrauchtExponent(Wert);
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::KompassTrackLesen(
    TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks, WEGPUNKTLISTE& /*Wegpunkte*/,
    std::int32_t& AnzahlWegpunkte, std::string Dateiname, VORHANDEN& Vorhanden,
    std::int32_t& TrackpunktPlaetze, std::int32_t /*WegpunktPlaetze*/) const {
    AnzahlTracks = 0;
    AnzahlWegpunkte = 0;
    Vorhanden = {};
    if (Dateiname.empty()) return Ergebnis::KeineDaten;
    BLOCKLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;

    PunktlisteVorreservieren(Trackpunkte, Datei.Groesse(), 16);
    std::int32_t i = 0;
    char Satz[16];
    for (;;) {
        if (std::size_t(i) == Trackpunkte.size())
            TrackpunktPlaetze = TrackpunktAnhaengen(Trackpunkte);
        if (Datei.Lesen(Satz, sizeof Satz) < sizeof Satz) break;
        double Breite = 90 - DoubleLesen(Satz);
        double Laenge = -DoubleLesen(Satz + 8);
        if (!Plausibel(Breite) || !Plausibel(Laenge)) return Ergebnis::UngueltigerWert;
        KOORDINATEN& Punkt = Trackpunkte[std::size_t(i)];
        Punkt.Laengengrad = Laenge;
        Punkt.Breitengrad = Breite;
        Punkt.Hoehe = HoeheUnbekannt;
        Punkt.Trackname.clear();
        Punkt.Datum.clear();
        Punkt.Uhrzeit.clear();
        ++i;
    }
    AnzahlTracks = 1;
    if (!Trackpunkte.empty()) Trackpunkte[0].AnzahlTrackpunkte = i;
    return Ergebnis::Erfolg;
}

Ergebnis TRACKKONVERTIERUNG::KompassTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte,
                                                   std::int32_t AnzahlTracks,
                                                   const WEGPUNKTLISTE& /*Wegpunkte*/,
                                                   std::int32_t /*AnzahlWegpunkte*/,
                                                   std::string& Zieldatei,
                                                   VORHANDEN /*Vorhanden*/) const {
    // Ein Track je Datei; jede weitere Datei bekommt die nächste freie Nummer.
    // Scheitert eine Anlage, hören wir auf: die übrigen Tracks landeten sonst
    // im selben unbeschreibbaren Ordner.
    DATEISCHREIBER Datei;
    char Satz[16];
    for (const TRACKABSCHNITT& Track : TrackabschnitteErmitteln(Trackpunkte, AnzahlTracks)) {
        if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
        for (std::size_t p = Track.Anfang; p < Track.Anfang + Track.Anzahl; ++p) {
            DoubleSchreiben(Satz, 90 - Trackpunkte[p].Breitengrad);
            DoubleSchreiben(Satz + 8, -Trackpunkte[p].Laengengrad);
            Datei.Schreiben(std::string_view(Satz, sizeof Satz));
        }
        if (!Datei.Schliessen()) return Ergebnis::NichtLesbar;
    }
    return Ergebnis::Erfolg;
}
