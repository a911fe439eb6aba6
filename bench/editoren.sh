#!/usr/bin/env bash
# Misst den Trackpunkteditor (offscreen) mit einem Kompass-Tool-Track von
# PUNKTE Punkten (Vorgabe 1.000.000): Füllen, Zelländerung mit neuen
# Strecken, Löschen eines Bereichs, Umkehren.
# Aufruf: bench/editoren.sh [PUNKTE]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
punkte="${1:-1000000}"

(cd "$hier" && cmake --preset release >/dev/null &&
  cmake --build --preset release --target kompass-erzeugen editoren-messen >/dev/null)
bau="$hier/build/release"
daten="$hier/bench/daten"
mkdir -p "$daten"
quelle="$daten/kompass_$punkte.trk"
[ -f "$quelle" ] || "$bau/bench/kompass-erzeugen" "$quelle" "$punkte"
konfig="$(mktemp -d)"
trap 'rm -rf "$konfig"' EXIT
XDG_CONFIG_HOME="$konfig" QT_QPA_PLATFORM=offscreen "$bau/bench/editoren-messen" "$quelle" 2>/dev/null
