// Wegpunktdateien laden und speichern: "&Wegpunkte laden / hinzufügen" hängt
// die Wegpunkte einer oder mehrerer Dateien unten an die Wegpunkttabelle an,
// "Wegpunkte s&peichern" schreibt die markierten Zeilen – als Kompass-Tool-
// Dateien je Wegpunkt eine Datei mit seinem Namen, sonst alle in eine Datei.
// Gelesen wird in eine eigene Liste: die Wegpunktliste des Hauptfensters
// kann noch Wegpunkte einer eben geladenen Trackdatei halten, die die
// Tabelle erst beim nächsten Zeigen übernimmt.
#pragma once

#include "ablauf/Wegpunktablauf.h"

#include <string>
#include <vector>

class EDITORUMGEBUNG;
class WEGPUNKTEDITOR;

// Die Filter der beiden Dialoge entstehen aus den Wegpunkttabellen
// (WegpunktfilterOeffnen, WegpunktfilterSpeichern), Lesen und Schreiben aus
// ablauf/Wegpunktablauf.h.

// Dateien: die fallen gelassenen Dateien (mit Erkennung); nullptr: Dialog.
// Editor: der Wegpunkteditor, an dessen Tabelle die Wegpunkte kommen bzw.
// dessen markierte Zeilen geschrieben werden.
void WegpunkteLaden(EDITORUMGEBUNG& Umgebung, WEGPUNKTEDITOR& Editor,
                    const std::vector<std::string>* Dateien);
void WegpunkteSpeichern(EDITORUMGEBUNG& Umgebung, WEGPUNKTEDITOR& Editor);
