// Die Meldungssenke: jede Meldung, die eine Engine-Operation oder ein Ablauf
// zeigt, geht hierdurch. Das Fensterprogramm zeigt ein Meldungsfenster,
// pistrano-cli schreibt nach stderr, Tests zeichnen auf.
// Titel und Text sind UTF-8 (Oberflächentexte); Datentexte wandelt der Aufrufer.
#pragma once

#include <string>

enum class Symbol { Keins, Fehler, Information, Warnung, Frage };
enum class Knoepfe { Ok, OkAbbrechen, JaNein, JaNeinAbbrechen };
enum class Antwort { Ok, Abbrechen, Ja, Nein };

class Meldungen {
public:
    virtual ~Meldungen() = default;
    virtual Antwort Zeigen(const std::string& Titel, const std::string& Text, Symbol Art,
                           Knoepfe Auswahl) = 0;
    // Ein Schreiber hat eine Datei angelegt (Name in UTF-8 wie im Dateisystem).
    virtual void DateiErzeugt(const std::string& /*Dateiname*/) {}
};

// Antwortet auf Fragen mit der sicheren Vorgabe: Nein, Abbrechen, sonst Ok.
inline Antwort SichereAntwort(Knoepfe Auswahl) {
    switch (Auswahl) {
    case Knoepfe::Ok:
        return Antwort::Ok;
    case Knoepfe::OkAbbrechen:
        return Antwort::Abbrechen;
    case Knoepfe::JaNein:
        return Antwort::Nein;
    case Knoepfe::JaNeinAbbrechen:
        return Antwort::Abbrechen;
    }
    return Antwort::Abbrechen;
}
