/*
 * Slides the menu's panels in and out and fades the backdrops behind them. Build works out a
 * hiding offset for a panel from its resting place, makes an animator for it and hides what the
 * main menu does not use. The Show and Hide methods dereference those animators, so Build has to
 * run first. Slide reports completion even for a missing panel, which lets callers chain moves
 * without checking the scene. Where several panels move together, one of them carries the caller's
 * callback, so it runs once.
 */
#include "game/frontend/menu/MenuPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "game/frontend/menu/MenuDialogs.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuNavigation.h"
#include "game/frontend/menu/MenuNextButton.h"
#include "game/frontend/menu/MenuScenarioSelection.h"
#include "game/frontend/menu/MenuTrackLocks.h"
#include "game/frontend/menu/NotEnoughCashMenu.h"
#include "game/shell/animation/FadeAnimatedEnable.h"
#include "game/shell/animation/PositionAnimatedEnable.h"
#include "game/shell/animation/TweenedFadeTransition.h"
#include "game/shell/controls/ToggleAnimation.h"
#include "game/shell/controls/ToggleOnOff.h"
#include "game/shell/dialogs/UILoadingScene.h"
#include "game/shell/utils/UIRootUtils.h"

#include <cmath>

namespace vel
{
namespace
{
using Anim = std::unique_ptr<PositionAnimatedEnable>;

// The side a panel leaves by and how the distance is measured. eUp, eRight and eLeft take the
// absolute coordinate and so measure to the nearer edge, eDown, eUpOverlay and eLeftCaption use
// the signed one, and eFixed ignores place and size.
enum class EOffsetForm
{
    eDown,
    eUp,
    eUpOverlay,
    eRight,
    eLeft,
    eLeftCaption,
    eFixed
};

// Where a panel hides, from the root's extents and the panel's place and size.
Vector3 HideOffset(const UIWidget& aWidget, bool aRootPosition, EOffsetForm aForm)
{
    // The extents have to be calculated beforehand; Build does so before it makes the first
    // animator.
    const float width = UIRootUtils::Width();
    const float height = UIRootUtils::Height();
    const Transform* transform = aWidget.GetTransform();
    // Root coordinates are needed where a panel's parent is not at the root's centre, because the
    // edges below are measured from that centre.
    const Vector3 p =
        aRootPosition ? UIRootUtils::RootCoordinates(transform->Position()) : transform->LocalPosition();
    // Integer division drops half a unit for odd sizes: a width of 101 gives 50. The margin of 20
    // in the offsets covers it.
    const float halfW = static_cast<float>(aWidget.Width() / 2);
    const float halfH = static_cast<float>(aWidget.Height() / 2);
    switch (aForm)
    {
    case EOffsetForm::eDown:
        // Example: with height 640, y -200 and halfH 50 the offset is -20 - (-200 + 320 + 50) =
        // -190. The panel's top edge moves from -150 to -340, 20 below the bottom of the screen at
        // -320.
        return {0.0f, -20.0f - (p.y + height / 2.0f + halfH), 0.0f};
    case EOffsetForm::eUp:
        // Example: with height 640, y 270 and halfH 30 the offset is 320 - 270 + 30 + 20 = 100.
        // The lower edge moves from 240 to 340, 20 above the top at 320. This relies on the panel
        // resting in the upper half.
        return {0.0f, height / 2.0f - std::abs(p.y) + halfH + 20.0f, 0.0f};
    case EOffsetForm::eUpOverlay:
        // Example: a centred panel with halfH 200 on a height of 640 moves up by 0 + 320 + 200 +
        // 20 = 540, which takes its lower edge from -200 to 340, 20 above the top.
        return {0.0f, p.y + height / 2.0f + halfH + 20.0f, 0.0f};
    case EOffsetForm::eRight:
        // Example: with width 960, x 400 and halfW 60 the offset is 480 - 400 + 60 + 20 = 160. The
        // left edge moves from 340 to 500, past the right side at 480. eLeft is the mirror image.
        return {width / 2.0f - std::abs(p.x) + halfW + 20.0f, 0.0f, 0.0f};
    case EOffsetForm::eLeft:
        return {-(width / 2.0f - std::abs(p.x) + halfW + 20.0f), 0.0f, 0.0f};
    case EOffsetForm::eLeftCaption:
        // The signed x keeps this right in either half of the screen. With width 960, x -380 and
        // halfW 90 the offset is -20 - (-380 + 480 + 90) = -210, and the right edge moves from
        // -290 to -500.
        return {-20.0f - (p.x + width / 2.0f + halfW), 0.0f, 0.0f};
    case EOffsetForm::eFixed:
        break;
    }
    return {200.0f, 0.0f, 0.0f};
}

Anim Make(const Ref<UIWidget>& aWidget, bool aRootPosition, EOffsetForm aForm)
{
    // A widget missing from the scene gives a null animator, which the helpers below accept.
    UIWidget* widget = aWidget.Get();
    if (!widget)
        return nullptr;
    return std::make_unique<PositionAnimatedEnable>(widget, HideOffset(*widget, aRootPosition, aForm));
}

// The values go to the animators unchanged. Panels leave with EASE_IN and arrive with EASE_OUT
// unless a caller picks another type through Slide.
constexpr int EASE_IN = -1;
constexpr int EASE_OUT = 1;
constexpr int EASE_IN_OUT = 0;

// Slides one panel; a missing panel completes at once so a move never stalls on it.
void Slide(const Anim& aAnim, bool aShow, float aDuration, float aDelay, std::function<void()> aOnComplete,
           int aType)
{
    // Covers both a widget that was missing when the animators were made and one destroyed since.
    if (!aAnim || !aAnim->Rect.Get())
    {
        if (aOnComplete)
            aOnComplete();
        return;
    }
    if (aShow)
        aAnim->Show(aDuration, aDelay, std::move(aOnComplete), {}, aType, true);
    else
        aAnim->Hide(aDuration, aDelay, std::move(aOnComplete), {}, aType, true);
}

void In(const Anim& aAnim, float aDuration, float aDelay, std::function<void()> aOnComplete = {})
{
    Slide(aAnim, true, aDuration, aDelay, std::move(aOnComplete), EASE_OUT);
}

void Out(const Anim& aAnim, float aDuration, float aDelay, std::function<void()> aOnComplete = {})
{
    Slide(aAnim, false, aDuration, aDelay, std::move(aOnComplete), EASE_IN);
}
} // namespace

// One slide animator per panel; the backdrop fades.
struct MenuPanels::Animators
{
    // An entry is null when the scene lacks its widget, so it has to go through Slide or be tested
    // before use.
    std::unique_ptr<PositionAnimatedEnable> mModeSelection;
    std::unique_ptr<PositionAnimatedEnable> mTrackSelection;
    std::unique_ptr<PositionAnimatedEnable> mCarrierSelectionMenu;
    std::unique_ptr<PositionAnimatedEnable> mScenerioOptions;
    std::unique_ptr<PositionAnimatedEnable> mMultiplayerSearching;
    std::unique_ptr<PositionAnimatedEnable> mMainDownMenu;
    std::unique_ptr<PositionAnimatedEnable> mMainDownMenuButtons;
    std::unique_ptr<PositionAnimatedEnable> mMainRightMenu;
    std::unique_ptr<PositionAnimatedEnable> mRateUsButton;
    std::unique_ptr<PositionAnimatedEnable> mNextButton;
    std::unique_ptr<PositionAnimatedEnable> mBackButton;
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
    std::unique_ptr<FadeAnimatedEnable> mFilterSprite;
};

MenuPanels::MenuPanels(MenuManager& aView) : mView(aView) {}

// Defined here, where Animators is a complete type, because the owning pointer has to be able to
// delete it.
MenuPanels::~MenuPanels() = default;

void MenuPanels::Build()
{
    // A second run would take the hidden positions for resting places and compute wrong offsets
    // from them.
    if (mAnimators)
        return;
    // Called while the captions are still where the scene put them; the hides at the end of this
    // method move them away.
    mView.mSelection->KeepRestPositions();
    // Must come before the first Make, since HideOffset reads the width and height.
    UIRootUtils::Calculate();
    mAnimators = std::make_unique<Animators>();
    Animators& a = *mAnimators;
    using F = EOffsetForm;
    // The first six panels are measured by their local position, the ones after them in root
    // coordinates.
    a.mModeSelection = Make(mView.ModeSelectionMenu, false, F::eDown);
    a.mTrackSelection = Make(mView.TrackSelectionMenu, false, F::eDown);
    a.mCarrierSelectionMenu = Make(mView.CarrierSelectionMenu, false, F::eDown);
    a.mScenerioOptions = Make(mView.ScenerioOptionsMenu, false, F::eDown);
    a.mMultiplayerSearching = Make(mView.MultiplayerSearchingMenu, false, F::eDown);
    a.mMainDownMenu = Make(mView.MainDownMenu, false, F::eDown);
    a.mMainDownMenuButtons = Make(mView.MainDownMenuButtons, true, F::eDown);
    a.mMainRightMenu = Make(mView.MainRightMenu, true, F::eRight);
    a.mRateUsButton = Make(mView.RateUsButton, true, F::eRight);
    a.mNextButton = Make(mView.NextButton, true, F::eDown);
    a.mBackButton = Make(mView.BackButton, true, F::eDown);
    a.mGarageDownMenu = Make(mView.GarageDownMenu, true, F::eDown);
    a.mGarageUpMenu = Make(mView.GarageUpMenu, true, F::eUp);
    a.mGarageLeftMenu = Make(mView.GarageLeftMenu, true, F::eLeft);
    a.mGaragePerformanceRating = Make(mView.GaragePerformanceRating, true, F::eLeft);
    a.mGarageTuningMainMenu = Make(mView.GarageTuningMainMenu, true, F::eRight);
    a.mGarageUnlockMenu = Make(mView.GarageUnlockMenu, true, F::eRight);
    a.mGarageChangeCarButtons = Make(mView.GarageChangeCarButtons, true, F::eDown);
    a.mLeftMenuBackGround = Make(mView.LeftMenuBackGround, true, F::eLeftCaption);
    a.mScenarioLabel = Make(mView.ScenarioLabel, true, F::eLeftCaption);
    a.mScenarioLine = Make(mView.ScenarioLine, true, F::eLeftCaption);
    a.mModeLabel = Make(mView.ModeLabel, true, F::eLeftCaption);
    a.mTrackLabel = Make(mView.TrackLabel, true, F::eLeftCaption);
    a.mLevelLabel = Make(mView.LevelLabel, true, F::eLeftCaption);
    a.mOptionsLabel = Make(mView.OptionsLabel, true, F::eLeftCaption);
    a.mSelectedScenarioModeWidget = Make(mView.SelectedScenarioModeWidget, true, F::eLeftCaption);
    // The strip is moved about by the selection code as well, and its hiding distance is a fixed
    // 200 to the right, whatever its size.
    a.mScenarioSelectionInfo = Make(mView.ScenarioSelectionInfo, true, F::eFixed);
    a.mSettingsMenu = Make(mView.SettingsMenu, true, F::eUpOverlay);
    a.mGameServicesMenu = Make(mView.GameServicesMenu, true, F::eUpOverlay);
    a.mStatsMenu = Make(mView.StatsMenu, true, F::eUpOverlay);
    a.mNotEnoughCashMenu = Make(mView.NotEnoughCashMenu, true, F::eUpOverlay);
    a.mGiftsMenu = Make(mView.GiftsMenu, true, F::eUpOverlay);
    if (UIWidget* filter = mView.FilterSprite.Get())
        a.mFilterSprite = std::make_unique<FadeAnimatedEnable>(filter, 0.0f);

    // Zero times put the button straight into the place that fits the current setting.
    if (mView.mDialogs->RateUsEnabled())
        In(a.mRateUsButton, 0.0f, 0.0f);
    else
        Out(a.mRateUsButton, 0.0f, 0.0f);

    // What does not belong to the main menu starts hidden. The down menu, its buttons, the right
    // menu and Next are left where they are, as the first screen needs them.
    HideScanerioSelectionMenu(0.0f, 0.0f);
    HideLeftMenuBackGround(0.0f, 0.0f);
    HideTrackSelectionMenu(0.0f, 0.0f);
    HideCarrierLevelSelectionMenu(0.0f, 0.0f);
    HideModeSelectionMenu(0.0f, 0.0f);
    HideScenerioOptionsMenu(0.0f, 0.0f);
    HideMultiplayerSearchingMenu(0.0f, 0.0f);
    HideBackButton(0.0f, 0.0f);
    HideGarageMenu(0.0f, 0.0f);
    HideSettingsMenu(0.0f, 0.0f);
    HideGameServicesMenu(0.0f, 0.0f);
    HideStatsMenu(0.0f, 0.0f);
    HideNotEnoughCashMenu(0.0f, 0.0f);
    HideGiftsMenu(0.0f, 0.0f);
}

// Generates a Show and Hide pair for a panel that moves alone. The callback goes on to the slide,
// so it also runs when the panel is missing, but mAnimators itself is not tested.
#define MENU_PANEL_MOVES(NAME, MEMBER)                                                                       \
    void MenuPanels::Show##NAME(float aDuration, float aDelay, Action aOnComplete)                           \
    {                                                                                                        \
        In(mAnimators->MEMBER, aDuration, aDelay, std::move(aOnComplete));                                   \
    }                                                                                                        \
    void MenuPanels::Hide##NAME(float aDuration, float aDelay, Action aOnComplete)                           \
    {                                                                                                        \
        Out(mAnimators->MEMBER, aDuration, aDelay, std::move(aOnComplete));                                  \
    }

MENU_PANEL_MOVES(ModeSelectionMenu, mModeSelection)
MENU_PANEL_MOVES(CarrierLevelSelectionMenu, mCarrierSelectionMenu)
MENU_PANEL_MOVES(MultiplayerSearchingMenu, mMultiplayerSearching)
MENU_PANEL_MOVES(MainDownMenu, mMainDownMenu)
MENU_PANEL_MOVES(MainDownMenuButtons, mMainDownMenuButtons)
MENU_PANEL_MOVES(NextButton, mNextButton)
MENU_PANEL_MOVES(BackButton, mBackButton)
MENU_PANEL_MOVES(LeftMenuBackGround, mLeftMenuBackGround)
#undef MENU_PANEL_MOVES

void MenuPanels::ShowTrackSelectionMenu(float aDuration, float aDelay, Action aOnComplete)
{
    In(mAnimators->mTrackSelection, aDuration, aDelay, std::move(aOnComplete));
    // The badges are refreshed on each showing, so locks that changed since the last visit are
    // picked up while the panel slides in.
    mView.mTrackLocks->RefreshTrackBadges();
}

void MenuPanels::HideTrackSelectionMenu(float aDuration, float aDelay, Action aOnComplete)
{
    Out(mAnimators->mTrackSelection, aDuration, aDelay, std::move(aOnComplete));
}

void MenuPanels::ShowScenerioOptionsMenu(float aDuration, float aDelay, Action aOnComplete)
{
    In(mAnimators->mScenerioOptions, aDuration, aDelay, std::move(aOnComplete));
    mView.mTrackLocks->RefreshTimeOfDayBadges();
}

void MenuPanels::HideScenerioOptionsMenu(float aDuration, float aDelay, Action aOnComplete)
{
    Out(mAnimators->mScenerioOptions, aDuration, aDelay, std::move(aOnComplete));
}

void MenuPanels::ShowRightMenu(float aDuration, float aDelay, Action aOnComplete)
{
    // The button comes in only while rating is enabled, whereas HideRightMenu sends it out without
    // asking. The callback belongs to the right menu's slide in both directions.
    if (mView.mDialogs->RateUsEnabled())
        ShowRateUsButton(aDuration, aDelay);
    In(mAnimators->mMainRightMenu, aDuration, aDelay, std::move(aOnComplete));
}

void MenuPanels::HideRightMenu(float aDuration, float aDelay, Action aOnComplete)
{
    HideRateUsButton(aDuration, aDelay);
    Out(mAnimators->mMainRightMenu, aDuration, aDelay, std::move(aOnComplete));
}

void MenuPanels::ShowRateUsButton(float aDuration, float aDelay)
{
    In(mAnimators->mRateUsButton, aDuration, aDelay);
}

void MenuPanels::HideRateUsButton(float aDuration, float aDelay)
{
    Out(mAnimators->mRateUsButton, aDuration, aDelay);
}

void MenuPanels::ShowScanarioSelectionMenu(float aDuration, float aDelay, Action aOnComplete)
{
    Animators& a = *mAnimators;
    // The marker goes back to the mode caption before it slides in, so the screen opens on its
    // first step even if the marker was left on a later one.
    if (UIWidget* marker = mView.SelectedScenarioModeWidget.Get())
        if (UIWidget* mode = mView.ModeLabel.Get())
            marker->GetTransform()->SetLocalPosition(mode->GetTransform()->LocalPosition());
    In(a.mScenarioLabel, aDuration, aDelay);
    In(a.mScenarioLine, aDuration, aDelay);
    In(a.mModeLabel, aDuration, aDelay);
    In(a.mSelectedScenarioModeWidget, aDuration, aDelay);
    // Career mode has the captions mode and level, other modes have mode, track and options. The
    // last caption of either set carries the callback; the slides share their times, so one is
    // enough.
    if (mView.mSelection->ShownMode() == MenuManager::CARRIER_MODE)
    {
        In(a.mLevelLabel, aDuration, aDelay, std::move(aOnComplete));
        return;
    }
    In(a.mTrackLabel, aDuration, aDelay);
    In(a.mOptionsLabel, aDuration, aDelay, std::move(aOnComplete));
}

void MenuPanels::HideScanerioSelectionMenu(float aDuration, float aDelay, Action aOnComplete)
{
    Animators& a = *mAnimators;
    // Both sets of captions are sent out, so it does not matter which mode was shown or whether it
    // changed since.
    for (const Anim* caption :
         {&a.mScenarioLabel, &a.mScenarioLine, &a.mModeLabel, &a.mTrackLabel, &a.mLevelLabel,
          &a.mOptionsLabel, &a.mSelectedScenarioModeWidget, &a.mScenarioSelectionInfo})
        Out(*caption, aDuration, aDelay);
    UIWidget* background = mView.ScenarioSelectionBackGround.Get();
    if (background)
        background->SetAlpha(1.0f);
    // Held as a Ref and looked up again in the callback, because the widget may be gone when the
    // fade ends.
    Ref<UIWidget> strip = mView.ScenarioSelectionInfo;
    // The fade carries the callback, and its duration matches the captions' slides. The strip's
    // object is switched off before the caller's callback runs, so a callback that shows the strip
    // again is not undone here.
    TweenedFadeTransition(background, 1.0f, 0.0f, aDuration, aDelay,
                          mView.Guard(
                              [strip, done = std::move(aOnComplete)]
                              {
                                  if (UIWidget* live = strip.Get())
                                      live->GetGameObject()->SetActive(false);
                                  if (done)
                                      done();
                              }));
}

void MenuPanels::FadeScenarioBackgroundIn(float aDuration, float aDelay)
{
    if (UIWidget* background = mView.ScenarioSelectionBackGround.Get())
    {
        // Set at once because the fade may start after a delay; until then the background would
        // stand at its old alpha and then jump to 0.
        background->SetAlpha(0.0f);
        TweenedFadeTransition(background, 0.0f, 1.0f, aDuration, aDelay, {});
    }
}

// Like the pair above, with the shared backdrop fading over the same time. The callback follows
// the panel and not the fade, so it still runs when the scene has no backdrop.
#define MENU_OVERLAY_MOVES(NAME, MEMBER, SHOW_TYPE)                                                          \
    void MenuPanels::Show##NAME(float aDuration, float aDelay, Action aOnComplete)                           \
    {                                                                                                        \
        if (mAnimators->mFilterSprite)                                                                       \
            mAnimators->mFilterSprite->Show(aDuration, aDelay);                                              \
        Slide(mAnimators->MEMBER, true, aDuration, aDelay, std::move(aOnComplete), SHOW_TYPE);               \
    }                                                                                                        \
    void MenuPanels::Hide##NAME(float aDuration, float aDelay, Action aOnComplete)                           \
    {                                                                                                        \
        if (mAnimators->mFilterSprite)                                                                       \
            mAnimators->mFilterSprite->Hide(aDuration, aDelay);                                              \
        Out(mAnimators->MEMBER, aDuration, aDelay, std::move(aOnComplete));                                  \
    }

// The game services panel is the one that arrives with EASE_IN; the other four use EASE_OUT.
MENU_OVERLAY_MOVES(SettingsMenu, mSettingsMenu, EASE_OUT)
MENU_OVERLAY_MOVES(GameServicesMenu, mGameServicesMenu, EASE_IN)
MENU_OVERLAY_MOVES(StatsMenu, mStatsMenu, EASE_OUT)
MENU_OVERLAY_MOVES(NotEnoughCashMenu, mNotEnoughCashMenu, EASE_OUT)
MENU_OVERLAY_MOVES(GiftsMenu, mGiftsMenu, EASE_OUT)
#undef MENU_OVERLAY_MOVES

void MenuPanels::ShowGarageMenu(float aDuration, float aDelay, Action aOnComplete)
{
    Animators& a = *mAnimators;
    // Raised before the first slide, and lowered at the end of HideGarageMenu, so the flag covers
    // the moves as well.
    mGarageEnabled = true;
    // The right side holds either the tuning menu or the unlock menu. The unwanted one is put away
    // with zero time, and the wanted one starts without aDelay, ahead of the others when a delay
    // is given.
    if (mOwnedVehicleLoaded)
    {
        Out(a.mGarageUnlockMenu, 0.0f, 0.0f);
        Slide(a.mGarageTuningMainMenu, true, aDuration, 0.0f, {}, EASE_IN_OUT);
    }
    else
    {
        Out(a.mGarageTuningMainMenu, 0.0f, 0.0f);
        Slide(a.mGarageUnlockMenu, true, aDuration, 0.0f, {}, EASE_IN_OUT);
    }
    // Next can be used with an owned vehicle only. The current override is passed back in, so a
    // change of the enabled state does not lose it.
    mView.SetNextButtonState(mOwnedVehicleLoaded, mView.mNextButton->OverrideFunction());
    In(a.mGarageLeftMenu, aDuration, aDelay);
    In(a.mGaragePerformanceRating, aDuration, aDelay);
    In(a.mGarageUpMenu, aDuration, aDelay);
    // The car buttons follow the down panel and carry the callback, so the whole move takes twice
    // aDuration plus twice aDelay. With D and 0 it ends at 2D. The lambda is mutable because it
    // moves the callback out of its capture.
    In(a.mGarageDownMenu, aDuration, aDelay,
       mView.Guard([this, aDuration, aDelay, done = std::move(aOnComplete)]() mutable
                   { In(mAnimators->mGarageChangeCarButtons, aDuration, aDelay, std::move(done)); }));
}

void MenuPanels::HideGarageMenu(float aDuration, float aDelay, Action aOnComplete)
{
    // The reverse order of showing: the car buttons leave first in half the time, then the rest
    // together. With a duration of D and no delay the callback runs at D/2 + D = 1.5D; a delay
    // counts twice.
    Out(mAnimators->mGarageChangeCarButtons, aDuration / 2.0f, aDelay,
        mView.Guard(
            [this, aDuration, aDelay, done = std::move(aOnComplete)]() mutable
            {
                Animators& a = *mAnimators;
                Out(a.mGarageDownMenu, aDuration, aDelay);
                Out(a.mGarageLeftMenu, aDuration, aDelay);
                // Both right-hand menus are sent out without asking which one is up.
                Out(a.mGarageTuningMainMenu, aDuration, aDelay);
                Out(a.mGarageUnlockMenu, aDuration, aDelay);
                Slide(a.mGaragePerformanceRating, false, aDuration, aDelay, {}, EASE_IN_OUT);
                Out(a.mGarageUpMenu, aDuration, aDelay,
                    mView.Guard(
                        [this, done = std::move(done)]
                        {
                            // Lowered before the caller's callback, so code run from there already
                            // finds the garage closed.
                            mGarageEnabled = false;
                            if (done)
                                done();
                        }));
            }));
}

void MenuPanels::SetLoadedVehicle(bool aOwned, Action aOnHide)
{
    // Kept even when the garage is not open, because ShowGarageMenu later chooses its right-hand
    // menu by it.
    mOwnedVehicleLoaded = aOwned;
    if (mView.mNavigation->State() == EMenuState::eGarage && mAnimators)
    {
        Animators& a = *mAnimators;
        const Anim& leaving = aOwned ? a.mGarageUnlockMenu : a.mGarageTuningMainMenu;
        const Anim& coming = aOwned ? a.mGarageTuningMainMenu : a.mGarageUnlockMenu;
        // The capture of coming refers to a member of the heap-held animators, which Build makes
        // once and does not replace, so it is still valid when the slide ends.
        Slide(leaving, false, MenuManager::Config::MenuTranstitionTime, 0.0f,
              mView.Guard(
                  [this, &coming, onHide = std::move(aOnHide)]
                  {
                      // Runs between the two slides, when the old menu has left and the new one
                      // has not started, so what the callback changes is not seen half done.
                      if (onHide)
                          onHide();
                      Slide(coming, true, MenuManager::Config::MenuTranstitionTime, 0.0f, {}, EASE_IN_OUT);
                  }),
              EASE_IN_OUT);
    }
    else if (aOnHide)
        aOnHide();
}

void MenuPanels::ShowScenarioStrip(float aDuration, float aDelay)
{
    if (mAnimators->mScenarioSelectionInfo)
        mAnimators->mScenarioSelectionInfo->Show(aDuration, aDelay, {}, {}, EASE_OUT, true);
}

void MenuPanels::SlideCaption(ECaption aCaption, bool aShow, float aDuration, float aDelay)
{
    Animators& a = *mAnimators;
    // A value other than eTrack and eLevel selects the options caption.
    const Anim& caption = aCaption == ECaption::eTrack   ? a.mTrackLabel
                          : aCaption == ECaption::eLevel ? a.mLevelLabel
                                                         : a.mOptionsLabel;
    if (!caption)
        return;
    if (aShow)
        caption->Show(aDuration, aDelay, {}, {}, EASE_OUT, true);
    else
        caption->Hide(aDuration, aDelay, {}, {}, EASE_IN, true);
}

void MenuPanels::SetChangeCarButtons(bool aPrevEnabled, bool aNextEnabled)
{
    // The two buttons are set independently, and one missing from the scene is skipped.
    if (UIButton* previous = mView.GarageChangePrevButton.Get())
        previous->SetIsEnabled(aPrevEnabled);
    if (UIButton* next = mView.GarageChangeNextButton.Get())
        next->SetIsEnabled(aNextEnabled);
}

} // namespace vel
