/*
 * Handles how a traffic car answers contact, pushing and oncoming traffic: speed changes in a
 * crash, hazard flashing, horn and long-lamp flashes. CrashBehaivour reads the front gap and
 * speed, and passes momentum on by calling SetExternalBackCollision on the car ahead. That call
 * starts the timers that ExternalBackCrashBehaviour, FlashorBehaviour and Horna act on, and these
 * need regular calls with the elapsed time to run down. When hit from outside, a car flagged
 * mIsMultiplayer keeps its own speed.
 */
#include "game/world/traffic/AIVehicle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/world/environment/EnvManager.h"
#include "game/world/traffic/AIVehicleBackLights.h"
#include "game/world/traffic/VehicleManager.h"

#include <array>
#include <cmath>
#include <span>

namespace vel
{
namespace
{

// Ends the recursion when engaged cars form a loop, such as A in front of B and B in front of A.
constexpr int MAX_CHAIN_DEPTH = 128;

// Long-lamp patterns: on and off durations in real seconds, starting on.
constexpr std::array<float, 6> SELECTOR_PATTERN_0 = {0.8f, 0.2f, 0.8f, 0.2f, 0.8f, 0.2f};
// Runs 3.9 s in total, against 3.0 s for the first pattern and 4.4 s for the last.
constexpr std::array<float, 12> SELECTOR_PATTERN_1 = {0.5f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f,
                                                      0.8f, 0.2f, 0.2f, 0.2f, 0.8f, 0.2f};
constexpr std::array<float, 8> SELECTOR_PATTERN_2 = {0.7f, 0.2f, 1.2f, 0.1f, 0.7f, 0.2f, 1.2f, 0.1f};

// Tells whether a dashed horn is in a gap at aTime. Type 0 pauses for 0.1 s and falls silent for
// good after 1.0 s; types 1 and 2 sound on after their gaps, and other types have none.
bool HornSilent(int aType, float aTime)
{
    switch (aType)
    {
    case 0:
        return (aTime >= 0.3f && aTime < 0.4f) || aTime > 1.0f;
    case 1:
        return aTime >= 0.3f && aTime < 0.5f;
    case 2:
        return (aTime >= 0.35f && aTime < 0.45f) || (aTime >= 0.6f && aTime < 0.75f);
    default:
        return false;
    }
}

// Adds 8 for this car and for each car it pushes, following mFrontAIVehicle while mEngagedMode
// holds, so three engaged cars give 24. A car pointing at itself ends the chain.
float EngagedByFriction(const AIVehicle& aCar, int aDepth)
{
    const AIVehicle* front = aCar.mEngagedMode ? aCar.mFrontAIVehicle.Get() : nullptr;
    if (front == nullptr || front == &aCar || aDepth >= MAX_CHAIN_DEPTH)
        return 8.0f;
    return 8.0f + EngagedByFriction(*front, aDepth + 1);
}

// Walks the same chain but sums masses.
float EngagedByMass(const AIVehicle& aCar, int aDepth)
{
    const AIVehicle* front = aCar.mEngagedMode ? aCar.mFrontAIVehicle.Get() : nullptr;
    if (front == nullptr || front == &aCar || aDepth >= MAX_CHAIN_DEPTH)
        return aCar.mMass;
    return aCar.mMass + EngagedByMass(*front, aDepth + 1);
}

} // namespace

void AIVehicle::SetWheelsAndShadowActive(bool aActive)
{
    for (Transform* wheel : {ForwardWheels.Get(), BackwardWheels.Get()})
        if (wheel != nullptr)
            wheel->GetGameObject()->SetActive(aActive);
    for (const Ref<Transform>& wheel : OtherWheels)
        if (Transform* transform = wheel.Get())
            transform->GetGameObject()->SetActive(aActive);
    if (GameObject* shadow = ShadowPlane.Get())
        shadow->SetActive(aActive);
    if (AudioSource* horn = HornaSound.Get())
    {
        horn->SetEnabled(aActive);
        horn->GetGameObject()->SetActive(aActive);
    }
}

// The near range is measured from the camera along z, while distance, front and behind are
// measured from the player's vehicle. With no manager or no camera the car counts as near.
void AIVehicle::CloseToPlayerVehicle_()
{
    VehicleManager* manager = mManager.Get();
    const float carZ = GetTransform()->Position().z;
    bool close = true;
    if (manager != nullptr)
    {
        if (Transform* camera = manager->CameraTransform())
        {
            const float dz = camera->Position().z - carZ;
            // dz is negative when the car lies further along z than the camera, so such a car is
            // held against the front limit and one with a lower z against the back limit.
            close = -manager->ClosePlayerVehicleFront_() <= dz && dz <= manager->ClosePlayerVehicleBack_();
        }
        if (Transform* player = manager->PlayerVehicle())
        {
            const float playerZ = player->Position().z;
            mDistanceToPlayerVehicle = playerZ - carZ;
            // Both flags are true within 2 m: with the player at 100, a car at 101 is in front and
            // behind at once.
            mBehindOfPlayerVehicle = carZ < playerZ + 2.0f;
            mFrontOfPlayerVehicle = carZ > playerZ - 2.0f;
        }
    }
    Transform* frontWheels = ForwardWheels.Get();
    // The front wheels' flag records what was last applied to the whole set, so the set is
    // switched when the range changes. Without front wheels there is no record and the switch is
    // repeated on each call.
    const bool wheelsActive = frontWheels == nullptr || frontWheels->GetGameObject()->ActiveSelf();
    if (!close)
    {
        if (wheelsActive)
            SetWheelsAndShadowActive(false);
        mCloseToPlayerVehicle = false;
    }
    else
    {
        if (!wheelsActive || frontWheels == nullptr)
            SetWheelsAndShadowActive(true);
        mCloseToPlayerVehicle = true;
    }
}

// Returns true when this step is a contact, with full brake and the new speed already set; false
// leaves speed and brake untouched.
bool AIVehicle::CrashBehaivour(float aDT)
{
    float v = mCurrentSpeed;
    const float vf = mFrontObsticleSpeed;
    const float g = mFrontObsticleDistance;
    // The distance closed in this step widens the contact range, so a fast car does not slip past
    // it between steps. At 20 against 10 m/s over 0.02 s, c is 0.2 and gaps from -0.5 up to the
    // threshold count.
    const float c = Mathf::Clamp((v - vf) * aDT, 0.0f, 100.0f);
    if (!(-0.3f - c < g && g < crashStartThreshold))
    {
        crashStartThreshold = 0.0f;
        return false;
    }
    mBrake = 1.0f;
    // Once touching, a gap below 0.05 still counts; after release the threshold drops to 0, which
    // stops the contact from flickering.
    crashStartThreshold = 0.05f;
    // A standing or oncoming obstacle stops the car dead.
    if (vf <= 0.0f)
    {
        mHeadToHead = true;
        v = 0.0f;
    }
    else if (mEngagedByMode)
    {
        if (AIVehicle* front = mFrontAIVehicle.Get())
        {
            const float m = mMass;
            // Weighted mean speed with this car's mass counted twice, held at or below its own
            // speed. Equal masses at 20 and 11 m/s give (11 + 40) / 3 = 17.
            const float a = Mathf::Clamp(
                (front->mMass * front->mCurrentSpeed + 2.0f * m * v) / (front->mMass + 2.0f * m), 0.0f, v);
            // Unless it is a multiplayer car, the front car now runs at a. old is its speed before
            // the hit, so a - old tells how hard the hit was.
            const float old = front->SetExternalBackCollision(a);
            if (a - old > 1.5f)
            {
                // Hard hit: 17 against 11 leaves this car at (34 + 11) / 3 = 15, slower than the
                // car it struck. v is reread because the end of the method writes it back to
                // mCurrentSpeed.
                SetCurrentSpeedMs((2.0f * a + old) / 3.0f);
                v = mCurrentSpeed;
            }
            else if (a - old > 0.75f)
            {
                SetCurrentSpeedMs(a);
                v = mCurrentSpeed;
            }
            else
            {
                // A soft push settles at a gap of -0.04. At -0.13 the root gives s = -0.3, so the
                // front car is set 0.3 m/s faster and the gap opens; above -0.04 it is set slower
                // and the gap closes.
                const float root = std::sqrt(std::fabs(g + 0.04f));
                const float s = g + 0.04f < 0.0f ? -root : root;
                if (!front->mIsMultiplayer)
                {
                    if (front->mCurrentSpeed - 0.3f <= v - s)
                        front->mCurrentSpeed = v - s;
                    front->SetEngagedByVehicle(this);
                    front->mEngagedByMode = true;
                    front->mEnagagedByModeCancelCount = 20;
                }
                mEngagedMode = true;
            }
        }
        else if (vf <= v)
            v = vf - 0.01f;
    }
    else if (vf <= v)
        v = vf - 0.01f;
    mCurrentAcceleration = 0.0f;
    // The lower clamp also catches the slightly negative speed left when the car ahead is slower
    // than 0.01 m/s.
    mCurrentSpeed = Mathf::Clamp(v, 0.0f, 100.0f);
    return true;
}

// Holds the brake for the 1.2 s that SetExternalBackCollision started; -1 marks the timer as idle.
bool AIVehicle::ExternalBackCrashBehaviour(float aDT)
{
    if (mBackCollisionTimer > 0.0f)
    {
        mBrake = 1.0f;
        mCurrentLateralSpeed = 0.0f;
        mBackCollisionTimer -= aDT;
        return true;
    }
    mBackCollisionTimer = -1.0f;
    return false;
}

bool AIVehicle::ExternalBrakedBehaviour()
{
    if (!mExternalBraked)
        return false;
    mBrake = mBrakeUnflickered = 5.0f;
    return true;
}

// Can be called on every step, as SetFlashor does not restart a running blink. Switching off
// leaves a turn signal blinking.
void AIVehicle::SetFlasherLamps(bool aOn)
{
    AIVehicleBackLights* lights = mBackLightController.Get();
    if (lights == nullptr)
        return;
    lights->SetFlashor(aOn);
    if (aOn)
    {
        if (!lights->Blinking())
        {
            lights->SetBlinkerState(true);
            lights->Blink(true);
        }
    }
    else if (!lights->LeftSignal() && !lights->RightSignal())
        lights->Blink(false);
}

// Called by the car behind when it hits this one; the returned old speed lets it judge the impact.
float AIVehicle::SetExternalBackCollision(float aSpeed)
{
    const float before = mCurrentSpeed;
    if (!mIsMultiplayer)
    {
        mBackCollisiion = true;
        mCurrentSpeed = aSpeed;
        mBackCollisionTimer = 1.2f;
    }
    mCollisionFlashorTimer = mCollisionFlashorTimerStartValue;
    SetFlasherLamps(true);
    return before;
}

void AIVehicle::SetEngagedByMode(float aSpeed, IVehicleInterface* aVehicle)
{
    if (mIsMultiplayer)
        return;
    // A push may slow the car by 0.3 m/s at most: at 15.0, a speed of 14.8 is taken and 14.5
    // ignored.
    if (aSpeed >= mCurrentSpeed - 0.3f)
        mCurrentSpeed = aSpeed;
    SetEngagedByVehicle(aVehicle);
    mEngagedByMode = true;
    mEnagagedByModeCancelCount = 20;
}

// Returns the lateral speed taken on from a neighbour at aSide, -1 for left and 1 for right. A
// result of 0 covers no contact, no room and a neighbour moving away.
float AIVehicle::SetExternalLateralCollision(float aLateralSpeed, float aDistance, int aSide,
                                             bool /*aEngaged*/)
{
    mExternalCollisionResetCount = 3;
    mExternalLateralCollisionSide = aSide;
    mExternalLateralCollisionDistance = aDistance;
    mLateralCollision = false;
    if (aDistance >= mLateralCollisionStickyConstant + 0.2f)
        return 0.0f;
    if (aDistance < 0.08f)
    {
        mLateralCollision = true;
        // With the constant at 0.05, the car follows its neighbour below 0.13 and lets go at 0.25.
        mLateralCollisionStickyConstant = 0.05f;
        mCollisionFlashorTimer = mCollisionFlashorTimerStartValue;
    }
    if (mIsMultiplayer)
        return 0.0f;
    float clearance = 0.0f;
    if (aSide == -1)
    {
        // Asks for room on the opposite side, where the push would send the car. A left neighbour
        // with negative speed is moving off, so the car stops drifting and does not follow.
        clearance = SideObstacleData(true, false);
        if (aLateralSpeed < 0.0f)
        {
            mCurrentLateralSpeed = 0.0f;
            return 0.0f;
        }
    }
    else if (aSide == 1)
    {
        clearance = SideObstacleData(false, false);
        if (aLateralSpeed > 0.0f)
        {
            mCurrentLateralSpeed = 0.0f;
            return 0.0f;
        }
    }
    else
        return 0.0f;
    if (clearance <= 0.15f)
    {
        mCurrentLateralSpeed = 0.0f;
        return 0.0f;
    }
    if (aDistance < mLateralCollisionStickyConstant + 0.08f)
    {
        mCurrentLateralSpeed = aLateralSpeed;
        return aLateralSpeed;
    }
    return mCurrentLateralSpeed;
}

void AIVehicle::SetExtrenalBrake()
{
    mExternalBrakedResetTime = 2.5f;
    mExternalBraked = true;
}

void AIVehicle::ForceChangeLine()
{
    // The flag waits for ChangeLine to pick it up; a change in progress is left to finish.
    if (!mChangingLine)
        mForceChangeLine = true;
    UpdateTargetSpeedImmediate(true);
}

float AIVehicle::GetRotationAngle() const
{
    Transform* body = RotationTransform.Get();
    if (body == nullptr)
        return 0.0f;
    float yaw = std::fmod(body->LocalEulerAngles().y, 360.0f);
    // fmod keeps the sign, so a yaw of -30 arrives here as -30 and is lifted to 330.
    if (yaw < 0.0f)
        yaw += 360.0f;
    return yaw;
}

float AIVehicle::GetEngagedByFriction() const
{
    return EngagedByFriction(*this, 0);
}

float AIVehicle::GetEngagedByMass() const
{
    return EngagedByMass(*this, 0);
}

void AIVehicle::FlashorBehaviour(float aDT)
{
    if (mCollisionFlashorTimer > 0.0f)
    {
        mCollisionFlashorTimer -= aDT;
        SetFlasherLamps(true);
        return;
    }
    mCollisionFlashorTimer = -1.0f;
    // A car still being pushed keeps flashing after the timer ends.
    if (!mEngagedByMode)
        SetFlasherLamps(false);
}

void AIVehicle::Horna(float aDT)
{
    if (!mHornDelay)
        mHornDelay.emplace(0.8f);
    const bool hold = mHornDelay->Run(mDoingSelector2, aDT);
    VehicleManager* manager = mManager.Get();
    const bool crashed = manager && manager->PlayerVehicleCrahsed();
    // After a collision the horn waits 0.3 s and stops when 1 s of the flash timer is left.
    const bool wanted = (hold || (mCollisionFlashorTimer > 1.0f &&
                                  mCollisionFlashorTimer < mCollisionFlashorTimerStartValue - 0.3f)) &&
                        mCloseToPlayerVehicle && !crashed;
    AudioSource* horn = HornaSound.Get();
    if (horn == nullptr || manager == nullptr)
        return;
    horn->SetMaxDistance(manager->HornMaxDistance);
    horn->SetMinDistance(manager->HornMinDistance);
    horn->SetSpread(manager->HornSpread);
    horn->SetPitch(manager->HornPitch);
    horn->SetSpatialBlend(manager->HornSpitialBlend);
    if (!wanted)
    {
        mHornDashedTimer = 0.0f;
        if (horn->IsPlaying())
        {
            // Fades out over 0.4 s and stops when nearly silent, as stopping at full volume would
            // cut the sound off.
            if (horn->Volume() <= 0.01f)
                horn->Stop();
            else
                horn->SetVolume(Mathf::MoveTowards(horn->Volume(), 0.0f, aDT / 0.4f));
        }
        return;
    }
    horn->SetDopplerLevel(hold ? manager->HornDopplerLevel : 0.0f);
    if (!horn->IsPlaying())
    {
        mHornDashedTimer = 0.0f;
        horn->SetVolume(0.0f);
        horn->Play();
        return;
    }
    // Zero marks a fresh start, so the pattern is drawn as a blast begins. While held, type 0 is
    // left out because it goes silent after 1 s.
    if (mHornDashedTimer == 0.0f)
        mHornType = hold ? Random::Shared().Range(1, 5) : Random::Shared().Range(0, 5);
    mHornDashedTimer += aDT;
    float target = HornaSoundVolume * mSoundEffectVolume;
    if (!TruckHorn && HornSilent(mHornType, mHornDashedTimer))
        target = 0.0f;
    // Crosses the full volume range in 0.02 s, which keeps the gaps of a dashed horn sharp.
    const float volume = Mathf::MoveTowards(horn->Volume(), target, aDT / 0.02f);
    horn->SetVolume(EnvManager::IsDestroyed() ? volume
                                              : volume * EnvManager::Instance().GetSmoothSoundLevel());
}

// Uses the same conditions as Horna, but with the raw flash flag in place of the delayed one.
bool AIVehicle::HornWanted() const
{
    VehicleManager* manager = mManager.Get();
    const bool crashed = manager && manager->PlayerVehicleCrahsed();
    return mCloseToPlayerVehicle && !crashed &&
           (mDoingSelector2 || (mCollisionFlashorTimer > 1.0f &&
                                mCollisionFlashorTimer < mCollisionFlashorTimerStartValue - 0.3f));
}

void AIVehicle::ScheduleSelectorStep(float aDelay, bool aLongLights, bool aLast)
{
    mSelectorInvoke.InvokeLater(*this, aDelay,
                                [this, aLongLights, aLast]
                                {
                                    // The controller is looked up when the step fires, not when it
                                    // is scheduled, so one that has gone by then is skipped.
                                    if (AIVehicleBackLights* lights = mBackLightController.Get())
                                        lights->SetLongHeadLightState(aLongLights);
                                    if (aLast)
                                        mDoingSelector = mDoingSelector2 = false;
                                });
}

void AIVehicle::DoSelector()
{
    if (mDoingSelector)
        return;
    mDoingSelector = mDoingSelector2 = true;
    const int pattern = Random::Shared().Range(0, 3);
    const std::span<const float> steps = pattern == 0   ? std::span<const float>(SELECTOR_PATTERN_0)
                                         : pattern == 1 ? std::span<const float>(SELECTOR_PATTERN_1)
                                                        : std::span<const float>(SELECTOR_PATTERN_2);
    if (AIVehicleBackLights* lights = mBackLightController.Get())
        lights->SetLongHeadLightState(true);
    float at = 0.0f;
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        // Delays add up from the start because the steps are queued at once: pattern 0 gives 0.8,
        // 1.0, 1.8, 2.0, 2.8 and 3.0 s.
        at += steps[i];
        const bool endsOn = i % 2 == 0;
        const bool last = i + 1 == steps.size();
        // An on interval ends with the lamps off, an off interval with the next on; the last ends all.
        ScheduleSelectorStep(at, !endsOn && !last, last);
    }
}

} // namespace vel
