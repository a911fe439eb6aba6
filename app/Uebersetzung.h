// Qts eigene Texte deutsch: Standardknöpfe ("Ja"/"Nein"), Dateidialoge und
// Tastennamen ("Strg+Entf") kommen aus Qts Übersetzung "qtbase_de" (Debian:
// qt6-translations-l10n). Fehlt sie, bleiben diese Texte still englisch.
#pragma once

class QCoreApplication;

// Lädt die Übersetzung in die Anwendung; true, wenn sie gefunden wurde.
bool QtTexteDeutschLaden(QCoreApplication& App);
