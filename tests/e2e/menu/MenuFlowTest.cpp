/*
 * Drives the real menu scene through taps on named buttons, the back key and direct calls to its
 * handlers, then checks the menu state, labels, stored player data, race settings and active
 * scene. A typical test writes the data it needs, calls OpenMenu, taps its way to a screen and
 * steps frames until the expected state or scene appears. The player data, scenario and config are
 * shared by the menu and the race, so what a test sets before opening the menu is what the menu
 * starts from. Cases looped inside one test share the same player, and each pass loads the menu
 * again.
 */
#include "MenuSceneFixture.h"

#include "engine/ui/UIButton.h"
#include "game/data/GameStats.h"
#include "game/race/GameManager.h"
#include "game/race/UIManager.h"
#include "game/services/ServiceScreens.h"
#include "game/services/UIServiceOverlay.h"
#include "game/services/ZQVFacebook.h"
#include "game/shell/dialogs/UILoadingScene.h"
#include "game/shell/dialogs/UIMessageBox.h"
#include "game/startup/GameLoader.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{
using EModeType = GameScenario::EModeType;
using ETimeOfDayType = GameScenario::ETimeOfDayType;
using EWayType = GameScenario::EWayType;

// Keeps the fixture's default of registering the track scenes, so a launch from these tests can
// load a race.
class MenuFlow : public test::MenuSceneFixture
{
protected:
    static PlayerData& Data() { return PlayerData::Instance(); }

    // Opens the locked tracks and times of day straight in the player data, without paying. It
    // runs before OpenMenu, because a fresh player owns none of them and a tap on a locked option
    // would not choose it.
    void UnlockEverything()
    {
        PlayerData& data = Data();
        data.SetDesertTrackEnabled(true);
        data.SetCityTrackEnabled(true);
        data.SetHighwayEveningEnabled(true);
        data.SetHighwayNightEnabled(true);
        data.SetDesertEveningEnabled(true);
        data.SetDesertNightEnabled(true);
        data.SetCityEveningEnabled(true);
        data.SetCityNightEnabled(true);
    }
};

// One walk through the menu and what it should produce: the first four strings pick the buttons,
// the rest are the scene and the race settings expected after the launch.
struct LaunchCase
{
    // These four strings complete object names, such as "Mode " + mMode, so their spelling must
    // match the scene exactly, "Enless Mode" included.
    const char* mMode;
    const char* mTrack;
    const char* mTimeOfDay;
    const char* mWay;
    // The scene name can differ from the level: City at midnight loads "CityNight" while the level
    // stays "City". Evening has no scene of its own in these cases: Desert in the evening loads
    // plain "Desert".
    const char* mScene;
    EModeType mModeType;
    const char* mLevel;
    ETimeOfDayType mTime;
    EWayType mWayType;
};

TEST_F(MenuFlow, ChoicesLaunchTheSceneTheyNameWithTheRaceSettings)
{
    const LaunchCase cases[] = {
        {"Enless Mode", "HighWay", "Morning", "OneWay", "Highway", EModeType::eINFINITE, "Highway",
         ETimeOfDayType::eMORNING, EWayType::eONE_WAY},
        {"Against Time", "Desert", "Evening", "TwoWay", "Desert", EModeType::eTIME, "Desert",
         ETimeOfDayType::eEVENING, EWayType::eTWO_WAY},
        {"Free Ride", "City", "Midnight", "OneWay", "CityNight", EModeType::eFREE, "City",
         ETimeOfDayType::eMIDNIGHT, EWayType::eONE_WAY},
        {"Enless Mode", "Desert", "Midnight", "TwoWay", "DesertNight", EModeType::eINFINITE, "Desert",
         ETimeOfDayType::eMIDNIGHT, EWayType::eTWO_WAY},
    };
    for (const LaunchCase& c : cases)
    {
        // Names the failing combination in the report, since every case runs through the same
        // assertions.
        SCOPED_TRACE(std::string(c.mMode) + " " + c.mTrack + " " + c.mTimeOfDay + " " + c.mWay);
        UnlockEverything();
        OpenMenu();
        WalkToOptions(c.mMode, c.mTrack);
        ASSERT_TRUE(Tap(std::string("TimeOfDay ") + c.mTimeOfDay));
        ASSERT_TRUE(Tap(std::string("Way ") + c.mWay));
        ASSERT_TRUE(Tap("NextButton"));
        // The scene change takes a varying number of frames, so this polls for up to 600 of them,
        // ten seconds of game time.
        ASSERT_TRUE(StepUntil([&] { return ActiveScene() == c.mScene; }));
        // Read after the race scene is active, so the settings must have survived the change of
        // scene.
        const GameScenario& scenario = GameScenario::Instance();
        EXPECT_EQ(scenario.ModeType(), c.mModeType);
        EXPECT_EQ(scenario.Level(), c.mLevel);
        EXPECT_EQ(scenario.TimeOfDayType(), c.mTime);
        EXPECT_EQ(scenario.WayType(), c.mWayType);
    }
}

