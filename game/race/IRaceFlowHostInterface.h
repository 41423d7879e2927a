#pragma once

#include "engine/core/Function.h"
#include "engine/math/Vector3.h"
#include "game/race/RaceFigures.h"

#include <string>
#include <vector>

namespace vel
{

class ZQVTimer;

// What the crash, continue and game-over flow needs of the race controller and of the
// neighbours it holds (car, camera, traffic, input, in-race interface). The race controller
// implements it by forwarding; a test implements it with a recording fake.
class IRaceFlowHostInterface
{
public:
    using Action = Function<void()>;

    virtual ~IRaceFlowHostInterface() = default;

    // Race controller.
    virtual void SetGameStateNothing() = 0;
    virtual void SetGameStateGameOver() = 0;
    // The race has ended: no countdown or respawn starts racing again.
    virtual void SetGameOver() = 0;
    virtual void StartRace() = 0;
    virtual void OnRaceStarted() = 0;
    virtual void PauseRace(bool aMultiplayerModePause) = 0;
    virtual void PauseTimers() = 0;
    virtual void SetCameraMode(int aCameraMode) = 0;
    virtual void ResetFPSCheck() = 0;
    virtual ZQVTimer& RemainingRaceTimer() = 0;
    // The elapsed-race clock starts when it is not running (a paused one continues).
    virtual void StartRaceTimer() = 0;
    // Combo back to 0, its window reloaded without stopping it.
    virtual void ResetOvertakeCombo() = 0;
    // The race's figures as they stand now (car counters, score, combo, crashes, mission).
    virtual RaceFigures CollectRaceFigures() = 0;
    virtual void UnsubscribeVehicleCrash() = 0;
    virtual void CancelCarrierBonus() = 0;
    virtual void EndMultiplayerGame(bool aQuitRoom, bool aPenalty, bool aCancelled) = 0;
    virtual bool OpponentInRoom() const = 0;

    // Player car, camera, traffic, input.
    virtual float VehicleSpeedMs() const = 0;
    virtual Vector3 VehiclePosition() const = 0;
    virtual void SetVehiclePosition(const Vector3& aPosition) = 0;
    virtual void InitVehicle(bool aResetSpeed) = 0;
    virtual void CameraGameOver(float aFlyVelocity, float aDuration, Action aOnComplete) = 0;
    virtual void DeleteVehicles(const Vector3& aReference, const std::vector<int>& aLanes, float aForward,
                                float aBackward) = 0;
    virtual void SetInputsEnabled(bool aEnabled) = 0;

    // In-race interface.
    virtual void ShowCrackedScreen(bool aShowBlood) = 0;
    virtual void HideCrackedScreen(float aDuration) = 0;
    virtual void ShowBackGround(float aDuration, Action aOnComplete) = 0;
    virtual void HideBackGround() = 0;
    virtual void ShowGamePlayMenu() = 0;
    virtual void HideGamePlayMenu() = 0;
    virtual void HidePauseMenu() = 0;
    virtual void ShowExtraLifeMenu(float aTimeOut, Action aOnAccept, Action aOnReject, Action aOnTimeOut) = 0;
    virtual void HideExtraLifeMenu() = 0;
    virtual void ShowGameOverContinueMenu(float aTimeOut, int aCoinCount, bool aShowVideoContinue,
                                          bool aDontShowCoin, Action aOnAccept, Action aOnReject,
                                          Action aOnWatchVideo, Action aOnTimeOut) = 0;
    virtual void HideGameOverContinueMenu() = 0;
    virtual void ShowGameOverMenu(bool aShowWatchVideo, bool aWithEffect, Action aOnComplete) = 0;
    virtual void ShowCarrierModeBonusMenu(const std::string& aBonus, bool aBonusIsOnlineCredit,
                                          float aDuration, float aDelay) = 0;
    virtual void HideGameOverWatchVideoButton() = 0;
    virtual void DuplicateGameOverEarnings() = 0;
};

} // namespace vel
