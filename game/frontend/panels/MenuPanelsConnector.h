#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/time/DelayedInvoke.h"

#include <string>
#include <vector>

namespace vel
{

class DailyBonusController;
class GiftsController;
class MenuGameServices;
class MenuManager;
class SettingsMenuManager;
class StatsMenuManager;
class Transform;
class UIPopupList;

// The menu controller's answers to the settings, statistics, daily-bonus and gifts panels:
// stores what the player changed, pays the rewards, counts them in the statistics and moves
// the menu's counters.
class MenuPanelsConnector : public Behaviour
{
public:
    static constexpr int REMOTE_CONFIG_TIME_OUT = 3;
    static constexpr float COUNTER_DELAY = 0.75f;
    static constexpr float CREDITS_DELAY = 0.5f;
    static constexpr float COME_BACK_DELAY = 1.2f;
    static constexpr float READY_OPEN_DELAY = 1.0f;
    static constexpr int CONTROLLER_ROW = 66;

    // Set by the scene.
    Ref<MenuManager> View;
    Ref<Transform> SoundController;
    Ref<SettingsMenuManager> Settings;
    Ref<StatsMenuManager> Stats;
    Ref<MenuGameServices> GameServices;
    Ref<DailyBonusController> DailyBonus;
    Ref<GiftsController> Gifts;

    // The daily bonus of a streak day.
    static int DailyCash(int aDay);
    static int DailyGold(int aDay);
    static int DailyCredits(int aDay);

    void Start() override;
    void OnDestroy() override;

    // Fills the settings panel from the stored values (at start and after a cloud load).
    void InitializeSettings();
    // The controller popup's entries in the stored language.
    static std::vector<std::string> ControllerEntries(int aLanguage);

    void OnDailyBonusStart();
    void OnDailyBonusReady(bool aReady);
    void OnDailyBonus(int aDay);
    void OnCashGift(int aMoney);
    void OnGoldGift(int aGold);
    void OnLanguageChanged(int aLanguage);

private:
    void WireSettings();
    void WireRewards();
    void FillStats();
    void ScheduleNotifications();

    bool mDailyBonusStarted = false;
    DelayedInvoke mDelayed;
};

} // namespace vel
