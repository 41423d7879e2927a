#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/data/PlayerData.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// The stored record of one catalogue car, under keys made of a base key and the car's
// storage index. Registered by car key in creation order (the garage order).
class PlayerData::VehicleInfo
{
public:
    // The record's stored values, in declaration order.
    enum class EKey
    {
        eName,
        ePrice,
        eOwned,
        eUpgradeCost,
        eEngineUpgrade,
        eBrakeUpgrade,
        eHandlingUpgrade,
        eGearRatios,
        eRideHeight,
        eFrontCamber,
        eRearCamber,
        ePlate,
        eBodyColorThumbPos,
        eRimColorThumbPos,
        eCount
    };

    static constexpr float THUMB_NOT_SET = -1000.0f;
    // What the garage's tuning buttons can reach; a stored value outside reads as the default.
    static constexpr int MAX_GEAR_RATIOS = 10;
    static constexpr int MIN_RIDE_HEIGHT = -35;
    static constexpr int MAX_RIDE_HEIGHT = 20;
    static constexpr float MAX_CAMBER = 10.0f;
    // The paint picker's thumb stays within this far of its centre.
    static constexpr float MAX_THUMB = 1000.0f;
    // A bought handling gain above this is no car's.
    static constexpr float MAX_HANDLING_UPGRADE = 1000.0f;

    VehicleInfo();

    // The registered record of aName, or a new one keyed with aPersistantDataIndex; nullptr
    // for an empty name.
    static VehicleInfo* CreateVehicleInfoInstance(std::string_view aName, int aPersistantDataIndex);
    // nullptr (logged) when aName is not registered.
    static VehicleInfo* GetVehicleInfoByName(std::string_view aName);
    static int GetOwnedVehicleCount(bool aFromSerializedData);
    // The records in garage order.
    static std::vector<VehicleInfo*> GetVehicleInfoList();
    static void Reset();
    static void Serialize();
    static void Deserialize();
    // Whether the parsed blob holds, for every registered car it names, all the entries
    // Deserialize restores, with their types.
    static bool CanDeserialize();

    // The full stored key of one value (base key + storage index).
    const std::string& StoredKey(EKey aKey) const { return mKeys[static_cast<std::size_t>(aKey)]; }
    const std::string& DataName() const { return StoredKey(EKey::eName); }

    std::string Name() const;
    void SetName(std::string_view aValue);
    int Price() const;
    void SetPrice(int aValue);
    bool Owned() const;
    void SetOwned(bool aValue);
    int UpgradeCost() const;
    void SetUpgradeCost(int aValue);
    int EngineUpgrade() const;
    void SetEngineUpgrade(int aValue);
    int BrakeUpgrade() const;
    void SetBrakeUpgrade(int aValue);
    float HandlingUpgrade() const;
    void SetHandlingUpgrade(float aValue);
    int GearRatios() const;
    void SetGearRatios(int aValue);
    int RideHeight() const;
    void SetRideHeight(int aValue);
    float FrontCamber() const;
    void SetFrontCamber(float aValue);
    float RearCamber() const;
    void SetRearCamber(float aValue);
    std::string Plate() const;
    void SetPlate(std::string_view aValue);
    Vector2 BodyColorThumbPos() const;
    void SetBodyColorThumbPos(const Vector2& aValue);
    Vector2 RimColorThumbPos() const;
    void SetRimColorThumbPos(const Vector2& aValue);

    // In memory only, set by the garage.
    Color BodyColor;
    Color RimColor;

private:
    int ReadInt(EKey aKey, int aDefault) const;
    float ReadFloat(EKey aKey, float aDefault) const;
    Vector2 ReadThumb(EKey aKey) const;
    bool DeserializeOne();
    bool CanDeserializeOne() const;

    std::string mPassword;
    std::array<std::string, static_cast<std::size_t>(EKey::eCount)> mKeys;
};

} // namespace vel
