// Fuzz-Ziele für libFuzzer: jeder Leser des Programms, so aufgerufen, wie der
// Ablauf ihn aufruft. Die Eingabe geht in eine temporäre Datei (die Leser
// lesen Dateien); ein Umwandlungsfehler und zu wenig Speicher gelten wie im
// Ablauf als abgelehnte Datei. Welches Ziel ein Programm prüft, legt
// FUZZ_ZIEL beim Übersetzen fest (siehe fuzz/CMakeLists.txt).
#include "ablauf/Ablauf.h"
#include "core/Fehler.h"
#include "core/Meldungen.h"
#include "core/Trackkonvertierung.h"
#include "formats/text/FugawiParameter.h"
#include "overlay/Karten.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Beantwortet jede Frage mit der sicheren Vorgabe, zeigt nichts.
class STILLE_SENKE : public Meldungen {
public:
    Antwort Zeigen(const std::string&, const std::string&, Symbol, Knoepfe Auswahl) override {
        return SichereAntwort(Auswahl);
    }
};

// Ein Ordner je Prozess; libFuzzer-Prozesse laufen parallel.
const std::string& Arbeitsordner() {
    static const std::string Ordner = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string Muster = std::string(tmp && *tmp ? tmp : "/tmp") + "/pistrano-fuzz-XXXXXX";
        std::vector<char> Puffer(Muster.begin(), Muster.end());
        Puffer.push_back('\0');
        if (!mkdtemp(Puffer.data())) std::abort();
        std::string o(Puffer.data());
        // Beim Ende des Prozesses aufräumen.
        static std::string Aufraeumen = o;
        std::atexit([] {
            std::error_code f;
            std::filesystem::remove_all(Aufraeumen, f);
        });
        return o;
    }();
    return Ordner;
}

std::string DateiSchreiben(const std::uint8_t* Daten, std::size_t Groesse, std::string_view Name) {
    std::string Pfad = Arbeitsordner() + "/" + std::string(Name);
    std::FILE* f = std::fopen(Pfad.c_str(), "wb");
    if (!f) std::abort();
    if (Groesse > 0 && std::fwrite(Daten, 1, Groesse, f) != Groesse) std::abort();
    std::fclose(f);
    return Pfad;
}

// Wie im Ablauf: Umwandlungsfehler und Speichermangel beenden das Lesen.
template <typename F> void Geschuetzt(F&& Lesen) {
    try {
        Lesen();
    } catch (const EKonvertierungsfehler&) {
    } catch (const std::bad_alloc&) {
    }
}

struct LISTEN {
    TRACKPUNKTLISTE Trackpunkte;
    std::int32_t AnzahlTracks = 0;
    WEGPUNKTLISTE Wegpunkte;
    std::int32_t AnzahlWegpunkte = 0;
    VORHANDEN Vorhanden;
    std::int32_t TrackpunktPlaetze = 0;
};

// Ein Trackleser mit der Signatur der Leserverteilung.
template <typename LESER>
void TrackZiel(const std::uint8_t* d, std::size_t n, std::string_view Name, LESER Leser) {
    std::string Pfad = DateiSchreiben(d, n, Name);
    STILLE_SENKE Senke;
    TRACKKONVERTIERUNG K(Senke);
    LISTEN L;
    Geschuetzt([&] { Leser(K, L, Pfad); });
}

template <typename LESER>
void WegpunktZiel(const std::uint8_t* d, std::size_t n, std::string_view Name, LESER Leser) {
    std::string Pfad = DateiSchreiben(d, n, Name);
    STILLE_SENKE Senke;
    TRACKKONVERTIERUNG K(Senke);
    WEGPUNKTLISTE Wegpunkte;
    std::int32_t Anzahl = 0;
    Geschuetzt([&] { Leser(K, Wegpunkte, Anzahl, Pfad); });
}

#define TRACK(Name, Aufruf)                                                                        \
    TrackZiel(d, n, Name, [](TRACKKONVERTIERUNG& K, LISTEN& L, const std::string& P) {             \
        K.Aufruf(L.Trackpunkte, L.AnzahlTracks, L.Wegpunkte, L.AnzahlWegpunkte, P, L.Vorhanden,    \
                 L.TrackpunktPlaetze, 0);                                                          \
    })
#define TRACK_FUGAWI(Name, Aufruf)                                                                 \
    TrackZiel(d, n, Name, [](TRACKKONVERTIERUNG& K, LISTEN& L, const std::string& P) {             \
        FUGAWI_PARAMETER Parameter;                                                                \
        K.Aufruf(L.Trackpunkte, L.AnzahlTracks, L.Wegpunkte, L.AnzahlWegpunkte, P, Parameter,      \
                 L.Vorhanden, L.TrackpunktPlaetze, 0);                                             \
    })
