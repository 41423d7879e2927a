/*
 * Places elbow and hand from a triangle of the two bone lengths and the clamped shoulder-goal
 * distance, in the plane that the hint picks.
 */
#include "game/vehicle/controls/TwoBoneReach.h"

#include <algorithm>
#include <cmath>

namespace vel
{

TwoBoneReach TwoBoneReach::Solve(const Vector3& aShoulder, const Vector3& aGoal, const Vector3& aHint,
                                 float aUpperLength, float aForeLength)
{
    constexpr float SLACK = 1e-4f;
    // The floor keeps the bounds of the distance clamp in order and the divisor of the cosine
    // above zero.
    const float a = std::max(aUpperLength, SLACK);
    const float b = std::max(aForeLength, SLACK);
    Vector3 toGoal = aGoal - aShoulder;
    float distance = toGoal.Magnitude();
    const Vector3 along = distance > SLACK ? toGoal / distance : Vector3::Forward();
    distance = std::clamp(distance, std::abs(a - b) + SLACK, a + b - SLACK);

    Vector3 bend = Vector3::ProjectOnPlane(aHint - aShoulder, along);
    // Down fails too when the arm points straight up or down; forward is then square to it.
    if (bend.SqrMagnitude() < SLACK * SLACK)
        bend = Vector3::ProjectOnPlane(Vector3::Down(), along);
    if (bend.SqrMagnitude() < SLACK * SLACK)
        bend = Vector3::ProjectOnPlane(Vector3::Forward(), along);
    bend = bend.Normalized();

    // The law of cosines gives the shoulder's angle between the goal line and the upper bone.
    const float cosine =
        std::clamp((a * a + distance * distance - b * b) / (2.0f * a * distance), -1.0f, 1.0f);
    // Bones of 3 and 4 over a distance of 5 give cosine 0.6 and sine 0.8: the elbow sits 1.8 along
    // and 2.4 out.
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    TwoBoneReach reach;
    reach.Hand = aShoulder + along * distance;
    reach.Elbow = aShoulder + along * (a * cosine) + bend * (a * sine);
    reach.Bend = bend;
    return reach;
}

} // namespace vel
