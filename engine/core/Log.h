#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vel
{

enum class ELogLevel
{
    eDebug,
    eInfo,
    eWarning,
    eError
};

// The engine's debug log: plain text lines, one per call. Thread-safe.
// Tests install a sink to read what was logged.
class Log
{
public:
    using Sink = std::function<void(ELogLevel, std::string_view)>;

    static void Debug(std::string_view aText) { Write(ELogLevel::eDebug, aText); }
    static void Info(std::string_view aText) { Write(ELogLevel::eInfo, aText); }
    static void Warning(std::string_view aText) { Write(ELogLevel::eWarning, aText); }
    static void Error(std::string_view aText) { Write(ELogLevel::eError, aText); }
    static void Write(ELogLevel aLevel, std::string_view aText);

    // Replaces the sink (stderr by default); an empty sink restores stderr. Returns the old one.
    static Sink SetSink(Sink aSink);
    static void SetMinimumLevel(ELogLevel aLevel);
    static ELogLevel MinimumLevel();
};

} // namespace vel
