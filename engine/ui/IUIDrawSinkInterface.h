#pragma once

#include "engine/ui/UIGeometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vel
{

// A scissor rectangle in screen pixels (origin top-left).
struct UIClipRect
{
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;
};

// Triangles that share one texture and one clip, in draw order. Vertex positions are screen
// pixels (origin top-left, y down); colours are straight (not premultiplied) alpha.
struct UIDrawBatch
{
    uint64_t mTextureKey = 0;
    const UIVertex* mVertices = nullptr;
    uint32_t mVertexCount = 0;
    const uint32_t* mIndices = nullptr;
    uint32_t mIndexCount = 0;
    bool mClipped = false;
    UIClipRect mClip;
    int mDepth = 0; // the panel's depth: later batches draw over earlier ones
};

// Where the interface goes: the renderer's 2D pass, or a software canvas for tests and headless runs.
class IUIDrawSinkInterface
{
public:
    virtual ~IUIDrawSinkInterface() = default;

    virtual void BeginFrame(int aWidth, int aHeight) = 0;
    // Called before the first batch that uses the key, and again when the picture has changed.
    virtual void UploadTexture(uint64_t aKey, int aWidth, int aHeight, const uint8_t* aRgba) = 0;
    // A coverage picture (text pages), one byte a pixel, drawn as white with that alpha. A sink
    // without one-channel textures gets the RGBA expansion.
    virtual void UploadAlphaTexture(uint64_t aKey, int aWidth, int aHeight, const uint8_t* aAlpha)
    {
        const std::size_t pixels = static_cast<std::size_t>(aWidth) * aHeight;
        std::vector<uint8_t> rgba(pixels * 4, 255);
        for (std::size_t i = 0; i < pixels; ++i)
            rgba[i * 4 + 3] = aAlpha[i];
        UploadTexture(aKey, aWidth, aHeight, rgba.data());
    }
    virtual bool HasTexture(uint64_t aKey) const = 0;
    virtual void Draw(const UIDrawBatch& aBatch) = 0;
    virtual void EndFrame() = 0;
};

} // namespace vel
