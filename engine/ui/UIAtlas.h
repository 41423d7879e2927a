#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vel
{

// A named picture inside an atlas, in atlas pixels (origin top-left), with the borders that a
// sliced sprite keeps unstretched.
struct UISpriteData
{
    std::string mName;
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;
    int mBorderLeft = 0, mBorderBottom = 0, mBorderRight = 0, mBorderTop = 0;
};

// An RGBA8 picture holding named sprites; made by UIAtlasBuilder.
class UIAtlas
{
public:
    const UISpriteData* Find(const std::string& aName) const;
    const std::vector<std::string>& Names() const { return mNames; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Painted again first when they were released.
    const std::vector<uint8_t>& Pixels() const;
    // What is held now: empty once released.
    const std::vector<uint8_t>& HeldPixels() const { return mRgba; }
    uint64_t TextureKey() const { return mTextureKey; }

    // Makes the same atlas again (the same calls to a builder).
    using Remake = std::function<std::shared_ptr<UIAtlas>()>;
    // With a recipe the pixels go once a draw sink holds them (ReleasePixels) and are painted
    // again when a sink (a new device) needs them.
    void SetRemake(Remake aRemake) { mRemake = std::move(aRemake); }
    void ReleasePixels() const;

private:
    friend class UIAtlasBuilder;
    int mWidth = 0, mHeight = 0;
    mutable std::vector<uint8_t> mRgba;
    Remake mRemake;
    std::unordered_map<std::string, UISpriteData> mSprites;
    std::vector<std::string> mNames;
    uint64_t mTextureKey = 0;
};

// An RGBA8 picture made by code.
struct UIImage
{
    int mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mRgba;
    uint64_t mTextureKey = 0; // set by Make: the draw sink's texture identity

    static std::shared_ptr<UIImage> Make(int aWidth, int aHeight, std::vector<uint8_t> aRgba);
};

// Packs generated pictures into one atlas. Deterministic: the same calls give the same pixels.
class UIAtlasBuilder
{
public:
    // The picture must hold aWidth * aHeight * 4 bytes; a repeated name replaces the earlier one.
    void Add(const std::string& aName, int aWidth, int aHeight, std::vector<uint8_t> aRgba,
             int aBorderLeft = 0, int aBorderBottom = 0, int aBorderRight = 0, int aBorderTop = 0);

    // Shapes every interface needs; colours are 0xrrggbbaa.
    void AddSolid(const std::string& aName, int aSize = 8, uint32_t aRgba = 0xffffffff);
    // A rounded box with an outline, sliced by its corner radius.
    void AddRoundedBox(const std::string& aName, int aSize, int aRadius, uint32_t aFill, uint32_t aOutline,
                       int aOutlineWidth);
    void AddCircle(const std::string& aName, int aDiameter, uint32_t aRgba = 0xffffffff);
    void AddChecker(const std::string& aName, int aSize, int aCell, uint32_t aA, uint32_t aB);

    std::shared_ptr<UIAtlas> Build() const;

private:
    struct Entry
    {
        UISpriteData mData;
        std::vector<uint8_t> mRgba;
    };
    std::vector<Entry> mEntries;
};

uint64_t NextUITextureKey();

// The next size a packer tries when the last one was too small: the width doubles, then the
// height (64 x 64, 128 x 64, 128 x 128 ...), so a set just over a square takes half the next.
inline void GrowPackSize(int& aWidth, int& aHeight)
{
    if (aWidth == aHeight)
        aWidth *= 2;
    else
        aHeight *= 2;
}

} // namespace vel
