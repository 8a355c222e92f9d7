// The benchmarks run with the heap settings that the program makes first
// thing in main(): big blocks from the heap rather than each from a mapping
// of its own, freed memory kept for reuse, large pages where offered. With
// the allocator's defaults a benchmark's big tables came from fresh mappings
// at every iteration, and their page faults were timed in place of the work.

#include "platform/heap_pages.h"

namespace {

[[maybe_unused]] const bool program_heap_settings = (prefer_large_heap_pages(), true);

}  // namespace
