#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/data/CarrierInfo.h"

#include <string>

namespace vel
{

// The career and online progress gauge: remaining time, distance, overtakes or points, the
// checkpoint bar and the added-time pop-up. The main gauge forwards the per-frame updates to
// its right-hand twin while the overhead camera's gauges are enabled.
class UICarrierMultiplayerGauge : public Behaviour
{
public:
    using EMode = PlayerData::CarrierInfo::ECarrierInfoType;

    static constexpr float WARNING_TIME = 10.0f;

    void SetGaugeMode(bool aMultiplayer, EMode aMode, const std::string& aRaceInfo,
                      const std::string& aPlayerVehicleSpriteName, float aDistance, float aTime, int aCount);
    void SetRightGauges(bool aEnabled);
    void UpdateCheckpointRace(float aPlayeVehicleDistance, float aRemainingDistance, float aRemainingTime);
    void UpdateTimeRace(float aRemainingDistance, float aRemainingTime);
    void UpdateOvertakeRace(int aRemainingOvertake, float aRemainingTime);
    void UpdatePointBasedRace(int aRemainingPoint, float aRemainingTime);
    void AddTime(float aDuration, float aDelay, float aTime);

    // "00.00" in kilometres, or miles when aMiles.
    static std::string FormatDistance(float aMetres, bool aMiles);

    // The twin shown with the overhead camera (main gauge only).
    Ref<UICarrierMultiplayerGauge> RightGauges;
    float BarWidth = 400.0f;

    // What the scene's labels show.
    std::string RaceInfoLabel;
    std::string TimeLabel;
    Color32 TimeLabelColor{255, 255, 255, 255};
    std::string RemainingLabel;
    std::string TimeAddedLabel;
    int PlayerCarSpriteWidth = 0;
    EMode Mode = EMode::eCheckPoint;
    bool Multiplayer = false;
    int CheckPointMarks = 0;

private:
    UICarrierMultiplayerGauge* Twin() const;
    void SetRemainingTime(float aRemainingTime);
    bool MilageUnits() const;

    bool mRightGaugesEnabled = false;
    float mPlayerCarPositionMultiplier = 0.0f;
    float mOldRemainingTime = 200.0f;
};

} // namespace vel
