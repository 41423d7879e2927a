/*
 * Turns clicks on the menu's track and light purchases into unlocks paid for with the player's
 * cash. Each click handler picks the owned flag, the price and the unlock setter, then hands them
 * to Purchase, which refuses, asks for more cash or completes the sale. A completed sale changes
 * the shared PlayerData first and then passes the new balance and lock states to the menu. The
 * menu and the sound are optional, so a sale goes through without them.
 */
#include "game/frontend/menu/MenuPurchaseManager.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/GameStats.h"
#include "game/data/PlayerData.h"
#include "game/frontend/menu/MenuManager.h"

namespace vel
{
namespace
{
PlayerData& Data()
{
    return PlayerData::Instance();
}
} // namespace

void MenuPurchaseManager::Start()
{
    mSound = MenuSoundRef(SoundController.Get());
}

IMenuManager* MenuPurchaseManager::MenuManagerInterface()
{
    return GetComponent<MenuManager>();
}

void MenuPurchaseManager::OnPurchaseDesertClicked()
{
    Purchase(Data().DesertTrackEnabled(), Config::Game::Prices::DesertTrackPrice,
             [] { Data().SetDesertTrackEnabled(true); });
}

void MenuPurchaseManager::OnPurchaseCityClicked()
{
    Purchase(Data().CityTrackEnabled(), Config::Game::Prices::CityTrackPrice,
             [] { Data().SetCityTrackEnabled(true); });
}

void MenuPurchaseManager::OnPurchaseEvenningClicked()
{
    using namespace Config::Game::Prices;
    // The selected level decides which evening unlock is sold, so one button serves three tracks.
    // A level with another name matches no branch and nothing is charged.
    const std::string level = GameScenario::Instance().Level();
    if (level == "Highway")
        Purchase(Data().HighwayEveningEnabled(), HighwayEveningPrice,
                 [] { Data().SetHighwayEveningEnabled(true); });
    else if (level == "Desert")
        Purchase(Data().DesertEveningEnabled(), DesertEveningPrice,
                 [] { Data().SetDesertEveningEnabled(true); });
    else if (level == "City")
        Purchase(Data().CityEveningEnabled(), CityEveningPrice, [] { Data().SetCityEveningEnabled(true); });
}

void MenuPurchaseManager::OnPurchaseNightClicked()
{
    using namespace Config::Game::Prices;
    const std::string level = GameScenario::Instance().Level();
    if (level == "Highway")
        Purchase(Data().HighwayNightEnabled(), HighwayNightPrice,
                 [] { Data().SetHighwayNightEnabled(true); });
    else if (level == "Desert")
        Purchase(Data().DesertNightEnabled(), DesertNightPrice, [] { Data().SetDesertNightEnabled(true); });
    else if (level == "City")
        Purchase(Data().CityNightEnabled(), CityNightPrice, [] { Data().SetCityNightEnabled(true); });
}

// The setter is a plain function pointer, so the lambdas passed here can't capture anything and
// reach the player data through Data().
void MenuPurchaseManager::Purchase(bool aOwned, int aCost, void (*aUnlock)())
{
    if (aOwned)
        return;
    // A balance equal to the price is enough: 500 cash buys a 500 unlock and leaves 0.
    if (Data().Cash() < aCost)
    {
        CommonCantPurchaseProcess(aCost);
        return;
    }
    // The unlock and its price reach the disk together.
    PreferenceTransaction transaction;
    // The unlock must come before the payment step, because that step reads the flags again to
    // redraw the locks.
    aUnlock();
    CommonPurchaseProcess(aCost);
}

// Takes the price without checking the balance, so a caller must have compared cash and cost
// first, as Purchase does.
void MenuPurchaseManager::CommonPurchaseProcess(int aCost)
{
    PlayerData& data = Data();
    data.SetCash(data.Cash() - aCost);
    data.GameStat().SetMoneySpend(data.GameStat().MoneySpend() + aCost);
    IMenuManager* menu = MenuManagerInterface();
    if (menu)
        menu->SetCash(data.Cash(), false, false, 1.0f);
    PlayCashRegisterSound();
    // All eight flags are sent each time, so this step needn't know which unlock was bought.
    if (menu)
        menu->SetTrackEnabled(data.DesertTrackEnabled(), data.CityTrackEnabled(),
                              data.HighwayEveningEnabled(), data.HighwayNightEnabled(),
                              data.DesertEveningEnabled(), data.DesertNightEnabled(),
                              data.CityEveningEnabled(), data.CityNightEnabled());
}

void MenuPurchaseManager::CommonCantPurchaseProcess(int)
{
    if (IMenuManager* menu = MenuManagerInterface())
        menu->OnNotEnoughCashDialog(false);
}

void MenuPurchaseManager::PlayCashRegisterSound()
{
    if (IMenuSoundInterface* sound = mSound.Get())
        sound->PlayCashRegisterSound();
}

} // namespace vel
