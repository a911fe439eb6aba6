#!/usr/bin/env bash
# Misst pistrano-cli --info auf einer GPX-Datei aus TRACKS Tracks mit je einem
# Punkt (Vorgabe 10.000.000, rund 890 MB) gegen das Konvertieren derselben
# Datei nach GPX: Wanduhrzeit, Rechenzeit (user + sys) und Spitzenspeicher
# (/usr/bin/time -v). Was je Track kostet, zeigt sich hier, nicht je Punkt.
# Ziel: --info in höchstens GRENZE_S Sekunden Rechenzeit (Vorgabe 15) und
# GRENZE_MIB MiB (Vorgabe 1536); sonst endet das Skript mit Status 1.
# CLI wählt ein anderes pistrano-cli (etwa einen älteren Stand zum
# Vergleich), QUELLE eine schon erzeugte Datei.
# Aufruf: bench/info_tracks.sh [TRACKS]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
tracks="${1:-10000000}"
grenze_s="${GRENZE_S:-15}"
grenze_mib="${GRENZE_MIB:-1536}"

(cd "$hier" && cmake --preset release >/dev/null &&
  cmake --build build/release --target pistrano-cli einzeltracks-erzeugen >/dev/null)
bau="$hier/build/release"
cli="${CLI:-$bau/pistrano-cli}"
quelle="${QUELLE:-$hier/bench/daten/einzeltracks_$tracks.gpx}"
if [ ! -f "$quelle" ]; then
  mkdir -p "$(dirname "$quelle")"
  "$bau/bench/einzeltracks-erzeugen" "$quelle" "$tracks"
fi
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT

# messen BEFEHL...: "Rechenzeit Wanduhr KiB" eines Laufs.
messen() {
  /usr/bin/time -v -o "$arbeit/zeit.txt" "$@" >/dev/null 2>"$arbeit/fehler.txt" ||
    { cat "$arbeit/fehler.txt" >&2; exit 1; }
  awk -F': ' '/User time|System time/ {c+=$2}
    /Elapsed \(wall clock\)/ {n=split($2,t,":"); for(j=1;j<=n;j++) w=w*60+t[j]}
    /Maximum resident set size/ {k=$2}
    END {print c, w, k}' "$arbeit/zeit.txt"
}

ausgeben() { # TITEL "c w k"
  read -r c w k <<<"$2"
  printf '%-14s Rechenzeit %7.2f s  Uhr %7.2f s  Spitze %7.1f MiB\n' "$1" "$c" "$w" \
    "$(echo "$k / 1024" | bc -l)"
}

info=$(messen "$cli" --info "$quelle")
mkdir "$arbeit/ziel"
konv=$(messen "$cli" --nach GPX -o "$arbeit/ziel" "$quelle")
printf 'Tracks: %s (%s Bytes), %s\n' "$tracks" "$(stat -c %s "$quelle")" "$cli"
ausgeben "--info" "$info"
ausgeben "--nach GPX" "$konv"
read -r c _ k <<<"$info"
if (($(echo "$c > $grenze_s || $k / 1024 > $grenze_mib" | bc -l))); then
  echo "--info über dem Ziel ($grenze_s s, $grenze_mib MiB)" >&2
  exit 1
fi
