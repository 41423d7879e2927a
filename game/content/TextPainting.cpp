/*
 * Paints a line of text into a texture on the CPU: Paint fills a pixel buffer with background and
 * frame, blends the glyphs over it from the font page's coverage and uploads the result in one go.
 * The page comes from the default interface font, and Coverage keeps a copy of its bytes for later
 * repaints. Prepare may run beforehand to get the page baked. The working buffers are kept per
 * thread, so repaints reuse their memory and threads share none of it.
 */
#include "game/content/TextPainting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/platform/TextUtils.h"
#include "engine/render/device/Texture.h"
#include "engine/ui/UIFont.h"

namespace vel
{

namespace
{

// The painter's own copy of a font page's coverage. The interface drops a page's picture once
// it has made a texture of it, and displays paint from it all race long.
const std::vector<std::uint8_t>& Coverage(const UIFontPage& aPage)
{
    // Keyed by texture key, one map per thread, so no lock is needed. Map nodes do not move, so a
    // returned reference stays good when other pages are added.
    thread_local std::map<std::uint64_t, std::vector<std::uint8_t>> copies;
    std::vector<std::uint8_t>& coverage = copies[aPage.mTextureKey];
    // Empty means not copied yet. A page without pixels is stored as zeros of full size, so the
    // glyph loop's indices stay in range.
    if (coverage.empty())
    {
        const std::size_t size = static_cast<std::size_t>(aPage.mWidth) * aPage.mHeight;
        const std::uint8_t* pixels = aPage.Pixels();
        if (pixels == nullptr)
            coverage.assign(size, 0);
        else
            coverage.assign(pixels, pixels + size);
    }
    return coverage;
}

std::uint8_t Byte(float aValue)
{
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128, and 1.0 gives 255.5, which is cut to
    // 255.
    return static_cast<std::uint8_t>(std::clamp(aValue, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

void TextPainting::Prepare()
{
    if (const std::shared_ptr<UIFont> font = UIFont::Default())
        font->BakePages({FONT_SIZE});
}

void TextPainting::Paint(Texture& aTexture, std::string_view aText, const Color& aBack, const Color& aInk,
                         int aMargin, int aBorder)
{
    const int width = aTexture.Width(), height = aTexture.Height();
    thread_local std::vector<std::uint8_t> pixels;
    // Old contents may remain after the resize; the loop below writes every pixel, so none show
    // through.
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The frame is the same at top and bottom, so this pass can ignore the texture's row
            // order.
            const bool frame = x < aBorder || y < aBorder || x >= width - aBorder || y >= height - aBorder;
            const Color& c = frame ? aInk : aBack;
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = 255;
        }
    const std::shared_ptr<UIFont> font = UIFont::Default();
    if (font && !aText.empty())
    {
        // A texture 48 or more pixels high uses the size Prepare bakes; one of 40 asks for size
        // 36.
        const UIFontPage& page = font->Page(std::min(FONT_SIZE, height - 4));
        const std::vector<std::uint8_t>& coverage = Coverage(page);
        thread_local std::u32string codes;
        codes.clear();
        // NextCodePoint moves the offset on itself. The text is decoded once because both the
        // measuring and the drawing pass need it.
        for (std::size_t offset = 0; offset < aText.size();)
            codes.push_back(TextUtils::NextCodePoint(aText, offset));
        float advance = 0.0f;
        for (const char32_t c : codes)
            if (const UIGlyph* glyph = page.Find(c))
                advance += glyph->mAdvance;
        // A long text is drawn smaller, sampling the page at the coarser step.
        const float room = static_cast<float>(width - 2 * aMargin);
        // With width 256, margin 8 and advance 300, room is 240 and scale 0.8, so the pen starts
        // at 8, exactly the margin. Shorter text keeps scale 1 and is never enlarged.
        const float scale = advance > room && advance > 0.0f ? room / advance : 1.0f;
        float pen = (static_cast<float>(width) - advance * scale) * 0.5f;
        // Counted in rows from the top: height 64, ascent 34 and descent 10 put the baseline at
        // row 44, with the text from 10 to 54.
        const float baseline = (static_cast<float>(height) + (page.mAscent - page.mDescent) * scale) * 0.5f;
        for (const char32_t c : codes)
        {
            const UIGlyph* glyph = page.Find(c);
            if (glyph == nullptr)
                continue;
            const float pw = static_cast<float>(page.mWidth), ph = static_cast<float>(page.mHeight);
            const int sx = static_cast<int>(std::lround(glyph->mU0 * pw));
            const int sy = static_cast<int>(std::lround(glyph->mV0 * ph));
            const int gw = static_cast<int>(std::lround((glyph->mU1 - glyph->mU0) * pw));
            const int gh = static_cast<int>(std::lround((glyph->mV1 - glyph->mV0) * ph));
            const int dx = static_cast<int>(std::lround(pen + glyph->mX0 * scale));
            const int dy = static_cast<int>(std::lround(baseline + glyph->mY0 * scale));
            const int dw = static_cast<int>(std::lround(static_cast<float>(gw) * scale));
            const int dh = static_cast<int>(std::lround(static_cast<float>(gh) * scale));
            for (int y = 0; y < dh; ++y)
                for (int x = 0; x < dw; ++x)
                {
                    const int tx = dx + x, rowDown = dy + y;
                    // Clipping keeps the glyphs off the frame and, with no border, keeps writes
                    // inside the buffer.
                    if (tx < aBorder || tx >= width - aBorder || rowDown < aBorder ||
                        rowDown >= height - aBorder)
                        continue;
                    const int gx = std::min(gw - 1, static_cast<int>(static_cast<float>(x) / scale));
                    const int gy = std::min(gh - 1, static_cast<int>(static_cast<float>(y) / scale));
                    const float a =
                        coverage[static_cast<std::size_t>((sy + gy) * page.mWidth + sx + gx)] / 255.0f;
                    // Texture rows run from the bottom up.
                    std::uint8_t* p =
                        &pixels[(static_cast<std::size_t>(height - 1 - rowDown) * width + tx) * 4];
                    // Zero coverage gives back the plain background, so the empty part of a
                    // glyph's box leaves no mark. Alpha stays at the fill's 255.
                    p[0] = Byte(aBack.r + (aInk.r - aBack.r) * a);
                    p[1] = Byte(aBack.g + (aInk.g - aBack.g) * a);
                    p[2] = Byte(aBack.b + (aInk.b - aBack.b) * a);
                }
            pen += glyph->mAdvance * scale;
        }
    }
    // Reached without a font or text too, which leaves just background and frame.
    aTexture.SetPixels(pixels.data(), pixels.size());
}

} // namespace vel