TEST_F(MenuFlow, BackKeyWalksBackScreenByScreen)
{
    OpenMenu();
    WalkToOptions("Enless Mode", "HighWay");
    // The states in the order the back key should reach them, starting from the options screen.
    for (EMenuState expected :
         {EMenuState::eTrackSelection, EMenuState::eModeSelecttion, EMenuState::eMainMenu})
    {
        // BackKey steps two frames, one for the press and one for the release, so the slide is
        // still under way at the next check.
        BackKey();
        EXPECT_EQ(State(), EMenuState::eMenuTranstiton);
        // The state is an enum class and has no stream output, so a failure prints its number.
        EXPECT_TRUE(StepUntil(expected)) << static_cast<int>(expected);
    }
    // From the garage the back key goes home too.
    ASSERT_TRUE(Tap("GarageButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eGarage));
    EXPECT_TRUE(View()->IsGarageEnabled());
    BackKey();
    EXPECT_TRUE(StepUntil(EMenuState::eMainMenu));
    // The garage may close later than the menu state changes, so it gets a wait of its own.
    EXPECT_TRUE(StepUntil([] { return !View()->IsGarageEnabled(); }));
}

TEST_F(MenuFlow, InputDuringAMoveIsDropped)
{
    OpenMenu();
    const EModeType before = GameScenario::Instance().ModeType();
    ASSERT_TRUE(Tap("NextButton"));
    // The test rests on this: after the two frames of the tap the move must still be running, or
    // the input below would be legitimate.
    ASSERT_EQ(State(), EMenuState::eMenuTranstiton);
    // A mode press and the back key while the lists slide in: neither acts, nor is queued.
    Tap("Mode Free Ride");
    BackKey();
    ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
    // Half a second more, so that a queued press would have time to act and show itself.
    Step(30, FRAME);
    EXPECT_EQ(State(), EMenuState::eModeSelecttion);
    EXPECT_EQ(GameScenario::Instance().ModeType(), before);
}

// One purchase: where its badge stands, what it costs and which flag it must set.
struct UnlockCase
{
    // Null when the badge is on the track list itself; otherwise the track to open first, because
    // the badge is on its options screen.
    const char* mTrack;
    const char* mBadge;
    int mPrice;
    // A getter chosen per case. The call needs the parentheses in (Data().*c.mFlag)(), since a
    // function call binds tighter than .*.
    bool (PlayerData::*mFlag)() const;
};

TEST_F(MenuFlow, UnlocksChargeOnceHoweverFastTheyArePressed)
{
    const UnlockCase cases[] = {
        {nullptr, "DesertPurchaseWidget", Config::Game::Prices::DesertTrackPrice,
         &PlayerData::DesertTrackEnabled},
        {nullptr, "CityPurchaseWidget", Config::Game::Prices::CityTrackPrice, &PlayerData::CityTrackEnabled},
        {"HighWay", "EveningPurchaseWidget", Config::Game::Prices::HighwayEveningPrice,
         &PlayerData::HighwayEveningEnabled},
        {"HighWay", "NightPurchaseWidget", Config::Game::Prices::HighwayNightPrice,
         &PlayerData::HighwayNightEnabled},
    };
    for (const UnlockCase& c : cases)
    {
        SCOPED_TRACE(c.mBadge);
        // Cash and the spending counter start over for each case, so the expected sums are not
        // cumulative. The unlocks of earlier cases stay.
        Data().SetCash(20000);
        Data().GameStat().SetMoneySpend(0);
        OpenMenu();
        ASSERT_TRUE(Tap("NextButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
        ASSERT_TRUE(Tap("Mode Enless Mode"));
        ASSERT_TRUE(StepUntil(EMenuState::eTrackSelection));
        if (c.mTrack)
        {
            ASSERT_TRUE(Tap(std::string("Track ") + c.mTrack));
            ASSERT_TRUE(StepUntil(EMenuState::eScenerioOptionsSelection));
        }
        // Two presses in one frame, then one more: the unlock is paid once.
        GameObject* badge = GameObject::Find(c.mBadge);
        ASSERT_NE(badge, nullptr);
        UIButton* button = badge->GetComponent<UIButton>();
        // Invoked directly because Tap steps two frames and refuses an inactive object; it could
        // neither press twice in one frame nor press a badge that has gone.
        button->OnClick.Invoke();
        button->OnClick.Invoke();
        Step(1, FRAME);
        button->OnClick.Invoke();
        EXPECT_TRUE((Data().*c.mFlag)());
        EXPECT_EQ(Data().Cash(), 20000 - c.mPrice);
        EXPECT_EQ(Data().GameStat().MoneySpend(), c.mPrice);
        // One frame after the purchase the label already shows the final balance.
        EXPECT_EQ(LabelText("Cash Value"), std::to_string(20000 - c.mPrice));
        EXPECT_FALSE(badge->ActiveSelf());
    }
}

TEST_F(MenuFlow, TooLittleCashOpensTheDialogAndStoresNothing)
{
    // One short of the price, the largest balance that must still be refused.
    Data().SetCash(Config::Game::Prices::HighwayEveningPrice - 1);
    OpenMenu();
    WalkToOptions("Enless Mode", "HighWay");
    ASSERT_TRUE(Tap("EveningPurchaseWidget"));
    ASSERT_TRUE(StepUntil(EMenuState::eNotEnoughCash));
    EXPECT_FALSE(Data().HighwayEveningEnabled());
    EXPECT_EQ(Data().Cash(), Config::Game::Prices::HighwayEveningPrice - 1);
    // LabelText returns the raw text, so the colour markup is part of the expected string.
    EXPECT_EQ(LabelText("Title"), "[00ff00]NOT ENOUGH CASH ![-]");
    ASSERT_TRUE(Tap("NotEnoughCash Ok"));
    EXPECT_TRUE(StepUntil(EMenuState::eScenerioOptionsSelection));
    // Exactly the price is enough.
    Data().SetCash(Config::Game::Prices::HighwayEveningPrice);
    // The purchase happens within the tap's own two frames, so the flag and the cash are checked
    // without waiting.
    ASSERT_TRUE(Tap("EveningPurchaseWidget"));
    EXPECT_TRUE(Data().HighwayEveningEnabled());
    EXPECT_EQ(Data().Cash(), 0);
}

// A purchase asks nothing and chooses nothing: it opens the option, which the next tap on it
// chooses for the race and the summary alike.
TEST_F(MenuFlow, ABoughtLightIsChosenByTheNextTapOnIt)
{
    Data().SetCash(20000);
    OpenMenu();
    WalkToOptions("Enless Mode", "HighWay");
    // Kept to show that the purchase leaves the chosen time of day alone.
    const auto before = GameScenario::Instance().TimeOfDayType();
    ASSERT_TRUE(Tap("NightPurchaseWidget"));
    Step(30, FRAME);
    EXPECT_TRUE(Data().HighwayNightEnabled());
    EXPECT_EQ(State(), EMenuState::eScenerioOptionsSelection);
    EXPECT_EQ(GameScenario::Instance().TimeOfDayType(), before);
    ASSERT_TRUE(Tap("TimeOfDay Midnight"));
    Step(30, FRAME);
    EXPECT_EQ(GameScenario::Instance().TimeOfDayType(), GameScenario::ETimeOfDayType::eMIDNIGHT);
    ASSERT_NE(View()->SeletedOptions1Sprite.Get(), nullptr);
    // The summary sprite carries the option's own name, the same word that ends the tapped
    // button's name.
    EXPECT_EQ(View()->SeletedOptions1Sprite.Get()->SpriteName(), "Midnight");
}

// A toast (the daily bonus, a share) leaves the bottom row of buttons in sight.
TEST_F(MenuFlow, AToastLeavesTheButtonRowFree)
{
    OpenMenu();
    Step(30, FRAME);
    UIServiceOverlay* toast = ServiceScreens::BuildToast("Your daily bonus is ready!");
    ASSERT_NE(toast, nullptr);
    Step(2, FRAME);
    const UIRoot* root = Object::FindObjectOfType<UIRoot>();
    // Gives a widget's lowest and highest y in root coordinates, so toast and buttons are compared
    // in one space. Taking min and max makes the order of the two corners irrelevant.
    auto bottomAndTop = [root](const UIWidget* widget)
    {
        const auto corners = widget->WorldCorners();
        const float a = root->WorldToRoot(corners[0]).y;
        const float b = root->WorldToRoot(corners[1]).y;
        return std::make_pair(std::min(a, b), std::max(a, b));
    };
    GameObject* panel = toast->GetTransform()->Find("Panel")->GetGameObject();
    ASSERT_TRUE(panel->ActiveInHierarchy());
    const auto [toastBottom, toastTop] = bottomAndTop(panel->GetComponent<UIWidget>());
    for (const char* button : {"NextButton", "GarageButton", "SettingsButton"})
    {
        SCOPED_TRACE(button);
        const auto [bottom, top] = bottomAndTop(GameObject::Find(button)->GetComponent<UIWidget>());
        // The vertical ranges must not overlap, though touching is allowed. A toast from 100 to
        // 160 and a button from 20 to 80 pass, as 100 >= 80. Only height counts: a toast beside a
        // button at the same height fails.
        EXPECT_TRUE(toastBottom >= top || toastTop <= bottom);
    }
}

TEST_F(MenuFlow, TwoOverlaysInARowNeverLockTheMenu)
{
    OpenMenu();
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eSettings));
    // The handler is called directly, which opens the statistics while the settings are still up.
    View()->OnStatsButtonClicked();
    ASSERT_TRUE(StepUntil(EMenuState::eStats));
    View()->OnCloseStatsButtonClicked();
    ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));
    View()->OnCloseSettingsButtonClicked();
    // The menu is already in this state before the settings close. StepUntil tests before it
    // steps, so the wait can end at once; the tap below is the real proof.
    ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));
    // The menu still moves.
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_TRUE(StepUntil(EMenuState::eModeSelecttion));
}

