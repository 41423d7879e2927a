#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vel
{

// A multicast event. A raise calls the handlers added before it began: a handler may add or
// remove handlers (itself included) while the event is being raised, without the raise
// copying its list.
template <class... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    HandlerId Add(Handler aHandler)
    {
        const HandlerId id = ++mNextId;
        mHandlers.push_back({id, std::make_shared<Handler>(std::move(aHandler)), false});
        return id;
    }

    bool Remove(HandlerId aId)
    {
        for (auto it = mHandlers.begin(); it != mHandlers.end(); ++it)
        {
            if (it->Id != aId || it->Removed)
                continue;
            if (mRaising > 0)
            {
                // Erased once the outermost raise ends, so the raise's indices stay valid.
                it->Removed = true;
                mHasRemoved = true;
            }
            else
            {
                mHandlers.erase(it);
            }
            return true;
        }
        return false;
    }

    void Invoke(Args... aArgs) const
    {
        const std::size_t count = mHandlers.size();
        if (count == 0)
            return;
        ++mRaising;
        for (std::size_t i = 0; i < count; ++i)
        {
            if (mHandlers[i].Removed)
                continue;
            // Held here, so a handler that removes itself finishes its call.
            const std::shared_ptr<Handler> handler = mHandlers[i].Fn;
            if (*handler)
                (*handler)(aArgs...);
        }
        if (--mRaising == 0 && mHasRemoved)
        {
            std::erase_if(mHandlers, [](const Entry& aEntry) { return aEntry.Removed; });
            mHasRemoved = false;
        }
    }

    void operator()(Args... aArgs) const { Invoke(aArgs...); }

    void Clear()
    {
        if (mRaising == 0)
        {
            mHandlers.clear();
            return;
        }
        for (Entry& entry : mHandlers)
            entry.Removed = true;
        mHasRemoved = !mHandlers.empty();
    }

    std::size_t Count() const
    {
        std::size_t count = 0;
        for (const Entry& entry : mHandlers)
            count += entry.Removed ? 0 : 1;
        return count;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry
    {
        HandlerId Id;
        std::shared_ptr<Handler> Fn;
        bool Removed;
    };

    // Raising is logically const; the list is only tidied once no raise is running.
    mutable std::vector<Entry> mHandlers;
    mutable int mRaising = 0;
    mutable bool mHasRemoved = false;
    HandlerId mNextId = 0;
};

} // namespace vel
