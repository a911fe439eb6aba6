// Die Einstellungen des Fensterprogramms: Ordner und Filter der vier
// Dateidialoge, der Schalter "Special" und die Lage des Hauptfensters. Sie
// liegen über QSettings unter "KVEX-Software/Pistrano" (unter Linux eine
// INI-Datei im Konfigurationsordner, die auch pistrano-cli ohne Qt liest).
// Alle Werte sind Texte, die Filterindizes als Dezimalzahl (nur die
// Fenstergeometrie ist ein Bytefeld von Qt). Ein nicht zu öffnender
// Schlüssel wird still übergangen: beim Start gelten die Vorgaben, beim
// Schließen wird nichts gespeichert.
// Geschrieben wird nur, was sich geändert hat; ein Lauf, der nichts ändert,
// lässt die Datei unberührt. QSettings schreibt über eine Nachbardatei und
// rename(), bei einer Verknüpfung neben ihrem Ziel. Ist der Pfad der
// Einstellungsdatei keine gewöhnliche Datei (Ordner, FIFO, Gerät, auch hinter
// einer Verknüpfung), lesen und schreiben alle QSettings des Programms
// nirgendwohin: es gelten die Vorgaben, und EinstellungsHinweisZeigen sagt es.
#pragma once

#include "core/Meldungen.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>

struct KONFIGURATIONSDATEN {
    std::string InitialDirOpenTrack;
    std::string InitialDirSaveTrack;
    std::string InitialDirOpenWaypoint;
    std::string InitialDirSaveWaypoint;
    std::int32_t InitialDefaultExtDirOpenTrack = 0;
    std::int32_t InitialDefaultExtDirSaveTrack = 0;
    std::int32_t InitialDefaultExtDirOpenWaypoint = 0;
    std::int32_t InitialDefaultExtDirSaveWaypoint = 0;
};

// Prüft den Pfad der Einstellungsdatei und leitet QSettings um, solange er
// keine gewöhnliche Datei ist. Jede Funktion hier ruft das zuerst; das
// Fensterprogramm liest "Special" vor jedem anderen Zugriff auf QSettings.
void EinstellungsortPruefen();
// Der Hinweis, wenn die Einstellungsdatei übergangen wird, sonst nullopt.
inline constexpr const char* EinstellungsHinweisTitel = "Pistrano - HINWEIS";
std::optional<std::string> EinstellungsHinweis();
// Zeigt den Hinweis, wenn es einen gibt (einmal je Programmlauf).
void EinstellungsHinweisZeigen(Meldungen& Senke);

// 1, wenn "Special" in Großbuchstaben genau "KWO" ist, sonst 0.
int SpezialLesen();
// Liest die acht Werte (fehlende: leer bzw. 0) und schreibt "ExePathName".
bool EinstellungenLesen(KONFIGURATIONSDATEN& Daten);
// Schreibt die acht Werte und "ExePathName".
bool EinstellungenSchreiben(const KONFIGURATIONSDATEN& Daten);

// Größe, Lage und Maximierung des Hauptfensters in der Gruppe "Fenster".
struct FENSTERLAGE {
    QByteArray Geometrie; // QWidget::saveGeometry(); leer: noch nie gespeichert
    bool Maximiert = false;
};
FENSTERLAGE FensterlageLesen();
bool FensterlageSchreiben(const FENSTERLAGE& Lage);
