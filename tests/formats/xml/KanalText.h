// Die Kanalwerte eines Punkts als Text für Tabellen von Fällen:
// "Puls/Kadenz/Leistung/Temperatur/Geschwindigkeit/Millisekunden", "-" für
// unbekannt oder eine fehlende Spalte.
#pragma once

#include "core/Datensaetze.h"

#include <sstream>
#include <string>

inline std::string KanalText(const TRACKPUNKTLISTE& L, std::size_t i) {
    std::ostringstream o;
    bool Erster = true;
    auto Wert = [&](const auto& Spalte) {
        if (!Erster) o << '/';
        Erster = false;
        if (Spalte.empty() || !KanalBekannt(Spalte.at(i)))
            o << '-';
        else
            o << +Spalte.at(i);
    };
    const KANAELE& k = L.Kanaele;
    Wert(k.Puls);
    Wert(k.Kadenz);
    Wert(k.Leistung);
    Wert(k.Temperatur);
    Wert(k.Geschwindigkeit);
    Wert(k.Millisekunden);
    return o.str();
}

// Alle Punkte, durch Leerzeichen getrennt.
inline std::string KanalTexte(const TRACKPUNKTLISTE& L) {
    std::string s;
    for (std::size_t i = 0; i < L.size(); ++i)
        s += (i > 0 ? " " : "") + KanalText(L, i);
    return s;
}
