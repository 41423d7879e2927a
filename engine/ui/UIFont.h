#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vel
{

// One glyph of a baked page, in the page's pixels: the quad is relative to the pen on the
// baseline (y down), the texture coordinates are in 0..1 of the page.
struct UIGlyph
{
    float mX0 = 0, mY0 = 0, mX1 = 0, mY1 = 0;
    float mU0 = 0, mV0 = 0, mU1 = 0, mV1 = 0;
    float mAdvance = 0;
};

// A font baked at one pixel size: a coverage picture (one byte a pixel; the text is white, the
// coverage its alpha) and its glyphs.
class UIFont;

struct UIFontPage
{
    int mPixelSize = 0;
    int mWidth = 0;
    int mHeight = 0;
    // Empty once the draw sink has the page (ReleasePixels); Pixels bakes it again.
    mutable std::vector<uint8_t> mAlpha;
    const UIFont* mFont = nullptr;
    std::unordered_map<uint32_t, UIGlyph> mGlyphs;
    float mAscent = 0;  // above the baseline, positive
    float mDescent = 0; // below the baseline, positive
    float mLineHeight = 0;
    uint64_t mTextureKey = 0; // unique per page of the run: the draw sink's texture identity

    const UIGlyph* Find(uint32_t aCodepoint) const;
    // The coverage picture, baked again by the font when it was released (a new device needs
    // the page): the same glyphs in the same places.
    const uint8_t* Pixels() const;
    // Drops the coverage picture once a draw sink holds it as a texture.
    void ReleasePixels() const;
};

// A TrueType font with pages baked on demand, covering Latin-1, Latin Extended-A (Turkish)
// and Cyrillic.
class UIFont
{
public:
    // The default face: DejaVu Sans from the system font folder, or the path set before first use.
    static std::shared_ptr<UIFont> Default();
    static void SetDefaultPath(std::string aPath);
    static std::string DefaultPath();

    // Null when the file cannot be read or is no font (one log line).
    static std::shared_ptr<UIFont> Load(const std::string& aPath);

    // The page for a pixel size (clamped to 4..256), baked on first use (or waited for, when
    // it is baking).
    const UIFontPage& Page(int aPixelSize);
    // Whether the page for a pixel size (clamped as above) is baked already.
    bool HasPage(int aPixelSize) const;
    // Starts baking the pages of these sizes that are missing, side by side on worker threads,
    // and returns; Page waits for one still baking.
    void BakePages(const std::vector<int>& aPixelSizes);
    bool HasGlyph(uint32_t aCodepoint) const;
    // A page's coverage picture baked again.
    std::vector<uint8_t> BakePixels(int aPixelSize) const;
    const std::string& Path() const { return mPath; }

    UIFont(const UIFont&) = delete;
    UIFont& operator=(const UIFont&) = delete;
    ~UIFont();

private:
    UIFont() = default;
    std::unique_ptr<UIFontPage> Bake(int aPixelSize) const;

    std::string mPath;
    std::vector<unsigned char> mData;
    struct Info;
    std::unique_ptr<Info> mInfo;
    std::map<int, std::unique_ptr<UIFontPage>> mPages;
    // Declared last: destroyed first, so no bake outlives the font it reads.
    std::map<int, std::future<std::unique_ptr<UIFontPage>>> mBaking;
};

} // namespace vel