#define WEGPUNKTE(Name, Aufruf)                                                                    \
    WegpunktZiel(d, n, Name,                                                                       \
                 [](TRACKKONVERTIERUNG& K, WEGPUNKTLISTE& W, std::int32_t& A,                      \
                    const std::string& P) { K.Aufruf(W, A, 0, P); })

// Die ganze Erkennungskette des Ladeschritts. Das erste Byte wählt die
// Endung, damit auch der Vorrang der Endung geprüft wird.
void Erkennung(const std::uint8_t* d, std::size_t n) {
    static const char* const Endungen[] = {".gpx",  ".kml", ".kmz", ".trk", ".ovl", ".tk",
                                           ".nmea", ".txt", ".pos", ".crs", ".tcx", ".g7t",
                                           ".grm",  ".wpt", ".dat", ""};
    std::size_t Wahl = n > 0 ? d[0] % (sizeof Endungen / sizeof *Endungen) : 0;
    std::string Pfad = DateiSchreiben(d, n, std::string("eingabe") + Endungen[Wahl]);
    STILLE_SENKE Senke;
    OBERFLAECHE Oberflaeche;
    ABLAUF A(Senke, Oberflaeche, 1);
    A.Ladeschritt(Pfad, 0);
}

void Kartenliste(const std::uint8_t* d, std::size_t n) {
    std::string Pfad = DateiSchreiben(d, n, KartenlisteDatei);
    STILLE_SENKE Senke;
    TRACKKONVERTIERUNG K(Senke);
    std::vector<OVLKARTEN> Karten;
    std::int32_t Anzahl = 0;
    K.KartenlisteLesen(Karten, Anzahl, Pfad);
}

void Kartensuche(const std::uint8_t* d, std::size_t n) {
    std::string Pfad = DateiSchreiben(d, n, KartengrenzenDatei);
    STILLE_SENKE Senke;
    TRACKKONVERTIERUNG K(Senke);
    std::array<std::string, 4> Karten;
    K.KartenSuchen(Pfad, Karten, 47.42, 10.98);
}

void FugawiParameter(const std::uint8_t* d, std::size_t n) {
    std::string Pfad = DateiSchreiben(d, n, FugawiParameterDateiname);
    std::vector<std::string> r = FugawiReihenfolgeLaden(Pfad);
    (void)r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
    const std::string_view Ziel = FUZZ_ZIEL;
    if (Ziel == "kompass")
        TRACK("track.trk", KompassTrackLesen);
    else if (Ziel == "overlay_ascii")
        TRACK("track.ovl", OverlayAsciiLesen);
    else if (Ziel == "overlay_xml")
        TRACK("track.ovl", OverlayXmlLesen);
    else if (Ziel == "overlay_binaer")
        TRACK("track.ovl", OverlayBinaerLesen);
    else if (Ziel == "gpx")
        TRACK("track.gpx", GpxTrackLesen);
    else if (Ziel == "pcx5")
        TRACK("track.trk", Pcx5TrackLesen);
    else if (Ziel == "crstcx")
        TRACK("track.tcx", CrsTcxTrackLesen);
    else if (Ziel == "fugawi")
        TRACK_FUGAWI("track.txt", FugawiLesen);
    else if (Ziel == "rtkpos")
        TRACK_FUGAWI("track.pos", RtkPosLesen);
    else if (Ziel == "alpenverein")
        TRACK("track.tk", AlpenvereinLesen);
    else if (Ziel == "nmea")
        TRACK("track.nmea", NmeaLesen);
    else if (Ziel == "kml")
        TRACK("track.kml", KmlTrackLesen);
    else if (Ziel == "g7towin")
        TRACK("track.g7t", G7ToWinTrackLesen);
    else if (Ziel == "gpx_wegpunkte")
        WEGPUNKTE("punkte.gpx", GpxWegpunkteLesen);
    else if (Ziel == "kml_wegpunkte")
        WEGPUNKTE("punkte.kml", KmlWegpunkteLesen);
    else if (Ziel == "crstcx_wegpunkte")
        WEGPUNKTE("punkte.crs", CrsTcxWegpunkteLesen);
    else if (Ziel == "pcx5_wegpunkte")
        WEGPUNKTE("punkte.wpt", Pcx5WegpunkteLesen);
    else if (Ziel == "kompass_wegpunkte")
        WEGPUNKTE("punkt.pos", KompassWegpunkteLesen);
    else if (Ziel == "glopus_wegpunkte")
        WEGPUNKTE("punkte.asc", GlopusWegpunkteLesen);
    else if (Ziel == "kartenliste")
        Kartenliste(d, n);
    else if (Ziel == "kartensuche")
        Kartensuche(d, n);
    else if (Ziel == "fugawi_parameter")
        FugawiParameter(d, n);
    else if (Ziel == "erkennung")
        Erkennung(d, n);
    else
        std::abort();
    return 0;
}
