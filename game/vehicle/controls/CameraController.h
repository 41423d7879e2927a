#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/scene/Camera.h"
#include "game/data/ECameraMode.h"
#include "game/interfaces/ILensFlareOffsetInterface.h"
#include "game/shell/animation/ZQVSmoothDamp.h"
#include "game/shell/animation/ZQVSmoothDampAngle.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/vehicle/controls/CameraFollowData.h"

namespace vel
{

class IVehicleControlInterface;

// The race camera: places itself after every update by the current view, with the car's
// camera feel, trails the audio listener and keeps the sun's flare beside it.
class CameraController : public Behaviour, public ILensFlareOffsetInterface
{
public:
    // Defined with the stored settings, which keep the player's view.
    using ECameraMode = vel::ECameraMode;

    Ref<Transform> LensFlare;
    Ref<Transform> TopCamRefPos, DriverPos, HoodPos, BackPos;
    float Distance = 7.5f;
    float Height = 9.0f;
    float Rotation = 36.0f;
    Ref<Transform> AudioListnerObject;
    float RotationDamping = 3.0f;
    float BackDistance = 10.0f;
    float BackHeight = 10.0f;
    float BackRotation = 3.0f;
    // The lens-flare offset of the lighting preset.
    Vector3 LensFlareOffset;

    void Awake() override;
    void LateUpdate() override;
    void SetLensFlareOffset(const Vector3& aOffset) override { LensFlareOffset = aOffset; }

    void Init(Transform* aTopCamRefPos, Transform* aDriverPos, Transform* aHoodPos, Transform* aBackPos,
              IVehicleControlInterface* aVehicle);
    void SetCameraMode(ECameraMode aCameraMode);
    void SetCameraMode(int aMode) { SetCameraMode(static_cast<ECameraMode>(aMode)); }
    ECameraMode CameraMode() const { return mCameraMode; }
    void SetCameraFollowData(CameraFollowData* aCameraFollowData) { mCameraFollowData = aCameraFollowData; }
    void Shift(float aDistance);
    // Flies forward at the crash speed; after aDuration real seconds the camera freezes and
    // aOnComplete runs, once. A newer flight replaces an older one's pending end.
    void GameOver(float aFlyVelocity, float aDuration, Function<void()> aOnComplete);
    void SetPausedState(bool aPaused) { mPaused = aPaused; }

    float FieldOfView() const { return mFieldOfView; }
    float NearClipPlane() const { return mNearClipPlane; }

private:
    void HandleOverheadMode();
    // The chase view behind aBack, turned to aYaw.
    void PlaceBehind(const Transform& aBack, float aYaw);
    void HandleBackMode(float aDT);
    void HandleInsideMode(float aDT);
    void HandleHoodMode(float aDT);
    void HandleGameOverMode(float aDT);
    void TrailListener(float aDT);
    IVehicleControlInterface* Vehicle() const { return mVehicleHost ? mVehicle : nullptr; }
    Vector3 Shake() const;

    void ApplyLens();

    Ref<Camera> mCamera;
    float mOriginalFOV = 60.0f;
    float mFieldOfView = 60.0f;
    float mNearClipPlane = 0.12f;
    ECameraMode mCameraMode = ECameraMode::Nothing;
    float mGameOverFlyVelocity = 0.0f;
    DelayedInvoke mGameOverFlyingDelayedInvoke;
    bool mGameOverScheduled = false;
    IVehicleControlInterface* mVehicle = nullptr;
    Ref<Behaviour> mVehicleHost;
    Vector3 mCameraGameOverStartPosition;
    float mCameraGameOverFlyZPos = 0.0f;
    ZQVSmoothDampAngle mDamperBackRotation;
    // Owned by the car; read only while the car is alive.
    CameraFollowData* mCameraFollowData = nullptr;
    bool mPaused = false;
};

} // namespace vel
