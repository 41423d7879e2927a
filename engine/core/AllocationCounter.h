#pragma once

#include <cstddef>

namespace vel
{

// Heap allocations made through operator new, counted in a program that links the counting
// allocator (a test or benchmark includes "engine/core/CountingAllocator.h" in one source
// file). Anywhere else the counts stay 0 and nothing is slowed down.
class AllocationCounter
{
public:
    using Hook = void (*)(std::size_t aSize);

    // Allocations made on the calling thread, and on every thread.
    static long long ThisThread();
    static long long Total();
    // Called on each counted allocation of the calling thread while set (an allocation
    // tracer); the hook must not allocate.
    static void SetHook(Hook aHook);

    // The counting allocator reports here.
    static void Record(std::size_t aSize) noexcept;
};

} // namespace vel
