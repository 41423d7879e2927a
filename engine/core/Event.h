#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vel
{

// A multicast event. Handlers are invoked over a snapshot, so a handler may add or remove
// handlers (including itself) while the event is being raised.
template <class... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    HandlerId Add(Handler aHandler)
    {
        const HandlerId id = ++mNextId;
        mHandlers.push_back({id, std::make_shared<Handler>(std::move(aHandler))});
        return id;
    }

    bool Remove(HandlerId aId)
    {
        for (auto it = mHandlers.begin(); it != mHandlers.end(); ++it)
        {
            if (it->Id == aId)
            {
                mHandlers.erase(it);
                return true;
            }
        }
        return false;
    }

    void Invoke(Args... aArgs) const
    {
        if (mHandlers.empty())
            return;
        const std::vector<Entry> snapshot = mHandlers;
        for (const Entry& entry : snapshot)
        {
            if (IsStillAdded(entry.Id) && *entry.Fn)
                (*entry.Fn)(aArgs...);
        }
    }

    void operator()(Args... aArgs) const { Invoke(aArgs...); }

    void Clear() { mHandlers.clear(); }
    std::size_t Count() const { return mHandlers.size(); }
    bool Empty() const { return mHandlers.empty(); }

private:
    struct Entry
    {
        HandlerId Id;
        std::shared_ptr<Handler> Fn;
    };

    // A handler removed by an earlier handler of the same raise is not called.
    bool IsStillAdded(HandlerId aId) const
    {
        for (const Entry& entry : mHandlers)
            if (entry.Id == aId)
                return true;
        return false;
    }

    std::vector<Entry> mHandlers;
    HandlerId mNextId = 0;
};

} // namespace vel
