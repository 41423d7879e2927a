#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/data/CarrierInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vel
{

class PositionAnimatedEnable;
class ScaleAnimatedEnable;
class UILabel;
class UISprite;

// The career and online progress gauge: remaining time, distance, overtakes or points, the
// checkpoint bar and the added-time pop-up. The main gauge forwards the per-frame updates to
// its right-hand twin while the overhead camera's gauges are enabled.
class UICarrierMultiplayerGauge : public Behaviour
{
public:
    using EMode = PlayerData::CarrierInfo::ECarrierInfoType;

    static constexpr float WARNING_TIME = 10.0f;

    UICarrierMultiplayerGauge();
    ~UICarrierMultiplayerGauge() override;
    void Start() override;

    void SetGaugeMode(bool aMultiplayer, EMode aMode, const std::string& aRaceInfo,
                      const std::string& aPlayerVehicleSpriteName, float aDistance, float aTime, int aCount);
    void SetRightGauges(bool aEnabled);
    void UpdateCheckpointRace(float aPlayeVehicleDistance, float aRemainingDistance, float aRemainingTime);
    void UpdateTimeRace(float aRemainingDistance, float aRemainingTime);
    void UpdateOvertakeRace(int aRemainingOvertake, float aRemainingTime);
    void UpdatePointBasedRace(int aRemainingPoint, float aRemainingTime);
    void AddTime(float aDuration, float aDelay, float aTime);
    void UpdateMultiplayerRace(const Vector2& aPlayerVehiclePosition,
                               const Vector2& aOpponentVehiclePosition);
    // Main gauge: the mission intro the first time, then the progress panel.
    void Show(float aDuration, float aDelay1, float aDelay2);
    // Twin: the progress panel.
    void Show(float aDuration);
    void Hide(float aDuration, float aDelay);

    // "00.00" in kilometres, or miles when aMiles.
    static std::string FormatDistance(float aMetres, bool aMiles);

    static constexpr float INTRO_GAP = 0.5f;
    static constexpr float TRACK_WIDTH = 15.0f;

    // The twin shown with the overhead camera (main gauge only).
    Ref<UICarrierMultiplayerGauge> RightGauges;
    Ref<GameObject> CenterGaugesParent;
    Ref<GameObject> RightGaugesParent;
    Ref<GameObject> RaceInfoWidget;
    Ref<GameObject> RaceProgressWidget;
    Ref<GameObject> CheckPointRace, TimeRace, OvertakeRace, PointBasedRace, MultiplayerRace;
    Ref<GameObject> TimeAdded;
    // The scene's labels and sprites; each is optional and shows what the text fields below hold.
    Ref<UILabel> RaceInfoText;
    Ref<UILabel> TimeAddedText;
    Ref<UILabel> TimeRaceRemainingDistance, TimeRaceRemainingTime;
    Ref<UILabel> OvertakeRaceRemainingOvertake, OvertakeRaceRemainingTime;
    Ref<UILabel> PointBasedRaceRemainingPoint, PointBasedRaceRemainingTime;
    // The checkpoint bar (its width is the bar's), its fill and its marks.
    Ref<UISprite> DistanceSprite;
    Ref<UISprite> PlayerCarSprite;
    std::vector<Ref<GameObject>> MarkSprites;
    // The online track map's dots.
    Ref<GameObject> PlayerVehicle, OpponentVehicle;
    float BarWidth = 400.0f;
    // The online track map's size and its two dots' local positions.
    float MultiplayerRaceWidth = 300.0f;
    float MultiplayerRaceHeight = 40.0f;
    Vector3 PlayerVehicleDot;
    Vector3 OpponentVehicleDot;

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
    // The mode's time label and its count label (distance, overtakes or points).
    UILabel* ModeTimeLabel() const;
    UILabel* ModeRemainingLabel() const;
    void SetRemaining(std::string aText);
    void ShowProgress(float aDuration, float aDelay);
    void PlaceCheckPointMarks(int aCount);

    std::unique_ptr<PositionAnimatedEnable> mRaceProgressWidgetAE;
    std::unique_ptr<ScaleAnimatedEnable> mRaceInfoWidgetAE;
    std::unique_ptr<ScaleAnimatedEnable> mTimeAddedWidgetAE;
    bool MilageUnits() const;

    bool mRightGaugesEnabled = false;
    bool mRaceInfoShowed = false;
    bool mTimeAddedShowing = false;
    float mMultiplayerLength = 3000.0f;
    std::uint64_t mShowing = 0;
    float mPlayerCarPositionMultiplier = 0.0f;
    float mOldRemainingTime = 200.0f;
};

} // namespace vel