TEST_F(MenuFlow, HomeFromSettingsOverTheGarageClosesTheGarage)
{
    OpenMenu();
    ASSERT_TRUE(Tap("GarageButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eGarage));
    View()->OnSettingsButtonClicked();
    ASSERT_TRUE(StepUntil(EMenuState::eSettings));
    View()->CloseSettingsThenGoHome();
    ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));
    // The main menu state alone does not show that the garage beneath the settings was closed too.
    EXPECT_TRUE(StepUntil([] { return !View()->IsGarageEnabled(); }));
    // Opening it again shows that the first visit left nothing behind that blocks a second one.
    ASSERT_TRUE(Tap("GarageButton"));
    EXPECT_TRUE(StepUntil(EMenuState::eGarage));
}

TEST_F(MenuFlow, ARunningCountNeverOverwritesANewerBalance)
{
    OpenMenu();
    View()->SetCash(5000, true, true, 1.0f);
    // Ten frames, about 0.17 s, leave the one-second count to 5000 unfinished when 1234 is set.
    // The 120 frames after that run past its end, so a surviving count would have overwritten the
    // label.
    Step(10, FRAME);
    View()->SetCash(1234, false, false, 1.0f);
    Step(120, FRAME);
    EXPECT_EQ(LabelText("Cash Value"), "1234");
    // A count from a label that is not a number starts at 0.
    View()->CashLabel.Get()->SetText("-");
    View()->SetCash(600, true, false, 0.5f);
    // No frame has been stepped yet. std::stoi throws on "-", so the label must already hold a
    // number, and one below the target.
    EXPECT_LT(std::stoi(LabelText("Cash Value")), 600);
    Step(60, FRAME);
    EXPECT_EQ(LabelText("Cash Value"), "600");
    // Scores of zero or less show as "-": 0 and -3 become dashes, while 5 and 1 are printed.
    View()->SetHighScores(0, 5, -3, 1);
    EXPECT_EQ(View()->OneWayHighScore.Get()->Text(), "-");
    EXPECT_EQ(View()->TwoWayHighScore.Get()->Text(), "5");
    EXPECT_EQ(View()->RandomMultiplayerHighScore.Get()->Text(), "-");
    EXPECT_EQ(View()->InviteMultiplayerHighScore.Get()->Text(), "1");
}

