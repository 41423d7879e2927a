/*
 * Counts reported allocations for the whole process and for each thread, then passes the size to
 * the calling thread's hook, if one is set.
 */
#include "engine/core/AllocationCounter.h"

#include <atomic>

namespace vel
{

namespace
{

std::atomic<long long> gTotal{0};
thread_local long long tThisThread = 0;
thread_local AllocationCounter::Hook tHook = nullptr;
thread_local bool tInHook = false;

} // namespace

long long AllocationCounter::ThisThread()
{
    return tThisThread;
}

long long AllocationCounter::Total()
{
    return gTotal.load(std::memory_order_relaxed);
}

void AllocationCounter::SetHook(Hook aHook)
{
    tHook = aHook;
}

void AllocationCounter::Record(std::size_t aSize) noexcept
{
    gTotal.fetch_add(1, std::memory_order_relaxed);
    ++tThisThread;
    // The flag stops a hook that allocates from calling itself without end; such allocations are
    // still counted.
    if (tHook != nullptr && !tInHook)
    {
        tInHook = true;
        tHook(aSize);
        tInHook = false;
    }
}

} // namespace vel
