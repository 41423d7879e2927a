/*
 * Registers the career missions and moves their progress between the scrambled preferences and the
 * save dictionary. Creating a record builds its storage keys, stores its name and enters it in two
 * process-wide registries, by name and by career number. The progress getters and setters go
 * straight to the preferences, so a record caches no progress, while the definition lives only in
 * its fields. Saving and loading walk the registered records, so the missions must be created
 * first, and CanDeserialize should approve a blob before Deserialize applies it.
 */
#include "game/data/CarrierInfo.h"

#include "engine/core/Log.h"
#include "game/data/DataText.h"
#include "game/data/NamedRecords.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/SerializableDictionary.h"
#include "game/data/StoredRange.h"

#include <map>
#include <memory>

namespace vel
{
namespace
{
using Info = PlayerData::CarrierInfo;
using Dictionary = PlayerData::SerializableDictionary;

// Indexed by EKey, so the order must match that enum. Changing a string cuts existing players off
// from the value stored under it.
constexpr std::array<std::string_view, static_cast<std::size_t>(Info::EKey::eCount)> BASE_KEYS = {
    "5w47xqjm", "48usdhxj", "3a123kxj", "57dsdkxp", "oper6xfs",
};

// The function-local static is built on first call, so it is ready whichever code asks first.
NamedRecords<Info>& Records()
{
    static NamedRecords<Info> sRecords;
    return sRecords;
}

// Holds plain pointers; the records are owned by Records().
std::map<int, Info*>& RecordsByIndex()
{
    static std::map<int, Info*> sByIndex;
    return sByIndex;
}
} // namespace

Info::CarrierInfo() : mPassword(PlayerData::Password())
{
    // These are only the bases. CreateCarrierInfoInstance appends the storage index, so a record
    // constructed directly would use keys that belong to no mission.
    for (std::size_t i = 0; i < mKeys.size(); ++i)
        mKeys[i] = BASE_KEYS[i];
}

// Copying the finished keys makes the copy read and write the same progress as aOther: SetScore on
// a clone also changes the original's score. The links to neighbouring missions are not copied and
// start null.
Info::CarrierInfo(const CarrierInfo& aOther)
    : Index(aOther.Index), Type(aOther.Type), Time(aOther.Time), Count(aOther.Count),
      Distance(aOther.Distance), LevelType(aOther.LevelType), TimeOfDayType(aOther.TimeOfDayType),
      WayType(aOther.WayType), Price(aOther.Price), Bonus(aOther.Bonus), BonusTime(aOther.BonusTime),
      PerformanceRating(aOther.PerformanceRating), mPassword(PlayerData::Password()), mKeys(aOther.mKeys)
{
}

Info* Info::CreateCarrierInfoInstance(std::string_view aName, int aIndex, int aPersistantDataIndex)
{
    if (aName.empty())
        return nullptr;
    // A known name returns the existing record with its original keys; both index arguments are
    // then ignored.
    if (Info* found = Records().Find(aName))
        return found;
    auto record = std::make_unique<Info>();
    const std::string suffix = DataText::FormatInt(aPersistantDataIndex);
    // Must run before SetName, which already writes under the finished key. Mission 4, with
    // storage index 50, gets five keys ending in 50.
    for (std::string& key : record->mKeys)
        key += suffix;
    // Only the name is written, so progress from earlier runs survives the creation of the records
    // at each start.
    record->SetName(aName);
    Info* raw = Records().Add(aName, std::move(record));
    // emplace keeps the first record if a career number is used twice; the later one can then be
    // found by name only.
    RecordsByIndex().emplace(aIndex, raw);
    return raw;
}

Info* Info::CreateCarrierInfoInstance(ECarrierInfoType aType, int aTime, int aCount, int aDistance,
                                      std::string_view aLevelType, int aTimeOfDayType, int aWayType,
                                      std::string_view aName, int aIndex, int aPersistantDataIndex)
{
    Info* record = CreateCarrierInfoInstance(aName, aIndex, aPersistantDataIndex);
    if (record == nullptr)
        return nullptr;
    // Runs for an already registered record too, replacing its definition but not its keys or its
    // place in the number map. Prices, bonuses and PerformanceRating are left to the caller.
    record->Type = aType;
    record->Time = aTime;
    record->Count = aCount;
    record->Distance = aDistance;
    record->LevelType = aLevelType;
    record->TimeOfDayType = aTimeOfDayType;
    record->WayType = aWayType;
    record->Index = aIndex;
    return record;
}

Info* Info::FindCarrierInfo(std::string_view aName)
{
    return Records().Find(aName);
}

Info* Info::GetCarrierInfoByName(std::string_view aName)
{
    if (Info* found = Records().Find(aName))
        return found;
    Log::Warning("CarrierInfo: no career mission named \"" + std::string(aName) + "\"");
    return nullptr;
}

Info* Info::GetCarrierInfoByIndex(int aIndex)
{
    const std::map<int, Info*>& byIndex = RecordsByIndex();
    if (const auto found = byIndex.find(aIndex); found != byIndex.end())
        return found->second;
    Log::Warning("CarrierInfo: no career mission number " + DataText::FormatInt(aIndex));
    return nullptr;
}

std::vector<Info*> Info::GetCarrierInfoList()
{
    return Records().InOrder();
}

int Info::InfoCount()
{
    return static_cast<int>(RecordsByIndex().size());
}

void Info::Reset()
{
    for (Info* record : Records().InOrder())
    {
        // Current and the name stay as they are. A score of -1 is also what Score falls back to
        // when nothing is stored, so a reset mission looks like one never scored.
        record->SetDone(false);
        record->SetDoneWithBonus(false);
        record->SetScore(-1);
    }
}

void Info::Serialize()
{
    for (const Info* record : Records().InOrder())
    {
        Dictionary::Serialize(record->StoredKey(EKey::eName), record->Name());
        Dictionary::Serialize(record->StoredKey(EKey::eDone), record->Done());
        Dictionary::Serialize(record->StoredKey(EKey::eDoneWithBonus), record->DoneWithBonus());
        Dictionary::Serialize(record->StoredKey(EKey::eCurrent), record->Current());
        // The explicit 32-bit type matches the one CanDeserializeOne asks for, as entries are
        // checked by type when read back.
        Dictionary::Serialize(record->StoredKey(EKey::eScore), std::int32_t{record->Score()});
    }
}

void Info::Deserialize()
{
    for (Info* record : Records().InOrder())
    {
        // A mission the blob does not name keeps its present progress.
        if (Dictionary::ContainsValue(record->StoredKey(EKey::eName)))
            record->DeserializeOne();
    }
}

bool Info::CanDeserialize()
{
    for (const Info* record : Records().InOrder())
    {
        // A mission missing from the blob is no failure, so a blob naming none of them passes; one
        // that is named but incomplete rejects the whole blob.
        if (Dictionary::ContainsValue(record->StoredKey(EKey::eName)) && !record->CanDeserializeOne())
            return false;
    }
    return true;
}

bool Info::CanDeserializeOne() const
{
    return Dictionary::GetValueAs<std::string>(StoredKey(EKey::eName)) != nullptr &&
           Dictionary::GetValueAs<bool>(StoredKey(EKey::eDone)) != nullptr &&
           Dictionary::GetValueAs<bool>(StoredKey(EKey::eDoneWithBonus)) != nullptr &&
           Dictionary::GetValueAs<bool>(StoredKey(EKey::eCurrent)) != nullptr &&
           Dictionary::GetValueAs<std::int32_t>(StoredKey(EKey::eScore)) != nullptr;
}

void Info::DeserializeOne()
{
    constexpr std::string_view OWNER = "Carrier info";
    const std::optional<std::string> name = Dictionary::ReadEntry<std::string>(StoredKey(EKey::eName), OWNER);
    if (!name)
        return;
    SetName(*name);
    for (const EKey key : {EKey::eDone, EKey::eDoneWithBonus, EKey::eCurrent})
    {
        const std::optional<bool> flag = Dictionary::ReadEntry<bool>(StoredKey(key), OWNER);
        // Stops at the first unreadable entry, with the earlier ones already applied. Checking
        // CanDeserialize first avoids such a half-loaded mission.
        if (!flag)
            return;
        if (key == EKey::eDone)
            SetDone(*flag);
        else if (key == EKey::eDoneWithBonus)
            SetDoneWithBonus(*flag);
        else
            SetCurrent(*flag);
    }
    if (const std::optional<std::int32_t> score =
            Dictionary::ReadEntry<std::int32_t>(StoredKey(EKey::eScore), OWNER))
        SetScore(*score);
}

void Info::SetPrices(int aPrice, int aBonus, int aBonusTime, bool aBonusIsOnlineCredit)
{
    Price = aPrice;
    Bonus = aBonus;
    BonusTime = aBonusTime;
    BonusIsOnlineCredit = aBonusIsOnlineCredit;
}

void Info::SetPrev(CarrierInfo& aPrev)
{
    // Both links are plain pointers, so each record must outlive the other's use of it.
    mPrev = &aPrev;
    aPrev.Next = this;
}

std::string Info::Name() const
{
    return PlayerPrefsCryp::GetString(StoredKey(EKey::eName), "", mPassword);
}

void Info::SetName(std::string_view aValue)
{
    // An empty name is ignored and the stored one stays. The registry is not touched either way,
    // so lookups still go by the name given at creation.
    if (aValue.empty())
        return;
    PlayerPrefsCryp::SetString(StoredKey(EKey::eName), aValue, mPassword);
}

// clang-format off
bool Info::Done() const { return PlayerPrefsCryp::GetInt(StoredKey(EKey::eDone), 0, mPassword) == 1; }
// Flags are stored as 1 or 0, and the getters take only 1 as true.
void Info::SetDone(bool aValue) { PlayerPrefsCryp::SetInt(StoredKey(EKey::eDone), aValue ? 1 : 0, mPassword); }
bool Info::DoneWithBonus() const { return PlayerPrefsCryp::GetInt(StoredKey(EKey::eDoneWithBonus), 0, mPassword) == 1; }
void Info::SetDoneWithBonus(bool aValue) { PlayerPrefsCryp::SetInt(StoredKey(EKey::eDoneWithBonus), aValue ? 1 : 0, mPassword); }
bool Info::Current() const { return PlayerPrefsCryp::GetInt(StoredKey(EKey::eCurrent), 0, mPassword) == 1; }
void Info::SetCurrent(bool aValue) { PlayerPrefsCryp::SetInt(StoredKey(EKey::eCurrent), aValue ? 1 : 0, mPassword); }
int Info::Score() const { return StoredRange::Whole(StoredKey(EKey::eScore), PlayerPrefsCryp::GetInt(StoredKey(EKey::eScore), -1, mPassword), -1, -1, StoredRange::MAX_COUNT); }
void Info::SetScore(int aValue) { PlayerPrefsCryp::SetInt(StoredKey(EKey::eScore), aValue, mPassword); }
// clang-format on

} // namespace vel
