#!/usr/bin/env bash
# Vergleich mit gpsbabel: erzeugt große Eingaben (PUNKTE Trackpunkte,
# Vorgabe 1.000.000; zwischengespeichert in bench/daten/) und misst
# pistrano-cli und gpsbabel für jede Konvertierung, die beide können, dazu
# cat derselben Quelle als Untergrenze; GDAL ogr2ogr (Ebene tracks) für
# GPX->GPX und GPX->KML als zweite Gegenstelle, und GPX->KML mit zehnmal so
# vielen Punkten (ZEHNFACH=0 lässt es aus). Gemeldet werden die beste Wanduhrzeit
# und der höchste Spitzenspeicher (RSS) aus RUNDEN Läufen (Vorgabe 3) und die
# Verhältnisse. Zum Schluss: eine 4-GiB-Datei ohne Trackdaten (dünn besetzt,
# im temporären Ordner) muss die Erkennung in Sekunden ablehnen.
# Aufruf: bench/run.sh [PUNKTE] [RUNDEN]
set -euo pipefail
hier="$(cd "$(dirname "$0")/.." && pwd)"
punkte="${1:-1000000}"
runden="${2:-3}"
"$hier/scripts/pakete.sh" --bench
command -v gpsbabel >/dev/null || { echo "gpsbabel fehlt (scripts/pakete.sh)" >&2; exit 1; }
command -v ogr2ogr >/dev/null || { echo "ogr2ogr fehlt (scripts/pakete.sh --bench)" >&2; exit 1; }

(cd "$hier" && cmake --preset release >/dev/null &&
  cmake --build --preset release --target pistrano-cli gpx-erzeugen nmea-erzeugen \
    overlay-erzeugen >/dev/null)
bau="$hier/build/release"
cli="$bau/pistrano-cli"
daten="$hier/bench/daten"
mkdir -p "$daten"

# Eingaben (zwischengespeichert): GPX (auch mit Kanälen), NMEA, ASCII-Overlay; KML aus der
# GPX-Datei durch pistrano-cli. PCX5 fehlt: gpsbabel 1.8 kennt es nicht mehr.
gpx="$daten/gpx_$punkte.gpx"
[ -f "$gpx" ] || "$bau/bench/gpx-erzeugen" "$gpx" "$punkte" 1000
# Dieselbe Datei mit Temperatur, Puls, Kadenz und Leistung an jedem Punkt.
gpxk="$daten/gpx_kanaele_$punkte.gpx"
[ -f "$gpxk" ] || "$bau/bench/gpx-erzeugen" "$gpxk" "$punkte" 1000 --kanaele
nmea="$daten/nmea_$punkte.nmea"
[ -f "$nmea" ] || "$bau/bench/nmea-erzeugen" "$nmea" "$punkte"
ovl="$daten/overlay_$punkte.ovl"
[ -f "$ovl" ] || "$bau/bench/overlay-erzeugen" ascii "$ovl" "$punkte"
kml="$daten/kml_$punkte.kml"
if [ ! -f "$kml" ]; then
  "$cli" --nach GOO -o "$daten/kml_tmp_$punkte.kml" "$gpx" >/dev/null
  mv "$daten/kml_tmp_$punkte.kml" "$kml"
fi

arbeit="$(mktemp -d)"
trap 'rm -rf "$arbeit"' EXIT

# messen BEFEHL...: "Sekunden KiB" (beste Uhrzeit, höchster Speicher) aus
# RUNDEN Läufen; vorher wird der Zielordner geleert. Ein Lauf über GRENZE
# Sekunden (Vorgabe 300) wird abgebrochen und als "- -" gemeldet.
grenze="${GRENZE:-300}"
messen() {
  local s k status beste=999999 hoechst=0
  for ((i = 0; i < runden; i++)); do
    rm -rf "$arbeit/ziel" && mkdir "$arbeit/ziel"
    status=0
    /usr/bin/time -f '%e %M' -o "$arbeit/zeit.txt" timeout "$grenze" "$@" >/dev/null \
      2>"$arbeit/fehler.txt" || status=$?
    if [ "$status" -eq 124 ]; then echo "- -"; return; fi
    [ "$status" -eq 0 ] || { echo "gescheitert: $*" >&2; cat "$arbeit/fehler.txt" >&2; exit 1; }
    read -r s k < <(tail -1 "$arbeit/zeit.txt")
    (($(echo "$s < $beste" | bc -l))) && beste=$s
    ((k > hoechst)) && hoechst=$k
  done
  echo "$beste $hoechst"
}

