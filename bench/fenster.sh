#!/usr/bin/env bash
# Misst den Ladeweg des Fensterprogramms (offscreen) mit einem
# Kompass-Tool-Track von PUNKTE Punkten (Vorgabe 1.000.000): Laden mit
# Formaterkennung bis zur gefüllten Trackpunkttabelle, Sprung ans Ende,
# Zurückschreiben; dazu der Spitzenspeicher.
# Aufruf: bench/fenster.sh [PUNKTE]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
punkte="${1:-1000000}"

(cd "$hier" && cmake --preset release >/dev/null &&
  cmake --build --preset release --target kompass-erzeugen fenster-laden >/dev/null)
bau="$hier/build/release"
daten="$hier/bench/daten"
mkdir -p "$daten"
quelle="$daten/kompass_$punkte.trk"
[ -f "$quelle" ] || "$bau/bench/kompass-erzeugen" "$quelle" "$punkte"
konfig="$(mktemp -d)"
trap 'rm -rf "$konfig"' EXIT
XDG_CONFIG_HOME="$konfig" QT_QPA_PLATFORM=offscreen "$bau/bench/fenster-laden" "$quelle" 2>/dev/null
