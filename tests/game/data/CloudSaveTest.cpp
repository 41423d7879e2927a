/*
 * Checks the cloud-save blob that PlayerData builds with GetSaveGameData and applies with
 * SetSaveGameData. The blob is text made of entries such as cyrsfr32@10%d;, that is a key, a value
 * and a type tag, turned into bytes by SerializableDictionary. The tests fill the store through
 * the setters, take a blob, change the store or damage the blob's text, restore, and compare what
 * the player has afterwards. The parsed dictionary is static state shared between calls, so the
 * money and summary tests call Deserialize before they rely on it, and Snapshot clears it first.
 */
#include "CatalogueFixture.h"
#include "game/data/CarrierInfo.h"
#include "game/data/GameStats.h"
#include "game/data/SerializableDictionary.h"
#include "game/data/VehicleInfo.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{
using Dictionary = PlayerData::SerializableDictionary;
using Vehicle = PlayerData::VehicleInfo;
using Carrier = PlayerData::CarrierInfo;

// The result of GetString is dereferenced without a check, so the bytes must decode. Callers here
// pass blobs straight from GetSaveGameData; the cut ones from Truncated and OddBytes do not go
// through it.
std::string Text(const std::vector<std::uint8_t>& aBytes)
{
    return *Dictionary::GetString(aBytes);
}

class CloudSaveTest : public test::CatalogueFixture
{
protected:
    PlayerData& Data() { return PlayerData::Instance(); }

    // A player who has played for a while.
    void Play()
    {
        // Values such as cash 123456 differ from the 1000 of a fresh store, so a restore that
        // skips one changes the snapshot. Later tests expect exact figures from here, among them
        // coin 77, race wins 5 and first played version 128, and must change together with them.
        PlayerData& d = Data();
        d.SetMirrorsEnabled(false);
        d.SetSoundEnabled(false);
        d.SetSoundLevel(0.3f);
        d.SetMusicLevel(0.7f);
        d.SetLanguage(7);
        d.SetFirstPlayedVersionBuild(1100);
        d.SetFirstPlayedVersion(128);
        d.SetFirstPlayedDate(2026010112);
        d.SetSelectedVehicleName("AudiR8");
        d.SetControllerMode(2);
        d.SetControllerSensitivity(0.8f);
        d.SetAutomaticThrottle(true);
        d.SetCash(123456);
        d.SetGold(789);
        d.SetKey(3);
        d.SetDesertTrackEnabled(true);
        d.SetCityNightEnabled(true);
        d.SetCurrentCarrierStage("LEVEL 12");
        d.SetSelectedCarrierStage("LEVEL 11");
        d.SetCameraMode(4);
        d.SetFreeCashYoutube(true);
        d.SetTotalRaceInstance(9);
        d.SetShowTutorial(false);
        d.SetMultiplayerRaceWins(5);
        d.SetFriendMultiplayerRaceWins(2);
        d.SetSavedToCloudDate("27.12.2026 16:00");
        d.SetLastLevel("City");
        d.SetLastWayType(2);
        d.SetLastMultiRaceType(2);
        d.SetLastTimeOfDay(3);
        d.SetLastModeType(4);
        d.SetAutomaticTransmission(false);
        d.SetDriveOnLeft(true);
        d.SetShowFPS(true);
        d.SetShowBlood(true);
        d.SetUnits(1);
        d.SetDailyBonusCurrentDay(4);
        d.SetDailyBonusCurrentTime(378000000);
        d.SetDailyBonusBonusDay(3);
        d.SetMaxInfiniteScoreOneWay(1000);
        d.SetMaxInfiniteScoreTwoWay(2000);
        d.SetMaxTimeScoreOneWay(3000);
        d.SetMaxTimeScoreTwoWay(4000);
        d.SetRateUsStatus(-1);
        d.SetLastRateUsWarnNumGamePlayed(30);
        d.SetMultiPlayerRaceCoin(77);
        Vehicle* car = Vehicle::GetVehicleInfoByName("AudiR8");
        car->SetOwned(true);
        car->SetEngineUpgrade(12);
        car->SetHandlingUpgrade(1.5f);
        // The plate holds the three characters that separate the parts of a blob entry. If they
        // were written unescaped, the entry would be split in the wrong places;
        // EveryStoredValueRoundTrips checks that this text comes back intact.
        car->SetPlate("R8;@%");
        car->SetRimColorThumbPos({5.5f, -6.25f});
        Carrier* mission = Carrier::GetCarrierInfoByIndex(11);
        mission->SetDone(true);
        mission->SetScore(5555);
        d.GameStat().SetTotalDistanceTravelled(321.5f);
        d.GameStat().SetNumberOfGamesPlayed(40);
    }

