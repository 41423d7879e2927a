/*
 * Walks the main menu's panels in the real menu scene and checks what they store, show and pay. A
 * test opens the menu, acts through taps, the back key or direct handler calls, steps frames until
 * the state or animation it waits for has come, then compares the player data with the labels and
 * switches on screen. Where a value has to outlast the visit, the test restarts the menu and reads
 * the panel again. Player data, device, services and bonus clock are reached through static calls,
 * so they are set before the menu opens and the fixture undoes what would leak into a later test.
 */
#include "../menu/MenuSceneFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Device.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/content/MenuPictures.h"
#include "game/data/GameStats.h"
#include "game/data/RemoteConfig.h"
#include "game/frontend/dialogs/ExitGameManager.h"
#include "game/frontend/dialogs/RateUsMenuManager.h"
#include "game/frontend/menu/SoundController.h"
#include "game/frontend/rewards/DailyBonusController.h"
#include "game/frontend/settings/SettingsMenuManager.h"
#include "game/frontend/settings/StatsMenuManager.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/services/GameServicesGooglePlay.h"
#include "game/services/LocalGameServicesPlatform.h"
#include "game/services/ServiceScreens.h"
#include "game/services/UISaveLoad.h"
#include "game/services/UIServiceOverlay.h"
#include "game/services/ZQVSharing.h"
#include "game/shell/controls/ToggleOnOff.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace vel::test
{
namespace
{
// Rows of MenuLabelTable that hold the settings title and the music slider's caption; the language
// test looks them up for the language in use instead of spelling out the texts.
constexpr int ROW_SETTINGS = 5;
constexpr int ROW_MUSIC = 44;

class MenuPanelsTest : public MenuSceneFixture
{
protected:
    void SetUp() override
    {
        MenuSceneFixture::SetUp();
        RemoteConfig::ResetRetrieveOnce();
    }

    void TearDown() override
    {
        // The bonus test installs a clock that holds a reference to one of its own locals. That
        // local is gone once the test body returns, so an empty function replaces the clock here,
        // before the scene is taken down.
        DailyBonusController::SetDeviceClock({});
        // The exit test ends with a quit request standing; left in place, it would fail the check
        // that no quit has been requested when that test runs again in the same process.
        Device::ClearQuit();
        MenuSceneFixture::TearDown();
    }

    // The next menu visit, over the values the last one stored.
    void Restart()
    {
        // The cache goes first, so that the reopened menu takes its values from the store.
        // Otherwise a setting that was changed but not written could still seem remembered.
        PlayerPrefsCryp::ClearCache();
        OpenMenu();
    }

    static SettingsMenuManager* Settings() { return Object::FindObjectOfType<SettingsMenuManager>(); }
    // Gives false for a switch that is off and also for an object that is missing or has no
    // toggle. A false result alone therefore does not prove that the switch exists; the tests that
    // care also tap it.
    static bool SwitchShown(const std::string& aName)
    {
        GameObject* object = GameObject::Find(aName);
        const ToggleOnOff* toggle = object ? object->GetComponent<ToggleOnOff>() : nullptr;
        return toggle && toggle->Checked;
    }

    void OpenSettings()
    {
        View()->OnSettingsButtonClicked();
        // A failed assertion in this helper leaves the helper and not the calling test, which then
        // goes on with the settings closed.
        ASSERT_TRUE(StepUntil(EMenuState::eSettings));
    }
};

TEST_F(MenuPanelsTest, SwitchesStoreWhatTheyShowAndComeBackAfterARestart)
{
    struct Case
    {
        const char* mSwitch;
        // A pointer to the getter lets one loop pair a switch's object name with the stored value
        // it controls. A new switch needs just one more row in the table.
        bool (PlayerData::*mStored)() const;
    };
    const Case cases[] = {{"AutomaticTransmission", &PlayerData::AutomaticTransmission},
                          {"AutomaticThrottle", &PlayerData::AutomaticThrottle},
                          {"ShowBlood", &PlayerData::ShowBlood},
                          {"ShowFPS", &PlayerData::ShowFPS},
                          {"LeftSideTraffic", &PlayerData::DriveOnLeft},
                          {"MirrorsEnabled", &PlayerData::MirrorsEnabled},
                          {"FloatingDashboardEnabled", &PlayerData::FloatingDashboardEnabled}};
    OpenMenu();
    OpenSettings();
    for (const Case& c : cases)
    {
        // The starting value is read and not assumed, so the test holds whatever the defaults are:
        // the tap has to turn it into its opposite.
        const bool before = (PlayerData::Instance().*c.mStored)();
        ASSERT_EQ(SwitchShown(c.mSwitch), before) << c.mSwitch;
        ASSERT_TRUE(Tap(c.mSwitch)) << c.mSwitch;
        EXPECT_EQ((PlayerData::Instance().*c.mStored)(), !before) << c.mSwitch;
        // The value must be stored as soon as the tap returns, but the switch itself gets 20
        // frames before its look is checked.
        Step(20, FRAME);
        EXPECT_EQ(SwitchShown(c.mSwitch), !before) << c.mSwitch;
    }
    // A value changed behind the panel's back: the next click still stores what it shows.
    PlayerData::Instance().SetShowBlood(false);
    // The data now says false while the panel may still show the other state. The check compares
    // the two with each other and not with a fixed value, because agreement after the click is the
    // rule being kept.
    ASSERT_TRUE(Tap("ShowBlood"));
    EXPECT_EQ(PlayerData::Instance().ShowBlood(), SwitchShown("ShowBlood"));

    Restart();
    OpenSettings();
    // Compares the new panel with the store, which covers the blood switch too, whatever state the
    // extra click left it in.
    for (const Case& c : cases)
        EXPECT_EQ(SwitchShown(c.mSwitch), (PlayerData::Instance().*c.mStored)()) << c.mSwitch;
}

TEST_F(MenuPanelsTest, LevelsLayoutAndUnitsAreStoredAndApplied)
{
    OpenMenu();
    OpenSettings();
    SettingsMenuManager* settings = Settings();
    ASSERT_NE(settings, nullptr);
    // The setters stand in for dragging. Their effect on the player data is checked at once,
    // without a frame between, and the tolerance of 0.03 lets 0.3 come back as 0.27 to 0.33.
    settings->MusicLevelSlider.Get()->SetValue(0.3f);
    settings->SoundFxLevelSlider.Get()->SetValue(0.6f);
    settings->ControllerSensitivity.Get()->SetValue(0.8f);
    EXPECT_NEAR(PlayerData::Instance().MusicLevel(), 0.3f, 0.03f);
    EXPECT_NEAR(PlayerData::Instance().SoundLevel(), 0.6f, 0.03f);
    EXPECT_NEAR(PlayerData::Instance().ControllerSensitivity(), 0.8f, 0.03f);
    if (AudioSource* music = SoundController::Instance().MenuBackGroundMusic.Get())
    {
        // The slider scales the track's own level and does not replace it: with a track level of
        // 0.5, a slider at 0.3 would give a volume of 0.15.
        EXPECT_NEAR(music->Volume(), 0.3f * SoundController::Instance().MenuBackGroundMusicLevel, 0.03f);
    }

    // Tilt with automatic throttle is layout 1; the wheel then layout 5; the race reads it.
    if (!PlayerData::Instance().AutomaticThrottle())
    {
        // The layout numbers expected below hold for automatic throttle, so it is switched on if
        // the player data has it off.
        ASSERT_TRUE(Tap("AutomaticThrottle"));
    }
    // The popup's index and the stored mode are different numbers: with automatic throttle, entry
    // 0 stores mode 1 and entry 2 stores mode 5. Code that stored the index itself would fail
    // here.
    settings->ControllerMode.Get()->Choose(0);
    EXPECT_EQ(PlayerData::Instance().ControllerMode(), 1);
    EXPECT_EQ(settings->PreviewLayout(), 1);
    settings->ControllerMode.Get()->Choose(2);
    EXPECT_EQ(PlayerData::Instance().ControllerMode(), 5);
    EXPECT_EQ(settings->PreviewLayout(), 5);
    // Controllers is indexed by the mode and not by the popup entry, and the layout chosen before
    // has to be hidden when the new one appears.
    EXPECT_TRUE(settings->Controllers[5].Get()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(settings->Controllers[1].Get()->GetGameObject()->ActiveSelf());
    settings->Units.Get()->Choose(1);
    EXPECT_EQ(PlayerData::Instance().Units(), 1);

    Restart();
    // The earlier pointer belongs to the previous visit's menu, so the manager is looked up again
    // after the restart.
    settings = Settings();
    EXPECT_NEAR(settings->MusicLevelSlider.Get()->Value(), 0.3f, 0.03f);
    // The way back from the stored mode: 5 must be turned into popup entry 2 again.
    EXPECT_EQ(settings->ControllerPopupIndex(), 2);
    EXPECT_EQ(settings->Units.Get()->Index(), 1);
}

// A cloud save restored from the settings: the panel shows the restored values, the menu speaks
// the restored language, and the player is taken home.
TEST_F(MenuPanelsTest, ACloudLoadRefillsTheSettingsAndGoesHome)
{
    OpenMenu();
    OpenSettings();
    UISaveLoad* cloud = ServiceScreens::BuildSaveLoadOverlay();
    ASSERT_NE(cloud, nullptr);
    Step(40, FRAME);
    // What the restored blob wrote into the player data.
    PlayerData& data = PlayerData::Instance();
    // These values go straight into the player data, past the panel's own controls, so the panel
    // has to be refilled to show them.
    data.SetMusicLevel(0.2f);
    data.SetLanguage(7);
    data.SetUnits(1);
    // Called after the values are written, because the refill and the return to the main menu
    // checked below have to work from the restored data.
    cloud->Testing();
    EXPECT_TRUE(StepUntil(EMenuState::eMainMenu));
    SettingsMenuManager* settings = Settings();
    EXPECT_NEAR(settings->MusicLevelSlider.Get()->Value(), 0.2f, 0.03f);
    EXPECT_EQ(settings->Units.Get()->Index(), 1);
    EXPECT_EQ(settings->LanguageIndex(), 7);
    EXPECT_EQ(settings->LanguageSprite.Get()->SpriteName(), "russian");
    EXPECT_EQ(LabelText("NextButtonNextLabel"), "ДАЛЕЕ");
    // The test built this overlay itself, so it also removes it.
    Object::Destroy(cloud->GetGameObject());
}

TEST_F(MenuPanelsTest, LanguageCyclingRelabelsTheMenu)
{
    OpenMenu();
    OpenSettings();
    // Eight presses go once round the eight languages, starting from language 0. Press 1 gives 1,
    // press 7 gives 7, and press 8 gives 8 % 8 = 0, the language the menu began with.
    for (int press = 1; press <= 8; ++press)
    {
        ASSERT_TRUE(Tap("LanguageButton"));
        const int language = press % 8;
        EXPECT_EQ(PlayerData::Instance().Language(), language);
        EXPECT_EQ(LabelText("SettingsMenu Title"), std::string(MenuLabelTable::Text(ROW_SETTINGS, language)));
        EXPECT_EQ(LabelText("MusicLevelSlider Caption"),
                  std::string(MenuLabelTable::Text(ROW_MUSIC, language)));
        // The control popup must come through a change of language with its three entries and with
        // the selection that belongs to the stored mode.
        EXPECT_EQ(Settings()->ControllerMode.Get()->Items().size(), 3u);
        EXPECT_EQ(Settings()->ControllerMode.Get()->Index(), Settings()->ControllerPopupIndex());
    }
    EXPECT_EQ(GameObject::Find("LanguageSprite")->GetComponent<UISprite>()->SpriteName(), "english");
}

TEST_F(MenuPanelsTest, StatisticsOfANewAndAPlayedPlayer)
{
    OpenMenu();
    View()->OnStatsButtonClicked();
    ASSERT_TRUE(StepUntil(EMenuState::eStats));
    // A player without a race behind them still has 200 points from row 74, and the total is made
    // of those alone.
    EXPECT_EQ(LabelText("Stats 70 Value"), "0.00");
    EXPECT_EQ(LabelText("Stats 82 Value"), "0:00:00");
    EXPECT_EQ(LabelText("Points 74 Points"), "200");
    EXPECT_EQ(LabelText("PointTotalPointLabel"), "200");
    View()->OnCloseStatsButtonClicked();
    ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));

    // A reference to the live statistics, so the setters below change what the panel reads when it
    // is opened the next time.
    PlayerData::GameStats& stats = PlayerData::Instance().GameStat();
    stats.SetTotalDistanceTravelled(12.34f);
    // 3725.9 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds. The fraction is dropped,
    // which gives the 1:02:05 expected below.
    stats.SetTotalRaceTime(3725.9f);
    stats.SetReverseDirTime(150.0f);
    stats.SetMoneyEarned(12345);
    stats.SetGoldEarned(3);
    View()->OnStatsButtonClicked();
    ASSERT_TRUE(StepUntil(EMenuState::eStats));
    EXPECT_EQ(LabelText("Stats 70 Value"), "12.34");
    EXPECT_EQ(LabelText("Points 70 Value"), "12.34");
    // The distance scores whole points, rounded up: 12.34 gives 13.
    EXPECT_EQ(LabelText("Points 70 Points"), "13");
    EXPECT_EQ(LabelText("Stats 82 Value"), "1:02:05");
    EXPECT_EQ(LabelText("Points 73 Points"), "2");
    EXPECT_EQ(LabelText("Points 76 Points"), "124");
    EXPECT_EQ(LabelText("Points 80 Points"), "150");
    // The sum is written out by rows, 489 in all; the 200 is the share a new player already has.
    EXPECT_EQ(LabelText("PointTotalPointLabel"), std::to_string(13 + 2 + 200 + 124 + 150));
    View()->OnCloseStatsButtonClicked();
    ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));

    PlayerData::Instance().SetUnits(1);
    View()->OnStatsButtonClicked();
    ASSERT_TRUE(StepUntil(EMenuState::eStats));
    // Unit 1 shows the distance multiplied by 0.625: 12.34 * 0.625 = 7.7125, printed as 7.71. The
    // more exact factor 0.6214 would print 7.67.
    EXPECT_EQ(LabelText("Stats 70 Value"), "7.71");
    // Points come from the stored distance and not from the number on screen. If they followed the
    // converted 7.71 they would drop to 8, and changing units would change the score.
    EXPECT_EQ(LabelText("Points 70 Points"), "13");
}

