#include "engine/platform/PlatformServices.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace vel
{
namespace
{

// The game's own process, headless, from its start: a fresh data folder waits for consent
// on the first scene; a folder where consent was given reaches the menu.
class StartupProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDataDir = std::filesystem::temp_directory_path() /
                   ("velocitra-process-" + std::to_string(::getpid()) + "-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(mDataDir);
        std::filesystem::create_directories(mDataDir);
    }

    void TearDown() override { std::filesystem::remove_all(mDataDir); }

    // Runs the game for a number of frames (with an input script when given) and answers
    // what it logged.
    std::string Run(int aFrames, const std::string& aScript = {}, const std::string& aEnvironment = {}) const
    {
        std::string command = aEnvironment + " " + std::string(VELOCITRA_BINARY_DIR) +
                              "/apps/velocitra --headless --frames " + std::to_string(aFrames) +
                              " --data-dir '" + mDataDir.string() + "'";
        if (!aScript.empty())
            command += " --script '" + aScript + "'";
        command += " 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return output;
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
            output += buffer.data();
        EXPECT_EQ(pclose(pipe), 0) << output;
        return output;
    }

    std::filesystem::path mDataDir;
};

TEST_F(StartupProcessTest, FreshFolderWaitsForConsentOnTheFirstScene)
{
    const std::string log = Run(400);
    EXPECT_NE(log.find("loaded 'Entrence'"), std::string::npos) << log;
    EXPECT_EQ(log.find("loaded 'Menu'"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(mDataDir / PlatformServices::PREFERENCES_FILE));
}

TEST_F(StartupProcessTest, FreshFolderAcceptedByATapThenUsedAgain)
{
    // The accept button of the consent dialog, in pixels from the bottom-left of 1280 x 720,
    // tapped once the dialog has slid in (it opens at 3.8 s).
    const std::filesystem::path script = mDataDir / "accept.txt";
    {
        std::ofstream file(script);
        file << "time 4.3 touch tap 0 290 100\n";
    }
    const std::string first = Run(400, script.string());
    EXPECT_NE(first.find("loaded 'Menu'"), std::string::npos) << first;
    const std::string second = Run(300);
    EXPECT_NE(second.find("loaded 'Menu'"), std::string::npos) << second;
}

TEST_F(StartupProcessTest, FirstRunSpeaksTheSystemsLanguage)
{
    const std::string log = Run(60, {}, "env LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8");
    PlayerPrefsCryp::ClearCache();
    PlatformServices::Start({true, mDataDir});
    EXPECT_EQ(PlayerData::Instance().Language(), 7) << log;
    PlatformServices::Shutdown();
    PlayerPrefsCryp::ClearCache();
}

TEST_F(StartupProcessTest, FolderWithConsentReachesTheMenu)
{
    PlayerPrefsCryp::ClearCache();
    PlatformServices::Start({true, mDataDir});
    PlayerData::Instance().SetPrivacyPolicyAccepted(true);
    PlatformServices::Shutdown();
    PlayerPrefsCryp::ClearCache();

    const std::string log = Run(300);
    EXPECT_NE(log.find("loaded 'Entrence'"), std::string::npos) << log;
    EXPECT_NE(log.find("loaded 'Menu'"), std::string::npos) << log;
    // And again: the menu once more, the consent still stored.
    EXPECT_NE(Run(300).find("loaded 'Menu'"), std::string::npos);
}

} // namespace
} // namespace vel
