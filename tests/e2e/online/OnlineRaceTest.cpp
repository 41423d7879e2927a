/*
 * Launches a room server and two racer processes per test and checks that both racers reach one
 * consistent race result. The test binary plays both roles: the fixture starts it again with a
 * filter and environment variables, and the child runs OnlineRacer and reports through printed
 * lines. Tests wait for those lines, and some disturb the race at a known point by killing a
 * process, stopping the server or cutting a link. RESULT and PAID lines are then parsed into an
 * Outcome per racer, and the two are compared.
 */
#include "ChildProcess.h"
#include "OnlineRacer.h"

#include "engine/net/NetHost.h"
#include "game/multiplayer/RoomProtocol.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace vel::test
{

// Run as a child of the tests below: one player of an online race.
TEST(OnlineRacerProcess, Run)
{
    // Racer sets VEL_ROOMS for its children, so an ordinary run of the whole binary skips here
    // instead of racing without a server.
    if (std::getenv("VEL_ROOMS") == nullptr)
        GTEST_SKIP() << "only run as a racer process";
    OnlineRacer racer;
    // Run returns 3 when no outcome came within its frame budget, which fails this test in the
    // child; the parents see that as a non-zero exit code.
    EXPECT_EQ(racer.Run(), 0);
}

namespace
{

struct Outcome
{
    std::string Result;
    float TrackError = 0.0f;
    // Stays -1 when no PAID line came, so a missing payout beside one win sums to 0, not the
    // expected 1.
    int Wins = -1;
};

Outcome Parse(const std::optional<std::string>& aResult, const std::optional<std::string>& aPaid)
{
    Outcome outcome;
    if (aResult)
    {
        // "RESULT " is 7 characters long. "RESULT won own=..." has its next space at 10, so 3
        // characters, "won", are taken; "RESULT timeout" has no further space and the rest of the
        // line is taken.
        const auto space = aResult->find(' ', 7);
        outcome.Result = aResult->substr(7, space - 7);
        const auto track = aResult->find("track=");
        // "trackmax=" does not match this search because of the "=", and stof stops at the space
        // after the number.
        if (track != std::string::npos)
            outcome.TrackError = std::stof(aResult->substr(track + 6));
    }
    if (aPaid)
        outcome.Wins = std::stoi(aPaid->substr(aPaid->find('=') + 1));
    return outcome;
}

} // namespace

// The real room server and two headless players in their own processes on 127.0.0.1.
class OnlineRaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Port 0 lets the system pick a free port, so the real one has to be read from the line
        // the server prints.
        mServer = std::make_unique<ChildProcess>(
            std::vector<std::string>{std::string(VELOCITRA_BINARY_DIR) + "/apps/velocitra-rooms", "--port",
                                     "0", "--timeout-ms", "1500"});
        const auto line = mServer->WaitFor("velocitra-rooms listening on", 20.0);
        ASSERT_TRUE(line.has_value());
        mAddress = line->substr(line->rfind(' ') + 1);
        mPort = static_cast<std::uint16_t>(std::stoi(mAddress.substr(mAddress.rfind(':') + 1)));
    }

    std::unique_ptr<ChildProcess> Racer(const std::string& aName, std::vector<std::string> aEnv = {})
    {
        // One frame clock for both racers, a moment from now.
        if (mEpochNs == 0)
            mEpochNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           (std::chrono::steady_clock::now() + std::chrono::seconds(1)).time_since_epoch())
                           .count();
        // The steady clock counts from the same origin in all processes of one Linux machine, so a
        // raw nanosecond count can be handed to a child.
        aEnv.push_back("VEL_EPOCH_NS=" + std::to_string(mEpochNs));
        aEnv.push_back("VEL_ROOMS=" + mAddress);
        aEnv.push_back("VEL_NAME=" + aName);
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{"/proc/self/exe", "--gtest_filter=OnlineRacerProcess.Run"}, aEnv);
    }

    static Outcome Finish(ChildProcess& aRacer)
    {
        // A racer gives up after 45 s of frames and prints "RESULT timeout", so this wait outlasts
        // its own limit. PAID follows RESULT at once, except after a timeout, when it is not
        // printed.
        const auto result = aRacer.WaitFor("RESULT", 90.0);
        const auto paid = aRacer.WaitFor("PAID", 5.0);
        // The tracking figures, in the log of a run that fails on them.
        if (result)
            std::printf("  %s\n", result->c_str());
        return Parse(result, paid);
    }

    std::unique_ptr<ChildProcess> mServer;
    std::string mAddress;
    std::uint16_t mPort = 0;
    // Zero means not chosen yet; the first Racer call of a test sets it and the second reuses it.
    long long mEpochNs = 0;
};

