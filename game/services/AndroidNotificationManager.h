#pragma once

#include "engine/core/Event.h"
#include "game/services/NotificationManager.h"

#include <string_view>

namespace vel
{

// The notifications over the local scheduler (LocalNotificationScheduler), which shows a
// due one as a toast while the game runs, or at its next start.
class AndroidNotificationManager : public NotificationManager
{
public:
    static constexpr std::string_view CH_ID = "channel_id";
    static constexpr std::string_view CH_NAME = "default";
    static constexpr int FIRST_REMINDER_HOURS = 139;
    static constexpr int SECOND_REMINDER_HOURS = 331;
    static constexpr float POLL_SECONDS = 1.0f;

    void Init() override;
    void ScheduleNotifications(double aNextDailyBonusSeconds) override;

    // The local hour (0-23) of a time in seconds since 1970.
    static int LocalHour(double aUnixSeconds);

    void Update() override;
    void OnDestroy() override;

private:
    Event<>::HandlerId mReceivedId = 0;
    bool mSubscribed = false;
    float mSincePoll = POLL_SECONDS;
};

} // namespace vel
