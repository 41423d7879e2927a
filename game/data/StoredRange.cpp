/*
 * Passes a stored number through when it lies in its inclusive range, and otherwise reports the
 * key and returns a replacement. Nothing is written back, so the same stored value is judged
 * afresh at each read.
 */
#include "game/data/StoredRange.h"

#include "game/data/PlayerPrefsCryp.h"

#include <cmath>
#include <string>

namespace vel
{

void StoredRange::Report(std::string_view aKey, std::string_view aKept)
{
    PlayerPrefsCryp::ReportOnce(aKey, "is outside its range; " + std::string(aKept) + " is used");
}

int StoredRange::Count(std::string_view aKey, int aValue, int aDefault)
{
    if (aValue >= 0 && aValue <= MAX_COUNT)
        return aValue;
    // A negative count becomes 0 rather than the default: with a default of 500, -5 reads as 0 and
    // 1,000,000,001 reads as 500.
    if (aValue < 0)
    {
        Report(aKey, "0");
        return 0;
    }
    Report(aKey, "its default");
    return aDefault;
}

int StoredRange::Whole(std::string_view aKey, int aValue, int aDefault, int aMin, int aMax)
{
    if (aValue >= aMin && aValue <= aMax)
        return aValue;
    Report(aKey, "its default");
    // The default is returned unchecked, so the caller must pass one that suits the range.
    return aDefault;
}

std::int64_t StoredRange::Long(std::string_view aKey, std::int64_t aValue, std::int64_t aDefault,
                               std::int64_t aMin, std::int64_t aMax)
{
    if (aValue >= aMin && aValue <= aMax)
        return aValue;
    Report(aKey, "its default");
    return aDefault;
}

float StoredRange::Real(std::string_view aKey, float aValue, float aDefault, float aMin, float aMax)
{
    // NaN fails the comparisons by itself; the finite test also stops an infinity where a caller
    // passes an infinite bound.
    if (std::isfinite(aValue) && aValue >= aMin && aValue <= aMax)
        return aValue;
    Report(aKey, "its default");
    return aDefault;
}

float StoredRange::Total(std::string_view aKey, float aValue)
{
    // The default 0 lies inside the range, so the result is a finite, non-negative total for any
    // input.
    return Real(aKey, aValue, 0.0f, 0.0f, MAX_TOTAL);
}

} // namespace vel
