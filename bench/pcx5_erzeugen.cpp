// Erzeugt eine große Garmin-PCX5-Datei für bench/pcx5.sh: PUNKTE Trackpunkte
// in zehn benannten Tracks und hundert Wegpunkte, wie Pistrano sie schreibt.
// Aufruf: pcx5-erzeugen DATEI PUNKTE
#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: %s DATEI PUNKTE\n", argv[0]);
        return 2;
    }
    long Punkte = std::atol(argv[2]);
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) return 1;
    static char Puffer[1 << 20];
    std::setvbuf(f, Puffer, _IOFBF, sizeof Puffer);
    static const char* Monate[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::fputs("H  SOFTWARE NAME & VERSION\r\nI  PCX5 2.08 generated from pcx5-erzeugen\r\n\r\n"
               "H  COORDINATE SYSTEM\r\nU  LAT LON DEG\r\n\r\n\r\n"
               "H  IDNT     LATITUDE    LONGITUDE    DATE      TIME     ALT   DESCRIPTION "
               "PROXIMITY     SYMBOL ;waypts\r\n",
               f);
    for (int w = 0; w < 100; ++w)
        std::fprintf(f,
                     "W  WP%06d N%010.7f E%011.7f 01-JUN-24 12:%02d:00 %-5d Punkt %-5d "
                     "0.00000e+00   18\r\n",
                     w + 1, 47.0 + w * 0.01, 11.0 + w * 0.01, w % 60, 500 + w, w);
    const long JeTrack = (Punkte + 9) / 10;
    for (long i = 0; i < Punkte; ++i) {
        if (i % JeTrack == 0)
            std::fprintf(f,
                         "\r\n\r\n\r\nH  TN Tag %ld\r\n\r\nH  LATITUDE    LONGITUDE    DATE      "
                         "TIME     ALT    ;track\r\n",
                         i / JeTrack + 1);
        double t = double(i);
        long s = i % 86400, Tag = i / 86400;
        std::fprintf(f, "T  %c%010.7f %c%011.7f %02ld-%s-%02ld %02ld:%02ld:%02ld %ld\r\n", 'N',
                     47.0 + 0.5 * std::sin(t * 1e-4), 'E', 11.0 + 0.5 * std::cos(t * 1.3e-4),
                     Tag % 28 + 1, Monate[Tag / 28 % 12], 24 + Tag / 336 % 40, s / 3600,
                     s / 60 % 60, s % 60, 500 + long(300 * std::sin(t * 1e-3)));
    }
    return std::fclose(f) == 0 ? 0 : 1;
}
