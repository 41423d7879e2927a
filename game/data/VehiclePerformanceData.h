#pragma once

#include <array>
#include <string>

namespace vel
{

// A car's measured performance, filled by the car's performance run; the garage writes the
// rating.
class VehiclePerformanceData
{
public:
    // The distances of the mark times: every multiple of 800 m up to 20000 m, then the
    // multiples of 1000 m that are not multiples of 800.
    static constexpr std::array<int, 40> MARK_DISTANCES = {
        800,   1600,  2400,  3200,  4000,  4800,  5600,  6400,  7200,  8000,  8800,  9600,  10400, 11200,
        12000, 12800, 13600, 14400, 15200, 16000, 16800, 17600, 18400, 19200, 20000, 1000,  2000,  3000,
        5000,  6000,  7000,  9000,  10000, 11000, 13000, 14000, 15000, 17000, 18000, 19000,
    };

    VehiclePerformanceData() = default;

    // The rating from the record's times, top speed and a handling figure: the nearest integer
    // (a half to the even neighbour) of (42 / BrakingTime + (500 / AccTime + (T - 100) * 1.14)) +
    // handling * 11 in single precision, T the top speed rounded the same way. A time of 0 or
    // below (or not a number) adds nothing for its term and is logged.
    static int CalculatePerformanceRating(const VehiclePerformanceData& aData, float aHandling);

    // A diagnostic dump: one line per mark time in ascending distance, "<m> METER : \t<s.ss>".
    // False when the file cannot be written.
    bool SerializeToFile(const std::string& aFileName) const;

    float AccTime = 0.0f;
    float AccTimeMil = 0.0f;
    float BrakingTime = 0.0f;
    float BrakingTimeMil = 0.0f;
    float TopSpeed = 0.0f;
    int PerformanceRating = 0;
    // Seconds at each distance of MARK_DISTANCES, in that order.
    std::array<float, 40> MarkSeconds{};
};

} // namespace vel
