/*
 * Runs a claimed finish through ordered tests, the first failure giving the verdict.
 */
#include "game/multiplayer/FinishTimeCheck.h"

#include <cmath>

namespace vel
{

FinishTimeCheck::EVerdict FinishTimeCheck::Judge(float aTime, float aShownDistance)
{
    // Must come first: NaN compares false with every bound and would pass the next two tests.
    if (!std::isfinite(aTime))
        return EVerdict::eNotANumber;
    if (aTime <= 0.0f || aTime > MAX_TIME)
        return EVerdict::eOutOfRange;
    // 3000 m at 500 km/h takes 21.6 s, so a claim of 21 s is refused.
    if (aTime < RACE_DISTANCE / FASTEST_SPEED_MS)
        return EVerdict::eTooFast;
    // The car must have shown at least 2850 m.
    if (!std::isfinite(aShownDistance) || aShownDistance < RACE_DISTANCE - DISTANCE_MARGIN)
        return EVerdict::eTooEarly;
    return EVerdict::eAccepted;
}

std::string_view FinishTimeCheck::Reason(EVerdict aVerdict)
{
    switch (aVerdict)
    {
    case EVerdict::eAccepted:
        return "accepted";
    case EVerdict::eNotANumber:
        return "not a number";
    case EVerdict::eOutOfRange:
        return "out of range";
    case EVerdict::eTooFast:
        return "faster than any car covers the distance";
    case EVerdict::eTooEarly:
        return "its car was not near the finish";
    }
    return "unknown";
}

} // namespace vel
