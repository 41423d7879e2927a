#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace vel
{

// A seedable pseudo-random generator (xorshift128, its state filled from the seed by splitmix64).
// Its sequence for a given seed is the same on every machine and standard library: it uses only
// integer arithmetic and IEEE float division, multiplication and sqrt, no std:: distributions.
// Pass a Random& to code that needs injectable randomness; Random::Shared() is the process-wide
// default (seed 0 until SetShared). Not thread-safe: use it from one thread, or one per thread.
class Random
{
public:
    explicit Random(std::uint32_t aSeed = 0) { SetSeed(aSeed); }

    void SetSeed(std::uint32_t aSeed);
    // The next raw 32-bit output.
    std::uint32_t NextUInt();

    // An int in [aMin, aMax), max exclusive; aMin when aMax <= aMin. Uniform (no modulo bias).
    int Range(int aMin, int aMax);
    // A float in [aMin, aMax], both ends inclusive (also when aMax < aMin: between the two).
    float Range(float aMin, float aMax);
    // A float in [0, 1], both ends inclusive (24-bit resolution).
    float Value();
    // A uniform point inside (or on) the unit circle / sphere, and a uniform unit vector.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

    static Random& Shared();
    static void SetShared(std::uint32_t aSeed) { Shared().SetSeed(aSeed); }

private:
    std::uint32_t mX = 0, mY = 0, mZ = 0, mW = 0;
};

} // namespace vel
