/*
 * Turns each frame of the car's motion into eased camera values. A call first blends a smooth and
 * a noisy acceleration, then picks one of four states in order of priority: braking or crash
 * slide, nitro in gear, driving in gear, out of gear. The chosen state only sets targets and
 * rates; the stored offsets glide towards them, so a change of state causes no jump. Strafe and
 * shake are settled last for all states. The follow data is shared with the car, whose big crash
 * writes its shake too.
 */
#include "game/vehicle/car/PlayerCameraFeel.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/vehicle/car/PlayerVehicleController.h"

namespace vel
{

namespace
{
// Speeds are taken above the race's speed floor.
constexpr float MIN_SPEED_MS = PlayerVehicleController::Conf::MinSpeedMs;
// At 20 m/s above the floor the excess is 3, which widens the speed-dependent fields of view by 3.
constexpr float EXCESS_SPEED_FACTOR = 0.15f;
constexpr float PEDAL_PRESSED = 0.01f;
// Keeps a car sitting at the speed floor out of the braking state even with the pedal down.
constexpr float BRAKE_SPEED_MARGIN = 0.1f;

// Follow rates, per second.
constexpr float EASE_SLOW = 2.0f;
constexpr float EASE = 3.0f;
constexpr float EASE_FAST = 5.0f;
constexpr float EASE_SNAP = 10.0f;
// The crash slide moves CameraFar and CameraHeight of the back view 2.5 times as fast as braking
// does, since it lasts only a fraction of a second.
constexpr float CRASH_FAR_EASE = 12.5f;
constexpr float CRASH_HEIGHT_EASE = 7.5f;
constexpr float CRASH_OVERHEAD_EASE = 15.0f;

// The swaying acceleration.
constexpr float LON_ACC_EASE = 7.0f;
// Longitudinal acceleration counts more with speed: at 100 km/h the factor is 100 * 0.01 + 1 = 2.
constexpr float LON_ACC_PER_KMH = 0.01f;
constexpr float SMOOTH_ACC_EASE = 12.0f;
constexpr float LATERAL_ACC_SWAY = 0.15f;
constexpr float LATERAL_SPEED_SWAY = 3.0f;
// At 200 km/h the depth is 1 - 0.06 = 0.94; from about 333 km/h it stays at the 0.9 minimum.
constexpr float DEPTH_PER_KMH = 0.0003f;
constexpr float DEPTH_MIN = 0.9f;
constexpr float NOISE_RANGE = 10.0f;
// At 100 km/h each noise axis ranges over 10 * 100 * 0.006 = 6 either way.
constexpr float NOISE_PER_KMH = 0.006f;
constexpr float NOISE_EASE_SPEED = 200.0f;
constexpr float NOISE_EASE_BASE = 3.0f;
constexpr float NOISE_EASE_NITRO = 4.0f;
// Keeps the division by speed finite at standstill, where the noise itself is 0.
constexpr float MIN_NOISE_KMH = 0.001f;

// Fields of view, on top of the excess speed.
constexpr float BACK_FOV = 60.0f;
constexpr float INSIDE_FOV = 61.0f;
constexpr float IDLE_FOV = 61.0f;
constexpr float NITRO_BACK_FOV = 75.0f;
constexpr float NITRO_INSIDE_FOV = 67.0f;

// Braking and the crash slide.
constexpr float BRAKE_BACK_TILT = 5.0f;
constexpr float BACK_FAR_PER_EXCESS = 0.0285f;
constexpr float INSIDE_FAR_PER_EXCESS = 0.0065f;
constexpr float OVERHEAD_FAR_PER_SPEED = 0.006f;
constexpr float BRAKE_BACK_FAR = 0.7f;
constexpr float BRAKE_BACK_HEIGHT = 0.1f;
constexpr float BRAKE_INSIDE_FAR = 0.055f;
constexpr float BRAKE_OVERHEAD_FAR = 1.2f;
// The overhead height is the back height times this factor: a settled full brake gives 0.1 * -7 =
// -0.7.
constexpr float BRAKE_OVERHEAD_HEIGHT = -7.0f;
constexpr float CRASH_BACK_FAR = 0.35f;
constexpr float CRASH_BACK_HEIGHT = 0.05f;
constexpr float CRASH_INSIDE_FAR = 0.0275f;
constexpr float CRASH_OVERHEAD_FAR = 0.6f;
constexpr float OVERHEAD_HEIGHT = -6.0f;
// Full brake at 20 m/s above the floor gives an overhead far of 0.12 + 1.2 = 1.32 and so a tilt
// target of about 2.24.
constexpr float OVERHEAD_TILT_PER_FAR = 1.7f;

// Nitro: a shake per view and the camera pulled back.
constexpr float INSIDE_NITRO_SHAKE = 0.0025f;
constexpr float INSIDE_NITRO_SHAKE_EASE = 20.0f;
constexpr float OUTSIDE_NITRO_SHAKE = 0.015f;
constexpr float OVERHEAD_NITRO_SHAKE = 0.03f;
constexpr float NITRO_SHAKE_EASE = 30.0f;
constexpr float OUTSIDE_NITRO_TILT = -2.0f;
constexpr float OUTSIDE_NITRO_HEIGHT = -0.1f;
constexpr float NITRO_BACK_FAR_PER_EXCESS = 0.03f;
constexpr float NITRO_BACK_FAR = -0.15f;
constexpr float NITRO_INSIDE_FAR = 0.0005f;
constexpr float OVERHEAD_FAR_PER_SPEED_DRIVING = 0.003f;
constexpr float NITRO_OVERHEAD_FAR = -1.0f;
constexpr float OVERHEAD_DRIVE_TILT = -0.5f;

// Driving in gear.
constexpr float THROTTLE_BACK_TILT = -1.5f;
// With an excess of 3 and full throttle the back target is 0.132 - 0.6 = -0.468; releasing the
// pedal returns it to 0.132.
constexpr float DRIVE_BACK_FAR_PER_EXCESS = 0.044f;
constexpr float THROTTLE_BACK_FAR = 0.6f;
constexpr float THROTTLE_INSIDE_FAR = 0.02f;
constexpr float THROTTLE_OVERHEAD_FAR = 0.4f;

// Sideways strafe of the outside view.
constexpr float STRAFE_ACC_LIMIT = 100.0f;
constexpr float STRAFE_PER_ACC = 0.00819f;
constexpr float STRAFE_PER_LATERAL_SPEED = 0.05f;

float LerpTo(float aFrom, float aTo, float aRate)
{
    return Mathf::Lerp(aFrom, aTo, aRate);
}

float Jitter(float aRange)
{
    return Random::Shared().Range(-aRange, aRange);
}

} // namespace

// Meant to run once per frame: each rate is multiplied by aDT, and the results start from the
// values the previous call left.
void PlayerCameraFeel::CalculateAcceleratioDatas(float aDT, float aLongitudalAcc, float aLateralAcc,
                                                 const Inputs& aInputs)
{
    CameraFollowData& d = mCameraFollowData;
    const float kmh = aInputs.SpeedKmh;
    const float v = aInputs.SpeedMs;
    const float minSpeed = MIN_SPEED_MS;
    const float e = (v - minSpeed) * EXCESS_SPEED_FACTOR;
    const float r2 = EASE_SLOW * aDT, r3 = EASE * aDT, r5 = EASE_FAST * aDT, r10 = EASE_SNAP * aDT;
    const ECameraMode mode = aInputs.View;
    const bool nitro = aInputs.Nitro;

    // Longitudinal acceleration is smoothed twice, here and again in the vector below, so pedal
    // changes reach the camera more softly than lateral ones.
    mLonAccData = LerpTo(mLonAccData, (kmh * LON_ACC_PER_KMH + 1.0f) * aLongitudalAcc, LON_ACC_EASE * aDT);
    // The lateral part is negated, so the sway opposes the motion: acceleration 2 with lateral
    // speed 1 gives -(0.3 + 3) = -3.3.
    const Vector3 target(-(aLateralAcc * LATERAL_ACC_SWAY + aInputs.LateralSpeed * LATERAL_SPEED_SWAY),
                         mLonAccData, Mathf::Clamp(1.0f - kmh * DEPTH_PER_KMH, DEPTH_MIN, 1.0f));
    mTotalSmoothAcceleration = Vector3::Lerp(mTotalSmoothAcceleration, target, SMOOTH_ACC_EASE * aDT);
    const Vector3 noise(Jitter(NOISE_RANGE) * kmh * NOISE_PER_KMH, Jitter(NOISE_RANGE) * kmh * NOISE_PER_KMH,
                        0.0f);
    // Noise follows more slowly as speed grows: 13 per second at 20 km/h, 5 at 100 km/h, and four
    // times that under nitro.
    float k = (NOISE_EASE_SPEED / std::max(kmh, MIN_NOISE_KMH) + NOISE_EASE_BASE) * aDT;
    if (nitro)
        k *= NOISE_EASE_NITRO;
    mTotalNoiseAcceleration = Vector3::Lerp(mTotalNoiseAcceleration, noise, k);
    mTotalAcceleration = mTotalSmoothAcceleration + mTotalNoiseAcceleration;

    Vector3 shake = Vector3::Zero();
    // A negative rate means that no state asked for a shake; the end of the method tests for it.
    float shakeRate = -1.0f;
    const int gear = aInputs.Gear;
    // Comes before the nitro test, so braking wins when both are on.
    if ((aInputs.Brake > PEDAL_PRESSED || aInputs.CrashSlideCamera) && v >= minSpeed + BRAKE_SPEED_MARGIN)
    {
        if (mode == ECameraMode::Outside)
            d.Back.CameraTilt = LerpTo(d.Back.CameraTilt, BRAKE_BACK_TILT, r3);
        d.Inside.CameraFOV = LerpTo(d.Inside.CameraFOV, e + INSIDE_FOV, r2);
        d.Back.CameraFOV = LerpTo(d.Back.CameraFOV, e + BACK_FOV, r2);
        // The overhead distance is built up in b, speed part first and brake or crash part later,
        // because the tilt at the end of this branch is taken from the full sum.
        float b = (v - minSpeed) * OVERHEAD_FAR_PER_SPEED;
        float tiltRate;
        if (aInputs.Brake > PEDAL_PRESSED)
        {
            const float brake = aInputs.Brake;
            d.Back.CameraFar = LerpTo(d.Back.CameraFar, e * BACK_FAR_PER_EXCESS + brake * BRAKE_BACK_FAR, r5);
            d.Back.CameraHeight = LerpTo(d.Back.CameraHeight, brake * BRAKE_BACK_HEIGHT, r3);
            d.Inside.CameraFar =
                LerpTo(d.Inside.CameraFar, e * INSIDE_FAR_PER_EXCESS + brake * BRAKE_INSIDE_FAR, r10);
            b += brake * BRAKE_OVERHEAD_FAR;
            d.Overhead.CameraFar = LerpTo(d.Overhead.CameraFar, b, r5);
            // Assigned without easing because the back height it follows was eased just above; the
            // order of the two matters.
            d.Overhead.CameraHeight = d.Back.CameraHeight * BRAKE_OVERHEAD_HEIGHT;
            tiltRate = r10;
        }
        else
        {
            const float m = aInputs.SmallCrashMagnitude;
            d.Back.CameraFar =
                LerpTo(d.Back.CameraFar, e * BACK_FAR_PER_EXCESS + m * CRASH_BACK_FAR, CRASH_FAR_EASE * aDT);
            d.Back.CameraHeight = LerpTo(d.Back.CameraHeight, m * CRASH_BACK_HEIGHT, CRASH_HEIGHT_EASE * aDT);
            d.Inside.CameraFar =
                LerpTo(d.Inside.CameraFar, e * INSIDE_FAR_PER_EXCESS + m * CRASH_INSIDE_FAR, r10);
            b += m * CRASH_OVERHEAD_FAR;
            d.Overhead.CameraFar = LerpTo(d.Overhead.CameraFar, b, CRASH_OVERHEAD_EASE * aDT);
            d.Overhead.CameraHeight = d.Back.CameraHeight * OVERHEAD_HEIGHT;
            tiltRate = CRASH_OVERHEAD_EASE * aDT;
        }
        d.Overhead.CameraTilt = LerpTo(d.Overhead.CameraTilt, b * OVERHEAD_TILT_PER_FAR, tiltRate);
    }
    else if (gear > 1 && nitro)
    {
        // Stay 0 except in the outside view, so in the other views the back tilt and height settle
        // to neutral.
        float tilt = 0.0f;
        float height = 0.0f;
        if (mode == ECameraMode::Inside)
        {
            shake = Vector3(Jitter(INSIDE_NITRO_SHAKE), Jitter(INSIDE_NITRO_SHAKE), 0.0f);
            shakeRate = INSIDE_NITRO_SHAKE_EASE;
        }
        else if (mode == ECameraMode::Outside)
        {
            shake = Vector3(Jitter(OUTSIDE_NITRO_SHAKE), Jitter(OUTSIDE_NITRO_SHAKE), 0.0f);
            shakeRate = NITRO_SHAKE_EASE;
            tilt = OUTSIDE_NITRO_TILT;
            height = OUTSIDE_NITRO_HEIGHT;
        }
        else if (mode == ECameraMode::Overhead)
        {
            shake = Vector3(Jitter(OVERHEAD_NITRO_SHAKE), Jitter(OVERHEAD_NITRO_SHAKE), 0.0f);
            shakeRate = NITRO_SHAKE_EASE;
        }
        d.Back.CameraFOV = LerpTo(d.Back.CameraFOV, e + NITRO_BACK_FOV, r2);
        d.Back.CameraFar = LerpTo(d.Back.CameraFar, e * NITRO_BACK_FAR_PER_EXCESS + NITRO_BACK_FAR, r2);
        d.Back.CameraTilt = LerpTo(d.Back.CameraTilt, tilt, r3);
        d.Back.CameraHeight = LerpTo(d.Back.CameraHeight, height, r3);
        d.Inside.CameraFar = LerpTo(d.Inside.CameraFar, e * INSIDE_FAR_PER_EXCESS + NITRO_INSIDE_FAR, r3);
        d.Inside.CameraFOV = LerpTo(d.Inside.CameraFOV, e + NITRO_INSIDE_FOV, r3);
        d.Overhead.CameraFar = LerpTo(
            d.Overhead.CameraFar, (v - minSpeed) * OVERHEAD_FAR_PER_SPEED_DRIVING + NITRO_OVERHEAD_FAR, r3);
        d.Overhead.CameraHeight = d.Back.CameraHeight * OVERHEAD_HEIGHT;
        d.Overhead.CameraTilt = LerpTo(d.Overhead.CameraTilt, OVERHEAD_DRIVE_TILT, r3);
    }
    else if (gear > 1)
    {
        // The pedal threshold switches the tilts on or off, while the distances change in
        // proportion to the throttle.
        const float th = aInputs.Throttle;
        const bool pressed = th > PEDAL_PRESSED;
        d.Back.CameraFOV = LerpTo(d.Back.CameraFOV, e + BACK_FOV, r2);
        d.Back.CameraTilt = LerpTo(d.Back.CameraTilt, pressed ? THROTTLE_BACK_TILT : 0.0f, r3);
        d.Back.CameraFar = LerpTo(d.Back.CameraFar,
                                  pressed ? e * DRIVE_BACK_FAR_PER_EXCESS - th * THROTTLE_BACK_FAR
                                          : e * DRIVE_BACK_FAR_PER_EXCESS,
                                  r2);
        d.Back.CameraHeight = LerpTo(d.Back.CameraHeight, 0.0f, r3);
        d.Inside.CameraFar = LerpTo(
            d.Inside.CameraFar,
            pressed ? e * INSIDE_FAR_PER_EXCESS - th * THROTTLE_INSIDE_FAR : e * INSIDE_FAR_PER_EXCESS, r3);
        d.Inside.CameraFOV = LerpTo(d.Inside.CameraFOV, e + INSIDE_FOV, r3);
        d.Overhead.CameraFar =
            LerpTo(d.Overhead.CameraFar,
                   pressed ? (v - minSpeed) * OVERHEAD_FAR_PER_SPEED_DRIVING - th * THROTTLE_OVERHEAD_FAR
                           : (v - minSpeed) * OVERHEAD_FAR_PER_SPEED_DRIVING,
                   r3);
        d.Overhead.CameraHeight = d.Back.CameraHeight * OVERHEAD_HEIGHT;
        d.Overhead.CameraTilt = LerpTo(d.Overhead.CameraTilt, pressed ? OVERHEAD_DRIVE_TILT : 0.0f, r3);
    }
    else
    {
        // The target here ignores speed, and the inside offsets are not touched: they keep what
        // the last state gave them.
        d.Back.CameraFOV = LerpTo(d.Back.CameraFOV, IDLE_FOV, r2);
        d.Back.CameraTilt = LerpTo(d.Back.CameraTilt, 0.0f, r3);
        d.Back.CameraFar = LerpTo(d.Back.CameraFar, 0.0f, r3);
        d.Back.CameraHeight = LerpTo(d.Back.CameraHeight, 0.0f, r3);
        // Out of gear the overhead offsets ease from their own values to 0.
        d.Overhead.CameraFar = LerpTo(d.Overhead.CameraFar, 0.0f, r3);
        d.Overhead.CameraHeight = d.Back.CameraHeight * OVERHEAD_HEIGHT;
        d.Overhead.CameraTilt = LerpTo(d.Overhead.CameraTilt, 0.0f, r3);
    }
    // Runs in every state. Acceleration 50 with lateral speed 2 gives 0.4095 + 0.1 = 0.5095; the
    // clamp limits the acceleration part to 0.819.
    d.Back.CameraStrafe =
        LerpTo(d.Back.CameraStrafe,
               Mathf::Clamp(aLateralAcc, -STRAFE_ACC_LIMIT, STRAFE_ACC_LIMIT) * STRAFE_PER_ACC +
                   aInputs.LateralSpeed * STRAFE_PER_LATERAL_SPEED,
               r5);
    // Without a requested shake the old one fades out, except while nitro is on: braking under
    // nitro leaves it unchanged.
    if (shakeRate > 0.0f)
        d.Shake = Vector3::Lerp(d.Shake, shake, shakeRate * aDT);
    else if (!nitro)
        d.Shake = Vector3::Lerp(d.Shake, Vector3::Zero(), r10);
}

} // namespace vel
