// Zeit je Bild der Karte mit Zeichnen: die Linien aus LinienErmitteln mit
// QPainter::drawPolyline (geglättet, 2,5 Bildpunkte breit) in ein QImage von
// 1200 × 800, für einen Track von 1.000.000 Punkten in der ganzen Sicht, bei
// Zoomstufe 15 und beim Verschieben. Gezeichnet wird in Stücken von 64
// Punkten; GanzeSichtEinZug zeigt, was eine lange Linie in einem Zug kostet
// (QPainter glättet einen breiten Linienzug als eine Fläche).
// Aufruf: bench/karte.sh
#include "karte_track.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <limits>
#include <vector>

namespace {

void BildMessen(benchmark::State& Zustand, KARTENSICHT Sicht, bool Ziehen,
                std::size_t Stueck = 64) {
    const MESSKARTE& k = MESSKARTE::Teilen();
    QImage Bild(Sicht.Breite, Sicht.Hoehe, QImage::Format_ARGB32_Premultiplied);
    std::vector<QPointF> Linie;
    std::size_t Nummer = 0;
    for (auto _ : Zustand) {
        if (Ziehen) MESSKARTE::Ziehen(Sicht, Nummer++);
        Bild.fill(Qt::white);
        QPainter p(&Bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        k.Daten.LinienErmitteln(Sicht, [&](int, const std::vector<BILDPUNKT>& l) {
            Linie.clear();
            for (BILDPUNKT b : l)
                Linie.emplace_back(b.x, b.y);
            for (std::size_t a = 0; a + 1 < Linie.size(); a += Stueck)
                p.drawPolyline(Linie.data() + a, int(std::min(Stueck + 1, Linie.size() - a)));
        });
        p.end();
        benchmark::DoNotOptimize(Bild.constBits());
    }
}

void GanzeSicht(benchmark::State& z) {
    BildMessen(z, MESSKARTE::Teilen().GanzeSicht(), false);
}
void GanzeSichtEinZug(benchmark::State& z) {
    BildMessen(z, MESSKARTE::Teilen().GanzeSicht(), false, std::numeric_limits<int>::max());
}
void Hineingezoomt(benchmark::State& z) {
    BildMessen(z, MESSKARTE::Teilen().Hineingezoomt(), false);
}
void Verschieben(benchmark::State& z) {
    BildMessen(z, MESSKARTE::Teilen().Hineingezoomt(), true);
}

} // namespace

BENCHMARK(GanzeSicht)->Unit(benchmark::kMillisecond);
BENCHMARK(GanzeSichtEinZug)->Unit(benchmark::kMillisecond);
BENCHMARK(Hineingezoomt)->Unit(benchmark::kMillisecond);
BENCHMARK(Verschieben)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
