#pragma once

namespace vel
{

class GameObject;

// A straight flat road until the streamed road exists: a ground slab on "Road", lane marks,
// and barriers on "RoadBarrier" whose inner faces stand at x = -6.95 and +6.95.
class FlatTestRoad
{
public:
    static constexpr float BARRIER_FACE = 6.95f;
    static constexpr float BARRIER_THICKNESS = 0.5f;

    // Centred on z = 0, aLength metres long.
    static GameObject* Build(float aLength);
};

} // namespace vel
