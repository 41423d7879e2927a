/*
 * Tests saved games on three levels: the files of SavedGameStore, the picker and save calls of
 * GameServiceInterface, and the UISaveLoad panel on top. A save travels from PlayerData as a blob
 * through the service into a file in Folder, and a load takes the same way back. The service saves
 * to and loads from the game that the picker opened, so signing in and picking come first. Tests
 * that build their own store on Folder share its files with the platform's store.
 */
#include "ServicesFixture.h"

#include "engine/ui/UILabel.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataKeys.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/services/GameServicesGooglePlay.h"
#include "game/services/SavedGameStore.h"
#include "game/services/ServiceScreens.h"
#include "game/services/UISaveLoad.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sys/stat.h>

namespace vel
{
namespace
{

using Preview = GameServiceInterface::Preview;
using SavedGame = SavedGameStore::SavedGame;

// A plain literal ends at its first zero byte. Text with a zero inside must come as a std::string
// built with its length.
std::vector<std::uint8_t> Bytes(std::string_view aText)
{
    return {aText.begin(), aText.end()};
}

class SavedGames : public test::ServicesFixture
{
protected:
    // The same store the service writes to, which lets a test plant or inspect saves without going
    // through the picker.
    SavedGameStore& Store() { return LocalGameServicesPlatform::Instance().SavedGames(); }
    GameServiceInterface& Services() { return GameServiceInterface::Instance(); }

    // Returns void because ASSERT_TRUE needs a function without a result.
    void SignIn() { ASSERT_TRUE(LocalGameServicesPlatform::Instance().CompleteSignIn("ALEX")); }

    // Opens the picker and picks the entry (its button's name) at once.
    std::pair<std::optional<Preview>, std::string> Pick(const std::string& aEntry)
    {
        // The status "none" remains when the picker gives no answer, which keeps that apart from
        // the statuses the service reports.
        std::pair<std::optional<Preview>, std::string> answer{std::nullopt, "none"};
        Services().ShowSaveGameUI(
            [&](std::optional<Preview> aPreview, std::string aStatus) {
                answer = {std::move(aPreview), std::move(aStatus)};
            });
        // Click finds buttons that already exist, so the picker gets a frame to appear, and a
        // second one after the click to finish its answer.
        Step(1);
        // EXPECT instead of ASSERT, since a fatal check cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(Click(aEntry)) << aEntry;
        Step(1);
        return answer;
    }

