#!/usr/bin/env bash
# KMZ-Bomben und ein großes eigenes KMZ: pistrano-cli --info muss Bomben in
# Sekunden mit wenig Speicher abweisen und ein KMZ, das es selbst geschrieben
# hat, auch mit einem Eintrag über 1 GiB zurücklesen. Gemessen (Wanduhr,
# Spitzenspeicher RSS über /usr/bin/time) werden
# - ein KMZ mit einem Eintrag knapp unter 1 GiB: eine Linie, die ein Tupel
#   wiederholt,
# - ein KMZ mit knapp 1 GiB Leerraum,
# - ein KMZ mit einem Namen von knapp 1 GiB,
# - ein KMZ mit 60 MiB Leerraum (unter der Bombengrenze: als Strom gelesen),
# - ein KMZ, das pistrano-cli aus einer GPX-Datei mit PUNKTE Punkten (Vorgabe
#   24.000.000, mit Höhen: ein Eintrag über 1 GiB) schreibt.
# Die Grenzen sind großzügig (Wanduhr auf einer geteilten Maschine): Bomben
# unter GRENZE_S Sekunden (Vorgabe 10) und 512 MiB, das große KMZ mit allen
# Punkten. VORHER=Pfad misst zum Vergleich ein anderes pistrano-cli ohne
# Prüfung der Grenzen. Die Dateien liegen im temporären Ordner.
# Aufruf: bench/bomben_kmz.sh [PUNKTE]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
punkte="${1:-24000000}"
grenze_s="${GRENZE_S:-10}"

(cd "$hier" && cmake --preset release >/dev/null &&
  cmake --build --preset release --target pistrano-cli kmz-bombe gpx-erzeugen >/dev/null)
bau="$hier/build/release"
cli="$bau/pistrano-cli"
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
fehler=0

# messen PROGRAMM TEXT DATEI PRUEFUNG: Zeile mit Status, Sekunden, MiB; die
# Prüfung "bombe" verlangt Ablehnung in Grenzen, "punkte N" N Trackpunkte.
messen() {
  local programm="$1" text="$2" datei="$3" pruefung="$4" status=0 s k
  XDG_CONFIG_HOME="$arbeit" /usr/bin/time -f '%e %M' -o "$arbeit/zeit.txt" \
    timeout 300 "$programm" --info "$datei" >"$arbeit/aus.txt" 2>&1 || status=$?
  read -r s k < <(tail -1 "$arbeit/zeit.txt")
  printf '%-46s Status %3s  %7.2f s  %8.1f MiB\n' "$text" "$status" "$s" \
    "$(echo "$k / 1024" | bc -l)"
  [ "$programm" = "$cli" ] || return 0
  case "$pruefung" in
  bombe)
    if [ "$status" -eq 0 ] || (($(echo "$s > $grenze_s" | bc -l))) || ((k > 512 * 1024)); then
      echo "FEHLER: $text nicht rasch und sparsam abgewiesen" >&2
      fehler=1
    fi
    ;;
  strom)
    if (($(echo "$s > $grenze_s" | bc -l))) || ((k > 512 * 1024)); then
      echo "FEHLER: $text zu langsam oder zu viel Speicher" >&2
      fehler=1
    fi
    ;;
  punkte*)
    local soll=${pruefung#punkte }
    if [ "$status" -ne 0 ] ||
      ! grep -q "Trackpunkte.*: $(printf "%'d" "$soll" | tr ',' '.') " "$arbeit/aus.txt"; then
      echo "FEHLER: $text nicht mit $soll Punkten gelesen" >&2
      head -12 "$arbeit/aus.txt" >&2
      fehler=1
    fi
    ;;
  esac
}

"$bau/bench/kmz-bombe" "$arbeit/tupel.kmz" tupel 1023
"$bau/bench/kmz-bombe" "$arbeit/leer.kmz" leerraum 1023
"$bau/bench/kmz-bombe" "$arbeit/name.kmz" name 1023
"$bau/bench/kmz-bombe" "$arbeit/leer60.kmz" leerraum 60
"$bau/bench/gpx-erzeugen" "$arbeit/gross.gpx" "$punkte" 0
XDG_CONFIG_HOME="$arbeit" "$cli" --von GPX --nach GOZ -o "$arbeit/gross.kmz" "$arbeit/gross.gpx" \
  >/dev/null
rm -f "$arbeit/gross.gpx"

kb() { echo $(($(stat -c %s "$1") / 1024)); }
programme=("$cli")
[ -n "${VORHER:-}" ] && programme=("$VORHER" "$cli")
for p in "${programme[@]}"; do
  echo "== $p"
  messen "$p" "1023 MiB Tupel ($(kb "$arbeit/tupel.kmz") KiB KMZ)" "$arbeit/tupel.kmz" bombe
  messen "$p" "1023 MiB Leerraum ($(kb "$arbeit/leer.kmz") KiB KMZ)" "$arbeit/leer.kmz" bombe
  messen "$p" "1023 MiB Name ($(kb "$arbeit/name.kmz") KiB KMZ)" "$arbeit/name.kmz" bombe
  messen "$p" "60 MiB Leerraum ($(kb "$arbeit/leer60.kmz") KiB KMZ)" "$arbeit/leer60.kmz" strom
  messen "$p" "$punkte Punkte ($(kb "$arbeit/gross.kmz") KiB KMZ)" "$arbeit/gross.kmz" \
    "punkte $punkte"
done
exit $fehler
