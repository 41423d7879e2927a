/*
 * Checks the fixed rules around the game's data: packed multiplayer settings, layer masks, the
 * vehicle rating, driver points, mission texts and the store settings file. Many tests call static
 * functions with worked figures and need no store. Those built on GameUtilsTest write to a fresh
 * in-memory store first and then read through PlayerData. Several of the classes keep static
 * state, so tests reset or restore it themselves where no fixture does.
 */
#include "game/data/Config.h"
#include "CatalogueFixture.h"
#include "engine/physics/LayerTable.h"
#include "game/data/CarrierInfo.h"
#include "game/data/GameOverInfo.h"
#include "game/data/GameStats.h"
#include "game/data/GameUtils.h"
#include "game/data/SettingsFile.h"
#include "game/data/VehiclePerformanceData.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vel
{
namespace
{
namespace Multiplayer = Config::Game::Multiplayer;
namespace DrivePoint = Config::GameUtils::DrivePoint;
using Config::EMapType;

TEST(ConfigMultiplayer, GameVariantWord)
{
    // One word packs the settings by byte: the lowest holds the map type, the third the lap count,
    // and the top one stays 0.
    Multiplayer::SetGameVariant(EMapType::eONE, 1);
    const std::uint32_t word = Multiplayer::GameVariant();
    EXPECT_EQ(word & 0xFF, 1u);
    EXPECT_EQ((word >> 8) & 0xFF, 1u);
    EXPECT_EQ((word >> 16) & 0xFF, 1u);
    EXPECT_EQ(word >> 24, 0u);
    EXPECT_EQ(Multiplayer::GetMapTypeFromVariant(), EMapType::eONE);
    EXPECT_EQ(Multiplayer::GetLapCountFromVariant(), 1);
    // 3 has the two lowest bits set and still gives eONE, so a word with both is read as the lower
    // one; 4 has the third bit alone and gives eTHREE.
    Multiplayer::SetGameVariatRaw(3);
    EXPECT_EQ(Multiplayer::GetMapTypeFromVariant(), EMapType::eONE);
    Multiplayer::SetGameVariatRaw(4);
    EXPECT_EQ(Multiplayer::GetMapTypeFromVariant(), EMapType::eTHREE);
    // The third byte holds 17 here but one lap is reported, so that byte is not handed back as it
    // stands.
    Multiplayer::SetGameVariatRaw(17u << 16);
    EXPECT_EQ(Multiplayer::GetLapCountFromVariant(), 1);
}

TEST(ConfigGame, TrafficSliderAndLanes)
{
    EXPECT_FLOAT_EQ(Config::Game::TrafficDensityFromSlider(0.5f), 15.0f);
    EXPECT_FLOAT_EQ(Config::Game::Lines[3], 4.94f);
    EXPECT_FALSE(Config::Game::IsIphoneX());
    EXPECT_EQ(Config::Menu::LeftPos.x, -4000.0f);
}

TEST(ConfigLayers, NamedLayersOfTheEngineTable)
{
    // The layer values are cached in static state. Clearing it makes the calls below look them up
    // again instead of repeating an earlier test's result. Names with Mask give a single shifted
    // bit, the others a plain layer index, and the two must not be swapped.
    Config::Layers::ResetCache();
    EXPECT_EQ(Config::Layers::TunnelLayerMask(), 1 << LayerTable::TUNNEL);
    EXPECT_EQ(Config::Layers::IgnoreRaycastLayermask(), 1 << LayerTable::IGNORE_RAYCAST);
    EXPECT_EQ(Config::Layers::PlayerVehicleLayer(), LayerTable::PLAYER_VEHICLE);
    EXPECT_EQ(Config::Layers::OvertakeColliderLayer(), LayerTable::OVERTAKE_COLLIDER);
    EXPECT_EQ(Config::Layers::RoadBarrierLayerMask(), 1 << LayerTable::ROAD_BARRIER);
}

TEST(VehiclePerformanceData, FreshRecordIsZero)
{
    // A const object without an initialiser compiles only while the class itself gives its members
    // their starting values.
    const VehiclePerformanceData data;
    EXPECT_EQ(data.AccTime, 0.0f);
    EXPECT_EQ(data.TopSpeed, 0.0f);
    EXPECT_EQ(data.PerformanceRating, 0);
    for (const float seconds : data.MarkSeconds)
        EXPECT_EQ(seconds, 0.0f);
}

TEST(VehiclePerformanceData, RatingFormula)
{
    // The first two terms are 42 / BrakingTime and 500 / AccTime. The top speed of 200.5 counts as
    // 200: keeping the half would give 196.57 and a rating of 197.
    VehiclePerformanceData data;
    data.BrakingTime = 2.0f;
    data.AccTime = 10.0f;
    data.TopSpeed = 200.5f;
    // 21 + 50 + (200 - 100) * 1.14 + 1 * 11 = 196.
    EXPECT_EQ(VehiclePerformanceData::CalculatePerformanceRating(data, 1.0f), 196);
}

// Worked in single precision, a sum that lands on a half rounds to the even neighbour where
// double precision would see a hair either side of it.
TEST(VehiclePerformanceData, RatingIsWorkedInSinglePrecision)
{
    struct Case
    {
        float mBraking, mAcc, mTopSpeed, mHandling;
        int mRating;
    };
    // In the second row 42 / 1.6 is 26.25 and 500 / 8 is 62.5, which leads to 205.5 and rounds up
    // to the even 206. In the third, 212.5 goes down to the even 212, where the double result, a
    // hair above the half, would give 213.
    const Case cases[] = {
        {2.1f, 10.0f, 200.4f, 1.0f, 195},  // 20 + 50 + 114 + 11
        {1.6f, 8.0f, 200.0f, 0.25f, 206},  // 26.25 + 176.5 + 2.75 = 205.5 (double: 205.4999996)
        {1.68f, 8.0f, 200.0f, 1.0f, 212},  // 212.5 (double: 212.5000008)
        {1.6f, 10.0f, 200.0f, 1.75f, 210}, // 209.5 (double: 209.4999996)
    };
    for (const Case& c : cases)
    {
        VehiclePerformanceData data;
        data.BrakingTime = c.mBraking;
        data.AccTime = c.mAcc;
        data.TopSpeed = c.mTopSpeed;
        EXPECT_EQ(VehiclePerformanceData::CalculatePerformanceRating(data, c.mHandling), c.mRating)
            << c.mBraking << " s, " << c.mAcc << " s, " << c.mTopSpeed << " km/h, handling " << c.mHandling;
    }
}

TEST(VehiclePerformanceData, ZeroTimesGiveASafeRating)
{
    test::LogCapture log;
    const VehiclePerformanceData data;
    // Both times are zero, so their divisions are left out and each is reported once, which makes
    // the two log lines. What remains is (0 - 100) * 1.14 = -114.
    EXPECT_EQ(VehiclePerformanceData::CalculatePerformanceRating(data, 0.0f), -114);
    EXPECT_EQ(log.Count("VehiclePerformanceData"), 2);
    // Figures that are not numbers count as 0. Only the braking term, 42 / 1, is left beside the
    // -114, giving -72.
    VehiclePerformanceData nan;
    nan.AccTime = std::nanf("");
    nan.BrakingTime = 1.0f;
    nan.TopSpeed = std::nanf("");
    EXPECT_EQ(VehiclePerformanceData::CalculatePerformanceRating(nan, std::nanf("")), 42 - 114);
}

TEST(VehiclePerformanceData, DumpHasFortyLinesInDistanceOrder)
{
    // The process id in the name keeps test processes running at the same time from writing to one
    // another's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velocitra-perf-" + std::to_string(::getpid()) + ".txt");
    VehiclePerformanceData data;
    ASSERT_TRUE(data.SerializeToFile(file.string()));
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Removed before the checks, so a wrong line count does not leave the file behind. The stream
    // is still open at this point, which POSIX allows.
    std::filesystem::remove(file);
    ASSERT_EQ(lines.size(), 40u);
    // The order is by number: sorted as text, 1000 METER would come before 800 METER.
    EXPECT_EQ(lines[0], "800 METER : \t0.00");
    EXPECT_EQ(lines[1], "1000 METER : \t0.00");
    EXPECT_EQ(lines[39], "20000 METER : \t0.00");
}

TEST(GameOverInfo, ResetKeepsTheOnlineQuitFlags)
{
    using Config::Game::GameOverInfo;
    // The fields are static and outlive a race. Reset clears the race figures but leaves the quit
    // penalty standing; ResetMultiplayer has to be called to clear that and the cancelled flag.
    // Note that the empty state of MissionCompleted is two dashes, not an empty string.
    GameOverInfo::isMultiplayerRace = true;
    GameOverInfo::OpponentName = "RIVAL";
    GameOverInfo::TotalMoney = -500;
    GameOverInfo::MissionCompleted = "YES";
    GameOverInfo::QuitPenaltyMultiplayer = true;
    GameOverInfo::MultiplayerCancelled = true;
    GameOverInfo::Reset();
    EXPECT_FALSE(GameOverInfo::isMultiplayerRace);
    EXPECT_EQ(GameOverInfo::OpponentName, "");
    EXPECT_EQ(GameOverInfo::TotalMoney, 0);
    EXPECT_EQ(GameOverInfo::MissionCompleted, "--");
    EXPECT_EQ(GameOverInfo::PlayerAvatar, nullptr);
    EXPECT_TRUE(GameOverInfo::QuitPenaltyMultiplayer);
    GameOverInfo::ResetMultiplayer();
    EXPECT_FALSE(GameOverInfo::QuitPenaltyMultiplayer);
    EXPECT_FALSE(GameOverInfo::MultiplayerCancelled);
}

TEST(DrivePoint, TheWorkedExample)
{
    // Fractions are rounded up: 12.3 gives 13, 250 / 100 gives 3 and 10050 / 100 gives 101. A
    // combo step is worth 100, a win 5, a gold coin 50 and a carrier level 200. The sum is 13 + 40
    // + 300 + 3 + 10 + 101 + 350 + 1000 = 1817.
    const DrivePoint::DriverPointComponents points =
        DrivePoint::CalculateDriverPoint(12.3f, 40, 3, 250.0f, 2, 10050, 7, 5);
    EXPECT_EQ(points.TotalDistance, 13);
    EXPECT_EQ(points.TotalOvertake, 40);
    EXPECT_EQ(points.MaxCombo, 300);
    EXPECT_EQ(points.ReverseDirTime, 3);
    EXPECT_EQ(points.MultiplayerRaceWins, 10);
    EXPECT_EQ(points.MoneyEarned, 101);
    EXPECT_EQ(points.GoldEarned, 350);
    EXPECT_EQ(points.CarrierLevel, 1000);
    EXPECT_EQ(points.Total, 1817);
}

TEST(DrivePoint, NonFiniteFiguresCountZero)
{
    // Converting NaN or infinity to an integer is undefined in C++, so such figures have to be
    // caught before the conversion.
    EXPECT_EQ(DrivePoint::TotalDistancePoint(std::nanf("")), 0);
    EXPECT_EQ(DrivePoint::ReverseDirTimePoint(INFINITY), 0);
    EXPECT_EQ(DrivePoint::CalculateDriverPoint(0, 0, 0, 0, 0, 0, 0, 0).Total, 0);
}

// Connects the string builder to the language stored in PlayerData for the length of a test. The
// provider is static, so the previous one is kept and put back before the store that the new one
// reads is taken down.
class GameUtilsTest : public test::CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        mPrevious =
            LocalizedStringBuilder::SetLanguageProvider([] { return PlayerData::Instance().Language(); });
    }
    void TearDown() override
    {
        LocalizedStringBuilder::SetLanguageProvider(mPrevious);
        CatalogueFixture::TearDown();
    }

    struct Texts
    {
        std::string RaceInfo, PriceText, Price, BonusText, Bonus;
        bool Credit = false;
    };

    // Collects the builder's output parameters into one value. The catalogue entry is dereferenced
    // unchecked, so aMission must be a valid index. Language and units are read during the call,
    // so a setting has to be changed before calling this.
    Texts Of(int aMission)
    {
        Texts texts;
        LocalizedStringBuilder::GetCarrierModeStrings(
            *PlayerData::CarrierInfo::GetCarrierInfoByIndex(aMission), texts.RaceInfo, texts.PriceText,
            texts.Price, texts.BonusText, texts.Bonus, texts.Credit);
        return texts;
    }

private:
    LocalizedStringBuilder::LanguageProvider mPrevious;
};

