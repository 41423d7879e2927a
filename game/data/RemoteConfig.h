#pragma once

#include "engine/core/Event.h"
#include "game/shell/singletons/ZQVSingleManager.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace vel
{

// The remote configuration: one short text of integers fetched once per run from the link
// of ZQVStringKeys (velocitra.ini; none by default, and then the defaults stand). Groups are
// cut at ":" and values at ";", empty pieces dropped:
//   shares 1..5 and the third network's switch : interstitial period : rate-us : car switch : server time
// The text is taken whole or not at all: it needs five numbers in the first group and one in
// each of the next two; a refused text keeps every value but the car switch, which is taken
// whenever its number reads. Each Retreive is answered once: a time-out is the answer and a
// body arriving after it is dropped.
class RemoteConfig : public ZQVSingleManager<RemoteConfig>
{
public:
    // The values, with their defaults.
    struct Values
    {
        int AdmobInterstitial = 100;
        int ChartboostInterstitial = 0;
        int AdmobRewarded = 100;
        int ChartboostRewarded = 0;
        int VundraAdsRewarded = 0;
        int VundraAdsEnabled = 1;
        int ShowAdsTimePeriod = 80;
        int RateUsEnabled = 1;
        int ToyotaGT86EnabledInMultiplayer = 1;
        int UseServerTime = 0;
    };

    static constexpr std::string_view DEFAULT_TEXT = "100;0;100;0;0;1:80:1:1:0";

    void Awake() override;

    // Starts the one download of the run, or waits for it, or reports its result at once.
    // aDone gets true when the text arrived and every value it must hold was good.
    void Retreive(std::function<void(bool)> aDone, int aTimeOut);

    // Applies the text to aValues; answers whether it was accepted.
    static bool ApplyText(std::string_view aText, Values& aValues);

    int AdmobInterstitial() const { return mValues.AdmobInterstitial; }
    int ChartboostInterstitial() const { return mValues.ChartboostInterstitial; }
    int AdmobRewarded() const { return mValues.AdmobRewarded; }
    int ChartboostRewarded() const { return mValues.ChartboostRewarded; }
    int VundraAdsRewarded() const { return mValues.VundraAdsRewarded; }
    bool VundraAdsEnabled() const { return mValues.VundraAdsEnabled != 0; }
    float ShowAdsTimePeriod() const { return static_cast<float>(mValues.ShowAdsTimePeriod); }
    bool RateUsEnabled() const { return mValues.RateUsEnabled != 0; }
    bool ToyotaGT86EnabledInMultiplayer() const { return mValues.ToyotaGT86EnabledInMultiplayer == 1; }
    bool UseServerTime() const { return mValues.UseServerTime == 1; }

    bool IsFinished() const { return mIsFinished; }
    bool IsRetreived() const { return mIsRetreived; }

    // The download happens once per run; tests start a new run with this.
    static void ResetRetrieveOnce() { mRetrieveOnce = true; }

private:
    Routine TimeOutGuard(double aSeconds, std::uint64_t aRun);
    void OnAnswer(std::uint64_t aRun, bool aOk, std::string_view aText);
    void Finish(bool aRetreived);

    Values mValues;
    Event<bool> mOnReady;
    bool mIsFinished = false;
    bool mIsRetreived = false;
    std::uint64_t mRun = 0;

    static inline bool mRetrieveOnce = true;
};

} // namespace vel
