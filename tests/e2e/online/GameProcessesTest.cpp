#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace vel::test
{

namespace
{

// What one game said of the race's end: "MultiplayerRaceFlow: result won own=T opponent=T".
struct RaceEnd
{
    std::string Result;
    float Own = 0.0f;
    float Opponent = 0.0f;
};

std::optional<RaceEnd> ParseEnd(const std::optional<std::string>& aLine)
{
    if (!aLine)
        return std::nullopt;
    RaceEnd end;
    const std::string& line = *aLine;
    const auto result = line.find("result ");
    const auto own = line.find("own=");
    const auto opponent = line.find("opponent=");
    if (result == std::string::npos || own == std::string::npos || opponent == std::string::npos)
        return std::nullopt;
    end.Result = line.substr(result + 7, line.find(' ', result + 7) - result - 7);
    end.Own = std::stof(line.substr(own + 4));
    end.Opponent = std::stof(line.substr(opponent + 9));
    return end;
}

} // namespace

// The real game twice, headless, each holding the throttle from its first frame, against the
// real room server on 127.0.0.1: both find each other, load the same seed, get ready on the
// pre-race panel (made ready by its time-out), race 3000 m and agree on one winner.
class GameProcessesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = std::filesystem::temp_directory_path() /
                  ("velocitra-online-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        std::ofstream(mFolder / "throttle.txt") << "frame 0 key down Up\n";
        mServer = std::make_unique<ChildProcess>(
            std::vector<std::string>{std::string(VELOCITRA_BINARY_DIR) + "/apps/velocitra-rooms", "--port",
                                     "0", "--timeout-ms", "20000"});
        const auto line = mServer->WaitFor("velocitra-rooms listening on", 20.0);
        ASSERT_TRUE(line.has_value());
        mAddress = line->substr(line->rfind(' ') + 1);
    }

    void TearDown() override
    {
        mServer.reset();
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    std::unique_ptr<ChildProcess> Game(const std::string& aName)
    {
        const std::filesystem::path data = mFolder / aName;
        std::filesystem::create_directories(data);
        // At most 40 frames of 0.05 s a wall second (twice real time), few enough that both
        // keep step under the sanitizers on a loaded machine; no traffic, so that a scripted
        // throttle drives the whole distance.
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{
                std::string(VELOCITRA_BINARY_DIR) + "/apps/velocitra", "--headless", "--fixed-dt", "0.05",
                "--pace", "40", "--mode", "online", "--traffic", "0", "--rooms", mAddress, "--script",
                (mFolder / "throttle.txt").string(), "--data-dir", data.string(), "--frames", "3600"},
            std::vector<std::string>{"SDL_AUDIODRIVER=dummy"}, true);
    }

    std::filesystem::path mFolder;
    std::unique_ptr<ChildProcess> mServer;
    std::string mAddress;
};

TEST_F(GameProcessesTest, TwoGamesRace3000MetresOnOneSeedAndAgreeOnOneWinner)
{
    auto first = Game("first");
    auto second = Game("second");
    const auto seedFirst = first->WaitFor("[info] GameManager: online race on seed", 60.0);
    const auto seedSecond = second->WaitFor("[info] GameManager: online race on seed", 60.0);
    ASSERT_TRUE(seedFirst && seedSecond);
    const auto seedOf = [](const std::string& aLine) { return aLine.substr(0, aLine.find(',')); };
    EXPECT_EQ(seedOf(*seedFirst), seedOf(*seedSecond));
    EXPECT_NE(seedFirst->find("leading") == std::string::npos,
              seedSecond->find("leading") == std::string::npos);

    const auto endFirst = ParseEnd(first->WaitFor("[info] MultiplayerRaceFlow: result", 300.0));
    const auto endSecond = ParseEnd(second->WaitFor("[info] MultiplayerRaceFlow: result", 60.0));
    if (!endFirst || !endSecond)
        for (ChildProcess* game : {first.get(), second.get()})
        {
            // What the game said last tells why it ended without a result.
            const auto& lines = game->Lines();
            for (std::size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i)
                ADD_FAILURE() << lines[i];
        }
    ASSERT_TRUE(endFirst && endSecond);
    EXPECT_TRUE(endFirst->Result == "won" || endFirst->Result == "lost") << endFirst->Result;
    EXPECT_TRUE(endSecond->Result == "won" || endSecond->Result == "lost") << endSecond->Result;
    EXPECT_NE(endFirst->Result, endSecond->Result);
    // The winner drove the whole distance, and each saw the other's time as it was sent.
    const RaceEnd& winner = endFirst->Result == "won" ? *endFirst : *endSecond;
    const RaceEnd& loser = endFirst->Result == "won" ? *endSecond : *endFirst;
    EXPECT_GT(winner.Own, 0.0f);
    EXPECT_LT(winner.Own, 300.0f);
    EXPECT_EQ(winner.Own, loser.Opponent);
    EXPECT_EQ(winner.Opponent, loser.Own);
    // One result line each: the race ends once.
    for (ChildProcess* game : {first.get(), second.get()})
    {
        int results = 0;
        for (const std::string& line : game->Lines())
            results += line.rfind("[info] MultiplayerRaceFlow: result", 0) == 0 ? 1 : 0;
        EXPECT_EQ(results, 1);
    }
}

} // namespace vel::test
