#!/usr/bin/env bash
# Zeit je Bild der Karte für einen Track von 1.000.000 Punkten in einer
# Sicht von 1200 × 800: erst ohne Zeichnen (Linien, Treffer, Setzen), dann
# mit QPainter in ein QImage. Ziel: unter 30 ms je Bild.
# Weitere Argumente gehen an beide Messprogramme (etwa --benchmark_filter=).
# Aufruf: bench/karte.sh [ARGUMENTE]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
(cd "$hier" && cmake --preset release >/dev/null &&
  cmake --build --preset release --target karte-messen karte-zeichnen >/dev/null)
bau="$hier/build/release/bench"
"$bau/karte-messen" "$@"
QT_QPA_PLATFORM=offscreen "$bau/karte-zeichnen" "$@"
