/*
 * Checks how ini text turns into typed values and what is logged on the way. The fixture parses
 * one shared sample in SetUp, so its tests can look at the values, at the result of the parse and
 * at the lines logged during it. Getters return the caller's default when a key is missing or its
 * value does not fit the type. The last test loads a real file from a temporary folder instead.
 */
#include "engine/platform/IniFile.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vel
{
namespace
{
constexpr const char* TEXT = "\xEF\xBB\xBF"
                             "top = before any section\n"
                             "# a comment\n"
                             "; another comment\n"
                             "\n"
                             "[Remote]\r\n"
                             "  url = https://example.test/config?a=1#frag  \r\n"
                             "period=60\n"
                             "scale = 1.25\n"
                             "european = 1,25\n"
                             "rate us = yes\n"
                             "quoted = \"  spaced  \"\n"
                             "empty =\n"
                             "this line has no equals sign\n"
                             "= no key\n"
                             "[Cars]\n"
                             "car0 = on\n"
                             "car1 = off\n"
                             "car2 = maybe\n"
                             "count = 3\n"
                             "count = 4\n"
                             "[broken\n"
                             "[ Server Time ]\n"
                             "url = https://time.example.test\n";

class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override { mClean = mIni.Parse(TEXT); }

    // Alive before SetUp runs, so the lines logged by Parse are counted as well.
    test::LogCapture mLog;
    IniFile mIni;
    bool mClean = true;
};

TEST_F(IniFileTest, ReadsValuesBySectionAndKey)
{
    struct Case
    {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Section and key match regardless of case, and '=' or '#' inside a value belongs to it.
    // Quotes are dropped but the spaces between them stay. An empty value gives "" and not the
    // fallback, while 'url' under Cars falls back because other sections are not searched.
    const Case cases[] = {
        {"", "top", "before any section"},
        {"Remote", "url", "https://example.test/config?a=1#frag"},
        {"remote", "URL", "https://example.test/config?a=1#frag"},
        {"Remote", "period", "60"},
        {"Remote", "rate us", "yes"},
        {"Remote", "quoted", "  spaced  "},
        {"Remote", "empty", ""},
        {"Cars", "count", "4"},
        {"Server Time", "url", "https://time.example.test"},
        {"Cars", "url", "fallback"},
        {"Nowhere", "top", "fallback"},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(mIni.GetString(entry.section, entry.key, "fallback"), entry.expected)
            << "[" << entry.section << "] " << entry.key;
}

TEST_F(IniFileTest, TypedGettersFallBackToTheirDefault)
{
    EXPECT_EQ(mIni.GetInt("Remote", "period", -1), 60);
    // The whole value has to be an integer: 1.25 is refused, not cut down to 1.
    EXPECT_EQ(mIni.GetInt("Remote", "scale", -1), -1);
    EXPECT_EQ(mIni.GetInt("Remote", "missing", -1), -1);
    EXPECT_FLOAT_EQ(mIni.GetFloat("Remote", "scale", 0.0f), 1.25f);
    EXPECT_FLOAT_EQ(mIni.GetFloat("Remote", "european", 9.0f), 9.0f); // invariant: no decimal comma
    EXPECT_TRUE(mIni.GetBool("Remote", "rate us", false));
    EXPECT_TRUE(mIni.GetBool("Cars", "car0", false));
    EXPECT_FALSE(mIni.GetBool("Cars", "car1", true));
    EXPECT_TRUE(mIni.GetBool("Cars", "car2", true));
    EXPECT_FALSE(mIni.GetBool("Cars", "car2", false));
    // One line for each of the two reads of 'maybe' above.
    EXPECT_EQ(mLog.CountContaining("IniFile: [Cars] car2"), 2u);
}

TEST_F(IniFileTest, MalformedLinesAreLoggedOnceByNumberAndSkipped)
{
    EXPECT_FALSE(mClean);
    EXPECT_EQ(mLog.CountContaining("IniFile:"), 4u); // three bad lines and one key given twice
    for (const char* line : {"line 13 skipped", "line 14 skipped", "line 21 skipped"})
        EXPECT_EQ(mLog.CountContaining(line), 1u) << line;
    // A bad line may hold a secret: its text never reaches the log.
    EXPECT_EQ(mLog.CountContaining("no equals sign"), 0u);
    EXPECT_EQ(mLog.CountContaining("line 20: key 'count' of [Cars] is given again (first at line 19)"), 1u);
    EXPECT_EQ(mIni.GetInt("Cars", "count"), 4);
    EXPECT_EQ(mIni.Duplicates(), 1);
    EXPECT_TRUE(mIni.Has("Cars", "car0")); // parsing went on
}

TEST(IniFile, LoadsAFileAndReportsAMissingOne)
{
    test::TempFolder folder;
    test::LogCapture log;
    // The unnamed stream is destroyed at the semicolon, which flushes and closes the file before
    // Load reads it.
    std::ofstream(folder / "velocitra.ini") << "[Game]\nlevel = 3\n";
    IniFile ini;
    EXPECT_TRUE(ini.Load(folder / "velocitra.ini"));
    EXPECT_EQ(ini.GetInt("Game", "level"), 3);
    EXPECT_FALSE(ini.Load(folder / "absent.ini"));
    // A failed load keeps nothing of the file loaded before it.
    EXPECT_EQ(ini.Count(), 0u);
    EXPECT_EQ(log.CountContaining("IniFile: " + (folder / "absent.ini").string() + " does not exist"), 1u);
}

} // namespace
} // namespace vel
