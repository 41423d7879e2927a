#pragma once

#include "engine/core/Log.h"

#include <list>

namespace vel
{

// Double-ended queue: element 0 is the front, Count() - 1 the back.
template <class T>
class StackQueue
{
public:
    StackQueue() = default;

    void Push_front(T aObj) { mLinkedList.push_front(std::move(aObj)); }
    void Push_back(T aObj) { mLinkedList.push_back(std::move(aObj)); }

    // On an empty queue these log and answer the empty value of T.
    T Pop_front()
    {
        if (mLinkedList.empty())
            return Empty("Pop_front");
        T front = std::move(mLinkedList.front());
        mLinkedList.pop_front();
        return front;
    }

    T Pop_back()
    {
        if (mLinkedList.empty())
            return Empty("Pop_back");
        T back = std::move(mLinkedList.back());
        mLinkedList.pop_back();
        return back;
    }

    T Peek_front() const { return mLinkedList.empty() ? Empty("Peek_front") : mLinkedList.front(); }
    T Peek_back() const { return mLinkedList.empty() ? Empty("Peek_back") : mLinkedList.back(); }

    // Walks from the front; a negative index gives the front, one past the end the back.
    T At(int aIndex) const
    {
        if (mLinkedList.empty())
            return T{};
        auto it = mLinkedList.begin();
        for (int steps = 0; steps < aIndex && std::next(it) != mLinkedList.end(); ++steps)
            ++it;
        return *it;
    }

    int Count() const { return static_cast<int>(mLinkedList.size()); }

private:
    static T Empty(const char* aOperation)
    {
        Log::Warning(std::string("StackQueue: ") + aOperation + " on an empty queue");
        return T{};
    }

    std::list<T> mLinkedList;
};

} // namespace vel
