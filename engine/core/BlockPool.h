#pragma once

#include <cstddef>

namespace vel
{

// Small blocks recycled by size class (64-byte steps up to 2 KiB) for things made and dropped
// at a steady rate during play: routine frames and their states. A freed block waits for the
// next one of its class, so starting a routine on a warm frame allocates nothing. Larger
// blocks go straight to the heap.
class BlockPool
{
public:
    static void* Allocate(std::size_t aSize);
    static void Release(void* aBlock, std::size_t aSize) noexcept;
    // Tops the free list of aSize's class up to aCount blocks (a scene's load), so the first
    // crash or popup of a race takes blocks made before it began.
    static void Reserve(std::size_t aSize, std::size_t aCount);
};

// An allocator on BlockPool, for std::allocate_shared of small state made during play.
template <class T> struct BlockPoolAllocator
{
    using value_type = T;

    BlockPoolAllocator() noexcept = default;
    template <class U> BlockPoolAllocator(const BlockPoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t aCount) { return static_cast<T*>(BlockPool::Allocate(aCount * sizeof(T))); }
    void deallocate(T* aBlock, std::size_t aCount) noexcept
    {
        BlockPool::Release(aBlock, aCount * sizeof(T));
    }

    template <class U> bool operator==(const BlockPoolAllocator<U>&) const noexcept { return true; }
};

} // namespace vel
