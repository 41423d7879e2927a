/*
 * Checks that stored numbers outside their sensible range are replaced by a default when the game
 * reads them. Each row names a store key, a text to plant there, the getter that reads it and the
 * value expected. The planted text is encrypted with the game's own password, so it decrypts
 * normally and only the range check can reject it. A second test writes the edge values through
 * the setters and expects them back unchanged and without a log line.
 */
#include "DataFixture.h"
#include "game/data/CarrierInfo.h"
#include "game/data/Cryp.h"
#include "game/data/GameStats.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/VehicleInfo.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vel
{
namespace
{
namespace Keys = PlayerDataKeys;
using Stats = PlayerData::GameStats;
using Car = PlayerData::VehicleInfo;
using Mission = PlayerData::CarrierInfo;

// Fetches the instance at each use, so that the getters in the table below do not hold on to one.
PlayerData& P()
{
    return PlayerData::Instance();
}

// Hands out a reference to an object it does not own. The edge test keeps such a reference across
// Restart(), so the instance has to stay alive through it.
Car& SmartFortwo()
{
    return *Car::CreateVehicleInfoInstance("smart_fortwo", 0);
}

Mission& FirstMission()
{
    return *Mission::CreateCarrierInfoInstance("LEVEL 1", 1, 0);
}

// One stored number the game reads, a tampered text for it and what the game must use.
struct StoredNumber
{
    const char* Name;
    // A function and not a string, because a car or mission has to supply its key and the table is
    // built before the tests run.
    std::function<std::string()> Key;
    const char* Stored;
    // Double is the common type for the int, float and 64-bit getters; the expected values are
    // small enough to be exact in it.
    std::function<double()> Read;
    double Expected;
};

// Captures the view, not a copy of the characters, so the argument has to outlive the table. The
// key constants and literals passed here do.
std::function<std::string()> Fixed(std::string_view aKey)
{
    return [aKey] { return std::string(aKey); };
}

// The suffix picks one part of a value that is stored under several keys, such as "_x" for the
// horizontal thumb position.
std::function<std::string()> OfCar(Car::EKey aKey, const char* aSuffix = "")
{
    return [aKey, aSuffix] { return SmartFortwo().StoredKey(aKey) + aSuffix; };
}

class StoredNumberTest : public test::DataFixture, public ::testing::WithParamInterface<StoredNumber>
{
};

// Found by GoogleTest through the argument type. Without it, a failure would print the raw bytes
// of the row.
void PrintTo(const StoredNumber& aRow, std::ostream* aOut)
{
    *aOut << aRow.Name;
}

// Read twice, as the menus do: the sound value both times and one log line that names the key.
TEST_P(StoredNumberTest, IsReadAsItsDefaultWithOneLogLine)
{
    const StoredNumber& row = GetParam();
    const std::string key = row.Key();
    // Goes straight into the store, past the setters, and uses the password of the game because
    // its getters decrypt with that one.
    Store->Values[key] = *Cryp::Encrypt(row.Stored, PlayerData::Password());
    // Starts after the key has been looked up, so what creating a car or mission may log is not
    // counted.
    test::LogCapture log;
    EXPECT_DOUBLE_EQ(row.Read(), row.Expected);
    EXPECT_DOUBLE_EQ(row.Read(), row.Expected);
    // The quotes keep a longer key that contains this one from matching. The count can be 0 with
    // no lines at all, so front() needs the check for an empty list.
    EXPECT_EQ(log.Count("\"" + key + "\""), 1) << (log.Lines.empty() ? "" : log.Lines.front());
}

// The replacement is the default of each value and often not zero: a quality level of 7 gives -1,
// a streak day of 2000000 gives 1 and a front camber of 45 gives 0.5. Counts at 2147483647 are
// rejected because adding one more would overflow. A price of -5 is rejected although -1 is a
// legal one. The texts inf and nan can be read as floats, yet they must not reach the music level.
INSTANTIATE_TEST_SUITE_P(
    EveryStore, StoredNumberTest,
    ::testing::Values(
        // Counts.
        StoredNumber{"CashAtTheLimit", Fixed(Keys::CASH), "2147483647", [] { return P().Cash(); }, 1000},
        StoredNumber{"CreditsAtTheLimit", Fixed(Keys::MULTI_PLAYER_RACE_COIN), "2147483647",
                     [] { return P().MultiPlayerRaceCoin(); }, 50},
        StoredNumber{"RaceInstances", Fixed(Keys::TOTAL_RACE_INSTANCE), "-3",
                     [] { return P().TotalRaceInstance(); }, 0},
        StoredNumber{"RateUsGamesPlayed", Fixed(Keys::LAST_RATE_US_WARN_NUM_GAME_PLAYED), "-4",
                     [] { return P().LastRateUsWarnNumGamePlayed(); }, 0},
        StoredNumber{"GamesPlayed", Fixed(Stats::NUMBEROFGAMESPLAYED), "-7",
                     [] { return Stats::Instance().NumberOfGamesPlayed(); }, 0},
        StoredNumber{"MoneySpentAtTheLimit", Fixed(Stats::MONEYSPEND), "2147483647",
                     [] { return Stats::Instance().MoneySpend(); }, 0},
        StoredNumber{"Crashes", Fixed(Stats::NUMBEROFCRASHES), "-2147483648",
                     [] { return Stats::Instance().NumberOfCrashes(); }, 0},
        StoredNumber{"DistanceNegative", Fixed(Stats::TOTALDISTANCETRAVELLED), "-12.5",
                     [] { return Stats::Instance().TotalDistanceTravelled(); }, 0},
        StoredNumber{"RaceTimeHuge", Fixed(Stats::TOTALRACETIME), "3E+38",
                     [] { return Stats::Instance().TotalRaceTime(); }, 0},
        StoredNumber{"EngineGainMostNegative", OfCar(Car::EKey::eEngineUpgrade), "-2147483648",
                     [] { return SmartFortwo().EngineUpgrade(); }, 0},
        StoredNumber{"BrakeGainAtTheLimit", OfCar(Car::EKey::eBrakeUpgrade), "2147483647",
                     [] { return SmartFortwo().BrakeUpgrade(); }, 0},
        StoredNumber{"HandlingGainNegative", OfCar(Car::EKey::eHandlingUpgrade), "-0.5",
                     [] { return SmartFortwo().HandlingUpgrade(); }, 0},
        StoredNumber{"UpgradeCost", OfCar(Car::EKey::eUpgradeCost), "-60",
                     [] { return SmartFortwo().UpgradeCost(); }, 0},
        // Prices.
        StoredNumber{"CarPriceBelowTheMark", OfCar(Car::EKey::ePrice), "-5",
                     [] { return SmartFortwo().Price(); }, 0},
        StoredNumber{"CarPriceAtTheLimit", OfCar(Car::EKey::ePrice), "2147483647",
                     [] { return SmartFortwo().Price(); }, 0},
        // Indices and tuning steps.
        StoredNumber{"QualityLevel", Fixed(Keys::LAST_QUALITY_LEVEL), "7",
                     [] { return P().LastQualityLevel(); }, -1},
        StoredNumber{"BonusStreakDay", Fixed(Keys::DAILY_BONUS_CURRENT_DAY), "2000000",
                     [] { return P().DailyBonusCurrentDay(); }, 1},
        StoredNumber{"BonusWaitingDay", Fixed(Keys::DAILY_BONUS_BONUS_DAY), "-2147483648",
                     [] { return P().DailyBonusBonusDay(); }, -1},
        StoredNumber{"RateUsStatus", Fixed(Keys::RATE_US_STATUS), "5", [] { return P().RateUsStatus(); }, 0},
        StoredNumber{"GearRatios", OfCar(Car::EKey::eGearRatios), "99",
                     [] { return SmartFortwo().GearRatios(); }, 5},
        StoredNumber{"RideHeight", OfCar(Car::EKey::eRideHeight), "-1000",
                     [] { return SmartFortwo().RideHeight(); }, 0},
        StoredNumber{"FrontCamber", OfCar(Car::EKey::eFrontCamber), "45",
                     [] { return SmartFortwo().FrontCamber(); }, 0.5},
        StoredNumber{"RearCamber", OfCar(Car::EKey::eRearCamber), "-2.5",
                     [] { return SmartFortwo().RearCamber(); }, 2.5},
        StoredNumber{"PaintThumb", OfCar(Car::EKey::eBodyColorThumbPos, "_x"), "1E+30",
                     [] { return SmartFortwo().BodyColorThumbPos().x; }, Car::THUMB_NOT_SET},
        // Scores, versions and settings.
        StoredNumber{"BestEndlessScore", Fixed(Keys::MAX_INFINITE_SCORE_ONE_WAY), "-9",
                     [] { return P().MaxInfiniteScoreOneWay(); }, -1},
        StoredNumber{"BestTimeScore", Fixed(Keys::MAX_TIME_SCORE_TWO_WAY), "2147483647",
                     [] { return P().MaxTimeScoreTwoWay(); }, -1},
        StoredNumber{"MissionScore", [] { return FirstMission().StoredKey(Mission::EKey::eScore); }, "-2",
                     [] { return FirstMission().Score(); }, -1},
        StoredNumber{"SoftwareVersion", Fixed(Keys::SOFTWARE_VERSION), "-1",
                     [] { return P().SoftwareVersion(); }, 100},
        StoredNumber{"FirstPlayedVersion", Fixed(Keys::FIRST_PLAYED_VERSION), "123456",
                     [] { return P().FirstPlayedVersion(); }, 99999},
        StoredNumber{"FirstPlayedBuild", Fixed(Keys::FIRST_PLAYED_VERSION_BUILD), "-5",
                     [] { return static_cast<double>(P().FirstPlayedVersionBuild()); }, 9999999},
        StoredNumber{"FirstPlayedDate", Fixed(Keys::FIRST_PLAYED_DATE), "12",
                     [] { return P().FirstPlayedDate(); }, 2015010100},
        // Times.
        StoredNumber{"BonusReferenceTime", Fixed(Keys::DAILY_BONUS_CURRENT_TIME), "9223372036854775807",
                     [] { return static_cast<double>(P().DailyBonusCurrentTime()); }, 0},
        StoredNumber{"HighSpeedSeconds", Fixed(Stats::HIGHSPEEDTIME), "-1",
                     [] { return Stats::Instance().HighSpeedTime(); }, 0},
        StoredNumber{"Sensitivity", Fixed(Keys::CONTROLLER_SENSITIVITY), "5",
                     [] { return P().ControllerSensitivity(); }, 0.5},
        StoredNumber{"TiltCalibration", Fixed(Keys::INPUT_CALIBRATION), "1E+30",
                     [] { return P().InputCalibration(); }, 0},
        StoredNumber{"TrafficDensity", Fixed(Keys::TRAFFIC_DENSITY), "-3",
                     [] { return P().TrafficDensity(); }, 15},
        StoredNumber{"MusicLevelInf", Fixed(Keys::MUSIC_LEVEL), "inf", [] { return P().MusicLevel(); }, 1},
        StoredNumber{"MusicLevelNan", Fixed(Keys::MUSIC_LEVEL), "nan", [] { return P().MusicLevel(); }, 1},
        StoredNumber{"AchievementProgress", Fixed("CgkI0000ABCD"), "250",
                     [] { return P().GetAchievementPercentage("CgkI0000ABCD"); }, 0}),
    [](const ::testing::TestParamInfo<StoredNumber>& aInfo) { return std::string(aInfo.param.Name); });

// The edges themselves are values the game writes, and read back unchanged and silently.
TEST_F(StoredNumberTest, TheEdgesOfEachRangeReadBackAsStored)
{
    // Covers the writes as well as the reads, so a complaint from either fails the test at the
    // end.
    test::LogCapture log;
    Car& car = SmartFortwo();
    // Zero is a real gear setting here and must not be mistaken for an absent value, whose default
    // is 5.
    car.SetGearRatios(0);
    car.SetRideHeight(Car::MIN_RIDE_HEIGHT);
    car.SetFrontCamber(0.0f);
    car.SetRearCamber(Car::MAX_CAMBER);
    // The one negative price shown to be legal; the table above expects -5 to become 0.
    car.SetPrice(-1);
    // The last day belongs to the range, so a check that stops one short of DAILY_BONUS_DAYS would
    // fail here.
    P().SetDailyBonusBonusDay(PlayerData::DAILY_BONUS_DAYS);
    P().SetDailyBonusCurrentDay(PlayerData::DAILY_BONUS_DAYS);
    P().SetRateUsStatus(-1);
    // Together with the table above this frames the limit for cash: 1000000000 is accepted and
    // 2147483647 is not.
    P().SetCash(1000000000);
    // Placed between the setters and the getters so that the values are checked as stored ones.
    Restart();
    EXPECT_EQ(car.GearRatios(), 0);
    EXPECT_EQ(car.RideHeight(), Car::MIN_RIDE_HEIGHT);
    EXPECT_FLOAT_EQ(car.FrontCamber(), 0.0f);
    EXPECT_FLOAT_EQ(car.RearCamber(), Car::MAX_CAMBER);
    EXPECT_EQ(car.Price(), -1);
    // Not set above, so this reads the default of an absent key, which must not be logged as a bad
    // value.
    EXPECT_EQ(car.BodyColorThumbPos().x, Car::THUMB_NOT_SET);
    EXPECT_EQ(P().DailyBonusBonusDay(), PlayerData::DAILY_BONUS_DAYS);
    EXPECT_EQ(P().DailyBonusCurrentDay(), PlayerData::DAILY_BONUS_DAYS);
    EXPECT_EQ(P().RateUsStatus(), -1);
    EXPECT_EQ(P().Cash(), 1000000000);
    // The message is built only when the check fails, and then there is at least one line, so
    // front() needs no guard here.
    EXPECT_TRUE(log.Lines.empty()) << log.Lines.front();
}

} // namespace
} // namespace vel
