#!/usr/bin/env bash
# Installiert pistrano und pistrano-cli für den eigenen Benutzer (Vorgabe
# ~/.local) und meldet Starter und Dateitypen beim Desktop an, soweit
# update-desktop-database, update-mime-database und gtk-update-icon-cache
# vorhanden sind.
# Aufruf: scripts/installieren.sh [ZIEL]      (Vorgabe: ~/.local)
#   BAUORDNER=...  Bauordner (Vorgabe: build/release; fehlt er, wird gebaut)
set -euo pipefail

quelle="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ziel="${1:-$HOME/.local}"
bauordner="${BAUORDNER:-$quelle/build/release}"

if [[ ! -x "$bauordner/pistrano" || ! -x "$bauordner/pistrano-cli" ]]; then
  (cd "$quelle" && cmake --preset release && cmake --build --preset release -j2)
fi

cmake --install "$bauordner" --prefix "$ziel"

if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database -q "$ziel/share/applications" || true
fi
if command -v update-mime-database >/dev/null 2>&1; then
  update-mime-database "$ziel/share/mime" || true
fi
if command -v gtk-update-icon-cache >/dev/null 2>&1 && [[ -f "$ziel/share/icons/hicolor/index.theme" ]]; then
  gtk-update-icon-cache -q -t "$ziel/share/icons/hicolor" || true
fi

case ":$PATH:" in
  *":$ziel/bin:"*) ;;
  *) echo "Hinweis: $ziel/bin steht nicht in PATH; der Starter ruft \"pistrano\" über PATH auf." >&2 ;;
esac
echo "Pistrano ist nach $ziel installiert."
