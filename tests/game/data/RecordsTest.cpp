/*
 * Checks the car, mission and statistics records, whose values sit encrypted in the Store and can
 * also travel as a text blob. Serialize() adds a record type's entries to the shared
 * SerializableDictionary, whose buffer holds them as key@value%type; with the types s, b, f and d.
 * For the way back, Dictionary::Deserialize() parses the bytes first and then the record type's
 * own Deserialize() takes its values from the parsed entries. As the dictionary is shared, tests
 * call Clear() before they serialize.
 */
#include "CatalogueFixture.h"
#include "game/data/CarrierInfo.h"
#include "game/data/Cryp.h"
#include "game/data/GameStats.h"
#include "game/data/VehicleInfo.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{
using Vehicle = PlayerData::VehicleInfo;
using Carrier = PlayerData::CarrierInfo;
using Stats = PlayerData::GameStats;
using Dictionary = PlayerData::SerializableDictionary;

class RecordsTest : public test::CatalogueFixture
{
protected:
    // Forgets everything the catalogue stored.
    void WipeStore()
    {
        // The store is changed before Restart(), so that the restarted game data meets the new
        // contents; StoreRaw() keeps the same order.
        Store->Values.clear();
        Restart();
    }

    void StoreRaw(const std::string& aKey, std::string_view aText)
    {
        // Goes past the setters, which lets a test store text that a setter would not write, such
        // as "2" for a switch.
        Store->Values[aKey] = *Cryp::Encrypt(aText, PlayerData::Password());
        Restart();
    }
};

TEST_F(RecordsTest, FreshCarReadsItsDefaults)
{
    WipeStore();
    // The car is still found although its stored name has been wiped, so the lookup does not
    // depend on the stored text. Name() has no default and answers empty text.
    const Vehicle* car = Vehicle::GetVehicleInfoByName("FordFiesta");
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->Owned());
    EXPECT_EQ(car->EngineUpgrade(), 0);
    EXPECT_EQ(car->BrakeUpgrade(), 0);
    EXPECT_EQ(car->HandlingUpgrade(), 0.0f);
    EXPECT_EQ(car->GearRatios(), 5);
    EXPECT_EQ(car->RideHeight(), 0);
    EXPECT_FLOAT_EQ(car->FrontCamber(), 0.5f);
    EXPECT_FLOAT_EQ(car->RearCamber(), 2.5f);
    EXPECT_EQ(car->Plate(), "KESTRANO");
    EXPECT_EQ(car->BodyColorThumbPos().x, -1000.0f);
    EXPECT_EQ(car->RimColorThumbPos().y, -1000.0f);
    EXPECT_EQ(car->Name(), "");
}

TEST_F(RecordsTest, CarKeysAreBaseKeyAndStorageIndex)
{
    const Vehicle* crx = Vehicle::GetVehicleInfoByName("HondaCrx");
    ASSERT_NE(crx, nullptr);
    // A key is a base text followed by the storage index: "asd312" and 26 give "asd31226".
    // DataName() returns such a key, not the car's name; the name is the value stored under it.
    EXPECT_EQ(crx->StoredKey(Vehicle::EKey::eOwned), "asd31226");
    EXPECT_EQ(crx->DataName(), "asq32j26");
    const Vehicle* smart = Vehicle::GetVehicleInfoByName("smart_fortwo");
    EXPECT_EQ(smart->StoredKey(Vehicle::EKey::eBodyColorThumbPos), "1xd538a0");
    // A position takes two entries, the key with "_x" and with "_y" added.
    EXPECT_TRUE(Store->Values.contains("1xd538a0_x"));
    EXPECT_TRUE(Store->Values.contains("1xd538a0_y"));
    EXPECT_EQ(Cryp::Decrypt(Store->Values["asq32j26"], PlayerData::Password(), ""), "HondaCrx");
}

TEST_F(RecordsTest, OwnedIsTrueOnlyForOne)
{
    // The pointer is fetched once and used after the restarts inside StoreRaw(), so the record
    // objects must survive Restart().
    Vehicle* car = Vehicle::GetVehicleInfoByName("FordFiesta");
    for (const char* text : {"2", "-1"})
    {
        StoreRaw(car->StoredKey(Vehicle::EKey::eOwned), text);
        EXPECT_FALSE(car->Owned()) << text;
    }
    StoreRaw(car->StoredKey(Vehicle::EKey::eOwned), "1");
    EXPECT_TRUE(car->Owned());
}

