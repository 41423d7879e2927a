/*
 * Runs a simulated ad network for rewarded videos and passes its outcomes on as load and watched
 * events. The network's callbacks only raise flags; Update takes each flag down and does the work,
 * so the events go out from the game's own frame. A video goes from LoadRewardedVideoAd through
 * the loaded flag to ShowRewardedVideoAd, and the closed flag then delivers the result.
 */
#include "game/services/ZQVAdmob.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AndroidAdmob.h"

namespace vel
{

// Initialize runs on each call but returns at once after the first, so the caller gets a started
// wrapper either way.
ZQVAdmob& ZQVAdmob::Instance()
{
    bool taken = false;
    ZQVAdmob& admob = FindOrMakeAdsWrapper<ZQVAdmob, AndroidAdmob>(mInstance, "AndroidAdmob", taken);
    admob.Initialize();
    return admob;
}

void ZQVAdmob::Awake()
{
    MakeNetwork("ADMOB", "ads.admob", {true, 2.0f, 0.8f, 8.0f}, true);
    SimulatedAdNetwork::Listener listener;
    // The callbacks hold a bare this, so the network must not report once this object is gone.
    listener.OnLoaded = [this] { mRewardedVideoLoaded = true; };
    listener.OnFailed = [this] { mRewardedVideoLoadFailed = true; };
    listener.OnRewarded = [this] { mRewardedVideoWatched = true; };
    // The argument is ignored: the result comes from mRewardSucceeded, which the watched flag sets
    // in Update.
    listener.OnClosed = [this](bool) { mRewardedVideoClosed = true; };
    mNetwork->SetListener(std::move(listener));
}

void ZQVAdmob::Initialize()
{
    if (mInitialized)
        return;
    RetreiveAdUnitIDs();
    // The simulated library starts at once.
    mInitialized = true;
    ::vel::Log::Info("ZQVAdmob: simulated network started");
}

void ZQVAdmob::LoadInterstitialAd(std::function<void(bool)> aOnLoad)
{
    // The simulated network has no interstitials.
    if (aOnLoad)
        aOnLoad(false);
}

void ZQVAdmob::ShowInterstitialAd(std::function<void()> /*aOnShow*/, std::function<void()> /*aOnDismiss*/) {}

// One request at a time: further calls do nothing until Update sees the video loaded, failed,
// watched or closed.
void ZQVAdmob::LoadRewardedVideoAd()
{
    if (mRewardedVideoAdRequested)
        return;
    mNetwork->Load();
    mRewardedVideoAdRequested = true;
}

// Also false while there is no network yet, which lets ShowRewardedVideoAd use mNetwork without
// its own check.
bool ZQVAdmob::IsRewardedVideoAdReady() const
{
    return mNetwork && mNetwork->HasVideo();
}

void ZQVAdmob::ShowRewardedVideoAd()
{
    if (!IsRewardedVideoAdReady())
        return;
    // Drops any earlier reward, so this showing is judged on its own.
    mRewardSucceeded = false;
    mNetwork->Show();
}

// exchange reads and lowers a flag in one step, so a report arriving in between is not lost but
// waits for the next frame.
void ZQVAdmob::Update()
{
    if (mInterstitialLoaded.exchange(false))
    {
        mInterstisialsAdRequested = false;
        if (auto onLoad = std::move(mOnInterstitialLoadAction))
            onLoad(true);
        mOnInterstitialLoadAction = nullptr;
        mOnInterstitialShowedAction = nullptr;
        mOnInterstitialDismissAction = nullptr;
    }
    if (mInterstitialLoadFailed.exchange(false))
    {
        mInterstisialsAdRequested = false;
        if (auto onLoad = std::move(mOnInterstitialLoadAction))
            onLoad(false);
        mOnInterstitialLoadAction = nullptr;
        mOnInterstitialShowedAction = nullptr;
        mOnInterstitialDismissAction = nullptr;
    }
    // The dismiss action is kept here, because the close that follows still has to run it.
    if (mInterstitialOpened.exchange(false))
    {
        mInterstisialsAdRequested = false;
        if (auto onShow = std::move(mOnInterstitialShowedAction))
            onShow();
        mOnInterstitialShowedAction = nullptr;
        mOnInterstitialLoadAction = nullptr;
    }
    if (mInterstitialClosed.exchange(false))
    {
        mInterstisialsAdRequested = false;
        if (auto onDismiss = std::move(mOnInterstitialDismissAction))
            onDismiss();
        mOnInterstitialDismissAction = nullptr;
        mOnInterstitialLoadAction = nullptr;
        mOnInterstitialShowedAction = nullptr;
    }
    if (mRewardedVideoLoaded.exchange(false))
    {
        mRewardedVideoAdRequested = false;
        mRewardSucceeded = false;
        ThrowOnRewardedVideoLoadEvent(true);
    }
    if (mRewardedVideoLoadFailed.exchange(false))
    {
        // The request mark is lowered before the event goes out, so a handler can ask for another
        // load at once.
        mRewardedVideoAdRequested = false;
        mRewardSucceeded = false;
        ThrowOnRewardedVideoLoadEvent(false);
    }
    // Before the close, so a reward and a close between two frames still report true.
    if (mRewardedVideoWatched.exchange(false))
    {
        mRewardedVideoAdRequested = false;
        mRewardSucceeded = true;
    }
    if (mRewardedVideoClosed.exchange(false))
    {
        mRewardedVideoAdRequested = false;
        // Copied and reset before the event, so a handler finds no leftover reward. A close
        // without a watched flag gives false; both flags raised in one frame give true.
        const bool result = mRewardSucceeded;
        mRewardSucceeded = false;
        ThrowOnRewardedVideoWatchedEvent(result);
    }
    // The library runs after the flags are read: what its worker reports now is seen next frame.
    ZQVAdsInterface::Update();
}

} // namespace vel
