#include "game/world/traffic/AIVehicleBackLights.h"

namespace vel
{

void AIVehicleBackLights::SetLeftSignal(bool aOn)
{
    mLeftSignal = aOn;
    mBlinking = mLeftSignal || mRightSignal || mFlashor;
    mBlinkerState = mBlinking;
}

void AIVehicleBackLights::SetRightSignal(bool aOn)
{
    mRightSignal = aOn;
    mBlinking = mLeftSignal || mRightSignal || mFlashor;
    mBlinkerState = mBlinking;
}

void AIVehicleBackLights::OnDisable()
{
    mBrakeLightState = mLeftSignal = mRightSignal = mFlashor = false;
    mBlinkerState = mBlinking = mLongHeadLightState = false;
}

} // namespace vel
