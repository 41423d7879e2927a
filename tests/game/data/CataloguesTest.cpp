/*
 * Compares the car and mission records built at start-up with their catalogues, then checks how
 * GameScenario reads and changes the player's choices. The fixture gives each test an emptied
 * store and freshly built databases, and a test that needs another starting state changes the
 * stored data and then rebuilds. Records and scenario are reached through shared registries and
 * singletons, so the order of storing, restarting and rebuilding decides what a test sees.
 * Parameterised suites repeat one check over sample missions and over the version a player started
 * with.
 */
#include "CatalogueFixture.h"
#include "game/data/CarrierCatalogue.h"
#include "game/data/CarrierInfo.h"
#include "game/data/GameScenario.h"
#include "game/data/VehicleCatalogue.h"
#include "game/data/VehicleInfo.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vel
{
namespace
{
using Vehicle = PlayerData::VehicleInfo;
using Carrier = PlayerData::CarrierInfo;
using Kind = Carrier::ECarrierInfoType;

class CataloguesTest : public test::CatalogueFixture
{
protected:
    GameScenario& Scenario() { return GameScenario::Instance(); }
};

TEST_F(CataloguesTest, TwentyEightCarsInGarageOrder)
{
    const std::vector<std::string>& list = Scenario().GetVehicleList();
    ASSERT_EQ(list.size(), 28u);
    EXPECT_EQ(list.front(), "smart_fortwo");
    EXPECT_EQ(list.back(), "Ferrari488");
    // Indices count from zero in list order, so the last of 28 cars is 27. A name that is not in
    // the list gives -1.
    EXPECT_EQ(Scenario().GetVehicleIndex("Ferrari488"), 27);
    EXPECT_EQ(Scenario().GetVehicleIndex("ChevroletCamaroZ28"), -1);
    EXPECT_EQ(Scenario().GetVehicleIndex("bmw_1"), 10);
}

TEST_F(CataloguesTest, StorageIndicesAreZeroToTwentyEightWithoutTwentyFour)
{
    std::set<int> indices;
    for (const VehicleCatalogueEntry& car : VEHICLE_CATALOGUE)
        indices.insert(car.StorageIndex);
    // A set drops duplicates, so a size of 28 proves that no two cars share a storage index. The
    // range 0 to 28 has 29 values, and leaving out 24 gives the 28 in use.
    EXPECT_EQ(indices.size(), 28u);
    EXPECT_FALSE(indices.contains(24));
    EXPECT_EQ(*indices.rbegin(), 28);
}

TEST_F(CataloguesTest, FreshInstallOwnsTheFirstCarAndTheOneWithoutPrice)
{
    for (const VehicleCatalogueEntry& car : VEHICLE_CATALOGUE)
    {
        const Vehicle* record = Vehicle::GetVehicleInfoByName(car.Key);
        ASSERT_NE(record, nullptr) << car.Key;
        // Only these two cars may be owned before anything is bought. The other fields must equal
        // the catalogue row, which shows that the rebuild filled each record from its own entry.
        const bool owned = car.Key == "smart_fortwo" || car.Key == "FordMustangBoss";
        EXPECT_EQ(record->Owned(), owned) << car.Key;
        EXPECT_EQ(record->BodyColorThumbPos(), car.BodyPaint) << car.Key;
        EXPECT_EQ(record->RimColorThumbPos(), car.RimPaint) << car.Key;
        EXPECT_EQ(record->Price(), car.Price) << car.Key;
        EXPECT_EQ(record->UpgradeCost(), car.UpgradeCost) << car.Key;
    }
}

TEST_F(CataloguesTest, PaintSurvivesARebuildPriceDoesNot)
{
    // The same pointer is read again after the rebuild, so the record has to be updated in place
    // and not replaced.
    Vehicle* fiesta = Vehicle::GetVehicleInfoByName("FordFiesta");
    fiesta->SetBodyColorThumbPos({3.0f, 4.0f});
    fiesta->SetPrice(1);
    Restart();
    Scenario().CreateVehicleDatabase(false);
    EXPECT_EQ(fiesta->BodyColorThumbPos(), Vector2(3.0f, 4.0f));
    // The paint is the player's choice and is kept, while the price comes from the catalogue and
    // overwrites the 1 set above.
    EXPECT_EQ(fiesta->Price(), 5000);
    // A rebuild must not append the cars a second time, which would give 56.
    EXPECT_EQ(Scenario().GetVehicleList().size(), 28u);
    EXPECT_EQ(Vehicle::GetVehicleInfoList().size(), 28u);
}

TEST_F(CataloguesTest, EightyMissionsLinkedInOrder)
{
    ASSERT_EQ(Carrier::InfoCount(), 80);
    const Carrier* first = Carrier::GetCarrierInfoByName("LEVEL 1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Prev(), nullptr);
    EXPECT_EQ(Carrier::GetCarrierInfoByIndex(80)->Next, nullptr);
    // The walk follows Next and counts along, so a skipped or swapped mission shows up as a wrong
    // Index. After mission 80 the counter stands at 81, and a chain that broke off early would
    // leave it lower.
    int n = 1;
    for (const Carrier* mission = first; mission != nullptr; mission = mission->Next, ++n)
    {
        EXPECT_EQ(mission->Index, n);
        EXPECT_EQ(mission->Name(), "LEVEL " + std::to_string(n));
        if (mission->Next != nullptr)
        {
            EXPECT_EQ(mission->Next->Prev(), mission);
        }
    }
    EXPECT_EQ(n, 81);
}

// Expected values for one mission, written out by hand instead of read from the catalogue, so that
// an accidental edit there is noticed.
struct Goal
{
    int Number;
    Kind Type;
    int Time;
    int Count;
    int Distance;
    const char* Level;
    int TimeOfDay;
    int Way;
    int Rating;
};

// Deriving from the catalogue fixture gives every sample its own freshly built mission database.
class CareerGoal : public test::CatalogueFixture, public ::testing::WithParamInterface<Goal>
{
};

TEST_P(CareerGoal, HoldsItsDefinition)
{
    const Goal& goal = GetParam();
    const Carrier* mission = Carrier::GetCarrierInfoByIndex(goal.Number);
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->Type, goal.Type);
    EXPECT_EQ(mission->Time, goal.Time);
    EXPECT_EQ(mission->Count, goal.Count);
    EXPECT_EQ(mission->Distance, goal.Distance);
    EXPECT_EQ(mission->LevelType, goal.Level);
    EXPECT_EQ(mission->TimeOfDayType, goal.TimeOfDay);
    EXPECT_EQ(mission->WayType, goal.Way);
    EXPECT_EQ(mission->PerformanceRating, goal.Rating);
}

// The samples cover all four kinds of goal used here and all three levels. The lambda names each
// case after its mission, such as Mission35, and since test names must be unique in a suite, a
// mission number can be listed only once.
INSTANTIATE_TEST_SUITE_P(Missions, CareerGoal,
                         ::testing::Values(Goal{1, Kind::eCheckPoint, 35, 2, 1200, "City", 1, 1, 90},
                                           Goal{4, Kind::ePointBased, 75, 5000, 4000, "City", 3, 2, 100},
                                           Goal{6, Kind::eTime, 110, 1, 4000, "Highway", 1, 1, 110},
                                           Goal{8, Kind::eOvertake, 50, 10, 4000, "Highway", 2, 1, 130},
                                           Goal{35, Kind::eOvertake, 115, 40, 1, "Desert", 1, 1, 250},
                                           Goal{36, Kind::eOvertake, 125, 45, 2400, "Highway", 1, 1, 253},
                                           Goal{80, Kind::eTime, 195, 1, 15000, "City", 3, 2, 400}),
                         [](const auto& aInfo) { return "Mission" + std::to_string(aInfo.param.Number); });

// Splits the storage indices at 50 while keeping catalogue order. Each part must then count up
// without gaps, 0 to 49 and 50 to 79, though the two runs may be interleaved in the catalogue.
TEST_F(CataloguesTest, StorageIndicesArePermutationInTwoRuns)
{
    std::vector<int> below50;
    std::vector<int> above;
    for (const CarrierCatalogueEntry& mission : CARRIER_CATALOGUE)
        (mission.StorageIndex < 50 ? below50 : above).push_back(mission.StorageIndex);
    // The sizes are asserted first because the loops below index both vectors up to these counts.
    ASSERT_EQ(below50.size(), 50u);
    ASSERT_EQ(above.size(), 30u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(below50[static_cast<std::size_t>(i)], i);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(above[static_cast<std::size_t>(i)], 50 + i);
}

TEST_F(CataloguesTest, RatingFollowsTheFormulaFromMission23)
{
    for (const CarrierCatalogueEntry& mission : CARRIER_CATALOGUE)
    {
        if (mission.Number >= 23)
        {
            // Integer arithmetic from left to right: multiplying before dividing keeps the thirds.
            // Mission 24 gives 210 + 10 / 3 = 213, mission 26 gives 210 + 30 / 3 = 220, and
            // mission 80 gives 210 + 570 / 3 = 400. Dividing 10 by 3 first would give 219 for
            // mission 26.
            EXPECT_EQ(mission.PerformanceRating, 210 + (mission.Number - 23) * 10 / 3) << mission.Number;
        }
    }
}

// Samples the start, the middle and the end of the career, where the bonus and the bonus time have
// both grown.
TEST_F(CataloguesTest, RewardsByRange)
{
    const Carrier* one = Carrier::GetCarrierInfoByIndex(1);
    EXPECT_EQ(one->Bonus, 1);
    EXPECT_EQ(one->BonusTime, 10);
    const Carrier* thirtySeven = Carrier::GetCarrierInfoByIndex(37);
    EXPECT_EQ(thirtySeven->Bonus, 3);
    EXPECT_EQ(thirtySeven->BonusTime, 12);
    const Carrier* eighty = Carrier::GetCarrierInfoByIndex(80);
    EXPECT_EQ(eighty->Bonus, 6);
    EXPECT_EQ(eighty->BonusTime, 18);
    EXPECT_EQ(eighty->Price, 35000);
}

// What a player gets depending on the version first played: the price of mission 1, and whether
// even-numbered missions pay online credit.
struct VersionCase
{
    int FirstPlayedVersion;
    int PriceOfMission1;
    bool EvenPaysCredits;
};

class CareerByVersion : public test::CatalogueFixture, public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(CareerByVersion, PricesAndCredits)
{
    // The fixture has already built the missions, so the version is stored first and the database
    // built again. Without the second build the old prices and credit flags would be the ones
    // read.
    PlayerData::Instance().SetFirstPlayedVersion(GetParam().FirstPlayedVersion);
    GameScenario::Instance().CreateCarrierModeDatabase(false);
    EXPECT_EQ(Carrier::GetCarrierInfoByIndex(1)->Price, GetParam().PriceOfMission1);
    EXPECT_EQ(Carrier::GetCarrierInfoByIndex(2)->BonusIsOnlineCredit, GetParam().EvenPaysCredits);
    EXPECT_EQ(Carrier::GetCarrierInfoByIndex(80)->BonusIsOnlineCredit, GetParam().EvenPaysCredits);
    // Odd missions do not pay credit in any of the cases, whatever the version.
    EXPECT_FALSE(Carrier::GetCarrierInfoByIndex(79)->BonusIsOnlineCredit);
    EXPECT_EQ(GameScenario::Instance().OnlineCreditEnabled(), GetParam().EvenPaysCredits);
}

// The cases sit on both sides of each change: the price drops from 200 to 150 between 103 and 104,
// and credit starts between 125 and 126.
INSTANTIATE_TEST_SUITE_P(Versions, CareerByVersion,
                         ::testing::Values(VersionCase{103, 200, false}, VersionCase{104, 150, false},
                                           VersionCase{125, 150, false}, VersionCase{126, 150, true},
                                           VersionCase{129, 150, true}),
                         [](const auto& aInfo)
                         { return "FirstPlayed" + std::to_string(aInfo.param.FirstPlayedVersion); });

class GameScenarioTest : public test::CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // Init runs after the databases exist, so each test begins from the stored choices with no
        // overrides left by an earlier test.
        GameScenario::Instance().Init();
    }
    GameScenario& Scenario() { return GameScenario::Instance(); }
};

TEST_F(GameScenarioTest, CareerOverridesStayInMemory)
{
    // In career mode the setters change what the scenario returns but not what PlayerData has
    // saved. That keeps a mission's level from replacing the one the player last chose.
    Scenario().SetModeType(GameScenario::EModeType::eCARRIER);
    EXPECT_EQ(Scenario().Level(), "Highway");
    EXPECT_EQ(Scenario().WayType(), GameScenario::EWayType::eONE_WAY);
    Scenario().SetLevel("Desert");
    Scenario().SetWayType(GameScenario::EWayType::eTWO_WAY);
    Scenario().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMIDNIGHT);
    EXPECT_EQ(Scenario().Level(), "Desert");
    EXPECT_EQ(Scenario().TimeOfDayType(), GameScenario::ETimeOfDayType::eMIDNIGHT);
    EXPECT_EQ(PlayerData::Instance().LastLevel(), "Highway");
    // Leaving career mode brings the saved level back into view.
    Scenario().SetModeType(GameScenario::EModeType::eINFINITE);
    EXPECT_EQ(Scenario().Level(), "Highway");
    Scenario().SetModeType(GameScenario::EModeType::eCARRIER);
    // Init must also end at the saved level while in career mode, and calling it again must not
    // add cars to the list.
    Scenario().Init();
    EXPECT_EQ(Scenario().Level(), "Highway");
    EXPECT_EQ(Scenario().GetVehicleList().size(), 28u);
}

