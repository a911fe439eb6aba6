#!/usr/bin/env bash
# Misst pistrano-cli beim Konvertieren eines NMEA-Protokolls mit 1.000.000
# GGA-Sätzen (RMC vor jedem hundertsten) gegen gpsbabel auf dasselbe Ziel
# (Alpenvereinskarten *.tk, bei gpsbabel kompass_tk), dazu pistrano-cli nach
# Kompass-Tool (*.trk). gpsbabel läuft mit TZ=UTC, seiner schnellsten
# Einstellung. Gemeldet werden das Minimum der Zeit und der höchste
# Speicherbedarf (RSS) aus RUNDEN Läufen (Vorgabe 3) und die Verhältnisse.
# Aufruf: bench/nmea.sh [SAETZE] [RUNDEN]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
saetze="${1:-1000000}"
runden="${2:-3}"

(cd "$hier" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
bau="$hier/build/release"
daten="$hier/bench/daten"
mkdir -p "$daten"
quelle="$daten/nmea_$saetze.nmea"
[ -f "$quelle" ] || "$bau/bench/nmea-erzeugen" "$quelle" "$saetze"
arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT
cp "$quelle" "$arbeit/quelle.nmea"

# messen NAME BEFEHL...: Sekunden und KiB des Laufs in $arbeit/NAME.mess (je Zeile)
messen() {
  local name="$1"
  shift
  /usr/bin/time -f '%e %M' -a -o "$arbeit/$name.mess" "$@" >/dev/null
}
for ((i = 0; i < runden; i++)); do
  rm -f "$arbeit"/ziel* "$arbeit"/babel.tk
  messen alp "$bau/pistrano-cli" --von NMEA --nach ALP -o "$arbeit/ziel.tk" "$arbeit/quelle.nmea"
  messen kom "$bau/pistrano-cli" --von NMEA --nach KOM -o "$arbeit/ziel.trk" "$arbeit/quelle.nmea"
  messen babel env TZ=UTC gpsbabel -t -i nmea -f "$arbeit/quelle.nmea" -o kompass_tk -F "$arbeit/babel.tk"
done
# Beide Ziele müssen dieselben Punkte enthalten.
punkte_wir=$(wc -l <"$arbeit/ziel.tk")
punkte_babel=$(wc -l <"$arbeit/babel.tk")
[ "$punkte_wir" -eq "$saetze" ] || { echo "pistrano-cli schrieb $punkte_wir Punkte" >&2; exit 1; }
[ "$punkte_babel" -eq "$saetze" ] || echo "Hinweis: gpsbabel schrieb $punkte_babel Punkte" >&2
cmp -s <(tr -d '\r' <"$arbeit/ziel.tk") "$arbeit/babel.tk" &&
  echo "Ziele von pistrano-cli und gpsbabel sind gleich (bis auf CR)." ||
  echo "Hinweis: Ziele von pistrano-cli und gpsbabel weichen ab." >&2

best() { sort -n -k1 "$arbeit/$1.mess" | head -1 | cut -d' ' -f1; }
spitze() { sort -n -k2 "$arbeit/$1.mess" | tail -1 | cut -d' ' -f2; }
printf 'Sätze: %s GGA (%s Bytes)\n' "$saetze" "$(stat -c %s "$quelle")"
printf 'pistrano-cli -> ALP: %6.2f s  %7d KiB\n' "$(best alp)" "$(spitze alp)"
printf 'pistrano-cli -> KOM: %6.2f s  %7d KiB\n' "$(best kom)" "$(spitze kom)"
printf 'gpsbabel -> kompass_tk: %6.2f s  %7d KiB\n' "$(best babel)" "$(spitze babel)"
printf 'gpsbabel / pistrano-cli (ALP): Zeit %.1fx, Speicher %.2fx\n' \
  "$(echo "$(best babel) / $(best alp)" | bc -l)" "$(echo "$(spitze babel) / $(spitze alp)" | bc -l)"
