#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <vector>

namespace vel
{

class GameObject;

// Merges, when its scenery group is created, every mesh under it that shares one material
// list into one mesh on a prepared target per list, and hides the sources: one draw per
// material list instead of one per source.
class MeshCombiner : public Behaviour
{
public:
    // Set by the scene.
    bool Enabled = true;
    // Kept for scenes that set it; merged vertices are placed in the target's own frame, so a
    // target needs no scale correction.
    bool CorrectScales = false;
    // One target per material group, in the order the groups first appear.
    std::vector<Ref<GameObject>> MergedObjects;

    void Awake() override { Combine(); }
    // Runs once: clears Enabled. Answers the number of groups merged.
    std::size_t Combine();
};

// The same component under its second name; scenes carry either.
class MeshCombiner2 : public MeshCombiner
{
};

} // namespace vel
