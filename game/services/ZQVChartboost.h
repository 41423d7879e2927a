#pragma once

#include "game/services/ZQVAdsInterface.h"
#include "game/shell/time/DelayedInvoke.h"

namespace vel
{

// The second network. Its library answers on the main thread, so its notifications act at
// once. A shown video counts as displayed 0.5 s after the show.
class ZQVChartboost : public ZQVAdsInterface
{
public:
    static ZQVChartboost& Instance();

    void Awake() override;

    void LoadInterstitialAd(std::function<void(bool)> aOnLoad) override;
    void ShowInterstitialAd(std::function<void()> aOnShow, std::function<void()> aOnDismiss) override;
    bool IsInterstialAdReady() const override { return false; }
    void LoadRewardedVideoAd() override;
    void ShowRewardedVideoAd() override;
    bool IsRewardedVideoAdReady() const override;

    static constexpr float DISPLAYED_MARK = 0.5f;

private:
    void OnRewardedVideoCached();
    void OnRewardedVideoFailedToLoad();
    void OnRewardedVideoCompleted();
    void OnRewardedVideoDismissed();

    bool mInterstisialsAdRequested = false;
    bool mRewardedVideoAdRequested = false;
    bool mRewardedVideoWatched = false;
    bool mReardedVideoDisplayed = false;
    // A rewarded video of ours is on screen (from the show, before the displayed mark).
    bool mRewardedVideoShowing = false;
    DelayedInvoke mDisplayedMark;

    static inline Ref<ZQVChartboost> mInstance;
};

} // namespace vel
