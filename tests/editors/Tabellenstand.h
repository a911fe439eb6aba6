// Alle Zellen einer Tabelle, Zeile für Zeile: so vergleicht ein Test den
// ganzen Stand samt Zeilenzahl und Indexspalte.
#pragma once

#include "plattform/StringGrid.h"

#include <string>
#include <vector>

inline std::vector<std::vector<std::string>> Stand(const StringGrid& g) {
    std::vector<std::vector<std::string>> s(std::size_t(g.RowCount()));
    for (int z = 0; z < g.RowCount(); ++z)
        for (int k = 0; k < g.ColCount(); ++k)
            s[std::size_t(z)].emplace_back(g.ZelleUtf8(k, z));
    return s;
}
