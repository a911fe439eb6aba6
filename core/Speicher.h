// Speicher für die großen Listen: Blöcke ab 4 MiB kommen direkt per mmap und
// werden als Kandidaten für große Seiten (2 MiB) markiert. Eine Liste mit
// Millionen Trackpunkten verursacht so Hunderte statt Hunderttausende
// Seitenfehler; unberührte Reserve belegt keinen echten Speicher.
#pragma once

#include <cstddef>
#include <new>

void* GrossspeicherHolen(std::size_t Bytes);
void GrossspeicherFreigeben(void* Zeiger, std::size_t Bytes) noexcept;

template <class T> struct GROSSSPEICHER {
    using value_type = T;
    GROSSSPEICHER() noexcept = default;
    template <class U> GROSSSPEICHER(const GROSSSPEICHER<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(GrossspeicherHolen(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { GrossspeicherFreigeben(p, n * sizeof(T)); }
    template <class U> bool operator==(const GROSSSPEICHER<U>&) const noexcept { return true; }
};

// Holt die Seiten einer großen Liste in einem eigenen Faden kurz vor dem
// Schreiber: das Nullen frischer Seiten durch den Kern (auf virtuellen
// Maschinen ein Viertel der Lesezeit) läuft so neben dem Lesen her. Vorgeholt
// wird nur ein kleines Stück voraus (Vorlauf), nie die ganze Reserve; was am
// Ende hinter dem Schreiber liegt, gibt Beenden wieder frei.
class VORFAULTER {
public:
    static constexpr std::size_t Vorlauf = std::size_t(4) << 20;
    VORFAULTER() = default;
    ~VORFAULTER() { Anhalten(); }
    VORFAULTER(const VORFAULTER&) = delete;
    VORFAULTER& operator=(const VORFAULTER&) = delete;

    // Der Schreiber ist im Bereich [Anfang, Anfang + Bytes) bei Stand Bytes
    // angekommen. Ein anderer Bereich (die Liste ist umgezogen) beginnt neu.
    void Melden(const void* Anfang, std::size_t Bytes, std::size_t Stand);
    // Hält den Faden an; ist Anfang noch sein Bereich, gehen vorgeholte
    // Seiten hinter Stand zurück an das System.
    void Beenden(const void* Anfang, std::size_t Stand);

private:
    void Anhalten();
    struct FADEN;
    FADEN* Faden = nullptr;
};
