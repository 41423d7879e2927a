/*
 * Turns runs of marked-up UTF-8 into glyph quads placed in lines, measured with the metrics of one
 * font page. Layout decodes the runs into one flat character list, splits that list into index
 * ranges, one per line, then trims and measures each line before placing its glyphs. Measuring and
 * placing both fall back to '?' for a code the page lacks, so widths and pen positions agree. The
 * working lists belong to the thread and are overwritten by the next layout on it.
 */
#include "engine/ui/UIText.h"

#include "engine/core/Headroom.h"

#include <cmath>

namespace vel
{

namespace
{

// A decoded character keeps the colour of its run, so a line can cross run boundaries.
struct Char
{
    uint32_t mCode;
    bool mColored;
    uint32_t mRgb;
};

// A range of indices into the character list. Until the trimming pass in Layout, mEnd may still
// take in trailing spaces and mWidth is not final.
struct Line
{
    size_t mBegin;
    size_t mEnd; // exclusive, trailing spaces excluded
    float mWidth;
};

float Advance(const UIFontPage& aPage, uint32_t aCode, float aSpacing)
{
    // With neither the glyph nor '?' in the page, the character still advances by the spacing, as
    // it does when placed.
    const UIGlyph* glyph = aPage.Find(aCode);
    if (!glyph)
        glyph = aPage.Find('?');
    return (glyph ? glyph->mAdvance : 0.0f) + aSpacing;
}

// Decodes UTF-8, handing each code point to aEmit; invalid bytes become U+FFFD.
template <class F> void DecodeEach(std::string_view aText, F&& aEmit)
{
    size_t i = 0;
    while (i < aText.size())
    {
        const auto b = static_cast<unsigned char>(aText[i]);
        int extra = 0;
        uint32_t code = 0;
        // The lead byte gives the number of continuation bytes and the top bits of the code: 0xC3
        // gives extra 1 and code 3, and a following 0xA9 makes (3 << 6) | 0x29 = 0xE9.
        if (b < 0x80)
            code = b;
        else if ((b & 0xe0) == 0xc0)
            extra = 1, code = b & 0x1f;
        else if ((b & 0xf0) == 0xe0)
            extra = 2, code = b & 0x0f;
        else if ((b & 0xf8) == 0xf0)
            extra = 3, code = b & 0x07;
        else
        {
            aEmit(0xfffd);
            ++i;
            continue;
        }
        // A sequence that would run past the end yields one U+FFFD and stops the decoding, which
        // keeps the reads below in bounds.
        if (i + static_cast<size_t>(extra) >= aText.size())
        {
            aEmit(0xfffd);
            break;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k)
        {
            const auto c = static_cast<unsigned char>(aText[i + static_cast<size_t>(k)]);
            if ((c & 0xc0) != 0x80)
            {
                valid = false;
                break;
            }
            code = (code << 6) | (c & 0x3f);
        }
        if (!valid)
        {
            aEmit(0xfffd);
            // Only the lead byte is skipped, so the byte that broke the sequence is tried again as
            // a lead byte.
            ++i;
            continue;
        }
        aEmit(code);
        i += static_cast<size_t>(extra) + 1;
    }
}

} // namespace

std::vector<uint32_t> UIText::Decode(std::string_view aText)
{
    std::vector<uint32_t> out;
    // A byte yields at most one code point, so the byte count is enough room.
    out.reserve(aText.size());
    DecodeEach(aText, [&out](uint32_t aCode) { out.push_back(aCode); });
    return out;
}

// The size of the code picks one to four bytes, six bits in each continuation byte: 0x20AC becomes
// E2 82 AC.
void UIText::AppendUtf8(std::string& aOut, uint32_t aCode)
{
    if (aCode < 0x80)
        aOut += static_cast<char>(aCode);
    else if (aCode < 0x800)
    {
        aOut += static_cast<char>(0xc0 | (aCode >> 6));
        aOut += static_cast<char>(0x80 | (aCode & 0x3f));
    }
    else if (aCode < 0x10000)
    {
        aOut += static_cast<char>(0xe0 | (aCode >> 12));
        aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3f));
        aOut += static_cast<char>(0x80 | (aCode & 0x3f));
    }
    else
    {
        aOut += static_cast<char>(0xf0 | (aCode >> 18));
        aOut += static_cast<char>(0x80 | ((aCode >> 12) & 0x3f));
        aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3f));
        aOut += static_cast<char>(0x80 | (aCode & 0x3f));
    }
}

UITextLayout UIText::Layout(const UIFontPage& aPage, const std::vector<UIMarkupRun>& aRuns,
                            const UITextSettings& aSettings)
{
    UITextLayout layout;
    Layout(aPage, aRuns, aSettings, layout);
    return layout;
}

