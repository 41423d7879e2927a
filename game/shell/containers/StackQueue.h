#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vel
{

// Double-ended queue: element 0 is the front, Count() - 1 the back. A ring over one list
// that keeps its storage: pushing and popping every few frames (road tiles) allocates only
// when the queue grows past its largest size so far.
template <class T> class StackQueue
{
public:
    StackQueue() = default;

    void Push_front(T aObj)
    {
        Grow();
        mHead = (mHead + mItems.size() - 1) % mItems.size();
        mItems[mHead] = std::move(aObj);
        ++mCount;
    }
    void Push_back(T aObj)
    {
        Grow();
        mItems[(mHead + mCount) % mItems.size()] = std::move(aObj);
        ++mCount;
    }

    // On an empty queue these log and answer the empty value of T.
    T Pop_front()
    {
        if (mCount == 0)
            return Empty("Pop_front");
        T front = std::exchange(mItems[mHead], T{});
        mHead = (mHead + 1) % mItems.size();
        --mCount;
        return front;
    }

    T Pop_back()
    {
        if (mCount == 0)
            return Empty("Pop_back");
        T back = std::exchange(mItems[Slot(mCount - 1)], T{});
        --mCount;
        return back;
    }

    T Peek_front() const { return mCount == 0 ? Empty("Peek_front") : mItems[mHead]; }
    T Peek_back() const { return mCount == 0 ? Empty("Peek_back") : mItems[Slot(mCount - 1)]; }

    // A negative index gives the front, one past the end the back.
    T At(int aIndex) const
    {
        if (mCount == 0)
            return T{};
        const std::size_t index = aIndex < 0 ? 0 : std::min(static_cast<std::size_t>(aIndex), mCount - 1);
        return mItems[Slot(index)];
    }

    int Count() const { return static_cast<int>(mCount); }

private:
    static T Empty(const char* aOperation)
    {
        Log::Warning(std::string("StackQueue: ") + aOperation + " on an empty queue");
        return T{};
    }

    std::size_t Slot(std::size_t aIndex) const { return (mHead + aIndex) % mItems.size(); }

    // Makes room for one more, unrolling the ring into a list twice the size when full.
    void Grow()
    {
        if (mCount < mItems.size())
            return;
        std::vector<T> larger(std::max<std::size_t>(8, mItems.size() * 2));
        for (std::size_t i = 0; i < mCount; ++i)
            larger[i] = std::move(mItems[Slot(i)]);
        mItems = std::move(larger);
        mHead = 0;
    }

    std::vector<T> mItems;
    std::size_t mHead = 0;
    std::size_t mCount = 0;
};

} // namespace vel
