/*
 * Orbits a camera around its parent, the pivot, by turning and moving the pivot. Drag events only
 * set the orbit speeds; Update applies them each frame, lets them die away and adds a constant
 * turn. A drag fades that turn to zero, and after a pause a second tween brings it back. Drags
 * that start on a widget are ignored unless it carries a UIDragDetector, and a drag with mouse
 * button 1 pans instead.
 */
#include "game/frontend/garage/RTSCam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Gestures.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"
#include "game/data/Config.h"
#include "game/race/UIDragDetector.h"
#include "game/shell/animation/TweenedPositionObjectTransition.h"
#include "game/shell/time/DelayedInvoke.h"

#include <algorithm>

namespace vel
{

void RTSCam::Start()
{
    // The position is local to the pivot, so turning the pivot swings the camera around it.
    GetTransform()->SetLocalPosition(Vector3(0.0f, START_UP, mDistance));
    mAutoRotationEnabled = true;
}

void RTSCam::OnEnable()
{
    Ref<RTSCam> self(this);
    mDragStartHandler = Gestures::Instance().OnDragStart.Add(
        [self](const Gesture& aGesture)
        {
            if (RTSCam* live = self.Get())
                live->OnDragStart(aGesture);
        });
    mDraggingHandler = Gestures::Instance().OnDragging.Add(
        [self](const Gesture& aGesture)
        {
            if (RTSCam* live = self.Get())
                live->OnDragging(aGesture);
        });
    // Back to full speed on enabling, even if the camera was switched off while the turn was faded
    // out.
    mConstantRotationSpeed = ConstantRotationSpeed;
}

void RTSCam::OnDisable()
{
    Gestures::Instance().OnDragStart.Remove(mDragStartHandler);
    Gestures::Instance().OnDragging.Remove(mDraggingHandler);
    mDragStartHandler = 0;
    mDraggingHandler = 0;
}

void RTSCam::Update()
{
    Transform* pivot = GetTransform()->Parent();
    if (pivot == nullptr)
        return;
    const float dt = Time::DeltaTime();
    const Vector3 euler = GetTransform()->Rotation().EulerAngles();
    const float autoSpeed = mAutoRotationEnabled ? mConstantRotationSpeed : 0.0f;
    // With dt 1/60 and TimeScale 1, a speed sum of 0.5 turns the pivot by 0.5 degrees.
    const float yawStep = dt * (autoSpeed + orbitSpeedY) * 60.0f / Config::Game::TimeScale;
    // Angles above 180 are made negative before clamping: 350 becomes -10. Otherwise a slight tilt
    // below zero would jump to maxRotX.
    const float pitch = std::clamp((euler.x > 180.0f ? euler.x - 360.0f : euler.x) + orbitSpeedX * 60.0f * dt,
                                   minRotX, maxRotX);
    // Rebuilt from yaw and pitch alone, so no roll can build up.
    pivot->SetRotation(Quaternion::Euler(0.0f, euler.y, 0.0f) * Quaternion::Euler(0.0f, yawStep, 0.0f) *
                       Quaternion::Euler(pitch, 0.0f, 0.0f));
    // At dt 1/60 the pitch speed loses 12/60, or 20 percent, a frame and the yaw speed 5 percent,
    // so a sideways swing glides on longer.
    orbitSpeedX *= 1.0f - 12.0f * dt;
    orbitSpeedY *= 1.0f - 3.0f * dt;
}

void RTSCam::SetDistance(float aDistance, float aStrafe, float aUp)
{
    TweenedPositionObjectTransition(GetGameObject(), Vector3(aStrafe, aUp, aDistance), MOVE_TIME, 0.0f,
                                    nullptr, nullptr, 1, true);
}

void RTSCam::OnDragStart(const Gesture& aGesture)
{
    // A widget with a drag detector hands its drags on to the camera.
    const UIWidget* widget = UISystem::Instance().HitTest(Vector2(aGesture.mX, aGesture.mY));
    // Settled once at the start, so a drag begun on the scene goes on when it crosses a widget.
    mDragOnInterface = widget != nullptr && widget->GetComponent<UIDragDetector>() == nullptr;
}

std::string RTSCam::TweenName(const char* aWhat) const
{
    // Tweens are stopped by name; the address keeps two cameras from stopping each other's.
    return std::string(aWhat) + "#" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

void RTSCam::OnDragging(const Gesture& aGesture)
{
    if (mDragOnInterface)
        return;
    if (aGesture.mIsMouse && aGesture.mMouseButton == 1)
    {
        Pan(aGesture, Time::DeltaTime());
        return;
    }
    // The speeds are replaced, not added to, so the latest movement alone decides how fast the
    // orbit goes on.
    orbitSpeedX = -(aGesture.mDeltaY * rotXSpeedModifier);
    orbitSpeedY = aGesture.mDeltaX * rotYSpeedModifier;
    StopConstantSpeed();
}

void RTSCam::StopConstantSpeed()
{
    // Both tweens write mConstantRotationSpeed, so the old ones are stopped before a new fade
    // begins.
    Tween::StopByName(TweenName("StopConstantSpeed"));
    Tween::StopByName(TweenName("StartConstantSpeed"));
    Ref<RTSCam> self(this);
    TweenSettings stop;
    stop.mTime = STOP_TIME;
    stop.mName = TweenName("StopConstantSpeed");
    // A restart already waiting is left to run, as a later drag stops the tween it starts.
    stop.mOnComplete = [self]
    {
        RTSCam* live = self.Get();
        if (!live)
            return;
        DelayedInvoke(*live, RESTART_DELAY,
                      [self]
                      {
                          RTSCam* camera = self.Get();
                          if (!camera)
                              return;
                          TweenSettings start;
                          start.mTime = RESTART_TIME;
                          start.mName = camera->TweenName("StartConstantSpeed");
                          // Starts from the speed at that moment, so the turn resumes without a
                          // jump.
                          Tween::Value(camera->GetGameObject(), camera->mConstantRotationSpeed,
                                       camera->ConstantRotationSpeed, start,
                                       [self](float aValue)
                                       {
                                           if (RTSCam* target = self.Get())
                                               target->mConstantRotationSpeed = aValue;
                                       });
                      });
    };
    Tween::Value(GetGameObject(), mConstantRotationSpeed, 0.0f, stop,
                 [self](float aValue)
                 {
                     if (RTSCam* live = self.Get())
                         live->mConstantRotationSpeed = aValue;
                 });
}

void RTSCam::Pan(const Gesture& aGesture, float aDeltaTime)
{
    Transform* pivot = GetTransform()->Parent();
    if (pivot == nullptr)
        return;
    // Only the yaw is used, so panning stays level however far the view is tilted.
    const Quaternion yaw = Quaternion::Euler(0.0f, pivot->Rotation().EulerAngles().y, 0.0f);
    const float scale = panSpeedModifier * aDeltaTime;
    // The minus signs move the pivot against the drag, so the scene seems to follow the pointer.
    pivot->SetPosition(pivot->Position() + yaw * Vector3::Forward() * (-aGesture.mDeltaY * scale) +
                       yaw * Vector3::Right() * (-aGesture.mDeltaX * scale));
}

} // namespace vel
