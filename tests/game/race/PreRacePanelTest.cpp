/*
 * Plays the waiting panel shown before a multiplayer race: getting ready, quitting with or without
 * a fine, and the countdown. Each test opens the panel with callbacks that count or store what
 * they are told, then runs frames up to given moments and presses buttons in between. Those
 * moments are absolute, counted from the show, so they have to rise within a test, and a newly
 * built panel needs the clock set back to zero.
 */
#include "engine/core/GameObject.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/race/UIManager.h"
#include "game/race/UIMultiplayerStartMenu.h"
#include "game/scenes/RaceScreens.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vel::test
{
namespace
{

// The pre-race panel as the race scene builds it, its clocks in real seconds.
class PreRacePanel : public EngineFixture
{
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override
    {
        EngineFixture::SetUp();
        UIManager* manager = RaceScreens::Build();
        ASSERT_NE(manager, nullptr);
        Panel = manager->MultiplayerStartMenu.Get();
        ASSERT_NE(Panel, nullptr);
        Step(1, FRAME);
    }

    void Show()
    {
        Panel->Show([this] { ++Nitro; }, [this] { ++Ready; }, [this](bool aFree) { Quit = aFree; },
                    [this] { ++Ticks; });
    }

    // Real seconds from the panel's show.
    void RunTo(double aSeconds)
    {
        // The half frame of slack keeps rounding in the summed frame times from adding one frame
        // too many. A moment that has already passed runs nothing.
        while (mNow + FRAME / 2 < aSeconds)
        {
            Step(1, FRAME);
            mNow += FRAME;
        }
    }

    void ResetClock() { mNow = 0.0; }

    UIMultiplayerStartMenu* Panel = nullptr;
    int Nitro = 0;
    int Ready = 0;
    int Ticks = 0;
    // Empty until the quit callback runs, which keeps "never quit" apart from a quit that was
    // fined.
    std::optional<bool> Quit;

private:
    double mNow = 0.0;
};

TEST_F(PreRacePanel, APlayerWhoNeverPressesReadyIsMadeReadyAfterSixSeconds)
{
    Show();
    EXPECT_TRUE(Panel->IsOpen());
    EXPECT_EQ(Panel->PlayerReadyLabel->Text(), LocalizedStringBuilder::Waiting());
    RunTo(6.25);
    EXPECT_EQ(Ready, 0);
    RunTo(6.45);
    EXPECT_EQ(Ready, 1);
    EXPECT_FALSE(Panel->ReadyButton->ActiveSelf());
    // About 387 frames have run by now, so a tick once a second would fall far short of 300.
    EXPECT_GT(Ticks, 300);
}

TEST_F(PreRacePanel, PressingReadyCancelsTheTimeOutAndReadiesOnce)
{
    Show();
    RunTo(3.0);
    Panel->OnReadyButtonClicked();
    // A second press must not ready the player again, and running to 8.0 s passes the point where
    // the time-out would have done so.
    Panel->OnReadyButtonClicked();
    RunTo(8.0);
    EXPECT_EQ(Ready, 1);
    EXPECT_EQ(Panel->PlayerReadyLabel->Text(), LocalizedStringBuilder::Ready());
}

TEST_F(PreRacePanel, QuittingIsFinedForSixteenSecondsUnlessTheOpponentReadiedLater)
{
    struct Case
    {
        double OpponentReadyAt; // < 0: never
        double QuitAt;
        bool Free;
    };
    // Without the opponent, quitting is fined at 10 s and free at 17. An opponent ready at 12 s,
    // before the sixteen are over, does not stop it from becoming free, but one ready at 18 s
    // takes the freedom away again, so quitting at 20 is fined.
    const Case cases[] = {{-1.0, 10.0, false}, {-1.0, 17.0, true}, {12.0, 17.0, true}, {18.0, 20.0, false}};
    for (const Case& entry : cases)
    {
        // A fresh race interface per case, its clock from zero.
        Panel = RaceScreens::Build()->MultiplayerStartMenu.Get();
        Quit.reset();
        ResetClock();
        Step(1, FRAME);
        Show();
        if (entry.OpponentReadyAt >= 0.0)
        {
            RunTo(entry.OpponentReadyAt);
            Panel->SetFreeQuitState(false);
        }
        RunTo(entry.QuitAt);
        Panel->OnQuitButtonClicked();
        ASSERT_TRUE(Quit.has_value());
        EXPECT_EQ(*Quit, entry.Free) << "quit at " << entry.QuitAt << ", opponent ready at "
                                     << entry.OpponentReadyAt;
        EXPECT_EQ(Panel->FreeToQuitWidget->ActiveSelf(), entry.Free);
        EXPECT_EQ(Panel->PenaltyQuitWidget->ActiveSelf(), !entry.Free);
    }
}

TEST_F(PreRacePanel, TheCountdownReadsFourThreeTwoOneAndThenStartsTheRaceOnce)
{
    Show();
    // Showing an open panel again must not double its timers or the race start.
    Show();
    int started = 0;
    Panel->SetStartingRaceState(true, [&] { ++started; });
    EXPECT_EQ(Panel->StartingLabel->Text(), "4");
    // The first digit holds for at least 0.85 s and has changed by 1.0 s. The start falls between
    // 3.5 and 3.8 s, with the label at "0".
    RunTo(0.85);
    EXPECT_EQ(Panel->StartingLabel->Text(), "4");
    RunTo(1.0);
    EXPECT_EQ(Panel->StartingLabel->Text(), "3");
    RunTo(3.5);
    EXPECT_EQ(started, 0);
    RunTo(3.8);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Panel->StartingLabel->Text(), "0");
    // Hidden for good: callbacks cleared, buttons only sound.
    RunTo(5.0);
    Panel->OnQuitButtonClicked();
    EXPECT_FALSE(Quit.has_value());
    EXPECT_FALSE(Panel->IsOpen());
}

TEST_F(PreRacePanel, NamesArePlainBoundedCapitals)
{
    EXPECT_EQ(UIMultiplayerStartMenu::DisplayName(""), LocalizedStringBuilder::Guest());
    EXPECT_EQ(UIMultiplayerStartMenu::DisplayName("ann"), "ANN");
    // Longer names are cut to 16 characters, so the 26 letters end at P.
    EXPECT_EQ(UIMultiplayerStartMenu::DisplayName("abcdefghijklmnopqrstuvwxyz"), "ABCDEFGHIJKLMNOP");
    // Colour markup in a peer's name is shown as the text it is.
    UILabel* label = Panel->OpponentLabel.Get();
    UIMultiplayerStartMenu::SetPlainText(label, UIMultiplayerStartMenu::DisplayName("[ff0000]red"));
    EXPECT_EQ(label->Text(), "[FF0000]RED");
    EXPECT_FALSE(label->SupportEncoding());
}

} // namespace
} // namespace vel::test
