/*
 * Moves the menu camera between its showroom and garage framing by running a field-of-view tween
 * and a near-clip tween side by side, while RTSCam is given the new distance. The caller's
 * completion hangs on the field-of-view tween alone. The tween callbacks hold a Ref and check it
 * at each step, since the camera may go away while they run.
 */
#include "game/frontend/menu/MenuShowroomCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/scene/Camera.h"
#include "engine/tween/Tween.h"
#include "game/frontend/garage/RTSCam.h"
#include "game/frontend/menu/MenuManagerConnector.h"

namespace vel
{

RTSCam* MenuShowroomCamera::ShowroomCamera() const
{
    const Camera* camera = mConnector.MainCamera.Get();
    return camera ? camera->GetGameObject()->GetComponent<RTSCam>() : nullptr;
}

void MenuShowroomCamera::SwitchMainCamera(bool aOn)
{
    if (Camera* camera = mConnector.MainCamera.Get())
        camera->SetEnabled(aOn);
}

void MenuShowroomCamera::ZoomCamera(bool aGarageMode, std::function<void()> aOnComplete)
{
    Camera* camera = mConnector.MainCamera.Get();
    if (!camera)
    {
        // With no camera nothing will tween, so the completion runs now and a caller waiting on it
        // can go on.
        if (aOnComplete)
            aOnComplete();
        return;
    }
    GameObject* owner = camera->GetGameObject();
    Ref<Camera> ref(camera);
    TweenSettings fov;
    fov.mTime = MenuManagerConnector::CAMERA_TWEEN_TIME;
    fov.mEase = EEase::eExpoOut;
    // Copied before fov gets its completion; copied later, clip would carry it too and the caller
    // would be called twice.
    TweenSettings clip = fov;
    // RTSCam is optional: without it the distance stays put and both tweens still run.
    if (RTSCam* showroom = ShowroomCamera())
    {
        if (aGarageMode)
            showroom->SetDistance(mConnector.GarageCameraDistance, mConnector.GarageCameraStrafe,
                                  mConnector.GarageCameraUp);
        else
            showroom->SetDistance(mConnector.MenuCameraDistance, 0.0f, 0.3f);
        showroom->SetAutoRotationEnabled(!aGarageMode);
    }
    if (aGarageMode)
    {
        fov.mOnComplete = aOnComplete;
        // Starts from the menu constant, not the camera's present value, so the zoom expects the
        // camera to be in the menu view.
        Tween::Value(owner, MenuManagerConnector::MENU_FOV, mConnector.GarageCameraFOV, fov,
                     [ref](float aValue)
                     {
                         if (Camera* live = ref.Get())
                             live->SetFieldOfView(aValue);
                     });
        Tween::Value(owner, MenuManagerConnector::MENU_NEAR_CLIP, MenuManagerConnector::GARAGE_NEAR_CLIP,
                     clip,
                     [ref](float aValue)
                     {
                         if (Camera* live = ref.Get())
                             live->SetNearClipPlane(aValue);
                     });
        return;
    }
    // Sets the exact menu near clip before calling the caller, who then need not rely on the clip
    // tween having taken its last step.
    fov.mOnComplete = [ref, aOnComplete]
    {
        if (Camera* live = ref.Get())
            live->SetNearClipPlane(MenuManagerConnector::MENU_NEAR_CLIP);
        if (aOnComplete)
            aOnComplete();
    };
    Tween::Value(owner, mConnector.GarageCameraFOV, MenuManagerConnector::MENU_FOV, fov,
                 [ref](float aValue)
                 {
                     if (Camera* live = ref.Get())
                         live->SetFieldOfView(aValue);
                 });
    Tween::Value(owner, MenuManagerConnector::GARAGE_NEAR_CLIP, MenuManagerConnector::MENU_NEAR_CLIP, clip,
                 [ref](float aValue)
                 {
                     if (Camera* live = ref.Get())
                         live->SetNearClipPlane(aValue);
                 });
}

} // namespace vel
