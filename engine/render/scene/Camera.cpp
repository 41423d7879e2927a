/*
 * Keeps a camera's lens settings and converts between world space and the pixels of its viewport.
 * The matrices are worked out afresh at each call from the transform, the lens and the pixel size,
 * so there is no cached state to refresh after a change. Enabling and disabling maintain the
 * shared list that Main and AllCameras search. Drawing itself is left to the renderer.
 */
#include "engine/render/scene/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/device/RenderTexture.h"
#include "engine/render/renderer/RenderList.h"
#include "engine/render/renderer/RenderMath.h"
#include "engine/render/renderer/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace vel
{

bool Camera::SetFieldOfView(float aDegrees)
{
    // The test is written as a negated range so that NaN, which fails every comparison, is refused
    // too.
    if (!(aDegrees > 0.0f && aDegrees < 180.0f))
    {
        Log::Warning("Camera: field of view must lie between 0 and 180 degrees");
        return false;
    }
    mFieldOfView = aDegrees;
    return true;
}

bool Camera::SetNearClipPlane(float aNear)
{
    // Each plane is checked against the other's present value, so the order of calls matters:
    // going from 1..100 to 200..500, the far plane must be set first.
    if (!(aNear > 0.0f && aNear < mFar))
    {
        Log::Warning("Camera: the near plane must be positive and before the far plane");
        return false;
    }
    mNear = aNear;
    return true;
}

bool Camera::SetFarClipPlane(float aFar)
{
    if (!(aFar > mNear))
    {
        Log::Warning("Camera: the far plane must lie beyond the near plane");
        return false;
    }
    mFar = aFar;
    return true;
}

int Camera::PixelWidth() const
{
    int full = mTarget ? mTarget->Width() : Screen::Width();
    // Rounds to the nearest pixel: half of 1281 gives 641. The minimum of 1 keeps Aspect and the
    // screen conversions from dividing by zero.
    return std::max(1, static_cast<int>(full * mRect.width + 0.5f));
}

int Camera::PixelHeight() const
{
    int full = mTarget ? mTarget->Height() : Screen::Height();
    return std::max(1, static_cast<int>(full * mRect.height + 0.5f));
}

float Camera::Aspect() const
{
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform* transform = GetTransform();
    if (transform == nullptr)
        return Matrix4x4::Identity();
    // Scale does not reach the view: a mirrored camera parent must not flip the winding.
    return RenderMath::Inverse(Matrix4x4::TRS(transform->Position(), transform->Rotation(), Vector3::One()));
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    return RenderMath::Perspective(mFieldOfView, Aspect(), mNear, mFar);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& aPoint) const
{
    Matrix4x4 view = WorldToCameraMatrix();
    Vector3 local = RenderMath::TransformPoint(view, aPoint);
    Vector4 clip = RenderMath::TransformPoint4(RenderMath::Multiply(ProjectionMatrix(), view), aPoint);
    // Near the camera's own plane the division by w would blow up, so the point is put at the
    // corner with its depth kept.
    if (std::abs(clip.w) < 1e-6f)
        return Vector3{0, 0, local.z};
    float x = (clip.x / clip.w * 0.5f + 0.5f) * PixelWidth();
    float y = (clip.y / clip.w * 0.5f + 0.5f) * PixelHeight();
    // z is the distance along the view axis in world units, not a depth buffer value, and it is
    // what ScreenToWorldPoint expects back. It is negative behind the camera.
    return Vector3{x, y, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& aPoint) const
{
    // Half the field of view in radians, hence 360. At 60 degrees the tangent is about 0.577, so a
    // point on the top edge at z = 10 lies 5.77 units above the axis.
    float tanHalf = std::tan(mFieldOfView * 3.14159265358979f / 360.0f);
    float ndcX = aPoint.x / PixelWidth() * 2.0f - 1.0f;
    float ndcY = aPoint.y / PixelHeight() * 2.0f - 1.0f;
    Vector3 local{ndcX * tanHalf * Aspect() * aPoint.z, ndcY * tanHalf * aPoint.z, aPoint.z};
    return RenderMath::TransformPoint(RenderMath::Inverse(WorldToCameraMatrix()), local);
}

Ray Camera::ScreenPointToRay(const Vector3& aPoint) const
{
    // The ray starts on the near plane, not at the camera's position, so distances along it are
    // measured from there.
    Vector3 origin = ScreenToWorldPoint(Vector3{aPoint.x, aPoint.y, mNear});
    Vector3 far = ScreenToWorldPoint(Vector3{aPoint.x, aPoint.y, mFar});
    return Ray(origin, (far - origin).Normalized());
}

void Camera::Render()
{
    if (RenderSystem* system = RenderSystem::Instance())
        system->RenderCamera(*this);
}

Camera* Camera::Main()
{
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    RenderList<Camera>::Instance().ForEach(
        [&](Camera& aCamera)
        {
            if (!aCamera.IsActiveAndEnabled())
                return;
            // A camera drawing into a texture (a mirror) is never the player's view.
            if (first == nullptr && !aCamera.TargetTexture())
                first = &aCamera;
            // A tagged camera wins wherever it stands in the list, so the search does not stop at
            // the first candidate. The result is null when neither kind is found.
            if (tagged == nullptr && aCamera.GetGameObject() != nullptr &&
                aCamera.GetGameObject()->Tag() == "MainCamera")
                tagged = &aCamera;
        });
    return tagged != nullptr ? tagged : first;
}

std::vector<Camera*> Camera::AllCameras()
{
    std::vector<Camera*> cameras;
    RenderList<Camera>::Instance().ForEach(
        [&](Camera& aCamera)
        {
            if (aCamera.IsActiveAndEnabled())
                cameras.push_back(&aCamera);
        });
    return cameras;
}

void Camera::OnEnable()
{
    // The list is given a bare pointer, so OnDisable must take it out before the camera goes away.
    RenderList<Camera>::Instance().Add(this);
}

void Camera::OnDisable()
{
    RenderList<Camera>::Instance().Remove(this);
}

} // namespace vel
