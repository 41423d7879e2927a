/*
 * Rasterises a TrueType file into glyph pages, one per pixel size, and keeps them for the font's
 * lifetime. Load parses the file, BakePages may start sizes early on worker threads, and Page
 * hands out a finished page, waits for a running bake or bakes on the spot. Bake does the packing
 * for all of these and touches only the font's data and its own new page. The maps mPages and
 * mBaking are changed without a lock, so Page, HasPage and BakePages belong on one thread.
 */
#include "engine/ui/UIFont.h"

#include "engine/core/Log.h"
#include "engine/ui/UIAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>

namespace vel
{

namespace
{

// mCount consecutive code points from mFirst on: {0x20, 0x5f} runs from 0x20 to 0x7e.
struct CodeRange
{
    int mFirst;
    int mCount;
};

// Basic Latin, Latin-1 Supplement, Latin Extended-A, and the Cyrillic of Russian, Ukrainian and
// Belarusian (the rest of the block is letters no text of the game uses, and a page's size grows
// with every glyph it holds).
constexpr std::array<CodeRange, 5> RANGES = {
    {{0x20, 0x5f}, {0xa0, 0x60}, {0x100, 0x80}, {0x400, 0x60}, {0x490, 0x2}}};

std::string& DefaultPathStorage()
{
    static std::string sPath = std::string(VELOCITRA_FONT_DIR) + "/DejaVuSans.ttf";
    return sPath;
}

} // namespace

struct UIFont::Info
{
    // Keeps a pointer into mData rather than a copy, so mData must not change once Load has
    // initialised this.
    stbtt_fontinfo mFont;
};

const UIGlyph* UIFontPage::Find(uint32_t aCodepoint) const
{
    auto it = mGlyphs.find(aCodepoint);
    return it == mGlyphs.end() ? nullptr : &it->second;
}

// Defined here because destroying mInfo needs the complete Info, which the header only declares.
UIFont::~UIFont() = default;

void UIFont::SetDefaultPath(std::string aPath)
{
    DefaultPathStorage() = std::move(aPath);
}

std::string UIFont::DefaultPath()
{
    return DefaultPathStorage();
}

// Reloads when the default path has changed since the last call; holders of the old font keep it
// through their shared_ptr. A failed load leaves sFont null, so the next call tries again.
std::shared_ptr<UIFont> UIFont::Default()
{
    static std::shared_ptr<UIFont> sFont;
    static std::string sLoadedPath;
    if (!sFont || sLoadedPath != DefaultPathStorage())
    {
        sLoadedPath = DefaultPathStorage();
        sFont = Load(sLoadedPath);
    }
    return sFont;
}

std::shared_ptr<UIFont> UIFont::Load(const std::string& aPath)
{
    std::ifstream file(aPath, std::ios::binary);
    if (!file)
    {
        Log::Error("UIFont: cannot read font file " + aPath);
        return nullptr;
    }
    std::shared_ptr<UIFont> font(new UIFont());
    font->mPath = aPath;
    font->mData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    font->mInfo = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(font->mData.data(), 0);
    if (font->mData.empty() || offset < 0 || !stbtt_InitFont(&font->mInfo->mFont, font->mData.data(), offset))
    {
        Log::Error("UIFont: not a TrueType font: " + aPath);
        return nullptr;
    }
    return font;
}

bool UIFont::HasGlyph(uint32_t aCodepoint) const
{
    return stbtt_FindGlyphIndex(&mInfo->mFont, static_cast<int>(aCodepoint)) != 0;
}

bool UIFont::HasPage(int aPixelSize) const
{
    const int size = std::clamp(aPixelSize, 4, 256);
    if (mPages.count(size) != 0)
        return true;
    // A finished bake counts as present although Page has not yet moved it into mPages. The zero
    // wait only polls, so this never blocks.
    const auto baking = mBaking.find(size);
    return baking != mBaking.end() &&
           baking->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void UIFont::BakePages(const std::vector<int>& aPixelSizes)
{
    // Baking reads the font and writes only its own page, so the pages bake side by side.
    for (int size : aPixelSizes)
    {
        // Clamped before the lookup, so that sizes 1 and 3 both become 4 and bake once.
        const int clamped = std::clamp(size, 4, 256);
        if (mPages.count(clamped) == 0 && mBaking.count(clamped) == 0)
            mBaking.emplace(clamped,
                            std::async(std::launch::async, [this, clamped] { return Bake(clamped); }));
    }
}

// The reference stays valid while the font lives: pages sit behind unique_ptr and are not removed
// from mPages.
const UIFontPage& UIFont::Page(int aPixelSize)
{
    const int size = std::clamp(aPixelSize, 4, 256);
    auto it = mPages.find(size);
    if (it != mPages.end())
        return *it->second;
    if (auto baking = mBaking.find(size); baking != mBaking.end())
    {
        // Blocks until the worker is done. A future gives its result only once, so the entry is
        // erased straight after.
        std::unique_ptr<UIFontPage> page = baking->second.get();
        mBaking.erase(baking);
        // Keys in the order of first use, whichever worker finished first.
        page->mTextureKey = NextUITextureKey();
        return *mPages.emplace(size, std::move(page)).first->second;
    }
    return *mPages.emplace(size, Bake(size)).first->second;
}

const uint8_t* UIFontPage::Pixels() const
{
    if (mAlpha.empty() && mFont != nullptr)
        mAlpha = mFont->BakePixels(mPixelSize);
    return mAlpha.empty() ? nullptr : mAlpha.data();
}

void UIFontPage::ReleasePixels() const
{
    // Swapping with an empty vector frees the memory, which clear() would keep. A page without a
    // font keeps its pixels, since nothing could bake them again.
    if (mFont != nullptr)
        std::vector<uint8_t>().swap(mAlpha);
}

// Runs a whole Bake and keeps only the picture. The same font data and size pack the same way, so
// the glyph coordinates of the existing page still match.
std::vector<uint8_t> UIFont::BakePixels(int aPixelSize) const
{
    return std::move(Bake(aPixelSize)->mAlpha);
}

std::unique_ptr<UIFontPage> UIFont::Bake(int aPixelSize) const
{
    auto page = std::make_unique<UIFontPage>();
    page->mPixelSize = aPixelSize;
    page->mFont = this;
    page->mTextureKey = NextUITextureKey();

    const float scale = stbtt_ScaleForPixelHeight(&mInfo->mFont, static_cast<float>(aPixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&mInfo->mFont, &ascent, &descent, &gap);
    page->mAscent = ascent * scale;
    // The font gives descent as a negative number. With ascent 800, descent -200, no gap and 20
    // pixels, the scale is 0.02, which gives 16 above, 4 below and a line height of 20.
    page->mDescent = -descent * scale;
    page->mLineHeight = (ascent - descent + gap) * scale;

    std::array<std::vector<stbtt_packedchar>, RANGES.size()> packed;
    // Each range points into its packed vector, so those must not be resized after this loop.
    std::array<stbtt_pack_range, RANGES.size()> ranges{};
    for (size_t i = 0; i < RANGES.size(); ++i)
    {
        packed[i].resize(static_cast<size_t>(RANGES[i].mCount));
        ranges[i].font_size = static_cast<float>(aPixelSize);
        ranges[i].first_unicode_codepoint_in_range = RANGES[i].mFirst;
        ranges[i].num_chars = RANGES[i].mCount;
        ranges[i].chardata_for_range = packed[i].data();
    }

    // Grow the page until every glyph fits.
    std::vector<unsigned char> alpha;
    int width = 256, height = 256;
    for (;;)
    {
        alpha.assign(static_cast<size_t>(width) * height, 0);
        stbtt_pack_context context;
        stbtt_PackBegin(&context, alpha.data(), width, height, 0, 1, nullptr);
        const int ok =
            stbtt_PackFontRanges(&context, mData.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&context);
        // At a width of 4096 the loop ends whether or not everything fitted.
        if (ok || width >= 4096)
            break;
        GrowPackSize(width, height);
    }

    page->mWidth = width;
    page->mHeight = height;
    page->mAlpha = std::move(alpha);

    for (size_t r = 0; r < RANGES.size(); ++r)
    {
        for (int c = 0; c < RANGES[r].mCount; ++c)
        {
            const int codepoint = RANGES[r].mFirst + c;
            // Characters the font lacks are left out, so Find returns null for them. The space is
            // kept regardless, for its advance.
            if (codepoint != ' ' && stbtt_FindGlyphIndex(&mInfo->mFont, codepoint) == 0)
                continue;
            const stbtt_packedchar& pc = packed[r][static_cast<size_t>(c)];
            UIGlyph glyph;
            glyph.mX0 = pc.xoff;
            glyph.mY0 = pc.yoff;
            glyph.mX1 = pc.xoff2;
            glyph.mY1 = pc.yoff2;
            // Divided by the final page size, so this has to follow the packing loop.
            glyph.mU0 = pc.x0 / static_cast<float>(width);
            glyph.mV0 = pc.y0 / static_cast<float>(height);
            glyph.mU1 = pc.x1 / static_cast<float>(width);
            glyph.mV1 = pc.y1 / static_cast<float>(height);
            glyph.mAdvance = pc.xadvance;
            page->mGlyphs.emplace(static_cast<uint32_t>(codepoint), glyph);
        }
    }
    return page;
}

} // namespace vel