// The game services with a photo handed over by the test, as a finished download hands it.
class PhotoServices : public GameServicesGooglePlay
{
public:
    void PhotoArrives(Picture aPhoto)
    {
        // The picture is stored before the callback runs, so a listener that asks the services for
        // it finds the same one. Without a registered callback it is simply kept.
        mPlayerAvatarTexture = aPhoto;
        if (mOnProfilePhotoReadyAction)
            mOnProfilePhotoReadyAction(aPhoto);
    }
};

// Null means that the header's avatar object or its texture component is missing, or that no image
// is set. The tests compare the pointer itself, so the guest avatar has to be the very same shared
// image.
std::shared_ptr<UIImage> HeaderPicture()
{
    GameObject* avatar = GameObject::Find("PlayerAvatarTexture");
    const UITexture* texture = avatar ? avatar->GetComponent<UITexture>() : nullptr;
    return texture ? texture->Image() : nullptr;
}

std::string StatsName()
{
    const StatsMenuManager* stats = Object::FindObjectOfType<StatsMenuManager>();
    const UILabel* label = stats ? stats->PlayerNameLabel.Get() : nullptr;
    return label ? label->Text() : "";
}

TEST_F(MenuPanelsTest, TheHeaderShowsTheSignedInPlayerAndTheGuestAfterSigningOut)
{
    // The test keeps the derived type for PhotoArrives while the interface shares the same object.
    // It is installed before the menu opens, because the silent sign-in happens on opening.
    auto services = std::make_shared<PhotoServices>();
    services->Initialize();
    GameServiceInterface::SetInstance(services);
    // Signed in on an earlier run: the menu's silent sign-in finds the profile.
    ASSERT_TRUE(LocalGameServicesPlatform::Instance().CompleteSignIn("Alex"));
    OpenMenu();
    // The profile's name is shown in capitals: "Alex" becomes "ALEX".
    EXPECT_EQ(LabelText("PlayerNameLabel"), "ALEX");
    EXPECT_EQ(HeaderPicture(), MenuPictures::GuestAvatar()) << "no photo yet";
    View()->OnStatsButtonClicked();
    ASSERT_TRUE(StepUntil(EMenuState::eStats));
    EXPECT_EQ(StatsName(), "ALEX");
    View()->OnCloseStatsButtonClicked();
    ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));
    // The photo arrives later through the callback the services keep.
    services->PhotoArrives(std::make_shared<const Image>(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)));
    ASSERT_NE(HeaderPicture(), nullptr);
    // Eight is the width of the picture built above, 8 by 8 pixels of 4 bytes each, 256 bytes in
    // all.
    EXPECT_EQ(HeaderPicture()->mWidth, 8);

    services->SignOut();
    // No frame is stepped after signing out, so the labels must have changed by the time SignOut
    // returns.
    EXPECT_EQ(LabelText("PlayerNameLabel"), LocalizedStringBuilder::Guest());
    // The stats panel was closed before the sign-out; its name has to follow the player without
    // the panel being opened again.
    EXPECT_EQ(StatsName(), LocalizedStringBuilder::Guest());
    EXPECT_EQ(HeaderPicture(), MenuPictures::GuestAvatar());

    // Signed in again on the sign-in screen (F8): the new name replaces the guest's.
    services->SignIn({}, false);
    // SignIn starts the request and the platform completes it here with the name. The order
    // matters, and the two frames after it give the result time to reach the labels.
    ASSERT_TRUE(LocalGameServicesPlatform::Instance().CompleteSignIn("Bea"));
    Step(2, FRAME);
    EXPECT_EQ(LabelText("PlayerNameLabel"), "BEA");
    EXPECT_EQ(StatsName(), "BEA");
    // The next visit starts from the profile still signed in.
    Restart();
    EXPECT_EQ(LabelText("PlayerNameLabel"), "BEA");
}

