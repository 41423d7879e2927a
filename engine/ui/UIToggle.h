#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IUIEventHandlerInterface.h"

namespace vel
{

class UIWidget;

// An on/off control; toggles sharing a group number above 0 are exclusive: turning one on turns
// the others off. Its checkmark widget shows while on.
class UIToggle : public Behaviour, public IUIEventHandlerInterface
{
public:
    static UIToggle* Current();
    // The toggle that is on in a group, or null.
    static UIToggle* GetActiveToggle(int aGroup);

    Event<bool> OnChange;

    bool Value() const { return mValue; }
    // Changes the state; raises OnChange when it changed and aNotify is set.
    void SetValue(bool aValue, bool aNotify = true);
    int Group() const { return mGroup; }
    void SetGroup(int aGroup) { mGroup = aGroup; }
    // In a group, whether clicking the one that is on may turn it off.
    bool OptionCanBeNone() const { return mOptionCanBeNone; }
    void SetOptionCanBeNone(bool aCan) { mOptionCanBeNone = aCan; }
    UIWidget* ActiveSprite() const { return mActiveSprite.Get(); }
    void SetActiveSprite(UIWidget* aWidget);

    void OnUIClick() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();

    bool mValue = false;
    int mGroup = 0;
    bool mOptionCanBeNone = false;
    Ref<UIWidget> mActiveSprite;
};

} // namespace vel
