#!/usr/bin/env bash
# Prüft jede C++-Quelle im Repository gegen .clang-format und nennt die
# Dateien, die abweichen (Exit-Status 1). Schnell: nur Lesen, zwei Kerne.
# Beheben: clang-format -i DATEI
set -euo pipefail
cd "$(dirname "$0")/.."

format=clang-format
command -v "$format" >/dev/null || { echo "formatpruefung: clang-format fehlt (scripts/pakete.sh)" >&2; exit 2; }

# clang-format endet bei einer Abweichung mit Status 1: gezählt wird die Liste.
abweichend=$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -P2 -n 40 "$format" --dry-run -Werror 2>&1 |
  sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (error|warning): .*/\1/p' | sort -u || true)
if [[ -n "$abweichend" ]]; then
  echo "Nicht nach .clang-format formatiert (clang-format -i DATEI):" >&2
  printf '  %s\n' $abweichend >&2
  exit 1
fi
