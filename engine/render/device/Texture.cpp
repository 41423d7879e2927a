/*
 * Keeps 8-bit pixels on the CPU and mirrors them to the current render device when a draw asks for
 * them. Setters change only the CPU side and raise a flag, one for pixels and one for sampling
 * settings; Handle reads those flags and the device generation and then creates, updates or
 * recreates the device texture. A changed setting or a new device gives another handle, so callers
 * ask Handle again instead of keeping its result. An empty mPixels means there is no CPU copy, and
 * pixel access and uploads check for it.
 */
#include "engine/render/device/Texture.h"

#include "engine/core/Log.h"
#include "engine/platform/Image.h"

#include <algorithm>
#include <cmath>

namespace vel
{

namespace
{

std::uint8_t ToByte(float aValue)
{
    // The added half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to
    // 255. Clamping first keeps the cast within a byte.
    return static_cast<std::uint8_t>(std::clamp(aValue, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

Texture::Texture(int aWidth, int aHeight, bool aReadable) : Texture(aWidth, aHeight, aReadable, 4) {}

// Sizes below 1 are raised to 1, and the pixels start as zeros, which is clear black. The pixel
// count is computed from the members, so they must stay declared before mPixels.
Texture::Texture(int aWidth, int aHeight, bool aReadable, int aChannels)
    : mWidth(std::max(aWidth, 1)), mHeight(std::max(aHeight, 1)), mChannels(aChannels == 1 ? 1 : 4),
      mReadable(aReadable), mPixels(static_cast<std::size_t>(mWidth) * mHeight * mChannels, 0)
{
}

std::shared_ptr<Texture> Texture::FromRgba(int aWidth, int aHeight, const std::uint8_t* aRgba, bool aReadable)
{
    auto texture = std::make_shared<Texture>(aWidth, aHeight, true);
    if (aRgba != nullptr)
        texture->SetPixels(aRgba, static_cast<std::size_t>(aWidth) * aHeight * 4);
    // Only the flag changes here: the pixels stay until Apply has uploaded them.
    texture->mReadable = aReadable;
    return texture;
}

std::shared_ptr<Texture> Texture::FromAlpha(int aWidth, int aHeight, const std::uint8_t* aAlpha,
                                            bool aReadable)
{
    auto texture = std::make_shared<Texture>(aWidth, aHeight, true, 1);
    if (aAlpha != nullptr)
        texture->SetPixels(aAlpha, static_cast<std::size_t>(aWidth) * aHeight);
    texture->mReadable = aReadable;
    return texture;
}

// Leaves mPixels empty, so Uploaded can hand the caller's data to the device without a copy in
// between.
Texture::Texture(NoPixels, int aWidth, int aHeight, int aChannels)
    : mWidth(std::max(aWidth, 1)), mHeight(std::max(aHeight, 1)), mChannels(aChannels == 1 ? 1 : 4),
      mReadable(false)
{
}

std::shared_ptr<Texture> Texture::Uploaded(int aWidth, int aHeight, int aChannels, const std::uint8_t* aData,
                                           EFilterMode aFilter, EWrapMode aWrap)
{
    // make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<Texture> texture(new Texture(NoPixels{}, aWidth, aHeight, aChannels));
    texture->mFilter = aFilter;
    texture->mWrap = aWrap;
    texture->mDeviceOnly = true;
    if (aData == nullptr || aWidth < 1 || aHeight < 1)
        return texture;
    const std::size_t bytes = static_cast<std::size_t>(aWidth) * aHeight * texture->mChannels;
    IRenderDeviceInterface* device = IRenderDeviceInterface::Current();
    if (device == nullptr)
    {
        // The copy waits here with mDirty still set; the first Handle call with a device uploads
        // it and then frees it because of mDeviceOnly.
        texture->mPixels.assign(aData, aData + bytes);
        return texture;
    }
    const bool bilinear = aFilter == EFilterMode::eBilinear;
    const bool repeat = aWrap == EWrapMode::eRepeat;
    texture->mHandle = texture->mChannels == 1
                           ? device->CreateAlphaTexture(aWidth, aHeight, aData, bilinear, repeat)
                           : device->CreateTexture(aWidth, aHeight, aData, bilinear, repeat, false);
    // Without this stamp the next Handle call would take the new handle for one of an earlier
    // device and forget it.
    texture->mGeneration = IRenderDeviceInterface::Generation();
    texture->mDirty = false;
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(const Image& aImage, bool aReadable)
{
    if (aImage.IsEmpty())
    {
        Log::Warning("Texture: FromImage with an empty image");
        return nullptr;
    }
    const int width = aImage.Width();
    const int height = aImage.Height();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(row * height);
    // Pictures run top to bottom and textures bottom to top: with a height of 3, texture row 0
    // takes picture row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&aImage.Pixels()[row * (height - 1 - y)], row, &flipped[row * y]);
    return FromRgba(width, height, flipped.data(), aReadable);
}

std::shared_ptr<Texture> Texture::Solid(const Color& aColor)
{
    auto texture = std::make_shared<Texture>(1, 1, true);
    texture->SetPixel(0, 0, aColor);
    return texture;
}

Texture::~Texture()
{
    Release();
}

// A handle belongs to the device generation that made it. One from an earlier generation is only
// forgotten, since the same number may name something else on the current device.
void Texture::Release()
{
    if (mHandle != 0 && mGeneration == IRenderDeviceInterface::Generation())
        if (auto* device = IRenderDeviceInterface::Current())
            device->DestroyTexture(mHandle);
    mHandle = 0;
}

void Texture::SetFilterMode(EFilterMode aMode)
{
    // Or-ing keeps an earlier change pending when a later call sets a value that is already there.
    mSettingsDirty |= mFilter != aMode;
    mFilter = aMode;
}

void Texture::SetWrapMode(EWrapMode aMode)
{
    mSettingsDirty |= mWrap != aMode;
    mWrap = aMode;
}

void Texture::SetMipMaps(bool aMipMaps)
{
    mSettingsDirty |= mMipMaps != aMipMaps;
    mMipMaps = aMipMaps;
}

Color Texture::GetPixel(int aX, int aY) const
{
    if (mPixels.empty() || aX < 0 || aY < 0 || aX >= mWidth || aY >= mHeight)
        return Color{0, 0, 0, 0};
    const std::size_t at = static_cast<std::size_t>(aY) * mWidth + aX;
    if (mChannels == 1)
        return Color{1, 1, 1, mPixels[at] / 255.0f};
    const std::uint8_t* p = &mPixels[at * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Color Texture::GetPixelBilinear(float aU, float aV) const
{
    if (mPixels.empty())
        return Color{0, 0, 0, 0};
    // Texel centres sit at half-integers, as the GPU samples them.
    float x = aU * mWidth - 0.5f;
    float y = aV * mHeight - 0.5f;
    // With a width of 4, u = 0.5 gives x = 1.5, so texels 1 and 2 are mixed half and half. At u =
    // 0, x is -0.5 and the pair is -1 and 0, which the wrap below brings into range.
    float fx = std::floor(x);
    float fy = std::floor(y);
    float tx = x - fx;
    float ty = y - fy;
    auto wrap = [this](int aValue, int aSize)
    {
        if (mWrap == EWrapMode::eClamp)
            return std::clamp(aValue, 0, aSize - 1);
        // The remainder keeps the sign of the dividend: -1 % 4 is -1, and adding 4 gives texel 3.
        int m = aValue % aSize;
        return m < 0 ? m + aSize : m;
    };
    int x0 = wrap(static_cast<int>(fx), mWidth);
    int x1 = wrap(static_cast<int>(fx) + 1, mWidth);
    int y0 = wrap(static_cast<int>(fy), mHeight);
    int y1 = wrap(static_cast<int>(fy) + 1, mHeight);
    Color c00 = GetPixel(x0, y0), c10 = GetPixel(x1, y0), c01 = GetPixel(x0, y1), c11 = GetPixel(x1, y1);
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    auto lerp2 = [&](float a00, float a10, float a01, float a11)
    { return mix(mix(a00, a10, tx), mix(a01, a11, tx), ty); };
    return Color{lerp2(c00.r, c10.r, c01.r, c11.r), lerp2(c00.g, c10.g, c01.g, c11.g),
                 lerp2(c00.b, c10.b, c01.b, c11.b), lerp2(c00.a, c10.a, c01.a, c11.a)};
}

// Changes the CPU copy alone; the device sees it at the next Handle or Apply. A one-channel
// texture takes just the alpha of the colour.
bool Texture::SetPixel(int aX, int aY, const Color& aColor)
{
    if (mPixels.empty() || aX < 0 || aY < 0 || aX >= mWidth || aY >= mHeight)
    {
        Log::Warning("Texture: SetPixel outside the texture or on a non-readable one");
        return false;
    }
    const std::size_t at = static_cast<std::size_t>(aY) * mWidth + aX;
    mDirty = true;
    if (mChannels == 1)
    {
        mPixels[at] = ToByte(aColor.a);
        return true;
    }
    std::uint8_t* p = &mPixels[at * 4];
    p[0] = ToByte(aColor.r);
    p[1] = ToByte(aColor.g);
    p[2] = ToByte(aColor.b);
    p[3] = ToByte(aColor.a);
    mDirty = true;
    return true;
}

// The byte count must match exactly, or nothing changes. A texture that dropped its CPU copy gets
// one again here.
bool Texture::SetPixels(const std::uint8_t* aRgba, std::size_t aBytes)
{
    std::size_t expected = static_cast<std::size_t>(mWidth) * mHeight * mChannels;
    if (aRgba == nullptr || aBytes != expected)
    {
        Log::Warning("Texture: SetPixels needs " + std::to_string(expected) + " bytes");
        return false;
    }
    mPixels.assign(aRgba, aRgba + aBytes);
    mDirty = true;
    return true;
}

void Texture::Apply()
{
    mDirty = true;
    Handle();
    // The copy goes only once the device has the texture; without a device it stays for a later
    // upload.
    if (!mReadable && mHandle != 0)
        std::vector<std::uint8_t>().swap(mPixels);
}

GpuHandle Texture::Handle()
{
    auto* device = IRenderDeviceInterface::Current();
    if (device == nullptr)
        return 0;
    if (mGeneration != IRenderDeviceInterface::Generation())
    {
        // The old handle is not destroyed, as it belonged to the earlier device. Marking the
        // pixels dirty makes the CPU copy, if there is one, go up again.
        mHandle = 0;
        mGeneration = IRenderDeviceInterface::Generation();
        mDirty = true;
    }
    // Without a CPU copy the device texture keeps the settings it was made with.
    if (mSettingsDirty && mHandle != 0 && !mPixels.empty())
    {
        // Filter, wrap and mipmaps are passed to the device only at creation, so a change means
        // destroying the texture and letting the branch below make it again.
        device->DestroyTexture(mHandle);
        mHandle = 0;
    }
    mSettingsDirty = false;
    if (mHandle == 0)
    {
        if (mPixels.empty())
            return 0;
        const bool bilinear = mFilter == EFilterMode::eBilinear;
        const bool repeat = mWrap == EWrapMode::eRepeat;
        mHandle = mChannels == 1
                      ? device->CreateAlphaTexture(mWidth, mHeight, mPixels.data(), bilinear, repeat)
                      : device->CreateTexture(mWidth, mHeight, mPixels.data(), bilinear, repeat, mMipMaps);
        mDirty = false;
    }
    else if (mDirty && !mPixels.empty())
    {
        if (mChannels == 1)
            device->UpdateAlphaTexture(mHandle, mWidth, mHeight, mPixels.data());
        else
            device->UpdateTexture(mHandle, mWidth, mHeight, mPixels.data());
        mDirty = false;
    }
    // A texture made for the device alone keeps no copy once the device has it.
    if (mDeviceOnly && mHandle != 0)
        std::vector<std::uint8_t>().swap(mPixels);
    return mHandle;
}

} // namespace vel
