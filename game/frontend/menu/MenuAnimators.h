/*
 * Defines the struct nested in MenuManager that owns the view's panel animators. Code that
 * creates, uses or destroys the struct needs this header, because the definition is kept apart
 * from the menu view's own header. Each slot is a unique_ptr, so it is null until filled, the
 * animators die with the struct, and the struct can be moved but not copied.
 */
#pragma once

#include "game/frontend/menu/MenuManager.h"
#include "game/shell/FadeAnimatedEnable.h"
#include "game/shell/PositionAnimatedEnable.h"

#include <memory>

namespace vel
{

// The view's slide animators, one per panel, built once when the view first runs.
struct MenuManager::Animators
{
    // A slot that has not been filled must not be dereferenced; the struct itself builds nothing.
    std::unique_ptr<PositionAnimatedEnable> mModeSelection;
    std::unique_ptr<PositionAnimatedEnable> mTrackSelection;
    std::unique_ptr<PositionAnimatedEnable> mCarrierSelectionMenu;
    std::unique_ptr<PositionAnimatedEnable> mScenerioOptions;
    std::unique_ptr<PositionAnimatedEnable> mMultiplayerSearching;
    // The bar and its buttons have separate animators, so the two can slide at different times.
    std::unique_ptr<PositionAnimatedEnable> mMainDownMenu;
    std::unique_ptr<PositionAnimatedEnable> mMainDownMenuButtons;
    std::unique_ptr<PositionAnimatedEnable> mMainRightMenu;
    std::unique_ptr<PositionAnimatedEnable> mRateUsButton;
    std::unique_ptr<PositionAnimatedEnable> mNextButton;
    std::unique_ptr<PositionAnimatedEnable> mBackButton;
    // The garage is split over several slots, so its parts can be moved independently; showing or
    // hiding the whole garage means driving each one concerned.
    std::unique_ptr<PositionAnimatedEnable> mGarageDownMenu;
    std::unique_ptr<PositionAnimatedEnable> mGarageUpMenu;
    std::unique_ptr<PositionAnimatedEnable> mGarageLeftMenu;
    std::unique_ptr<PositionAnimatedEnable> mGaragePerformanceRating;
    std::unique_ptr<PositionAnimatedEnable> mGarageTuningMainMenu;
    std::unique_ptr<PositionAnimatedEnable> mGarageUnlockMenu;
    std::unique_ptr<PositionAnimatedEnable> mGarageChangeCarButtons;
    std::unique_ptr<PositionAnimatedEnable> mLeftMenuBackGround;
    std::unique_ptr<PositionAnimatedEnable> mScenarioLabel;
    std::unique_ptr<PositionAnimatedEnable> mScenarioLine;
    std::unique_ptr<PositionAnimatedEnable> mModeLabel;
    std::unique_ptr<PositionAnimatedEnable> mTrackLabel;
    std::unique_ptr<PositionAnimatedEnable> mLevelLabel;
    std::unique_ptr<PositionAnimatedEnable> mOptionsLabel;
    std::unique_ptr<PositionAnimatedEnable> mSelectedScenarioModeWidget;
    std::unique_ptr<PositionAnimatedEnable> mScenarioSelectionInfo;
    std::unique_ptr<PositionAnimatedEnable> mSettingsMenu;
    std::unique_ptr<PositionAnimatedEnable> mGameServicesMenu;
    std::unique_ptr<PositionAnimatedEnable> mStatsMenu;
    std::unique_ptr<PositionAnimatedEnable> mNotEnoughCashMenu;
    std::unique_ptr<PositionAnimatedEnable> mGiftsMenu;
    // The one slot that fades instead of sliding, so it has a different type and cannot be handled
    // in a loop over position animators. Members are destroyed in reverse order, so this one goes
    // first.
    std::unique_ptr<FadeAnimatedEnable> mFilterSprite;
};

} // namespace vel
