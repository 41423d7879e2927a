#pragma once

#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

namespace vel
{

// The live components of one kind the renderer walks each frame. Components add
// themselves when enabled and leave when disabled; the Ref guards against a missed leave.
template <class T> class RenderList
{
public:
    void Add(T* aItem)
    {
        if (std::none_of(mItems.begin(), mItems.end(), [aItem](const Ref<T>& r) { return r.Get() == aItem; }))
            mItems.emplace_back(aItem);
    }
    void Remove(T* aItem)
    {
        std::erase_if(mItems, [aItem](const Ref<T>& r) { return r.Get() == aItem || r.Get() == nullptr; });
    }
    // Live items, in the order they were enabled.
    template <class F> void ForEach(F&& aVisit)
    {
        bool stale = false;
        for (std::size_t i = 0; i < mItems.size(); ++i)
        {
            T* item = mItems[i].Get();
            if (item == nullptr)
                stale = true;
            else
                aVisit(*item);
        }
        if (stale)
            std::erase_if(mItems, [](const Ref<T>& r) { return r.Get() == nullptr; });
    }
    std::size_t Size() const { return mItems.size(); }
    void Reserve(std::size_t aCount) { mItems.reserve(aCount); }
    void Clear() { mItems.clear(); }

    static RenderList& Instance()
    {
        static RenderList list;
        return list;
    }

private:
    std::vector<Ref<T>> mItems;
};

} // namespace vel
