/*
 * Holds the achievement table, judges values against its thresholds, and turns an unlock into
 * stored progress and a report to the game services. Unlock marks the achievement as pending
 * before offering it, and the mark goes only when the services say they took it. OfferPending
 * walks the table and repeats the offers still marked. Progress and marks are both keyed by the
 * tail of the ID, so changing an ID in the table cuts a player off from what was stored under the
 * old one.
 */
#include "game/services/ZQVAchievement.h"

#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/services/GameServiceInterface.h"

namespace vel
{

namespace
{
// Characters cut from the front of an ID to get its progress key: the row numbered 07 gives
// "vach07".
constexpr std::size_t ID_PREFIX = 12;

// For "vach07" the mark is stored as "ACHP_vach07". Setting, clearing and reading it all go
// through this function, so they reach the same entry.
std::string PendingKey(std::string_view aPlayerDataKey)
{
    return "ACHP_" + std::string(aPlayerDataKey);
}
} // namespace

// The rows stand in enum order, and the thresholds rise within each type. Their unit depends on
// the type: km/h for eSPEED, metres for eMETERS, a combo count for eOVERTAKE.
const std::array<ZQVAchievement::TableRow, ZQVAchievement::COUNT> ZQVAchievement::TABLE = {{
    {"CgkI7vlctrEQvach00", EACHIEVEMENTINDEX::ePEICE_OF_CAKE, EACHIEVEMENTTYPE::eSPEED, 200, "PIECE OF CAKE"},
    {"CgkI7vlctrEQvach01", EACHIEVEMENTINDEX::eFAST_ENOUGH, EACHIEVEMENTTYPE::eSPEED, 250, "FAST ENOUGH"},
    {"CgkI7vlctrEQvach02", EACHIEVEMENTINDEX::eSPEEDY, EACHIEVEMENTTYPE::eSPEED, 275, "SPEEDY"},
    {"CgkI7vlctrEQvach03", EACHIEVEMENTINDEX::ePROFESSOR_OF_SPEED, EACHIEVEMENTTYPE::eSPEED, 300,
     "PROFESSOR OF SPEED"},
    {"CgkI7vlctrEQvach04", EACHIEVEMENTINDEX::eBENCHMARKER, EACHIEVEMENTTYPE::eSPEED, 325, "BENCHMARKER"},
    {"CgkI7vlctrEQvach05", EACHIEVEMENTINDEX::eTRAFFIC_MONSTER, EACHIEVEMENTTYPE::eSPEED, 350,
     "TRAFFIC MONSTER"},
    {"CgkI7vlctrEQvach06", EACHIEVEMENTINDEX::eWHAT_ARE_YOU_TRYING_TO_PROVE, EACHIEVEMENTTYPE::eSPEED, 375,
     "WHAT ARE YOU TRYING TO PROVE"},
    {"CgkI7vlctrEQvach07", EACHIEVEMENTINDEX::eWELL_THAT_WAS_EASY, EACHIEVEMENTTYPE::eMETERS, 10000,
     "WELL, THAT WAS EASY"},
    {"CgkI7vlctrEQvach08", EACHIEVEMENTINDEX::eFAST_LEARNER, EACHIEVEMENTTYPE::eMETERS, 25000,
     "FAST LEARNER"},
    {"CgkI7vlctrEQvach09", EACHIEVEMENTINDEX::eQUALIFIER, EACHIEVEMENTTYPE::eMETERS, 50000, "QUALIFIER"},
    {"CgkI7vlctrEQvach10", EACHIEVEMENTINDEX::eELITE_MILLAGE, EACHIEVEMENTTYPE::eMETERS, 100000,
     "ELITE MILEAGE"},
    {"CgkI7vlctrEQvach11", EACHIEVEMENTINDEX::eIMPOSSIBLE_VETERAN, EACHIEVEMENTTYPE::eMETERS, 150000,
     "IMPOSSIBLE VETERAN"},
    {"CgkI7vlctrEQvach12", EACHIEVEMENTINDEX::eRED_OF_EXTRAVAGANZA, EACHIEVEMENTTYPE::eMETERS, 200000,
     "RED OF EXTRAVAGANZA"},
    {"CgkI7vlctrEQvach13", EACHIEVEMENTINDEX::eWARM_CHOCOLATE, EACHIEVEMENTTYPE::eOVERTAKE, 25,
     "WARM CHOCOLATE"},
    {"CgkI7vlctrEQvach14", EACHIEVEMENTINDEX::eNEED_SOME_LUBRICATION, EACHIEVEMENTTYPE::eOVERTAKE, 50,
     "NEED SOME LUBRICATION"},
    {"CgkI7vlctrEQvach15", EACHIEVEMENTINDEX::eCANNOT_DRIVE_WITHOUT_LICKING, EACHIEVEMENTTYPE::eOVERTAKE, 75,
     "CANNOT DRIVE WITHOUT LICKING"},
    {"CgkI7vlctrEQvach16", EACHIEVEMENTINDEX::eECSTASY_OF_ADRENALINE, EACHIEVEMENTTYPE::eOVERTAKE, 100,
     "ECSTASY OF ADRENALINE"},
}};

// An ID of 12 characters or fewer has no tail to cut and serves whole as its own key.
ZQVAchievement::ZQVAchievement(std::string_view aID, EACHIEVEMENTINDEX aAchievementIndex,
                               EACHIEVEMENTTYPE aAchievementType, float aAchieveThreshold)
    : AchievementType(aAchievementType), AchievementIndex(aAchievementIndex), ID(aID),
      AchieveThreshold(aAchieveThreshold),
      mPlayerDataKey(aID.size() > ID_PREFIX ? aID.substr(ID_PREFIX) : aID)
{
}

// Has to run before Unlock: until then mPercentage is 0, so an achievement unlocked in an earlier
// run looks locked and would be reported again.
void ZQVAchievement::Init()
{
    mPercentage = PlayerData::Instance().GetAchievementPercentage(mPlayerDataKey);
}

// Any percentage other than 0 ends the locked state: after Unlock(40) a later Unlock(100) returns
// false. Passing 0 to a locked achievement stores 0 and returns true without a report.
bool ZQVAchievement::Unlock(float aPercentage)
{
    if (mPercentage != 0.0f)
        return false;
    if (aPercentage > 0.0f)
    {
        // Pending until the services take it: a refusal is offered again later.
        PlayerPrefsCryp::SetInt(PendingKey(mPlayerDataKey), 1, PlayerData::Password());
        // The mark is already written when the offer goes out, so an answer arriving within the
        // call clears it. In the other order a taken unlock would stay marked.
        Offer(ID, mPlayerDataKey);
    }
    PlayerData::Instance().SetAchievementPercentage(mPlayerDataKey, aPercentage);
    mPercentage = aPercentage;
    return true;
}

// The comparison is strict: exactly 200 km/h does not meet a threshold of 200. It looks only at
// the values passed in, not at whether the achievement is already unlocked.
bool ZQVAchievement::CheckAchievement(int aOvertake, float aInstantSpeed, int aMeters,
                                      int /*aCheckPointsWithoutCollision*/) const
{
    switch (AchievementType)
    {
    case EACHIEVEMENTTYPE::eSPEED:
        return aInstantSpeed > AchieveThreshold;
    case EACHIEVEMENTTYPE::eOVERTAKE:
        return static_cast<float>(aOvertake) > AchieveThreshold;
    case EACHIEVEMENTTYPE::eMETERS:
        return static_cast<float>(aMeters) > AchieveThreshold;
    case EACHIEVEMENTTYPE::eSPECIAL:
        break;
    }
    return false;
}

void ZQVAchievement::Offer(const std::string& aID, const std::string& aPlayerDataKey)
{
    GameServiceInterface::Instance().UnlockAchievement(
        aID,
        [aPlayerDataKey](bool aTaken)
        {
            if (aTaken)
                PlayerPrefsCryp::SetInt(PendingKey(aPlayerDataKey), 0, PlayerData::Password());
        });
}

bool ZQVAchievement::IsPending(std::string_view aPlayerDataKey)
{
    return PlayerPrefsCryp::GetInt(PendingKey(aPlayerDataKey), 0, PlayerData::Password()) == 1;
}

// Works from the table and the stored marks alone, so it needs no ZQVAchievement objects. substr
// throws if an ID is shorter than ID_PREFIX, so table IDs must be at least that long.
void ZQVAchievement::OfferPending()
{
    for (const TableRow& row : TABLE)
    {
        const std::string key(row.ID.substr(ID_PREFIX));
        if (IsPending(key))
            Offer(std::string(row.ID), key);
    }
}

std::string ZQVAchievement::DescribeRow(const TableRow& aRow)
{
    const std::string threshold = std::to_string(static_cast<long long>(aRow.Threshold));
    switch (aRow.Type)
    {
    case EACHIEVEMENTTYPE::eSPEED:
        return "DRIVE FASTER THAN " + threshold + " KM/H";
    case EACHIEVEMENTTYPE::eMETERS:
        // Metres become whole kilometres with the fraction cut: 25000 reads 25, and 12500 would
        // read 12.
        return "DRIVE MORE THAN " + std::to_string(static_cast<long long>(aRow.Threshold / 1000)) +
               " KM IN ONE RACE";
    case EACHIEVEMENTTYPE::eOVERTAKE:
        return "AN OVERTAKE COMBO ABOVE " + threshold;
    case EACHIEVEMENTTYPE::eSPECIAL:
        break;
    }
    return {};
}

} // namespace vel
