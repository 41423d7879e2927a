#pragma once

#include <string>

namespace vel
{

// Mesa's software rasteriser (llvmpipe) starts one drawing thread a core, so while it draws a
// frame the game's own thread waits for a core to run the next one on. It reads its thread
// count from LP_NUM_THREADS once, when the GL driver starts: Configure sets it before the
// window's context is made, unless the player set the variable themselves. Other drivers do
// not read it.
class SoftwareRasteriser
{
public:
    static constexpr const char* THREADS_VARIABLE = "LP_NUM_THREADS";
    // The most a setting may ask for (the driver takes no more than this either).
    static constexpr int MAX_THREADS = 64;

    enum class ESource
    {
        // LP_NUM_THREADS was set before the game started: left as it is.
        eEnvironment,
        // [display] RasteriserThreads.
        eSetting,
        // The core count less one.
        eAutomatic,
        // The setting was no thread count: automatic, with a warning.
        eBadSetting
    };

    struct Choice
    {
        // The count set for the driver; 0 when the environment's is kept.
        int threads = 0;
        ESource source = ESource::eAutomatic;
        // The value found in the environment (eEnvironment).
        std::string environment;
    };

    // The drawing threads for a core count: one core left for the game, on a machine with
    // enough of them that the rasteriser hardly misses it.
    static int AutomaticThreads(int aCores);
    // What to do for a setting (0: automatic; 1..MAX_THREADS: that many), a core count, and
    // the value LP_NUM_THREADS already has (null when unset).
    static Choice Choose(int aSetting, int aCores, const char* aEnvironment);
    // Before the GL driver starts, while the process has no other thread (it changes the
    // environment): chooses and sets LP_NUM_THREADS. A bad setting is logged here.
    static void Configure(int aSetting);
    // Once the context is made, with its GL_RENDERER: on the software rasteriser, one log line
    // saying how many threads it draws with and why.
    static void Report(const std::string& aRenderer);
    // Whether a GL_RENDERER string names Mesa's software rasteriser.
    static bool IsSoftware(const std::string& aRenderer);
    // The line Report logs for a choice (a driver that is not the software rasteriser: none).
    static std::string Describe(const Choice& aChoice, int aCores);

    // Forgets the last choice (tests).
    static void Reset();
};

} // namespace vel
