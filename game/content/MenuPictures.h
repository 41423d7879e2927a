#pragma once

#include <memory>
#include <string_view>

namespace vel
{

class UIAtlasBuilder;
struct UIImage;

// The menu's pictures, painted by code into the interface atlas under the names the menu's
// options carry: modes, tracks, times of day, ways, opponents, currencies, language flags and
// the buttons' icons.
class MenuPictures
{
public:
    static constexpr std::string_view LOCK = "lock";
    static constexpr std::string_view CASH_ICON = "cashIcon";
    static constexpr std::string_view GOLD_ICON = "goldIcon";
    static constexpr std::string_view ONLINE_COIN = "onlineCoin";
    static constexpr std::string_view ARROW_RIGHT = "arrowRight";
    static constexpr std::string_view ARROW_LEFT = "arrowLeft";
    static constexpr std::string_view RACE_FLAG = "raceFlag";
    static constexpr std::string_view AVATAR_GUEST = "avatarGuest";
    static constexpr std::string_view GEAR_ICON = "gearIcon";
    static constexpr std::string_view STATS_ICON = "statsIcon";
    static constexpr std::string_view GIFT_ICON = "giftIcon";
    static constexpr std::string_view SHARE_ICON = "shareIcon";
    static constexpr std::string_view TROPHY_ICON = "trophyIcon";
    static constexpr std::string_view GRID_ICON = "gridIcon";
    static constexpr std::string_view GARAGE_ICON = "garageIcon";
    static constexpr std::string_view CALENDAR_ICON = "calendarIcon";
    static constexpr std::string_view STAR_ICON = "starIcon";
    static constexpr std::string_view NITRO_ICON = "nitroIcon";
    static constexpr std::string_view SOFT_SHADOW = "softShadow";
    static constexpr std::string_view GRADIENT = "verticalGradient";

    static void AddTo(UIAtlasBuilder& aBuilder);
    // The picture of a player who is not signed in.
    static std::shared_ptr<UIImage> GuestAvatar();
};

} // namespace vel
