/*
 * Gives the shared frame countdown a float value and 32-bit whole-second events. The constructors
 * only forward to the base, with scale 1 where none is given; counting begins with Start.
 */
#pragma once

#include "game/shell/time/ZQVTimerBase.h"

namespace vel
{

// Frame countdown in single-precision seconds.
class ZQVTimer : public ZQVTimerBase<float, int32_t>
{
public:
    ZQVTimer(std::string aName, bool aRealTime) : ZQVTimerBase(std::move(aName), aRealTime) {}
    ZQVTimer(float aInterval, std::string aName, bool aRealTime) : ZQVTimerBase(aInterval, std::move(aName), 1.0f, aRealTime) {}
    ZQVTimer(float aInterval, std::string aName, float aScale, bool aRealTime)
        : ZQVTimerBase(aInterval, std::move(aName), aScale, aRealTime)
    {
    }
};

} // namespace vel
