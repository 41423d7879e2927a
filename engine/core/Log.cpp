/*
 * Turns text into one printable line and sends it to the installed sink, or to stderr without one.
 * Write drops lines below the minimum level, passes plain ASCII of normal length through uncopied,
 * runs the rest through Clean, and emits under gMutex. Quote, Escape and Clean each loop over
 * AppendEscaped, which consumes one character or one invalid byte per step and answers how far to
 * advance. The minimum level is atomic, so it is read without the lock.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace vel
{
namespace
{
// Guards gSink and is held while the sink runs. It is not recursive, so a sink must not call Write
// or SetSink.
std::mutex gMutex;
Log::Sink gSink;
std::atomic<ELogLevel> gMinimum{ELogLevel::eInfo};

const char* LevelName(ELogLevel aLevel)
{
    switch (aLevel)
    {
    case ELogLevel::eDebug:
        return "debug";
    case ELogLevel::eInfo:
        return "info";
    case ELogLevel::eWarning:
        return "warning";
    case ELogLevel::eError:
        return "error";
    }
    return "?";
}
// The length of the UTF-8 sequence at aText[aAt], or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view aText, std::size_t aAt)
{
    // char may be signed; without the cast, bytes from 0x80 up could compare as negative.
    const auto byte = [&](std::size_t aI) { return static_cast<unsigned char>(aText[aAt + aI]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // These bounds apply to the second byte only; the bytes after it may be anything from 0x80 to
    // 0xBF.
    unsigned char low = 0x80, high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII. They end
    // in the 0 below, as a stray continuation byte does.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    }
    else
        return 0;
    // The size test comes first so that byte(1) is not read past the end. A text ending in E2 82
    // wants three bytes, has two, and gives 0.
    if (aAt + length > aText.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

void AppendHex(std::string& aOut, unsigned char aByte)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    aOut += "\\x";
    // High half first: 0x1B gives 1, then 11, so "\x1b".
    aOut += DIGITS[aByte >> 4];
    aOut += DIGITS[aByte & 15];
}

// Appends one character of aText at aAt escaped; answers how many bytes it took.
std::size_t AppendEscaped(std::string& aOut, std::string_view aText, std::size_t aAt, bool aQuoted)
{
    const unsigned char c = static_cast<unsigned char>(aText[aAt]);
    if (c == '\n')
        aOut += "\\n";
    else if (c == '\r')
        aOut += "\\r";
    else if (c == '\t')
        aOut += "\\t";
    else if (c < 0x20 || c == 0x7F)
        AppendHex(aOut, c);
    else if (aQuoted && (c == '"' || c == '\\'))
    {
        // Only in quoted mode. Clean leaves backslashes alone, so text already passed through
        // Quote is not escaped a second time when Write cleans the line.
        aOut += '\\';
        aOut += static_cast<char>(c);
    }
    else if (c < 0x80)
        aOut += static_cast<char>(c);
    else
    {
        const std::size_t length = Utf8Length(aText, aAt);
        // C1 controls (U+0080..U+009F) and the two line separators are breaks to some readers.
        const bool control = length == 2 && c == 0xC2 && static_cast<unsigned char>(aText[aAt + 1]) < 0xA0;
        // The separators are E2 80 A8 and E2 80 A9; masking the lowest bit matches both. The
        // length test first keeps the later reads in range.
        const bool separator = length == 3 && c == 0xE2 &&
                               static_cast<unsigned char>(aText[aAt + 1]) == 0x80 &&
                               (static_cast<unsigned char>(aText[aAt + 2]) & 0xFE) == 0xA8;
        // Only the bad byte is consumed, so scanning resumes right after it: E2 41 becomes "\xe2"
        // and then "A".
        if (length == 0)
            AppendHex(aOut, c);
        else if (control || separator)
        {
            // Every byte of the character is escaped, so U+0085 becomes "\xc2\x85".
            for (std::size_t i = 0; i < length; ++i)
                AppendHex(aOut, static_cast<unsigned char>(aText[aAt + i]));
            return length;
        }
        else
        {
            aOut.append(aText.substr(aAt, length));
            return length;
        }
    }
    return 1;
}

// A cheap test that errs towards true: valid UTF-8 beyond ASCII also answers true, and Clean then
// decides character by character.
bool NeedsCleaning(std::string_view aText)
{
    if (aText.size() > Log::MAX_LINE_BYTES)
        return true;
    for (const char c : aText)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F)
            return true;
    }
    return false;
}
} // namespace

std::string Log::Escape(std::string_view aText, std::size_t aMaxChars)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t chars = 0; at < aText.size() && chars < aMaxChars; ++chars)
        at += AppendEscaped(out, aText, at, true);
    // Bytes are left over only when the character limit stopped the loop.
    if (at < aText.size())
        out += "... (" + std::to_string(aText.size()) + " bytes)";
    return out;
}

std::string Log::Quote(std::string_view aText, std::size_t aMaxChars)
{
    std::string out = "\"";
    std::size_t at = 0;
    for (std::size_t chars = 0; at < aText.size() && chars < aMaxChars; ++chars)
        at += AppendEscaped(out, aText, at, true);
    out += '"';
    if (at < aText.size())
    {
        // Goes in before the closing quote, so quoting abcdef with a limit of 3 gives "abc..." (6
        // bytes).
        out.insert(out.size() - 1, "...");
        out += " (" + std::to_string(aText.size()) + " bytes)";
    }
    return out;
}

std::string Log::Clean(std::string_view aText)
{
    if (!NeedsCleaning(aText))
        return std::string(aText);
    std::string out;
    std::size_t at = 0;
    // The limit counts escaped output, not input: 3000 newlines stop after 2048, since each one
    // takes two bytes.
    while (at < aText.size() && out.size() < MAX_LINE_BYTES)
        at += AppendEscaped(out, aText, at, false);
    if (at < aText.size())
        out += "... (" + std::to_string(aText.size()) + " bytes)";
    return out;
}

void Log::Write(ELogLevel aLevel, std::string_view aText)
{
    // Tested before cleaning and locking, so a suppressed line costs one atomic read.
    if (aLevel < gMinimum.load())
        return;
    const bool clean = !NeedsCleaning(aText);
    // line may be a view into this string, so it has to live until the line is written.
    const std::string cleaned = clean ? std::string() : Clean(aText);
    const std::string_view line = clean ? aText : std::string_view(cleaned);
    std::lock_guard lock(gMutex);
    if (gSink)
    {
        gSink(aLevel, line);
        return;
    }
    // A string_view need not end in a null byte, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(aLevel), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink aSink)
{
    // Write calls the sink under this same lock, so once SetSink returns no other thread is still
    // inside the old sink.
    std::lock_guard lock(gMutex);
    Sink old = std::move(gSink);
    gSink = std::move(aSink);
    return old;
}

void Log::SetMinimumLevel(ELogLevel aLevel)
{
    gMinimum.store(aLevel);
}
ELogLevel Log::MinimumLevel()
{
    return gMinimum.load();
}

} // namespace vel
