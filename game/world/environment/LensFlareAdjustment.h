#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/world/environment/ILensFlareAdjust.h"

namespace vel
{

class LensFlare;

// One scenery flare (a street lamp, a tunnel lamp) that dims with its distance to the camera.
class LensFlareAdjustment : public Behaviour, public ILensFlareAdjust
{
public:
    void Awake() override;
    void OnEnable() override { mAdjustmentEnabled = true; }
    void OnDisable() override { mAdjustmentEnabled = false; }

    void AdjustBrightness() override;
    bool AdjustmentEnabled() const override { return mAdjustmentEnabled; }
    void SetAdjustmentEnabled(bool aEnabled) override { mAdjustmentEnabled = aEnabled; }

    float CheckDistance() const;
    // 2 / sqrt(d), d clamped to 3 .. 1000 m.
    static float Curve(float aDistance);

    float DistanceMultiplier() const { return mDistanceMultiplier; }
    float InitialBrightness() const { return mInitialBrightness; }

private:
    Ref<LensFlare> mLensFlare;
    float mInitialBrightness = 1.0f;
    float mDistanceMultiplier = 1.0f;
    bool mAdjustmentEnabled = false;
};

} // namespace vel
