#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/device/RenderDevice.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vel
{

class Material;
class Texture;

struct SpriteVertex
{
    // Screen pixels from the bottom-left, y up.
    Vector2 position;
    // Texture coordinates, v = 0 at the bottom of the texture.
    Vector2 uv;
    Color color{1, 1, 1, 1};
};

// Textured, coloured 2D geometry in screen pixels, drawn over the 3D frame: the interface
// toolkit draws through it, and the renderer draws lens flares with it. Items draw in
// ascending depth (higher depth on top; equal depths keep their order); runs that share
// texture, clip rect and blend become one draw call.
class SpriteBatch
{
public:
    SpriteBatch();
    ~SpriteBatch();

    // With aSceneDepth (a depth in the 3D frame's clip space, -1 near to 1 far) the quad is
    // hidden wherever the 3D frame drew something nearer: lens flares behind a car body.
    void AddQuad(const Rect& aRect, const Rect& aUv, const Color& aColor, std::shared_ptr<Texture> aTexture,
                 float aDepth, std::optional<Rect> aClip = std::nullopt,
                 EBlendMode aBlend = EBlendMode::eAlpha, std::optional<float> aSceneDepth = std::nullopt);
    // Any triangles (sliced or radially filled sprites, glyph runs).
    void AddTriangles(const SpriteVertex* aVertices, std::size_t aVertexCount, const std::uint32_t* aIndices,
                      std::size_t aIndexCount, std::shared_ptr<Texture> aTexture, float aDepth,
                      std::optional<Rect> aClip = std::nullopt, EBlendMode aBlend = EBlendMode::eAlpha);
    std::size_t ItemCount() const { return mItems.size(); }
    void Clear();

    // Draws everything into a target of aWidth x aHeight pixels, then clears.
    void Draw(IRenderDeviceInterface& aDevice, int aWidth, int aHeight);

private:
    struct Item
    {
        std::shared_ptr<Texture> texture;
        float depth = 0;
        std::optional<Rect> clip;
        EBlendMode blend = EBlendMode::eAlpha;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        std::size_t order = 0;
        std::optional<float> sceneDepth;
    };

    // Items in draw order that share texture, blend and clip: one draw call each.
    struct Run
    {
        std::size_t item;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };

    // Kept across frames, so a frame of the usual size allocates nothing.
    std::vector<SpriteVertex> mVertices;
    std::vector<std::uint32_t> mIndices;
    std::vector<Item> mItems;
    std::shared_ptr<Material> mMaterial;
    GpuHandle mMesh = 0;
    std::uint32_t mGeneration = 0;
    std::vector<float> mScratch;
    std::vector<std::uint32_t> mScratchIndices;
    std::vector<Run> mRuns;
};

} // namespace vel
