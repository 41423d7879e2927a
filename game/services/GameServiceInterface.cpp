/*
 * Holds the single game-services object and the parts that do not depend on a provider: the avatar
 * choice, the picture host setting and the device's own best scores. Instance creates and
 * initialises the default on first use, or after SetInstance was given null.
 */
#include "game/services/GameServiceInterface.h"

#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/SettingsFile.h"
#include "game/services/GameServicesGooglePlay.h"

namespace vel
{

namespace
{
// A function-local static is built on first use, so code running during static initialisation can
// call Instance too.
std::shared_ptr<GameServiceInterface>& Storage()
{
    static std::shared_ptr<GameServiceInterface> sInstance;
    return sInstance;
}
} // namespace

GameServiceInterface& GameServiceInterface::Instance()
{
    if (!Storage())
    {
        Storage() = std::make_shared<GameServicesGooglePlay>();
        // Initialised after it is stored, so a call to Instance from inside Initialize finds this
        // object and does not create another.
        Storage()->Initialize();
    }
    return *Storage();
}

void GameServiceInterface::SetInstance(std::shared_ptr<GameServiceInterface> aInstance)
{
    Storage() = std::move(aInstance);
}

void GameServiceInterface::GetAvatarTexture(std::function<void(Picture)> aOnReady)
{
    // An empty callback is stored too, which clears the one kept before.
    mOnProfilePhotoReadyAction = aOnReady;
    if (!aOnReady)
        return;
    // Answers before returning. The guest picture is used when signed out or when the player has
    // no picture, and it may itself be null.
    aOnReady(IsAuthenticated() && mPlayerAvatarTexture ? mPlayerAvatarTexture : mGuestAvatarTexture);
}

std::string GameServiceInterface::PictureHost() const
{
    return SettingsFile::GetString("services", "picture_host");
}

std::string GameServiceInterface::LocalKey(std::string_view aLeaderboard)
{
    return "LB_" + std::string(aLeaderboard);
}

void GameServiceInterface::KeepLocalBest(std::string_view aLeaderboard, std::int64_t aScore)
{
    // A missing score reads as -1, so a first score of 0 is stored; an equal score is not written
    // again.
    if (aScore > LocalBestScore(aLeaderboard))
        PlayerPrefsCryp::SetLong(LocalKey(aLeaderboard), aScore, PlayerData::Password());
}

std::int64_t GameServiceInterface::LocalBestScore(std::string_view aLeaderboard) const
{
    return PlayerPrefsCryp::GetLong(LocalKey(aLeaderboard), -1, PlayerData::Password());
}

} // namespace vel