printf '%-16s %9s %9s %9s %8s %8s %8s %7s %7s\n' Konvertierung "pist. s" "babel s" "cat s" \
  "babel/p" "p/cat" "p MiB" "b MiB" "Sp. p/b"
# Beide Seiten bekommen das Quellformat genannt (gpsbabel -i, pistrano-cli
# --von): gemessen wird das Konvertieren, nicht die Erkennung (die bei NMEA
# mit der Endung "*.*" erst alle anderen Leser fragt).
zeile() { # TITEL QUELLE VON PISTRANO-FORMAT GPSBABEL-EIN GPSBABEL-AUS ENDUNG
  local titel=$1 quelle=$2 von=$3 nach=$4 ein=$5 aus=$6 endung=$7 p b c
  p=$(messen "$cli" --von "$von" --nach "$nach" -o "$arbeit/ziel/p.$endung" "$quelle")
  b=$(messen env TZ=UTC gpsbabel -t -w -i "$ein" -f "$quelle" -o "$aus" -F "$arbeit/ziel/b.$endung")
  c=$(messen sh -c 'cat "$1" >"$2"' cat "$quelle" "$arbeit/ziel/c")
  read -r ps pk <<<"$p"
  read -r bs bk <<<"$b"
  read -r cs _ <<<"$c"
  # Uhrzeiten unter 10 ms gelten als 10 ms (Auflösung von time); ein
  # abgebrochener gpsbabel-Lauf erscheint als ">GRENZE".
  awk -v t="$titel" -v ps="$ps" -v bs="$bs" -v cs="$cs" -v pk="$pk" -v bk="$bk" -v g="$grenze" 'BEGIN {
    if (ps < 0.01) ps = 0.01; if (cs < 0.01) cs = 0.01
    if (bs == "-") {
      printf "%-16s %9.2f %9s %9.2f %7s  %7.1fx %8.1f %7s %7s\n",
        t, ps, ">" g, cs, ">" int(g / ps) "x", ps / cs, pk / 1024, "-", "-"
    } else {
      printf "%-16s %9.2f %9.2f %9.2f %7.1fx %7.1fx %8.1f %7.1f %7.2f\n",
        t, ps, bs, cs, bs / ps, ps / cs, pk / 1024, bk / 1024, pk / bk
    }
  }'
}

zeile "GPX->GPX" "$gpx" GPX GPX gpx gpx gpx
zeile "GPX4K->GPX" "$gpxk" GPX GPX gpx gpx gpx
zeile "GPX->KML" "$gpx" GPX GOO gpx kml,points=0 kml
zeile "KML->GPX" "$kml" Google GPX kml gpx gpx
zeile "NMEA->GPX" "$nmea" NMEA GPX nmea gpx gpx
zeile "NMEA->TK" "$nmea" NMEA ALP nmea kompass_tk tk
zeile "OVL->GPX" "$ovl" Overlay GPX ggv_ovl gpx gpx
zeile "GPX->OVL" "$gpx" GPX "/OVL" gpx ggv_ovl ovl
echo "(babel/p: Zeit gpsbabel / pistrano-cli; p/cat: pistrano-cli / cat derselben Quelle;"
echo " Sp. p/b: Spitzenspeicher pistrano-cli / gpsbabel; $punkte Punkte, bestes von $runden Läufen)"

# Zweite Gegenstelle: GDAL ogr2ogr, Ebene "tracks" (ohne Wegpunkte; GDAL
# liest je Ebene). Pistrano schreibt dabei Tracks und Wegpunkte.
echo
printf '%-16s %9s %9s %8s %8s %8s %7s\n' Konvertierung "pist. s" "ogr s" "ogr/p" "p MiB" \
  "ogr MiB" "Sp. p/o"
