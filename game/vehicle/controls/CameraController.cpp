/*
 * Places the race camera once a frame, after the updates, by the current view. Init supplies the
 * reference transforms and the vehicle, SetCameraFollowData the car's offsets and shake, and
 * SetCameraMode the view that LateUpdate hands to one of the handlers. The handlers move the
 * transform and may change the wanted field of view, which ApplyLens then passes to the camera.
 * The audio listener and the flare come last, since both are placed from the camera's new
 * position.
 */
#include "game/vehicle/controls/CameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/interfaces/IVehicleControlInterface.h"

namespace vel
{

// Keeps the camera's own field of view, which the overhead view goes back to; without a camera
// component the defaults stay.
void CameraController::Awake()
{
    mCamera = GetComponent<Camera>();
    if (Camera* camera = mCamera.Get())
    {
        mOriginalFOV = camera->FieldOfView();
        mNearClipPlane = camera->NearClipPlane();
    }
    mFieldOfView = mOriginalFOV;
    mCameraMode = ECameraMode::Nothing;
}

// The wanted lens values live in this class and reach the camera only here, and only when they
// differ from what it has.
void CameraController::ApplyLens()
{
    Camera* camera = mCamera.Get();
    if (camera == nullptr)
        return;
    if (camera->FieldOfView() != mFieldOfView)
        camera->SetFieldOfView(mFieldOfView);
    if (camera->NearClipPlane() != mNearClipPlane)
        camera->SetNearClipPlane(mNearClipPlane);
}

void CameraController::Init(Transform* aTopCamRefPos, Transform* aDriverPos, Transform* aHoodPos,
                            Transform* aBackPos, IVehicleControlInterface* aVehicle)
{
    TopCamRefPos = aTopCamRefPos;
    DriverPos = aDriverPos;
    HoodPos = aHoodPos;
    BackPos = aBackPos;
    mVehicle = aVehicle;
    // The interface pointer alone cannot tell whether the car still exists, so its Behaviour is
    // held in a Ref and Vehicle() goes by that. A vehicle that is not a Behaviour counts as none,
    // and no view is then handled.
    mVehicleHost = dynamic_cast<Behaviour*>(aVehicle);
    if (Transform* flare = LensFlare.Get())
        flare->SetRotation(Quaternion::Identity());
}

void CameraController::SetCameraMode(ECameraMode aCameraMode)
{
    mCameraMode = aCameraMode;
    // Choosing another view during a flight drops its pending end, so the completion callback does
    // not fire later over the new view.
    if (aCameraMode != ECameraMode::GameOver && mGameOverScheduled)
        mGameOverFlyingDelayedInvoke.Cancel();
    const bool far = aCameraMode == ECameraMode::Overhead || aCameraMode == ECameraMode::Outside;
    // The close views need the nearer plane, or parts of the car within 0.3 of the camera would be
    // cut away.
    mNearClipPlane = far ? 0.3f : 0.12f;
    ApplyLens();
}

// Moves camera and listener by the same amount, so the gap that TrailListener works from does not
// jump.
void CameraController::Shift(float aDistance)
{
    const Vector3 shift(0.0f, 0.0f, aDistance);
    if (Transform* listener = AudioListnerObject.Get())
        listener->SetPosition(listener->Position() + shift);
    GetTransform()->SetPosition(GetTransform()->Position() + shift);
}

void CameraController::GameOver(float aFlyVelocity, float aDuration, Function<void()> aOnComplete)
{
    // From the driver's seat or the bonnet the flight would show nothing of the wreck: it
    // starts from the chase view behind the car instead.
    Transform* back = BackPos.Get();
    if ((mCameraMode == ECameraMode::Inside || mCameraMode == ECameraMode::Hood) && back != nullptr &&
        mCameraFollowData != nullptr)
    {
        // Takes the car's yaw directly instead of damping towards it, so the chase view is
        // complete at once. PlaceBehind reads the follow data, hence the null check above.
        PlaceBehind(*back, back->EulerAngles().y);
        ApplyLens();
    }
    // Read after the possible move to the chase view, since the flight is measured from this
    // point.
    mCameraGameOverStartPosition = GetTransform()->Position();
    mGameOverFlyVelocity = aFlyVelocity;
    mCameraGameOverFlyZPos = 0.0f;
    mCameraMode = ECameraMode::GameOver;
    mNearClipPlane = 0.12f;
    // A fresh delayed call per flight: an older end, cancelled or not, can never run with it.
    mGameOverFlyingDelayedInvoke.Cancel();
    mGameOverFlyingDelayedInvoke = DelayedInvoke();
    mGameOverScheduled = true;
    mGameOverFlyingDelayedInvoke.InvokeLater(*this, aDuration,
                                             [this, done = std::move(aOnComplete)]
                                             {
                                                 SetCameraMode(ECameraMode::Nothing);
                                                 if (done)
                                                     done();
                                             });
}

Vector3 CameraController::Shake() const
{
    return mCameraFollowData ? mCameraFollowData->Shake : Vector3::Zero();
}

void CameraController::LateUpdate()
{
    const float dt = Time::DeltaTime();
    // Without follow data or a living vehicle the camera keeps its place, while lens, listener and
    // flare are still updated.
    if (mCameraFollowData != nullptr && Vehicle() != nullptr)
    {
        switch (mCameraMode)
        {
        case ECameraMode::Overhead:
            HandleOverheadMode();
            break;
        case ECameraMode::Outside:
            HandleBackMode(dt);
            break;
        case ECameraMode::Inside:
            HandleInsideMode(dt);
            break;
        case ECameraMode::Hood:
            HandleHoodMode(dt);
            break;
        case ECameraMode::GameOver:
            HandleGameOverMode(dt);
            break;
        case ECameraMode::Nothing:
            break;
        }
    }
    ApplyLens();
    TrailListener(dt);
    if (Transform* flare = LensFlare.Get())
        flare->SetPosition(GetTransform()->Position() + LensFlareOffset);
}

void CameraController::HandleOverheadMode()
{
    Transform* top = TopCamRefPos.Get();
    if (top == nullptr)
        return;
    const CameraFollowData& d = *mCameraFollowData;
    const Vector3 t = top->Position();
    // The x stays at 0 apart from the shake, so this view does not follow the car sideways. With
    // the default Height and Distance, a reference at y 0, z 100 puts the camera at y 9, z 92.5
    // before the offsets.
    GetTransform()->SetPosition(
        Vector3(0.0f, t.y + Height + d.Overhead.CameraHeight, t.z - Distance + d.Overhead.CameraFar) +
        d.Shake);
    GetTransform()->SetRotation(top->Rotation() *
                                Quaternion::Euler(Rotation + d.Overhead.CameraTilt, 0.0f, 0.0f));
    mFieldOfView = mOriginalFOV;
}

void CameraController::HandleBackMode(float aDT)
{
    Transform* back = BackPos.Get();
    if (back == nullptr)
        return;
    // Eases from the yaw the camera has now, so a change from another view swings round instead of
    // snapping.
    const float yaw = mDamperBackRotation.SmoothDampAngle(
        GetTransform()->EulerAngles().y, back->EulerAngles().y, RotationDamping, Mathf::Infinity, aDT);
    PlaceBehind(*back, yaw);
}

void CameraController::PlaceBehind(const Transform& aBack, float aYaw)
{
    const CameraFollowData& d = *mCameraFollowData;
    const Vector3 forward = Quaternion::Euler(0.0f, aYaw, 0.0f) * Vector3::Forward();
    // Only the yaw turns the BackDistance arm, so the car's pitch and roll do not swing the
    // camera. Strafe and far are added along the world axes. At yaw 0 and a distance of 10, a
    // reference at z 50 puts the camera at z 40.
    GetTransform()->SetPosition(aBack.Position() - forward * BackDistance +
                                Vector3(0.0f, BackHeight + d.Back.CameraHeight, 0.0f) +
                                Vector3(d.Back.CameraStrafe, 0.0f, d.Back.CameraFar) + d.Shake);
    GetTransform()->SetRotation(Quaternion::Euler(BackRotation + d.Back.CameraTilt, aYaw, 0.0f));
    mFieldOfView = d.Back.CameraFOV;
}

void CameraController::HandleInsideMode(float aDT)
{
    Transform* driver = DriverPos.Get();
    if (driver == nullptr)
        return;
    const CameraFollowData& d = *mCameraFollowData;
    mFieldOfView = d.Inside.CameraFOV;
    GetTransform()->SetPosition(driver->Position() +
                                driver->Rotation() * Vector3(0.0f, 0.0f, d.Inside.CameraFar) + d.Shake);
    // Position is locked to the driver and only the rotation lags: a frame of 0.02 s closes 0.14
    // of the remaining turn.
    GetTransform()->SetRotation(
        Quaternion::Slerp(GetTransform()->Rotation(), driver->Rotation(), aDT * 7.0f));
}

void CameraController::HandleHoodMode(float aDT)
{
    Transform* hood = HoodPos.Get();
    Transform* driver = DriverPos.Get();
    if (hood == nullptr || driver == nullptr)
        return;
    const CameraFollowData& d = *mCameraFollowData;
    mFieldOfView = d.Inside.CameraFOV;
    GetTransform()->SetPosition(hood->Position() +
                                hood->Rotation() * Vector3(0.0f, 0.0f, d.Inside.CameraFar) + d.Shake);
    // The place comes from the hood but the aim from the driver, which is why both transforms are
    // required.
    GetTransform()->SetRotation(
        Quaternion::Slerp(GetTransform()->Rotation(), driver->Rotation(), aDT * 7.0f));
}

void CameraController::HandleGameOverMode(float aDT)
{
    mCameraGameOverFlyZPos += mGameOverFlyVelocity * aDT;
    // Rebuilt from the start point each frame, so the shake does not add up over the flight.
    GetTransform()->SetPosition(mCameraGameOverStartPosition + Vector3(0.0f, 0.0f, mCameraGameOverFlyZPos) +
                                Shake());
}

void CameraController::TrailListener(float aDT)
{
    Transform* listener = AudioListnerObject.Get();
    if (listener == nullptr)
        return;
    const float v = Vehicle() ? Vehicle()->GetSpeedMs() : 0.0f;
    // The travel of one frame, held between 0.8 and 5: 30 m/s over 0.02 s is 0.6 and becomes 0.8.
    // The lower bound also keeps the division below away from zero.
    const float step = Mathf::Clamp(v * aDT, 0.8f, 5.0f);
    const Vector3 camera = GetTransform()->Position();
    const float gap = camera.z - listener->Position().z;
    // Behind the camera, the listener closes an eighth of the gap plus the step: a gap of 8 and a
    // step of 0.8 allow 1.8. Level or ahead, it drifts towards a point one step in front of the
    // camera, and more slowly the larger the step: at most 0.625 for 0.8, but 0.016 for 5.
    if (gap > 0.0f)
        listener->SetPosition(Vector3::MoveTowards(listener->Position(), camera, gap * 0.125f + step));
    else
        listener->SetPosition(Vector3::MoveTowards(listener->Position(), camera + Vector3(0.0f, 0.0f, step),
                                                   0.4f / (step * step)));
}

} // namespace vel
