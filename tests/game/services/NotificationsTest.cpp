/*
 * Checks when NotificationManager's reminders fire, that it schedules them once per run, and how
 * LocalNotificationScheduler hands over those that are due. The scheduler reads its time from
 * mNow, which tests move by hand, while stepping frames merely gives it the chance to poll. Time
 * must therefore pass on mNow before a notice can arrive. The fixture also pins the time zone,
 * because the expected times are hours of the local day.
 */
#include "ServicesFixture.h"

#include "game/localisation/LocalizedStringBuilder.h"
#include "game/services/AndroidNotificationManager.h"
#include "game/services/NotificationManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

namespace vel
{
namespace
{

using Notification = LocalNotificationScheduler::Notification;

// 2026-03-02 in UTC, the time zone of these tests.
constexpr double MIDNIGHT = 1772409600.0;
constexpr double HOUR = 3600.0;

class Notifications : public test::ServicesFixture
{
protected:
    void SetUp() override
    {
        // getenv returns null for an unset variable, which must not reach std::string. Unset and
        // empty are both stored as "", and TearDown unsets the variable in either case.
        mZone = std::getenv("TZ") ? std::getenv("TZ") : "";
        setenv("TZ", "UTC", 1);
        // The C library takes over a changed TZ when tzset runs, so it follows the change here and
        // again in TearDown.
        tzset();
        ServicesFixture::SetUp();
        // Must follow the base SetUp, which installs a new scheduler; a clock set earlier would go
        // to the one being replaced.
        LocalNotificationScheduler::Instance().SetClock([this] { return mNow; });
    }

    void TearDown() override
    {
        // Drops the scheduler, whose clock refers to this fixture, before the zone is put back.
        ServicesFixture::TearDown();
        if (mZone.empty())
            unsetenv("TZ");
        else
            setenv("TZ", mZone.c_str(), 1);
        tzset();
    }

    // Keeps the scheduler's own order. The tests compare by index and expect the bonus first, then
    // the five-day and the thirteen-day reminder.
    std::vector<double> FireTimes() const
    {
        std::vector<double> times;
        for (const Notification& notification : LocalNotificationScheduler::Instance().Scheduled())
            times.push_back(notification.FireTime);
        return times;
    }

    double mNow = MIDNIGHT;
    std::string mZone;
};

// The reminders count calendar days and take their hour, 19, from the rule but their minutes from
// the present time. Scheduled at 07:20 they fire at 19:20, and at 23:59 they fire at 19:59, still
// on the fifth and thirteenth day. The bonus notice is simply now plus the given seconds.
TEST_F(Notifications, RemindersFireFiveAndThirteenDaysLaterAtSevenInTheEvening)
{
    const struct
    {
        double Now;
        double Bonus;
        std::vector<double> Expected;
    } cases[] = {
        {MIDNIGHT + 7 * HOUR + 20 * 60,
         3600.0,
         {MIDNIGHT + 8 * HOUR + 20 * 60, MIDNIGHT + (5 * 24 + 19) * HOUR + 20 * 60,
          MIDNIGHT + (13 * 24 + 19) * HOUR + 20 * 60}},
        {MIDNIGHT + 23 * HOUR + 59 * 60,
         0.5,
         {MIDNIGHT + 23 * HOUR + 59 * 60 + 0.5, MIDNIGHT + (5 * 24 + 19) * HOUR + 59 * 60,
          MIDNIGHT + (13 * 24 + 19) * HOUR + 59 * 60}},
        // The daily-bonus clock has no next bonus (-1): nothing fires at once.
        {MIDNIGHT + 7 * HOUR, -1.0, {MIDNIGHT + (5 * 24 + 19) * HOUR, MIDNIGHT + (13 * 24 + 19) * HOUR}},
    };
    for (const auto& c : cases)
    {
        mNow = c.Now;
        // A manager schedules once per run, so each case needs a new one. The old object is
        // destroyed immediately, so Instance() cannot hand it back.
        if (NotificationManager* old = Object::FindObjectOfType<NotificationManager>())
            Object::DestroyImmediate(old->GetGameObject());
        NotificationManager& manager = NotificationManager::Instance();
        manager.Init();
        manager.ScheduleNotifications(c.Bonus);
        const std::vector<double> times = FireTimes();
        // The scheduler is shared by the three cases, so the size also shows that notices from the
        // case before are gone.
        ASSERT_EQ(times.size(), c.Expected.size());
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.Expected[i], 0.01) << i;
    }
}

TEST_F(Notifications, DueNoticeIsReceivedOnceThenTheRunSchedulesAnew)
{
    NotificationManager& manager = NotificationManager::Instance();
    manager.Init();
    // Initialising twice must not register the channel twice.
    manager.Init();
    EXPECT_EQ(LocalNotificationScheduler::Instance().Channels().size(), 1u);
    std::vector<std::string> received;
    LocalNotificationScheduler::Instance().OnNotificationReceived.Add(
        [&](const Notification& aNotification) { received.push_back(aNotification.Title); });
    manager.ScheduleNotifications(60.0);
    manager.ScheduleNotifications(30.0); // once per run
    // The second call is ignored: the first notice stays at 60 seconds and does not move to 30.
    EXPECT_EQ(FireTimes().front(), MIDNIGHT + 60.0);
    // Two seconds of frames pass, but mNow has not moved, so nothing is due yet.
    StepSeconds(2.0);
    EXPECT_TRUE(received.empty());

    // One second past the bonus time; the frames that follow let the scheduler notice it.
    mNow += 61.0;
    StepSeconds(1.5);
    EXPECT_EQ(received, std::vector<std::string>{LocalizedStringBuilder::YourDailyBonisIsReady()});
    EXPECT_FALSE(manager.NotificationsScheduled());
    // Receiving the bonus notice also clears the two long reminders, which were still days away.
    // With the manager's flag reset, the next call schedules all three again.
    EXPECT_TRUE(FireTimes().empty());
    manager.ScheduleNotifications(30.0);
    EXPECT_EQ(FireTimes().size(), 3u);
}

TEST_F(Notifications, NoticeDueWhileTheGameWasClosedShowsAtTheNextStart)
{
    NotificationManager::Instance().Init();
    NotificationManager::Instance().ScheduleNotifications(600.0);
    // The game closes; a new run starts an hour later on the same store.
    auto next = std::make_shared<LocalNotificationScheduler>();
    next->ShowToasts = false;
    // Replacing the instance stands for the restart. The new scheduler gets its clock before Poll,
    // so it judges the stored times by mNow.
    LocalNotificationScheduler::SetInstance(next);
    next->SetClock([this] { return mNow; });
    mNow += HOUR;
    std::vector<std::string> received;
    next->OnNotificationReceived.Add([&](const Notification& aNotification)
                                     { received.push_back(aNotification.Text); });
    // An hour has passed and the bonus was due after 600 seconds, so this one poll delivers it.
    // The five-day and thirteen-day reminders stay in the list.
    next->Poll();
    EXPECT_EQ(received, std::vector<std::string>{LocalizedStringBuilder::DontForgetFogetYourRewards()});
    EXPECT_EQ(next->Scheduled().size(), 2u);
}

} // namespace
} // namespace vel
