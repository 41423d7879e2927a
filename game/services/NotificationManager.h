#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vel
{

// The game's local notifications: the daily-bonus notice and two come-back reminders, five
// and thirteen days later in the evening. One manager for the run, kept across scene loads.
class NotificationManager : public Behaviour
{
public:
    // The held manager, else the first in the scenes, else a new AndroidNotificationManager.
    static NotificationManager& Instance();

    virtual void Init() = 0;
    // aNextDailyBonusSeconds: seconds until the daily bonus is ready.
    virtual void ScheduleNotifications(double aNextDailyBonusSeconds) = 0;

    bool NotificationsScheduled() const { return mNotificationsScheduled; }
    bool Initialized() const { return mInitialized; }

protected:
    bool mInitialized = false;
    bool mNotificationsScheduled = false;

private:
    static inline Ref<NotificationManager> mInstance;
};

} // namespace vel
