// Die Spaltenreihenfolge, mit der Fugawi-Dateien gelesen werden, und ihre
// Datei "FugPara.cfg" im Einstellungsordner. Der Leser nimmt den Datensatz
// als zusätzliche Eingabe; das Fensterprogramm bearbeitet ihn in seinem
// Dialog, pistrano-cli liest ihn nur.
//
// FugPara.cfg: Windows-1252, ein Eintrag je Zeile, jede Zeile mit CR LF,
// sonst nichts. Fehlt die Datei, gilt die Standardreihenfolge.
#pragma once

#include <string>
#include <vector>

// Die Namen der Spalten (Windows-1252 wie in der Datei).
namespace FugawiSpalte {
inline const std::string Breitengrad = "Breitengrad";
inline const std::string Laengengrad = "L\xE4ngengrad";
inline const std::string Hoehe = "H\xF6he";
inline const std::string Datum = "Datum";
inline const std::string Uhrzeit = "Uhrzeit";
inline const std::string Fuellparameter = "<F\xFCllparameter>";
} // namespace FugawiSpalte

constexpr const char* FugawiParameterDateiname = "FugPara.cfg";

// Breitengrad, Längengrad, Höhe, Datum, Uhrzeit.
std::vector<std::string> FugawiStandardReihenfolge();

struct FUGAWI_PARAMETER {
    // Position in der Liste = Spalte der Zeile (ab 0, gezählt an den Kommas).
    // Ein Name darf mehrfach stehen; für die fünf Werte gilt der letzte.
    std::vector<std::string> Reihenfolge = FugawiStandardReihenfolge();
    // Solange der Dialog offen ist, liest der Fugawi-Leser nicht (Ergebnis Abgelehnt).
    bool DialogOffen = false;
};

// Liest die Reihenfolge aus Datei; die Standardreihenfolge, wenn die Datei
// fehlt. Zeilen enden an CR LF, CR oder LF.
std::vector<std::string> FugawiReihenfolgeLaden(const std::string& Datei);
// Schreibt die Reihenfolge nach Datei (legt den Ordner an, ersetzt die alte
// Datei erst, wenn die neue vollständig geschrieben ist); false bei Fehler.
bool FugawiReihenfolgeSpeichern(const std::vector<std::string>& Reihenfolge,
                                const std::string& Datei);
