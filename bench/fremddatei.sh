#!/usr/bin/env bash
# Fremde und riesige Quellen: wie schnell und mit wie viel Speicher lehnt
# pistrano-cli sie ab? Gemessen (Wanduhrzeit, Spitzenspeicher RSS) werden
# - die ganze Formaterkennung über MB Megabyte Zufall (Vorgabe 500),
# - die ganze Formaterkennung über eine 4-GiB-Datei, die nach einer Textzeile
#   nur Nullen enthält (dünn besetzt, ohne Plattenplatz),
# - jeder Textleser (--von) über ein Beispiel mit einer angehängten Zeile von
#   100 MB ohne Zeilenende.
# Die Dateien liegen im temporären Ordner und werden gelöscht.
# Aufruf: bench/fremddatei.sh [MB]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
mb="${1:-500}"

(cd "$hier" && cmake --preset release >/dev/null &&
  cmake --build --preset release --target pistrano-cli >/dev/null)
cli="$hier/build/release/pistrano-cli"
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
mkdir "$arbeit/ziel"

# messen TEXT DATEI [OPTIONEN...]: Zeile mit Status, Sekunden, MiB. Ohne
# ERLAUBT=1 darf nichts geschrieben sein (ein Leser, der die Daten vor der
# langen Zeile liest, schreibt sie).
messen() {
  local text="$1" datei="$2"
  shift 2
  local status=0
  XDG_CONFIG_HOME="$arbeit" /usr/bin/time -f '%e %M' -o "$arbeit/zeit.txt" \
    "$cli" "$@" --nach GPX -o "$arbeit/ziel/x.gpx" "$datei" >/dev/null 2>&1 || status=$?
  local s k
  read -r s k < <(tail -1 "$arbeit/zeit.txt")
  printf '%-44s Status %s  %6.2f s  %7.1f MiB\n' "$text" "$status" "$s" \
    "$(echo "$k / 1024" | bc -l)"
  if [ "${ERLAUBT:-0}" != 1 ] && compgen -G "$arbeit/ziel/*" >/dev/null; then
    echo "FEHLER: $text hat geschrieben" >&2
    exit 1
  fi
  rm -f "$arbeit/ziel/"*
}

head -c "$((mb * 1000 * 1000))" /dev/urandom >"$arbeit/zufall.bin"
messen "Erkennung, $mb MB Zufall" "$arbeit/zufall.bin"
rm -f "$arbeit/zufall.bin"

truncate -s 4G "$arbeit/genullt.dat"
printf 'kein Track\n' | dd of="$arbeit/genullt.dat" conv=notrunc status=none
messen "Erkennung, 4 GiB (Textzeile, dann Nullen)" "$arbeit/genullt.dat"
rm -f "$arbeit/genullt.dat"

# Beispiel und Quellzeile (--von) je Textleser.
b="$hier/examples"
for fall in "partnachklamm.ovl 2" "wettersteinrunde.trk 4" "chiemsee_radtour.grm 5" \
  "herzogstand.txt 7" "rtk_messfahrt.pos 8" "wank.tk 9" "eibsee.nmea 10" "karwendel.g7t 12"; do
  read -r name zeile <<<"$fall"
  cp "$b/$name" "$arbeit/$name"
  head -c 100000000 /dev/zero | tr '\0' '7' >>"$arbeit/$name"
  ERLAUBT=1 messen "--von $zeile, $name + 100 MB Zeile" "$arbeit/$name" --von "$zeile"
  rm -f "$arbeit/$name"
done
