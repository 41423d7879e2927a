/*
 * Connects road, traffic and car at start, then each frame moves the world back towards the origin
 * and sets the camera behind the car. Road events are forwarded to the traffic manager, so traffic
 * follows the roads as they come and go. Start needs all three links, and does nothing when one is
 * missing.
 */
#include "game/scenes/TrackSceneDirector.h"

#include "engine/core/GameObject.h"
#include "game/data/GameScenario.h"
#include "game/scenes/StandInPlayerVehicle.h"
#include "game/world/road/RoadManager.h"
#include "game/world/traffic/VehicleManager.h"

namespace vel
{

void TrackSceneDirector::Start()
{
    RoadManager* road = Road.Get();
    VehicleManager* traffic = Traffic.Get();
    StandInPlayerVehicle* player = Player.Get();
    if (road == nullptr || traffic == nullptr || player == nullptr)
        return;
    // The handlers hold a Ref and not the raw pointer, so a road event that comes after the
    // traffic is gone is skipped.
    Ref<VehicleManager> trafficRef = traffic;
    road->OnRoadCreatedEvent.Add([trafficRef](RoadInfo& aInfo) {
        if (VehicleManager* manager = trafficRef.Get())
            manager->OnRoadCreated(aInfo);
    });
    road->OnRoadWillDeleteEvent.Add([trafficRef](RoadInfo& aInfo) {
        if (VehicleManager* manager = trafficRef.Get())
            manager->OnRoadWillDelete(aInfo);
    });
    Ref<StandInPlayerVehicle> playerRef = player;
    // The query is set on the class, not on one manager, so it may outlive the car; with the car
    // gone it answers false.
    VehicleManager::SetPlayerVehicleCrashedQuery([playerRef] { return playerRef && playerRef->Crashed; });
    traffic->SetCameraTransform(CameraTransform.Get());
    traffic->Init(player->GetTransform(), player);
    // Comes last: the handlers are attached and the traffic is initialised, so roads created in
    // this call already reach it.
    road->Init(GameScenario::Instance().Level(), player->GetTransform());
}

void TrackSceneDirector::Update()
{
    StandInPlayerVehicle* player = Player.Get();
    if (!Recentre || player == nullptr || Road.Get() == nullptr || Traffic.Get() == nullptr ||
        Road->IsMultiplayer())
        return;
    Transform* transform = player->GetTransform();
    if (transform->Position().z > 200.0f)
    {
        // Car, roads and traffic move by the same amount in one frame, so their distances hold: a
        // car at z 201 goes to -199 and a road at 300 to -100.
        transform->SetPosition(transform->Position() + Vector3(0.0f, 0.0f, -400.0f));
        Road->ShiftRoads(-400.0f);
        Traffic->ShiftVehicles(-400.0f);
    }
}

void TrackSceneDirector::LateUpdate()
{
    StandInPlayerVehicle* player = Player.Get();
    Transform* camera = CameraTransform.Get();
    if (player == nullptr || camera == nullptr)
        return;
    // Read after Update, so the camera uses the position the car has after a shift.
    const Vector3 target = player->GetTransform()->Position();
    camera->SetPosition(target + Vector3(0.0f, 3.2f, -8.0f));
    camera->LookAt(target + Vector3(0.0f, 1.0f, 6.0f));
}

} // namespace vel
