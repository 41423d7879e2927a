#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/race/IGameManagerInterface.h"

namespace vel
{

class PlayerVehicleController;
class CameraController;

// The race controller, as far as the car, its camera and its input need it: the race frame
// time, the camera change, the remaining time and the score. The race completes it.
class GameManager : public Behaviour, public IGameManagerInterface
{
public:
    // The race frame time, written first in every race frame; the car steps by it.
    static inline float DeltaTime = 1.0f / 60.0f;

    int UpdatePriority() const override { return -1000; }
    void Update() override;

    // Binds the car and the camera (the race set-up does more later).
    void Bind(PlayerVehicleController* aVehicle, CameraController* aCamera);

    Event<int>& OnScoreMultiplied() override { return mOnScoreMultiplied; }
    // Next view: 1 after 4, else the stored view + 1; applied to camera, car parts and car.
    void ChangeCamera() override;
    float RemainingRaceTime() const override { return mRemainingRaceTime; }
    int Score() const override { return mScore; }

    void SetRemainingRaceTime(float aSeconds) { mRemainingRaceTime = aSeconds; }
    void SetScore(int aScore) { mScore = aScore; }

private:
    Event<int> mOnScoreMultiplied;
    Ref<PlayerVehicleController> mVehicle;
    Ref<CameraController> mCamera;
    float mRemainingRaceTime = 0.0f;
    int mScore = 0;
};

} // namespace vel
