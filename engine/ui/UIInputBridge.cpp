/*
 * Polls Input once per call and queues what it finds on the interface system: touches first, then
 * a hover, typed text and key presses. The last mouse position is kept between calls, so that a
 * resting mouse does not queue a hover every time.
 */
#include "engine/ui/UIInputBridge.h"

#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace vel
{

namespace
{

struct KeyMap
{
    EKeyCode mKey;
    EUIKey mUIKey;
};

constexpr KeyMap KEYS[] = {
    {EKeyCode::eBackspace, EUIKey::eBackspace}, {EKeyCode::eDelete, EUIKey::eDelete},
    {EKeyCode::eReturn, EUIKey::eReturn},       {EKeyCode::eEscape, EUIKey::eEscape},
    {EKeyCode::eLeftArrow, EUIKey::eLeft},      {EKeyCode::eRightArrow, EUIKey::eRight}};

} // namespace

void UIInputBridge::Pump(UISystem& aSystem)
{

    const Vector2 mouse = Input::MousePosition();
    // The release frame still counts as held, so the ending touch is marked as the mouse's and no
    // hover is queued beside it.
    const bool mouseHeld = Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    for (const Touch& touch : Input::Touches())
    {
        EUITouchPhase phase;
        switch (touch.phase)
        {
        case ETouchPhase::eBegan:
            phase = EUITouchPhase::eBegan;
            break;
        case ETouchPhase::eMoved:
            phase = EUITouchPhase::eMoved;
            break;
        case ETouchPhase::eEnded:
            phase = EUITouchPhase::eEnded;
            break;
        case ETouchPhase::eCanceled:
            phase = EUITouchPhase::eCancelled;
            break;
        // A finger that has not moved brings nothing new, so nothing is queued for it.
        case ETouchPhase::eStationary:
        default:
            continue;
        }
        const bool isMouse = mouseHeld && touch.position == mouse;
        aSystem.QueueTouch({touch.fingerId, touch.position, phase, isMouse});
    }
    // A mouse moving with no button held hovers.
    if (!mouseHeld && (!mHasMouse || mouse != mLastMouse))
        aSystem.QueueTouch({-1, mouse, EUITouchPhase::eHover, true});
    // Updated while a button is held too, so after a drag a hover waits for the next movement.
    // After Reset the first call without a button queues one even for a mouse at rest.
    mLastMouse = mouse;
    mHasMouse = true;

    if (!Input::InputString().empty())
        aSystem.QueueText(Input::InputString());
    for (const KeyMap& key : KEYS)
    {
        if (Input::GetKeyDown(key.mKey))
            aSystem.QueueKey(key.mUIKey);
    }
}

} // namespace vel
