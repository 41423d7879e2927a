#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/frontend/menu/IMenuDialogInterface.h"
#include "game/shell/dialogs/SlidingDialog.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vel
{

class IMenuManager;
class UILabel;
class UIWidget;

// The daily-bonus streak: a 24-hour clock kept in the player's values, a row of day slots and
// the collect buttons. It only reports: the menu's controller pays the bonus it announces.
class DailyBonusController : public SlidingDialog, public IMenuDialogInterface
{
public:
    using Action = std::function<void()>;
    using Clock = std::function<std::int64_t()>;

    static constexpr std::int64_t DAILYSECONDS = 86400;
    static constexpr int DATESERVERTIMEOUT = 1;
    static constexpr std::int64_t TWO_DAYS = 172800;
    static constexpr std::int64_t FIRST_RUN_OFFSET = 86280;

    // Scene data: one entry per streak day in each list.
    std::vector<Ref<UIWidget>> DoneLabels;
    std::vector<Ref<UILabel>> TimeLabels;
    std::vector<Ref<UIWidget>> GetButtons;

    Event<bool> OnDailyBonusReadyEvent;
    Event<int> OnDailyBonusEvent;
    Event<> OnClosedEvent;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Initialize(bool aUseServerTime, Action aDone);
    void FadeInUI(float aTime, float aDelay, Action aOnComplete);
    void FadeOutUI(float aTime, float aDelay, Action aOnComplete);
    void GetDayBonus();
    int GetNextDailyBonusSeconds() const;
    void SetMenuManager(IMenuManager* aMenu) { mMenuManager = aMenu; }

    // IMenuDialogInterface.
    bool IsOpen() const override { return SlidingDialog::IsOpen(); }
    void FadeInUI(float aDuration, float aDelay) override { FadeInUI(aDuration, aDelay, {}); }
    void OnCloseButtonClicked() override;

    bool IsInitialized() const { return mInitialized; }
    // The number of day slots (the shortest of the three lists).
    int DayCount() const { return mDayCount; }

    // Whole seconds from 2015-01-01 00:00:00 UTC named by a server-time text, or -1 when the
    // text is not six in-range fields of a real date and time at or after that moment.
    static std::int64_t ParseServerTime(std::string_view aText);
    // Seconds from 2015-01-01 00:00:00 UTC of the device's clock (or the clock set here).
    static std::int64_t GetTimeSeconds();
    // Replaces the device clock (an empty function restores it).
    static void SetDeviceClock(Clock aClock);

    // The streak's catch-up against the time t (seconds since 2015), and the daily tick.
    void InitializeTimes(std::int64_t aNow);
    void TimerOnTick();
    // Real seconds passing on the countdown (the per-frame update calls it).
    void AdvanceCountdown(double aSeconds);

private:
    void GetTimeServerSeconds(std::function<void(std::int64_t)> aOnComplete);
    void CheckLists();
    void HandleBonusDays();
    void ResetBonusDays();
    void RestartClock(std::int64_t aNow);
    void SetRemainingTimeLabels();

    IMenuManager* mMenuManager = nullptr;
    double mCountdown = 0.0;
    bool mCountdownRunning = false;
    bool mWaitingForTick = false;
    bool mInitialized = false;
    bool mInitializing = false;
    bool mUserServerTime = false;
    bool mListsChecked = false;
    int mDayCount = 0;
    std::vector<Action> mPendingDone;
    static inline Clock mDeviceClock;
};

} // namespace vel
