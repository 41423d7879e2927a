/*
 * Replaces the global allocation operators so that each request is recorded before memory is taken
 * from the C heap. The throwing, nothrow, array and aligned forms all lead to one of two helpers,
 * and the matching deletes give the pointer to free. The helpers return null on failure, and the
 * operators decide whether that becomes an exception.
 */
#pragma once

// The global operator new and delete, counting every allocation in AllocationCounter. Include
// in exactly one source file of a test or benchmark program; never in the game.

#include "engine/core/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace vel::counting
{

inline void* Allocate(std::size_t aSize)
{
    // Counts the size asked for, even when the allocation then fails.
    AllocationCounter::Record(aSize);
    // A zero-byte new must still return a non-null pointer, and malloc(0) may return null.
    return std::malloc(aSize ? aSize : 1);
}

inline void* AllocateAligned(std::size_t aSize, std::align_val_t aAlign)
{
    AllocationCounter::Record(aSize);
    const auto align = static_cast<std::size_t>(aAlign);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at 64 become
    // 163 / 64 * 64 = 128. A size of zero stays zero and becomes one alignment unit below.
    const std::size_t size = (aSize + align - 1) / align * align;
    return std::aligned_alloc(align, size ? size : align);
}

} // namespace vel::counting

// Every form allocates with malloc, so free is the matching release for all of them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t aSize)
{
    if (void* p = vel::counting::Allocate(aSize))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t aSize)
{
    // Goes through the single-object form, which records the request, so it is counted once.
    return operator new(aSize);
}
void* operator new(std::size_t aSize, const std::nothrow_t&) noexcept
{
    // Null goes straight back to the caller, as the nothrow form promises.
    return vel::counting::Allocate(aSize);
}
void* operator new[](std::size_t aSize, const std::nothrow_t&) noexcept
{
    return vel::counting::Allocate(aSize);
}
void* operator new(std::size_t aSize, std::align_val_t aAlign)
{
    if (void* p = vel::counting::AllocateAligned(aSize, aAlign))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t aSize, std::align_val_t aAlign)
{
    return operator new(aSize, aAlign);
}
void* operator new(std::size_t aSize, std::align_val_t aAlign, const std::nothrow_t&) noexcept
{
    return vel::counting::AllocateAligned(aSize, aAlign);
}
void* operator new[](std::size_t aSize, std::align_val_t aAlign, const std::nothrow_t&) noexcept
{
    return vel::counting::AllocateAligned(aSize, aAlign);
}

void operator delete(void* aPointer) noexcept
{
    // Deleting a null pointer is allowed, and free ignores null.
    std::free(aPointer);
}
void operator delete[](void* aPointer) noexcept
{
    std::free(aPointer);
}
void operator delete(void* aPointer, std::size_t) noexcept
{
    std::free(aPointer);
}
void operator delete[](void* aPointer, std::size_t) noexcept
{
    std::free(aPointer);
}
void operator delete(void* aPointer, const std::nothrow_t&) noexcept
{
    std::free(aPointer);
}
void operator delete[](void* aPointer, const std::nothrow_t&) noexcept
{
    std::free(aPointer);
}
void operator delete(void* aPointer, std::align_val_t) noexcept
{
    std::free(aPointer);
}
void operator delete[](void* aPointer, std::align_val_t) noexcept
{
    std::free(aPointer);
}
void operator delete(void* aPointer, std::size_t, std::align_val_t) noexcept
{
    std::free(aPointer);
}
void operator delete[](void* aPointer, std::size_t, std::align_val_t) noexcept
{
    std::free(aPointer);
}
void operator delete(void* aPointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(aPointer);
}
void operator delete[](void* aPointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(aPointer);
}

#pragma GCC diagnostic pop
