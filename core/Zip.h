// Zip-Archive für KMZ-Dateien und gepackte XML-Overlays: ein Eintrag wird nur
// in den Speicher entpackt, nie auf die Platte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Der erste Eintrag (in Archivreihenfolge, in beliebigem Ordner), dessen Name
// ohne Rücksicht auf Groß-/Kleinschreibung auf Endung endet (".kml").
// nullopt, wenn die Datei kein Archiv ist, kein solcher Eintrag existiert,
// er größer als 1 GiB ist oder sich nicht entpacken lässt.
std::optional<std::string> ZipEintragLesen(const std::string& Archiv, std::string_view Endung);

// Ein Archiv mit genau einem Eintrag, Deflate Stufe 1, als Bytes im Speicher;
// der Aufrufer schreibt sie mit DATEISCHREIBER (exklusiv) in die Zieldatei.
std::optional<std::string> ZipArchivBauen(const std::string& Eintragname, std::string_view Daten);
