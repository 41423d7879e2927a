/*
 * Plays races in the track scene up to their end and checks the offers, the results and the career
 * records that follow. A test sets up gold, nitro or a mission first and then loads the scene,
 * since the race starts from those values. It brings the end about by raising crash events,
 * shortening the race clock or driving through checkpoints, and answers the offers through their
 * button handlers or a scripted back key. StepUntil carries the race from one state to the next,
 * so the checks follow the order in which the screens appear.
 */
#include <memory>

#include "TrackSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "game/data/GameOverInfo.h"
#include "game/data/GameScenario.h"
#include "game/data/GameStats.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/StoreSettings.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/race/CarrierModeManager.h"
#include "game/race/GameManager.h"
#include "game/race/GameOverFlow.h"
#include "game/race/UIBuyNitro.h"
#include "game/race/UICarrierMultiplayerGauge.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIExtraLife.h"
#include "game/race/UIGameOverContinue.h"
#include "game/race/UIGameOverManager.h"
#include "game/race/UIManager.h"
#include "game/scenes/TrackScenes.h"
#include "game/shell/utils/ZQVUtils.h"

namespace vel::test
{
namespace
{

using Info = Config::Game::GameOverInfo;

// Presses the back key for one frame before the race controller reads it.
class BackKeyScript : public Behaviour
{
public:
    // A one-shot request: the next Update sends the key and clears it.
    bool Press = false;
    int UpdatePriority() const override { return -2000; }
    void Update() override
    {
        Input::BeginFrame();
        // Releases the key one frame after it went down. With Press set, the first frame feeds the
        // key down and sets mHeld; the second feeds it up and clears mHeld. Without the release
        // the key would stay held and could not be pressed anew.
        if (mHeld)
            Input::FeedKey(EKeyCode::eEscape, false);
        mHeld = Press;
        if (Press)
            Input::FeedKey(EKeyCode::eEscape, true);
        Press = false;
    }

private:
    bool mHeld = false;
};

// The real track scene, headless: crashes, offers and the results screen end to end.
class RaceEndTrack : public TrackSceneFixture
{
protected:
    void SetUp() override
    {
        TrackSceneFixture::SetUp();
        // An empty road leaves the crashes to the test: a chance collision would use up an offer
        // or change the crash count.
        GameScenario::Instance().SetTrafficDensity(0.0f);
        GameScenario::Instance().UseNitro = false;
        // The results live in static fields, so what the last race left there is cleared before a
        // test waits for them to change.
        Info::Reset();
    }

    // The car reports a heavy contact for a few frames, as it does against a barrier.
    void HeavyCrash()
    {
        IVehicleControlInterface* car = GameManager::Instance().VehicleControl();
        ASSERT_NE(car, nullptr);
        for (int i = 0; i < 5; ++i)
        {
            // Raises the car's own crash event, so the race reacts as to a real contact while the
            // test needs no barrier on the road.
            car->OnCrashEvent().Invoke(Vector3(0.0f, 0.0f, 1.0f), true);
            Step(1, FRAME);
        }
    }