void UIText::Layout(const UIFontPage& aPage, const std::vector<UIMarkupRun>& aRuns,
                    const UITextSettings& aSettings, UITextLayout& aOut)
{
    // Working lists shared by every layout on the thread, kept from call to call.
    thread_local std::vector<Char> tChars;
    thread_local std::vector<Line> tLines;
    std::vector<Char>& chars = tChars;
    ClearKeepingHeadroom(chars, 256);
    for (const UIMarkupRun& run : aRuns)
    {
        DecodeEach(run.mText,
                   [&](uint32_t aCode)
                   {
                       // Dropping '\r' makes "\r\n" end one line, like "\n".
                       if (aCode != '\r')
                           chars.push_back({aCode, run.mColored, run.mRgb});
                   });
    }

    // Break into lines.
    std::vector<Line>& lines = tLines;
    ClearKeepingHeadroom(lines, 16);
    const bool wrap = aSettings.mMaxWidth > 0;
    size_t lineBegin = 0;
    float width = 0;
    size_t lastSpace = SIZE_MAX;
    bool brokeWord = false;
    for (size_t i = 0; i <= chars.size(); ++i)
    {
        // The end of the list acts as a newline, so empty text still gives one empty line. The
        // size test must come first, as there is no chars[i] at the end.
        if (i == chars.size() || chars[i].mCode == '\n')
        {
            lines.push_back({lineBegin, i, width});
            lineBegin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float advance = Advance(aPage, chars[i].mCode, aSettings.mSpacingX);
        if (chars[i].mCode == ' ')
            lastSpace = i;
        // A space may overhang the limit, since trimming removes it later. Requiring i > lineBegin
        // leaves at least one character on a line, even one wider than the limit.
        if (wrap && width + advance > aSettings.mMaxWidth && i > lineBegin && chars[i].mCode != ' ')
        {
            // With a limit of 50 and 10 per character, "abc defg" overflows at 'e' (60): the line
            // ends at the space, index 3, the next starts at 'd', and its width restarts at 20.
            if (lastSpace != SIZE_MAX && lastSpace > lineBegin)
            {
                lines.push_back({lineBegin, lastSpace, 0});
                lineBegin = lastSpace + 1;
            }
            else
            {
                lines.push_back({lineBegin, i, 0});
                lineBegin = i;
                brokeWord = true;
            }
            lastSpace = SIZE_MAX;
            width = 0;
            for (size_t k = lineBegin; k <= i; ++k)
                width += Advance(aPage, chars[k].mCode, aSettings.mSpacingX);
            continue;
        }
        width += advance;
    }

    UITextLayout& layout = aOut;
    layout.mGlyphs.clear();
    // A power of two at least as large as the text, so that a text growing by a character
    // now and then rarely needs more room.
    std::size_t room = 16;
    while (room < chars.size())
        room *= 2;
    // A character places at most one glyph, so the pushes below never reallocate.
    if (layout.mGlyphs.capacity() < room)
        layout.mGlyphs.reserve(room);
    layout.mWidth = 0;
    layout.mHeight = 0;
    layout.mLines = 0;
    layout.mTruncated = false;
    layout.mBrokeWord = brokeWord;
    layout.mCharacters = 0;
    // Dropping lines before measuring makes the width, height and character count cover only the
    // lines kept.
    if (aSettings.mMaxLines > 0 && static_cast<int>(lines.size()) > aSettings.mMaxLines)
    {
        lines.resize(static_cast<size_t>(aSettings.mMaxLines));
        layout.mTruncated = true;
    }
    for (Line& line : lines)
    {
        while (line.mEnd > line.mBegin && chars[line.mEnd - 1].mCode == ' ')
            --line.mEnd;
        line.mWidth = 0;
        for (size_t k = line.mBegin; k < line.mEnd; ++k)
            line.mWidth += Advance(aPage, chars[k].mCode, aSettings.mSpacingX);
        // Spacing belongs between glyphs, so the one after the last glyph is taken off.
        if (line.mEnd > line.mBegin)
            line.mWidth -= aSettings.mSpacingX;
        layout.mWidth = std::max(layout.mWidth, line.mWidth);
    }
    layout.mLines = static_cast<int>(lines.size());
    const float lineStep = std::round(aPage.mLineHeight + aSettings.mSpacingY);
    // A line height of 20 with spacing 4 gives a step of 24, so two lines are 24 * 2 - 4 = 44
    // high.
    layout.mHeight = lines.empty() ? 0 : lineStep * static_cast<float>(lines.size()) - aSettings.mSpacingY;

    // Place glyphs on whole pixels so that they stay crisp.
    int shown = 0;
    const int visible = aSettings.mVisibleCharacters;
    const float ascent = std::round(aPage.mAscent);
    for (size_t l = 0; l < lines.size(); ++l)
    {
        const Line& line = lines[l];
        float x = 0;
        if (aSettings.mAlignment == EUITextAlignment::eCenter)
            x = std::round((layout.mWidth - line.mWidth) * 0.5f);
        else if (aSettings.mAlignment == EUITextAlignment::eRight)
            x = layout.mWidth - line.mWidth;
        const float baseline = ascent + lineStep * static_cast<float>(l);
        for (size_t k = line.mBegin; k < line.mEnd; ++k)
        {
            const Char& ch = chars[k];
            ++layout.mCharacters;
            const UIGlyph* glyph = aPage.Find(ch.mCode);
            if (!glyph)
                glyph = aPage.Find('?');
            // Hidden characters and spaces add no quad but still count and advance, so a
            // typewriter reveal never shifts the text.
            if (glyph && (visible < 0 || shown < visible) && ch.mCode != ' ' && glyph->mX1 > glyph->mX0)
            {
                // Only the drawn position is rounded. x keeps its fraction, so an advance of 7.4
                // puts the pen at 0, 7 and 15 and errors do not build up.
                const float px = std::round(x);
                layout.mGlyphs.push_back({px + glyph->mX0, baseline + glyph->mY0, px + glyph->mX1,
                                          baseline + glyph->mY1, glyph->mU0, glyph->mV0, glyph->mU1,
                                          glyph->mV1, ch.mColored, ch.mRgb});
            }
            ++shown;
            x += glyph ? glyph->mAdvance + aSettings.mSpacingX : aSettings.mSpacingX;
        }
    }
}

} // namespace vel