TEST_F(MenuPanelsTest, TheRateUsButtonStaysAfterLaterAndGoesWithNever)
{
    // Asks for the state in the hierarchy, so the button also counts as hidden when the column
    // that holds it is hidden.
    const auto buttonShown = []
    {
        GameObject* button = GameObject::Find("RateUsButton");
        return button && button->ActiveInHierarchy();
    };
    PlayerData& data = PlayerData::Instance();
    data.GameStat().SetNumberOfGamesPlayed(10);
    Restart();
    // Ninety frames outlast the prompt's one-second delay, so a prompt that was due would have
    // opened by now.
    Step(90, FRAME);
    EXPECT_FALSE(buttonShown()) << "ten games: nothing to rate yet";

    // Back from a career race the menu opens on the career list, never under the prompt.
    data.GameStat().SetNumberOfGamesPlayed(11);
    // Must be set before the menu opens, which reads it to choose the first screen. The test does
    // not clear it, yet the following restart has to land on the main menu, so the opening must
    // use it up.
    Config::Menu::LoadCarrierMenu = true;
    Restart();
    ASSERT_TRUE(StepUntil(EMenuState::eCarrierLevelSelection));
    Step(90, FRAME);
    auto* rate = Object::FindObjectOfType<RateUsMenuManager>();
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(rate->IsOpen());
    // A prompt that was held back must not count as shown. If 11 were stored here, the next visit
    // would wait for another eleven games and the checks below would find no prompt.
    EXPECT_EQ(data.LastRateUsWarnNumGamePlayed(), 0);

    // The main menu: the button at once, the prompt a second later.
    Restart();
    EXPECT_TRUE(buttonShown());
    Step(90, FRAME);
    rate = Object::FindObjectOfType<RateUsMenuManager>();
    ASSERT_NE(rate, nullptr);
    ASSERT_TRUE(rate->IsOpen());
    ASSERT_TRUE(Tap("RateUs Later"));
    Step(30, FRAME);
    EXPECT_FALSE(rate->IsOpen());
    EXPECT_TRUE(buttonShown()) << "asked again later: the button stays";
    // Through the scenario selection and home again, the button comes back with the column.
    ASSERT_TRUE(Tap("NextButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
    EXPECT_FALSE(buttonShown());
    BackKey();
    ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));
    Step(30, FRAME);
    EXPECT_TRUE(buttonShown());

    // This time the button opens the prompt and not the delay. The manager found above is still
    // valid, because the menu has not been restarted since.
    ASSERT_TRUE(Tap("RateUsButton"));
    Step(30, FRAME);
    ASSERT_TRUE(rate->IsOpen());
    ASSERT_TRUE(Tap("RateUs Never"));
    Step(30, FRAME);
    EXPECT_FALSE(rate->IsOpen());
    EXPECT_FALSE(buttonShown()) << "never again: the button goes with the prompt";
}

