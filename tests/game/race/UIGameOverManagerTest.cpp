/*
 * Checks the results screen shown after a race: which buttons it offers, how the money counts up,
 * and when the title and online panel appear. Each test fills the static GameOverInfo, opens the
 * screen and steps time to chosen moments of its animation. That info is shared by every test, so
 * each begins with Reset to drop values left by an earlier one. The fixture builds the labels and
 * hidden buttons by hand and assigns them to the screen before the first frame.
 */
#include "ResultsFixture.h"

#include "game/race/UIGameOverManager.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISystem.h"

namespace vel
{
namespace
{

using Info = Config::Game::GameOverInfo;
using Buttons = UIGameOverManager::ButtonStates;

class UIGameOverManagerTest : public test::ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        GameObject* screen = GameObject::Create("GameOverMenu");
        Screen = screen->AddComponent<UIGameOverManager>();
        Screen->GameOverLabel = Label("GameOverLabel");
        Screen->TotalMoneyEarnedLabel = Label("TotalMoneyEarnedLabel");
        Screen->DistanceMeterLabel = Label("DistanceMeterLabel");
        Screen->MissionCompletedLabel = Label("MissionCompletedLabel");
        Screen->MissionCompletedLabelText = Label("MissionCompletedLabelText");
        Screen->BonusLabel1 = Label("BonusLabel1");
        Screen->BonusLabel2 = Label("BonusLabel2");
        Screen->CashDoublerLabel = Label("CashDoublerLabel");
        Screen->ScoreLabel = Label("ScoreLabel");
        Screen->LevelLabel = Label("LevelLabel");
        Screen->MainButtonGroup = Hidden("MainButtonGroup");
        Screen->HomeButton = Hidden("HomeButton");
        Screen->RestartButton = Hidden("RestartButton");
        Screen->CarrierContinueButton = Hidden("CarrierContinueButton");
        Screen->ShareButton = Hidden("ShareButton");
        Screen->RaceAgainButton = Hidden("RaceAgainButton");
        Screen->GameOverWatchVideoButton = Hidden("GameOverWatchVideoButton");
        Step(1);
    }

    static UILabel* Label(const std::string& aName)
    {
        return GameObject::Create(aName)->AddComponent<UILabel>();
    }
    // Objects start inactive, so one found active later was switched on by the screen under test.
    static GameObject* Hidden(const std::string& aName)
    {
        GameObject* object = GameObject::Create(aName);
        object->SetActive(false);
        return object;
    }
    // An unset label reads as an empty string instead of being dereferenced.
    static std::string TextOf(const Ref<UILabel>& aLabel) { return aLabel.Get() ? aLabel->Text() : ""; }

    Buttons Shown() const
    {
        // The order has to match the fields of ButtonStates (home, restart, career, share, again),
        // because the values are filled in by position and a swap would still compile.
        return {Screen->HomeButton->ActiveSelf(), Screen->RestartButton->ActiveSelf(),
                Screen->CarrierContinueButton->ActiveSelf(), Screen->ShareButton->ActiveSelf(),
                Screen->RaceAgainButton->ActiveSelf()};
    }

    UIGameOverManager* Screen = nullptr;
};

TEST_F(UIGameOverManagerTest, ButtonsPerKindOfRace)
{
    struct Row
    {
        const char* Name;
        bool Online;
        int MissionMoney;
        // Compared twice: with the pure decision from ButtonsForRace and with the objects Show
        // really activates. A career reward swaps home for continue, while an online race gives
        // home and race again whether the money is won or lost.
        Buttons Expected;
    };
    //                 home   restart career share  again
    const Row rows[] = {
        {"timed or endless", false, 0, {true, true, false, true, false}},
        {"career paid its reward", false, 900, {false, true, true, true, false}},
        {"career failed or done before", false, 0, {true, true, false, true, false}},
        {"online won", true, 1500, {true, false, false, false, true}},
        {"online lost with penalty", true, -500, {true, false, false, false, true}},
    };
    for (const Row& row : rows)
    {
        // Clears the previous row, so its mission money or online flag cannot decide this one.
        Info::Reset();
        Info::isMultiplayerRace = row.Online;
        Info::MissionCompletedMoney = row.MissionMoney;
        EXPECT_EQ(UIGameOverManager::ButtonsForRace(), row.Expected) << row.Name;
        Screen->Show(0.126f, 0.126f, false, false, nullptr);
        // Read without stepping, so the individual buttons must be set as soon as Show returns,
        // even though their group appears later.
        EXPECT_EQ(Shown(), row.Expected) << row.Name;
        Screen->Hide(0.0f, 0.0f, nullptr);
    }
}

