#!/usr/bin/env bash
# Misst den Ladeweg des Fensterprogramms (offscreen) mit einer GPX-Datei von
# PUNKTE Trackpunkten (Vorgabe 1.000.000, je Punkt Höhe und Zeit): Laden mit
# Formaterkennung bis zur gefüllten Trackpunkttabelle, Sprung ans Ende,
# Zurückschreiben; dazu der Spitzenspeicher. Ziel: unter 3 s und 1 GB.
# Ohne GPX-Leser im Programm wird nur die Datei erzeugt.
# Aufruf: bench/fenster_gpx.sh [PUNKTE]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
punkte="${1:-1000000}"

(cd "$hier" && cmake --preset release >/dev/null &&
  cmake --build --preset release --target gpx-erzeugen fenster-laden >/dev/null)
bau="$hier/build/release"
daten="$hier/bench/daten"
mkdir -p "$daten"
quelle="$daten/gpx_$punkte.gpx"
[ -f "$quelle" ] || "$bau/bench/gpx-erzeugen" "$quelle" "$punkte" 0
printf 'Quelle: %s (%s Bytes, %s Punkte)\n' "$quelle" "$(stat -c %s "$quelle")" "$punkte"

if ! grep -q 'GpxTrackLesen' "$hier/core/Trackkonvertierung.h"; then
  echo "Der GPX-Leser fehlt auf diesem Stand; gemessen wird, sobald er da ist." >&2
  exit 3
fi

konfig="$(mktemp -d)"
trap 'rm -rf "$konfig"' EXIT
ausgabe="$(XDG_CONFIG_HOME="$konfig" QT_QPA_PLATFORM=offscreen \
  "$bau/bench/fenster-laden" "$quelle" 2>/dev/null)" || { echo "$ausgabe"; exit 1; }
echo "$ausgabe"
zeilen="$(sed -n 's/^Zeilen: //p' <<<"$ausgabe")"
[ "$zeilen" = "$punkte" ] || { echo "Die Tabelle hat $zeilen statt $punkte Zeilen." >&2; exit 1; }
