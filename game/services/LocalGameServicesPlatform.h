#pragma once

#include "game/services/SavedGameStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// The game-services client library, kept on this machine: a player signs in under a
// profile name, and each profile has its own leaderboard bests and unlocked achievements in
// the preference store (scrambled). Saved games live in a SavedGameStore folder and are
// picked on a screen of up to ten. Its screens open over any scene; their answers arrive on
// the main thread.
class LocalGameServicesPlatform
{
public:
    enum class ESelectStatus
    {
        eSelected,
        eClosed,
        eError
    };

    struct ScoreEntry
    {
        std::string Player;
        std::int64_t Score = 0;
    };

    static LocalGameServicesPlatform& Instance();
    // Replaces the library (tests: another saved-games folder); null makes a fresh default.
    static void SetInstance(std::shared_ptr<LocalGameServicesPlatform> aInstance);

    explicit LocalGameServicesPlatform(std::filesystem::path aSaveFolder = SavedGameStore::DefaultFolder());

    // Silent: answers at once, true only when a profile is still signed in from before.
    // Shown: opens the sign-in screen for a name; its answer comes with the screen's close.
    void Authenticate(bool aSilent, std::function<void(bool)> aDone);
    // The sign-in screen's answers (also for tests): a name of 1..20 visible characters signs in.
    bool CompleteSignIn(std::string_view aName);
    void CancelSignIn();
    void SignOut();
    bool IsSignedIn() const;
    std::string UserName() const;
    std::string UserId() const;
    // No profile pictures here.
    std::string UserImageUrl() const { return {}; }

    // Keeps the best per board for the signed-in profile; false when nobody is signed in.
    bool ReportScore(std::string_view aBoardId, std::int64_t aScore);
    // The board's bests of every profile on this machine, best first.
    std::vector<ScoreEntry> Scores(std::string_view aBoardId) const;
    // -1 when the signed-in profile has none (or nobody is signed in).
    std::int64_t PlayerBest(std::string_view aBoardId) const;
    // false when nobody is signed in (the caller keeps it to offer again).
    bool UnlockAchievement(std::string_view aAchievementId);
    bool IsAchievementUnlocked(std::string_view aAchievementId) const;

    // Screens: boards and achievements of the signed-in profile (the facade hands the rows).
    struct BoardRow
    {
        std::string Title;
        std::string BoardId;
    };
    struct AchievementRow
    {
        std::string Title;
        std::string Detail;
        std::string Id;
    };
    void ShowLeaderboardUI(const std::vector<BoardRow>& aBoards);
    void ShowAchievementsUI(const std::vector<AchievementRow>& aAchievements);

    // The saved-game selection screen: answers the chosen name ("" for the new-game entry).
    void ShowSelectSavedGameUI(std::string_view aTitle, std::size_t aMaxShown, bool aAllowCreate,
                               bool aAllowDelete, std::function<void(ESelectStatus, std::string)> aDone);
    SavedGameStore& SavedGames() { return mSavedGames; }

private:
    std::string ProfileKey(std::string_view aWhat, std::string_view aProfile, std::string_view aId) const;
    std::vector<std::string> Profiles() const;
    void RememberProfile(const std::string& aName);
    void AnswerSignIn(bool aSignedIn);

    SavedGameStore mSavedGames;
    std::function<void(bool)> mPendingSignIn;
};

} // namespace vel
