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
// vorbelegte oder gelöschte Datei füllen), ist es keine. Geprüft wird der
// erste Block von 4096 Sätzen (64 KiB), bevor ein Punkt in die Liste kommt,
// dann nach jedem weiteren Block und am Ende: eine fremde Datei ist nach
// 64 KiB abgewiesen, und die Liste wächst nie um mehr Unsinn als Punkte.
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
#include <vector>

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

// Liest Anzahl Bytes, weniger nur am Dateiende.
std::size_t VollLesen(BLOCKLESER& Datei, char* Ziel, std::size_t Anzahl) {
    std::size_t n = 0;
    while (n < Anzahl) {
        const std::size_t k = Datei.Lesen(Ziel + n, Anzahl - n);
        if (k == 0) break;
        n += k;
    }
    return n;
}

enum class SATZ { Punkt, Unsinn, Unplausibel };

// Breite und Länge eines Satzes; Unsinn: keine Position auf der Erde
// (außerhalb, NaN, 16 Nullbytes).
SATZ SatzPruefen(const char* Satz, double& Breite, double& Laenge) {
    Breite = 90 - DoubleLesen(Satz);
    Laenge = -DoubleLesen(Satz + 8);
    if (!Plausibel(Breite) || !Plausibel(Laenge)) return SATZ::Unplausibel;
    if (!KoordinatenImBereich(Breite, Laenge) || NurNullbytes(Satz)) return SATZ::Unsinn;
    return SATZ::Punkt;
}

void PunktAblegen(TRACKSAMMLER& Sammler, double Breite, double Laenge) {
    KOORDINATEN& Punkt = Sammler.PunktAnhaengen();
    Punkt.Laengengrad = Laenge;
    Punkt.Breitengrad = Breite;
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

    // Der erste Block wird geprüft, bevor ein Punkt in die Liste kommt; erst
    // dann ist Platz für die ganze Datei gerechtfertigt (vorher reserviert:
    // der Sammler und der Vorfaulter halten Zeiger in die Liste).
    std::vector<char> Anfang(Pruefblock * 16);
    const std::size_t AnfangSaetze = VollLesen(Datei, Anfang.data(), Anfang.size()) / 16;
    std::uint64_t Unsinn = 0;
    double Breite, Laenge;
    for (std::size_t i = 0; i < AnfangSaetze; ++i) {
        SATZ s = SatzPruefen(&Anfang[i * 16], Breite, Laenge);
        if (s == SATZ::Unplausibel) return Ergebnis::UngueltigerWert;
        if (s == SATZ::Unsinn) ++Unsinn;
    }
    if (UeberwiegendUnsinn(AnfangSaetze, Unsinn)) return Ergebnis::UngueltigerWert;
    PunktlisteVorreservieren(Trackpunkte, Datei.Groesse(), 16);

    Sammler.TrackBeginnen(); // eine Datei ist ein Track, auch eine leere
    for (std::size_t i = 0; i < AnfangSaetze; ++i) {
        SatzPruefen(&Anfang[i * 16], Breite, Laenge);
        PunktAblegen(Sammler, Breite, Laenge);
    }
    // Der Rest blockweise; nach jedem vollen Block wieder der Anteil.
    std::uint64_t Saetze = AnfangSaetze;
    for (std::size_t n = AnfangSaetze; n == Pruefblock;) {
        n = VollLesen(Datei, Anfang.data(), Anfang.size()) / 16;
        for (std::size_t i = 0; i < n; ++i) {
            SATZ s = SatzPruefen(&Anfang[i * 16], Breite, Laenge);
            if (s == SATZ::Unplausibel) return Ergebnis::UngueltigerWert;
            if (s == SATZ::Unsinn) ++Unsinn;
            PunktAblegen(Sammler, Breite, Laenge);
        }
        Saetze += n;
        if (UeberwiegendUnsinn(Saetze, Unsinn)) return Ergebnis::UngueltigerWert;
    }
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
