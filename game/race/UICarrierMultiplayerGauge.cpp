/*
 * Presents race progress in one of several panels, chosen by SetGaugeMode, and keeps the shown
 * values in its own fields even where a scene label is unset. SetGaugeMode comes before the
 * updates, because it selects the labels and works out the scale of the checkpoint bar. Setup and
 * hiding reach both the gauge and its twin, while an update or added time goes to the twin alone
 * when the right gauges are enabled. Delayed steps of Show compare mShowing with the value they
 * captured, so a later Show or Hide abandons them.
 */
#include "game/race/UICarrierMultiplayerGauge.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/data/Config.h"
#include "game/data/PlayerData.h"
#include "game/shell/animation/PositionAnimatedEnable.h"
#include "game/shell/animation/ScaleAnimatedEnable.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/shell/utils/UIRootUtils.h"
#include "game/shell/utils/ZQVUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vel
{

namespace
{
// Easing directions for the progress panel: out when it is shown, in when it is hidden.
constexpr int EASE_IN = -1;
constexpr int EASE_OUT = 1;

void SetActive(const Ref<GameObject>& aObject, bool aActive)
{
    if (GameObject* object = aObject.Get())
        object->SetActive(aActive);
}

void SetText(const Ref<UILabel>& aLabel, const std::string& aText)
{
    if (UILabel* label = aLabel.Get())
        label->SetText(aText);
}

UIRect* RectOf(const Ref<GameObject>& aObject)
{
    GameObject* object = aObject.Get();
    return object ? object->GetComponent<UIRect>() : nullptr;
}

// Gives null when the object or its UIRect is absent; Pop then falls back to plain switching.
std::unique_ptr<ScaleAnimatedEnable> Popper(const Ref<GameObject>& aObject)
{
    UIRect* rect = RectOf(aObject);
    return rect ? std::make_unique<ScaleAnimatedEnable>(rect, Vector3(1.0f, 0.0f, 1.0f)) : nullptr;
}

// Pops a widget in or out with its animator, or switches it when it has none.
void Pop(const std::unique_ptr<ScaleAnimatedEnable>& aPopper, const Ref<GameObject>& aObject, bool aShow,
         float aDuration)
{
    if (!aPopper)
    {
        SetActive(aObject, aShow);
        return;
    }
    if (aShow)
        aPopper->Show(aDuration, 0.0f, true);
    else
        aPopper->Hide(aDuration, 0.0f, true);
}
} // namespace

// Defined here because the header only forward-declares the animator types, and the unique_ptr
// members need them complete to be destroyed.
UICarrierMultiplayerGauge::UICarrierMultiplayerGauge() = default;
UICarrierMultiplayerGauge::~UICarrierMultiplayerGauge() = default;

void UICarrierMultiplayerGauge::Start()
{
    if (UIRect* rect = RectOf(RaceProgressWidget))
    {
        // Out above the top edge: (0, H/2 - |y| + h/2 + 100).
        const UIWidget* widget = dynamic_cast<const UIWidget*>(rect);
        const float halfHeight = widget ? static_cast<float>(widget->Height() / 2) : 0.0f;
        const float y = UIRootUtils::RootCoordinates(rect->GetTransform()->Position()).y;
        // With a root height of 720, a panel at y = 300 and a widget height of 80, the offset is
        // 360 - 300 + 40 + 100 = 200. The absolute value of y makes a panel below the centre count
        // like one above it.
        mRaceProgressWidgetAE = std::make_unique<PositionAnimatedEnable>(
            rect, Vector3(0.0f, UIRootUtils::Height() / 2.0f - std::abs(y) + halfHeight + 100.0f, 0.0f));
    }
    mRaceInfoWidgetAE = Popper(RaceInfoWidget);
    mTimeAddedWidgetAE = Popper(TimeAdded);
    mRaceInfoShowed = false;
    // The pop-up starts hidden, with a duration of 0 so that no animation is seen.
    if (mTimeAddedWidgetAE)
        mTimeAddedWidgetAE->Hide(0.0f, 0.0f, true);
    else
        SetActive(TimeAdded, false);
}

// Checkpoint races fall to the default and use the time race's labels, which matches SetGaugeMode
// switching the TimeRace panel on for both modes.
UILabel* UICarrierMultiplayerGauge::ModeTimeLabel() const
{
    switch (Mode)
    {
    case EMode::eOvertake:
        return OvertakeRaceRemainingTime.Get();
    case EMode::ePointBased:
        return PointBasedRaceRemainingTime.Get();
    default:
        return TimeRaceRemainingTime.Get();
    }
}

UILabel* UICarrierMultiplayerGauge::ModeRemainingLabel() const
{
    switch (Mode)
    {
    case EMode::eOvertake:
        return OvertakeRaceRemainingOvertake.Get();
    case EMode::ePointBased:
        return PointBasedRaceRemainingPoint.Get();
    default:
        return TimeRaceRemainingDistance.Get();
    }
}

void UICarrierMultiplayerGauge::SetRemaining(std::string aText)
{
    RemainingLabel = std::move(aText);
    if (UILabel* label = ModeRemainingLabel())
        label->SetText(RemainingLabel);
}

void UICarrierMultiplayerGauge::ShowProgress(float aDuration, float aDelay)
{
    // The animator takes the delay itself. Without one, the delay is made here, and the panel is
    // switched on only if no other Show or Hide came in between.
    if (mRaceProgressWidgetAE)
        mRaceProgressWidgetAE->Show(aDuration, aDelay, {}, {}, EASE_OUT, true);
    else if (aDelay <= 0.0f)
        SetActive(RaceProgressWidget, true);
    else
    {
        const std::uint64_t showing = mShowing;
        DelayedInvoke(*this, aDelay,
                      [this, showing]
                      {
                          if (showing == mShowing)
                              SetActive(RaceProgressWidget, true);
                      });
    }
}

void UICarrierMultiplayerGauge::PlaceCheckPointMarks(int aCount)
{
    UISprite* bar = DistanceSprite.Get();
    for (std::size_t i = 0; i < MarkSprites.size(); ++i)
    {
        GameObject* mark = MarkSprites[i].Get();
        if (mark == nullptr)
            continue;
        // Marks beyond the count are switched off, since an earlier setup may have used more of
        // them. A count above the number of marks leaves the extra checkpoints unmarked.
        const bool used = static_cast<int>(i) < aCount;
        mark->SetActive(used);
        if (used && bar != nullptr)
        {
            // The bar grows from its left edge; the last mark sits at its end.
            const Vector3 origin = bar->GetTransform()->LocalPosition();
            // A bar 400 wide with 4 checkpoints has a step of 100, so the marks stand 100, 200,
            // 300 and 400 from its origin. The caller makes sure that the count is above 0.
            const float step = BarWidth / static_cast<float>(aCount);
            mark->GetTransform()->SetLocalPosition(origin +
                                                   Vector3(step * static_cast<float>(i + 1), 0.0f, 0.0f));
        }
    }
}

// A gauge that refers to itself counts as having no twin; otherwise the forwarding calls would
// recurse without end.
UICarrierMultiplayerGauge* UICarrierMultiplayerGauge::Twin() const
{
    UICarrierMultiplayerGauge* twin = RightGauges.Get();
    return twin == this ? nullptr : twin;
}

bool UICarrierMultiplayerGauge::MilageUnits() const
{
    return PlayerData::Instance().UnitSystem() == EUnitSystem::eImperial;
}

std::string UICarrierMultiplayerGauge::FormatDistance(float aMetres, bool aMiles)
{
    // 2500 metres give "02.50" in kilometres and, divided by 1.6, "01.56" in miles. A NaN or
    // infinite distance shows as "00.00".
    float value = std::isfinite(aMetres) ? aMetres / 1000.0f : 0.0f;
    if (aMiles)
        value /= 1.6f;
    char text[32];
    std::snprintf(text, sizeof text, "%05.2f", static_cast<double>(value));
    return text;
}

void UICarrierMultiplayerGauge::SetGaugeMode(bool aMultiplayer, EMode aMode, const std::string& aRaceInfo,
                                             const std::string& aPlayerVehicleSpriteName, float aDistance,
                                             float aTime, int aCount)
{
    // The twin is set up even while it is not in use, so SetRightGauges can switch over in the
    // middle of a race without a new setup.
    if (UICarrierMultiplayerGauge* twin = Twin())
        twin->SetGaugeMode(aMultiplayer, aMode, aRaceInfo, aPlayerVehicleSpriteName, aDistance, aTime,
                           aCount);
    RaceInfoLabel = aRaceInfo;
    SetText(RaceInfoText, aRaceInfo);
    Multiplayer = aMultiplayer;
    Mode = aMode;
    if (aMultiplayer)
    {
        SetActive(CheckPointRace, false);
        SetActive(TimeRace, false);
        SetActive(OvertakeRace, false);
        SetActive(PointBasedRace, false);
        SetActive(MultiplayerRace, true);
        // A length of 0 or less keeps the previous one, which starts at 3000, so
        // UpdateMultiplayerRace never divides by 0.
        mMultiplayerLength = aDistance > 0.0f ? aDistance : mMultiplayerLength;
        return;
    }
    switch (aMode)
    {
    case EMode::eCheckPoint:
    case EMode::eTime:
    case EMode::eOvertake:
    case EMode::ePointBased:
        SetActive(CheckPointRace, aMode == EMode::eCheckPoint);
        // A checkpoint race shows two panels: its own bar and the time race's time and distance.
        SetActive(TimeRace, aMode == EMode::eCheckPoint || aMode == EMode::eTime);
        SetActive(OvertakeRace, aMode == EMode::eOvertake);
        SetActive(PointBasedRace, aMode == EMode::ePointBased);
        SetActive(MultiplayerRace, false);
        break;
    // Any other mode leaves the panels as they were.
    default:
        break;
    }
    if (!aMultiplayer && aMode == EMode::eCheckPoint && aCount > 0 && aDistance > 0.0f)
    {
        // The width is read before the marks are placed and the scale is computed, as both depend
        // on it. With no sprite, the earlier BarWidth stays.
        if (DistanceSprite)
            BarWidth = static_cast<float>(DistanceSprite->Width());
        CheckPointMarks = aCount;
        PlayerCarSpriteWidth = 0;
        if (UISprite* fill = PlayerCarSprite.Get())
            fill->SetWidth(0);
        PlaceCheckPointMarks(aCount);
        // aDistance is the length of one checkpoint section, so the product is the whole course. A
        // width of 400 over 4 sections of 1000 metres gives 0.1 per metre, and 2500 metres fill
        // 250. The condition above keeps the divisor positive.
        mPlayerCarPositionMultiplier = BarWidth / (static_cast<float>(aCount) * aDistance);
    }
}

void UICarrierMultiplayerGauge::SetRightGauges(bool aEnabled)
{
    // This flag decides where the updates go, so it changes together with the visible parent.
    mRightGaugesEnabled = aEnabled;
    SetActive(CenterGaugesParent, !aEnabled);
    SetActive(RightGaugesParent, aEnabled);
}

void UICarrierMultiplayerGauge::UpdateMultiplayerRace(const Vector2& aPlayerVehiclePosition,
                                                      const Vector2& aOpponentVehiclePosition)
{
    // The twin's own flag is not set by SetRightGauges on this gauge, so the call normally ends
    // there.
    if (UICarrierMultiplayerGauge* twin = Twin(); twin && mRightGaugesEnabled)
    {
        twin->UpdateMultiplayerRace(aPlayerVehiclePosition, aOpponentVehiclePosition);
        return;
    }
    const float lengthRatio = MultiplayerRaceWidth / mMultiplayerLength;
    const float widthRatio = MultiplayerRaceHeight / TRACK_WIDTH;
    // Half the width is taken in whole units, so an odd width of 301 gives 150.
    const float halfWidth = static_cast<float>(static_cast<int>(MultiplayerRaceWidth) / 2);
    auto place = [&](const Vector2& aPosition)
    {
        // This range is wider than the track on purpose of neither end: with a length of 3000 and
        // a width of 300, a dot can still lie between -350 and 1850.
        const float x = std::clamp(aPosition.x, -2000.0f, 20000.0f);
        const float y = std::clamp(aPosition.y, -7.0f, 7.0f);
        // Puts the start of the track at the left edge and the middle at 0. With the default
        // sizes, x = 1500 gives 0.1 * 1500 - 150 = 0, and y = 3 gives -(40 / 15 * 3) = -8, as the
        // sideways direction is reversed.
        return Vector3(lengthRatio * x - halfWidth, -(widthRatio * y), 0.0f);
    };
    PlayerVehicleDot = place(aPlayerVehiclePosition);
    OpponentVehicleDot = place(aOpponentVehiclePosition);
    if (GameObject* dot = PlayerVehicle.Get())
        dot->GetTransform()->SetLocalPosition(PlayerVehicleDot);
    if (GameObject* dot = OpponentVehicle.Get())
        dot->GetTransform()->SetLocalPosition(OpponentVehicleDot);
}

void UICarrierMultiplayerGauge::Show(float aDuration, float aDelay1, float aDelay2)
{
    // Each Show and Hide takes a new number, and the delayed steps below carry this one along.
    const std::uint64_t showing = ++mShowing;
    // The mission text appears once per gauge; later calls go straight to the progress panels,
    // with the twin starting 0.1 seconds earlier.
    if (mRaceInfoShowed)
    {
        if (UICarrierMultiplayerGauge* twin = Twin())
            twin->Show(aDuration);
        ShowProgress(aDuration, 0.1f);
        return;
    }
    mRaceInfoShowed = true;
    // The mission text pops in, stays, pops out; the progress panel follows.
    DelayedInvoke(*this, aDelay1,
                  [this, showing, aDuration, aDelay2]
                  {
                      if (showing != mShowing)
                          return;
                      Pop(mRaceInfoWidgetAE, RaceInfoWidget, true, aDuration);
                      // Each delay counts from the step before it. With aDelay1 = 1, a duration of
                      // 0.3 and aDelay2 = 2, the text comes in at 1, leaves at 3.3, and the
                      // progress panel follows at 3.3 + 0.3 + 0.5 = 4.1 seconds.
                      DelayedInvoke(*this, aDuration + aDelay2,
                                    [this, showing, aDuration]
                                    {
                                        if (showing != mShowing)
                                            return;
                                        Pop(mRaceInfoWidgetAE, RaceInfoWidget, false, aDuration);
                                        DelayedInvoke(*this, aDuration + INTRO_GAP,
                                                      [this, showing, aDuration]
                                                      {
                                                          if (showing != mShowing)
                                                              return;
                                                          if (UICarrierMultiplayerGauge* twin = Twin())
                                                              twin->Show(aDuration);
                                                          ShowProgress(aDuration, 0.0f);
                                                      });
                                    });
                  });
}

void UICarrierMultiplayerGauge::Show(float aDuration)
{
    // Also abandons an intro or delayed showing still pending on this gauge.
    ++mShowing;
    ShowProgress(aDuration, 0.0f);
}

void UICarrierMultiplayerGauge::Hide(float aDuration, float aDelay)
{
    // Stops a running intro from bringing panels back after the hide. mRaceInfoShowed stays set,
    // so the next full Show does not repeat the intro.
    ++mShowing;
    if (UICarrierMultiplayerGauge* twin = Twin())
        twin->Hide(aDuration, aDelay);
    if (mRaceInfoWidgetAE)
        mRaceInfoWidgetAE->Hide(aDuration, aDelay, true);
    else
        SetActive(RaceInfoWidget, false);
    // The delay is honoured only by the animator; without one the panel goes off at once.
    if (mRaceProgressWidgetAE)
        mRaceProgressWidgetAE->Hide(aDuration, aDelay, {}, {}, EASE_IN, true);
    else
        SetActive(RaceProgressWidget, false);
    if (mTimeAddedWidgetAE)
        mTimeAddedWidgetAE->Hide(0.0f, 0.0f, true);
    else
        SetActive(TimeAdded, false);
    // A pop-out still pending from AddTime finds this false and does nothing.
    mTimeAddedShowing = false;
}

void UICarrierMultiplayerGauge::SetRemainingTime(float aRemainingTime)
{
    const float previous = mOldRemainingTime;
    // The colour changes only when the time crosses the limit: from 10.4 to 9.9 it turns red, and
    // time added from 9 to 24 turns it back. The old time starts at 200, so a first reading of 8
    // counts as a crossing too.
    if (aRemainingTime < WARNING_TIME && previous > WARNING_TIME)
        TimeLabelColor = Config::Menu::RedColor;
    else if (aRemainingTime > WARNING_TIME && previous < WARNING_TIME)
        TimeLabelColor = Config::Menu::WhitColor;
    mOldRemainingTime = aRemainingTime;
    TimeLabel = ZQVUtils::Instance().FloatToTime(aRemainingTime);
    // The colour is set at each update and not only at a crossing, so a label chosen by a new mode
    // gets it as well.
    if (UILabel* label = ModeTimeLabel())
    {
        label->SetText(TimeLabel);
        label->SetColor(TimeLabelColor);
        label->SetEffectColor(TimeLabelColor);
    }
}

void UICarrierMultiplayerGauge::UpdateCheckpointRace(float aPlayeVehicleDistance, float aRemainingDistance,
                                                     float aRemainingTime)
{
    if (UICarrierMultiplayerGauge* twin = Twin(); twin && mRightGaugesEnabled)
    {
        twin->UpdateCheckpointRace(aPlayeVehicleDistance, aRemainingDistance, aRemainingTime);
        return;
    }
    const float width = mPlayerCarPositionMultiplier * aPlayeVehicleDistance;
    // A NaN or infinite width is caught before the cast, where converting it to int would be
    // undefined. Negative distances give an empty bar.
    PlayerCarSpriteWidth = std::isfinite(width) ? std::clamp(static_cast<int>(width), 0, 100000) : 0;
    if (UISprite* fill = PlayerCarSprite.Get())
        fill->SetWidth(PlayerCarSpriteWidth);
    SetRemainingTime(aRemainingTime);
    SetRemaining(FormatDistance(aRemainingDistance, MilageUnits()));
}

void UICarrierMultiplayerGauge::UpdateTimeRace(float aRemainingDistance, float aRemainingTime)
{
    if (UICarrierMultiplayerGauge* twin = Twin(); twin && mRightGaugesEnabled)
    {
        twin->UpdateTimeRace(aRemainingDistance, aRemainingTime);
        return;
    }
    SetRemainingTime(aRemainingTime);
    SetRemaining(FormatDistance(aRemainingDistance, MilageUnits()));
}

void UICarrierMultiplayerGauge::UpdateOvertakeRace(int aRemainingOvertake, float aRemainingTime)
{
    if (UICarrierMultiplayerGauge* twin = Twin(); twin && mRightGaugesEnabled)
    {
        twin->UpdateOvertakeRace(aRemainingOvertake, aRemainingTime);
        return;
    }
    SetRemainingTime(aRemainingTime);
    SetRemaining(std::to_string(aRemainingOvertake));
}

void UICarrierMultiplayerGauge::UpdatePointBasedRace(int aRemainingPoint, float aRemainingTime)
{
    if (UICarrierMultiplayerGauge* twin = Twin(); twin && mRightGaugesEnabled)
    {
        twin->UpdatePointBasedRace(aRemainingPoint, aRemainingTime);
        return;
    }
    SetRemainingTime(aRemainingTime);
    SetRemaining(std::to_string(aRemainingPoint));
}

void UICarrierMultiplayerGauge::AddTime(float aDuration, float aDelay, float aTime)
{
    if (UICarrierMultiplayerGauge* twin = Twin(); twin && mRightGaugesEnabled)
    {
        twin->AddTime(aDuration, aDelay, aTime);
        return;
    }
    // The cast drops the fraction, so 15.9 seconds show as "+15".
    TimeAddedLabel = "+" + std::to_string(static_cast<int>(aTime));
    SetText(TimeAddedText, TimeAddedLabel);
    // A second call while the pop-up shows changes its text, not its schedule.
    if (mTimeAddedShowing)
        return;
    mTimeAddedShowing = true;
    Pop(mTimeAddedWidgetAE, TimeAdded, true, aDuration);
    // With a duration of 0.2 and a delay of 1.5, the pop-out starts after 1.7 seconds. The flag
    // falls another 0.2 later, so calls made during the pop-out still change only the text.
    DelayedInvoke(*this, aDuration + aDelay,
                  [this, aDuration]
                  {
                      // Hide may have removed the pop-up already.
                      if (!mTimeAddedShowing)
                          return;
                      Pop(mTimeAddedWidgetAE, TimeAdded, false, aDuration);
                      DelayedInvoke(*this, aDuration, [this] { mTimeAddedShowing = false; });
                  });
}

} // namespace vel
