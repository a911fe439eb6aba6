// Erzeugt eine GPX-Datei aus vielen Tracks mit je einem Punkt (wie ein Logger,
// der jede Aufzeichnung als eigenen Track ablegt) für bench/info_tracks.sh:
// dort zeigt sich, was je Track kostet, nicht je Punkt. Reproduzierbar.
// Aufruf: einzeltracks-erzeugen ZIELDATEI TRACKS
#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: einzeltracks-erzeugen ZIELDATEI TRACKS\n");
        return 2;
    }
    long long Tracks = std::atoll(argv[2]);
    FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr || Tracks < 0) {
        std::fprintf(stderr, "einzeltracks-erzeugen: %s nicht anlegbar\n", argv[1]);
        return 1;
    }
    std::setvbuf(f, nullptr, _IOFBF, 1 << 20);
    std::mt19937_64 Zufall(42);
    std::normal_distribution<double> Schritt(0, 0.0005);
    std::uniform_int_distribution<int> Hoehe(600, 2900);
    std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<gpx version=\"1.1\" creator=\"einzeltracks-erzeugen\" "
                    "xmlns=\"http://www.topografix.com/GPX/1/1\">\n");
    double Breite = 47.42, Laenge = 10.98;
    for (long long t = 0; t < Tracks; ++t) {
        Breite += Schritt(Zufall);
        Laenge += Schritt(Zufall);
        std::fprintf(f,
                     "<trk><trkseg><trkpt lat=\"%.5f\" lon=\"%.5f\"><ele>%d</ele></trkpt>"
                     "</trkseg></trk>\n",
                     Breite, Laenge, Hoehe(Zufall));
    }
    std::fprintf(f, "</gpx>\n");
    return std::fclose(f) == 0 ? 0 : 1;
}
