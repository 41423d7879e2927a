/*
 * Reads and writes the player's settings and progress through the PlayerData singleton and checks
 * both the answers and the raw entries in the fixture's Store. Entries there are encrypted with
 * PlayerData::Password(), so tests that seed or inspect one go through Cryp, and the literal keys
 * must equal those PlayerData uses. Where Restart() stands between a write and a read, the value
 * has to outlive it.
 */
#include "game/data/PlayerData.h"
#include "DataFixture.h"
#include "game/data/Config.h"
#include "game/data/Cryp.h"
#include "game/data/GameStats.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{
class PlayerDataTest : public test::DataFixture
{
protected:
    PlayerData& Data() { return PlayerData::Instance(); }
};

TEST_F(PlayerDataTest, FreshStoreAnswersTheDefaults)
{
    PlayerData& d = Data();
    EXPECT_EQ(d.Cash(), 1000);
    EXPECT_EQ(d.Gold(), 50);
    EXPECT_EQ(d.Key(), 0);
    EXPECT_EQ(d.Language(), 0);
    EXPECT_EQ(d.CameraMode(), 1);
    EXPECT_EQ(d.SelectedVehicleName(), "smart_fortwo");
    EXPECT_EQ(d.LastLevel(), "Highway");
    EXPECT_EQ(d.CurrentCarrierStage(), "LEVEL 1");
    EXPECT_EQ(d.SelectedCarrierStage(), "LEVEL 1");
    EXPECT_EQ(d.SavedToCloudDate(), "-");
    EXPECT_FLOAT_EQ(d.TrafficDensity(), 15.0f);
    EXPECT_FLOAT_EQ(d.ControllerSensitivity(), 0.5f);
    EXPECT_FLOAT_EQ(d.SoundLevel(), 1.0f);
    EXPECT_FLOAT_EQ(d.MusicLevel(), 1.0f);
    EXPECT_EQ(d.MaxInfiniteScoreOneWay(), -1);
    EXPECT_EQ(d.MaxInfiniteScoreTwoWay(), -1);
    EXPECT_EQ(d.MaxTimeScoreOneWay(), -1);
    EXPECT_EQ(d.MaxTimeScoreTwoWay(), -1);
    EXPECT_EQ(d.MultiplayerFriendVariant(), "ENTER ROOM NAME:");
    EXPECT_TRUE(d.MirrorsEnabled());
    EXPECT_TRUE(d.FloatingDashboardEnabled());
    EXPECT_TRUE(d.SoundEnabled());
    EXPECT_TRUE(d.MusicEnabled());
    EXPECT_TRUE(d.AutomaticTransmission());
    EXPECT_TRUE(d.ShowTutorial());
    EXPECT_FALSE(d.AutomaticThrottle());
    EXPECT_FALSE(d.PrivacyPolicyAccepted());
    EXPECT_FALSE(d.DesertTrackEnabled());
    EXPECT_EQ(d.LastQualityLevel(), -1);
    EXPECT_EQ(d.SoftwareVersion(), 100);
    EXPECT_EQ(d.FirstPlayedVersion(), 99999);
    EXPECT_EQ(d.FirstPlayedVersionBuild(), 9999999);
    EXPECT_EQ(d.FirstPlayedDate(), 2015010100);
    EXPECT_EQ(d.DailyBonusCurrentTime(), 0);
    EXPECT_EQ(d.DailyBonusCurrentDay(), 1);
    EXPECT_EQ(d.DailyBonusBonusDay(), -1);
    EXPECT_EQ(d.RateUsStatus(), 0);
    EXPECT_EQ(d.LastWayType(), 1);
    EXPECT_EQ(d.LastTimeOfDay(), 1);
    EXPECT_EQ(d.LastModeType(), 1);
    EXPECT_EQ(d.LastMultiRaceType(), 1);
    EXPECT_EQ(d.GetAchievementPercentage("ach"), 0.0f);
    EXPECT_EQ(d.GetEventIncrement("evt"), 0);
    // Reading must not write: after all these getters the store is still empty, so a default is
    // worked out on reading and a missing key stays missing.
    EXPECT_TRUE(Store->Values.empty());
}

TEST_F(PlayerDataTest, SwitchReadsTrueOnlyForOne)
{
    // "2" is a valid number but not 1, so the switch is off. MirrorsEnabled shows that this is not
    // the default at work: without an entry it would answer true.
    Store->Values["83h1g6z"] = *Cryp::Encrypt("2", PlayerData::Password());
    Store->Values["75hn1262"] = *Cryp::Encrypt("2", PlayerData::Password());
    EXPECT_FALSE(Data().AutomaticThrottle());
    EXPECT_FALSE(Data().MirrorsEnabled());
    Data().SetShowFPS(true);
    EXPECT_EQ(Cryp::Decrypt(Store->Values["122awthbd"], PlayerData::Password(), ""), "1");
}