zeile_ogr() { # TITEL QUELLE PISTRANO-FORMAT OGR-TREIBER ENDUNG
  local titel=$1 quelle=$2 nach=$3 treiber=$4 endung=$5 p o
  p=$(messen "$cli" --von GPX --nach "$nach" -o "$arbeit/ziel/p.$endung" "$quelle")
  o=$(messen ogr2ogr -f "$treiber" "$arbeit/ziel/o.$endung" "$quelle" tracks)
  read -r ps pk <<<"$p"
  read -r os ok <<<"$o"
  awk -v t="$titel" -v ps="$ps" -v os="$os" -v pk="$pk" -v ok="$ok" -v g="$grenze" 'BEGIN {
    if (ps < 0.01) ps = 0.01
    if (os == "-") {
      printf "%-16s %9.2f %9s %8s %8.1f %7s %7s\n", t, ps, ">" g, "-", pk / 1024, "-", "-"
    } else {
      printf "%-16s %9.2f %9.2f %7.1fx %8.1f %7.1f %7.2f\n",
        t, ps, os, os / ps, pk / 1024, ok / 1024, pk / ok
    }
  }'
}
zeile_ogr "GPX->GPX" "$gpx" GPX GPX gpx
zeile_ogr "GPX->KML" "$gpx" GOO KML kml
echo "(ogr/p: Zeit ogr2ogr / pistrano-cli; Sp. p/o: Spitzenspeicher pistrano-cli / ogr2ogr)"

# Zehnfache Größe (ZEHNFACH=0 lässt es aus): GPX->KML mit 10 × PUNKTE
# Punkten, nur pistrano-cli und cat (die Gegenstellen bräuchten Minuten).
if [[ "${ZEHNFACH:-1}" != 0 ]]; then
  zehn=$((punkte * 10))
  gross_gpx="$daten/gpx_$zehn.gpx"
  [ -f "$gross_gpx" ] || "$bau/bench/gpx-erzeugen" "$gross_gpx" "$zehn" 1000
  p=$(messen "$cli" --von GPX --nach GOO -o "$arbeit/ziel/p.kml" "$gross_gpx")
  c=$(messen sh -c 'cat "$1" >"$2"' cat "$gross_gpx" "$arbeit/ziel/c")
  read -r ps pk <<<"$p"
  read -r cs _ <<<"$c"
  awk -v n="$zehn" -v ps="$ps" -v cs="$cs" -v pk="$pk" 'BEGIN {
    if (cs < 0.01) cs = 0.01
    printf "\nGPX->KML mit %d Punkten: %.2f s, %.1f MiB Spitzenspeicher, %.1fx cat\n",
      n, ps, pk / 1024, ps / cs
  }'
fi

# Eine 4-GiB-Datei ohne Trackdaten: dünn besetzt, also ohne Plattenplatz;
# die Erkennung muss sie schnell und mit wenig Speicher ablehnen.
gross="$arbeit/gross.dat"
truncate -s 4G "$gross"
printf 'kein Track\n' | dd of="$gross" conv=notrunc status=none
rm -rf "$arbeit/ziel" && mkdir "$arbeit/ziel"
status=0
/usr/bin/time -f '%e %M' -o "$arbeit/zeit.txt" "$cli" --nach GPX -o "$arbeit/ziel/g.gpx" \
  "$gross" >/dev/null 2>&1 || status=$?
read -r s k < <(tail -1 "$arbeit/zeit.txt")
rm -f "$gross"
printf '4-GiB-Datei ohne Trackdaten: Exit-Status %s, %.2f s, %.1f MiB\n' "$status" "$s" \
  "$(echo "$k / 1024" | bc -l)"
if [ "$status" -eq 0 ] || compgen -G "$arbeit/ziel/*" >/dev/null; then
  echo "FEHLER: die Datei wurde nicht abgelehnt" >&2
  exit 1
fi
