#pragma once

#include "engine/core/Ref.h"
#include "game/frontend/menu/IMenuManager.h"

namespace vel
{

class MenuManager;
class UIButton;

// The menu's Next button: whether it may be pressed, the move that replaces its own while one
// is set, and which face it shows (next or race, race coin or not).
class MenuNextButton
{
public:
    using Action = IMenuManager::Action;

    explicit MenuNextButton(MenuManager& aView) : mView(aView) {}

    // The button component under the scene's Next widget, found once the view runs.
    void FindButton();
    void SetState(bool aEnabled, Action aOverrideFunction);
    // Enabled, with no override.
    void Enable() { SetState(true, {}); }
    // Enabled or not; the override stays.
    void SetEnabled(bool aEnabled);
    const Action& OverrideFunction() const { return mOverrideFunction; }
    void SetLabelState(bool aRace, bool aShowCreditsIcon);

private:
    MenuManager& mView;
    Ref<UIButton> mButton;
    Action mOverrideFunction;
};

} // namespace vel
