#!/usr/bin/env bash
# Misst pistrano-cli beim Konvertieren eines Kompass-Tool-Tracks mit
# 10.000.000 Punkten (160 MB) nach Kompass-Tool gegen cp derselben Datei.
# Beide laufen abwechselnd im selben Lauf; gemeldet wird das Minimum von
# RUNDEN Läufen (Vorgabe 5) und das Verhältnis.
# Aufruf: bench/kompass.sh [PUNKTE] [RUNDEN]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
punkte="${1:-10000000}"
runden="${2:-5}"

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

best_cli=999999
best_cp=999999
for ((i = 0; i < runden; i++)); do
  rm -f "$arbeit"/quelle_*.trk "$arbeit/kopie.trk"
  t=$(sekunden "$bau/pistrano-cli" "$arbeit/quelle.trk" /KOM)
  (($(echo "$t < $best_cli" | bc -l))) && best_cli=$t
  t=$(sekunden cp "$arbeit/quelle.trk" "$arbeit/kopie.trk")
  (($(echo "$t < $best_cp" | bc -l))) && best_cp=$t
done
cmp -s "$arbeit/quelle.trk" "$arbeit/quelle_1.trk" || { echo "Ergebnis weicht von der Quelle ab" >&2; exit 1; }
printf 'Punkte: %s (%s Bytes)\n' "$punkte" "$(stat -c %s "$quelle")"
printf 'pistrano-cli /KOM: %.3f s   cp: %.3f s   Verhältnis: %.2f\n' \
  "$best_cli" "$best_cp" "$(echo "$best_cli / $best_cp" | bc -l)"
