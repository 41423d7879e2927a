/*
 * Paints simple interface shapes and packs them, together with pictures supplied by callers, into
 * one RGBA8 atlas whose sprites are found by name. The shape methods fill a pixel buffer and pass
 * it to Add, which checks its size and keeps it as an entry. Build packs the entries, copies them
 * into a new atlas and leaves the builder as it was. An atlas with a recipe can drop its pixels,
 * and Pixels then runs the recipe to get them back.
 */
#include "engine/ui/UIAtlas.h"

#include "engine/core/Log.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace vel
{

namespace
{

// Pixels added on each side of a packed sprite, so two neighbours lie at least four apart.
constexpr int PADDING = 2;

// aIndex counts pixels, not bytes. Coverage scales only the alpha and is clamped here, so callers
// may pass a raw distance: 0xff0000ff at coverage 0.5 is stored as 255, 0, 0, 128.
void PutColor(std::vector<uint8_t>& aRgba, size_t aIndex, uint32_t aColor, float aCoverage)
{
    aRgba[aIndex * 4 + 0] = static_cast<uint8_t>(aColor >> 24);
    aRgba[aIndex * 4 + 1] = static_cast<uint8_t>(aColor >> 16);
    aRgba[aIndex * 4 + 2] = static_cast<uint8_t>(aColor >> 8);
    aRgba[aIndex * 4 + 3] =
        static_cast<uint8_t>(std::lround((aColor & 0xff) * std::clamp(aCoverage, 0.0f, 1.0f)));
}

// Signed distance from a point to a rounded box centred on the origin (negative inside).
float RoundedBoxDistance(float aX, float aY, float aHalf, float aRadius)
{
    // Symmetry folds the four corners into one, and q is measured from that corner's circle
    // centre. With half 8 and radius 3, the point (7, 7) gives q = (2, 2) and a distance of 2.83 -
    // 3 = -0.17, just inside.
    const float qx = std::abs(aX) - (aHalf - aRadius);
    const float qy = std::abs(aY) - (aHalf - aRadius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - aRadius;
}

} // namespace

uint64_t NextUITextureKey()
{
    // Atlases and images draw from this one counter, so their keys cannot collide; being atomic,
    // it may be used from several threads.
    static std::atomic<uint64_t> sNext{1ull << 32};
    return sNext++;
}

std::shared_ptr<UIImage> UIImage::Make(int aWidth, int aHeight, std::vector<uint8_t> aRgba)
{
    auto image = std::make_shared<UIImage>();
    image->mWidth = aWidth;
    image->mHeight = aHeight;
    image->mRgba = std::move(aRgba);
    // A short buffer is filled up with zeros and a long one cut, so the pixels match the
    // dimensions.
    image->mRgba.resize(static_cast<size_t>(std::max(0, aWidth * aHeight * 4)));
    image->mTextureKey = NextUITextureKey();
    return image;
}

const std::vector<uint8_t>& UIAtlas::Pixels() const
{
    // Only the pixels are taken from the repainted atlas, while the texture key and sprite table
    // stay, so the recipe must place the sprites as before. If it fails, the result is empty and
    // the next call tries again.
    if (mRgba.empty() && mRemake)
    {
        const std::shared_ptr<UIAtlas> made = mRemake();
        if (made && made->mWidth == mWidth && made->mHeight == mHeight)
            mRgba = std::move(made->mRgba);
        else
            Log::Warning("UIAtlas: the atlas could not be painted again");
    }
    return mRgba;
}

void UIAtlas::ReleasePixels() const
{
    // Without a recipe the pixels could not be made again, so they stay. The swap gives the memory
    // back, which clear() would not.
    if (mRemake)
        std::vector<uint8_t>().swap(mRgba);
}

const UISpriteData* UIAtlas::Find(const std::string& aName) const
{
    auto it = mSprites.find(aName);
    return it == mSprites.end() ? nullptr : &it->second;
}

void UIAtlasBuilder::Add(const std::string& aName, int aWidth, int aHeight, std::vector<uint8_t> aRgba,
                         int aBorderLeft, int aBorderBottom, int aBorderRight, int aBorderTop)
{
    // A rejected picture leaves an earlier sprite of the same name in place.
    if (aWidth <= 0 || aHeight <= 0 || aRgba.size() != static_cast<size_t>(aWidth) * aHeight * 4)
    {
        Log::Error("UIAtlasBuilder: sprite '" + aName + "' has a bad size");
        return;
    }
    Entry entry;
    entry.mData = {aName, 0, 0, aWidth, aHeight, aBorderLeft, aBorderBottom, aBorderRight, aBorderTop};
    entry.mRgba = std::move(aRgba);
    // Names must stay unique, because the emplace in Build would keep the first of two. A replaced
    // sprite moves to the end of the list.
    std::erase_if(mEntries, [&](const Entry& aEntry) { return aEntry.mData.mName == aName; });
    mEntries.push_back(std::move(entry));
}

void UIAtlasBuilder::AddSolid(const std::string& aName, int aSize, uint32_t aRgba)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(aSize) * aSize * 4);
    for (size_t i = 0; i < static_cast<size_t>(aSize) * aSize; ++i)
        PutColor(pixels, i, aRgba, 1.0f);
    // An even size leaves a centre of two pixels to stretch: 8 gives 3 + 2 + 3.
    const int border = aSize / 2 - 1;
    Add(aName, aSize, aSize, std::move(pixels), border, border, border, border);
}

