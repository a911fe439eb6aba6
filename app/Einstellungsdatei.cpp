/*
 * Reads single values from the INI file that QSettings writes, without Qt. EinstellungsdateiPfad
 * builds the path from XDG_CONFIG_HOME or HOME. EinstellungLesen loads the whole file through
 * DateiLesen, which accepts only a regular file of at most 16 MiB, then scans it line by line for
 * the key in the [General] group and unquotes its value. SpezialLesen turns the "Special" value
 * into 0 or 1.
 */
#include "app/Einstellungsdatei.h"

#include "core/Dateien.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {
// Removes spaces and tabs at the front, and spaces, tabs and '\r' at the back, so CRLF line
// endings never reach keys or values.
std::string_view Beschneiden(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

// QSettings setzt Werte mit Leerzeichen am Rand in Anführungszeichen.
std::string WertEntpacken(std::string_view w) {
    // Unquoted values pass unchanged, and so does a lone '"'.
    if (w.size() < 2 || w.front() != '"' || w.back() != '"') return std::string(w);
    std::string s;
    for (std::size_t i = 1; i + 1 < w.size(); ++i) {
        // A backslash takes the next character literally, so "a\"b" gives a"b. A backslash just
        // before the closing quote stays, because that quote is never read as escaped.
        if (w[i] == '\\' && i + 2 < w.size()) ++i;
        s += w[i];
    }
    return s;
}
// Nur eine gewöhnliche Datei (auch hinter einer Verknüpfung); O_NONBLOCK,
// damit eine FIFO, die zwischen Prüfen und Öffnen entsteht, nicht wartet.
std::optional<std::string> DateiLesen(const std::string& Name, std::size_t Grenze) {
    const int d = ::open(Name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (d < 0) return std::nullopt;
    struct stat s;
    std::optional<std::string> Inhalt;
    // fstat runs on the open descriptor, not the path, so the type and size checked are those of
    // the file actually read. A larger file is refused whole.
    if (::fstat(d, &s) == 0 && S_ISREG(s.st_mode) && std::uint64_t(s.st_size) <= Grenze) {
        Inhalt.emplace();
        char Block[65536];
        for (;;) {
            const ssize_t n = ::read(d, Block, sizeof Block);
            if (n < 0 && errno == EINTR) continue;
            // A read error, or growth past Grenze after fstat, drops everything read so far. Only
            // n == 0, the end of the file, keeps the content.
            if (n <= 0 || Inhalt->size() + std::size_t(n) > Grenze) {
                if (n != 0) Inhalt.reset();
                break;
            }
            Inhalt->append(Block, std::size_t(n));
        }
    }
    ::close(d);
    return Inhalt;
}
} // namespace

EINSTELLUNGSDATEI EinstellungsdateiPruefen(const std::string& Datei) {
    struct stat s;
    // Every stat failure counts as Fehlt, not only a missing file.
    if (::stat(Datei.c_str(), &s) != 0) return EINSTELLUNGSDATEI::Fehlt;
    return S_ISREG(s.st_mode) ? EINSTELLUNGSDATEI::Datei : EINSTELLUNGSDATEI::KeineDatei;
}

std::string EinstellungsordnerPfad() {
    const char* Basis = std::getenv("XDG_CONFIG_HOME");
    std::string Ordner;
    // A relative XDG_CONFIG_HOME is ignored. If HOME is also unset, the folder becomes
    // "/.config/KVEX-Software/".
    if (Basis != nullptr && *Basis == '/') {
        Ordner = Basis;
    } else {
        const char* Heim = std::getenv("HOME");
        Ordner = std::string(Heim != nullptr ? Heim : "") + "/.config";
    }
    return Ordner + "/KVEX-Software/";
}

std::string EinstellungsdateiPfad() {
    return EinstellungsordnerPfad() + "Pistrano.conf";
}

std::optional<std::string> EinstellungLesen(const std::string& Datei, std::string_view Schluessel) {
    auto Inhalt = DateiLesen(Datei, 16 << 20);
    if (!Inhalt) return std::nullopt;
    std::string_view Rest(*Inhalt);
    bool InGeneral = true; // Schlüssel vor jeder Gruppe zählen zu [General]
    while (!Rest.empty()) {
        std::size_t Ende = Rest.find('\n');
        std::string_view Zeile = Beschneiden(Rest.substr(0, Ende));
        Rest = Ende == std::string_view::npos ? std::string_view() : Rest.substr(Ende + 1);
        if (Zeile.empty() || Zeile.front() == ';' || Zeile.front() == '#') continue;
        if (Zeile.front() == '[') {
            // Any other header ends [General]. Only the exact text "[General]" reopens it, so "[
            // General ]" does not.
            InGeneral = Zeile == "[General]";
            continue;
        }
        std::size_t Gleich = Zeile.find('=');
        if (!InGeneral || Gleich == std::string_view::npos) continue;
        // Keys are compared exactly, and the first match wins. The value is everything after the
        // first '='.
        if (Beschneiden(Zeile.substr(0, Gleich)) == Schluessel)
            return WertEntpacken(Beschneiden(Zeile.substr(Gleich + 1)));
    }
    return std::nullopt;
}

int SpezialLesen(const std::string& Datei) {
    auto Wert = EinstellungLesen(Datei, "Special");
    // A missing key or an unreadable file gives 0.
    return Wert && Grossbuchstaben(*Wert) == "KWO" ? 1 : 0;
}
