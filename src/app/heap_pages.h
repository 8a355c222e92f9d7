#pragma once

// Lets the heap's memory come in the system's large pages where it offers them
// for memory that asks (transparent huge pages in "madvise" mode): opening a
// large timetable touches megabytes of fresh heap, and with small pages every
// 4 KiB of it costs a page fault. Call first in main(), before Qt starts.
void prefer_large_heap_pages();
