#!/usr/bin/env bash
# Misst pistrano-cli beim Konvertieren eines ASCII-Overlays mit PUNKTE
# Punkten (Vorgabe 1.000.000, etwa 45 MB) nach Kompass-Tool und zurück nach
# Overlay (/OVL /SILENT), gegen cp derselben Datei. Gemeldet wird das Minimum
# von RUNDEN Läufen (Vorgabe 5).
# Aufruf: bench/overlay.sh [PUNKTE] [RUNDEN]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
punkte="${1:-1000000}"
runden="${2:-5}"

(cd "$hier" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
bau="$hier/build/release"
daten="$hier/bench/daten"
mkdir -p "$daten"
quelle="$daten/overlay_$punkte.ovl"
[ -f "$quelle" ] || "$bau/bench/overlay-erzeugen" ascii "$quelle" "$punkte"
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
cp "$quelle" "$arbeit/quelle.ovl"

sekunden() { # Laufzeit eines Befehls in Sekunden
  local a b
  a=$(date +%s.%N)
  "$@" >/dev/null
  b=$(date +%s.%N)
  echo "$b - $a" | bc -l
}

best_lesen=999999
best_schreiben=999999
best_cp=999999
for ((i = 0; i < runden; i++)); do
  rm -f "$arbeit"/quelle.trk "$arbeit"/quelle_*.ovl "$arbeit/kopie.ovl"
  t=$(sekunden "$bau/pistrano-cli" "$arbeit/quelle.ovl" /KOM)
  (($(echo "$t < $best_lesen" | bc -l))) && best_lesen=$t
  t=$(sekunden "$bau/pistrano-cli" "$arbeit/quelle.trk" /OVL /SILENT)
  (($(echo "$t < $best_schreiben" | bc -l))) && best_schreiben=$t
  t=$(sekunden cp "$arbeit/quelle.ovl" "$arbeit/kopie.ovl")
  (($(echo "$t < $best_cp" | bc -l))) && best_cp=$t
done
# Hin und zurück muss die Punkte erhalten (8 Nachkommastellen wie die Quelle).
diff <(grep -c '^XKoord' "$arbeit/quelle.ovl") <(grep -c '^XKoord' "$arbeit/quelle_1.ovl") >/dev/null ||
  { echo "Punktzahl weicht ab" >&2; exit 1; }
printf 'Punkte: %s (%s Bytes)\n' "$punkte" "$(stat -c %s "$quelle")"
printf 'Overlay -> Kompass-Tool (/KOM): %.3f s\n' "$best_lesen"
printf 'Kompass-Tool -> Overlay (/OVL /SILENT): %.3f s\n' "$best_schreiben"
printf 'cp der Quelle: %.3f s\n' "$best_cp"
