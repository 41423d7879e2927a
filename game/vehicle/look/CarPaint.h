#pragma once

#include "engine/math/Color.h"

#include <string_view>

namespace vel
{

// The paints a car can wear: the picker's spectrum, each catalogue car's factory paint on it,
// and the paint a car shows, alike in the garage, on the road and on the opponent's screen.
class CarPaint
{
public:
    // The picker's area; the catalogue places each car's factory paint in it around its centre.
    static constexpr float PICKER_WIDTH = 420.0f;
    static constexpr float PICKER_HEIGHT = 300.0f;

    // The spectrum's colour at (aU, aV), both 0..1 from the bottom-left: hues across, dark to
    // pale upwards, and a grey ramp along the bottom.
    static Color SpectrumColor(float aU, float aV);
    // A car's paint as it leaves the factory; white for an unknown car.
    static Color FactoryPaint(std::string_view aKey);
    // The colour last bought (aPicked, when it is not fully transparent), else the factory paint.
    static Color ShownPaint(std::string_view aKey, const Color& aPicked);
    // aColor's channels times aFactor, kept within 0..1; alpha untouched.
    static Color Shade(const Color& aColor, float aFactor);
};

} // namespace vel
