/*
 * Car records are kept in the password-keyed preference store, and a record object holds only its
 * keys and the password, so getters read the store and setters write it at once. A registry owns
 * the records, and the static functions walk it in creation order. Serialize copies the values
 * into the dictionary under the same keys, and Deserialize copies them back. Call CanDeserialize
 * before Deserialize, because the restore writes value by value and reports no failure. Ranges are
 * checked when a value is read, not when it is set.
 */
#include "game/data/VehicleInfo.h"

#include "engine/core/Log.h"
#include "game/data/DataText.h"
#include "game/data/NamedRecords.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/SerializableDictionary.h"
#include "game/data/StoredRange.h"

namespace vel
{
namespace
{
using Info = PlayerData::VehicleInfo;
using Dictionary = PlayerData::SerializableDictionary;

// One base key for each EKey, in the same order, since the enumerator is the index. With storage
// index 26 the ride height is stored under "2rfq5s26". Changing a text or the order cuts existing
// saves off from their values, and a new EKey without a text here would get an empty base key.
constexpr std::array<std::string_view, static_cast<std::size_t>(Info::EKey::eCount)> BASE_KEYS = {
    "asq32j",   "seqcdd", "asd312",  "f5yqhd",  "xe4qss",     "3cwqs4f", "5sqrtb",
    "v4sdqf7d", "2rfq5s", "hns2xqy", "dfg5q8b", "xcv5q7431b", "1xd538a", "2rf5grl",
};

// These defaults serve twice: Reset writes them, and the getters fall back to them, so a car that
// was never tuned reads the same as one that was reset.
constexpr std::string_view DEFAULT_PLATE = "KESTRANO";
constexpr int DEFAULT_GEAR_RATIOS = 5;
constexpr float DEFAULT_FRONT_CAMBER = 0.5f;
constexpr float DEFAULT_REAR_CAMBER = 2.5f;

// Built on first use, so it is ready whatever the order in which other statics are initialised.
NamedRecords<Info>& Records()
{
    static NamedRecords<Info> sRecords;
    return sRecords;
}

// A thumb position takes two floats under one EKey, so each axis gets its own suffix after the
// storage index, as in "1xd538a26_x". The store and the dictionary both use these names.
std::string XKey(const std::string& aKey)
{
    return aKey + "_x";
}

std::string YKey(const std::string& aKey)
{
    return aKey + "_y";
}

// One value of the restore: its blob key and how it is checked and written.
enum class EEntry
{
    eText,
    eBool,
    eInt,
    eFloat
};

// The type must match exactly, with no conversion: a whole number 1 does not pass as eFloat. A
// missing entry arrives as null and fails too.
bool HoldsType(const Dictionary::Value* aValue, EEntry aType)
{
    if (aValue == nullptr)
        return false;
    switch (aType)
    {
    case EEntry::eText:
        return std::holds_alternative<std::string>(*aValue);
    case EEntry::eBool:
        return std::holds_alternative<bool>(*aValue);
    case EEntry::eInt:
        return std::holds_alternative<std::int32_t>(*aValue);
    case EEntry::eFloat:
        return std::holds_alternative<float>(*aValue);
    }
    return false;
}
} // namespace

// The password is fetched once and kept for the record's life. The keys are still bare base keys
// here, the same for every record, until CreateVehicleInfoInstance appends the storage index.
Info::VehicleInfo() : mPassword(PlayerData::Password())
{
    for (std::size_t i = 0; i < mKeys.size(); ++i)
        mKeys[i] = BASE_KEYS[i];
}

// Calling this again with a known name returns the existing record and ignores the index. A new
// record writes only its name, so the other values saved earlier under its keys stay in force.
Info* Info::CreateVehicleInfoInstance(std::string_view aName, int aPersistantDataIndex)
{
    if (aName.empty())
        return nullptr;
    if (Info* found = Records().Find(aName))
        return found;
    auto record = std::make_unique<Info>();
    const std::string suffix = DataText::FormatInt(aPersistantDataIndex);
    // This must come before SetName, which writes to the store at once: with the bare key, all
    // cars would write their names to one shared entry.
    for (std::string& key : record->mKeys)
        key += suffix;
    record->SetName(aName);
    // The registry takes ownership, so callers get a plain pointer that they must not delete.
    return Records().Add(aName, std::move(record));
}

Info* Info::GetVehicleInfoByName(std::string_view aName)
{
    if (Info* found = Records().Find(aName))
        return found;
    Log::Warning("name: " + Log::Escape(aName) + " is not found, VehicleInfo.GetVehicleInfoByName ");
    return nullptr;
}

std::vector<Info*> Info::GetVehicleInfoList()
{
    return Records().InOrder();
}

// Counts either from the live store or from the parsed dictionary, which allows a look at a save
// before it is restored.
int Info::GetOwnedVehicleCount(bool aFromSerializedData)
{
    int count = 0;
    for (const Info* record : Records().InOrder())
    {
        if (!aFromSerializedData)
        {
            count += record->Owned() ? 1 : 0;
            continue;
        }
        const Dictionary::Value* value = Dictionary::GetValue(record->StoredKey(EKey::eOwned));
        const bool* owned = value != nullptr ? std::get_if<bool>(value) : nullptr;
        // A missing entry or one of another type is logged and counts as not owned, and the loop
        // goes on: entries of true, false and missing give 1.
        if (owned == nullptr)
        {
            Log::Warning("ZXC exception Deserialize GetOwnedVehicleCount : no boolean entry " +
                         record->StoredKey(EKey::eOwned));
            Log::Warning(record->Name());
            continue;
        }
        count += *owned ? 1 : 0;
    }
    return count;
}

// Only the first record created ends up owned, which is smart_fortwo when the cars are created in
// catalogue order. Name, price, upgrade cost and thumb positions are left as they are.
void Info::Reset()
{
    bool first = true;
    for (Info* record : Records().InOrder())
    {
        record->SetOwned(first);
        record->SetEngineUpgrade(0);
        record->SetBrakeUpgrade(0);
        record->SetHandlingUpgrade(0.0f);
        record->SetGearRatios(DEFAULT_GEAR_RATIOS);
        record->SetRideHeight(0);
        record->SetFrontCamber(DEFAULT_FRONT_CAMBER);
        record->SetRearCamber(DEFAULT_REAR_CAMBER);
        record->SetPlate(DEFAULT_PLATE);
        first = false;
    }
}

// Values pass through the getters, so a stored number outside its range is exported as its
// default. Price and upgrade cost are not exported. The name entry also marks the car as present,
// which both restore functions test first.
void Info::Serialize()
{
    for (const Info* record : Records().InOrder())
    {
        Dictionary::Serialize(record->StoredKey(EKey::eName), record->Name());
        Dictionary::Serialize(record->StoredKey(EKey::eOwned), record->Owned());
        // The explicit std::int32_t selects the whole-number type that the restore asks for, since
        // HoldsType accepts no other.
        Dictionary::Serialize(record->StoredKey(EKey::eEngineUpgrade), std::int32_t{record->EngineUpgrade()});
        Dictionary::Serialize(record->StoredKey(EKey::eBrakeUpgrade), std::int32_t{record->BrakeUpgrade()});
        Dictionary::Serialize(record->StoredKey(EKey::eHandlingUpgrade), record->HandlingUpgrade());
        Dictionary::Serialize(record->StoredKey(EKey::eGearRatios), std::int32_t{record->GearRatios()});
        Dictionary::Serialize(record->StoredKey(EKey::eRideHeight), std::int32_t{record->RideHeight()});
        Dictionary::Serialize(record->StoredKey(EKey::eFrontCamber), record->FrontCamber());
        Dictionary::Serialize(record->StoredKey(EKey::eRearCamber), record->RearCamber());
        Dictionary::Serialize(record->StoredKey(EKey::ePlate), record->Plate());
        const Vector2 body = record->BodyColorThumbPos();
        Dictionary::Serialize(XKey(record->StoredKey(EKey::eBodyColorThumbPos)), body.x);
        Dictionary::Serialize(YKey(record->StoredKey(EKey::eBodyColorThumbPos)), body.y);
        const Vector2 rim = record->RimColorThumbPos();
        Dictionary::Serialize(XKey(record->StoredKey(EKey::eRimColorThumbPos)), rim.x);
        Dictionary::Serialize(YKey(record->StoredKey(EKey::eRimColorThumbPos)), rim.y);
    }
}

// A car without a name entry is skipped and keeps its stored values. The result of DeserializeOne
// is dropped here.
void Info::Deserialize()
{
    for (Info* record : Records().InOrder())
    {
        if (Dictionary::ContainsValue(record->StoredKey(EKey::eName)))
            record->DeserializeOne();
    }
}

// Checks without writing anything. Cars that the dictionary does not name cannot fail the check,
// so a dictionary that names none of them passes.
bool Info::CanDeserialize()
{
    for (const Info* record : Records().InOrder())
    {
        if (Dictionary::ContainsValue(record->StoredKey(EKey::eName)) && !record->CanDeserializeOne())
            return false;
    }
    return true;
}

bool Info::CanDeserializeOne() const
{
    // Must list the same keys and types that DeserializeOne reads, apart from the optional plate.
    // If a value is added there but not here, a save could pass the check and then stop halfway
    // through the restore.
    const std::array<std::pair<std::string, EEntry>, 13> entries = {{
        {StoredKey(EKey::eName), EEntry::eText},
        {StoredKey(EKey::eOwned), EEntry::eBool},
        {StoredKey(EKey::eEngineUpgrade), EEntry::eInt},
        {StoredKey(EKey::eBrakeUpgrade), EEntry::eInt},
        {StoredKey(EKey::eHandlingUpgrade), EEntry::eFloat},
        {StoredKey(EKey::eGearRatios), EEntry::eInt},
        {StoredKey(EKey::eRideHeight), EEntry::eInt},
        {StoredKey(EKey::eFrontCamber), EEntry::eFloat},
        {StoredKey(EKey::eRearCamber), EEntry::eFloat},
        {XKey(StoredKey(EKey::eBodyColorThumbPos)), EEntry::eFloat},
        {YKey(StoredKey(EKey::eBodyColorThumbPos)), EEntry::eFloat},
        {XKey(StoredKey(EKey::eRimColorThumbPos)), EEntry::eFloat},
        {YKey(StoredKey(EKey::eRimColorThumbPos)), EEntry::eFloat},
    }};
    for (const auto& [key, type] : entries)
    {
        if (!HoldsType(Dictionary::GetValue(key), type))
            return false;
    }
    // The plate may be missing; when present it must be a text.
    if (Dictionary::ContainsValue(StoredKey(EKey::ePlate)))
        return HoldsType(Dictionary::GetValue(StoredKey(EKey::ePlate)), EEntry::eText);
    return true;
}

// Each value is stored as soon as it is read, and the first failure returns at once, so the values
// before it stay changed and those after it keep their old state. Only types are checked here; a
// gear ratio of 12 is stored as it is and reads back as 5.
bool Info::DeserializeOne()
{
    constexpr std::string_view OWNER = "Vehicle info";
    // T selects the expected type through the output variable. On failure the output keeps its
    // previous content, so callers must test the result before using it.
    const auto read = [&]<class T>(const std::string& aKey, T& aOut)
    {
        std::optional<T> value = Dictionary::ReadEntry<T>(aKey, OWNER);
        if (value)
            aOut = *value;
        return value.has_value();
    };
    std::string text;
    bool flag = false;
    std::int32_t whole = 0;
    float real = 0.0f;
    if (!read(StoredKey(EKey::eName), text))
        return false;
    // An empty text is ignored by SetName. The registry is not touched, so the car is still found
    // under the name it was created with.
    SetName(text);
    if (!read(StoredKey(EKey::eOwned), flag))
        return false;
    SetOwned(flag);
    for (const EKey key : {EKey::eEngineUpgrade, EKey::eBrakeUpgrade, EKey::eHandlingUpgrade,
                           EKey::eGearRatios, EKey::eRideHeight, EKey::eFrontCamber, EKey::eRearCamber})
    {
        // Decides which of the two scratch variables is filled, so it must agree with the setter
        // chosen in the switch below and with the types in CanDeserializeOne.
        const bool isFloat =
            key == EKey::eHandlingUpgrade || key == EKey::eFrontCamber || key == EKey::eRearCamber;
        if (isFloat ? !read(StoredKey(key), real) : !read(StoredKey(key), whole))
            return false;
        switch (key)
        {
        case EKey::eEngineUpgrade:
            SetEngineUpgrade(whole);
            break;
        case EKey::eBrakeUpgrade:
            SetBrakeUpgrade(whole);
            break;
        case EKey::eHandlingUpgrade:
            SetHandlingUpgrade(real);
            break;
        case EKey::eGearRatios:
            SetGearRatios(whole);
            break;
        case EKey::eRideHeight:
            SetRideHeight(whole);
            break;
        case EKey::eFrontCamber:
            SetFrontCamber(real);
            break;
        // Stands for eRearCamber, the one key of the loop without its own case. A key added to the
        // loop without a case would end up here and overwrite the rear camber.
        default:
            SetRearCamber(real);
            break;
        }
    }
    // A missing plate leaves the stored one.
    if (Dictionary::ContainsValue(StoredKey(EKey::ePlate)))
    {
        if (!read(StoredKey(EKey::ePlate), text))
            return false;
        SetPlate(text);
    }
    for (const EKey thumb : {EKey::eBodyColorThumbPos, EKey::eRimColorThumbPos})
    {
        Vector2 position;
        // Both axes are read before the setter runs, so a missing y does not leave a new x beside
        // an old y.
        if (!read(XKey(StoredKey(thumb)), position.x) || !read(YKey(StoredKey(thumb)), position.y))
            return false;
        if (thumb == EKey::eBodyColorThumbPos)
            SetBodyColorThumbPos(position);
        else
            SetRimColorThumbPos(position);
    }
    return true;
}

std::string Info::Name() const
{
    return PlayerPrefsCryp::GetString(StoredKey(EKey::eName), "", mPassword);
}

void Info::SetName(std::string_view aValue)
{
    // An empty name is ignored, so this setter cannot blank a stored one.
    if (aValue.empty())
        return;
    PlayerPrefsCryp::SetString(StoredKey(EKey::eName), aValue, mPassword);
}

// Gives the stored number without a range check; the public getters add that through StoredRange.
int Info::ReadInt(EKey aKey, int aDefault) const
{
    return PlayerPrefsCryp::GetInt(StoredKey(aKey), aDefault, mPassword);
}

float Info::ReadFloat(EKey aKey, float aDefault) const
{
    return PlayerPrefsCryp::GetFloat(StoredKey(aKey), aDefault, mPassword);
}

// A negative price is the mark of a car not sold for cash.
int Info::Price() const
{
    // The lower bound of -1 lets the catalogue's mark through, as for FordMustangBoss, while -5
    // would read as 0.
    return StoredRange::Whole(StoredKey(EKey::ePrice), ReadInt(EKey::ePrice, 0), 0, -1,
                              StoredRange::MAX_COUNT);
}
int Info::UpgradeCost() const
{
    return StoredRange::Count(StoredKey(EKey::eUpgradeCost), ReadInt(EKey::eUpgradeCost, 0), 0);
}
// The car's own ceiling is applied where the car is known (its setup's Load).
int Info::EngineUpgrade() const
{
    return StoredRange::Count(StoredKey(EKey::eEngineUpgrade), ReadInt(EKey::eEngineUpgrade, 0), 0);
}
int Info::BrakeUpgrade() const
{
    return StoredRange::Count(StoredKey(EKey::eBrakeUpgrade), ReadInt(EKey::eBrakeUpgrade, 0), 0);
}
float Info::HandlingUpgrade() const
{
    return StoredRange::Real(StoredKey(EKey::eHandlingUpgrade), ReadFloat(EKey::eHandlingUpgrade, 0.0f), 0.0f,
                             0.0f, MAX_HANDLING_UPGRADE);
}
int Info::GearRatios() const
{
    // A value out of range falls back to the default and is not clamped: 12 reads as 5, not as 10.
    return StoredRange::Whole(StoredKey(EKey::eGearRatios), ReadInt(EKey::eGearRatios, DEFAULT_GEAR_RATIOS),
                              DEFAULT_GEAR_RATIOS, 0, MAX_GEAR_RATIOS);
}
int Info::RideHeight() const
{
    // The range is not symmetric: -30 is kept, while 30 reads as 0.
    return StoredRange::Whole(StoredKey(EKey::eRideHeight), ReadInt(EKey::eRideHeight, 0), 0, MIN_RIDE_HEIGHT,
                              MAX_RIDE_HEIGHT);
}
float Info::FrontCamber() const
{
    return StoredRange::Real(StoredKey(EKey::eFrontCamber),
                             ReadFloat(EKey::eFrontCamber, DEFAULT_FRONT_CAMBER), DEFAULT_FRONT_CAMBER, 0.0f,
                             MAX_CAMBER);
}
float Info::RearCamber() const
{
    // Front and rear differ only in the default: a stored 12 reads as 2.5 here and as 0.5 at the
    // front.
    return StoredRange::Real(StoredKey(EKey::eRearCamber), ReadFloat(EKey::eRearCamber, DEFAULT_REAR_CAMBER),
                             DEFAULT_REAR_CAMBER, 0.0f, MAX_CAMBER);
}

// clang-format off
void Info::SetPrice(int aValue) { PlayerPrefsCryp::SetInt(StoredKey(EKey::ePrice), aValue, mPassword); }
// Stored as a whole number, where only 1 means owned, so a missing entry reads as not owned. The
// dictionary holds the same value as a bool.
bool Info::Owned() const { return PlayerPrefsCryp::GetInt(StoredKey(EKey::eOwned), 0, mPassword) == 1; }
void Info::SetOwned(bool aValue) { PlayerPrefsCryp::SetInt(StoredKey(EKey::eOwned), aValue ? 1 : 0, mPassword); }
void Info::SetUpgradeCost(int aValue) { PlayerPrefsCryp::SetInt(StoredKey(EKey::eUpgradeCost), aValue, mPassword); }
// Like the other numeric setters, this stores the value unchecked; the matching getter applies the
// range on the next read.
void Info::SetEngineUpgrade(int aValue) { PlayerPrefsCryp::SetInt(StoredKey(EKey::eEngineUpgrade), aValue, mPassword); }
void Info::SetBrakeUpgrade(int aValue) { PlayerPrefsCryp::SetInt(StoredKey(EKey::eBrakeUpgrade), aValue, mPassword); }
void Info::SetHandlingUpgrade(float aValue) { PlayerPrefsCryp::SetFloat(StoredKey(EKey::eHandlingUpgrade), aValue, mPassword); }
void Info::SetGearRatios(int aValue) { PlayerPrefsCryp::SetInt(StoredKey(EKey::eGearRatios), aValue, mPassword); }
void Info::SetRideHeight(int aValue) { PlayerPrefsCryp::SetInt(StoredKey(EKey::eRideHeight), aValue, mPassword); }
void Info::SetFrontCamber(float aValue) { PlayerPrefsCryp::SetFloat(StoredKey(EKey::eFrontCamber), aValue, mPassword); }
void Info::SetRearCamber(float aValue) { PlayerPrefsCryp::SetFloat(StoredKey(EKey::eRearCamber), aValue, mPassword); }
std::string Info::Plate() const { return PlayerPrefsCryp::GetString(StoredKey(EKey::ePlate), DEFAULT_PLATE, mPassword); }
// Unlike SetName, this passes an empty text on to the store.
void Info::SetPlate(std::string_view aValue) { PlayerPrefsCryp::SetString(StoredKey(EKey::ePlate), aValue, mPassword); }
// clang-format on

Vector2 Info::ReadThumb(EKey aKey) const
{
    const std::string& key = StoredKey(aKey);
    const auto read = [this](const std::string& aFull)
    {
        // Each axis is checked on its own: a stored pair of 1500 and 20 reads as -1000 and 20.
        // THUMB_NOT_SET equals the lower bound, so an axis at exactly -1000 cannot be told from
        // one that was never set.
        return StoredRange::Real(aFull, PlayerPrefsCryp::GetFloat(aFull, THUMB_NOT_SET, mPassword),
                                 THUMB_NOT_SET, -MAX_THUMB, MAX_THUMB);
    };
    return {read(XKey(key)), read(YKey(key))};
}

Vector2 Info::BodyColorThumbPos() const
{
    return ReadThumb(EKey::eBodyColorThumbPos);
}

void Info::SetBodyColorThumbPos(const Vector2& aValue)
{
    // The two axes are separate entries in the store, and the suffixes must match those that
    // ReadThumb uses.
    const std::string& key = StoredKey(EKey::eBodyColorThumbPos);
    PlayerPrefsCryp::SetFloat(XKey(key), aValue.x, mPassword);
    PlayerPrefsCryp::SetFloat(YKey(key), aValue.y, mPassword);
}

Vector2 Info::RimColorThumbPos() const
{
    return ReadThumb(EKey::eRimColorThumbPos);
}

void Info::SetRimColorThumbPos(const Vector2& aValue)
{
    const std::string& key = StoredKey(EKey::eRimColorThumbPos);
    PlayerPrefsCryp::SetFloat(XKey(key), aValue.x, mPassword);
    PlayerPrefsCryp::SetFloat(YKey(key), aValue.y, mPassword);
}

} // namespace vel
