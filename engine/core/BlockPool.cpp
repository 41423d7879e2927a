#include "engine/core/BlockPool.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A block on a free list is poisoned past its link, so a callback or routine frame used after
// its release fails under the sanitizer as a freed heap block would. The link stays readable
// for the leak checker, which skips poisoned bytes.
#define VEL_POOL_POISON(aBlock, aBytes)                                                                      \
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(aBlock) + sizeof(FreeBlock),                           \
                              (aBytes) - sizeof(FreeBlock))
#define VEL_POOL_UNPOISON(aBlock, aBytes) ASAN_UNPOISON_MEMORY_REGION(aBlock, aBytes)
#else
#define VEL_POOL_POISON(aBlock, aBytes) ((void)(aBlock), (void)(aBytes))
#define VEL_POOL_UNPOISON(aBlock, aBytes) ((void)(aBlock), (void)(aBytes))
#endif

namespace vel
{

namespace
{

constexpr std::size_t STEP = 64;
constexpr std::size_t CLASSES = 32;

struct FreeBlock
{
    FreeBlock* mNext;
};

struct Pool
{
    std::mutex mLock;
    std::array<FreeBlock*, CLASSES> mFree{};
    std::array<std::size_t, CLASSES> mFreeCount{};
};

// Never destroyed: frames may still be released while statics are torn down at exit. The
// blocks stay reachable through the lists.
Pool& ThePool()
{
    static Pool* sPool = new Pool();
    return *sPool;
}

std::size_t ClassOf(std::size_t aSize)
{
    return (aSize + STEP - 1) / STEP;
}

} // namespace

void* BlockPool::Allocate(std::size_t aSize)
{
    const std::size_t size = ClassOf(aSize);
    if (size == 0 || size > CLASSES)
        return ::operator new(aSize);
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> lock(pool.mLock);
        if (FreeBlock* block = pool.mFree[size - 1])
        {
            VEL_POOL_UNPOISON(block, size * STEP);
            pool.mFree[size - 1] = block->mNext;
            --pool.mFreeCount[size - 1];
            return block;
        }
    }
    return ::operator new(size* STEP);
}

void BlockPool::Release(void* aBlock, std::size_t aSize) noexcept
{
    if (aBlock == nullptr)
        return;
    const std::size_t size = ClassOf(aSize);
    if (size == 0 || size > CLASSES)
    {
        ::operator delete(aBlock);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.mLock);
    auto* block = static_cast<FreeBlock*>(aBlock);
    block->mNext = pool.mFree[size - 1];
    VEL_POOL_POISON(block, size * STEP);
    pool.mFree[size - 1] = block;
    ++pool.mFreeCount[size - 1];
}

void BlockPool::Reserve(std::size_t aSize, std::size_t aCount)
{
    const std::size_t size = ClassOf(aSize);
    if (size == 0 || size > CLASSES)
        return;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.mLock);
    while (pool.mFreeCount[size - 1] < aCount)
    {
        auto* block = static_cast<FreeBlock*>(::operator new(size* STEP));
        block->mNext = pool.mFree[size - 1];
        VEL_POOL_POISON(block, size * STEP);
        pool.mFree[size - 1] = block;
        ++pool.mFreeCount[size - 1];
    }
}

} // namespace vel
