/*
 * Moves the player's car by plain arithmetic, without a physics body: Update sets the speed from
 * the arrow keys, advances along z, slides x towards the chosen lane and then updates the distance
 * and time counters. It does nothing before StartRace or after PauseRace. Speeds are in km/h, and
 * the gear and engine speed are worked out from them on request.
 */
#include "game/scenes/StandInRaceCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "game/content/MeshKit.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/race/GameManager.h"

namespace vel
{

namespace
{
constexpr float ACCELERATION = 9.0f;
constexpr float BRAKING = 30.0f;
constexpr float LANE_SPEED = 6.0f;
// Speeds at which the display's gear changes, km/h.
constexpr float GEAR_TOPS[] = {45.0f, 75.0f, 105.0f, 135.0f, 165.0f};
} // namespace

void StandInRaceCar::RegisterTemplate()
{
    Templates::Register("PlayerVehicle", [] {
        GameObject* root = GameObject::Create("PlayerVehicle");
        root->SetLayer(LayerTable::PLAYER_VEHICLE);
        BoxCollider* box = root->AddComponent<BoxCollider>();
        // Half of 1.4, so the box stands on y = 0. The cabin's top (1.15 + 0.25) meets the same
        // height of 1.4.
        box->SetCenter(Vector3(0.0f, 0.7f, 0.0f));
        box->SetSize(Vector3(1.9f, 1.4f, 4.5f));
        MeshKit kit;
        kit.Box(Vector3(0.0f, 0.55f, 0.0f), Vector3(1.9f, 0.7f, 4.5f), Color(0.9f, 0.1f, 0.1f));
        kit.Box(Vector3(0.0f, 1.15f, -0.3f), Vector3(1.6f, 0.5f, 2.2f), Color(0.1f, 0.12f, 0.15f));
        MeshKit::Attach(*root, kit.Build("StandInRaceCar"));
        root->AddComponent<StandInRaceCar>();
        return root;
    });
}

// Also resumes after a pause. The distance origin is taken only once, so a later call with true
// keeps the distance driven.
void StandInRaceCar::StartRace(bool aResetDistanceMeter)
{
    mStarted = true;
    mPaused = false;
    if (aResetDistanceMeter && !mOriginSet)
    {
        mOriginSet = true;
        mOriginZ = GetTransform()->Position().z;
        mDistance = 0.0;
    }
}

void StandInRaceCar::PauseRace(bool aApplyMinimumSpeed)
{
    mPaused = true;
    if (aApplyMinimumSpeed)
        mSpeed = MIN_SPEED;
}

void StandInRaceCar::ResetVehicle(bool aResetSpeed)
{
    if (aResetSpeed)
        mSpeed = MIN_SPEED;
}

void StandInRaceCar::SetDeltaTransform(const Vector3& aDelta)
{
    GetTransform()->SetPosition(GetTransform()->Position() + aDelta);
    // The origin moves along, so shifting the world leaves the distance unchanged: a car at 1000
    // moved by -1000 still has 1000 behind it.
    mOriginZ += aDelta.z;
}

float StandInRaceCar::GetRPM() const
{
    const int gear = GetGear();
    // The gear's speed range is spread over 2000 to 6500: at 90 km/h, third gear (75 to 105) is
    // half used and gives 4250.
    const float low = gear <= 1 ? 0.0f : GEAR_TOPS[gear - 2];
    const float high = GEAR_TOPS[std::min(gear - 1, 4)];
    const float span = high - low;
    const float share = span > 0.0f ? std::clamp((mSpeed - low) / span, 0.0f, 1.0f) : 0.0f;
    return 2000.0f + share * 4500.0f;
}

// Counts the limits exceeded: 90 is above 45 and 75, so third gear. Exactly 45 is still first.
int StandInRaceCar::GetGear() const
{
    int gear = 1;
    for (float top : GEAR_TOPS)
        if (mSpeed > top && gear < 6)
            ++gear;
    return gear;
}

void StandInRaceCar::Update()
{
    if (!mStarted || mPaused)
        return;
    const float dt = GameManager::DeltaTime;
    const bool braking = Input::GetKey(EKeyCode::eDownArrow);
    const float target = Input::GetKey(EKeyCode::eUpArrow) ? TOP_SPEED : CRUISE_SPEED;
    // Braking wins over accelerating and stops at MIN_SPEED. Otherwise the speed approaches its
    // target and never overshoots it.
    if (braking)
        mSpeed = std::max(MIN_SPEED, mSpeed - BRAKING * dt);
    else
        mSpeed = mSpeed < target ? std::min(target, mSpeed + ACCELERATION * dt) : std::max(target, mSpeed - BRAKING * dt);
    if (Input::GetKeyDown(EKeyCode::eLeftArrow))
        mTargetLane = std::max(0, mTargetLane - 1);
    if (Input::GetKeyDown(EKeyCode::eRightArrow))
        mTargetLane = std::min(3, mTargetLane + 1);
    Vector3 position = GetTransform()->Position();
    const float laneX = Config::Game::Lines[static_cast<std::size_t>(mTargetLane)];
    // Limits the sideways step, 0.12 at a dt of 0.02, and lands exactly on the lane.
    const float dx = std::clamp(laneX - position.x, -LANE_SPEED * dt, LANE_SPEED * dt);
    // From km/h to metres per second: 90 gives 25, or 0.5 in 0.02 s.
    const float step = mSpeed / 3.6f * dt;
    position.x += dx;
    position.z += step;
    GetTransform()->SetPosition(position);
    mDistance = position.z - mOriginZ;
    mMaxSpeed = std::max(mMaxSpeed, mSpeed);
    const bool twoWay = GameScenario::Instance().WayType() == GameScenario::EWayType::eTWO_WAY;
    // Time of the current stretch at negative x on a two-way road; leaving it resets this value,
    // while the total below keeps adding up.
    mReverseLine = twoWay && position.x < 0.0f ? mReverseLine + dt : 0.0f;
    if (mReverseLine > 0.0f)
        mTotalReverseLine += dt;
    if (mSpeed > Config::Game::HighSpeedThrehsold)
        mTotalHighSpeed += dt;
}

} // namespace vel