TEST_F(GameScenarioTest, TrafficDensityByMode)
{
    Scenario().SetModeType(GameScenario::EModeType::eINFINITE);
    // In infinite mode the density is only held in memory, so the saved 15 stays. Free mode then
    // reads the 15 and saves the 5 it is given, which timed mode also reads.
    Scenario().SetTrafficDensity(20.0f);
    EXPECT_EQ(Scenario().TrafficDensity(), 20.0f);
    EXPECT_EQ(PlayerData::Instance().TrafficDensity(), 15.0f);
    Scenario().SetModeType(GameScenario::EModeType::eFREE);
    EXPECT_EQ(Scenario().TrafficDensity(), 15.0f);
    Scenario().SetTrafficDensity(5.0f);
    EXPECT_EQ(PlayerData::Instance().TrafficDensity(), 5.0f);
    Scenario().SetModeType(GameScenario::EModeType::eTIME);
    EXPECT_EQ(Scenario().TrafficDensity(), 5.0f);
}

TEST_F(GameScenarioTest, LevelIndexAndVehicle)
{
    EXPECT_EQ(Scenario().GetLevelIndex("City"), 2);
    EXPECT_EQ(Scenario().GetLevelIndex("HighwayNight"), -1);
    Scenario().SetVehicle("AudiR8");
    // Choosing a car in the scenario also saves it as the player's selected vehicle.
    EXPECT_EQ(PlayerData::Instance().SelectedVehicleName(), "AudiR8");
    Scenario().SetVehicle("");
    EXPECT_EQ(Scenario().Vehicle(), "");
    EXPECT_EQ(PlayerData::Instance().SelectedVehicleName(), "AudiR8");
}

