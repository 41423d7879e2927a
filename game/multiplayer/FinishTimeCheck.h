#pragma once

#include <string_view>

namespace vel
{

// Whether the finish time a peer claims can be believed, judged against what its car states
// showed when the claim arrived: a finish before its car was seen near the line, or faster
// than any car can drive the distance, is not a finish.
class FinishTimeCheck
{
public:
    enum class EVerdict
    {
        eAccepted,
        eNotANumber,
        eOutOfRange,
        eTooFast,
        eTooEarly
    };

    static constexpr float RACE_DISTANCE = 3000.0f;
    // Above the top speed of the fastest car with every upgrade and nitro (m/s of race time).
    static constexpr float FASTEST_SPEED_MS = 500.0f / 3.6f;
    // The shown car trails its last states by an interpolation step and a message's trip.
    static constexpr float DISTANCE_MARGIN = 150.0f;
    static constexpr float MAX_TIME = 3600.0f;

    // aTime: the claimed race time (s); aShownDistance: metres the peer's car had covered as
    // its states showed when the claim arrived.
    static EVerdict Judge(float aTime, float aShownDistance);
    static bool Accepted(float aTime, float aShownDistance)
    {
        return Judge(aTime, aShownDistance) == EVerdict::eAccepted;
    }
    // Why a claim was refused, for the log.
    static std::string_view Reason(EVerdict aVerdict);
};

} // namespace vel