// The saved-games picker (signed in) or the sign-in screen (signed out), opened from the
// settings' cloud-save button: one press of the back key closes that screen, and the settings
// stay for the next.
TEST_F(MenuPanelsTest, BackOnAServicesScreenOverTheSettingsClosesOnlyThatScreen)
{
    // The process id keeps test programs that run side by side out of each other's cloud folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velocitra-menu-cloud-" + std::to_string(::getpid()));
    struct Case
    {
        const char* mScreen;
        bool mSignedIn;
    };
    // Looks for an open overlay that claims the back key, whichever it is, so one check serves
    // both the picker and the sign-in screen.
    const auto screenOpen = []
    {
        for (const UIServiceOverlay* overlay : Object::FindObjectsOfType<UIServiceOverlay>())
            if (overlay->IsOpen() && overlay->CloseOnBackKey)
                return true;
        return false;
    };
    for (const Case& c : {Case{"saved-games picker", true}, Case{"sign-in screen", false}})
    {
        // The platform and the services are replaced before the menu opens, so nothing held by the
        // previous case's objects is used. Both cases share the folder, which is why the second
        // signs out explicitly and does not rely on a new platform object.
        LocalGameServicesPlatform::SetInstance(std::make_shared<LocalGameServicesPlatform>(folder));
        GameServiceInterface::SetInstance(nullptr);
        if (c.mSignedIn)
            ASSERT_TRUE(LocalGameServicesPlatform::Instance().CompleteSignIn("Alex"));
        else
            LocalGameServicesPlatform::Instance().SignOut();
        Restart();
        OpenSettings();
        Settings()->OnSaveLoadButtonClicled();
        ASSERT_TRUE(StepUntil(screenOpen)) << c.mScreen;
        BackKey();
        Step(30, FRAME);
        EXPECT_FALSE(screenOpen()) << c.mScreen;
        EXPECT_EQ(State(), EMenuState::eSettings) << c.mScreen;
        const UISaveLoad* cloud = Object::FindObjectOfType<UISaveLoad>();
        // The cloud overlay may be absent or merely closed; both mean that the screen is gone.
        EXPECT_TRUE(cloud == nullptr || !cloud->IsOpen()) << c.mScreen;
        // The second press shows that the settings answer the key again once nothing lies over
        // them.
        BackKey();
        EXPECT_TRUE(StepUntil(EMenuState::eMainMenu)) << c.mScreen;
    }
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

TEST_F(MenuPanelsTest, ShareHandsTheStoreLinkToTheShareSheetWithItsHeadline)
{
    OpenMenu();
    ASSERT_TRUE(Tap("ShareButton"));
    EXPECT_EQ(Device::ClipboardText(),
              LocalizedStringBuilder::TakeLookAtThis() + " " + std::string(ZQVSharing::StoreLink()));
    GameObject* toast = GameObject::Find("Toast");
    const UILabel* text = toast ? toast->GetComponentInChildren<UILabel>() : nullptr;
    ASSERT_NE(text, nullptr);
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // that the toast's text starts with the headline.
    EXPECT_EQ(text->Text().rfind(LocalizedStringBuilder::Share(), 0), 0u) << text->Text();
}

TEST_F(MenuPanelsTest, ASocialGiftIsPaidOnceUnderDoubleTaps)
{
    OpenMenu();
    const int cash = PlayerData::Instance().Cash();
    View()->OnGiftsButtonClicked();
    ASSERT_TRUE(StepUntil(EMenuState::eGifts));
    // Two taps without a frame between them, then the other gift, then a third tap after the first
    // payment has run its course. Paid once each, the two gifts come to 2000.
    ASSERT_TRUE(Tap("TwitterGift"));
    ASSERT_TRUE(Tap("TwitterGift"));
    ASSERT_TRUE(Tap("YoutubeGift"));
    Step(200, FRAME);
    ASSERT_TRUE(Tap("TwitterGift"));
    Step(200, FRAME);
    EXPECT_EQ(PlayerData::Instance().Cash(), cash + 2000);
    EXPECT_EQ(PlayerData::Instance().GameStat().MoneyEarned(), 2000);
    EXPECT_EQ(LabelText("Cash Value"), std::to_string(cash + 2000)) << "the counter has counted up";

    Restart();
    View()->OnGiftsButtonClicked();
    ASSERT_TRUE(StepUntil(EMenuState::eGifts));
    // The taken mark is remembered across visits, and the tap after it must pay nothing.
    EXPECT_TRUE(SwitchShown("TwitterGift"));
    ASSERT_TRUE(Tap("TwitterGift"));
    Step(200, FRAME);
    EXPECT_EQ(PlayerData::Instance().Cash(), cash + 2000);
}

TEST_F(MenuPanelsTest, ANewPlayerCollectsTheDailyBonus)
{
    std::int64_t now = 360201600;
    // The clock reads the local by reference, so raising "now" later moves the device time the
    // controller sees.
    DailyBonusController::SetDeviceClock([&now] { return now; });
    OpenMenu();
    auto* bonus = Object::FindObjectOfType<DailyBonusController>();
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(StepUntil([bonus] { return bonus->IsInitialized(); }));
    EXPECT_FALSE(bonus->IsOpen());
    const int cash = PlayerData::Instance().Cash();
    // The device time and the countdown move on by the same 120 seconds, so the two agree and the
    // test need not step through two minutes of frames.
    now += 120;
    bonus->AdvanceCountdown(120.0);
    ASSERT_TRUE(StepUntil([bonus] { return bonus->IsOpen(); }, 120));
    Step(30, FRAME);
    ASSERT_TRUE(Tap("Day 1 Get"));
    ASSERT_FALSE(Tap("Day 1 Get")) << "the button turns to its taken mark";
    // The money is booked at the tap, while the counter on screen takes its time; its label is
    // compared 150 frames later.
    EXPECT_EQ(PlayerData::Instance().Cash(), cash + 1500);
    Step(150, FRAME);
    EXPECT_EQ(LabelText("Cash Value"), std::to_string(cash + 1500));
    EXPECT_EQ(PlayerData::Instance().GameStat().MoneyEarned(), 1500);
    EXPECT_EQ(PlayerData::Instance().GameStat().GoldEarned(), 1);
}

TEST_F(MenuPanelsTest, RateUsOpensAfterItsCountOfGames)
{
    struct Case
    {
        int mGames;
        int mStatus;
        int mLastWarned;
        bool mOpens;
    };
    // The prompt opens when more than ten games have passed since the last one: 11 - 0 opens and
    // 10 - 0 does not, 22 - 11 opens and 21 - 11 does not. Status -1 keeps it shut even after 50
    // games.
    const Case cases[] = {
        {10, 0, 0, false}, {11, 0, 0, true}, {21, 1, 11, false}, {22, 1, 11, true}, {50, -1, 0, false}};
    for (const Case& c : cases)
    {
        PlayerData::Instance().GameStat().SetNumberOfGamesPlayed(c.mGames);
        PlayerData::Instance().SetRateUsStatus(c.mStatus);
        PlayerData::Instance().SetLastRateUsWarnNumGamePlayed(c.mLastWarned);
        Restart();
        Step(90, FRAME);
        auto* rate = Object::FindObjectOfType<RateUsMenuManager>();
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->IsOpen(), c.mOpens) << c.mGames << " games, status " << c.mStatus;
        if (c.mOpens)
        {
            // Opening the prompt stores the current count as the new starting point for the next
            // eleven games.
            EXPECT_EQ(PlayerData::Instance().LastRateUsWarnNumGamePlayed(), c.mGames);
            ASSERT_TRUE(Tap("RateUs Later"));
            Step(30, FRAME);
            EXPECT_FALSE(rate->IsOpen());
            EXPECT_EQ(PlayerData::Instance().RateUsStatus(), 1);
        }
    }
}

TEST_F(MenuPanelsTest, ExitQuitsAndCancelStays)
{
    OpenMenu();
    auto* exit = Object::FindObjectOfType<ExitGameManager>();
    ASSERT_NE(exit, nullptr);
    BackKey();
    Step(30, FRAME);
    ASSERT_TRUE(exit->IsOpen());
    EXPECT_TRUE(GameObject::Find("OtherGameRoot")->ActiveInHierarchy());
    // The same key that opened the dialog closes it again, and closing it must not count as a wish
    // to quit.
    BackKey();
    Step(30, FRAME);
    EXPECT_FALSE(exit->IsOpen());
    EXPECT_FALSE(Device::QuitRequested());
    BackKey();
    Step(30, FRAME);
    ASSERT_TRUE(Tap("Exit Yes"));
    // The two waits enclose the delay: 20 frames end before the half second is over, 40 frames
    // after it.
    Step(20, FRAME);
    EXPECT_FALSE(Device::QuitRequested()) << "quits half a second after the press";
    Step(20, FRAME);
    EXPECT_TRUE(Device::QuitRequested());
}

} // namespace
} // namespace vel::test
