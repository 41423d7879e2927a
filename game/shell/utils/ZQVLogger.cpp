/*
 * Sends text to the on-screen log or the debug log, each behind its own switch; vectors are first
 * formatted and then take the same path as text.
 */
#include "game/shell/utils/ZQVLogger.h"

#include "engine/core/Log.h"
#include "engine/platform/TextUtils.h"
#include "game/shell/utils/DebugStreamer.h"

#include <string>

namespace vel
{

void ZQVLogger::LogToScreen(std::string_view aMessage) const
{
    if (mLogScreenEnabled)
        DebugStreamer::Instance().AddMessage(std::string(aMessage));
}

void ZQVLogger::DebugLog(std::string_view aMsg, std::source_location aCaller) const
{
    if (mDebugLogEnabled)
        Log::Debug("ZQVLogger" + std::string(aCaller.function_name()) + " : " + std::string(aMsg));
}

void ZQVLogger::DebugLog(const Vector3& aVec, std::source_location aCaller) const
{
    // The caller's location is handed on, since the default argument would otherwise name this
    // overload in the log.
    DebugLog("(" + TextUtils::FormatFloat(aVec.x, "F2") + ", " + TextUtils::FormatFloat(aVec.y, "F2") + ", " +
                 TextUtils::FormatFloat(aVec.z, "F2") + ")",
             aCaller);
}

} // namespace vel
