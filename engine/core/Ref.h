#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace vel
{

// A weak handle to an engine object. It reads as empty once the object is destroyed, so
// it is the only way to keep hold of an object or component from one frame to the next.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* aObject) { Reset(aObject); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& aOther)
    {
        Reset(aOther.Get());
    }

    Ref& operator=(T* aObject)
    {
        Reset(aObject);
        return *this;
    }

    void Reset(T* aObject = nullptr)
    {
        mObject = aObject;
        mWeak = aObject ? static_cast<const Object*>(aObject)->WeakSelf() : std::weak_ptr<Object>{};
    }

    T* Get() const
    {
        if (mObject == nullptr || mWeak.expired())
            return nullptr;
        return static_cast<const Object*>(mObject)->IsDestroyed() ? nullptr : mObject;
    }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& aOther) const { return Get() == aOther.Get(); }
    bool operator==(const T* aOther) const { return Get() == aOther; }

private:
    T* mObject = nullptr;
    std::weak_ptr<Object> mWeak;
};

} // namespace vel
