#pragma once

#include <cstdint>

namespace vel
{

// The clock number the race settings need. The shell's Common gives the same; this one lets
// the data layer stand without it.
class DataClock
{
public:
    // The local date and hour as the number yyyyMMddHH; 0 when the clock cannot be read.
    static std::int32_t LocalDateHour();
};

} // namespace vel
