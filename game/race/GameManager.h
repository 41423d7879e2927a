#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/race/IGameManagerInterface.h"
#include "game/shell/DelayedInvoke.h"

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

    // Binds the car and the camera and listens to the car's crashes (the race set-up does more).
    void Bind(PlayerVehicleController* aVehicle, CameraController* aCamera);

    // The car's crash event. A heavy crash starts the camera's game-over flight and, after it,
    // the race's continuation, once per game over however many crash frames follow.
    void OnPlayerVehicleCrashed(const Vector3& aImpact, bool aGameOver);
    // Puts the race back on the road and re-arms the game-over flow.
    void ContinueGame(bool aResetVehicle);
    // What follows a heavy crash (extra life, continue offer, game over); the race sets it.
    std::function<void()> CrashContinuation;
    bool GameOverRunning() const { return mGameOverRunning; }
    float FPSCheckTimer() const { return mFPSCheckTimer; }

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
    float mFPSCheckTimer = 0.0f;
    bool mGameOverRunning = false;
    DelayedInvoke mCrashContinuation;
    int mScore = 0;
};

} // namespace vel
