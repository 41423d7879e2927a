#include "game/race/MultiplayerRaceFlow.h"

#include "engine/core/Log.h"
#include "game/data/Config.h"
#include "game/data/GameOverInfo.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/race/GameManager.h"
#include "game/race/RaceFlowHost.h"
#include "game/race/UIGameOverManager.h"
#include "game/vehicle/car/IVehicleControlInterface.h"

namespace vel
{

namespace
{

template <class TEvent, class THandler> std::function<void()> Subscribe(TEvent& aEvent, THandler aHandler)
{
    const auto id = aEvent.Add(std::move(aHandler));
    return [&aEvent, id] { aEvent.Remove(id); };
}

} // namespace

void MultiplayerRaceFlow::Begin(GameManager& aRace)
{
    mRace = &aRace;
    Config::Game::GameOverInfo::ResetMultiplayer();
    MultiplayerManager& match = MultiplayerManager::Instance();
    mUnsubscribe.push_back(Subscribe(match.OnOppenentReadyEvent, [this] { TryStart(); }));
    mUnsubscribe.push_back(Subscribe(match.OnPeerDisconntectedEvent, [this] { OnPeerGone(); }));
    mUnsubscribe.push_back(Subscribe(match.OnLeftRoomEvent, [this] { OnLinkLost(); }));
    mUnsubscribe.push_back(Subscribe(match.OnLoadGameEvent,
                                     [this]
                                     {
                                         if (GameManager* race = mRace.Get())
                                             race->ReloadGame();
                                     }));
    // The opponent may have gone while the scene loaded, when nobody listened.
    if (!match.OpponentInRoom())
    {
        OnPeerGone();
        return;
    }
    // Without the pre-race panel the player is ready at once.
    match.SendReady();
    TryStart();
}

void MultiplayerRaceFlow::OnDestroy()
{
    for (const auto& unsubscribe : mUnsubscribe)
        unsubscribe();
    mUnsubscribe.clear();
}

void MultiplayerRaceFlow::TryStart()
{
    MultiplayerManager& match = MultiplayerManager::Instance();
    GameManager* race = mRace.Get();
    if (mStarted || race == nullptr || !match.Player()->IsReady || !match.Opponent()->IsReady ||
        !match.OpponentInRoom())
        return;
    mStarted = true;
    match.SendStartInfo();
    race->StartRace();
}

void MultiplayerRaceFlow::OnPeerGone()
{
    mPeerGone = true;
    if (GameManager* race = mRace.Get(); race && !mStarted)
    {
        // The opponent left while we loaded or waited: back to the menu, no fine.
        Log::Info("MultiplayerRaceFlow: the opponent left before the start");
        mEnded = true;
        race->LoadMainMenu();
        return;
    }
    Decide();
}

void MultiplayerRaceFlow::OnLinkLost()
{
    mLinkLost = true;
    Log::Warning("MultiplayerRaceFlow: the connection to the room server is lost; the race ends");
    if (UIGameOverManager* results = Object::FindObjectOfType<UIGameOverManager>(true))
    {
        results->SetPlayerStatus(LocalizedStringBuilder::NoConnection());
        results->SetRaceAgainState(false);
    }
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
    MultiplayerManager& match = MultiplayerManager::Instance();
    IVehicleControlInterface* car = race->VehicleControl();
    const bool finished = match.Player()->FinishTime < RtmParticipant::NOT_FINISHED;
    if (!finished && car != nullptr && car->GetDistanceMeters() > Config::Game::Multiplayer::RaceDistance)
        match.SendFinishInfo(race->RaceTime());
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
    if (anyFinished && mFirstFinish < 0.0f)
        mFirstFinish = now;
    MultiplayerResult::Facts facts;
    facts.OwnTime = match.Player()->FinishTime;
    facts.OpponentTime = match.Opponent()->FinishTime;
    facts.OwnIsLeader = match.IsLeader();
    facts.OpponentInRoom = !mPeerGone && match.OpponentInRoom();
    facts.OwnLinkUp = !mLinkLost;
    facts.SinceFirstFinish = mFirstFinish < 0.0f ? 0.0f : now - mFirstFinish;
    mOutcome = MultiplayerResult::Decide(facts);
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
    if (mRematchAsked || !match.Player()->RaceAgain || !match.Opponent()->RaceAgain)
        return;
    // The new set-up exchange raises the load, which reloads this scene with the new seed.
    mRematchAsked = true;
    match.SendRoomSetup();
}

void MultiplayerRaceFlow::End()
{
    mEnded = true;
    if (RaceFlowHost* host = GetComponent<RaceFlowHost>())
        host->EndMultiplayerGame(false, false, false);
}

} // namespace vel
