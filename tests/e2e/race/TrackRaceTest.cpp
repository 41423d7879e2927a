#include <memory>

#include "TrackSceneFixture.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/StoreSettings.h"
#include "game/race/GameManager.h"
#include "game/race/ScoreMultipliedHandler.h"
#include "game/race/StartTimer.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIManager.h"
#include "game/race/UIRaceDisplay.h"
#include "game/scenes/TrackScenes.h"
#include "game/vehicle/car/IVehicleControlInterface.h"

namespace vel::test
{
namespace
{

// The real track scene with its interface, headless, at 60 frames a second.
class TrackRace : public TrackSceneFixture
{
protected:
    UIRaceDisplay& Display() { return *Object::FindObjectOfType<UIRaceDisplay>(); }
    UIEventForwarder& Forwarder() { return *Object::FindObjectOfType<UIEventForwarder>(); }
};

TEST_F(TrackRace, TimedRaceFromCountdownThroughPauseAndResume)
{
    Load(EModeType::eTIME, "Highway");
    GameManager& race = GameManager::Instance();
    ASSERT_NE(race.VehicleControl(), nullptr);
    ASSERT_NE(race.GetStartTimer(), nullptr);
    EXPECT_EQ(race.GetStartTimer()->timeLabel->Text(), "03");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    EXPECT_TRUE(race.GetUIManager()->GamePlayMenuShown());
    Forwarder().OnThrottlePressed();
    Step(600, FRAME);
    EXPECT_GT(race.VehicleControl()->GetSpeed(), 100.0f);
    EXPECT_NE(Display().SpeedLabel->Text(), "0");
    EXPECT_EQ(Display().ScoreLabel->Text(), std::to_string(race.Score()));
    EXPECT_GT(race.Score(), 0);
    EXPECT_EQ(Object::FindObjectOfType<ScoreMultipliedHandler>()->Multiplier(), 2);
    EXPECT_LT(race.RemainingRaceTime(), 95.0f);

    race.GetUIManager()->OnPauseButtonClicked();
    Forwarder().OnPauseButtonClicked();
    Step(10, FRAME);
    ASSERT_EQ(race.GameState(), EGameState::ePaused);
    EXPECT_TRUE(race.GetUIManager()->PauseMenuShown());
    EXPECT_TRUE(race.GetUIManager()->BGSprite->ActiveSelf());
    const int paused = race.Score();
    Step(120, FRAME);
    EXPECT_EQ(race.Score(), paused);

    Forwarder().OnPauseContinueButtonClicked();
    // The button acts after 0.1 s; the menu then slides out over 0.18 s.
    Step(30, FRAME);
    EXPECT_FALSE(race.GetUIManager()->PauseMenuShown());
    ASSERT_EQ(race.GameState(), EGameState::eCountingForStart);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Forwarder().OnThrottlePressed();
    Step(60, FRAME);
    EXPECT_GT(race.Score(), paused);
}

TEST_F(TrackRace, EndlessNightRaceKeepsTheCarNearTheOrigin)
{
    // An empty road: the car drives straight on at full throttle for 30 s.
    GameScenario::Instance().SetTrafficDensity(0.0f);
    Load(EModeType::eINFINITE, "DesertNight");
    EXPECT_EQ(GameScenario::Instance().Level(), "Desert");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Forwarder().OnThrottlePressed();
    for (int i = 0; i < 60 * 30; ++i)
    {
        Step(1, FRAME);
        const float z = GameManager::Instance().VehicleControl()->GetTrasnform()->Position().z;
        ASSERT_LT(z, 201.0f);
        ASSERT_GT(z, -200.0f);
    }
    EXPECT_GT(GameManager::Instance().VehicleControl()->GetDistanceMeters(), 800);
}

} // namespace
} // namespace vel::test
