#include "game/race/UICarrierMultiplayerGauge.h"

#include "game/data/Config.h"
#include "game/data/PlayerData.h"
#include "game/shell/DelayedInvoke.h"
#include "game/shell/ZQVUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vel
{

namespace
{
void SetActive(const Ref<GameObject>& aObject, bool aActive)
{
    if (GameObject* object = aObject.Get())
        object->SetActive(aActive);
}
} // namespace

UICarrierMultiplayerGauge* UICarrierMultiplayerGauge::Twin() const
{
    UICarrierMultiplayerGauge* twin = RightGauges.Get();
    return twin == this ? nullptr : twin;
}

bool UICarrierMultiplayerGauge::MilageUnits() const
{
    return PlayerData::Instance().Units() != 0;
}

std::string UICarrierMultiplayerGauge::FormatDistance(float aMetres, bool aMiles)
{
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
    if (UICarrierMultiplayerGauge* twin = Twin())
        twin->SetGaugeMode(aMultiplayer, aMode, aRaceInfo, aPlayerVehicleSpriteName, aDistance, aTime,
                           aCount);
    RaceInfoLabel = aRaceInfo;
    Multiplayer = aMultiplayer;
    Mode = aMode;
    if (aMultiplayer)
    {
        SetActive(CheckPointRace, false);
        SetActive(TimeRace, false);
        SetActive(OvertakeRace, false);
        SetActive(PointBasedRace, false);
        SetActive(MultiplayerRace, true);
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
        SetActive(TimeRace, aMode == EMode::eCheckPoint || aMode == EMode::eTime);
        SetActive(OvertakeRace, aMode == EMode::eOvertake);
        SetActive(PointBasedRace, aMode == EMode::ePointBased);
        SetActive(MultiplayerRace, false);
        break;
    default:
        break;
    }
    if (!aMultiplayer && aMode == EMode::eCheckPoint && aCount > 0 && aDistance > 0.0f)
    {
        CheckPointMarks = aCount;
        PlayerCarSpriteWidth = 0;
        mPlayerCarPositionMultiplier = BarWidth / (static_cast<float>(aCount) * aDistance);
    }
}

void UICarrierMultiplayerGauge::SetRightGauges(bool aEnabled)
{
    mRightGaugesEnabled = aEnabled;
    SetActive(CenterGaugesParent, !aEnabled);
    SetActive(RightGaugesParent, aEnabled);
}

void UICarrierMultiplayerGauge::UpdateMultiplayerRace(const Vector2& aPlayerVehiclePosition,
                                                      const Vector2& aOpponentVehiclePosition)
{
    if (UICarrierMultiplayerGauge* twin = Twin(); twin && mRightGaugesEnabled)
    {
        twin->UpdateMultiplayerRace(aPlayerVehiclePosition, aOpponentVehiclePosition);
        return;
    }
    const float lengthRatio = MultiplayerRaceWidth / mMultiplayerLength;
    const float widthRatio = MultiplayerRaceHeight / TRACK_WIDTH;
    const float halfWidth = static_cast<float>(static_cast<int>(MultiplayerRaceWidth) / 2);
    auto place = [&](const Vector2& aPosition)
    {
        const float x = std::clamp(aPosition.x, -2000.0f, 20000.0f);
        const float y = std::clamp(aPosition.y, -7.0f, 7.0f);
        return Vector3(lengthRatio * x - halfWidth, -(widthRatio * y), 0.0f);
    };
    PlayerVehicleDot = place(aPlayerVehiclePosition);
    OpponentVehicleDot = place(aOpponentVehiclePosition);
}

void UICarrierMultiplayerGauge::Show(float aDuration, float aDelay1, float aDelay2)
{
    const std::uint64_t showing = ++mShowing;
    if (mRaceInfoShowed)
    {
        if (UICarrierMultiplayerGauge* twin = Twin())
            twin->Show(aDuration);
        DelayedInvoke(*this, 0.1f,
                      [this, showing]
                      {
                          if (showing == mShowing)
                              SetActive(RaceProgressWidget, true);
                      });
        return;
    }
    mRaceInfoShowed = true;
    DelayedInvoke(*this, aDelay1,
                  [this, showing, aDuration, aDelay2]
                  {
                      if (showing != mShowing)
                          return;
                      SetActive(RaceInfoWidget, true);
                      DelayedInvoke(*this, aDuration + aDelay2,
                                    [this, showing, aDuration]
                                    {
                                        if (showing != mShowing)
                                            return;
                                        DelayedInvoke(*this, aDuration,
                                                      [this, showing, aDuration]
                                                      {
                                                          SetActive(RaceInfoWidget, false);
                                                          DelayedInvoke(
                                                              *this, INTRO_GAP,
                                                              [this, showing, aDuration]
                                                              {
                                                                  if (showing != mShowing)
                                                                      return;
                                                                  if (UICarrierMultiplayerGauge* twin =
                                                                          Twin())
                                                                      twin->Show(aDuration);
                                                                  SetActive(RaceProgressWidget, true);
                                                              });
                                                      });
                                    });
                  });
}

void UICarrierMultiplayerGauge::Show(float /*aDuration*/)
{
    ++mShowing;
    SetActive(RaceProgressWidget, true);
}

void UICarrierMultiplayerGauge::Hide(float /*aDuration*/, float /*aDelay*/)
{
    ++mShowing;
    if (UICarrierMultiplayerGauge* twin = Twin())
        twin->Hide(0.0f, 0.0f);
    SetActive(RaceInfoWidget, false);
    SetActive(RaceProgressWidget, false);
    SetActive(TimeAdded, false);
    mTimeAddedShowing = false;
}

void UICarrierMultiplayerGauge::SetRemainingTime(float aRemainingTime)
{
    const float previous = mOldRemainingTime;
    if (aRemainingTime < WARNING_TIME && previous > WARNING_TIME)
        TimeLabelColor = Config::Menu::RedColor;
    else if (aRemainingTime > WARNING_TIME && previous < WARNING_TIME)
        TimeLabelColor = Config::Menu::WhitColor;
    mOldRemainingTime = aRemainingTime;
    TimeLabel = ZQVUtils::Instance().FloatToTime(aRemainingTime);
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
    PlayerCarSpriteWidth = std::isfinite(width) ? static_cast<int>(width) : 0;
    SetRemainingTime(aRemainingTime);
    RemainingLabel = FormatDistance(aRemainingDistance, MilageUnits());
}

void UICarrierMultiplayerGauge::UpdateTimeRace(float aRemainingDistance, float aRemainingTime)
{
    if (UICarrierMultiplayerGauge* twin = Twin(); twin && mRightGaugesEnabled)
    {
        twin->UpdateTimeRace(aRemainingDistance, aRemainingTime);
        return;
    }
    SetRemainingTime(aRemainingTime);
    RemainingLabel = FormatDistance(aRemainingDistance, MilageUnits());
}

void UICarrierMultiplayerGauge::UpdateOvertakeRace(int aRemainingOvertake, float aRemainingTime)
{
    if (UICarrierMultiplayerGauge* twin = Twin(); twin && mRightGaugesEnabled)
    {
        twin->UpdateOvertakeRace(aRemainingOvertake, aRemainingTime);
        return;
    }
    SetRemainingTime(aRemainingTime);
    RemainingLabel = std::to_string(aRemainingOvertake);
}

void UICarrierMultiplayerGauge::UpdatePointBasedRace(int aRemainingPoint, float aRemainingTime)
{
    if (UICarrierMultiplayerGauge* twin = Twin(); twin && mRightGaugesEnabled)
    {
        twin->UpdatePointBasedRace(aRemainingPoint, aRemainingTime);
        return;
    }
    SetRemainingTime(aRemainingTime);
    RemainingLabel = std::to_string(aRemainingPoint);
}

void UICarrierMultiplayerGauge::AddTime(float aDuration, float aDelay, float aTime)
{
    if (UICarrierMultiplayerGauge* twin = Twin(); twin && mRightGaugesEnabled)
    {
        twin->AddTime(aDuration, aDelay, aTime);
        return;
    }
    TimeAddedLabel = "+" + std::to_string(static_cast<int>(aTime));
    // A second call while the pop-up shows changes its text, not its schedule.
    if (mTimeAddedShowing)
        return;
    mTimeAddedShowing = true;
    SetActive(TimeAdded, true);
    DelayedInvoke(*this, 2.0f * aDuration + aDelay,
                  [this]
                  {
                      SetActive(TimeAdded, false);
                      mTimeAddedShowing = false;
                  });
}

} // namespace vel
