// Gemeinsame Hilfen der Tests: ein Ordner auf Zeit, eine Meldungssenke, die
// aufzeichnet, und Dateien als Bytes.
#pragma once

#include "core/Meldungen.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TEMPORDNER {
public:
    TEMPORDNER() {
        // mkdtemp replaces the trailing six X in the buffer in place and creates the directory;
        // data() gives the writable buffer it needs.
        std::string Muster = (std::filesystem::temp_directory_path() / "pistrano-XXXXXX").string();
        Pfad = mkdtemp(Muster.data());
    }
    ~TEMPORDNER() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code f;
        std::filesystem::remove_all(Pfad, f);
    }
    // Plain string join, so Name may itself hold subfolders such as "weg/Ziel".
    std::string operator/(const std::string& Name) const { return Pfad + "/" + Name; }
    // Die Dateinamen des Ordners, sortiert.
    std::vector<std::string> Inhalt() const {
        std::vector<std::string> n;
        for (const auto& e : std::filesystem::directory_iterator(Pfad))
            n.push_back(e.path().filename());
        // Sorted so tests can compare against a fixed list whatever order the directory iterator
        // yields.
        std::sort(n.begin(), n.end());
        return n;
    }
    std::string Pfad;
};

struct MELDUNG {
    std::string Titel, Text;
    Symbol Art;
    Knoepfe Auswahl;
};

class AUFZEICHNUNG : public Meldungen {
public:
    std::vector<MELDUNG> Gezeigt;
    std::vector<std::string> Erzeugt;
    // Every call to Zeigen returns this one answer, Ok by default.
    Antwort Antworten = Antwort::Ok;
    Antwort Zeigen(const std::string& Titel, const std::string& Text, Symbol Art,
                   Knoepfe Auswahl) override {
        Gezeigt.push_back({Titel, Text, Art, Auswahl});
        return Antworten;
    }
    void DateiErzeugt(const std::string& Name) override { Erzeugt.push_back(Name); }
};

inline void DateiAnlegen(const std::string& Name, const std::string& Inhalt) {
    // Binary mode writes the bytes unchanged; if the file cannot be opened, nothing is written and
    // no error is raised.
    std::ofstream(Name, std::ios::binary) << Inhalt;
}

inline std::string DateiInhalt(const std::string& Name) {
    std::ifstream f(Name, std::ios::binary);
    // A missing or unreadable file yields an empty string.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
