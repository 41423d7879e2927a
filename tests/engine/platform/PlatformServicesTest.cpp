/*
 * Checks which services are installed at start-up and what one frame does. Headless without a data
 * folder gives in-memory preferences and a scripted HTTP client; with a folder, preferences go to
 * SQLite. The services are process-wide, so TearDown shuts them down and resets the data folder
 * and headless flag after each test.
 */
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Device.h"
#include "engine/platform/HttpService.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ScriptedHttpClient.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{
class PlatformServicesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        PlatformServices::Shutdown();
        Paths::SetDataDir({});
        Device::SetHeadless(true);
    }

    test::TempFolder mFolder;
};

TEST_F(PlatformServicesTest, HeadlessWithoutDataDirStaysInMemoryAndOffline)
{
    PlatformServices::Start({true, {}});
    // The cast gives null for another type, so this checks which implementation was installed.
    EXPECT_NE(dynamic_cast<InMemoryPreferenceStore*>(&PreferenceStore::Instance()), nullptr);
    EXPECT_NE(dynamic_cast<ScriptedHttpClient*>(&HttpService::Instance()), nullptr);
    EXPECT_TRUE(Device::IsHeadless());
}

TEST_F(PlatformServicesTest, HeadlessWithDataDirKeepsPreferencesOnDisk)
{
    PlatformServices::Start({true, mFolder / "player"});
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(&PreferenceStore::Instance()), nullptr);
    EXPECT_TRUE(PreferenceStore::Instance().SetString("Money", "10"));
    // Shut down first, so that the value below is read back from disk through a separate store.
    PlatformServices::Shutdown();

    SqlitePreferenceStore reopened(mFolder / "player" / PlatformServices::PREFERENCES_FILE);
    EXPECT_EQ(reopened.GetString("Money"), "10");
}

TEST_F(PlatformServicesTest, FrameDeliversHttpAndReportsQuit)
{
    PlatformServices::Start({true, {}});
    auto scripted = std::make_shared<ScriptedHttpClient>();
    scripted->SetBody("https://example.test/time", "2026*12*27*16*30*00");
    // Set after Start, which installs a client of its own.
    HttpService::SetInstance(scripted);

    std::string body;
    HttpService::Instance().Get("https://example.test/time", 1.0,
                                [&](const HttpResult& aResult) { body = aResult.Text(); });
    // The callback writes to the local body, which must therefore outlive this call.
    EXPECT_FALSE(PlatformServices::Frame());
    EXPECT_EQ(body, "2026*12*27*16*30*00");
    Device::Quit();
    EXPECT_TRUE(PlatformServices::Frame());
    // Clears the quit request so that it does not reach later tests in the process.
    Device::ClearQuit();
}

} // namespace
} // namespace vel
