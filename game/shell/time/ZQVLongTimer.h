/*
 * Gives the shared frame countdown a double value and 64-bit whole-second events, for intervals
 * too long for float precision. The constructors take whole seconds and widen them to double;
 * without a scale they pass 1.
 */
#pragma once

#include "game/shell/time/ZQVTimerBase.h"

namespace vel
{

// The frame countdown on 64-bit values: whole-second interval, double value.
class ZQVLongTimer : public ZQVTimerBase<double, int64_t>
{
public:
    ZQVLongTimer(std::string aName, bool aRealTime) : ZQVTimerBase(std::move(aName), aRealTime) {}
    ZQVLongTimer(int64_t aInterval, std::string aName, bool aRealTime)
        : ZQVTimerBase(static_cast<double>(aInterval), std::move(aName), 1.0f, aRealTime)
    {
    }
    ZQVLongTimer(int64_t aInterval, std::string aName, float aScale, bool aRealTime)
        : ZQVTimerBase(static_cast<double>(aInterval), std::move(aName), aScale, aRealTime)
    {
    }
};

} // namespace vel
