#pragma once

#include "engine/math/Vector3.h"

namespace vel
{

// An arm's reach in two bones: where the elbow bends so that the hand meets its goal, with
// the bend turned towards a hint.
struct TwoBoneReach
{
    Vector3 Elbow;
    Vector3 Hand;
    // The bend's direction, square to the shoulder-hand line (the bones' up).
    Vector3 Bend;

    // A goal beyond the arm's length leaves the arm straight towards it; one closer than the
    // bones allow keeps the hand at the shortest reach. A hint on the shoulder-hand line
    // bends the elbow down.
    static TwoBoneReach Solve(const Vector3& aShoulder, const Vector3& aGoal, const Vector3& aHint,
                              float aUpperLength, float aForeLength);
};

} // namespace vel
