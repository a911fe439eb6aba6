#include "core/Zeitfelder.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <ostream>
#include <string>
#include <unordered_map>

namespace {

// Texte, die sich nicht packen lassen: selten (Dateien, die Zeiten anders
// schreiben, oder Eingaben), deshalb einer für das ganze Programm. Jeder Text
// steht einmal darin und wird nie entfernt, damit jede Nummer gültig bleibt,
// wohin ihr Punkt auch kopiert wird.
struct VORRAT {
    std::mutex Schloss;
    std::deque<std::string> Texte;
    std::unordered_map<std::string_view, std::uint32_t> Nummern;
};

VORRAT& Vorrat() {
    static VORRAT v;
    return v;
}

} // namespace

namespace zeitfelder {

std::uint32_t VorratAblegen(std::string_view Text) {
    VORRAT& v = Vorrat();
    std::lock_guard<std::mutex> Sperre(v.Schloss);
    auto i = v.Nummern.find(Text);
    if (i != v.Nummern.end()) return i->second;
    const auto Nummer = std::uint32_t(v.Texte.size());
    // Die Deque verschiebt abgelegte Texte nicht: die Schlüssel bleiben gültig.
    const std::string& t = v.Texte.emplace_back(Text);
    v.Nummern.emplace(std::string_view(t), Nummer);
    return Nummer;
}

void VorratAnhaengen(std::uint32_t Nummer, std::string& Ziel) {
    VORRAT& v = Vorrat();
    std::lock_guard<std::mutex> Sperre(v.Schloss);
    if (Nummer < v.Texte.size()) Ziel += v.Texte[Nummer];
}

std::uint32_t ZahlenAblegen(int a, char Trenner, int b, int c, int LetzteStellen) {
    char t[64];
    int n =
        std::snprintf(t, sizeof t, "%02d%c%02d%c%0*d", a, Trenner, b, Trenner, LetzteStellen, c);
    return VorratAblegen(std::string_view(t, std::size_t(n)));
}

} // namespace zeitfelder

std::ostream& operator<<(std::ostream& Aus, const DATUM& d) {
    return Aus << '"' << d.Text() << '"';
}

std::ostream& operator<<(std::ostream& Aus, const UHRZEIT& u) {
    return Aus << '"' << u.Text() << '"';
}
