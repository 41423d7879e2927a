#include "engine/ui/UIMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel
{

namespace
{

// Runs written compactly: text, or "#rrggbb:text" for a coloured run.
std::vector<std::string> Describe(const std::vector<UIMarkupRun>& aRuns)
{
    std::vector<std::string> out;
    for (const UIMarkupRun& run : aRuns)
    {
        if (!run.mColored)
        {
            out.push_back(run.mText);
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof(hex), "%06x", run.mRgb);
        out.push_back("#" + std::string(hex) + ":" + run.mText);
    }
    return out;
}

struct MarkupCase
{
    const char* mText;
    std::vector<std::string> mRuns;
};

} // namespace

TEST(UIMarkup, ParseTable)
{
    const MarkupCase cases[] = {
        {"plain", {"plain"}},
        {"", {}},
        {"[ff0000]red[-] plain", {"#ff0000:red", " plain"}},
        {"a[00ff00]b[0000ff]c[-]d[-]e", {"a", "#00ff00:b", "#0000ff:c", "#00ff00:d", "e"}},
        {"[FF8800]upper", {"#ff8800:upper"}},
        {"[-]extra close", {"extra close"}},
        {"unclosed [ff0000]tail", {"unclosed ", "#ff0000:tail"}},
        {"[b]bold[/b]", {"[b]bold[/b]"}},
        {"[gg0000]x", {"[gg0000]x"}},
        {"[ff00]short", {"[ff00]short"}},
        {"[[ff0000]literal", {"[ff0000]literal"}},
        {"a [[ b", {"a [ b"}},
        {"[ff0000][[-]", {"#ff0000:[-]"}},
        {"[", {"["}},
        {"Işık [ffcc00]Ölçü[-] Привет", {"Işık ", "#ffcc00:Ölçü", " Привет"}},
    };
    for (const MarkupCase& c : cases)
    {
        SCOPED_TRACE(c.mText);
        EXPECT_EQ(Describe(UIMarkup::Parse(c.mText)), c.mRuns);
    }
}

TEST(UIMarkup, EscapedPlayerTextCannotInjectMarkup)
{
    for (const char* typed : {"[ff0000]evil[-]", "[[", "[-][-]", "a[b]c", "[00ff00"})
    {
        SCOPED_TRACE(typed);
        const std::string shown = "[ffffff]" + UIMarkup::Escape(typed) + "[-]";
        const auto runs = UIMarkup::Parse(shown);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].mText, typed);
        EXPECT_EQ(runs[0].mRgb, 0xffffffu);
    }
}

TEST(UIMarkup, StripKeepsVisibleText)
{
    EXPECT_EQ(UIMarkup::Strip("[ff0000]A[-]B[[C"), "AB[C");
}

} // namespace vel
