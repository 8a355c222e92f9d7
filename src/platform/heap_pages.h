#pragma once

// Lets the heap's memory come in the system's large pages where it offers them
// for memory that asks (transparent huge pages in "madvise" mode): opening a
// large timetable touches megabytes of fresh heap, and with small pages every
// 4 KiB of it costs a page fault. Call first in main(), before Qt starts.
void prefer_large_heap_pages();

// The same for the heap of the calling thread, which the allocator keeps apart
// from the first thread's; once per thread, later calls do nothing. Call at
// the start of work that fills a large part of the timetable on a thread.
void prefer_large_pages_in_thread_heap();
