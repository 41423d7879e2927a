/*
 * Stores a copyable callable in a fixed-size object and calls it through a table of function
 * pointers chosen for its type. Construction puts the callable in the object's own bytes or in a
 * BlockPool block, then points mOps at the matching table. Later calls, copies, moves and
 * destruction go through that table without knowing the type. A null mOps means empty, and the
 * storage must not be read then.
 */
#pragma once

#include "engine/core/BlockPool.h"

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace vel
{

template <class TSignature> class Function;

// A copyable callable like std::function, for callbacks made while a race runs (tweens, the
// crash and offer sequences). A callable of up to INLINE_BYTES lives inside; a larger one (a
// lambda holding other callbacks) takes a block from BlockPool, which is recycled, so a warm
// frame that makes and drops callbacks allocates nothing.
template <class TResult, class... TArgs> class Function<TResult(TArgs...)>
{
public:
    // With 8-byte pointers, a lambda capturing six of them takes 48 bytes and stays inside; one
    // capturing seven takes 56 and gets a block of the pool's 64-byte class.
    static constexpr std::size_t INLINE_BYTES = 48;

    Function() noexcept = default;
    Function(std::nullptr_t) noexcept {}

    // Function itself is excluded, or a non-const Function would pick this template over the copy
    // constructor and be wrapped in another.
    template <class TCallable, class TDecayed = std::decay_t<TCallable>>
    requires(!std::is_same_v<TDecayed, Function> && std::is_invocable_r_v<TResult, TDecayed&, TArgs...>)
        Function(TCallable&& aCallable)
    {
        if constexpr (std::is_constructible_v<bool, const TDecayed&>)
        {
            // An empty std::function or a null function pointer stays empty here too.
            if (!static_cast<bool>(aCallable))
                return;
        }
        Emplace<TDecayed>(std::forward<TCallable>(aCallable));
    }

    Function(const Function& aOther)
    {
        if (aOther.mOps)
        {
            aOther.mOps->mCopy(mStorage, aOther.mStorage);
            mOps = aOther.mOps;
        }
    }

    Function(Function&& aOther) noexcept
    {
        if (aOther.mOps)
        {
            aOther.mOps->mMove(mStorage, aOther.mStorage);
            mOps = aOther.mOps;
            // The table's move has already ended the source's inline callable, so the source must
            // read as empty or its destructor would destroy it twice.
            aOther.mOps = nullptr;
        }
    }

    ~Function() { Reset(); }

    Function& operator=(const Function& aOther)
    {
        if (this != &aOther)
        {
            // Copying may throw, so it is done aside; the old callable is only replaced by the
            // move, which cannot.
            Function copy(aOther);
            *this = std::move(copy);
        }
        return *this;
    }

    Function& operator=(Function&& aOther) noexcept
    {
        if (this != &aOther)
        {
            // The old callable must go first, because the move builds over its storage.
            Reset();
            if (aOther.mOps)
            {
                aOther.mOps->mMove(mStorage, aOther.mStorage);
                mOps = aOther.mOps;
                aOther.mOps = nullptr;
            }
        }
        return *this;
    }

    Function& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }

    template <class TCallable, class TDecayed = std::decay_t<TCallable>>
    requires(!std::is_same_v<TDecayed, Function> &&
             std::is_invocable_r_v<TResult, TDecayed&, TArgs...>) Function&
    operator=(TCallable&& aCallable)
    {
        *this = Function(std::forward<TCallable>(aCallable));
        return *this;
    }

    explicit operator bool() const noexcept { return mOps != nullptr; }
    bool operator==(std::nullptr_t) const noexcept { return mOps == nullptr; }

    TResult operator()(TArgs... aArgs) const
    {
        if (!mOps)
        {
            // An empty callback may sit inside a std::function that reads as set: calling it
            // does nothing, as the caller's check of the empty one would have.
            if constexpr (std::is_void_v<TResult>)
                return;
            else
                throw std::bad_function_call();
        }
        // The callable runs as non-const, so a mutable lambda can change its captures. Arguments
        // pass through the table by reference, which saves a second copy of by-value ones.
        return mOps->mCall(const_cast<unsigned char*>(mStorage), std::forward<TArgs>(aArgs)...);
    }

private:
    struct Ops
    {
        TResult (*mCall)(unsigned char*, TArgs&&...);
        void (*mCopy)(unsigned char*, const unsigned char*);
        void (*mMove)(unsigned char*, unsigned char*) noexcept;
        void (*mDestroy)(unsigned char*) noexcept;
    };

    // A type whose move can throw goes to the pool whatever its size, since a move there only
    // hands over a pointer and Function's own moves stay noexcept. An over-aligned type fails here
    // too and is then stopped by the static_assert in PooledOps.
    template <class T>
    static constexpr bool
        FITS = sizeof(T) <= INLINE_BYTES &&
               alignof(T) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;

    template <class T> struct InlineOps
    {
        static T& Get(unsigned char* aStorage) { return *std::launder(reinterpret_cast<T*>(aStorage)); }
        static TResult Call(unsigned char* aStorage, TArgs&&... aArgs)
        {
            return std::invoke(Get(aStorage), std::forward<TArgs>(aArgs)...);
        }
        static void Copy(unsigned char* aTo, const unsigned char* aFrom)
        {
            ::new (aTo) T(Get(const_cast<unsigned char*>(aFrom)));
        }
        static void Move(unsigned char* aTo, unsigned char* aFrom) noexcept
        {
            ::new (aTo) T(std::move(Get(aFrom)));
            Get(aFrom).~T();
        }
        static void Destroy(unsigned char* aStorage) noexcept { Get(aStorage).~T(); }
        static constexpr Ops OPS{&Call, &Copy, &Move, &Destroy};
    };

    template <class T> struct PooledOps
    {
        static_assert(alignof(T) <= alignof(std::max_align_t), "pool blocks are aligned for max_align_t");
        static T*& Pointer(unsigned char* aStorage) { return *std::launder(reinterpret_cast<T**>(aStorage)); }
        static T* Make(auto&&... aArgs)
        {
            void* block = BlockPool::Allocate(sizeof(T));
            try
            {
                return ::new (block) T(std::forward<decltype(aArgs)>(aArgs)...);
            }
            catch (...)
            {
                // No Function owns the block yet, so it is returned before the exception leaves.
                BlockPool::Release(block, sizeof(T));
                throw;
            }
        }
        static TResult Call(unsigned char* aStorage, TArgs&&... aArgs)
        {
            return std::invoke(*Pointer(aStorage), std::forward<TArgs>(aArgs)...);
        }
        static void Copy(unsigned char* aTo, const unsigned char* aFrom)
        {
            ::new (aTo) T*(Make(*Pointer(const_cast<unsigned char*>(aFrom))));
        }
        static void Move(unsigned char* aTo, unsigned char* aFrom) noexcept
        {
            ::new (aTo) T*(Pointer(aFrom));
            Pointer(aFrom) = nullptr;
        }
        static void Destroy(unsigned char* aStorage) noexcept
        {
            if (T* object = Pointer(aStorage))
            {
                object->~T();
                // The size must match the one Make asked for, since the pool picks the free list
                // from it.
                BlockPool::Release(object, sizeof(T));
            }
        }
        static constexpr Ops OPS{&Call, &Copy, &Move, &Destroy};
    };

    template <class T, class TCallable> void Emplace(TCallable&& aCallable)
    {
        if constexpr (FITS<T>)
        {
            ::new (mStorage) T(std::forward<TCallable>(aCallable));
            // Set last, so the storage counts as filled only once the callable is built.
            mOps = &InlineOps<T>::OPS;
        }
        else
        {
            ::new (mStorage) T*(PooledOps<T>::Make(std::forward<TCallable>(aCallable)));
            mOps = &PooledOps<T>::OPS;
        }
    }

    void Reset() noexcept
    {
        if (mOps)
        {
            mOps->mDestroy(mStorage);
            mOps = nullptr;
        }
    }

    // Holds a T or a T*, depending on the table in mOps.
    alignas(std::max_align_t) unsigned char mStorage[INLINE_BYTES];
    const Ops* mOps = nullptr;
};

} // namespace vel
