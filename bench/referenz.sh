#!/usr/bin/env bash
# Referenzausgaben für Umbauten: konvertiert jede Beispiel- und Testdatei und
# große erzeugte Eingaben in jedes Zielformat und schreibt die Trackinfo, mit
# angehaltener Uhr (faketime), damit ergänzte Zeiten gleich bleiben.
# Zwei Läufe mit altem und neuem pistrano-cli vergleicht man mit diff -r.
# Aufruf: bench/referenz.sh PISTRANO-CLI ZIELORDNER [PUNKTE]
# ZIELORDNER wird vorher geleert.
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
cli="$(realpath "$1")"
ziel="$2"
punkte="${3:-100000}"
"$hier/scripts/pakete.sh" --bench

(cd "$hier" && cmake --preset release >/dev/null &&
  cmake --build --preset release --target gpx-erzeugen nmea-erzeugen overlay-erzeugen \
    pcx5-erzeugen kompass-erzeugen >/dev/null)
bau="$hier/build/release/bench"
daten="$hier/bench/daten/referenz_$punkte"
rm -rf "$ziel"
mkdir -p "$daten" "$ziel"
[ -f "$daten/gross.gpx" ] || "$bau/gpx-erzeugen" "$daten/gross.gpx" "$punkte" 100
[ -f "$daten/gross.nmea" ] || "$bau/nmea-erzeugen" "$daten/gross.nmea" "$punkte"
[ -f "$daten/gross.ovl" ] || "$bau/overlay-erzeugen" ascii "$daten/gross.ovl" "$punkte"
[ -f "$daten/gross.grm" ] || "$bau/pcx5-erzeugen" "$daten/gross.grm" "$punkte"
[ -f "$daten/gross.trk" ] || "$bau/kompass-erzeugen" "$daten/gross.trk" "$punkte"

uhr() { faketime -f '2024-05-01 12:00:00' "$@"; }

quellen=()
for f in "$hier"/examples/*.* "$hier"/examples/wegpunkte/* "$hier"/tests/daten/*/* "$daten"/gross.*; do
  [ -f "$f" ] && quellen+=("$f")
done

for q in "${quellen[@]}"; do
  name="$(basename "$(dirname "$q")")_$(basename "$q")"
  uhr "$cli" --info "$q" >"$ziel/$name.info" 2>&1 || echo "Status $?" >>"$ziel/$name.info"
  for s in KOM OVL GPX TTQ GAR FUG ALP GOO GOZ G7T; do
    mkdir -p "$ziel/$name.$s"
    (cd "$ziel/$name.$s" && uhr "$cli" --nach "$s" -o "aus" "$q" >/dev/null 2>fehler.txt ||
      echo "Status $?" >>fehler.txt)
  done
done
echo "Referenz: ${#quellen[@]} Quellen nach $ziel"
