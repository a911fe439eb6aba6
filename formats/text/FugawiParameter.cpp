/*
 * Loads and saves the Fugawi column order as a plain list of lines. Loading falls back to the
 * standard order when the file is missing or gives no content. Saving creates any missing folders,
 * writes the list to a new file beside the target and only then renames it over the old one.
 */
#include "formats/text/FugawiParameter.h"

#include "core/Dateien.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::vector<std::string> FugawiStandardReihenfolge() {
    return {FugawiSpalte::Breitengrad, FugawiSpalte::Laengengrad, FugawiSpalte::Hoehe,
            FugawiSpalte::Datum, FugawiSpalte::Uhrzeit};
}

std::vector<std::string> FugawiReihenfolgeLaden(const std::string& Datei) {
    if (!DateiExistiert(Datei)) return FugawiStandardReihenfolge();
    // A size limit of 1 << 20 bytes is passed to the read; when no content comes back, the
    // standard order applies just as for a missing file.
    auto Inhalt = DateiGanzLesen(Datei, 1 << 20);
    if (!Inhalt) return FugawiStandardReihenfolge();
    // Wie eine Liste von Zeilen: das letzte Zeilenende öffnet keinen Eintrag.
    std::vector<std::string> Liste;
    std::string Zeile;
    bool Offen = false;
    for (std::size_t i = 0; i < Inhalt->size(); ++i) {
        char c = (*Inhalt)[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one line end, so "A\r\nB\r\n" and "A\r\nB" both give ["A", "B"],
            // while "A\r\n\r\n" gives ["A", ""].
            if (c == '\r' && i + 1 < Inhalt->size() && (*Inhalt)[i + 1] == '\n') ++i;
            Liste.push_back(std::move(Zeile));
            Zeile.clear();
            Offen = false;
        } else {
            Zeile += c;
            Offen = true;
        }
    }
    if (Offen) Liste.push_back(std::move(Zeile));
    return Liste;
}

namespace {
bool OrdnerAnlegen(const std::string& Pfad) {
    // Jede Stufe des Pfads anlegen, die noch fehlt.
    for (std::size_t i = 1; i <= Pfad.size(); ++i) {
        // Starting at 1 skips the empty prefix of an absolute path: "/a/b" creates "/a", then
        // "/a/b".
        if (i < Pfad.size() && Pfad[i] != '/') continue;
        std::string Stufe = Pfad.substr(0, i);
        // A level that already exists (EEXIST) counts as success.
        if (::mkdir(Stufe.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}
} // namespace

bool FugawiReihenfolgeSpeichern(const std::vector<std::string>& Reihenfolge,
                                const std::string& Datei) {
    std::string Verzeichnis = Ordner(Datei);
    if (!Verzeichnis.empty() && !OrdnerAnlegen(Verzeichnis)) return false;
    std::string Inhalt;
    for (const std::string& Eintrag : Reihenfolge)
        Inhalt += Eintrag + "\r\n";
    // Erst eine neue Datei daneben, dann umbenennen: eine abgebrochene
    // Speicherung lässt die alte Reihenfolge stehen.
    std::string Neu = Datei + ".neu." + std::to_string(::getpid());
    // O_EXCL makes the open fail if a file of this name already exists, so nothing there is
    // overwritten; the save then returns false.
    int f = ::open(Neu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (f < 0) return false;
    bool Gut = true;
    std::size_t Geschrieben = 0;
    while (Gut && Geschrieben < Inhalt.size()) {
        ssize_t n = ::write(f, Inhalt.data() + Geschrieben, Inhalt.size() - Geschrieben);
        // An interrupted write is retried; a result of zero or below ends the loop as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            Gut = false;
        else
            Geschrieben += std::size_t(n);
    }
    // fsync runs before the rename so the new content is on disk before its name replaces the old
    // file; on any failure the temporary file is removed.
    if (::fsync(f) != 0) Gut = false;
    if (::close(f) != 0) Gut = false;
    if (Gut && std::rename(Neu.c_str(), Datei.c_str()) == 0) return true;
    ::unlink(Neu.c_str());
    return false;
}
