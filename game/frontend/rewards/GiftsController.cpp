/*
 * Pays one-time cash gifts for visiting three social pages and repeatable cash or gold gifts for
 * watching rewarded videos. A page click marks the page pending, opens its link and, after a
 * delay, reaches PayPage, which stores the paid flag in PlayerData and raises OnCashAdded. Video
 * gifts start from the shared video manager's events, which Start subscribes to and OnDestroy
 * leaves. mIsVideoBonusGold holds the kind of gift currently on offer, and the panel's reward
 * lists follow it.
 */
#include "game/frontend/rewards/GiftsController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/platform/Device.h"
#include "engine/ui/UIRect.h"
#include "game/data/PlayerData.h"
#include "game/services/ZQVRewardedVideoManager.h"
#include "game/shell/controls/ToggleOnOff.h"

namespace vel
{
namespace
{
void SetToggle(const Ref<ToggleOnOff>& aToggle, bool aOn, bool aAnimated)
{
    if (ToggleOnOff* toggle = aToggle.Get())
    {
        if (aAnimated)
            toggle->SetState(aOn);
        else
            toggle->SetInitialState(aOn);
    }
}

void SetListActive(const std::vector<Ref<UIRect>>& aList, bool aActive)
{
    for (const Ref<UIRect>& item : aList)
        if (UIRect* rect = item.Get())
            rect->GetGameObject()->SetActive(aActive);
}

// Gold when a whole number from 0 to 99 is above 73.
bool DrawGold()
{
    // The winning numbers are 74 to 99, so 26 of the 100 possible values give gold; 73 itself
    // gives cash.
    return Random::Shared().Range(0, 100) > 73;
}
} // namespace

void GiftsController::Start()
{
    mIsVideoBonusGold = false;
    const PlayerData& data = PlayerData::Instance();
    SetToggle(FacebookOnOff, data.FreeCashFacebook(), false);
    SetToggle(TwitterOnOff, data.FreeCashTwitter(), false);
    SetToggle(YoutubeOnOff, data.FreeCashYoutube(), false);
    RefreshVideoOffer();
    ZQVRewardedVideoManager& videos = ZQVRewardedVideoManager::Instance();
    Ref<GiftsController> self(this);
    mReadyHandler = videos.OnVideoReadyEvent.Add(
        [self]
        {
            if (GiftsController* live = self.Get())
                live->SetVideoAvailable(true);
        });
    mWatchedHandler = videos.OnVideoWatchedEvent.Add(
        [self]
        {
            if (GiftsController* live = self.Get())
                live->OnVideoWatched();
        });
}

void GiftsController::OnDestroy()
{
    ZQVRewardedVideoManager& videos = ZQVRewardedVideoManager::Instance();
    videos.OnVideoReadyEvent.Remove(mReadyHandler);
    videos.OnVideoWatchedEvent.Remove(mWatchedHandler);
}

// Only the first pause callback after a Facebook click counts: it records that the app was left
// and disarms the check.
void GiftsController::OnApplicationPause(bool)
{
    if (!mCheckLeftAppToFacebook)
        return;
    mLeftAppToFacebook = true;
    mCheckLeftAppToFacebook = false;
}

bool GiftsController::Paid(EPage aPage) const
{
    const PlayerData& data = PlayerData::Instance();
    switch (aPage)
    {
    case EPage::eFacebook:
        return data.FreeCashFacebook();
    case EPage::eTwitter:
        return data.FreeCashTwitter();
    case EPage::eYoutube:
        return data.FreeCashYoutube();
    }
    // A value outside the three pages counts as paid, so PayPage pays nothing for it.
    return true;
}

// The pending mark is cleared even when the page is already paid. The paid flag is stored before
// the event is raised, so a repeated call returns early and the gift is paid once.
void GiftsController::PayPage(EPage aPage)
{
    PlayerData& data = PlayerData::Instance();
    mPending[static_cast<int>(aPage)] = false;
    if (Paid(aPage))
        return;
    switch (aPage)
    {
    case EPage::eFacebook:
        data.SetFreeCashFacebook(true);
        SetToggle(FacebookOnOff, true, true);
        break;
    case EPage::eTwitter:
        data.SetFreeCashTwitter(true);
        SetToggle(TwitterOnOff, true, true);
        break;
    case EPage::eYoutube:
        data.SetFreeCashYoutube(true);
        SetToggle(YoutubeOnOff, true, true);
        break;
    }
    OnCashAdded.Invoke(SOCIAL_GIFT);
}

void GiftsController::OnFacebookClicked()
{
    if (Paid(EPage::eFacebook) || mPending[0])
        return;
    // The click handlers index mPending by number while PayPage uses the EPage value, so the enum
    // must keep Facebook, Twitter and Youtube at 0, 1 and 2.
    mPending[0] = true;
    mLeftAppToFacebook = false;
    mCheckLeftAppToFacebook = true;
    StartCoroutine(FacebookVisit());
}

Routine GiftsController::FacebookVisit()
{
    Device::OpenUrl(FACEBOOK_APP_LINK);
    co_await WaitForSeconds{APP_LINK_WAIT};
    // No pause during the wait means the app link did not take the player out of the game, so the
    // browser link is opened instead.
    if (!mLeftAppToFacebook)
        Device::OpenUrl(FACEBOOK_BROWSER_LINK);
    mLeftAppToFacebook = false;
    co_await WaitForRealSeconds{SOCIAL_GIFT_DELAY};
    PayPage(EPage::eFacebook);
    mCheckLeftAppToFacebook = false;
}

void GiftsController::OnTwitterClicked()
{
    if (Paid(EPage::eTwitter) || mPending[1])
        return;
    mPending[1] = true;
    Device::OpenUrl(TWITTER_BROWSER_LINK);
    mDelayed.InvokeLater(*this, SOCIAL_GIFT_DELAY, [this] { PayPage(EPage::eTwitter); });
}

void GiftsController::OnYoutubeClicked()
{
    if (Paid(EPage::eYoutube) || mPending[2])
        return;
    mPending[2] = true;
    Device::OpenUrl(YOUTUBE_BROWSER_LINK);
    mDelayed.InvokeLater(*this, SOCIAL_GIFT_DELAY, [this] { PayPage(EPage::eYoutube); });
}

void GiftsController::OnWatchVideoClicked()
{
    ZQVRewardedVideoManager& videos = ZQVRewardedVideoManager::Instance();
    if (!videos.IsShowing())
        videos.ShowVideo({});
    RefreshVideoOffer();
}

void GiftsController::OnVideoWatched()
{
    // The offer is copied before the next one is drawn. The panel shows the new offer at once,
    // while the delayed payment still gives the kind shown when the video was watched.
    const bool gold = mIsVideoBonusGold;
    mIsVideoBonusGold = DrawGold();
    RefreshVideoOffer();
    mDelayed.InvokeLater(*this, VIDEO_GIFT_DELAY,
                         [this, gold]
                         {
                             if (gold)
                                 OnGoldAdded.Invoke(VIDEO_GOLD_GIFT);
                             else
                                 OnCashAdded.Invoke(VIDEO_CASH_GIFT);
                         });
}

void GiftsController::RefreshVideoOffer()
{
    SetVideoAvailable(ZQVRewardedVideoManager::Instance().IsVideoAvaliable());
}

void GiftsController::SetVideoAvailable(bool aAvailable)
{
    if (!WatchVideoOnOff.Get() || WatchVideoGoldRewards.empty() || WatchVideoCashRewards.empty())
        return;
    // The toggle is inverted: on means no video can be watched now. In that case the reward lists
    // stay as they were, and they are matched to the offer again when a video becomes available.
    SetToggle(WatchVideoOnOff, !aAvailable, true);
    if (!aAvailable)
        return;
    SetListActive(WatchVideoGoldRewards, mIsVideoBonusGold);
    SetListActive(WatchVideoCashRewards, !mIsVideoBonusGold);
}

} // namespace vel
