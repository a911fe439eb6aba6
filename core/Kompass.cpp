// Kompass-Tool-Track (*.trk, binär): weder Kopf noch Ende, nur Datensätze zu
// 16 Byte: double (little-endian) 90 - Breite (Polabstand), dann double
// -Länge (West positiv). Ein Track je Datei, ohne Namen, Höhen und Zeiten:
// gelesene Punkte haben eine unbekannte Höhe, leeres Datum und leere Zeit.
// Ein unvollständiger Datensatz am Ende wird übergangen.
//
// Andere Programme nutzen dieselbe Endung für Textdateien. Damit die
// Formaterkennung solche Dateien abweist, muss jeder Wert in der allgemeinen
// Zahlenform ohne Exponent darstellbar sein (Betrag 0 oder 0,0001 bis unter
// 10^15); unendlich fällt ebenfalls durch. NaN ist ein Satz ohne Position
// (ein Gerät ohne Fix): er kommt in die Liste, und die Bereichsprüfung nach
// dem Lesen entfernt ihn mit ihrem Hinweis.
//
// Fremde Dateien bestehen diese Prüfung oft Satz für Satz (16 Bytes 'A' sind
// zwei Zahlen um 2,3 Millionen, 16 Nullbytes der Nordpol). Eine Kompass-Datei
// liegt aber auf der Erde: ist mehr als die Hälfte der Sätze keine Position
// auf der Erde (außerhalb ±90°/±180°, NaN oder 16 Nullbytes, wie sie eine
// vorbelegte oder gelöschte Datei füllen), ist es keine. Geprüft wird nach
// jedem Block von 4096 Sätzen und am Ende: eine fremde Datei ist nach 64 KiB
// abgewiesen, und die Liste wächst nie um mehr Unsinn als Punkte.
// Mehr Sätze, als ein Track Punkte zählen kann, hält keine Kompass-Datei;
// sie wird ungelesen abgewiesen.
#include "core/Dateien.h"
#include "core/Trackkonvertierung.h"
#include "core/Tracksammler.h"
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
    return std::isnan(Wert) || (std::isfinite(Wert) && !ZahlBrauchtExponent(Wert));
}

bool NurNullbytes(const char* Satz) {
    for (std::size_t i = 0; i < 16; ++i)
        if (Satz[i] != 0) return false;
    return true;
}

// Sätze je Prüfung des Anteils der Positionen auf der Erde (64 KiB).
constexpr std::uint64_t Pruefblock = 4096;

// Mehr als die Hälfte der Sätze ist keine Position auf der Erde.
bool UeberwiegendUnsinn(std::uint64_t Saetze, std::uint64_t Unsinn) {
    return Unsinn * 2 > Saetze;
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::KompassTrackLesen(
    TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks, WEGPUNKTLISTE& /*Wegpunkte*/,
    std::int32_t& AnzahlWegpunkte, const std::string& Dateiname, VORHANDEN& Vorhanden,
    std::int32_t& TrackpunktPlaetze, std::int32_t /*WegpunktPlaetze*/) const {
    TRACKSAMMLER Sammler(Trackpunkte, AnzahlTracks, TrackpunktPlaetze, Vorhanden);
    AnzahlWegpunkte = 0;
    if (Dateiname.empty()) return Ergebnis::KeineDaten;
    BLOCKLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;

    if (Datei.Groesse() / 16 > std::uint64_t(INT32_MAX)) return Ergebnis::UngueltigerWert;

    Sammler.TrackBeginnen(); // eine Datei ist ein Track, auch eine leere
    char Satz[16];
    std::uint64_t Saetze = 0, Unsinn = 0;
    while (Datei.Lesen(Satz, sizeof Satz) == sizeof Satz) {
        double Breite = 90 - DoubleLesen(Satz);
        double Laenge = -DoubleLesen(Satz + 8);
        if (!Plausibel(Breite) || !Plausibel(Laenge)) return Ergebnis::UngueltigerWert;
        if (!KoordinatenImBereich(Breite, Laenge) || NurNullbytes(Satz)) ++Unsinn;
        KOORDINATEN& Punkt = Sammler.PunktAnhaengen();
        Punkt.Laengengrad = Laenge;
        Punkt.Breitengrad = Breite;
        if (++Saetze % Pruefblock != 0) continue;
        if (UeberwiegendUnsinn(Saetze, Unsinn)) return Ergebnis::UngueltigerWert;
        // Der erste Block ist eine Kompass-Datei: Platz für den Rest auf einmal.
        if (Saetze == Pruefblock) PunktlisteVorreservieren(Trackpunkte, Datei.Groesse(), 16);
    }
    if (UeberwiegendUnsinn(Saetze, Unsinn)) return Ergebnis::UngueltigerWert;
    Sammler.Abschliessen(TRACKSAMMLER::LEERERTRACK::Bleibt);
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
