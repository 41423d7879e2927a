/*
 * Copies the camera's position but not its rotation; with no camera the flare stays where it was.
 */
#include "game/world/environment/SunLensFlareMotion.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace vel
{

void SunLensFlareMotion::LateUpdate()
{
    const Transform* camera = PlayCamera.Get();
    if (camera == nullptr)
        return;
    GetTransform()->SetPosition(camera->Position() + Offset);
    GetTransform()->SetRotation(Quaternion::Identity());
}

} // namespace vel
