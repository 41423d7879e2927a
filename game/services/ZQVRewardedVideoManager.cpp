/*
 * Keeps a rewarded video ready and matches each request with its answer. Start subscribes to the
 * three wrappers and waits for the remote configuration; its answer, or the guard timer, opens the
 * manager and runs LoadVideo, which draws an order and asks the networks step by step. ShowVideo
 * walks that order and remembers the network and the callback, which OnVideoWatched settles when
 * that network reports. The stored callback is taken out before it is called, so it runs at most
 * once.
 */
#include "game/services/ZQVRewardedVideoManager.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/data/RemoteConfig.h"
#include "game/services/ZQVAdmob.h"
#include "game/services/ZQVChartboost.h"
#include "game/services/ZQVVundraAds.h"

#include <random>
#include <utility>

namespace vel
{

namespace
{
std::shared_ptr<ZQVRewardedVideoManager>& StandIn()
{
    static std::shared_ptr<ZQVRewardedVideoManager> sInstance;
    return sInstance;
}

void Answer(const std::function<void(bool)>& aWatched, bool aResult)
{
    if (aWatched)
        aWatched(aResult);
}
} // namespace

ZQVRewardedVideoManager& ZQVRewardedVideoManager::Instance()
{
    if (StandIn())
        return *StandIn();
    return ZQVSingleManager<ZQVRewardedVideoManager>::Instance();
}

void ZQVRewardedVideoManager::SetInstance(std::shared_ptr<ZQVRewardedVideoManager> aInstance)
{
    StandIn() = std::move(aInstance);
}

// The shares cut the range into consecutive bands. With shares 30 and 40, draws 0 to 29 put Admob
// first, 30 to 69 Chartboost and 70 to 99 Vundra; shares adding up to 100 or more leave Vundra no
// band.
ZQVRewardedVideoManager::EOrder ZQVRewardedVideoManager::OrderFor(int aDraw, int aAdmobShare,
                                                                  int aChartboostShare)
{
    if (aDraw < aAdmobShare)
        return EOrder::eAdmobFirst;
    if (aDraw < aAdmobShare + aChartboostShare)
        return EOrder::eChartboostFirst;
    return EOrder::eVundraAdsFirst;
}

void ZQVRewardedVideoManager::Awake()
{
    if (GameObject* object = GetGameObject())
        Object::DontDestroyOnLoad(object);
    // The waterfall is set again when the remote values come, which may be mid-race.
    mAdsServiceList.reserve(3);
}

void ZQVRewardedVideoManager::Start()
{
    mAdsServiceList.clear();
    ZQVAdsInterface* wrappers[] = {&ZQVAdmob::Instance(), &ZQVChartboost::Instance(),
                                   &ZQVVundraAds::Instance()};
    // Handlers capture this Ref instead of the raw pointer, so an answer that comes after the
    // manager is gone finds null and does nothing.
    Ref<ZQVRewardedVideoManager> self(this);
    for (ZQVAdsInterface* wrapper : wrappers)
    {
        Subscription subscription;
        subscription.Wrapper = wrapper;
        subscription.Loaded = wrapper->OnRewardedVideoLoadEvent.Add(
            [self](bool aLoaded)
            {
                if (ZQVRewardedVideoManager* manager = self.Get())
                    manager->OnVideoLoaded(aLoaded);
            });
        mSubscriptions.push_back(subscription);
    }
    for (std::size_t i = 0; i < mSubscriptions.size(); ++i)
    {
        // The event carries only a bool, so each handler also captures its own wrapper to tell
        // OnVideoWatched who is answering; index i matches because the loop above pushed in
        // wrapper order.
        Ref<ZQVAdsInterface> from = mSubscriptions[i].Wrapper;
        mSubscriptions[i].Watched = wrappers[i]->OnRewardedVideoWatchedEvent.Add(
            [self, from](bool aWatched)
            {
                if (ZQVRewardedVideoManager* manager = self.Get())
                    manager->OnVideoWatched(from.Get(), aWatched);
            });
    }
    // The configuration answers once its download ends; should this scene's configuration
    // object go before that, the manager still starts after the time-out plus a second.
    RemoteConfig::Instance().Retreive(
        [self](bool)
        {
            if (ZQVRewardedVideoManager* manager = self.Get())
                manager->OnRemoteConfig();
        },
        CONFIG_TIME_OUT);
    // Fires 11 s after Start (10 + 1) and does nothing if the configuration has answered by then.
    mConfigGuard.InvokeLater(*this, static_cast<float>(CONFIG_TIME_OUT + 1),
                             [this]
                             {
                                 if (!mInitiated)
                                 {
                                     Log::Warning("ZQVRewardedVideoManager: no configuration answer; "
                                                  "starting on the built-in shares");
                                     OnRemoteConfig();
                                 }
                             });
}

void ZQVRewardedVideoManager::OnDestroy()
{
    for (Subscription& subscription : mSubscriptions)
    {
        if (ZQVAdsInterface* wrapper = subscription.Wrapper.Get())
        {
            wrapper->OnRewardedVideoLoadEvent.Remove(subscription.Loaded);
            wrapper->OnRewardedVideoWatchedEvent.Remove(subscription.Watched);
        }
    }
    mSubscriptions.clear();
    // A request still waiting gets its answer.
    mShowing = nullptr;
    Answer(std::exchange(mVideoWathced, nullptr), false);
}

void ZQVRewardedVideoManager::OnRemoteConfig()
{
    mInitiated = true;
    LoadVideo();
}

bool ZQVRewardedVideoManager::IsVideoAvaliable() const
{
    if (!mInitiated)
        return false;
    // The wrappers are asked directly, so a video counts even if this draw's waterfall has not
    // reached its network.
    return ZQVVundraAds::Instance().IsRewardedVideoAdReady() ||
           ZQVChartboost::Instance().IsRewardedVideoAdReady() ||
           ZQVAdmob::Instance().IsRewardedVideoAdReady();
}

void ZQVRewardedVideoManager::LoadVideo()
{
    if (!mInitiated)
        return;
    mAdsServiceList.clear();
    // A source of its own, so the draws never shift the race's shared sequence.
    static Random sWaterfall(static_cast<std::uint32_t>(std::random_device{}()));
    const int draw = Draw ? Draw() : sWaterfall.Range(0, 100);
    const RemoteConfig& config = RemoteConfig::Instance();
    ZQVAdsInterface* admob = &ZQVAdmob::Instance();
    ZQVAdsInterface* chartboost = &ZQVChartboost::Instance();
    ZQVAdsInterface* vundra = &ZQVVundraAds::Instance();
    switch (OrderFor(draw, config.AdmobRewarded(), config.ChartboostRewarded()))
    {
    case EOrder::eAdmobFirst:
        mAdsServiceList = {admob, vundra, chartboost};
        break;
    case EOrder::eChartboostFirst:
        mAdsServiceList = {chartboost, vundra, admob};
        break;
    case EOrder::eVundraAdsFirst:
        mAdsServiceList = {vundra, chartboost, admob};
        break;
    }
    mAdsServiceList.front()->LoadRewardedVideoAd();
    // A pending step belongs to the previous draw; dropping it makes the 5 s count from this load.
    mWaterfallStep.Cancel();
    mWaterfallStep.InvokeLater(*this, STEP_DELAY, [this] { LoadNext(1); });
}

// Each step looks only at the network just before it, so aIndex must be at least 1. With the order
// Admob, Vundra, Chartboost and nothing getting ready, Vundra is asked at 5 s and Chartboost at 10
// s; a ready predecessor ends the chain, and one that is gone counts as not ready.
void ZQVRewardedVideoManager::LoadNext(std::size_t aIndex)
{
    if (aIndex >= mAdsServiceList.size())
        return;
    ZQVAdsInterface* before = mAdsServiceList[aIndex - 1].Get();
    if (before && before->IsRewardedVideoAdReady())
        return;
    if (ZQVAdsInterface* next = mAdsServiceList[aIndex].Get())
        next->LoadRewardedVideoAd();
    if (aIndex + 1 < mAdsServiceList.size())
        mWaterfallStep.InvokeLater(*this, STEP_DELAY, [this, aIndex] { LoadNext(aIndex + 1); });
}

void ZQVRewardedVideoManager::ShowVideo(std::function<void(bool)> aWatched)
{
    if (!mInitiated)
    {
        Log::Info("ZQVRewardedVideoManager: a video was asked for before the configuration answered");
        Answer(aWatched, false);
        return;
    }
    if (mShowing)
    {
        Log::Info("ZQVRewardedVideoManager: a video is on screen already; this request gets no reward");
        Answer(aWatched, false);
        return;
    }
    for (const Ref<ZQVAdsInterface>& entry : mAdsServiceList)
    {
        ZQVAdsInterface* wrapper = entry.Get();
        if (!wrapper || !wrapper->IsRewardedVideoAdReady())
            continue;
        // Both are stored before the show because the wrapper may answer inside the call:
        // ZQVVundraAds reports a failed show at once, and OnVideoWatched must already find the
        // request.
        mVideoWathced = std::move(aWatched);
        mShowing = wrapper;
        wrapper->ShowRewardedVideoAd();
        mReload.InvokeLater(*this, STEP_DELAY, [this] { LoadVideo(); });
        return;
    }
    Answer(aWatched, false);
}

void ZQVRewardedVideoManager::OnVideoLoaded(bool aLoaded)
{
    // Vundra's poll raises its load event again and again, so this event can repeat for the same
    // video and its handlers must bear that.
    if (aLoaded)
        OnVideoReadyEvent.Invoke();
}

void ZQVRewardedVideoManager::OnVideoWatched(ZQVAdsInterface* aFrom, bool aWatched)
{
    // A finished video brings a new load half a second later, even when it was not ours.
    mReload.InvokeLater(*this, RELOAD_AFTER_WATCHED, [this] { LoadVideo(); });
    // Only the network showing our video answers our request.
    if (!aFrom || aFrom != mShowing.Get())
        return;
    // Cleared before the answer, so the callback may ask for another video at once without being
    // refused as already showing.
    mShowing = nullptr;
    if (aWatched)
        OnVideoWatchedEvent.Invoke();
    Answer(std::exchange(mVideoWathced, nullptr), aWatched);
}

} // namespace vel
