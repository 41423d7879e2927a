/*
 * Runs the mode, track and option steps of race selection and keeps the summary strip in line with
 * them. A mode or track click passes a state check, waits a short delay, then writes its key into
 * a summary sprite and starts the panel animations, whose completion callbacks open the next step.
 * The sprite names on the strip double as the stored choice: ShownMode and ShownLevel read them
 * back to pick layouts and locks. Lock flags and prices come from outside through SetTrackEnabled
 * and SetTrackPrices and are turned into badges here.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/frontend/menu/MenuAnimators.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/NotEnoughCashMenu.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/shell/ToggleAnimation.h"
#include "game/shell/ToggleOnOff.h"
#include "game/shell/TweenedPositionTransition.h"
#include "game/shell/UILoadingScene.h"
#include "game/shell/UIMessageBox.h"

#include <cmath>

namespace vel
{
namespace
{
// D is the usual tween length and M the usual delay before one. S is the unit of strip travel:
// resting places are multiples of it, measured from the strip's start position, so a change to S
// moves every stop together.
constexpr float D = MenuManager::Config::MenuTranstitionTime;
constexpr float M = MenuManager::Config::MenuDelayTime;
constexpr float S = MenuManager::Config::ScenerioInfoShift;
// Passed as the tween type: EASE_OUT for the moves between steps, EASE_IN_OUT for the out-and-back
// moves that swap a sprite on the strip.
constexpr int EASE_OUT = 1;
constexpr int EASE_IN_OUT = 0;

// A widget that is unset or already gone is skipped, so callers need no null checks of their own.
void SetShown(const Ref<UIWidget>& aWidget, bool aShown)
{
    if (UIWidget* live = aWidget.Get())
        live->GetGameObject()->SetActive(aShown);
}

// Reads the object's own active flag, not that of its parents, so a widget inside a hidden panel
// can still count as shown.
bool IsShown(const Ref<UIWidget>& aWidget)
{
    const UIWidget* live = aWidget.Get();
    return live && live->GetGameObject()->ActiveSelf();
}

// The key of a row's option i: its reference sprite's name; "" when it has none.
std::string KeyOf(const std::vector<Ref<ToggleAnimation>>& aRow, int aIndex)
{
    // Rows are filled by the scene and indices come from callers, so a negative or too large index
    // gives an empty key instead of reading past the end.
    if (aIndex < 0 || aIndex >= static_cast<int>(aRow.size()))
        return {};
    const ToggleAnimation* toggle = aRow[static_cast<std::size_t>(aIndex)].Get();
    const auto* sprite =
        toggle ? dynamic_cast<const UISprite*>(toggle->ReferenceWidgetTransform.Get()) : nullptr;
    return sprite ? sprite->SpriteName() : std::string();
}

// An empty key leaves the summary sprite as it was, so a bad index or an option without a sprite
// keeps the last valid picture, and with it the choice that ShownMode or ShownLevel reads.
void CopyKey(const std::vector<Ref<ToggleAnimation>>& aRow, int aIndex, const Ref<UISprite>& aSummary)
{
    const std::string key = KeyOf(aRow, aIndex);
    if (UISprite* summary = aSummary.Get(); summary && !key.empty())
        summary->SetSpriteName(key);
}

// Sets the whole row, not just the chosen toggle, so the previous choice is cleared. An index
// outside the row, such as -1, leaves every toggle unchecked.
void SelectRow(const std::vector<Ref<ToggleAnimation>>& aRow, int aIndex)
{
    for (std::size_t i = 0; i < aRow.size(); ++i)
        if (ToggleAnimation* toggle = aRow[i].Get())
            toggle->SetInitialState(static_cast<int>(i) == aIndex);
}

// Writes only to a label that is active with all its parents. A caller that also shows the badge
// must do that first, or the price may be skipped.
void ShowPrice(const Ref<UILabel>& aLabel, int aPrice)
{
    if (UILabel* label = aLabel.Get(); label && label->GetGameObject()->ActiveInHierarchy())
        label->SetText(std::to_string(aPrice));
}

// Both offsets are set before the anchors are updated, so the widget is laid out once with the new
// pair and not with one old edge.
void SetEdgeOffsets(const Ref<UIWidget>& aWidget, int aLeft, int aRight)
{
    if (UIWidget* live = aWidget.Get())
    {
        live->SetLeftOffset(aLeft);
        live->SetRightOffset(aRight);
        live->UpdateAnchors();
    }
}
} // namespace

// The strip's sprite is the record of the mode, so this gives the last key written, or an empty
// string if the sprite is gone.
std::string MenuManager::ShownMode() const
{
    const UISprite* sprite = SeletedModeSprite.Get();
    return sprite ? sprite->SpriteName() : std::string();
}

std::string MenuManager::ShownLevel() const
{
    const UISprite* sprite = SeletedLevelSprite.Get();
    return sprite ? sprite->SpriteName() : std::string();
}

// aOffsetX counts from the strip's start position, not from where it is now, so repeated moves do
// not add up. With S at 100 and a start x of 20, an offset of -4 * S always ends at -380.
void MenuManager::MoveStrip(float aOffsetX, float aTime, float aDelay, int aType, Action aOnComplete)
{
    UIWidget* strip = ScenarioSelectionInfo.Get();
    if (!strip)
    {
        // Without a strip there is nothing to animate, but the callback still runs, at once,
        // because callers put their sprite changes and follow-up steps in it.
        if (aOnComplete)
            aOnComplete();
        return;
    }
    const Vector3 target = mScenarioSelectionInfoStartPosition + Vector3(aOffsetX, 0.0f, 0.0f);
    TweenedPositionTransition(strip, target, aTime, aDelay,
                              aOnComplete ? Guard(std::move(aOnComplete)) : Action{}, {}, aType, true);
}

void MenuManager::MoveMarkerTo(const Vector3& aLocal, float aTime, float aDelay)
{
    if (UIWidget* marker = SelectedScenarioModeWidget.Get())
        TweenedPositionTransition(marker, aLocal, aTime, aDelay, {}, {}, EASE_OUT, true);
}

// Modes -----------------------------------------------------------------------------------------

void MenuManager::OnCarrierModeClicked()
{
    OnCommonRaceModeClicked(std::string(CARRIER_MODE), Config::ModeAndLevelDirectSelectionDelay);
}
void MenuManager::OnInfiniteModeClicked()
{
    OnCommonRaceModeClicked(std::string(ENLESS_MODE), Config::ModeAndLevelDirectSelectionDelay);
}
void MenuManager::OnAgainstTimeModeClicked()
{
    OnCommonRaceModeClicked(std::string(AGAINST_TIME), Config::ModeAndLevelDirectSelectionDelay);
}
void MenuManager::OnFreeDriveModeClicked()
{
    OnCommonRaceModeClicked(std::string(FREE_RIDE), Config::ModeAndLevelDirectSelectionDelay);
}
void MenuManager::OnMultiplayerModeClicked()
{
    OnCommonRaceModeClicked(std::string(MULTIPLAYER_MODE), Config::ModeAndLevelDirectSelectionDelay);
}

// Shared path of the mode buttons. The key is moved into the delayed call, since the parameter is
// gone by the time that runs.
void MenuManager::OnCommonRaceModeClicked(std::string aKey, float aDelay)
{
    if (mMenuState != EMenuState::eModeSelecttion)
        return;
    PlayButtonSound();
    EnableNext();
    // Leaving the selection state before the delay starts makes a second click fail the check
    // above, so two transitions cannot be queued. The state is set again when the next panel is
    // open.
    mMenuState = EMenuState::eMenuTranstiton;
    After(aDelay, [this, key = std::move(aKey)] { RaceModeMove(key); });
}

// An empty key means "go on with the mode already shown": the sprite and the traffic widget are
// left alone and the branch below is chosen from the strip.
void MenuManager::RaceModeMove(std::string aKey)
{
    Animators& a = *mAnimators;
    if (!aKey.empty())
    {
        if (UISprite* mode = SeletedModeSprite.Get())
            mode->SetSpriteName(aKey);
        SetShown(TrafficDensityWidget, aKey == FREE_RIDE);
    }
    // Read after the sprite was written, so it reflects the new key. The value is captured by the
    // callback below, which therefore follows the same branch as the labels hidden here.
    const bool career = ShownMode() == CARRIER_MODE;
    if (career)
    {
        if (a.mOptionsLabel)
            a.mOptionsLabel->Hide(D, 0.0f, {}, {}, -1, true);
        if (a.mTrackLabel)
            a.mTrackLabel->Hide(D, 0.0f, {}, {}, -1, true);
    }
    else if (a.mLevelLabel)
        a.mLevelLabel->Hide(D, 0.0f, {}, {}, -1, true);

    if (IsMultiplayerShown() && !mIsAuthenticatedAndInternetConnectionOk)
    {
        // Returns to mode selection so the buttons work again. It is given to the message box for
        // both of its callbacks and called directly when no box exists; otherwise the state would
        // stay in transition and block further clicks.
        auto back = Guard([this] { mMenuState = EMenuState::eModeSelecttion; });
        if (UIMessageBox* box = Object::FindObjectOfType<UIMessageBox>())
            box->ShowWithOneButton(LocalizedStringBuilder::NoConnection(),
                                   LocalizedStringBuilder::YouNeedToBeConnected(),
                                   LocalizedStringBuilder::Done(), back, back, false);
        else
            back();
        return;
    }

    // The next step is built only once the mode panel has finished hiding, so the two panels do
    // not overlap. The new state is set later still, when the incoming panel reports that it is
    // shown.
    HideModeSelectionMenu(
        D, M,
        Guard(
            [this, career]
            {
                Animators& an = *mAnimators;
                MoveMarkerTo(mTargetSelectedScenarioModeWidgetTrackLabelPosition, D, M);
                // Career has its own level list and no opponent choice, so the opponent sprite is
                // hidden and the strip is not moved. The other modes go on to the track panel and
                // slide the strip to its first stop, -S.
                if (career)
                {
                    SetNextButtonLabelState(true, false);
                    if (UISprite* opponent = SeletedOptions3Sprite.Get())
                        opponent->GetGameObject()->SetActive(false);
                    SetShown(CarrierModeInfoMainWidget, true);
                    SetShown(MultiplayerModeInfoMainWidget, false);
                    if (an.mLevelLabel)
                        an.mLevelLabel->Show(D, M, {}, {}, EASE_OUT, true);
                    ShowCarrierLevelSelectionMenu(
                        D, M, Guard([this] { mMenuState = EMenuState::eCarrierLevelSelection; }));
                    OnCarrierModeSelected.Invoke();
                    return;
                }
                if (UISprite* opponent = SeletedOptions3Sprite.Get())
                    opponent->GetGameObject()->SetActive(true);
                SetShown(CarrierModeInfoMainWidget, false);
                SetShown(MultiplayerModeInfoMainWidget, true);
                OnModeSelected.Invoke();
                MoveStrip(-S, D, M, EASE_OUT);
                if (an.mTrackLabel)
                    an.mTrackLabel->Show(D, M, {}, {}, EASE_OUT, true);
                if (an.mOptionsLabel)
                    an.mOptionsLabel->Show(D, M, {}, {}, EASE_OUT, true);
                ShowTrackSelectionMenu(D, M, Guard([this] { mMenuState = EMenuState::eTrackSelection; }));
            }));
}

// Tracks ----------------------------------------------------------------------------------------

void MenuManager::OnHighwayClicked()
{
    OnCommonLevelClicked(std::string(HIGHWAY_KEY), Config::ModeAndLevelDirectSelectionDelay);
}
void MenuManager::OnDesertClicked()
{
    OnCommonLevelClicked(std::string(DESERT_KEY), Config::ModeAndLevelDirectSelectionDelay);
}
void MenuManager::OnCityClicked()
{
    OnCommonLevelClicked(std::string(CITY_KEY), Config::ModeAndLevelDirectSelectionDelay);
}
void MenuManager::OnWinterClicked()
{
    OnCommonLevelClicked(std::string(WINTER_KEY), Config::ModeAndLevelDirectSelectionDelay);
}

// Same pattern as the mode click, but accepted only while the track panel is open.
void MenuManager::OnCommonLevelClicked(std::string aKey, float aDelay)
{
    if (mMenuState != EMenuState::eTrackSelection)
        return;
    PlayButtonSound();
    mMenuState = EMenuState::eMenuTranstiton;
    After(aDelay, [this, key = std::move(aKey)] { LevelMove(key); });
}

// Lays out the option rows for the mode on the strip. Multiplayer swaps the nitro and way rows for
// the race type row, and the time-of-day row gets different edges to make room. Both branches set
// every one of these widgets, so switching modes leaves nothing behind from the other layout.
void MenuManager::ApplyOptionsLayout()
{
    if (IsMultiplayerShown())
    {
        SetShown(UseNitroWidget, false);
        SetShown(WayTypeWidget, false);
        SetShown(MultiplayerRaceTypeWidget, true);
        SetEdgeOffsets(TimeOfDayWidget, 100, 730);
        SetEdgeOffsets(MultiplayerRaceTypeWidget, -503, -98);
        return;
    }
    if (IsShown(TrafficDensityWidget))
        SetEdgeOffsets(TrafficDensityWidget, 5, 443);
    SetShown(UseNitroWidget, true);
    SetShown(WayTypeWidget, true);
    SetShown(MultiplayerRaceTypeWidget, false);
    SetEdgeOffsets(TimeOfDayWidget, 10, 640);
}

// Takes the chosen track to the options step. As with modes, an empty key keeps the level already
// shown.
void MenuManager::LevelMove(std::string aKey)
{
    if (!aKey.empty())
        if (UISprite* level = SeletedLevelSprite.Get())
            level->SetSpriteName(aKey);

    // Starts from the time of day currently checked in the row. With none checked it stays 0, and
    // with several the last one wins.
    int timeOfDay = 0;
    for (std::size_t i = 0; i < TimeOfDays.size(); ++i)
        if (const ToggleAnimation* toggle = TimeOfDays[i].Get(); toggle && toggle->IsChecked())
            timeOfDay = static_cast<int>(i);

    // A time of day open on the previous track may be locked on this one, so the choice falls back
    // to the nearest earlier open one. With night (2) checked and locked, it becomes 1 if evening
    // is open, else 0; a locked evening (1) becomes 0. Index 0 has no lock.
    const TimeOfDayLocks locks = LocksOf(ShownLevel());
    if (locks.mKnown && timeOfDay == 1 && !locks.mEveningOpen)
        timeOfDay = 0;
    else if (locks.mKnown && timeOfDay == 2 && !locks.mNightOpen)
        timeOfDay = locks.mEveningOpen ? 1 : 0;

    ApplyOptionsLayout();
    // The row is updated before listeners are told, so both carry the corrected index, and the
    // time of day is announced before the track.
    SelectRow(TimeOfDays, timeOfDay);
    OnTimeOfDayChanged.Invoke(timeOfDay);
    OnTrackSelected.Invoke();

    HideTrackSelectionMenu(D, M,
                           Guard(
                               [this]
                               {
                                   if (UIWidget* options = OptionsLabel.Get())
                                       MoveMarkerTo(options->GetTransform()->LocalPosition(), D, M);
                                   SetNextButtonLabelState(true, false);
                                   // Multiplayer stops further along, at -7.9 * S instead of -4 *
                                   // S. The option handlers return the strip to these same stops
                                   // after a swap, so the numbers must stay in step.
                                   MoveStrip(IsMultiplayerShown() ? -7.9f * S : -4.0f * S, D, M, EASE_OUT);
                                   ShowScenerioOptionsMenu(
                                       D, M,
                                       Guard([this] { mMenuState = EMenuState::eScenerioOptionsSelection; }));
                                   ApplyOptionsLayout();
                               }));
}

// Options ---------------------------------------------------------------------------------------

void MenuManager::SwapOption(UISprite* aSummary, const std::string& aKey, float aOutX, float aBackX,
                             float aTime)
{
    // Nothing happens, not even the click sound, when the option is already on the strip or its
    // key could not be found.
    if (!aSummary || aKey.empty() || aSummary->SpriteName() == aKey)
        return;
    PlayButtonSound();
    // Held as a Ref because the sprite may be destroyed while the strip is moving; it is looked up
    // again before the write.
    Ref<UISprite> summary(aSummary);
    // The strip slides to aOutX, the sprite changes there, and then it slides to aBackX after a
    // pause of a tenth of D. The second move must start from the callback, or it would compete
    // with the first for the same position.
    MoveStrip(aOutX, aTime, 0.0f, EASE_IN_OUT,
              [this, summary, aKey, aBackX, aTime]
              {
                  if (UISprite* live = summary.Get())
                      live->SetSpriteName(aKey);
                  MoveStrip(aBackX, aTime, 0.1f * D, EASE_IN_OUT);
              });
}

void MenuManager::OnMorningClicked()
{
    // The return stop depends on the mode: 4.0 gives -4 * S, and 4.0 + 3.9 gives -7.9 * S for
    // multiplayer, matching where LevelMove left the strip.
    const float back = -(4.0f + (IsMultiplayerShown() ? 3.9f : 0.0f)) * S;
    SwapOption(SeletedOptions1Sprite.Get(), KeyOf(TimeOfDays, 0), -2.0f * S + 5.0f, back, 1.5f * D);
}

void MenuManager::OnEveningClicked()
{
    const float back = -(4.0f + (IsMultiplayerShown() ? 3.9f : 0.0f)) * S;
    SwapOption(SeletedOptions1Sprite.Get(), KeyOf(TimeOfDays, 1), -2.0f * S + 5.0f, back, 1.5f * D);
}

void MenuManager::OnMidnightClicked()
{
    const float back = -(4.0f + (IsMultiplayerShown() ? 3.9f : 0.0f)) * S;
    SwapOption(SeletedOptions1Sprite.Get(), KeyOf(TimeOfDays, 2), -2.0f * S + 5.0f, back, 1.5f * D);
}

void MenuManager::OnOneWayClicked()
{
    // The return stop is fixed at -4 * S because the way row is hidden in multiplayer.
    SwapOption(SeletedOptions2Sprite.Get(), KeyOf(WayTypes, 0), -3.0f * S + 5.0f, -4.0f * S, D);
}
void MenuManager::OnTwoWayClicked()
{
    SwapOption(SeletedOptions2Sprite.Get(), KeyOf(WayTypes, 1), -3.0f * S + 5.0f, -4.0f * S, D);
}

void MenuManager::OnRandomMultiplayerRaceClicked()
{
    // The race type row is shown only in multiplayer, so the return stop is always -7.9 * S.
    SwapOption(SeletedOptions3Sprite.Get(), KeyOf(MultiplayerRaceTypes, 0), -4.0f * S + 5.0f, -7.9f * S, D);
}

void MenuManager::OnInviteMultiplayerRaceClicked()
{
    SwapOption(SeletedOptions3Sprite.Get(), KeyOf(MultiplayerRaceTypes, 1), -4.0f * S + 5.0f, -7.9f * S, D);
}

// Set-up from the controller --------------------------------------------------------------------

void MenuManager::InitializeToggles(std::string aSelectedVehicle, int aTimeOfDay, int aWayType, int aRaceMode,
                                    int aMultiplayerType, int aLevel, float aTrafficDens)
{
    SelectRow(TimeOfDays, aTimeOfDay);
    SelectRow(WayTypes, aWayType);
    SelectRow(RaceModes, aRaceMode);
    SelectRow(MultiplayerRaceTypes, aMultiplayerType);
    SelectRow(Levels, aLevel);
    // The mode comes from the row, not from the strip, which is not written until SetScenarioInfo
    // below. If the index gives no key, the traffic widget and its slider keep their state.
    const std::string mode = KeyOf(RaceModes, aRaceMode);
    if (!mode.empty())
    {
        SetShown(TrafficDensityWidget, mode == FREE_RIDE);
        if (UISlider* slider = TrafficDensitySlider.Get())
            slider->SetValue(aTrafficDens);
    }
    if (UISprite* vehicle = SeletedVehicleSprite.Get())
        vehicle->SetSpriteName(aSelectedVehicle);
    SetScenarioInfo(aTimeOfDay, aWayType, aRaceMode, aMultiplayerType, aLevel, false, {});
}

// Writes all five choices to the strip. Without animation this is done, and aOnSet called, before
// the method returns; with animation it may happen later, so callers must put dependent work in
// aOnSet.
void MenuManager::SetScenarioInfo(int aTimeOfDay, int aWayType, int aRaceMode, int aMultiplayerType,
                                  int aLevel, bool aWithAnimation, Action aOnSet)
{
    // The indices are captured by value because the copy may run after this call has ended. aOnSet
    // comes last, so it sees the new sprites.
    auto copy = [this, aTimeOfDay, aWayType, aRaceMode, aMultiplayerType, aLevel, onSet = std::move(aOnSet)]
    {
        CopyKey(TimeOfDays, aTimeOfDay, SeletedOptions1Sprite);
        CopyKey(WayTypes, aWayType, SeletedOptions2Sprite);
        CopyKey(RaceModes, aRaceMode, SeletedModeSprite);
        CopyKey(MultiplayerRaceTypes, aMultiplayerType, SeletedOptions3Sprite);
        CopyKey(Levels, aLevel, SeletedLevelSprite);
        if (onSet)
            onSet();
    };
    if (!aWithAnimation)
    {
        copy();
        return;
    }
    const UIWidget* strip = ScenarioSelectionInfo.Get();
    // Within 2 units of the start x counts as at rest, which allows for small differences left by
    // a tween.
    const bool atRest = strip && std::abs(strip->GetTransform()->LocalPosition().x -
                                          mScenarioSelectionInfoStartPosition.x) <= 2.0f;
    // At rest, the sprites are changed straight away and the strip then slides out to -7.9 * S.
    // With no strip the copy still happens and the move does nothing.
    if (atRest || !strip)
    {
        copy();
        MoveStrip(-7.9f * S, D, 0.1f * D, EASE_IN_OUT);
        return;
    }
    // A strip that is already out first draws back to -S, changes its sprites there and slides out
    // again, so the change is not made at the full stop.
    MoveStrip(-S, D, 0.0f, EASE_IN_OUT,
              [this, copy = std::move(copy)]
              {
                  copy();
                  MoveStrip(-7.9f * S, D, 0.1f * D, EASE_IN_OUT);
              });
}

// Texts are written as given, so an empty one clears its label. The bonus flag chooses both the
// icon and the arrow's tint: white for online credit, otherwise about (1.0, 0.77, 0.15), a gold
// tone.
void MenuManager::SetCarrierRaceInfo(std::string aMainText, std::string aPriceText, std::string aPrice,
                                     std::string aBonusText, std::string aBonus, bool aBonusIsOnlineCredit)
{
    auto write = [](const Ref<UILabel>& aLabel, const std::string& aText)
    {
        if (UILabel* live = aLabel.Get())
            live->SetText(aText);
    };
    write(CarrierModeMainLabel, aMainText);
    write(CarrierModePriceTextLabel, aPriceText);
    write(CarrierModePriceLabel, aPrice);
    write(CarrierModeBonusTextLabel, aBonusText);
    write(CarrierModeBonusLabel, aBonus);
    if (UISprite* sprite = CarrierModeBonusSprite.Get())
        sprite->SetSpriteName(aBonusIsOnlineCredit ? "onlineCoin" : "goldIcon");
    if (UISprite* arrow = CarrierModeBonusArrowSprite.Get())
        arrow->SetColor(aBonusIsOnlineCredit ? Color(1.0f, 1.0f, 1.0f, 1.0f)
                                             : Color(1.0f, 196.0f / 255.0f, 39.0f / 255.0f, 1.0f));
}

void MenuManager::SetTrackEnabled(bool aDesertEnabled, bool aCityEnabled, bool aHighwayEveningEnabled,
                                  bool aHighwayNightEnabled, bool aDesertEveningEnabled,
                                  bool aDesertNightEnabled, bool aCityEveningEnabled, bool aCityNightEnabled)
{
    mDesertEnabled = aDesertEnabled;
    mCityEnabled = aCityEnabled;
    mHighwayEveningEnabled = aHighwayEveningEnabled;
    mHighwayNightEnabled = aHighwayNightEnabled;
    mDesertEveningEnabled = aDesertEveningEnabled;
    mDesertNightEnabled = aDesertNightEnabled;
    mCityEveningEnabled = aCityEveningEnabled;
    mCityNightEnabled = aCityNightEnabled;
    // Badges are refreshed only after all eight flags are stored, since the time-of-day pass picks
    // the pair that belongs to the level on the strip.
    RefreshTimeOfDayBadges();
    RefreshTrackBadges();
}

// Only stores the prices. They reach the labels at the next badge refresh, so calling this before
// SetTrackEnabled shows them in the same pass.
void MenuManager::SetTrackPrices(int aDesertPrice, int aCityPrice, int aHighwayEveningPrice,
                                 int aHighwayNightPrice, int aDesertEveningPrice, int aDesertNightPrice,
                                 int aCityEveningPrice, int aCityNightPrice)
{
    mDesertPrice = aDesertPrice;
    mCityPrice = aCityPrice;
    mHighwayEveningPrice = aHighwayEveningPrice;
    mHighwayNightPrice = aHighwayNightPrice;
    mDesertEveningPrice = aDesertEveningPrice;
    mDesertNightPrice = aDesertNightPrice;
    mCityEveningPrice = aCityEveningPrice;
    mCityNightPrice = aCityNightPrice;
}

void MenuManager::RefreshTrackBadges()
{
    // Badges are switched on before the prices are written, because ShowPrice skips labels that
    // are not active.
    SetShown(DesertPurchaseWidget, !mDesertEnabled);
    SetShown(CityPurchaseWidget, !mCityEnabled);
    ShowPrice(DesertPriceLabel, mDesertPrice);
    ShowPrice(CityPriceLabel, mCityPrice);
}

// Gathers the flags and prices of one level so that LevelMove and the badges apply the same rules.
// A level without a case here, such as winter, gets a default value, and callers check mKnown
// before using the rest.
MenuManager::TimeOfDayLocks MenuManager::LocksOf(const std::string& aLevel) const
{
    if (aLevel == HIGHWAY_KEY)
        return {true, mHighwayEveningEnabled, mHighwayNightEnabled, mHighwayEveningPrice, mHighwayNightPrice};
    if (aLevel == DESERT_KEY)
        return {true, mDesertEveningEnabled, mDesertNightEnabled, mDesertEveningPrice, mDesertNightPrice};
    if (aLevel == CITY_KEY)
        return {true, mCityEveningEnabled, mCityNightEnabled, mCityEveningPrice, mCityNightPrice};
    return {};
}

void MenuManager::RefreshTimeOfDayBadges()
{
    const TimeOfDayLocks locks = LocksOf(ShownLevel());
    // For a level without lock data the badges keep their last state.
    if (!locks.mKnown)
        return;
    SetShown(EveningPurchaseWidget, !locks.mEveningOpen);
    SetShown(NightPurchaseWidget, !locks.mNightOpen);
    ShowPrice(EveningPriceLabel, locks.mEveningPrice);
    ShowPrice(NightPriceLabel, locks.mNightPrice);
}

} // namespace vel
