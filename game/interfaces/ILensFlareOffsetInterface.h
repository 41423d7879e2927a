#pragma once

#include "engine/math/Vector3.h"

namespace vel
{

// The camera that carries the sun's lens flare along, offset by the lighting preset's offset
// (CameraController); the time-of-day set-up hands it the preset's.
class ILensFlareOffsetInterface
{
public:
    virtual ~ILensFlareOffsetInterface() = default;
    virtual void SetLensFlareOffset(const Vector3& aOffset) = 0;
};

} // namespace vel
