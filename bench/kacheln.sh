#!/usr/bin/env bash
# Die Kachelquelle gegen einen feindlichen Kachelserver auf 127.0.0.1
# (bench/kacheln_feind.cpp): endlose und riesige Körper, ein kleines PNG von
# 5600 × 5600 Punkten je Kachel, ein Byte alle 5 s (vier Kacheln). Je Fall: Zeit, bis keine
# Anfrage mehr offen ist, was der Server loswurde, Spitzenspeicher und die
# Statuszeile. GRENZE (Sekunden, Vorgabe 60) beendet einen Fall, der nicht
# fertig wird.
# Aufruf: bench/kacheln.sh [KACHELN] [GRENZE]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
kacheln="${1:-20}"
grenze="${2:-60}"
(cd "$hier" && cmake --preset release >/dev/null &&
  cmake --build build/release --target kacheln-feind >/dev/null)
export QT_QPA_PLATFORM=offscreen
for art in endlos riesig bild; do
  "$hier/build/release/bench/kacheln-feind" "$art" "$kacheln" "$grenze" 2>/dev/null
done
# Ein tröpfelnder Server hält jede Kachel bis zur Zeitgrenze: vier genügen.
"$hier/build/release/bench/kacheln-feind" tropfen 4 "$grenze" 2>/dev/null
