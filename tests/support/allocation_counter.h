#pragma once
// Counts heap allocations, to hold the per-frame path to allocating nothing. Linking this into a
// test program replaces its global operator new (allocation_counter.cpp); while a counter counts,
// Bullet's allocations are counted too.
namespace zg::testing {

class AllocationCounter {
public:
    // Counts from zero until stop(). The constructor checks that the counting works at all, so a
    // build where the replacement did not take cannot pass a test by counting nothing.
    AllocationCounter();
    ~AllocationCounter() { stop(); }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    void stop();
    long count() const;
};

// For libraries with allocators of their own (Bullet): counts one allocation while counting.
void note_allocation();

}  // namespace zg::testing
