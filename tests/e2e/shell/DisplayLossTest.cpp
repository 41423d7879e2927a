#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "tests/e2e/online/ChildProcess.h"

namespace vel
{
namespace
{

const char* XVFB = "/usr/bin/Xvfb";

// Sets an environment variable for the children started in one case.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* aName, const std::string& aValue) : mName(aName)
    {
        if (const char* old = std::getenv(aName))
            mOld = old;
        setenv(aName, aValue.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }

private:
    const char* mName;
    std::optional<std::string> mOld;
};

// The game in a real window on its own X server, which then goes away under it.
class DisplayLossTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDir = std::filesystem::temp_directory_path() / ("velocitra-display-" + std::to_string(::getpid()));
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir / "data");
        // The session bus library keeps a buffer past the end of every windowed run.
        std::ofstream(mDir / "leaks.supp") << "leak:libdbus-1.so\n";
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    std::filesystem::path mDir;
};

TEST_F(DisplayLossTest, LosingTheDisplayQuitsTheRaceInOrder)
{
    if (access(XVFB, X_OK) != 0)
        GTEST_SKIP() << "no X server to run the window on";
    // The server prints its display number once it takes connections.
    test::ChildProcess server({XVFB, "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.Running());
    const std::optional<std::string> display = server.WaitFor("", 60.0);
    ASSERT_TRUE(display.has_value()) << "the X server did not start";

    ScopedEnvironment video("SDL_VIDEODRIVER", "x11");
    ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    ScopedEnvironment where("DISPLAY", ":" + *display);
    ScopedEnvironment leaks("LSAN_OPTIONS", "suppressions=" + (mDir / "leaks.supp").string());
    test::ChildProcess game({std::string(VELOCITRA_BINARY_DIR) + "/apps/velocitra", "--data-dir",
                             (mDir / "data").string(), "--scene", "Highway", "--mode", "endless"},
                            {}, true);
    ASSERT_TRUE(game.Running());
    ASSERT_TRUE(game.WaitFor("[info] velocitra: 'Highway' on screen", 240.0).has_value())
        << "the race never showed";

    server.Signal(SIGTERM);
    const int exitCode = game.Wait(120.0);
    std::string log;
    for (const std::string& line : game.Lines())
        log += line + "\n";
    EXPECT_EQ(exitCode, 0) << log;
    EXPECT_NE(log.find("Window: the display went away; quitting"), std::string::npos) << log;
    EXPECT_NE(log.find("velocitra: stopped after"), std::string::npos) << log;
    EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
}

} // namespace
} // namespace vel
