/*
 * Plays the part of an online game service on local data: sign-in, best scores, achievements and
 * the screens that show them. Signing in stores a profile name, and the score and achievement
 * methods read it back to build their storage keys, so they refuse or answer "none" while nobody
 * is signed in. Authenticate parks its callback until CompleteSignIn or CancelSignIn answers it
 * through AnswerSignIn. Saved games go through their own store, and their keys do not involve the
 * profile. A parked callback is emptied before it runs, so one request gets one answer.
 */
#include "game/services/LocalGameServicesPlatform.h"

#include "engine/core/Log.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/services/ServiceScreens.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace vel
{

namespace
{
// Holds the current profile's name; IsSignedIn is nothing more than a test that it is not empty.
constexpr std::string_view SIGNED_IN_KEY = "GS_SignedIn";
// Names each ended by a line break, the latest sign-in last.
constexpr std::string_view PROFILES_KEY = "GS_Profiles";
// Counted in bytes after trimming; a longer name is refused, not cut.
constexpr std::size_t MAX_NAME = 20;

// The one slot behind Instance and SetInstance. As a function-local static it is built on first
// use, whatever order other files initialize in.
std::shared_ptr<LocalGameServicesPlatform>& Storage()
{
    static std::shared_ptr<LocalGameServicesPlatform> sInstance;
    return sInstance;
}

std::string Get(std::string_view aKey)
{
    return PlayerPrefsCryp::GetString(aKey, "", PlayerData::Password());
}

void Set(std::string_view aKey, std::string_view aValue)
{
    PlayerPrefsCryp::SetString(aKey, aValue, PlayerData::Password());
}

// Trimmed, without control characters; empty when nothing visible is left or it is too long.
std::string CleanName(std::string_view aName)
{
    std::string name;
    // Dropping control characters also removes line breaks, which would otherwise split one name
    // into two in the stored profile list.
    for (char c : aName)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            name += c;
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // For "  Ann " first is 2 and the last visible position is 4, so substr(2, 3) gives "Ann".
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    return name.size() <= MAX_NAME ? name : std::string();
}
} // namespace

LocalGameServicesPlatform& LocalGameServicesPlatform::Instance()
{
    if (!Storage())
        Storage() = std::make_shared<LocalGameServicesPlatform>();
    return *Storage();
}

void LocalGameServicesPlatform::SetInstance(std::shared_ptr<LocalGameServicesPlatform> aInstance)
{
    // Drops the slot's hold on the old object, so a reference taken from Instance() earlier stays
    // valid only while someone else still owns that object.
    Storage() = std::move(aInstance);
}

LocalGameServicesPlatform::LocalGameServicesPlatform(std::filesystem::path aSaveFolder)
    : mSavedGames(std::move(aSaveFolder))
{
}

void LocalGameServicesPlatform::Authenticate(bool aSilent, std::function<void(bool)> aDone)
{
    // No screen is needed when a profile is already signed in, so even a non-silent request is
    // answered here, before the call returns.
    if (aSilent || IsSignedIn())
    {
        if (aDone)
            aDone(IsSignedIn());
        return;
    }
    // A sign-in screen already open answers the earlier request "no" and serves this one.
    AnswerSignIn(false);
    // Must follow the answer above; stored earlier, the new request itself would be told "no".
    mPendingSignIn = std::move(aDone);
    std::string suggestion;
    const std::vector<std::string> profiles = Profiles();
    if (!profiles.empty())
        suggestion = profiles.back();
    ServiceScreens::BuildSignIn(suggestion.empty() ? "PLAYER" : suggestion);
}

bool LocalGameServicesPlatform::CompleteSignIn(std::string_view aName)
{
    // A refused name leaves the parked request untouched, so the player can try another one on the
    // same request.
    const std::string name = CleanName(aName);
    if (name.empty())
        return false;
    RememberProfile(name);
    Set(SIGNED_IN_KEY, name);
    Log::Info("LocalGameServicesPlatform: signed in as '" + name + "'");
    // Comes after the name is stored, so a callback that asks IsSignedIn or UserName already sees
    // the new profile.
    AnswerSignIn(true);
    return true;
}

void LocalGameServicesPlatform::CancelSignIn()
{
    AnswerSignIn(false);
}

void LocalGameServicesPlatform::AnswerSignIn(bool aSignedIn)
{
    // The member is emptied before the call, so a callback that starts another sign-in can park a
    // new request without it being wiped afterwards. With nothing parked this does nothing.
    if (auto done = std::exchange(mPendingSignIn, nullptr))
        done(aSignedIn);
}

void LocalGameServicesPlatform::SignOut()
{
    // Only the current name is cleared; the profile list, scores and achievements stay and are
    // found again at the next sign-in under that name.
    Set(SIGNED_IN_KEY, "");
}

bool LocalGameServicesPlatform::IsSignedIn() const
{
    return !Get(SIGNED_IN_KEY).empty();
}

std::string LocalGameServicesPlatform::UserName() const
{
    return Get(SIGNED_IN_KEY);
}

std::string LocalGameServicesPlatform::UserId() const
{
    const std::string name = UserName();
    if (name.empty())
        return {};
    std::string id = "local-";
    for (char c : name)
    {
        // The character functions need a non-negative value, and plain char may be negative for
        // bytes above 127. "Ann Lee" gives "local-ann_lee".
        const unsigned char u = static_cast<unsigned char>(c);
        id += std::isalnum(u) ? static_cast<char>(std::tolower(u)) : '_';
    }
    return id;
}

std::vector<std::string> LocalGameServicesPlatform::Profiles() const
{
    std::vector<std::string> profiles;
    const std::string joined = Get(PROFILES_KEY);
    std::size_t start = 0;
    // "Ann\nBob\n" yields "Ann" with end 3, then "Bob" with end 7, and stops as start reaches 8. A
    // last name without a line break is still read, and empty pieces are skipped.
    while (start < joined.size())
    {
        std::size_t end = joined.find('\n', start);
        if (end == std::string::npos)
            end = joined.size();
        if (end > start)
            profiles.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return profiles;
}

void LocalGameServicesPlatform::RememberProfile(const std::string& aName)
{
    std::vector<std::string> profiles = Profiles();
    // Erasing first keeps the names unique and moves a returning player to the end: Ann, Bob with
    // Ann again becomes Bob, Ann. Authenticate suggests that last name.
    std::erase(profiles, aName);
    profiles.push_back(aName);
    std::string joined;
    for (const std::string& profile : profiles)
        joined += profile + "\n";
    Set(PROFILES_KEY, joined);
}

std::string LocalGameServicesPlatform::ProfileKey(std::string_view aWhat, std::string_view aProfile,
                                                  std::string_view aId) const
{
    // For example "GS_LB_Ann_" followed by the board id. A change to this pattern would orphan the
    // values already stored.
    return "GS_" + std::string(aWhat) + "_" + std::string(aProfile) + "_" + std::string(aId);
}

bool LocalGameServicesPlatform::ReportScore(std::string_view aBoardId, std::int64_t aScore)
{
    if (!IsSignedIn())
        return false;
    const std::string key = ProfileKey("LB", UserName(), aBoardId);
    // The default of -1 lets a first score of 0 be stored. A score that does not beat the best is
    // not written but still counts as success.
    if (aScore > PlayerPrefsCryp::GetLong(key, -1, PlayerData::Password()))
        return PlayerPrefsCryp::SetLong(key, aScore, PlayerData::Password());
    return true;
}

std::int64_t LocalGameServicesPlatform::PlayerBest(std::string_view aBoardId) const
{
    if (!IsSignedIn())
        return -1;
    return PlayerPrefsCryp::GetLong(ProfileKey("LB", UserName(), aBoardId), -1, PlayerData::Password());
}

std::vector<LocalGameServicesPlatform::ScoreEntry>
LocalGameServicesPlatform::Scores(std::string_view aBoardId) const
{
    std::vector<ScoreEntry> scores;
    for (const std::string& profile : Profiles())
    {
        // A profile without a score on this board reads as -1 and is left out.
        const std::int64_t best =
            PlayerPrefsCryp::GetLong(ProfileKey("LB", profile, aBoardId), -1, PlayerData::Password());
        if (best >= 0)
            scores.push_back({profile, best});
    }
    // Stable, so equal scores keep the profile list's order, with the earlier sign-in first.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const ScoreEntry& aA, const ScoreEntry& aB) { return aA.Score > aB.Score; });
    return scores;
}

bool LocalGameServicesPlatform::UnlockAchievement(std::string_view aAchievementId)
{
    if (!IsSignedIn())
        return false;
    return PlayerPrefsCryp::SetInt(ProfileKey("ACH", UserName(), aAchievementId), 1, PlayerData::Password());
}

bool LocalGameServicesPlatform::IsAchievementUnlocked(std::string_view aAchievementId) const
{
    return IsSignedIn() && PlayerPrefsCryp::GetInt(ProfileKey("ACH", UserName(), aAchievementId), 0,
                                                   PlayerData::Password()) == 1;
}

void LocalGameServicesPlatform::ShowLeaderboardUI(const std::vector<BoardRow>& aBoards)
{
    std::vector<ServiceScreens::PanelRow> rows;
    for (const BoardRow& board : aBoards)
    {
        ServiceScreens::PanelRow row;
        row.Title = board.Title;
        const std::vector<ScoreEntry> scores = Scores(board.BoardId);
        const std::int64_t best = PlayerBest(board.BoardId);
        row.Value = best >= 0 ? std::to_string(best) : "-";
        std::string detail;
        // Shows the top three of all profiles, as in "1. Ann 900   2. Bob 750", while the row's
        // value is the signed-in player's own best.
        for (std::size_t i = 0; i < scores.size() && i < 3; ++i)
            detail += (i ? "   " : "") + std::to_string(i + 1) + ". " + scores[i].Player + " " +
                      std::to_string(scores[i].Score);
        row.Detail = detail.empty() ? "NO SCORES YET" : detail;
        row.Highlight = best >= 0;
        rows.push_back(std::move(row));
    }
    ServiceScreens::BuildListPanel("LEADERBOARDS",
                                   IsSignedIn() ? "BEST SCORES OF " + UserName() : "NOT SIGNED IN", rows, 1);
}

void LocalGameServicesPlatform::ShowAchievementsUI(const std::vector<AchievementRow>& aAchievements)
{
    std::vector<ServiceScreens::PanelRow> rows;
    int unlocked = 0;
    for (const AchievementRow& achievement : aAchievements)
    {
        ServiceScreens::PanelRow row;
        row.Title = achievement.Title;
        row.Detail = achievement.Detail;
        row.Highlight = IsAchievementUnlocked(achievement.Id);
        row.Value = row.Highlight ? "UNLOCKED" : "LOCKED";
        unlocked += row.Highlight ? 1 : 0;
        rows.push_back(std::move(row));
    }
    const std::string subtitle = (IsSignedIn() ? UserName() + ": " : std::string("NOT SIGNED IN: ")) +
                                 std::to_string(unlocked) + " OF " + std::to_string(aAchievements.size()) +
                                 " UNLOCKED";
    ServiceScreens::BuildListPanel("ACHIEVEMENTS", subtitle, rows, 2);
}

void LocalGameServicesPlatform::ShowSelectSavedGameUI(std::string_view aTitle, std::size_t aMaxShown,
                                                      bool aAllowCreate, bool aAllowDelete,
                                                      std::function<void(ESelectStatus, std::string)> aDone)
{
    ServiceScreens::PickerActions actions;
    // Shared by the three actions, so whichever of selecting or closing comes first takes the
    // callback and a later one finds it empty.
    auto done = std::make_shared<std::function<void(ESelectStatus, std::string)>>(std::move(aDone));
    actions.Selected = [done](const std::string& aName)
    {
        if (auto call = std::exchange(*done, nullptr))
            call(ESelectStatus::eSelected, aName);
    };
    actions.Closed = [done]
    {
        if (auto call = std::exchange(*done, nullptr))
            call(ESelectStatus::eClosed, {});
    };
    // A delete shows the screen again with the same answer still to give.
    const std::string title(aTitle);
    // The title is captured as an owned string because the caller's view may be gone by the time
    // the player deletes something. The scheduled action also uses this object, which must outlive
    // the screen.
    actions.Deleted = [this, done, title, aMaxShown, aAllowCreate, aAllowDelete](const std::string& aName)
    {
        if (!mSavedGames.Delete(aName))
            Log::Warning("LocalGameServicesPlatform: could not delete the saved game '" + aName + "'");
        // Reopening lists the store afresh, so the deleted entry is gone. The caller hears nothing
        // of the delete; its one answer comes from the reopened screen.
        ShowSelectSavedGameUI(title, aMaxShown, aAllowCreate, aAllowDelete,
                              [done](ESelectStatus aStatus, std::string aChosen)
                              {
                                  if (auto call = std::exchange(*done, nullptr))
                                      call(aStatus, std::move(aChosen));
                              });
    };
    ServiceScreens::BuildSavedGamePicker(title, mSavedGames.List(aMaxShown), aAllowCreate, aAllowDelete,
                                         std::move(actions));
}

} // namespace vel
