// Liest Werte aus der Einstellungsdatei des Fensterprogramms (INI-Datei von
// QSettings unter $XDG_CONFIG_HOME/KVEX-Software/Pistrano.conf), ohne Qt.
// pistrano-cli braucht daraus nur "Special".
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Der Ordner der Einstellungsdatei mit "/" am Ende
// ($XDG_CONFIG_HOME/KVEX-Software/); dort liegt auch FugPara.cfg.
std::string EinstellungsordnerPfad();
std::string EinstellungsdateiPfad();
// Was unter dem Pfad der Einstellungsdatei liegt (Verknüpfungen gefolgt).
// KeineDatei: ein Ordner, eine FIFO, ein Gerät: so etwas wird weder gelesen
// (eine FIFO hielte den Start an) noch ersetzt (als root ersetzte das ein
// Gerät durch eine Datei); beide Programme nehmen dann die Vorgaben.
enum class EINSTELLUNGSDATEI { Fehlt, Datei, KeineDatei };
EINSTELLUNGSDATEI EinstellungsdateiPruefen(const std::string& Datei);
// Wert eines Schlüssels der Gruppe [General]; nullopt, wenn er fehlt oder
// die Datei keine gewöhnliche Datei ist.
std::optional<std::string> EinstellungLesen(const std::string& Datei, std::string_view Schluessel);
// 1, wenn "Special" in Großbuchstaben genau "KWO" ist, sonst 0.
int SpezialLesen(const std::string& Datei);
