#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/world/road/RoadCubeMapInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vel
{

class Cubemap;
class Light;
class Material;
class MeshRenderer;
class Texture;

// Keeps a drivable car's look in step with where it is: the body and glass reflect the road
// piece under the car and turn with the distance driven, the interior tint and lamp follow the
// time of day, and the glass changes texture and reflection between the inside, outside and
// garage views. In the garage it works on the shared materials, elsewhere on the renderers'
// own copies.
class PlayerVehicleShaderAdjustment : public Behaviour
{
public:
    static constexpr float INTERIOR_REFLECT_VALUE = 0.05f;
    static constexpr float EXTERIOR_REFLECT_VALUE = 0.14f;
    static constexpr float GARAGE_REFLECT_VALUE = 0.14f;
    // Frames between two looks for the road piece under the car.
    static constexpr int LOOKUP_PERIOD = 10;
    static constexpr float LOOKUP_DISTANCE = 20.0f;
    // Rate at which the turn follows a new piece's constant, per second.
    static constexpr float CONSTANT_RATE = 3.0f;

    // Car model values.
    bool AdjustOnUpdate = true;
    std::shared_ptr<Material> Glass;
    std::shared_ptr<Material> Interrior;
    Ref<MeshRenderer> GlassRenderer;
    std::vector<Ref<MeshRenderer>> CubeMappedMeshes;
    // [0] morning (and garage), [1] evening, [2] midnight.
    std::array<Color, 3> InterriorColors{Color::White(), Color::White(), Color::White()};
    Ref<Light> InterriorLamp;
    std::array<float, 3> InterriorLampIntensity{};
    // Own copies of CubeMappedMeshes' materials (race scenes), split by shader.
    std::vector<std::shared_ptr<Material>> CubeMappedBodyMaterials;
    std::vector<std::shared_ptr<Material>> CubeMappedGlassMaterials;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The view's glass: inside (reflection 0.05), outside and garage (0.14), with their textures.
    void AdjustInterriorShaders();
    void AdjustExterriorShaders();
    void AdjustGarageShaders();

    // The interior by the race's time of day.
    void Adjsut();
    void SetMorning();
    void SetEvening();
    void SetMidnight();
    void SetGarage();
    // Looks up the road piece over the car and applies its cube map when it changed.
    void SetCubemapInfo();
    void SetCubemaps(const std::shared_ptr<Cubemap>& aCube);

    float CubemapXRotation() const { return mCubemapXRotation; }
    float CubeMapRotationConstant() const { return mCubeMapRotationConstant; }
    RoadCubeMapInfo* CurrentCubeMapInfo() const { return mCurrentCubeMapInfo.Get(); }
    const std::shared_ptr<Cubemap>& CurrentCubeMap() const { return mCurrentCubeMap; }

private:
    void SetInterrior(int aIndex, bool aLampOn);
    void SetGlass(float aReflectValue, const std::shared_ptr<Texture>& aMainTex,
                  const std::shared_ptr<Texture>& aAlphaTex);
    float SpeedMs() const;

    bool mIsGarageScene = false;
    bool mIsOpponentVehicle = false;
    bool mIsFirstTick = true;
    float mCubemapXRotation = 0.0f;
    std::int64_t mX = 0;
    Ref<RoadCubeMapInfo> mCurrentCubeMapInfo;
    float mCubeMapRotationConstant = 0.5f;
    std::shared_ptr<Cubemap> mCurrentCubeMap;
};

} // namespace vel
