/*
 * Plays the garage in the menu scene by tapping buttons by name and stepping frames until the
 * expected menu state or object appears. Results are read from the shared player data and scenario
 * as well as from the scene, so both the purchase and what is shown are checked.
 */
#include "tests/e2e/menu/MenuSceneFixture.h"

#include "game/data/GameStats.h"
#include "game/data/VehicleInfo.h"
#include "game/frontend/garage/GarageManager.h"
#include "game/frontend/garage/UIGarage.h"

namespace vel::test
{
namespace
{

// The garage in the real menu scene: its buttons, the menu's not-enough-cash dialog, and
// what the garage leaves behind when the player goes back.
class GarageFlow : public MenuSceneFixture
{
protected:
    bool RegisterTracks() const override { return false; }
    static PlayerData& Data() { return PlayerData::Instance(); }
    // The key must name a known car, because the result is dereferenced directly.
    static PlayerData::VehicleInfo& Car(const char* aKey)
    {
        return *PlayerData::VehicleInfo::GetVehicleInfoByName(aKey);
    }

    // Moves one car on from the one first shown and waits until the purchase button is active, so
    // the caller can tap it at once.
    void OpenGarageOnTheCarForSale()
    {
        OpenMenu();
        ASSERT_TRUE(Tap("GarageButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eGarage));
        ASSERT_TRUE(Tap("GarageChangeNextButton"));
        ASSERT_TRUE(StepUntil(
            []
            {
                return GameObject::Find("PurchaseVehicleButton") != nullptr &&
                       GameObject::Find("PurchaseVehicleButton")->ActiveInHierarchy();
            }));
    }
};

// The price is 5000 and equal cash is refused: 5000 leads to the dialog with nothing spent, while
// 5001 buys the car and leaves 1.
TEST_F(GarageFlow, ACarIsBoughtOnlyWithMoreCashThanItsPrice)
{
    Data().SetCash(5000);
    OpenGarageOnTheCarForSale();
    ASSERT_TRUE(Tap("PurchaseVehicleButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eNotEnoughCash));
    EXPECT_FALSE(Car("FordFiesta").Owned());
    EXPECT_EQ(Data().Cash(), 5000);
    ASSERT_TRUE(Tap("NotEnoughCash Ok"));
    ASSERT_TRUE(StepUntil(EMenuState::eGarage));

    Data().SetCash(5001);
    ASSERT_TRUE(Tap("PurchaseVehicleButton"));
    EXPECT_TRUE(Car("FordFiesta").Owned());
    EXPECT_EQ(Data().Cash(), 1);
    EXPECT_EQ(Data().GameStat().MoneySpend(), 5000);
    // The tuning panel takes the unlock panel's place.
    EXPECT_TRUE(StepUntil(
        []
        {
            const UIGarage* garage = Object::FindObjectOfType<UIGarage>();
            return GameObject::Find("PurchaseVehicleButton") == nullptr && garage != nullptr &&
                   garage->EngineUpgradeButton.Get()->GetGameObject()->ActiveInHierarchy();
        }));
}

// Browsing alone must not change the race car: after going back, the carousel and the scenario
// must both name the same car.
TEST_F(GarageFlow, BackFromACarNotOwnedShowsTheRaceCarAgain)
{
    OpenGarageOnTheCarForSale();
    ASSERT_TRUE(Tap("BackButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));
    const GarageManager* carousel = Object::FindObjectOfType<GarageManager>();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->ShownVehicleInfo()->Name(), "smart_fortwo");
    EXPECT_EQ(GameScenario::Instance().Vehicle(), "smart_fortwo");
}

} // namespace
} // namespace vel::test
