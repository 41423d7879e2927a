/*
 * Checks the seeded number sources behind the road and traffic layout. Each keeps a position in a
 * table of 21 entries: Seed sets it, and Range reads the entry, scales it to the asked range and
 * moves on. The position is static state shared by all users of a source, so each test seeds
 * before it draws.
 */
#include "game/world/road/ObviousRandomRoadSequence.h"
#include "game/world/road/ObviousRandomVehicleID.h"
#include "game/world/road/ObviousRandomVehiclePositions.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace vel
{
namespace
{

TEST(SeededSequences, TwentyOneDrawsFromSeedZeroThenTheCycleRepeats)
{
    ObviousRandomRoadSequence::Seed(0);
    const std::vector<int> expected = {10, 7,  15, 3, 6, 16, 4,  11, 19, 1, 9,
                                       13, 18, 10, 2, 5, 0,  12, 17, 14, 8};
    for (int value : expected)
        EXPECT_EQ(ObviousRandomRoadSequence::Range(0, 20), value);
    // The 22nd draw is back at the first entry.
    EXPECT_EQ(ObviousRandomRoadSequence::Range(0, 20), 10);
}

TEST(SeededSequences, HalvesRoundToTheEvenNeighbour)
{
    // The entry at position 0 is one half, and it scales To - From - 1: 0.5 * 3 = 1.5 and 0.5 * 91
    // = 45.5.
    ObviousRandomVehicleID::Seed(0);
    EXPECT_EQ(ObviousRandomVehicleID::Range(0, 4), 2); // 1.5
    ObviousRandomVehicleID::Seed(0);
    EXPECT_EQ(ObviousRandomVehicleID::Range(0, 92), 46); // 45.5
}

// To is exclusive: 5 to 6 holds only 5, while 5 to 5 and 7 to 3 hold nothing. Each answers From.
struct EmptyRange
{
    int From;
    int To;
    int Expected;
};

class SeededSequencesEmptyRange : public ::testing::TestWithParam<EmptyRange>
{
};

TEST_P(SeededSequencesEmptyRange, AnswersFromWithoutMoving)
{
    // A position other than 0, so that a source reset by mistake would also show.
    ObviousRandomVehiclePositions::Seed(4);
    EXPECT_EQ(ObviousRandomVehiclePositions::Range(GetParam().From, GetParam().To), GetParam().Expected);
    EXPECT_EQ(ObviousRandomVehiclePositions::Position(), 4);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SeededSequencesEmptyRange,
                         ::testing::Values(EmptyRange{5, 6, 5}, EmptyRange{5, 5, 5}, EmptyRange{7, 3, 7}),
                         [](const auto& aInfo) {
                             return "From" + std::to_string(aInfo.param.From) + "To" +
                                    std::to_string(aInfo.param.To);
                         });

TEST(SeededSequences, SeedsWrapByTheTableLength)
{
    for (auto [a, b] : {std::pair{0, 21}, std::pair{1, 22}, std::pair{20, 41}})
    {
        ObviousRandomRoadSequence::Seed(a);
        const int first = ObviousRandomRoadSequence::Range(0, 20);
        ObviousRandomRoadSequence::Seed(b);
        EXPECT_EQ(ObviousRandomRoadSequence::Range(0, 20), first) << a << " vs " << b;
    }
}

TEST(SeededSequences, NegativeSeedsGiveAValidPosition)
{
    // In C++ -1 % 21 is -1, which would point before the table; the seed has to be lifted into 0
    // to 20, so -1 becomes 20.
    for (int seed : {-1, -21, -22, -1000000})
    {
        ObviousRandomRoadSequence::Seed(seed);
        const int position = ObviousRandomRoadSequence::Position();
        EXPECT_GE(position, 0);
        EXPECT_LT(position, 21);
        const int value = ObviousRandomRoadSequence::Range(0, 20);
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 19);
    }
    ObviousRandomRoadSequence::Seed(-1);
    EXPECT_EQ(ObviousRandomRoadSequence::Position(), 20);
}

TEST(SeededSequences, SourcesAreIndependent)
{
    ObviousRandomRoadSequence::Seed(3);
    ObviousRandomVehicleID::Seed(3);
    ObviousRandomVehiclePositions::Seed(3);
    for (int i = 0; i < 5; ++i)
        ObviousRandomVehicleID::Range(0, 92);
    EXPECT_EQ(ObviousRandomRoadSequence::Position(), 3);
    EXPECT_EQ(ObviousRandomVehiclePositions::Position(), 3);
    // Both still stand at 3, so equal draws also show that they read equal entries there.
    EXPECT_EQ(ObviousRandomRoadSequence::Range(0, 92), ObviousRandomVehiclePositions::Range(0, 92));
}

TEST(SeededSequences, EveryDrawStaysInRange)
{
    ObviousRandomVehiclePositions::Seed(0);
    for (int n = 2; n < 60; ++n)
        for (int i = 0; i < n; ++i)
        {
            // The ranges are those of a shuffle that swaps slot i with itself or a later one; at i
            // = n - 1 only i is left.
            const int j = ObviousRandomVehiclePositions::Range(i, n);
            ASSERT_GE(j, i);
            ASSERT_LT(j, n);
        }
}

} // namespace
} // namespace vel
