/*
 * Swaps in a sink that collects log lines and checks what reaches it: the level filter, the
 * quoting of outside text and the limit on line length. Sink and level belong to the whole
 * process, so a case that changes them puts the old ones back.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel
{

TEST(Log, SinkReceivesLinesAtOrAboveMinimumLevel)
{
    std::vector<std::string> lines;
    // The sink captures a local vector, so the old sink has to return before the case ends.
    Log::Sink old = Log::SetSink([&](ELogLevel, std::string_view aText) { lines.emplace_back(aText); });
    const ELogLevel oldLevel = Log::MinimumLevel();
    Log::SetMinimumLevel(ELogLevel::eInfo);
    Log::Debug("hidden");
    Log::Info("shown");
    Log::Error("also shown");
    Log::SetMinimumLevel(oldLevel);
    Log::SetSink(old);
    EXPECT_EQ(lines, (std::vector<std::string>{"shown", "also shown"}));
}

TEST(Log, OutsideTextIsQuotedEscapedAndCut)
{
    struct Case
    {
        std::string Text;
        std::string Quoted;
    };
    // Control characters and bytes that are not valid UTF-8 turn into visible escapes, and quotes
    // and backslashes gain a backslash. Text of 1000 bytes keeps its first 80, and the full size
    // follows the closing quote.
    const Case cases[] = {
        {"bmw_1", "\"bmw_1\""},
        {"\n[info] FORGED LINE", "\"\\n[info] FORGED LINE\""},
        {"a\rb\tc\x1b[31m", "\"a\\rb\\tc\\x1b[31m\""},
        {"\xff\xfe", "\"\\xff\\xfe\""},
        {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
        {"\xd0\x91\xd0\xbe\xd1\x80\xd0\xb8\xd1\x81",
         "\"\xd0\x91\xd0\xbe\xd1\x80\xd0\xb8\xd1\x81\""}, // UTF-8 stays
        {"\xc0\xaf", "\"\\xc0\\xaf\""},                   // an overlong slash
        {"\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},          // a surrogate
        {"\xe2\x80\xa8", "\"\\xe2\\x80\\xa8\""},          // a line separator
        {std::string(1000, 'x'), "\"" + std::string(80, 'x') + "...\" (1000 bytes)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Log::Quote(c.Text), c.Quoted) << c.Text;
    // Escape adds no quotes around the text.
    EXPECT_EQ(Log::Escape("ok\n", 10), "ok\\n");
}

TEST(Log, NoTextMakesALineOfItsOwnOrFloodsTheLog)
{
    std::vector<std::string> lines;
    Log::Sink old = Log::SetSink([&](ELogLevel, std::string_view aText) { lines.emplace_back(aText); });
    Log::Info("car \n[info] FORGED LINE \xff\xfe");
    Log::Warning(std::string(1'000'000, 'z'));
    Log::Info("plain and \xc3\xa9t\xc3\xa9");
    Log::SetSink(old);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "car \\n[info] FORGED LINE \\xff\\xfe");
    // The 32 bytes leave room for the size note added to a line that was cut.
    EXPECT_LE(lines[1].size(), Log::MAX_LINE_BYTES + 32);
    EXPECT_NE(lines[1].find("(1000000 bytes)"), std::string::npos);
    EXPECT_EQ(lines[2], "plain and \xc3\xa9t\xc3\xa9");
}

} // namespace vel
