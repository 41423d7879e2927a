#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vel
{

class IMenuSoundInterface;
class UIManager;

// Receives every in-race button: driving buttons go to the input manager at once, the others
// to the race controller or the interface, most 0.1 s of real time after their click sound.
// A button pressed again while its action waits acts once.
class UIEventForwarder : public Behaviour
{
public:
    static constexpr float ACTION_DELAY = 0.1f;

    // Scene references.
    Ref<vel::UIManager> UIManager;
    Ref<GameObject> SoundControllerObject;

    void Start() override;

    void PlayButtonSound();

    void OnPauseButtonClicked();
    void OnChangeCameraClicked();
    void OnPauseContinueButtonClicked();
    void OnPauseMenuButtonClicked();
    void OnPauseRestartButtonClicked();
    void OnPauseAbandonMultiplayerButtonClicked();
    void OnGameOverMainMenuButtonClicked();
    void OnGameOverRestartButtonClicked();
    void OnGameOverCarrierContinueButtonClicked();
    void OnGameOverRaceAgainButtonClicked();
    void OnGameOverWatchVideoButtonClicked();
    void OnShareButtonClicked();

    void OnThrottlePressed();
    void OnThrottleReleased();
    void OnBrakePressed();
    void OnBrakeReleased();
    void OnHandBrakePressed();
    void OnHandBrakeReleased();
    void OnTurnLeftPressed();
    void OnTurnLeftReleased();
    void OnTurnRightPressed();
    void OnTurnRightReleased();
    void OnShiftUpButtonPressed();
    void OnShiftUpButtonReleased();
    void OnShiftDownButtonPressed();
    void OnShiftDownButtonReleased();
    void OnSelectorButtonPressed();
    void OnSelectorButtonReleased();
    void OnNitroButtonPressed();
    void OnNitroButtonReleased();

    bool ActionPending() const { return mActionPending; }

private:
    // One delayed action at a time: a press while one waits is dropped.
    void Later(bool aWithSound, Function<void()> aAction);
    IMenuSoundInterface* Sound() const;

    IMenuSoundInterface* mSound = nullptr;
    Ref<Component> mSoundHost;
    bool mActionPending = false;
};

} // namespace vel
