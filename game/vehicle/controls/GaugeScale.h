#pragma once

namespace vel
{

// The mapping arithmetic the gauges share: a value on one or more straight segments.
struct GaugeScale
{
    // A mid point of this value means the gauge has a single segment.
    static constexpr float NO_MID = 500.0f;

    // aOut / aIn, or 1 when either range is empty.
    static float Ratio(float aOut, float aIn) { return (aOut == 0.0f || aIn == 0.0f) ? 1.0f : aOut / aIn; }
    // Moves aShown towards aTarget by at most aStep.
    static float Towards(float aShown, float aTarget, float aStep)
    {
        if (aTarget >= aShown)
            return aTarget < aShown + aStep ? aTarget : aShown + aStep;
        return aTarget > aShown - aStep ? aTarget : aShown - aStep;
    }
    // The ratios of two segments (out over in each); both 1 when any range is empty.
    struct Segments
    {
        float Ratio = 1.0f;
        float Ratio2 = 1.0f;
    };
    static Segments Of(float aOut1, float aIn1, float aOut2, float aIn2)
    {
        if (aOut1 == 0.0f || aIn1 == 0.0f || aOut2 == 0.0f || aIn2 == 0.0f)
            return {};
        return {aOut1 / aIn1, aOut2 / aIn2};
    }
    static float Clamp(float aValue, float aMin, float aMax)
    {
        return aValue < aMin ? aMin : (aValue > aMax ? aMax : aValue);
    }
};

} // namespace vel
