/*
 * Turns a car's measured figures into one rating and writes its mark times to a text file. The
 * rating adds two inverse-time terms, a linear top speed term and a handling term; a time that
 * cannot be divided by counts 0 and is logged. The dump goes through a sorted index list, since
 * the distance table is not in ascending order.
 */
#include "game/data/VehiclePerformanceData.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

namespace vel
{
namespace
{
float InverseTerm(float aNumerator, float aTime, const char* aWhat)
{
    // The negated comparison also catches NaN, for which aTime <= 0 would be false.
    if (!(aTime > 0.0f) || !std::isfinite(aTime))
    {
        Log::Warning(std::string("VehiclePerformanceData: ") + aWhat +
                     " is not above 0; its rating term counts 0");
        return 0.0f;
    }
    return aNumerator / aTime;
}
} // namespace

// Single precision, in this order: a sum near a half rounds the same wherever the rating is
// worked out.
int VehiclePerformanceData::CalculatePerformanceRating(const VehiclePerformanceData& aData, float aHandling)
{
    // A top speed that is not finite becomes 0, which still puts (0 - 100) * 1.14 = -114 into the
    // sum.
    const float topSpeed = std::isfinite(aData.TopSpeed) ? std::nearbyint(aData.TopSpeed) : 0.0f;
    const float handling = std::isfinite(aHandling) ? aHandling : 0.0f;
    const float a = InverseTerm(42.0f, aData.BrakingTime, "BrakingTime");
    const float b = InverseTerm(500.0f, aData.AccTime, "AccTime") + (topSpeed - 100.0f) * 1.14f;
    // BrakingTime 3, AccTime 5, top speed 200.4 and handling 2 give 14 + (100 + 114) + 22 = 250.
    const float rating = (a + b) + handling * 11.0f;
    // Nearest integer, a half to the even neighbour; a huge figure stays an int.
    return static_cast<int>(std::clamp(std::nearbyint(rating), -1.0e9f, 1.0e9f));
}

bool VehiclePerformanceData::SerializeToFile(const std::string& aFileName) const
{
    // Indices are sorted, not distances, so that MarkSeconds[i] stays paired with its distance:
    // the order starts 0 (800 m), 25 (1000 m), 1 (1600 m).
    std::array<std::size_t, 40> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [](std::size_t aLeft, std::size_t aRight)
              { return MARK_DISTANCES[aLeft] < MARK_DISTANCES[aRight]; });
    std::ofstream file(aFileName, std::ios::binary | std::ios::trunc);
    if (!file)
    {
        Log::Warning("VehiclePerformanceData: cannot write " + aFileName);
        return false;
    }
    for (const std::size_t i : order)
    {
        std::array<char, 32> seconds{};
        const auto end = std::to_chars(seconds.data(), seconds.data() + seconds.size(), MarkSeconds[i],
                                       std::chars_format::fixed, 2)
                             .ptr;
        file << MARK_DISTANCES[i] << " METER : \t" << std::string_view(seconds.data(), end - seconds.data())
             << '\n';
    }
    return static_cast<bool>(file);
}

} // namespace vel
