#!/usr/bin/env bash
# Baut das Debian-Paket pistrano_<Version>_amd64.deb aus dem Release-Bau
# (Programme, Kartendateien, Anleitung, Starter, Symbol, Dateitypen) und
# nennt am Ende seinen Pfad. Installieren: sudo apt install ./pistrano_…deb
# Aufruf: scripts/paket.sh [ZIELORDNER]      (Vorgabe: Wurzel der Quellen)
#   BAUORDNER=...  Bauordner (Vorgabe: build/release; fehlt er, wird er angelegt)
set -euo pipefail

quelle="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ziel="${1:-$quelle}"
bauordner="${BAUORDNER:-$quelle/build/release}"

command -v dpkg-shlibdeps >/dev/null 2>&1 || {
  echo "paket.sh: dpkg-shlibdeps fehlt (Paket dpkg-dev, scripts/pakete.sh installiert es)." >&2
  exit 1
}
if [[ ! -f "$bauordner/CMakeCache.txt" ]]; then
  [[ -z "${BAUORDNER:-}" ]] || { echo "paket.sh: $bauordner ist kein Bauordner." >&2; exit 1; }
  (cd "$quelle" && cmake --preset release >/dev/null)
fi
# Bringt Programme und Paketbeschreibung auf den Stand der Quellen; ist alles
# gebaut, ohne Wirkung.
cmake --build "$bauordner" --target pistrano pistrano-cli >/dev/null ||
  { cmake --build "$bauordner" --target pistrano pistrano-cli; exit 1; }

# CPack arbeitet in einem eigenen Ordner auf Zeit, damit zwei Läufe auf
# demselben Bau sich nicht ins Gehege kommen.
mkdir -p "$ziel"
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
cpack --config "$bauordner/CPackConfig.cmake" -G DEB -B "$arbeit" >"$arbeit/cpack.log" 2>&1 ||
  { cat "$arbeit/cpack.log" >&2; exit 1; }
pakete=("$arbeit"/pistrano_*.deb)
[[ ${#pakete[@]} -eq 1 && -f "${pakete[0]}" ]] || {
  cat "$arbeit/cpack.log" >&2
  echo "paket.sh: CPack hat kein Paket geschrieben." >&2
  exit 1
}
mv -f "${pakete[0]}" "$ziel/"
echo "$(cd "$ziel" && pwd)/$(basename "${pakete[0]}")"