TEST_F(GameScenarioTest, SelectedMissionWithoutARecordFallsBackToTheFirst)
{
    PlayerData::Instance().SetSelectedCarrierStage("LEVEL 12");
    EXPECT_EQ(Scenario().SelectedCarrierInfo()->Index, 12);
    PlayerData::Instance().SetSelectedCarrierStage("LEVEL 812");
    // Capture starts after the valid lookup of mission 12, so only the fallback lookups are
    // counted.
    test::LogCapture log;
    ASSERT_NE(Scenario().SelectedCarrierInfo(), nullptr);
    EXPECT_EQ(Scenario().SelectedCarrierInfo()->Index, 1);
    // Two lookups were made since the capture began and each one logs, so the count is two.
    // Another call to SelectedCarrierInfo in this test would raise it.
    EXPECT_EQ(log.Count("GameScenario"), 2);
}

TEST_F(GameScenarioTest, FirstRunMarksAreRecordedOnce)
{
    Store->Values.clear();
    Restart();
    // The singleton was already built by the fixture, so a second instance is constructed here to
    // run the constructor against the emptied store. That constructor records the first-run marks
    // in PlayerData.
    GameScenario fresh;
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.FirstPlayedVersion(), 129);
    EXPECT_EQ(data.FirstPlayedVersionBuild(), 1162);
    EXPECT_EQ(data.SoftwareVersion(), 129);
    EXPECT_NE(data.FirstPlayedDate(), 2015010100);
    EXPECT_EQ(data.FirstPlayedDate(), fresh.TodayDate);
    // A first run has no earlier version to compare with, so there is no news to show.
    EXPECT_FALSE(fresh.ShowWhatIsNew);
    EXPECT_EQ(fresh.Vehicle(), "smart_fortwo");
    EXPECT_EQ(fresh.OpponentVehicle(), "smart_fortwo");
}

TEST_F(GameScenarioTest, AnUpdateShowsWhatIsNew)
{
    Store->Values.clear();
    Restart();
    // Both versions are stored before the constructor runs, since it compares the saved software
    // version with the current one.
    PlayerData::Instance().SetFirstPlayedVersion(120);
    PlayerData::Instance().SetSoftwareVersion(120);
    GameScenario updated;
    EXPECT_TRUE(updated.ShowWhatIsNew);
    // The software version moves from 120 to 129, while the first played version stays at 120.
    // Mission prices and credit depend on the latter, so an update must not change it.
    EXPECT_EQ(PlayerData::Instance().SoftwareVersion(), 129);
    EXPECT_EQ(PlayerData::Instance().FirstPlayedVersion(), 120);
}

} // namespace
} // namespace vel
