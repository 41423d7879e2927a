#pragma once

#include "game/services/ZQVAdsInterface.h"

namespace vel
{

// The third network. Its library keeps a video loaded by itself; the wrapper reports its
// readiness every 201st frame, which is how this network announces a ready video. Off
// whenever the remote configuration's switch is off.
class ZQVVundraAds : public ZQVAdsInterface
{
public:
    static ZQVVundraAds& Instance();

    void Awake() override;
    void Update() override;

    void Initialize();

    void LoadInterstitialAd(std::function<void(bool)> aOnLoad) override;
    void ShowInterstitialAd(std::function<void()> /*aOnShow*/, std::function<void()> /*aOnDismiss*/) override
    {
    }
    bool IsInterstialAdReady() const override { return false; }
    void LoadRewardedVideoAd() override {}
    void ShowRewardedVideoAd() override;
    bool IsRewardedVideoAdReady() const override;

    static constexpr int POLLING_FRAMES = 201;

private:
    enum class EShowResult
    {
        eFinished,
        eSkipped,
        eFailed
    };
    void OnShowResult(EShowResult aResult);

    int mPollingFrameCnt = 0;
    bool mLibraryStarted = false;

    static inline Ref<ZQVVundraAds> mInstance;
    static inline bool mInitialized = false;
};

} // namespace vel
