#include <string>

#include "engine/ui/UISystem.h"
#include "game/data/GameOverInfo.h"
#include "game/race/UIExtraLife.h"
#include "game/race/UIGameOverContinue.h"
#include "tests/game/race/RaceFixture.h"

namespace vel::test
{
namespace
{

using EGameState = GameManager::EGameState;
using EModeType = GameScenario::EModeType;
using ECameraMode = CameraController::ECameraMode;

// A camera press at any moment of a crash: the flight, the offers and the results still come,
// and the race goes on in the view picked.
class CrashCameraTest : public RaceFixture, public ::testing::WithParamInterface<int>
{
protected:
    static constexpr int WAIT_FRAMES = 600;

    void SetUp() override
    {
        RaceFixture::SetUp();
        UISystem::Install();
        UISystem::Instance().SetScreenSize(1280, 720);
        EndScreens = true;
        Config::Game::GameOverInfo::Reset();
    }

    int View() const { return GetParam(); }
    static int NextView(int aView) { return aView == 4 ? 1 : aView + 1; }
    CameraController& Camera() { return *Race().GetCameraController(); }
    template <class T> T& Screen() { return *Object::FindObjectOfType<T>(true); }

    template <class T> bool StepUntil(T aCondition)
    {
        for (int i = 0; i < WAIT_FRAMES && !aCondition(); ++i)
            Step(1, FRAME);
        return aCondition();
    }
    bool StepUntil(EGameState aState) { return RaceFixture::StepUntil(aState, WAIT_FRAMES); }

    void StartRace(EModeType aMode)
    {
        PlayerData::Instance().SetGold(100);
        PlayerData::Instance().SetCameraMode(View());
        Load(aMode);
        ASSERT_TRUE(StepUntil(EGameState::eRacing));
        Step(10, FRAME);
    }

    // Crashes in the player's view and presses the camera key aFrame frames later (0: in the
    // frame of the crash), or never when aFrame is negative.
    void CrashAndPress(int aFrame)
    {
        PlayerData::Instance().SetCameraMode(View());
        Race().SetCameraMode(View());
        Car().Crash(true);
        if (aFrame < 0)
            return;
        Step(aFrame, FRAME);
        const bool crashed = State() != EGameState::eRacing;
        Race().ChangeCamera();
        // The flight keeps the camera: the view picked waits for the race to go on.
        if (crashed)
        {
            EXPECT_NE(Camera().CameraMode(), static_cast<ECameraMode>(NextView(View())))
                << "pressed at frame " << aFrame;
        }
    }

    // Frames from the crash to the spare-life offer of an endless race, nothing pressed.
    int SequenceFrames()
    {
        StartRace(EModeType::eINFINITE);
        CrashAndPress(-1);
        int frames = 0;
        while (!Screen<UIExtraLife>().IsActive() && frames < WAIT_FRAMES)
        {
            Step(1, FRAME);
            ++frames;
        }
        EXPECT_TRUE(Screen<UIExtraLife>().IsActive());
        return frames;
    }

    void ExpectRacingInTheViewPicked(int aFrame)
    {
        ASSERT_TRUE(StepUntil(EGameState::eRacing)) << "pressed at frame " << aFrame;
        EXPECT_EQ(Camera().CameraMode(), static_cast<ECameraMode>(NextView(View())))
            << "pressed at frame " << aFrame;
        EXPECT_EQ(Car().CameraModeValue, NextView(View()));
        // The offer slides away before the next crash.
        ASSERT_TRUE(StepUntil(
            [this]
            { return !Screen<UIExtraLife>().IsActive() && !Screen<UIGameOverContinue>().IsActive(); }));
    }
};

// Endless: the spare life, three continues and the results, each with the key pressed at a
// later frame of its crash, race after race until every frame of the sequence was tried.
TEST_P(CrashCameraTest, EndlessOffersAndResultsComeWhateverFrameTheCameraKeyIsPressed)
{
    const int last = SequenceFrames();
    ASSERT_GT(last, 60);
    for (int frame = 0; frame <= last;)
    {
        StartRace(EModeType::eINFINITE);
        CrashAndPress(frame);
        ASSERT_TRUE(StepUntil([this] { return Screen<UIExtraLife>().IsActive(); }))
            << "no spare life, pressed at frame " << frame;
        Screen<UIExtraLife>().OnAcceptButtonClicked();
        ExpectRacingInTheViewPicked(frame);
        for (int offer = 0; offer < 3 && ++frame <= last; ++offer)
        {
            CrashAndPress(frame);
            ASSERT_TRUE(StepUntil([this] { return Screen<UIGameOverContinue>().IsActive(); }))
                << "no continue offer, pressed at frame " << frame;
            Screen<UIGameOverContinue>().OnAcceptButtonClicked();
            ExpectRacingInTheViewPicked(frame);
        }
        if (++frame > last)
            break;
        // No offer is left: the results come.
        CrashAndPress(frame);
        ASSERT_TRUE(StepUntil(EGameState::eGameOver)) << "no results, pressed at frame " << frame;
        ++frame;
    }
}

// A timed race respawns the car after each crash: the key pressed at any frame until then.
TEST_P(CrashCameraTest, TimedRaceRespawnsWhateverFrameTheCameraKeyIsPressed)
{
    StartRace(EModeType::eTIME);
    Race().RemainingRaceTimer()->SetValue(3000.0f);
    CrashAndPress(-1);
    int last = 0;
    for (; State() != EGameState::eRacing && last < WAIT_FRAMES; ++last)
        Step(1, FRAME);
    ASSERT_GT(last, 30);
    PlayerData::Instance().SetCameraMode(View() == 1 ? 4 : View() - 1);
    Race().ChangeCamera();
    for (int frame = 0; frame <= last; ++frame)
    {
        CrashAndPress(frame);
        ExpectRacingInTheViewPicked(frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, CrashCameraTest, ::testing::Values(1, 2, 3, 4),
                         [](const auto& aInfo) { return "View" + std::to_string(aInfo.param); });

} // namespace
} // namespace vel::test
