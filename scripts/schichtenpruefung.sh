#!/usr/bin/env bash
# Prüft die Schichten der Quellen: kein Ordner außer app/ bindet app/ ein, und
# zwischen den Ordnern gibt es keinen Einbindungszyklus (Ordnergraph aus
# #include "ORDNER/..."). Tests, Messungen, Fuzz-Ziele und das Werkzeug für
# die Bildschirmfotos (docs/) zählen nicht mit.
# Nennt jede verletzende Datei; Exit-Status 1 bei einem Verstoß.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A kante  # "A B" -> erste Datei in A, die B einbindet
while IFS= read -r datei; do
  von="${datei%%/*}"
  case "$von" in tests | bench | fuzz | docs) continue ;; esac
  while IFS= read -r nach; do
    [[ -n "$nach" && "$nach" != "$von" && -d "$nach" ]] || continue
    [[ -n "${kante["$von $nach"]:-}" ]] || kante["$von $nach"]="$datei"
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^/"]+)\/.*/\1/p' "$datei")
done < <(git ls-files -- '*.cpp' '*.h' | grep /)

fehler=0
for k in "${!kante[@]}"; do
  if [[ "${k#* }" == app ]]; then
    echo "Schichten: ${kante[$k]} (${k% *}/) bindet app/ ein" >&2
    fehler=1
  fi
done

# Erreicht man von "nach" wieder "von", liegt die Kante in einem Zyklus.
erreicht() { # START ZIEL
  local -A gesehen=(["$1"]=1)
  local offen=("$1") o k
  while [[ ${#offen[@]} -gt 0 ]]; do
    o="${offen[0]}"
    offen=("${offen[@]:1}")
    [[ "$o" == "$2" ]] && return 0
    for k in "${!kante[@]}"; do
      [[ "${k% *}" == "$o" && -z "${gesehen[${k#* }]:-}" ]] || continue
      gesehen["${k#* }"]=1
      offen+=("${k#* }")
    done
  done
  return 1
}
for k in $(printf '%s\n' "${!kante[@]}" | tr ' ' ':' | sort); do
  von="${k%%:*}" nach="${k#*:}"
  if erreicht "$nach" "$von"; then
    echo "Schichten: Zyklus $von/ -> $nach/ -> ... -> $von/, etwa ${kante["$von $nach"]}" >&2
    fehler=1
  fi
done
exit $fehler
