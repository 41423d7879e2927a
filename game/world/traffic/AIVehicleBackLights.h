/*
 * Declares the lamp component, which keeps three layers of state apart: switches set by callers,
 * lamp states the blink clock derives from the signal switches, and flags for what the flares last
 * received. Switches and brake requests reach the flares at the next AdjustBrightness, while
 * OpenLamps and Init switch them at once. The light planes follow the head lamp setters directly.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/world/environment/ILensFlareAdjust.h"

#include <vector>

namespace vel
{

class AIVehicle;
class GameObject;
class LensFlare;

// A traffic car's lamps: tail, brake, short and long head lamps, indicators and the hazard
// flasher. Driving and reactions set the states; once a frame the flares follow them, the
// car's distance to the camera, whether it is near the player and which side faces the player.
class AIVehicleBackLights : public Behaviour, public ILensFlareAdjust
{
public:
    // Set by the scene.
    Ref<AIVehicle> Vehicle;
    // Order matters here and in HeadLamps: the first two entries are the ones kept lit in far
    // mode.
    std::vector<Ref<LensFlare>> BackLights;
    std::vector<Ref<LensFlare>> LeftSignals;
    std::vector<Ref<LensFlare>> RightSignals;
    std::vector<Ref<LensFlare>> HeadLamps;
    Ref<GameObject> HeadLightPlaneShort;
    Ref<GameObject> HeadLightPlaneLong;
    // Applied to the tail flares while braking, on top of the distance factor.
    float BrakeLightMultiplier = 2.0f;
    float LongHeadLampMultiplier = 2.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool BrakeLightState() const { return mBrakeLightState; }
    void SetBrakeLightState(bool aOn) { mBrakeLightState = aOn; }
    void SetBrakeLights(bool aOn) { mBrakeLightState = aOn; }
    // Affects the tail lamps alone; OpenLamps also switches the short head lamps and their plane.
    void SetBackLights(bool aOn) { mBackLightState = aOn; }
    bool BackLightState() const { return mBackLightState; }

    // The switch, steady through the blink. LeftSignalLampLit goes dark in the second half of a
    // cycle and is also lit by the flasher.
    bool LeftSignal() const { return mLeftSignalSwitch; }
    bool RightSignal() const { return mRightSignalSwitch; }
    void SetLeftSignal(bool aOn);
    void SetRightSignal(bool aOn);
    bool LeftSignalLampLit() const { return mLeftSignalLampState; }
    bool RightSignalLampLit() const { return mRightSignalLampState; }

    bool Flashor() const { return mFlashorSwitch; }
    void SetFlashor(bool aOn);

    // The blinker runs while an indicator or the flasher wants it.
    bool BlinkerState() const { return mBlinkerState; }
    // SetFlashor and the signal setters derive this from the switches. Started with none of them
    // set, the clock runs but both lamps stay dark.
    void SetBlinkerState(bool aOn);
    void Blink(bool aOn);
    bool Blinking() const { return mBlinkerState; }
    bool BlinkerOutput() const { return mBlinkerOutput; }

    bool LongHeadLightState() const { return mLongHeadLightState; }
    void SetLongHeadLightState(bool aOn);
    void SetLongLamps(bool aOn) { SetLongHeadLightState(aOn); }
    void SetShortLamps(bool aOn);
    bool ShortHeadLightState() const { return mShortHeadLightState; }
    void SetLightPlanes();

    static bool NeedToOpenLamps();
    void OpenLamps(bool aOpen);
    bool LampState() const { return mBackLightState && mShortHeadLightState; }

    // aIgnoreToggle applies the state even if it equals the last one applied.
    void SetBackLightFlares(bool aEnabled, bool aFarMode, bool aIgnoreToggle);
    void SetHeadLampFlares(bool aEnabled, bool aFarMode, bool aIgnoreToggle);
    void SetLeftSignalFlares(bool aEnabled, bool aIgnoreToggle);
    void SetRightSignalFlares(bool aEnabled, bool aIgnoreToggle);

    float CheckDistance() const;
    // aDistance: the road-axis gap when it is 50 m or more, else the straight-line distance.
    static float Curve(float aDistance);

    void AdjustBrightness() override;
    bool AdjustmentEnabled() const override { return mAdjustmentEnabled; }
    // While off, AdjustBrightness returns at once and the flares keep their last look. OnEnable
    // turns it on, OnDisable off.
    void SetAdjustmentEnabled(bool aEnabled) override { mAdjustmentEnabled = aEnabled; }

    float DistanceMultiplier() const { return mDistanceMultiplier; }

private:
    void Init();
    static void Read(const std::vector<Ref<LensFlare>>& aFlares, std::vector<float>& aInitial);
    static void Scale(const std::vector<Ref<LensFlare>>& aFlares, const std::vector<float>& aInitial,
                      float aFactor);
    static void SwitchGroup(const std::vector<Ref<LensFlare>>& aFlares, bool aEnabled, bool aFarMode);

    // Authored brightness per flare, matched by index to the public vectors and read in Awake.
    std::vector<float> mBackLightsInitial;
    std::vector<float> mLeftSignalsInitial;
    std::vector<float> mRightSignalsInitial;
    std::vector<float> mHeadLampsInitial;
    // Last result of CheckDistance, which returns it again while no camera exists.
    float mDistanceMultiplier = 1.0f;
    bool mLeftSignalLampState = false;
    bool mRightSignalLampState = false;
    bool mBackLightState = false;
    bool mBrakeLightState = false;
    bool mFlashorSwitch = false;
    bool mLeftSignalSwitch = false;
    bool mRightSignalSwitch = false;
    bool mShortHeadLightState = false;
    bool mLongHeadLightState = false;
    // Unscaled seconds since the lit half began.
    float mBlinkClock = 0.0f;
    bool mBlinkerState = false;
    bool mBlinkerOutput = false;
    bool mFarMode = true;
    // What the flare groups were last told, kept to skip switching that would change nothing.
    bool mPreviousBackLightFlareState = false;
    bool mPreviousHeadLampFlareState = false;
    bool mPreviousLeftSignalState = false;
    bool mPreviousRightSignalState = false;
    bool mAdjustmentEnabled = false;
};

} // namespace vel
