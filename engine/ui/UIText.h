#pragma once

#include "engine/ui/UIFont.h"
#include "engine/ui/UIMarkup.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vel
{

enum class EUITextAlignment
{
    eLeft,
    eCenter,
    eRight
};

// One placed glyph, in page pixels from the text block's top-left corner, y down.
struct UITextGlyph
{
    float mX0, mY0, mX1, mY1;
    float mU0, mV0, mU1, mV1;
    bool mColored;
    uint32_t mRgb;
};

struct UITextSettings
{
    float mMaxWidth = 0;         // page pixels; 0 or less: no wrapping
    int mMaxLines = 0;           // 0: no limit
    float mSpacingX = 0;         // extra advance per glyph
    float mSpacingY = 0;         // extra space between lines
    int mVisibleCharacters = -1; // typewriter reveal: glyphs shown, -1 all
    EUITextAlignment mAlignment = EUITextAlignment::eLeft;
};

struct UITextLayout
{
    std::vector<UITextGlyph> mGlyphs;
    float mWidth = 0;  // of the widest line
    float mHeight = 0; // of all lines
    int mLines = 0;
    bool mTruncated = false; // lines were dropped by mMaxLines
    bool mBrokeWord = false; // a word wider than a line was split
    int mCharacters = 0;     // visible characters of the whole text, spaces included
};

// Places text in lines: wraps at spaces (a word wider than a line is broken), honours "\n",
// aligns each line.
class UIText
{
public:
    static UITextLayout Layout(const UIFontPage& aPage, const std::vector<UIMarkupRun>& aRuns,
                               const UITextSettings& aSettings);
    // The same into aOut, reusing its storage.
    static void Layout(const UIFontPage& aPage, const std::vector<UIMarkupRun>& aRuns,
                       const UITextSettings& aSettings, UITextLayout& aOut);

    // Decodes UTF-8; invalid bytes become U+FFFD.
    static std::vector<uint32_t> Decode(std::string_view aText);
    static void AppendUtf8(std::string& aOut, uint32_t aCodepoint);
};

} // namespace vel
