#include "engine/ui/UISpriteBatchSink.h"

#include "engine/core/Headroom.h"

#include "engine/render/device/Texture.h"
#include "engine/render/renderer/SpriteBatch.h"

namespace vel
{

void UISpriteBatchSink::BeginFrame(int /*aWidth*/, int aHeight)
{
    // Textures of an earlier device are gone with it: the interface uploads its pictures again.
    if (mGeneration != IRenderDeviceInterface::Generation())
    {
        mTextures.clear();
        mGeneration = IRenderDeviceInterface::Generation();
    }
    mHeight = aHeight;
    mOrder = 0;
}

void UISpriteBatchSink::UploadTexture(uint64_t aKey, int aWidth, int aHeight, const uint8_t* aRgba)
{
    // Rows go up as they are (top row first): the renderer's v = 0 is then the picture's top
    // row, which is what the toolkit's v = 0 means, so texture coordinates pass unchanged.
    mTextures[aKey] = Texture::Uploaded(aWidth, aHeight, 4, aRgba, EFilterMode::eBilinear, EWrapMode::eClamp);
}

void UISpriteBatchSink::UploadAlphaTexture(uint64_t aKey, int aWidth, int aHeight, const uint8_t* aAlpha)
{
    mTextures[aKey] =
        Texture::Uploaded(aWidth, aHeight, 1, aAlpha, EFilterMode::eBilinear, EWrapMode::eClamp);
}

void UISpriteBatchSink::Draw(const UIDrawBatch& aBatch)
{
    if (!mBatch)
        return;
    ReserveWithHeadroom(mScratch, aBatch.mVertexCount, 2048);
    mScratch.resize(aBatch.mVertexCount);
    const float height = static_cast<float>(mHeight);
    for (uint32_t i = 0; i < aBatch.mVertexCount; ++i)
    {
        const UIVertex& v = aBatch.mVertices[i];
        mScratch[i].position = {v.mX, height - v.mY};
        mScratch[i].uv = {v.mU, v.mV};
        mScratch[i].color = {v.mR, v.mG, v.mB, v.mA};
    }
    std::shared_ptr<Texture> texture;
    if (auto it = mTextures.find(aBatch.mTextureKey); it != mTextures.end())
        texture = it->second;
    else
    {
        if (!mWhite)
            mWhite = Texture::Solid({1, 1, 1, 1});
        texture = mWhite;
    }
    std::optional<Rect> clip;
    if (aBatch.mClipped)
        clip = Rect(static_cast<float>(aBatch.mClip.mX),
                    height - static_cast<float>(aBatch.mClip.mY + aBatch.mClip.mHeight),
                    static_cast<float>(aBatch.mClip.mWidth), static_cast<float>(aBatch.mClip.mHeight));
    // Batches come in draw order; rising depths keep it.
    mBatch->AddTriangles(mScratch.data(), mScratch.size(), aBatch.mIndices, aBatch.mIndexCount, texture,
                         mOrder, clip);
    mOrder += 1;
}

} // namespace vel
