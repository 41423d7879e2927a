/*
 * Turns finger drags into a wheel angle and that angle into a steer. OnUIDrag moves mAngle while
 * the wheel is held, and Update brings it back to zero once released. Update also passes the steer
 * on each frame, whether the wheel is held or not, while Reset writes its zero at once.
 */
#include "game/vehicle/controls/UISteeringWheel.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "game/data/PlayerData.h"
#include "game/vehicle/controls/IOManager.h"

namespace vel
{

namespace
{
constexpr float MAX_TURN_SPEED = 300.0f;
constexpr float RETURN_SPEED = 300.0f;
} // namespace

void UISteeringWheel::OnEnable()
{
    // The sensitivity is read at the first enabling and kept, so a later change of the setting
    // does not reach this wheel. A setting of 0.5 gives 0.42.
    if (mEnabledOnce)
        return;
    mEnabledOnce = true;
    mSensitivity = Mathf::Clamp(0.7f * PlayerData::Instance().ControllerSensitivity() + 0.07f, 0.1f, 0.9f);
}

void UISteeringWheel::OnUIDrag(const Vector2& aPixelDelta)
{
    mSteerWheelReleased = false;
    UIWidget* area = ColliderWidget.Get();
    if (area == nullptr)
        return;
    const UIRoot* root = UIRoot::Find(*area->GetTransform());
    if (root == nullptr)
        return;
    const Vector2 delta = aPixelDelta * mSensitivity;
    const Vector3 p = root->ScreenToLocal(UISystem::Instance().LastTouchPosition(), *area->GetTransform());
    // A finger right of the centre has theta 0, so a delta.y of 2 asks for 100 degrees a second.
    const float theta = std::atan2(p.y, p.x);
    // The drag's part along the circle round the centre turns the wheel; towards or away from
    // the centre does nothing.
    const float speed = Mathf::Clamp((delta.y * std::cos(theta) - delta.x * std::sin(theta)) * 50.0f,
                                     -MAX_TURN_SPEED, MAX_TURN_SPEED);
    mAngle = Mathf::Clamp(mAngle + speed * Time::DeltaTime(), -MaxAngle, MaxAngle);
    Redraw();
}

void UISteeringWheel::Update()
{
    if (mSteerWheelReleased)
    {
        const float step = RETURN_SPEED * Time::DeltaTime();
        // Stopping at zero keeps a long frame from swinging the wheel past the centre.
        mAngle = mAngle > 0.0f ? std::max(0.0f, mAngle - step) : std::min(0.0f, mAngle + step);
        Redraw();
    }
    // Counter-clockwise is positive: a clockwise turn steers right.
    IOManager::Instance().SetSteer(MaxAngle != 0.0f ? -mAngle / MaxAngle : 0.0f);
}

void UISteeringWheel::Redraw()
{
    if (UISprite* wheel = SteeeringWheel.Get())
        wheel->GetTransform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, mAngle));
}

void UISteeringWheel::Reset()
{
    mAngle = 0.0f;
    mSteerWheelReleased = true;
    Redraw();
    IOManager::Instance().SetSteer(0.0f);
}

} // namespace vel
