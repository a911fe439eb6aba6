// Erzeugt eine große GPX-Datei für bench/gpx.sh: WEGPUNKTE Wegpunkte mit
// Umlauten im Namen und PUNKTE Trackpunkte mit Höhe und Zeit in zehn Tracks,
// so wie ein GPS-Gerät sie schreibt (UTF-8), reproduzierbar. Mit --kanaele
// trägt jeder Punkt Temperatur, Puls und Kadenz als TrackPointExtension und
// die Leistung als PowerExtension, wie ein Radcomputer sie schreibt.
// Aufruf: gpx-erzeugen ZIELDATEI PUNKTE WEGPUNKTE [--kanaele]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

int main(int argc, char** argv) {
    // The flag is recognised only as the fifth argument, so any other argument count or a wrong
    // fifth word falls through to the usage message.
    const bool Kanaele = argc == 5 && std::strcmp(argv[4], "--kanaele") == 0;
    if (argc != 4 && !Kanaele) {
        std::fprintf(stderr, "Aufruf: gpx-erzeugen ZIELDATEI PUNKTE WEGPUNKTE [--kanaele]\n");
        return 2;
    }
    // atoll gives 0 for text that is not a number, which produces a file without points instead of
    // an error; only negative counts are rejected below.
    long long Punkte = std::atoll(argv[2]);
    long long Wegpunkte = std::atoll(argv[3]);
    FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr || Punkte < 0 || Wegpunkte < 0) {
        std::fprintf(stderr, "gpx-erzeugen: %s nicht anlegbar\n", argv[1]);
        return 1;
    }
    std::setvbuf(f, nullptr, _IOFBF, 1 << 20);
    // The fixed seed makes the same arguments always produce the same file.
    std::mt19937_64 Zufall(42);
    // Each point moves by a normally distributed step with a spread of 0.00005 degrees in latitude
    // and longitude.
    std::normal_distribution<double> Schritt(0, 0.00005);
    // Height changes by between -0.8 and +1.0 m per point, so on average it climbs 0.1 m.
    std::uniform_real_distribution<double> Steigung(-0.8, 1.0);
    std::fprintf(f,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<gpx version=\"1.1\" creator=\"gpx-erzeugen\" "
                 "xmlns=\"http://www.topografix.com/GPX/1/1\"%s>\n"
                 "  <metadata><name>Messdatei</name></metadata>\n",
                 Kanaele
                     ? " xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\""
                       " xmlns:gpxpx=\"http://www.garmin.com/xmlschemas/PowerExtension/v1\""
                     : "");
    // The channels move by at most 2 per point, or 10 W for power.
    std::uniform_int_distribution<int> Wechsel(-2, 2);
    // Temperature is kept in tenths of a degree, so 180 is written as 18.0.
    int Puls = 120, Kadenz = 85, Leistung = 200, Zehntelgrad = 180;
    double Breite = 47.42, Laenge = 10.98, Hoehe = 700;
    // Waypoints use no random numbers and leave Breite, Laenge and Hoehe unchanged, so the track
    // points stay the same whatever the waypoint count.
    for (long long w = 0; w < Wegpunkte; ++w) {
        std::fprintf(f,
                     "  <wpt lat=\"%.7f\" lon=\"%.7f\">\n    <ele>%.1f</ele>\n"
                     "    <time>2024-08-17T06:00:00Z</time>\n"
                     "    <name>H\xC3\xBCtte Nr. %lld</name>\n"
                     "    <desc>Einkehr &amp; \xC3\x9C"
                     "bernachtung</desc>\n  </wpt>\n",
                     Breite + w * 0.0001, Laenge + w * 0.0001, Hoehe + w % 500, w);
    }
    // Each track point is 3 s later than the one before, so the first is 3 s after this start
    // value.
    std::time_t Zeit = 1723874700; // 17.08.2024 05:45 UTC
    const long long Tracks = 10;
    for (long long t = 0; t < Tracks; ++t) {
        std::fprintf(f, "  <trk>\n    <name>Etappe %lld</name>\n    <trkseg>\n", t + 1);
        // The bounds split the points evenly over the ten tracks; with 25 points they fall at 0,
        // 2, 5, 7 and so on up to 25, giving tracks of 2 and 3 points in turn.
        long long Bis = Punkte * (t + 1) / Tracks;
        for (long long i = Punkte * t / Tracks; i < Bis; ++i) {
            Breite += Schritt(Zufall);
            Laenge += Schritt(Zufall);
            Hoehe += Steigung(Zufall);
            Zeit += 3;
            std::tm z;
            gmtime_r(&Zeit, &z);
            std::fprintf(f,
                         "      <trkpt lat=\"%.7f\" lon=\"%.7f\">\n        <ele>%.1f</ele>\n"
                         "        <time>%04d-%02d-%02dT%02d:%02d:%02dZ</time>\n",
                         Breite, Laenge, Hoehe, z.tm_year + 1900, z.tm_mon + 1, z.tm_mday,
                         z.tm_hour, z.tm_min, z.tm_sec);
            // The channel draws share the generator with the position draws, so a file with
            // --kanaele has a different route from one without it.
            if (Kanaele) {
                Puls = std::clamp(Puls + Wechsel(Zufall), 60, 190);
                Kadenz = std::clamp(Kadenz + Wechsel(Zufall), 0, 120);
                Leistung = std::clamp(Leistung + 5 * Wechsel(Zufall), 0, 900);
                Zehntelgrad = std::clamp(Zehntelgrad + Wechsel(Zufall), -100, 350);
                std::fprintf(f,
                             "        <extensions>\n          <gpxtpx:TrackPointExtension>\n"
                             "            <gpxtpx:atemp>%.1f</gpxtpx:atemp>\n"
                             "            <gpxtpx:hr>%d</gpxtpx:hr>\n"
                             "            <gpxtpx:cad>%d</gpxtpx:cad>\n"
                             "          </gpxtpx:TrackPointExtension>\n"
                             "          <gpxpx:PowerExtension><gpxpx:PowerInWatts>%d"
                             "</gpxpx:PowerInWatts></gpxpx:PowerExtension>\n"
                             "        </extensions>\n",
                             Zehntelgrad / 10.0, Puls, Kadenz, Leistung);
            }
            std::fputs("      </trkpt>\n", f);
        }
        std::fprintf(f, "    </trkseg>\n  </trk>\n");
    }
    std::fprintf(f, "</gpx>\n");
    // Buffered data is written out when the file is closed, so a write error shows up here as exit
    // code 1.
    return std::fclose(f) == 0 ? 0 : 1;
}
