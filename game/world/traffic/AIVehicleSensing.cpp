/*
 * Gives a traffic car its view of the road through raycasts and turns it into gas, brake and
 * steering. FrontObsticleData stores a gap and a speed that ObstacleBehaivour reads, while
 * SideObstacleData returns the room on one side for SteerControl and GetNextLine. Ray results are
 * kept for a period that depends on the player's distance, so an answer may date from an earlier
 * step. SteerControl takes a lane change through signalling, moving and arrival, with ChangeLine
 * deciding when and GetNextLine where. RaycastOperations keeps the road tiles' vehicle lists
 * current and deletes a far car that has left the road.
 */
#include "game/world/traffic/AIVehicle.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/data/Config.h"
#include "game/world/road/RoadInfo.h"
#include "game/world/road/RoadManager.h"
#include "game/world/traffic/AIVehicleBackLights.h"
#include "game/world/traffic/VehicleManager.h"

#include <array>
#include <cmath>

namespace vel
{
namespace
{

// Side rays start at OriginFactor * length along the car and point towards 2.5 sideways and
// DirectionZ forwards; the length of that vector is also the reach. Default is the answer when
// nothing is hit.
struct SideRaySet
{
    std::array<float, 5> DirectionZ;
    std::array<float, 5> OriginFactor;
    int Count;
    float Default;
};

// The default of 2.5 just passes the free-lane test of 2.5, while a hit yields at most 2.5 - 0.3 =
// 2.2, so a single hit marks the lane as taken.
constexpr SideRaySet LONG_LANE_CHANGE = {
    {5.0f, 2.25f, 0.0f, -2.25f, -5.0f}, {0.5f, 0.25f, 0.0f, -0.25f, -0.5f}, 5, 2.5f};
constexpr SideRaySet LONG_NEAR = {
    {0.36f, 0.18f, 0.0f, -0.135f, -0.36f}, {0.5f, 0.25f, 0.0f, -0.25f, -0.5f}, 5, 0.9f};
// Uses four rays; the fifth entry is padding that Count leaves out.
constexpr SideRaySet SHORT_LANE_CHANGE = {
    {5.0f, 1.5f, -1.5f, -5.0f, 0.0f}, {0.5f, 1.0f / 6.0f, -1.0f / 6.0f, -0.5f, 0.0f}, 4, 2.5f};
constexpr SideRaySet SHORT_NEAR = {
    {0.36f, 0.135f, -0.09f, -0.36f, 0.0f}, {0.5f, 1.0f / 6.0f, -1.0f / 6.0f, -0.5f, 0.0f}, 4, 0.9f};

// Zero counts as positive, so a standing obstacle matches a car moving forwards.
bool SameSign(float a, float b)
{
    return (a >= 0.0f) == (b >= 0.0f);
}

} // namespace

// Falls back from the box centre to the collider's transform and then to the car itself.
Vector3 AIVehicle::ColliderCentre() const
{
    if (Transform* transform = ColliderTransform.Get())
    {
        if (BoxCollider* box = transform->GetComponent<BoxCollider>())
            return transform->TransformPoint(box->Center());
        return transform->Position();
    }
    return GetTransform()->Position();
}

Quaternion AIVehicle::ColliderRotation() const
{
    if (Transform* transform = ColliderTransform.Get())
        return transform->Rotation();
    return GetTransform()->Rotation();
}

// Applies rotation without scale, so aLocal is an offset in world-sized units.
Vector3 AIVehicle::ColliderPoint(const Vector3& aLocal) const
{
    return ColliderCentre() + ColliderRotation() * aLocal;
}

// Returns the nearest hit distance, or -1 with oRay at -1 when nothing is hit. The three spans
// must be equally long, as the origins set the count. A tie keeps the earlier ray.
float AIVehicle::RaycastMulti(std::span<const Vector3> aOrigins, std::span<const Vector3> aDirections,
                              std::span<const float> aReaches, int aMask, int& oRay,
                              const Collider*& oCollider) const
{
    float nearest = -1.0f;
    oRay = -1;
    oCollider = nullptr;
    for (std::size_t k = 0; k < aOrigins.size(); ++k)
    {
        RaycastHit hit;
        if (Physics::Raycast(aOrigins[k], aDirections[k], aReaches[k], aMask, hit) &&
            (nearest < 0.0f || hit.distance < nearest))
        {
            nearest = hit.distance;
            oRay = static_cast<int>(k);
            oCollider = hit.collider.Get();
        }
    }
    return nearest;
}

void AIVehicle::FrontObsticleData(float aMaxDistance, float aDT)
{
    float period = 0.4f;
    if (mCloseToPlayerVehicle)
    {
        const float d = mDistanceToPlayerVehicle;
        // Cars whose nose points at the player divide by 500 and are checked more often than those
        // facing away. One 10 m ahead in the road direction gets -10 / -100 = 0.1 s.
        const float k = !mIsInverse ? (d > 0.0f ? 500.0f : -100.0f) : (d > 0.0f ? 50.0f : -500.0f);
        period = Mathf::Clamp(d / k, 0.03f, 0.2f);
    }
    // An oncoming obstacle is checked on nearly every step, since the gap closes fast.
    if (!SameSign(mFrontObsticleSpeed, mCurrentSpeed))
        period = 0.001f;
    CheckPeriod = period;
    if (mTotalTime - mLastFrontObsticleCheckTime < period)
        return;
    mLastFrontObsticleCheckTime = mTotalTime;

    VehicleManager* manager = mManager.Get();
    const int mask = manager ? manager->VehiclesLayerMask : 0;
    // The rays start inside the nose, moved on by one step of travel. The inset is taken off the
    // hit again below, so an overlap shows as a negative gap, which CrashBehaivour can read as
    // contact.
    const float z = mCurrentSpeed * aDT + mLength / 2.0f - mRayInnerFrontObstacle;
    const Quaternion rotation = ColliderRotation();
    const Vector3 forward = rotation * Vector3::Forward();
    int ray = -1;
    const Collider* collider = nullptr;
    float hitDistance = -1.0f;
    if (mCloseToPlayerVehicle)
    {
        const float x = mCurrentLateralSpeed * aDT;
        const float y = 0.4f - mHeight / 2.0f;
        const std::array<Vector3, 3> origins = {ColliderPoint(Vector3(x - mWidth / 2.0f, y, z)),
                                                ColliderPoint(Vector3(x, y, z)),
                                                ColliderPoint(Vector3(x + mWidth / 2.0f, y, z))};
        const std::array<Vector3, 3> directions = {forward, forward, forward};
        // The outer rays look a third as far as the middle one.
        const std::array<float, 3> reaches = {aMaxDistance / 3.0f, aMaxDistance, aMaxDistance / 3.0f};
        hitDistance = RaycastMulti(origins, directions, reaches, mask, ray, collider);
    }
    else
    {
        const std::array<Vector3, 1> origins = {ColliderPoint(Vector3(0.0f, 0.7f - mHeight / 2.0f, z))};
        const std::array<Vector3, 1> directions = {forward};
        const std::array<float, 1> reaches = {aMaxDistance};
        hitDistance = RaycastMulti(origins, directions, reaches, mask, ray, collider);
    }

    // Values for a clear road, overwritten on a hit.
    mFrontObsticleDistance = 500.0f;
    mFrontObsticleSpeed = 0.0f;
    if (hitDistance > 0.0f && hitDistance < aMaxDistance)
    {
        mFrontObsticleDistance = hitDistance - mRayInnerFrontObstacle;
        AIVehicle* other = VehicleManager::GetAIVehicleByCollider(collider);
        // Null when the obstacle is not an AI car. The speed is stored relative to this car's own
        // direction, so an oncoming car gets a negative one.
        mFrontAIVehicle = other;
        if (other != nullptr)
            mFrontObsticleSpeed =
                other->mIsInverse != mIsInverse ? -other->mCurrentSpeed : other->mCurrentSpeed;
        else
        {
            const float speed = VehicleManager::GetVehicleSpeedByCollider(collider);
            mFrontObsticleSpeed = mIsInverse ? -speed : speed;
        }
    }
}

bool AIVehicle::ObstacleBehaivour(float aDT)
{
    const float g = mFrontObsticleDistance;
    // An oncoming car more than 20 m away is flashed at instead of braked for, once it has been
    // seen for over 0.2 s.
    if (g > 20.0f && g < mMaxObstacleCheckDistance && mFrontObsticleSpeed < 0.0f && !mChangingLine)
    {
        mSelectorTimer += aDT;
        if (mSelectorTimer > 0.2f)
            DoSelector();
        return false;
    }
    // Has to come before the divisions by v below.
    if (mCurrentSpeed <= 0.0f)
        return false;
    mDoingSelector = false;
    mSelectorTimer = 0.0f;
    const float v = mCurrentSpeed;
    const float rel = v - mFrontObsticleSpeed;
    const float ttc = rel > 0.01f ? g / rel : 100.0f;
    // Brakes when the time gap is under v / 10: at 20 m/s that is 2 s, or 40 m. oldError then adds
    // 1 s, so braking lasts until 60 m and does not flicker; oldError2 does the same close up,
    // moving the limit from 1.5 to 1.8.
    const bool brakes = (rel > 0.1f && g / v > 0.01f && g / v < v / 10.0f + oldError) || g < oldError2 + 1.5f;
    if (brakes)
    {
        mGas = 0.0f;
        oldError = 1.0f;
        // At 20 m/s, 20 m behind a car doing 10, ttc is 2 s and the brake is 1.0 - 0.133 = 0.867.
        mBrake = Mathf::Clamp(v / ttc / 10.0f - g * g / 3000.0f, 0.0f, 1.0f);
        if (g < 0.7f)
            mBrake = 1.0f;
        else if (g < oldError2 + 1.5f)
        {
            oldError2 = 0.3f;
            mBrake += 0.1f;
        }
        mBrake = Mathf::Clamp(mBrake, 0.0f, 1.0f);
        return true;
    }
    oldError = oldError2 = 0.0f;
    mBrake = Mathf::Clamp(mBrake, 0.0f, 1.0f);
    return false;
}

// Coasts while less than 1 above the target and brakes beyond that: 3 above gives 0.6. Below the
// target the gas runs from 0.125 to 1.0, and 0.5 short gives 0.5.
void AIVehicle::FollowBehaivour()
{
    const float v = mCurrentSpeed;
    const float t = mTargetSpeed;
    if (std::fabs(t - v) < 0.0001f)
    {
        mGas = 0.1f;
        mBrake = 0.0f;
    }
    else if (t < v)
    {
        mGas = 0.0f;
        mBrake = v - t < 1.0f ? 0.0f : Mathf::Clamp((v - t) * 0.2f, 0.0f, 1.0f);
    }
    else
    {
        mGas = Mathf::Clamp((t - v) * 0.8f, 0.025f, 0.9f) + 0.1f;
        mBrake = 0.0f;
    }
}

// Returns the sideways room on one side in the car's own frame. An answer is reused for 0.04 s
// within 20 m of the player, 0.16 s in the rest of the near range and 0.4 s beyond it.
float AIVehicle::SideObstacleData(bool aIsRight, bool aForLineChange)
{
    float period = 0.4f;
    if (mCloseToPlayerVehicle)
        period = std::fabs(mDistanceToPlayerVehicle) < 20.0f ? 0.04f : 0.16f;
    CheckPeriodSide = period;
    // Each side and kind keeps its own answer, so asking one side never answers for the other.
    const std::size_t slot = (aIsRight ? 1u : 0u) + (aForLineChange ? 2u : 0u);
    if (mTotalTime - mSideCheckTime[slot] < period)
        return mSideCheckAnswer[slot];
    mSideCheckTime[slot] = mTotalTime;
    mLastSideObsticleCheckTime = mTotalTime;

    const SideRaySet& set = mLength > 10.0f ? (aForLineChange ? LONG_LANE_CHANGE : LONG_NEAR)
                                            : (aForLineChange ? SHORT_LANE_CHANGE : SHORT_NEAR);
    const float s = aIsRight ? 1.0f : -1.0f;
    const Quaternion rotation = ColliderRotation();
    std::array<Vector3, 5> origins{};
    std::array<Vector3, 5> directions{};
    std::array<float, 5> reaches{};
    for (int k = 0; k < set.Count; ++k)
    {
        const std::size_t i = static_cast<std::size_t>(k);
        const Vector3 local(s * 2.5f, 0.0f, set.DirectionZ[i]);
        // Origins sit 0.3 inside the car's side, so a touching neighbour still lies ahead of the
        // ray.
        origins[i] = ColliderPoint(
            Vector3(s * (mWidth / 2.0f - 0.3f), 0.7f - mHeight / 2.0f, mLength * set.OriginFactor[i]));
        directions[i] = rotation * local;
        reaches[i] = local.Magnitude();
    }
    VehicleManager* manager = mManager.Get();
    const int mask = manager ? manager->VehiclesAndBarrierrsLayerMask : 0;
    int ray = -1;
    const Collider* collider = nullptr;
    const std::size_t count = static_cast<std::size_t>(set.Count);
    const float h = RaycastMulti(std::span(origins).first(count), std::span(directions).first(count),
                                 std::span(reaches).first(count), mask, ray, collider);
    float answer = set.Default;
    if (ray >= 0)
    {
        const Vector3 local(s * 2.5f, 0.0f, set.DirectionZ[static_cast<std::size_t>(ray)]);
        // Projects the slanted hit onto the sideways axis and removes the 0.3 inset. With
        // DirectionZ 5 and a hit at 4.0 that is 2.5 / 5.59 * 4.0 - 0.3 = 1.49.
        answer = std::fabs(local.Normalized().x * h) - 0.3f;
    }
    mSideCheckAnswer[slot] = answer;
    mLastSideObsticleDistance = answer;
    return answer;
}

// Passing false twice ends a turn signal but leaves a hazard flash running.
void AIVehicle::SetSignals(bool aLeft, bool aRight)
{
    if (AIVehicleBackLights* lights = mBackLightController.Get())
    {
        lights->SetLeftSignal(aLeft);
        lights->SetRightSignal(aRight);
    }
}

void AIVehicle::SteerControl(float aDT)
{
    mSteerControlTimer += aDT;
    if (mChangingLine)
        mChangeLineSignalTimer += aDT;
    const float x = mCurrentPosition.x;
    const float mirror = mIsInverse ? -1.0f : 1.0f;
    // Positive when the target lies to the car's left. Oncoming cars mirror x, so the code below
    // can speak of left and right for both directions.
    const float e = (x - mTargetLinePosition) * mirror;
    bool pressedLeft = false;
    bool pressedRight = false;
    if (mExternalLateralCollisionDistance < 0.2f)
    {
        // Steering into a touching neighbour counts as wanting that side, which makes the
        // clearance check below run.
        pressedLeft = mExternalLateralCollisionSide == -1 && mSteer < 0.0f;
        pressedRight = mExternalLateralCollisionSide == 1 && mSteer > 0.0f;
    }
    const bool wantLeft = e > 0.15f || pressedLeft;
    const bool wantRight = e < -0.15f || pressedRight;
    if (wantLeft && wantRight)
        Log::Info("AIVehicle: Problem Steering");

    float clearance = 10.0f;
    bool blocked = false;
    if (wantLeft)
    {
        // The lower clamp keeps the later division by clearance finite.
        clearance = Mathf::Clamp(SideObstacleData(false, false), 0.01f, 100.0f);
        blocked = clearance < 0.4f;
    }
    if (wantRight)
    {
        clearance = Mathf::Clamp(SideObstacleData(true, false), 0.01f, 100.0f);
        blocked = blocked || clearance < 0.4f;
    }
    if (blocked)
    {
        mSteer = 0.0f;
        // Less room stops the drift faster: a clearance of 0.2 and a step of 0.02 s remove a fifth
        // of it.
        mCurrentLateralSpeed = Mathf::Lerp(mCurrentLateralSpeed, 0.0f, 2.0f * aDT / clearance);
        return;
    }
    // A pushed car does not steer and its sideways drift dies away.
    if (mEngagedByMode)
    {
        mSteer = 0.0f;
        mCurrentLateralSpeed = Mathf::Lerp(mCurrentLateralSpeed, 0.0f, 3.0f * aDT);
        return;
    }

    bool laneChangeStep = false;
    if (ChangeLine(aDT))
    {
        // ChangeLine has already used up its request, so -1 here drops the change until it asks
        // again.
        const int next = GetNextLine(0, mLineIndex);
        if (next >= 0)
        {
            SetSignals(next<mLineIndex, next> mLineIndex);
            mChangeLineSignalTimer = 0.0f;
            mChangingLine = true;
            mTargetLineIndex = next;
            laneChangeStep = true;
        }
    }
    if (!laneChangeStep && mChangingLine)
        laneChangeStep = true;

    if (!laneChangeStep)
    {
        // Lane keeping: half a metre off gives a narrow car -3 * 0.1 * 0.5 = -0.15. After 10 s the
        // target shifts at random by up to 0.4, or 0.14 for a wide car, so cars do not hold an
        // exact line.
        const float b = mWidth <= 2.2f ? 0.1f : 0.035f;
        if (std::fabs(e) > b)
            mSteer = -3.0f * b * e;
        if (mSteerControlTimer > 10.0f)
        {
            mSteerControlTimer = 0.0f;
            mTargetLinePosition = LaneCentre(mTargetLineIndex) + Random::Shared().Range(-4.0f * b, 4.0f * b);
        }
    }
    else if (mChangeLineSignalTimer < mChangeLineSignalTime)
    {
        // Signalling phase: the target position is not moved yet, and the change is called off if
        // the target lane is taken. e2 picks the side to check when the car sits well in its old
        // lane and has no steering wish; h is half a lane.
        const float e2 = (x - LaneCentre(mTargetLineIndex)) * mirror;
        const float h = (Config::Game::Lines[1] - Config::Game::Lines[0]) / 2.0f;
        float measured = 100.0f;
        if (wantLeft || e2 > h - 0.3f)
            measured = SideObstacleData(false, true);
        else if (wantRight || e2 < 0.3f - h)
            measured = SideObstacleData(true, true);
        if (Mathf::Clamp(measured, 0.01f, 100.0f) < 2.5f)
        {
            mForceChangeLine = false;
            mChangingLine = false;
            mTargetLineIndex = mLineIndex;
            SetSignals(false, false);
        }
    }
    else
    {
        // Moving phase: coming within 0.1 of the lane centre commits the new lane index and ends
        // the signal.
        mTargetLinePosition = LaneCentre(mTargetLineIndex);
        const float e3 = (x - mTargetLinePosition) * mirror;
        if (e3 > -0.1f && e3 < 0.1f)
        {
            SetSignals(false, false);
            SetLineIndex(mTargetLineIndex);
            mChangeLineSignalTimer = 0.0f;
            mChangingLine = false;
            mForceChangeLine = false;
        }
        else
        {
            const float speed = mImmediateChangeLine ? 1.0f : 0.7f;
            mSteer = e3 >= 0.1f ? -speed : speed;
        }
    }
    // Lateral speed eases towards the steer value, so a sudden change of mSteer does not jerk the
    // car.
    mCurrentLateralSpeed = Mathf::Lerp(mCurrentLateralSpeed, mSteer, 5.0f * aDT);
}

// Tells SteerControl when to try a lane change, which oncoming cars never do. A forced change
// signals for 0.3 s. Otherwise a draw about every 10 s has a 30 in 100 chance, with a 1.2 s
// signal.
bool AIVehicle::ChangeLine(float aDT)
{
    if (mIsInverse)
        return false;
    if (mForceChangeLine)
    {
        mTimerChangeLine = 0.0f;
        mChangeLineSignalTime = 0.3f;
        mForceChangeLine = false;
        mImmediateChangeLine = true;
        return true;
    }
    mTimerChangeLine += aDT;
    if (mTimerChangeLine > 10.0f)
    {
        mTimerChangeLine = 0.0f;
        if (Random::Shared().Range(0, 100) < 30 && !mChangingLine)
        {
            mImmediateChangeLine = false;
            mChangeLineSignalTime = 1.2f;
            return true;
        }
    }
    return false;
}

// Picks a free neighbouring lane, or -1; lane indices rise to the right. On a two-way road just
// lanes 2 and 3 are exchanged, which keeps cars off lanes 0 and 1.
int AIVehicle::GetNextLine(int aType, int aCurrentLineIndex)
{
    auto isFree = [&](bool aRight)
    { return Mathf::Clamp(SideObstacleData(aRight, true), 0.01f, 100.0f) >= 2.5f; };
    VehicleManager* manager = mManager.Get();
    const bool twoWay = manager && manager->IsTwoWay();
    if (twoWay)
    {
        if (aCurrentLineIndex == 2)
            return isFree(true) ? 3 : -1;
        if (aCurrentLineIndex == 3)
            return isFree(false) ? 2 : -1;
        return -1;
    }
    if (aCurrentLineIndex == 0)
        return isFree(true) ? 1 : -1;
    if (aCurrentLineIndex == 3)
        return isFree(false) ? 2 : -1;
    if (aCurrentLineIndex != 1 && aCurrentLineIndex != 2)
        return -1;
    bool firstRight = false;
    // 0 draws the first side at random, -1 tries right first and other values left. The other side
    // is tried when the first is taken.
    if (aType == 0)
        firstRight = Random::Shared().Range(0, 1000) < 500;
    else
        firstRight = aType == -1;
    if (isFree(firstRight))
        return aCurrentLineIndex + (firstRight ? 1 : -1);
    if (isFree(!firstRight))
        return aCurrentLineIndex + (firstRight ? -1 : 1);
    return -1;
}

// Finds the tile under the car and moves the car's ID to it. One miss is forgiven through
// mCheckOnRoadVal; a second in a row returns false.
bool AIVehicle::CheckOnRoad()
{
    RaycastHit hit;
    RoadInfo* tile = nullptr;
    if (Physics::Raycast(mCurrentPosition + Vector3(0.0f, 1.0f, 0.0f), Vector3::Down(), 5.0f,
                         Config::Layers::RoadLayerMask(), hit))
        tile = RoadManager::GetRoadByCollider(hit.collider.Get());
    if (tile == nullptr)
    {
        if (mCheckOnRoadVal)
        {
            mCheckOnRoadVal = false;
            return true;
        }
        return false;
    }
    const std::size_t side = static_cast<std::size_t>(mMajorLineIndex & 1);
    RoadInfo* previous = mCurrentRoad.Get();
    tile->mVehiclesOnThisByID[side].Add(mID);
    if (previous != nullptr && previous != tile)
        previous->mVehiclesOnThisByID[side].Remove(mID);
    VehicleManager* manager = mManager.Get();
    if (!mIsMultiplayer && manager != nullptr && previous != nullptr)
    {
        const int count = manager->mVehicleCreationCount;
        // A quarter of the creation count, but at least 1: 10 gives 2 and 3 gives 1. If the tile
        // from the last check holds fewer cars on this side, the manager is asked to create more
        // there.
        int n = count / 4;
        if (n < 1)
            n = 1;
        else if (n > count)
            n = count;
        if (previous->mVehiclesOnThisByID[side].Count() < n)
            manager->CreateVehicle(*previous, n, false, mMajorLineIndex + 1, mDt);
    }
    mCheckOnRoadVal = true;
    mCurrentRoad = tile;
    return true;
}

void AIVehicle::RaycastOperations()
{
    const float sinceEnabled = static_cast<float>(Time::UnscaledTime()) - mEnabledTime;
    // The near test comes before CheckOnRoad, so a car near the player is neither checked nor
    // deleted. A newly enabled car has 1 s before its first check.
    if (sinceEnabled > 1.0f && !mCloseToPlayerVehicle && !CheckOnRoad())
    {
        // The ID leaves the tile first, so the tile does not go on counting a deleted car.
        // DeleteVehicle comes last because nothing here may touch the car after it.
        if (RoadInfo* road = mCurrentRoad.Get())
            road->mVehiclesOnThisByID[static_cast<std::size_t>(mMajorLineIndex & 1)].Remove(mID);
        mCurrentRoad.Reset();
        if (VehicleManager* manager = mManager.Get())
            manager->DeleteVehicle(*this);
    }
}

} // namespace vel
