#pragma once

#include "engine/ui/IUIDrawSinkInterface.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace vel
{

// Draws the interface into an RGBA8 picture on the CPU: the headless sink, and the one the
// gallery's golden picture comes from. Bilinear sampling, source-over blending, exact and
// repeatable.
class UISoftwareCanvas : public IUIDrawSinkInterface
{
public:
    explicit UISoftwareCanvas(uint32_t aClearRgba = 0x000000ff) : mClear(aClearRgba) {}

    void BeginFrame(int aWidth, int aHeight) override;
    void UploadTexture(uint64_t aKey, int aWidth, int aHeight, const uint8_t* aRgba) override;
    bool HasTexture(uint64_t aKey) const override { return mTextures.count(aKey) != 0; }
    void Draw(const UIDrawBatch& aBatch) override;
    void EndFrame() override {}

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    const std::vector<uint8_t>& Pixels() const { return mPixels; }
    int DrawCalls() const { return mDrawCalls; }
    bool SavePng(const std::string& aPath) const;

private:
    struct Texture
    {
        int mWidth = 0, mHeight = 0;
        std::vector<uint8_t> mRgba;
    };
    void Triangle(const UIVertex& aA, const UIVertex& aB, const UIVertex& aC, const Texture* aTexture,
                  int aX0, int aY0, int aX1, int aY1);

    uint32_t mClear;
    int mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mPixels;
    std::unordered_map<uint64_t, Texture> mTextures;
    int mDrawCalls = 0;
};

} // namespace vel
