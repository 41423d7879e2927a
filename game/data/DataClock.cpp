/*
 * Packs the local date and hour into one decimal number that sorts in time order.
 */
#include "game/data/DataClock.h"

#include <ctime>

namespace vel
{

std::int32_t DataClock::LocalDateHour()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr)
        return 0;
    // tm_year 115, tm_mon 0, tm_mday 1 and tm_hour 0 give 2015010100. The int32 range holds
    // through the year 2147.
    return (local.tm_year + 1900) * 1000000 + (local.tm_mon + 1) * 10000 + local.tm_mday * 100 + local.tm_hour;
}

} // namespace vel
