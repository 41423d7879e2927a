/*
 * Runs an online race from the pre-race panel to the result and the rematch. Begin subscribes to
 * the match events, then either reports an opponent who has already gone or opens the panel. Both
 * ready flags lead through TryStart to the start, after which Tick watches for the finish.
 * Finishes, departures and a lost link after the start all meet in Decide, which hands the
 * collected facts to MultiplayerResult and calls End once the outcome is no longer pending. The
 * started, ended and quit flags make late or repeated events harmless to a race that has moved on.
 */
#include "game/race/MultiplayerRaceFlow.h"

#include "engine/core/Log.h"
#include "engine/ui/UIAtlas.h"
#include "game/content/GaragePictures.h"
#include "game/content/MenuPictures.h"
#include "game/data/Config.h"
#include "game/data/GameOverInfo.h"
#include "game/data/GameScenario.h"
#include "game/data/URLLoader.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/multiplayer/FinishTimeCheck.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/race/GameManager.h"
#include "game/race/MultiplayerModeManager.h"
#include "game/race/RaceFlowHost.h"
#include "game/race/StartTimer.h"
#include "game/race/UICarrierMultiplayerGauge.h"
#include "game/race/UIGameOverManager.h"
#include "game/race/UIManager.h"
#include "game/race/UIMultiplayerStartMenu.h"
#include "game/services/GameServiceInterface.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/vehicle/car/OpponentVehicleController.h"

#include <string>