TEST_F(OnlineRaceTest, TwoPlayersRace3000MetresAndAgreeOnOneWinner)
{
    auto a = Racer("ann");
    auto b = Racer("bob");
    const auto seedA = a->WaitFor("SEED", 30.0);
    const auto seedB = b->WaitFor("SEED", 30.0);
    ASSERT_TRUE(seedA && seedB);
    // The seed feeds the speed formula from which each racer computes the opponent's drive, so the
    // tracking figures mean something only if both seeds match.
    EXPECT_EQ(*seedA, *seedB);
    const Outcome first = Finish(*a);
    const Outcome second = Finish(*b);
    ASSERT_FALSE(first.Result.empty());
    ASSERT_FALSE(second.Result.empty());
    EXPECT_NE(first.Result, second.Result);
    EXPECT_TRUE(first.Result == "won" || first.Result == "lost") << first.Result;
    EXPECT_TRUE(second.Result == "won" || second.Result == "lost") << second.Result;
    EXPECT_EQ(first.Wins + second.Wins, 1);
    // At about 50 m/s the shown car trails the samples by one interpolation step, some
    // 0.15 s of travel; the measure (95th percentile of the frames) follows the opponent's own
    // frame clock.
    EXPECT_LT(first.TrackError, 12.0f);
    // At 50 m/s, 0.15 s is 7.5 m, which leaves 4.5 m of margin under the limit.
    EXPECT_LT(second.TrackError, 12.0f);
    EXPECT_EQ(a->Wait(20.0), 0);
    EXPECT_EQ(b->Wait(20.0), 0);
}

// Only the tracking limit is looser here, 30 m instead of 12; agreement on the result is held to
// the same standard.
TEST_F(OnlineRaceTest, LossyUnreliableLinksStillTrackAndAgree)
{
    auto a = Racer("ann", {"VEL_IMPAIR=1"});
    auto b = Racer("bob", {"VEL_IMPAIR=1"});
    const Outcome first = Finish(*a);
    const Outcome second = Finish(*b);
    ASSERT_FALSE(first.Result.empty());
    EXPECT_NE(first.Result, second.Result);
    EXPECT_EQ(first.Wins + second.Wins, 1);
    EXPECT_LT(first.TrackError, 30.0f);
    EXPECT_LT(second.TrackError, 30.0f);
}

TEST_F(OnlineRaceTest, KilledOpponentLeavesTheOtherTheWinner)
{
    auto a = Racer("ann");
    auto b = Racer("bob");
    ASSERT_TRUE(b->WaitFor("STARTED", 40.0));
    // SIGKILL cannot be handled, so bob sends no goodbye and prints no RESULT; only ann is read
    // afterwards.
    b->Signal(SIGKILL);
    const Outcome survivor = Finish(*a);
    EXPECT_EQ(survivor.Result, "won");
    EXPECT_EQ(survivor.Wins, 1);
}

TEST_F(OnlineRaceTest, ServerStoppedMidRaceEndsBothRacesWithALostLink)
{
    auto a = Racer("ann");
    auto b = Racer("bob");
    ASSERT_TRUE(a->WaitFor("STARTED", 40.0));
    ASSERT_TRUE(b->WaitFor("STARTED", 40.0));
    // Both racers have printed STARTED, so the stop falls inside the race. Neither may be paid:
    // each must report wins=0, since a missing PAID would pull the sum below 0.
    mServer->Signal(SIGTERM);
    EXPECT_EQ(mServer->Wait(10.0), 0);
    const Outcome first = Finish(*a);
    const Outcome second = Finish(*b);
    EXPECT_EQ(first.Result, "link-lost");
    EXPECT_EQ(second.Result, "link-lost");
    EXPECT_EQ(first.Wins + second.Wins, 0);
}

TEST_F(OnlineRaceTest, HostileRawClientDoesNotDisturbARace)
{
    auto a = Racer("ann");
    auto b = Racer("bob");
    ASSERT_TRUE(a->WaitFor("STARTED", 40.0));
    auto raw = NetHost::Client(4, RoomProtocol::CHANNEL_COUNT, 2000);
    std::vector<std::uint32_t> peers;
    for (int i = 0; i < 4; ++i)
        peers.push_back(raw->Connect("127.0.0.1", mPort));
    HostEvent event;
    const std::vector<std::vector<std::uint8_t>> junk = {
        {}, {0xFF}, {1, 200, 'x'}, {3, 1}, {6, 0, 1, 2, 3}, {102, 1, 1, 1, 1, 1, 1, 1, 1, 9}};
    // Each connection gets the junk once, when its connect event arrives. The sleeps stretch the
    // 200 rounds over at least a second, while the race, about 15 s long, is still running.
    for (int round = 0; round < 200; ++round)
    {
        while (raw->Service(0, event))
            if (event.Type == EHostEventType::eConnected)
                for (const auto& bytes : junk)
                    raw->Send(event.Peer, 0, bytes, ESendMode::eReliable);
        raw->Flush();
        usleep(5000);
    }
    const Outcome first = Finish(*a);
    const Outcome second = Finish(*b);
    EXPECT_NE(first.Result, second.Result);
    EXPECT_EQ(first.Wins + second.Wins, 1);
}

