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
