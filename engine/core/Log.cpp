#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace vel
{
namespace
{
std::mutex gMutex;
Log::Sink gSink;
std::atomic<ELogLevel> gMinimum{ELogLevel::eInfo};

const char* LevelName(ELogLevel aLevel)
{
    switch (aLevel)
    {
    case ELogLevel::eDebug: return "debug";
    case ELogLevel::eInfo: return "info";
    case ELogLevel::eWarning: return "warning";
    case ELogLevel::eError: return "error";
    }
    return "?";
}
} // namespace

void Log::Write(ELogLevel aLevel, std::string_view aText)
{
    if (aLevel < gMinimum.load())
        return;
    std::lock_guard lock(gMutex);
    if (gSink)
    {
        gSink(aLevel, aText);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(aLevel), static_cast<int>(aText.size()), aText.data());
}

Log::Sink Log::SetSink(Sink aSink)
{
    std::lock_guard lock(gMutex);
    Sink old = std::move(gSink);
    gSink = std::move(aSink);
    return old;
}

void Log::SetMinimumLevel(ELogLevel aLevel) { gMinimum.store(aLevel); }
ELogLevel Log::MinimumLevel() { return gMinimum.load(); }

} // namespace vel
