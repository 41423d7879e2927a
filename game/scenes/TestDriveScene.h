#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vel
{

class PlayerVehicleController;
class CameraController;
class GameManager;

// The test drive: the selected car on the flat test road, driven by keys (arrows steer,
// accelerate and brake, W and D shift, F nitro, E horn, C camera), with the race camera and
// sound. Registered as the scene "TestDrive".
class TestDriveDirector : public Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "TestDrive";
    static constexpr int BUILD_INDEX = 100;

    Ref<PlayerVehicleController> Car;
    Ref<CameraController> Camera;
    Ref<GameManager> Race;

    void Start() override;
    // Builds the scene's objects in the active scene.
    static void Build();
};

} // namespace vel
