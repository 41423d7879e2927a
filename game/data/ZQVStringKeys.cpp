/*
 * Fills the component's string fields from the settings file. One table ties a section and key
 * name to the field that receives the value, and LoadSettings walks it, so a new setting needs a
 * field and a row here rather than more loading code. Awake runs the load once at creation; a
 * later call reads the settings again into the same fields.
 */
#include "game/data/ZQVStringKeys.h"

#include "game/data/SettingsFile.h"

#include <array>
#include <string_view>

namespace vel
{
namespace
{
struct SettingRow
{
    std::string_view Section;
    std::string_view Name;
    // A pointer to member, not to a string: it names a field of the class and is bound to an
    // object in LoadSettings.
    std::string ZQVStringKeys::*Field;
};

using K = ZQVStringKeys;

// The names are looked up as text, so they must keep the spelling used in the file, whatever the
// field is called.
const std::array<SettingRow, 22> SETTINGS = {{
    {"ads", "AdmobGoogleAppID", &K::AdmobGoogleAppID},
    {"ads", "AdmobGoogleBannerID", &K::AdmobGoogleBannerID},
    {"ads", "AdmobGoogleInterstitialID", &K::AdmobGoogleInterstitialID},
    {"ads", "AdmobGoogleRewardedVidoeID", &K::AdmobGoogleRewardedVidoeID},
    {"ads", "AdmobIOSAppID", &K::AdmobIOSAppID},
    {"ads", "AdmobIOSBannerID", &K::AdmobIOSBannerID},
    {"ads", "AdmobIOSInterstitialID", &K::AdmobIOSInterstitialID},
    {"ads", "AdmobIOSRewardedVidoeID", &K::AdmobIOSRewardedVidoeID},
    {"ads", "VundraAdsAndroidID", &K::VundraAdsAndroidID},
    {"ads", "VundraAdsiOSID", &K::VundraAdsiOSID},
    {"links", "RmtcfgAndroidLink", &K::RmtcfgAndroidLink},
    {"links", "TovilaneAndroidLink", &K::TovilaneAndroidLink},
    {"links", "VelocitraAndroidLink", &K::VelocitraAndroidLink},
    {"links", "PrivacyPolicyLink", &K::PrivacyPolicyLink},
    {"links", "ServerTimeLink", &K::ServerTimeLink},
    {"links", "CheckInternetConnectionLink", &K::CheckInternetConnectionLink},
    {"links", "ExitGameTVLTextureLink", &K::ExitGameTVLTextureLink},
    {"links", "RmtcfgIosroidLink", &K::RmtcfgIosroidLink},
    {"links", "TovilaneIosLink", &K::TovilaneIosLink},
    {"links", "VelocitraIOSLink", &K::VelocitraIOSLink},
    {"links", "ZQVGamesPageLinkAndroid", &K::ZQVGamesPageLinkAndroid},
    {"links", "ZQVGamesPageLinkIOS", &K::ZQVGamesPageLinkIOS},
}};
} // namespace

void ZQVStringKeys::Awake()
{
    LoadSettings();
}

void ZQVStringKeys::LoadSettings()
{
    const IniFile& file = SettingsFile::Get();
    for (const SettingRow& row : SETTINGS)
    {
        // Without this test a missing key would overwrite the value the field already has.
        if (file.Has(row.Section, row.Name))
            this->*row.Field = file.GetString(row.Section, row.Name);
    }
}

} // namespace vel
