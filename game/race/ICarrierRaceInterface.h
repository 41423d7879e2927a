#pragma once

namespace vel
{

// What the career objective reads of the race each frame: the car's counters and the race
// score. The race controller answers from its player car and its own score.
class ICarrierRaceInterface
{
public:
    virtual ~ICarrierRaceInterface() = default;
    virtual int GetDistanceMeters() const = 0;
    virtual int GetTotalOvertake() const = 0;
    virtual int Score() const = 0;
};

} // namespace vel
