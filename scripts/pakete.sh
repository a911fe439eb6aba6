#!/usr/bin/env bash
# Installiert die Debian-Pakete, die Bau, Tests und Programm brauchen.
# Wiederholbar: ist alles da, läuft es still durch und ändert nichts.
# Aufruf: scripts/pakete.sh [--fuzz] [--bench]
#   --fuzz: zusätzlich clang-16 für fuzz/; --bench: Werkzeuge der Messskripte
#   (faketime; GDAL ogr2ogr als zweite Gegenstelle von bench/run.sh)
set -euo pipefail

pakete=(cmake ninja-build g++ pkg-config ccache qt6-base-dev libzip-dev libexpat1-dev
  zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core gpsbabel
  desktop-file-utils poppler-utils bc dpkg-dev qt6-translations-l10n
  clang-format clang-tidy)
for a in "$@"; do
  case "$a" in
  --fuzz) pakete+=(clang-16 libclang-rt-16-dev) ;;
  --bench) pakete+=(faketime gdal-bin) ;;
  esac
done

fehlend=()
for p in "${pakete[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || fehlend+=("$p")
done
[[ ${#fehlend[@]} -eq 0 ]] && exit 0

echo "Installiere fehlende Pakete: ${fehlend[*]}" >&2
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${fehlend[@]}" >/dev/null
