/*
 * Checks two text helpers: one turns UTF-8 text into capitals by the rules of a language index,
 * the other doubles opening brackets so that text is not read as markup.
 */
#include "game/localisation/LocalisationText.h"

#include <gtest/gtest.h>

#include <string>

namespace vel
{
namespace
{

TEST(UpperCaseForLanguage, FollowsTheLanguage)
{
    struct Case
    {
        const char* mText;
        int mLanguage;
        const char* mUpper;
    };
    const Case cases[] = {
        {"istanbul", 1, "İSTANBUL"}, // Turkish dotted i
        {"ılık", 1, "ILIK"},         // Turkish dotless ı
        {"istanbul", 0, "ISTANBUL"}, // English i
        {"ılık", 0, "ILIK"},         // ı has I as its capital everywhere
        {"şoför ğ ç ö ü", 1, "ŞOFÖR Ğ Ç Ö Ü"},
        {"straße", 2, "STRAßE"}, // ß stays
        {"élève à côté", 3, "ÉLÈVE À CÔTÉ"},
        {"niño", 4, "NIÑO"},
        {"ação", 5, "AÇÃO"},
        {"привет, ёж", 7, "ПРИВЕТ, ЁЖ"},
        {"Mixed 123 [x]", 0, "MIXED 123 [X]"},
        {"łódź", 0, "ŁÓDŹ"},
        {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperCaseForLanguage(c.mText, c.mLanguage), c.mUpper) << c.mText;
}

TEST(UpperCaseForLanguage, ReplacesMalformedBytes)
{
    // The literal is joined from pieces because "\xFFb" would be read as one hex escape. The byte
    // FF cannot occur in UTF-8, so it becomes U+FFFD while its neighbours are still capitalised.
    const std::string broken = std::string("a") + '\xFF' + "b";
    EXPECT_EQ(UpperCaseForLanguage(broken, 0), "A\uFFFDB");
}

TEST(EscapeMarkup, DoublesEveryOpeningBracket)
{
    // Closing brackets stay single: "[-]" becomes "[[-]".
    EXPECT_EQ(EscapeMarkup("[ff0000]X[-]"), "[[ff0000]X[[-]");
    EXPECT_EQ(EscapeMarkup("plain"), "plain");
    EXPECT_EQ(EscapeMarkup("[["), "[[[[");
    EXPECT_EQ(EscapeMarkup(""), "");
}

} // namespace
} // namespace vel