void UIAtlasBuilder::AddRoundedBox(const std::string& aName, int aSize, int aRadius, uint32_t aFill,
                                   uint32_t aOutline, int aOutlineWidth)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(aSize) * aSize * 4);
    const float half = aSize * 0.5f;
    for (int y = 0; y < aSize; ++y)
    {
        for (int x = 0; x < aSize; ++x)
        {
            const float d =
                RoundedBoxDistance(x + 0.5f - half, y + 0.5f - half, half, static_cast<float>(aRadius));
            // The edge fades over one pixel: a distance of 0 gives half coverage, -0.5 or less
            // gives full.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // With a width of 2, t below is 0 at d = -2.5, 0.5 at -2 and 1 from -1.5 outwards.
            const bool outline = aOutlineWidth > 0 && d > -aOutlineWidth;
            // Blend outline into fill over one pixel to keep the inner edge smooth.
            const float t = aOutlineWidth > 0 ? std::clamp(d + aOutlineWidth + 0.5f, 0.0f, 1.0f) : 0.0f;
            uint32_t color = aFill;
            if (outline || t > 0)
            {
                // Blends one channel and shifts it back to its place, so the four results can be
                // joined with or.
                auto mix = [&](int aShift)
                {
                    const float a = static_cast<float>((aFill >> aShift) & 0xff);
                    const float b = static_cast<float>((aOutline >> aShift) & 0xff);
                    return static_cast<uint32_t>(std::lround(a + (b - a) * t)) << aShift;
                };
                color = mix(24) | mix(16) | mix(8) | mix(0);
            }
            PutColor(pixels, static_cast<size_t>(y) * aSize + x, color, coverage);
        }
    }
    // The extra pixel keeps the smoothed edge of the corner or outline out of the stretched
    // centre: radius 6 and outline 2 give 7.
    const int border = std::max(aRadius, aOutlineWidth) + 1;
    Add(aName, aSize, aSize, std::move(pixels), border, border, border, border);
}

void UIAtlasBuilder::AddCircle(const std::string& aName, int aDiameter, uint32_t aRgba)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(aDiameter) * aDiameter * 4);
    const float r = aDiameter * 0.5f;
    for (int y = 0; y < aDiameter; ++y)
    {
        for (int x = 0; x < aDiameter; ++x)
        {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy) - r;
            PutColor(pixels, static_cast<size_t>(y) * aDiameter + x, aRgba, 0.5f - d);
        }
    }
    Add(aName, aDiameter, aDiameter, std::move(pixels));
}

// The top-left cell takes aA. With aCell 4, pixel (5, 2) lies in cell (1, 0), an odd sum, and
// takes aB.
void UIAtlasBuilder::AddChecker(const std::string& aName, int aSize, int aCell, uint32_t aA, uint32_t aB)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(aSize) * aSize * 4);
    for (int y = 0; y < aSize; ++y)
        for (int x = 0; x < aSize; ++x)
            PutColor(pixels, static_cast<size_t>(y) * aSize + x, ((x / aCell + y / aCell) % 2) ? aB : aA,
                     1.0f);
    Add(aName, aSize, aSize, std::move(pixels));
}

std::shared_ptr<UIAtlas> UIAtlasBuilder::Build() const
{
    auto atlas = std::shared_ptr<UIAtlas>(new UIAtlas());
    atlas->mTextureKey = NextUITextureKey();
    std::vector<stbrp_rect> rects(mEntries.size());
    for (size_t i = 0; i < mEntries.size(); ++i)
    {
        // The copy loop uses the id to get from a packed rect back to its entry.
        rects[i].id = static_cast<int>(i);
        rects[i].w = mEntries[i].mData.mWidth + PADDING * 2;
        rects[i].h = mEntries[i].mData.mHeight + PADDING * 2;
    }
    // The smallest size that holds every sprite.
    int width = 64;
    int height = 64;
    for (;;)
    {
        // One node per pixel of width lets the packer work without rounding widths up. Each try
        // starts over with a fresh context.
        std::vector<stbrp_node> nodes(static_cast<size_t>(width));
        stbrp_context context;
        stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
        // An empty builder skips the packing and gives a blank 64 x 64 atlas.
        if (rects.empty() || stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) ||
            height >= 8192)
            break;
        GrowPackSize(width, height);
    }
    atlas->mWidth = width;
    atlas->mHeight = height;
    atlas->mRgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (const stbrp_rect& rect : rects)
    {
        const Entry& entry = mEntries[static_cast<size_t>(rect.id)];
        UISpriteData data = entry.mData;
        // The packed rect includes the padding, so a rect at (0, 0) puts its sprite at (2, 2).
        data.mX = rect.x + PADDING;
        data.mY = rect.y + PADDING;
        // Copy with the edge pixels repeated into the padding, so filtering never bleeds.
        for (int y = -PADDING; y < data.mHeight + PADDING; ++y)
        {
            // Rows -2 and -1 both read row 0, and rows past the end read the last one.
            const int sy = std::clamp(y, 0, data.mHeight - 1);
            for (int x = -PADDING; x < data.mWidth + PADDING; ++x)
            {
                const int sx = std::clamp(x, 0, data.mWidth - 1);
                const size_t src = (static_cast<size_t>(sy) * data.mWidth + sx) * 4;
                const size_t dst = (static_cast<size_t>(data.mY + y) * width + data.mX + x) * 4;
                std::copy_n(entry.mRgba.begin() + static_cast<std::ptrdiff_t>(src), 4,
                            atlas->mRgba.begin() + static_cast<std::ptrdiff_t>(dst));
            }
        }
        atlas->mNames.push_back(data.mName);
        atlas->mSprites.emplace(data.mName, data);
    }
    std::sort(atlas->mNames.begin(), atlas->mNames.end());
    return atlas;
}

} // namespace vel
