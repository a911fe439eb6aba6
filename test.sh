#!/usr/bin/env bash
# Baut und prüft alles: die Testsuite einmal im normalen Bau (release) und
# einmal mit AddressSanitizer und UndefinedBehaviorSanitizer.
# Läuft unbeaufsichtigt; Exit-Status ungleich 0 bei jedem Fehler.
set -euo pipefail
cd "$(dirname "$0")"

scripts/pakete.sh

# Gleiche Quellen in anderem Ordner (Klon, Worktree) treffen denselben Cache.
export CCACHE_BASEDIR="$PWD"
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

for preset in release asan-ubsan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j 2 --timeout 600
done
echo "Alle Tests bestanden."