TEST_F(MenuFlow, AChosenCareerMissionLaunchesOnItsOwnTrack)
{
    // The first mission won, so the second can be chosen from its tile.
    GameScenario::Instance().Init();
    PlayerData::CarrierInfo* first = PlayerData::CarrierInfo::GetCarrierInfoByName("LEVEL 1");
    const PlayerData::CarrierInfo* second = PlayerData::CarrierInfo::GetCarrierInfoByName("LEVEL 2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Set before the menu opens, so that the second mission's tile is open to the tap.
    first->SetDone(true);
    // A mode and level other than the mission's launch settings, so the checks after the launch
    // cannot pass on leftovers.
    GameScenario::Instance().SetModeType(EModeType::eFREE);
    GameScenario::Instance().SetLevel("Highway");
    // The expected scene is worked out from the mission's own record, so the test follows the
    // mission data if it changes.
    const std::string scene = GameLoader::SceneName(
        second->LevelType, static_cast<GameScenario::ETimeOfDayType>(second->TimeOfDayType));
    OpenMenu();
    ASSERT_TRUE(Tap("NextButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
    ASSERT_TRUE(Tap("Mode CarrierMode"));
    ASSERT_TRUE(StepUntil(EMenuState::eCarrierLevelSelection));
    ASSERT_TRUE(Tap("LEVEL 2"));
    Step(30, FRAME);
    // The tap on the tile only selects the mission; the launch comes from NextButton.
    EXPECT_EQ(Data().SelectedCarrierStage(), "LEVEL 2");
    ASSERT_TRUE(Tap("NextButton"));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == scene; })) << scene;
    EXPECT_EQ(GameScenario::Instance().ModeType(), EModeType::eCARRIER);
    EXPECT_EQ(GameScenario::Instance().Level(), second->LevelType);
    EXPECT_EQ(static_cast<int>(GameScenario::Instance().WayType()), second->WayType);
    // The stored free-ride track is not the mission's.
    EXPECT_EQ(Data().LastLevel(), "Highway");
}

