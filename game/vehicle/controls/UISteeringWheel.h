#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IUIEventHandlerInterface.h"

namespace vel
{

class UISprite;
class UIWidget;

// The on-screen steering wheel of the wheel controller modes: the player turns its picture
// with a finger, it writes the input manager's steering every frame and springs back to the
// centre when let go. It sits on its touch area's object.
class UISteeringWheel : public Behaviour, public IUIEventHandlerInterface
{
public:
    // Set by the scene.
    float MaxAngle = 90.0f;
    Ref<UISprite> SteeeringWheel;
    // The touch area; its local origin is the wheel's centre.
    Ref<UIWidget> ColliderWidget;

    void OnEnable() override;
    void Update() override;
    void OnUIPress(bool aPressed) override { mSteerWheelReleased = !aPressed; }
    void OnUIDrag(const Vector2& aPixelDelta) override;

    // Centres the wheel and writes a straight steer.
    void Reset();
    float Angle() const { return mAngle; }
    bool Released() const { return mSteerWheelReleased; }

private:
    void Redraw();

    float mAngle = 0.0f;
    bool mSteerWheelReleased = true;
    float mSensitivity = 0.5f;
    bool mEnabledOnce = false;
};

} // namespace vel
