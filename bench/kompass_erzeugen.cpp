// Erzeugt einen großen Kompass-Tool-Track für die Messungen in bench/:
// eine Wanderung als Zufallspfad um München, reproduzierbar.
// Aufruf: kompass-erzeugen ZIELDATEI PUNKTE
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: kompass-erzeugen ZIELDATEI PUNKTE\n");
        return 2;
    }
    long long Punkte = std::atoll(argv[2]);
    FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr || Punkte < 0) {
        std::fprintf(stderr, "kompass-erzeugen: %s nicht anlegbar\n", argv[1]);
        return 1;
    }
    std::mt19937_64 Zufall(42);
    std::normal_distribution<double> Schritt(0, 0.00005);
    double Breite = 48.137, Laenge = 11.575;
    std::vector<char> Block;
    Block.reserve(1 << 20);
    for (long long i = 0; i < Punkte; ++i) {
        Breite += Schritt(Zufall);
        Laenge += Schritt(Zufall);
        double w[2] = {90 - Breite, -Laenge};
        const char* p = reinterpret_cast<const char*>(w);
        Block.insert(Block.end(), p, p + 16);
        if (Block.size() >= (1 << 20)) {
            std::fwrite(Block.data(), 1, Block.size(), f);
            Block.clear();
        }
    }
    std::fwrite(Block.data(), 1, Block.size(), f);
    return std::fclose(f) == 0 ? 0 : 1;
}
