#pragma once

#include "engine/core/Event.h"
#include "game/services/GameServiceInterface.h"

namespace vel
{

// The game-services facade over the platform's client library (here the local one,
// LocalGameServicesPlatform). A saved game's play time is the player's total race time, so
// a conflict between two saves keeps the one played longest.
class GameServicesGooglePlay : public GameServiceInterface
{
public:
    Event<bool> OnAuthenticatedEvent;

    std::uint64_t AddAuthenticatedHandler(std::function<void(bool)> aHandler) override;
    void RemoveAuthenticatedHandler(std::uint64_t aId) override;
    void Initialize() override;
    void SignIn(std::function<void(bool)> aConnectionState, bool aSilent) override;
    void SignOut() override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void UnlockAchievement(std::string_view aAchievementID, std::function<void(bool)> aCallback) override;
    void ReportScore(std::string_view aLeaderboard, std::int64_t aScore) override;
    std::string PlayerName() const override;
    std::string PlayerID() const override;
    std::string PlayerAvatarURL() const override;
    bool IsAuthenticated() const override;
    bool IsSaveLoadAuthenticated() const override { return IsAuthenticated(); }
    void ShowSaveGameUI(std::function<void(std::optional<Preview>, std::string)> aOnOpened) override;
    void SaveGame(const std::vector<std::uint8_t>& aSavedData, std::string_view aDescription, Picture aImage,
                  std::function<void(bool)> aOnComplete) override;
    void LoadGameData(std::function<void(std::vector<std::uint8_t>)> aOnComplete) override;

    // A 500 x 300 cover of a picture: the middle part of its aspect, scaled; the picture's
    // aspect is kept at any size. Empty for an empty picture.
    static Image MakeCover(const Image& aSource);
    // The renderer's frame now; empty headless.
    static Image CaptureFrame();
    // The preview of a cloud-save blob; nullopt when the blob does not parse cleanly.
    static std::optional<Preview> BuildPreview(const std::vector<std::uint8_t>& aData);
    // The name given to the new-saved-game entry: "Save" and seven digits.
    static std::string NewSaveName();

    static constexpr int COVER_WIDTH = 500;
    static constexpr int COVER_HEIGHT = 300;
    static constexpr std::size_t MAX_SAVES_SHOWN = 10;

    bool HasOpenSavedGame() const { return mLastOpenedSaveGameMetaData.has_value(); }

private:
    void OnSignInAnswer(const std::function<void(bool)>& aConnectionState, bool aState);
    static bool SavedGameExists(const std::string& aName);

    struct OpenedSavedGame
    {
        std::string Name;
        std::int64_t Version = 0;
    };
    std::optional<OpenedSavedGame> mLastOpenedSaveGameMetaData;
    std::vector<std::uint8_t> mLastOpenedSaveGameData;
    // Each selection has its own number, so a late answer of an earlier one changes nothing.
    std::uint64_t mSelection = 0;
};

} // namespace vel
