#!/usr/bin/env bash
# Erzeugt die Bildschirmfotos der README und der Anleitung ohne Bildschirm
# (offscreen), mit echten Daten:
#   docs/bilder/hauptfenster.png  Hauptfenster mit einer Million Trackpunkten
#                                 (GPX aus bench/gpx_erzeugen.cpp, zehn Tracks)
#   docs/bilder/dateimenue.png    dasselbe mit geöffnetem Dateimenü
#   docs/bilder/trackpunkteditor.png  examples/zugspitze-reintal.gpx, Übergang
#                                     zwischen den beiden Tracks
#   docs/bilder/wegpunkteditor.png    ihre Wegpunkte, dazu die aus
#                                     examples/wegpunkte/Kreuzeckhaus.pos und forggensee.tcx
#   docs/bilder/wartefenster.png  das Wartefenster
#   docs/bilder/kartenwahl.png    die Kartenwahl vor dem Schreiben eines Overlays
#   docs/bilder/fugawi.png        die Spaltenreihenfolge für Fugawi-Dateien
#   docs/bilder/hoehendiagramm.png, trackinfo.png  mit examples/karwendel.g7t
#   docs/bilder/karte.png         ihre Karte auf dem leeren Blatt, mit Markierungen
#   docs/bilder/karte_kacheln.png dieselbe mit Kacheln eines Kachelservers, den
#                                 das Programm selbst stellt (kein Netz)
#   docs/bilder/ueber.png         das Fenster "Über..."
set -euo pipefail
hier="$(cd "$(dirname "$0")" && pwd)"
wurzel="$(cd "$hier/../.." && pwd)"
bau="$wurzel/build/release"

[ -f "$bau/build.ninja" ] || (cd "$wurzel" && cmake --preset release >/dev/null)
cmake --build "$bau" --target bildschirmfotos gpx-erzeugen >/dev/null ||
  { cmake --build "$bau" --target bildschirmfotos gpx-erzeugen; exit 1; }

# Eigene, leere Einstellungen, damit kein gemerkter Ordner und keine gemerkte
# Fenstergröße hineinspielt; die große Datei (gut 100 MB) nur auf Zeit.
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
"$bau/bench/gpx-erzeugen" "$arbeit/Alpenquerung.gpx" 1000000 25
XDG_CONFIG_HOME="$arbeit" QT_QPA_PLATFORM=offscreen \
  "$bau/bildschirmfotos" "$wurzel/examples" "$arbeit/Alpenquerung.gpx" "$hier"
echo "Bilder in $hier: hauptfenster.png dateimenue.png trackpunkteditor.png wegpunkteditor.png wartefenster.png kartenwahl.png fugawi.png hoehendiagramm.png trackinfo.png karte.png karte_kacheln.png ueber.png"
