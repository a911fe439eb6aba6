// Erzeugt ein großes NMEA-Protokoll für die Messungen in bench/: eine Fahrt
// als Zufallspfad um München, ein GGA-Satz je Sekunde, ein RMC-Satz vor jedem
// hundertsten, CR LF wie ein Empfänger. Reproduzierbar.
// Aufruf: nmea-erzeugen ZIELDATEI GGA-SAETZE
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Grad -> "ddmm.mmmm" (Breite) bzw. "dddmm.mmmm" (Länge), Halbkugel.
void GradMinuten(char* Ziel, double Grad, int Stellen) {
    double a = std::fabs(Grad);
    int g = int(a);
    double m = (a - g) * 60;
    if (m >= 59.99995) m = 59.9999;
    std::sprintf(Ziel, "%0*d%07.4f", Stellen, g, m);
}

void Pruefsumme(char* Satz) {
    unsigned x = 0;
    char* p = Satz + 1;
    for (; *p; ++p)
        x ^= static_cast<unsigned char>(*p);
    std::sprintf(p, "*%02X\r\n", x);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: nmea-erzeugen ZIELDATEI GGA-SAETZE\n");
        return 2;
    }
    long long Anzahl = std::atoll(argv[2]);
    FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr || Anzahl < 0) {
        std::fprintf(stderr, "nmea-erzeugen: %s nicht anlegbar\n", argv[1]);
        return 1;
    }
    static char Puffer[1 << 20];
    std::setvbuf(f, Puffer, _IOFBF, sizeof Puffer);
    std::mt19937_64 Zufall(42);
    std::normal_distribution<double> Schritt(0, 0.00005);
    double Breite = 48.137, Laenge = 11.575, Hoehe = 519;
    long long Sekunde = 6 * 3600; // ab 06:00:00 am 01.05.2024
    int Tag = 1;
    char b[32], l[32], Satz[256];
    for (long long i = 0; i < Anzahl; ++i, ++Sekunde) {
        if (Sekunde == 86400) {
            Sekunde = 0;
            ++Tag;
        }
        Breite += Schritt(Zufall);
        Laenge += Schritt(Zufall);
        Hoehe += Schritt(Zufall) * 1000;
        GradMinuten(b, Breite, 2);
        GradMinuten(l, Laenge, 3);
        int hh = int(Sekunde / 3600), mm = int(Sekunde / 60 % 60), ss = int(Sekunde % 60);
        if (i % 100 == 0) {
            std::sprintf(Satz, "$GPRMC,%02d%02d%02d.00,A,%s,N,%s,E,12.5,87.3,%02d%02d24,,,A", hh,
                         mm, ss, b, l, (Tag - 1) % 28 + 1, (Tag - 1) / 28 % 12 + 5);
            Pruefsumme(Satz);
            std::fputs(Satz, f);
        }
        std::sprintf(Satz, "$GPGGA,%02d%02d%02d.00,%s,N,%s,E,1,09,0.9,%.1f,M,47.9,M,,", hh, mm, ss,
                     b, l, Hoehe);
        Pruefsumme(Satz);
        std::fputs(Satz, f);
    }
    return std::fclose(f) == 0 ? 0 : 1;
}
