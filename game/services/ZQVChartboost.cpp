/*
 * Wraps the second network's simulated library and turns its four notifications into the shared
 * load and watched events. A load request blocks further ones until it is cached or fails; a show
 * records completion first and reports it when the video closes. The flags are plain bools because
 * the network is made without a worker thread.
 */
#include "game/services/ZQVChartboost.h"

namespace vel
{

ZQVChartboost& ZQVChartboost::Instance()
{
    bool taken = false;
    return FindOrMakeAdsWrapper<ZQVChartboost, ZQVChartboost>(mInstance, "ZQVChartboost", taken);
}

void ZQVChartboost::Awake()
{
    MakeNetwork("CHARTBOOST", "ads.chartboost", {true, 3.0f, 0.6f, 8.0f}, false);
    SimulatedAdNetwork::Listener listener;
    listener.OnLoaded = [this] { OnRewardedVideoCached(); };
    listener.OnFailed = [this] { OnRewardedVideoFailedToLoad(); };
    listener.OnRewarded = [this] { OnRewardedVideoCompleted(); };
    listener.OnClosed = [this](bool) { OnRewardedVideoDismissed(); };
    mNetwork->SetListener(std::move(listener));
}

void ZQVChartboost::LoadInterstitialAd(std::function<void(bool)> aOnLoad)
{
    // The simulated network has no interstitials.
    if (aOnLoad)
        aOnLoad(false);
}

void ZQVChartboost::ShowInterstitialAd(std::function<void()> /*aOnShow*/,
                                       std::function<void()> /*aOnDismiss*/)
{
}

void ZQVChartboost::LoadRewardedVideoAd()
{
    // One request at a time: the flag goes up before Load, so even an answer given inside that
    // call would lower it again.
    if (mRewardedVideoAdRequested)
        return;
    mRewardedVideoAdRequested = true;
    mNetwork->Load();
}

bool ZQVChartboost::IsRewardedVideoAdReady() const
{
    return mNetwork && mNetwork->HasVideo();
}

void ZQVChartboost::ShowRewardedVideoAd()
{
    if (!IsRewardedVideoAdReady())
        return;
    mRewardedVideoWatched = false;
    mRewardedVideoShowing = true;
    mNetwork->Show();
    // If the video closes after 0.3 s, the showing flag is already down, so the mark at 0.5 s
    // leaves the displayed flag false.
    mDisplayedMark.InvokeLater(*this, DISPLAYED_MARK,
                               [this] { mReardedVideoDisplayed = mRewardedVideoShowing; });
}

void ZQVChartboost::OnRewardedVideoCached()
{
    mRewardedVideoAdRequested = false;
    ThrowOnRewardedVideoLoadEvent(true);
}

void ZQVChartboost::OnRewardedVideoFailedToLoad()
{
    mRewardedVideoAdRequested = false;
    ThrowOnRewardedVideoLoadEvent(false);
}

void ZQVChartboost::OnRewardedVideoCompleted()
{
    mRewardedVideoWatched = true;
}

void ZQVChartboost::OnRewardedVideoDismissed()
{
    // A video of ours closed before the displayed mark still gets its answer (no reward
    // unless it completed), so its request is never left waiting.
    if (mReardedVideoDisplayed || mRewardedVideoShowing)
    {
        // The result is copied and the flags reset before the event, so a handler that shows
        // another video at once does not have its state wiped afterwards.
        const bool watched = mRewardedVideoWatched;
        mRewardedVideoWatched = false;
        mRewardedVideoShowing = false;
        mReardedVideoDisplayed = false;
        ThrowOnRewardedVideoWatchedEvent(watched);
        return;
    }
    mReardedVideoDisplayed = false;
}

} // namespace vel
