#include "e2e/menu/MenuSceneFixture.h"
#include "engine/ui/UIButton.h"
#include "game/data/Config.h"
#include "game/data/GameOverInfo.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/multiplayer/NetworkUtils.h"
#include "game/multiplayer/RoomClient.h"
#include "game/multiplayer/RoomServer.h"
#include "game/multiplayer/RtmDataManipulator.h"
#include "game/multiplayer/RtmImplRooms.h"
#include "game/race/GameManager.h"
#include "game/race/MultiplayerRaceFlow.h"
#include "game/race/UIGameOverManager.h"
#include "game/race/UIManager.h"
#include "game/race/UIMultiplayerStartMenu.h"
#include "game/services/LocalGameServicesPlatform.h"
#include "game/vehicle/car/OpponentVehicleController.h"
#include "game/vehicle/controls/IOManager.h"

#include "support/LogCapture.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace vel::test
{

// The real menu scene searching a quick race through a room server on 127.0.0.1, against
// an opponent played by hand with a bare room client.
class MenuOnline : public MenuSceneFixture
{
protected:
    void SetUp() override
    {
        MenuSceneFixture::SetUp();
        RoomServer::Options options;
        // A track scene loads in one long frame under the sanitizers, longer on a busy
        // machine: the link must outlast it.
        options.TimeoutMs = 15000;
        mServer = RoomServer::Start(options);
        ASSERT_NE(mServer, nullptr);
        RtmImplRooms::SetServerAddress("127.0.0.1:" + std::to_string(mServer->Port()));
        RtmImplRooms::SetTimeoutMs(15000);
        NetworkUtils::SetRtm(nullptr);
    }

    void TearDown() override
    {
        MenuSceneFixture::TearDown();
        NetworkUtils::SetRtm(nullptr);
        RtmImplRooms::SetServerAddress("");
        mServer.reset();
    }

    bool PumpUntil(const std::function<bool()>& aDone, int aMaxFrames = 3000)
    {
        for (int frame = 0; frame < aMaxFrames; ++frame)
        {
            Step(1, FRAME);
            mServer->Poll(0);
            mOpponent.Pump();
            if (aDone())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    void SearchQuickRace()
    {
        OpenMenu();
        ASSERT_TRUE(Tap("NextButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
        ASSERT_TRUE(Tap("Mode " + std::string(MenuManager::MULTIPLAYER_MODE)));
        ASSERT_TRUE(PumpUntil([] { return State() == EMenuState::eTrackSelection; }));
        ASSERT_TRUE(Tap("Track HighWay"));
        ASSERT_TRUE(PumpUntil([] { return State() == EMenuState::eScenerioOptionsSelection; }));
        ASSERT_TRUE(Tap("Opponent " + std::string(MenuManager::RANDOM_USER)));
        ASSERT_TRUE(Tap("NextButton"));
        ASSERT_TRUE(PumpUntil([&] { return mServer->RoomCount() == 1; }));
        EXPECT_EQ(LabelText("MultiplayerSearchingLabel"), LocalizedStringBuilder::SearchingOpponent());
        ASSERT_TRUE(mOpponent.Connect("127.0.0.1", mServer->Port(), RtmImplRooms::GAME_VERSION));
        ASSERT_TRUE(PumpUntil([&] { return mOpponent.IsConnected(); }));
        mOpponent.JoinOrCreate(65793, RtmImplRooms::QUICK_RACE_CODE);
        ASSERT_TRUE(PumpUntil([&] { return mOpponent.Players().size() == 2; }));
    }

    // The opponent's message to us, reliable.
    template <class T> void Send(const T& aMessage)
    {
        mOpponent.Raise(0, RtmDataManipulator::SerializeMessage(aMessage, 255), true);
    }

    static RtmMessages::RoomSetup OpponentSetup()
    {
        RtmMessages::RoomSetup setup;
        setup.CarSelection = "bmw_1";
        return setup;
    }

    // The opponent sends the room's setup; the race scene takes over from the menu.
    void LaunchRace()
    {
        Send(OpponentSetup());
        ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Highway"; }));
    }

    static GameManager* Race() { return Object::FindObjectOfType<GameManager>(); }

    bool PumpUntilGameOver()
    {
        return PumpUntil(
            []
            {
                GameManager* race = Race();
                return race && race->IsGameOver();
            });
    }

    // The opponent's car states drive its puppet, flat out, to aZ metres down the road, as a
    // car that drove there would; false when the puppet never gets there.
    bool DriveOpponentTo(float aZ)
    {
        constexpr float SPEED = 199.0f;
        float z = 0.0f;
        return PumpUntil(
            [this, aZ, &z]
            {
                z += SPEED * static_cast<float>(FRAME) * Config::Game::TimeScale;
                RtmMessages::PlayerState state;
                state.PositionX = 2.0f;
                state.PositionZ = std::min(z, aZ + 50.0f);
                state.SpeedMs = SPEED;
                // The game leads the room: the opponent's car is view 2.
                mOpponent.Raise(0, RtmDataManipulator::SerializeMessage(state, 2), false);
                GameManager* race = Race();
                const OpponentVehicleController* puppet = race ? race->OpponentVehicleControl() : nullptr;
                return puppet && puppet->GetDistanceMeters() >= static_cast<int>(aZ);
            });
    }

    void ExpectWonWith1500()
    {
        EXPECT_TRUE(Config::Game::GameOverInfo::MultiplayerWin);
        EXPECT_EQ(Config::Game::GameOverInfo::MissionCompletedMoney, 1500);
        EXPECT_FALSE(Config::Game::GameOverInfo::QuitPenaltyMultiplayer);
    }

    std::unique_ptr<RoomServer> mServer;
    RoomClient mOpponent;
};

TEST_F(MenuOnline, QuickRaceMeetsAnOpponentAndLaunchesTheOnlineRace)
{
    ASSERT_NO_FATAL_FAILURE(SearchQuickRace());
    RtmMessages::RoomSetup setup = OpponentSetup();
    setup.RandomSeed = 4;
    Send(setup);
    ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Highway"; }));
    EXPECT_EQ(GameScenario::Instance().ModeType(), GameScenario::EModeType::eMULTIPLAYER);
    EXPECT_EQ(GameScenario::Instance().WayType(), GameScenario::EWayType::eTWO_WAY);
    EXPECT_EQ(GameScenario::Instance().OpponentVehicle(), "bmw_1");
}

// Signed in, the player searches under its own name: the opponent sees it in the room and our
// pre-race panel shows it, with the guest's picture while the profile has no picture address.
TEST_F(MenuOnline, ASignedInPlayerRacesUnderItsOwnName)
{
    ASSERT_TRUE(LocalGameServicesPlatform::Instance().CompleteSignIn("Alex"));
    ASSERT_NO_FATAL_FAILURE(SearchQuickRace());
    std::vector<std::string> names;
    for (const RoomProtocol::Player& player : mOpponent.Players())
        names.push_back(player.Nickname);
    EXPECT_NE(std::find(names.begin(), names.end(), "Alex"), names.end());
    ASSERT_NO_FATAL_FAILURE(LaunchRace());
    const Ref<GameManager> race = Race();
    ASSERT_NE(race.Get(), nullptr);
    const Ref<UIMultiplayerStartMenu> panel = race->GetUIManager()->MultiplayerStartMenu;
    ASSERT_NE(panel.Get(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return panel && panel->IsOpen(); }));
    EXPECT_EQ(panel->PlayerLabel->Text(), "ALEX");
    EXPECT_EQ(panel->OpponentLabel->Text(), LocalizedStringBuilder::Guest());
    EXPECT_EQ(panel->PlayerAvatar->Image(), MultiplayerManager::Instance().AvatarGuestTexture);
    EXPECT_NE(panel->PlayerAvatar->Image(), nullptr);
}

TEST_F(MenuOnline, OpponentLeavingBeforeTheLaunchSaysFailedAndNextWorksAgain)
{
    ASSERT_NO_FATAL_FAILURE(SearchQuickRace());
    mOpponent.Leave();
    ASSERT_TRUE(PumpUntil(
        [] { return LabelText("MultiplayerSearchingLabel") == LocalizedStringBuilder::FailedTryAgain(); }));
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(MenuOnline, LaunchedRaceStartsWhenBothAreReadyAndAnImpossibleFinishCountsAsTheOpponentsAbandon)
{
    ASSERT_NO_FATAL_FAILURE(SearchQuickRace());
    ASSERT_NO_FATAL_FAILURE(LaunchRace());
    Send(RtmMessages::ReadyInfo{});
    ASSERT_TRUE(PumpUntil(
        []
        {
            GameManager* race = Race();
            return race && race->GameState() == GameManager::EGameState::eRacing;
        }));
    // A modified client that claims the 3000 m in one second, its car still at the start.
    LogCapture log;
    RtmMessages::FinishInfo finish;
    finish.Time = 1.0f;
    Send(finish);
    ASSERT_TRUE(PumpUntilGameOver());
    EXPECT_EQ(log.Count("finish time 1.000000 at 0 m is refused"), 1);
    ExpectWonWith1500();
    // The results take over: no more driving, and both columns show the panel's pictures.
    EXPECT_FALSE(IOManager::Instance().InputsEnabled());
    // Objects are held by Ref across frames: a scene that ends under a case fails it, never
    // leaves it reading a freed object.
    const Ref<UIGameOverManager> results = Object::FindObjectOfType<UIGameOverManager>(true);
    ASSERT_NE(results.Get(), nullptr);
    ASSERT_TRUE(
        PumpUntil([&] { return results && results->OpponentVehicleSprite->GetGameObject()->ActiveSelf(); }));
    for (const Ref<UISprite>& car : {results->PlayerVehicleSprite, results->OpponentVehicleSprite})
    {
        EXPECT_TRUE(car->GetGameObject()->ActiveSelf());
        ASSERT_NE(car->Atlas(), nullptr);
        EXPECT_NE(car->Atlas()->Find(car->SpriteName()), nullptr) << car->SpriteName();
    }
    EXPECT_NE(results->PlayerAvatar->Image(), nullptr);
    EXPECT_NE(results->OpponentAvatar->Image(), nullptr);
}

TEST_F(MenuOnline, OpponentLeavingWhileTheRaceLoadsWinsTheRaceWith1500)
{
    ASSERT_NO_FATAL_FAILURE(SearchQuickRace());
    Send(OpponentSetup());
    mOpponent.Leave();
    ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Highway"; }));
    ASSERT_TRUE(PumpUntilGameOver());
    ExpectWonWith1500();
    EXPECT_EQ(ActiveScene(), "Highway");
}

TEST_F(MenuOnline, OpponentLeavingOnThePanelWinsTheRaceWith1500)
{
    ASSERT_NO_FATAL_FAILURE(SearchQuickRace());
    ASSERT_NO_FATAL_FAILURE(LaunchRace());
    const Ref<GameManager> race = Race();
    ASSERT_NE(race.Get(), nullptr);
    const Ref<UIMultiplayerStartMenu> panel = race->GetUIManager()->MultiplayerStartMenu;
    ASSERT_TRUE(PumpUntil([&] { return panel && panel->IsOpen(); }));
    const int cash = PlayerData::Instance().Cash();
    mOpponent.Leave();
    ASSERT_TRUE(PumpUntil([&] { return race && race->IsGameOver(); }));
    ExpectWonWith1500();
    EXPECT_GE(PlayerData::Instance().Cash(), cash + 1500);
    const Ref<UIGameOverManager> results = Object::FindObjectOfType<UIGameOverManager>(true);
    ASSERT_NE(results.Get(), nullptr);
    EXPECT_EQ(results->OpponentStatus->Text(), LocalizedStringBuilder::LeftRace());
}

TEST_F(MenuOnline, HomeOnTheResultsLeavesTheRoomAndTheOpponentSeesIt)
{
    ASSERT_NO_FATAL_FAILURE(SearchQuickRace());
    ASSERT_NO_FATAL_FAILURE(LaunchRace());
    Send(RtmMessages::ReadyInfo{});
    ASSERT_TRUE(PumpUntil(
        []
        {
            GameManager* race = Race();
            return race && race->GameState() == GameManager::EGameState::eRacing;
        }));
    // The results of a race whose opponent is still in the room (its impossible finish only
    // counts as an abandon here).
    RtmMessages::FinishInfo finish;
    finish.Time = 1.0f;
    Send(finish);
    ASSERT_TRUE(PumpUntilGameOver());
    ASSERT_EQ(mOpponent.Players().size(), 2u);
    // Once the results' buttons have slid in.
    ASSERT_TRUE(PumpUntil([] { return Race()->GameState() == GameManager::EGameState::eGameOver; }));
    PumpUntil([] { return false; }, 30);
    ASSERT_TRUE(Tap("HomeButton"));
    ASSERT_TRUE(PumpUntil([&] { return mOpponent.Players().size() == 1; }));
    ASSERT_TRUE(PumpUntil([] { return ActiveScene() == "Menu"; }));
    ASSERT_TRUE(PumpUntil([] { return !NetworkUtils::Rtm()->IsConnected(); }));
    // The server keeps the opponent alone, in its room, and no client of ours.
    ASSERT_TRUE(PumpUntil([&] { return mServer->ClientCount() == 1; }));
    EXPECT_EQ(mServer->RoomCount(), 1u);
}

TEST_F(MenuOnline, ClosingTheWindowInAnOnlineRaceLeavesTheRoomAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(SearchQuickRace());
    ASSERT_NO_FATAL_FAILURE(LaunchRace());
    ASSERT_EQ(mOpponent.Players().size(), 2u);
    // The window closes: the engine shuts down with the race on screen.
    Engine::Instance().Shutdown();
    bool left = false;
    for (int round = 0; round < 2000 && !left; ++round)
    {
        mServer->Poll(0);
        mOpponent.Pump();
        left = mOpponent.Players().size() == 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(left) << "the opponent still sees two players";
}

TEST_F(MenuOnline, RematchReloadsTheRaceWithTheLeadersNewSeed)
{
    ASSERT_NO_FATAL_FAILURE(SearchQuickRace());
    int setups = 0;
    int lastSeed = -1;
    mOpponent.OnEvent = [&](std::int32_t, std::uint8_t, std::span<const std::uint8_t> aPayload, bool)
    {
        std::uint8_t target = 0;
        const auto message = RtmDataManipulator::DeserializeMessage(aPayload, target);
        if (message && message->MessageId() == RtmMessages::RoomSetup::MESSAGEID)
        {
            ++setups;
            lastSeed = static_cast<const RtmMessages::RoomSetup&>(*message).RandomSeed;
        }
    };
    ASSERT_NO_FATAL_FAILURE(LaunchRace());
    Send(RtmMessages::ReadyInfo{});
    ASSERT_TRUE(PumpUntil(
        []
        {
            GameManager* race = Race();
            return race && race->GameState() == GameManager::EGameState::eRacing;
        }));
    ASSERT_TRUE(DriveOpponentTo(3005.0f));
    RtmMessages::FinishInfo finish;
    finish.Time = 80.0f;
    Send(finish);
    ASSERT_TRUE(PumpUntilGameOver());
    // A finish its car drove is believed: the race is lost.
    EXPECT_FALSE(Config::Game::GameOverInfo::MultiplayerWin);
    EXPECT_FLOAT_EQ(MultiplayerManager::Instance().Opponent()->FinishTime, 80.0f);
    const Ref<GameManager> first = Race();
    Send(RtmMessages::RaceAgain{});
    ASSERT_TRUE(PumpUntil([] { return MultiplayerManager::Instance().Opponent()->RaceAgain; }));
    ASSERT_NE(first.Get(), nullptr);
    first->GetComponent<MultiplayerRaceFlow>()->OnRaceAgainButtonClicked();
    ASSERT_TRUE(PumpUntil([&] { return setups == 2; }));
    EXPECT_EQ(lastSeed, MultiplayerManager::Instance().ObviousRandomSeed);
    Send(OpponentSetup());
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            GameManager* race = Race();
            return race != nullptr && !race->IsGameOver() && ActiveScene() == "Highway";
        }));
}

TEST_F(MenuOnline, OpponentReadyFirstShowsOnThePanelAndTheRaceWaitsForUs)
{
    ASSERT_NO_FATAL_FAILURE(SearchQuickRace());
    ASSERT_NO_FATAL_FAILURE(LaunchRace());
    const Ref<GameManager> race = Race();
    ASSERT_NE(race.Get(), nullptr);
    // The opponent's car is on the road beside ours, a puppet on its own layer.
    const Ref<OpponentVehicleController> puppet = race->OpponentVehicleControl();
    ASSERT_NE(puppet.Get(), nullptr);
    EXPECT_EQ(puppet->GetGameObject()->Layer(), Config::Layers::OpponentVehicleLayer());
    EXPECT_NE(puppet->GetTransform()->Position().x, race->VehicleControl()->GetTrasnform()->Position().x);
    const Ref<UIMultiplayerStartMenu> panel = race->GetUIManager()->MultiplayerStartMenu;
    ASSERT_NE(panel.Get(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return panel && panel->IsOpen(); }));
    // Both cars show as pictures painted for this race, named under them; with no picture
    // address, both players show the guest's picture.
    EXPECT_EQ(panel->OpponentVehicleLabel->Text(), "BMW 1");
    for (const Ref<UISprite>& car : {panel->PlayerVehicleSprite, panel->OpponentVehicleSprite})
    {
        ASSERT_NE(car.Get(), nullptr);
        EXPECT_TRUE(car->GetGameObject()->ActiveSelf());
        ASSERT_NE(car->Atlas(), nullptr);
        EXPECT_NE(car->Atlas()->Find(car->SpriteName()), nullptr) << car->SpriteName();
    }
    EXPECT_NE(panel->PlayerVehicleSprite->SpriteName(), panel->OpponentVehicleSprite->SpriteName());
    EXPECT_NE(panel->PlayerAvatar->Image(), nullptr);
    EXPECT_NE(panel->OpponentAvatar->Image(), nullptr);
    Send(RtmMessages::ReadyInfo{});
    ASSERT_TRUE(PumpUntil(
        [&] { return panel && panel->OpponentReadyLabel->Text() == LocalizedStringBuilder::Ready(); }));
    EXPECT_TRUE(panel->PenaltyQuitWidget->ActiveSelf());
    EXPECT_EQ(panel->PlayerReadyLabel->Text(), LocalizedStringBuilder::Waiting());
    EXPECT_EQ(race->GameState(), GameManager::EGameState::eNothing);
    // Made ready by the panel's time-out, we count down with the opponent and race.
    ASSERT_TRUE(PumpUntil([&] { return race && race->GameState() == GameManager::EGameState::eRacing; }));
    ASSERT_NE(puppet.Get(), nullptr);
    EXPECT_TRUE(puppet->RaceStarted());
}

TEST_F(MenuOnline, QuittingOnThePanelCostsTheFineAndShowsTheResults)
{
    ASSERT_NO_FATAL_FAILURE(SearchQuickRace());
    ASSERT_NO_FATAL_FAILURE(LaunchRace());
    const Ref<GameManager> race = Race();
    ASSERT_NE(race.Get(), nullptr);
    const Ref<UIMultiplayerStartMenu> panel = race->GetUIManager()->MultiplayerStartMenu;
    ASSERT_TRUE(PumpUntil([&] { return panel && panel->IsOpen(); }));
    panel->OnQuitButtonClicked();
    ASSERT_TRUE(PumpUntil([&] { return race && race->IsGameOver(); }));
    EXPECT_TRUE(Config::Game::GameOverInfo::QuitPenaltyMultiplayer);
    EXPECT_FALSE(Config::Game::GameOverInfo::MultiplayerCancelled);
    // Our own leaving is no lost link: the results stay on screen, with no rematch to press.
    ASSERT_TRUE(PumpUntil([&] { return mOpponent.Players().size() == 1; }));
    EXPECT_FALSE(PumpUntil([] { return ActiveScene() != "Highway"; }, 120));
    const Ref<UIGameOverManager> results = Object::FindObjectOfType<UIGameOverManager>(true);
    ASSERT_NE(results.Get(), nullptr);
    ASSERT_NE(results->RaceAgainButton.Get(), nullptr);
    EXPECT_FALSE(results->RaceAgainButton->GetComponent<UIButton>()->IsEnabled());
}

} // namespace vel::test
