/*
 * Wraps the third network's simulated library and keeps it loaded by itself, so load requests have
 * no effect here. Update reloads when the started network is idle and empty, and polls readiness
 * for the load event; a closing video or a failed show goes through OnShowResult to the watched
 * event.
 */
#include "game/services/ZQVVundraAds.h"

#include "engine/core/Log.h"
#include "game/data/RemoteConfig.h"
#include "game/data/ZQVStringKeys.h"

namespace vel
{

ZQVVundraAds& ZQVVundraAds::Instance()
{
    bool taken = false;
    ZQVVundraAds& vundra = FindOrMakeAdsWrapper<ZQVVundraAds, ZQVVundraAds>(mInstance, "ZQVVundraAds", taken);
    // Only a wrapper just found or made is started; Initialize uses mNetwork, so Awake must have
    // run by then.
    if (taken)
        vundra.Initialize();
    return vundra;
}

void ZQVVundraAds::Awake()
{
    MakeNetwork("VUNDRA ADS", "ads.vundra", {true, 4.0f, 0.7f, 8.0f}, false);
    SimulatedAdNetwork::Listener listener;
    listener.OnClosed = [this](bool aCompleted)
    { OnShowResult(aCompleted ? EShowResult::eFinished : EShowResult::eSkipped); };
    mNetwork->SetListener(std::move(listener));
}

void ZQVVundraAds::Initialize()
{
    if (mInitialized || mLibraryStarted)
        return;
    mLibraryStarted = true;
    const std::string& gameId = ZQVStringKeys::Instance().VundraAdsAndroidID;
    ::vel::Log::Info("ZQVVundraAds: simulated network started" +
                     (gameId.empty() ? "" : " for game id " + gameId));
    mNetwork->Load();
}

void ZQVVundraAds::LoadInterstitialAd(std::function<void(bool)> aOnLoad)
{
    if (aOnLoad)
        aOnLoad(false);
}

bool ZQVVundraAds::IsRewardedVideoAdReady() const
{
    // Switching the network off hides even a loaded video, and ShowRewardedVideoAd then returns
    // without an event.
    return RemoteConfig::Instance().VundraAdsEnabled() && mNetwork && mNetwork->HasVideo();
}

void ZQVVundraAds::ShowRewardedVideoAd()
{
    if (!IsRewardedVideoAdReady())
        return;
    // A refused show is answered here as failed, so the waiting request gets false.
    if (!mNetwork->Show())
        OnShowResult(EShowResult::eFailed);
}

void ZQVVundraAds::OnShowResult(EShowResult aResult)
{
    ThrowOnRewardedVideoWatchedEvent(aResult == EShowResult::eFinished);
}

void ZQVVundraAds::Update()
{
    ZQVAdsInterface::Update();
    // The library keeps a video loaded by itself: after a show or a load without fill.
    if (mLibraryStarted && !mNetwork->HasVideo() && !mNetwork->IsLoading() && !mNetwork->IsShowing())
        mNetwork->Load();
    // At 60 frames per second the report comes about every 3.35 s, with false when nothing is
    // ready.
    if (++mPollingFrameCnt >= POLLING_FRAMES)
    {
        mPollingFrameCnt = 0;
        ThrowOnRewardedVideoLoadEvent(IsRewardedVideoAdReady());
    }
}

} // namespace vel
