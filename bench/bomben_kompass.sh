#!/usr/bin/env bash
# Dateien, die der Kompass-Tool-Leser Satz für Satz für Koordinaten halten
# könnte: 2 GB 'A' (jeder Satz zwei Zahlen um 2,3 Millionen) und 1 MB
# Nullbytes (jeder Satz der Nordpol). Beide laufen als *.trk durch die ganze
# Formaterkennung von pistrano-cli, einmal mit --info und einmal als
# Konvertierung nach GPX. Gemessen werden Wanduhrzeit und Spitzenspeicher
# (RSS, /usr/bin/time -v); geprüft, grob: Status 1 (keine Trackdaten),
# nichts geschrieben, höchstens GRENZE_S Sekunden (Vorgabe 30) und
# GRENZE_MIB MiB (Vorgabe 256) je Lauf. Die Dateien liegen im temporären
# Ordner und werden gelöscht.
# Aufruf: bench/bomben_kompass.sh [GB]   (CLI=... misst ein anderes Programm)
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
gb="${1:-2}"
grenze_s="${GRENZE_S:-30}"
grenze_mib="${GRENZE_MIB:-256}"

if [ -z "${CLI:-}" ]; then
  (cd "$hier" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target pistrano-cli >/dev/null)
  CLI="$hier/build/release/pistrano-cli"
fi
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
mkdir "$arbeit/ziel"

fehler=0
# messen TEXT DATEI ARGUMENTE...: eine Zeile mit Status, Sekunden, MiB.
messen() {
  local text="$1" datei="$2"
  shift 2
  local status=0
  XDG_CONFIG_HOME="$arbeit" /usr/bin/time -v -o "$arbeit/zeit.txt" \
    "$CLI" "$@" "$datei" >/dev/null 2>"$arbeit/fehler.txt" || status=$?
  local s k
  s=$(sed -n 's/^\tElapsed (wall clock) time (h:mm:ss or m:ss): //p' "$arbeit/zeit.txt" |
    awk -F: '{ t = 0; for (i = 1; i <= NF; i++) t = t * 60 + $i; print t }')
  k=$(sed -n 's/^\tMaximum resident set size (kbytes): //p' "$arbeit/zeit.txt")
  local mib=$((k / 1024))
  printf '%-40s Status %s  %7.2f s  %6d MiB\n' "$text" "$status" "$s" "$mib"
  if [ "$status" != 1 ]; then
    echo "FEHLER: $text: Status $status statt 1" >&2
    fehler=1
  fi
  if compgen -G "$arbeit/ziel/*" >/dev/null; then
    echo "FEHLER: $text hat geschrieben" >&2
    fehler=1
  fi
  if (($(echo "$s > $grenze_s" | bc -l))) || ((mib > grenze_mib)); then
    echo "FEHLER: $text über $grenze_s s oder $grenze_mib MiB" >&2
    fehler=1
  fi
  rm -f "$arbeit/ziel/"*
}

head -c "$((gb * 1000 * 1000 * 1000))" /dev/zero | tr '\0' 'A' >"$arbeit/bombe.trk"
messen "--info, $gb GB 'A'" "$arbeit/bombe.trk" --info
messen "--nach GPX, $gb GB 'A'" "$arbeit/bombe.trk" --nach GPX -o "$arbeit/ziel/x.gpx"
rm -f "$arbeit/bombe.trk"

head -c 1000000 /dev/zero >"$arbeit/nullen.trk"
messen "--info, 1 MB Nullbytes" "$arbeit/nullen.trk" --info
messen "--nach GPX, 1 MB Nullbytes" "$arbeit/nullen.trk" --nach GPX -o "$arbeit/ziel/x.gpx"

exit $fehler
