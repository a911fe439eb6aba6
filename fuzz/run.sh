#!/usr/bin/env bash
# Baut die Fuzz-Ziele (clang-16, libFuzzer, ASan, UBSan) und lässt jedes
# SEKUNDEN lang laufen: zuerst einmal über seine Regressionseingaben
# (fuzz/regression/<ziel>/), dann auf dem Korpus aus examples/, tests/daten/
# und data/. Speicher- und Zeitgrenzen machen unbegrenzten Speicher und
# Hänger zu Funden. Funde landen in build/fuzz/funde/<ziel>/.
# Aufruf: fuzz/run.sh [--ci] SEKUNDEN [ZIEL ...]
#   --ci: fester Zufallsstartwert und frischer Korpus je Lauf, damit
#         ./test.sh bei gleichem Code dieselben Eingaben prüft.
set -euo pipefail
cd "$(dirname "$0")/.."
ci=0
if [[ "${1:-}" == "--ci" ]]; then
  ci=1
  shift
fi
sekunden=${1:?Aufruf: fuzz/run.sh [--ci] SEKUNDEN [ZIEL ...]}
shift
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}

bau=build/fuzz
cmake -S fuzz -B "$bau" -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
cmake --build "$bau" -j 2 >/dev/null

if [[ $# -gt 0 ]]; then ziele=("$@"); else mapfile -t ziele < fuzz/ziele.txt; fi

# Ein eigener Ordner für die temporären Eingabedateien der Ziele.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export TMPDIR=$tmp
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

grenzen=(-rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=10)
zufall=()
[[ $ci -eq 1 ]] && zufall=(-seed=1)
fehler=0
for ziel in "${ziele[@]}"; do
  programm=$bau/fuzz_$ziel
  korpus=$bau/korpus/$ziel
  [[ $ci -eq 1 ]] && korpus=$tmp/korpus_$ziel
  funde=$bau/funde/$ziel
  regression=fuzz/regression/$ziel
  mkdir -p "$korpus" "$funde"
  saat=(examples tests/daten data)
  if [[ -d $regression ]] && compgen -G "$regression/*" >/dev/null; then
    saat+=("$regression")
    if ! "$programm" "${grenzen[@]}" "$regression"/* >"$funde/regression.log" 2>&1; then
      echo "FEHLER: $ziel scheitert an einer Regressionseingabe (siehe $funde/regression.log)"
      tail -40 "$funde/regression.log"
      fehler=1
      continue
    fi
  fi
  if "$programm" "${grenzen[@]}" "${zufall[@]}" -max_total_time="$sekunden" -max_len=65536 \
      -artifact_prefix="$funde/" -print_final_stats=1 "$korpus" "${saat[@]}" \
      >"$funde/lauf.log" 2>&1; then
    laeufe=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$funde/lauf.log" | grep -o '[0-9]*$' || echo ?)
    echo "ok     $ziel ($laeufe Läufe in ${sekunden}s)"
  else
    echo "FUND   $ziel (siehe $funde/lauf.log)"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$funde/lauf.log" | head -8
    fehler=1
  fi
done
exit $fehler
