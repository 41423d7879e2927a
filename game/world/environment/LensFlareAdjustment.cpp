/*
 * Scales a flare's brightness by a factor that falls with camera distance. Awake records the
 * starting brightness and registers the object, after which EnvManager's frame pass calls
 * AdjustBrightness.
 */
#include "game/world/environment/LensFlareAdjustment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LensFlare.h"
#include "game/world/environment/EnvManager.h"

#include <cmath>

namespace vel
{

void LensFlareAdjustment::Awake()
{
    mLensFlare = GetComponent<LensFlare>();
    if (LensFlare* flare = mLensFlare.Get())
        mInitialBrightness = flare->Brightness();
    // At creation rather than first start: a pooled tile first starts while racing, and the
    // registry must not be made then.
    EnvManager::Instance().Add(*this);
}

float LensFlareAdjustment::Curve(float aDistance)
{
    // At 100 m this gives 2 / 10 = 0.2. The clamp caps the result at about 1.15 for 3 m or nearer
    // and holds it at about 0.063 from 1000 m on.
    return 2.0f / std::sqrt(Mathf::Clamp(aDistance, 3.0f, 1000.0f));
}

float LensFlareAdjustment::CheckDistance() const
{
    const Camera* camera = Camera::Main();
    // Without a main camera the last factor stands, which is 1 before the first adjustment.
    if (camera == nullptr)
        return mDistanceMultiplier;
    return Curve(Vector3::Distance(GetTransform()->Position(), camera->GetTransform()->Position()));
}

void LensFlareAdjustment::AdjustBrightness()
{
    LensFlare* flare = mLensFlare.Get();
    if (!mAdjustmentEnabled || flare == nullptr)
        return;
    mDistanceMultiplier = CheckDistance();
    // Multiplies the recorded brightness, not the current one, so the dimming doesn't build up
    // frame after frame.
    flare->SetBrightness(mDistanceMultiplier * mInitialBrightness);
}

} // namespace vel
