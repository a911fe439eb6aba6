#!/usr/bin/env bash
# Baut und prüft alles: zuerst Formatierung und Schichten (kein Ordner unter
# app/ bindet app/ ein, keine Zyklen), dann die Testsuite einmal im
# normalen Bau (release, danach clang-tidy über die Engine) und einmal mit
# AddressSanitizer und UndefinedBehaviorSanitizer; Warnungen sind Fehler.
# Danach ein kurzer Fuzz-Lauf jedes Lesers über Saat und Regressionseingaben
# (PISTRANO_OHNE_FUZZ=1 lässt ihn aus).
# Läuft unbeaufsichtigt; Exit-Status ungleich 0 bei jedem Fehler.
set -euo pipefail
cd "$(dirname "$0")"

scripts/pakete.sh

echo "== Format und Schichten =="
scripts/formatpruefung.sh
scripts/schichtenpruefung.sh

# Gleiche Quellen in anderem Ordner (Klon, Worktree) treffen denselben Cache.
export CCACHE_BASEDIR="$PWD"
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

for preset in release asan-ubsan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j 2 --timeout 600
  if [[ "$preset" == release ]]; then
    echo "== clang-tidy =="
    scripts/tidypruefung.sh build/release
  fi
done

if [[ "${PISTRANO_OHNE_FUZZ:-0}" != 1 ]]; then
  echo "== fuzz =="
  scripts/pakete.sh --fuzz
  fuzz/run.sh --ci 20
fi
echo "Alle Tests bestanden."
