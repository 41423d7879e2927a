/*
 * Runs the built game and room server binaries through the shell and checks their exit codes and
 * printed text. The table cases and the settings tests share a fixture that makes a fresh
 * temporary folder of prepared files for each test and deletes it afterwards. RunGame folds
 * standard error into the output it returns, and Count then tells how often a message stands
 * there, so a message said twice fails just as a missing one does. The room server test runs its
 * own command instead, because it checks the two streams apart.
 */
#include "game/data/SettingsFile.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// A run of the game binary from a shell command line, with what it printed and its exit code.
struct Outcome
{
    // Stays -1 when the pipe could not be opened or the shell did not exit normally, so it matches
    // none of the codes expected here.
    int ExitCode = -1;
    std::string Output;
};

// The environment text goes in front of the command as it is, so it may be NAME=value pairs or a
// whole env call. The arguments are not quoted either: the shell splits them at spaces. A run that
// hangs is ended by timeout after 120 seconds and comes back as code 124, which fails the exit
// code check rather than blocking the suite.
Outcome RunGame(const std::string& aArguments, const std::string& aEnvironment)
{
    const std::string command = aEnvironment + " timeout 120 " + std::string(VELOCITRA_BINARY_DIR) +
                                "/apps/velocitra " + aArguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    // A line longer than 511 characters arrives in several pieces, and appending them in order
    // puts it together again.
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        outcome.Output += buffer.data();
    // pclose waits for the command to end and returns a wait status, not an exit code, so the code
    // has to be unpacked from it.
    const int status = pclose(pipe);
    outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa". An empty part matches at every position and gives the text's length plus
// one, so callers must not pass one to mean "nothing printed".
int Count(const std::string& aText, const std::string& aPart)
{
    int count = 0;
    for (std::size_t at = aText.find(aPart); at != std::string::npos; at = aText.find(aPart, at + 1))
        ++count;
    return count;
}

// One row of the table below. Rows that should succeed, such as the help text, stand beside the
// rejected ones.
struct BadInput
{
    const char* name;
    // {folder} stands for a fresh folder made for the case.
    std::string arguments;
    // In the table, 2 goes with a refused command line or script file, 1 with a window that cannot
    // open, and 0 with a run that completes, even one whose script has bad lines.
    int exitCode;
    // Each part must appear exactly once, after {folder} is expanded in it. The parts of
    // neverPrinted are compared as written, without that expansion.
    std::vector<std::string> printed;
    std::vector<std::string> neverPrinted;
    // Put before the fixture's own environment.
    std::string environment = {};
};

// Also the base of the settings tests, which use the folder but not the table parameter.
class CommandLine : public ::testing::TestWithParam<BadInput>
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters in place, so the string must be
        // modifiable and holds the real folder path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "velocitra-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        // Made in advance because an ofstream creates a file but not its parent folders, and the
        // settings tests write velocitra.ini here.
        std::filesystem::create_directories(mFolder / "config" / "velocitra");
        std::filesystem::create_directories(mFolder / "folder");
        ::mkfifo((mFolder / "fifo").c_str(), 0600);
        std::ofstream(mFolder / "big") << "frame 0 quit\n";
        // Grows the file to 17 MB, just over the 16 MB the game accepts. Its one line is an
        // ordinary quit command, so size is what the run has to refuse it for.
        std::filesystem::resize_file(mFolder / "big", 17u * 1024u * 1024u);
        std::ofstream nan(mFolder / "nan.txt");
        // The second line still ends the run at frame 2, so the case shows that a bad line is
        // reported and the rest of the script is used.
        nan << "time nan key down Up\nframe 2 quit\n";
        std::ofstream bad(mFolder / "bad.txt");
        for (int i = 0; i < 3000; ++i)
            bad << "frame 0 wobble\n";
        bad << "frame 2 quit\n";
        std::ofstream touches(mFolder / "touches.txt");
        // Each touch has its own id and all fall on frame 0. The quit at frame 2 ends the run
        // after frames 0, 1 and 2, hence the expected "stopped after 3 frames" although --frames
        // allows 60.
        for (int i = 0; i < 100000; ++i)
            touches << "frame 0 touch down " << i << " 10 10\n";
        touches << "frame 2 quit\n";
    }
    void TearDown() override
    {
        // With an error code remove_all reports a failure without throwing, so a failed cleanup
        // does not fail the test.
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
    }

    // Replaces each {folder}, 8 characters long, with the case's own path: "{folder}/x.png"
    // becomes the temporary folder followed by "/x.png". The search restarts from the beginning
    // each time and ends because the path put in does not contain the placeholder.
    std::string Expand(std::string aText) const
    {
        for (std::size_t at = aText.find("{folder}"); at != std::string::npos; at = aText.find("{folder}"))
            aText.replace(at, 8, mFolder.string());
        return aText;
    }

    std::filesystem::path mFolder;
};

