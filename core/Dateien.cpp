#include "core/Dateien.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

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

BLOCKLESER::BLOCKLESER(std::unique_ptr<BLOCKQUELLE> Q) : Quelle(std::move(Q)) {
    if (Quelle != nullptr) DateiGroesse = Quelle->Groesse();
}

BLOCKLESER::~BLOCKLESER() {
    if (Datei >= 0) ::close(Datei);
    if (!ImSpeicher) std::free(Puffer);
}

bool BLOCKLESER::Nachladen() {
    if (Datei < 0 && Quelle == nullptr) return false;
    if (Puffer == nullptr) {
        Puffer = static_cast<char*>(std::malloc(Blockgroesse));
        if (Puffer == nullptr) return false;
    }
    Position = Fuellung = 0;
    if (Quelle != nullptr) {
        Fuellung = Quelle->Lesen(Puffer, Blockgroesse);
        return Fuellung > 0;
    }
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
            if (Anzahl - Gelesen >= Blockgroesse && Quelle != nullptr) {
                std::size_t n = Quelle->Lesen(Ziel + Gelesen, Anzahl - Gelesen);
                if (n == 0) break;
                Gelesen += n;
                continue;
            }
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

// Der Faden hinter einem DATEISCHREIBER: schreibt je einen übergebenen
// Puffer; Abgeben wartet, bis der vorige geschrieben ist.
struct DATEISCHREIBER::NACHSCHREIBER {
    explicit NACHSCHREIBER(int Datei) : Datei(Datei), Faden([this] { Laufen(); }) {}
    ~NACHSCHREIBER() {
        {
            std::lock_guard<std::mutex> Sperre(Schloss);
            Ende = true;
        }
        Signal.notify_all();
        Faden.join();
    }
    NACHSCHREIBER(const NACHSCHREIBER&) = delete;
    NACHSCHREIBER& operator=(const NACHSCHREIBER&) = delete;

    void Abgeben(const char* d, std::size_t n) {
        std::unique_lock<std::mutex> Sperre(Schloss);
        Signal.wait(Sperre, [this] { return Daten == nullptr; });
        Daten = d;
        Anzahl = n;
        Signal.notify_all();
    }
    // Übernimmt den Block und gibt den zuletzt geschriebenen leer zurück.
    void BlockAbgeben(std::string& Block) {
        std::unique_lock<std::mutex> Sperre(Schloss);
        Signal.wait(Sperre, [this] { return Daten == nullptr; });
        std::swap(Eigener, Block);
        Block.clear();
        Daten = Eigener.data();
        Anzahl = Eigener.size();
        Signal.notify_all();
    }
    // Wartet, bis nichts mehr aussteht; false, wenn ein Schreiben scheiterte.
    bool Warten() {
        std::unique_lock<std::mutex> Sperre(Schloss);
        Signal.wait(Sperre, [this] { return Daten == nullptr; });
        return !Fehler;
    }

private:
    void Laufen() {
        std::unique_lock<std::mutex> Sperre(Schloss);
        for (;;) {
            Signal.wait(Sperre, [this] { return Daten != nullptr || Ende; });
            if (Daten == nullptr) return;
            const char* d = Daten;
            const std::size_t n = Anzahl;
            Sperre.unlock();
            const bool Geschrieben = AllesSchreiben(Datei, d, n);
            Sperre.lock();
            if (!Geschrieben) Fehler = true;
            Daten = nullptr;
            Signal.notify_all();
        }
    }

    int Datei;
    std::mutex Schloss;
    std::condition_variable Signal;
    const char* Daten = nullptr; // der Puffer, der gerade geschrieben wird
    std::size_t Anzahl = 0;
    bool Fehler = false;
    bool Ende = false;
    std::string Eigener; // ein übernommener Block, solange er geschrieben wird
    std::thread Faden;   // zuletzt: startet, wenn alles andere steht
};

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

// Ein voller Puffer: der erste wird gleich geschrieben (kleine Dateien
// brauchen keinen Faden), jeder weitere vom Nachschreiber, solange es ihn und
// den zweiten Puffer gibt; sonst gleich hier, nachdem er fertig ist.
void DATEISCHREIBER::Leeren() {
    if (Fuellung == 0 || Datei < 0) {
        Fuellung = 0;
        return;
    }
    if (Geleert) {
        if (Zweitpuffer == nullptr) Zweitpuffer = static_cast<char*>(std::malloc(Kapazitaet));
        NachschreiberStarten();
    }
    Geleert = true;
    if (Nachschreiber != nullptr && Zweitpuffer != nullptr) {
        Nachschreiber->Abgeben(Puffer, Fuellung);
        std::swap(Puffer, Zweitpuffer);
    } else {
        if (Nachschreiber != nullptr && !Nachschreiber->Warten()) Fehlerhaft = true;
        if (!AllesSchreiben(Datei, Puffer, Fuellung)) Fehlerhaft = true;
    }
    Fuellung = 0;
}

void DATEISCHREIBER::NachschreiberStarten() {
    if (Nachschreiber != nullptr) return;
    try {
        Nachschreiber = new NACHSCHREIBER(Datei);
    } catch (const std::system_error&) {
    }
}

void DATEISCHREIBER::BlockAbgeben(std::string& Block) {
    if (Datei < 0 || Block.size() <= Kapazitaet / 4) {
        Schreiben(Block);
        Block.clear();
        return;
    }
    // Erst, was schon im Puffer liegt: die Reihenfolge bleibt.
    Leeren();
    NachschreiberStarten();
    if (Nachschreiber == nullptr) {
        if (!AllesSchreiben(Datei, Block.data(), Block.size())) Fehlerhaft = true;
        Block.clear();
        return;
    }
    Nachschreiber->BlockAbgeben(Block);
}

void DATEISCHREIBER::DirektSchreiben(std::string_view Daten) {
    if (Nachschreiber != nullptr && !Nachschreiber->Warten()) Fehlerhaft = true;
    if (Datei >= 0 && !AllesSchreiben(Datei, Daten.data(), Daten.size())) Fehlerhaft = true;
}

void DATEISCHREIBER::NachschreiberBeenden() {
    if (Nachschreiber == nullptr) return;
    if (!Nachschreiber->Warten()) Fehlerhaft = true;
    delete Nachschreiber;
    Nachschreiber = nullptr;
}

bool DATEISCHREIBER::Schliessen() {
    if (Datei >= 0) {
        // Der Rest nach allem, was der Nachschreiber noch hat.
        NachschreiberBeenden();
        if (Fuellung > 0 && !AllesSchreiben(Datei, Puffer, Fuellung)) Fehlerhaft = true;
        Fuellung = 0;
        if (::close(Datei) != 0) Fehlerhaft = true;
        Datei = -1;
        if (Fehlerhaft) ::unlink(Name.c_str());
        Name.clear();
    }
    std::free(Puffer);
    std::free(Zweitpuffer);
    Puffer = Zweitpuffer = nullptr;
    Geleert = false;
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