    // Snapshot of everything the blob carries, read through the properties.
    std::string Snapshot()
    {
        // Dropping the cache first makes the properties read from the store again, so the snapshot
        // shows what was really written and not what a setter left in memory.
        Restart();
        Dictionary::Clear();
        return Text(Data().GetSaveGameData());
    }
};

TEST_F(CloudSaveTest, FreshBlobStartsAndEndsThePlayerValues)
{
    const std::string blob = Text(Data().GetSaveGameData());
    const std::size_t values = blob.find("75hn1262@True%b;");
    ASSERT_NE(values, std::string::npos);
    EXPECT_TRUE(blob.ends_with("48ns1vcb250@50%d;"));
    // These checks fix the order of the sections: the smart_fortwo entry sits at offset 0, the
    // LEVEL 1 entry comes before 34d80394, and that one before the player values.
    EXPECT_EQ(blob.find("asq32j0@smart_fortwo%s;"), 0u);
    EXPECT_LT(blob.find("5w47xqjm0@LEVEL 1%s;"), blob.find("34d80394@0%f;"));
    EXPECT_LT(blob.find("34d80394@0%f;"), values);
    // The buffer is shared, so entries left behind by building a blob would be seen by the next
    // reader of the dictionary.
    EXPECT_TRUE(Dictionary::Buffer().empty());
}

TEST_F(CloudSaveTest, EveryStoredValueRoundTrips)
{
    Play();
    const std::vector<std::uint8_t> blob = Data().GetSaveGameData();
    const std::string before = Snapshot();
    Data().ResetPlayerData();
    // ResetPlayerData leaves these three values alone, as ResetWritesTheFirstRunValues shows. They
    // are changed by hand so that the restore has to bring them back too.
    Data().SetFirstPlayedVersion(129);
    Data().SetMultiPlayerRaceCoin(1);
    Data().SetMultiplayerRaceWins(0);
    // Guards the comparison below: if the reset had changed nothing, equal snapshots would prove
    // nothing about the restore.
    ASSERT_NE(Snapshot(), before);
    ASSERT_TRUE(Data().SetSaveGameData(blob));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Vehicle::GetVehicleInfoByName("AudiR8")->Plate(), "R8;@%");
    EXPECT_EQ(Data().Language(), 7);
    EXPECT_FLOAT_EQ(Data().SoundLevel(), 0.3f);
}

TEST_F(CloudSaveTest, ValuesOutsideTheBlobStay)
{
    Play();
    const std::vector<std::uint8_t> blob = Data().GetSaveGameData();
    // These three are set after the blob was taken. If the blob carried them, the restore would
    // put the older values back over them.
    Data().SetTrafficDensity(22.0f);
    Data().SetPrivacyPolicyAccepted(true);
    Data().SetMultiplayerFriendVariant("MINE");
    ASSERT_TRUE(Data().SetSaveGameData(blob));
    EXPECT_EQ(Data().TrafficDensity(), 22.0f);
    EXPECT_TRUE(Data().PrivacyPolicyAccepted());
    EXPECT_EQ(Data().MultiplayerFriendVariant(), "MINE");
}

// One way to spoil a blob. Make receives a good blob and returns the damaged copy, and Name
// becomes the test's name, so it has to be unique and alphanumeric.
struct BadBlob
{
    const char* Name;
    std::vector<std::uint8_t> (*Make)(const std::vector<std::uint8_t>&);
};

std::vector<std::uint8_t> Truncated(const std::vector<std::uint8_t>& aBlob)
{
    return {aBlob.begin(), aBlob.begin() + static_cast<std::ptrdiff_t>(aBlob.size() / 2)};
}

// Taking one off end() needs a blob with at least one byte.
std::vector<std::uint8_t> OddBytes(const std::vector<std::uint8_t>& aBlob)
{
    return {aBlob.begin(), aBlob.end() - 1};
}

// Decodes the blob, swaps the first match of aFrom and encodes the text again. A pattern that is
// not found leaves the blob intact, so an outdated pattern in a bad-blob case makes that test fail
// because the restore succeeds.
std::vector<std::uint8_t> Replace(const std::vector<std::uint8_t>& aBlob, std::string_view aFrom,
                                  std::string_view aTo)
{
    std::string text = Text(aBlob);
    const std::size_t at = text.find(aFrom);
    if (at != std::string::npos)
        text.replace(at, aFrom.size(), aTo);
    return Dictionary::GetBytes(text);
}

// The text 10 is still a readable number; the tag alone disagrees with the integer expected for
// this key. The 10 comes from the SetCash call in the test that uses this.
std::vector<std::uint8_t> MistypedCash(const std::vector<std::uint8_t>& aBlob)
{
    return Replace(aBlob, "cyrsfr32@10%d;", "cyrsfr32@10%f;");
}

