/*
 * Queues three local notifications, one for the daily bonus and two reminders to play, and polls
 * the scheduler so that due ones are delivered. Init subscribes to deliveries and must come before
 * polling has any effect. A flag stops a second set from being queued; a delivery cancels what is
 * left and clears the flag, so the next ScheduleNotifications starts afresh. Destruction removes
 * the subscription.
 */
#include "game/services/AndroidNotificationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/services/LocalNotificationScheduler.h"

#include <ctime>
#include <utility>

namespace vel
{

int AndroidNotificationManager::LocalHour(double aUnixSeconds)
{
    const std::time_t time = static_cast<std::time_t>(aUnixSeconds);
    // localtime_r writes into this local struct and not into a shared buffer; the hour follows the
    // device's time zone.
    std::tm local{};
    localtime_r(&time, &local);
    return local.tm_hour;
}

void AndroidNotificationManager::Init()
{
    // A second call returns here, so the handler is not subscribed twice.
    if (mInitialized)
        return;
    mNotificationsScheduled = false;
    LocalNotificationScheduler& scheduler = LocalNotificationScheduler::Instance();
    scheduler.RegisterNotificationChannel(
        {std::string(CH_ID), std::string(CH_NAME), "Velocitra Notifications", 4});
    // The id is kept for OnDestroy. The handler holds a Ref, so it does nothing once the manager
    // is gone.
    mReceivedId = scheduler.OnNotificationReceived.Add(
        [self = Ref<AndroidNotificationManager>(this)](
            const LocalNotificationScheduler::Notification& aNotification)
        {
            AndroidNotificationManager* manager = self.Get();
            if (!manager)
                return;
            // One line, as every other line of the log.
            Log::Info("Notification received : " + std::to_string(aNotification.Id) +
                      " .Title: " + aNotification.Title + " .Body: " + aNotification.Text +
                      " .Channel: " + aNotification.Channel);
            // One delivery clears the rest of the set: a player who got the bonus notice is not
            // sent the reminders queued with it.
            LocalNotificationScheduler::Instance().CancelAllNotifications();
            manager->mNotificationsScheduled = false;
        });
    mSubscribed = true;
    mInitialized = true;
}

void AndroidNotificationManager::ScheduleNotifications(double aNextDailyBonusSeconds)
{
    if (mNotificationsScheduled)
        return;
    LocalNotificationScheduler& scheduler = LocalNotificationScheduler::Instance();
    // Drops whatever the scheduler still holds, so the new set replaces it and does not add to it.
    scheduler.CancelAllNotifications();
    const double now = scheduler.Now();
    const int firstHour = LocalHour(now);
    const int secondHour = LocalHour(now);
    const std::string channel(CH_ID);
    // A bonus already due (or none coming: -1) is not fired at once; the scheduler drops it.
    scheduler.SendNotification({0, now + aNextDailyBonusSeconds,
                                LocalizedStringBuilder::YourDailyBonisIsReady(),
                                LocalizedStringBuilder::DontForgetFogetYourRewards(), "icon_0", channel});
    // Taking off the current hour makes the reminder land in a fixed hour of the day. At 15:20 it
    // is 139 - 15 = 124 hours away, which is five days later at 19:20, barring a clock change.
    scheduler.SendNotification({0, now + (FIRST_REMINDER_HOURS - firstHour) * 3600.0,
                                LocalizedStringBuilder::RuinTheTraffic(),
                                LocalizedStringBuilder::DontForgetFogetToPlayVelocitra(), "", channel});
    // The same sum with 331, which is 13 days and 19 hours: thirteen days later in the 19 o'clock
    // hour.
    scheduler.SendNotification({0, now + (SECOND_REMINDER_HOURS - secondHour) * 3600.0,
                                LocalizedStringBuilder::RuinTheTraffic(),
                                LocalizedStringBuilder::DontForgetFogetToPlayVelocitra(), "", channel});
    mNotificationsScheduled = true;
}

void AndroidNotificationManager::Update()
{
    if (!mInitialized)
        return;
    // Unscaled time keeps the polling going while the game's time scale is zero. The counter
    // starts at a full interval, so the first update after Init polls at once.
    mSincePoll += Time::UnscaledDeltaTime();
    if (mSincePoll < POLL_SECONDS)
        return;
    mSincePoll = 0.0f;
    LocalNotificationScheduler::Instance().Poll();
}

void AndroidNotificationManager::OnDestroy()
{
    // Without a subscription the id is still its default of 0, so there is nothing of ours to
    // remove.
    if (mSubscribed)
        LocalNotificationScheduler::Instance().OnNotificationReceived.Remove(mReceivedId);
    mSubscribed = false;
}

} // namespace vel