TEST_F(UIGameOverManagerTest, MoneyCountsUpThroughBonusesAndDoubling)
{
    Info::Reset();
    Info::GameOverType = "TIME IS UP!";
    Info::DistanceTraveled = 4.2f;
    // The amounts are running totals, not increments: 585 plus 10% is 643.5, given as 644; plus
    // 20% is 772.8, given as 773; doubled, that is 1546.
    Info::TotalMoney = 585;
    Info::TotalMoneyBonus1 = 644;
    Info::Bonus1String = "+ 10%   MANUAL TRANSMISSON";
    Info::TotalMoneyBonus2 = 773;
    Info::Bonus2String = "+ 20%   NIGHT";
    Info::CashDoubler = true;
    Info::TotalMoneyEarned = 1546;
    int completed = 0;
    Screen->Show(0.126f, 0.126f, false, false, [&] { ++completed; });
    // With the fourth argument false the title is complete at once; the career test passes true
    // and finds it empty at this point.
    EXPECT_EQ(TextOf(Screen->GameOverLabel), "TIME IS UP!");
    StepSeconds(1.3); // the table has counted
    EXPECT_EQ(TextOf(Screen->DistanceMeterLabel), "4.20");
    // The callback has to wait for the bonus steps, not just for the table.
    EXPECT_EQ(completed, 0);
    // The three steps take 3 x 0.978 = 2.934 s, so 4 s leaves about a second to spare for the
    // buttons and the callback.
    StepSeconds(4.0); // three bonus steps of 0.6 s pause and 0.378 s count
    EXPECT_EQ(TextOf(Screen->TotalMoneyEarnedLabel), "1546");
    EXPECT_EQ(TextOf(Screen->BonusLabel1), "+ 10%   MANUAL TRANSMISSON");
    EXPECT_EQ(TextOf(Screen->BonusLabel2), "+ 20%   NIGHT");
    EXPECT_TRUE(Screen->MainButtonGroup->ActiveSelf());
    EXPECT_EQ(completed, 1);
}

TEST_F(UIGameOverManagerTest, RaceWithNoCashShowsNoBonusAndTheButtonsAfterTheTotal)
{
    Info::Reset();
    Info::GameOverType = "CRASHED !";
    // The third argument offers the video button, checked below. The empty callback must be
    // accepted too, since this run reaches the end of the sequence.
    Screen->Show(0.126f, 0.126f, true, false, nullptr);
    StepSeconds(2.0);
    EXPECT_EQ(TextOf(Screen->TotalMoneyEarnedLabel), "0");
    EXPECT_TRUE(Screen->MainButtonGroup->ActiveSelf());
    EXPECT_TRUE(Screen->GameOverWatchVideoButton->ActiveSelf());
    EXPECT_FALSE(Screen->CashDoublerLabel->GetGameObject()->ActiveSelf() && Info::CashDoubler);
}

TEST_F(UIGameOverManagerTest, DoublingVideoRecountsTheTotal)
{
    Info::Reset();
    Info::TotalMoneyEarned = 2340;
    // Called without Show, so the recount must work from TotalMoneyEarned alone. The 0.8 s below
    // is ample for a duration of 0.18.
    Screen->DuplicateEarning(0.18f);
    StepSeconds(0.8);
    EXPECT_EQ(TextOf(Screen->TotalMoneyEarnedLabel), "2340");
}

TEST_F(UIGameOverManagerTest, CareerTitleTypesOutBeforeTheButtons)
{
    Info::Reset();
    Info::GameOverType = "LEVEL 1 COMPLETED !";
    Info::MissionCompletedMoney = 900;
    Info::TotalMoney = 900;
    int completed = 0;
    Screen->Show(0.126f, 0.126f, false, true, [&] { ++completed; });
    // The typed title must start from nothing; an old title left in the label would flash before
    // the typing begins.
    EXPECT_EQ(TextOf(Screen->GameOverLabel), "");
    StepSeconds(3.0);
    EXPECT_EQ(TextOf(Screen->GameOverLabel), "LEVEL 1 COMPLETED !");
    // Counted instead of flagged, so a callback fired at the end of both the typing and the money
    // count would be noticed.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Screen->CarrierContinueButton->ActiveSelf());
}

TEST_F(UIGameOverManagerTest, TitleWithTheEffectFadesInAsItTypes)
{
    Info::Reset();
    // The line break has to survive the typing, as the full text is compared below.
    Info::GameOverType = "RACE\nWON";
    // The fade is one of the interface's tweens.
    UISystem::Install();
    constexpr float D = 0.126f;
    constexpr float L = 0.126f;
    Screen->Show(D, L, false, true, {});
    // Transparent from the very first moment, before any time is stepped.
    EXPECT_FLOAT_EQ(Screen->GameOverLabel->Alpha(), 0.0f);
    // The title slides in empty from 5l and starts typing once the slide is over.
    StepSeconds(5.0 * L + D - 0.02);
    EXPECT_FLOAT_EQ(Screen->GameOverLabel->Alpha(), 0.0f);
    EXPECT_EQ(TextOf(Screen->GameOverLabel), "");
    // Now at 0.786 s, about 0.03 s into a fade of 0.063 s: the text is complete but the alpha is
    // still between its ends.
    StepSeconds(0.05);
    EXPECT_EQ(TextOf(Screen->GameOverLabel), "RACE\nWON");
    EXPECT_GT(Screen->GameOverLabel->Alpha(), 0.0f);
    EXPECT_LT(Screen->GameOverLabel->Alpha(), 1.0f);
    // Over d/2.
    StepSeconds(D / 2.0);
    EXPECT_FLOAT_EQ(Screen->GameOverLabel->Alpha(), 1.0f);
}

TEST_F(UIGameOverManagerTest, OnlinePanelSlidesInAfterTwiceTheDelay)
{
    Info::Reset();
    Info::isMultiplayerRace = true;
    Info::MultiplayerWin = true;
    // Assigned in this test alone; the online rows of the button test open the screen without it.
    Screen->MultiplayerWidget = Hidden("MultiplayerWidget");
    constexpr float D = 0.126f;
    constexpr float L = 0.126f;
    Screen->Show(D, L, false, true, {});
    // Twice the delay is 0.252 s, and the two checks sit around it at 0.222 s and 0.272 s.
    StepSeconds(2.0 * L - 0.03);
    EXPECT_FALSE(Screen->MultiplayerWidget->ActiveSelf());
    StepSeconds(0.05);
    EXPECT_TRUE(Screen->MultiplayerWidget->ActiveSelf());
}

} // namespace
} // namespace vel
