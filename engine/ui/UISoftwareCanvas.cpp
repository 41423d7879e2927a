/*
 * Rasterises interface batches on the CPU into an RGBA byte image that can be saved as a PNG.
 * BeginFrame sizes and clears the image and must come before Draw, which splits each batch into
 * triangles and passes them to Triangle with the clip limits. Textures are kept by key across
 * frames and looked up per batch. Triangles blend over what is already there, so the order of the
 * draw calls decides what ends up on top.
 */
#include "engine/ui/UISoftwareCanvas.h"

#include "engine/core/Log.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace vel
{

void UISoftwareCanvas::BeginFrame(int aWidth, int aHeight)
{
    mWidth = std::max(0, aWidth);
    mHeight = std::max(0, aHeight);
    // Widened to size_t before multiplying so that a large image doesn't overflow int.
    mPixels.resize(static_cast<size_t>(mWidth) * mHeight * 4);
    for (size_t i = 0; i < mPixels.size(); i += 4)
    {
        // The clear colour holds red in its highest byte and alpha in its lowest: 0x11223344 gives
        // the bytes 0x11, 0x22, 0x33, 0x44.
        mPixels[i + 0] = static_cast<uint8_t>(mClear >> 24);
        mPixels[i + 1] = static_cast<uint8_t>(mClear >> 16);
        mPixels[i + 2] = static_cast<uint8_t>(mClear >> 8);
        mPixels[i + 3] = static_cast<uint8_t>(mClear);
    }
    mDrawCalls = 0;
}

void UISoftwareCanvas::UploadTexture(uint64_t aKey, int aWidth, int aHeight, const uint8_t* aRgba)
{
    Texture& texture = mTextures[aKey];
    texture.mWidth = aWidth;
    texture.mHeight = aHeight;
    // The pixels are copied, so the caller may free its buffer afterwards. It must hold width *
    // height * 4 bytes. Uploading under a known key replaces the old texture.
    texture.mRgba.assign(aRgba, aRgba + static_cast<size_t>(aWidth) * aHeight * 4);
}

void UISoftwareCanvas::Draw(const UIDrawBatch& aBatch)
{
    ++mDrawCalls;
    auto it = mTextures.find(aBatch.mTextureKey);
    // An unknown key leaves the texture null, and the triangles are then filled with vertex colour
    // alone.
    const Texture* texture = it == mTextures.end() ? nullptr : &it->second;
    int x0 = 0, y0 = 0, x1 = mWidth, y1 = mHeight;
    if (aBatch.mClipped)
    {
        x0 = std::max(x0, aBatch.mClip.mX);
        y0 = std::max(y0, aBatch.mClip.mY);
        // The right and bottom limits are exclusive. A clip area outside the image leaves an empty
        // range, and nothing is drawn.
        x1 = std::min(x1, aBatch.mClip.mX + aBatch.mClip.mWidth);
        y1 = std::min(y1, aBatch.mClip.mY + aBatch.mClip.mHeight);
    }
    // One or two indices left over at the end are ignored.
    for (uint32_t i = 0; i + 2 < aBatch.mIndexCount; i += 3)
    {
        const uint32_t a = aBatch.mIndices[i], b = aBatch.mIndices[i + 1], c = aBatch.mIndices[i + 2];
        if (a >= aBatch.mVertexCount || b >= aBatch.mVertexCount || c >= aBatch.mVertexCount)
            continue;
        Triangle(aBatch.mVertices[a], aBatch.mVertices[b], aBatch.mVertices[c], texture, x0, y0, x1, y1);
    }
}

namespace
{

void Sample(const std::vector<uint8_t>& aRgba, int aWidth, int aHeight, float aU, float aV, float aOut[4])
{
    // Bilinear between texel centres, edges clamped.
    const float x = aU * aWidth - 0.5f, y = aV * aHeight - 0.5f;
    // Texel centres lie at half positions, hence the 0.5 shift: u = 0.5 on a width of 4 gives x =
    // 1.5, an even mix of texels 1 and 2.
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = x - fx, ty = y - fy;
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    for (int k = 0; k < 4; ++k)
        aOut[k] = 0;
    for (int dy = 0; dy < 2; ++dy)
    {
        for (int dx = 0; dx < 2; ++dx)
        {
            const float w = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty);
            if (w == 0)
                continue;
            const int sx = std::clamp(ix + dx, 0, aWidth - 1), sy = std::clamp(iy + dy, 0, aHeight - 1);
            const uint8_t* p = &aRgba[(static_cast<size_t>(sy) * aWidth + sx) * 4];
            for (int k = 0; k < 4; ++k)
                aOut[k] += w * p[k] * (1.0f / 255.0f);
        }
    }
}

float Edge(const UIVertex& aA, const UIVertex& aB, float aX, float aY)
{
    // Twice the signed area of the triangle A, B, point. The sign tells which side of the edge the
    // point is on, and zero means exactly on it.
    return (aB.mX - aA.mX) * (aY - aA.mY) - (aB.mY - aA.mY) * (aX - aA.mX);
}

// The top-left rule: pixels exactly on a shared edge belong to one triangle only.
bool TopLeft(const UIVertex& aA, const UIVertex& aB)
{
    const float dx = aB.mX - aA.mX, dy = aB.mY - aA.mY;
    // Holds for positive area with y pointing down, where a top edge runs right and a left edge
    // runs up. Triangle fixes the winding before asking.
    return (dy == 0 && dx > 0) || dy < 0;
}

} // namespace

