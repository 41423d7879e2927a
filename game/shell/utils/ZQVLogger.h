#pragma once

#include "engine/math/Vector3.h"
#include "game/shell/singletons/ZQVSingletone.h"

#include <source_location>
#include <string_view>

namespace vel
{

// The framework's debug logger: lines to the debug log with the calling function's name,
// and an on-screen log that is switched off.
class ZQVLogger : public ZQVSingletone<ZQVLogger>
{
public:
    void LogToScreen(std::string_view aMessage) const;
    void DebugLog(std::string_view aMsg,
                  std::source_location aCaller = std::source_location::current()) const;
    void DebugLog(const Vector3& aVec, std::source_location aCaller = std::source_location::current()) const;

    bool mLogScreenEnabled = false;
    bool mDebugLogEnabled = true;
};

} // namespace vel
