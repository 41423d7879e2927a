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
// Nearest integer, a half going to the even neighbour.
double RoundHalfEven(double aValue)
{
    return std::nearbyint(aValue);
}

double InverseTerm(double aNumerator, float aTime, const char* aWhat)
{
    if (!(aTime > 0.0f) || !std::isfinite(aTime))
    {
        Log::Warning(std::string("VehiclePerformanceData: ") + aWhat +
                     " is not above 0; its rating term counts 0");
        return 0.0;
    }
    return aNumerator / aTime;
}
} // namespace

int VehiclePerformanceData::CalculatePerformanceRating(const VehiclePerformanceData& aData, float aHandling)
{
    const double topSpeed = std::isfinite(aData.TopSpeed) ? RoundHalfEven(aData.TopSpeed) : 0.0;
    const double handling = std::isfinite(aHandling) ? aHandling : 0.0;
    const double rating = InverseTerm(42.0, aData.BrakingTime, "BrakingTime") +
                          InverseTerm(500.0, aData.AccTime, "AccTime") + (topSpeed - 100.0) * 1.14 +
                          handling * 11.0;
    return static_cast<int>(std::clamp(RoundHalfEven(rating), -1.0e9, 1.0e9));
}

bool VehiclePerformanceData::SerializeToFile(const std::string& aFileName) const
{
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
