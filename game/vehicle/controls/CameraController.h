#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "game/vehicle/controls/CameraFollowData.h"

namespace vel
{

class IVehicleControlInterface;

// Stand-in for the race camera until the car subsystem lands: the calls the race makes, with
// the same signatures; the view only records its mode and a shift moves its own transform.
class CameraController : public Behaviour
{
public:
    enum class ECameraMode
    {
        Nothing = 0,
        Overhead = 1,
        Outside = 2,
        Inside = 3,
        Hood = 4,
        GameOver = 5
    };

    void Init(Transform* /*aTopCamRefPos*/, Transform* /*aDriverPos*/, Transform* /*aHoodPos*/,
              Transform* /*aBackPos*/, IVehicleControlInterface* /*aVehicle*/)
    {
    }
    void SetCameraMode(ECameraMode aCameraMode) { mCameraMode = aCameraMode; }
    void SetCameraMode(int aMode) { SetCameraMode(static_cast<ECameraMode>(aMode)); }
    ECameraMode CameraMode() const { return mCameraMode; }
    void SetCameraFollowData(CameraFollowData* aCameraFollowData) { mCameraFollowData = aCameraFollowData; }
    void Shift(float aDistance) { GetTransform()->SetPosition(GetTransform()->Position() + Vector3(0.0f, 0.0f, aDistance)); }
    void GameOver(float /*aFlyVelocity*/, float /*aDuration*/, std::function<void()> aOnComplete)
    {
        if (aOnComplete)
            aOnComplete();
    }
    void SetPausedState(bool /*aPaused*/) {}

private:
    ECameraMode mCameraMode = ECameraMode::Nothing;
    CameraFollowData* mCameraFollowData = nullptr;
};

} // namespace vel
