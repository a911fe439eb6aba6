#!/usr/bin/env bash
# Misst pistrano-cli beim Konvertieren einer Garmin-PCX5-Datei mit PUNKTE
# Trackpunkten (Vorgabe 1.000.000, zehn Tracks, hundert Wegpunkte) nach
# G7ToWin (/G7T) und nach TTQV (/TTQ), dazu cp derselben Datei als Maß für
# das reine Lesen und Schreiben. Gemeldet wird das Minimum von RUNDEN Läufen
# (Vorgabe 3) und der höchste Speicherbedarf (RSS).
# Aufruf: bench/pcx5.sh [PUNKTE] [RUNDEN]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
punkte="${1:-1000000}"
runden="${2:-3}"

(cd "$hier" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
bau="$hier/build/release"
daten="$hier/bench/daten"
mkdir -p "$daten"
quelle="$daten/pcx5_$punkte.grm"
[ -f "$quelle" ] || "$bau/bench/pcx5-erzeugen" "$quelle" "$punkte"
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
cp "$quelle" "$arbeit/quelle.grm"

# Laufzeit in Sekunden und höchster RSS in MB eines Befehls.
messen() {
  local a b rss
  a=$(date +%s.%N)
  rss=$( { /usr/bin/time -f '%M' "$@" >/dev/null; } 2>&1 | tail -1)
  b=$(date +%s.%N)
  echo "$(echo "$b - $a" | bc -l) $((rss / 1024))"
}

printf 'Punkte: %s (%s Bytes)\n' "$punkte" "$(stat -c %s "$quelle")"
for ziel in /G7T /TTQ cp; do
  best=999999
  mb=0
  for ((i = 0; i < runden; i++)); do
    rm -f "$arbeit"/quelle.g7t "$arbeit"/quelle.trk "$arbeit/kopie.grm"
    if [ "$ziel" = cp ]; then
      read -r t m < <(messen cp "$arbeit/quelle.grm" "$arbeit/kopie.grm")
    else
      read -r t m < <(messen "$bau/pistrano-cli" "$arbeit/quelle.grm" "$ziel")
    fi
    (($(echo "$t < $best" | bc -l))) && best=$t
    ((m > mb)) && mb=$m
  done
  printf '%-18s %8.3f s  %6d MB\n' "$([ "$ziel" = cp ] && echo cp || echo "pistrano-cli $ziel")" "$best" "$mb"
done
# Das Ergebnis muss alle Punkte enthalten.
"$bau/pistrano-cli" "$arbeit/quelle.grm" /TTQ >/dev/null
zeilen=$(grep -c '^T  ' "$arbeit/quelle.trk")
[ "$zeilen" -eq "$punkte" ] || { echo "TTQ enthält $zeilen statt $punkte Punkte" >&2; exit 1; }