TEST_F(RecordsTest, CarTextRules)
{
    Vehicle* car = Vehicle::GetVehicleInfoByName("FordFiesta");
    // An empty name is ignored, while an empty plate is stored and then reads as the default
    // plate.
    car->SetName("");
    EXPECT_EQ(car->Name(), "FordFiesta");
    car->SetPlate("");
    EXPECT_TRUE(Store->Values.contains(car->StoredKey(Vehicle::EKey::ePlate)));
    EXPECT_EQ(car->Plate(), "KESTRANO");
    // Bytes outside ASCII must come back from the store unchanged. The space also ends the last
    // hex escape, which would otherwise swallow the digits.
    car->SetPlate("\xd0\x90\xd0\x91 123");
    EXPECT_EQ(car->Plate(), "\xd0\x90\xd0\x91 123");
}

TEST_F(RecordsTest, KnownKeyAnswersTheFirstRecord)
{
    Vehicle* first = Vehicle::GetVehicleInfoByName("AudiR8");
    // The name is already known, so the existing record is returned and the index 3 is ignored:
    // the key still ends in 25.
    EXPECT_EQ(Vehicle::CreateVehicleInfoInstance("AudiR8", 3), first);
    EXPECT_EQ(first->StoredKey(Vehicle::EKey::eName), "asq32j25");
    EXPECT_EQ(Vehicle::CreateVehicleInfoInstance("", 3), nullptr);
    test::LogCapture log;
    EXPECT_EQ(Vehicle::GetVehicleInfoByName("Trabant"), nullptr);
    EXPECT_EQ(log.Count("name: Trabant is not found, VehicleInfo.GetVehicleInfoByName "), 1);
}

TEST_F(RecordsTest, OwnedCountFromStoreAndFromBlob)
{
    // The flag chooses the source: false counts in the store, true counts in the parsed blob.
    EXPECT_EQ(Vehicle::GetOwnedVehicleCount(false), 2);
    Dictionary::Clear();
    Vehicle::Serialize();
    const std::string text = Dictionary::Buffer();
    // Drop the owned entry of the first car.
    const std::string owned = "asd3120@True%b;";
    const std::size_t at = text.find(owned);
    ASSERT_NE(at, std::string::npos);
    const std::string cut = text.substr(0, at) + text.substr(at + owned.size());
    ASSERT_TRUE(Dictionary::Deserialize(Dictionary::GetBytes(cut)));
    test::LogCapture log;
    // A missing entry counts as not owned and does not end the count: of two owned cars one is
    // left, and a log line names the car that was skipped.
    EXPECT_EQ(Vehicle::GetOwnedVehicleCount(true), 1);
    EXPECT_EQ(log.Count("ZXC exception Deserialize GetOwnedVehicleCount : "), 1);
    EXPECT_EQ(log.Count("smart_fortwo"), 1);
}

TEST_F(RecordsTest, CarRestoreStopsAtAMistypedEntry)
{
    Vehicle* car = Vehicle::GetVehicleInfoByName("FordFiesta");
    car->SetBrakeUpgrade(3);
    // The 2.5 is a float where the car expects another type. The owned flag before it is applied,
    // but the restore ends there, so the 9 that follows is not taken and the brake upgrade stays
    // 3.
    const std::string blob = "asq32j1@FordFiesta%s;asd3121@True%b;xe4qss1@2.5%f;3cwqs4f1@9%d;";
    ASSERT_TRUE(Dictionary::Deserialize(Dictionary::GetBytes(blob)));
    test::LogCapture log;
    Vehicle::Deserialize();
    EXPECT_TRUE(car->Owned());
    EXPECT_EQ(car->BrakeUpgrade(), 3);
    EXPECT_EQ(log.Count("ZXC exception Deseralize Vehicle info: "), 1);
    // Deserialize() has already changed the car by now. A caller that wants all or nothing must
    // ask CanDeserialize() first.
    EXPECT_FALSE(Vehicle::CanDeserialize());
}

TEST_F(RecordsTest, PlateWithSeparatorIsStillSaved)
{
    Vehicle* car = Vehicle::GetVehicleInfoByName("FordFiesta");
    // The plate holds all three characters that separate the parts of an entry, so writing and
    // parsing must keep them apart from the real separators.
    car->SetPlate("A@1;2%");
    Dictionary::Clear();
    Vehicle::Serialize();
    ASSERT_TRUE(Dictionary::Deserialize(Dictionary::GetBytes(Dictionary::Buffer())));
    EXPECT_EQ(*Dictionary::GetValueAs<std::string>(car->StoredKey(Vehicle::EKey::ePlate)), "A@1;2%");
    // Overwritten so that the old plate can come back from the blob alone.
    car->SetPlate("OTHER");
    Vehicle::Deserialize();
    EXPECT_EQ(car->Plate(), "A@1;2%");
}

