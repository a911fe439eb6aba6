// Die Kontextmenü-Einträge von Pistrano in den Dateimanagern des Benutzers,
// ohne Qt. Je gewählter Umwandlung (und für "Mit Pistrano öffnen") entsteht:
//   - Dolphin/KDE: ein Dienstmenü $XDG_DATA_HOME/kio/servicemenus/pistrano.desktop
//     mit einer Aktion je Eintrag (Exec mit %f),
//   - GNOME Dateien: ein Skript je Eintrag in $XDG_DATA_HOME/nautilus/scripts/,
//     das die Pfade aus NAUTILUS_SCRIPT_SELECTED_FILE_PATHS nimmt (die
//     Argumente hat GNOME Dateien schon durch seine %-Ersetzung geschickt),
//   - Nemo: eine Aktion je Eintrag in $XDG_DATA_HOME/nemo/actions/ (%F, Quote=single),
//   - Thunar: Aktionen in $XDG_CONFIG_HOME/Thunar/uca.xml (%f); die eigenen
//     Aktionen des Benutzers bleiben Byte für Byte erhalten, die Datei behält
//     ihre Kodierung, eine Verknüpfung bleibt Verknüpfung.
// Jeder Eintrag startet "pistrano DATEI [SCHALTER]"; der Dateiname geht nie
// durch eine aus ihm gebaute Shell-Zeile. Der Programmpfad steht in der Form,
// die der jeweilige Dateimanager wörtlich zurückgibt; wo es keine gibt ("%" bei
// Nemo, "%" und "=" bei Dolphin, Bytes außerhalb von UTF-8), startet /bin/sh
// ihn aus Oktalfolgen. Unsere Dateien tragen die Kennung
// DateimanagerKennung; Entfernen löscht nur Einträge mit dieser Kennung.
// Fehler (Ordner nicht anlegbar, uca.xml nicht lesbar) bleiben still: der
// jeweilige Dateimanager wird übersprungen, nie eine fremde Datei zerstört.
#pragma once

#include "ablauf/Formattabellen.h"

#include <string>
#include <string_view>
#include <vector>

// Ein Eintrag des Kontextmenüs; Schalter leer: die Datei im Programm öffnen.
struct KONTEXTEINTRAG {
    std::string Beschriftung; // UTF-8
    std::string Schalter;     // "/GPX" oder leer
};

// Die Ordner, nach denen sich die Dateimanager richten.
struct DATEIMANAGER_ORTE {
    std::string Daten;  // $XDG_DATA_HOME oder ~/.local/share
    std::string Konfig; // $XDG_CONFIG_HOME oder ~/.config
};

inline constexpr std::string_view DateimanagerKennung = "pistrano-kontextmenue";
inline constexpr std::string_view OeffnenBeschriftung = "Mit Pistrano öffnen";

// Die Ordner nach den XDG-Variablen (nur absolute Pfade zählen, sonst die Vorgaben).
DATEIMANAGER_ORTE DateimanagerOrteErmitteln();

// "Mit Pistrano zu GPX ( *.gpx ) konvertieren" aus "GPX [ASCII] ( *.gpx )":
// der Name vor dem ersten " [" bzw. "-", dann die Klammer mit dem Muster.
std::string KontextBeschriftung(std::string_view Bezeichnung);
// Die elf Einträge: "Mit Pistrano öffnen", dann eine Umwandlung je Zielformat.
std::vector<KONTEXTEINTRAG> KontexteintraegeBauen(const std::vector<ZIEL_FORMAT_PARAMETER>& Ziele);

// Schreibt die Einträge (der erste ohne Schalter öffnet) in alle Dateimanager
// und entfernt dabei unsere früheren Einträge. Programm: voller Pfad von pistrano.
void KontextmenueSchreiben(const DATEIMANAGER_ORTE& Orte, const std::string& Programm,
                           const std::vector<KONTEXTEINTRAG>& Eintraege);
// Entfernt genau unsere Einträge aus allen Dateimanagern.
void KontextmenueEntfernen(const DATEIMANAGER_ORTE& Orte);
// true, wenn in irgendeinem Dateimanager ein Eintrag von uns liegt.
bool KontextmenueRegistriert(const DATEIMANAGER_ORTE& Orte);
// Entfernt die Dienstmenüs der alten Anordnung (KDE 5:
// kservices5/ServiceMenus/pistrano.desktop und pistrano-<kürzel>.desktop).
void AlteKontextmenueEintraegeEntfernen(const DATEIMANAGER_ORTE& Orte);

// ---- Bausteine, einzeln getestet ----
// Ein Argument für Exec= einer .desktop-Datei (Anführungszeichen nach Bedarf,
// "%" verdoppelt, Backslash als Zeichenkettenwert verdoppelt).
std::string DesktopExecArgument(std::string_view Argument);
// Ein Argument in einfachen Anführungszeichen für sh und g_shell_parse_argv.
std::string ShellArgument(std::string_view Argument);
// Thunars uca.xml: unsere Aktionen (unique-id beginnt mit DateimanagerKennung)
// durch die neuen ersetzen; der Rest bleibt unverändert. Erklärt das Dokument
// eine andere Kodierung als UTF-8, stehen Zeichen außerhalb von ASCII als
// Zeichenreferenzen. false, wenn der Text kein lesbares <actions>-Dokument in
// einer ASCII-Kodierung ist (dann bleibt die Datei unberührt).
bool UcaXmlBearbeiten(const std::string& Alt, const std::string& Programm,
                      const std::vector<KONTEXTEINTRAG>& Eintraege, std::string& Neu);
