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
};

} // namespace vel
