// Zeit je Bild der Karte ohne Zeichnen, für einen Track von 1.000.000
// Punkten: Linien in der ganzen Sicht, bei Zoomstufe 15 und beim Verschieben,
// die Trefferprüfung eines Klicks und einmal das Aufbereiten (Setzen).
// Aufruf: bench/karte.sh
#include "karte_track.h"

#include <benchmark/benchmark.h>

namespace {

// Misst LinienErmitteln und zählt die übergebenen Punkte.
void LinienMessen(benchmark::State& Zustand, KARTENSICHT Sicht, bool Ziehen) {
    const MESSKARTE& k = MESSKARTE::Teilen();
    std::size_t Punkte = 0, Linien = 0;
    std::size_t Bild = 0;
    for (auto _ : Zustand) {
        if (Ziehen) MESSKARTE::Ziehen(Sicht, Bild++);
        Punkte = Linien = 0;
        k.Daten.LinienErmitteln(Sicht, [&](int, const std::vector<BILDPUNKT>& l) {
            Punkte += l.size();
            ++Linien;
        });
        benchmark::DoNotOptimize(Punkte);
    }
    Zustand.counters["Punkte"] = double(Punkte);
    Zustand.counters["Linien"] = double(Linien);
}

void GanzeSicht(benchmark::State& z) {
    LinienMessen(z, MESSKARTE::Teilen().GanzeSicht(), false);
}
void Hineingezoomt(benchmark::State& z) {
    LinienMessen(z, MESSKARTE::Teilen().Hineingezoomt(), false);
}
void Verschieben(benchmark::State& z) {
    LinienMessen(z, MESSKARTE::Teilen().Hineingezoomt(), true);
}
void VerschiebenGanz(benchmark::State& z) {
    LinienMessen(z, MESSKARTE::Teilen().GanzeSicht(), true);
}

void Treffen(benchmark::State& Zustand) {
    const MESSKARTE& k = MESSKARTE::Teilen();
    KARTENSICHT s = k.GanzeSicht();
    for (auto _ : Zustand)
        benchmark::DoNotOptimize(k.Daten.Treffen(s, {600, 400}, 8));
}

void Setzen(benchmark::State& Zustand) {
    const MESSKARTE& k = MESSKARTE::Teilen();
    for (auto _ : Zustand) {
        KARTENDATEN d;
        d.Setzen(k.Punkte, 1, {}, 0);
        benchmark::DoNotOptimize(d);
    }
}

} // namespace

BENCHMARK(GanzeSicht)->Unit(benchmark::kMillisecond);
BENCHMARK(Hineingezoomt)->Unit(benchmark::kMillisecond);
BENCHMARK(Verschieben)->Unit(benchmark::kMillisecond);
BENCHMARK(VerschiebenGanz)->Unit(benchmark::kMillisecond);
BENCHMARK(Treffen)->Unit(benchmark::kMillisecond);
BENCHMARK(Setzen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
