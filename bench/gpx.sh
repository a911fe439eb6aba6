#!/usr/bin/env bash
# Misst pistrano-cli gegen gpsbabel auf einer erzeugten GPX-Datei mit
# PUNKTE Trackpunkten (Vorgabe 1.000.000) und 1.000 Wegpunkten:
#   GPX -> KML (gpsbabel mit kml,points=0: beide eine Zeile je Punkt),
#   GPX -> GPX, KML -> GPX (Quelle: die KML-Datei von pistrano-cli), und
#   GPX -> GPX mit Temperatur, Puls, Kadenz und Leistung an jedem Punkt.
# Gemeldet werden Rechenzeit (user + sys), Wanduhrzeit und Spitzenspeicher
# (/usr/bin/time -v, bestes von RUNDEN Läufen, Vorgabe 3) und die
# Verhältnisse. Das Verhältnis der Rechenzeiten hängt nicht davon ab, was
# sonst auf der Maschine läuft; die Wanduhrzeit schon.
# Aufruf: bench/gpx.sh [PUNKTE] [RUNDEN]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
punkte="${1:-1000000}"
runden="${2:-3}"
command -v gpsbabel >/dev/null || { echo "gpsbabel fehlt (scripts/pakete.sh)" >&2; exit 1; }

(cd "$hier" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
bau="$hier/build/release"
daten="$hier/bench/daten"
mkdir -p "$daten"
quelle="$daten/gpx_$punkte.gpx"
[ -f "$quelle" ] || "$bau/bench/gpx-erzeugen" "$quelle" "$punkte" 1000
kanaele="$daten/gpx_kanaele_$punkte.gpx"
[ -f "$kanaele" ] || "$bau/bench/gpx-erzeugen" "$kanaele" "$punkte" 1000 --kanaele
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
cp "$quelle" "$arbeit/quelle.gpx"

# messen AUSGABE BEFEHL...: bestes Ergebnis "Rechenzeit Wanduhr KiB" mehrerer Läufe.
messen() {
  local ausgabe="$1" beste_c=999999 beste_w=999999 beste_k=999999999 c w k
  shift
  for ((i = 0; i < runden; i++)); do
    rm -f "$ausgabe" "${ausgabe%.*}"_*."${ausgabe##*.}"
    /usr/bin/time -v -o "$arbeit/zeit.txt" "$@" >/dev/null 2>"$arbeit/fehler.txt" ||
      { cat "$arbeit/fehler.txt" >&2; exit 1; }
    c=$(awk -F': ' '/User time|System time/ {v+=$2} END {print v}' "$arbeit/zeit.txt")
    w=$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,t,":"); v=0; for(j=1;j<=n;j++) v=v*60+t[j]; print v}' "$arbeit/zeit.txt")
    k=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$arbeit/zeit.txt")
    (($(echo "$c < $beste_c" | bc -l))) && beste_c=$c
    (($(echo "$w < $beste_w" | bc -l))) && beste_w=$w
    ((k < beste_k)) && beste_k=$k
  done
  echo "$beste_c $beste_w $beste_k"
}

zeile() { # TITEL "c w k" (pistrano) "c w k" (gpsbabel)
  read -r pc pw pk <<<"$2"
  read -r gc gw gk <<<"$3"
  printf '%-9s pistrano-cli %6.2f s (Uhr %6.2f s) %6.1f MiB | gpsbabel %6.2f s (Uhr %6.2f s) %6.1f MiB | schneller %4.1fx (Uhr %4.1fx), Speicher %4.2f\n' \
    "$1" "$pc" "$pw" "$(echo "$pk / 1024" | bc -l)" "$gc" "$gw" "$(echo "$gk / 1024" | bc -l)" \
    "$(echo "$gc / $pc" | bc -l)" "$(echo "$gw / $pw" | bc -l)" "$(echo "$pk / $gk" | bc -l)"
}

cli="$bau/pistrano-cli"
p1=$(messen "$arbeit/quelle.kml" "$cli" --nach GOO -o "$arbeit/quelle.kml" "$arbeit/quelle.gpx")
g1=$(messen "$arbeit/babel.kml" gpsbabel -i gpx -f "$arbeit/quelle.gpx" -o kml,points=0 -F "$arbeit/babel.kml")
"$cli" --nach GOO -o "$arbeit/quelle.kml" "$arbeit/quelle.gpx" >/dev/null
p2=$(messen "$arbeit/ziel.gpx" "$cli" --nach GPX -o "$arbeit/ziel.gpx" "$arbeit/quelle.gpx")
g2=$(messen "$arbeit/babel.gpx" gpsbabel -i gpx -f "$arbeit/quelle.gpx" -o gpx -F "$arbeit/babel.gpx")
p3=$(messen "$arbeit/ziel2.gpx" "$cli" --nach GPX -o "$arbeit/ziel2.gpx" "$arbeit/quelle.kml")
g3=$(messen "$arbeit/babel2.gpx" gpsbabel -i kml -f "$arbeit/quelle.kml" -o gpx -F "$arbeit/babel2.gpx")
p4=$(messen "$arbeit/ziel3.gpx" "$cli" --nach GPX -o "$arbeit/ziel3.gpx" "$kanaele")
g4=$(messen "$arbeit/babel3.gpx" gpsbabel -i gpx -f "$kanaele" -o gpx -F "$arbeit/babel3.gpx")

printf 'Trackpunkte: %s, Wegpunkte: 1000, Quelle %s Bytes (mit Kanälen %s), bestes von %s Läufen\n' \
  "$punkte" "$(stat -c %s "$quelle")" "$(stat -c %s "$kanaele")" "$runden"
zeile "GPX->KML" "$p1" "$g1"
zeile "GPX->GPX" "$p2" "$g2"
zeile "KML->GPX" "$p3" "$g3"
zeile "GPX4K->GPX" "$p4" "$g4"
echo "(GPX4K: jeder Punkt mit Temperatur, Puls, Kadenz und Leistung;"
echo " schneller = Rechenzeit gpsbabel / Rechenzeit pistrano-cli, in Klammern dasselbe mit der"
echo " Wanduhrzeit; Speicher = Spitze pistrano-cli / Spitze gpsbabel)"
