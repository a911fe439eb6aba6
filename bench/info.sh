#!/usr/bin/env bash
# Misst pistrano-cli --info (Laden und die ganze Statistik des Berichts) auf
# einem Kompass-Tool-Track mit 10.000.000 Punkten gegen das reine Laden und
# Schreiben (/KOM) derselben Datei. Gemeldet wird das Minimum von RUNDEN
# Läufen (Vorgabe 3) und das Verhältnis: was der Bericht über das Laden
# hinaus kostet.
# Aufruf: bench/info.sh [PUNKTE] [RUNDEN]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
punkte="${1:-10000000}"
runden="${2:-3}"

(cd "$hier" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
bau="$hier/build/release"
daten="$hier/bench/daten"
mkdir -p "$daten"
quelle="$daten/kompass_$punkte.trk"
[ -f "$quelle" ] || "$bau/bench/kompass-erzeugen" "$quelle" "$punkte"
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
cp "$quelle" "$arbeit/quelle.trk"

sekunden() { # Laufzeit eines Befehls in Sekunden
  local a b
  a=$(date +%s.%N)
  "$@" >/dev/null
  b=$(date +%s.%N)
  echo "$b - $a" | bc -l
}

best_info=999999
best_kom=999999
for ((i = 0; i < runden; i++)); do
  rm -f "$arbeit"/quelle_*.trk
  t=$(sekunden "$bau/pistrano-cli" --info "$arbeit/quelle.trk")
  (($(echo "$t < $best_info" | bc -l))) && best_info=$t
  t=$(sekunden "$bau/pistrano-cli" "$arbeit/quelle.trk" /KOM)
  (($(echo "$t < $best_kom" | bc -l))) && best_kom=$t
done
"$bau/pistrano-cli" --info "$arbeit/quelle.trk" | grep -E "^(Trackpunkte|Distanz   )" >&2
printf 'Punkte: %s (%s Bytes)\n' "$punkte" "$(stat -c %s "$quelle")"
printf 'pistrano-cli --info: %.3f s   /KOM: %.3f s   Verhältnis: %.2f\n' \
  "$best_info" "$best_kom" "$(echo "$best_info / $best_kom" | bc -l)"
