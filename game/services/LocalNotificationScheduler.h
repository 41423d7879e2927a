#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// The local-notification scheduler: notifications wait in the preference store with their
// fire time; Poll hands out the ones that have fallen due, so a notice due while the game
// was closed is shown at its next start. A fire time not after now is never scheduled.
class LocalNotificationScheduler
{
public:
    struct Notification
    {
        int Id = 0;
        double FireTime = 0.0; // seconds since 1970, UTC
        std::string Title;
        std::string Text;
        std::string SmallIcon;
        std::string Channel;
    };
    struct Channel
    {
        std::string Id;
        std::string Name;
        std::string Description;
        int Importance = 3;
    };

    static LocalNotificationScheduler& Instance();
    static void SetInstance(std::shared_ptr<LocalNotificationScheduler> aInstance);

    // The wall clock (seconds since 1970); tests script it.
    void SetClock(std::function<double()> aClock) { mClock = std::move(aClock); }
    double Now() const;

    void RegisterNotificationChannel(const Channel& aChannel);
    const std::vector<Channel>& Channels() const { return mChannels; }
    // The new notification's id, or -1 when its fire time is not after now (nothing scheduled).
    int SendNotification(const Notification& aNotification);
    void CancelAllNotifications();
    std::vector<Notification> Scheduled() const;

    // Raises OnNotificationReceived for each notification due now and drops it from the schedule.
    void Poll();
    Event<const Notification&> OnNotificationReceived;
    // A due notification shows as a toast over the game (tests switch it off).
    bool ShowToasts = true;

    static constexpr std::string_view STORE_KEY = "NotificationSchedule";

private:
    void Store(const std::vector<Notification>& aList) const;

    std::function<double()> mClock;
    std::vector<Channel> mChannels;
};

} // namespace vel
