/*
 * Follows one carrier mission through a race. Init binds the mission, the timer, the gauge and the
 * source of race figures; Tick then compares the figures with the goal for the mission's type,
 * updates the gauge and calls Complete once the goal is met. Complete settles the bonus, stops the
 * tracking and raises OnCompletedEvent. Init does not touch the pause state, so after a completed
 * mission Resume has to follow a new Init before Tick does anything.
 */
#include "game/race/CarrierModeManager.h"

#include "engine/core/Log.h"
#include "game/data/GameScenario.h"
#include "game/data/GameUtils.h"
#include "game/interfaces/IGameManagerInterface.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/shell/time/ZQVTimer.h"

namespace vel
{

void CarrierModeManager::Init(UICarrierMultiplayerGauge* aGauge,
                              PlayerData::CarrierInfo& aSelectedCarrierInfo, ZQVTimer& aRaceTimer,
                              ICarrierRaceInterface& aRace, Event<bool>* aOnOverTakeEvent)
{
    mGauge = aGauge;
    // Keeps a pointer to the caller's object, which must outlive its use here; Complete writes the
    // bonus result into it.
    mSelectedCarrierInfo = &aSelectedCarrierInfo;
    mRaceTimer = &aRaceTimer;
    mRace.Set(&aRace);
    mPassedCheckPoints = 0;
    mCompleted = false;
    mCompletedWithBonus = false;
    mBonusCancelled = false;
    mOvertakeGoalReached = false;

    const PlayerData::CarrierInfo& mission = aSelectedCarrierInfo;
    std::string raceInfo, priceText, price, bonusText, bonus;
    bool bonusIsOnlineCredit = false;
    LocalizedStringBuilder::GetCarrierModeStrings(mission, raceInfo, priceText, price, bonusText, bonus,
                                                  bonusIsOnlineCredit);

    // The extra time goes to the timer only; the gauge below is given the plain mission time.
    const int time = mission.Time + (mission.Type == EType::eCheckPoint ? CHECKPOINT_EXTRA_TIME : 0);
    aRaceTimer.SetInterval(static_cast<float>(time));

    if (UICarrierMultiplayerGauge* gauge = mGauge.Get())
        gauge->SetGaugeMode(false, mission.Type, raceInfo, GameScenario::Instance().Vehicle(),
                            static_cast<float>(mission.Distance), static_cast<float>(mission.Time),
                            mission.Count);

    if (mission.Type == EType::eOvertake)
    {
        if (UICarrierMultiplayerGauge* gauge = mGauge.Get())
            gauge->UpdateOvertakeRace(mission.Count, aRaceTimer.Value());
        if (aOnOverTakeEvent)
        {
            // The handler holds a Ref instead of a bare this, so that an event outliving the
            // manager finds nothing to call.
            Ref<CarrierModeManager> self(this);
            aOnOverTakeEvent->Add(
                [self](bool aIsRight)
                {
                    if (CarrierModeManager* manager = self.Get())
                        manager->OnOvertake(aIsRight);
                });
        }
    }
}

void CarrierModeManager::Init(UICarrierMultiplayerGauge* aGauge,
                              PlayerData::CarrierInfo& aSelectedCarrierInfo, ZQVTimer& aRaceTimer,
                              IVehicleControlInterface& aVehicle, IGameManagerInterface& aGameManager)
{
    // Both references are filled in before the shared Init, which makes mVehicleRace the source of
    // the race figures.
    mVehicleRace.Vehicle.Set(&aVehicle);
    mVehicleRace.GameManager.Set(&aGameManager);
    Init(aGauge, aSelectedCarrierInfo, aRaceTimer, mVehicleRace, &aVehicle.OnOverTakeEvent());
}

int CarrierModeManager::VehicleRace::GetDistanceMeters() const
{
    IVehicleControlInterface* vehicle = Vehicle.Get();
    // A vehicle that is gone reads as 0, so the mission makes no progress instead of failing.
    return vehicle ? vehicle->GetDistanceMeters() : 0;
}

int CarrierModeManager::VehicleRace::GetTotalOvertake() const
{
    IVehicleControlInterface* vehicle = Vehicle.Get();
    return vehicle ? vehicle->GetTotalOvertake() : 0;
}

int CarrierModeManager::VehicleRace::Score() const
{
    IGameManagerInterface* gameManager = GameManager.Get();
    return gameManager ? gameManager->Score() : 0;
}

void CarrierModeManager::Resume()
{
    // A completed mission tracks nothing more.
    if (!mCompleted)
        mPausedState = false;
}

void CarrierModeManager::Tick()
{
    ICarrierRaceInterface* race = mRace.Get();
    if (mPausedState || !race || !mSelectedCarrierInfo || !mRaceTimer)
        return;
    const PlayerData::CarrierInfo& mission = *mSelectedCarrierInfo;
    UICarrierMultiplayerGauge* gauge = mGauge.Get();
    const int distance = race->GetDistanceMeters();
    const float time = mRaceTimer->Value();

    switch (mission.Type)
    {
    case EType::eCheckPoint:
    {
        // The next checkpoint, measured from the start of the race: with a spacing of 1000 and two
        // passed, it lies at 3000.
        const int next = mission.Distance * (mPassedCheckPoints + 1);
        if (gauge)
            gauge->UpdateCheckpointRace(static_cast<float>(distance), static_cast<float>(next - distance),
                                        time);
        if (distance > next)
        {
            // The last checkpoint ends the mission instead of adding time. With a Count of 3, the
            // first two add mission.Time and the third completes, leaving mPassedCheckPoints at 2.
            // At most one checkpoint is handled per tick.
            if (mPassedCheckPoints < mission.Count - 1)
            {
                ++mPassedCheckPoints;
                mRaceTimer->SetValue(mRaceTimer->Value() + static_cast<float>(mission.Time));
                if (gauge)
                    gauge->AddTime(ADD_TIME_DURATION, ADD_TIME_DELAY, static_cast<float>(mission.Time));
                OnCheckPointEvent.Invoke();
            }
            else
            {
                Complete();
            }
        }
        break;
    }
    case EType::eTime:
    {
        const int remaining = mission.Distance - distance;
        if (gauge)
            gauge->UpdateTimeRace(static_cast<float>(remaining), time);
        // Reaching the distance exactly is enough here, whereas a checkpoint has to be passed.
        if (remaining <= 0)
            Complete();
        break;
    }
    case EType::eOvertake:
    {
        const int remaining = mission.Count - race->GetTotalOvertake();
        if (gauge)
            gauge->UpdateOvertakeRace(remaining, time);
        // The flag keeps a goal already seen by OnOvertake, even if the total reads lower by the
        // time of this tick.
        if (mOvertakeGoalReached || remaining <= 0)
            Complete();
        break;
    }
    case EType::ePointBased:
    {
        const int remaining = mission.Count - race->Score();
        if (gauge)
            gauge->UpdatePointBasedRace(remaining, time);
        if (remaining <= 0)
            Complete();
        break;
    }
    }
}

// Only records that the goal was reached; the completion itself is left to the next Tick.
// Overtakes during a pause are not examined here.
void CarrierModeManager::OnOvertake(bool /*aIsRight*/)
{
    ICarrierRaceInterface* race = mRace.Get();
    if (mPausedState || !race || !mSelectedCarrierInfo)
        return;
    if (mSelectedCarrierInfo->Count - race->GetTotalOvertake() <= 0)
        mOvertakeGoalReached = true;
}

void CarrierModeManager::Complete()
{
    // Makes completion happen once per Init, so the bonus and the event cannot repeat.
    if (mCompleted || !mSelectedCarrierInfo || !mRaceTimer)
        return;
    mCompleted = true;
    PlayerData::CarrierInfo& mission = *mSelectedCarrierInfo;
    // The bonus needs at least BonusTime on the timer, a mission not yet done with bonus, and no
    // cancellation. With a BonusTime of 10, a timer value of 10.0 earns it and 9.9 does not. The
    // result is stored before the mission is marked, because the mark is part of the test.
    mCompletedWithBonus = mRaceTimer->Value() >= static_cast<float>(mission.BonusTime) &&
                          !mission.DoneWithBonus() && !mBonusCancelled;
    if (mCompletedWithBonus)
        mission.SetDoneWithBonus(true);
    // Set before the event is raised, so handlers already see the mission stopped, and a Resume
    // from one of them has no effect.
    mPausedState = true;
    OnCompletedEvent.Invoke(mCompletedWithBonus);
}

} // namespace vel