namespace vel
{

namespace
{

// Adds the handler and returns the closure that removes it again. The closure holds a reference to
// the event, so the event must still exist when OnDestroy runs the closure.
template <class TEvent, class THandler> Function<void()> Subscribe(TEvent& aEvent, THandler aHandler)
{
    const auto id = aEvent.Add(std::move(aHandler));
    return [&aEvent, id] { aEvent.Remove(id); };
}

} // namespace

void MultiplayerRaceFlow::Begin(GameManager& aRace)
{
    // Set before any subscription, because the handlers reach the race through this reference and
    // do little or nothing while it is null.
    mRace = &aRace;
    Config::Game::GameOverInfo::ResetMultiplayer();
    MultiplayerManager& match = MultiplayerManager::Instance();
    mUnsubscribe.push_back(Subscribe(match.OnOppenentReadyEvent, [this] { OnOpponentReadyToRace(); }));
    mUnsubscribe.push_back(Subscribe(match.OnPeerDisconntectedEvent, [this] { OnPeerGone(); }));
    mUnsubscribe.push_back(Subscribe(match.OnOppenentFinishedEvent, [this] { OnOpponentFinishClaim(); }));
    mUnsubscribe.push_back(Subscribe(match.OnLeftRoomEvent, [this] { OnLinkLost(); }));
    mUnsubscribe.push_back(Subscribe(match.OnOppenentRaceAgainEvent, [this] { OnOpponentRaceAgain(); }));
    mUnsubscribe.push_back(Subscribe(match.OnLoadGameEvent,
                                     [this]
                                     {
                                         if (GameManager* race = mRace.Get())
                                             race->ReloadGame();
                                     }));
    // The opponent may have gone while the scene loaded, when nobody listened: the race is
    // ours once the interface is up to show it.
    if (!match.OpponentInRoom())
    {
        // Set now rather than in the delayed call, so a Decide that runs in between already counts
        // the opponent as gone. This path returns before the tracker and the panel are set up, as
        // there is no race to prepare.
        mPeerGone = true;
        aRace.PauseRace(false);
        if (StartTimer* countdown = aRace.GetStartTimer())
            countdown->Hide(0.0f, 0.0f);
        // The delayed call holds a reference instead of this, since the flow may be destroyed
        // before the 0.1 delay is over.
        Ref<MultiplayerRaceFlow> self(this);
        DelayedInvoke(*this, PEER_GONE_DELAY,
                      [self]
                      {
                          if (MultiplayerRaceFlow* flow = self.Get())
                              flow->OnPeerGone();
                      });
        return;
    }
    UIManager* ui = aRace.GetUIManager();
    if (UIGameOverManager* results = Object::FindObjectOfType<UIGameOverManager>(true))
    {
        results->SetOpponentStatus(LocalizedStringBuilder::InRace());
        results->SetPlayerStatus(LocalizedStringBuilder::InRace());
    }
    mModes = GetComponent<MultiplayerModeManager>();
    if (!mModes)
        mModes = GetGameObject()->AddComponent<MultiplayerModeManager>();
    if (MultiplayerModeManager* modes = mModes.Get())
    {
        modes->Init(ui ? ui->CarrierMultiplayerGauge.Get() : nullptr, aRace.RemainingRaceTimer(),
                    aRace.VehicleControl(), aRace.OpponentVehicleControl());
        // Must follow Init, which clears the pause flag. The tracker then stays idle until
        // OnCountdownEnded resumes it.
        modes->Pause();
        mUnsubscribe.push_back(Subscribe(modes->OnCompletedEvent, [this] { OnMultiplayerGameFinish(); }));
    }
    if (StartMenu() == nullptr)
    {
        // Without the pre-race panel the player is ready at once.
        match.SendReady();
        // Starts at once if the opponent is ready already. Otherwise OnOpponentReadyToRace calls
        // TryStart again later.
        TryStart();
        return;
    }
    // The world waits while both players get ready.
    aRace.PauseRace(false);
    // The panel runs the countdown for this start through SetStartingRaceState, so the race's own
    // start timer is put away.
    if (StartTimer* countdown = aRace.GetStartTimer())
        countdown->Hide(0.0f, 0.0f);
    ShowStartMenu();
}

// Looks the panel up afresh on each call, and gives null when the race, its interface or the panel
// is missing. Callers take null to mean there is no panel to update.
UIMultiplayerStartMenu* MultiplayerRaceFlow::StartMenu() const
{
    GameManager* race = mRace.Get();
    UIManager* ui = race ? race->GetUIManager() : nullptr;
    return ui ? ui->MultiplayerStartMenu.Get() : nullptr;
}

void MultiplayerRaceFlow::ShowVehiclePictures(UIMultiplayerStartMenu& aPanel, const RtmParticipant& aSelf,
                                              const RtmParticipant& aOpponent)
{
    // Only the two cars of this race are painted, each in its owner's body colour.
    UIAtlasBuilder builder;
    // The keys name the side and not the car, so two players with the same model in different
    // colours still get separate pictures.
    const std::string selfKey(UIMultiplayerStartMenu::PLAYER_VEHICLE_PICTURE);
    const std::string opponentKey(UIMultiplayerStartMenu::OPPONENT_VEHICLE_PICTURE);
    const auto add = [&builder](const std::string& aKey, const RtmParticipant& aOwner)
    {
        std::vector<uint8_t> pixels = GaragePictures::CarPicture(aOwner.VehicleName, aOwner.BodyColor);
        // A car without a picture adds nothing to the atlas. The false result later hides its
        // sprite.
        if (pixels.empty())
            return false;
        builder.Add(aKey, GaragePictures::CAR_WIDTH, GaragePictures::CAR_HEIGHT, std::move(pixels));
        return true;
    };
    const bool selfShown = add(selfKey, aSelf);
    const bool opponentShown = add(opponentKey, aOpponent);
    // Built only after both add calls, so that one atlas holds both pictures and the two sprites
    // share it.
    const std::shared_ptr<UIAtlas> atlas = builder.Build();
    const auto show = [&atlas](const Ref<UISprite>& aSprite, const std::string& aKey, bool aShown)
    {
        UISprite* sprite = aSprite.Get();
        if (sprite == nullptr)
            return;
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(aKey);
        // An unknown car keeps its name under an empty frame.
        sprite->GetGameObject()->SetActive(aShown);
    };
    show(aPanel.PlayerVehicleSprite, selfKey, selfShown);
    show(aPanel.OpponentVehicleSprite, opponentKey, opponentShown);
}

void MultiplayerRaceFlow::ShowAvatars(UIMultiplayerStartMenu& aPanel, const RtmParticipant& aSelf,
                                      const RtmParticipant& aOpponent)
{
    // The menu's guest picture; a race started without the menu draws its own.
    std::shared_ptr<UIImage> guest = MultiplayerManager::Instance().AvatarGuestTexture;
    // Drawn only when the match manager holds no guest picture. Both avatars start from this image
    // unless the player's own is available.
    if (guest == nullptr)
        guest = MenuPictures::GuestAvatar();
    // A null image leaves the avatar as it is. That is why an empty download does not wipe out the
    // guest picture already shown.
    const auto set = [](const Ref<UITexture>& aAvatar, std::shared_ptr<UIImage> aImage)
    {
        if (UITexture* avatar = aAvatar.Get(); avatar != nullptr && aImage != nullptr)
            avatar->SetImage(std::move(aImage));
    };
    const auto fromImage = [](const Image& aImage) -> std::shared_ptr<UIImage>
    {
        if (aImage.IsEmpty())
            return nullptr;
        return UIImage::Make(aImage.Width(), aImage.Height(), aImage.Pixels());
    };
    std::shared_ptr<UIImage> own;
    // The player's own picture is used only when the participant data names one and the game
    // service has it. If either fails, or the image is empty, own stays null and the guest picture
    // is shown.
    if (!aSelf.AvatarURL.empty())
        if (const GameServiceInterface::Picture picture =
                GameServiceInterface::Instance().PlayerAvatarTexture())
            own = fromImage(*picture);
    set(aPanel.PlayerAvatar, own ? own : guest);
    set(aPanel.OpponentAvatar, guest);
    if (aOpponent.AvatarURL.empty())
        return;
    // The opponent's picture replaces the guest's when it arrives, if the panel is still there.
    Ref<UITexture> opponentAvatar = aPanel.OpponentAvatar;
    // The callback may run after this function has returned, so it copies both helper lambdas and
    // a reference to the avatar instead of capturing locals by reference. A failed load passes no
    // image and keeps the guest picture.
    URLLoader::Instance().LoadPeerImage(aOpponent.AvatarURL, GameServiceInterface::Instance().PictureHost(),
                                        [opponentAvatar, set, fromImage](std::shared_ptr<const Image> aImage)
                                        {
                                            if (aImage)
                                                set(opponentAvatar, fromImage(*aImage));
                                        });
}

// Needs the panel, the race and both participants to exist, as none of them is checked here. Begin
// calls it only after StartMenu has returned a panel.
void MultiplayerRaceFlow::ShowStartMenu()
{
    UIMultiplayerStartMenu* panel = StartMenu();
    GameManager* race = mRace.Get();
    MultiplayerManager& match = MultiplayerManager::Instance();
    const RtmParticipant& self = *match.Player();
    const RtmParticipant& opponent = *match.Opponent();
    OpponentVehicleController* puppet = race->OpponentVehicleControl();
    panel->SetPlayerNitro(GameScenario::Instance().UseNitro, true);
    panel->SetPlayerState(false);
    // Only a snapshot of the opponent car's nitro at opening. The last callback given to Show
    // reads the level again. Without an opponent car the panel shows none.
    panel->SetOpponentNitro(puppet != nullptr && puppet->GetNitroLevel() > 0.0f);
    panel->SetOpponentState(opponent.IsReady);
    const auto fill = [](const Ref<UILabel>& aLabel, const std::string& aText)
    { UIMultiplayerStartMenu::SetPlainText(aLabel.Get(), aText); };
    fill(panel->PlayerLabel, UIMultiplayerStartMenu::DisplayName(self.Name));
    fill(panel->OpponentLabel, UIMultiplayerStartMenu::DisplayName(opponent.Name));
    fill(panel->PlayerPerformanceRating, std::to_string(self.VehiclePerformanceIndex));
    fill(panel->OpponentPerformanceRating, std::to_string(opponent.VehiclePerformanceIndex));
    fill(panel->PlayerMultiplayerRaceWins, std::to_string(self.MultiplayerRaceWins));
    fill(panel->OpponentMultiplayerRaceWins, std::to_string(opponent.MultiplayerRaceWins));
    fill(panel->PlayerDriverScore, std::to_string(self.DriverScore));
    fill(panel->OpponentDriverScore, std::to_string(opponent.DriverScore));
    fill(panel->PlayerVehicleLabel, GaragePictures::DisplayName(self.VehicleName));
    fill(panel->OpponentVehicleLabel, GaragePictures::DisplayName(opponent.VehicleName));
    ShowVehiclePictures(*panel, self, opponent);
    ShowAvatars(*panel, self, opponent);
    // Named apart from the participant called self above. Each callback goes through this
    // reference, so a panel that outlives the flow calls into nothing.
    Ref<MultiplayerRaceFlow> self_(this);
    panel->Show(
        [self_]
        {
            MultiplayerRaceFlow* flow = self_.Get();
            GameManager* live = flow ? flow->mRace.Get() : nullptr;
            if (live == nullptr)
                return;
            // Fills the tank of the live car as well as the panel's display, so what the panel
            // shows is what the player races with.
            if (IVehicleControlInterface* car = live->VehicleControl())
                car->SetNitroLevel(100.0f);
            if (UIMultiplayerStartMenu* menu = flow->StartMenu())
                menu->SetPlayerNitro(true, false);
        },
        [self_]
        {
            if (MultiplayerRaceFlow* flow = self_.Get())
                flow->OnReady();
        },
        [self_](bool aFreeQuit)
        {
            if (MultiplayerRaceFlow* flow = self_.Get())
                flow->OnQuit(aFreeQuit);
        },
        [self_]
        {
            MultiplayerRaceFlow* flow = self_.Get();
            GameManager* live = flow ? flow->mRace.Get() : nullptr;
            UIMultiplayerStartMenu* menu = flow ? flow->StartMenu() : nullptr;
            OpponentVehicleController* opponentCar = live ? live->OpponentVehicleControl() : nullptr;
            // Looks up both the panel and the opponent car at call time, since either may have
            // gone since the panel opened.
            if (menu != nullptr)
                menu->SetOpponentNitro(opponentCar != nullptr && opponentCar->GetNitroLevel() > 0.0f);
        });
}

void MultiplayerRaceFlow::OnReady()
{
    if (UIMultiplayerStartMenu* panel = StartMenu())
        panel->SetPlayerState(true);
    MultiplayerManager::Instance().SendReady();
    // Comes after SendReady because TryStart tests the player's own ready flag. If the opponent
    // was ready first, this call begins the countdown.
    TryStart();
}

// Leaving from the panel. A free quit ends the game as cancelled with no penalty (true, false,
// true); a quit after the opponent became ready carries the penalty and is not a cancellation
// (true, true, false).
void MultiplayerRaceFlow::OnQuit(bool aFreeQuit)
{
    // Once the race has started or ended, a late press of the panel's quit button must not end the
    // game a second time.
    if (mStarted || mEnded)
        return;
    if (RaceFlowHost* host = GetComponent<RaceFlowHost>())
        host->EndMultiplayerGame(true, !aFreeQuit, aFreeQuit);
}

void MultiplayerRaceFlow::OnOpponentReadyToRace()
{
    if (UIMultiplayerStartMenu* panel = StartMenu())
    {
        panel->SetOpponentState(MultiplayerManager::Instance().Opponent()->IsReady);
        // From now on a quit costs the fine.
        panel->SetFreeQuitState(false);
    }
    TryStart();
}

void MultiplayerRaceFlow::OnMultiplayerGameFinish()
{
    GameManager* race = mRace.Get();
    MultiplayerManager& match = MultiplayerManager::Instance();
    // The time is sent only while the player has no finish time yet, so a finish already recorded
    // is not replaced by a later one.
    if (race != nullptr && match.Player()->FinishTime >= RtmParticipant::NOT_FINISHED)
        match.SendFinishInfo(race->RaceTime());
    Decide();
}

// The handlers capture this directly, so they must be removed before the object goes away.
// Clearing the list makes a second call do nothing.
void MultiplayerRaceFlow::OnDestroy()
{
    for (const auto& unsubscribe : mUnsubscribe)
        unsubscribe();
    mUnsubscribe.clear();
}

// Called whenever either side becomes ready, so the order in which the players press does not
// matter. The call that finds both ready, the opponent still in the room and no countdown or
// result yet is the one that starts the race.
void MultiplayerRaceFlow::TryStart()
{
    MultiplayerManager& match = MultiplayerManager::Instance();
    GameManager* race = mRace.Get();
    if (mStarted || mCountingDown || mEnded || race == nullptr || !match.Player()->IsReady ||
        !match.Opponent()->IsReady || !match.OpponentInRoom())
        return;
    UIMultiplayerStartMenu* panel = StartMenu();
    if (panel == nullptr)
    {
        // With no panel there is no countdown to wait for, so the start is announced and the race
        // begins within this call.
        mStarted = true;
        match.SendStartInfo();
        race->StartRace();
        return;
    }
    // Blocks a second countdown if another ready event arrives while this one runs. mStarted stays
    // false until the countdown ends, so Tick does not look for a finish yet.
    mCountingDown = true;
    race->StartMultiplayerRace();
    Ref<MultiplayerRaceFlow> self(this);
    panel->SetStartingRaceState(true,
                                [self]
                                {
                                    if (MultiplayerRaceFlow* flow = self.Get())
                                        flow->OnCountdownEnded();
                                });
}

void MultiplayerRaceFlow::OnCountdownEnded()
{
    GameManager* race = mRace.Get();
    // The opponent may leave or the link may drop during the countdown. Either sets mEnded, and
    // the race must not start under a result already given.
    if (race == nullptr || mStarted || mEnded)
        return;
    mStarted = true;
    MultiplayerManager::Instance().SendStartInfo();
    race->OnRaceStarted();
    // Undoes the pause from Begin. From here Tick drives the gauge and the finish test.
    if (MultiplayerModeManager* modes = mModes.Get())
        modes->Resume();
}

// Handles every way of losing the opponent: the disconnect event, the delayed notice from Begin
// and a refused finish time. It also runs after the result, when Decide does nothing but the
// results screen must still withdraw the rematch.
void MultiplayerRaceFlow::OnPeerGone()
{
    mPeerGone = true;
    if (UIGameOverManager* results = Object::FindObjectOfType<UIGameOverManager>(true))
    {
        results->SetOpponentStatus(LocalizedStringBuilder::LeftRace());
        results->SetRaceAgainState(false);
    }
    // After our own quit the opponent's departure must not turn into a win.
    if (mQuit)
        return;
    // Before the start too: an opponent who leaves loses, and the race is won.
    if (!mStarted && !mEnded)
        Log::Info("MultiplayerRaceFlow: the opponent left before the start");
    Decide();
}

void MultiplayerRaceFlow::OnOpponentFinishClaim()
{
    GameManager* race = mRace.Get();
    if (race == nullptr || mQuit || mEnded)
        return;
    MultiplayerManager& match = MultiplayerManager::Instance();
    RtmParticipant& opponent = *match.Opponent();
    const OpponentVehicleController* puppet = race->OpponentVehicleControl();
    // The distance this side has seen the opponent's car cover, against which the claimed time is
    // judged. Without an opponent car it is 0.
    const float shown = puppet ? static_cast<float>(puppet->GetDistanceMeters()) : 0.0f;
    const FinishTimeCheck::EVerdict verdict = FinishTimeCheck::Judge(opponent.FinishTime, shown);
    // Nothing more to do for an accepted time: it stays in the opponent's data, where the next
    // Decide reads it.
    if (verdict == FinishTimeCheck::EVerdict::eAccepted)
        return;
    // A finish its own car never drove: the opponent has abandoned the race.
    Log::Warning("MultiplayerRaceFlow: the opponent's finish time " + std::to_string(opponent.FinishTime) +
                 " at " + std::to_string(static_cast<int>(shown)) + " m is refused (" +
                 std::string(FinishTimeCheck::Reason(verdict)) + "); the race counts as abandoned by them");
    // The refused time is wiped before OnPeerGone, because Decide would otherwise read it as a
    // real finish.
    opponent.FinishTime = RtmParticipant::NOT_FINISHED;
    opponent.InRoom = false;
    OnPeerGone();
}

void MultiplayerRaceFlow::OnQuitRoom()
{
    // We left the room ourselves: what the transport says next is no news.
    mQuit = true;
    // Setting mEnded as well stops Tick, TryStart and Decide, so a quit never produces a race
    // result here.
    mEnded = true;
    if (UIMultiplayerStartMenu* panel = StartMenu())
        panel->Hide();
}

void MultiplayerRaceFlow::OnLinkLost()
{
    if (mQuit)
        return;
    mLinkLost = true;
    Log::Warning("MultiplayerRaceFlow: the connection to the room server is lost; the race ends");
    if (UIGameOverManager* results = Object::FindObjectOfType<UIGameOverManager>(true))
    {
        results->SetPlayerStatus(LocalizedStringBuilder::NoConnection());
        results->SetRaceAgainState(false);
    }
    // A race that never started has no result to decide, so the player goes back to the main menu.
    // After the start the lost link becomes one of the facts in Decide.
    if (!mStarted)
    {
        mEnded = true;
        if (GameManager* race = mRace.Get())
            race->LoadMainMenu();
        return;
    }
    Decide();
}

void MultiplayerRaceFlow::Tick()
{
    GameManager* race = mRace.Get();
    if (race == nullptr || !mStarted || mEnded)
        return;
    // The tracker pauses itself once the finish is passed, and a paused tracker must not fall
    // through to the check below. That check is only for a flow that has no tracker at all, and
    // sends the finish time itself.
    if (MultiplayerModeManager* modes = mModes.Get(); modes && !modes->Paused())
        modes->Tick();
    else if (!mModes)
    {
        MultiplayerManager& match = MultiplayerManager::Instance();
        IVehicleControlInterface* car = race->VehicleControl();
        const bool finished = match.Player()->FinishTime < RtmParticipant::NOT_FINISHED;
        if (!finished && car != nullptr && car->GetDistanceMeters() > Config::Game::Multiplayer::RaceDistance)
            match.SendFinishInfo(race->RaceTime());
    }
    // Asked each frame and not only on events, because the facts include the time since the first
    // finish, which changes without any event.
    Decide();
}

void MultiplayerRaceFlow::Decide()
{
    GameManager* race = mRace.Get();
    if (race == nullptr || mEnded)
        return;
    MultiplayerManager& match = MultiplayerManager::Instance();
    const float now = race->RaceTime();
    const bool anyFinished = match.Player()->FinishTime < RtmParticipant::NOT_FINISHED ||
                             match.Opponent()->FinishTime < RtmParticipant::NOT_FINISHED;
    // Records when this side first noticed a finish, on the local race clock, and not the finish
    // time itself. The starting value of -1 means nobody has finished, and once set it is not
    // moved by the second finish.
    if (anyFinished && mFirstFinish < 0.0f)
        mFirstFinish = now;
    MultiplayerResult::Facts facts;
    facts.OwnTime = match.Player()->FinishTime;
    facts.OpponentTime = match.Opponent()->FinishTime;
    facts.OwnIsLeader = match.IsLeader();
    // Only the server's word that the opponent left counts here; our own link is OwnLinkUp.
    facts.OpponentInRoom = !mPeerGone && match.Opponent()->InRoom;
    facts.OwnLinkUp = !mLinkLost;
    facts.OwnFinishDelivered = match.OwnFinishDelivered();
    // Stays 0 until someone finishes. If the first finish was noticed at 92.0 and the clock now
    // reads 94.5, the value is 2.5.
    facts.SinceFirstFinish = mFirstFinish < 0.0f ? 0.0f : now - mFirstFinish;
    mOutcome = MultiplayerResult::Decide(facts);
    // A pending outcome changes nothing and the next frame asks again. Any other outcome ends the
    // race, and mEnded then keeps it from being decided twice.
    if (mOutcome != MultiplayerResult::EOutcome::ePending)
        End();
}

void MultiplayerRaceFlow::OnRaceAgainButtonClicked()
{
    UIGameOverManager* results = Object::FindObjectOfType<UIGameOverManager>(true);
    if (results != nullptr)
    {
        results->SetPlayerStatus(LocalizedStringBuilder::RaceAgain());
        results->SetRaceAgainState(false);
    }
    MultiplayerManager::Instance().SendRaceAgain();
    // Goes ahead only if the opponent has already asked. Otherwise their request arrives through
    // OnOpponentRaceAgain, which makes the same check.
    RaceAgainMultiplayer();
}

void MultiplayerRaceFlow::OnOpponentRaceAgain()
{
    if (UIGameOverManager* results = Object::FindObjectOfType<UIGameOverManager>(true))
        results->SetOpponentStatus(LocalizedStringBuilder::RaceAgain());
    RaceAgainMultiplayer();
}

void MultiplayerRaceFlow::RaceAgainMultiplayer()
{
    MultiplayerManager& match = MultiplayerManager::Instance();
    // Both players must have asked. The flag keeps a repeated click or a repeated message from
    // sending the set-up again.
    if (mRematchAsked || !match.Player()->RaceAgain || !match.Opponent()->RaceAgain)
        return;
    // The new set-up exchange raises the load, which reloads this scene with the new seed.
    mRematchAsked = true;
    match.SendRoomSetup();
}

void MultiplayerRaceFlow::End()
{
    // Set before the host is called, so anything that call sets off finds the race closed and
    // Decide returns at once.
    mEnded = true;
    const MultiplayerManager& match = MultiplayerManager::Instance();
    Log::Info(std::string("MultiplayerRaceFlow: result ") +
              (mOutcome == MultiplayerResult::EOutcome::eWon ? "won" : "lost") +
              " own=" + std::to_string(match.Player()->FinishTime) +
              " opponent=" + std::to_string(match.Opponent()->FinishTime));
    // Ending the game hides the pre-race panel with the rest of the race's interface.
    if (RaceFlowHost* host = GetComponent<RaceFlowHost>())
        host->EndMultiplayerGame(false, false, false);
}

} // namespace vel
