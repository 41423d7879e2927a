/*
 * Feeds overtakes to the car of a loaded race and reads back the score, the combo count, the point
 * labels and the combo badge. Each overtake in a running combo is worth 100 times its place in it,
 * and a gap of more than about four seconds starts the combo again. A test first brings the race
 * to its racing state, then alternates overtakes with stretches of time.
 */
#include "tests/game/race/RaceFixture.h"

namespace vel::test
{
namespace
{

using EGameState = GameManager::EGameState;
using EModeType = GameScenario::EModeType;

class OvertakeCombo : public RaceFixture
{
protected:
    void Racing(EModeType aMode)
    {
        Load(aMode);
        ASSERT_TRUE(StepUntil(EGameState::eRacing));
        // Too slow to score by speed: only overtakes count.
        Car().Speed = 40.0f;
    }
    // Rounds to whole frames, so a product that lands just under an integer does not lose a frame.
    void Seconds(double aSeconds) { Step(static_cast<int>(std::lround(aSeconds * 60.0)), FRAME); }
};

TEST_F(OvertakeCombo, ThreeWithinTheWindowGive600)
{
    Racing(EModeType::eINFINITE);
    Car().Overtake(true);
    Seconds(1.0);
    Car().Overtake(false);
    // The third overtake comes 4.9 s after the first but 3.9 s after the second, so the window has
    // to restart with each overtake. The score is 100 + 200 + 300.
    Seconds(3.9);
    Car().Overtake(true);
    EXPECT_EQ(Race().ScoreValue(), 600.0f);
    EXPECT_EQ(Race().OvertakeCombo(), 3);
    EXPECT_EQ(Race().MaxOvertakeCombo(), 3);
}

TEST_F(OvertakeCombo, RestartsAfterTheWindow)
{
    Racing(EModeType::eINFINITE);
    Car().Overtake(true);
    Car().Overtake(true);
    Car().Overtake(true);
    Seconds(4.1);
    EXPECT_EQ(Race().OvertakeCombo(), 0);
    Car().Overtake(true);
    // 600 from the first three, then 100 again because the combo restarted. The maximum keeps its
    // 3.
    EXPECT_EQ(Race().ScoreValue(), 700.0f);
    EXPECT_EQ(Race().OvertakeCombo(), 1);
    EXPECT_EQ(Race().MaxOvertakeCombo(), 3);
}

TEST_F(OvertakeCombo, WindowRunsInRealTimeWhilePaused)
{
    Racing(EModeType::eINFINITE);
    Car().Overtake(true);
    Race().PauseRace(false);
    Race().SetPausedState(true);
    Seconds(4.1);
    EXPECT_EQ(Race().OvertakeCombo(), 0);
}

TEST_F(OvertakeCombo, EndlessLabelShowsThePoints)
{
    Racing(EModeType::eINFINITE);
    Car().Overtake(true);
    Car().Overtake(false);
    EXPECT_EQ(Labels().SlotText(0), "+100");
    EXPECT_EQ(Labels().SlotText(1), "+200");
}

TEST_F(OvertakeCombo, TimedRaceGainsATenthPerOvertake)
{
    Racing(EModeType::eTIME);
    // Stops the race clock, so the overtake alone can change the remaining time.
    Race().PauseTimers();
    const float left = Race().RemainingRaceTime();
    Car().Overtake(true);
    EXPECT_NEAR(Race().RemainingRaceTime(), left + 0.1f, 1e-4f);
    EXPECT_EQ(Labels().SlotText(0), "+0.1s.");
    EXPECT_EQ(Race().ScoreValue(), 100.0f);
}

TEST_F(OvertakeCombo, BadgeShowsFromTheSecondAndLeavesWithTheWindow)
{
    Racing(EModeType::eINFINITE);
    Car().Overtake(true);
    EXPECT_FALSE(Combo().Active());
    Car().Overtake(true);
    EXPECT_TRUE(Combo().Active());
    EXPECT_EQ(Combo().ComboText(), "2");
    Seconds(2.0);
    // Two of the four seconds are left, hence half; the tolerance absorbs a frame or so.
    EXPECT_NEAR(Combo().Fill(), 0.5f, 0.03f);
    Seconds(2.1);
    EXPECT_FALSE(Combo().Active());
    Car().Overtake(true);
    EXPECT_FALSE(Combo().Active());
    EXPECT_EQ(Combo().ComboText(), "1");
}

TEST_F(OvertakeCombo, FourthLabelReusesTheFirstSlot)
{
    Racing(EModeType::eINFINITE);
    for (int i = 0; i < 4; ++i)
        Car().Overtake(i % 2 == 0);
    // There are three slots, so the fourth label lands in slot 0 again, at full opacity, and slot
    // 1 is next.
    EXPECT_EQ(Labels().NextSlot(), 1);
    EXPECT_EQ(Labels().SlotText(0), "+400");
    EXPECT_FLOAT_EQ(Labels().SlotAlpha(0), 1.0f);
}

TEST_F(OvertakeCombo, NotCountedOutsideRacing)
{
    Load(EModeType::eINFINITE);
    // The race is loaded but has not been stepped to racing, so the overtake must earn nothing.
    Car().Overtake(true);
    EXPECT_EQ(Race().ScoreValue(), 0.0f);
    EXPECT_EQ(Race().OvertakeCombo(), 0);
}

TEST(ComboFill, WindowOfNoLengthGivesNoFill)
{
    // A zero window must not divide, and time below zero gives 0 rather than a negative fill.
    EXPECT_EQ(UIOvertakeCombo::FillOf(1.0f, 0.0f), 0.0f);
    EXPECT_EQ(UIOvertakeCombo::FillOf(2.0f, 4.0f), 0.5f);
    EXPECT_EQ(UIOvertakeCombo::FillOf(-1.0f, 4.0f), 0.0f);
}

} // namespace
} // namespace vel::test
