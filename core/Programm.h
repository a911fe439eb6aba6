// Feste Angaben zum Programm, an einer Stelle für alle Schreiber und Fenster.
#pragma once

namespace Programm {
constexpr const char* Name = "Pistrano";
constexpr const char* Version = "1.24";
constexpr const char* Titel = "Pistrano V1.24 ALPHA 8";
constexpr const char* Homepage = "https://www.kvex-software.de/pistrano";
} // namespace Programm
