#!/usr/bin/env bash
# Misst den Trackpunkteditor (offscreen) mit einem Kompass-Tool-Track von
# PUNKTE Punkten (Vorgabe 1.000.000): Laden und Füllen, Füllen allein,
# Zelländerung mit neuen Strecken, Löschen von 100.000 Zeilen, Umkehren, je
# ein Rückgängig und Wiederholen (Zeilen, Umkehren, Zelle, eingefügter Track).
# Gemeldet wird je Schritt das Minimum aus RUNDEN Läufen (Vorgabe 3), als
# Wanduhrzeit und als CPU-Zeit des Prozesses (auf einem geteilten Rechner
# ist die CPU-Zeit die verlässlichere Zahl), dazu der höchste Spitzenspeicher.
# Danach dasselbe in eigenen Läufen mit vier Kanälen je Punkt (Puls, Kadenz,
# Leistung, Temperatur): Füllen, Zelländerung, Pulszelle mit Rückgängig und
# Wiederholen, Zurückschreiben, Löschen, Umkehren. KANALDATEI=... nennt
# zusätzlich eine Datei, deren Leser die Kanäle selbst liefert (Laden und
# Füllen).
# Aufruf: [KANALDATEI=DATEI] bench/editoren.sh [PUNKTE] [RUNDEN]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
punkte="${1:-1000000}"
runden="${2:-3}"

(cd "$hier" && cmake --preset release >/dev/null &&
  cmake --build --preset release --target kompass-erzeugen editoren-messen >/dev/null)
bau="$hier/build/release"
daten="$hier/bench/daten"
mkdir -p "$daten"
quelle="$daten/kompass_$punkte.trk"
[ -f "$quelle" ] || "$bau/bench/kompass-erzeugen" "$quelle" "$punkte"
konfig="$(mktemp -d)"
ergebnis="$(mktemp)"
trap 'rm -rf "$konfig" "$ergebnis"' EXIT

# Läuft editoren-messen RUNDEN Mal mit den Argumenten und druckt je Schritt
# das Minimum; Titel: die Überschrift.
messen() {
  local titel="$1"
  shift
  : >"$ergebnis"
  for ((i = 1; i <= runden; i++)); do
    rm -rf "${konfig:?}"/*
    XDG_CONFIG_HOME="$konfig" QT_QPA_PLATFORM=offscreen \
      "$bau/bench/editoren-messen" "$@" 2>/dev/null >>"$ergebnis"
  done
  awk -F';' -v runden="$runden" -v titel="$titel" '
    NF == 3 {
      if (!($1 in wand)) { reihe[++n] = $1; wand[$1] = $2; cpu[$1] = $3 }
      if ($2 < wand[$1]) wand[$1] = $2
      if ($3 < cpu[$1]) cpu[$1] = $3
    }
    $1 == "Zeilen" { zeilen = $2 }
    $1 == "Spitzenspeicher" && $2 > mb { mb = $2 }
    END {
      printf "%s, %d Zeilen, Minimum aus %d Läufen\n", titel, zeilen, runden
      printf "%-48s %12s %12s\n", "Schritt", "Wanduhr ms", "CPU ms"
      for (i = 1; i <= n; i++) printf "%-48s %12d %12d\n", reihe[i], wand[reihe[i]], cpu[reihe[i]]
      printf "%-48s %12d MB\n", "Spitzenspeicher (höchster)", mb
    }' "$ergebnis"
}

messen "Trackpunkteditor" "$quelle"
echo
messen "Trackpunkteditor mit vier Kanälen" "$quelle" --kanaele ${KANALDATEI:+"$KANALDATEI"}
