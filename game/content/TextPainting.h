#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace vel
{

class Texture;

// Text painted into a world texture with the interface font: dashboard displays and number
// plates.
class TextPainting
{
public:
    // The pixel size every painted text uses; baked with the car, so a repaint never waits.
    static constexpr int FONT_SIZE = 44;

    // Fills aTexture with aBack and centres aText on it in aInk, scaled down to fit the width
    // less aMargin pixels each side. A border of aBorder pixels in aInk frames it (0: none).
    static void Paint(Texture& aTexture, std::string_view aText, const Color& aBack, const Color& aInk,
                      int aMargin = 0, int aBorder = 0);
    // Starts baking the font page the painter uses.
    static void Prepare();
};

} // namespace vel
