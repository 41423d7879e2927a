#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace vel
{

// A race button's click runs at the race's time scale for 0.05 s of real time (its sound and
// animation would freeze in a paused race), then the scale the race wants is back. Clicks in
// quick succession and race state changes during a click never leave the scale wrong.
class ButtonClickTimeScale
{
public:
    static constexpr float CLICK_SECONDS = 0.05f;

    static void Click(Behaviour& aHost);
    // The race's own time-scale writes: in force at once, and what a click puts back.
    static void Set(float aScale);
    static bool Pending() { return msPending; }
    static void Reset();

private:
    static inline float msRestore = 1.0f;
    static inline bool msPending = false;
    static inline std::uint64_t msSerial = 0;
};

} // namespace vel
