/*
 * Checks that the texts of the race screen are filled in for each language and that the lookup
 * follows the current language provider.
 */
#include <gtest/gtest.h>

#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/RaceScreenTexts.h"

namespace vel
{
namespace
{

TEST(RaceScreenTexts, EveryTextHasEveryLanguageAndFollowsTheLanguage)
{
    for (const LocalizedRow* row : {&RaceScreenTexts::PAUSED, &RaceScreenTexts::CONTINUE, &RaceScreenTexts::RESTART,
                                    &RaceScreenTexts::MENU, &RaceScreenTexts::ABANDON, &RaceScreenTexts::FREE_NITRO})
        for (std::string_view text : *row)
            EXPECT_FALSE(text.empty()) << (*row)[0];

    int language = 1;
    // The provider refers to the local variable, so the former one must be put back before this
    // function ends.
    auto previous = LocalizedStringBuilder::SetLanguageProvider([&language] { return language; });
    EXPECT_EQ(RaceScreenTexts::Text(RaceScreenTexts::RESTART), "YENİDEN BAŞLAT");
    language = 7;
    EXPECT_EQ(RaceScreenTexts::Text(RaceScreenTexts::MENU), "МЕНЮ");
    // An index far outside the languages falls back to the English text.
    language = 42;
    EXPECT_EQ(RaceScreenTexts::Text(RaceScreenTexts::PAUSED), "PAUSED");
    LocalizedStringBuilder::SetLanguageProvider(std::move(previous));
}

} // namespace
} // namespace vel
