#include "game/race/UICarrierMultiplayerGauge.h"

#include "game/data/Config.h"
#include "game/data/PlayerData.h"
#include "game/shell/ZQVUtils.h"

#include <cmath>
#include <cstdio>

namespace vel
{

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
}

} // namespace vel
