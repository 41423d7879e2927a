/*
 * Maps colliders to reflection cube maps and settles each piece's choice between two maps by the
 * lighting preset. Awake registers the piece under its collider's ID, and OnEnable or GetCube
 * makes the choice once a preset is known. The dictionary and the preset source are static, so all
 * pieces share them.
 */
#include "game/world/road/RoadCubeMapInfo.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/device/Cubemap.h"

namespace vel
{
namespace
{

std::function<int()>& PresetIndexSource()
{
    static std::function<int()> sSource;
    return sSource;
}

} // namespace

std::unordered_map<std::uint64_t, Ref<RoadCubeMapInfo>>& RoadCubeMapInfo::CubeMapsDictionary()
{
    static std::unordered_map<std::uint64_t, Ref<RoadCubeMapInfo>> sDictionary;
    return sDictionary;
}

void RoadCubeMapInfo::SetPresetIndexSource(std::function<int()> aSource)
{
    PresetIndexSource() = std::move(aSource);
}

void RoadCubeMapInfo::Awake()
{
    // A piece without a collider still answers GetCube but cannot be found by GetByCollider.
    if (Collider* collider = GetComponent<Collider>())
    {
        mColliderId = collider->InstanceId();
        CubeMapsDictionary()[mColliderId] = Ref<RoadCubeMapInfo>(this);
    }
    mCurrentCubeMap = Cube;
    mInitialized = false;
}

void RoadCubeMapInfo::OnEnable()
{
    if (!mInitialized)
        Choose();
}

void RoadCubeMapInfo::OnDestroy()
{
    // An entry must not outlive the collider it is keyed by.
    if (mColliderId != 0)
        CubeMapsDictionary().erase(mColliderId);
}

void RoadCubeMapInfo::Choose()
{
    const int preset = PresetIndexSource() ? PresetIndexSource()() : 0;
    // Pieces laid before the lighting starts would otherwise settle on the first preset.
    if (preset < 0)
        return;
    // Of the presets that get here only 1 passes, and only if Cube2 is set; 0 and 2 to 5 keep
    // Cube.
    if (preset <= 1 && preset % 2 == 1 && Cube2)
        mCurrentCubeMap = Cube2;
    mInitialized = true;
}

std::shared_ptr<Cubemap> RoadCubeMapInfo::GetCube()
{
    if (!mInitialized)
        Choose();
    return mCurrentCubeMap;
}

RoadCubeMapInfo* RoadCubeMapInfo::GetByCollider(const Collider* aCollider)
{
    if (aCollider == nullptr)
        return nullptr;
    const auto found = CubeMapsDictionary().find(aCollider->InstanceId());
    return found == CubeMapsDictionary().end() ? nullptr : found->second.Get();
}

} // namespace vel
