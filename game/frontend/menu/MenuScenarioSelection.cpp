/*
 * Turns presses on the mode, track and option screens into new summary sprites and timed slides. A
 * mode or track press counts only in its own menu state; it switches to eMenuTranstiton, waits out
 * its delay, writes the key, hides the old menu and shows the next, whose completion sets the new
 * state. The summary sprites' names are the stored choice, and later steps read mode and track
 * back from them. KeepRestPositions has to run before the strip or the marker moves, because their
 * targets build on the positions it stores.
 */
#include "game/frontend/menu/MenuScenarioSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuNavigation.h"
#include "game/frontend/menu/MenuNextButton.h"
#include "game/frontend/menu/MenuPanels.h"
#include "game/frontend/menu/MenuTrackLocks.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/shell/animation/TweenedPositionTransition.h"
#include "game/shell/controls/ToggleAnimation.h"
#include "game/shell/controls/ToggleOnOff.h"
#include "game/shell/dialogs/UIMessageBox.h"

#include <cmath>

namespace vel
{
namespace
{
// Shorthands for the menu's timing and spacing: slide times below are multiples of D and strip
// offsets multiples of S, so changing the config rescales them together.
constexpr float D = MenuManager::Config::MenuTranstitionTime;
constexpr float M = MenuManager::Config::MenuDelayTime;
constexpr float S = MenuManager::Config::ScenerioInfoShift;
// Handed to TweenedPositionTransition as its type argument, so both numbers must agree with what
// that function takes.
constexpr int EASE_OUT = 1;
constexpr int EASE_IN_OUT = 0;

void SetShown(const Ref<UIWidget>& aWidget, bool aShown)
{
    if (UIWidget* live = aWidget.Get())
        live->GetGameObject()->SetActive(aShown);
}

bool IsShown(const Ref<UIWidget>& aWidget)
{
    const UIWidget* live = aWidget.Get();
    return live && live->GetGameObject()->ActiveSelf();
}

// The key of a row's option i: its reference sprite's name; "" when it has none.
std::string KeyOf(const std::vector<Ref<ToggleAnimation>>& aRow, int aIndex)
{
    // An index outside the row gives an empty key, which CopyKey and SwapOption both take as
    // "leave the summary alone". In a row of three, -1 and 3 end here.
    if (aIndex < 0 || aIndex >= static_cast<int>(aRow.size()))
        return {};
    const ToggleAnimation* toggle = aRow[static_cast<std::size_t>(aIndex)].Get();
    // A reference widget that is not a UISprite casts to null and ends in the same empty key as a
    // missing toggle.
    const auto* sprite =
        toggle ? dynamic_cast<const UISprite*>(toggle->ReferenceWidgetTransform.Get()) : nullptr;
    return sprite ? sprite->SpriteName() : std::string();
}

// An empty key keeps the sprite's old name, so a bad index never blanks the stored choice.
void CopyKey(const std::vector<Ref<ToggleAnimation>>& aRow, int aIndex, const Ref<UISprite>& aSummary)
{
    const std::string key = KeyOf(aRow, aIndex);
    if (UISprite* summary = aSummary.Get(); summary && !key.empty())
        summary->SetSpriteName(key);
}

// Writes a state to each live toggle, not just the chosen one, so no earlier choice stays on.
// Index 1 of three gives off, on, off; an index outside the row turns them all off.
void SelectRow(const std::vector<Ref<ToggleAnimation>>& aRow, int aIndex)
{
    for (std::size_t i = 0; i < aRow.size(); ++i)
        if (ToggleAnimation* toggle = aRow[i].Get())
            toggle->SetInitialState(static_cast<int>(i) == aIndex);
}

void SetEdgeOffsets(const Ref<UIWidget>& aWidget, int aLeft, int aRight)
{
    if (UIWidget* live = aWidget.Get())
    {
        live->SetLeftOffset(aLeft);
        live->SetRightOffset(aRight);
        // Comes after both offsets, so the anchors are not updated with one new edge and one old
        // one.
        live->UpdateAnchors();
    }
}
} // namespace

std::string MenuScenarioSelection::ShownMode() const
{
    const UISprite* sprite = mView.SeletedModeSprite.Get();
    return sprite ? sprite->SpriteName() : std::string();
}

bool MenuScenarioSelection::IsMultiplayerShown() const
{
    return ShownMode() == MenuManager::MULTIPLAYER_MODE;
}

void MenuScenarioSelection::KeepRestPositions()
{
    // Must be read while the strip is at rest. Taken with the strip already at -S, that place
    // would become the origin, and a later move by -S would end 2S from the true rest position.
    if (UIWidget* strip = mView.ScenarioSelectionInfo.Get())
        mScenarioSelectionInfoStartPosition = strip->GetTransform()->LocalPosition();
    if (UIWidget* track = mView.TrackLabel.Get())
        mTargetSelectedScenarioModeWidgetTrackLabelPosition = track->GetTransform()->LocalPosition();
}

std::string MenuScenarioSelection::ShownLevel() const
{
    const UISprite* sprite = mView.SeletedLevelSprite.Get();
    return sprite ? sprite->SpriteName() : std::string();
}

// The offset counts from the stored rest position, not from where the strip is now, so two moves
// by -S still end at -S.
void MenuScenarioSelection::MoveStrip(float aOffsetX, float aTime, float aDelay, int aType,
                                      Action aOnComplete)
{
    UIWidget* strip = mView.ScenarioSelectionInfo.Get();
    if (!strip)
    {
        // Without a strip there is no slide to wait for, so the completion runs at once; otherwise
        // SwapOption and SetScenarioInfo would never write their sprites.
        if (aOnComplete)
            aOnComplete();
        return;
    }
    const Vector3 target = mScenarioSelectionInfoStartPosition + Vector3(aOffsetX, 0.0f, 0.0f);
    TweenedPositionTransition(strip, target, aTime, aDelay,
                              aOnComplete ? mView.Guard(std::move(aOnComplete)) : Action{}, {}, aType, true);
}

// Callers pass a caption's local position, so the marker lines up only while it shares the
// captions' parent space.
void MenuScenarioSelection::MoveMarkerTo(const Vector3& aLocal, float aTime, float aDelay)
{
    if (UIWidget* marker = mView.SelectedScenarioModeWidget.Get())
        TweenedPositionTransition(marker, aLocal, aTime, aDelay, {}, {}, EASE_OUT, true);
}

// Modes -----------------------------------------------------------------------------------------

void MenuScenarioSelection::OnCommonRaceModeClicked(std::string aKey, float aDelay)
{
    // Since the state leaves eModeSelecttion before the delay starts, a second press during the
    // wait or the slides is dropped here.
    if (mView.mNavigation->State() != EMenuState::eModeSelecttion)
        return;
    mView.PlayButtonSound();
    mView.mNextButton->Enable();
    mView.mNavigation->SetState(EMenuState::eMenuTranstiton);
    // The lambda owns the key because this call may have returned long before it runs.
    mView.After(aDelay, [this, key = std::move(aKey)] { RaceModeMove(key); });
}

void MenuScenarioSelection::RaceModeMove(std::string aKey)
{
    MenuPanels& panels = *mView.mPanels;
    using ECaption = MenuPanels::ECaption;
    // Next passes an empty key: the mode already shown stands, and the traffic widget keeps its
    // visibility.
    if (!aKey.empty())
    {
        if (UISprite* mode = mView.SeletedModeSprite.Get())
            mode->SetSpriteName(aKey);
        SetShown(mView.TrafficDensityWidget, aKey == MenuManager::FREE_RIDE);
    }
    // Read back from the sprite after the write above, so a press and Next take the same path.
    // With no mode sprite the key is empty and is compared like any other.
    const bool career = ShownMode() == MenuManager::CARRIER_MODE;
    if (career)
    {
        panels.SlideCaption(ECaption::eOptions, false, D, 0.0f);
        panels.SlideCaption(ECaption::eTrack, false, D, 0.0f);
    }
    else
        panels.SlideCaption(ECaption::eLevel, false, D, 0.0f);

    // Multiplayer stops here without a connection. Both box callbacks, or the direct call when
    // there is no box, return the state to eModeSelecttion; left in eMenuTranstiton, the mode step
    // would refuse further presses. The summary keeps the multiplayer key, so Next runs this check
    // again.
    if (IsMultiplayerShown() && !mIsAuthenticatedAndInternetConnectionOk)
    {
        auto back = mView.Guard([this] { mView.mNavigation->SetState(EMenuState::eModeSelecttion); });
        if (UIMessageBox* box = Object::FindObjectOfType<UIMessageBox>())
            box->ShowWithOneButton(LocalizedStringBuilder::NoConnection(),
                                   LocalizedStringBuilder::YouNeedToBeConnected(),
                                   LocalizedStringBuilder::Done(), back, back, false);
        else
            back();
        return;
    }

    // The steps are chained: the next menu is asked for only when this one has gone, and the state
    // changes only when the next one is in place, which keeps presses out for the whole change.
    panels.HideModeSelectionMenu(
        D, M,
        mView.Guard(
            [this, career]
            {
                MenuPanels& an = *mView.mPanels;
                MoveMarkerTo(mTargetSelectedScenarioModeWidgetTrackLabelPosition, D, M);
                if (career)
                {
                    mView.mNextButton->SetLabelState(true, false);
                    // The opponent sprite has no part in the career summary; the other branch
                    // switches it back on, so a change of mode restores it.
                    if (UISprite* opponent = mView.SeletedOptions3Sprite.Get())
                        opponent->GetGameObject()->SetActive(false);
                    SetShown(mView.CarrierModeInfoMainWidget, true);
                    SetShown(mView.MultiplayerModeInfoMainWidget, false);
                    an.SlideCaption(ECaption::eLevel, true, D, M);
                    an.ShowCarrierLevelSelectionMenu(
                        D, M,
                        mView.Guard([this]
                                    { mView.mNavigation->SetState(EMenuState::eCarrierLevelSelection); }));
                    // Raised as soon as the slide-in has been requested, so listeners must not
                    // count on the state being eCarrierLevelSelection yet.
                    mView.OnCarrierModeSelected.Invoke();
                    return;
                }
                if (UISprite* opponent = mView.SeletedOptions3Sprite.Get())
                    opponent->GetGameObject()->SetActive(true);
                SetShown(mView.CarrierModeInfoMainWidget, false);
                SetShown(mView.MultiplayerModeInfoMainWidget, true);
                mView.OnModeSelected.Invoke();
                MoveStrip(-S, D, M, EASE_OUT);
                an.SlideCaption(ECaption::eTrack, true, D, M);
                an.SlideCaption(ECaption::eOptions, true, D, M);
                an.ShowTrackSelectionMenu(
                    D, M, mView.Guard([this] { mView.mNavigation->SetState(EMenuState::eTrackSelection); }));
            }));
}

// Tracks ----------------------------------------------------------------------------------------

void MenuScenarioSelection::OnCommonLevelClicked(std::string aKey, float aDelay)
{
    // Same guard as the mode step: the state moves on before the delay, so only the first press
    // gets through.
    if (mView.mNavigation->State() != EMenuState::eTrackSelection)
        return;
    mView.PlayButtonSound();
    mView.mNavigation->SetState(EMenuState::eMenuTranstiton);
    mView.After(aDelay, [this, key = std::move(aKey)] { LevelMove(key); });
}

// Multiplayer trades the nitro and way rows for the race-type row and moves the time-of-day row
// along. Its edges go from 10 and 640 to 100 and 730, both by 90, so its width stays the same.
void MenuScenarioSelection::ApplyOptionsLayout()
{
    if (IsMultiplayerShown())
    {
        SetShown(mView.UseNitroWidget, false);
        SetShown(mView.WayTypeWidget, false);
        SetShown(mView.MultiplayerRaceTypeWidget, true);
        SetEdgeOffsets(mView.TimeOfDayWidget, 100, 730);
        SetEdgeOffsets(mView.MultiplayerRaceTypeWidget, -503, -98);
        return;
    }
    // Only re-anchored when showing, which RaceModeMove and InitializeToggles allow for free ride
    // alone.
    if (IsShown(mView.TrafficDensityWidget))
        SetEdgeOffsets(mView.TrafficDensityWidget, 5, 443);
    SetShown(mView.UseNitroWidget, true);
    SetShown(mView.WayTypeWidget, true);
    SetShown(mView.MultiplayerRaceTypeWidget, false);
    SetEdgeOffsets(mView.TimeOfDayWidget, 10, 640);
}

void MenuScenarioSelection::LevelMove(std::string aKey)
{
    if (!aKey.empty())
        if (UISprite* level = mView.SeletedLevelSprite.Get())
            level->SetSpriteName(aKey);

    // Index 0 is the fallback when no toggle is checked; if several are, the last one wins.
    int timeOfDay = 0;
    for (std::size_t i = 0; i < mView.TimeOfDays.size(); ++i)
        if (const ToggleAnimation* toggle = mView.TimeOfDays[i].Get(); toggle && toggle->IsChecked())
            timeOfDay = static_cast<int>(i);

    const MenuTrackLocks::TimeOfDayLocks locks = mView.mTrackLocks->LocksOf(ShownLevel());
    // A locked time of day falls back to an open one. With midnight chosen and locked, 2 becomes 1
    // if evening is open, else 0; a locked evening goes straight to 0 even if midnight is open.
    // Index 0 has no lock, and a track without known locks keeps the choice.
    if (locks.mKnown && timeOfDay == 1 && !locks.mEveningOpen)
        timeOfDay = 0;
    else if (locks.mKnown && timeOfDay == 2 && !locks.mNightOpen)
        timeOfDay = locks.mEveningOpen ? 1 : 0;

    ApplyOptionsLayout();
    SelectRow(mView.TimeOfDays, timeOfDay);
    // Sends the corrected index, after the row shows it, so listeners and toggles agree.
    mView.OnTimeOfDayChanged.Invoke(timeOfDay);
    mView.OnTrackSelected.Invoke();

    mView.mPanels->HideTrackSelectionMenu(
        D, M,
        mView.Guard(
            [this]
            {
                if (UIWidget* options = mView.OptionsLabel.Get())
                    MoveMarkerTo(options->GetTransform()->LocalPosition(), D, M);
                mView.mNextButton->SetLabelState(true, false);
                // These resting offsets must match the return offsets of the option handlers
                // below, or the strip would settle elsewhere after an option changes.
                MoveStrip(IsMultiplayerShown() ? -7.9f * S : -4.0f * S, D, M, EASE_OUT);
                mView.mPanels->ShowScenerioOptionsMenu(
                    D, M,
                    mView.Guard([this]
                                { mView.mNavigation->SetState(EMenuState::eScenerioOptionsSelection); }));
                // Sets absolute flags and offsets, so this second pass changes nothing unless
                // showing the menu altered the rows.
                ApplyOptionsLayout();
            }));
}

// Options ---------------------------------------------------------------------------------------

void MenuScenarioSelection::SwapOption(UISprite* aSummary, const std::string& aKey, float aOutX, float aBackX,
                                       float aTime)
{
    // Pressing the option already shown, or one without a key, makes no sound and no slide.
    if (!aSummary || aKey.empty() || aSummary->SpriteName() == aKey)
        return;
    mView.PlayButtonSound();
    // Held as a Ref and looked up again after the slide, since the sprite may be gone by then.
    Ref<UISprite> summary(aSummary);
    MoveStrip(aOutX, aTime, 0.0f, EASE_IN_OUT,
              [this, summary, aKey, aBackX, aTime]
              {
                  if (UISprite* live = summary.Get())
                      live->SetSpriteName(aKey);
                  // The new name is written while the strip is away; the return then waits a
                  // further 0.1 D.
                  MoveStrip(aBackX, aTime, 0.1f * D, EASE_IN_OUT);
              });
}

void MenuScenarioSelection::OnTimeOfDayClicked(int aIndex)
{
    // Gives -7.9 S in multiplayer and -4 S otherwise, as LevelMove does. At 1.5 D each way plus
    // the 0.1 D pause, this swap takes 3.1 D, against 2.1 D for the other two rows.
    const float back = -(4.0f + (IsMultiplayerShown() ? 3.9f : 0.0f)) * S;
    SwapOption(mView.SeletedOptions1Sprite.Get(), KeyOf(mView.TimeOfDays, aIndex), -2.0f * S + 5.0f, back,
               1.5f * D);
}

void MenuScenarioSelection::OnWayClicked(int aIndex)
{
    // The return offset needs no multiplayer case, because ApplyOptionsLayout hides this row
    // there.
    SwapOption(mView.SeletedOptions2Sprite.Get(), KeyOf(mView.WayTypes, aIndex), -3.0f * S + 5.0f, -4.0f * S,
               D);
}

void MenuScenarioSelection::OnOpponentClicked(int aIndex)
{
    // This row shows only in multiplayer, hence the fixed return to -7.9 S.
    SwapOption(mView.SeletedOptions3Sprite.Get(), KeyOf(mView.MultiplayerRaceTypes, aIndex), -4.0f * S + 5.0f,
               -7.9f * S, D);
}

// Set-up from the controller --------------------------------------------------------------------

void MenuScenarioSelection::InitializeToggles(std::string aSelectedVehicle, int aTimeOfDay, int aWayType,
                                              int aRaceMode, int aMultiplayerType, int aLevel,
                                              float aTrafficDens)
{
    SelectRow(mView.TimeOfDays, aTimeOfDay);
    SelectRow(mView.WayTypes, aWayType);
    SelectRow(mView.RaceModes, aRaceMode);
    SelectRow(mView.MultiplayerRaceTypes, aMultiplayerType);
    SelectRow(mView.Levels, aLevel);
    // Taken from the row rather than ShownMode, because the mode sprite is not written until
    // SetScenarioInfo at the end. A mode index without a key leaves the traffic widget and slider
    // as they were.
    const std::string mode = KeyOf(mView.RaceModes, aRaceMode);
    if (!mode.empty())
    {
        SetShown(mView.TrafficDensityWidget, mode == MenuManager::FREE_RIDE);
        if (UISlider* slider = mView.TrafficDensitySlider.Get())
            slider->SetValue(aTrafficDens);
    }
    if (UISprite* vehicle = mView.SeletedVehicleSprite.Get())
        vehicle->SetSpriteName(aSelectedVehicle);
    SetScenarioInfo(aTimeOfDay, aWayType, aRaceMode, aMultiplayerType, aLevel, false, {});
}

void MenuScenarioSelection::SetScenarioInfo(int aTimeOfDay, int aWayType, int aRaceMode, int aMultiplayerType,
                                            int aLevel, bool aWithAnimation, Action aOnSet)
{
    // Packed as a closure so the same writes can run now or after a slide; the indices are
    // captured by value to outlast this call.
    auto copy = [this, aTimeOfDay, aWayType, aRaceMode, aMultiplayerType, aLevel, onSet = std::move(aOnSet)]
    {
        CopyKey(mView.TimeOfDays, aTimeOfDay, mView.SeletedOptions1Sprite);
        CopyKey(mView.WayTypes, aWayType, mView.SeletedOptions2Sprite);
        CopyKey(mView.RaceModes, aRaceMode, mView.SeletedModeSprite);
        CopyKey(mView.MultiplayerRaceTypes, aMultiplayerType, mView.SeletedOptions3Sprite);
        CopyKey(mView.Levels, aLevel, mView.SeletedLevelSprite);
        if (onSet)
            onSet();
    };
    if (!aWithAnimation)
    {
        copy();
        return;
    }
    const UIWidget* strip = mView.ScenarioSelectionInfo.Get();
    // Allows 2 units either side of rest: with a rest x of 10, anything from 8 to 12 counts.
    const bool atRest = strip && std::abs(strip->GetTransform()->LocalPosition().x -
                                          mScenarioSelectionInfoStartPosition.x) <= 2.0f;
    // At rest the sprites change at once and the strip then slides out. With no strip, MoveStrip
    // simply returns.
    if (atRest || !strip)
    {
        copy();
        MoveStrip(-7.9f * S, D, 0.1f * D, EASE_IN_OUT);
        return;
    }
    // A strip already out first comes back to -S, changes its sprites there, and then goes out
    // again.
    MoveStrip(-S, D, 0.0f, EASE_IN_OUT,
              [this, copy = std::move(copy)]
              {
                  copy();
                  MoveStrip(-7.9f * S, D, 0.1f * D, EASE_IN_OUT);
              });
}

void MenuScenarioSelection::SetCarrierRaceInfo(std::string aMainText, std::string aPriceText,
                                               std::string aPrice, std::string aBonusText, std::string aBonus,
                                               bool aBonusIsOnlineCredit)
{
    // Each label is checked on its own, so one missing label does not stop the others from being
    // filled.
    auto write = [](const Ref<UILabel>& aLabel, const std::string& aText)
    {
        if (UILabel* live = aLabel.Get())
            live->SetText(aText);
    };
    write(mView.CarrierModeMainLabel, aMainText);
    write(mView.CarrierModePriceTextLabel, aPriceText);
    write(mView.CarrierModePriceLabel, aPrice);
    write(mView.CarrierModeBonusTextLabel, aBonusText);
    write(mView.CarrierModeBonusLabel, aBonus);
    if (UISprite* sprite = mView.CarrierModeBonusSprite.Get())
        sprite->SetSpriteName(aBonusIsOnlineCredit ? "onlineCoin" : "goldIcon");
    // The arrow is tinted to go with the icon: white for online credit, otherwise amber, about (1,
    // 0.77, 0.15) once the divisions by 255 are done.
    if (UISprite* arrow = mView.CarrierModeBonusArrowSprite.Get())
        arrow->SetColor(aBonusIsOnlineCredit ? Color(1.0f, 1.0f, 1.0f, 1.0f)
                                             : Color(1.0f, 196.0f / 255.0f, 39.0f / 255.0f, 1.0f));
}

} // namespace vel
