#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/ZQVAdsInterface.h"
#include "game/shell/singletons/ZQVSingleManager.h"
#include "game/shell/time/DelayedInvoke.h"

#include <functional>
#include <memory>
#include <vector>

namespace vel
{

// The one place that asks for rewarded videos: keeps a video loaded by asking the three
// networks one after the other (the waterfall, drawn anew at every load from the remote
// configuration's shares), shows the first ready one and reports it. Every request gets
// exactly one answer for its own video: false when nothing is ready, when the configuration
// has not answered yet, when another video is on screen, or when the video did not run to
// its end. Survives scene loads.
class ZQVRewardedVideoManager : public ZQVSingleManager<ZQVRewardedVideoManager>
{
public:
    enum class EOrder
    {
        eAdmobFirst,
        eChartboostFirst,
        eVundraAdsFirst
    };

    // The installed stand-in (tests), else the live manager, else a new one.
    static ZQVRewardedVideoManager& Instance();
    // Installs a stand-in; null goes back to the real manager.
    static void SetInstance(std::shared_ptr<ZQVRewardedVideoManager> aInstance);

    Event<> OnVideoReadyEvent;
    Event<> OnVideoWatchedEvent;

    virtual bool IsVideoAvaliable() const;
    virtual void LoadVideo();
    // aWatched(true) only when this request's video ran to its end.
    virtual void ShowVideo(std::function<void(bool)> aWatched);

    // The waterfall order for a draw r in 0..99 and the shares A and C.
    static EOrder OrderFor(int aDraw, int aAdmobShare, int aChartboostShare);

    const std::vector<Ref<ZQVAdsInterface>>& AdsServiceList() const { return mAdsServiceList; }
    bool Initiated() const { return mInitiated; }
    bool IsShowing() const { return mShowing.Get() != nullptr; }
    // The draw of each load (any uniform 0..99); tests fix it.
    std::function<int()> Draw;

    static constexpr float STEP_DELAY = 5.0f;
    static constexpr float RELOAD_AFTER_WATCHED = 0.5f;
    static constexpr int CONFIG_TIME_OUT = 10;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRemoteConfig();
    void OnVideoLoaded(bool aLoaded);
    void OnVideoWatched(ZQVAdsInterface* aFrom, bool aWatched);
    void LoadNext(std::size_t aIndex);

    struct Subscription
    {
        Ref<ZQVAdsInterface> Wrapper;
        Event<bool>::HandlerId Loaded = 0;
        Event<bool>::HandlerId Watched = 0;
    };
    std::vector<Subscription> mSubscriptions;
    std::vector<Ref<ZQVAdsInterface>> mAdsServiceList;
    std::function<void(bool)> mVideoWathced;
    Ref<ZQVAdsInterface> mShowing;
    bool mInitiated = false;
    DelayedInvoke mWaterfallStep;
    DelayedInvoke mReload;
    DelayedInvoke mConfigGuard;
};

} // namespace vel