std::vector<std::uint8_t> MistypedSwitch(const std::vector<std::uint8_t>& aBlob)
{
    return Replace(aBlob, "83h1g6z@False%b;", "83h1g6z@0%d;");
}

// Damages an entry that belongs to a car, and just the first one found, to show that one bad entry
// deep in the blob is enough to refuse all of it.
std::vector<std::uint8_t> MistypedCarEntry(const std::vector<std::uint8_t>& aBlob)
{
    return Replace(aBlob, "xe4qss25@0%d;", "xe4qss25@0.5%f;");
}

std::vector<std::uint8_t> UnknownTag(const std::vector<std::uint8_t>& aBlob)
{
    return Replace(aBlob, "4tffr2a@5%d;", "4tffr2a@5%x;");
}

std::vector<std::uint8_t> NotANumber(const std::vector<std::uint8_t>& aBlob)
{
    return Replace(aBlob, "4tffr2a@5%d;", "4tffr2a@five%d;");
}

// What remains is well formed, so this is refused for the absent key and not for its syntax.
std::vector<std::uint8_t> MissingValue(const std::vector<std::uint8_t>& aBlob)
{
    return Replace(aBlob, "48ns1vcb250@50%d;", "");
}

std::vector<std::uint8_t> Empty(const std::vector<std::uint8_t>&)
{
    return {};
}

class CloudSaveBadBlob : public CloudSaveTest, public ::testing::WithParamInterface<BadBlob>
{
};

TEST_P(CloudSaveBadBlob, RestoresNothingAndReportsFailure)
{
    // A small blob from another device.
    Data().SetCash(10);
    Data().SetGold(5);
    // The blob is made while cash is 10 and gold is 5, before Play raises them. Applying even part
    // of it would therefore change the snapshot.
    const std::vector<std::uint8_t> blob = GetParam().Make(Data().GetSaveGameData());
    Play();
    const std::string before = Snapshot();
    // Counting writes catches a restore that writes some values and then puts the old ones back,
    // which the snapshot comparison alone would miss. The count is read after Snapshot, so it
    // covers just the restore.
    const int writes = Store->Writes;
    test::LogCapture log;
    EXPECT_FALSE(Data().SetSaveGameData(blob));
    EXPECT_EQ(Store->Writes, writes);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(log.Count("nothing was restored"), 1);
}

