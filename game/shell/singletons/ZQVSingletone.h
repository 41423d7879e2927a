#pragma once

#include <memory>

namespace vel
{

// Base of plain-object singletons: made on first use, kept for the whole run.
// A concrete class names itself: class PlayerData : public ZQVSingletone<PlayerData>.
template <class T> class ZQVSingletone
{
public:
    static T& Instance()
    {
        if (!Storage())
            Storage() = std::make_unique<T>();
        return *Storage();
    }

    static bool IsDestroyed() { return !Storage(); }
    // Ends the instance; the next use makes a fresh one, as a new run would (tests).
    static void DestroyInstance() { Storage().reset(); }

protected:
    ZQVSingletone() = default;

private:
    static std::unique_ptr<T>& Storage()
    {
        static std::unique_ptr<T> sInstance;
        return sInstance;
    }
};

} // namespace vel
