#pragma once

#include "engine/core/Routine.h"
#include "game/interfaces/InterfaceRef.h"
#include "game/services/ZQVAchievement.h"
#include "game/shell/singletons/ZQVSingleManager.h"

#include <map>

namespace vel
{

class IGameManagerInterface;
class IVehicleControlInterface;

// Watches the race for the 17 achievements: every 0.27 s of game time it reads the car's
// speed, the distance and the overtake combo once and unlocks at most one achievement, the
// first unlockable one in table order. A race-scene object.
class ZQVAchievementManager : public ZQVSingleManager<ZQVAchievementManager>
{
public:
    // Starts the checks of this race (the race controller calls it, never in free ride).
    void Run(IGameManagerInterface& aGMI, IVehicleControlInterface& aVCI);
    void Init();
    // One check (the routine's step; tests call it).
    void Check();

    void Start() override;

    bool Initiated() const { return mInitiated; }
    bool IsRunning() const { return mRunning; }
    const std::map<EACHIEVEMENTINDEX, ZQVAchievement>& Achievements() const { return mAchievementsInRace; }

    static constexpr float TICK_TIME = 0.27f;

private:
    Routine Checks();

    std::map<EACHIEVEMENTINDEX, ZQVAchievement> mAchievementsInRace;
    float mTickTime = TICK_TIME;
    bool mInitiated = false;
    bool mRunning = false;
    InterfaceRef<IGameManagerInterface> mGameManager;
    InterfaceRef<IVehicleControlInterface> mVehicle;
};

} // namespace vel
