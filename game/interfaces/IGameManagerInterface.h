#pragma once

#include "engine/core/Event.h"

namespace vel
{

// What the race controller offers the input manager, the career tracker and the achievement
// checker, in slot order.
class IGameManagerInterface
{
public:
    virtual ~IGameManagerInterface() = default;
    // Raised with the new score multiplier (1, 2 or 4) whenever it changes.
    virtual Event<int>& OnScoreMultiplied() = 0;
    virtual void ChangeCamera() = 0;
    virtual float RemainingRaceTime() const = 0;
    virtual float RaceTime() const = 0;
    virtual int RaceMode() const = 0;
    virtual int Score() const = 0;
    virtual int OvertakeCombo() const = 0;
};

} // namespace vel
