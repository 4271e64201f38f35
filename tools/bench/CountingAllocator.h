#pragma once

// Heap allocations counted by a global operator new and by malloc and its
// kin (each allocation once), while g_counting is set. With a count in
// g_traceLeft, the first allocations made while g_traceArmed is set print
// their call stacks on standard error. Included by one source file of a
// bench program: it replaces the program's allocator. A sanitizer build
// keeps its own allocator and counts nothing (VORN_COUNTS_MALLOC unset).

#include <errno.h>
#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<unsigned long> g_allocations{0};
// Call stacks still to print, and a guard against counting the printing.
long g_traceLeft = 0;
bool g_traceArmed = false;
thread_local bool t_inTrace = false;

[[maybe_unused]] void noteAllocation(size_t size) {
    if (!g_counting.load(std::memory_order_relaxed) || t_inTrace) return;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traceLeft <= 0 || !g_traceArmed) return;
    --g_traceLeft;
    t_inTrace = true;
    void* frames[40];
    const int depth = backtrace(frames, 40);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "== allocation of %zu bytes\n", size);
    if (n > 0) (void)!write(2, line, static_cast<size_t>(n));
    backtrace_symbols_fd(frames, depth, 2);
    t_inTrace = false;
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
#define VORN_COUNTS_MALLOC 1
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t size) {
    noteAllocation(size);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    noteAllocation(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    noteAllocation(size);
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
    noteAllocation(size);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    noteAllocation(size);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    noteAllocation(size);
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
}

// operator new counts on its own and takes its memory straight from the
// C library, so that an allocation is counted once.
void* operator new(size_t size) {
    noteAllocation(size);
    if (void* p = __libc_malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    noteAllocation(size);
    return __libc_malloc(size != 0 ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }
#endif