TEST_F(RecordsTest, CarResetKeepsNamePriceAndPaint)
{
    Vehicle* car = Vehicle::GetVehicleInfoByName("FordFiesta");
    car->SetOwned(true);
    car->SetEngineUpgrade(4);
    car->SetPlate("MINE");
    car->SetBodyColorThumbPos({1.0f, 2.0f});
    // Reset() clears ownership, upgrades and plate, but keeps the paint marker and the price.
    // smart_fortwo is still owned afterwards, so the player is not left without a car.
    Vehicle::Reset();
    EXPECT_FALSE(car->Owned());
    EXPECT_EQ(car->EngineUpgrade(), 0);
    EXPECT_EQ(car->Plate(), "KESTRANO");
    EXPECT_EQ(car->BodyColorThumbPos().x, 1.0f);
    EXPECT_EQ(car->Price(), 5000);
    EXPECT_TRUE(Vehicle::GetVehicleInfoByName("smart_fortwo")->Owned());
}

TEST_F(RecordsTest, FreshMissionReadsItsDefaults)
{
    WipeStore();
    const Carrier* mission = Carrier::GetCarrierInfoByIndex(7);
    ASSERT_NE(mission, nullptr);
    EXPECT_FALSE(mission->Done());
    EXPECT_FALSE(mission->DoneWithBonus());
    EXPECT_FALSE(mission->Current());
    // -1 stands for no score yet, which keeps it apart from a real score of 0.
    EXPECT_EQ(mission->Score(), -1);
}

TEST_F(RecordsTest, MissionFlagsAndName)
{
    Carrier* mission = Carrier::GetCarrierInfoByName("LEVEL 4");
    ASSERT_NE(mission, nullptr);
    // The number at the end of the key is a storage index and not the mission number: LEVEL 4 uses
    // 50, while mission 1 uses 0.
    EXPECT_EQ(mission->StoredKey(Carrier::EKey::eDone), "48usdhxj50");
    StoreRaw(mission->StoredKey(Carrier::EKey::eDone), "2");
    EXPECT_FALSE(mission->Done());
    mission->SetName("");
    EXPECT_EQ(mission->Name(), "LEVEL 4");
}

TEST_F(RecordsTest, MissionLookupsThatFindNothing)
{
    test::LogCapture log;
    EXPECT_EQ(Carrier::GetCarrierInfoByName("LEVEL 81"), nullptr);
    // Missions are numbered from 1 to 80, so 0 finds nothing, just like "LEVEL 81". Each failed
    // lookup writes one log line.
    EXPECT_EQ(Carrier::GetCarrierInfoByIndex(0), nullptr);
    EXPECT_EQ(log.Lines.size(), 2u);
    EXPECT_EQ(Carrier::CreateCarrierInfoInstance("", 1, 1), nullptr);
}

TEST_F(RecordsTest, MissionListIsANewCopy)
{
    std::vector<Carrier*> list = Carrier::GetCarrierInfoList();
    ASSERT_EQ(list.size(), 80u);
    EXPECT_EQ(list.front()->Index, 1);
    // Emptying the returned vector leaves the catalogue whole, but its pointers lead to the shared
    // records.
    list.clear();
    EXPECT_EQ(Carrier::GetCarrierInfoList().size(), 80u);
    EXPECT_EQ(Carrier::InfoCount(), 80);
}

TEST_F(RecordsTest, PrevLinksBothWays)
{
    Carrier* four = Carrier::GetCarrierInfoByIndex(4);
    Carrier* five = Carrier::GetCarrierInfoByIndex(5);
    // One call sets both ends of the link, so the chain can be walked in either direction.
    five->SetPrev(*four);
    EXPECT_EQ(five->Prev(), four);
    EXPECT_EQ(four->Next, five);
}

TEST_F(RecordsTest, MissionCloneSharesProgress)
{
    Carrier* mission = Carrier::GetCarrierInfoByIndex(6);
    const Carrier clone = mission->GetClone();
    // The score is set after the clone was made and the clone still sees it: progress is read from
    // shared storage, while plain fields such as Time are copied. The clone has no Next link.
    mission->SetScore(777);
    EXPECT_EQ(clone.Score(), 777);
    EXPECT_EQ(clone.Time, 110);
    EXPECT_EQ(clone.Next, nullptr);
    EXPECT_FALSE(clone.BonusIsOnlineCredit);
}

