#pragma once

#include "game/data/PlayerData.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// One career mission: its definition in memory (set by the career catalogue at every start)
// and the player's progress in the scrambled store under its storage index. Registered by
// name and by career number in creation order.
class PlayerData::CarrierInfo
{
public:
    enum class ECarrierInfoType : std::int32_t
    {
        eCheckPoint = 0,
        eTime = 1,
        eOvertake = 2,
        ePointBased = 3
    };

    enum class EKey
    {
        eName,
        eDone,
        eDoneWithBonus,
        eCurrent,
        eScore,
        eCount
    };

    CarrierInfo();
    // Shares the stored progress of aOther and copies its definition; registers nothing.
    CarrierInfo(const CarrierInfo& aOther);
    CarrierInfo& operator=(const CarrierInfo&) = delete;

    // The record registered under aName, or a new one; nullptr for an empty name.
    static CarrierInfo* CreateCarrierInfoInstance(std::string_view aName, int aIndex,
                                                  int aPersistantDataIndex);
    // As above, then sets the definition (also on a record already registered).
    static CarrierInfo* CreateCarrierInfoInstance(ECarrierInfoType aType, int aTime, int aCount,
                                                  int aDistance, std::string_view aLevelType,
                                                  int aTimeOfDayType, int aWayType, std::string_view aName,
                                                  int aIndex, int aPersistantDataIndex);
    // nullptr (logged) when not registered.
    static CarrierInfo* GetCarrierInfoByName(std::string_view aName);
    static CarrierInfo* GetCarrierInfoByIndex(int aIndex);
    // As GetCarrierInfoByName, without the log line (for callers that handle a miss themselves).
    static CarrierInfo* FindCarrierInfo(std::string_view aName);
    // A new list, career number 1 first.
    static std::vector<CarrierInfo*> GetCarrierInfoList();
    static int InfoCount();
    static void Reset();
    static void Serialize();
    static void Deserialize();
    // Whether the parsed blob holds, for every registered mission it names, all five entries
    // with their types.
    static bool CanDeserialize();

    void SetPrices(int aPrice, int aBonus, int aBonusTime, bool aBonusIsOnlineCredit);
    CarrierInfo* Prev() const { return mPrev; }
    // Links both ways: aPrev's Next becomes this record.
    void SetPrev(CarrierInfo& aPrev);
    CarrierInfo GetClone() const { return CarrierInfo(*this); }

    const std::string& StoredKey(EKey aKey) const { return mKeys[static_cast<std::size_t>(aKey)]; }

    std::string Name() const;
    void SetName(std::string_view aValue);
    bool Done() const;
    void SetDone(bool aValue);
    bool DoneWithBonus() const;
    void SetDoneWithBonus(bool aValue);
    bool Current() const;
    void SetCurrent(bool aValue);
    int Score() const;
    void SetScore(int aValue);

    // The definition, plain in memory.
    CarrierInfo* Next = nullptr;
    int Index = 0;
    ECarrierInfoType Type = ECarrierInfoType::eCheckPoint;
    int Time = 0;
    int Count = 0;
    int Distance = 0;
    std::string LevelType;
    int TimeOfDayType = 0;
    int WayType = 0;
    int Price = 0;
    int Bonus = 0;
    int BonusTime = 0;
    int PerformanceRating = 0;
    bool BonusIsOnlineCredit = false;

private:
    void DeserializeOne();
    bool CanDeserializeOne() const;

    std::string mPassword;
    std::array<std::string, static_cast<std::size_t>(EKey::eCount)> mKeys;
    CarrierInfo* mPrev = nullptr;
};

} // namespace vel
