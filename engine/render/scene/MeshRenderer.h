#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/renderer/Material.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vel
{

class Mesh;
class MeshFilter;

// Draws the mesh of the MeshFilter on its object with one material per sub-mesh; extra
// materials draw the last sub-mesh again. SharedMaterial edits reach every renderer using
// the material; GetMaterial gives this renderer its own copy first.
class MeshRenderer final : public Behaviour
{
public:
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> aMaterial);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return mMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> aMaterials);
    // One entry of the list, in place (the list grows to hold it): a lamp switched during play.
    void SetSharedMaterial(std::size_t aIndex, std::shared_ptr<Material> aMaterial);
    // The first material as this renderer's own copy (made once); null with no material.
    std::shared_ptr<Material> GetMaterial();
    // Every material as this renderer's own copy.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();

    // Visible to some camera in the last frame drawn.
    bool IsVisible() const { return mVisible; }
    // World bounds of the mesh; empty bounds at the object's position without a mesh.
    Bounds WorldBounds();

    // Renderer side.
    std::shared_ptr<Mesh> CurrentMesh();
    void MarkSeen(std::uint64_t aFrame) { mSeenFrame = aFrame; }
    // Sends OnBecameVisible / OnBecameInvisible to the object's components on a change.
    void UpdateVisibility(std::uint64_t aFrame);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> mMaterials;
    std::vector<bool> mOwned;
    Ref<MeshFilter> mFilter;
    Bounds mBounds;
    std::uint64_t mBoundsStamp = 0;
    std::uint32_t mBoundsVersion = 0;
    const Mesh* mBoundsMesh = nullptr;
    std::uint64_t mSeenFrame = 0;
    bool mVisible = false;
};

} // namespace vel
