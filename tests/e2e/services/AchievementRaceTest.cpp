/*
 * Runs real races and checks that the achievement manager works beside a timed race but not beside
 * a free ride. The throttle goes through the interface's forwarder, and the outcome is read from
 * the player's stored percentage and from the achievements' own conditions.
 */
#include "../race/TrackSceneFixture.h"

#include "game/data/PlayerData.h"
#include "game/data/VehicleCatalogue.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/race/UIEventForwarder.h"
#include "game/services/ZQVAchievementManager.h"

#include <gtest/gtest.h>

namespace vel::test
{
namespace
{

// A real race, headless, with scripted throttle: the achievement checks run beside it.
class AchievementRace : public TrackSceneFixture
{
protected:
    UIEventForwarder& Forwarder() { return *Object::FindObjectOfType<UIEventForwarder>(); }
};

TEST_F(AchievementRace, FastCarUnlocksTheFirstSpeedAchievementDuringATimedRace)
{
    // The last car of the catalogue, chosen before the load on an empty road so that nothing slows
    // it.
    GameScenario::Instance().SetVehicle(std::string(VEHICLE_CATALOGUE.back().Key));
    GameScenario::Instance().SetTrafficDensity(0.0f);
    Load(EModeType::eTIME, "Highway");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    ZQVAchievementManager* manager = Object::FindObjectOfType<ZQVAchievementManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsRunning());
    Forwarder().OnThrottlePressed();
    // Allows up to 3600 frames, one minute, to get past 202.
    ASSERT_TRUE(
        StepUntil([] { return GameManager::Instance().VehicleControl()->GetSpeed() > 202.0f; }, 60 * 60));
    Step(30, FRAME); // past the next check
    EXPECT_EQ(PlayerData::Instance().GetAchievementPercentage("vach00"), 100.0f);
    // Asks the conditions directly, apart from the stored percentage; the two must answer
    // differently at the same moment.
    EXPECT_FALSE(manager->Achievements().at(EACHIEVEMENTINDEX::ePEICE_OF_CAKE).CheckForUnlock());
    EXPECT_TRUE(manager->Achievements().at(EACHIEVEMENTINDEX::eWELL_THAT_WAS_EASY).CheckForUnlock());
}

TEST_F(AchievementRace, FreeRideRunsNoChecks)
{
    Load(EModeType::eFREE, "Highway");
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    const ZQVAchievementManager* manager = Object::FindObjectOfType<ZQVAchievementManager>();
    // Either no manager or an idle one passes; the null test comes first to guard the call.
    EXPECT_TRUE(manager == nullptr || !manager->IsRunning());
}

} // namespace
} // namespace vel::test
