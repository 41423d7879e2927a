/*
 * Declares the main-menu view as an abstract interface with traffic in two directions. Listeners
 * subscribe to the public events to hear what the view reports, and callers push state in through
 * the pure virtual setters. Some events and setters carry a callback, which gives the receiver a
 * way to answer back. The queries at both ends of the setter list let a caller check the current
 * screen before it acts.
 */
#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace vel
{

// Naming the type is enough here, since a shared_ptr parameter can be declared with an incomplete
// type.
struct UIImage;

// The menu screens the view moves between; the transition state is the input lock.
enum class EMenuState
{
    // The numbers are written out and have gaps (5 to 8, 9 to 11, 15 to 17, 19 to 50). An entry
    // inserted without its own number takes the previous one plus one, so after 15 it would be 16,
    // and after 16 it would collide with 17.
    eMainMenu = 0,
    eModeSelecttion = 1,
    eTrackSelection = 2,
    eCarrierLevelSelection = 3,
    eMultiplayerSelection = 4,
    eScenerioOptionsSelection = 5,
    eGarage = 8,
    eSettings = 9,
    eNotEnoughCash = 11,
    eGameServicesMenu = 12,
    eStats = 13,
    eGifts = 14,
    eMultiplayerSearching = 15,
    eDailyBonus = 17,
    eMessageBox = 18,
    eSaveLoad = 19,
    eMenuTranstiton = 50
};

// The main-menu view as the controller, the garage and the unlocks see it. The view shows and
// reports; it decides nothing about money, unlocks or races.
class IMenuManager
{
public:
    using Action = std::function<void()>;
    using ProgressAction = std::function<void(float)>;

    // Lets an implementation be destroyed correctly through a pointer to this interface.
    virtual ~IMenuManager() = default;

    // The payload is itself a callback taking a float, so a listener can report back to the sender
    // through it.
    Event<ProgressAction> OnLoadGameEvent;
    Event<> OnGarageEnter;
    // Unlike the enter event, this one hands its listeners a callback.
    Event<Action> OnGarageExit;
    Event<> OnDisableMainCamera;
    Event<> OnEnableMainCamera;
    Event<int> OnTimeOfDayChanged;
    Event<> OnCarrierModeSelected;
    Event<> OnModeSelected;
    Event<> OnTrackSelected;
    Event<> OnStatsOpened;
    Event<bool> OnDailyBonusShowHide;
    Event<std::string> OnSearchMultiplayerGameEvent;
    Event<> OnCancelMultiplayerSearchEvent;
    // The answer comes back through the bool callback rather than a return value, so a listener
    // need not have it ready when the event fires.
    Event<std::function<void(bool)>> OnMultiplayerCheckCreditsEvent;

    virtual void SetAuthenticatedAndInternetConnectionOK(bool aOk) = 0;
    virtual void SetLoadedVehicleInfo(std::string aName, bool aOwned, Action aOnHide) = 0;
    virtual void SetNextButtonState(bool aEnabled, Action aOverrideFunction) = 0;
    // Four int arguments stand side by side, so two swapped ones still compile; keep to the
    // declared order.
    virtual void InitializeToggles(std::string aSelectedVehicle, int aTimeOfDay, int aWayType, int aRaceMode,
                                   int aMultiplayerType, int aLevel, float aTrafficDens) = 0;
    virtual void SetScenarioInfo(int aTimeOfDay, int aWayType, int aRaceMode, int aMultiplayerType,
                                 int aLevel, bool aWithAnimation, Action aOnSet) = 0;
    virtual void SetCarrierRaceInfo(std::string aMainText, std::string aPriceText, std::string aPrice,
                                    std::string aBonusText, std::string aBonus,
                                    bool aBonusIsOnlineCredit) = 0;
    // The eight flags are positional and follow the same track order as the prices below. A new
    // track has to take the same place in both lists.
    virtual void SetTrackEnabled(bool aDesertEnabled, bool aCityEnabled, bool aHighwayEveningEnabled,
                                 bool aHighwayNightEnabled, bool aDesertEveningEnabled,
                                 bool aDesertNightEnabled, bool aCityEveningEnabled,
                                 bool aCityNightEnabled) = 0;
    virtual void SetTrackPrices(int aDesertPrice, int aCityPrice, int aHighwayEveningPrice,
                                int aHighwayNightPrice, int aDesertEveningPrice, int aDesertNightPrice,
                                int aCityEveningPrice, int aCityNightPrice) = 0;
    virtual bool IsInGarageMenuState() const = 0;
    virtual bool IsGarageEnabled() const = 0;
    // The effect and the sound are separate switches, while one animation time is passed for both.
    virtual void SetCash(int aCash, bool aWithEffect, bool aWithSound, float aAnimationTime) = 0;
    virtual void SetGold(int aGold, bool aWithEffect, bool aWithSound, float aAnimationTime) = 0;
    virtual void SetCredits(int aCredits, bool aWithEffect, bool aWithSound, float aAnimationTime) = 0;
    // A null picture leaves the picture; a null name leaves the name.
    virtual void SetPlayerInfo(std::shared_ptr<UIImage> aAvatar, const std::string* aPlayerName) = 0;
    virtual void SetNitroUsage(bool aEnabled) = 0;
    virtual void SetHighScores(int aOneWay, int aTwoWay, int aRandomMultiplayer, int aInviteMultiplayer) = 0;
    virtual void OnNotEnoughCashDialog(bool aIsGold) = 0;
    virtual void OnGarageButtonClicked() = 0;
    virtual void SetInitialState(EMenuState aState) = 0;
    virtual void SetState(EMenuState aState) = 0;
    virtual void SetDailyBonusAnimationEnabled(bool aEnabled) = 0;
    virtual void CancelMultiplayerGame() = 0;
    virtual void SetMultiplayerSearching(std::string aText, bool aSearching) = 0;
    virtual void LoadGame() = 0;
    virtual void CloseSettingsThenGoHome() = 0;
    virtual void SetNextPrevChangeVehicleButtonsState(bool aPrevEnabled, bool aNextEnabled) = 0;
    virtual EMenuState MenuState() const = 0;
};

} // namespace vel
