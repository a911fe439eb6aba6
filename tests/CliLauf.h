// pistrano-cli als eigener Prozess für Tests: Ausgabe, Fehlerausgabe und
// Exit-Status eines Laufs. Braucht PISTRANO_CLI (tests/CMakeLists.txt).
#pragma once

#include "Hilfen.h"

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

struct LAUF {
    int Status = -1;
    std::string Aus, Fehler;
};

// Führt eine Befehlszeile aus selbst gequoteten Teilen aus. Die Fehlerausgabe
// geht durch eine Datei neben Ordner, damit der Ordner selbst nur enthält,
// was das Programm schreibt.
inline LAUF BefehlAusfuehren(const TEMPORDNER& Ordner, const std::string& Befehl) {
    const std::string Fehlerdatei = Ordner.Pfad + ".stderr";
    LAUF l;
    FILE* p = popen((Befehl + " 2>'" + Fehlerdatei + "' </dev/null").c_str(), "r");
    if (p == nullptr) return l;
    char Puffer[4096];
    while (std::size_t n = fread(Puffer, 1, sizeof Puffer, p))
        l.Aus.append(Puffer, n);
    int s = pclose(p);
    l.Status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    l.Fehler = DateiInhalt(Fehlerdatei);
    std::remove(Fehlerdatei.c_str());
    return l;
}

// pistrano-cli mit diesen Argumenten, Einstellungen aus Ordner; Vorspann
// läuft vorher in derselben Shell (ulimit, trap).
inline LAUF CliStarten(const TEMPORDNER& Ordner, const std::vector<std::string>& Argumente,
                       const std::string& Vorspann = "") {
    std::string Befehl = Vorspann + "XDG_CONFIG_HOME='" + Ordner.Pfad + "' exec '" PISTRANO_CLI "'";
    for (const auto& a : Argumente)
        Befehl += " '" + a + "'";
    return BefehlAusfuehren(Ordner, Befehl);
}
