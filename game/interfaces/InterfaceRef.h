#pragma once

#include "engine/core/Ref.h"

namespace vel
{

// An interface held across frames: empty once the engine object behind it is gone. An
// implementation that is no engine object is the caller's to keep alive.
template <class T> class InterfaceRef
{
public:
    void Set(T* aInterface)
    {
        mInterface = aInterface;
        Object* object = dynamic_cast<Object*>(aInterface);
        mIsObject = object != nullptr;
        mOwner = object;
    }
    T* Get() const
    {
        if (mIsObject && !mOwner)
            return nullptr;
        return mInterface;
    }

private:
    T* mInterface = nullptr;
    bool mIsObject = false;
    Ref<Object> mOwner;
};

} // namespace vel
