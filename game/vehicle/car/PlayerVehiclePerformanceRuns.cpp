/*
 * Drives a car's own acceleration and movement steps in a loop, with a step the caller chooses,
 * and measures how it gains and loses speed. Both runs take one path: CanRun turns away a car that
 * cannot be driven, TakeSnapshot copies its state, the brake holds it at the speed floor until it
 * settles, and full throttle is then measured step by step. PerformanceSimulation goes on to time
 * the braking, while CarrierPerformanceSimulation counts distance against marks. The car itself is
 * the working state, so RestoreSnapshot has to come before a measured record is returned.
 */
#include "game/vehicle/car/PlayerVehiclePerformanceRuns.h"

#include <algorithm>
#include <array>

#include "game/data/Config.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/look/PlayerVehicleSetup.h"

namespace vel
{

namespace
{
using Car = PlayerVehicleController;

constexpr float MIN_STEP = 0.001f;
// Braked at the speed floor first, in coarse steps, so the engine and wheels settle.
constexpr float SETTLE_STEP_FACTOR = 10.0f;
constexpr float SETTLE_SECONDS = 1.0f;
constexpr float CARRIER_SETTLE_STEP_FACTOR = 5.0f;
constexpr float CARRIER_SETTLE_SECONDS = 5.0f;
// The timed bands, km/h: 50 to 150, and 48 to 152 for 30 to 95 mph.
constexpr float BAND_LOW = 50.0f;
constexpr float BAND_HIGH = 150.0f;
constexpr float MILES_BAND_LOW = 48.0f;
constexpr float MILES_BAND_HIGH = 152.0f;
// Past the bands the top speed is found in coarser steps, the stop in finer ones.
constexpr float COARSE_ABOVE_KMH = 153.0f;
// With a step of 0.01 s this gives 0.2 s. The switch speed of 153 lies past the 152 that ends the
// wider band, so the first climb through both bands is timed at the caller's own step.
constexpr float COARSE_STEP_FACTOR = 20.0f;
constexpr float BRAKE_STEP_FACTOR = 10.0f;
// Set 4 km/h above the wider band, so braking is already in fine steps at 152 as long as one
// coarse step loses less than that.
constexpr float FINE_BELOW_KMH = 156.0f;
constexpr float FINE_STEP_DIVISOR = 5.0f;
// Below the lower end of both bands, so their braking times are complete when the loop stops here.
constexpr float BRAKE_END_KMH = 45.0f;
// The mark run gives up after an hour of driving.
constexpr float CARRIER_MAX_SECONDS = 3600.0f;
constexpr float MAX_FORWARD_STEP = 100.0f;

// Guards both runs before anything on the car is changed. The loops advance by multiples or
// fractions of the step, so a zero or negative one would never end; the runs also use the engine,
// wheels and setup without further checks.
bool CanRun(const Car& aCar, float aDT)
{
    return aDT >= MIN_STEP && aCar.Engine() && aCar.Wheels() && aCar.Setup();
}

} // namespace

// The values fill Snapshot by position, so this list must keep the order of the struct's fields.
// Several neighbours are floats, and swapping two of them would still compile.
PlayerVehiclePerformanceRuns::Snapshot PlayerVehiclePerformanceRuns::TakeSnapshot(const Car& aCar)
{
    return {aCar.AutomaticTransmission,
            aCar.mAwakeMode,
            aCar.mCurrentGear,
            aCar.mInputThrottle,
            aCar.mInputBrake,
            aCar.mCurrentSpeedMs,
            aCar.mCurrentSpeed,
            aCar.mCurrentAcceleration,
            aCar.mCurrentLateralSpeed,
            aCar.mOldLateralSpeed,
            aCar.mCurrentLateralAcceleration,
            aCar.mTotalHighSpeedSeconds,
            aCar.mInstantHighSpeedSeconds,
            aCar.mMaxReachedSpeed,
            aCar.mBrakeLights,
            aCar.mEngineSimulator->TakeSnapshot(),
            aCar.mWheelController->TakeSnapshot(),
            aCar.mWheelController->WheelRadius()};
}

// Every field a run comes to change needs a line here and in TakeSnapshot, or the change stays on
// the car after the run.
void PlayerVehiclePerformanceRuns::RestoreSnapshot(Car& aCar, const Snapshot& aSnapshot)
{
    aCar.AutomaticTransmission = aSnapshot.AutomaticTransmission;
    aCar.mAwakeMode = aSnapshot.AwakeMode;
    aCar.mCurrentGear = aSnapshot.CurrentGear;
    aCar.mInputThrottle = aSnapshot.InputThrottle;
    aCar.mInputBrake = aSnapshot.InputBrake;
    aCar.mCurrentSpeedMs = aSnapshot.CurrentSpeedMs;
    aCar.mCurrentSpeed = aSnapshot.CurrentSpeed;
    aCar.mCurrentAcceleration = aSnapshot.CurrentAcceleration;
    aCar.mCurrentLateralSpeed = aSnapshot.CurrentLateralSpeed;
    aCar.mOldLateralSpeed = aSnapshot.OldLateralSpeed;
    aCar.mCurrentLateralAcceleration = aSnapshot.CurrentLateralAcceleration;
    aCar.mTotalHighSpeedSeconds = aSnapshot.TotalHighSpeedSeconds;
    aCar.mInstantHighSpeedSeconds = aSnapshot.InstantHighSpeedSeconds;
    aCar.mMaxReachedSpeed = aSnapshot.MaxReachedSpeed;
    aCar.mBrakeLights = aSnapshot.BrakeLights;
    aCar.mEngineSimulator->RestoreSnapshot(aSnapshot.Engine);
    aCar.mWheelController->RestoreSnapshot(aSnapshot.Wheels);
    aCar.mWheelController->SetWheelRadius(aSnapshot.WheelRadius);
}

VehiclePerformanceData PlayerVehiclePerformanceRuns::PerformanceSimulation(Car& aCar, float aDT,
                                                                           float aMaxSeconds)
{
    VehiclePerformanceData record;
    if (!CanRun(aCar, aDT))
        return record;
    // Measured on the car itself and handed back exactly as found.
    const Snapshot before = TakeSnapshot(aCar);
    const float timeScale = Config::Game::TimeScale;
    // One motion step: the acceleration is worked out from the present speed over the step divided
    // by the time scale, then applied over the whole step. With a scale of 2, a step of 0.02 s is
    // 0.01 s for the acceleration and 0.02 s for the movement.
    auto step = [&aCar, timeScale](float aH)
    {
        aCar.mCurrentAcceleration =
            aCar.AccelerationSimulation(aH / timeScale, aCar.mCurrentSpeedMs, 0.0f, 0.0f, 0.0f, true);
        aCar.MovementSimulation(aH, aCar.mCurrentAcceleration, true);
    };

    // The measurement uses the setup's wheel radius in place of the current one, which is why the
    // snapshot carries the radius as well.
    aCar.mWheelController->SetWheelRadius(aCar.mPlayerVehicleSetup->WheelRadius);
    aCar.AutomaticTransmission = true;
    aCar.mCurrentSpeedMs = Car::Conf::MinSpeedMs;
    aCar.mAwakeMode = false;
    aCar.SetBrake(1.0f);
    aCar.SetThrottle(0.0f);
    for (float settled = 0.0f; settled < SETTLE_SECONDS; settled += SETTLE_STEP_FACTOR * aDT)
        step(SETTLE_STEP_FACTOR * aDT);

    aCar.SetBrake(0.0f);
    aCar.SetThrottle(1.0f);
    float h = aDT;
    // Starts from the settled speed, which is also the result if aMaxSeconds is zero and the
    // throttle loop never runs.
    float top = aCar.mCurrentSpeed;
    for (float t = 0.0f; t < aMaxSeconds; t += h)
    {
        step(h);
        const float kmh = aCar.mCurrentSpeed;
        // A step counts whole or not at all, by the speed it ends at. A car that tops out at 140
        // km/h stays inside both bands, so its times keep growing until aMaxSeconds.
        if (kmh > MILES_BAND_LOW && kmh < MILES_BAND_HIGH)
            record.AccTimeMil += h;
        if (kmh > BAND_LOW && kmh < BAND_HIGH)
            record.AccTime += h;
        top = std::max(top, kmh);
        if (kmh > COARSE_ABOVE_KMH)
            h = COARSE_STEP_FACTOR * aDT;
    }
    record.TopSpeed = top;

    aCar.SetBrake(1.0f);
    aCar.SetThrottle(0.0f);
    h = BRAKE_STEP_FACTOR * aDT;
    float sum = 0.0f;
    // Braking starts from whatever speed the throttle loop ended at and takes at least one step.
    // The sum bounds the loop for a car that does not get down to the end speed in time.
    do
    {
        step(h);
        const float kmh = aCar.mCurrentSpeed;
        if (kmh > MILES_BAND_LOW && kmh < MILES_BAND_HIGH)
            record.BrakingTimeMil += h;
        if (kmh > BAND_LOW && kmh < BAND_HIGH)
            record.BrakingTime += h;
        if (kmh <= BRAKE_END_KMH)
            break;
        sum += h;
        if (kmh < FINE_BELOW_KMH)
            h = aDT / FINE_STEP_DIVISOR;
    } while (sum < aMaxSeconds);

    // The sums were gathered in movement steps, so they are divided by the scale: 12 s at a scale
    // of 1.5 is recorded as 8 s.
    record.AccTime /= timeScale;
    record.BrakingTime /= timeScale;
    RestoreSnapshot(aCar, before);
    return record;
}

VehiclePerformanceData PlayerVehiclePerformanceRuns::CarrierPerformanceSimulation(Car& aCar, float aDT)
{
    VehiclePerformanceData record;
    if (!CanRun(aCar, aDT))
        return record;
    const Snapshot before = TakeSnapshot(aCar);
    Transform* transform = aCar.mTransform;
    // Position is not part of Snapshot, so it is kept apart and put back after the state.
    const Vector3 startPosition = transform->Position();
    const float timeScale = Config::Game::TimeScale;
    aCar.mWheelController->SetWheelRadius(aCar.mPlayerVehicleSetup->WheelRadius);
    aCar.AutomaticTransmission = true;
    aCar.mCurrentSpeedMs = Car::Conf::MinSpeedMs;
    aCar.mAwakeMode = false;
    aCar.SetBrake(1.0f);
    aCar.SetThrottle(0.0f);
    for (float settled = 0.0f; settled < CARRIER_SETTLE_SECONDS; settled += CARRIER_SETTLE_STEP_FACTOR * aDT)
    {
        aCar.mCurrentAcceleration = aCar.AccelerationSimulation(CARRIER_SETTLE_STEP_FACTOR * aDT / timeScale,
                                                                aCar.mCurrentSpeedMs, 0, 0, 0, true);
        aCar.MovementSimulation(CARRIER_SETTLE_STEP_FACTOR * aDT, aCar.mCurrentAcceleration, true);
    }
    aCar.SetBrake(0.0f);
    aCar.SetThrottle(1.0f);
    // The marks in ascending distance, each with its place in the record.
    std::array<std::size_t, VehiclePerformanceData::MARK_DISTANCES.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices, not distances, so a time can still be stored under its mark's original place.
    // Marks of 1000 and 400 would give the order 1, 0.
    std::sort(order.begin(), order.end(),
              [](std::size_t aLeft, std::size_t aRight) {
                  return VehiclePerformanceData::MARK_DISTANCES[aLeft] <
                         VehiclePerformanceData::MARK_DISTANCES[aRight];
              });
    // Distance is integrated here rather than by moving the car, so the car stays where it was.
    float distance = 0.0f;
    float elapsed = 0.0f;
    std::size_t next = 0;
    while (next < order.size() && elapsed < CARRIER_MAX_SECONDS)
    {
        aCar.mCurrentAcceleration =
            aCar.AccelerationSimulation(aDT / timeScale, aCar.mCurrentSpeedMs, 0, 0, 0, true);
        aCar.MovementSimulation(aDT, aCar.mCurrentAcceleration, true);
        // Speed and acceleration as they stand after the step: 20 m/s and 4 m/s² over 0.1 s add 2
        // + 0.02 = 2.02 m. The cap bounds what a single step can add.
        distance += std::min(aCar.mCurrentSpeedMs * aDT + aCar.mCurrentAcceleration * aDT * aDT / 2.0f,
                             MAX_FORWARD_STEP);
        elapsed += aDT;
        // A loop, because one step may pass several marks, which then share the same time. Marks
        // still ahead when the time limit ends the run are not written.
        while (next < order.size() &&
               distance >= static_cast<float>(VehiclePerformanceData::MARK_DISTANCES[order[next]]))
            record.MarkSeconds[order[next++]] = elapsed;
    }
    RestoreSnapshot(aCar, before);
    transform->SetPosition(startPosition);
    return record;
}

} // namespace vel
