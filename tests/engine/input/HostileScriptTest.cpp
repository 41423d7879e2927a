/*
 * Gives the input script parser broken, huge and unusable input and checks that it refuses it with
 * a short log. Parse returns the number of lines it refused and keeps the good ones as events,
 * which Poll later feeds into Input frame by frame. LogCapture collects the log lines, so the
 * cases can check both their text and their number. The last suite makes one kind of unusable file
 * per run in its own temporary folder and expects Load to turn it down.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vel
{
namespace
{

class HostileScript : public ::testing::Test
{
protected:
    // Input is shared by the whole process, so touches left by one case would count in the next.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// Lines that would never come due, or come due at once, or feed a position of no number.
TEST_F(HostileScript, NonFiniteNumbersAreRefusedLineByLine)
{
    test::LogCapture log;
    InputScript script;
    EXPECT_EQ(script.Parse("time nan key down Up\n"
                           "time inf key down Up\n"
                           "frame 0 tilt nan 0 -1\n"
                           "frame 0 touch down 1 inf 5\n"
                           "frame 0 touch down -3 1 5\n"
                           "frame 99999999999999999999 quit\n"
                           "frame 1 key down Up\n"),
              6);
    ASSERT_EQ(script.Events().size(), 1u);
    // Line numbers start at 1 and count the refused lines too, so the one good event keeps number
    // 7.
    EXPECT_EQ(script.Events()[0].line, 7);
    EXPECT_EQ(log.Count("InputScript: line 1: bad time 'nan'"), 1);
    EXPECT_EQ(log.Count("InputScript: line 2: bad time 'inf'"), 1);
}

TEST_F(HostileScript, ManyBadLinesGiveABoundedLog)
{
    test::LogCapture log;
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "frame 0 jump\n";
    InputScript script;
    EXPECT_EQ(script.Parse(text), 5000);
    // The first 20 warnings are shown and the other 4980 are summed up in one line, which makes 21
    // and stays under the limit.
    EXPECT_LE(log.Lines.size(), 22u);
    EXPECT_EQ(log.Count("InputScript: 4980 warnings in all were not shown"), 1);
}

// An event word of a million characters, with terminal codes in it, is logged as its first 80.
TEST_F(HostileScript, AnUnknownEventIsLoggedAsItsFirstEightyCharacters)
{
    test::LogCapture log;
    const std::string verb = "\x1b[2J\xfe" + std::string(1'000'000, 'w');
    InputScript script;
    EXPECT_EQ(script.Parse("frame 0 " + verb + "\n"), 1);
    ASSERT_EQ(log.Lines.size(), 1u);
    const std::string& line = log.Lines[0];
    EXPECT_LT(line.size(), 200u) << line.substr(0, 300);
    EXPECT_NE(line.find("unknown event \"\\x1b[2J\\xfewww"), std::string::npos) << line;
    EXPECT_NE(line.find("bytes)"), std::string::npos) << line;
    // The raw escape byte must not reach the log; it appears there only as the four characters
    // \x1b.
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
}

// A hundred thousand fingers down at once: the screen takes its few, each with the lowest free
// id, and a finger lifted gives its id to the next one.
TEST_F(HostileScript, AHundredThousandTouchesAreBounded)
{
    constexpr int COUNT = 100000;
    std::string text;
    for (int i = 0; i < COUNT; ++i)
        text += "frame 0 touch down " + std::to_string(i) + " 1 1\n";
    text += "frame 1 touch up 0\nframe 1 touch up 2\n";
    // A finger number the script has not used before, so the id it gets comes from the free ones
    // and not from the script.
    text += "frame 3 touch down " + std::to_string(COUNT) + " 2 2\n";
    InputScript script;
    ASSERT_EQ(script.Parse(text), 0);
    // Starts after Parse, so it holds just what playing the script logs.
    test::LogCapture log;
    for (int frame = 0; frame < 4; ++frame)
    {
        Input::BeginFrame();
        script.Poll(frame, frame / 60.0);
        if (frame == 0)
        {
            ASSERT_EQ(Input::TouchCount(), Input::MAX_TOUCHES);
            // The fingers that fit have the ids 0 to 19. The 99980 others are dropped, with a
            // single warning for all of them.
            EXPECT_EQ(Input::GetTouch(Input::MAX_TOUCHES - 1).fingerId, Input::MAX_TOUCHES - 1);
        }
    }
    EXPECT_EQ(log.Count("Input: more than 20 fingers at once"), 1);
    // 20 fingers less the two lifted plus the new one make 19. Ids 0 and 2 were free, and the new
    // finger took the lower.
    ASSERT_EQ(Input::TouchCount(), Input::MAX_TOUCHES - 1);
    EXPECT_EQ(Input::Touches().back().fingerId, 0);
}

struct BadFile
{
    const char* name;
    // Makes the file at aPath; false when this machine cannot.
    std::function<bool(const std::filesystem::path& aPath)> make;
    const char* reason;
};

class UnusableScriptFile : public ::testing::TestWithParam<BadFile>
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velocitra-script-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, which is why it gets writable data and
        // why pattern holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
    }
    void TearDown() override
    {
        // The error code keeps a failed removal from throwing out of the teardown. A symbolic link
        // is removed itself, not what it points to.
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
    }

    std::filesystem::path mFolder;
};

TEST_P(UnusableScriptFile, IsRefusedWithOneLineWithoutWaiting)
{
    const std::filesystem::path path = mFolder / "script.txt";
    // Some systems cannot make every kind of file; the case is then skipped, not failed.
    if (!GetParam().make(path))
        GTEST_SKIP();
    test::LogCapture log;
    InputScript script;
    EXPECT_FALSE(script.Load(path.string()));
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_NE(log.Lines[0].find(GetParam().reason), std::string::npos) << log.Lines[0];
    EXPECT_TRUE(script.Events().empty());
}

// Opening a fifo for reading can block until a writer comes, and /dev/zero never ends, so both
// have to be refused by their kind before reading. The link to the device is judged by its target.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableScriptFile,
    ::testing::Values(
        BadFile{"Folder",
                [](const std::filesystem::path& aPath) { return std::filesystem::create_directory(aPath); },
                "is a folder"},
        BadFile{"Fifo", [](const std::filesystem::path& aPath) { return ::mkfifo(aPath.c_str(), 0600) == 0; },
                "is not a regular file"},
        BadFile{"Device",
                [](const std::filesystem::path& aPath)
                {
                    std::error_code error;
                    std::filesystem::create_symlink("/dev/zero", aPath, error);
                    return !error;
                },
                "is not a regular file"},
        BadFile{"TooLarge",
                [](const std::filesystem::path& aPath)
                {
                    // The content is a valid script, so only the size of 17 MB can be the reason
                    // for refusal.
                    std::ofstream(aPath) << "frame 0 quit\n";
                    std::filesystem::resize_file(aPath, 17u * 1024u * 1024u); // sparse
                    return true;
                },
                "is larger than 16 MB"},
        BadFile{"Missing", [](const std::filesystem::path&) { return true; }, "does not exist"}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace
} // namespace vel
