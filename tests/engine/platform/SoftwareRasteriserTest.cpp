/*
 * Checks how the thread count for software drawing is chosen, described and passed on in an
 * environment variable. Choose and Describe work on the values they are given, so their tests use
 * tables and fixed strings. Configure and Report share state: the first sets the variable, the
 * second logs the choice once the driver's name is known. The fixture therefore resets that state
 * and restores the variable around each test.
 */
#include "engine/platform/SoftwareRasteriser.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace vel
{
namespace
{

using ESource = SoftwareRasteriser::ESource;

// Keeps LP_NUM_THREADS as the test found it.
class SoftwareRasteriserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An unset variable leaves mSaved empty, so TearDown can tell it from one set to an empty
        // string and remove it again.
        if (const char* value = std::getenv(SoftwareRasteriser::THREADS_VARIABLE))
            mSaved = value;
        SoftwareRasteriser::Reset();
    }
    void TearDown() override
    {
        if (mSaved)
            setenv(SoftwareRasteriser::THREADS_VARIABLE, mSaved->c_str(), 1);
        else
            unsetenv(SoftwareRasteriser::THREADS_VARIABLE);
        SoftwareRasteriser::Reset();
    }

    static std::string Environment()
    {
        const char* value = std::getenv(SoftwareRasteriser::THREADS_VARIABLE);
        return value != nullptr ? value : "";
    }

    std::optional<std::string> mSaved;
};

TEST_F(SoftwareRasteriserTest, ChoosesFromSettingCoresAndEnvironment)
{
    struct Case
    {
        int setting;
        int cores;
        const char* environment;
        ESource source;
        int threads;
    };
    // Automatic leaves one core free from 4 cores up (15 gives 14), uses at least 1 thread and at
    // most MAX_THREADS. A setting outside 0 to MAX_THREADS is reported as bad but gives the
    // automatic count. When the environment decides, threads stays 0 and the text is passed on
    // unparsed, even "garbage".
    const Case cases[] = {
        {0, 15, nullptr, ESource::eAutomatic, 14},
        {0, 4, nullptr, ESource::eAutomatic, 3},
        // Few cores: the rasteriser keeps them all.
        {0, 3, nullptr, ESource::eAutomatic, 3},
        {0, 1, nullptr, ESource::eAutomatic, 1},
        {0, 0, nullptr, ESource::eAutomatic, 1},
        {0, 200, nullptr, ESource::eAutomatic, SoftwareRasteriser::MAX_THREADS},
        {8, 15, nullptr, ESource::eSetting, 8},
        {1, 15, nullptr, ESource::eSetting, 1},
        {SoftwareRasteriser::MAX_THREADS, 4, nullptr, ESource::eSetting, SoftwareRasteriser::MAX_THREADS},
        {-1, 15, nullptr, ESource::eBadSetting, 14},
        {SoftwareRasteriser::MAX_THREADS + 1, 15, nullptr, ESource::eBadSetting, 14},
        // The player's own variable wins over everything, an empty one counts as unset.
        {8, 15, "3", ESource::eEnvironment, 0},
        {0, 15, "garbage", ESource::eEnvironment, 0},
        {0, 15, "", ESource::eAutomatic, 14},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("setting " + std::to_string(c.setting) + ", " + std::to_string(c.cores) +
                     " cores, env " + (c.environment ? c.environment : "unset"));
        const SoftwareRasteriser::Choice choice =
            SoftwareRasteriser::Choose(c.setting, c.cores, c.environment);
        EXPECT_EQ(choice.source, c.source);
        EXPECT_EQ(choice.threads, c.threads);
        EXPECT_EQ(choice.environment, c.source == ESource::eEnvironment ? c.environment : "");
    }
}

TEST_F(SoftwareRasteriserTest, DescribesTheChoiceInOneLine)
{
    EXPECT_EQ(SoftwareRasteriser::Describe(SoftwareRasteriser::Choose(0, 15, nullptr), 15),
              "SoftwareRasteriser: drawing with 14 threads (automatic: 15 cores, one left for the game)");
    // With so few cores none is set aside, so the text does not mention one left for the game.
    EXPECT_EQ(SoftwareRasteriser::Describe(SoftwareRasteriser::Choose(0, 2, nullptr), 2),
              "SoftwareRasteriser: drawing with 2 threads (automatic: 2 cores)");
    EXPECT_EQ(SoftwareRasteriser::Describe(SoftwareRasteriser::Choose(6, 15, nullptr), 15),
              "SoftwareRasteriser: drawing with 6 threads ([display] RasteriserThreads; 15 cores)");
    EXPECT_EQ(SoftwareRasteriser::Describe(SoftwareRasteriser::Choose(6, 15, "12"), 15),
              "SoftwareRasteriser: drawing with LP_NUM_THREADS=12 from the environment (15 cores)");
}

TEST_F(SoftwareRasteriserTest, ConfigureSetsTheVariableUnlessThePlayerDid)
{
    test::LogCapture log;
    // Clears any value from the machine running the test, since a variable already set would win
    // over the setting.
    unsetenv(SoftwareRasteriser::THREADS_VARIABLE);
    SoftwareRasteriser::Configure(5);
    EXPECT_EQ(Environment(), "5");
    EXPECT_TRUE(log.Lines().empty());

    // Replaces the value written by Configure(5) with a player's own, which Configure(7) must
    // leave alone.
    setenv(SoftwareRasteriser::THREADS_VARIABLE, "2", 1);
    SoftwareRasteriser::Configure(7);
    EXPECT_EQ(Environment(), "2");
    SoftwareRasteriser::Report("llvmpipe (LLVM 15.0.6, 256 bits)");
    // The single line comes from Report, so neither call to Configure logged anything.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("LP_NUM_THREADS=2 from the environment"), std::string::npos);
}

TEST_F(SoftwareRasteriserTest, BadSettingLogsOnceAndGoesAutomatic)
{
    test::LogCapture log;
    unsetenv(SoftwareRasteriser::THREADS_VARIABLE);
    SoftwareRasteriser::Configure(-4);
    // hardware_concurrency may return 0 when the number is unknown; it then counts as 1 core.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(Environment(), std::to_string(SoftwareRasteriser::AutomaticThreads(cores)));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("RasteriserThreads = -4 is not a thread count"), std::string::npos);
    // Then what was chosen, once the driver is known to be the software one; nothing for another.
    SoftwareRasteriser::Report("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)");
    EXPECT_EQ(log.Lines().size(), 1u);
    SoftwareRasteriser::Report("llvmpipe (LLVM 15.0.6, 256 bits)");
    ASSERT_EQ(log.Lines().size(), 2u);
    // Looks just for the start of the reason, because the core count in it depends on the machine.
    EXPECT_NE(log.Lines()[1].find("(automatic: "), std::string::npos);
}

} // namespace
} // namespace vel
