#!/usr/bin/env bash
# Baut bei Bedarf (release) und startet Pistrano:
#   ./run.sh QUELLDATEI /SCHALTER   konvertiert ohne Fenster (pistrano-cli)
#   ./run.sh --info QUELLDATEI      zeigt die Trackinfo der Datei
#   ./run.sh --formate | --hilfe    weitere Aufrufe von pistrano-cli
#   ./run.sh                        startet das Fensterprogramm
set -euo pipefail
hier="$(cd "$(dirname "$0")" && pwd)"

"$hier/scripts/pakete.sh"
bau="$hier/build/release"
protokoll="$(mktemp)"
trap 'rm -f "$protokoll"' EXIT
if ! { [ -f "$bau/build.ninja" ] || (cd "$hier" && cmake --preset release); } >"$protokoll" 2>&1 ||
   ! cmake --build "$bau" >>"$protokoll" 2>&1; then
  cat "$protokoll" >&2
  echo "run.sh: Der Bau ist fehlgeschlagen." >&2
  exit 2
fi

if [ $# -eq 0 ]; then
  if [ -x "$bau/pistrano" ]; then
    exec "$bau/pistrano"
  fi
  exec "$bau/pistrano-cli" --hilfe
fi
exec "$bau/pistrano-cli" "$@"