TEST_F(MenuFlow, BackFromACareerRaceOpensTheCareerListOnce)
{
    // Must be set before OpenMenu, because the menu reads the request as it starts and clears it.
    Config::Menu::LoadCarrierMenu = true;
    OpenMenu();
    EXPECT_TRUE(StepUntil(EMenuState::eCarrierLevelSelection));
    EXPECT_FALSE(Config::Menu::LoadCarrierMenu);
    // Back walks to the modes, then home; the next visit opens on the main menu.
    BackKey();
    EXPECT_TRUE(StepUntil(EMenuState::eModeSelecttion));
    OpenMenu();
    // Checked without waiting: with the request used up, the menu stands on its main screen within
    // OpenMenu's two frames.
    EXPECT_EQ(State(), EMenuState::eMainMenu);
}

TEST_F(MenuFlow, ResultsReturnToTheMenuWithTheNewCash)
{
    Data().SetCash(1000);
    OpenMenu();
    EXPECT_EQ(LabelText("Cash Value"), "1000");
    WalkToOptions("Enless Mode", "HighWay");
    ASSERT_TRUE(Tap("NextButton"));
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Highway"; }));
    // The race pays its winnings and its results screen goes back to the menu.
    Data().SetCash(Data().Cash() + 2345);
    GameManager::Instance().LoadMainMenu();
    // Both conditions are needed, since View() is null while no menu exists and the label is read
    // from it next.
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Menu" && View() != nullptr; }));
    Step(2, FRAME);
    // 1000 + 2345: the new menu reads the balance from the player data.
    EXPECT_EQ(LabelText("Cash Value"), "3345");
    EXPECT_EQ(State(), EMenuState::eMainMenu);
}

