/*
 * Fades one material by the object's distance from the main camera. Start takes the first
 * renderer's material, squares the distance limits and launches the Fade coroutine, which
 * alternates Check with a wait. Check passes the squared distance to StepAt and stores both
 * results: the alpha goes into the tint, the wait into mUpdateInterval, which Fade reads next.
 * Start must run before StepAt gives meaningful answers, because the limits are plain distances
 * until then.
 */
#include "game/world/environment/UpdateTransparencyDistance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"

namespace vel
{

namespace
{

constexpr const char* TINT = "_TintColor";

// Spreads the first checks; its own sequence, so scenery never shifts the race's draws.
Random& Phases()
{
    static Random sRandom(0x5eedu);
    return sRandom;
}

} // namespace

void UpdateTransparencyDistance::Start()
{
    const std::vector<MeshRenderer*> renderers = GetComponentsInChildren<MeshRenderer>();
    if (!renderers.empty())
        mMaterial = renderers.front()->GetMaterial();
    if (const Camera* camera = Camera::Main())
        mMainCameraTransform = camera->GetTransform();
    mUpdateInterval = 0.5f;
    // Squared in place to spare a square root per check, so a second run of Start would square
    // them again. The default 10, 120 and 200 become 100, 14400 and 40000.
    MinDistance *= MinDistance;
    MaxDistance *= MaxDistance;
    FarDistance *= FarDistance;
    // Without a tinted material there is nothing to fade.
    mFading = mMaterial && mMaterial->HasProperty(TINT);
    if (mFading)
        StartCoroutine(Fade());
}

void UpdateTransparencyDistance::OnEnable()
{
    // False until Start has found a tinted material, so an enable that comes before Start launches
    // nothing and Start launches the first loop itself.
    if (mFading)
        StartCoroutine(Fade());
}

UpdateTransparencyDistance::Step UpdateTransparencyDistance::StepAt(float aSquaredDistance) const
{
    if (aSquaredDistance < MinDistance)
        return {MinAlpha, 0.03f};
    // With the default limits, 60 m gives 3600: (3600 - 100) / 14300 is about 0.245, so alpha is
    // about 0.068. Equal limits never reach this division, since one of the other branches takes
    // every distance.
    if (aSquaredDistance < MaxDistance)
        return {MinAlpha +
                    (aSquaredDistance - MinDistance) / (MaxDistance - MinDistance) * (MaxAlpha - MinAlpha),
                0.05f};
    return {MaxAlpha, aSquaredDistance < FarDistance ? 0.2f : 0.5f};
}

void UpdateTransparencyDistance::Check()
{
    const Transform* eye = mMainCameraTransform.Get();
    if (eye == nullptr)
    {
        // The camera may come after the scenery; look again next time.
        if (const Camera* camera = Camera::Main())
            mMainCameraTransform = camera->GetTransform();
        eye = mMainCameraTransform.Get();
        // mUpdateInterval keeps its last value here, so Fade tries again after the same wait.
        if (eye == nullptr)
            return;
    }
    const Step step = StepAt((eye->Position() - GetTransform()->Position()).SqrMagnitude());
    // Read back first so that only alpha changes and the colour channels stay as they are.
    Color tint = mMaterial->GetColor(TINT);
    tint.a = step.Alpha;
    mMaterial->SetColor(TINT, tint);
    mUpdateInterval = step.Wait;
}

Routine UpdateTransparencyDistance::Fade()
{
    // Until this random delay ends, the material shows the alpha it came with.
    co_await WaitForSeconds{Phases().Range(0.0f, 1.0f)};
    for (;;)
    {
        Check();
        co_await WaitForSeconds{mUpdateInterval};
    }
}

} // namespace vel
