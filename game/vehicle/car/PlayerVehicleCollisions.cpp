// The player car's answer to the cars its sensors found (collision response and crashes) and
// its overtake detection. Part of PlayerVehicleController.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/vehicle/car/OpponentVehicleController.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/world/environment/EnvManager.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/VehicleManager.h"

#include <cmath>

namespace vel
{
namespace
{

// Marks an empty record and is compared exactly; other negative distances count as overlapping
// contacts.
constexpr float NO_CONTACT_DISTANCE = -1.0f;
constexpr float MAX_CONTACT_DISTANCE = 100.0f;

// Pushing a traffic car from behind: how far the shared speed is blended towards the car's.
constexpr float PUSH_GAP = 0.05f;
// With a shared speed of 20, a car speed of 18 differs by 2, so the player gets (20 + 4 * 18) / 5
// = 18.4. A car speed of 19 differs by 1 and gives the plain mean, 19.5.
constexpr float HARD_PUSH_DELTA = 1.3f;
constexpr float HARD_PUSH_CAR_SHARE = 4.0f;
constexpr float PUSH_DELTA = 0.75f;
// Pushing along: the car stays engaged while the throttle is on or the car is at its floor.
constexpr float ENGAGE_THROTTLE = 0.1f;
constexpr float ENGAGE_FLOOR_MARGIN = 0.02f;
constexpr float STICKY_ENGAGE = 0.05f;

// Falling in behind the online opponent: bigger closing speeds leave a bigger gap.
struct OpponentFallback
{
    float Delta;
    float Behind;
};
// Must stay sorted from the largest delta down, as the first match wins: closing at 6 m/s leaves
// the player 1.6 m/s slower than the opponent, and 2 or less leaves 1.0.
constexpr OpponentFallback OPPONENT_FALLBACKS[] = {{10.0f, 2.0f}, {5.0f, 1.6f}, {2.0f, 1.3f}};
constexpr float OPPONENT_BEHIND = 1.0f;
constexpr float OPPONENT_SIDE_SOFTENING = 3.0f;

// Side contacts.
constexpr float SIDE_PUSH_SHARE = 0.45f;
// A side contact starts within 0.08 and, once LATERAL_STICK is added, holds up to 0.13, so it does
// not flicker at the limit.
constexpr float SIDE_STICK_MARGIN = 0.08f;
constexpr float SIDE_STEER = 0.05f;
constexpr float LATERAL_STICK = 0.05f;

// Crashes, by the squared contact impulse.
constexpr float BIG_CRASH_IMPULSE = 120.0f;
// The impulse is a relative speed, so its square root is the threshold in m/s: about 1.7 for a
// small crash and 11 for a big one.
constexpr float SMALL_CRASH_IMPULSE = 3.0f;
constexpr float SMALL_CRASH_SCALE = 6.0f;
constexpr float HARD_CONTACT_IMPULSE = 100.0f;
constexpr float CRASH_SOUND_FADE = 0.5f;
constexpr float CRASH_SLIDE_SECONDS = 0.3f;

// The explosion is placed ahead of the car by its speed.
constexpr float EXPLOSION_AHEAD_PER_SPEED = 0.1f;
constexpr float EXPLOSION_BACKSET = 0.6f;

// The big crash's camera shake.
constexpr float SHAKE_PERIOD = 0.2f;
constexpr float SHAKE_X_MIN = 0.15f;
constexpr float SHAKE_X_MAX = 0.25f;
constexpr float SHAKE_Y_MIN = 0.05f;
constexpr float SHAKE_Y_MAX = 0.0833333f;
constexpr float SHAKE_EASE = 50.0f;

bool OnLayer(const Collider* aCollider, int aLayer)
{
    return aCollider != nullptr && aCollider->GetGameObject() != nullptr &&
           aCollider->GetGameObject()->Layer() == aLayer;
}

// Both conditions are needed: a record may carry a distance while its collider reference yields
// nothing.
bool Filled(const Config::CollisionInfo& aRecord)
{
    return aRecord.Distance != NO_CONTACT_DISTANCE && aRecord.Collider.Get() != nullptr;
}

// The online opponent's puppet, none outside online races.
OpponentVehicleController* Opponent()
{
    Transform* opponent = VehicleManager::OpponontVehicleController();
    return opponent ? opponent->GetGameObject()->GetComponent<OpponentVehicleController>() : nullptr;
}

// The world x of a point on the opponent's body box, at its foot.
float OpponentEdgeX(const OpponentVehicleController& aOpponent, float aSign)
{
    // A positive sign gives the opponent's right edge, the one a player on its right touches.
    // Without a collider its centre has to serve.
    const VehicleBoxCollider* collider = aOpponent.MainCollider.Get();
    const Vector3 local(aSign * aOpponent.Width() / 2.0f, -aOpponent.Height() / 2.0f, 0.0f);
    return collider ? collider->GetTransform()->TransformPoint(local).x
                    : aOpponent.GetTransform()->Position().x;
}

} // namespace

// Slot 0 is ahead, 1 left and 2 right; other indices are ignored. The count is rebuilt from all
// slots, so overwriting or clearing a record cannot make it drift.
void PlayerVehicleController::SetCollisionRecord(int aIndex, const Config::CollisionInfo& aRecord)
{
    if (aIndex < 0 || aIndex > 2)
        return;
    mCollisionInfos[static_cast<std::size_t>(aIndex)] = aRecord;
    mCollisionInfoCount = 0;
    for (const Config::CollisionInfo& record : mCollisionInfos)
        mCollisionInfoCount += Filled(record) ? 1 : 0;
}

// Settles the front contact first, then left, then right, on a local speed v that each later step
// sees already corrected. The member speed takes v only at the end and only without a big crash.
// The result carries the edges, yaw and clamp flag to the caller; the traffic cars are told of
// pushes along the way.
PlayerVehicleController::ContactResult PlayerVehicleController::CollisionResponse(float aScaledDT)
{
    ContactResult result;
    VehicleBoxCollider* body = MainCollider.Get();
    Transform* frame = body ? body->GetTransform() : mTransform;
    // Turns the car's own sideways and forward speeds into a world velocity, to be compared with
    // those of other cars. It uses the body collider's frame, or the car's transform when there is
    // none.
    auto playerVelocity = [&](float aSpeed)
    { return frame->TransformDirection(Vector3(mCurrentLateralSpeed, 0.0f, aSpeed)); };
    const float mass = Mass();
    const bool online = GameScenario::Instance().ModeType() == GameScenario::EModeType::eMULTIPLAYER;
    const int aiLayer = Config::Layers::AIVehicleLayer();
    const int opponentLayer = Config::Layers::OpponentVehicleLayer();
    float v = mCurrentSpeedMs;
    Vector3 front = Vector3::Zero();
    Vector3 side = Vector3::Zero();

    Config::CollisionInfo& ahead = mCollisionInfos[0];
    Config::CollisionInfo& left = mCollisionInfos[1];
    Config::CollisionInfo& right = mCollisionInfos[2];
    // A car found both ahead and at a side is treated as a side contact only; otherwise one touch
    // would slow the player and add to the impulse twice.
    bool frontIgnored = false;
    if (mCollisionInfoCount >= 2 && Filled(ahead))
    {
        const GameObject* object = ahead.Collider->GetGameObject();
        frontIgnored = (Filled(left) && left.Collider->GetGameObject() == object) ||
                       (Filled(right) && right.Collider->GetGameObject() == object);
    }

    if (Filled(ahead) && !frontIgnored && OnLayer(ahead.Collider.Get(), aiLayer))
    {
        if (AIVehicle* car = VehicleManager::GetAIVehicleByCollider(ahead.Collider.Get()))
        {
            // Not touching yet: with mSelector on, a car that is not inverse is asked to change
            // line.
            if (ahead.Distance >= mStickyEngage)
            {
                if (mSelector && !car->IsInverse())
                    car->ForceChangeLine();
            }
            else
            {
                // Taken before v is changed below, so the impulse reflects the speed at the moment
                // of contact.
                front = Vector3(0.0f, 0.0f, std::fabs((playerVelocity(v) - car->CurrentVelocity()).z));
                // Momentum shared by mass, as if the two cars stuck together: equal masses at 10
                // and 30 m/s give 20.
                const float mix = (car->mMass * car->mCurrentSpeed + v * mass) / (car->mMass + mass);
                // The car is offered the shared speed and returns a speed of its own. The larger
                // the difference from the offer, the more the player is slowed.
                const float j = car->SetExternalBackCollision(mix) - PUSH_GAP;
                const float delta = mix - j;
                if (delta > HARD_PUSH_DELTA)
                    v = (mix + HARD_PUSH_CAR_SHARE * j) / (HARD_PUSH_CAR_SHARE + 1.0f);
                else if (delta > PUSH_DELTA)
                    v = (mix + j) / 2.0f;
                else if (online)
                    v = j;
                else
                {
                    // Gentle offline push: v stays as it is and the car ahead is given a speed
                    // instead. The signed root eases the gap: distance 0.04 gives 0.3 m/s less
                    // than the player, an overlap of 0.3 gives 0.5 more.
                    const float k = ahead.Distance + PUSH_GAP;
                    const float r = k >= 0.0f ? std::sqrt(k) : -std::sqrt(-k);
                    car->SetEngagedByMode(v - r + aScaledDT * mCurrentAcceleration, this);
                    mEngagedModeExternalFriction = car->GetEngagedByFriction();
                    mEngagedModeExternalMass = car->GetEngagedByMass();
                    // Sets the reach of the next call: while pushing, a gap under 0.05 still
                    // counts as contact; otherwise only an overlap does.
                    mStickyEngage = mInputThrottle > ENGAGE_THROTTLE ||
                                            mCurrentSpeedMs <= SpeedFloor() + ENGAGE_FLOOR_MARGIN
                                        ? STICKY_ENGAGE
                                        : 0.0f;
                }
            }
        }
    }
    else if (Filled(ahead) && !frontIgnored && OnLayer(ahead.Collider.Get(), opponentLayer))
    {
        // The opponent is never pushed: the player's car falls in just behind its speed.
        if (OpponentVehicleController* opponent = Opponent())
        {
            const float speed = opponent->GetSpeedMs();
            const float delta = v - speed;
            // Only a closing player is slowed; one already slower than the opponent keeps its
            // speed.
            if (delta > 0.0f && ahead.Distance < mStickyEngage)
            {
                front = Vector3(0.0f, 0.0f, std::fabs((playerVelocity(v) - Vector3(0.0f, 0.0f, speed)).z));
                float behind = OPPONENT_BEHIND;
                for (const OpponentFallback& fallback : OPPONENT_FALLBACKS)
                    if (delta > fallback.Delta)
                    {
                        behind = fallback.Behind;
                        break;
                    }
                // A player at 30 behind an opponent at 24 drops to 22.4, so the gap opens again.
                v = speed - behind;
            }
        }
    }

    // The player's steering speed shared by mass: against a car of equal mass, 0.5 * 0.45 = 0.225
    // of it is passed on, with the sign of the steering.
    auto lateralSpeed = [&](const AIVehicle& aCar)
    { return mInputSteer * mHandlingConstant * mass / (aCar.mMass + mass) * SIDE_PUSH_SHARE; };
    // The point is placed in the collider's own frame, so a turned car yields the edge where it
    // really is.
    auto edgeX = [](const AIVehicle& aCar, float aSign)
    {
        Transform* colliderTransform = aCar.ColliderTransform.Get();
        const Vector3 local(aSign * aCar.mWidth / 2.0f, -aCar.mHeight / 2.0f, 0.0f);
        return colliderTransform ? colliderTransform->TransformPoint(local).x
                                 : aCar.GetTransform()->Position().x;
    };

    // A side touch of the opponent counts a third of the relative speed: the other player feels
    // no push, so the hit is softened.
    auto opponentSideSpeed = [&](const OpponentVehicleController& aOpponent)
    {
        const Vector3 velocity(aOpponent.GetLateralSpeedMs(), 0.0f, aOpponent.GetSpeedMs());
        return std::fabs((playerVelocity(v) - velocity).x) / OPPONENT_SIDE_SOFTENING;
    };

    if (Filled(left))
    {
        // Set for a filled record even when it is out of reach, which also keeps the small crash
        // below from firing.
        result.SideContact = true;
        if (OnLayer(left.Collider.Get(), aiLayer))
            if (AIVehicle* car = VehicleManager::GetAIVehicleByCollider(left.Collider.Get()))
            {
                // Only the value passed to the car is clamped; the reach test below uses the raw
                // distance, so overlaps pass it.
                const float dist = Mathf::Clamp(left.Distance, 0.0f, MAX_CONTACT_DISTANCE);
                // On the left, contact needs both reach and steering towards the car; failing
                // either one releases the stick.
                if (left.Distance < mLateralStick + SIDE_STICK_MARGIN && mInputSteer < -SIDE_STEER)
                {
                    car->SetExternalLateralCollision(lateralSpeed(*car), dist, 1, true);
                    side =
                        side + Vector3(std::fabs((playerVelocity(v) - car->CurrentVelocity()).x), 0.0f, 0.0f);
                    // The car's right edge becomes the player's limit on the left.
                    result.LeftEdge = edgeX(*car, 1.0f);
                    result.Yaw = car->GetRotationAngle();
                    result.Clamp = true;
                    // For this record type the car is told to brake and the player is not clamped
                    // to its edge.
                    if (left.Type2 == 1)
                    {
                        car->SetExtrenalBrake();
                        result.Clamp = false;
                    }
                    mLateralStick = LATERAL_STICK;
                }
                else
                    mLateralStick = 0.0f;
            }
        // The opponent is only read here, never pushed, since its position comes from the
        // synchroniser.
        if (OnLayer(left.Collider.Get(), opponentLayer))
            if (OpponentVehicleController* opponent = Opponent())
            {
                if (left.Distance < mLateralStick + SIDE_STICK_MARGIN && mInputSteer < -SIDE_STEER)
                {
                    side = side + Vector3(opponentSideSpeed(*opponent), 0.0f, 0.0f);
                    result.LeftEdge = OpponentEdgeX(*opponent, 1.0f);
                    result.Yaw = opponent->GetRotationAngle();
                    result.Clamp = true;
                    mLateralStick = LATERAL_STICK;
                }
                else
                    mLateralStick = 0.0f;
            }
    }

    if (Filled(right))
    {
        result.SideContact = true;
        if (OnLayer(right.Collider.Get(), aiLayer))
            if (AIVehicle* car = VehicleManager::GetAIVehicleByCollider(right.Collider.Get()))
            {
                const float dist = Mathf::Clamp(right.Distance, 0.0f, MAX_CONTACT_DISTANCE);
                // On the right, reach alone passes on the push and keeps the stick; steering only
                // decides whether the touch adds to the impulse and sets an edge.
                if (right.Distance < mLateralStick + SIDE_STICK_MARGIN)
                {
                    car->SetExternalLateralCollision(lateralSpeed(*car), dist, -1, true);
                    if (mInputSteer > SIDE_STEER)
                    {
                        side = side +
                               Vector3(std::fabs((playerVelocity(v) - car->CurrentVelocity()).x), 0.0f, 0.0f);
                        result.RightEdge = edgeX(*car, -1.0f);
                        result.Yaw = car->GetRotationAngle();
                        result.Clamp = true;
                        if (right.Type2 == 1)
                        {
                            car->SetExtrenalBrake();
                            result.Clamp = false;
                        }
                    }
                    else
                        result.RightEdge = 0.0f;
                    mLateralStick = LATERAL_STICK;
                }
                else
                    mLateralStick = 0.0f;
            }
        if (OnLayer(right.Collider.Get(), opponentLayer))
            if (OpponentVehicleController* opponent = Opponent())
            {
                if (right.Distance < mLateralStick + SIDE_STICK_MARGIN)
                {
                    if (mInputSteer > SIDE_STEER)
                    {
                        side = side + Vector3(opponentSideSpeed(*opponent), 0.0f, 0.0f);
                        result.RightEdge = OpponentEdgeX(*opponent, -1.0f);
                        result.Yaw = opponent->GetRotationAngle();
                        result.Clamp = true;
                    }
                    else
                        result.RightEdge = 0.0f;
                    mLateralStick = LATERAL_STICK;
                }
                else
                    mLateralStick = 0.0f;
            }
    }

    // The front part has only z and the side part only x, so their squares add: 8 m/s in each
    // gives 128, a big crash, though neither 64 alone would be.
    result.Impulse = front + side;
    const float q = result.Impulse.SqrMagnitude();
    if (q > BIG_CRASH_IMPULSE)
    {
        // The corrected v is dropped here: the speed member keeps its value from before the
        // contact, and the explosion is placed by it.
        mCurrentLateralSpeed = 0.0f;
        mCurrentAcceleration = 0.0f;
        mCrashed = true;
        EnvManager::Instance().SetSoundLevelSmoothly(0.0f, CRASH_SOUND_FADE);
        BigCrash(1.0f, mCurrentSpeedMs);
    }
    else
    {
        mCurrentSpeedMs = v;
        // An impulse of 36 gives 6 / 6 = 1, full magnitude. Side touches are left out, so scraping
        // along a car does not set it off.
        if (!result.SideContact && q > SMALL_CRASH_IMPULSE)
            SmallCrash(std::sqrt(q) / SMALL_CRASH_SCALE, true);
    }
    // Fires on every call, also with a zero impulse, so listeners must judge the size themselves.
    mOnCrashEvent.Invoke(result.Impulse, mCrashed);
    return result;
}

// Can be called again during the same crash: a playing sound is not restarted and a visible
// explosion is not moved.
void PlayerVehicleController::BigCrash(float aMagnitude, float aCrashSpeed)
{
    if (VehicleAudioSource* sound = BigCrashSound.Get())
    {
        sound->SetVolume(BigCrashSoundVolume * aMagnitude * mSoundEffectVolume);
        if (!sound->IsPlaying())
            sound->Play();
    }
    if (Transform* explosion = ExplostionTransform.Get())
    {
        // The authored offset is read once, before the first move; reading it later would add each
        // crash's shift to the last. At 20 m/s with an offset of 1 the explosion goes to 2 + 1 -
        // 0.6 = 2.4.
        if (!mExplosionOffsetKnown)
        {
            mExplosionStartOffset = explosion->LocalPosition().z;
            mExplosionOffsetKnown = true;
        }
        if (!explosion->GetGameObject()->ActiveSelf())
        {
            const Vector3 local = explosion->LocalPosition();
            explosion->SetLocalPosition(
                Vector3(local.x, local.y,
                        aCrashSpeed * EXPLOSION_AHEAD_PER_SPEED + mExplosionStartOffset - EXPLOSION_BACKSET));
            explosion->GetGameObject()->SetActive(true);
        }
    }
    mCameraShakeThread.Tick(
        *this, SHAKE_PERIOD,
        [this]
        {
            Random& random = Random::Shared();
            const int a = random.Range(0, 100);
            const float r1 = random.Range(SHAKE_X_MIN, SHAKE_X_MAX);
            const int b = random.Range(0, 100);
            const float r2 = random.Range(SHAKE_Y_MIN, SHAKE_Y_MAX);
            // Each axis picks a side and a size at random, and the minimum sizes keep the target
            // away from the centre.
            const Vector3 target(a > 50 ? r1 : -r1, b > 50 ? r2 : -r2, 0.0f);
            // Uses unscaled time, so slowing the game does not slow the shake. The clamp stops
            // frames longer than 0.02 s from overshooting the target.
            mCameraFeel.FollowData().Shake =
                Vector3::Lerp(mCameraFeel.FollowData().Shake, target,
                              Mathf::Clamp01(Time::UnscaledDeltaTime() * SHAKE_EASE));
        },
        [] {});
}

// Acts only while mResetSmallCrash is set and clears it on the way out, so repeated calls do
// nothing until it is set again.
void PlayerVehicleController::SmallCrash(float aMagnitude, bool aSlideCamera)
{
    if (mResetSmallCrash)
    {
        mSmallCrashMagnitude = aMagnitude;
        if (VehicleAudioSource* sound = SmallCrashSound.Get(); sound && !sound->IsPlaying() && !mCrashed)
        {
            sound->SetVolume(SmallCrashSoundVolume * aMagnitude * mSoundEffectVolume);
            sound->Play();
        }
        // The flag keeps a second slide from starting before the first has run its 0.3 seconds;
        // the camera feel reads the slide as a state of its own.
        if (aSlideCamera && !mCrashSlideCameraRunning)
        {
            mCrashSlideCameraRunning = true;
            mCrashSlideInvoke.InvokeLater(*this, CRASH_SLIDE_SECONDS,
                                          [this] { mCrashSlideCameraRunning = false; });
        }
    }
    mResetSmallCrash = false;
}

// Watches the candidate on each side and counts an overtake after a delay, once the player has had
// time to drive its own length.
void PlayerVehicleController::OvertakeStep(const Vector3& aImpulse, float aScaledDT)
{
    const bool noHardContact =
        mOnDelayCrahsedTimer.Run(aImpulse.SqrMagnitude() <= HARD_CONTACT_IMPULSE, aScaledDT);
    // A car 4.5 long at 30 m/s waits 0.15 s; at standstill the delay is 0, which avoids dividing
    // by zero.
    const float delay = mCurrentSpeedMs > 0.0f ? mLength / mCurrentSpeedMs : 0.0f;
    auto side = [&](const Ref<Collider>& aCandidate, ZQVREdge& aEdge, int& aLastId, bool aRight)
    {
        AIVehicle* car = VehicleManager::GetAIVehicleByCollider(aCandidate.Get());
        // The edge is fed on every step, also with no car, so that it can notice the next arrival.
        // A car that stays beside the player counts once.
        if (aEdge.IsRised(car != nullptr) && car->ID() != aLastId)
            mOvertakeInvoke.InvokeLater(
                *this, delay, [this, aRight, noHardContact] { CountOvertake(aRight, noHardContact); });
        // The ID is kept when the car leaves, so the same one flickering in and out is not counted
        // again until another car has taken its place.
        if (car != nullptr)
            aLastId = car->ID();
    };
    side(mLeftOverTakingCollider, mOverTakingRedge, mLastLeftOvertakingId, false);
    side(mRightOverTakingCollider, mRightOverTakingRedge, mLastRightOvertakingId, true);
}

// Runs after the delay: the contact flag dates from when the car was noticed, while mCrashed is
// read now.
void PlayerVehicleController::CountOvertake(bool aRight, bool aNoHardContact)
{
    // A car that has crashed since the candidate appeared overtakes nobody.
    if (!aNoHardContact || mCrashed)
        return;
    ++mTotalOvertake;
    if (VehicleAudioSource* sound = OvertakeSound.Get())
    {
        sound->SetVolume(OvertakeSoundVolume * mSoundEffectVolume);
        // Restarts the sound, so an overtake soon after another is still heard.
        sound->Stop();
        sound->Play();
    }
    mOnOverTakeEvent.Invoke(aRight);
}

} // namespace vel