TEST_F(MenuFlow, EveryLoadBetweenMenuAndRaceShowsItsLoadingOverlay)
{
    OpenMenu();
    WalkToOptions("Enless Mode", "HighWay");
    // Held as a Ref, which turns null once the overlay is destroyed with its scene, so it can be
    // tested across the load.
    const Ref<UILoadingScene> menuOverlay = View()->LoadingScene;
    ASSERT_NE(menuOverlay.Get(), nullptr);
    ASSERT_TRUE(Tap("NextButton"));
    // Ends when the overlay shows or is destroyed. The next line tells the two apart: an overlay
    // that died unseen fails.
    ASSERT_TRUE(StepUntil([&] { return !menuOverlay || menuOverlay->IsShown(); }));
    EXPECT_TRUE(menuOverlay && menuOverlay->IsShown());
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Highway"; }));
    Step(2, FRAME);
    // Back to the menu, and the race again: the race's own overlay shows each load.
    for (const bool toMenu : {false, true})
    {
        SCOPED_TRACE(toMenu);
        GameManager& race = GameManager::Instance();
        // Fetched anew on each pass, because the reload in the first pass replaces the race scene
        // and its overlay. The trip to the menu comes last, as it ends the race.
        const Ref<UILoadingScene> raceOverlay = race.GetUIManager()->LoadingScene;
        ASSERT_NE(raceOverlay.Get(), nullptr);
        EXPECT_FALSE(raceOverlay->IsShown());
        if (toMenu)
            race.LoadMainMenu();
        else
            race.ReloadGame();
        Step(1, FRAME);
        EXPECT_TRUE(raceOverlay && raceOverlay->IsShown());
        // The old overlay's end proves that the load took place. On a reload the active scene is
        // already "Highway", so its name alone would satisfy the next wait at once.
        ASSERT_TRUE(StepUntil([&] { return !raceOverlay; }));
        ASSERT_TRUE(StepUntil([&] { return ActiveScene() == (toMenu ? "Menu" : "Highway"); }));
        Step(2, FRAME);
    }
}

TEST_F(MenuFlow, EveryMenuStartStartsTheSocialLibraryOrReportsAnActivation)
{
    OpenMenu();
    Step(2, FRAME);
    EXPECT_TRUE(ZQVFacebook::Instance().IsInitialized());
    EXPECT_EQ(ZQVFacebook::Instance().Activations(), 1);
    OpenMenu();
    Step(2, FRAME);
    OpenMenu();
    Step(2, FRAME);
    // One activation for each menu start: the first made it 1, and two more loads make it 3.
    EXPECT_EQ(ZQVFacebook::Instance().Activations(), 3);
}

