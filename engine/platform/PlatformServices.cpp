/*
 * Installs the shared services, drives HTTP delivery each frame and takes the services down again.
 * Start sets the data folder before anything else uses it, since the folder lock and the
 * preference file are both found through Paths.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Device.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpService.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

namespace vel
{
namespace
{
std::unique_ptr<DataFolderLock>& FolderLock()
{
    static std::unique_ptr<DataFolderLock> sLock;
    return sLock;
}
} // namespace

void PlatformServices::Start(const Options& aOptions)
{
    Device::SetHeadless(aOptions.headless);
    Device::ClearQuit();
    Paths::SetDataDir(aOptions.dataDir);
    if (!aOptions.headless || !aOptions.dataDir.empty())
    {
        // A second run on the same folder reads the player's values but never writes them.
        FolderLock() = std::make_unique<DataFolderLock>(Paths::DataDir());
        const std::filesystem::path file = Paths::DataFile(PREFERENCES_FILE);
        auto store = FolderLock()->Owned()
                         ? std::make_shared<SqlitePreferenceStore>(file)
                         : std::make_shared<SqlitePreferenceStore>(file, FolderLock()->Reason());
        // A store that failed to open is not installed, so whatever PreferenceStore used before
        // stays in place.
        if (store->IsOpen())
            PreferenceStore::SetInstance(std::move(store));
        else
            Log::Error("PlatformServices: preferences live in memory for this run");
    }
    if (!aOptions.headless)
        HttpService::SetInstance(std::make_shared<HttpClient>());
}

bool PlatformServices::Frame()
{
    // Polling comes first, so a quit requested while it runs is answered in the same frame.
    HttpService::Instance().Poll();
    return Device::QuitRequested();
}

// Requests are cancelled while their service is still installed. The folder lock goes last, after
// the store has been let go, so that another run cannot own the folder earlier.
void PlatformServices::Shutdown()
{
    HttpService::Instance().CancelAll();
    HttpService::SetInstance(nullptr);
    PreferenceStore::SetInstance(nullptr);
    FolderLock().reset();
}

} // namespace vel
