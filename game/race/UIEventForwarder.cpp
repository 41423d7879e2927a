/*
 * Passes button events from the race screens on to the objects that act on them. Driving buttons
 * go straight to IOManager, while most menu buttons go through Later, which plays the click, waits
 * ACTION_DELAY and then runs the action. One flag, mActionPending, is shared by the delayed
 * buttons, so a waiting action blocks the others too. Start has to find the sound interface before
 * a click can be heard.
 */
#include "game/race/UIEventForwarder.h"

#include "game/localisation/LocalizedStringBuilder.h"
#include "game/race/ButtonClickTimeScale.h"
#include "game/race/GameManager.h"
#include "game/race/MultiplayerRaceFlow.h"
#include "game/race/RaceFlowHost.h"
#include "game/race/UIManager.h"
#include "game/services/ZQVSharing.h"
#include "game/shell/controls/IMenuSoundInterface.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/vehicle/controls/IOManager.h"

namespace vel
{

namespace
{
using EGameState = GameManager::EGameState;

// The countdown counts as running, so a pause pressed before the start is accepted.
bool RaceRunning()
{
    const EGameState state = GameManager::Instance().GameState();
    return state == EGameState::eRacing || state == EGameState::eCountingForStart;
}
} // namespace

void UIEventForwarder::Start()
{
    if (GameObject* sound = SoundControllerObject.Get())
    {
        // The interface pointer is raw, so the component behind it is also kept as a Ref. If the
        // object found is not a Component, the cast gives null and Sound() reports no sound.
        mSound = sound->GetComponent<IMenuSoundInterface>();
        mSoundHost = dynamic_cast<Component*>(mSound);
    }
}

IMenuSoundInterface* UIEventForwarder::Sound() const
{
    // The raw pointer is handed out just while its host reference is set, which keeps callers from
    // using it after the component is gone.
    return mSoundHost ? mSound : nullptr;
}

// Without a sound object the ButtonClickTimeScale step is skipped along with the sound.
void UIEventForwarder::PlayButtonSound()
{
    IMenuSoundInterface* sound = Sound();
    if (sound == nullptr)
        return;
    ButtonClickTimeScale::Click(*this);
    sound->PlayButtonSound();
}

// Sets the flag and plays the click at the press, then runs the action after the delay. State can
// change in between, so an action that depends on the race state must test it again when it runs.
void UIEventForwarder::Later(bool aWithSound, Function<void()> aAction)
{
    if (mActionPending)
        return;
    mActionPending = true;
    if (aWithSound)
        PlayButtonSound();
    DelayedInvoke(*this, ACTION_DELAY,
                  [this, action = std::move(aAction)]
                  {
                      // Cleared before the action runs, so the action may itself queue another one
                      // through Later.
                      mActionPending = false;
                      action();
                  });
}

// Makes no click sound, unlike the other delayed buttons.
void UIEventForwarder::OnPauseButtonClicked()
{
    Later(false,
          []
          {
              // A crash or the end of the race within the delay keeps the race where it went.
              if (!RaceRunning())
                  return;
              GameManager& race = GameManager::Instance();
              race.PauseRace(true);
              race.SetPausedState(true);
          });
}

void UIEventForwarder::OnChangeCameraClicked()
{
    IOManager::Instance().ChangeNextCamera();
    PlayButtonSound();
}

// The state is tested when the delay ends, so a race that has left the pause by then is not
// started a second time. The pause panel is closed first; without a UIManager the race still
// resumes.
void UIEventForwarder::OnPauseContinueButtonClicked()
{
    Later(true,
          [this]
          {
              GameManager& race = GameManager::Instance();
              if (race.GameState() != EGameState::ePaused)
                  return;
              if (vel::UIManager* ui = UIManager.Get())
                  ui->OnPauseResumeButtonCliced();
              race.StartRace();
          });
}

void UIEventForwarder::OnPauseMenuButtonClicked()
{
    Later(true, [] { GameManager::Instance().LoadMainMenu(); });
}

void UIEventForwarder::OnPauseRestartButtonClicked()
{
    Later(true, [] { GameManager::Instance().ReloadGame(); });
}

// Acts at once and bypasses Later, so it works even while another button's action is waiting. The
// panel closes before the multiplayer game is ended.
void UIEventForwarder::OnPauseAbandonMultiplayerButtonClicked()
{
    PlayButtonSound();
    if (vel::UIManager* ui = UIManager.Get())
        ui->OnPauseResumeButtonCliced();
    if (RaceFlowHost* host = GameManager::Instance().GetComponent<RaceFlowHost>())
        host->EndMultiplayerGame(true, true, false);
}

void UIEventForwarder::OnGameOverMainMenuButtonClicked()
{
    Later(true, [] { GameManager::Instance().LoadMainMenu(); });
}

void UIEventForwarder::OnGameOverRestartButtonClicked()
{
    Later(true, [] { GameManager::Instance().ReloadGame(); });
}

// Differs from the plain main-menu button just in the true passed to LoadMainMenu.
void UIEventForwarder::OnGameOverCarrierContinueButtonClicked()
{
    Later(true, [] { GameManager::Instance().LoadMainMenu(true); });
}

// Without a MultiplayerRaceFlow on the game manager's object, the press makes its click and does
// nothing more.
void UIEventForwarder::OnGameOverRaceAgainButtonClicked()
{
    PlayButtonSound();
    if (MultiplayerRaceFlow* online = GameManager::Instance().GetComponent<MultiplayerRaceFlow>())
        online->OnRaceAgainButtonClicked();
}

void UIEventForwarder::OnGameOverWatchVideoButtonClicked()
{
    GameManager::Instance().OnGameOverWatchVideoButtonClicked();
}

void UIEventForwarder::OnShareButtonClicked()
{
    PlayButtonSound();
    ZQVSharing::Share(LocalizedStringBuilder::Share(), LocalizedStringBuilder::TakeLookAtThis(),
                      ZQVSharing::StoreLink());
}

// From here on, presses and releases come in pairs and are forwarded without a sound, a delay or a
// look at mActionPending. A release must get through even while a menu action waits, or the
// control would stay held.
void UIEventForwarder::OnThrottlePressed()
{
    IOManager::Instance().OnThrottlePressed();
}
void UIEventForwarder::OnThrottleReleased()
{
    IOManager::Instance().OnThrottleReleased();
}
void UIEventForwarder::OnBrakePressed()
{
    IOManager::Instance().OnBrakePressed();
}
void UIEventForwarder::OnBrakeReleased()
{
    IOManager::Instance().OnBrakeReleased();
}
void UIEventForwarder::OnHandBrakePressed()
{
    IOManager::Instance().OnHandBrakePressed();
}
void UIEventForwarder::OnHandBrakeReleased()
{
    IOManager::Instance().OnHandBrakeReleased();
}
void UIEventForwarder::OnTurnLeftPressed()
{
    IOManager::Instance().OnTurnLeftPressed();
}
void UIEventForwarder::OnTurnLeftReleased()
{
    IOManager::Instance().OnTurnLeftReleased();
}
void UIEventForwarder::OnTurnRightPressed()
{
    IOManager::Instance().OnTurnRightPressed();
}
void UIEventForwarder::OnTurnRightReleased()
{
    IOManager::Instance().OnTurnRightReleased();
}
void UIEventForwarder::OnShiftUpButtonPressed()
{
    IOManager::Instance().OnShiftUpButtonPressed();
}
void UIEventForwarder::OnShiftUpButtonReleased()
{
    IOManager::Instance().OnShiftUpButtonReleased();
}
void UIEventForwarder::OnShiftDownButtonPressed()
{
    IOManager::Instance().OnShiftDownButtonPressed();
}
void UIEventForwarder::OnShiftDownButtonReleased()
{
    IOManager::Instance().OnShiftDownButtonReleased();
}
void UIEventForwarder::OnSelectorButtonPressed()
{
    IOManager::Instance().OnSelectorButtonPressed();
}
void UIEventForwarder::OnSelectorButtonReleased()
{
    IOManager::Instance().OnSelectorButtonReleased();
}
void UIEventForwarder::OnNitroButtonPressed()
{
    IOManager::Instance().OnNitroButtonPressed();
}
void UIEventForwarder::OnNitroButtonReleased()
{
    IOManager::Instance().OnNitroButtonReleased();
}

} // namespace vel
