#!/usr/bin/env bash
# clang-tidy über die Engine (Quellen aus cmake/Kernquellen.cmake) mit den
# Prüfungen aus .clang-tidy; jeder Fund ist ein Fehler (Exit-Status 1).
# Braucht compile_commands.json des release-Baus (cmake --preset release).
# Aufruf: scripts/tidypruefung.sh [BAUORDNER]   (Vorgabe build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
bau="${1:-build/release}"

tidy=clang-tidy
command -v "$tidy" >/dev/null || { echo "tidypruefung: clang-tidy fehlt (scripts/pakete.sh)" >&2; exit 2; }
[[ -f "$bau/compile_commands.json" ]] || { echo "tidypruefung: $bau/compile_commands.json fehlt" >&2; exit 2; }

# Die Quellenliste: jede Zeile "  ordner/datei.cpp" in Kernquellen.cmake.
mapfile -t quellen < <(sed -nE 's/^[[:space:]]+([A-Za-z0-9_/]+\.cpp)[[:space:]]*$/\1/p' cmake/Kernquellen.cmake)
[[ ${#quellen[@]} -gt 0 ]] || { echo "tidypruefung: keine Quellen gefunden" >&2; exit 2; }

protokoll=$(mktemp)
trap 'rm -f "$protokoll"' EXIT
status=0
# --quiet: nur Funde; GCC-Optionen, die clang nicht kennt, sind kein Fund.
printf '%s\0' "${quellen[@]}" |
  xargs -0 -P2 -n 1 "$tidy" --quiet -p "$bau" --extra-arg=-Wno-unknown-warning-option \
    >"$protokoll" 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
  grep -E '(warning|error):' "$protokoll" | sort -u >&2 || cat "$protokoll" >&2
  echo "tidypruefung: Funde (siehe oben)" >&2
  exit 1
fi
