/*
 * Cuts the menu's preparation into one piece a call and answers whether to call again. The
 * settings come first, then Gather lists the materials, and later calls hand them to the renderer
 * one by one through the cursor mNext. Gather has to run before the cursor is used.
 */
#include "game/startup/MenuPreparation.h"

#include "engine/core/GameObject.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/CarMeshes.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/vehicle/car/VehicleDrivingData.h"

namespace vel
{

bool MenuPreparation::Step()
{
    if (!mSettingsMade)
    {
        // Set before the consent test, so the settings are considered once; without consent the
        // same call goes on to the drawing work.
        mSettingsMade = true;
        if (PlayerData::Instance().PrivacyPolicyAccepted())
        {
            GameScenario::Instance();
            return true;
        }
    }
    RenderSystem* renderer = RenderSystem::Instance();
    if (!renderer || renderer->IsHeadless())
        return false;
    if (!mGathered)
    {
        Gather();
        return true;
    }
    if (mNext >= mPieces.size())
        return false;
    Piece& piece = mPieces[mNext++];
    renderer->PrepareMaterialBeforeNextFrame(std::move(piece.mMaterial), piece.mLamps, piece.mSkybox);
    return mNext < mPieces.size();
}

void MenuPreparation::Gather()
{
    mGathered = true;
    // A car's look as the showroom's reflection has it: paint, cabin and glass with the
    // garage's pictures, and its lamps.
    if (!VehicleDrivingTable().empty())
    {
        GameObject* car = GameObject::Create("Menu Preparation");
        car->SetActive(false);
        CarMeshes::AddLook(car->GetTransform(), VehicleDrivingTable().front(), CarMeshes::DefaultPaint(0));
        // The car is switched off, so the search has to include inactive parts.
        for (MeshRenderer* part : car->GetComponentsInChildren<MeshRenderer>(true))
            for (const std::shared_ptr<Material>& material : part->SharedMaterials())
                mPieces.push_back({material, SHOWROOM_LAMPS});
        // The pieces share ownership of the materials, so these outlive the car.
        Object::DestroyImmediate(car);
    }
    // The studio: floor and turntable, walls, light strips, the turntable's gloss and the sky.
    mPieces.push_back({Material::Create("Diffuse"), SHOWROOM_LAMPS});
    // Diffuse is listed twice because the lamp count matters too: three for the floor, one for a
    // wall.
    mPieces.push_back({Material::Create("Diffuse"), WALL_LAMPS});
    mPieces.push_back({Material::Create("Unlit"), 0});
    mPieces.push_back({Material::Create("Glass"), SHOWROOM_LAMPS});
    mPieces.push_back({Material::Create("Sky"), 0, true});
}

} // namespace vel
