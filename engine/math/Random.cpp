/*
 * Generates a repeatable number stream from four 32-bit state words. SetSeed fills them, NextUInt
 * advances them, and the other draws are built on NextUInt, so the order of calls decides each
 * result.
 */
#include "engine/math/Random.h"

namespace vel
{

void Random::SetSeed(std::uint32_t aSeed)
{
    // splitmix64 spreads the seed over the whole state, so nearby seeds give unrelated sequences.
    std::uint64_t s = aSeed;
    auto next = [&s]()
    {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    const std::uint64_t a = next(), b = next();
    mX = static_cast<std::uint32_t>(a);
    mY = static_cast<std::uint32_t>(a >> 32);
    mZ = static_cast<std::uint32_t>(b);
    mW = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would yield zeros for ever.
    if ((mX | mY | mZ | mW) == 0)
        mW = 1;
}

std::uint32_t Random::NextUInt()
{
    const std::uint32_t t = mX ^ (mX << 11);
    mX = mY;
    mY = mZ;
    mZ = mW;
    mW = mW ^ (mW >> 19) ^ t ^ (t >> 8);
    return mW;
}

int Random::Range(int aMin, int aMax)
{
    if (aMax <= aMin)
        return aMin;
    // Widened to 64 bits because aMax - aMin can exceed the int range.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(aMax) - aMin);
    // Reject the low values that would make the modulo uneven.
    const std::uint32_t threshold = (0u - span) % span;
    // threshold is 2^32 mod span, 4 for a span of 6, so the values kept divide evenly among the
    // results.
    std::uint32_t r = NextUInt();
    while (r < threshold)
        r = NextUInt();
    return static_cast<int>(static_cast<std::int64_t>(aMin) + r % span);
}

float Random::Value()
{
    // A float holds 24 bits exactly, and dividing by 2^24 - 1 lets the result reach 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float aMin, float aMax)
{
    const float v = aMin + (aMax - aMin) * Value();
    const float lo = aMin < aMax ? aMin : aMax;
    const float hi = aMin < aMax ? aMax : aMin;
    // Rounding in v could step just past an end.
    return Mathf::Clamp(v, lo, hi);
}

Vector2 Random::InsideUnitCircle()
{
    // Draws from the enclosing square until a point falls inside, so the number of draws varies.
    for (;;)
    {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f)
            return {x, y};
    }
}

Vector3 Random::InsideUnitSphere()
{
    for (;;)
    {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f)
            return {x, y, z};
    }
}

Vector3 Random::OnUnitSphere()
{
    for (;;)
    {
        const Vector3 p = InsideUnitSphere();
        const float sqrMag = p.SqrMagnitude();
        // Points too near the centre are redrawn, since dividing by a tiny length magnifies
        // rounding.
        if (sqrMag > 1e-4f)
            return p / std::sqrt(sqrMag);
    }
}

Random& Random::Shared()
{
    static Random instance(0);
    return instance;
}

} // namespace vel
