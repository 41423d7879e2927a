#pragma once

#include "engine/render/renderer/SpriteBatch.h"
#include "engine/ui/IUIDrawSinkInterface.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace vel
{

class Texture;

// The interface drawn by the renderer: batches become items of its 2D sprite batch (pixels
// from the bottom-left there), pictures become its textures.
class UISpriteBatchSink : public IUIDrawSinkInterface
{
public:
    // The batch of the frame being drawn; null outside the renderer's overlay hook.
    void SetTarget(SpriteBatch* aBatch) { mBatch = aBatch; }

    void BeginFrame(int aWidth, int aHeight) override;
    void UploadTexture(uint64_t aKey, int aWidth, int aHeight, const uint8_t* aRgba) override;
    void UploadAlphaTexture(uint64_t aKey, int aWidth, int aHeight, const uint8_t* aAlpha) override;
    bool HasTexture(uint64_t aKey) const override { return mTextures.count(aKey) != 0; }
    void Draw(const UIDrawBatch& aBatch) override;
    void EndFrame() override {}

private:
    SpriteBatch* mBatch = nullptr;
    int mHeight = 0;
    float mOrder = 0;
    std::unordered_map<uint64_t, std::shared_ptr<Texture>> mTextures;
    std::vector<SpriteVertex> mScratch;
    std::shared_ptr<Texture> mWhite;
    std::uint32_t mGeneration = 0;
};

} // namespace vel
