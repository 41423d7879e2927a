/*
 * Writes the player's race choices into the shared GameScenario and shows the result in the menu.
 * The Select handlers only store a choice; the refresh methods read the scenario or player data
 * back and push it to the view reached through the connector. Career missions take another path:
 * the mission's own level, time and way are displayed, its texts follow in a callback, and the
 * next button is set from the mission's availability and the car's rating.
 */
#include "game/frontend/menu/MenuRaceSetup.h"

#include "engine/ui/UIProgressBar.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/GameUtils.h"
#include "game/data/PlayerData.h"
#include "game/frontend/career/MenuCarrierManager.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuManagerConnector.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/shell/dialogs/UIMessageBox.h"

namespace vel
{
namespace
{
using EModeType = GameScenario::EModeType;

GameScenario& Scenario()
{
    return GameScenario::Instance();
}
PlayerData& Data()
{
    return PlayerData::Instance();
}
} // namespace

void MenuRaceSetup::RefreshScenarioLine()
{
    IMenuManager* menu = mConnector.MenuManagerInterface();
    if (!menu)
        return;
    GameScenario& scenario = Scenario();
    // The view takes zero-based indexes, so each enum value is lowered by one: a type stored as 1
    // is sent as 0. The level index is passed as it comes.
    menu->SetScenarioInfo(static_cast<int>(scenario.TimeOfDayType()) - 1,
                          static_cast<int>(scenario.WayType()) - 1, static_cast<int>(scenario.ModeType()) - 1,
                          static_cast<int>(scenario.MultiRaceType()) - 1,
                          scenario.GetLevelIndex(scenario.Level()), true, {});
}

// Indexes 0, 1 and 2 stand for morning, evening and midnight. Any other index keeps the stored
// time, and the line is still redrawn. The choice has to be stored before the refresh, which reads
// it back from the scenario.
void MenuRaceSetup::OnTimeOfDayChanged(int aIndex)
{
    if (aIndex == 0)
        SelectMorning();
    else if (aIndex == 1)
        SelectEvening();
    else if (aIndex == 2)
        SelectMidnightg();
    RefreshScenarioLine();
}

void MenuRaceSetup::SetMenuHighScores()
{
    IMenuManager* menu = mConnector.MenuManagerInterface();
    if (!menu)
        return;
    PlayerData& data = Data();
    switch (Scenario().ModeType())
    {
    case EModeType::eINFINITE:
        // The first two places hold one-way and two-way scores, the last two multiplayer wins; -1
        // fills the places this mode doesn't use.
        menu->SetHighScores(data.MaxInfiniteScoreOneWay(), data.MaxInfiniteScoreTwoWay(), -1, -1);
        break;
    case EModeType::eTIME:
        menu->SetHighScores(data.MaxTimeScoreOneWay(), data.MaxTimeScoreTwoWay(), -1, -1);
        break;
    case EModeType::eMULTIPLAYER:
        // The stored win total includes races against friends, so those are subtracted for the
        // first figure: 12 wins with 5 against friends are shown as 7 and 5.
        menu->SetHighScores(-1, -1, data.MultiplayerRaceWins() - data.FriendMultiplayerRaceWins(),
                            data.FriendMultiplayerRaceWins());
        break;
    default:
        menu->SetHighScores(-1, -1, -1, -1);
        break;
    }
}

void MenuRaceSetup::SetCarrierRaceInfo()
{
    MenuCarrierManager* carrier = mConnector.CarrierManager();
    IMenuManager* menu = mConnector.MenuManagerInterface();
    const PlayerData::CarrierInfo* mission = carrier ? carrier->SelectedCarrierInfo() : nullptr;
    // Without a selected mission or a menu the text already on screen is left alone.
    if (!mission || !menu)
        return;
    std::string race, priceText, price, bonusText, bonus;
    bool bonusIsOnlineCredit = false;
    LocalizedStringBuilder::GetCarrierModeStrings(*mission, race, priceText, price, bonusText, bonus,
                                                  bonusIsOnlineCredit);
    menu->SetCarrierRaceInfo(race, priceText, price, bonusText, bonus, bonusIsOnlineCredit);
}

// Level, time of day and way come from the arguments, while the mode and multiplayer type are
// still read from the scenario. Nothing is written to the scenario here.
void MenuRaceSetup::OnCarrierRaceInfo(const std::string& aLevel, int aTimeOfDay, int aWay)
{
    IMenuManager* menu = mConnector.MenuManagerInterface();
    MenuCarrierManager* carrier = mConnector.CarrierManager();
    if (!menu || !carrier)
        return;
    GameScenario& scenario = Scenario();
    // The completion callback may run after the connector is gone. It holds a weak reference to
    // the connector's life token and checks it before touching this object, whose methods go
    // through that connector.
    std::weak_ptr<int> alive = mConnector.mAlive;
    menu->SetScenarioInfo(aTimeOfDay - 1, aWay - 1, static_cast<int>(scenario.ModeType()) - 1,
                          static_cast<int>(scenario.MultiRaceType()) - 1, scenario.GetLevelIndex(aLevel),
                          true,
                          [this, alive]
                          {
                              if (!alive.expired())
                                  SetCarrierRaceInfo();
                          });
    // The gate stays empty when the car meets the mission's rating, so the button then gets no
    // extra step.
    IMenuManager::Action gate;
    if (!carrier->VehiclePerformanceRatingOK())
    {
        const PlayerData::CarrierInfo* mission = carrier->SelectedCarrierInfo();
        // The rating is copied out as a number, so the gate doesn't depend on the mission pointer
        // later; with no mission it is 0.
        const int rating = mission ? mission->PerformanceRating : 0;
        Ref<MenuManager> view(mConnector.GetComponent<MenuManager>());
        gate = [rating, view]
        {
            UIMessageBox* box = Object::FindObjectOfType<UIMessageBox>();
            if (!box)
                return;
            box->ShowWithTwoButton(
                LocalizedStringBuilder::UpdateNeeded(),
                LocalizedStringBuilder::GetVehiclePerformanceNotEnough(rating),
                LocalizedStringBuilder::Upgrade(), LocalizedStringBuilder::Cancel(),
                [view]
                {
                    // The view is looked up again when the upgrade button is pressed, since it may
                    // have been destroyed while the box was open.
                    if (MenuManager* live = view.Get())
                        live->OnGarageButtonClicked();
                },
                {}, {}, false);
        };
    }
    // Availability and rating are separate conditions: an available mission keeps its button state
    // even when the car is too weak, and the gate carries the upgrade prompt.
    menu->SetNextButtonState(carrier->SelectedCarrierAvailable(), std::move(gate));
}

void MenuRaceSetup::OnCarrierModeSelected()
{
    if (MenuCarrierManager* carrier = mConnector.CarrierManager())
    {
        carrier->AdjustCarrierModeUI();
        // Opens the list at the player's current career stage, after the career layout has been
        // adjusted.
        carrier->OnCarrierModeScrollClickedProcess(Data().CurrentCarrierStage());
    }
}

// Scenario handlers -----------------------------------------------------------------------------

void MenuRaceSetup::SelectCarrierMode()
{
    // Unlike the other modes, career leaves the traffic density as it was.
    Scenario().SetModeType(EModeType::eCARRIER);
}

void MenuRaceSetup::SelectInfiniteMode()
{
    Scenario().SetModeType(EModeType::eINFINITE);
    // Choosing a mode resets the density, so a value set earlier with the slider is replaced.
    Scenario().SetTrafficDensity(13.0f);
}

void MenuRaceSetup::SelectTimeMode()
{
    Scenario().SetModeType(EModeType::eTIME);
    Scenario().SetTrafficDensity(13.0f);
}

void MenuRaceSetup::SelectFreeMode()
{
    Scenario().SetModeType(EModeType::eFREE);
    Scenario().SetTrafficDensity(13.0f);
}

void MenuRaceSetup::SelectMultiplayerMode()
{
    Scenario().SetModeType(EModeType::eMULTIPLAYER);
    Scenario().SetTrafficDensity(10.0f);
    // Multiplayer also forces two-way traffic, so an earlier one-way choice doesn't survive
    // entering this mode.
    Scenario().SetWayType(GameScenario::EWayType::eTWO_WAY);
}

void MenuRaceSetup::SelectOneWay()
{
    Scenario().SetWayType(GameScenario::EWayType::eONE_WAY);
}
void MenuRaceSetup::SelectTwoWay()
{
    Scenario().SetWayType(GameScenario::EWayType::eTWO_WAY);
}
void MenuRaceSetup::SelectHiwghay()
{
    Scenario().SetLevel("Highway");
}
void MenuRaceSetup::SelectDesert()
{
    Scenario().SetLevel("Desert");
}
void MenuRaceSetup::SelectCity()
{
    Scenario().SetLevel("City");
}
void MenuRaceSetup::SelectWinter()
{
    Scenario().SetLevel("City");
}
void MenuRaceSetup::SelectMorning()
{
    Scenario().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMORNING);
}
void MenuRaceSetup::SelectEvening()
{
    Scenario().SetTimeOfDayType(GameScenario::ETimeOfDayType::eEVENING);
}
void MenuRaceSetup::SelectMidnightg()
{
    Scenario().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMIDNIGHT);
}
void MenuRaceSetup::SelectRandomRace()
{
    Scenario().SetMultiRaceType(GameScenario::EMultiRaceType::eRANDOM);
}
void MenuRaceSetup::SelectFriendRace()
{
    Scenario().SetMultiRaceType(GameScenario::EMultiRaceType::eFRIEND);
}

void MenuRaceSetup::SetTraffic()
{
    // The handler gets no argument and reads the bar that is current during the event; without one
    // the density is unchanged.
    const UIProgressBar* slider = UIProgressBar::Current();
    if (!slider)
        return;
    // Maps the slider linearly onto the configured range: 0 gives the minimum and 1 the maximum.
    // With limits of 5 and 25, for example, 0.5 would give 5 + 0.5 * 20 = 15.
    Scenario().SetTrafficDensity(Config::Game::MinTrafficDensity +
                                 slider->Value() *
                                     (Config::Game::MaxTrafficDensity - Config::Game::MinTrafficDensity));
}

void MenuRaceSetup::SetNitro()
{
    // The flag is only switched on here, so pressing again changes nothing. It is set before the
    // menu check and holds even when there is no view to show it.
    Scenario().UseNitro = true;
    if (IMenuManager* menu = mConnector.MenuManagerInterface())
        menu->SetNitroUsage(true);
    mConnector.PlayButtonSound();
}

} // namespace vel
