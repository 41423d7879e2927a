/*
 * Works out the data and configuration folders and creates them when they are asked for. A folder
 * set by the caller wins over the XDG variable, which wins over the home directory. DataDir and
 * ConfigDir hold gMutex until Ensure returns, so it guards the overrides and also the set of
 * failures already logged.
 */
#include "engine/platform/Paths.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <set>
#include <string>
#include <unistd.h>

namespace vel
{
namespace
{
constexpr const char* APP_FOLDER = "velocitra";

std::mutex gMutex;
std::filesystem::path gDataDir;
std::filesystem::path gConfigDir;

std::filesystem::path HomeDir()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // getpwuid answers a pointer to storage that later calls may overwrite; the return copies the
    // text into a path.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    std::error_code error;
    return std::filesystem::temp_directory_path(error);
}

// XDG folders must be absolute; a relative value is ignored, as the XDG rules say.
std::filesystem::path XdgDir(const char* aVariable, const char* aFallback)
{
    if (const char* value = std::getenv(aVariable); value && *value == '/')
        return std::filesystem::path(value) / APP_FOLDER;
    return HomeDir() / aFallback / APP_FOLDER;
}

std::filesystem::path Ensure(std::filesystem::path aDir)
{
    std::error_code error;
    if (!std::filesystem::is_directory(aDir, error))
    {
        std::filesystem::create_directories(aDir, error);
        static std::set<std::string> reported;
        // insert reports true only for a path not yet in the set, so repeated calls do not fill
        // the log.
        if (error && reported.insert(aDir.string()).second)
            Log::Error("Paths: cannot create " + aDir.string() + ": " + error.message());
    }
    return aDir;
}
} // namespace

std::filesystem::path Paths::DataDir()
{
    std::lock_guard lock(gMutex);
    return Ensure(gDataDir.empty() ? XdgDir("XDG_DATA_HOME", ".local/share") : gDataDir);
}

void Paths::SetDataDir(const std::filesystem::path& aDir)
{
    std::lock_guard lock(gMutex);
    std::error_code error;
    // The path is made absolute now so that a later change of working directory does not move the
    // folder. An empty path stays empty, as that marks the default.
    gDataDir = aDir.empty() ? aDir : std::filesystem::absolute(aDir, error);
}

std::filesystem::path Paths::ConfigDir()
{
    std::lock_guard lock(gMutex);
    return Ensure(gConfigDir.empty() ? XdgDir("XDG_CONFIG_HOME", ".config") : gConfigDir);
}

void Paths::SetConfigDir(const std::filesystem::path& aDir)
{
    std::lock_guard lock(gMutex);
    std::error_code error;
    gConfigDir = aDir.empty() ? aDir : std::filesystem::absolute(aDir, error);
}

} // namespace vel
