/*
 * Carries out the game-services interface on top of a local platform object that holds profiles,
 * boards, achievements and saved games. Most calls translate the game's own tables and keys into
 * that platform's rows and identifiers. Saved games have state: ShowSaveGameUI lets the player
 * pick one and remembers its name, version and data, SaveGame writes to that opened game, and
 * LoadGameData hands back the remembered bytes. So a game must be opened before it can be saved or
 * loaded.
 */
#include "game/services/GameServicesGooglePlay.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/device/RenderDevice.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/render/renderer/Screenshot.h"
#include "game/data/GameStats.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/SerializableDictionary.h"
#include "game/data/VehicleInfo.h"
#include "game/services/LocalGameServicesPlatform.h"
#include "game/services/ServiceScreens.h"
#include "game/services/ZQVAchievement.h"
#include "game/shell/utils/ZQVUtils.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace vel
{

namespace
{
using Dictionary = PlayerData::SerializableDictionary;

// Leaderboard keys and the boards' identifiers, in the order they are added.
struct BoardId
{
    // What game code passes to ReportScore; the identifier goes to the platform and the title is
    // what the board list shows.
    std::string_view Key;
    std::string_view Id;
    std::string_view Title;
};
// One table feeds both the id map and the leaderboard screen, so a board added here appears in
// both.
constexpr BoardId BOARDS[] = {
    {"DRIVER", "CgkI_velocitra_driver", "DRIVER SCORE"},
    {"MULTIPLAYER", "CgkI_velocitra_online", "ONLINE RACES WON"},
    {"INFINITE_TWO", "CgkI_velocitra_endless2", "ENDLESS, TWO-WAY"},
    {"INFINITE_ONE", "CgkI_velocitra_endless1", "ENDLESS, ONE-WAY"},
    {"TIME_TWO", "CgkI_velocitra_timed2", "TIMED, TWO-WAY"},
    {"TIME_ONE", "CgkI_velocitra_timed1", "TIMED, ONE-WAY"},
    {"COMBO", "CgkI_velocitra_combo", "BEST OVERTAKE COMBO"},
    {"DISTANCE", "CgkI_velocitra_distance", "DISTANCE IN ONE RACE (M)"},
};

// Reads from the shared dictionary, so the result belongs to whatever was deserialised last. "-"
// stands for a key that gives no value of type T.
template <class T> std::string Text(std::string_view aKey)
{
    const T* value = Dictionary::GetValueAs<T>(aKey);
    if (!value)
        return "-";
    // Decided at compile time, because std::to_string has no overload for a string and the other
    // branch would not compile for one.
    if constexpr (std::is_same_v<T, std::string>)
        return *value;
    else
        return std::to_string(*value);
}
} // namespace

std::uint64_t GameServicesGooglePlay::AddAuthenticatedHandler(std::function<void(bool)> aHandler)
{
    return OnAuthenticatedEvent.Add(std::move(aHandler));
}

void GameServicesGooglePlay::RemoveAuthenticatedHandler(std::uint64_t aId)
{
    OnAuthenticatedEvent.Remove(aId);
}

void GameServicesGooglePlay::Initialize()
{
    // The base clears the map first; emplace leaves existing keys alone, so without this a
    // repeated call would keep the old ids.
    GameServiceInterface::Initialize();
    for (const BoardId& board : BOARDS)
        mLeaderBoardIDs.emplace(std::string(board.Key), std::string(board.Id));
}

void GameServicesGooglePlay::SignIn(std::function<void(bool)> aConnectionState, bool aSilent)
{
    LocalGameServicesPlatform::Instance().Authenticate(aSilent, [this, aConnectionState](bool aState)
                                                       { OnSignInAnswer(aConnectionState, aState); });
}

void GameServicesGooglePlay::OnSignInAnswer(const std::function<void(bool)>& aConnectionState, bool aState)
{
    // The one who asked hears first, then the general subscribers; both are told of a failed
    // sign-in as well.
    if (aConnectionState)
        aConnectionState(aState);
    OnAuthenticatedEvent.Invoke(aState);
    mPlayerAvatarTexture = mGuestAvatarTexture;
    // The local profiles have no picture address, so there is nothing to download.
    if (aState)
        ZQVAchievement::OfferPending();
}

void GameServicesGooglePlay::SignOut()
{
    LocalGameServicesPlatform::Instance().SignOut();
    // Subscribers get the same event as for a failed sign-in, so one handler covers both cases.
    OnAuthenticatedEvent.Invoke(false);
}

void GameServicesGooglePlay::ShowLeaderboardUI()
{
    std::vector<LocalGameServicesPlatform::BoardRow> rows;
    // Rows keep the table's order, which is therefore the order on the screen.
    for (const BoardId& board : BOARDS)
        rows.push_back({std::string(board.Title), std::string(board.Id)});
    LocalGameServicesPlatform::Instance().ShowLeaderboardUI(rows);
}

void GameServicesGooglePlay::ShowAchievementsUI()
{
    std::vector<LocalGameServicesPlatform::AchievementRow> rows;
    for (const ZQVAchievement::TableRow& row : ZQVAchievement::TABLE)
        rows.push_back({std::string(row.Title), ZQVAchievement::DescribeRow(row), std::string(row.ID)});
    LocalGameServicesPlatform::Instance().ShowAchievementsUI(rows);
}

void GameServicesGooglePlay::UnlockAchievement(std::string_view aAchievementID,
                                               std::function<void(bool)> aCallback)
{
    LocalGameServicesPlatform& platform = LocalGameServicesPlatform::Instance();
    // Read before the unlock, since afterwards a first unlock and a repeated one look the same.
    // This keeps the toast from showing twice for one achievement.
    const bool before = platform.IsAchievementUnlocked(aAchievementID);
    const bool unlocked = platform.UnlockAchievement(aAchievementID);
    // The services announce a new unlock over the game, as the platform's own pop-up does.
    if (unlocked && !before)
        for (const ZQVAchievement::TableRow& row : ZQVAchievement::TABLE)
            if (row.ID == aAchievementID)
                ServiceScreens::BuildToast("ACHIEVEMENT UNLOCKED\n" + std::string(row.Title));
    // Gets the platform's answer whether or not a toast was shown.
    if (aCallback)
        aCallback(unlocked);
}

void GameServicesGooglePlay::ReportScore(std::string_view aLeaderboard, std::int64_t aScore)
{
    // The map's transparent comparison finds a string_view without building a string. An unknown
    // key ends here, before anything is stored on the device.
    const auto board = mLeaderBoardIDs.find(aLeaderboard);
    if (board == mLeaderBoardIDs.end())
        return;
    // Kept under the game's key and before the sign-in check, so a score made while signed out
    // still counts on this device.
    KeepLocalBest(aLeaderboard, aScore);
    // Signed out, the device's own best is all there is to keep: no error to report.
    if (!IsAuthenticated())
        return;
    if (!LocalGameServicesPlatform::Instance().ReportScore(board->second, aScore))
        ZQVUtils::Instance().Log("VELOCITRA REPORTSCORE ERROR " + board->second);
}

std::string GameServicesGooglePlay::PlayerName() const
{
    return LocalGameServicesPlatform::Instance().UserName();
}

std::string GameServicesGooglePlay::PlayerID() const
{
    return LocalGameServicesPlatform::Instance().UserId();
}

std::string GameServicesGooglePlay::PlayerAvatarURL() const
{
    return LocalGameServicesPlatform::Instance().UserImageUrl();
}

bool GameServicesGooglePlay::IsAuthenticated() const
{
    return LocalGameServicesPlatform::Instance().IsSignedIn();
}

std::string GameServicesGooglePlay::NewSaveName()
{
    // Seeded once per run and kept between calls, so repeated calls draw on along one sequence and
    // do not start it again.
    static Random sNames(static_cast<std::uint32_t>(std::random_device{}()));
    return "Save" + std::to_string(sNames.Range(1000000, 9999999));
}

std::optional<GameServiceInterface::Preview>
GameServicesGooglePlay::BuildPreview(const std::vector<std::uint8_t>& aData)
{
    // Deserialize fills the shared dictionary, and the two checks after it ask about that same
    // parse, so their order matters. Empty data is turned away before the dictionary is touched. A
    // parse that was not clean gives no preview, so damaged progress is not shown as if it were
    // whole.
    if (aData.empty() || !Dictionary::Deserialize(aData) || Dictionary::Buffer().empty() ||
        !Dictionary::LastParseWasClean())
        return std::nullopt;
    Preview preview;
    preview.fill("-");
    preview[4] = Text<std::int32_t>(PlayerDataKeys::MULTI_PLAYER_RACE_COIN);
    preview[3] = Text<std::string>(PlayerDataKeys::SAVED_TO_CLOUD_DATE);
    preview[2] = std::to_string(PlayerData::VehicleInfo::GetOwnedVehicleCount(true));
    preview[1] = Text<std::int32_t>(PlayerDataKeys::GOLD);
    preview[0] = Text<std::int32_t>(PlayerDataKeys::CASH);
    return preview;
}

void GameServicesGooglePlay::ShowSaveGameUI(
    std::function<void(std::optional<Preview>, std::string)> aOnOpened)
{
    // The previous game is forgotten before anything can fail, so after a cancelled or refused
    // selection SaveGame has no target and LoadGameData gives nothing.
    mLastOpenedSaveGameMetaData.reset();
    mLastOpenedSaveGameData.clear();
    // Numbers each request. If request 5 is still open when request 6 begins, the answer to 5
    // finds 6 in mSelection and is dropped.
    const std::uint64_t selection = ++mSelection;
    // Holds its own copy of the callback, because the selection may be answered after this method
    // has returned; an empty callback is allowed.
    auto answer = [aOnOpened](std::optional<Preview> aPreview, std::string aStatus)
    {
        if (aOnOpened)
            aOnOpened(std::move(aPreview), std::move(aStatus));
    };
    if (!IsSaveLoadAuthenticated())
    {
        Log::Info("GameServicesGooglePlay: saved games need a signed-in player");
        answer(std::nullopt, "error");
        return;
    }
    LocalGameServicesPlatform& platform = LocalGameServicesPlatform::Instance();
    platform.ShowSelectSavedGameUI(
        "Select saved game", MAX_SAVES_SHOWN, true, true,
        [this, selection, answer](LocalGameServicesPlatform::ESelectStatus aStatus, std::string aName)
        {
            if (selection != mSelection)
                return;
            // Closing the window is reported apart from an error, so the caller can tell the
            // player's own choice from a failure.
            if (aStatus == LocalGameServicesPlatform::ESelectStatus::eClosed)
                return answer(std::nullopt, "closed");
            if (aStatus != LocalGameServicesPlatform::ESelectStatus::eSelected)
                return answer(std::nullopt, "error");
            // An empty name from the selection asks for a new saved game. A drawn name already in
            // use is drawn again, at most 100 times, so the loop ends; a name the player picked is
            // left as it is.
            std::string name = aName.empty() ? NewSaveName() : aName;
            // A new saved game never lands on one that exists.
            for (int tries = 0; aName.empty() && tries < 100 && SavedGameExists(name); ++tries)
                name = NewSaveName();
            std::optional<SavedGameStore::SavedGame> game =
                LocalGameServicesPlatform::Instance().SavedGames().Open(name);
            if (!game)
                return answer(std::nullopt, "error");
            // Set as soon as the game is open, before its data is looked at, so a new or
            // unreadable game can still be written to. The version goes along with the next
            // commit.
            mLastOpenedSaveGameMetaData = OpenedSavedGame{name, game->Meta.Version};
            // Success without a preview means the game is open but has never been written, so
            // there is nothing to load.
            if (game->Meta.Description == SavedGameStore::NEVER_WRITTEN)
                return answer(std::nullopt, "success");
            std::optional<Preview> preview = BuildPreview(game->Data);
            if (!preview)
            {
                // Kept open so it can be written over, but there is nothing to load from it.
                Log::Warning("GameServicesGooglePlay: the saved game '" + name +
                             "' holds no readable progress");
                Preview empty;
                empty.fill("-");
                // Success with "-" in each place means there is a game but its data cannot be
                // read. The remembered data stays empty, so a load gives back nothing.
                return answer(empty, "success");
            }
            // Moved only after the preview has read it, and only when that succeeded, so
            // LoadGameData returns bytes that have parsed once.
            mLastOpenedSaveGameData = std::move(game->Data);
            answer(preview, "success");
        });
}

void GameServicesGooglePlay::SaveGame(const std::vector<std::uint8_t>& aSavedData,
                                      std::string_view aDescription, Picture aImage,
                                      std::function<void(bool)> aOnComplete)
{
    // Takes the callback by reference, which holds because it is only called before SaveGame
    // returns.
    auto complete = [&aOnComplete](bool aOk)
    {
        if (aOnComplete)
            aOnComplete(aOk);
    };
    // Needs a game opened by ShowSaveGameUI. Empty data is refused so that it cannot replace
    // existing progress.
    if (!mLastOpenedSaveGameMetaData || aSavedData.empty())
        return complete(false);
    // The caller's picture is used if it has pixels, otherwise a fresh frame is taken. Both may be
    // missing, and then the cover is empty too.
    const Image cover = MakeCover(aImage && !aImage->IsEmpty() ? *aImage : CaptureFrame());
    std::vector<std::uint8_t> png;
    // A failed encoding may leave partial bytes, so they are dropped; the progress is still saved,
    // without a cover.
    if (!cover.IsEmpty() && !cover.EncodePng(png))
        png.clear();
    // Seconds become whole milliseconds, 90.5 giving 90500. Zero, negative, infinite and NaN times
    // become 0, since rounding the last two to an integer has no defined result.
    const float played = PlayerData::Instance().GameStat().TotalRaceTime();
    const std::int64_t playTimeMs =
        std::isfinite(played) && played > 0.0f ? static_cast<std::int64_t>(std::llround(played * 1000.0)) : 0;
    OpenedSavedGame& opened = *mLastOpenedSaveGameMetaData;
    // Passes the version seen when the game was opened, or the one counted up after the last save.
    const bool ok = LocalGameServicesPlatform::Instance().SavedGames().Commit(
        opened.Name, opened.Version, aSavedData, aDescription, png, playTimeMs);
    // On success the remembered version moves on, for example from 3 to 4, so a second save
    // without reopening passes the new one. On failure version and data stay as they were.
    if (ok)
    {
        // What was just written is what a load right after it reads.
        ++opened.Version;
        mLastOpenedSaveGameData = aSavedData;
    }
    complete(ok);
}

void GameServicesGooglePlay::LoadGameData(std::function<void(std::vector<std::uint8_t>)> aOnComplete)
{
    // Answers at once with a copy, so the same opened game can be loaded again. The vector is
    // empty when no game is open or its data was not readable.
    if (aOnComplete)
        aOnComplete(mLastOpenedSaveGameData);
}

bool GameServicesGooglePlay::SavedGameExists(const std::string& aName)
{
    // Any entry of the name counts, a refused one too, so a new save never lands on it.
    return LocalGameServicesPlatform::Instance().SavedGames().Exists(aName);
}

// Crops the middle of the source and scales it by taking the nearest pixel, without blending. An
// empty source gives an empty cover.
Image GameServicesGooglePlay::MakeCover(const Image& aSource)
{
    if (aSource.IsEmpty())
        return {};
    // The largest middle part of the source with the cover's aspect.
    const double aspect = static_cast<double>(COVER_WIDTH) / COVER_HEIGHT;
    // Tries the full width first and falls back to the full height when that would be too tall.
    // With an aspect of 2, a 1000 by 400 source would need 500 rows, so the crop becomes 800 by
    // 400.
    double cropW = aSource.Width();
    double cropH = cropW / aspect;
    if (cropH > aSource.Height())
    {
        cropH = aSource.Height();
        cropW = cropH * aspect;
    }
    // Half of what the crop leaves over goes on each side: 100 columns left and right in that
    // example.
    const double x0 = (aSource.Width() - cropW) * 0.5;
    const double y0 = (aSource.Height() - cropH) * 0.5;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(COVER_WIDTH) * COVER_HEIGHT * 4);
    const std::vector<std::uint8_t>& source = aSource.Pixels();
    for (int y = 0; y < COVER_HEIGHT; ++y)
    {
        // The half steps to the middle of the cover row, so samples are spread evenly over the
        // crop: at two source rows per cover row, row 0 reads one row below y0. The clamp keeps
        // rounding at the edge inside the image.
        const int sy =
            std::clamp(static_cast<int>(y0 + (y + 0.5) * cropH / COVER_HEIGHT), 0, aSource.Height() - 1);
        for (int x = 0; x < COVER_WIDTH; ++x)
        {
            const int sx =
                std::clamp(static_cast<int>(x0 + (x + 0.5) * cropW / COVER_WIDTH), 0, aSource.Width() - 1);
            // Offsets count four bytes per pixel, row by row. The cast comes before the
            // multiplication, so a large picture does not overflow int.
            const std::size_t from = (static_cast<std::size_t>(sy) * aSource.Width() + sx) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * COVER_WIDTH + x) * 4;
            std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return Image(COVER_WIDTH, COVER_HEIGHT, std::move(pixels));
}

Image GameServicesGooglePlay::CaptureFrame()
{
    // With no renderer, or one without a display, there is no frame to take, and the save goes on
    // without a cover.
    RenderSystem* renderer = RenderSystem::Instance();
    if (!renderer || renderer->IsHeadless())
        return {};
    // Draws a new frame and then binds target 0, so the capture reads the frame just drawn and not
    // whatever was bound before.
    renderer->RenderFrame();
    renderer->Device().BindRenderTarget(0);
    return Screenshot::Capture(Screen::Width(), Screen::Height());
}

} // namespace vel
