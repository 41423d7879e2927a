/*
 * Turns the wheels and decides when tyres leave marks and squeal. Awake chooses the spin
 * thresholds by driven axles, and Simulate updates wheel speed and pose. HandleWheelSkidmarks2
 * combines braking, wheelspin and hard steering into an intensity for each wheel. It keeps the
 * last mark number of each wheel and feeds it back through AddMark, which is what joins marks into
 * strips.
 */
#include "game/vehicle/look/WheelController.h"

#include "engine/math/Quaternion.h"
#include "game/data/PlayerData.h"
#include "game/vehicle/look/SkidmarkManager.h"
#include "game/world/environment/EnvManager.h"

namespace vel
{

namespace
{
// Equals 100 km/h.
constexpr float FAST_SPEED_MS = 27.77777f;
constexpr float SQUEAL_MIN_LEVEL = 0.05f;
} // namespace

void WheelController::Awake()
{
    if (fwd && rwd)
    {
        mPowerSpinAccThreshold = 5.0f;
        mGearChangeSpinAccThreshold = 3.2f;
    }
    else if (rwd)
    {
        mPowerSpinAccThreshold = 4.2f;
        mGearChangeSpinAccThreshold = 2.7f;
    }
    else
    {
        mPowerSpinAccThreshold = 4.2f;
        mGearChangeSpinAccThreshold = 2.3f;
    }
    // Read once here; the squeal uses this stored level instead of asking PlayerData each frame.
    mSkidSoundLevel = PlayerData::Instance().SoundLevel();
}

void WheelController::Simulate(float aDT, float aSpeedMs, float aSteerAngle, bool aSimulateOnly)
{
    // Speed over circumference gives turns per second: 31.4 m/s on a radius of 0.5 is 10 turns, or
    // 600 rpm. The radius must not be zero.
    mWheelRPM = aSpeedMs / (mWheelRadius * 6.28f) * 60.0f;
    mWheelRotation += mWheelRPM * 60.0f * aDT;
    if (aSimulateOnly)
        return;
    // Keep the angle small so float precision does not fade over a long race.
    if (mWheelRotation > 360000.0f)
        mWheelRotation -= 360000.0f;
    Transform* fl = FrontLeftAxis.Get();
    Transform* fr = FrontRightAxis.Get();
    // An axle turns only if both of its nodes exist. The right wheel copies the left, so the two
    // cannot drift apart.
    if (fl && fr)
    {
        fl->SetLocalRotation(Quaternion::Euler(mWheelRotation, aSteerAngle, 0.0f));
        fr->SetLocalRotation(fl->LocalRotation());
    }
    Transform* rl = RearLeftAxis.Get();
    Transform* rr = RearRightAxis.Get();
    if (rl && rr)
    {
        rl->SetLocalRotation(Quaternion::Euler(mWheelRotation, 0.0f, 0.0f));
        rr->SetLocalRotation(rl->LocalRotation());
    }
}

// Returns the new mark's number for the next call, or -1 when no mark was made.
int WheelController::AddMark(const Ref<Transform>& aNode, float aIntensity, int aLastIndex)
{
    // A missing skid node breaks the strip instead of failing.
    Transform* node = aNode.Get();
    if (node == nullptr)
        return -1;
    return SkidmarkManager::Instance().AddSkidMark(node->Position(), Vector3::Up(), aIntensity, aLastIndex);
}

void WheelController::HandleWheelSkidmarks2(float aDT, float aSpeedMs, float aThrottle, float aBrake,
                                            float aSteering, float aAcceleration, bool aGearChange)
{
    const bool fast = aSpeedMs > FAST_SPEED_MS;
    const bool hardBrake = aBrake > 0.4f && fast;
    // Full braking above the fast limit gives 0.45, half of what full-throttle wheelspin gives.
    const float base = hardBrake ? aBrake * 0.45f : 0.0f;
    bool front = hardBrake;
    bool rear = hardBrake;
    float frontIntensity = base;
    float rearIntensity = base;

    if (aThrottle > 0.4f)
    {
        bool gearSpin = false;
        if (mGearChangeSpinTimer > 0.0f || aGearChange)
        {
            // A gear change opens a window of half a second in which a lower acceleration is
            // enough to spin the wheels. The timer advances only in this branch, so lifting off
            // the throttle pauses it.
            mGearChangeSpinTimer += aDT;
            gearSpin = mGearChangeSpinTimer < 0.5f && aAcceleration > mGearChangeSpinAccThreshold;
            if (mGearChangeSpinTimer >= 0.5f)
                mGearChangeSpinTimer = 0.0f;
        }
        // Once spinning, the limit drops by 0.2 so the state does not flicker: with 4.2, spin
        // starts above 4.2 and holds while acceleration stays above 4.0.
        const bool powerSpin = aAcceleration > mPowerSpinAccThreshold ||
                               (aAcceleration > mPowerSpinAccThreshold - 0.2f && mSpinning);
        mSpinning = powerSpin || gearSpin;
        if (mSpinning)
        {
            // Wheelspin replaces the intensity on driven axles only; an undriven axle still marks
            // if the car is braking hard.
            front = hardBrake || fwd;
            frontIntensity = fwd ? aThrottle * 0.9f : base;
            rear = hardBrake || rwd;
            rearIntensity = rwd ? aThrottle * 0.9f : base;
        }
    }
    else
    {
        mSpinning = false;
    }

    // Fast, hard steering marks a single rear wheel, the left for positive and the right for
    // negative steering.
    const bool left = fast && aSteering > 0.8f;
    const bool right = fast && aSteering < -0.8f;
    bool laid = false;

    if (front)
    {
        mLastSkidmarkFL = AddMark(FrontLeftSkidPosition, frontIntensity, mLastSkidmarkFL);
        mLastSkidmarkFR = AddMark(FrontRightSkidPosition, frontIntensity, mLastSkidmarkFR);
        laid = true;
    }
    else
    {
        // Forgetting the number makes the next mark start a new strip instead of bridging the gap.
        mLastSkidmarkFL = -1;
        mLastSkidmarkFR = -1;
    }
    if (rear || left)
    {
        mLastSkidmarkRL =
            AddMark(RearLeftSkidPosition, left ? aSteering * 0.9f : rearIntensity, mLastSkidmarkRL);
        laid = true;
    }
    else
    {
        mLastSkidmarkRL = -1;
    }
    if (rear || right)
    {
        // Steering is negative here, so the factor -0.9 makes the intensity positive: -1 gives
        // 0.9.
        mLastSkidmarkRR =
            AddMark(RearRightSkidPosition, right ? aSteering * -0.9f : rearIntensity, mLastSkidmarkRR);
        laid = true;
    }
    else
    {
        mLastSkidmarkRR = -1;
    }

    VehicleAudioSource* squeal = WheelSKidSoundSource.Get();
    if (squeal == nullptr)
        return;
    // laid means that a wheel is slipping, even if its node was missing and no mark was stored.
    const float level =
        laid ? WheelSkidSoundLevel * mSkidSoundLevel * EnvManager::Instance().GetSmoothSoundLevel() : 0.0f;
    if (laid && level >= SQUEAL_MIN_LEVEL)
    {
        // The volume is set only when a squeal starts, so a level that changes meanwhile is heard
        // from the next one on.
        if (!squeal->IsPlaying())
        {
            squeal->SetVolume(level);
            squeal->Play();
        }
    }
    else
    {
        squeal->Stop();
    }
}

} // namespace vel
