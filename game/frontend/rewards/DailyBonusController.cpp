/*
 * Runs a streak of daily bonuses on a 24-hour countdown and shows each day slot as waiting,
 * collectable or done. Initialize gets the time from the server text or the device clock, both in
 * seconds since 2015, and InitializeTimes compares it with the stored reference to award the next
 * day, leave things as they are or reset the streak. Update then drains the countdown, whose end
 * awards a day through TimerOnTick and restarts the clock. The current day, the uncollected day
 * (-1 for none) and the reference live in PlayerData, while the countdown is held here.
 */
#include "game/frontend/rewards/DailyBonusController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/data/PlayerData.h"
#include "game/data/URLLoader.h"
#include "game/data/ZQVStringKeys.h"
#include "game/shell/utils/ZQVUtils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace vel
{
namespace
{
// 2015-01-01 00:00:00 UTC in seconds since 1970.
constexpr std::int64_t EPOCH_2015 = 1420070400;

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
constexpr std::int64_t DaysFromCivil(std::int64_t aYear, unsigned aMonth, unsigned aDay)
{
    // Years are counted from March, so a leap day falls at the year's end. For 2015-01-01 this
    // gives year 2014, era 5, yoe 14, doy 306 and doe 5419, hence 5 * 146097 + 5419 - 719468 =
    // 16436 days; times 86400 that is EPOCH_2015.
    aYear -= aMonth <= 2 ? 1 : 0;
    const std::int64_t era = (aYear >= 0 ? aYear : aYear - 399) / 400;
    const auto yoe = static_cast<unsigned>(aYear - era * 400);
    const unsigned doy = (153 * (aMonth + (aMonth > 2 ? -3 : 9)) + 2) / 5 + aDay - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr bool IsLeap(std::int64_t aYear)
{
    return (aYear % 4 == 0 && aYear % 100 != 0) || aYear % 400 == 0;
}

int DaysInMonth(std::int64_t aYear, int aMonth)
{
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return aMonth == 2 && IsLeap(aYear) ? 29 : DAYS[aMonth - 1];
}

void SetActive(const Ref<UIWidget>& aWidget, bool aActive)
{
    if (UIWidget* widget = aWidget.Get())
        widget->GetGameObject()->SetActive(aActive);
}

constexpr float FIRST_SLIDE_TIME = 0.1f;
} // namespace

// Reads year, month, day, hour, minute and second separated by '*', ignoring outer whitespace. For
// example, 2015*1*2*0*1*5 is one day, one minute and five seconds after the start of 2015: 86400 +
// 60 + 5 = 86465.
std::int64_t DailyBonusController::ParseServerTime(std::string_view aText)
{
    const auto isSpace = [](char aChar) { return aChar == ' ' || (aChar >= '\t' && aChar <= '\r'); };
    while (!aText.empty() && isSpace(aText.front()))
        aText.remove_prefix(1);
    while (!aText.empty() && isSpace(aText.back()))
        aText.remove_suffix(1);
    std::int64_t fields[6] = {};
    int count = 0;
    std::size_t start = 0;
    // The bound includes start == size so that the empty field after a trailing '*' is seen and
    // rejected; empty text fails the same way.
    while (start <= aText.size())
    {
        const std::size_t end = std::min(aText.find('*', start), aText.size());
        // A seventh field is refused here, before it could be written past the end of fields.
        if (count == 6 || end == start)
            return -1;
        std::int64_t value = 0;
        for (std::size_t i = start; i < end; ++i)
        {
            const char digit = aText[i];
            if (digit < '0' || digit > '9')
                return -1;
            value = value * 10 + (digit - '0');
            // Checked after each digit, so a long run of digits is refused before the 64-bit value
            // can overflow.
            if (value > std::numeric_limits<std::int32_t>::max())
                return -1;
        }
        fields[count++] = value;
        start = end + 1;
    }
    if (count != 6)
        return -1;
    const auto [year, month, day, hour, minute, second] = fields;
    // The month must be tested before DaysInMonth, which uses it as a table index.
    if (year < 2015 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, static_cast<int>(month)) || hour > 23 || minute > 59 || second > 59)
        return -1;
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                              DaysFromCivil(2015, 1, 1);
    return days * DAILYSECONDS + hour * 3600 + minute * 60 + second;
}

std::int64_t DailyBonusController::GetTimeSeconds()
{
    if (mDeviceClock)
        return mDeviceClock();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() - EPOCH_2015;
}

void DailyBonusController::SetDeviceClock(Clock aClock)
{
    mDeviceClock = std::move(aClock);
}

void DailyBonusController::Start()
{
    SlidingDialog::Start();
    mTransititionTime = FIRST_SLIDE_TIME;
    CheckLists();
}

// Does its work once, for whichever of Start, Initialize or FadeInUI comes first. Taking the
// shortest length keeps the indexing in SetRemainingTimeLabels inside all three lists.
void DailyBonusController::CheckLists()
{
    if (mListsChecked)
        return;
    mListsChecked = true;
    const std::size_t shortest = std::min({DoneLabels.size(), TimeLabels.size(), GetButtons.size()});
    if (DoneLabels.size() != TimeLabels.size() || TimeLabels.size() != GetButtons.size())
        Log::Warning("DailyBonusController: the day lists differ in length (" +
                     std::to_string(DoneLabels.size()) + ", " + std::to_string(TimeLabels.size()) + ", " +
                     std::to_string(GetButtons.size()) + "); only the first " + std::to_string(shortest) +
                     " days are used");
    mDayCount = static_cast<int>(shortest);
}

void DailyBonusController::Update()
{
    AdvanceCountdown(Time::UnscaledDeltaTime());
}

void DailyBonusController::OnDestroy()
{
    mPendingDone.clear();
}

void DailyBonusController::Initialize(bool aUseServerTime, Action aDone)
{
    if (mInitialized)
    {
        if (aDone)
            aDone();
        return;
    }
    // A second start while the first waits for its time (a late remote answer) only adds its
    // completion: the catch-up runs once.
    mPendingDone.push_back(std::move(aDone));
    if (mInitializing)
        return;
    mInitializing = true;
    CheckLists();
    mUserServerTime = aUseServerTime;
    Ref<DailyBonusController> self(this);
    auto begin = [self](std::int64_t aNow)
    {
        DailyBonusController* live = self.Get();
        if (!live)
            return;
        live->InitializeTimes(aNow);
        live->mInitialized = true;
        live->mInitializing = false;
        // The flags are set and the list is swapped out before the completions run, so one that
        // calls Initialize again is answered at once and cannot change the vector being walked.
        std::vector<Action> pending;
        pending.swap(live->mPendingDone);
        for (Action& done : pending)
            if (done)
                done();
    };
    if (mUserServerTime)
        GetTimeServerSeconds(begin);
    else
        begin(GetTimeSeconds());
}

void DailyBonusController::GetTimeServerSeconds(std::function<void(std::int64_t)> aOnComplete)
{
    const std::string link = ZQVStringKeys::Instance().ServerTimeLink;
    URLLoader::Instance().GetText(
        link,
        [onComplete = std::move(aOnComplete)](const std::string& aText)
        {
            std::int64_t seconds = ParseServerTime(aText);
            // An empty answer and a malformed one both parse to -1, so either way onComplete gets
            // a time on the same scale.
            if (seconds < 0)
            {
                Log::Warning(aText.empty() ? "DailyBonusController: no server time; the device clock is used"
                                           : "DailyBonusController: the server time text is not a valid "
                                             "date; the device clock is used");
                seconds = GetTimeSeconds();
            }
            onComplete(seconds);
        },
        DATESERVERTIMEOUT);
}

void DailyBonusController::InitializeTimes(std::int64_t aNow)
{
    PlayerData& data = PlayerData::Instance();
    std::int64_t reference = data.DailyBonusCurrentTime();
    // Zero means no reference yet. Placing it 86280 seconds back leaves 86400 - 86280 = 120
    // seconds, so the first bonus falls due after two minutes.
    if (reference == 0)
    {
        reference = aNow - FIRST_RUN_OFFSET;
        data.SetDailyBonusCurrentTime(reference);
    }
    const std::int64_t elapsed = aNow - reference;
    // Two days or more, or a clock behind the reference, restarts the streak; one to two days
    // awards a day; less only announces a bonus still uncollected.
    if (elapsed >= TWO_DAYS || elapsed < 0)
        ResetBonusDays();
    else if (elapsed >= DAILYSECONDS)
        HandleBonusDays();
    else if (data.DailyBonusBonusDay() != -1)
        OnDailyBonusReadyEvent.Invoke(true);

    if (elapsed < 0)
    {
        // A clock set back keeps the reference where it was: the next day falls due when the
        // clock passes it again, so setting the clock back and forth earns nothing.
        mCountdown = static_cast<double>(DAILYSECONDS - elapsed);
    }
    else
    {
        // Moves the reference to the start of the running day. With 100000 seconds elapsed, 13600
        // belong to the new day and 72800 remain.
        const std::int64_t remainder = elapsed % DAILYSECONDS;
        data.SetDailyBonusCurrentTime(aNow - remainder);
        mCountdown = static_cast<double>(DAILYSECONDS - remainder);
    }
    mCountdownRunning = true;
}

void DailyBonusController::AdvanceCountdown(double aSeconds)
{
    if (!mCountdownRunning || !(aSeconds > 0.0))
        return;
    const double before = std::floor(mCountdown);
    mCountdown -= aSeconds;
    if (mCountdown <= 0.0)
    {
        // The countdown is clamped and stopped before the tick, because TimerOnTick may restart it
        // at once and a later stop would halt the new day.
        mCountdown = 0.0;
        mCountdownRunning = false;
        TimerOnTick();
    }
    else if (std::floor(mCountdown) != before)
    {
        // Reached only when the whole second changes: going from 5.2 to 5.1 redraws nothing, from
        // 5.0 to 4.9 does.
        SetRemainingTimeLabels();
    }
}

// Awards the day first, then gets the time from which the next one counts. With server time the
// countdown stands still until the answer arrives, and mWaitingForTick keeps another tick from
// sending a second request.
void DailyBonusController::TimerOnTick()
{
    HandleBonusDays();
    mCountdownRunning = false;
    if (mWaitingForTick)
        return;
    if (!mUserServerTime)
    {
        RestartClock(GetTimeSeconds());
        return;
    }
    mWaitingForTick = true;
    Ref<DailyBonusController> self(this);
    GetTimeServerSeconds(
        [self](std::int64_t aNow)
        {
            if (DailyBonusController* live = self.Get())
            {
                live->mWaitingForTick = false;
                live->RestartClock(aNow);
            }
        });
}

void DailyBonusController::RestartClock(std::int64_t aNow)
{
    PlayerData& data = PlayerData::Instance();
    // A clock set back during the day does not pull the next day closer.
    data.SetDailyBonusCurrentTime(std::max(aNow, data.DailyBonusCurrentTime() + DAILYSECONDS));
    mCountdown = static_cast<double>(DAILYSECONDS);
    mCountdownRunning = true;
    SetRemainingTimeLabels();
}

// A bonus still uncollected when the next falls due resets the streak. Otherwise the current day
// becomes collectable and the current day advances, stopping at the last slot: with seven slots,
// day 7 stays current and is awarded again a day later if collected.
void DailyBonusController::HandleBonusDays()
{
    PlayerData& data = PlayerData::Instance();
    if (data.DailyBonusBonusDay() != -1)
    {
        ResetBonusDays();
        return;
    }
    const int day = data.DailyBonusCurrentDay();
    data.SetDailyBonusBonusDay(day);
    if (day < mDayCount)
        data.SetDailyBonusCurrentDay(day + 1);
    OnDailyBonusReadyEvent.Invoke(true);
    SetRemainingTimeLabels();
}

void DailyBonusController::ResetBonusDays()
{
    PlayerData& data = PlayerData::Instance();
    data.SetDailyBonusCurrentDay(1);
    data.SetDailyBonusBonusDay(-1);
    OnDailyBonusReadyEvent.Invoke(false);
    SetRemainingTimeLabels();
}

void DailyBonusController::GetDayBonus()
{
    PlayerData& data = PlayerData::Instance();
    const int day = data.DailyBonusBonusDay();
    // Nothing waits (a second tap, or a button shown by mistake): nothing is paid.
    if (day < 1)
        return;
    // Cleared before the event, so a handler that calls back here finds nothing to pay and the
    // next tick does not count the bonus as missed.
    data.SetDailyBonusBonusDay(-1);
    SetRemainingTimeLabels();
    OnDailyBonusEvent.Invoke(day);
    PlayButtonSound();
}

int DailyBonusController::GetNextDailyBonusSeconds() const
{
    if (!mInitialized)
        return -1;
    return static_cast<int>(mCountdown);
}

// An open dialog gets only fresh labels and its completion at once. Otherwise aTime is also kept
// as the duration for the close button's slide.
void DailyBonusController::FadeInUI(float aTime, float aDelay, Action aOnComplete)
{
    CheckLists();
    if (IsOpen())
    {
        SetRemainingTimeLabels();
        if (aOnComplete)
            aOnComplete();
        return;
    }
    mTransititionTime = aTime;
    Ref<DailyBonusController> self(this);
    ShowWidget(aTime, aDelay,
               [self, onComplete = std::move(aOnComplete)]
               {
                   if (DailyBonusController* live = self.Get())
                       live->SetRemainingTimeLabels();
                   if (onComplete)
                       onComplete();
               });
    SetRemainingTimeLabels();
}

void DailyBonusController::FadeOutUI(float aTime, float aDelay, Action aOnComplete)
{
    if (!IsOpen())
        return;
    HideWidget(aTime, aDelay, std::move(aOnComplete));
}

void DailyBonusController::OnCloseButtonClicked()
{
    PlayButtonSound();
    Ref<DailyBonusController> self(this);
    HideWidget(mTransititionTime, 0.0f,
               [self]
               {
                   if (DailyBonusController* live = self.Get())
                       live->OnClosedEvent.Invoke();
               });
}

void DailyBonusController::SetRemainingTimeLabels()
{
    if (!IsOpen())
        return;
    const PlayerData& data = PlayerData::Instance();
    const int current = data.DailyBonusCurrentDay();
    const int bonus = data.DailyBonusBonusDay();
    const auto left = static_cast<std::int64_t>(mCountdown);
    for (int k = 1; k <= mDayCount; ++k)
    {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        // The last-day test is needed because day 7 of seven can be both current and collectable,
        // and its slot must then show the button, not a time. With bonus 2 and current 3, slot 1
        // is done, slot 2 has the button, and slot 4 shows left + 86400 seconds.
        const bool waiting = k >= current && bonus != mDayCount;
        const bool button = !waiting && k == bonus;
        if (UILabel* label = TimeLabels[i].Get())
        {
            label->GetGameObject()->SetActive(waiting);
            if (waiting)
                label->SetText(
                    ZQVUtils::Instance().LongSecondsToTime_Hour(left + DAILYSECONDS * (k - current)));
        }
        SetActive(GetButtons[i], button);
        SetActive(DoneLabels[i], !waiting && !button);
    }
}

} // namespace vel
