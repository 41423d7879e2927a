/*
 * Carries the race-end flow's requests to the race controller, its car and the scene's screens,
 * and gathers the race's results into one RaceFigures. Awake finds the neighbours on its own
 * object and hands this host to GameOverFlow. Scene objects are held as Ref and looked up when a
 * call arrives: a plain request without a target is dropped, a query gives a neutral value, and a
 * request that carries callbacks still runs one of them, so a flow waiting on it moves on. The
 * dialogs and the results open only after the background has faded in.
 */
#include "game/race/RaceFlowHost.h"

#include "game/race/MultiplayerRaceFlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/Config.h"
#include "game/data/GameOverInfo.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/race/CarrierModeManager.h"
#include "game/race/GameManager.h"
#include "game/race/GameOverFlow.h"
#include "game/race/UIExtraLife.h"
#include "game/race/UIGameOverContinue.h"
#include "game/race/UIGameOverManager.h"
#include "game/race/UIManager.h"
#include "game/race/UIMultiplayerStartMenu.h"
#include "game/vehicle/controls/CameraController.h"
#include "game/vehicle/controls/IOManager.h"
#include "game/world/traffic/VehicleManager.h"

namespace vel
{

namespace
{
// Passed to the results screen as both of its leading time arguments, so the two change together.
constexpr float RESULTS_STEP = 0.7f * UIManager::Conf::MenuTranstitionTime;
constexpr float DUPLICATE_TIME = UIManager::Conf::MenuTranstitionTime;

// Lets callers pass an empty action, which is skipped.
void Run(const IRaceFlowHostInterface::Action& aAction)
{
    if (aAction)
        aAction();
}

// The room's two participants as the race's results read them.
void FillOnlineFigures(const MultiplayerManager& aRoom, RaceFigures& aFigures)
{
    // Either participant can be null, so each read below has its own fallback.
    const std::shared_ptr<RtmParticipant>& player = aRoom.Player();
    const std::shared_ptr<RtmParticipant>& opponent = aRoom.Opponent();
    // All three must hold: our link to the room, a known local participant, and that participant
    // still marked as in the room.
    aFigures.LocalInRoom = aRoom.InRoom() && player && player->InRoom;
    // Whether the opponent left, as the server told us; our own link is LocalInRoom.
    aFigures.OpponentInRoom = opponent && opponent->InRoom;
    // A missing participant counts as not finished rather than as a time of zero, which would look
    // like the fastest finish.
    aFigures.LocalFinishTime = player ? player->FinishTime : RtmParticipant::NOT_FINISHED;
    aFigures.LocalFinishDelivered = aRoom.OwnFinishDelivered();
    aFigures.OpponentFinishTime = opponent ? opponent->FinishTime : RtmParticipant::NOT_FINISHED;
    aFigures.FriendRace = Config::Game::Multiplayer::IsFriendRace;
    aFigures.LocalIsLeader = aRoom.IsLeader();
    // Without a participant the names stay empty, as RaceFigures sets them.
    if (player)
    {
        aFigures.PlayerName = player->Name;
        aFigures.PlayerVehicleName = player->VehicleName;
    }
    if (opponent)
    {
        aFigures.OpponentName = opponent->Name;
        aFigures.OpponentVehicleName = opponent->VehicleName;
    }
}
} // namespace

// References that are already set are kept; only empty ones are looked up on this object. The flow
// is told of its host here, so it has one once this component is awake.
void RaceFlowHost::Awake()
{
    if (!Race)
        Race = GetComponent<GameManager>();
    if (!Carrier)
        Carrier = GetComponent<CarrierModeManager>();
    if (GameOverFlow* flow = GetComponent<GameOverFlow>())
        flow->SetHost(this);
}

// The plain forwards from here on share one shape: the controller is looked up for the call, and
// with no controller the call does nothing.
void RaceFlowHost::SetGameStateNothing()
{
    if (GameManager* race = Race.Get())
        race->SetGameState(GameManager::EGameState::eNothing);
}

void RaceFlowHost::SetGameStateGameOver()
{
    if (GameManager* race = Race.Get())
        race->SetGameState(GameManager::EGameState::eGameOver);
}

void RaceFlowHost::SetGameOver()
{
    if (GameManager* race = Race.Get())
        race->SetGameOver();
}

void RaceFlowHost::StartRace()
{
    if (GameManager* race = Race.Get())
        race->StartRace();
}

void RaceFlowHost::OnRaceStarted()
{
    if (GameManager* race = Race.Get())
        race->OnRaceStarted();
}

void RaceFlowHost::PauseRace(bool aMultiplayerModePause)
{
    if (GameManager* race = Race.Get())
        race->PauseRace(aMultiplayerModePause);
}

void RaceFlowHost::PauseTimers()
{
    if (GameManager* race = Race.Get())
        race->PauseTimers();
}

void RaceFlowHost::SetCameraMode(int aCameraMode)
{
    if (GameManager* race = Race.Get())
        race->SetCameraMode(aCameraMode);
}

void RaceFlowHost::ResetFPSCheck()
{
    if (GameManager* race = Race.Get())
        race->ResetFPSCheck();
}

// Returns a reference, so there must be a timer even when the controller has none. The fallback is
// a single static object: whatever one caller does to it, the next caller sees.
ZQVTimer& RaceFlowHost::RemainingRaceTimer()
{
    GameManager* race = Race.Get();
    if (ZQVTimer* timer = race ? race->RemainingRaceTimer() : nullptr)
        return *timer;
    // Before the race set-up: a clock that has run out.
    static ZQVTimer sNone(0.0f, "RemainingRaceTimer", false);
    return sNone;
}

// A second call while the clock runs leaves it alone instead of starting it again. A timer that is
// not null implies a controller that is not null, so dereferencing race here is sound.
void RaceFlowHost::StartRaceTimer()
{
    GameManager* race = Race.Get();
    ZQVLongTimer* timer = race ? race->RaceTimerClock() : nullptr;
    if (timer && !timer->IsRunning())
        timer->Start(*race);
}

void RaceFlowHost::ResetOvertakeCombo()
{
    if (GameManager* race = Race.Get())
        race->ResetOvertakeCombo();
}

// Builds the figures in layers: first the car and settings, then the controller, the career
// tracker and the online room. FromRace returns a whole new struct, so it has to come first or it
// would wipe what the others wrote.
RaceFigures RaceFlowHost::CollectRaceFigures()
{
    GameManager* race = Race.Get();
    IVehicleControlInterface* car = race ? race->VehicleControl() : nullptr;
    RaceFigures figures = car ? RaceFigures::FromRace(*car) : RaceFigures{};
    // Without a car FromRace did not run, and the default mode is eTIME. The real mode is still
    // needed, because the career and online branches below depend on it.
    if (!car)
        figures.Mode = GameScenario::Instance().ModeType();
    if (race)
    {
        figures.RaceTime = race->RaceTime();
        figures.Score = race->ScoreValue();
        figures.MaxOvertakeCombo = race->MaxOvertakeCombo();
        figures.Mission = race->SelectedCarrierInfo();
    }
    if (CarrierModeManager* carrier = Carrier.Get())
    {
        figures.MissionCompleted = carrier->Completed();
        figures.MissionCompletedWithBonus = carrier->CompletedWithBonus();
    }
    // The controller may still hold a selected mission in another mode; clearing it keeps the rule
    // that Mission is null outside a career race.
    if (figures.Mode != GameScenario::EModeType::eCARRIER)
        figures.Mission = nullptr;
    // IsDestroyed is asked before Instance, so that the room manager is not reached after its end,
    // for example while the scene closes.
    if (figures.Mode == GameScenario::EModeType::eMULTIPLAYER && !MultiplayerManager::IsDestroyed())
    {
        FillOnlineFigures(MultiplayerManager::Instance(), figures);
        // Without this component the outcome stays ePending, the same value as for a race that
        // ended undecided.
        if (const MultiplayerRaceFlow* flow = GetComponent<MultiplayerRaceFlow>())
            figures.Outcome = flow->Outcome();
        // The results show the pictures the pre-race panel showed.
        UIManager* ui = race ? race->GetUIManager() : nullptr;
        // Each picture is taken on its own, so a missing widget leaves just its own field null.
        // The images and the atlas are shared pointers, so the figures can keep them after the
        // panel lets go.
        if (UIMultiplayerStartMenu* panel = ui ? ui->MultiplayerStartMenu.Get() : nullptr)
        {
            if (UITexture* avatar = panel->PlayerAvatar.Get())
                figures.PlayerAvatar = avatar->Image();
            if (UITexture* avatar = panel->OpponentAvatar.Get())
                figures.OpponentAvatar = avatar->Image();
            if (UISprite* car = panel->PlayerVehicleSprite.Get())
                figures.VehiclePictures = car->Atlas();
        }
    }
    return figures;
}

void RaceFlowHost::UnsubscribeVehicleCrash()
{
    if (GameManager* race = Race.Get())
        race->UnsubscribeVehicleCrash();
}

void RaceFlowHost::CancelCarrierBonus()
{
    if (CarrierModeManager* carrier = Carrier.Get())
        carrier->CancelBonus();
}

// Runs in two parts. With aQuitRoom the local player leaves the room and the results are marked
// accordingly; then, unless the race is already over, the screen is cleared and the game-over flow
// starts. Quitting from the results therefore does the first part alone.
void RaceFlowHost::EndMultiplayerGame(bool aQuitRoom, bool aPenalty, bool aCancelled)
{
    if (aQuitRoom)
    {
        if (UIGameOverManager* screen = Results.Get())
        {
            screen->SetPlayerStatus(LocalizedStringBuilder::LeftRace());
            screen->SetRaceAgainState(false);
        }
        // Both flags are stored before the flow and the room hear of the quit, so code that runs
        // in response already reads the new values.
        Config::Game::GameOverInfo::QuitPenaltyMultiplayer = aPenalty;
        Config::Game::GameOverInfo::MultiplayerCancelled = aCancelled;
        // The flow is told before LeaveRoom, so it learns of the quit before the manager is asked
        // to give up the room.
        if (MultiplayerRaceFlow* flow = GetComponent<MultiplayerRaceFlow>())
            flow->OnQuitRoom();
        if (!MultiplayerManager::IsDestroyed())
            MultiplayerManager::Instance().LeaveRoom();
    }
    GameManager* race = Race.Get();
    // Stops here once the game is over, so GameOverInterstitials is not started a second time for
    // the same race.
    if (race != nullptr && race->IsGameOver())
        return;
    // The heads-up display and the pre-race panel leave the screen to the results.
    HideGamePlayMenu();
    SetInputsEnabled(false);
    UIManager* ui = race ? race->GetUIManager() : nullptr;
    if (UIMultiplayerStartMenu* panel = ui ? ui->MultiplayerStartMenu.Get() : nullptr)
        panel->Hide();
    if (GameOverFlow* flow = GetComponent<GameOverFlow>())
        flow->GameOverInterstitials();
}

// The destroyed check comes first and short-circuits, so Instance is not called on a manager that
// is gone.
bool RaceFlowHost::OpponentInRoom() const
{
    return !MultiplayerManager::IsDestroyed() && MultiplayerManager::Instance().OpponentInRoom();
}

// With no car the speed reads as 0, the same as for a car at rest.
float RaceFlowHost::VehicleSpeedMs() const
{
    GameManager* race = Race.Get();
    IVehicleControlInterface* car = race ? race->VehicleControl() : nullptr;
    return car ? car->GetSpeedMs() : 0.0f;
}

// Falls back to a default Vector3 when the controller, the car or its transform is absent, so a
// caller cannot tell that case from a car that stands at that position.
Vector3 RaceFlowHost::VehiclePosition() const
{
    GameManager* race = Race.Get();
    IVehicleControlInterface* car = race ? race->VehicleControl() : nullptr;
    Transform* transform = car ? car->GetTrasnform() : nullptr;
    return transform ? transform->Position() : Vector3();
}

void RaceFlowHost::SetVehiclePosition(const Vector3& aPosition)
{
    GameManager* race = Race.Get();
    IVehicleControlInterface* car = race ? race->VehicleControl() : nullptr;
    if (Transform* transform = car ? car->GetTrasnform() : nullptr)
        transform->SetPosition(aPosition);
}

void RaceFlowHost::InitVehicle(bool aResetSpeed)
{
    GameManager* race = Race.Get();
    if (IVehicleControlInterface* car = race ? race->VehicleControl() : nullptr)
        car->InitVehicle(aResetSpeed);
}

// Without a camera there is no flight to wait for, so aOnComplete runs at once, before this call
// returns. Callers must be ready for both timings.
void RaceFlowHost::CameraGameOver(float aFlyVelocity, float aDuration, Action aOnComplete)
{
    GameManager* race = Race.Get();
    if (CameraController* camera = race ? race->GetCameraController() : nullptr)
        camera->GameOver(aFlyVelocity, aDuration, std::move(aOnComplete));
    else
        Run(aOnComplete);
}

void RaceFlowHost::DeleteVehicles(const Vector3& aReference, const std::vector<int>& aLanes, float aForward,
                                  float aBackward)
{
    GameManager* race = Race.Get();
    // The distances lose their fraction here, since the casts cut towards zero: 12.9 becomes 12.
    if (VehicleManager* traffic = race ? race->GetVehicleManager() : nullptr)
        traffic->DeleteVehicles(aReference, aLanes, static_cast<int>(aForward), static_cast<int>(aBackward));
}

void RaceFlowHost::SetInputsEnabled(bool aEnabled)
{
    IOManager::Instance().SetInputsEnabled(aEnabled);
}

void RaceFlowHost::ShowCrackedScreen(bool aShowBlood)
{
    GameManager* race = Race.Get();
    if (UIManager* ui = race ? race->GetUIManager() : nullptr)
        ui->ShowCrackedScreen(aShowBlood);
}

// Passes an empty action, so nothing reports when the cracks are gone.
void RaceFlowHost::HideCrackedScreen(float aDuration)
{
    GameManager* race = Race.Get();
    if (UIManager* ui = race ? race->GetUIManager() : nullptr)
        ui->HideCrackedScreen(aDuration, 0.0f, {});
}

// As with CameraGameOver, a missing interface makes aOnComplete run immediately instead of after
// the fade.
void RaceFlowHost::ShowBackGround(float aDuration, Action aOnComplete)
{
    GameManager* race = Race.Get();
    if (UIManager* ui = race ? race->GetUIManager() : nullptr)
        ui->ShowBackGround(aDuration, 0.0f, std::move(aOnComplete));
    else
        Run(aOnComplete);
}

void RaceFlowHost::HideBackGround()
{
    GameManager* race = Race.Get();
    if (UIManager* ui = race ? race->GetUIManager() : nullptr)
        ui->HideBackGround();
}

void RaceFlowHost::ShowGamePlayMenu()
{
    GameManager* race = Race.Get();
    if (UIManager* ui = race ? race->GetUIManager() : nullptr)
        ui->ShowGamePlayMenu(true);
}

void RaceFlowHost::HideGamePlayMenu()
{
    GameManager* race = Race.Get();
    if (UIManager* ui = race ? race->GetUIManager() : nullptr)
        ui->HideGamePlayMenu(true);
}

void RaceFlowHost::HidePauseMenu()
{
    GameManager* race = Race.Get();
    if (UIManager* ui = race ? race->GetUIManager() : nullptr)
        ui->HidePauseMenu({}, false);
}

// The dialog opens after a fade, so it is looked up again at that moment. If it is gone by then,
// the offer ends as a time-out, which gives the flow an answer without the player. Only the accept
// action is wrapped to brighten the race; reject and time-out are passed on as they came.
void RaceFlowHost::ShowExtraLifeMenu(float aTimeOut, Action aOnAccept, Action aOnReject, Action aOnTimeOut)
{
    // A local copy of the reference, so the lambda captures the dialog and not this host, which
    // might end during the fade.
    Ref<UIExtraLife> dialog = ExtraLife;
    OverBackground(
        [dialog, aTimeOut, aOnReject, aOnTimeOut](Action aAccept)
        {
            if (UIExtraLife* live = dialog.Get())
                live->ShowExtraLifeMenu(aTimeOut, std::move(aAccept), aOnReject, aOnTimeOut);
            else
                Run(aOnTimeOut);
        },
        std::move(aOnAccept));
}

void RaceFlowHost::OverBackground(Function<void(Action)> aShow, Action aOnAccept)
{
    GameManager* race = Race.Get();
    UIManager* ui = race ? race->GetUIManager() : nullptr;
    // With no background to fade, the offer opens at once and gets the plain accept action, since
    // there is nothing to brighten afterwards.
    if (ui == nullptr)
    {
        aShow(std::move(aOnAccept));
        return;
    }
    // The offer opens once the race behind it has dimmed; taking it brightens the race again.
    Ref<UIManager> manager(ui);
    // The caller's action runs first and the fade-out starts after it. The interface is held as a
    // Ref because accepting comes much later than this call, and that action may itself change the
    // scene.
    Action accept = [manager, aOnAccept]
    {
        Run(aOnAccept);
        if (UIManager* live = manager.Get())
            live->HideBackGround(UIManager::Conf::MenuTranstitionTime, 0.0f, {});
    };
    // The wrapped accept travels inside the fade's completion, so aShow runs when the background
    // is ready and receives it as its argument.
    ui->ShowBackGround(UIManager::Conf::MenuTranstitionTime, 0.0f,
                       [show = std::move(aShow), accept = std::move(accept)] { show(accept); });
}

void RaceFlowHost::HideExtraLifeMenu()
{
    if (UIExtraLife* dialog = ExtraLife.Get())
        dialog->HideExtraLifeMenu();
}

// Follows ShowExtraLifeMenu: fade first, look up the dialog again, and treat a missing one as a
// time-out. The video action is likewise handed on unwrapped, so watching a video does not
// brighten the race by itself.
void RaceFlowHost::ShowGameOverContinueMenu(float aTimeOut, int aCoinCount, bool aShowVideoContinue,
                                            bool aDontShowCoin, Action aOnAccept, Action aOnReject,
                                            Action aOnWatchVideo, Action aOnTimeOut)
{
    Ref<UIGameOverContinue> dialog = Continue;
    OverBackground(
        [dialog, aTimeOut, aCoinCount, aShowVideoContinue, aDontShowCoin, aOnReject, aOnWatchVideo,
         aOnTimeOut](Action aAccept)
        {
            if (UIGameOverContinue* live = dialog.Get())
                live->ShowGameOverContinueMenu(aTimeOut, aCoinCount, aShowVideoContinue, aDontShowCoin,
                                               std::move(aAccept), aOnReject, aOnWatchVideo, aOnTimeOut);
            else
                Run(aOnTimeOut);
        },
        std::move(aOnAccept));
}

void RaceFlowHost::HideGameOverContinueMenu()
{
    if (UIGameOverContinue* dialog = Continue.Get())
        dialog->HideGameOverContinueMenu();
}

// Two fallbacks keep the end of the race moving: without an interface the screen is shown with no
// fade, and without a results screen aOnComplete runs in its place.
void RaceFlowHost::ShowGameOverMenu(bool aShowWatchVideo, bool aWithEffect, Action aOnComplete)
{
    // Copied for the same reason as in the dialogs: the lambda runs after the fade and must find
    // out then whether the screen still exists.
    Ref<UIGameOverManager> results = Results;
    auto show = [results, aShowWatchVideo, aWithEffect, aOnComplete]
    {
        if (UIGameOverManager* screen = results.Get())
            screen->Show(RESULTS_STEP, RESULTS_STEP, aShowWatchVideo, aWithEffect, aOnComplete);
        else
            Run(aOnComplete);
    };
    GameManager* race = Race.Get();
    if (UIManager* ui = race ? race->GetUIManager() : nullptr)
        ui->ShowBackGround(UIManager::Conf::MenuTranstitionTime, 0.0f, show);
    else
        show();
}

// This and the two calls below have no completion action, so without a results screen they end
// silently.
void RaceFlowHost::ShowCarrierModeBonusMenu(const std::string& aBonus, bool aBonusIsOnlineCredit,
                                            float aDuration, float aDelay)
{
    if (UIGameOverManager* screen = Results.Get())
        screen->ShowCarrierModeBonusMenu(aBonus, aBonusIsOnlineCredit, aDuration, aDelay);
}

void RaceFlowHost::HideGameOverWatchVideoButton()
{
    if (UIGameOverManager* screen = Results.Get())
        screen->HideWatchVideoButton(UIManager::Conf::MenuTranstitionTime);
}

void RaceFlowHost::DuplicateGameOverEarnings()
{
    if (UIGameOverManager* screen = Results.Get())
        screen->DuplicateEarning(DUPLICATE_TIME);
}

} // namespace vel
