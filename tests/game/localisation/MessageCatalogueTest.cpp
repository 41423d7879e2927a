/*
 * Checks the catalogue that maps a message and a language index to a text, and a message to a key.
 * Each test walks the messages by number, and most compare a property of the texts with a short
 * list of keys. Those comparisons work both ways, so a new exception and a listed one that no
 * longer holds both fail. Adding or rewording a message can therefore require an edit to these
 * lists.
 */
#include "game/localisation/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace vel
{
namespace
{

// Turns a loop index into a message. The loops rely on the values running from 0 to COUNT - 1
// without gaps.
EMessage At(int aIndex)
{
    return static_cast<EMessage>(aIndex);
}

TEST(MessageCatalogue, EveryMessageHasAKeyAndATextInEveryLanguage)
{
    EXPECT_EQ(MessageCatalogue::COUNT, 79);
    std::set<std::string_view> keys;
    for (int i = 0; i < MessageCatalogue::COUNT; ++i)
    {
        // Inserting reports false for a key that is already in the set, so this line fails on
        // duplicates.
        EXPECT_TRUE(keys.insert(MessageCatalogue::Key(At(i))).second) << MessageCatalogue::Key(At(i));
        for (int language = 0; language < LANGUAGE_COUNT; ++language)
            EXPECT_FALSE(MessageCatalogue::Text(At(i), language).empty())
                << MessageCatalogue::Key(At(i)) << " language " << language;
    }
}

// Only the cells the catalogue names coincide across languages (the Portuguese pair aside);
// this catches a translation that slipped into the wrong column.
TEST(MessageCatalogue, OnlyTheListedCellsCoincideAcrossLanguages)
{
    // Each entry is a key with a pair of languages, the smaller index first, because the loops
    // below form pairs only in that order. "Ok" is listed for each compared pair without Turkish.
    const std::set<std::pair<std::string_view, std::pair<int, int>>> allowed = {
        {"Crahsed", {0, 2}}, {"Reset", {0, 2}},  {"Level", {2, 3}},     {"Invitation", {0, 3}},
        {"No", {0, 4}},      {"Cancel", {4, 5}}, {"Calibrate", {4, 5}}, {"Cancelled", {4, 5}},
        {"Waiting", {4, 5}}, {"Ok", {0, 2}},     {"Ok", {0, 3}},        {"Ok", {0, 4}},
        {"Ok", {0, 5}},      {"Ok", {0, 7}},     {"Ok", {2, 3}},        {"Ok", {2, 4}},
        {"Ok", {2, 5}},      {"Ok", {2, 7}},     {"Ok", {3, 4}},        {"Ok", {3, 5}},
        {"Ok", {3, 7}},      {"Ok", {4, 5}},     {"Ok", {4, 7}},        {"Ok", {5, 7}},
    };
    for (int i = 0; i < MessageCatalogue::COUNT; ++i)
    {
        const std::string_view key = MessageCatalogue::Key(At(i));
        for (int a = 0; a < LANGUAGE_COUNT; ++a)
        {
            for (int b = a + 1; b < LANGUAGE_COUNT; ++b)
            {
                if (a == 6 || b == 6)
                    continue; // the second Portuguese column is checked against the first below
                const bool same = MessageCatalogue::Text(At(i), a) == MessageCatalogue::Text(At(i), b);
                // A listed pair must be equal and an unlisted one must differ. For example, "No"
                // has to match between 0 and 4 but not between 0 and 2.
                EXPECT_EQ(same, allowed.count({key, {a, b}}) == 1) << key << " languages " << a << ", " << b;
            }
        }
    }
}

TEST(MessageCatalogue, BothPortugueseColumnsAgreeButInThreeMessages)
{
    const std::set<std::string_view> differing = {"YourDailyBonisIsReady", "DontForgetFogetYourRewards",
                                                  "LeaveToAnotherGame"};
    for (int i = 0; i < MessageCatalogue::COUNT; ++i)
    {
        const std::string_view key = MessageCatalogue::Key(At(i));
        // Column 5 and column 6 must be equal except for the three keys above, which is why the
        // previous test can skip column 6.
        EXPECT_EQ(MessageCatalogue::Text(At(i), 5) != MessageCatalogue::Text(At(i), 6),
                  differing.count(key) == 1)
            << key;
    }
}

TEST(MessageCatalogue, OnlySevenMessagesBreakLines)
{
    const std::set<std::string_view> withBreaks = {
        "PerformanceRatingRequierd", "WaitingOpponent", "SearchingOpponent", "FailedTryAgain",
        "MissionCompleted",          "RaceWon",         "QuitPenalty"};
    for (int i = 0; i < MessageCatalogue::COUNT; ++i)
    {
        const std::string_view key = MessageCatalogue::Key(At(i));
        bool anyBreak = false;
        // One language with a line break is enough to put the message in the list; the others may
        // have none.
        for (int language = 0; language < LANGUAGE_COUNT; ++language)
            anyBreak =
                anyBreak || MessageCatalogue::Text(At(i), language).find('\n') != std::string_view::npos;
        EXPECT_EQ(anyBreak, withBreaks.count(key) == 1) << key;
    }
}

TEST(MessageCatalogue, SpanishOpensExclamationsAndQuestions)
{
    for (int i = 0; i < MessageCatalogue::COUNT; ++i)
    {
        const std::string_view spanish = MessageCatalogue::Text(At(i), 4);
        // Only the presence of the opening sign is tested, not its place, since it may stand in
        // the middle of a text.
        if (spanish.find('!') != std::string_view::npos)
        {
            EXPECT_NE(spanish.find("¡"), std::string_view::npos) << spanish;
        }
        if (spanish.find('?') != std::string_view::npos)
        {
            EXPECT_NE(spanish.find("¿"), std::string_view::npos) << spanish;
        }
    }
}

TEST(MessageCatalogue, ProductNameIsQuotedOutsideEnglish)
{
    const EMessage thanks = EMessage::eThankYouForPlayingVelocitra;
    EXPECT_EQ(MessageCatalogue::Text(thanks, 0).find('"'), std::string_view::npos);
    // Turkish puts the quoted name at the start, so it is checked apart from the other
    // translations, which end with it.
    EXPECT_EQ(MessageCatalogue::Text(thanks, 1).rfind("\"VELOCITRA\"", 0), 0u);
    for (int language = 2; language < LANGUAGE_COUNT; ++language)
    {
        const std::string_view text = MessageCatalogue::Text(thanks, language);
        EXPECT_TRUE(text.ends_with("\"VELOCITRA\"")) << text;
    }
}

} // namespace
} // namespace vel
