/*
 * Puts the surrounding road's cube map on the car's reflective materials, turns that reflection as
 * the car moves, and sets the interior tint, lamp and window glass. Awake must run first, because
 * it fixes garage or race mode and collects the material lists that Update later writes to. Start
 * applies the first look, and Update then either repeats the garage look or runs the race path. On
 * that path a periodic raycast picks the current road piece, whose rotation constant and the car's
 * speed drive the turn. The glass view methods stand apart and run only when called from outside.
 */
#include "game/vehicle/look/PlayerVehicleShaderAdjustment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/device/Shader.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/GameUtils.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/vehicle/car/OpponentVehicleController.h"
#include "game/vehicle/look/PlayerVehicleShaderAdjustmentData.h"
#include "game/world/road/RoadCubeMapInfo.h"
#include "game/world/traffic/VehicleManager.h"

#include <algorithm>

namespace vel
{

void PlayerVehicleShaderAdjustment::Awake()
{
    mIsGarageScene = Config::GameUtils::IsGarageScene();
    if (MeshRenderer* glass = GlassRenderer.Get())
        Glass = mIsGarageScene ? glass->SharedMaterial() : glass->GetMaterial();
    // Cleared first so that a second Awake does not list the same materials twice.
    CubeMappedBodyMaterials.clear();
    CubeMappedGlassMaterials.clear();
    if (!mIsGarageScene)
        for (const Ref<MeshRenderer>& entry : CubeMappedMeshes)
        {
            MeshRenderer* renderer = entry.Get();
            if (renderer == nullptr)
                continue;
            std::shared_ptr<Material> own = renderer->GetMaterial();
            if (!own)
                continue;
            // The shader's name picks the list, and so the way the reflection turns in Update. A
            // material without a shader counts as body.
            const bool glass = own->GetShader() && own->GetShader()->Name() == "Glass";
            (glass ? CubeMappedGlassMaterials : CubeMappedBodyMaterials).push_back(own);
        }
    mIsOpponentVehicle = GetGameObject()->Layer() == Config::Layers::OpponentVehicleLayer();
    mIsFirstTick = true;
}

void PlayerVehicleShaderAdjustment::Start()
{
    // The online race turns a car into the opponent's puppet after making it.
    mIsOpponentVehicle = GetGameObject()->Layer() == Config::Layers::OpponentVehicleLayer();
    if (mIsGarageScene)
    {
        SetGarage();
        return;
    }
    Adjsut();
    // Looked up at once, because Update makes its own first lookup only on its tenth frame.
    SetCubemapInfo();
}

void PlayerVehicleShaderAdjustment::Update()
{
    if (mIsGarageScene)
    {
        SetGarage();
        return;
    }
    if (AdjustOnUpdate)
        Adjsut();
    ++mX;
    // The counter is raised before the test, so lookups fall on frames 10, 20, 30 and so on.
    if (mX % LOOKUP_PERIOD == 0)
        SetCubemapInfo();
    RoadCubeMapInfo* piece = mCurrentCubeMapInfo.Get();
    // Until a first piece has been found there is no constant to follow, so the reflection does
    // not turn.
    if (piece == nullptr)
        return;
    const float dt = Time::DeltaTime();
    // Closes a share of the gap each frame. With dt 0.02 the share is 0.06, so 0.5 heading for 1.0
    // becomes 0.53. The cap at 1 makes a frame longer than a third of a second land on the target
    // instead of overshooting it.
    mCubeMapRotationConstant +=
        (piece->RotationSpeedConstant - mCubeMapRotationConstant) * std::min(1.0f, CONSTANT_RATE * dt);
    // The angle grows by distance times the constant: 0.02 s at 30 m/s with 0.5 adds 0.3. It is
    // accumulated, so a new constant changes the pace without making the reflection jump.
    mCubemapXRotation += dt * SpeedMs() * mCubeMapRotationConstant;
    const Matrix4x4 body = Matrix4x4::Rotate(Quaternion::Euler(mCubemapXRotation, 0.0f, 0.0f));
    for (const std::shared_ptr<Material>& material : CubeMappedBodyMaterials)
        material->SetMatrix("_Rotation", body);
    // Glass turns the other way at half the angle, so a body angle of 40 gives -20 here.
    const Matrix4x4 glass = Matrix4x4::Rotate(Quaternion::Euler(-mCubemapXRotation / 2.0f, 0.0f, 0.0f));
    for (const std::shared_ptr<Material>& material : CubeMappedGlassMaterials)
        material->SetMatrix("_Rotation", glass);
}

// Picks the speed source by the car's role. When the controller is missing the result is 0, which
// holds the reflection still.
float PlayerVehicleShaderAdjustment::SpeedMs() const
{
    if (mIsOpponentVehicle)
    {
        Transform* opponent = VehicleManager::OpponontVehicleController();
        const OpponentVehicleController* puppet =
            opponent ? opponent->GetGameObject()->GetComponent<OpponentVehicleController>() : nullptr;
        return puppet ? puppet->GetSpeedMs() : 0.0f;
    }
    const IVehicleControlInterface* player = VehicleManager::PlayerVehicleControl();
    return player ? player->GetSpeedMs() : 0.0f;
}

// Shared by the three view methods. The reflection value is written whenever there is a glass
// material, while each texture is written only if it is set.
void PlayerVehicleShaderAdjustment::SetGlass(float aReflectValue, const std::shared_ptr<Texture>& aMainTex,
                                             const std::shared_ptr<Texture>& aAlphaTex)
{
    Material* glass = Glass.get();
    if (glass == nullptr)
        return;
    glass->SetFloat("_ReflectValue", aReflectValue);
    // A data object without a picture leaves the glass as the car was made.
    if (aMainTex)
        glass->SetTexture("_MainTex", aMainTex);
    if (aAlphaTex)
        glass->SetTexture("_AlphaTex", aAlphaTex);
}

void PlayerVehicleShaderAdjustment::AdjustInterriorShaders()
{
    const PlayerVehicleShaderAdjustmentData& data = PlayerVehicleShaderAdjustmentData::Instance();
    SetGlass(INTERIOR_REFLECT_VALUE, data.GlassMainTexInterrior, data.GlassAlphaTexInterrior);
}

void PlayerVehicleShaderAdjustment::AdjustExterriorShaders()
{
    const PlayerVehicleShaderAdjustmentData& data = PlayerVehicleShaderAdjustmentData::Instance();
    SetGlass(EXTERIOR_REFLECT_VALUE, data.GlassMainTexExterrior, data.GlassAlphaTexExterrior);
}

void PlayerVehicleShaderAdjustment::AdjustGarageShaders()
{
    const PlayerVehicleShaderAdjustmentData& data = PlayerVehicleShaderAdjustmentData::Instance();
    SetGlass(GARAGE_REFLECT_VALUE, data.GlassMainTexGarage, data.GlassAlphaTexGarage);
}

// A time of day without a case here leaves the tint and lamp as they were.
void PlayerVehicleShaderAdjustment::Adjsut()
{
    switch (GameScenario::Instance().TimeOfDayType())
    {
    case GameScenario::ETimeOfDayType::eMORNING:
        SetMorning();
        break;
    case GameScenario::ETimeOfDayType::eEVENING:
        SetEvening();
        break;
    case GameScenario::ETimeOfDayType::eMIDNIGHT:
        SetMidnight();
        break;
    default:
        break;
    }
}

// aIndex must be 0 to 2, since it goes unchecked into arrays of three. Material and lamp are each
// optional, and switching the lamp off leaves its intensity alone.
void PlayerVehicleShaderAdjustment::SetInterrior(int aIndex, bool aLampOn)
{
    const auto k = static_cast<std::size_t>(aIndex);
    if (Interrior)
        Interrior->SetMainColor(InterriorColors[k]);
    if (Light* lamp = InterriorLamp.Get())
    {
        lamp->SetEnabled(aLampOn);
        if (aLampOn)
            lamp->SetIntensity(InterriorLampIntensity[k]);
    }
}

void PlayerVehicleShaderAdjustment::SetMorning()
{
    SetInterrior(0, true);
}

void PlayerVehicleShaderAdjustment::SetEvening()
{
    SetInterrior(1, true);
}

void PlayerVehicleShaderAdjustment::SetMidnight()
{
    SetInterrior(2, true);
}

// Borrows the morning tint but keeps the lamp off. It runs every frame in the garage, so anything
// else written to these values is replaced on the next Update.
void PlayerVehicleShaderAdjustment::SetGarage()
{
    if (std::shared_ptr<Cubemap> cube = PlayerVehicleShaderAdjustmentData::Instance().GarageCubemap)
        SetCubemaps(cube);
    SetInterrior(0, false);
}

void PlayerVehicleShaderAdjustment::SetCubemapInfo()
{
    const Transform* transform = GetTransform();
    RaycastHit hit;
    // The ray starts above the car's position and follows the car's own up direction, so it tilts
    // with the car. A miss, or a collider that belongs to no piece, returns early and keeps the
    // last piece and its cube map in use.
    if (!Physics::Raycast(transform->Position() + Vector3::Up(), transform->Up(), LOOKUP_DISTANCE,
                          Config::Layers::IgnoreRaycastLayermask(), hit))
        return;
    RoadCubeMapInfo* piece = RoadCubeMapInfo::GetByCollider(hit.collider.Get());
    if (piece == nullptr)
        return;
    const std::shared_ptr<Cubemap> cube = piece->GetCube();
    // Crossing onto a piece with the same picture touches no material.
    if (piece != mCurrentCubeMapInfo.Get() && (!mCurrentCubeMapInfo || mCurrentCubeMap != cube))
        SetCubemaps(cube);
    // Stored even when the picture stayed the same, because Update reads the rotation constant
    // from the piece. It has to follow the comparison above, which needs the previous piece.
    mCurrentCubeMapInfo = piece;
}

void PlayerVehicleShaderAdjustment::SetCubemaps(const std::shared_ptr<Cubemap>& aCube)
{
    // Without meshes nothing is recorded either, so CurrentCubeMap keeps its old value.
    if (CubeMappedMeshes.empty())
        return;
    for (const Ref<MeshRenderer>& entry : CubeMappedMeshes)
    {
        MeshRenderer* renderer = entry.Get();
        if (renderer == nullptr)
            continue;
        const std::shared_ptr<Material> material =
            mIsGarageScene ? renderer->SharedMaterial() : renderer->GetMaterial();
        if (!material)
            continue;
        // Both texture names get the same cube, so a shader that reads either one shows it.
        material->SetTexture("_CubeTex", aCube);
        material->SetTexture("_Cube", aCube);
    }
    mCurrentCubeMap = aCube;
}

} // namespace vel
