// Binäres Overlay des GeoGrid-Viewers (*.ovl), Versionen 3.0 und 4.0; alle
// Zahlen little-endian. Kopf: "DOMGVCRD Ovlfile V3.0" (oder V4.0), bei 31 ein
// Variantenbyte (nur V3.0: der Wert 2 verlängert den Kopf um 80 Bytes), bei 39
// int16 L1, bei 47 + L1 int16 L2; die Datensätze beginnen bei 53 + L1 + L2.
// Jeder Datensatz: Typbyte, 21 Bytes, int16 L, dann je nach Typ
//   2       L + 24 Bytes, X, Y, Z (double), int16 N, N Bytes Text: ein Wegpunkt
//   3, 23   L + 20 Bytes, int16 N, N Punkte aus X, Y, Z (double): ein Track
//   4       L + 20 Bytes, int16 N, N * 24 + 2 Bytes: übergangen
//   5, 6, 7 L + 56 Bytes: übergangen
//   9       L + 48 Bytes, int32 M, M + 2 Bytes: übergangen
// X ist die Länge, Y die Breite in Grad; Z wird nicht gebraucht, die Höhe
// bleibt unbekannt (ebenso Datum und Zeit).
//
// Eigenheiten: Bytes unbekannten Typs zwischen Datensätzen werden übersprungen,
// aber höchstens 48 am Stück (das 50. Byte ohne erkannten Datensatz macht die
// Datei ungültig, der Kopf muss in den ersten 50 Bytes stehen). Eine negative
// Länge ist eine beschädigte Datei: gelesen wird nur vorwärts. Ein am
// Dateiende abgeschnittener Track behält seine vollständigen Punkte; ein
// Track ohne Punkte zählt nicht.
#include "core/Dateien.h"
#include "overlay/OverlayHilfen.h"

#include <bit>
#include <cstring>

using namespace overlay;

