/*
 * Decides when to ask for a rating and stores the reply as a status. A negative status ends the
 * asking, 0 asks once enough games are played, and 1 asks again after a further wait. Showing the
 * dialog saves the games count from which that wait is measured. Three of the buttons store their
 * status only after the dialog has hidden.
 */
#include "game/frontend/dialogs/RateUsMenuManager.h"

#include "engine/platform/Device.h"
#include "game/data/GameStats.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfig.h"

namespace vel
{
namespace
{
int GamesPlayed()
{
    return PlayerData::GameStats::Instance().NumberOfGamesPlayed();
}
} // namespace

bool RateUsMenuManager::IsRateUsEnabled() const
{
    if (PlayerData::Instance().RateUsStatus() < 0)
        return false;
    // The comparison is strict: 10 games are not enough, 11 are.
    return GamesPlayed() > GAMES_BEFORE_PROMPT && RemoteConfig::Instance().RateUsEnabled();
}

void RateUsMenuManager::WarnForRateUs()
{
    const PlayerData& data = PlayerData::Instance();
    const int status = data.RateUsStatus();
    bool open = false;
    if (status == 0)
        open = IsRateUsEnabled();
    else if (status == 1)
        open = IsRateUsEnabled() && GamesPlayed() > data.LastRateUsWarnNumGamePlayed() + GAMES_BEFORE_PROMPT;
    if (open)
        FadeInUI(AUTO_OPEN_TIME, AUTO_OPEN_DELAY, {});
}

void RateUsMenuManager::FadeInUI(float aTime, float aDelay, Action aOnComplete)
{
    if (IsOpen())
        return;
    mTransititionTime = aTime;
    ShowWidget(aTime, aDelay,
               [onComplete = std::move(aOnComplete)]
               {
                   // Saved when the dialog has finished showing, so any opening restarts the wait,
                   // including one not made by WarnForRateUs.
                   PlayerData::Instance().SetLastRateUsWarnNumGamePlayed(GamesPlayed());
                   if (onComplete)
                       onComplete();
               });
}

void RateUsMenuManager::FadeOutUI(float aTime, float aDelay, Action aOnComplete)
{
    Ref<RateUsMenuManager> self(this);
    HideWidget(aTime, aDelay,
               [self, onComplete = std::move(aOnComplete)]
               {
                   // The answer takes effect before OnClosedEvent, so listeners already see the
                   // new status.
                   if (onComplete)
                       onComplete();
                   if (RateUsMenuManager* live = self.Get())
                       live->OnClosedEvent.Invoke();
               });
}

void RateUsMenuManager::Answer(Action aEffect)
{
    PlayButtonSound();
    FadeOutUI(mTransititionTime, 0.0f, std::move(aEffect));
}

void RateUsMenuManager::OnRateButtonClicked()
{
    Answer(
        [link = StoreLink]
        {
            Device::OpenUrl(link);
            PlayerData::Instance().SetRateUsStatus(-1);
        });
}

void RateUsMenuManager::OnLaterButtonClicked()
{
    Answer([] { PlayerData::Instance().SetRateUsStatus(1); });
}

void RateUsMenuManager::OnNeverButtonClicked()
{
    Answer([] { PlayerData::Instance().SetRateUsStatus(-1); });
}

void RateUsMenuManager::OnCloseButtonClicked()
{
    // Closing counts as "later". The status is written at once here, so Answer gets no effect to
    // run.
    PlayerData::Instance().SetRateUsStatus(1);
    Answer({});
}

} // namespace vel
