// A race frame's budget: once warm, a racing frame allocates nothing in our code, and a long
// offscreen run keeps its memory flat (the driver never piles frames up).
#include "support/EngineFixture.h"

#include "bench/RaceAutopilot.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/CountingAllocator.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/race/GameOverFlow.h"
#include "game/race/UIGameOverContinue.h"
#include "game/race/UIGameOverManager.h"
#include "game/scenes/TrackScenes.h"
#include "game/services/ServiceScreens.h"

#include <cstdlib>
#include <malloc.h>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of live heap bytes (its quarantine of freed blocks left out).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vel::test
{
namespace
{

// Heap bytes in use now, the driver's included.
long long HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

class FrameBudgetTest : public EngineFixture
{
protected:
    // aReturning: the store holds what an earlier race wrote.
    void StartRace(bool aOffscreen, bool aReturning = false)
    {
        PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
        PlayerPrefsCryp::ClearCache();
        if (aReturning)
            WriteEarlierRace();
        RenderSetup setup;
        setup.headless = !aOffscreen;
        setup.hidden = true;
        setup.vsync = false;
        setup.width = 320;
        setup.height = 180;
        if (aOffscreen)
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        mRenderer = RenderSystem::Setup(setup);
        ASSERT_EQ(mRenderer->IsHeadless(), !aOffscreen) << "no GL ES 3.0 context offscreen";
        UISystem::Install();
        GameScenario& scenario = GameScenario::Instance();
        scenario.Init();
        scenario.SetModeType(GameScenario::EModeType::eINFINITE);
        scenario.SetTrafficDensity(static_cast<float>(Config::Game::MaxTrafficDensity));
        TrackScenes::Register();
        ASSERT_TRUE(SceneManager::LoadScene("Highway"));
        GameManager::Instance().TrafficDensity = static_cast<int>(Config::Game::MaxTrafficDensity);
    }

    void TearDown() override
    {
        mRenderer.reset();
        EngineFixture::TearDown();
        PreferenceStore::SetInstance(nullptr);
    }

    // One autopiloted frame; answers whether it raced.
    bool Drive()
    {
        mPilot.Drive();
        Step();
        return GameManager::Instance().GameState() == GameManager::EGameState::eRacing;
    }

    std::shared_ptr<RenderSystem> mRenderer;
    RaceAutopilot mPilot;
};

TEST_F(FrameBudgetTest, WarmRaceFramesAllocateNothingInOurCode)
{
    StartRace(false);
    // The countdown, the climb through the gears to top speed, the first pass over the road
    // (every pool and list at its size).
    for (int i = 0; i < 1500; ++i)
        Drive();
    // A crash now and then is part of a race at top density. Its frames (explosion, offers) and
    // the climb back through the gears after it are warm-up again; every other frame that raced
    // from start to end must allocate nothing.
    constexpr int REWARM_FRAMES = 300;
    // An unlock's toast shows over the race (built at its start) and goes after its time.
    int toastFrame = -1;
    const std::string toast = "ACHIEVEMENT UNLOCKED\nA TOAST MID-RACE";
    int sinceCrash = REWARM_FRAMES;
    int raced = 0;
    long long allocations = 0;
    int worstFrame = -1;
    long long worst = 0;
    bool toastMeasured = false;
    for (int i = 0; i < 1200; ++i)
    {
        const bool racingBefore = GameManager::Instance().GameState() == GameManager::EGameState::eRacing;
        mPilot.Drive();
        const long long before = AllocationCounter::ThisThread();
        if (toastFrame < 0 && raced >= 100 && sinceCrash >= REWARM_FRAMES)
        {
            toastFrame = i;
            ServiceScreens::BuildToast(toast);
        }
        Step();
        const long long made = AllocationCounter::ThisThread() - before;
        if (!racingBefore || GameManager::Instance().GameState() != GameManager::EGameState::eRacing)
        {
            sinceCrash = 0;
            continue;
        }
        if (++sinceCrash <= REWARM_FRAMES)
            continue;
        ++raced;
        toastMeasured = toastMeasured || i == toastFrame;
        allocations += made;
        if (made > worst)
        {
            worst = made;
            worstFrame = i;
        }
    }
    EXPECT_GE(raced, 600) << "the autopilot stopped racing; the frames measured something else";
    EXPECT_TRUE(toastMeasured) << "the toast's frame was warm-up after a crash";
    EXPECT_EQ(allocations, 0) << "worst: " << worst << " allocations in frame " << worstFrame;
}

// Every frame of a crash and what follows it: the blast, the camera's flight, the spare life's
// offer taken, racing again and a second crash with its flight. The continue offer that follows
// is left to run out and the race ends; those frames (the offer panel's first show, the results
// saved and counted up) are driven but not counted. Headless: with the GL device the software
// rasteriser still builds code for the interface's first crash picture through our allocator.
TEST_F(FrameBudgetTest, CrashAndSpareLifeFramesAllocateNothingInOurCode)
{
    StartRace(false);
    const Ref<GameOverFlow> flow(Object::FindObjectOfType<GameOverFlow>());
    ASSERT_TRUE(flow);
    for (int i = 0; i < 1500; ++i)
        Drive();
    ASSERT_FALSE(flow->IsGameOver()) << "the race ended during warm-up";
    mPilot.SetSeekTraffic(true);
    const int crashesBefore = flow->NumOfCrash();
    // The second crash's flight, short of the continue offer it leads to.
    constexpr int FLIGHT_FRAMES = 60;
    long long allocations = 0;
    int worstFrame = -1;
    long long worst = 0;
    int firstCrashFrame = -1;
    int secondCrashFrame = -1;
    int gameOverFrame = -1;
    for (int i = 0; i < 4000 && (gameOverFrame < 0 || i < gameOverFrame + 300); ++i)
    {
        const int crashes = flow->NumOfCrash() - crashesBefore;
        // The spare life is taken; the continue offer after the second crash is left to run out.
        mPilot.SetTakeOffers(crashes < 2);
        mPilot.Drive();
        const long long before = AllocationCounter::ThisThread();
        Step();
        const long long made = AllocationCounter::ThisThread() - before;
        if (firstCrashFrame < 0 && flow->NumOfCrash() - crashesBefore >= 1)
            firstCrashFrame = i;
        if (secondCrashFrame < 0 && flow->NumOfCrash() - crashesBefore >= 2)
            secondCrashFrame = i;
        if (gameOverFrame < 0 && flow->IsGameOver())
            gameOverFrame = i;
        if (secondCrashFrame >= 0 && i > secondCrashFrame + FLIGHT_FRAMES)
            continue;
        allocations += made;
        if (made > worst)
        {
            worst = made;
            worstFrame = i;
        }
    }
    ASSERT_GE(firstCrashFrame, 0) << "the car never crashed";
    EXPECT_GE(secondCrashFrame, 0) << "the car crashed only once";
    EXPECT_GE(gameOverFrame, 0) << "the race never reached its end";
    EXPECT_EQ(allocations, 0) << "worst: " << worst << " allocations in frame " << worstFrame
                              << " (crashes in frames " << firstCrashFrame << " and " << secondCrashFrame
                              << ")";
}

// Every frame from a warm race to the results standing whole, for a returning player: a crash
// and its spare life, a second crash whose continue offer shows (its first show in the race) and
// runs out, the race's end, and each step of the results (panels sliding in, labels typed and
// counted up, the buttons last). Headless and drawn (the drawn run also holds the driver to
// building no code for a picture first shown then).
class OfferAndResultsTest : public FrameBudgetTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(OfferAndResultsTest, FramesAllocateNothingInOurCode)
{
    StartRace(GetParam(), true);
    const Ref<GameOverFlow> flow(Object::FindObjectOfType<GameOverFlow>());
    const Ref<UIGameOverContinue> offer(Object::FindObjectOfType<UIGameOverContinue>(true));
    const Ref<UIGameOverManager> results(Object::FindObjectOfType<UIGameOverManager>(true));
    ASSERT_TRUE(flow && offer && results);
    for (int i = 0; i < 1500; ++i)
        Drive();
    ASSERT_FALSE(flow->IsGameOver()) << "the race ended during warm-up";
    mPilot.SetSeekTraffic(true);
    // The buttons slide in over a fraction of a second; a few seconds more hold nothing new.
    constexpr int AFTER_BUTTONS_FRAMES = 240;
    long long allocations = 0;
    int worstFrame = -1;
    long long worst = 0;
    bool offerShown = false;
    int gameOverFrame = -1;
    int buttonsFrame = -1;
    for (int i = 0; i < 6000 && (buttonsFrame < 0 || i < buttonsFrame + AFTER_BUTTONS_FRAMES); ++i)
    {
        mPilot.SetTakeOffers(mPilot.Crashes() < 1);
        mPilot.Drive();
        const long long before = AllocationCounter::ThisThread();
        Step();
        const long long made = AllocationCounter::ThisThread() - before;
        allocations += made;
        if (made > worst)
        {
            worst = made;
            worstFrame = i;
        }
        offerShown = offerShown || (mPilot.Crashes() >= 1 && offer->IsActive());
        if (gameOverFrame < 0 && flow->IsGameOver())
            gameOverFrame = i;
        const GameObject* buttons = results->MainButtonGroup.Get();
        if (buttonsFrame < 0 && gameOverFrame >= 0 && buttons && buttons->ActiveInHierarchy())
            buttonsFrame = i;
    }
    EXPECT_GE(flow->NumOfCrash(), 2) << "the car crashed only once";
    EXPECT_TRUE(offerShown) << "the second crash showed no continue offer";
    ASSERT_GE(gameOverFrame, 0) << "the race never reached its end";
    EXPECT_GE(buttonsFrame, 0) << "the results never showed their buttons";
    EXPECT_EQ(allocations, 0) << "worst: " << worst << " allocations in frame " << worstFrame
                              << " (the race ended in frame " << gameOverFrame
                              << ", the buttons showed in frame " << buttonsFrame << ")";
}

INSTANTIATE_TEST_SUITE_P(Runs, OfferAndResultsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& aInfo)
                         { return aInfo.param ? "Offscreen" : "Headless"; });

// The frame a race ends saves its winnings, results and statistics through the scrambled store,
// for a returning player (the keys written before) and on a fresh store (every key new): that
// frame allocates nothing in our code.
class RaceEndFrameTest : public FrameBudgetTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RaceEndFrameTest, SavesWithoutAllocating)
{
    StartRace(false, GetParam());
    const Ref<GameOverFlow> flow(Object::FindObjectOfType<GameOverFlow>());
    ASSERT_TRUE(flow);
    for (int i = 0; i < 600; ++i)
        Drive();
    mPilot.SetSeekTraffic(true);
    const int gamesBefore = PlayerData::Instance().GameStat().NumberOfGamesPlayed();
    long long atEnd = -1;
    for (int i = 0; i < 4000 && atEnd < 0; ++i)
    {
        // The spare life is taken; the continue offer after the second crash runs out.
        mPilot.SetTakeOffers(mPilot.Crashes() < 1);
        mPilot.Drive();
        const long long before = AllocationCounter::ThisThread();
        Step();
        if (flow->IsGameOver())
            atEnd = AllocationCounter::ThisThread() - before;
    }
    ASSERT_GE(atEnd, 0) << "the race never reached its end";
    EXPECT_EQ(PlayerData::Instance().GameStat().NumberOfGamesPlayed(), gamesBefore + 1)
        << "nothing was saved";
    EXPECT_EQ(atEnd, 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, RaceEndFrameTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& aInfo)
                         { return aInfo.param ? "ReturningPlayer" : "FreshStore"; });

TEST_F(FrameBudgetTest, LongOffscreenRunKeepsItsMemoryFlat)
{
    StartRace(true);
    for (int i = 0; i < 1000; ++i)
        Drive();
    const long long early = HeapInUse();
    for (int i = 0; i < 2000; ++i)
        Drive();
    const long long late = HeapInUse();
    // A frame the driver keeps queued holds its whole command stream; two thousand of them
    // would be hundreds of megabytes.
    EXPECT_LT(late - early, 16LL << 20) << "heap grew from " << early << " to " << late << " bytes";
}

} // namespace
} // namespace vel::test
