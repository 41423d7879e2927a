#pragma once

#include "game/shell/singletons/ZQVSingleManager.h"

#include <string>

namespace vel
{

// The game's external identifiers and links: deployment settings, read from velocitra.ini
// ([ads] for the advert identifiers, [links] for the links, keys named like the fields) when
// the component is created. Every one is empty unless the file sets it.
class ZQVStringKeys : public ZQVSingleManager<ZQVStringKeys>
{
public:
    void Awake() override;
    // Fills the fields from the settings file; a field the file does not set keeps its value.
    void LoadSettings();

    std::string AdmobGoogleAppID;
    std::string AdmobGoogleBannerID;
    std::string AdmobGoogleInterstitialID;
    std::string AdmobGoogleRewardedVidoeID;
    std::string AdmobIOSAppID;
    std::string AdmobIOSBannerID;
    std::string AdmobIOSInterstitialID;
    std::string AdmobIOSRewardedVidoeID;
    std::string VundraAdsAndroidID;
    std::string RmtcfgAndroidLink;
    std::string TovilaneAndroidLink;
    std::string VelocitraAndroidLink;
    std::string PrivacyPolicyLink;
    std::string ServerTimeLink;

    // Declared for the other platforms; nothing reads them.
    std::string VundraAdsiOSID;
    std::string CheckInternetConnectionLink;
    std::string ExitGameTVLTextureLink;
    std::string RmtcfgIosroidLink;
    std::string TovilaneIosLink;
    std::string VelocitraIOSLink;
    std::string ZQVGamesPageLinkAndroid;
    std::string ZQVGamesPageLinkIOS;
};

} // namespace vel
