/*
 * Checks how the settings text is read and how mistakes in it are reported. SetText replaces the
 * current settings and warns about unknown names, while the typed readers answer from that text or
 * else from the default in the table. The same table has to agree with the commented example that
 * ExampleText produces. The current text is shared by the process, so tests that set it put the
 * empty text back.
 */
#include "game/data/SettingsFile.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vel
{
namespace
{

struct NamesCase
{
    const char* name;
    // The settings text as a user would write it; the line numbers in the warnings count from 1.
    std::string text;
    // Each said exactly once; nothing else is said.
    std::vector<std::string> warnings;
};

class SettingsNames : public ::testing::TestWithParam<NamesCase>
{
protected:
    // Runs after a failed case too, so the text of one case cannot reach the next test.
    void TearDown() override { SettingsFile::SetText(""); }
};

TEST_P(SettingsNames, UnknownOnesAreSaidOnceWithTheNearestKnown)
{
    const NamesCase& c = GetParam();
    // Has to exist before SetText, which is where the warnings are logged.
    test::LogCapture log;
    SettingsFile::SetText(c.text);
    // Counting the common prefix catches surplus warnings, which the search for the expected ones
    // below would miss.
    EXPECT_EQ(log.Count("SettingsFile:"), static_cast<int>(c.warnings.size()));
    for (const std::string& warning : c.warnings)
        EXPECT_EQ(log.Count(warning), 1) << warning;
}

// The nearest name may lie in another section, as for RenderScale, which belongs to [display].
// Section and key names match in any case, so the last case expects no warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsNames,
    ::testing::Values(
        NamesCase{"MisspeltKey",
                  "[display]\nRefrshRate = 30\n",
                  {"line 2: unknown key 'RefrshRate' in [display] (nearest known: [display] RefreshRate); "
                   "ignored"}},
        NamesCase{"KeyOfAnotherSection",
                  "[online]\nRenderScale = 1\n",
                  {"unknown key 'RenderScale' in [online] (nearest known: [display] RenderScale)"}},
        // A section is said once, not each of its keys.
        NamesCase{"UnknownSection",
                  "[dispaly]\nRefreshRate = 30\nRenderScale = 1\n[bogus]\n",
                  {"line 1: unknown section [dispaly] (nearest known: [display]); ignored",
                   "line 4: unknown section [bogus]"}},
        NamesCase{"KeyOutsideAnySection", "server = a:1\n", {"key 'server' is outside any section"}},
        NamesCase{"KnownNamesInAnyCase",
                  "[Display]\nrefreshrate = 30\n[ads.admob]\nFILL_RATE = 1\n[links]\nServerTimeLink = x\n",
                  {}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// The commented example holds every row once: uncommented, it gives each key its default and
// nothing unknown. A built-in default is left empty, so uncommenting it changes nothing.
TEST(SettingsTable, ExampleHoldsEveryKeyAtItsDefault)
{
    std::string uncommented;
    const std::string example = SettingsFile::ExampleText();
    for (size_t start = 0; start < example.size();)
    {
        // For a last line without a newline this is npos; substr then takes the rest, and start
        // moves to the end of the text to finish the loop.
        const size_t end = example.find('\n', start);
        std::string line = example.substr(start, end - start);
        start = end == std::string::npos ? example.size() : end + 1;
        // Only commented lines of the form "# key = value" lose their first two characters. A line
        // with a parenthesis is left as a comment.
        if (line.starts_with("# ") && line.find(" = ") != std::string::npos &&
            line.find('(') == std::string::npos)
            line = line.substr(2);
        uncommented += line + "\n";
    }
    test::LogCapture log;
    // A separate IniFile is parsed here, so the shared settings stay untouched.
    IniFile file;
    EXPECT_TRUE(file.Parse(uncommented));
    EXPECT_EQ(SettingsFile::WarnUnknown(file, "example"), 0);
    EXPECT_EQ(file.Duplicates(), 0);
    std::set<std::string> names;
    for (const SettingsFile::Setting& row : SettingsFile::Table())
    {
        SCOPED_TRACE(std::string(row.Section) + " " + std::string(row.Key));
        EXPECT_FALSE(row.Description.empty());
        EXPECT_FALSE(row.Range.empty());
        // The newline between section and key keeps pairs such as "a" + "bc" and "ab" + "c" apart;
        // a repeated row fails the insert.
        EXPECT_TRUE(names.insert(std::string(row.Section) + "\n" + std::string(row.Key)).second);
        ASSERT_TRUE(file.Has(row.Section, row.Key));
        // A default that starts with a parenthesis describes a built-in value and is no literal,
        // so the example has to leave that key empty.
        EXPECT_EQ(file.GetString(row.Section, row.Key), row.Default.starts_with('(') ? "" : row.Default);
    }
    // The loop proves that each row is in the example; equal counts prove that the example holds
    // nothing more.
    EXPECT_EQ(file.Count(), SettingsFile::Table().size());
    EXPECT_EQ(log.Count("SettingsFile:"), 0);
}

// The readers take no default from the caller, so with an empty text the answers come from the
// table. With a text set, its values win, and "no" reads as false.
TEST(SettingsTable, ReadersFallBackToTheTablesDefault)
{
    SettingsFile::SetText("");
    EXPECT_EQ(SettingsFile::GetInt("display", "RefreshRate"), 0);
    EXPECT_EQ(SettingsFile::GetString("online", "server"), "127.0.0.1:7777");
    EXPECT_TRUE(SettingsFile::GetBool("services", "enabled"));
    EXPECT_FLOAT_EQ(SettingsFile::GetFloat("ads.admob", "fill_rate"), 0.8f);
    EXPECT_EQ(SettingsFile::GetString("store", "password"), "");
    SettingsFile::SetText(
        "[online]\nserver = rooms.test:7000\n[services]\nenabled = no\n[display]\nRenderScale = 0.5\n");
    EXPECT_EQ(SettingsFile::GetString("online", "server"), "rooms.test:7000");
    EXPECT_FALSE(SettingsFile::GetBool("services", "enabled"));
    EXPECT_FLOAT_EQ(SettingsFile::GetFloat("display", "RenderScale"), 0.5f);
    // This test has no fixture to clean up, so it resets the shared text itself.
    SettingsFile::SetText("");
}

} // namespace
} // namespace vel
