// Erzeugt eine große GPX-Datei für die Messungen in bench/: ein Track mit
// PUNKTE Trackpunkten (Zufallspfad um Garmisch, je Punkt <ele> und <time>
// im Sekundenabstand, UTC), LF als Zeilenende wie die meisten Geräte.
// Reproduzierbar. Aufruf: gpx-erzeugen ZIELDATEI PUNKTE
#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: gpx-erzeugen ZIELDATEI PUNKTE\n");
        return 2;
    }
    long long Anzahl = std::atoll(argv[2]);
    FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr || Anzahl < 0) {
        std::fprintf(stderr, "gpx-erzeugen: %s nicht anlegbar\n", argv[1]);
        return 1;
    }
    static char Puffer[1 << 20];
    std::setvbuf(f, Puffer, _IOFBF, sizeof Puffer);
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<gpx version=\"1.1\" creator=\"pistrano bench\" "
               "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
               "<trk>\n<name>Messfahrt</name>\n<trkseg>\n",
               f);
    std::mt19937_64 Zufall(42);
    std::normal_distribution<double> Schritt(0, 0.00005);
    double Breite = 47.492, Laenge = 11.095, Hoehe = 708;
    long long Sekunde = 6 * 3600; // ab 06:00:00 am 01.05.2024
    int Tag = 1;
    for (long long i = 0; i < Anzahl; ++i, ++Sekunde) {
        if (Sekunde == 86400) {
            Sekunde = 0;
            ++Tag;
        }
        Breite += Schritt(Zufall);
        Laenge += Schritt(Zufall);
        Hoehe += Schritt(Zufall) * 1000;
        int hh = int(Sekunde / 3600), mm = int(Sekunde / 60 % 60), ss = int(Sekunde % 60);
        // Tage über den Mai hinaus laufen in den Juni weiter (höchstens 61).
        int Monat = Tag <= 31 ? 5 : 6, T = Tag <= 31 ? Tag : Tag - 31;
        std::fprintf(f,
                     "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele>"
                     "<time>2024-%02d-%02dT%02d:%02d:%02dZ</time></trkpt>\n",
                     Breite, Laenge, Hoehe, Monat, T, hh, mm, ss);
    }
    std::fputs("</trkseg>\n</trk>\n</gpx>\n", f);
    return std::fclose(f) == 0 ? 0 : 1;
}
