/*
 * Copies the app, banner, interstitial and rewarded unit ids from the shared key store into the
 * base class's fields.
 */
#include "game/services/AndroidAdmob.h"

#include "game/data/ZQVStringKeys.h"

namespace vel
{

void AndroidAdmob::RetreiveAdUnitIDs()
{
    const ZQVStringKeys& keys = ZQVStringKeys::Instance();
    mAppID = keys.AdmobGoogleAppID;
    mBannerID = keys.AdmobGoogleBannerID;
    mInterstitialID = keys.AdmobGoogleInterstitialID;
    mRewardedVidoeID = keys.AdmobGoogleRewardedVidoeID;
}

} // namespace vel
