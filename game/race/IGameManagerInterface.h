#pragma once

#include "engine/core/Event.h"

namespace vel
{

// What the race controller offers the input manager and the achievement checker.
class IGameManagerInterface
{
public:
    virtual ~IGameManagerInterface() = default;
    virtual Event<int>& OnScoreMultiplied() = 0;
    virtual void ChangeCamera() = 0;
    virtual float RemainingRaceTime() const = 0;
    virtual int Score() const = 0;
};

} // namespace vel