INSTANTIATE_TEST_SUITE_P(Blobs, CloudSaveBadBlob,
                         ::testing::Values(BadBlob{"Truncated", Truncated}, BadBlob{"OddBytes", OddBytes},
                                           BadBlob{"MistypedCash", MistypedCash},
                                           BadBlob{"MistypedSwitch", MistypedSwitch},
                                           BadBlob{"MistypedCarEntry", MistypedCarEntry},
                                           BadBlob{"UnknownTag", UnknownTag},
                                           BadBlob{"NotANumber", NotANumber},
                                           BadBlob{"MissingValue", MissingValue}, BadBlob{"Empty", Empty}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// From must match the text of a blob from a fresh store, which is why it spells out default values
// such as 1000 for cash. Get points to the getter whose result is compared with Expected.
struct RangeCase
{
    const char* Name;
    const char* From;
    const char* To;
    int (PlayerData::*Get)() const;
    int Expected;
};

class CloudSaveRange : public CloudSaveTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(CloudSaveRange, KeepsValuesInsideTheirRanges)
{
    const std::vector<std::uint8_t> blob = Replace(Data().GetSaveGameData(), GetParam().From, GetParam().To);
    // Set after the blob was made, so a refused value can be told from a default. Language 12
    // leaves the 2 set here and camera 0 leaves the 3, while negative cash or gold becomes 0.
    // ValidLanguage shows that a usable 5 does replace the 2.
    Data().SetLanguage(2);
    Data().SetCameraMode(3);
    ASSERT_TRUE(Data().SetSaveGameData(blob));
    EXPECT_EQ((Data().*GetParam().Get)(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, CloudSaveRange,
    ::testing::Values(
        RangeCase{"NegativeCash", "cyrsfr32@1000%d;", "cyrsfr32@-5%d;", &PlayerData::Cash, 0},
        RangeCase{"NegativeGold", "4tffr2a@50%d;", "4tffr2a@-1%d;", &PlayerData::Gold, 0},
        RangeCase{"LanguageTooHigh", "shb91hxv@0%d;", "shb91hxv@12%d;", &PlayerData::Language, 2},
        RangeCase{"CameraZero", "yqf024@1%d;", "yqf024@0%d;", &PlayerData::CameraMode, 3},
        RangeCase{"ControllerTooHigh", "hst6xcs@0%d;", "hst6xcs@6%d;", &PlayerData::ControllerMode, 0},
        RangeCase{"ModeTooHigh", "4z43a4eg@1%d;", "4z43a4eg@9%d;", &PlayerData::LastModeType, 1},
        RangeCase{"ValidLanguage", "shb91hxv@0%d;", "shb91hxv@5%d;", &PlayerData::Language, 5}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(CloudSaveTest, SameKeyTwiceRestoresTheFirst)
{
    std::string text = Text(Data().GetSaveGameData());
    // Placed in front, this entry is met before the blob's own cyrsfr32@1000%d;, so 4242 wins over
    // 1000.
    text = "cyrsfr32@4242%d;" + text;
    ASSERT_TRUE(Data().SetSaveGameData(Dictionary::GetBytes(text)));
    EXPECT_EQ(Data().Cash(), 4242);
}

TEST_F(CloudSaveTest, ResetWritesTheFirstRunValues)
{
    Play();
    Data().SetSoftwareVersion(129);
    Data().ResetPlayerData();
    EXPECT_TRUE(Data().MirrorsEnabled());
    EXPECT_FLOAT_EQ(Data().SoundLevel(), 0.5f);
    // A reset writes 3 here, whereas the blob of a fresh store carries 1, so resetting is not the
    // same as emptying the store.
    EXPECT_EQ(Data().CameraMode(), 3);
    EXPECT_EQ(Data().Cash(), 1000);
    EXPECT_EQ(Data().Gold(), 50);
    EXPECT_EQ(Data().SelectedVehicleName(), "smart_fortwo");
    EXPECT_EQ(Data().CurrentCarrierStage(), "LEVEL 1");
    EXPECT_EQ(Data().LastModeType(), 1);
    EXPECT_EQ(Data().DailyBonusBonusDay(), -1);
    EXPECT_EQ(Data().MaxTimeScoreTwoWay(), -1);
    // From here to the software version the values survive the reset: they are the ones set by
    // Play and the 129 set just above.
    EXPECT_EQ(Data().SavedToCloudDate(), "27.12.2026 16:00");
    EXPECT_EQ(Data().MultiPlayerRaceCoin(), 77);
    EXPECT_EQ(Data().MultiplayerRaceWins(), 5);
    EXPECT_EQ(Data().FirstPlayedVersion(), 128);
    EXPECT_EQ(Data().SoftwareVersion(), 129);
    EXPECT_FALSE(Vehicle::GetVehicleInfoByName("AudiR8")->Owned());
    EXPECT_TRUE(Vehicle::GetVehicleInfoByName("smart_fortwo")->Owned());
    EXPECT_FALSE(Carrier::GetCarrierInfoByIndex(11)->Done());
    EXPECT_EQ(Data().GameStat().NumberOfGamesPlayed(), 0);
}

TEST_F(CloudSaveTest, MoneyCheckAgainstTheParsedBlob)
{
    // With nothing parsed there is no amount to compare, and the answer is false. Afterwards the
    // blob's 500 stays in the dictionary: current cash of 900 is above it and gives true, 100 is
    // below it and gives false.
    EXPECT_FALSE(Data().CheckMoneyForLoadingSavedGameData());
    Data().SetCash(500);
    ASSERT_TRUE(Dictionary::Deserialize(Data().GetSaveGameData()));
    Data().SetCash(900);
    EXPECT_TRUE(Data().CheckMoneyForLoadingSavedGameData());
    Data().SetCash(100);
    EXPECT_FALSE(Data().CheckMoneyForLoadingSavedGameData());
}

TEST_F(CloudSaveTest, SummaryOfAParsedBlob)
{
    Play();
    // Deserialize fills the dictionary without restoring anything, so the values below are read
    // from the blob by key.
    ASSERT_TRUE(Dictionary::Deserialize(Data().GetSaveGameData()));
    EXPECT_EQ(*Dictionary::GetValueAs<std::int32_t>("48ns1vcb250"), 77);
    EXPECT_EQ(*Dictionary::GetValueAs<std::string>("24fvc3s1"), "27.12.2026 16:00");
    EXPECT_EQ(Vehicle::GetOwnedVehicleCount(true), 3);
}

TEST(CheckNullToCall, CallsOnlyWithAValue)
{
    int calls = 0;
    const int value = 4;
    // The first call adds 4. A call made for the null pointer would raise the sum to 5, and the
    // empty callback in the third must be skipped, not invoked.
    PlayerData::CheckNullToCall<int>(&value, [&](const int& aValue) { calls += aValue; });
    PlayerData::CheckNullToCall<int>(nullptr, [&](const int&) { ++calls; });
    PlayerData::CheckNullToCall<int>(&value, {});
    EXPECT_EQ(calls, 4);
}

} // namespace
} // namespace vel
