#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace vel
{

class Collider;
class Cubemap;

// Marks a collider of the scene as a reflection volume whose cube map follows the lighting
// preset; the player car's reflections look it up by the collider under the car.
class RoadCubeMapInfo : public Behaviour
{
public:
    // Set by the scene.
    std::shared_ptr<Cubemap> Cube;
    std::shared_ptr<Cubemap> Cube2;
    float RotationSpeedConstant = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    std::shared_ptr<Cubemap> GetCube();

    static RoadCubeMapInfo* GetByCollider(const Collider* aCollider);
    static std::size_t CubeMapsCount() { return CubeMapsDictionary().size(); }
    // The applied lighting preset index 0..5; unset reads 0. A negative answer means no preset
    // has been applied yet: the choice then waits for the first GetCube that knows it.
    static void SetPresetIndexSource(std::function<int()> aSource);

private:
    static std::unordered_map<std::uint64_t, Ref<RoadCubeMapInfo>>& CubeMapsDictionary();
    void Choose();

    std::shared_ptr<Cubemap> mCurrentCubeMap;
    bool mInitialized = false;
    std::uint64_t mColliderId = 0;
};

} // namespace vel
