#pragma once

#include <filesystem>

namespace vel
{

// Start-up and per-frame wiring of the platform services, so the app loop needs three calls.
class PlatformServices
{
public:
    struct Options
    {
        bool headless = false;
        std::filesystem::path dataDir; // --data-dir; empty for the XDG default
    };

    static constexpr const char* PREFERENCES_FILE = "preferences.db";

    // Windowed: SQLite store under the data folder, curl HTTP, real browser and clipboard.
    // Headless: the same store when a data folder was given, else the in-memory one; the
    // offline scripted HTTP client; links only logged.
    static void Start(const Options& aOptions);
    // Once a frame: delivers finished HTTP requests. Answers whether the game asked to quit.
    static bool Frame();
    // Cancels requests in flight and releases the store and the HTTP worker.
    static void Shutdown();
};

} // namespace vel
