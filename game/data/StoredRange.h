#pragma once

#include <cstdint>
#include <string_view>

namespace vel
{

// The ranges a stored number must be in before the game uses it. A number outside (a
// tampered or damaged store) is read as a sound value with one log line for its key; the
// stored text stays until the game sets the value.
class StoredRange
{
public:
    // Counts of anything (money, gold, wins, races, overtakes, upgrade gains): far enough
    // below the 32-bit limit that what one race or purchase adds cannot overflow.
    static constexpr int MAX_COUNT = 1'000'000'000;
    // Lifetime totals kept as floats (kilometres, seconds, km/h).
    static constexpr float MAX_TOTAL = 1.0e9f;

    // Below 0 reads as 0, above MAX_COUNT as aDefault.
    static int Count(std::string_view aKey, int aValue, int aDefault);
    // Outside [aMin, aMax] reads as aDefault.
    static int Whole(std::string_view aKey, int aValue, int aDefault, int aMin, int aMax);
    static std::int64_t Long(std::string_view aKey, std::int64_t aValue, std::int64_t aDefault,
                             std::int64_t aMin, std::int64_t aMax);
    // Not finite, or outside [aMin, aMax], reads as aDefault.
    static float Real(std::string_view aKey, float aValue, float aDefault, float aMin, float aMax);
    // A lifetime float total: finite and within [0, MAX_TOTAL], else 0.
    static float Total(std::string_view aKey, float aValue);

    static void Report(std::string_view aKey, std::string_view aKept);
};

} // namespace vel
