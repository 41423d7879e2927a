#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/renderer/CameraClearFlags.h"

#include <memory>

namespace vel
{

class RenderTexture;

// A perspective view of the scene. Enabled cameras draw every frame in depth order, into
// the screen or their target texture; Render draws one now (a one-shot mirror).
class Camera final : public Behaviour
{
public:
    float FieldOfView() const { return mFieldOfView; }
    bool SetFieldOfView(float aDegrees);
    float NearClipPlane() const { return mNear; }
    bool SetNearClipPlane(float aNear);
    float FarClipPlane() const { return mFar; }
    bool SetFarClipPlane(float aFar);
    // Normalised viewport of the target: (0, 0, 1, 1) is all of it.
    const Rect& ViewportRect() const { return mRect; }
    void SetViewportRect(const Rect& aRect) { mRect = aRect; }
    float Depth() const { return mDepth; }
    void SetDepth(float aDepth) { mDepth = aDepth; }
    ECameraClearFlags ClearFlags() const { return mClearFlags; }
    void SetClearFlags(ECameraClearFlags aFlags) { mClearFlags = aFlags; }
    const Color& BackgroundColor() const { return mBackground; }
    void SetBackgroundColor(const Color& aColor) { mBackground = aColor; }
    // Bit i draws layer i.
    int CullingMask() const { return mCullingMask; }
    void SetCullingMask(int aMask) { mCullingMask = aMask; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return mTarget; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> aTarget) { mTarget = std::move(aTarget); }

    // Pixel size of what the camera draws into, and its width over height.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    // Screen points are pixels from the bottom-left, z the distance ahead of the camera.
    Vector3 WorldToScreenPoint(const Vector3& aPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& aPoint) const;
    Ray ScreenPointToRay(const Vector3& aPoint) const;

    // Draws this camera now, also when disabled.
    void Render();

    // The enabled camera tagged "MainCamera", else the first enabled one that draws to the
    // screen; null when none.
    static Camera* Main();
    static std::vector<Camera*> AllCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    float mFieldOfView = 60.0f;
    float mNear = 0.3f;
    float mFar = 1000.0f;
    Rect mRect{0, 0, 1, 1};
    float mDepth = 0;
    ECameraClearFlags mClearFlags = ECameraClearFlags::eSkybox;
    Color mBackground{0.19f, 0.3f, 0.47f, 0};
    int mCullingMask = -1;
    std::shared_ptr<RenderTexture> mTarget;
};

} // namespace vel
