/*
 * Runs the check of a peer's claimed finish through a table of times and shown distances,
 * expecting one verdict for each row and the yes-or-no answer to agree with it.
 */
#include "game/multiplayer/FinishTimeCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vel::test
{

TEST(FinishTimeCheck, APeersFinishIsBelievedOnlyWhenItsCarCouldHaveDrivenIt)
{
    using V = FinishTimeCheck::EVerdict;
    // Derived from the two constants, so the rows at the speed limit move with them. The limit is
    // inclusive: this exact time passes, 0.01 s less does not.
    const float fastest = FinishTimeCheck::RACE_DISTANCE / FinishTimeCheck::FASTEST_SPEED_MS;
    struct Case
    {
        const char* Name;
        float Time;
        float Shown;
        V Expected;
    };
    // Rows with a bad time keep a good distance, and the reverse, so each verdict has one cause.
    // The margin before the line ends between 2849 and 2860 m. Zero and negative times count as
    // out of range, not as too fast.
    const Case cases[] = {
        {"plausible", 95.0f, 3004.0f, V::eAccepted},
        {"shown car a step behind the line", 95.0f, 2860.0f, V::eAccepted},
        {"exactly as fast as the fastest car", fastest, 3000.0f, V::eAccepted},
        {"too early: its car far from the line", 95.0f, 1500.0f, V::eTooEarly},
        {"too early: just outside the margin", 95.0f, 2849.0f, V::eTooEarly},
        {"too early: its car never moved", 95.0f, 0.0f, V::eTooEarly},
        {"too early: the shown distance is no number", 95.0f, NAN, V::eTooEarly},
        {"too fast: one second", 1.0f, 3004.0f, V::eTooFast},
        {"too fast: just under the fastest car", fastest - 0.01f, 3004.0f, V::eTooFast},
        {"non-finite: NaN", NAN, 3004.0f, V::eNotANumber},
        {"non-finite: infinity", std::numeric_limits<float>::infinity(), 3004.0f, V::eNotANumber},
        {"zero", 0.0f, 3004.0f, V::eOutOfRange},
        {"negative", -40.0f, 3004.0f, V::eOutOfRange},
        {"over an hour", 3600.5f, 3004.0f, V::eOutOfRange},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FinishTimeCheck::Judge(c.Time, c.Shown), c.Expected);
        EXPECT_EQ(FinishTimeCheck::Accepted(c.Time, c.Shown), c.Expected == V::eAccepted);
    }
    // No car covers the distance in under about 21.6 s.
    EXPECT_NEAR(fastest, 21.6f, 0.01f);
}

} // namespace vel::test
