#include "core/Speicher.h"

#include <sys/mman.h>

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
