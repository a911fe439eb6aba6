#include "core/Dateien.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr std::size_t Blockgroesse = std::size_t(1) << 20;

bool AllesSchreiben(int Datei, const char* Daten, std::size_t Anzahl) {
    while (Anzahl > 0) {
        ssize_t n = ::write(Datei, Daten, Anzahl);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        Daten += n;
        Anzahl -= std::size_t(n);
    }
    return true;
}
} // namespace

bool DateiExistiert(const std::string& Name) {
    struct stat s;
    return !Name.empty() && ::stat(Name.c_str(), &s) == 0 && !S_ISDIR(s.st_mode);
}

bool PfadBelegt(const std::string& Name) {
    struct stat s;
    return !Name.empty() && ::lstat(Name.c_str(), &s) == 0;
}

std::optional<std::string> DateiGanzLesen(const std::string& Name, std::size_t Grenze) {
    BLOCKLESER Leser(Name);
    if (!Leser.Offen() || Leser.Groesse() > Grenze) return std::nullopt;
    std::string Inhalt;
    Inhalt.resize(Leser.Groesse());
    Inhalt.resize(Leser.Lesen(Inhalt.data(), Inhalt.size()));
    // Wächst die Datei beim Lesen (oder ist sie kein normales Dateisystem-
    // objekt ohne Größe), den Rest bis zur Grenze nachlesen.
    char Rest[65536];
    while (std::size_t n = Leser.Lesen(Rest, sizeof Rest)) {
        if (Inhalt.size() + n > Grenze) return std::nullopt;
        Inhalt.append(Rest, n);
    }
    return Inhalt;
}

BLOCKLESER::BLOCKLESER(const std::string& Name) {
    if (Name.empty()) return;
    Datei = ::open(Name.c_str(), O_RDONLY | O_CLOEXEC);
    if (Datei < 0) return;
    struct stat s;
    if (::fstat(Datei, &s) != 0 || S_ISDIR(s.st_mode)) {
        ::close(Datei);
        Datei = -1;
        return;
    }
    DateiGroesse = S_ISREG(s.st_mode) ? std::uint64_t(s.st_size) : 0;
    ::posix_fadvise(Datei, 0, 0, POSIX_FADV_SEQUENTIAL);
}

// Der ganze Inhalt ist schon der Puffer: Nachladen findet nichts mehr.
BLOCKLESER::BLOCKLESER(AUSDEMSPEICHER, std::string Inhalt)
    : DateiGroesse(Inhalt.size()), ImSpeicher(true), Inhalt(std::move(Inhalt)) {
    Puffer = this->Inhalt.data();
    Fuellung = this->Inhalt.size();
}

BLOCKLESER::~BLOCKLESER() {
    if (Datei >= 0) ::close(Datei);
    if (!ImSpeicher) std::free(Puffer);
}

bool BLOCKLESER::Nachladen() {
    if (Datei < 0) return false;
    if (Puffer == nullptr) {
        Puffer = static_cast<char*>(std::malloc(Blockgroesse));
        if (Puffer == nullptr) return false;
    }
    Position = Fuellung = 0;
    for (;;) {
        ssize_t n = ::read(Datei, Puffer, Blockgroesse);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false; // Ende oder Lesefehler: wie Dateiende
        Fuellung = std::size_t(n);
        return true;
    }
}

std::size_t BLOCKLESER::Lesen(char* Ziel, std::size_t Anzahl) {
    if (Stueckgrenze > 0) Anzahl = std::min(Anzahl, Stueckgrenze);
    std::size_t Gelesen = 0;
    while (Gelesen < Anzahl) {
        if (Position == Fuellung) {
            // Große Wünsche am Puffer vorbei direkt lesen.
            if (Anzahl - Gelesen >= Blockgroesse && Datei >= 0) {
                ssize_t n = ::read(Datei, Ziel + Gelesen, Anzahl - Gelesen);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                Gelesen += std::size_t(n);
                continue;
            }
            if (!Nachladen()) break;
        }
        std::size_t n = std::min(Anzahl - Gelesen, Fuellung - Position);
        std::memcpy(Ziel + Gelesen, Puffer + Position, n);
        Position += n;
        Gelesen += n;
    }
    return Gelesen;
}

DATEISCHREIBER::~DATEISCHREIBER() {
    Schliessen();
}

DATEISCHREIBER::Anlage DATEISCHREIBER::Anlegen(const std::string& Name) {
    Schliessen();
    Fehlerhaft = false;
    if (Name.empty()) return Anlage::Fehler;
    Datei = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Datei < 0) return errno == EEXIST ? Anlage::Existiert : Anlage::Fehler;
    this->Name = Name;
    if (Puffer == nullptr) Puffer = static_cast<char*>(std::malloc(Kapazitaet));
    if (Puffer == nullptr) {
        Fehlerhaft = true;
        Schliessen();
        return Anlage::Fehler;
    }
    Fuellung = 0;
    return Anlage::Angelegt;
}

void DATEISCHREIBER::Leeren() {
    if (Fuellung > 0 && Datei >= 0 && !AllesSchreiben(Datei, Puffer, Fuellung)) Fehlerhaft = true;
    Fuellung = 0;
}

void DATEISCHREIBER::DirektSchreiben(std::string_view Daten) {
    if (Datei >= 0 && !AllesSchreiben(Datei, Daten.data(), Daten.size())) Fehlerhaft = true;
}

bool DATEISCHREIBER::Schliessen() {
    if (Datei < 0) {
        std::free(Puffer);
        Puffer = nullptr;
        return !Fehlerhaft;
    }
    Leeren();
    if (::close(Datei) != 0) Fehlerhaft = true;
    Datei = -1;
    if (Fehlerhaft) ::unlink(Name.c_str());
    Name.clear();
    std::free(Puffer);
    Puffer = nullptr;
    return !Fehlerhaft;
}

std::string DateinameOhneOrdner(std::string_view Pfad) {
    size_t p = Pfad.rfind('/');
    return std::string(p == std::string_view::npos ? Pfad : Pfad.substr(p + 1));
}

std::string Ordner(std::string_view Pfad) {
    size_t p = Pfad.rfind('/');
    return p == std::string_view::npos ? std::string() : std::string(Pfad.substr(0, p + 1));
}

std::string Dateiendung(std::string_view Pfad) {
    size_t Schraeg = Pfad.rfind('/');
    size_t Punkt = Pfad.rfind('.');
    if (Punkt == std::string_view::npos || (Schraeg != std::string_view::npos && Punkt < Schraeg))
        return {};
    return std::string(Pfad.substr(Punkt));
}

std::string OhneEndung(std::string_view Pfad) {
    return std::string(Pfad.substr(0, Pfad.size() - Dateiendung(Pfad).size()));
}

std::string Grossbuchstaben(std::string_view Text) {
    std::string s(Text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::string DatendateiFinden(std::string_view Name) {
    char Pfad[4096];
    ssize_t n = ::readlink("/proc/self/exe", Pfad, sizeof Pfad - 1);
    std::string Programmordner = n > 0 ? Ordner(std::string_view(Pfad, std::size_t(n))) : "";
    std::string Daneben = Programmordner + std::string(Name);
    std::string Installiert = Programmordner + "../share/pistrano/" + std::string(Name);
    if (DateiExistiert(Daneben) || !DateiExistiert(Installiert)) return Daneben;
    return Installiert;
}
