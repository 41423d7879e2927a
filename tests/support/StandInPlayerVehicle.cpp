/*
 * Builds a car from a box collider and a two-box mesh, and moves it along +z on each update by its
 * speed times the race clock's delta.
 */
#include "support/StandInPlayerVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "game/content/MeshKit.h"
#include "game/interfaces/RaceClock.h"
#include "game/world/traffic/VehicleManager.h"

namespace vel
{

void StandInPlayerVehicle::Update()
{
    // A crashed car stays put but keeps SpeedMs, so CurrentSpeedMs still reports the old speed.
    if (Crashed)
        return;
    Transform* transform = GetTransform();
    transform->SetPosition(transform->Position() + Vector3(0.0f, 0.0f, SpeedMs * RaceClock::DeltaTime()));
}

StandInPlayerVehicle* StandInPlayerVehicle::Create(const Vector3& aPosition)
{
    GameObject* root = GameObject::Create("PlayerVehicle");
    root->SetLayer(LayerTable::PLAYER_VEHICLE);
    root->GetTransform()->SetPosition(aPosition);
    BoxCollider* box = root->AddComponent<BoxCollider>();
    // The centre sits at half the height, so the collider's underside is level with the object's
    // origin: 0.7 - 1.4 / 2 = 0.
    box->SetCenter(Vector3(0.0f, 0.7f, 0.0f));
    box->SetSize(Vector3(1.9f, 1.4f, 4.5f));
    MeshKit kit;
    kit.Box(Vector3(0.0f, 0.55f, 0.0f), Vector3(1.9f, 0.7f, 4.5f), Color(0.9f, 0.1f, 0.1f));
    kit.Box(Vector3(0.0f, 1.15f, -0.3f), Vector3(1.6f, 0.5f, 2.2f), Color(0.1f, 0.12f, 0.15f));
    MeshKit::Attach(*root, kit.Build("StandInPlayerVehicle"));
    return root->AddComponent<StandInPlayerVehicle>();
}

} // namespace vel
