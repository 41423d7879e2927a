#include "engine/ui/UIText.h"
#include "engine/ui/UIFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vel
{

namespace
{

UIFontPage& Page()
{
    static const UIFontPage& sPage = UIFont::Default()->Page(20);
    return const_cast<UIFontPage&>(sPage);
}

std::vector<UIMarkupRun> Plain(const std::string& aText)
{
    return {UIMarkupRun{aText, false, 0xffffff}};
}

} // namespace

TEST(UIFont, DefaultFaceCoversTheGameLanguages)
{
    auto font = UIFont::Default();
    ASSERT_NE(font, nullptr);
    // English, Turkish, German, French, Spanish, Portuguese, Russian letters.
    for (uint32_t code : UIText::Decode("AzİıŞşĞğÇçÖöÜüßÉéèêÀàÑñ¿¡ÃãÕõЖжЯяЁё"))
    {
        EXPECT_TRUE(font->HasGlyph(code)) << code;
        EXPECT_NE(Page().Find(code), nullptr) << code;
    }
}

TEST(UIFont, MissingFileGivesNull)
{
    EXPECT_EQ(UIFont::Load("/nonexistent/font.ttf"), nullptr);
}

TEST(UIText, DecodeTable)
{
    struct Case
    {
        std::string mText;
        std::vector<uint32_t> mCodes;
    };
    const Case cases[] = {{"Ab", {'A', 'b'}}, {"ı", {0x131}},     {"Я€", {0x42f, 0x20ac}},
                          {"\xff", {0xfffd}}, {"\xd0", {0xfffd}}, {"a\xc3(", {'a', 0xfffd, '('}}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(UIText::Decode(c.mText), c.mCodes);
        if (std::find(c.mCodes.begin(), c.mCodes.end(), 0xfffdu) == c.mCodes.end())
        {
            std::string back;
            for (uint32_t code : c.mCodes)
                UIText::AppendUtf8(back, code);
            EXPECT_EQ(back, c.mText);
        }
    }
}

TEST(UIText, WrapsAtSpacesAndBreaksLongWords)
{
    UITextSettings settings;
    const float wordWidth = UIText::Layout(Page(), Plain("word"), settings).mWidth;
    settings.mMaxWidth = wordWidth * 2.5f;
    EXPECT_EQ(UIText::Layout(Page(), Plain("word word word word"), settings).mLines, 2);
    EXPECT_EQ(UIText::Layout(Page(), Plain("a\nb\n\nc"), settings).mLines, 4);
    settings.mMaxWidth = wordWidth * 0.6f;
    const UITextLayout broken = UIText::Layout(Page(), Plain("word"), settings);
    EXPECT_GE(broken.mLines, 2);
    EXPECT_LE(broken.mWidth, settings.mMaxWidth);
}

TEST(UIText, AlignmentPlacesShortLines)
{
    UITextSettings settings;
    for (auto [alignment, side] :
         {std::pair{EUITextAlignment::eLeft, -1}, std::pair{EUITextAlignment::eCenter, 0},
          std::pair{EUITextAlignment::eRight, 1}})
    {
        settings.mAlignment = alignment;
        const UITextLayout layout = UIText::Layout(Page(), Plain("WWWWWWWW\nii"), settings);
        ASSERT_EQ(layout.mLines, 2);
        const UITextGlyph& last = layout.mGlyphs.back();
        const float middle = (layout.mGlyphs[8].mX0 + last.mX1) * 0.5f;
        if (side < 0)
            EXPECT_LT(middle, layout.mWidth * 0.25f);
        else if (side == 0)
            EXPECT_NEAR(middle, layout.mWidth * 0.5f, 3.0f);
        else
            EXPECT_GT(middle, layout.mWidth * 0.75f);
    }
}

TEST(UIText, TypewriterRevealsCharactersInOrder)
{
    UITextSettings settings;
    settings.mVisibleCharacters = 3;
    const UITextLayout layout = UIText::Layout(Page(), Plain("ab cd"), settings);
    EXPECT_EQ(layout.mCharacters, 5);
    EXPECT_EQ(layout.mGlyphs.size(), 2u); // "a", "b" and the space
}

TEST(UIText, GlyphsSitOnWholePixelsAndKeepRunColours)
{
    const auto runs = UIMarkup::Parse("A[ff0000]B[-]");
    const UITextLayout layout = UIText::Layout(Page(), runs, UITextSettings{});
    ASSERT_EQ(layout.mGlyphs.size(), 2u);
    EXPECT_FALSE(layout.mGlyphs[0].mColored);
    EXPECT_TRUE(layout.mGlyphs[1].mColored);
    EXPECT_EQ(layout.mGlyphs[1].mRgb, 0xff0000u);
    for (const UITextGlyph& glyph : layout.mGlyphs)
    {
        EXPECT_EQ(glyph.mX0, std::floor(glyph.mX0));
        EXPECT_EQ(glyph.mY0, std::floor(glyph.mY0));
    }
}

} // namespace vel
