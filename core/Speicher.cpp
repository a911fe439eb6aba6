#include "core/Speicher.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr std::size_t Schwelle = std::size_t(4) << 20;
}

void* GrossspeicherHolen(std::size_t Bytes) {
    if (Bytes < Schwelle) return ::operator new(Bytes);
    void* p = ::mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    ::madvise(p, Bytes, MADV_HUGEPAGE);
    return p;
}

void GrossspeicherFreigeben(void* Zeiger, std::size_t Bytes) noexcept {
    if (Zeiger == nullptr) return;
    if (Bytes < Schwelle)
        ::operator delete(Zeiger);
    else
        ::munmap(Zeiger, Bytes);
}

namespace {
// Die Seitengrenze an oder vor (Aufrunden: an oder nach) p, als Zeiger in
// denselben Bereich (die Liste beginnt selbst an einer Seitengrenze).
char* SeiteAbrunden(char* p) {
    const auto Seite = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    return p - std::uintptr_t(p) % Seite;
}
char* SeiteAufrunden(char* p) {
    const auto Seite = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t Rest = std::uintptr_t(p) % Seite;
    return Rest == 0 ? p : p + (Seite - Rest);
}
} // namespace

struct VORFAULTER::FADEN {
    FADEN(char* Anfang, std::size_t Bytes)
        : Anfang(Anfang), Bytes(Bytes), Arbeit([this] { Laufen(); }) {}
    ~FADEN() {
        {
            std::lock_guard<std::mutex> Sperre(Schloss);
            Ende = true;
        }
        Signal.notify_all();
        Arbeit.join();
    }
    FADEN(const FADEN&) = delete;
    FADEN& operator=(const FADEN&) = delete;

    void Melden(std::size_t Stand) {
        const std::size_t Neu = std::min(Bytes, Stand + Vorlauf);
        std::lock_guard<std::mutex> Sperre(Schloss);
        if (Neu <= Ziel) return;
        Ziel = Neu;
        Signal.notify_all();
    }
    // Bis wohin Seiten vorgeholt sein können (nach dem Anhalten gültig).
    std::size_t Geholt() const { return Ziel; }

    char* const Anfang;
    const std::size_t Bytes;

private:
    void Laufen() {
        std::unique_lock<std::mutex> Sperre(Schloss);
        std::size_t Erledigt = 0;
        for (;;) {
            Signal.wait(Sperre, [&] { return Ende || Ziel > Erledigt; });
            if (Ende) return;
            const std::size_t Von = Erledigt, Bis = Ziel;
            Sperre.unlock();
            // Nur Seitentabellen füllen: Inhalte, die der Schreiber schon
            // abgelegt hat, bleiben unberührt. Kennt der Kern das nicht,
            // gibt es eben nichts vorzuholen.
            char* const a = SeiteAbrunden(Anfang + Von);
            const bool Geht =
                ::madvise(a, std::size_t(Anfang + Bis - a), MADV_POPULATE_WRITE) == 0 ||
                errno == EINTR || errno == EAGAIN;
            Sperre.lock();
            Erledigt = Bis;
            if (!Geht) return;
        }
    }

    std::mutex Schloss;
    std::condition_variable Signal;
    std::size_t Ziel = 0;
    bool Ende = false;
    std::thread Arbeit; // zuletzt: startet, wenn alles andere steht
};

void VORFAULTER::Melden(const void* Anfang, std::size_t Bytes, std::size_t Stand) {
    // Umgezogen: der alte Bereich gehört nicht mehr der Liste.
    if (Faden != nullptr && (Faden->Anfang != Anfang || Faden->Bytes != Bytes)) Anhalten();
    if (Faden == nullptr) {
        if (Bytes < Schwelle || Anfang == nullptr) return;
        try {
            Faden = new FADEN(static_cast<char*>(const_cast<void*>(Anfang)), Bytes);
        } catch (const std::system_error&) {
            return;
        }
    }
    Faden->Melden(Stand);
}

void VORFAULTER::Anhalten() {
    delete Faden;
    Faden = nullptr;
}

void VORFAULTER::Beenden(const void* Anfang, std::size_t Stand) {
    if (Faden == nullptr) return;
    char* const Bereich = Faden->Anfang;
    const std::size_t Geholt = Faden->Geholt();
    Anhalten();
    if (Bereich != Anfang) return;
    // Vorgeholtes hinter dem Schreiber zurückgeben (nur ganze Seiten).
    char* const a = SeiteAufrunden(Bereich + Stand);
    char* const e = Bereich + Geholt;
    if (e > a) ::madvise(a, std::size_t(e - a), MADV_DONTNEED);
}
