/*
 * Polls a race at a fixed interval and unlocks achievements as their thresholds are passed. Run
 * takes the race and the car, fills the map through Init and starts the Checks routine, which
 * calls Check on each tick. Init may be reached first from Start, Run or Check, and fills the map
 * only while it is empty. Each entry carries its own progress, so unlocked ones are skipped on
 * later ticks.
 */
#include "game/services/ZQVAchievementManager.h"

#include "game/data/Config.h"
#include "game/interfaces/IGameManagerInterface.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/services/ServiceScreens.h"

namespace vel
{

void ZQVAchievementManager::Start()
{
    Init();
}

void ZQVAchievementManager::Run(IGameManagerInterface& aGMI, IVehicleControlInterface& aVCI)
{
    if (!Config::Game::AchievementEnabled)
        return;
    mGameManager.Set(&aGMI);
    mVehicle.Set(&aVCI);
    Init();
    // Unlocks the services refused in an earlier race get another chance.
    ZQVAchievement::OfferPending();
    // A second Run swaps in the new race and car but keeps the one routine; another would double
    // the checks.
    if (mRunning)
        return;
    mRunning = true;
    StartCoroutine(Checks());
}

void ZQVAchievementManager::Init()
{
    if (!Config::Game::AchievementEnabled)
        return;
    if (mAchievementsInRace.empty())
    {
        for (const ZQVAchievement::TableRow& row : ZQVAchievement::TABLE)
        {
            auto [entry, added] =
                mAchievementsInRace.try_emplace(row.Index, row.ID, row.Index, row.Type, row.Threshold);
            if (added)
                entry->second.Init();
        }
    }
    // The toast of an unlock is built now, with its font page, not on the frame it shows.
    ServiceScreens::PrepareToast();
    mInitiated = true;
}

Routine ZQVAchievementManager::Checks()
{
    for (;;)
    {
        Check();
        co_await WaitForSeconds{mTickTime};
    }
}

void ZQVAchievementManager::Check()
{
    // With achievements disabled Init returns before setting mInitiated, so Check never gets past
    // this point.
    if (!mInitiated)
    {
        Init();
        return;
    }
    const IGameManagerInterface* race = mGameManager.Get();
    const IVehicleControlInterface* car = mVehicle.Get();
    // Without a car, speed and distance both read 10, below their lowest thresholds of 200 and
    // 10000, so neither can unlock anything.
    const int combo = race ? race->OvertakeCombo() : 0;
    const float speed = car ? car->GetSpeed() : 10.0f;
    const int meters = car ? car->GetDistanceMeters() : 10;
    for (auto& [index, achievement] : mAchievementsInRace)
    {
        if (!achievement.CheckForUnlock())
            continue;
        float value = 0.0f;
        switch (achievement.AchievementType)
        {
        case EACHIEVEMENTTYPE::eSPEED:
            value = speed;
            break;
        case EACHIEVEMENTTYPE::eOVERTAKE:
            value = static_cast<float>(combo);
            break;
        case EACHIEVEMENTTYPE::eMETERS:
            value = static_cast<float>(meters);
            break;
        case EACHIEVEMENTTYPE::eSPECIAL:
            return;
        }
        if (value > achievement.AchieveThreshold)
        {
            achievement.Unlock(100.0f);
            // With nothing unlocked yet and a steady 310 km/h, four successive checks unlock the
            // thresholds 200, 250, 275 and 300 in turn.
            return;
        }
    }
}

} // namespace vel
