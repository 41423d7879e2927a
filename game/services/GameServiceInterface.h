#pragma once

#include "engine/platform/Image.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// The game's one door to the game services: sign-in, the player's name and picture,
// leaderboards, achievements and saved games. One instance for the whole run; the race, the
// menus and the cloud-save panel reach it through Instance().
class GameServiceInterface
{
public:
    using Picture = std::shared_ptr<const Image>;
    // A saved game's preview: cash, gold, cars owned, save date, race credits ("-" when missing).
    using Preview = std::array<std::string, 5>;

    virtual ~GameServiceInterface() = default;

    // The installed instance, else a new GameServicesGooglePlay (initialised).
    static GameServiceInterface& Instance();
    // Replaces the instance (tests); null makes the next Instance() a fresh default.
    static void SetInstance(std::shared_ptr<GameServiceInterface> aInstance);

    virtual std::uint64_t AddAuthenticatedHandler(std::function<void(bool)> aHandler) = 0;
    virtual void RemoveAuthenticatedHandler(std::uint64_t aId) = 0;
    virtual void Initialize() { mLeaderBoardIDs.clear(); }
    virtual void SignIn(std::function<void(bool)> aConnectionState, bool aSilent) = 0;
    virtual void SignOut() = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void UnlockAchievement(std::string_view aAchievementID, std::function<void(bool)> aCallback) = 0;
    virtual void ReportScore(std::string_view aLeaderboard, std::int64_t aScore) = 0;
    virtual std::string PlayerName() const = 0;
    virtual std::string PlayerID() const = 0;
    virtual std::string PlayerAvatarURL() const = 0;
    // The host players' pictures come from ([services] picture_host); "" when none is set, and
    // then no peer's picture is ever fetched.
    virtual std::string PictureHost() const;
    virtual Picture PlayerAvatarTexture() const { return mPlayerAvatarTexture; }
    virtual Picture GuestAvatarTexture() const { return mGuestAvatarTexture; }
    virtual void SetGuestAvatarTexture(Picture aPicture) { mGuestAvatarTexture = std::move(aPicture); }
    virtual void GetAvatarTexture(std::function<void(Picture)> aOnReady);
    virtual bool IsAuthenticated() const = 0;
    virtual bool IsSaveLoadAuthenticated() const = 0;
    // aOnOpened(preview or nullopt, "success" | "closed" | "error").
    virtual void ShowSaveGameUI(std::function<void(std::optional<Preview>, std::string)> aOnOpened) = 0;
    virtual void SaveGame(const std::vector<std::uint8_t>& aSavedData, std::string_view aDescription,
                          Picture aImage, std::function<void(bool)> aOnComplete) = 0;
    virtual void LoadGameData(std::function<void(std::vector<std::uint8_t>)> aOnComplete) = 0;

    // The best score this device has posted to a board (signed in or not); -1 when none.
    std::int64_t LocalBestScore(std::string_view aLeaderboard) const;
    static std::string LocalKey(std::string_view aLeaderboard);

    const std::map<std::string, std::string, std::less<>>& LeaderBoardIDs() const { return mLeaderBoardIDs; }

protected:
    void KeepLocalBest(std::string_view aLeaderboard, std::int64_t aScore);

    std::map<std::string, std::string, std::less<>> mLeaderBoardIDs;
    std::function<void(Picture)> mOnProfilePhotoReadyAction;
    Picture mPlayerAvatarTexture;
    Picture mGuestAvatarTexture;
};

} // namespace vel
