#!/usr/bin/env bash
# Baut und prüft alles: die Testsuite einmal im normalen Bau (release) und
# einmal mit AddressSanitizer und UndefinedBehaviorSanitizer, danach jedes
# Fuzz-Ziel kurz (FUZZ_SEKUNDEN, Vorgabe 20) auf seinem Korpus und seinen
# Regressionseingaben.
# Läuft unbeaufsichtigt; Exit-Status ungleich 0 bei jedem Fehler.
set -euo pipefail
cd "$(dirname "$0")"

scripts/pakete.sh --fuzz

export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

for preset in release asan-ubsan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j 2 --timeout 600
done
echo "== fuzz =="
fuzz/run.sh "${FUZZ_SEKUNDEN:-20}"
echo "Alle Tests bestanden."