    // Writes the bytes past the store, with none of its format added, and replaces an existing
    // file of that name. The folder is created first because no commit may have made it yet.
    void WriteRaw(const std::string& aName, const std::vector<std::uint8_t>& aBytes)
    {
        std::filesystem::create_directories(Folder);
        std::ofstream out(Folder / (aName + ".vsave"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(aBytes.data()), static_cast<std::streamsize>(aBytes.size()));
    }
};

TEST_F(SavedGames, RoundTripKeepsDataDescriptionPlayTimeAndCover)
{
    SavedGameStore store(Folder);
    // The length of 15 keeps the zero after "blob"; without it the data would end after four
    // bytes.
    const std::vector<std::uint8_t> data = Bytes(std::string("blob\0with\nbytes", 15));
    // The cover is not a complete image, yet it must come back byte for byte.
    const std::vector<std::uint8_t> cover = {0x89, 'P', 'N', 'G', 1, 2, 3};
    // Base version 0 stands for a save that does not exist yet, and the first commit makes it
    // version 1.
    ASSERT_TRUE(store.Commit("Save1234567", 0, data, "Cash : 10\nline two", cover, 90500));
    std::optional<SavedGame> game = store.Open("Save1234567");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Data, data);
    EXPECT_EQ(game->Meta.Description, "Cash : 10\nline two");
    EXPECT_EQ(game->Meta.PlayTimeMs, 90500);
    EXPECT_EQ(game->Meta.CoverPng, cover);
    EXPECT_EQ(game->Meta.Version, 1);
}

TEST_F(SavedGames, PickerListsNewestFirstAndAtMostTen)
{
    SavedGameStore store(Folder);
    std::int64_t clock = 1000;
    store.SetClock([&] { return clock; });
    for (int i = 0; i < 12; ++i)
    {
        // 7 and 12 share no factor, so the twelve saves get each time from 1000 to 1011 once, in
        // the order 1000, 1007, 1002 and so on. Distinct times allow the strict comparison below.
        // The limit of ten drops 1000 and 1001.
        clock = 1000 + (i * 7) % 12; // written out of order
        ASSERT_TRUE(store.Commit("Save" + std::to_string(1000000 + i), 0, Bytes("x"), "d", {}, 1));
    }
    const std::vector<SavedGameStore::Metadata> list = store.List(10);
    ASSERT_EQ(list.size(), 10u);
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_GT(list[i - 1].ModifiedUnix, list[i].ModifiedUnix);
    EXPECT_EQ(list.front().ModifiedUnix, 1011);
}

// One pair of competing writes. Kept is the description of the write that must survive.
struct ConflictCase
{
    const char* Name;
    std::int64_t FirstPlayTime, SecondPlayTime;
    const char* Kept;
};

TEST_F(SavedGames, ConflictKeepsTheLongestPlayTime)
{
    const ConflictCase cases[] = {
        {"FirstPlayedLonger", 5000, 3000, "first"},
        {"SecondPlayedLonger", 3000, 5000, "second"},
    };
    for (const ConflictCase& c : cases)
    {
        // Each case has its own folder, so a conflict from one cannot show up in the next.
        SavedGameStore store(Folder / c.Name);
        // Two copies of the game opened the same version; both write.
        const std::int64_t base = store.Open("Save1111111")->Meta.Version;
        // Opening the unused name gave an empty game, whose version is the base of both writes.
        // The first commit moves the save past that base, so the second is out of date; it is
        // still accepted, and the conflict is left for Open to settle. With play times of 5000 and
        // 3000 the first write wins, with 3000 and 5000 the second.
        ASSERT_TRUE(store.Commit("Save1111111", base, Bytes("first"), "first", {}, c.FirstPlayTime));
        ASSERT_TRUE(store.Commit("Save1111111", base, Bytes("second"), "second", {}, c.SecondPlayTime));
        std::optional<SavedGame> game = store.Open("Save1111111");
        ASSERT_TRUE(game) << c.Name;
        EXPECT_EQ(game->Meta.Description, c.Kept) << c.Name;
        // Both writes belong to one name, so the list shows a single row.
        EXPECT_EQ(store.List(10).size(), 1u) << c.Name;
        // Settled: the next open reads the same without a conflict.
        EXPECT_EQ(store.Open("Save1111111")->Meta.Description, c.Kept) << c.Name;
    }
}

TEST_F(SavedGames, BrokenFilesAreRefusedAndNeverLoaded)
{
    SavedGameStore store(Folder);
    ASSERT_TRUE(store.Commit("Save2222222", 0, Bytes("good data"), "desc", {}, 10));
    std::vector<std::uint8_t> good;
    {
        // The inner scope closes the file before the cases below overwrite it. The stream iterator
        // reads raw bytes and skips no whitespace.
        std::ifstream in(Folder / "Save2222222.vsave", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::uint8_t> flipped = good;
    // One changed bit leaves the length correct, so the damage can be found only by checking the
    // content.
    flipped.back() ^= 0x40;
    const struct
    {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    } cases[] = {
        {"Empty", {}},
        {"Truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
        {"FlippedByte", flipped},
        {"Garbage", Bytes("not a saved game at all")},
    };
    for (const auto& c : cases)
    {
        WriteRaw("Save2222222", c.Bytes);
        EXPECT_FALSE(store.Open("Save2222222")) << c.Name;
        const std::vector<SavedGameStore::Metadata> list = store.List(10);
        ASSERT_EQ(list.size(), 1u) << c.Name;
        // A broken file stays in the list, marked as not readable, instead of disappearing.
        EXPECT_FALSE(list[0].Readable) << c.Name;
    }
    // Names that contain a path are refused for reading and writing alike. Open gives nothing
    // here, whereas a valid unused name would open as an empty save.
    EXPECT_FALSE(store.Open("../escape"));
    EXPECT_FALSE(store.Commit("a/b", 0, Bytes("x"), "d", {}, 1));
}

// Entries ending in the save's extension that are no plain file of a save's size: each is refused
// with one line and left where it is; the picker opens and lists the good save beside them.
TEST_F(SavedGames, EntriesThatAreNoSaveFileAreRefusedAndTheOthersListed)
{
    SavedGameStore store(Folder);
    ASSERT_TRUE(store.Commit("Save1000001", 0, Bytes("good"), "good", {}, 10));
    // Make creates the entry at the given path. Reason is the text that must follow the quoted
    // file name in the log.
    struct Case
    {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Make;
        const char* Reason;
    };
    // The kind of entry has to be known before it is read: opening a fifo waits for a writer, and
    // /dev/zero has no end. LinkToSave points at the good save and is refused all the same, so the
    // target of a link does not matter.
    const Case cases[] = {
        {"Folder", [](const auto& aPath) { std::filesystem::create_directory(aPath); }, "is a folder"},
        {"Fifo", [](const auto& aPath) { ASSERT_EQ(::mkfifo(aPath.c_str(), 0600), 0); },
         "is not a regular file"},
        {"LinkToZero", [](const auto& aPath) { std::filesystem::create_symlink("/dev/zero", aPath); },
         "is a link"},
        {"LinkToSave",
         [this](const auto& aPath) { std::filesystem::create_symlink(Folder / "Save1000001.vsave", aPath); },
         "is a link"},
        {"Oversize",
         [](const auto& aPath)
         {
             // resize_file needs an existing file, and the temporary stream is closed by the end
             // of this statement.
             std::ofstream(aPath, std::ios::binary).put('V');
             // One byte over the limit is the smallest size that must be refused.
             std::filesystem::resize_file(aPath, SavedGameStore::MAX_FILE_BYTES + 1);
         },
         "is larger than"},
    };
    for (const Case& c : cases)
        c.Make(Folder / (std::string(c.Name) + ".vsave"));

    // Starts once the entries exist and before the first List, so the log holds what listing them
    // reports.
    test::LogCapture log;
    const std::vector<SavedGameStore::Metadata> list = store.List(10);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Name, "Save1000001");
    EXPECT_TRUE(list[0].Readable);
    for (const Case& c : cases)
    {
        // Counted before Open is called for this name, so the one line comes from List alone.
        EXPECT_EQ(log.Count("\"" + std::string(c.Name) + ".vsave\" " + c.Reason), 1) << c.Name;
        EXPECT_FALSE(store.Open(c.Name)) << c.Name;
        // The name still counts as taken, although Open refuses what is there.
        EXPECT_TRUE(store.Exists(c.Name)) << c.Name;
        // symlink_status looks at the link itself. Following it would report on the target
        // instead.
        EXPECT_TRUE(std::filesystem::symlink_status(Folder / (std::string(c.Name) + ".vsave")).type() !=
                    std::filesystem::file_type::not_found)
            << c.Name << " is left where it is";
    }
    EXPECT_EQ(store.Open("Save1000001")->Data, Bytes("good"));

    SignIn();
    // A saved game's button is named "Save " plus the game's name, hence the doubled word.
    auto [preview, status] = Pick("Save Save1000001");
    EXPECT_EQ(status, "success");
    EXPECT_TRUE(preview);
}

TEST_F(SavedGames, NewEntryOpensAnEmptySaveThenLoadReadsWhatWasSaved)
{
    SignIn();
    auto [preview, status] = Pick("NewSave");
    EXPECT_EQ(status, "success");
    EXPECT_FALSE(preview);
    // HasOpenSavedGame is reached through the concrete class. The cast to a reference throws if
    // another implementation is installed.
    auto& facade = dynamic_cast<GameServicesGooglePlay&>(Services());
    ASSERT_TRUE(facade.HasOpenSavedGame());
    ASSERT_EQ(Store().List(10).size(), 0u); // nothing is written before the save

    PlayerData::Instance().SetCash(4321);
    const std::vector<std::uint8_t> blob = PlayerData::Instance().GetSaveGameData();
    bool saved = false;
    // SaveGame and LoadGameData answer inside the call, so the results are checked without
    // stepping a frame.
    Services().SaveGame(blob, "Cash : 4321", nullptr, [&](bool aOk) { saved = aOk; });
    EXPECT_TRUE(saved);
    std::vector<std::uint8_t> loaded;
    Services().LoadGameData([&](std::vector<std::uint8_t> aData) { loaded = std::move(aData); });
    EXPECT_EQ(loaded, blob);

    const std::vector<SavedGameStore::Metadata> list = Store().List(10);
    ASSERT_EQ(list.size(), 1u);
    // The new save gets a generated name, "Save" and seven digits, so the test has to read it from
    // the list.
    EXPECT_TRUE(std::regex_match(list[0].Name, std::regex("Save[0-9]{7}"))) << list[0].Name;

    // Picked again, the saved game previews its figures.
    auto [again, againStatus] = Pick("Save " + list[0].Name);
    EXPECT_EQ(againStatus, "success");
    ASSERT_TRUE(again);
    // The first figure of a preview is the cash.
    EXPECT_EQ((*again)[0], "4321");
}

TEST_F(SavedGames, SaveWithoutAnOpenSavedGameFailsAndSignedOutPickerErrs)
{
    bool saved = true;
    // No game has been picked, so there is nothing to save into and the answer is false.
    Services().SaveGame(Bytes("x"), "d", nullptr, [&](bool aOk) { saved = aOk; });
    EXPECT_FALSE(saved);
    std::string status;
    // Signed out, the picker answers "error" within the call. Signed in, it opens and answers
    // "closed" when the player leaves without choosing.
    Services().ShowSaveGameUI([&](std::optional<Preview>, std::string aStatus) { status = aStatus; });
    EXPECT_EQ(status, "error");
    SignIn();
    Services().ShowSaveGameUI([&](std::optional<Preview>, std::string aStatus) { status = aStatus; });
    Step(1);
    ASSERT_TRUE(Click("Close"));
    EXPECT_EQ(status, "closed");
}

TEST_F(SavedGames, CoverKeepsItsAspectAtAnyWidth)
{
    // A frame with a centred square mark: on the cover the mark stays square.
    for (int width : {640, 1280, 2560, 900})
    {
        const int height = 720;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
        // Paints a mark of 200 by 200 pixels in the first of four channels; everything else stays
        // zero.
        for (int y = height / 2 - 100; y < height / 2 + 100; ++y)
            for (int x = width / 2 - 100; x < width / 2 + 100; ++x)
                pixels[(static_cast<std::size_t>(y) * width + x) * 4] = 255;
        const Image cover = GameServicesGooglePlay::MakeCover(Image(width, height, std::move(pixels)));
        ASSERT_EQ(cover.Width(), 500);
        ASSERT_EQ(cover.Height(), 300);
        // Measures the mark along the middle row and the middle column of the cover. Stretching
        // 1280 by 720 straight to 500 by 300 would make it about 78 wide and 83 high, outside the
        // tolerance of 2. That tolerance and the threshold of 128 absorb the blended edge pixels.
        int markW = 0, markH = 0;
        for (int x = 0; x < 500; ++x)
            markW += cover.Pixels()[(150 * 500 + x) * 4] > 128 ? 1 : 0;
        for (int y = 0; y < 300; ++y)
            markH += cover.Pixels()[(static_cast<std::size_t>(y) * 500 + 250) * 4] > 128 ? 1 : 0;
        EXPECT_NEAR(markW, markH, 2) << width;
    }
}

class CloudSavePanel : public SavedGames
{
protected:
    // Builds the overlay on the first call and returns the same one afterwards. A frame runs on
    // each call before the panel is handed out.
    UISaveLoad& Panel()
    {
        if (!mPanel)
            mPanel = ServiceScreens::BuildSaveLoadOverlay();
        Step(1);
        return *mPanel.Get();
    }
    Ref<UISaveLoad> mPanel;
};

TEST_F(CloudSavePanel, PickingTheNewEntrySavesAtOnceAndLoadRestores)
{
    SignIn();
    PlayerData& player = PlayerData::Instance();
    player.SetCash(777);
    UISaveLoad& panel = Panel();
    panel.Show({});
    Step(1);
    ASSERT_TRUE(Click("NewSave"));
    Step(1);
    // The pick alone has saved: neither the save button nor Continue was pressed.
    EXPECT_EQ(panel.MessageLabel->Text(), LocalizedStringBuilder::SavedSuccessfulyToCloud());
    EXPECT_EQ(panel.CloudCash->Text(), "777");
    EXPECT_NE(player.SavedToCloudDate(), "-");

    // A different local amount makes the restored 777 visible.
    player.SetCash(5);
    int loads = 0;
    panel.OnGameLoadedEvent.Add([&] { ++loads; });
    // Loading takes two steps: the button asks and Continue carries it out.
    panel.OnLoadButtonClicked();
    panel.OnContinueButtonClicked();
    EXPECT_EQ(player.Cash(), 777);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(panel.LocalCash->Text(), "777");
    EXPECT_EQ(panel.MessageLabel->Text(), LocalizedStringBuilder::LoadedSuccessfulyToCloud());
}

TEST_F(CloudSavePanel, UnreadableProgressIsNeverLoaded)
{
    SignIn();
    // A valid file whose data is no progress at all.
    ASSERT_TRUE(Store().Commit("Save3333333", 0, Bytes("garbage"), "desc", {}, 1));
    PlayerData& player = PlayerData::Instance();
    player.SetCash(900);
    UISaveLoad& panel = Panel();
    panel.Show({});
    Step(1);
    // The store finds this file intact, so it can be picked. It is the progress inside that fails
    // to load, and then the cash stays at 900 and no loaded event is raised.
    ASSERT_TRUE(Click("Save Save3333333"));
    Step(1);
    int loads = 0;
    panel.OnGameLoadedEvent.Add([&] { ++loads; });
    panel.OnLoadButtonClicked();
    panel.OnContinueButtonClicked();
    EXPECT_EQ(player.Cash(), 900);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(panel.MessageLabel->Text(), LocalizedStringBuilder::LoadingFailedToCloud());
}

TEST_F(CloudSavePanel, FailedSaveKeepsTheEarlierDate)
{
    SignIn();
    PlayerData& player = PlayerData::Instance();
    player.SetSavedToCloudDate("01/01/2026 10:00:00");
    UISaveLoad& panel = Panel();
    panel.Show({});
    Step(1);
    ASSERT_TRUE(Click("NewSave"));
    Step(1);
    ASSERT_EQ(panel.MessageLabel->Text(), LocalizedStringBuilder::SavedSuccessfulyToCloud());
    // Taken after the successful save, which replaced the date set at the start. This is the date
    // the failed save must leave alone.
    const std::string savedDate = player.SavedToCloudDate();
    // The folder goes away and a file takes its name: the next save cannot be written.
    const std::filesystem::path aside = Folder.string() + "-aside";
    // With a plain file in its place the folder can be neither written to nor created again.
    // Unlike removed permissions, this also stops a user with full rights.
    std::filesystem::rename(Folder, aside);
    std::ofstream(Folder) << "in the way";
    panel.OnSaveButtonClicked();
    panel.OnContinueButtonClicked();
    // The folder returns before the checks, so TearDown finds and deletes the saves under their
    // usual path.
    std::filesystem::remove(Folder);
    std::filesystem::rename(aside, Folder);
    EXPECT_EQ(panel.MessageLabel->Text(), LocalizedStringBuilder::SavingFailedToCloud());
    EXPECT_EQ(player.SavedToCloudDate(), savedDate);
}

} // namespace
} // namespace vel
