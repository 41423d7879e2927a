#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace vel
{

class Transform;

// Keeps a flare at a fixed offset from a camera, unturned, after every frame's updates.
class SunLensFlareMotion : public Behaviour
{
public:
    // Set by the scene.
    Ref<Transform> PlayCamera;
    // Metres along the world axes from the camera.
    Vector3 Offset;

    void LateUpdate() override;
};

} // namespace vel