TEST_F(PlayerDataTest, EmptyTextRules)
{
    // The three setters treat empty text differently. An empty vehicle name or cloud date is
    // ignored and the previous value stays.
    Data().SetSelectedVehicleName("Ferrari488");
    Data().SetSelectedVehicleName("");
    EXPECT_EQ(Data().SelectedVehicleName(), "Ferrari488");
    // For the stage, empty text replaces "LEVEL 9": the key remains in the store, but the getter
    // answers the default "LEVEL 1".
    Data().SetCurrentCarrierStage("LEVEL 9");
    Data().SetCurrentCarrierStage("");
    EXPECT_TRUE(Store->Values.contains("34f6tjv"));
    EXPECT_EQ(Data().CurrentCarrierStage(), "LEVEL 1");
    Data().SetSavedToCloudDate("2026-12-27 10:00");
    Data().SetSavedToCloudDate("");
    EXPECT_EQ(Data().SavedToCloudDate(), "2026-12-27 10:00");
}

TEST_F(PlayerDataTest, OnlineCreditsDefaultFollowsTheFirstVersion)
{
    // With no credits stored, the default depends on the first played version: 125 gives 1000,
    // while 126 and the unset version (99999) give 50. It is worked out at each read, as changing
    // the version alone changes the answer.
    EXPECT_EQ(Data().MultiPlayerRaceCoin(), 50);
    Data().SetFirstPlayedVersion(125);
    EXPECT_EQ(Data().MultiPlayerRaceCoin(), 1000);
    Data().SetFirstPlayedVersion(126);
    EXPECT_EQ(Data().MultiPlayerRaceCoin(), 50);
    // A stored amount wins over the default: version 100 no longer matters once 7 is saved.
    Data().SetMultiPlayerRaceCoin(7);
    Data().SetFirstPlayedVersion(100);
    EXPECT_EQ(Data().MultiPlayerRaceCoin(), 7);
}

TEST_F(PlayerDataTest, FriendVariantIsPlainEverythingElseScrambled)
{
    Data().SetMultiplayerFriendVariant("ROOM 42");
    Data().SetCash(1234);
    Data().SetLastLevel("Desert");
    // This entry is kept as plain text under a readable key, so its raw value can be compared
    // directly.
    EXPECT_EQ(Store->Values["MultiplayerFriendVariant"], "ROOM 42");
    EXPECT_NE(Store->Values["cyrsfr32"], "1234");
    EXPECT_NE(Store->Values["1xy172gd"], "Desert");
    // Empty text is a value of its own here; the getter does not go back to "ENTER ROOM NAME:".
    Data().SetMultiplayerFriendVariant("");
    EXPECT_EQ(Data().MultiplayerFriendVariant(), "");
}

TEST_F(PlayerDataTest, ValuesSurviveARestart)
{
    Data().SetCash(4321);
    Data().SetSoundLevel(0.25f);
    Data().SetDailyBonusCurrentTime(378691200LL);
    Restart();
    EXPECT_EQ(Data().Cash(), 4321);
    EXPECT_FLOAT_EQ(Data().SoundLevel(), 0.25f);
    EXPECT_EQ(Data().DailyBonusCurrentTime(), 378691200LL);
}

TEST_F(PlayerDataTest, KeyedValues)
{
    // The caller supplies the id, and the same id must find the value again after the restart.
    Data().SetAchievementPercentage("ACH_1", 42.5f);
    Data().SetEventIncrement("EVT_1", 12);
    Restart();
    EXPECT_FLOAT_EQ(Data().GetAchievementPercentage("ACH_1"), 42.5f);
    EXPECT_EQ(Data().GetEventIncrement("EVT_1"), 12);
}

TEST_F(PlayerDataTest, GraphicsSwitchesForwardToTheStore)
{
    // One switch is written through Config and read through PlayerData, the other the opposite
    // way. Both default to true, so reading false proves that the write reached the other side and
    // that neither class answers from a copy of its own.
    Config::Game::Graphics::SetMirrorsEnabled(false);
    EXPECT_FALSE(Data().MirrorsEnabled());
    Data().SetFloatingDashboardEnabled(false);
    EXPECT_FALSE(Config::Game::Graphics::FloatingDashboardEnabled());
}

TEST_F(PlayerDataTest, GameStatIsTheOneStatisticsObject)
{
    // Addresses are compared, not contents, so returning a copy of the statistics would fail.
    EXPECT_EQ(&Data().GameStat(), &PlayerData::GameStats::Instance());
    EXPECT_EQ(&PlayerData::GameStats::Instance(), &PlayerData::GameStats::Instance());
}

} // namespace
} // namespace vel
