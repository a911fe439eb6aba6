// Erzeugt Overlays nach ihrem Aufbau, denn XML- und Binär-Overlays schreibt
// kein Programm außer dem GeoGrid-Viewer selbst:
//   overlay-erzeugen ascii ZIEL PUNKTE    großes ASCII-Overlay für bench/
//                                         (Zufallspfad um München, reproduzierbar)
//   overlay-erzeugen xml QUELLE.trk ZIEL  gepacktes XML-Overlay aus einem Kompass-Track
//   overlay-erzeugen binaer QUELLE.trk ZIEL  binäres Overlay V3.0 aus einem Kompass-Track
// Die Beispiele in examples/ sind so entstanden.
#include "core/Trackkonvertierung.h"
#include "core/Zip.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

class STILL : public Meldungen {
    Antwort Zeigen(const std::string&, const std::string&, Symbol, Knoepfe) override {
        return Antwort::Ok;
    }
};

bool Schreiben(const char* Name, const std::string& Daten) {
    FILE* f = std::fopen(Name, "wb");
    if (f == nullptr) return false;
    bool Gut = std::fwrite(Daten.data(), 1, Daten.size(), f) == Daten.size();
    return std::fclose(f) == 0 && Gut;
}

std::string Zahl(double d) {
    char b[32];
    std::snprintf(b, sizeof b, "%.8f", d);
    return b;
}

std::string Ascii(long long Punkte) {
    std::mt19937_64 Zufall(42);
    std::normal_distribution<double> Schritt(0, 0.00005);
    double Breite = 48.137, Laenge = 11.575;
    std::string s = "[Symbol 1]\r\nTyp=3\r\nGroup=1\r\nCol=3\r\nZoom=1\r\nSize=103\r\nArt=1\r\n"
                    "Punkte=" +
                    std::to_string(Punkte) + "\r\n";
    for (long long i = 0; i < Punkte; ++i) {
        Breite += Schritt(Zufall);
        Laenge += Schritt(Zufall);
        std::string n = std::to_string(i);
        s += "XKoord" + n + "=" + Zahl(Laenge) + "\r\nYKoord" + n + "=" + Zahl(Breite) + "\r\n";
    }
    return s + "[Overlay]\r\nSymbols=1\r\n[MapLage]\r\nMapName=Bayern\r\nDimmFC=100\r\n"
               "ZoomFC=100\r\nCenterLat=48.13700000\r\nCenterLong=11.57500000\r\nRefOn=0\r\n";
}

std::string Int16(int v) {
    auto u = std::uint16_t(std::int16_t(v));
    return {char(u & 0xFF), char(u >> 8)};
}
std::string Double(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, 8);
    std::string s;
    for (int i = 0; i < 8; ++i)
        s += char(b >> (8 * i) & 0xFF);
    return s;
}

std::string Xml(const TRACKPUNKTLISTE& p, std::size_t n) {
    std::string s = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<geogridOverlay>\n"
                    "  <object clsName=\"CLSID_GraphicLine\" uid=\"1\">\n"
                    "    <name>Partnachklamm</name>\n    <coordList>\n";
    for (std::size_t i = 0; i < n; ++i)
        s += "      <coord x=\"" + Zahl(p[i].Laengengrad) + "\" y=\"" + Zahl(p[i].Breitengrad) +
             "\" z=\"0\"/>\n";
    s += "    </coordList>\n  </object>\n"
         "  <object clsName=\"CLSID_GraphicText\" uid=\"2\">\n"
         "    <name>Klammeingang</name>\n    <text>Kassenh\xE4uschen am Eingang</text>\n"
         "    <coordList><coord x=\"11.11855\" y=\"47.48262\" z=\"0\"/></coordList>\n"
         "  </object>\n</geogridOverlay>\n";
    return s;
}

std::string Binaer(const TRACKPUNKTLISTE& p, std::size_t n) {
    const int L1 = 0, L2 = 0, L = 0;
    std::string s = "DOMGVCRD Ovlfile V3.0" + std::string(10, '\0') + '\0' + std::string(7, '\0') +
                    Int16(L1) + std::string(L1 + 6, '\0') + Int16(L2) + std::string(L2 + 4, '\0');
    // Ein Linienzug (Typ 3) und ein Text (Typ 2).
    s += char(3) + std::string(21, '\0') + Int16(L) + std::string(L + 20, '\0') + Int16(int(n));
    for (std::size_t i = 0; i < n; ++i)
        s += Double(p[i].Laengengrad) + Double(p[i].Breitengrad) + Double(0);
    std::string Text = "WP: Klammeingang";
    s += char(2) + std::string(21, '\0') + Int16(L) + std::string(L + 24, '\0') + Double(11.11855) +
         Double(47.48262) + Double(0) + Int16(int(Text.size())) + Text;
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "ascii") == 0)
        return Schreiben(argv[2], Ascii(std::atoll(argv[3]))) ? 0 : 1;
    if (argc != 4 || (std::strcmp(argv[1], "xml") != 0 && std::strcmp(argv[1], "binaer") != 0)) {
        std::fprintf(stderr, "Aufruf: overlay-erzeugen ascii ZIEL PUNKTE\n"
                             "        overlay-erzeugen xml|binaer QUELLE.trk ZIEL\n");
        return 2;
    }
    STILL Senke;
    TRACKKONVERTIERUNG K(Senke);
    TRACKPUNKTLISTE p;
    WEGPUNKTLISTE w;
    std::int32_t T, W, Plaetze;
    VORHANDEN v;
    if (K.KompassTrackLesen(p, T, w, W, argv[2], v, Plaetze, 0) != Ergebnis::Erfolg || p.empty())
        return 1;
    std::size_t n = std::size_t(p.AnzahlTrackpunkte(0));
    if (n > 32767) n = 32767; // die Punktzahl eines Datensatzes ist ein int16
    if (argv[1][0] == 'x') {
        auto Zip = ZipArchivBauen("overlay.xml", Xml(p, n));
        return Zip && Schreiben(argv[3], *Zip) ? 0 : 1;
    }
    return Schreiben(argv[3], Binaer(p, n)) ? 0 : 1;
}
