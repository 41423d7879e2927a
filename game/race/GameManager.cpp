#include "game/race/GameManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/controls/CameraController.h"
#include "game/vehicle/look/SkidmarkManager.h"

namespace vel
{

namespace
{
constexpr float RECENTRE_Z = 200.0f;
constexpr float RECENTRE_SHIFT = -400.0f;
constexpr int CAMERA_INSIDE = 3;
constexpr int CAMERA_HOOD = 4;
} // namespace

void GameManager::Bind(PlayerVehicleController* aVehicle, CameraController* aCamera)
{
    mVehicle = aVehicle;
    mCamera = aCamera;
    if (aVehicle)
    {
        Ref<GameManager> self = this;
        aVehicle->OnCrashEvent().Add(
            [self](Vector3 aImpact, bool aGameOver)
            {
                if (GameManager* race = self.Get())
                    race->OnPlayerVehicleCrashed(aImpact, aGameOver);
            });
    }
}

void GameManager::OnPlayerVehicleCrashed(const Vector3& /*aImpact*/, bool aGameOver)
{
    mFPSCheckTimer = -60.0f;
    // The car reports its contact every frame; one heavy crash is one game over.
    if (!aGameOver || mGameOverRunning)
        return;
    mGameOverRunning = true;
    PlayerVehicleController* vehicle = mVehicle.Get();
    CameraController* camera = mCamera.Get();
    const float speed = vehicle ? vehicle->GetSpeedMs() : 0.0f;
    // The camera may outlive the race controller: the continuation checks it is still there.
    auto continuation = [self = Ref<GameManager>(this)]
    {
        if (GameManager* race = self.Get(); race && race->CrashContinuation)
            race->CrashContinuation();
    };
    if (GameScenario::Instance().ModeType() == GameScenario::EModeType::eINFINITE)
    {
        if (camera)
            camera->GameOver(speed, 1.2f, continuation);
        else
            continuation();
        return;
    }
    if (camera)
        camera->GameOver(speed, 4.0f, {});
    mCrashContinuation.Cancel();
    mCrashContinuation = DelayedInvoke();
    mCrashContinuation.InvokeLater(*this, 0.8f, continuation);
}

void GameManager::ContinueGame(bool aResetVehicle)
{
    mCrashContinuation.Cancel();
    mGameOverRunning = false;
    if (PlayerVehicleController* vehicle = mVehicle.Get())
    {
        vehicle->InitVehicle(aResetVehicle);
        vehicle->StartRace(false);
    }
    if (CameraController* camera = mCamera.Get())
        camera->SetCameraMode(PlayerData::Instance().CameraMode());
}

void GameManager::Update()
{
    DeltaTime = SceneManager::TimeSinceLevelLoad() > 1.0 ? Time::SmoothDeltaTime() : Time::DeltaTime();
    PlayerVehicleController* vehicle = mVehicle.Get();
    CameraController* camera = mCamera.Get();
    if (vehicle && camera)
        camera->SetCameraFollowData(&vehicle->GetCameraFollowData());
    if (vehicle == nullptr || GameScenario::Instance().ModeType() == GameScenario::EModeType::eMULTIPLAYER)
        return;
    if (vehicle->GetTransform()->Position().z > RECENTRE_Z)
    {
        vehicle->SetDeltaTransform(Vector3(0.0f, 0.0f, RECENTRE_SHIFT));
        SkidmarkManager::Instance().ShiftSkidMarks(RECENTRE_SHIFT);
        if (camera)
            camera->Shift(RECENTRE_SHIFT);
    }
}

void GameManager::ChangeCamera()
{
    CameraController* camera = mCamera.Get();
    if (camera == nullptr)
        return;
    PlayerData& data = PlayerData::Instance();
    const int stored = data.CameraMode();
    const int next = stored == 4 ? 1 : stored + 1;
    camera->SetCameraMode(next);
    if (PlayerVehicleController* vehicle = mVehicle.Get())
    {
        vehicle->SetPartsEnabledState(next == CAMERA_INSIDE ? 0 : (next == CAMERA_HOOD ? 2 : 1));
        vehicle->SetCameraMode(next);
    }
    data.SetCameraMode(next);
}

} // namespace vel
