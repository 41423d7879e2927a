/*
 * Plays whole races in the loaded track scenes, pressing the interface's buttons through their
 * handlers and stepping fixed frames, then reads back the race state, labels, sounds and
 * transforms. Each test stores its settings first, loads a scene and waits for the racing state
 * before it touches the controls, since a race opens with a countdown. The scene's objects are
 * looked up again after each load, because tests that loop over cases load the scene once per
 * case.
 */
#include <memory>

#include "TrackSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/StoreSettings.h"
#include "game/frontend/menu/SoundController.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/race/GameManager.h"
#include "game/race/ScoreMultipliedHandler.h"
#include "game/race/StartTimer.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIManager.h"
#include "game/race/UIRaceDisplay.h"
#include "game/scenes/TrackScenes.h"
#include "game/shell/controls/IMenuSoundInterface.h"

#include <cmath>

namespace vel::test
{
namespace
{

// The real track scene with its interface, headless, at 60 frames a second.
class TrackRace : public TrackSceneFixture
{
protected:
    // The lookup runs on each call and its result is dereferenced unchecked, so this and the
    // forwarder below can be used only once a scene is loaded.
    UIRaceDisplay& Display() { return *Object::FindObjectOfType<UIRaceDisplay>(); }
    UIEventForwarder& Forwarder() { return *Object::FindObjectOfType<UIEventForwarder>(); }
};

TEST_F(TrackRace, TimedRaceFromCountdownThroughPauseAndResume)
{
    Load(EModeType::eTIME, "Highway");
    GameManager& race = GameManager::Instance();
    ASSERT_NE(race.VehicleControl(), nullptr);
    ASSERT_NE(race.GetStartTimer(), nullptr);
    // Load has stepped a single frame, so the countdown still shows its first number.
    EXPECT_EQ(race.GetStartTimer()->timeLabel->Text(), "03");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    EXPECT_TRUE(race.GetUIManager()->GamePlayMenuShown());
    Forwarder().OnThrottlePressed();
    // 600 frames are 10 s of full throttle.
    Step(600, FRAME);
    EXPECT_GT(race.VehicleControl()->GetSpeed(), 100.0f);
    EXPECT_NE(Display().SpeedLabel->Text(), "0");
    // The label must equal the score exactly, so a display lagging a frame behind a changing score
    // would fail here.
    EXPECT_EQ(Display().ScoreLabel->Text(), std::to_string(race.Score()));
    EXPECT_GT(race.Score(), 0);
    EXPECT_EQ(Object::FindObjectOfType<ScoreMultipliedHandler>()->Multiplier(), 2);
    EXPECT_LT(race.RemainingRaceTime(), 95.0f);

    // A pause takes both handlers, the manager's and then the forwarder's; the 10 frames after
    // them, about 0.17 s, let the state change.
    race.GetUIManager()->OnPauseButtonClicked();
    Forwarder().OnPauseButtonClicked();
    Step(10, FRAME);
    ASSERT_EQ(race.GameState(), EGameState::ePaused);
    EXPECT_TRUE(race.GetUIManager()->PauseMenuShown());
    EXPECT_TRUE(race.GetUIManager()->BGSprite->ActiveSelf());
    const int paused = race.Score();
    // Two seconds of frames pass while paused, and none of them may add to the score.
    Step(120, FRAME);
    EXPECT_EQ(race.Score(), paused);

    Forwarder().OnPauseContinueButtonClicked();
    // The button acts after 0.1 s; the menu then slides out over 0.18 s.
    Step(30, FRAME);
    // The 30 frames are 0.5 s, beyond the 0.28 s that the button and the slide need together.
    EXPECT_FALSE(race.GetUIManager()->PauseMenuShown());
    // Continuing goes back through the countdown and not straight to racing.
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
    // The scene's name and the level's name differ: loading DesertNight leaves the scenario on
    // Desert.
    EXPECT_EQ(GameScenario::Instance().Level(), "Desert");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Forwarder().OnThrottlePressed();
    for (int i = 0; i < 60 * 30; ++i)
    {
        Step(1, FRAME);
        const float z = GameManager::Instance().VehicleControl()->GetTrasnform()->Position().z;
        // Checked after each frame, since a look at the end alone would miss an excursion in
        // between.
        ASSERT_LT(z, 201.0f);
        ASSERT_GT(z, -200.0f);
    }
    // The distance passes 800 while z stays between -200 and 201, so bringing the car back to the
    // origin must not take anything off the distance driven.
    EXPECT_GT(GameManager::Instance().VehicleControl()->GetDistanceMeters(), 800);
}

// Each race sound's source, seen playing right after its event.
TEST_F(TrackRace, RaceInterfaceSoundsPlayAtTheMenusLevels)
{
    struct Case
    {
        float Level;
        bool Heard;
    };
    // The low level is not merely quiet but counts as off: at 0.04 the button's volume is expected
    // to be 0, not 0.04 of its own level.
    for (const Case c : {Case{1.0f, true}, Case{0.04f, false}})
    {
        SCOPED_TRACE(c.Level);
        // Stored before the load; nothing later in the test hands the level to the sound
        // controller.
        PlayerData::Instance().SetSoundLevel(c.Level);
        GameScenario::Instance().SetTrafficDensity(0.0f);
        Load(EModeType::eTIME, "Highway");
        GameManager& race = GameManager::Instance();
        ASSERT_TRUE(StepUntil(EGameState::eRacing));
        UIManager* ui = race.GetUIManager();
        SoundController* sound = Object::FindObjectOfType<SoundController>();
        ASSERT_NE(sound, nullptr);
        // The cast turns the controller into its interface pointer, the type that the manager
        // returns, so that the two can be compared.
        ASSERT_EQ(ui->Sound(), static_cast<IMenuSoundInterface*>(sound));
        EXPECT_EQ(sound->SoundEffectEnabled(), c.Heard);
        EXPECT_FLOAT_EQ(sound->ButtonSoundEffect->Volume(),
                        sound->ButtonSoundLevel * (c.Heard ? c.Level : 0.0f));
        Forwarder().OnThrottlePressed();
        Step(120, FRAME);

        // The pause button clicks.
        ui->OnPauseButtonClicked();
        Forwarder().OnPauseButtonClicked();
        // No frame is stepped before this check, so the click has to start inside the handler
        // itself.
        EXPECT_EQ(sound->ButtonSoundEffect->IsPlaying(), c.Heard);
        Step(30, FRAME);
        ASSERT_EQ(race.GameState(), EGameState::ePaused);
        // Silenced so that the next check hears the click of the continue button and not the rest
        // of this one.
        sound->ButtonSoundEffect->Stop();
        // Continue clicks too, the paused race running at its own pace for the click's 0.05 s.
        Forwarder().OnPauseContinueButtonClicked();
        EXPECT_EQ(sound->ButtonSoundEffect->IsPlaying(), c.Heard);
        EXPECT_FLOAT_EQ(Time::TimeScale(), Config::Game::TimeScale);
        // Four frames are about 0.067 s, just past the click's 0.05 s, so the paused scale must be
        // back.
        Step(4, FRAME);
        EXPECT_FLOAT_EQ(Time::TimeScale(), GameManager::PAUSED_TIME_SCALE);
        ASSERT_TRUE(StepUntil(EGameState::eRacing));
        Step(60, FRAME);

        // The tick-tock of the last ten seconds, and its end when time is added back.
        race.RemainingRaceTimer()->SetValue(9.5f);
        Step(2, FRAME);
        EXPECT_TRUE(ui->TimeLabelsRed());
        EXPECT_EQ(sound->TikTakSound->IsPlaying(), c.Heard);
        // 30 s is outside the last ten, so the ticking must stop; going down to 9 s afterwards
        // must start it again, which shows that it is not played once per race.
        race.RemainingRaceTimer()->SetValue(30.0f);
        Step(2, FRAME);
        EXPECT_FALSE(sound->TikTakSound->IsPlaying());
        race.RemainingRaceTimer()->SetValue(9.0f);
        Step(2, FRAME);
        EXPECT_EQ(sound->TikTakSound->IsPlaying(), c.Heard);

        // Time runs out: the results count their cash and type their title with sound.
        bool cash = false;
        bool typing = false;
        // The sounds are sampled after each frame and remembered, as one may start and end before
        // the game is over. The limit is 1200 frames, 20 s, because about 9 s of racing are still
        // to run before the results.
        ASSERT_TRUE(StepUntil(
            [&]
            {
                cash = cash || sound->CashSound->IsPlaying();
                typing = typing || sound->TypingSound->IsPlaying();
                return race.GameState() == EGameState::eGameOver;
            },
            60 * 20));
        Step(60, FRAME);
        cash = cash || sound->CashSound->IsPlaying();
        EXPECT_EQ(cash, c.Heard);
        EXPECT_FALSE(typing) << "a timed race's title is not typed";
        EXPECT_FALSE(sound->TikTakSound->IsPlaying()) << "the tick-tock ends with the race";
    }
}

TEST_F(TrackRace, FloatingDashboardSwaysOnlyWhenItIsOn)
{
    for (const bool floating : {false, true})
    {
        SCOPED_TRACE(floating);
        // Stored before the load, so each pass builds its scene with the setting already in place.
        PlayerData::Instance().SetFloatingDashboardEnabled(floating);
        Load(EModeType::eTIME, "Highway");
        GameManager& race = GameManager::Instance();
        ASSERT_TRUE(StepUntil(EGameState::eRacing));
        Forwarder().OnThrottlePressed();
        Step(90, FRAME);
        UIManager* ui = race.GetUIManager();
        ASSERT_EQ(ui->AcceleratedUIs1.size(), 2u);
        ASSERT_EQ(ui->AcceleratedUIs2.size(), 1u);
        const Vector3 acc = race.VehicleControl()->GetAcceleration();
        // With next to no acceleration a swaying dashboard would look like a still one, and the
        // checks below would prove nothing.
        ASSERT_GT(std::abs(acc.y), 0.01f);
        // The groups took the reading of the frame before; it moves little from frame to frame.
        const float near = std::abs(acc.y) * 0.2f;
        for (const Ref<GameObject>& group : ui->AcceleratedUIs1)
        {
            const Transform* transform = group->GetTransform();
            if (floating)
            {
                // With acc.y at 0.5 the tolerance is 0.1, so the group may sit between 0.4 and
                // 0.6; the badge moves half as far, 0.25 give or take 0.05.
                EXPECT_NEAR(transform->LocalPosition().y, acc.y, near);
                EXPECT_NEAR(transform->LocalScale().x, acc.z, 0.01f);
            }
            else
            {
                EXPECT_EQ(transform->LocalPosition(), Vector3());
                EXPECT_EQ(transform->LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
            }
        }
        const Transform* badge = ui->AcceleratedUIs2[0]->GetTransform();
        if (floating)
            EXPECT_NEAR(badge->LocalPosition().y, acc.y * 0.5f, near * 0.5f);
        else
            EXPECT_EQ(badge->LocalPosition(), Vector3());
        // The badge is only moved: its scale stays at one whether the setting is on or off.
        EXPECT_EQ(badge->LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
    }
}

} // namespace
} // namespace vel::test
