#pragma once

namespace vel
{

// Quality level 0 (phones that struggle) or 1 (the default): level 0 lights objects by
// the sun alone and halves particle emission.
class QualitySettings
{
public:
    static constexpr int LEVEL_COUNT = 2;

    static int Level();
    static bool SetLevel(int aLevel);
    // Spot and point lights per object at this level.
    static int MaxPixelLights();
};

} // namespace vel
