// The replaced operator new and delete of every benchmark program: malloc and free, counted.
#include "bench/support/allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The one place that can hear every allocation: operator new has no context to hang it on.
std::atomic<long> g_allocations{0};

}  // namespace

long bench::allocations() {
    return g_allocations.load();
}

// g++ sees the replaced pair inlined into each other and wrongly calls it a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
