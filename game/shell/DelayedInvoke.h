#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace vel
{

class Behaviour;

// A cancellable call of an action after a delay in real seconds, hosted by a component: the
// wait ends without the call when the host is disabled or destroyed.
class DelayedInvoke
{
public:
    DelayedInvoke() = default;
    DelayedInvoke(Behaviour* aHost, float aDelay, std::function<void()> aAction);

    // Schedules again on this object after clearing its cancel mark.
    void InvokeLater(Behaviour* aHost, float aDelay, std::function<void()> aAction);
    void Cancel();
    bool Cancelled() const { return mState && mState->Cancelled; }

private:
    struct State
    {
        bool Cancelled = false;
    };
    void Schedule(Behaviour* aHost, float aDelay, std::function<void()> aAction);

    std::shared_ptr<State> mState = std::make_shared<State>();
};

} // namespace vel
