/*
 * Collects 2D triangles during a frame and draws them in as few draw calls as their order allows.
 * The add methods append to shared vertex and index arrays and record each item as offsets into
 * them, so nothing reaches the device until Draw. Draw sorts the items, lays their geometry out
 * again in that order, merges neighbours of equal state into runs, uploads one mesh and issues a
 * call per run. It ends by emptying the batch, so a batch must be filled again for each Draw.
 */
#include "engine/render/renderer/SpriteBatch.h"

#include "engine/core/Headroom.h"

#include "engine/render/device/Texture.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/RenderMath.h"

#include <algorithm>
#include <cmath>

namespace vel
{

namespace
{

bool SameClip(const std::optional<Rect>& aA, const std::optional<Rect>& aB)
{
    if (aA.has_value() != aB.has_value())
        return false;
    // Both sides have a value or neither has here, so an empty aA means two unclipped items, which
    // match.
    return !aA || (aA->x == aB->x && aA->y == aB->y && aA->width == aB->width && aA->height == aB->height);
}

} // namespace

SpriteBatch::SpriteBatch() = default;

SpriteBatch::~SpriteBatch()
{
    // The handle belongs to the device generation it was made under. Under a later one the same
    // number could name another mesh, so it is left alone.
    if (mMesh != 0 && mGeneration == IRenderDeviceInterface::Generation())
        if (auto* device = IRenderDeviceInterface::Current())
            device->DestroyMesh(mMesh);
}

void SpriteBatch::AddQuad(const Rect& aRect, const Rect& aUv, const Color& aColor,
                          std::shared_ptr<Texture> aTexture, float aDepth, std::optional<Rect> aClip,
                          EBlendMode aBlend, std::optional<float> aSceneDepth)
{
    const SpriteVertex vertices[4] = {
        {{aRect.x, aRect.y}, {aUv.x, aUv.y}, aColor},
        {{aRect.x, aRect.y + aRect.height}, {aUv.x, aUv.y + aUv.height}, aColor},
        {{aRect.x + aRect.width, aRect.y + aRect.height}, {aUv.x + aUv.width, aUv.y + aUv.height}, aColor},
        {{aRect.x + aRect.width, aRect.y}, {aUv.x + aUv.width, aUv.y}, aColor},
    };
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    const std::size_t before = mItems.size();
    AddTriangles(vertices, 4, indices, 6, std::move(aTexture), aDepth, aClip, aBlend);
    // AddTriangles takes no scene depth, so it is set on the item just appended. The size check
    // keeps an earlier item from being changed if none was.
    if (mItems.size() > before)
        mItems.back().sceneDepth = aSceneDepth;
}

void SpriteBatch::AddTriangles(const SpriteVertex* aVertices, std::size_t aVertexCount,
                               const std::uint32_t* aIndices, std::size_t aIndexCount,
                               std::shared_ptr<Texture> aTexture, float aDepth, std::optional<Rect> aClip,
                               EBlendMode aBlend)
{
    if (aVertices == nullptr || aIndices == nullptr || aVertexCount == 0 || aIndexCount == 0)
        return;
    Item item;
    item.texture = std::move(aTexture);
    item.depth = aDepth;
    item.clip = aClip;
    item.blend = aBlend;
    item.firstVertex = mVertices.size();
    item.vertexCount = aVertexCount;
    item.firstIndex = mIndices.size();
    item.indexCount = aIndexCount;
    item.order = mItems.size();
    mVertices.insert(mVertices.end(), aVertices, aVertices + aVertexCount);
    // Indices stay relative to the item's own vertices. One out of range becomes 0 (index 7 of 4
    // vertices, say), or it would reach into another item's vertices once Draw adds the base.
    for (std::size_t i = 0; i < aIndexCount; ++i)
        mIndices.push_back(aIndices[i] < aVertexCount ? aIndices[i] : 0);
    mItems.push_back(std::move(item));
}

void SpriteBatch::Clear()
{
    ClearKeepingHeadroom(mVertices, 4096);
    ClearKeepingHeadroom(mIndices, 6144);
    ClearKeepingHeadroom(mItems, 256);
}

void SpriteBatch::Draw(IRenderDeviceInterface& aDevice, int aWidth, int aHeight)
{
    if (mItems.empty())
        return;
    if (!mMaterial)
        mMaterial = Material::Create("Interface");
    // After a change of device generation the old handle is dropped without being destroyed, and a
    // new mesh is made below.
    if (mGeneration != IRenderDeviceInterface::Generation())
    {
        mGeneration = IRenderDeviceInterface::Generation();
        mMesh = 0;
    }
    if (mMesh == 0)
        mMesh = aDevice.CreateMesh();
    // Equal depths keep their order; a plain sort on both keys needs no scratch buffer.
    std::sort(mItems.begin(), mItems.end(),
              [](const Item& a, const Item& b)
              { return a.depth != b.depth ? a.depth < b.depth : a.order < b.order; });

    // Lay the items out in draw order so that every run is one index range.
    ClearKeepingHeadroom(mScratch, 4096 * 16);
    ClearKeepingHeadroom(mScratchIndices, 6144);
    std::vector<Run>& runs = mRuns;
    ClearKeepingHeadroom(runs, 64);
    // Counts the vertices laid out so far and shifts each item's indices by that. For two quads,
    // the second one's 0 1 2 0 2 3 becomes 4 5 6 4 6 7, and if they join, their run is 12 indices
    // from 0.
    std::uint32_t base = 0;
    for (std::size_t i = 0; i < mItems.size(); ++i)
    {
        // Sorting moved only the items; their offsets still point into the untouched mVertices and
        // mIndices.
        const Item& item = mItems[i];
        for (std::size_t v = 0; v < item.vertexCount; ++v)
        {
            const SpriteVertex& s = mVertices[item.firstVertex + v];
            const float z = item.sceneDepth.value_or(0.0f);
            const float values[VERTEX_FLOATS] = {
                s.position.x, s.position.y, z,         0,         0, -1, s.uv.x, s.uv.y,
                s.color.r,    s.color.g,    s.color.b, s.color.a, 0, 0,  0,      0};
            mScratch.insert(mScratch.end(), values, values + VERTEX_FLOATS);
        }
        std::uint32_t first = static_cast<std::uint32_t>(mScratchIndices.size());
        for (std::size_t k = 0; k < item.indexCount; ++k)
            mScratchIndices.push_back(base + mIndices[item.firstIndex + k]);
        base += static_cast<std::uint32_t>(item.vertexCount);
        bool joins = !runs.empty();
        if (joins)
        {
            const Item& previous = mItems[runs.back().item];
            // Comparing with the run's first item is enough, as each later member matched it too.
            // Only the last run is tried, since joining an earlier one would break the depth
            // order. The scene depth's value may differ within a run because it is written into
            // the vertices, but its presence sets the depth test for the whole call.
            joins = previous.texture == item.texture && previous.blend == item.blend &&
                    SameClip(previous.clip, item.clip) &&
                    previous.sceneDepth.has_value() == item.sceneDepth.has_value();
        }
        if (joins)
            runs.back().indexCount += static_cast<std::uint32_t>(item.indexCount);
        else
            runs.push_back({i, first, static_cast<std::uint32_t>(item.indexCount)});
    }
    aDevice.UploadMesh(mMesh, mScratch.data(), mScratch.size() / VERTEX_FLOATS, mScratchIndices.data(),
                       mScratchIndices.size(), true);

    Matrix4x4 projection =
        RenderMath::Orthographic(0, static_cast<float>(aWidth), 0, static_cast<float>(aHeight), -1, 1);
    for (const Run& run : runs)
    {
        const Item& item = mItems[run.item];
        mMaterial->SetMainTexture(item.texture);
        // A failed Apply ends the drawing, not the method: the scissor is still reset and the
        // batch emptied, so the items do not pile up for the next frame.
        if (!mMaterial->Apply(aDevice))
            break;
        aDevice.SetUniformFloats(mMaterial->GetShader()->Location("uViewProj"), EUniformType::eMatrix4,
                                 projection.m, 1);
        aDevice.SetState(item.blend, item.sceneDepth.has_value(), false, ECullMode::eOff);
        if (item.clip)
            aDevice.SetScissor(true, static_cast<int>(std::floor(item.clip->x)),
                               static_cast<int>(std::floor(item.clip->y)),
                               static_cast<int>(std::ceil(item.clip->width)),
                               static_cast<int>(std::ceil(item.clip->height)));
        else
            aDevice.SetScissor(false, 0, 0, 0, 0);
        aDevice.DrawMesh(mMesh, run.firstIndex, run.indexCount);
    }
    // The last run may have left its clip on, which would cut whatever the device draws next.
    aDevice.SetScissor(false, 0, 0, 0, 0);
    // The material outlives the frame, so it must not go on referring to the last item's texture.
    mMaterial->SetMainTexture(nullptr);
    Clear();
}

} // namespace vel
