#pragma once

#include "engine/core/Event.h"
#include "engine/core/Function.h"

#include <utility>

namespace vel
{

// A transition's start or completion: the callback it was made with, then the handlers added
// to its event since. The first callback is held in place, so a transition started mid-race
// with one callback allocates no handler list.
class TransitionSignal
{
public:
    void Set(Function<void()> aFirst) { mFirst = std::move(aFirst); }
    Event<>& Handlers() { return mHandlers; }

    void Invoke() const
    {
        if (mFirst)
            mFirst();
        mHandlers.Invoke();
    }

    bool Empty() const { return !mFirst && mHandlers.Empty(); }

private:
    Function<void()> mFirst;
    Event<> mHandlers;
};

} // namespace vel