TEST_F(MenuFlow, MovesStillPendingWhenTheMenuEndsDieWithIt)
{
    OpenMenu();
    ASSERT_TRUE(Tap("NextButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
    // A mode press waits 0.15 s before it moves; the counters and the garage camera run on.
    ASSERT_TRUE(Tap("Mode Enless Mode"));
    // Starts a two-second count, longer than the 60 frames stepped below, so the scene change
    // catches it midway.
    View()->SetCash(9000, true, true, 2.0f);
    View()->OnGarageExit.Invoke([] {});
    // Loads the race directly rather than through the menu, while the mode press is still waiting:
    // the tap used only two frames, about 0.03 s of its 0.15 s.
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    // One second, well past the delayed move, which must neither run on the destroyed menu nor
    // change the scene.
    Step(60, FRAME);
    EXPECT_EQ(ActiveScene(), "Highway");
    EXPECT_EQ(View(), nullptr);
}

TEST_F(MenuFlow, EveryLabelFollowsTheLanguage)
{
    struct Case
    {
        int mLanguage;
        const char* mNext;
        // Null where only the presence of some text is checked, not its wording.
        const char* mLoading;
    };
    for (const Case& c :
         {Case{0, "NEXT", "LOADING..."}, Case{7, "ДАЛЕЕ", nullptr}, Case{1, "İLERİ", nullptr}})
    {
        SCOPED_TRACE(c.mLanguage);
        // Set before the menu loads, so each pass builds its labels in the new language.
        Data().SetLanguage(c.mLanguage);
        OpenMenu();
        Step(20, FRAME);
        EXPECT_EQ(LabelText("NextButtonNextLabel"), c.mNext);
        // The loading overlay reads the menu table's own loading row.
        const UILabel* text = nullptr;
        // Searched by object name through the labels; if several match, the last one wins.
        for (UILabel* label : Object::FindObjectsOfType<UILabel>(true))
            if (label->GetGameObject()->Name() == "Loading")
                text = label;
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->Text(), "");
        if (c.mLoading)
        {
            EXPECT_EQ(text->Text(), c.mLoading);
        }
    }
}

TEST_F(MenuFlow, WhatIsNewShowsOnceFourSecondsIn)
{
    GameScenario::Instance().ShowWhatIsNew = true;
    OpenMenu();
    // With OpenMenu's two frames this makes 202 frames, about 3.4 s, so the box must exist but
    // still be closed. Sixty more reach 262 frames, about 4.4 s, past the four-second mark.
    Step(200, FRAME);
    const UIMessageBox* box = Object::FindObjectOfType<UIMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsOpen());
    Step(60, FRAME);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_NE(box->HeadingLabel.Get()->Text().find("1.2.9"), std::string::npos);
    // Showing the box clears the request, which keeps it from appearing on the next visit.
    EXPECT_FALSE(GameScenario::Instance().ShowWhatIsNew);
}

// Without the track scenes, a launch finds no scene to load.
class MenuWithoutTracks : public test::MenuSceneFixture
{
protected:
    // SetUp then registers the shell scenes alone, so the menu opens but "Highway" is unknown.
    bool RegisterTracks() const override { return false; }
};

TEST_F(MenuWithoutTracks, ALaunchWhoseSceneFailsLeavesTheMenuUsable)
{
    OpenMenu();
    WalkToOptions("Enless Mode", "HighWay");
    // Created after the walk, so it counts only what the launch itself logs.
    test::LogCapture log;
    ASSERT_TRUE(Tap("NextButton"));
    Step(5, FRAME);
    EXPECT_EQ(log.Count("no scene"), 1);
    EXPECT_EQ(ActiveScene(), "Menu");
    // The failed launch must hand the state back to the options screen; left in transition, the
    // menu would drop all further input.
    EXPECT_EQ(State(), EMenuState::eScenerioOptionsSelection);
    BackKey();
    EXPECT_TRUE(StepUntil(EMenuState::eTrackSelection));
}

} // namespace
} // namespace vel
