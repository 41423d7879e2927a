#include "game/scenes/TrackSceneDirector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/Config.h"
#include "game/data/PlayerData.h"
#include "game/race/GameManager.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/controls/CameraController.h"
#include "game/vehicle/controls/IOManager.h"
#include "game/vehicle/look/SkidmarkManager.h"
#include "game/world/road/RoadManager.h"
#include "game/world/traffic/VehicleManager.h"

#include <vector>

namespace vel
{

void TrackSceneDirector::Start()
{
    RoadManager* road = Road.Get();
    VehicleManager* traffic = Traffic.Get();
    PlayerVehicleController* car = Car.Get();
    CameraController* camera = Camera.Get();
    GameManager* race = Race.Get();
    if (road == nullptr || traffic == nullptr || car == nullptr || camera == nullptr || race == nullptr)
        return;
    Time::SetTimeScale(Config::Game::TimeScale);
    PlayerData& data = PlayerData::Instance();
    camera->Init(car->GetTopCamTransform(), car->GetDriverTransform(), car->GetHoodTransform(),
                 car->GetBackTransform(), car);
    const int view = data.CameraMode() >= 1 && data.CameraMode() <= 4 ? data.CameraMode() : 2;
    camera->SetCameraMode(view);
    car->SetCameraMode(view);
    camera->SetCameraFollowData(&car->GetCameraFollowData());
    IOManager& input = IOManager::Instance();
    input.Init(race, car, data.ControllerSensitivity(), data.ControllerMode());
    Config::Game::PlayerVehiclePerformancedata = car->PerformanceSimulation(0.01f, 150.0f);

    Ref<VehicleManager> trafficRef = traffic;
    road->OnRoadCreatedEvent.Add(
        [trafficRef](RoadInfo& aInfo)
        {
            if (VehicleManager* manager = trafficRef.Get())
                manager->OnRoadCreated(aInfo);
        });
    road->OnRoadWillDeleteEvent.Add(
        [trafficRef](RoadInfo& aInfo)
        {
            if (VehicleManager* manager = trafficRef.Get())
                manager->OnRoadWillDelete(aInfo);
        });
    VehicleManager::SetRaceDeltaTimeSource([] { return GameManager::DeltaTime; });
    traffic->SetCameraTransform(camera->GetTransform());
    traffic->SetCameraMode(view);
    car->GetTransform()->SetPosition(Vector3(Config::Game::Lines[2], 0.0f, 0.0f));
    traffic->Init(car->GetTransform(), static_cast<IVehicleControlInterface*>(car));
    road->Init(road->Level, car->GetTransform());
    car->StartRace(true);
    input.SetInputsEnabled(true);
}

void TrackSceneDirector::Update()
{
    PlayerVehicleController* car = Car.Get();
    RoadManager* road = Road.Get();
    VehicleManager* traffic = Traffic.Get();
    if (car == nullptr || road == nullptr || traffic == nullptr || !road->Initiated())
        return;
    if (car->Crashed())
    {
        mCrashedFor += Time::UnscaledDeltaTime();
        if (mCrashedFor >= RespawnDelay)
        {
            mCrashedFor = 0.0f;
            traffic->DeleteVehicles(car->GetTransform()->Position(), {0, 1, 2, 3}, 80, 30);
            car->ResetVehicle(true);
            car->StartRace(false);
        }
    }
    Transform* transform = car->GetTransform();
    if (!Recentre || road->IsMultiplayer() || transform->Position().z <= 200.0f)
        return;
    const Vector3 shift(0.0f, 0.0f, -400.0f);
    car->SetDeltaTransform(shift);
    road->ShiftRoads(shift.z);
    traffic->ShiftVehicles(shift.z);
    if (SkidmarkManager* skids = Skids.Get())
        skids->ShiftSkidMarks(shift.z);
    if (CameraController* camera = Camera.Get())
        camera->Shift(shift.z);
}

} // namespace vel