TEST_F(RecordsTest, MissionRestoreStopsAtAMissingEntry)
{
    Carrier* mission = Carrier::GetCarrierInfoByIndex(1);
    mission->SetDoneWithBonus(true);
    mission->SetScore(55);
    // The blob ends after the name and the done flag. Done is applied, the restore stops at the
    // next entry it needs, and the bonus flag and score keep the values set above.
    ASSERT_TRUE(Dictionary::Deserialize(Dictionary::GetBytes("5w47xqjm0@LEVEL 1%s;48usdhxj0@True%b;")));
    test::LogCapture log;
    Carrier::Deserialize();
    EXPECT_TRUE(mission->Done());
    EXPECT_TRUE(mission->DoneWithBonus());
    EXPECT_EQ(mission->Score(), 55);
    EXPECT_EQ(log.Count("ZXC exception Deserialize Carrier info: "), 1);
    EXPECT_FALSE(Carrier::CanDeserialize());
}

TEST_F(RecordsTest, MissionResetKeepsCurrent)
{
    Carrier* mission = Carrier::GetCarrierInfoByIndex(2);
    mission->SetDone(true);
    // The current mission is a selection rather than progress, so Reset() leaves it alone while
    // the score returns to -1.
    mission->SetCurrent(true);
    mission->SetScore(10);
    Carrier::Reset();
    EXPECT_FALSE(mission->Done());
    EXPECT_EQ(mission->Score(), -1);
    EXPECT_TRUE(mission->Current());
}

TEST_F(RecordsTest, FreshStatisticsAreZero)
{
    const Stats& stats = Stats::Instance();
    EXPECT_EQ(stats.TotalDistanceTravelled(), 0.0f);
    EXPECT_EQ(stats.NumberOfGamesPlayed(), 0);
    EXPECT_EQ(stats.DriverScore(), 0);
    // With no race time stored there is nothing to divide by, and the answer must be 0 rather than
    // NaN.
    EXPECT_EQ(stats.ComputeAverageSpeed(), 0.0f);
}

TEST_F(RecordsTest, AverageSpeedOfStoredFigures)
{
    Stats& stats = Stats::Instance();
    stats.SetTotalDistanceTravelled(10.0f);
    stats.SetTotalRaceTime(600.0f);
    // Race time is in seconds and speed is per hour: 600 seconds are 1/6 hour, and 10 / (1/6) =
    // 60.
    EXPECT_FLOAT_EQ(stats.ComputeAverageSpeed(), 60.0f);
}

TEST_F(RecordsTest, StatisticsRestoreStopsAtAMistypedEntry)
{
    Stats& stats = Stats::Instance();
    stats.SetReverseDirTime(9.0f);
    // The first two entries are applied. The third is a float where the combo needs a whole
    // number, so the combo stays 0 and the last entry is not reached: the reverse time keeps its
    // 9.
    const std::string blob = "34d80394@12.5%f;123xj6ffzr@40%d;1d25j6gfkr@3.5%f;74gah21rszpf@1%f;";
    ASSERT_TRUE(Dictionary::Deserialize(Dictionary::GetBytes(blob)));
    test::LogCapture log;
    stats.Deserialize();
    EXPECT_FLOAT_EQ(stats.TotalDistanceTravelled(), 12.5f);
    EXPECT_EQ(stats.TotalOvertakesTaken(), 40);
    EXPECT_EQ(stats.MaxOvertakeCombo(), 0);
    EXPECT_FLOAT_EQ(stats.ReverseDirTime(), 9.0f);
    EXPECT_EQ(log.Count("ZXC exception Deseralize Gamestats: "), 1);
}

TEST_F(RecordsTest, StatisticsRoundTrip)
{
    Stats& stats = Stats::Instance();
    stats.SetTotalDistanceTravelled(123.456f);
    stats.SetMaxSpeed(287.33333f);
    stats.SetNumberOfCrashes(17);
    stats.SetDriverScore(1817);
    Dictionary::Clear();
    stats.Serialize();
    ASSERT_TRUE(Dictionary::Deserialize(Dictionary::GetBytes(Dictionary::Buffer())));
    ASSERT_TRUE(Stats::CanDeserialize());
    // Reset() makes sure the figures come from the blob, and the Restart() after the restore makes
    // sure they were also saved to the store.
    stats.Reset();
    stats.Deserialize();
    Restart();
    // Exact comparison on purpose: the text form must carry enough digits to give back the very
    // same float.
    EXPECT_EQ(stats.TotalDistanceTravelled(), 123.456f);
    EXPECT_EQ(stats.MaxSpeed(), 287.33333f);
    EXPECT_EQ(stats.NumberOfCrashes(), 17);
    EXPECT_EQ(stats.DriverScore(), 1817);
}

} // namespace
} // namespace vel