TEST_P(CommandLine, ExitsWithItsCodeAndSaysWhy)
{
    const BadInput& input = GetParam();
    // XDG_CONFIG_HOME points into the temporary folder, so the settings of whoever runs the tests
    // do not change the outcome.
    const Outcome outcome = RunGame(
        Expand(input.arguments),
        input.environment + " SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + (mFolder / "config").string());
    EXPECT_EQ(outcome.ExitCode, input.exitCode) << outcome.Output;
    for (const std::string& part : input.printed)
        EXPECT_EQ(Count(outcome.Output, Expand(part)), 1) << part << "\n" << outcome.Output;
    for (const std::string& part : input.neverPrinted)
        EXPECT_EQ(Count(outcome.Output, part), 0) << part << "\n" << outcome.Output;
}

// Shared by the unknown scene error and the help text, so both must list the scenes in this same
// order.
const std::string SCENES =
    "scenes: Entrence, Menu, Highway, Desert, City, HighwayNight, DesertNight, CityNight";

// The number rows sit beyond what the types can hold: 4294967297 is two above the largest 32-bit
// value and would wrap to seed 1, and the 23 digit frame count does not fit in 64 bits. The
// closing lambda turns each row's name into its test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CommandLine,
    ::testing::Values(
        BadInput{
            "UnknownScene", "--headless --scene Nowhere", 2, {"there is no scene 'Nowhere'; " + SCENES}, {}},
        BadInput{"Help",
                 "--help",
                 0,
                 {"usage: velocitra", SCENES, "--mode MODE", "career, endless, timed or free",
                  "keys: Up accelerate", "F nitro", "--time TIME", "morning, evening or midnight (",
                  "F5 cloud save, F6 leaderboards, F7 achievements, F8 sign in or out", "--opt=value"},
                 {"[error]"}},
        BadInput{"Version", "--version", 0, {"velocitra 0.", "(build "}, {"[error]", "usage:"}},
        BadInput{"JoinedValues",
                 "--headless --frames=3 --seed=7 --data-dir={folder}/data",
                 0,
                 {"stopped after 3 frames"},
                 {"[error]"}},
        BadInput{"JoinedBadValue", "--headless --frames=-1", 2, {"--frames takes a whole number"}, {}},
        BadInput{"JoinedEmptyValue", "--headless --scene=", 2, {"velocitra: --scene needs a value"}, {}},
        BadInput{"FlagWithAValue", "--headless=yes", 2, {"velocitra: --headless takes no value"}, {}},
        // A window that cannot open ends the run at once, with the way to run without one.
        BadInput{"NoWindow",
                 "--frames 600 --data-dir {folder}/data",
                 1,
                 {"no window could open; run with --headless, or with SDL_VIDEODRIVER=offscreen"},
                 {"stopped after"},
                 "SDL_VIDEODRIVER=nowhere"},
        BadInput{"HeadlessScreenshot",
                 "--headless --screenshot {folder}/x.png",
                 2,
                 {"--screenshot needs a window"},
                 {}},
        BadInput{"FramesTooLarge",
                 "--headless --frames 99999999999999999999999",
                 2,
                 {"--frames takes a whole number from 0 to"},
                 {}},
        BadInput{"NegativeFrames", "--headless --frames -1", 2, {"--frames takes a whole number"}, {}},
        BadInput{"SeedTooLarge",
                 "--headless --seed 4294967297",
                 2,
                 {"--seed takes a whole number from 0 to 4294967295, not '4294967297'"},
                 {}},
        BadInput{"FixedStepNan", "--headless --fixed-dt nan", 2, {"--fixed-dt takes seconds"}, {}},
        BadInput{
            "ScriptIsAFolder", "--headless --script {folder}/folder", 2, {"is a folder, not a file"}, {}},
        BadInput{"ScriptIsAFifo", "--headless --script {folder}/fifo", 2, {"is not a regular file"}, {}},
        BadInput{"ScriptIsADevice", "--headless --script /dev/zero", 2, {"is not a regular file"}, {}},
        BadInput{"ScriptTooLarge", "--headless --script {folder}/big", 2, {"is larger than 16 MB"}, {}},
        BadInput{"ScriptTimeNan",
                 "--headless --frames 60 --script {folder}/nan.txt",
                 0,
                 {"InputScript: line 1: bad time 'nan'"},
                 {}},
        BadInput{"ScriptFloodsWarnings",
                 "--headless --frames 60 --script {folder}/bad.txt",
                 0,
                 {"further warnings like these are not shown"},
                 {"line 100:"}},
        BadInput{"HundredThousandTouches",
                 "--headless --frames 60 --script {folder}/touches.txt",
                 0,
                 {"stopped after 3 frames"},
                 {}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// The settings file: a malformed line never shows its text (it may hold the password), and a
// settings "file" that is a pipe is refused at once instead of holding the start.
class SettingsFileInput : public CommandLine
{
};

TEST_F(SettingsFileInput, MalformedLineIsReportedWithoutItsSecret)
{
    std::ofstream(mFolder / "config" / "velocitra" / "velocitra.ini")
        << "[store]\npassword q7vx2ml9r4tz-secret\npassword = a\npassword = q7vx2ml9r4tz\n";
    const Outcome outcome = RunGame("--headless --frames 5 --data-dir " + (mFolder / "data").string(),
                                    "XDG_CONFIG_HOME=" + (mFolder / "config").string());
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output;
    EXPECT_EQ(Count(outcome.Output, "line 2 skipped"), 1) << outcome.Output;
    EXPECT_EQ(Count(outcome.Output, "key 'password' of [store] is given again"), 1) << outcome.Output;
    EXPECT_EQ(Count(outcome.Output, "q7vx2ml9r4tz"), 0) << outcome.Output;
}

// Nobody writes to this pipe, so a plain open for reading would wait until the timeout and return
// 124. Code 0 shows that the run went on without the file.
TEST_F(SettingsFileInput, PipeIsRefusedWithOneLine)
{
    ::mkfifo((mFolder / "config" / "velocitra" / "velocitra.ini").c_str(), 0600);
    const Outcome outcome =
        RunGame("--headless --frames 5", "XDG_CONFIG_HOME=" + (mFolder / "config").string() +
                                             " XDG_DATA_HOME=" + (mFolder / "data").string());
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output;
    EXPECT_EQ(Count(outcome.Output, "velocitra.ini is not a regular file"), 1) << outcome.Output;
}

// [display] RasteriserThreads becomes the software rasteriser's thread count, said in one line;
// a value that is no thread count is said once and the automatic count drawn with. The run
// starts without the player's own LP_NUM_THREADS, which would win. Drawn by a GPU, neither line.
TEST_F(SettingsFileInput, RasteriserThreadsAreTakenOrTheBadValueSaid)
{
    // What is written to the settings file, the text that must announce the thread count, and how
    // often the bad value message must appear.
    struct Case
    {
        const char* value;
        const char* chosen;
        int warnings;
    };
    const Case cases[] = {{"3", "drawing with 3 threads ([display] RasteriserThreads", 0},
                          {"-2", " threads (automatic: ", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        // Opening the file empties it, so the second case does not see the first one's value.
        std::ofstream(mFolder / "config" / "velocitra" / "velocitra.ini")
            << "[display]\nRasteriserThreads = " << c.value << "\n";
        // There is no --headless here because the run has to draw; the offscreen driver lets it do
        // so without a display.
        const Outcome outcome =
            RunGame("--frames 3 --fixed-dt 0.0166667 --data-dir " + (mFolder / "data").string(),
                    "env -u LP_NUM_THREADS SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" +
                        (mFolder / "config").string());
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output;
        EXPECT_EQ(Count(outcome.Output, "RasteriserThreads = -2 is not a thread count"), c.warnings)
            << outcome.Output;
        // GTEST_SKIP leaves the whole test, not just this pass of the loop. The valid value
        // therefore has to come first: it expects no warning, which also holds when a GPU draws
        // and neither line is printed.
        if (Count(outcome.Output, "SoftwareRasteriser: drawing with") == 0)
            GTEST_SKIP() << "not drawn by the software rasteriser";
        // The first count checks the announced number, the second that no other announcement with
        // a different number stands beside it.
        EXPECT_EQ(Count(outcome.Output, c.chosen), 1) << outcome.Output;
        EXPECT_EQ(Count(outcome.Output, "SoftwareRasteriser: drawing with"), 1) << outcome.Output;
    }
}

// A misspelt key and an unknown section are each said once; the log starts with the version
// and build that --version prints.
TEST_F(SettingsFileInput, UnknownNamesAreSaidAndTheVersionLeadsTheLog)
{
    std::ofstream(mFolder / "config" / "velocitra" / "velocitra.ini")
        << "[display]\nRefrshRate = 30\n[bogus]\nx = 1\n";
    const Outcome version = RunGame("--version", "");
    ASSERT_EQ(version.ExitCode, 0) << version.Output;
    const Outcome outcome = RunGame("--headless --frames 2 --data-dir " + (mFolder / "data").string(),
                                    "XDG_CONFIG_HOME=" + (mFolder / "config").string());
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output;
    // When the output has no line break, find gives npos and substr takes the whole text.
    const std::string firstLine = outcome.Output.substr(0, outcome.Output.find('\n'));
    // Looks for the version text inside the first log line rather than comparing the two, so the
    // log may put other text around it.
    EXPECT_NE(firstLine.find(version.Output.substr(0, version.Output.find('\n'))), std::string::npos)
        << outcome.Output;
    EXPECT_EQ(
        Count(outcome.Output, "unknown key 'RefrshRate' in [display] (nearest known: [display] RefreshRate)"),
        1)
        << outcome.Output;
    EXPECT_EQ(Count(outcome.Output, "unknown section [bogus]"), 1) << outcome.Output;
}

// The whole output must equal the text built in this process. As standard error is folded in, a
// stray warning would fail the comparison too.
TEST_F(SettingsFileInput, PrintSettingsIsTheTablesExample)
{
    const Outcome outcome = RunGame("--print-settings", "XDG_CONFIG_HOME=" + (mFolder / "config").string());
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Output, vel::SettingsFile::ExampleText());
}

// The room server: --help on standard output, and a bad command line names what was wrong on
// standard error with exit code 2.
TEST(RoomServerCommandLine, HelpAndBadOptions)
{
    // An empty printed or said means that the stream must stay completely empty.
    struct Case
    {
        const char* arguments;
        int exitCode;
        const char* printed;
        const char* said;
    };
    // A word without dashes is reported as an unknown option as well, and 70000 lies above 65535,
    // the highest port number.
    const Case cases[] = {{"--help", 0, "usage: velocitra-rooms", ""},
                          {"--bogus 1", 2, "", "velocitra-rooms: unknown option '--bogus'"},
                          {"stray", 2, "", "velocitra-rooms: unknown option 'stray'"},
                          {"--port", 2, "", "velocitra-rooms: --port needs a value"},
                          {"--port 70000", 2, "", "velocitra-rooms: bad value for --port: '70000'"}};
    // The process id keeps test processes running at the same time from sharing the file. Each
    // command's redirection empties it again for the next case.
    const std::string errors = (std::filesystem::temp_directory_path() /
                                ("velocitra-rooms-cli-" + std::to_string(::getpid()) + ".txt"))
                                   .string();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const std::string command = "timeout 20 " + std::string(VELOCITRA_BINARY_DIR) +
                                    "/apps/velocitra-rooms " + c.arguments + " 2>" + errors;
        std::string printed;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
            printed += buffer.data();
        const int status = pclose(pipe);
        // Read only after pclose, when the server has ended and its messages are complete.
        std::ifstream file(errors);
        const std::string said((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.exitCode) << printed << said;
        // An empty expectation is compared directly, because Count matches an empty part at every
        // position.
        if (*c.printed)
            EXPECT_EQ(Count(printed, c.printed), 1) << printed;
        else
            EXPECT_EQ(printed, "");
        if (*c.said)
            EXPECT_EQ(Count(said, c.said), 1) << said;
        else
            EXPECT_EQ(said, "");
    }
    std::filesystem::remove(errors);
}

// Two runs on one data folder: the second is told in one line and runs on, saving nothing.
TEST_F(SettingsFileInput, SecondRunOnTheSameFolderSavesNothing)
{
    // The lock has to belong to another process to stand for a second run, so the test depends on
    // the flock tool.
    if (::access("/usr/bin/flock", X_OK) != 0)
        GTEST_SKIP() << "no flock tool to hold the folder from another process";
    const std::filesystem::path data = mFolder / "data";
    std::filesystem::create_directories(data);
    const std::filesystem::path lock = data / "velocitra.lock";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // A group of its own, so the holder and its sleep go together, and no output of ours.
        ::setpgid(0, 0);
        // The child inherits the test program's output, and anything written there would mix with
        // the test report.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        // Returns only if the tool could not be started. The child then leaves through _exit,
        // which skips the exit handlers and buffered output copied from the parent.
        execl("/usr/bin/flock", "flock", lock.c_str(), "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Until the other process holds the lock, this one could still take it.
    bool held = false;
    // Tries up to 500 times with 10 ms between tries, so it gives up after about five seconds.
    for (int i = 0; i < 500 && !held; ++i)
    {
        // Opened without creating the file: until the tool has made it, the open fails and counts
        // as not held. If this probe gets the lock itself, closing the descriptor gives it back to
        // the waiting tool.
        const int fd = ::open(lock.c_str(), O_RDONLY);
        held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0)
            ::close(fd);
        if (!held)
            ::usleep(10000);
    }
    // Nothing between here and the kills may leave the test early, or the holder would keep the
    // folder locked for up to 60 seconds.
    const Outcome second =
        RunGame("--headless --frames 5 --data-dir " + data.string(), "SDL_AUDIODRIVER=dummy");
    ::kill(-child, SIGKILL);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Checked only now, after the child has been killed and reaped, because a failed ASSERT
    // returns at once.
    ASSERT_TRUE(held);
    EXPECT_EQ(second.ExitCode, 0) << second.Output;
    EXPECT_EQ(Count(second.Output, "is in use by another run of the game"), 1) << second.Output;
    EXPECT_EQ(Count(second.Output, "saves nothing"), 1) << second.Output;
    // The run used this folder without getting the lock, so the preferences file must not even
    // have been created.
    EXPECT_FALSE(std::filesystem::exists(data / "preferences.db"));
}

} // namespace
