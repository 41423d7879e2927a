#pragma once

#include "engine/core/Behaviour.h"

namespace vel
{

// The switch states of a traffic car's lamps that driving and reactions set: brake lights,
// indicators, hazard flasher, blinker and long head lamps. The lamp visuals read these states.
class AIVehicleBackLights : public Behaviour
{
public:
    bool BrakeLightState() const { return mBrakeLightState; }
    void SetBrakeLightState(bool aOn) { mBrakeLightState = aOn; }

    bool LeftSignal() const { return mLeftSignal; }
    bool RightSignal() const { return mRightSignal; }
    void SetLeftSignal(bool aOn);
    void SetRightSignal(bool aOn);

    bool Flashor() const { return mFlashor; }
    void SetFlashor(bool aOn) { mFlashor = aOn; }

    // The blinker runs while an indicator or the flasher wants it.
    bool BlinkerState() const { return mBlinkerState; }
    void SetBlinkerState(bool aOn) { mBlinkerState = aOn; }
    void Blink(bool aOn) { mBlinking = aOn; }
    bool Blinking() const { return mBlinking; }

    bool LongHeadLightState() const { return mLongHeadLightState; }
    void SetLongHeadLightState(bool aOn) { mLongHeadLightState = aOn; }

    void OnDisable() override;

private:
    bool mBrakeLightState = false;
    bool mLeftSignal = false;
    bool mRightSignal = false;
    bool mFlashor = false;
    bool mBlinkerState = false;
    bool mBlinking = false;
    bool mLongHeadLightState = false;
};

} // namespace vel
