#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/vehicle/controls/CameraFollowData.h"

namespace vel
{

class IVehicleControlInterface;

// Stand-in for the race camera until the car subsystem lands: the calls the race makes, with
// the same signatures; it follows the car from behind, and a shift moves its own transform.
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

    void Init(Transform* /*aTopCamRefPos*/, Transform* /*aDriverPos*/, Transform* aHoodPos, Transform* /*aBackPos*/,
              IVehicleControlInterface* /*aVehicle*/)
    {
        mTarget = aHoodPos;
    }
    // Keeps behind and above the car (the views come with the camera itself).
    void LateUpdate() override
    {
        Transform* target = mTarget.Get();
        if (target == nullptr || mCameraMode == ECameraMode::Nothing)
            return;
        const Vector3 car = target->Position();
        GetTransform()->SetPosition(car + Vector3(0.0f, 3.2f, -8.0f));
        GetTransform()->LookAt(car + Vector3(0.0f, 1.0f, 6.0f));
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
    Ref<Transform> mTarget;
    CameraFollowData* mCameraFollowData = nullptr;
};

} // namespace vel
