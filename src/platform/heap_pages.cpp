#include "platform/heap_pages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr std::uintptr_t large_page = std::uintptr_t{2} << 20;

#ifdef MADV_COLLAPSE
constexpr int collapse_into_large_pages = MADV_COLLAPSE;
#else
constexpr int collapse_into_large_pages = 25;  // Linux 6.1 and later
#endif

// The stretch of heap below the first large page, taken out of use for the
// whole run (see below). Never written: it costs address space only.
// Volatile, so that the compiler keeps the allocation of a block never read.
void* volatile heap_below_large_pages = nullptr;

// Memory of the range touched before the range was advised came in small
// pages, and so would the rest of its first large page: make that page one
// large page now (where the system cannot, it stays as it is).
void collapse_first_large_page(std::uintptr_t start) {
    madvise(reinterpret_cast<void*>(start), large_page, collapse_into_large_pages);
}

}  // namespace

void prefer_large_heap_pages() {
    constexpr int reserve = 32 << 20;
    // Big blocks come from the heap too, rather than each from a mapping of
    // its own in small pages, and freed memory stays in the heap for reuse.
    // The reserve is also what a thread's heap grows by.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 2 * reserve);
    mallopt(M_TOP_PAD, reserve);
    // Grow the heap by the reserve now, then ask for large pages in it. The
    // reserve is address space only: pages are given when they are touched.
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* const block = std::malloc(large_page);
    if (!block) return;
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t first = (before + large_page - 1) & ~(large_page - 1);
    const std::uintptr_t last = after & ~(large_page - 1);
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    if (last <= first || start >= first) {
        std::free(block);
        return;
    }
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    // The block begins up to a large page below the first one: freed, what
    // comes next would fill those small pages first, a page fault each.
    // Shrunk to end exactly where the large pages begin (a block's header is
    // one word, its size a multiple of 16), it takes them out of use for good
    // and the heap goes on in large pages.
    heap_below_large_pages = std::realloc(block, first - start + sizeof(std::size_t));
    // Growing the heap wrote the header of its free rest in the first large
    // page, before the advice.
    collapse_first_large_page(first);
}

void prefer_large_pages_in_thread_heap() {
    thread_local bool advised = false;
    if (advised) return;
    advised = true;
    // The allocator gives a thread other than the first a heap of its own:
    // a mapping of 64 MiB, aligned to its size, that it makes writable as
    // the heap grows (by the reserve above). A block of that heap shows
    // where it begins; a block of the first thread's heap, which lies
    // below the program break, is advised already.
    void* const probe = std::malloc(1);
    const auto at = reinterpret_cast<std::uintptr_t>(probe);
    std::free(probe);
    if (!probe || at < reinterpret_cast<std::uintptr_t>(sbrk(0))) return;
    constexpr std::uintptr_t thread_heap = std::uintptr_t{64} << 20;
    const std::uintptr_t start = at & ~(thread_heap - 1);
    // Advise only where all of the 64 MiB is mapped, as such a heap is.
    std::vector<unsigned char> resident(thread_heap / static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)));
    if (mincore(reinterpret_cast<void*>(start), thread_heap, resident.data()) != 0) return;
    if (madvise(reinterpret_cast<void*>(start), thread_heap, MADV_HUGEPAGE) != 0) return;
    // The heap's own header lies in its first page.
    collapse_first_large_page(start);
}

#else

void prefer_large_heap_pages() {}
void prefer_large_pages_in_thread_heap() {}

#endif
