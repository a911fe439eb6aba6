// Zip-Archive für KMZ-Dateien und gepackte XML-Overlays: ein Eintrag wird nur
// in den Speicher entpackt, nie auf die Platte.
#pragma once

#include "core/Dateien.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Der erste Eintrag (in Archivreihenfolge, in beliebigem Ordner), dessen Name
// ohne Rücksicht auf Groß-/Kleinschreibung auf Endung endet (".kml").
// nullopt, wenn die Datei kein Archiv ist, kein solcher Eintrag existiert,
// er größer als 1 GiB ist oder sich nicht entpacken lässt.
std::optional<std::string> ZipEintragLesen(const std::string& Archiv, std::string_view Endung);

// Derselbe Eintrag als Strom, der beim Lesen entpackt wird: der Speicher
// bleibt bei einem Block, wie groß der Eintrag auch ist. nullptr, wenn die
// Datei kein Archiv ist, kein solcher Eintrag existiert, er leer ist oder
// wie eine Bombe gepackt ist: über 64 MiB entpackt und dabei über 100-mal so
// groß wie gepackt (Programme packen Texte um 3- bis 20-mal, Leerraum und
// Wiederholungen um bis zu 1000-mal). Liefert der Eintrag mehr Bytes, als
// sein Kopf nennt, oder lässt er sich nicht entpacken, endet der Strom als
// Fehlerhaft().
std::unique_ptr<BLOCKQUELLE> ZipEintragOeffnen(const std::string& Archiv, std::string_view Endung);

// Ein Archiv mit genau einem Eintrag, Deflate Stufe 1, als Bytes im Speicher;
// der Aufrufer schreibt sie mit DATEISCHREIBER (exklusiv) in die Zieldatei.
std::optional<std::string> ZipArchivBauen(const std::string& Eintragname, std::string_view Daten);
