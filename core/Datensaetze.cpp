/*
 * Keeps the optional per-point channel columns of TRACKPUNKTLISTE aligned with the point vector.
 * Each column is either empty or exactly as long as Punkte. Every method first changes Punkte and
 * then applies the same index range to each non-empty column, filling new places with KanalMarke
 * of that column's type. KanaeleDa lets these methods skip the column work entirely when no column
 * exists.
 */
#include "core/Datensaetze.h"

// Pads or truncates each non-empty column to the point count. For example, with 5 points and a
// Puls column of 3, two unknown markers are appended.
void TRACKPUNKTLISTE::SpaltenAngleichen() {
    if (!KanaeleDa) return;
    // Eine Liste ohne Punkte hat keine Spalten mehr.
    if (Punkte.empty()) {
        Kanaele = {};
        KanaeleDa = false;
        return;
    }
    Kanaele.FuerAlle([&](auto& Spalte) {
        using W = typename std::remove_reference_t<decltype(Spalte)>::value_type;
        if (!Spalte.empty()) Spalte.resize(Punkte.size(), KanalMarke<W>());
    });
}

// Punkte has already grown when this runs, so each column gets NeueLaenge minus its old size
// markers at i. For example, a column of 10 with NeueLaenge 13 gets 3 markers before i.
void TRACKPUNKTLISTE::SpaltenEinfuegen(std::size_t i, std::size_t NeueLaenge) {
    Kanaele.FuerAlle([&](auto& Spalte) {
        using W = typename std::remove_reference_t<decltype(Spalte)>::value_type;
        if (Spalte.empty()) return;
        Spalte.insert(Spalte.begin() + std::ptrdiff_t(i), NeueLaenge - Spalte.size(),
                      KanalMarke<W>());
    });
}

TRACKPUNKTLISTE::iterator TRACKPUNKTLISTE::erase(const_iterator Von, const_iterator Bis) {
    // The offsets are taken before the erase, because Von and Bis are no longer valid afterwards.
    const auto a = Von - Punkte.cbegin(), b = Bis - Punkte.cbegin();
    auto r = Punkte.erase(Von, Bis);
    if (KanaeleDa) {
        Kanaele.FuerAlle([&](auto& Spalte) {
            if (!Spalte.empty()) Spalte.erase(Spalte.begin() + a, Spalte.begin() + b);
        });
        // If the erase emptied the list, this also drops all columns and clears KanaeleDa.
        SpaltenAngleichen();
    }
    return r;
}

void TRACKPUNKTLISTE::Umkehren(std::size_t Von, std::size_t Bis) {
    std::reverse(Punkte.begin() + std::ptrdiff_t(Von), Punkte.begin() + std::ptrdiff_t(Bis));
    if (!KanaeleDa) return;
    Kanaele.FuerAlle([&](auto& Spalte) {
        if (!Spalte.empty())
            std::reverse(Spalte.begin() + std::ptrdiff_t(Von),
                         Spalte.begin() + std::ptrdiff_t(Bis));
    });
}

TRACKPUNKTLISTE TRACKPUNKTLISTE::Auszug(std::size_t Von, std::size_t Bis) const {
    TRACKPUNKTLISTE a;
    a.Punkte.assign(Punkte.begin() + std::ptrdiff_t(Von), Punkte.begin() + std::ptrdiff_t(Bis));
    // An empty range yields a list without columns, so its KanaeleDa stays false.
    if (!KanaeleDa || Von == Bis) return a;
    KANAELE::Paarweise(a.Kanaele, Kanaele, [&](auto& z, const auto& q) {
        if (!q.empty()) z.assign(q.begin() + std::ptrdiff_t(Von), q.begin() + std::ptrdiff_t(Bis));
    });
    a.KanaeleDa = true;
    return a;
}

void TRACKPUNKTLISTE::Einfuegen(std::size_t Vor, const TRACKPUNKTLISTE& Quelle) {
    const std::size_t n = Quelle.size();
    if (n == 0) return;
    Punkte.insert(Punkte.begin() + std::ptrdiff_t(Vor), Quelle.Punkte.begin(), Quelle.Punkte.end());
    if (!KanaeleDa && !Quelle.KanaeleDa) return;
    // Eine Spalte, die nur eine Seite hat, entsteht bzw. bleibt; die
    // Punkte der anderen Seite sind darin unbekannt.
    KANAELE::Paarweise(Kanaele, Quelle.Kanaele, [&](auto& z, const auto& q) {
        using W = typename std::remove_reference_t<decltype(z)>::value_type;
        if (z.empty() && q.empty()) return;
        // Punkte already holds the new points, so Punkte.size() - n is this list's old length. For
        // example, 4 points without Puls plus a Quelle of 2 with Puls gives 4 markers here, then
        // the 2 values inserted at Vor.
        if (z.empty()) z.assign(Punkte.size() - n, KanalMarke<W>());
        if (q.empty())
            z.insert(z.begin() + std::ptrdiff_t(Vor), n, KanalMarke<W>());
        else
            z.insert(z.begin() + std::ptrdiff_t(Vor), q.begin(), q.end());
    });
    KanaeleDa = true;
}
