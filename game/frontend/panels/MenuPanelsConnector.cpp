/*
 * Joins the settings, statistics, gift and daily bonus panels to the data behind them. Start fills
 * the settings from the player data, subscribes to their changes, then wires the rewards and the
 * statistics. A changed setting goes straight to the player data, the sound controller or the
 * graphics configuration, and a new language also refreshes texts already on screen. Rewards are
 * booked at once, while the counters follow after a delay and read the totals afresh. Event
 * handlers hold a Ref to what they need, so an event that comes after its target has gone does
 * nothing to it.
 */
#include "game/frontend/panels/MenuPanelsConnector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/TextUtils.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIWidget.h"
#include "game/data/Config.h"
#include "game/data/GameStats.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfig.h"
#include "game/frontend/career/MenuCarrierManager.h"
#include "game/frontend/garage/UIGarage.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuManagerConnector.h"
#include "game/frontend/menu/SoundController.h"
#include "game/frontend/rewards/DailyBonusController.h"
#include "game/frontend/rewards/GiftsController.h"
#include "game/frontend/settings/MenuGameServices.h"
#include "game/frontend/settings/SettingsMenuManager.h"
#include "game/frontend/settings/StatsMenuManager.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/localisation/UILocalizationManager.h"
#include "game/services/GameServiceInterface.h"
#include "game/services/NotificationManager.h"
#include "game/shell/dialogs/UIMessageBox.h"