TEST_F(GameUtilsTest, TimeMissionInEnglish)
{
    const Texts texts = Of(6);
    EXPECT_EQ(texts.PriceText, "-FINISH LEVEL");
    EXPECT_EQ(texts.BonusText, "-FINISH 10 SEC. EARLY");
    EXPECT_EQ(texts.RaceInfo, "DRIVE 4 KM IN 110 SEC.");
    EXPECT_EQ(texts.Price, "200");
    EXPECT_EQ(texts.Bonus, "1");
}

TEST_F(GameUtilsTest, PointsMissionAndMiles)
{
    EXPECT_EQ(Of(4).RaceInfo, "MAKE 5000 POINTS IN 75 SEC.");
    EXPECT_TRUE(Of(4).Credit);
    // Units 1 selects miles: 4 km is about 2.485 miles, shown with one decimal as 2.5.
    PlayerData::Instance().SetUnits(1);
    EXPECT_EQ(Of(6).RaceInfo, "DRIVE 2.5 MIL IN 110 SEC.");
    EXPECT_EQ(Of(1).RaceInfo, "REACH CHECKPOINTS IN TIME");
    EXPECT_EQ(Of(8).RaceInfo, "OVERTAKE 10 VEHICLES IN 50 SEC.");
}

TEST_F(GameUtilsTest, PlayerDriverScoreFromTheStore)
{
    PlayerData& data = PlayerData::Instance();
    // These are the figures of TheWorkedExample, now read from the store, with LEVEL 5 supplying
    // the carrier level. The total must therefore be 1817 again.
    data.GameStat().SetTotalDistanceTravelled(12.3f);
    data.GameStat().SetTotalOvertakesTaken(40);
    data.GameStat().SetMaxOvertakeCombo(3);
    data.GameStat().SetReverseDirTime(250.0f);
    data.GameStat().SetMoneyEarned(10050);
    data.GameStat().SetGoldEarned(7);
    data.SetMultiplayerRaceWins(2);
    data.SetCurrentCarrierStage("LEVEL 5");
    EXPECT_EQ(DrivePoint::CalculatePlayerDriverPoint().Total, 1817);
    // A stage name that matches no mission earns nothing; the number is not simply taken from the
    // text, which would give 99 * 200.
    data.SetCurrentCarrierStage("LEVEL 99");
    EXPECT_EQ(DrivePoint::CalculatePlayerDriverPoint().CarrierLevel, 0);
}

TEST(SettingsFile, StoreSettingsComeFromTheFile)
{
    SettingsFile::SetText("[store]\npassword = zz99yy88xx77\n");
    StoreSettings::Reconfigure();
    EXPECT_EQ(StoreSettings::Password(), "zz99yy88xx77");
    // Neither setting is usable now. Reconfigure goes back to the 12-character default instead of
    // keeping the password read before, and logs one line for each refusal without quoting the
    // refused text.
    SettingsFile::SetText("[store]\npassword = \nsymbols = short\n");
    test::LogCapture log;
    StoreSettings::Reconfigure();
    EXPECT_EQ(StoreSettings::Password().size(), 12u);
    EXPECT_NE(StoreSettings::Password(), "zz99yy88xx77");
    EXPECT_EQ(log.Count("StoreSettings"), 2);
    for (const std::string& line : log.Lines)
        EXPECT_EQ(line.find("short"), std::string::npos);
    // This test has no fixture, so it must put the shared settings back itself, or later tests
    // would run with its text.
    SettingsFile::SetText("");
    StoreSettings::RestoreDefaults();
}

} // namespace
} // namespace vel
