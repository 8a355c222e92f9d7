#include "app/heap_pages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

void prefer_large_heap_pages() {
#if defined(__linux__) && defined(__GLIBC__)
    constexpr std::uintptr_t large_page = std::uintptr_t{2} << 20;
    constexpr int reserve = 32 << 20;
    // Big blocks come from the heap too, rather than each from a mapping of
    // its own in small pages, and freed memory stays in the heap for reuse.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 2 * reserve);
    mallopt(M_TOP_PAD, reserve);
    // Grow the heap by the reserve now, then ask for large pages in it. The
    // reserve is address space only: pages are given when they are touched.
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Written through, so that the compiler keeps the block.
    auto* block = static_cast<volatile char*>(std::malloc(large_page));
    if (block) block[0] = 0;
    std::free(const_cast<char*>(block));
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t first = (before + large_page - 1) & ~(large_page - 1);
    const std::uintptr_t last = after & ~(large_page - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}
