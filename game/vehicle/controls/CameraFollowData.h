#pragma once

#include "engine/math/Vector3.h"

namespace vel
{

// The per-frame camera feel that the player car writes and the race camera reads.
class CameraFollowData
{
public:
    class CBack
    {
    public:
        float CameraFar = 0.0f;
        float CameraTilt = 0.0f;
        float CameraFOV = 61.0f;
        float CameraHeight = 0.0f;
        float CameraStrafe = 0.0f;
    };
    class CInside
    {
    public:
        float CameraFar = 0.0f;
        float CameraFOV = 61.0f;
    };
    class COverhead
    {
    public:
        float CameraFar = 0.0f;
        float CameraTilt = 0.0f;
        float CameraHeight = 0.0f;
    };

    Vector3 Shake = Vector3::Zero();
    CBack Back;
    CInside Inside;
    COverhead Overhead;
};

} // namespace vel
