#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vel
{

// The measure an achievement watches.
enum class EACHIEVEMENTTYPE
{
    eSPEED = 0,
    eOVERTAKE = 1,
    eMETERS = 2,
    eSPECIAL = 3
};

enum class EACHIEVEMENTINDEX
{
    ePEICE_OF_CAKE = 0,
    eFAST_ENOUGH,
    eSPEEDY,
    ePROFESSOR_OF_SPEED,
    eBENCHMARKER,
    eTRAFFIC_MONSTER,
    eWHAT_ARE_YOU_TRYING_TO_PROVE,
    eWELL_THAT_WAS_EASY,
    eFAST_LEARNER,
    eQUALIFIER,
    eELITE_MILLAGE,
    eIMPOSSIBLE_VETERAN,
    eRED_OF_EXTRAVAGANZA,
    eWARM_CHOCOLATE,
    eNEED_SOME_LUBRICATION,
    eCANNOT_DRIVE_WITHOUT_LICKING,
    eECSTASY_OF_ADRENALINE
};

// One achievement with its progress in the player data: 0 locked, 100 unlocked. An unlock the
// game services refuse (nobody signed in) stays pending and is offered again at the next
// sign-in and the next race.
class ZQVAchievement
{
public:
    struct TableRow
    {
        std::string_view ID;
        EACHIEVEMENTINDEX Index;
        EACHIEVEMENTTYPE Type;
        float Threshold;
        std::string_view Title;
    };
    static constexpr std::size_t COUNT = 17;
    // The table in check order; IDs are 18 characters, their last 6 the progress keys.
    static const std::array<TableRow, COUNT> TABLE;

    ZQVAchievement(std::string_view aID, EACHIEVEMENTINDEX aAchievementIndex,
                   EACHIEVEMENTTYPE aAchievementType, float aAchieveThreshold);

    void Init();
    // false when already unlocked; otherwise stores aPercentage and, above 0, reports the unlock.
    bool Unlock(float aPercentage);
    bool CheckForUnlock() const { return mPercentage == 0.0f; }
    bool CheckAchievement(int aOvertake, float aInstantSpeed, int aMeters,
                          int aCheckPointsWithoutCollision) const;

    EACHIEVEMENTTYPE AchievementType;
    EACHIEVEMENTINDEX AchievementIndex;
    std::string ID;
    float AchieveThreshold;
    float Percentage() const { return mPercentage; }
    const std::string& PlayerDataKey() const { return mPlayerDataKey; }

    // Offers every pending unlock to the game services again.
    static void OfferPending();
    static bool IsPending(std::string_view aPlayerDataKey);
    static std::string DescribeRow(const TableRow& aRow);

private:
    static void Offer(const std::string& aID, const std::string& aPlayerDataKey);

    std::string mPlayerDataKey;
    float mPercentage = 0.0f;
};

} // namespace vel