// One row of the finish and link-loss table: whose link the test cuts and at which point
// of that car's race (the faster car finishes first, by about two seconds), which finish
// messages got through before it, and who must win on both screens.
struct LinkCutRow
{
    // Cut has the ROLE:POINT form that the racer reads from VEL_CUT. Arrived only appears in a
    // failure message, and Winner is compared with the role names.
    const char* Name;
    const char* Cut;
    const char* Arrived;
    const char* Winner;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LinkCutRow.
void PrintTo(const LinkCutRow& aRow, std::ostream* aOut)
{
    *aOut << aRow.Name;
}

class LinkCutTest : public OnlineRaceTest, public ::testing::WithParamInterface<LinkCutRow>
{
};

TEST_P(LinkCutTest, OneWinnerOnBothScreens)
{
    const LinkCutRow& row = GetParam();
    // Roles are known only once the race loads, so both racers get the same setting and the one
    // whose role matches cuts its link.
    const std::vector<std::string> env = {std::string("VEL_CUT=") + row.Cut};
    auto a = Racer("ann", env);
    auto b = Racer("bob", env);
    const auto roleA = a->WaitFor("ROLE", 40.0);
    const auto roleB = b->WaitFor("ROLE", 40.0);
    ASSERT_TRUE(roleA && roleB);
    ASSERT_NE(*roleA, *roleB);
    ChildProcess& fast = *roleA == "ROLE fast" ? *a : *b;
    ChildProcess& slow = *roleA == "ROLE fast" ? *b : *a;
    const std::string cutRole = std::string(row.Cut).substr(0, std::string(row.Cut).find(':'));
    ChildProcess& cut = cutRole == "fast" ? fast : slow;
    const Outcome fastEnd = Finish(fast);
    const Outcome slowEnd = Finish(slow);
    // The racer prints CUT before RESULT, so this wait relies on finding a line that came before
    // the one Finish waited for.
    const auto cutLine = cut.WaitFor("CUT", 5.0);
    ASSERT_TRUE(cutLine.has_value()) << row.Name
                                     << ": the cut point was never reached (arrived: " << row.Arrived << ")";
    const std::string winner = row.Winner;
    // Comparing truth values lets the loser report either "lost" or "link-lost", as a cut racer
    // may see its own link go first.
    EXPECT_EQ(fastEnd.Result == "won", winner == "fast") << row.Name << " fast: " << fastEnd.Result;
    EXPECT_EQ(slowEnd.Result == "won", winner == "slow") << row.Name << " slow: " << slowEnd.Result;
    EXPECT_EQ(fastEnd.Wins + slowEnd.Wins, 1) << row.Name;
    EXPECT_EQ(a->Wait(20.0), 0);
    EXPECT_EQ(b->Wait(20.0), 0);
}

// The "at-finish" cut comes before the racer sends its time, so the fast car loses; "delivered"
// waits until the server has that time, so it keeps the win. The names become test name suffixes
// and must be unique.
INSTANTIATE_TEST_SUITE_P(
    EveryOrderOfFinishAndLinkLoss, LinkCutTest,
    ::testing::Values(LinkCutRow{"FastCutMidRace", "fast:mid", "none", "slow"},
                      LinkCutRow{"SlowCutMidRace", "slow:mid", "none", "fast"},
                      LinkCutRow{"FastCutJustBeforeTheLine", "fast:near-finish", "none", "slow"},
                      LinkCutRow{"SlowCutJustBeforeTheLine", "slow:near-finish", "fast's time", "fast"},
                      LinkCutRow{"FastCutOnTheLineItsTimeLost", "fast:at-finish", "none", "slow"},
                      LinkCutRow{"SlowCutOnTheLineItsTimeLost", "slow:at-finish", "fast's time", "fast"},
                      LinkCutRow{"FastCutOnceItsTimeIsAtTheServer", "fast:delivered", "fast's time", "fast"},
                      LinkCutRow{"SlowCutWhenTheFastTimeCame", "slow:opponent-finished", "fast's time",
                                 "fast"}),
    [](const ::testing::TestParamInfo<LinkCutRow>& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(OnlineRaceTest, RematchAgreesOnTheLeadersNewSeed)
{
    auto a = Racer("ann", {"VEL_REMATCH=1"});
    auto b = Racer("bob", {"VEL_REMATCH=1"});
    // SEED2 is printed at the second load, after a full race and both requests to race again,
    // hence the long first wait.
    const auto seedA = a->WaitFor("SEED2", 90.0);
    const auto seedB = b->WaitFor("SEED2", 20.0);
    ASSERT_TRUE(seedA && seedB);
    EXPECT_EQ(*seedA, *seedB);
}

} // namespace vel::test
