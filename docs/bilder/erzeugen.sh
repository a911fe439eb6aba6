#!/usr/bin/env bash
# Erzeugt die Bildschirmfotos der README ohne Bildschirm (offscreen):
#   docs/bilder/hauptfenster.png  Hauptfenster mit examples/partnachklamm.trk
#   docs/bilder/dateimenue.png    dasselbe mit geöffnetem Dateimenü
#   docs/bilder/trackpunkteditor.png  Trackpunkteditor mit zwei Trackanfängen
#   docs/bilder/wegpunkteditor.png    Wegpunkteditor mit drei Wegpunkten
#   docs/bilder/wartefenster.png  das Wartefenster
#   docs/bilder/kartenwahl.png    die Kartenwahl vor dem Schreiben eines Overlays
#   docs/bilder/fugawi.png        die Spaltenreihenfolge für Fugawi-Dateien
#   docs/bilder/hoehendiagramm.png, trackinfo.png  mit examples/karwendel.g7t
#   docs/bilder/ueber.png         das Fenster "Über..."
set -euo pipefail
hier="$(cd "$(dirname "$0")" && pwd)"
wurzel="$(cd "$hier/../.." && pwd)"
bau="$wurzel/build/release"

[ -f "$bau/build.ninja" ] || (cd "$wurzel" && cmake --preset release >/dev/null)
cmake --build "$bau" --target bildschirmfotos >/dev/null || { cmake --build "$bau" --target bildschirmfotos; exit 1; }

# Eigene, leere Einstellungen, damit kein gemerkter Ordner hineinspielt.
konfig="$(mktemp -d)"
trap 'rm -rf "$konfig"' EXIT
XDG_CONFIG_HOME="$konfig" QT_QPA_PLATFORM=offscreen \
  "$bau/bildschirmfotos" "$wurzel/examples/partnachklamm.trk" "$hier"
echo "Bilder in $hier: hauptfenster.png dateimenue.png trackpunkteditor.png wegpunkteditor.png wartefenster.png kartenwahl.png fugawi.png hoehendiagramm.png trackinfo.png ueber.png"
