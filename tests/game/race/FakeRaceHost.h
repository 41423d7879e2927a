/*
 * Gives the game-over flow and the carrier mission a race to act on without vehicles, road or
 * camera. Bind connects the flow and the offer screens, BindCarrier optionally adds a mission, and
 * StartTimedRace sets the clock and starts the race. From then on Update advances distance and
 * score and ticks the mission, while the countdown clock reports its ticks to the flow. The flow
 * answers through the host interface: those calls change State, pause or restart the clocks, open
 * the real screens, or are noted in public fields for tests to read.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "game/data/Config.h"
#include "game/race/CarrierModeManager.h"
#include "game/race/GameOverFlow.h"
#include "game/race/ICarrierRaceInterface.h"
#include "game/race/IRaceFlowHostInterface.h"
#include "game/race/UIExtraLife.h"
#include "game/race/UIGameOverContinue.h"
#include "game/race/UIGameOverManager.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/shell/time/ZQVTimer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vel::test
{

// A small stand-in for the race controller: real race clocks, the real offers and flow, a
// car that moves at a set speed, and a record of every interface call.
class FakeRaceHost : public Behaviour, public IRaceFlowHostInterface, public ICarrierRaceInterface
{
public:
    // OnRaceStarted is what enters eRacing, the state in which Update moves the car. PauseRace
    // leaves the state as it is and works through the time scale and the clocks.
    enum class EState
    {
        eNothing,
        eCountingForStart,
        eRacing,
        ePaused,
        eGameOver
    };

    int UpdatePriority() const override { return -1000; }

    // Has to come before the flow can make an offer, since the calls that show and hide those
    // screens use Continue and ExtraLife without a null test. Results is not set here; a test that
    // wants the real results screen assigns it.
    void Bind(GameOverFlow* aFlow, UIGameOverContinue* aContinue, UIExtraLife* aExtraLife)
    {
        Flow = aFlow;
        Continue = aContinue;
        ExtraLife = aExtraLife;
        aFlow->SetHost(this);
        // The flow is looked up on each tick instead of being captured, so a tick without a flow
        // does nothing.
        mRemaining.SetTickCallback(
            [this]
            {
                if (GameOverFlow* flow = Flow.Get())
                    flow->OnRaceTimerTicked();
            });
    }

    // Has to run before StartTimedRace, which checks for a carrier before it sets the clock. The
    // mission is kept by address and must outlive its use here. The manager is given this host's
    // own countdown clock and overtake event, so both sides work on the same objects.
    void BindCarrier(CarrierModeManager* aCarrier, PlayerData::CarrierInfo& aMission)
    {
        Carrier = aCarrier;
        Mission = &aMission;
        aCarrier->Init(nullptr, aMission, mRemaining, *this, &OnOverTakeEvent);
        // Carries the mission's completion over to the flow, which ends the race; manager and flow
        // are not otherwise connected here.
        aCarrier->OnCompletedEvent.Add(
            [this](bool aWithBonus)
            {
                if (GameOverFlow* flow = Flow.Get())
                    flow->OnCarrierModeCompleted(aWithBonus);
            });
    }

    void Update() override
    {
        if (State == EState::eRacing)
        {
            mDistance += SpeedMs * Time::DeltaTime();
            RaceScore += ScorePerSecond * Time::DeltaTime();
            // The cap is applied before the mission is ticked below, so with a goal of 500 it
            // never sees 504 from a frame that overshoots.
            if (Mission && Mission->Type == PlayerData::CarrierInfo::ECarrierInfoType::ePointBased)
                RaceScore = std::min(RaceScore, static_cast<float>(Mission->Count));
        }
        // Runs in every state, after the car has moved, so the mission judges this frame's
        // distance and score.
        if (CarrierModeManager* carrier = Carrier.Get())
            carrier->Tick();
    }

    // The car passes one more car; the race scores it before the mission sees it.
    void Overtake()
    {
        // Counter and score are both updated before the event, because a listener may complete the
        // mission on this very overtake and have the figures collected. The cap of a point mission
        // is not applied here but by the next Update.
        ++Overtakes;
        RaceScore += 100.0f;
        OnOverTakeEvent.Invoke(true);
    }

    void SetDistance(float aMetres) { mDistance = aMetres; }

    // aSeconds counts only for a race without a mission; with one bound, the interval already on
    // the clock is kept.
    void StartTimedRace(float aSeconds)
    {
        if (!Carrier)
            mRemaining.SetInterval(aSeconds);
        OnRaceStarted();
    }

    // IRaceFlowHostInterface
    void SetGameStateNothing() override { State = EState::eNothing; }
    void SetGameStateGameOver() override { State = EState::eGameOver; }
    void SetGameOver() override { Calls.push_back("SetGameOver"); }
    // There is no countdown to wait for, so Calls gets "StartRace" and "OnRaceStarted" in a row.
    // If the flow is already over, the state stays at eCountingForStart.
    void StartRace() override
    {
        Calls.push_back("StartRace");
        State = EState::eCountingForStart;
        OnRaceStarted(); // the countdown is not the flow's concern
    }
    // Serves both the first start and the return from a pause: it restores the time scale, starts
    // clocks that are not running and resumes the mission. Clocks that are running are left alone,
    // so a repeated call does not restart them.
    void OnRaceStarted() override
    {
        Calls.push_back("OnRaceStarted");
        // The call is recorded before this test, so Calls shows an attempted start even when the
        // race is over.
        if (Flow && Flow->IsGameOver())
            return;
        State = EState::eRacing;
        Time::SetTimeScale(Config::Game::TimeScale);
        const auto mode = GameScenario::Instance().ModeType();
        // The countdown belongs to timed and carrier races; the race clock below runs in every
        // mode.
        if ((mode == GameScenario::EModeType::eTIME || mode == GameScenario::EModeType::eCARRIER) &&
            !mRemaining.IsRunning())
            mRemaining.Start(*this);
        if (!mRaceTimer.IsRunning())
            mRaceTimer.Start(*this);
        if (CarrierModeManager* carrier = Carrier.Get())
            carrier->Resume();
    }
    void PauseRace(bool) override
    {
        Calls.push_back("PauseRace");
        // Near zero, not zero: the state may still be eRacing, and at 30 m/s the car then creeps
        // 0.0003 m in a real second.
        Time::SetTimeScale(0.00001f);
        if (CarrierModeManager* carrier = Carrier.Get())
            carrier->Pause();
        PauseTimers();
    }
    void PauseTimers() override
    {
        if (mRemaining.IsRunning())
            mRemaining.Pause();
        if (mRaceTimer.IsRunning())
            mRaceTimer.Pause();
    }
    void SetCameraMode(int) override {}
    void ResetFPSCheck() override {}
    // This is the clock the mission was given as well, so time added through this reference counts
    // for both.
    ZQVTimer& RemainingRaceTimer() override { return mRemaining; }
    void StartRaceTimer() override
    {
        if (!mRaceTimer.IsRunning())
            mRaceTimer.Start(*this);
    }
    void ResetOvertakeCombo() override {}
    RaceFigures CollectRaceFigures() override
    {
        RaceFigures race;
        race.Mode = GameScenario::Instance().ModeType();
        race.Way = GameScenario::Instance().WayType();
        race.TimeOfDay = GameScenario::Instance().TimeOfDayType();
        race.AutomaticTransmission = true;
        race.DistanceMeters = GetDistanceMeters();
        race.Overtakes = Overtakes;
        // The clock counts down, so the time driven is the interval less what is left: 43200 -
        // 43190 is 10 seconds.
        race.RaceTime = mRaceTimer.Interval() - mRaceTimer.Value();
        race.Score = RaceScore;
        // Without a mission these three fields keep the defaults of RaceFigures.
        if (CarrierModeManager* carrier = Carrier.Get())
        {
            race.Mission = Mission;
            race.MissionCompleted = carrier->Completed();
            race.MissionCompletedWithBonus = carrier->CompletedWithBonus();
        }
        return race;
    }
    void UnsubscribeVehicleCrash() override { Calls.push_back("UnsubscribeVehicleCrash"); }
    void CancelCarrierBonus() override
    {
        if (CarrierModeManager* carrier = Carrier.Get())
            carrier->CancelBonus();
    }
    void EndMultiplayerGame(bool, bool, bool) override { Calls.push_back("EndMultiplayerGame"); }
    bool OpponentInRoom() const override { return OpponentIn; }
    float VehicleSpeedMs() const override { return SpeedMs; }
    Vector3 VehiclePosition() const override { return Position; }
    void SetVehiclePosition(const Vector3& aPosition) override { Position = aPosition; }
    void InitVehicle(bool) override { Calls.push_back("InitVehicle"); }
    // Nothing moves, but the callback still comes after aDuration, so the flow goes through its
    // steps in the usual order. A call without a callback is merely recorded.
    void CameraGameOver(float, float aDuration, Action aOnComplete) override
    {
        Calls.push_back("CameraGameOver");
        if (aOnComplete)
            DelayedInvoke(*this, aDuration, std::move(aOnComplete));
    }
    // Records what was asked for and removes nothing; a later call overwrites the earlier values.
    void DeleteVehicles(const Vector3&, const std::vector<int>& aLanes, float aForward, float) override
    {
        ClearedLanes = aLanes;
        ClearedForward = aForward;
    }
    void SetInputsEnabled(bool aEnabled) override { InputsEnabled = aEnabled; }
    void ShowCrackedScreen(bool) override { Calls.push_back("ShowCrackedScreen"); }
    void HideCrackedScreen(float) override {}
    void ShowBackGround(float aDuration, Action aOnComplete) override
    {
        DelayedInvoke(*this, aDuration, std::move(aOnComplete));
    }
    void HideBackGround() override {}
    void ShowGamePlayMenu() override {}
    void HideGamePlayMenu() override {}
    void HidePauseMenu() override {}
    // Passes the callbacks on to the real screen, so a test answers the offer by pressing that
    // screen's buttons.
    void ShowExtraLifeMenu(float aTimeOut, Action aOnAccept, Action aOnReject, Action aOnTimeOut) override
    {
        ++ExtraLifeOffers;
        Calls.push_back("ShowExtraLifeMenu");
        ExtraLife->ShowExtraLifeMenu(aTimeOut, std::move(aOnAccept), std::move(aOnReject),
                                     std::move(aOnTimeOut));
    }
    void HideExtraLifeMenu() override { ExtraLife->HideExtraLifeMenu(); }
    void ShowGameOverContinueMenu(float aTimeOut, int aCoinCount, bool aShowVideoContinue, bool aDontShowCoin,
                                  Action aOnAccept, Action aOnReject, Action aOnWatchVideo,
                                  Action aOnTimeOut) override
    {
        // The list grows with each offer, so its length is the number of offers and its content
        // their prices in order. The two Last fields keep just the latest.
        ContinuePrices.push_back(aCoinCount);
        LastDontShowCoin = aDontShowCoin;
        LastShowVideo = aShowVideoContinue;
        Calls.push_back("ShowGameOverContinueMenu");
        Continue->ShowGameOverContinueMenu(aTimeOut, aCoinCount, aShowVideoContinue, aDontShowCoin,
                                           std::move(aOnAccept), std::move(aOnReject),
                                           std::move(aOnWatchVideo), std::move(aOnTimeOut));
    }
    void HideGameOverContinueMenu() override { Continue->HideGameOverContinueMenu(); }
    void ShowGameOverMenu(bool aShowWatchVideo, bool aWithEffect, Action aOnComplete) override
    {
        ++ResultsShown;
        ResultsWatchVideo = aShowWatchVideo;
        ResultsWithEffect = aWithEffect;
        // Without a results screen the callback runs at once; otherwise whatever waits for the
        // results to be shown would never continue.
        if (UIGameOverManager* results = Results.Get())
            results->Show(0.126f, 0.126f, aShowWatchVideo, aWithEffect, std::move(aOnComplete));
        else if (aOnComplete)
            aOnComplete();
    }
    void ShowCarrierModeBonusMenu(const std::string& aBonus, bool, float, float) override
    {
        // Nothing here clears the text again, so an empty BonusShown means that no bonus was
        // shown.
        BonusShown = aBonus;
    }
    void HideGameOverWatchVideoButton() override {}
    void DuplicateGameOverEarnings() override
    {
        // Counts the request even when there is no results screen to double the earnings on.
        ++Duplicated;
        if (UIGameOverManager* results = Results.Get())
            results->DuplicateEarning(0.18f);
    }

    // ICarrierRaceInterface
    int GetDistanceMeters() const override { return static_cast<int>(mDistance); }
    int GetTotalOvertake() const override { return Overtakes; }
    // Cuts the fraction, as the distance does: 499.9 points read as 499. RaceScore itself stays a
    // float, so small gains per frame are not lost.
    int Score() const override { return static_cast<int>(RaceScore); }

    Ref<GameOverFlow> Flow;
    Ref<UIGameOverContinue> Continue;
    Ref<UIExtraLife> ExtraLife;
    Ref<CarrierModeManager> Carrier;
    Ref<UIGameOverManager> Results;
    // Not owned; stays null in races without a mission.
    PlayerData::CarrierInfo* Mission = nullptr;
    Event<bool> OnOverTakeEvent;
    EState State = EState::eNothing;
    float SpeedMs = 30.0f;
    float ScorePerSecond = 0.0f;
    float RaceScore = 0.0f;
    int Overtakes = 0;
    bool OpponentIn = true;
    // Separate from the distance driven: Update changes mDistance, while this moves when
    // SetVehiclePosition is called.
    Vector3 Position{4.94f, 0.0f, 50.0f};
    std::vector<int> ClearedLanes;
    float ClearedForward = 0.0f;
    bool InputsEnabled = true;
    int ExtraLifeOffers = 0;
    std::vector<int> ContinuePrices;
    bool LastDontShowCoin = false;
    bool LastShowVideo = false;
    int ResultsShown = 0;
    bool ResultsWatchVideo = false;
    bool ResultsWithEffect = false;
    std::string BonusShown;
    int Duplicated = 0;
    // Names in the order of the calls, but just for the handlers that add one; others leave their
    // trace in the fields above or do nothing.
    std::vector<std::string> Calls;

private:
    // The 5 seconds are a starting value, replaced by StartTimedRace when no mission is bound.
    ZQVTimer mRemaining{5.0f, "RemainingRaceTimer", false};
    ZQVTimer mRaceTimer{43200.0f, "RaceTimer", false};
    float mDistance = 0.0f;
};

} // namespace vel::test
