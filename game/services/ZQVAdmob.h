#pragma once

#include "game/services/ZQVAdsInterface.h"

#include <atomic>
#include <string>

namespace vel
{

// The first network. Its library may call back on a thread of its own, so its eight
// notification handlers only set atomic flags; the per-frame update, on the main thread,
// turns them into callbacks and events.
class ZQVAdmob : public ZQVAdsInterface
{
public:
    // The held wrapper, else the first in the scenes, else a new AndroidAdmob; started.
    static ZQVAdmob& Instance();

    // The library's worker stops before the flags it writes go.
    ~ZQVAdmob() override { mNetwork.reset(); }

    void Awake() override;
    void Update() override;

    void Initialize();
    virtual void RetreiveAdUnitIDs() = 0;

    void LoadInterstitialAd(std::function<void(bool)> aOnLoad) override;
    void ShowInterstitialAd(std::function<void()> aOnShow, std::function<void()> aOnDismiss) override;
    bool IsInterstialAdReady() const override { return false; }
    void LoadRewardedVideoAd() override;
    void ShowRewardedVideoAd() override;
    bool IsRewardedVideoAdReady() const override;

    // Banners are never created.
    void ShowBanner() {}
    void HideBanner() {}
    void DestroyBanner() {}

    static bool Initialized() { return mInitialized; }
    bool RewardedVideoAdRequested() const { return mRewardedVideoAdRequested; }

protected:
    std::string mAppID, mBannerID, mInterstitialID, mRewardedVidoeID;

private:
    std::function<void(bool)> mOnInterstitialLoadAction;
    std::function<void()> mOnInterstitialDismissAction;
    std::function<void()> mOnInterstitialShowedAction;
    bool mInterstisialsAdRequested = false;
    bool mRewardedVideoAdRequested = false;
    bool mRewardSucceeded = false;
    std::atomic<bool> mRewardedVideoLoaded{false};
    std::atomic<bool> mRewardedVideoLoadFailed{false};
    std::atomic<bool> mRewardedVideoWatched{false};
    std::atomic<bool> mRewardedVideoClosed{false};
    std::atomic<bool> mInterstitialLoaded{false};
    std::atomic<bool> mInterstitialLoadFailed{false};
    std::atomic<bool> mInterstitialOpened{false};
    std::atomic<bool> mInterstitialClosed{false};

    static inline Ref<ZQVAdmob> mInstance;
    static inline bool mInitialized = false;
};

} // namespace vel
