#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"
#include "engine/core/Ref.h"
#include "game/race/IRaceFlowHostInterface.h"

namespace vel
{

class CarrierModeManager;
class GameManager;
class UIBuyNitro;
class UIExtraLife;
class UIGameOverContinue;
class UIGameOverManager;

// The race controller and its neighbours as the crash, continue and game-over flow sees them:
// every call forwards to GameManager, its car, camera, traffic, input and interface, and to
// the race-end dialogs and results screen of the scene. Sits beside GameManager and its
// GameOverFlow and introduces itself to the flow when it wakes.
class RaceFlowHost : public Behaviour, public IRaceFlowHostInterface
{
public:
    void Awake() override;

    void SetGameStateNothing() override;
    void SetGameStateGameOver() override;
    void SetGameOver() override;
    void StartRace() override;
    void OnRaceStarted() override;
    void PauseRace(bool aMultiplayerModePause) override;
    void PauseTimers() override;
    void SetCameraMode(int aCameraMode) override;
    void ResetFPSCheck() override;
    ZQVTimer& RemainingRaceTimer() override;
    void StartRaceTimer() override;
    void ResetOvertakeCombo() override;
    RaceFigures CollectRaceFigures() override;
    void UnsubscribeVehicleCrash() override;
    void CancelCarrierBonus() override;
    void EndMultiplayerGame(bool aQuitRoom, bool aPenalty, bool aCancelled) override;
    bool OpponentInRoom() const override;
    float VehicleSpeedMs() const override;
    Vector3 VehiclePosition() const override;
    void SetVehiclePosition(const Vector3& aPosition) override;
    void InitVehicle(bool aResetSpeed) override;
    void CameraGameOver(float aFlyVelocity, float aDuration, Action aOnComplete) override;
    void DeleteVehicles(const Vector3& aReference, const std::vector<int>& aLanes, float aForward,
                        float aBackward) override;
    void SetInputsEnabled(bool aEnabled) override;
    void ShowCrackedScreen(bool aShowBlood) override;
    void HideCrackedScreen(float aDuration) override;
    void ShowBackGround(float aDuration, Action aOnComplete) override;
    void HideBackGround() override;
    void ShowGamePlayMenu() override;
    void HideGamePlayMenu() override;
    void HidePauseMenu() override;
    void ShowExtraLifeMenu(float aTimeOut, Action aOnAccept, Action aOnReject, Action aOnTimeOut) override;
    void HideExtraLifeMenu() override;
    void ShowGameOverContinueMenu(float aTimeOut, int aCoinCount, bool aShowVideoContinue, bool aDontShowCoin,
                                  Action aOnAccept, Action aOnReject, Action aOnWatchVideo,
                                  Action aOnTimeOut) override;
    void HideGameOverContinueMenu() override;
    void ShowGameOverMenu(bool aShowWatchVideo, bool aWithEffect, Action aOnComplete) override;
    void ShowCarrierModeBonusMenu(const std::string& aBonus, bool aBonusIsOnlineCredit, float aDuration,
                                  float aDelay) override;
    void HideGameOverWatchVideoButton() override;
    void DuplicateGameOverEarnings() override;

    Ref<GameManager> Race;
    Ref<CarrierModeManager> Carrier;
    Ref<UIGameOverContinue> Continue;
    Ref<UIExtraLife> ExtraLife;
    Ref<UIGameOverManager> Results;

private:
    // Fades the background in, then runs aShow with an accept that fades it out after aOnAccept.
    void OverBackground(Function<void(Action)> aShow, Action aOnAccept);
};

} // namespace vel
