#pragma once

#include <cstddef>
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
// Tests install a sink to read what was logged. A line never holds a control character or a
// byte that is not UTF-8 (they are written as escapes), and is cut at MAX_LINE_BYTES, so no
// text can make a line of its own or flood the log.
class Log
{
public:
    using Sink = std::function<void(ELogLevel, std::string_view)>;
    static constexpr std::size_t MAX_LINE_BYTES = 4096;
    static constexpr std::size_t QUOTE_MAX_CHARS = 80;

    static void Debug(std::string_view aText) { Write(ELogLevel::eDebug, aText); }
    static void Info(std::string_view aText) { Write(ELogLevel::eInfo, aText); }
    static void Warning(std::string_view aText) { Write(ELogLevel::eWarning, aText); }
    static void Error(std::string_view aText) { Write(ELogLevel::eError, aText); }
    static void Write(ELogLevel aLevel, std::string_view aText);

    // Text from outside (a peer, a file, a script) for a line: in double quotes, with quotes,
    // backslashes, control characters and bytes that are not UTF-8 escaped, cut to its first
    // aMaxChars characters ("..." and the whole size follow a cut one).
    static std::string Quote(std::string_view aText, std::size_t aMaxChars = QUOTE_MAX_CHARS);
    // The same without the quotes around it.
    static std::string Escape(std::string_view aText, std::size_t aMaxChars = QUOTE_MAX_CHARS);
    // A line as Write sends it to the sink.
    static std::string Clean(std::string_view aText);

    // Replaces the sink (stderr by default); an empty sink restores stderr. Returns the old one.
    static Sink SetSink(Sink aSink);
    static void SetMinimumLevel(ELogLevel aLevel);
    static ELogLevel MinimumLevel();
};

} // namespace vel
