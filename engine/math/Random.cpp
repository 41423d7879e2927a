#include "engine/math/Random.h"

namespace vel
{

void Random::SetSeed(std::uint32_t aSeed)
{
    // The state is never all zero: if mY were 0 then aSeed * 1812433253 == -1, so mX != 0.
    mX = aSeed;
    mY = mX * 1812433253u + 1u;
    mZ = mY * 1812433253u + 1u;
    mW = mZ * 1812433253u + 1u;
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
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(aMax) - aMin);
    // Reject the low values that would make the modulo uneven.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t r = NextUInt();
    while (r < threshold)
        r = NextUInt();
    return static_cast<int>(static_cast<std::int64_t>(aMin) + r % span);
}

float Random::Value()
{
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float aMin, float aMax)
{
    const float v = aMin + (aMax - aMin) * Value();
    const float lo = aMin < aMax ? aMin : aMax;
    const float hi = aMin < aMax ? aMax : aMin;
    return Mathf::Clamp(v, lo, hi);
}

Vector2 Random::InsideUnitCircle()
{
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
