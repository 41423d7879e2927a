/*
 * Turns many small meshes into a few large ones in two passes. Combine first sorts the drawable
 * mesh filters under this object into groups with equal material lists, then has Merge build one
 * mesh per group and hangs it on the target of the same index. Sources are hidden only once their
 * replacement is in place. All grouping ends before any target gets components, so a merged mesh
 * is never collected as a source.
 */
#include "game/world/environment/MeshCombiner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/renderer/MeshBuilder.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"

#include <algorithm>

namespace vel
{

namespace
{

using MaterialList = std::vector<std::shared_ptr<Material>>;

constexpr float CLUSTER_LENGTH = 20.0f;

// Sources that can share one merged mesh, because their material lists are equal.
struct Group
{
    MaterialList Materials;
    std::vector<MeshFilter*> Filters;
};

// One sub-mesh per material slot, each the union of that slot's sub-mesh of every source (a
// source with fewer sub-meshes than materials draws its last one again, as the renderer does).
std::shared_ptr<Mesh> Merge(const Group& aGroup, const Matrix4x4& aToTarget)
{
    std::vector<CombineInstance> slots;
    for (std::size_t slot = 0; slot < aGroup.Materials.size(); ++slot)
    {
        std::vector<CombineInstance> parts;
        for (MeshFilter* filter : aGroup.Filters)
        {
            const std::shared_ptr<Mesh>& mesh = filter->SharedMesh();
            const int count = mesh->SubMeshCount();
            // An empty mesh has no last sub-mesh to fall back on; the index below would become -1.
            if (count == 0)
                continue;
            // With three materials and a mesh of two sub-meshes, slots 0, 1 and 2 take sub-meshes
            // 0, 1 and 1.
            const int subMesh = std::min(static_cast<int>(slot), count - 1);
            // Takes vertices from the source's frame to the world and from there into the target's
            // frame, so they stay in place under the target's transform.
            parts.push_back({mesh, subMesh, aToTarget * filter->GetTransform()->LocalToWorldMatrix()});
        }
        // The first combine fuses a slot's parts into one sub-mesh; the last one, with false,
        // keeps the slots apart so that each can have its own material.
        if (std::shared_ptr<Mesh> merged = MeshBuilder::Combine(parts, true))
            slots.push_back({merged, -1, Matrix4x4::Identity()});
    }
    return MeshBuilder::Combine(slots, false);
}

} // namespace

std::size_t MeshCombiner::Combine()
{
    if (!Enabled)
        return 0;
    const std::string name = GetGameObject()->Name();
    std::vector<Group> groups;
    for (MeshFilter* filter : GetComponentsInChildren<MeshFilter>())
    {
        MeshRenderer* renderer = filter->GetComponent<MeshRenderer>();
        // Hidden renderers are left out, since merging them would make them visible. The others
        // lack something to draw or to draw with.
        if (renderer == nullptr || !renderer->Enabled() || renderer->SharedMaterials().empty() ||
            !filter->SharedMesh())
            continue;
        const MaterialList& materials = renderer->SharedMaterials();
        // Lists match when they hold the same material objects in the same order; equal-looking
        // copies or another order make a separate group.
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const Group& aGroup) { return aGroup.Materials == materials; });
        if (found == groups.end())
            found = groups.insert(groups.end(), Group{materials, {}});
        found->Filters.push_back(filter);
    }

    std::size_t merged = 0;
    for (std::size_t i = 0; i < groups.size(); ++i)
    {
        // A group that cannot be merged keeps its sources drawn, so no scenery goes missing.
        GameObject* target = i < MergedObjects.size() ? MergedObjects[i].Get() : nullptr;
        if (target == nullptr)
        {
            Log::Warning("Meshcombiner error merged objects is null in " + name);
            continue;
        }
        // A target that already has either component is left as it is, and its group's sources
        // stay visible.
        if (target->GetComponent<MeshFilter>() != nullptr || target->GetComponent<MeshRenderer>() != nullptr)
        {
            Log::Warning("Meshcombiner mr or mf is null in " + name);
            continue;
        }
        std::shared_ptr<Mesh> mesh = Merge(groups[i], target->GetTransform()->WorldToLocalMatrix());
        if (!mesh)
            continue;
        // The name and clusters are set before the mesh pointer is moved into the filter, after
        // which it can't be used here.
        mesh->SetName(name + "/Merged" + std::to_string(i));
        // Scenery merged along a stretch of road is lit and culled in slabs, not as one box.
        mesh->BuildClusters(CLUSTER_LENGTH);
        target->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        target->AddComponent<MeshRenderer>()->SetSharedMaterials(groups[i].Materials);
        for (MeshFilter* filter : groups[i].Filters)
            filter->GetComponent<MeshRenderer>()->SetEnabled(false);
        ++merged;
    }
    GetGameObject()->SetActive(true);
    // Later calls answer 0 and leave the merged objects untouched.
    Enabled = false;
    return merged;
}

} // namespace vel
