#include "FlowFixture.h"

#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/StorageNotice.h"
#include "game/data/GameStats.h"
#include "support/LogCapture.h"

#include <cstdlib>
#include <filesystem>

namespace vel
{
namespace
{
using EMode = GameScenario::EModeType;

// The end of a race on a store on disk whose writes start failing after a number of them (as a
// kill or a full disk would cut them): the disk holds the whole race or none of it.
class RaceEndFaultTest : public test::FlowFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "velocitra-race-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        Reopen();
        Player().SetCash(500);
        Player().GameStat().SetNumberOfGamesPlayed(3);
        StorageNotice::Clear();
    }

    void TearDown() override
    {
        PreferenceStore::SetInstance(nullptr);
        mStore.reset();
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
        StorageNotice::Clear();
        FlowFixture::TearDown();
    }

    // A new run on the same file.
    void Reopen()
    {
        PreferenceStore::SetInstance(nullptr);
        mStore.reset();
        mStore = std::make_shared<SqlitePreferenceStore>(mFolder / "preferences.db");
        PreferenceStore::SetInstance(mStore);
        Restart();
    }

    PlayerData& Player() { return PlayerData::Instance(); }

    std::filesystem::path mFolder;
    std::shared_ptr<SqlitePreferenceStore> mStore;
};

TEST_P(RaceEndFaultTest, DiskHoldsTheWholeRaceOrNoneOfIt)
{
    const int writesBeforeFault = GetParam();
    SetMode(EMode::eINFINITE);
    Host->StartTimedRace(100.0f);
    StepSeconds(2.0);
    mStore->SimulateFullDiskAfter(writesBeforeFault);
    test::LogCapture log;
    Flow->GameOverInterstitials();
    StepSeconds(1.0);
    const int paid = Config::Game::GameOverInfo::TotalMoneyEarned;
    ASSERT_GT(paid, 0);
    // The run itself plays on with what it earned.
    EXPECT_EQ(Player().Cash(), 500 + paid);
    EXPECT_EQ(Player().GameStat().NumberOfGamesPlayed(), 4);
    const bool failed = writesBeforeFault >= 0;
    EXPECT_EQ(log.Count("plays from memory and saves nothing"), failed ? 1 : 0);
    EXPECT_EQ(StorageNotice::Raised(), failed);

    Reopen();
    EXPECT_EQ(Player().Cash(), failed ? 500 : 500 + paid);
    EXPECT_EQ(Player().GameStat().NumberOfGamesPlayed(), failed ? 3 : 4);
}

// No fault, then the fault at the first write, after the cash, and deep into the statistics.
INSTANTIATE_TEST_SUITE_P(KillPoints, RaceEndFaultTest, ::testing::Values(-1, 0, 1, 2, 6, 12),
                         [](const ::testing::TestParamInfo<int>& aInfo) {
                             return aInfo.param < 0 ? std::string("NoFault")
                                                    : "After" + std::to_string(aInfo.param);
                         });

} // namespace
} // namespace vel
