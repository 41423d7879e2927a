#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/CarrierInfo.h"
#include "game/interfaces/InterfaceRef.h"
#include "game/race/ICarrierRaceInterface.h"
#include "game/race/UICarrierMultiplayerGauge.h"

namespace vel
{

class IGameManagerInterface;
class IVehicleControlInterface;
class ZQVTimer;

// Tracks a career mission during its race: sets its time on the race clock, feeds the gauge,
// adds time at checkpoints and tells the race controller once when the mission is completed,
// with or without its bonus.
class CarrierModeManager : public Behaviour
{
public:
    using EType = PlayerData::CarrierInfo::ECarrierInfoType;

    static constexpr int CHECKPOINT_EXTRA_TIME = 30;
    static constexpr float ADD_TIME_DURATION = 0.3f;
    static constexpr float ADD_TIME_DELAY = 2.0f;

    Event<> OnCheckPointEvent;
    Event<bool> OnCompletedEvent;

    // aOnOverTakeEvent: the car's overtake event, subscribed for overtake missions (may be null).
    void Init(UICarrierMultiplayerGauge* aGauge, PlayerData::CarrierInfo& aSelectedCarrierInfo,
              ZQVTimer& aRaceTimer, ICarrierRaceInterface& aRace, Event<bool>* aOnOverTakeEvent);
    // The race controller's form: the car's counters and overtake event, the controller's score.
    void Init(UICarrierMultiplayerGauge* aGauge, PlayerData::CarrierInfo& aSelectedCarrierInfo,
              ZQVTimer& aRaceTimer, IVehicleControlInterface& aVehicle, IGameManagerInterface& aGameManager);
    void Tick();
    void OnOvertake(bool aIsRight);
    void Pause() { mPausedState = true; }
    void Resume();
    void CancelBonus() { mBonusCancelled = true; }

    bool Completed() const { return mCompleted; }
    bool CompletedWithBonus() const { return mCompletedWithBonus; }
    int PassedCheckPoints() const { return mPassedCheckPoints; }
    bool Paused() const { return mPausedState; }

private:
    // Reads the car and the controller for the race controller's form of Init.
    class VehicleRace : public ICarrierRaceInterface
    {
    public:
        int GetDistanceMeters() const override;
        int GetTotalOvertake() const override;
        int Score() const override;
        InterfaceRef<IVehicleControlInterface> Vehicle;
        InterfaceRef<IGameManagerInterface> GameManager;
    };

    void Complete();

    VehicleRace mVehicleRace;

    Ref<UICarrierMultiplayerGauge> mGauge;
    PlayerData::CarrierInfo* mSelectedCarrierInfo = nullptr;
    ZQVTimer* mRaceTimer = nullptr;
    InterfaceRef<ICarrierRaceInterface> mRace;
    int mPassedCheckPoints = 0;
    bool mPausedState = true;
    bool mCompleted = false;
    bool mCompletedWithBonus = false;
    bool mBonusCancelled = false;
    // The deciding overtake completes the mission at the next tick, after the race has scored it.
    bool mOvertakeGoalReached = false;
};

} // namespace vel
