#pragma once

#include "engine/math/Color.h"
#include "engine/render/device/RenderDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vel
{

class Image;

enum class EFilterMode
{
    ePoint,
    eBilinear
};

enum class EWrapMode
{
    eRepeat,
    eClamp
};

// An RGBA8 texture, or a one-byte alpha one that samples as white with that alpha. A
// readable texture keeps its pixels on the CPU (GetPixel, GetPixelBilinear, SetPixel); Apply
// uploads changes (a non-readable one then drops its CPU copy). Pixels run
// left to right, bottom row first, as GL samples them (v = 0 is the bottom).
class Texture
{
public:
    Texture(int aWidth, int aHeight, bool aReadable = true);
    // aChannels 1: alpha alone (FromAlpha); anything else: RGBA.
    Texture(int aWidth, int aHeight, bool aReadable, int aChannels);
    // aRgba holds aWidth * aHeight * 4 bytes, bottom row first.
    static std::shared_ptr<Texture> FromRgba(int aWidth, int aHeight, const std::uint8_t* aRgba,
                                             bool aReadable = true);
    // aAlpha holds aWidth * aHeight bytes.
    static std::shared_ptr<Texture> FromAlpha(int aWidth, int aHeight, const std::uint8_t* aAlpha,
                                              bool aReadable = true);
    static std::shared_ptr<Texture> Solid(const Color& aColor);
    // A non-readable texture made on the current device straight from aData (aChannels 1 or
    // 4), so no CPU copy is ever made; without a device it holds a copy until its first upload.
    // It is not made again for a later device: its owner makes a new one.
    static std::shared_ptr<Texture> Uploaded(int aWidth, int aHeight, int aChannels,
                                             const std::uint8_t* aData, EFilterMode aFilter, EWrapMode aWrap);
    // From a decoded picture (rows top to bottom); null for an empty image.
    static std::shared_ptr<Texture> FromImage(const Image& aImage, bool aReadable = true);
    virtual ~Texture();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return mName; }
    void SetName(std::string aName) { mName = std::move(aName); }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsReadable() const { return mReadable; }
    // 4 (RGBA) or 1 (alpha alone).
    int Channels() const { return mChannels; }

    EFilterMode FilterMode() const { return mFilter; }
    void SetFilterMode(EFilterMode aMode);
    EWrapMode WrapMode() const { return mWrap; }
    void SetWrapMode(EWrapMode aMode);
    bool MipMaps() const { return mMipMaps; }
    void SetMipMaps(bool aMipMaps);

    // Getters answer clear black when the texture is not readable or out of range.
    Color GetPixel(int aX, int aY) const;
    Color GetPixelBilinear(float aU, float aV) const;
    bool SetPixel(int aX, int aY, const Color& aColor);
    // Width * height * Channels() bytes.
    bool SetPixels(const std::uint8_t* aRgba, std::size_t aBytes);
    const std::vector<std::uint8_t>& RawPixels() const { return mPixels; }
    // Uploads the CPU copy; a non-readable texture drops it afterwards.
    void Apply();

    // The device texture, uploading first when needed.
    virtual GpuHandle Handle();

protected:
    void Release();

private:
    struct NoPixels
    {
    };
    Texture(NoPixels, int aWidth, int aHeight, int aChannels);

protected:
    std::string mName;
    int mWidth = 0;
    int mHeight = 0;
    int mChannels = 4;
    bool mReadable = true;
    // Made by Uploaded: its owner makes it again for a new device, so no CPU copy is kept.
    bool mDeviceOnly = false;
    bool mDirty = true;
    bool mSettingsDirty = false;
    EFilterMode mFilter = EFilterMode::eBilinear;
    EWrapMode mWrap = EWrapMode::eRepeat;
    bool mMipMaps = false;
    std::vector<std::uint8_t> mPixels;
    GpuHandle mHandle = 0;
    std::uint32_t mGeneration = 0;
};

} // namespace vel