namespace {

constexpr std::size_t Suchgrenze = 50;

class BINLESER {
public:
    explicit BINLESER(const std::string& Name) : Datei(Name) {}
    bool Offen() const { return Datei.Offen(); }
    int Byte() { return Datei.Byte(); }
    bool Lesen(void* Ziel, std::size_t n) { return Datei.Lesen(static_cast<char*>(Ziel), n) == n; }
    // Überspringt n Bytes; false am Dateiende.
    bool Ueberspringen(std::uint64_t n) {
        char Rest[4096];
        while (n > 0) {
            std::size_t Stueck = n < sizeof Rest ? std::size_t(n) : sizeof Rest;
            if (Datei.Lesen(Rest, Stueck) != Stueck) return false;
            n -= Stueck;
        }
        return true;
    }
    bool Int16(std::int32_t& Wert) {
        unsigned char b[2];
        if (!Lesen(b, 2)) return false;
        Wert = std::int16_t(std::uint16_t(b[0] | b[1] << 8));
        return true;
    }
    bool Int32(std::int64_t& Wert) {
        unsigned char b[4];
        if (!Lesen(b, 4)) return false;
        Wert = std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                            std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
        return true;
    }
    bool Double(double& Wert) {
        unsigned char b[8];
        if (!Lesen(b, 8)) return false;
        std::uint64_t Bits = 0;
        for (int i = 7; i >= 0; --i)
            Bits = Bits << 8 | b[i];
        Wert = std::bit_cast<double>(Bits);
        return true;
    }

private:
    BLOCKLESER Datei;
};

bool Bekannt(int Typ) {
    return Typ == 2 || Typ == 3 || Typ == 23 || Typ == 4 || Typ == 5 || Typ == 6 || Typ == 7 ||
           Typ == 9;
}

// Kopf lesen bis vor den ersten Datensatz: Erfolg oder der Fehler.
Ergebnis KopfLesen(BINLESER& d) {
    char Text[21];
    std::size_t n = 0;
    for (; n < sizeof Text; ++n) {
        int c = d.Byte();
        if (c < 0) return Ergebnis::NichtLesbar; // zu kurz: nichts gelesen
        Text[n] = char(c);
    }
    std::string_view Kennung(Text, sizeof Text);
    bool V3 = Kennung == "DOMGVCRD Ovlfile V3.0";
    if (!V3 && Kennung != "DOMGVCRD Ovlfile V4.0") {
        // Der Kopf muss am Anfang stehen; ohne ihn wäre nach 50 Bytes Schluss.
        return d.Ueberspringen(Suchgrenze - sizeof Text) ? Ergebnis::KeineDaten
                                                         : Ergebnis::NichtLesbar;
    }
    std::int32_t L1, L2;
    if (!d.Ueberspringen(10)) return Ergebnis::NichtLesbar;
    int Variante = d.Byte();
    if (Variante < 0 || !d.Ueberspringen(7) || !d.Int16(L1)) return Ergebnis::NichtLesbar;
    if (L1 < 0) return Ergebnis::KeineDaten;
    if (!d.Ueberspringen(std::uint64_t(L1) + 6) || !d.Int16(L2)) return Ergebnis::NichtLesbar;
    if (L2 < 0) return Ergebnis::KeineDaten;
    std::uint64_t Rest = std::uint64_t(L2) + 4;
    if (V3 && std::int8_t(Variante) == 2) Rest += 80;
    return d.Ueberspringen(Rest) ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::OverlayBinaerLesen(
    TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks, WEGPUNKTLISTE& Wegpunkte,
    std::int32_t& AnzahlWegpunkte, std::string Dateiname, VORHANDEN& Vorhanden,
    std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const {
    AnzahlTracks = 0;
    AnzahlWegpunkte = 0;
    Vorhanden = {};
    BINLESER d(Dateiname);
    if (!d.Offen()) return Ergebnis::NichtLesbar;
    if (Ergebnis Kopf = KopfLesen(d); Kopf != Ergebnis::Erfolg) return Kopf;

    std::int32_t Tracks = 0, WP = 0, WPKopie = WegpunktPlaetze;
    std::size_t i = 0;
    std::size_t Unbekannt = 0; // gelesene Bytes seit dem letzten Datensatz
    for (;;) {
        int Typ = d.Byte();
        if (Typ < 0) break;
        if (++Unbekannt >= Suchgrenze) return Ergebnis::KeineDaten;
        if (!Bekannt(Typ)) continue;
        Unbekannt = 0;
        std::int32_t L, N;
        if (!d.Ueberspringen(21) || !d.Int16(L)) break;
        if (L < 0) return Ergebnis::KeineDaten;
        if (Typ == 2) {
            double X, Y;
            if (!d.Ueberspringen(std::uint64_t(L) + 24) || !d.Double(X) || !d.Double(Y) ||
                !d.Ueberspringen(8) || !d.Int16(N))
                break;
            if (N < 0) return Ergebnis::KeineDaten;
            std::string Text(std::size_t(N), '\0');
            bool Ganz = d.Lesen(Text.data(), Text.size());
            KennungEntfernen(Text);
            WEGPUNKTE& w = Wegpunktplatz(*this, Wegpunkte, std::size_t(WP++), WPKopie);
            w = WEGPUNKTE{};
            w.Laengengrad = X;
            w.Breitengrad = Y;
            w.Kommentar = std::move(Text);
            if (!Ganz) break;
        } else if (Typ == 3 || Typ == 23) {
            if (!d.Ueberspringen(std::uint64_t(L) + 20) || !d.Int16(N)) break;
            if (N < 0) return Ergebnis::KeineDaten;
            Punktplatz(*this, Trackpunkte, std::size_t(Tracks), TrackpunktPlaetze)
                .AnzahlTrackpunkte = 0;
            std::int32_t k = 0;
            double X, Y;
            for (; k < N && d.Double(X) && d.Double(Y) && d.Ueberspringen(8); ++k) {
                KOORDINATEN& p = Punktplatz(*this, Trackpunkte, i++, TrackpunktPlaetze);
                p.Laengengrad = X;
                p.Breitengrad = Y;
                p.Hoehe = HoeheUnbekannt;
                p.Trackname.clear();
                p.Datum.clear();
                p.Uhrzeit.clear();
            }
            // Ein Track ohne Punkte zählt nicht; sein Eintrag bleibt 0.
            if (k > 0) Trackpunkte[std::size_t(Tracks++)].AnzahlTrackpunkte = k;
            if (k < N) break;
        } else if (Typ == 4) {
            if (!d.Ueberspringen(std::uint64_t(L) + 20) || !d.Int16(N)) break;
            if (N < 0) return Ergebnis::KeineDaten;
            if (!d.Ueberspringen(std::uint64_t(N) * 24 + 2)) break;
        } else if (Typ == 9) {
            std::int64_t M;
            if (!d.Ueberspringen(std::uint64_t(L) + 48) || !d.Int32(M)) break;
            if (M < 0) return Ergebnis::KeineDaten;
            if (!d.Ueberspringen(std::uint64_t(M) + 2)) break;
        } else if (!d.Ueberspringen(std::uint64_t(L) + 56)) { // 5, 6, 7
            break;
        }
    }
    if (Tracks == 0 && WP == 0) return Ergebnis::NichtLesbar;
    AnzahlTracks = Tracks;
    AnzahlWegpunkte = WP;
    return Ergebnis::Erfolg;
}
