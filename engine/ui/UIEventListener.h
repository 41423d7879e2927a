#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/IUIEventHandlerInterface.h"

namespace vel
{

class GameObject;

// Touch notifications of any widget's object as events, for code that listens without
// writing a component: UIEventListener::Get(object)->OnClick.Add(...).
class UIEventListener : public Behaviour, public IUIEventHandlerInterface
{
public:
    // The object's listener, added (and its widget made a touch target) on first use.
    static UIEventListener* Get(GameObject* aObject);

    Event<> OnClick;
    Event<bool> OnPress;
    Event<bool> OnHover;
    Event<bool> OnSelect;
    Event<const Vector2&> OnDrag; // screen pixels since the last report
    Event<> OnDragStart;
    Event<> OnDragEnd;

    void OnUIClick() override { OnClick.Invoke(); }
    void OnUIPress(bool aPressed) override { OnPress.Invoke(aPressed); }
    void OnUIHover(bool aOver) override { OnHover.Invoke(aOver); }
    void OnUISelect(bool aSelected) override { OnSelect.Invoke(aSelected); }
    void OnUIDrag(const Vector2& aPixelDelta) override { OnDrag.Invoke(aPixelDelta); }
    void OnUIDragStart() override { OnDragStart.Invoke(); }
    void OnUIDragEnd() override { OnDragEnd.Invoke(); }
};

} // namespace vel
