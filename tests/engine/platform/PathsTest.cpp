/*
 * Checks where the data and config folders end up: under HOME by default, under the XDG variables
 * when those are absolute, or at an explicitly set folder. The fixture points HOME into a
 * temporary folder and clears the XDG variables, so the results do not depend on the machine. Both
 * the environment and the explicit folders are process-wide, so they are put back after each test.
 */
#include "engine/platform/Paths.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace vel
{
namespace
{
// Sets (or clears) environment variables for one test and puts them back afterwards.
class ScopedEnvironment
{
public:
    // Saves the old value on each call, even for a name set before. A null aValue removes the
    // variable. The old value is copied into a string first, because setenv may invalidate the
    // pointer that getenv returned.
    void Set(const char* aName, const char* aValue)
    {
        const char* old = std::getenv(aName);
        mSaved.emplace_back(aName, old ? std::optional<std::string>(old) : std::nullopt);
        if (aValue)
            ::setenv(aName, aValue, 1);
        else
            ::unsetenv(aName);
    }
    ~ScopedEnvironment()
    {
        // Newest first, so that the oldest value is written last. XDG_DATA_HOME, for example, is
        // saved in SetUp and again in a test; going forwards would end on the test's state instead
        // of the original one.
        for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it)
        {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

class PathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mEnvironment.Set("HOME", (mFolder / "home").c_str());
        mEnvironment.Set("XDG_DATA_HOME", nullptr);
        mEnvironment.Set("XDG_CONFIG_HOME", nullptr);
    }
    void TearDown() override
    {
        // An empty path drops the explicit folder, which would otherwise point into a removed
        // temporary folder.
        Paths::SetDataDir({});
        Paths::SetConfigDir({});
    }

    test::TempFolder mFolder;
    ScopedEnvironment mEnvironment;
};

TEST_F(PathsTest, DefaultsUnderHomeAndCreatesThem)
{
    EXPECT_EQ(Paths::DataDir(), mFolder / "home" / ".local/share/velocitra");
    EXPECT_EQ(Paths::ConfigDir(), mFolder / "home" / ".config/velocitra");
    EXPECT_TRUE(std::filesystem::is_directory(mFolder / "home" / ".local/share/velocitra"));
    EXPECT_TRUE(std::filesystem::is_directory(mFolder / "home" / ".config/velocitra"));
    EXPECT_EQ(Paths::DataFile("prefs.db"), mFolder / "home" / ".local/share/velocitra" / "prefs.db");
}

TEST_F(PathsTest, XdgVariablesWinWhenAbsolute)
{
    mEnvironment.Set("XDG_DATA_HOME", (mFolder / "data").c_str());
    mEnvironment.Set("XDG_CONFIG_HOME", (mFolder / "config").c_str());
    EXPECT_EQ(Paths::DataDir(), mFolder / "data" / "velocitra");
    EXPECT_EQ(Paths::ConfigDir(), mFolder / "config" / "velocitra");

    // A relative path is ignored and the default under HOME applies again.
    mEnvironment.Set("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(Paths::DataDir(), mFolder / "home" / ".local/share/velocitra");
}

TEST_F(PathsTest, ExplicitDataDirOverridesAndResets)
{
    Paths::SetDataDir(mFolder / "player two");
    EXPECT_EQ(Paths::DataDir(), mFolder / "player two");
    EXPECT_TRUE(std::filesystem::is_directory(mFolder / "player two"));
    Paths::SetDataDir({});
    EXPECT_EQ(Paths::DataDir(), mFolder / "home" / ".local/share/velocitra");
}

TEST_F(PathsTest, UncreatableFolderIsLoggedOnce)
{
    test::LogCapture log;
    // A regular file stands where a parent folder is needed, so the folder cannot be created.
    std::ofstream(mFolder / "plain-file") << "x";
    Paths::SetDataDir(mFolder / "plain-file" / "data");
    Paths::DataDir();
    Paths::DataDir();
    EXPECT_EQ(log.CountContaining("Paths: cannot create"), 1u);
}

} // namespace
} // namespace vel
