/*
 * Tests two pieces of online race logic that need no engine or network. The follower takes samples
 * through Apply and moves towards them in Step, which also updates the correction factor; its
 * static helpers compare states and work out how far to push overlapping cars apart. The result
 * part feeds sets of race facts to Decide and checks the outcome, including that both players'
 * screens name different winners.
 */
#include "game/multiplayer/MultiplayerResult.h"
#include "game/multiplayer/RtmStateFollower.h"

#include <gtest/gtest.h>

namespace vel::test
{

namespace
{

// Sets only the two position fields and leaves the rest at their defaults, so a test built on it
// varies position alone.
RtmMessages::PlayerState At(float aX, float aZ)
{
    RtmMessages::PlayerState state;
    state.PositionX = aX;
    state.PositionZ = aZ;
    return state;
}

} // namespace

// Ten steps of 1/70 s make the seventh of a second. Both speeds are zero meanwhile, so running
// ahead adds nothing and only interpolation can bring the follower to the sample.
TEST(RtmStateFollowerTest, ReachesASampleInASeventhOfASecondThenRunsAhead)
{
    RtmStateFollower follower;
    follower.Initialise(Vector3());
    follower.Apply(At(1.0f, 10.0f), false, Vector3());
    const float dt = 1.0f / 70.0f;
    for (int i = 0; i < 10; ++i)
        follower.Step(dt, 0.0f, 0.0f, Vector3());
    EXPECT_NEAR(follower.InterpolatedPosition().z, 10.0f, 1e-4f);
    EXPECT_NEAR(follower.SmoothetPosition().x, 1.0f, 1e-4f);
    // No newer sample: it runs ahead at the car's speeds, 2 m along and 0.1 m across a step.
    follower.Step(0.1f, 20.0f, 1.0f, Vector3());
    // The baseline is taken one step after the sample was reached, so all thirty measured steps
    // run ahead: 30 x 0.1 s at 20 m/s gives 60 m along, and at 1 m/s gives 3 m across.
    const Vector3 before = follower.InterpolatedPosition();
    for (int i = 0; i < 30; ++i)
        follower.Step(0.1f, 20.0f, 1.0f, Vector3());
    EXPECT_NEAR(follower.InterpolatedPosition().z - before.z, 60.0f, 1e-3f);
    EXPECT_NEAR(follower.InterpolatedPosition().x - before.x, 3.0f, 1e-3f);
    EXPECT_EQ(follower.InterploationFraction(), RtmStateFollower::MAX_FRACTION);
}

// Each row uses a new follower and a single step, so no error from an earlier frame enters the
// derivative.
TEST(RtmStateFollowerTest, CorrectionStaysInItsBandAndUsesAllTermsOnlyOnLongFrames)
{
    struct Case
    {
        float Dt;
        float Expected;
    };
    // A 100 m error: proportional only at 4 ms; at 16 ms the derivative of the first error
    // (from zero) adds a large push, then the band caps it.
    const Case cases[] = {{0.004f, 1.0f + 0.002f * 100.0f}, {0.016f, RtmStateFollower::MAX_CORRECTION}};
    for (const Case& c : cases)
    {
        RtmStateFollower follower;
        follower.Initialise(Vector3());
        follower.Apply(At(0.0f, 100.0f), true, Vector3());
        follower.Step(c.Dt, 0.0f, 0.0f, Vector3());
        const float error = follower.InterpolatedPosition().z;
        // On the short frame the expected factor comes from the interpolated z just after the
        // step, not from the full 100 m. An error of 10 m would give 1.02, and from 75 m up the
        // cap of 1.15 holds.
        const float expected = c.Dt > 0.005f ? c.Expected : std::min(1.0f + 0.002f * error, 1.15f);
        EXPECT_NEAR(follower.PredictionCorrection(), expected, 1e-4f) << c.Dt;
    }
    // The opposite extreme: the sample lies 1000 m behind the starting point, which pulls the
    // factor down for a hundred long frames. It must not fall below the lower bound.
    RtmStateFollower behind;
    behind.Initialise(Vector3(0.0f, 0.0f, 500.0f));
    behind.Apply(At(0.0f, -500.0f), true, Vector3(0.0f, 0.0f, 500.0f));
    for (int i = 0; i < 100; ++i)
        behind.Step(0.016f, 30.0f, 0.0f, Vector3());
    EXPECT_GE(behind.PredictionCorrection(), RtmStateFollower::MIN_CORRECTION);
}

// Ten seconds at 40 m/s with a sample every sixth frame, so samples are 4 m apart. The allowed lag
// of 0.15 s is 6 m, checked once at the end, when any drift would have built up.
TEST(RtmStateFollowerTest, FollowsACarAtSpeedAFewMetresBehind)
{
    RtmStateFollower follower;
    follower.Initialise(Vector3());
    const float speed = 40.0f;
    float truth = 0.0f;
    for (int frame = 0; frame < 600; ++frame)
    {
        const float dt = 1.0f / 60.0f;
        truth += speed * dt;
        if (frame % 6 == 0)
            follower.Apply(At(0.0f, truth), true, follower.SmoothetPosition());
        follower.Step(dt, speed, 0.0f, Vector3());
    }
    // Shown about one interpolation step behind the samples: under 0.15 s of travel.
    EXPECT_NEAR(follower.SmoothetPosition().z, truth, 0.15f * speed);
}

// The position tolerance along the road lies between 5 and 10 cm. Lateral speed is left out of the
// comparison, so even 5 m/s of it does not make a state new.
TEST(RtmStateFollowerTest, SameStateIgnoresLateralSpeedAndSmallMoves)
{
    RtmMessages::PlayerState base = At(1.0f, 10.0f);
    struct Case
    {
        const char* Name;
        void (*Change)(RtmMessages::PlayerState&);
        bool Same;
    };
    const Case cases[] = {
        {"nothing", [](RtmMessages::PlayerState&) {}, true},
        {"lateral speed", [](RtmMessages::PlayerState& s) { s.LateralSpeedMs = 5.0f; }, true},
        {"5 cm along", [](RtmMessages::PlayerState& s) { s.PositionZ += 0.05f; }, true},
        {"10 cm along", [](RtmMessages::PlayerState& s) { s.PositionZ += 0.1f; }, false},
        {"speed", [](RtmMessages::PlayerState& s) { s.SpeedMs += 0.2f; }, false},
        {"angle wraps", [](RtmMessages::PlayerState& s) { s.SteeringRotationY = 359.95f; }, false},
        {"a flag",
         [](RtmMessages::PlayerState& s) { s._0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode = 0x20; },
         false},
    };
    for (const Case& c : cases)
    {
        // Each row changes its own copy, so the changes do not add up from row to row.
        RtmMessages::PlayerState changed = base;
        c.Change(changed);
        EXPECT_EQ(RtmStateFollower::SameState(base, changed), c.Same) << c.Name;
    }
}

// Each car is moved along the axis that needs less. In the first row the shown car spans z
// -3.5..0.5 and overlaps by 0.5 m; the push is 0.7, the overlap plus 0.2. In the second it spans x
// -2.7..-0.7 and the push is the bare 0.3 overlap. The signs point away from the shown car, so the
// result is meant for the local one.
TEST(RtmStateFollowerTest, PushOutTakesTheSmallerWay)
{
    // The local car spans x -1..1, z 0..4; the shown car is 2 m wide and 4 m long.
    const Bounds local(Vector3(0.0f, 0.0f, 2.0f), Vector3(2.0f, 1.0f, 4.0f));
    struct Case
    {
        const char* Name;
        Vector3 ShownCenter;
        Vector3 Expected;
    };
    const Case cases[] = {
        {"front in the rear, sides overlap 1.5", Vector3(-0.5f, 0.0f, -1.5f), Vector3(0.0f, 0.0f, 0.7f)},
        {"front in the rear, sides overlap 0.3", Vector3(-1.7f, 0.0f, -1.5f), Vector3(0.3f, 0.0f, 0.0f)},
        {"apart", Vector3(5.0f, 0.0f, 2.0f), Vector3()},
    };
    for (const Case& c : cases)
    {
        const Vector3 push =
            RtmStateFollower::PushOutTarget(Bounds(c.ShownCenter, Vector3(2.0f, 1.0f, 4.0f)), local);
        EXPECT_NEAR(push.x, c.Expected.x, 1e-4f) << c.Name;
        EXPECT_NEAR(push.z, c.Expected.z, 1e-4f) << c.Name;
    }
}

TEST(MultiplayerResultTest, BothScreensAgree)
{
    using E = MultiplayerResult::EOutcome;
    struct Case
    {
        const char* Name;
        MultiplayerResult::Facts Facts;
        E Outcome;
    };
    // Stands for a time not set. It is larger than the real times in the table, so rows with it
    // test whether Decide waits, not just which number is smaller.
    const float none = 99999.0f;
    // Own time, opponent's time, leader, opponent in the room, own link up, seconds since
    // the first finish, own finish delivered to the server.
    const Case cases[] = {
        {"faster", {60.0f, 61.0f, false, true, true, 0.0f, true}, E::eWon},
        {"slower", {61.0f, 60.0f, true, true, true, 0.0f, true}, E::eLost},
        {"tie, leader", {60.0f, 60.0f, true, true, true, 0.0f, true}, E::eWon},
        {"tie, follower", {60.0f, 60.0f, false, true, true, 0.0f, true}, E::eLost},
        {"finished, waiting for the other", {60.0f, none, false, true, true, 1.0f, true}, E::ePending},
        {"finished, the other never came", {60.0f, none, false, true, true, 3.0f, true}, E::eWon},
        {"other finished, still driving", {none, 60.0f, true, true, true, 1.0f}, E::ePending},
        {"other finished long ago", {none, 60.0f, true, true, true, 3.5f}, E::eLost},
        {"other left unfinished", {none, none, false, false, true, 0.0f}, E::eWon},
        {"other finished then left", {none, 60.0f, false, false, true, 4.0f}, E::eLost},
        {"own link dropped", {none, none, true, true, false, 0.0f}, E::eLost},
        {"racing", {none, none, true, true, true, 0.0f}, E::ePending},
        // A win waits until the server has our time; a loss needs nothing more.
        {"faster, own time not at the server yet",
         {60.0f, 61.0f, false, true, true, 0.0f, false},
         E::ePending},
        {"slower, own time not at the server yet", {61.0f, 60.0f, true, true, true, 0.0f, false}, E::eLost},
        {"finished long ago, own time not at the server",
         {60.0f, none, false, true, true, 9.0f, false},
         E::ePending},
        // Our link dropped: only a time that reached the server before counts.
        {"finished, link dropped before the time got out",
         {60.0f, none, false, true, false, 9.0f, false},
         E::eLost},
        {"faster, link dropped before the time got out",
         {60.0f, 61.0f, false, true, false, 0.0f, false},
         E::eLost},
        {"finished, time delivered, then the link dropped",
         {60.0f, none, false, true, false, 1.0f, true},
         E::ePending},
        {"time delivered, link dropped, the other never came",
         {60.0f, none, false, true, false, 3.0f, true},
         E::eWon},
        {"time delivered, link dropped, then the other's slower time",
         {60.0f, 61.0f, false, true, false, 3.0f, true},
         E::eWon},
        {"other finished, then our link dropped", {none, 60.0f, false, true, false, 0.5f}, E::eLost},
        // The opponent left: a time it sent before still decides.
        {"other left, own time not at the server", {60.0f, none, false, false, true, 0.0f, false}, E::eWon},
        {"other left after its faster time", {61.0f, 60.0f, false, false, true, 0.0f, true}, E::eLost},
        {"other left after its slower time", {60.0f, 61.0f, false, false, true, 0.0f, true}, E::eWon},
    };
    // Waiting is bounded: one second after the first finish an absent time is still pending, while
    // from the 3.0 and 3.5 s rows on the race is decided. Rows that give six facts have no own
    // time, and so leave the delivered flag at its default.
    for (const Case& c : cases)
        EXPECT_EQ(MultiplayerResult::Decide(c.Facts), c.Outcome) << c.Name;
    // The two sides of one race, times crossed within a message's trip: mirror facts,
    // mirror outcomes.
    for (const float skew : {0.0f, 0.01f, -0.01f})
    {
        // One race seen from both ends, with the times swapped and only one side leader. With skew
        // 0.01 this side has 60.00 against 60.01 and wins; with -0.01 it loses; at 0 the leader
        // flag alone breaks the tie.
        const MultiplayerResult::Facts a{60.0f, 60.0f + skew, true, true, true, 0.0f, true};
        const MultiplayerResult::Facts b{60.0f + skew, 60.0f, false, true, true, 0.0f, true};
        EXPECT_NE(MultiplayerResult::Decide(a), MultiplayerResult::Decide(b)) << skew;
    }
}

} // namespace vel::test
