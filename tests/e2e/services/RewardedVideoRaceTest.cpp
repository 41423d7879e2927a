/*
 * Follows one endless race through three heavy crashes: the first is answered with an extra life,
 * the second with a video that continues the race, and the third ends it and offers a video that
 * doubles the winnings. Crashes are raised on the car's own event, and screens are polled frame by
 * frame and answered through their button handlers. The advertising settings are written as text
 * before the scene loads, so that a video arrives predictably.
 */
#include "../race/TrackSceneFixture.h"

#include "engine/core/Object.h"
#include "game/data/GameOverInfo.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfig.h"
#include "game/data/SettingsFile.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/race/GameOverFlow.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIExtraLife.h"
#include "game/race/UIGameOverContinue.h"
#include "game/race/UIGameOverManager.h"
#include "game/services/UISimulatedVideo.h"
#include "game/services/ZQVAdmob.h"
#include "game/services/ZQVRewardedVideoManager.h"

#include <gtest/gtest.h>

namespace vel::test
{
namespace
{

using Info = Config::Game::GameOverInfo;

// A real endless race, headless, with the real rewarded-video manager over a first network
// that always fills: a video pays the continue, and another doubles the winnings.
class RewardedVideoRace : public TrackSceneFixture
{
protected:
    void SetUp() override
    {
        TrackSceneFixture::SetUp();
        // Only the first network can fill a request, after 0.2 s and with a video of one second;
        // the other two have a fill rate of 0.
        SettingsFile::SetText("[ads.admob]\nload_delay=0.2\nfill_rate=1\nvideo_seconds=1\n"
                              "[ads.chartboost]\nfill_rate=0\n[ads.vundra]\nfill_rate=0\n");
        RemoteConfig::ResetRetrieveOnce();
        // Drops the manager of an earlier test, so that this one does not inherit its state.
        ZQVRewardedVideoManager::SetInstance(nullptr);
        GameScenario::Instance().SetTrafficDensity(0.0f);
        GameScenario::Instance().UseNitro = false;
        // With no gold, a continue can only be paid by the video, which the test confirms by
        // finding gold still at 0.
        PlayerData::Instance().SetGold(0);
        Info::Reset();
    }

    void TearDown() override
    {
        // The settings text is shared by the whole process, so it is emptied for the tests that
        // follow.
        SettingsFile::SetText("");
        RemoteConfig::ResetRetrieveOnce();
        TrackSceneFixture::TearDown();
    }

    void HeavyCrash()
    {
        IVehicleControlInterface* car = GameManager::Instance().VehicleControl();
        ASSERT_NE(car, nullptr);
        // The road is empty, so the crash is raised by hand: five hits, one in each of five
        // frames.
        for (int i = 0; i < 5; ++i)
        {
            car->OnCrashEvent().Invoke(Vector3(0.0f, 0.0f, 1.0f), true);
            Step(1, FRAME);
        }
    }

    // Watches the video on screen to its end and closes it.
    void WatchVideo()
    {
        ASSERT_TRUE(StepUntil([] { return UISimulatedVideo::Current() != nullptr; }, 60));
        // The limit of 120 frames, 2 s, is twice the video's length.
        ASSERT_TRUE(StepUntil([] { return UISimulatedVideo::Current()->IsCompleted(); }, 120));
        UISimulatedVideo::Current()->OnCloseButtonClicked();
        // Waits for the network's pending work before stepping, so that the two frames can deliver
        // the result to the game.
        ZQVAdmob::Instance().Network().WaitIdle();
        Step(2, FRAME);
    }

    // The argument includes inactive objects, so a screen can be found and polled before it is
    // shown.
    template <class T> T& Screen() { return *Object::FindObjectOfType<T>(true); }
};

TEST_F(RewardedVideoRace, VideoPaysTheContinueThenDoublesTheWinnings)
{
    Load(EModeType::eINFINITE, "Highway");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Object::FindObjectOfType<UIEventForwarder>()->OnThrottlePressed();
    Step(300, FRAME);
    HeavyCrash();
    ASSERT_TRUE(StepUntil([this] { return Screen<UIExtraLife>().IsActive(); }));
    Screen<UIExtraLife>().OnAcceptButtonClicked();
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    // The configuration never answers here: the manager starts after its 11 s guard.
    ASSERT_TRUE(StepUntil([] { return ZQVRewardedVideoManager::Instance().IsVideoAvaliable(); }, 15 * 60));

    HeavyCrash();
    ASSERT_TRUE(StepUntil([this] { return Screen<UIGameOverContinue>().IsActive(); }));
    ASSERT_TRUE(Screen<UIGameOverContinue>().GameOverContinueVideoWidget->ActiveSelf());
    Screen<UIGameOverContinue>().OnWatchVideoButtonClicked();
    WatchVideo();
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    EXPECT_FALSE(GameManager::Instance().IsGameOver());
    // The continue was paid by the video alone.
    EXPECT_EQ(PlayerData::Instance().Gold(), 0);

    // Without gold the next crash ends the race; the results offer a video that doubles.
    Object::FindObjectOfType<GameOverFlow>()->VideoOfferRoll = [] { return 99; };
    Object::FindObjectOfType<UIEventForwarder>()->OnThrottlePressed();
    Step(120, FRAME);
    // The first video has been used, so the results can offer one only after another has loaded.
    ASSERT_TRUE(StepUntil([] { return ZQVRewardedVideoManager::Instance().IsVideoAvaliable(); }, 10 * 60));
    HeavyCrash();
    ASSERT_TRUE(StepUntil([this] { return Screen<UIGameOverManager>().MainButtonGroup->ActiveSelf(); }));
    // The offer has its own wait, as its button may appear later than the group of main buttons.
    ASSERT_TRUE(
        StepUntil([this] { return Screen<UIGameOverManager>().GameOverWatchVideoButton->ActiveSelf(); }));
    // Both amounts are read before the video, so the difference is the reward alone. With 300
    // earned and 1000 in cash, the video must bring the cash to 1300.
    const int earned = Info::TotalMoneyEarned;
    const int cash = PlayerData::Instance().Cash();
    ASSERT_GT(earned, 0);
    Object::FindObjectOfType<UIEventForwarder>()->OnGameOverWatchVideoButtonClicked();
    WatchVideo();
    Step(30, FRAME);
    EXPECT_EQ(PlayerData::Instance().Cash(), cash + earned);
}

} // namespace
} // namespace vel::test