    // Searches inactive objects as well, because the offers and the results screen are polled
    // before they are shown. It is meant for screens the loaded scene holds, since the result is
    // used without a null check.
    template <class T> T& Screen() { return *Object::FindObjectOfType<T>(true); }
};

TEST_F(RaceEndTrack, EndlessCrashOffersTheSpareLifeThenAContinueThenTheResults)
{
    // Enough gold to pay for the continue, so the unchanged 10 at the end shows that rejecting
    // costs nothing.
    PlayerData::Instance().SetGold(10);
    const int cash = PlayerData::Instance().Cash();
    Load(EModeType::eINFINITE, "Highway");
    ASSERT_NE(Object::FindObjectOfType<GameOverFlow>(), nullptr);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Object::FindObjectOfType<UIEventForwarder>()->OnThrottlePressed();
    Step(300, FRAME);

    HeavyCrash();
    ASSERT_TRUE(StepUntil([this] { return Screen<UIExtraLife>().IsActive(); }));
    Screen<UIExtraLife>().OnAcceptButtonClicked();
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Step(120, FRAME);

    HeavyCrash();
    ASSERT_TRUE(StepUntil([this] { return Screen<UIGameOverContinue>().IsActive(); }));
    EXPECT_EQ(Screen<UIGameOverContinue>().CoinPriceLabel->Text(), "1");
    Screen<UIGameOverContinue>().OnRejectButtonClicked();
    ASSERT_TRUE(StepUntil(EGameState::eGameOver));
    EXPECT_TRUE(GameManager::Instance().IsGameOver());
    EXPECT_EQ(Info::GameOverType, "CRASHED !");
    // The main buttons appear when the results have finished counting, so from here on the label
    // can be compared with the final total.
    ASSERT_TRUE(StepUntil([this] { return Screen<UIGameOverManager>().MainButtonGroup->ActiveSelf(); }));
    EXPECT_EQ(Screen<UIGameOverManager>().TotalMoneyEarnedLabel->Text(),
              std::to_string(Info::TotalMoneyEarned));
    EXPECT_EQ(PlayerData::Instance().Cash(), cash + Info::TotalMoneyEarned);
    EXPECT_EQ(PlayerData::Instance().Gold(), 10);
    // Both crashes count, but accepting the spare life carries on the same race, so it is one game
    // played.
    EXPECT_EQ(PlayerData::Instance().GameStat().NumberOfCrashes(), 2);
    EXPECT_EQ(PlayerData::Instance().GameStat().NumberOfGamesPlayed(), 1);
}

TEST_F(RaceEndTrack, SpareLifeOfferSlidesInOverTheDimmedRaceAndOutAgain)
{
    Load(EModeType::eINFINITE, "Highway");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    UIExtraLife& offer = Screen<UIExtraLife>();
    Transform& widget = *offer.ExtraLifeWidget->GetTransform();
    // The resting place is read before the offer has moved; the slide is measured against it.
    const Vector3 rest = widget.LocalPosition();
    GameObject& background = *GameManager::Instance().GetUIManager()->BGSprite.Get();
    EXPECT_FALSE(background.ActiveSelf());
    Step(60, FRAME);

    HeavyCrash();
    ASSERT_TRUE(StepUntil([&] { return offer.ExtraLifeWidget->ActiveSelf(); }));
    // The background has faded in before the offer starts to slide down from above.
    const float dimmed = background.GetComponent<UIRect>()->Alpha();
    EXPECT_GT(dimmed, 0.0f);
    EXPECT_GT(widget.LocalPosition().y, rest.y + 100.0f);
    Step(6, FRAME);
    EXPECT_FLOAT_EQ(background.GetComponent<UIRect>()->Alpha(), dimmed);
    EXPECT_GT(widget.LocalPosition().y, rest.y);
    Step(12, FRAME);
    // Exact equality is meant: after 18 frames the slide has ended on its target, not merely close
    // to it.
    EXPECT_FLOAT_EQ(widget.LocalPosition().y, rest.y);

    offer.OnAcceptButtonClicked();
    // 0.1 s for the button, 0.2 s before the hide, 0.18 s to slide out; the background fades alike.
    Step(20, FRAME);
    // At 60 frames a second, 20 frames are 0.33 s: past the 0.3 s before the slide but short of
    // its end at 0.48 s, so the offer is still there. The 15 frames that follow make 0.58 s, when
    // it has gone.
    EXPECT_TRUE(offer.ExtraLifeWidget->ActiveSelf());
    EXPECT_LT(background.GetComponent<UIRect>()->Alpha(), dimmed);
    Step(15, FRAME);
    EXPECT_FALSE(offer.ExtraLifeWidget->ActiveSelf());
    EXPECT_FALSE(background.ActiveSelf());
}

TEST_F(RaceEndTrack, TimedRaceRunsOutIntoTheCountedResults)
{
    PlayerData::Instance().SetGold(0);
    Load(EModeType::eTIME, "Highway");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    // Shortens the clock to two seconds instead of playing the race out.
    GameManager::Instance().RemainingRaceTimer()->SetValue(2.0f);
    Object::FindObjectOfType<UIEventForwarder>()->OnThrottlePressed();
    ASSERT_TRUE(
        StepUntil([this] { return Screen<UIGameOverContinue>().IsActive() || Info::TotalMoney != 0; }));
    // With no gold the first offer still opens (video only, none ready): it times out.
    ASSERT_TRUE(StepUntil(EGameState::eGameOver));
    EXPECT_EQ(Info::GameOverType, "TIME IS UP!");
    ASSERT_TRUE(StepUntil([this] { return Screen<UIGameOverManager>().MainButtonGroup->ActiveSelf(); }));
    EXPECT_GT(Info::TotalMoney, 0);
    EXPECT_EQ(Screen<UIGameOverManager>().TotalMoneyEarnedLabel->Text(),
              std::to_string(Info::TotalMoneyEarned));
    EXPECT_TRUE(Screen<UIGameOverManager>().RestartButton->ActiveSelf());
}

// A short checkpoint mission in place of the first career mission.
PlayerData::CarrierInfo& ShortCheckpointMission()
{
    // Changes the shared mission record in place and returns it, so a test can read the outcome
    // from it afterwards. Call it before Load, so that the scene starts with these values.
    PlayerData::CarrierInfo& mission = *PlayerData::CarrierInfo::GetCarrierInfoByIndex(1);
    mission.Type = PlayerData::CarrierInfo::ECarrierInfoType::eCheckPoint;
    mission.Count = 2;
    mission.Distance = 120;
    mission.Time = 30;
    mission.BonusTime = 1;
    // The mission has to be both the one picked and the one the player has reached, as a win is
    // expected to move the current stage on from it.
    PlayerData::Instance().SetSelectedCarrierStage(mission.Name());
    PlayerData::Instance().SetCurrentCarrierStage(mission.Name());
    return mission;
}

TEST_F(RaceEndTrack, CareerCheckpointMissionIsWon)
{
    PlayerData::CarrierInfo& mission = ShortCheckpointMission();
    Load(EModeType::eCARRIER, "Highway");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    // Sixty seconds on the clock, twice the mission's Time of 30.
    EXPECT_FLOAT_EQ(GameManager::Instance().RemainingRaceTimer()->Interval(), 60.0f);
    Object::FindObjectOfType<UIEventForwarder>()->OnThrottlePressed();
    // The limit is 60 * 40 = 2400 frames, about 40 seconds of driving at 60 frames a second.
    ASSERT_TRUE(
        StepUntil([] { return Object::FindObjectOfType<CarrierModeManager>()->Completed(); }, 60 * 40));
    ASSERT_TRUE(StepUntil(EGameState::eGameOver));
    EXPECT_TRUE(mission.Done());
    EXPECT_EQ(Info::MissionCompleted, "OK");
    EXPECT_EQ(Info::GameOverType, "LEVEL 1 COMPLETED !");
    // Winning the current stage moves the player on to the following one.
    EXPECT_EQ(PlayerData::Instance().CurrentCarrierStage(), "LEVEL 2");
    ASSERT_TRUE(StepUntil([this] { return Screen<UIGameOverManager>().MainButtonGroup->ActiveSelf(); }));
    // The continue button depends on the reward: it is there when the mission paid money and
    // hidden when it paid none.
    EXPECT_EQ(Screen<UIGameOverManager>().CarrierContinueButton->ActiveSelf(),
              Info::MissionCompletedMoney > 0);
    // The mission row of the table reads the mission's outcome.
    EXPECT_EQ(Screen<UIGameOverManager>().MissionCompletedLabel->Text(), "OK");
}

TEST_F(RaceEndTrack, CareerGaugeShowsTheGoalTheClockAndTheAddedTime)
{
    PlayerData::CarrierInfo& mission = ShortCheckpointMission();
    PlayerData::Instance().SetCameraMode(2);
    Load(EModeType::eCARRIER, "Highway");
    UICarrierMultiplayerGauge& gauge = *GameManager::Instance().GetUIManager()->CarrierMultiplayerGauge.Get();
    EXPECT_FALSE(gauge.RaceProgressWidget->ActiveInHierarchy());
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    ASSERT_TRUE(StepUntil([&] { return gauge.RaceInfoWidget->ActiveInHierarchy(); }, 180));
    EXPECT_EQ(gauge.RaceInfoText->Text(), "REACH CHECKPOINTS IN TIME");
    Object::FindObjectOfType<UIEventForwarder>()->OnThrottlePressed();
    ASSERT_TRUE(StepUntil([&] { return gauge.RaceProgressWidget->ActiveInHierarchy(); }, 300));
    // The goal's text gives way once the car is under way, so the two widgets are not shown
    // together.
    EXPECT_FALSE(gauge.RaceInfoWidget->ActiveInHierarchy());
    EXPECT_TRUE(gauge.CheckPointRace->ActiveInHierarchy());
    // The tracker writes the clock before this frame's tick: within one frame of the race clock.
    auto showsTheClock = [&]
    {
        const float remaining = GameManager::Instance().RemainingRaceTime();
        const std::string shown = gauge.TimeRaceRemainingTime->Text();
        // Two readings are accepted because the text may change between the writing and the tick.
        // If the clock falls from 30.01 to 29.99 in that frame, the label still shows the text for
        // the earlier time.
        return shown == ZQVUtils::Instance().FloatToTime(remaining) ||
               shown == ZQVUtils::Instance().FloatToTime(remaining + 0.05f);
    };
    EXPECT_TRUE(showsTheClock()) << gauge.TimeRaceRemainingTime->Text();
    const float before = GameManager::Instance().RemainingRaceTime();
    // Passing the first checkpoint puts the mission's seconds back on the clock and on screen.
    ASSERT_TRUE(StepUntil([&] { return gauge.TimeAdded->ActiveInHierarchy(); }, 60 * 20));
    EXPECT_EQ(gauge.TimeAddedText->Text(), "+" + std::to_string(mission.Time));
    Step(1, FRAME);
    // The clock has run on since the first reading, but by at most about 20 seconds under the
    // limit above, while the checkpoint gives back 30. The remaining time must therefore be higher
    // than before.
    EXPECT_GT(GameManager::Instance().RemainingRaceTime(), before);
    EXPECT_TRUE(showsTheClock()) << gauge.TimeRaceRemainingTime->Text();
    EXPECT_GT(gauge.PlayerCarSprite->Width(), 0);
    EXPECT_EQ(gauge.TimeRaceRemainingDistance->Text(), gauge.RemainingLabel);
    // The pop-up goes again.
    ASSERT_TRUE(StepUntil([&] { return !gauge.TimeAdded->ActiveInHierarchy(); }, 60 * 4));
}

TEST_F(RaceEndTrack, CareerCheckpointMissionIsLostWhenTheClockRunsOut)
{
    PlayerData::CarrierInfo& mission = ShortCheckpointMission();
    PlayerData::Instance().SetGold(0);
    Load(EModeType::eCARRIER, "Highway");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    // The throttle is not pressed in this test, so the car reaches no checkpoint in the one second
    // left.
    GameManager::Instance().RemainingRaceTimer()->SetValue(1.0f);
    ASSERT_TRUE(StepUntil(EGameState::eGameOver));
    EXPECT_FALSE(mission.Done());
    EXPECT_EQ(Info::MissionCompleted, "NO");
    EXPECT_EQ(Info::GameOverType, "TIME IS UP!");
    // A lost mission leaves the player at the same stage, where the won one moved to LEVEL 2.
    EXPECT_EQ(PlayerData::Instance().CurrentCarrierStage(), "LEVEL 1");
}

TEST_F(RaceEndTrack, BackKeyRejectsTheOpenContinueOffer)
{
    PlayerData::Instance().SetGold(10);
    GameScenario::Instance().UseNitro = true; // no nitro offer to take the key first
    Load(EModeType::eTIME, "Highway");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    GameManager::Instance().RemainingRaceTimer()->SetValue(0.5f);
    ASSERT_TRUE(StepUntil([this] { return Screen<UIGameOverContinue>().IsActive(); }));
    // The script joins the scene once the offer is open, so its single key press meets the offer
    // and not the running race.
    auto* keys = GameObject::Create("Keys")->AddComponent<BackKeyScript>();
    keys->Press = true;
    Step(20, FRAME); // the reject acts 0.1 s after the key
    EXPECT_TRUE(GameManager::Instance().IsGameOver());
    // Untouched gold tells a rejection from an accepted offer, which would have cost some.
    EXPECT_EQ(PlayerData::Instance().Gold(), 10);
    // The press belongs to the offer alone; it must not also reach the race and pause it.
    EXPECT_NE(GameManager::Instance().GameState(), EGameState::ePaused);
}

TEST_F(RaceEndTrack, NitroOfferAtTheCountdownFillsTheTank)
{
    GameScenario::Instance().UseNitro = false;
    Load(EModeType::eTIME, "Highway");
    // The offer has to come within 60 frames, before the state turns to racing.
    ASSERT_TRUE(StepUntil([this] { return Screen<UIBuyNitro>().IsActive(); }, 60));
    Screen<UIBuyNitro>().OnAcceptButtonClicked();
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    // Accepting must fill the tank by the time the race starts: the full level is 100.
    EXPECT_FLOAT_EQ(GameManager::Instance().VehicleControl()->GetNitroLevel(), 100.0f);
    EXPECT_FALSE(Screen<UIBuyNitro>().IsActive());
}

} // namespace
} // namespace vel::test
