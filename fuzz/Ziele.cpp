// Fuzz-Ziele für libFuzzer: jeder Leser des Formatregisters (das Ziel heißt
// wie seine Kennung), so aufgerufen, wie der Ablauf ihn aufruft, dazu die
// Erkennungskette und die Dateien neben dem Programm. Die Eingabe geht in eine temporäre Datei (die
// Leser lesen Dateien); ein Umwandlungsfehler und zu wenig Speicher gelten wie im Ablauf als
// abgelehnte Datei. Welches Ziel ein Programm prüft, legt FUZZ_ZIEL beim Übersetzen fest (siehe
// fuzz/CMakeLists.txt).
#include "ablauf/Ablauf.h"
#include "ablauf/Formattabellen.h"
#include "core/Dateien.h"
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

std::string Klein(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Ein Trackleser einer Quellzeile; die Datei trägt die erste Endung der Zeile.
void TrackZiel(const std::uint8_t* d, std::size_t n, const QUELL_FORMAT_PARAMETER& Zeile,
               const TEILLESER& Leser) {
    const std::string& Endung = Zeile.Endungen[0];
    std::string Pfad = DateiSchreiben(d, n, "track" + (Endung == ".*" ? ".nmea" : Klein(Endung)));
    STILLE_SENKE Senke;
    TRACKKONVERTIERUNG K(Senke);
    TRACKPUNKTLISTE Trackpunkte;
    WEGPUNKTLISTE Wegpunkte;
    std::int32_t AnzahlTracks = 0, AnzahlWegpunkte = 0, TrackpunktPlaetze = 0;
    VORHANDEN Vorhanden;
    TRACKLISTEN L{Trackpunkte,     AnzahlTracks, Wegpunkte,
                  AnzahlWegpunkte, Vorhanden,    TrackpunktPlaetze};
    FUGAWI_PARAMETER Parameter;
    Geschuetzt([&] { Leser.Lesen(K, L, Pfad, Parameter); });
}

void WegpunktZiel(const std::uint8_t* d, std::size_t n, const WEGPUNKT_QUELLE& Zeile) {
    std::string Muster = FilterMuster(Zeile.Filter);
    std::string Pfad =
        DateiSchreiben(d, n, "punkte" + Dateiendung(Muster.substr(0, Muster.find(';'))));
    STILLE_SENKE Senke;
    TRACKKONVERTIERUNG K(Senke);
    WEGPUNKTLISTE Wegpunkte;
    std::int32_t Anzahl = 0;
    Geschuetzt([&] { Zeile.Lesen(K, Wegpunkte, Anzahl, Pfad); });
}

// Der Leser des Registers mit dieser Kennung; false, wenn es keinen gibt.
bool RegisterZiel(const std::uint8_t* d, std::size_t n, std::string_view Ziel) {
    static const std::vector<QUELL_FORMAT_PARAMETER> Quellen = QuellformateBauen(1);
    static const std::vector<WEGPUNKT_QUELLE> Wegpunktquellen = WegpunktquellenBauen();
    for (const auto& z : Quellen)
        for (const TEILLESER& t : z.Leser)
            if (t.Kennung == Ziel) {
                TrackZiel(d, n, z, t);
                return true;
            }
    for (const auto& z : Wegpunktquellen)
        if (z.Kennung == Ziel) {
            WegpunktZiel(d, n, z);
            return true;
        }
    return false;
}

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
    if (RegisterZiel(d, n, Ziel))
        return 0;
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
