#include "support/allocation_counter.h"

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// GCC cannot see that the new and delete below pair through malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Every plain form is replaced, so memory from any of them (drivers use the nothrow ones) goes back
// through the same free; the aligned forms stay the library's own, allocating and freeing in pairs.
namespace {
void* counted_malloc(std::size_t size) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
// Bullet's allocator sits on plain malloc and free by default; while counting, it goes through
// ours (still malloc and free underneath, so memory crosses the switch either way).
void* counted_bullet_malloc(std::size_t size) { return counted_malloc(size); }
void bullet_free(void* p) { std::free(p); }
}  // namespace
void* operator new(std::size_t size) {
    if (void* p = counted_malloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted_malloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted_malloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace zg::testing {

AllocationCounter::AllocationCounter() {
    g_allocations = 0;
    g_counting = true;
    btAlignedAllocSetCustom(counted_bullet_malloc, bullet_free);
    static void* volatile probe;
    probe = ::operator new(16);
    ::operator delete(probe);
    EXPECT_EQ(g_allocations.load(), 1) << "the counting operator new is not in use";
    btAlignedFree(btAlignedAlloc(16, 16));
    EXPECT_EQ(g_allocations.load(), 2) << "Bullet's allocations are not counted";
    g_allocations = 0;
}

void AllocationCounter::stop() {
    if (!g_counting) return;
    g_counting = false;
    btAlignedAllocSetCustom(nullptr, nullptr);
}
long AllocationCounter::count() const { return g_allocations.load(); }

void note_allocation() {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace zg::testing