void UISoftwareCanvas::Triangle(const UIVertex& aA, const UIVertex& aB, const UIVertex& aC,
                                const Texture* aTexture, int aX0, int aY0, int aX1, int aY1)
{
    const UIVertex* a = &aA;
    const UIVertex* b = &aB;
    const UIVertex* c = &aC;
    float area = Edge(*a, *b, c->mX, c->mY);
    // A triangle without area covers nothing and would divide by zero below.
    if (area == 0)
        return;
    if (area < 0)
    {
        // Swapping two corners makes the area positive, so both windings are drawn and the inside
        // test needs one sign only.
        std::swap(b, c);
        area = -area;
    }
    const int minX = std::max(aX0, static_cast<int>(std::floor(std::min({a->mX, b->mX, c->mX}))));
    const int maxX = std::min(aX1 - 1, static_cast<int>(std::ceil(std::max({a->mX, b->mX, c->mX}))));
    const int minY = std::max(aY0, static_cast<int>(std::floor(std::min({a->mY, b->mY, c->mY}))));
    const int maxY = std::min(aY1 - 1, static_cast<int>(std::ceil(std::max({a->mY, b->mY, c->mY}))));
    const bool tl0 = TopLeft(*b, *c), tl1 = TopLeft(*c, *a), tl2 = TopLeft(*a, *b);
    for (int y = minY; y <= maxY; ++y)
    {
        const float py = y + 0.5f;
        for (int x = minX; x <= maxX; ++x)
        {
            const float px = x + 0.5f;
            const float w0 = Edge(*b, *c, px, py), w1 = Edge(*c, *a, px, py), w2 = Edge(*a, *b, px, py);
            if (w0 < 0 || w1 < 0 || w2 < 0 || (w0 == 0 && !tl0) || (w1 == 0 && !tl1) || (w2 == 0 && !tl2))
                continue;
            // Each edge value belongs to the opposite corner, so w0 weighs a. Taking the third
            // weight as the remainder makes the three add up to one.
            const float l0 = w0 / area, l1 = w1 / area, l2 = 1.0f - l0 - l1;
            float color[4] = {l0 * a->mR + l1 * b->mR + l2 * c->mR, l0 * a->mG + l1 * b->mG + l2 * c->mG,
                              l0 * a->mB + l1 * b->mB + l2 * c->mB, l0 * a->mA + l1 * b->mA + l2 * c->mA};
            if (aTexture && aTexture->mWidth > 0)
            {
                float texel[4];
                Sample(aTexture->mRgba, aTexture->mWidth, aTexture->mHeight,
                       l0 * a->mU + l1 * b->mU + l2 * c->mU, l0 * a->mV + l1 * b->mV + l2 * c->mV, texel);
                for (int k = 0; k < 4; ++k)
                    color[k] *= texel[k];
            }
            const float alpha = std::clamp(color[3], 0.0f, 1.0f);
            if (alpha <= 0)
                continue;
            uint8_t* dst = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
            for (int k = 0; k < 3; ++k)
            {
                // Colours aren't premultiplied, so alpha is applied here: white at alpha 0.5 over
                // 100 gives 127.5 + 50 = 177.5, stored as 178.
                const float value =
                    std::clamp(color[k], 0.0f, 1.0f) * 255.0f * alpha + dst[k] * (1.0f - alpha);
                dst[k] = static_cast<uint8_t>(std::lround(value));
            }
            dst[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f + dst[3] * (1.0f - alpha)));
        }
    }
}

bool UISoftwareCanvas::SavePng(const std::string& aPath) const
{
    // Rows are tightly packed, so the stride is the width times four bytes. An empty image is
    // reported as a failure without calling the writer.
    if (mWidth == 0 || !stbi_write_png(aPath.c_str(), mWidth, mHeight, 4, mPixels.data(), mWidth * 4))
    {
        Log::Error("UISoftwareCanvas: cannot write " + aPath);
        return false;
    }
    return true;
}

} // namespace vel
