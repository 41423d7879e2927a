/*
 * Keeps a list of timed notifications in the preference store and delivers them when polled. The
 * stored text is the only copy: SendNotification, Poll and Scheduled load it anew, and changes are
 * written back whole through Store. Nothing fires by itself, so Poll has to be called regularly;
 * it takes the due entries out, saves the rest and then tells the listeners. Channels, by
 * contrast, live only in memory.
 */
#include "game/services/LocalNotificationScheduler.h"

#include "engine/core/Log.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/services/ServiceScreens.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

namespace vel
{

namespace
{
std::shared_ptr<LocalNotificationScheduler>& Storage()
{
    static std::shared_ptr<LocalNotificationScheduler> sInstance;
    return sInstance;
}

// Tabs and line breaks would cut a stored record; the texts never need them.
std::string Flat(std::string_view aText)
{
    std::string out(aText);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}

std::vector<std::string> Split(std::string_view aText, char aCut)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;)
    {
        // On the last piece end is npos, and substr clamps the huge length to the end of the text.
        // Empty pieces are kept: "a\t" gives "a" and "", so a record with an empty title still has
        // its six fields.
        const std::size_t end = aText.find(aCut, start);
        parts.emplace_back(aText.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::vector<LocalNotificationScheduler::Notification> Load()
{
    std::vector<LocalNotificationScheduler::Notification> list;
    const std::string text =
        PlayerPrefsCryp::GetString(LocalNotificationScheduler::STORE_KEY, "", PlayerData::Password());
    for (const std::string& line : Split(text, '\n'))
    {
        // Store ends each record with a line break, so the last piece is normally empty.
        if (line.empty())
            continue;
        const std::vector<std::string> fields = Split(line, '\t');
        LocalNotificationScheduler::Notification notification;
        char* end = nullptr;
        if (fields.size() != 6)
        {
            Log::Warning("LocalNotificationScheduler: a stored notification does not read; it is dropped");
            continue;
        }
        notification.Id = static_cast<int>(std::strtol(fields[0].c_str(), &end, 10));
        notification.FireTime = std::strtod(fields[1].c_str(), &end);
        // strtod leaves end at the start of the field when it finds no number there.
        if (end == fields[1].c_str())
        {
            Log::Warning("LocalNotificationScheduler: a stored fire time does not read; it is dropped");
            continue;
        }
        notification.Title = fields[2];
        notification.Text = fields[3];
        notification.SmallIcon = fields[4];
        notification.Channel = fields[5];
        list.push_back(std::move(notification));
    }
    return list;
}
} // namespace

LocalNotificationScheduler& LocalNotificationScheduler::Instance()
{
    if (!Storage())
        Storage() = std::make_shared<LocalNotificationScheduler>();
    return *Storage();
}

void LocalNotificationScheduler::SetInstance(std::shared_ptr<LocalNotificationScheduler> aInstance)
{
    Storage() = std::move(aInstance);
}

double LocalNotificationScheduler::Now() const
{
    // A clock set here replaces system time for both scheduling and polling, so fire times must be
    // on its scale; otherwise they are seconds since the system clock's epoch.
    if (mClock)
        return mClock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void LocalNotificationScheduler::RegisterNotificationChannel(const Channel& aChannel)
{
    auto same = [&aChannel](const Channel& aOther) { return aOther.Id == aChannel.Id; };
    // Registering an id again replaces the earlier channel instead of adding a second.
    std::erase_if(mChannels, same);
    mChannels.push_back(aChannel);
}

int LocalNotificationScheduler::SendNotification(const Notification& aNotification)
{
    // Written as a negation so that a NaN fire time is refused too, as is one equal to now.
    if (!(aNotification.FireTime > Now()))
    {
        Log::Info("LocalNotificationScheduler: '" + aNotification.Title +
                  "' is due in the past; not scheduled");
        return -1;
    }
    std::vector<Notification> list = Load();
    // One above the highest stored id: ids 1 and 4 give 5, an empty list gives 1. The id in the
    // argument is ignored, and numbers can return once their entries are gone.
    int id = 1;
    for (const Notification& notification : list)
        id = std::max(id, notification.Id + 1);
    Notification stored = aNotification;
    stored.Id = id;
    list.push_back(stored);
    Store(list);
    return id;
}

void LocalNotificationScheduler::CancelAllNotifications()
{
    Store({});
}

std::vector<LocalNotificationScheduler::Notification> LocalNotificationScheduler::Scheduled() const
{
    return Load();
}

void LocalNotificationScheduler::Store(const std::vector<Notification>& aList) const
{
    std::ostringstream text;
    for (const Notification& notification : aList)
    {
        char fire[64];
        // Times are kept to the millisecond. The order of fields written here must match the
        // indexes read in Load.
        std::snprintf(fire, sizeof(fire), "%.3f", notification.FireTime);
        text << notification.Id << '\t' << fire << '\t' << Flat(notification.Title) << '\t'
             << Flat(notification.Text) << '\t' << Flat(notification.SmallIcon) << '\t'
             << Flat(notification.Channel) << '\n';
    }
    PlayerPrefsCryp::SetString(STORE_KEY, text.str(), PlayerData::Password());
}

void LocalNotificationScheduler::Poll()
{
    std::vector<Notification> list = Load();
    const double now = Now();
    std::vector<Notification> due;
    // Splits the list in one pass: with now at 100, entries for 90 and 100 move to due and one for
    // 130 stays.
    std::erase_if(list,
                  [&](const Notification& aNotification)
                  {
                      if (aNotification.FireTime > now)
                          return false;
                      due.push_back(aNotification);
                      return true;
                  });
    if (due.empty())
        return;
    // Saved before any listener runs. A listener may schedule a new notification, which a later
    // write of this list would erase, and a nested Poll must not find the same entries again.
    Store(list);
    // Ids follow scheduling order, not time, so the due entries are sorted to arrive earliest
    // first after a long gap between polls.
    std::sort(due.begin(), due.end(),
              [](const Notification& aA, const Notification& aB) { return aA.FireTime < aB.FireTime; });
    for (const Notification& notification : due)
    {
        if (ShowToasts)
            ServiceScreens::BuildToast(notification.Title + "\n" + notification.Text);
        OnNotificationReceived.Invoke(notification);
    }
}

} // namespace vel
