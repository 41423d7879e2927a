#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>

namespace vel
{

class Material;
class Transform;

// A glow or haze that fades by its distance from the camera: its own copy of the first
// renderer's material takes an alpha ramped linearly in the squared distance, checked more
// often near the camera than far from it.
class UpdateTransparencyDistance : public Behaviour
{
public:
    // Set by the scene (distances in metres; squared when started).
    float MinAlpha = 0.025f;
    float MaxAlpha = 0.2f;
    float MinDistance = 10.0f;
    float MaxDistance = 120.0f;
    float FarDistance = 200.0f;

    void Start() override;
    // A pooled tile is switched off and on again: its fading carries on.
    void OnEnable() override;

    // The alpha and the wait before the next check at a squared distance, for squared limits.
    struct Step
    {
        float Alpha;
        float Wait;
    };
    Step StepAt(float aSquaredDistance) const;
    float UpdateInterval() const { return mUpdateInterval; }
    const std::shared_ptr<Material>& FadedMaterial() const { return mMaterial; }

private:
    Routine Fade();
    void Check();

    bool mFading = false;
    float mUpdateInterval = 0.05f;
    std::shared_ptr<Material> mMaterial;
    Ref<Transform> mMainCameraTransform;
};

} // namespace vel