namespace vel
{
namespace
{
// A gift counts cash and gold at different speeds; the daily bonus uses one time for cash, gold
// and credits.
constexpr float CASH_GIFT_COUNT_TIME = 0.6f;
constexpr float GOLD_GIFT_COUNT_TIME = 0.11f;
constexpr float BONUS_COUNT_TIME = 0.3f;
} // namespace

// Days up to 2 give 1500 and each later day adds 1500: day 3 gives 3000, day 7 gives 9000.
int MenuPanelsConnector::DailyCash(int aDay)
{
    return aDay < 2 ? 1500 : (aDay - 1) * 1500;
}

// One gold up to day 3, then the day less two: 2 on day 4, 5 on day 7.
int MenuPanelsConnector::DailyGold(int aDay)
{
    return aDay < 4 ? 1 : aDay - 2;
}

// Never less than 2; from day 2 on it equals the day, so day 7 gives 7.
int MenuPanelsConnector::DailyCredits(int aDay)
{
    return aDay < 2 ? 2 : aDay;
}

// Splits one row of the label table at its semicolons. The order of the entries matters, because a
// choice in the popup comes back as an index.
std::vector<std::string> MenuPanelsConnector::ControllerEntries(int aLanguage)
{
    std::vector<std::string> entries;
    const std::string_view text = MenuLabelTable::Text(CONTROLLER_ROW, aLanguage);
    std::size_t start = 0;
    // With <= the empty piece after a closing semicolon is kept: "A;B;" gives "A", "B" and an
    // empty entry, and an empty text gives one empty entry.
    while (start <= text.size())
    {
        // No further semicolon means npos, which min cuts to the text's size; start then lies one
        // past the size and the loop ends.
        const std::size_t end = std::min(text.find(';', start), text.size());
        entries.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

void MenuPanelsConnector::Start()
{
    // Filled before it is wired, so events that the filling may raise find no handlers of this
    // component yet and write nothing back.
    InitializeSettings();
    WireSettings();
    WireRewards();
    if (MenuManager* view = View.Get())
    {
        Ref<MenuPanelsConnector> self(this);
        view->OnStatsOpened.Add(
            [self]
            {
                if (MenuPanelsConnector* live = self.Get())
                    live->FillStats();
            });
    }
}

void MenuPanelsConnector::OnDestroy()
{
    // The delayed calls capture this directly, unlike the event handlers, so they have to be
    // cancelled before the component goes.
    mDelayed.Cancel();
}

void MenuPanelsConnector::InitializeSettings()
{
    SettingsMenuManager* settings = Settings.Get();
    if (!settings)
        return;
    const PlayerData& data = PlayerData::Instance();
    if (UIPopupList* popup = settings->ControllerMode.Get())
    {
        // Cleared first so that entries already there aren't doubled, and filled before Initialize
        // hands over the stored controller mode.
        popup->Clear();
        for (const std::string& entry : ControllerEntries(data.Language()))
            popup->AddItem(entry);
    }
    settings->Initialize(data.MusicLevel(), data.SoundLevel(), data.ControllerSensitivity(), data.Language(),
                         data.AutomaticTransmission(), data.AutomaticThrottle(), data.ControllerMode(),
                         data.Units(), data.ShowBlood(), data.ShowFPS(), data.DriveOnLeft(),
                         data.MirrorsEnabled(), data.FloatingDashboardEnabled());
}

void MenuPanelsConnector::WireSettings()
{
    SettingsMenuManager* settings = Settings.Get();
    if (!settings)
        return;
    Ref<SettingsMenuManager> panel(settings);
    // Each switch stores the state its panel shows after the click.
    auto store = [panel](Ref<ToggleOnOff> SettingsMenuManager::*aSwitch, void (PlayerData::*aSet)(bool))
    {
        return [panel, aSwitch, aSet]
        {
            if (SettingsMenuManager* live = panel.Get())
                (PlayerData::Instance().*aSet)(SettingsMenuManager::Shown(live->*aSwitch));
        };
    };
    // Both levels go through the sound controller, which stores them and changes the volumes in
    // the same call; writing only the player data would leave the sources as they were.
    settings->OnMusicLevelChangedEvent.Add([](float aLevel)
                                           { SoundController::Instance().SetMusicLevel(aLevel); });
    settings->OnSoundEffectLevelChangedEvent.Add(
        [](float aLevel) { SoundController::Instance().SetSoundEffectLevel(aLevel); });
    settings->OnSetsitivityChangedEvent.Add([](float aValue)
                                            { PlayerData::Instance().SetControllerSensitivity(aValue); });
    settings->OnAutomaticGearEnabledEvent.Add(
        store(&SettingsMenuManager::AutomaticTransmission, &PlayerData::SetAutomaticTransmission));
    settings->OnAutomaticThrottleEnabledEvent.Add(
        store(&SettingsMenuManager::AutomaticThrottle, &PlayerData::SetAutomaticThrottle));
    settings->OnShowBloodEvent.Add(store(&SettingsMenuManager::ShowBlood, &PlayerData::SetShowBlood));
    settings->OnShowFPSCounterEvent.Add(store(&SettingsMenuManager::ShowFPS, &PlayerData::SetShowFPS));
    settings->OnLeftSideTrafficEvent.Add(
        store(&SettingsMenuManager::LeftSideTraffic, &PlayerData::SetDriveOnLeft));
    settings->OnMirrorsEnabledEvent.Add(
        [panel]
        {
            if (SettingsMenuManager* live = panel.Get())
                Config::Game::Graphics::SetMirrorsEnabled(SettingsMenuManager::Shown(live->MirrorsEnabled));
        });
    settings->OnFloatingDahsboardEnabledEvent.Add(
        [panel]
        {
            if (SettingsMenuManager* live = panel.Get())
                Config::Game::Graphics::SetFloatingDashboardEnabled(
                    SettingsMenuManager::Shown(live->FloatingDashboardEnabled));
        });
    settings->OnControllerChangedEvent.Add(
        [](int aIndex)
        {
            PlayerData& data = PlayerData::Instance();
            // The popup reports only an index; the mode is worked out from it together with the
            // automatic throttle setting as it is at that moment.
            data.SetControllerMode(SettingsMenuManager::GetControllerMode(aIndex, data.AutomaticThrottle()));
        });
    Ref<MenuPanelsConnector> self(this);
    settings->OnUnitsChangedEvent.Add(
        [self](int aUnits)
        {
            // Stored before the race information is set again below, so that the refresh comes
            // after the new unit is in place.
            PlayerData::Instance().SetUnits(aUnits);
            MenuPanelsConnector* live = self.Get();
            const MenuManager* view = live ? live->View.Get() : nullptr;
            if (!view)
                return;
            auto* connector = view->GetGameObject()->GetComponent<MenuManagerConnector>();
            // The race information is refreshed only when the menu object also carries a
            // MenuCarrierManager.
            if (connector && view->GetGameObject()->GetComponent<MenuCarrierManager>())
                connector->SetCarrierRaceInfo();
        });
    settings->OnLanguageChangedEvent.Add(
        [self](int aLanguage)
        {
            if (MenuPanelsConnector* live = self.Get())
                live->OnLanguageChanged(aLanguage);
        });
}

void MenuPanelsConnector::OnLanguageChanged(int aLanguage)
{
    PlayerData& data = PlayerData::Instance();
    // Stored before any refresh, because most of the calls below are given no language and only
    // the controller entries get it as an argument.
    data.SetLanguage(aLanguage);
    UILocalizationManager::Instance().ApplyMenuLocalization();
    if (UIGarage* garage = Object::FindObjectOfType<UIGarage>())
        garage->RefreshLocalizedUIData();
    MenuManager* view = View.Get();
    GameObject* menuObject = view ? view->GetGameObject() : nullptr;
    MenuCarrierManager* carrier = menuObject ? menuObject->GetComponent<MenuCarrierManager>() : nullptr;
    auto* connector = menuObject ? menuObject->GetComponent<MenuManagerConnector>() : nullptr;
    // Menu object, career manager and connector may each be absent; what exists is refreshed and
    // the rest is skipped.
    if (carrier)
    {
        carrier->SetLevelNames();
        carrier->AdjustCarrierModeUI();
        if (connector)
            connector->SetCarrierRaceInfo();
    }
    if (SettingsMenuManager* settings = Settings.Get())
    {
        if (UIPopupList* popup = settings->ControllerMode.Get())
        {
            popup->Clear();
            for (const std::string& entry : ControllerEntries(aLanguage))
                popup->AddItem(entry);
        }
        // Rebuilding the entries replaces the texts, so the popup is told the current mode and
        // throttle setting again.
        settings->UpdateCotrollerModePopUp(data.ControllerMode(), data.AutomaticThrottle());
    }
    // The sign-in state hasn't changed; handing it over again gives the panel a chance to renew
    // its texts.
    if (MenuGameServices* services = GameServices.Get())
        services->OnAuthenticated(GameServiceInterface::Instance().IsAuthenticated());
    // Only the guest's name is translated. A signed-in player's name comes from the game service
    // and stays as it is.
    if (view && connector && !GameServiceInterface::Instance().IsAuthenticated())
    {
        const std::string guest = LocalizedStringBuilder::Guest();
        view->SetPlayerInfo(connector->AvatarGuestTexture, &guest);
    }
}

// Runs at each opening of the statistics, so the name follows a sign-in made since the last one.
// The service's name is put in capitals, the guest text is used as it stands.
void MenuPanelsConnector::FillStats()
{
    StatsMenuManager* stats = Stats.Get();
    if (!stats)
        return;
    stats->Initialize();
    if (UILabel* name = stats->PlayerNameLabel.Get())
    {
        GameServiceInterface& services = GameServiceInterface::Instance();
        name->SetText(services.IsAuthenticated() ? TextUtils::ToUpper(services.PlayerName())
                                                 : LocalizedStringBuilder::Guest());
    }
}

void MenuPanelsConnector::WireRewards()
{
    Ref<MenuPanelsConnector> self(this);
    if (GiftsController* gifts = Gifts.Get())
    {
        gifts->OnCashAdded.Add(
            [self](int aMoney)
            {
                if (MenuPanelsConnector* live = self.Get())
                    live->OnCashGift(aMoney);
            });
        gifts->OnGoldAdded.Add(
            [self](int aGold)
            {
                if (MenuPanelsConnector* live = self.Get())
                    live->OnGoldGift(aGold);
            });
    }
    DailyBonusController* bonus = DailyBonus.Get();
    // Without a bonus panel the remote configuration isn't requested here, and no notifications
    // are scheduled by this component.
    if (!bonus)
        return;
    bonus->SetMenuManager(View.Get());
    bonus->OnDailyBonusReadyEvent.Add(
        [self](bool aReady)
        {
            if (MenuPanelsConnector* live = self.Get())
                live->OnDailyBonusReady(aReady);
        });
    bonus->OnDailyBonusEvent.Add(
        [self](int aDay)
        {
            if (MenuPanelsConnector* live = self.Get())
                live->OnDailyBonus(aDay);
        });
    // Requested after both bonus events are subscribed, so even an immediate answer finds the
    // handlers in place. The flag in the answer is ignored: the daily bonus is set up whatever it
    // says.
    RemoteConfig::Instance().Retreive(
        [self](bool)
        {
            if (MenuPanelsConnector* live = self.Get())
                live->OnDailyBonusStart();
        },
        REMOTE_CONFIG_TIME_OUT);
}

void MenuPanelsConnector::OnDailyBonusStart()
{
    DailyBonusController* bonus = DailyBonus.Get();
    if (!bonus)
        return;
    Ref<MenuPanelsConnector> self(this);
    // UseServerTime is read only here, once the retrieval has answered, so the clock is chosen by
    // the configuration held at that point.
    bonus->Initialize(RemoteConfig::Instance().UseServerTime(),
                      [self]
                      {
                          MenuPanelsConnector* live = self.Get();
                          // A late second answer of the remote configuration finds the clock
                          // running and schedules nothing twice.
                          if (!live || live->mDailyBonusStarted)
                              return;
                          live->mDailyBonusStarted = true;
                          // Initialised before the first schedule, and only after the bonus clock
                          // has called back, because the schedule asks the bonus for the seconds
                          // left.
                          NotificationManager::Instance().Init();
                          live->ScheduleNotifications();
                      });
}

// Called when the clock starts and again when a bonus becomes ready, so the notifications are
// based on the current time to the next bonus.
void MenuPanelsConnector::ScheduleNotifications()
{
    if (const DailyBonusController* bonus = DailyBonus.Get())
        NotificationManager::Instance().ScheduleNotifications(bonus->GetNextDailyBonusSeconds());
}

void MenuPanelsConnector::OnDailyBonusReady(bool aReady)
{
    // The animation follows the flag in both directions; opening the panel below happens only for
    // true.
    if (MenuManager* view = View.Get())
        view->SetDailyBonusAnimationEnabled(aReady);
    if (!aReady)
        return;
    Log::Debug("Notification received : OnDailyBonusReadyEvent");
    mDelayed.InvokeLater(*this, READY_OPEN_DELAY,
                         [this]
                         {
                             // Scheduled after the delay, just before the panel opens. The panel
                             // is then looked up anew, as it may have gone meanwhile.
                             ScheduleNotifications();
                             if (DailyBonusController* bonus = DailyBonus.Get())
                                 bonus->FadeInUI(MenuManager::Config::MenuTranstitionTime, 0.0f, {});
                         });
}

// Books the whole reward first and shows it later, so it is kept even if the menu closes before
// the counters run. Day 5, for example, adds 6000 cash, 3 gold and 5 credits.
void MenuPanelsConnector::OnDailyBonus(int aDay)
{
    const int cash = DailyCash(aDay);
    const int gold = DailyGold(aDay);
    const int credits = DailyCredits(aDay);
    PlayerData& data = PlayerData::Instance();
    PlayerData::GameStats& stats = data.GameStat();
    // Cash and gold also raise the earned totals in the statistics; credits change only their
    // balance.
    stats.SetMoneyEarned(stats.MoneyEarned() + cash);
    stats.SetGoldEarned(stats.GoldEarned() + gold);
    data.SetMultiPlayerRaceCoin(data.MultiPlayerRaceCoin() + credits);
    data.SetCash(data.Cash() + cash);
    data.SetGold(data.Gold() + gold);
    mDelayed.InvokeLater(
        *this, COUNTER_DELAY,
        [this]
        {
            // The totals are read when the delay has ended, so a gift booked in the meantime is
            // already in the number shown.
            const PlayerData& now = PlayerData::Instance();
            MenuManager* view = View.Get();
            if (!view)
                return;
            view->SetCash(now.Cash(), true, true, BONUS_COUNT_TIME);
            view->SetGold(now.Gold(), true, false, BONUS_COUNT_TIME);
            // The reward has been taken, so the animation that announced it is turned off.
            view->SetDailyBonusAnimationEnabled(false);
            // This delay and the next are started from inside the first, so they count from the
            // moment the cash and gold counters start and not from the booking.
            mDelayed.InvokeLater(*this, CREDITS_DELAY,
                                 [this]
                                 {
                                     if (MenuManager* later = View.Get())
                                         later->SetCredits(PlayerData::Instance().MultiPlayerRaceCoin(), true,
                                                           true, BONUS_COUNT_TIME);
                                 });
            mDelayed.InvokeLater(*this, COME_BACK_DELAY,
                                 []
                                 {
                                     UIMessageBox::Instance().ShowWithOneButton(
                                         "", LocalizedStringBuilder::ComeTomarrowDailyBonus(),
                                         LocalizedStringBuilder::Done(), {}, {}, false);
                                 });
        });
}

// Balance and earned total grow together, before anything is shown: with 500 cash, a gift of 200
// is stored as 700 at once and the counter is sent to 700 later.
void MenuPanelsConnector::OnCashGift(int aMoney)
{
    PlayerData& data = PlayerData::Instance();
    PlayerData::GameStats& stats = data.GameStat();
    stats.SetMoneyEarned(stats.MoneyEarned() + aMoney);
    data.SetCash(data.Cash() + aMoney);
    mDelayed.InvokeLater(*this, COUNTER_DELAY,
                         [this]
                         {
                             if (MenuManager* view = View.Get())
                                 view->SetCash(PlayerData::Instance().Cash(), true, true,
                                               CASH_GIFT_COUNT_TIME);
                         });
}

// Takes the same path as a cash gift, with its own counting time. If gifts of 5 and 3 arrive
// within one delay on a balance of 10, both are booked, and a counter that starts after them goes
// to 18.
void MenuPanelsConnector::OnGoldGift(int aGold)
{
    PlayerData& data = PlayerData::Instance();
    PlayerData::GameStats& stats = data.GameStat();
    stats.SetGoldEarned(stats.GoldEarned() + aGold);
    data.SetGold(data.Gold() + aGold);
    mDelayed.InvokeLater(*this, COUNTER_DELAY,
                         [this]
                         {
                             if (MenuManager* view = View.Get())
                                 view->SetGold(PlayerData::Instance().Gold(), true, true,
                                               GOLD_GIFT_COUNT_TIME);
                         });
}

} // namespace vel
