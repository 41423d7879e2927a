#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"

namespace vel
{

class RoadInfo;

// Stand-in for the road streaming until the road subsystem lands: the calls the race makes,
// with the same signatures; it keeps the first checkpoint request and nothing else.
class RoadManager : public Behaviour
{
public:
    Event<RoadInfo&> OnRoadCreatedEvent;
    Event<RoadInfo&> OnRoadWillDeleteEvent;

    void Init(std::string_view aLevelBaseNames, Transform* /*aPlayerVehicle*/)
    {
        mLevel = aLevelBaseNames;
        mInitiated = true;
    }
    void SetCheckPointData(int aCount, int aDistance, float aOffset)
    {
        if (mCheckPointSet || aDistance == 0)
            return;
        mCheckPointSet = true;
        mCheckPointCount = aCount;
        mCheckPointDistance = aDistance;
        mCheckPointOffset = aOffset;
    }
    void PlaceCheckPoint(float aDistance)
    {
        if (mCheckPointSet)
            return;
        mCheckPointSet = true;
        mCheckPointCount = 1;
        mCheckPointOffset = aDistance;
    }
    void ShiftRoads(float /*aDistance*/) {}
    bool Initiated() const { return mInitiated; }

private:
    std::string mLevel;
    bool mInitiated = false;
    bool mCheckPointSet = false;
    int mCheckPointCount = 0;
    int mCheckPointDistance = 0;
    float mCheckPointOffset = 0.0f;
};

} // namespace vel
