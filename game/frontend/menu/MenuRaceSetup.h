#pragma once

#include <string>

namespace vel
{

class MenuManagerConnector;

// The menu controller's race set-up: each choice on the menu's screens written into the race
// settings, the view's scenario line and best scores kept in step, and the career mission's
// texts and gate on Next.
class MenuRaceSetup
{
public:
    explicit MenuRaceSetup(MenuManagerConnector& aConnector) : mConnector(aConnector) {}

    void SelectCarrierMode();
    void SelectInfiniteMode();
    void SelectTimeMode();
    void SelectFreeMode();
    void SelectMultiplayerMode();
    void SelectOneWay();
    void SelectTwoWay();
    void SelectHiwghay();
    void SelectDesert();
    void SelectCity();
    void SelectWinter();
    void SelectMorning();
    void SelectEvening();
    void SelectMidnightg();
    void SelectRandomRace();
    void SelectFriendRace();
    // From the slider being dragged.
    void SetTraffic();
    void SetNitro();

    void RefreshScenarioLine();
    void OnTimeOfDayChanged(int aIndex);
    void SetMenuHighScores();
    void SetCarrierRaceInfo();
    void OnCarrierRaceInfo(const std::string& aLevel, int aTimeOfDay, int aWay);
    void OnCarrierModeSelected();

private:
    MenuManagerConnector& mConnector;
};

} // namespace vel
