# Die Quellen der Engine (ohne Qt): eine Liste für den Hauptbau
# (pistrano_kern) und den Fuzz-Bau (fuzz/CMakeLists.txt). Pfade relativ zur
# Wurzel des Projekts. Ein neues Format: seine Datei hier eintragen.
set(PISTRANO_KERN_QUELLEN
  core/Dateien.cpp
  core/DatumZeit.cpp
  core/Kompass.cpp
  core/Speicher.cpp
  core/Trackkonvertierung.cpp
  core/Zahlen.cpp
  core/Zip.cpp
  core/Zeichensatz.cpp
  analysis/Statistik.cpp
  analysis/Trackinfobericht.cpp
  analysis/Kartengeometrie.cpp
  formats/text/G7ToWin.cpp
  formats/text/Pcx5.cpp
  formats/text/Alpenverein.cpp
  formats/text/Fugawi.cpp
  formats/text/FugawiParameter.cpp
  formats/text/Glopus.cpp
  formats/text/KompassWegpunkte.cpp
  formats/text/Nmea.cpp
  formats/text/RtkPos.cpp
  overlay/Karten.cpp
  overlay/OverlayAscii.cpp
  overlay/OverlayBinaer.cpp
  overlay/OverlayXml.cpp
  formats/xml/CrsTcx.cpp
  formats/xml/Gpx.cpp
  formats/xml/Kml.cpp
  formats/xml/XmlText.cpp
  ablauf/Ablauf.cpp
  app/Einstellungsdatei.cpp
  ablauf/Formattabellen.cpp
  ablauf/Wegpunktablauf.cpp
  shell/Dateimanager.cpp
)
