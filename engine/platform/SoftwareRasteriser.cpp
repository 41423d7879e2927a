/*
 * Decides how many threads the software rasteriser draws with and passes the number on through an
 * environment variable. Configure runs before the driver starts, writes the variable and remembers
 * the choice; Report runs once the renderer's name is known and logs that choice. Choose,
 * AutomaticThreads and Describe take what they need as arguments, so they can be tried without
 * touching the process.
 */
#include "engine/platform/SoftwareRasteriser.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <optional>
#include <thread>

namespace vel
{

namespace
{

// What Configure chose, for Report once the driver is known.
std::optional<SoftwareRasteriser::Choice> gChoice;

int Cores()
{
    // The standard lets hardware_concurrency answer 0 when the count is unknown; that is taken as
    // one core.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

} // namespace

int SoftwareRasteriser::AutomaticThreads(int aCores)
{
    // Below four cores the rasteriser would lose a large share of its speed for a thread that
    // spends most of a frame waiting for it.
    if (aCores < 4)
        return aCores < 1 ? 1 : aCores;
    // 8 cores give 7 threads, 4 give 3, and 100 are capped at 64.
    return aCores - 1 > MAX_THREADS ? MAX_THREADS : aCores - 1;
}

SoftwareRasteriser::Choice SoftwareRasteriser::Choose(int aSetting, int aCores, const char* aEnvironment)
{
    Choice choice;
    // A variable that is set but empty counts as unset. A filled one wins over the setting and is
    // kept as text, unparsed, with threads left at 0.
    if (aEnvironment != nullptr && aEnvironment[0] != '\0')
    {
        choice.source = ESource::eEnvironment;
        choice.environment = aEnvironment;
        return choice;
    }
    if (aSetting >= 1 && aSetting <= MAX_THREADS)
    {
        choice.source = ESource::eSetting;
        choice.threads = aSetting;
        return choice;
    }
    // Settings such as -1 or 65 get the same count as 0; the separate source is what lets
    // Configure warn about them.
    choice.source = aSetting == 0 ? ESource::eAutomatic : ESource::eBadSetting;
    choice.threads = AutomaticThreads(aCores);
    return choice;
}

void SoftwareRasteriser::Configure(int aSetting)
{
    const char* environment = std::getenv(THREADS_VARIABLE);
    const Choice choice = Choose(aSetting, Cores(), environment);
    if (choice.source == ESource::eBadSetting)
        Log::Warning("SoftwareRasteriser: [display] RasteriserThreads = " + std::to_string(aSetting) +
                     " is not a thread count (0 for automatic, or 1 to " + std::to_string(MAX_THREADS) +
                     "); automatic");
    // threads is 0 when the environment decided, so the player's value is not overwritten. The
    // final 1 makes setenv replace an existing value, which here can only be an empty one.
    if (choice.threads > 0)
        setenv(THREADS_VARIABLE, std::to_string(choice.threads).c_str(), 1);
    gChoice = choice;
}

bool SoftwareRasteriser::IsSoftware(const std::string& aRenderer)
{
    return aRenderer.find("llvmpipe") != std::string::npos;
}

std::string SoftwareRasteriser::Describe(const Choice& aChoice, int aCores)
{
    const std::string cores = std::to_string(aCores) + (aCores == 1 ? " core" : " cores");
    switch (aChoice.source)
    {
    case ESource::eEnvironment:
        return "SoftwareRasteriser: drawing with " + std::string(THREADS_VARIABLE) + "=" +
               aChoice.environment + " from the environment (" + cores + ")";
    case ESource::eSetting:
        return "SoftwareRasteriser: drawing with " + std::to_string(aChoice.threads) +
               " threads ([display] RasteriserThreads; " + cores + ")";
    case ESource::eAutomatic:
    case ESource::eBadSetting:
        break;
    }
    return "SoftwareRasteriser: drawing with " + std::to_string(aChoice.threads) +
           " threads (automatic: " + cores + (aChoice.threads < aCores ? ", one left for the game)" : ")");
}

void SoftwareRasteriser::Report(const std::string& aRenderer)
{
    if (!IsSoftware(aRenderer))
        return;
    // A window made without Configure (tests) draws as the driver chose.
    const Choice choice = gChoice ? *gChoice : Choose(0, Cores(), std::getenv(THREADS_VARIABLE));
    // Without Configure nothing was written to the variable, so a count worked out here would not
    // be what the driver uses.
    if (!gChoice && choice.source != ESource::eEnvironment)
        return;
    Log::Info(Describe(choice, Cores()));
}

void SoftwareRasteriser::Reset()
{
    gChoice.reset();
}

} // namespace vel
