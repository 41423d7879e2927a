/*
 * Re-raises a widget's drag as a gesture-package drag, with the position as a screen fraction and
 * the movement left in pixels.
 */
#include "game/race/UIDragDetector.h"

#include "engine/input/Gestures.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UISystem.h"

namespace vel
{

void UIDragDetector::OnDrag(const Vector2& aDelta)
{
    const UISystem& ui = UISystem::Instance();
    const Vector2& at = ui.LastTouchPosition();
    const float width = static_cast<float>(ui.ScreenWidth());
    const float height = static_cast<float>(ui.ScreenHeight());
    Gesture drag;
    drag.mType = EGestureType::eDrag;
    // On a 1920-pixel-wide screen, x = 480 gives 0.25; a zero screen size gives 0 instead of a
    // division by zero.
    drag.mX = width > 0.0f ? Mathf::Clamp01(at.x / width) : 0.0f;
    drag.mY = height > 0.0f ? Mathf::Clamp01(at.y / height) : 0.0f;
    drag.mDeltaX = aDelta.x;
    drag.mDeltaY = aDelta.y;
    drag.mFingerCount = 1;
    drag.mFingerIndex = 0;
    drag.mIsMouse = false;
    Gestures::Instance().Raise(drag);
}

} // namespace vel
