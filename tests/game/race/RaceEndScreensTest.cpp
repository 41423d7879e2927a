#include "FlowFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISystem.h"
#include "game/race/UIBuyNitro.h"
#include "game/race/UIGameOverManager.h"
#include "game/scenes/RaceEndScreens.h"

namespace vel
{
namespace
{

using EMode = GameScenario::EModeType;
using Info = Config::Game::GameOverInfo;

// The screens as a track scene builds them, driven through their buttons.
class RaceEndScreensTest : public test::FlowFixture
{
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        // The dialogs slide through the interface system's tweens.
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        UISystem::Install();
        UIAtlasBuilder atlas;
        RaceEndScreens::AddSprites(atlas);
        GameObject* root = GameObject::Create("UI Root");
        RaceEndScreens::ResultsButtonActions actions;
        actions.Home = [this] { ++Homes; };
        actions.Restart = [this] { ++Restarts; };
        actions.CarrierContinue = [this] { ++CarrierContinues; };
        Screens = RaceEndScreens::Build(*root->GetTransform(), atlas.Build(), actions);
        Host->Bind(Flow, Screens.Continue.Get(), Screens.ExtraLife.Get());
        Host->Results = Screens.Results;
        // One frame runs with everything bound, so the tests start from screens that have already
        // been through an update.
        Step(1);
    }

    void TearDown() override
    {
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        FlowFixture::TearDown();
    }

    // Invokes the event directly, without hit testing or a check that the button is visible. A
    // failed assertion here only leaves this helper; the calling test goes on.
    static void Click(GameObject* aButton)
    {
        ASSERT_NE(aButton, nullptr);
        aButton->GetComponent<UIButton>()->OnClick.Invoke();
    }

    // Searches depth first and returns the first match, testing a child before its own
    // descendants. With equal names the order of the children decides. The parent itself is not
    // tested, and null means that nothing below it matches.
    static GameObject* Find(Transform* aParent, const std::string& aName)
    {
        for (Transform* child : aParent->Children())
        {
            if (child->GetGameObject()->Name() == aName)
                return child->GetGameObject();
            if (GameObject* found = Find(child, aName))
                return found;
        }
        return nullptr;
    }

    RaceEndScreens Screens;
    int Homes = 0;
    int Restarts = 0;
    int CarrierContinues = 0;
};

TEST_F(RaceEndScreensTest, EveryPartStartsHidden)
{
    EXPECT_FALSE(Screens.Continue->IsActive());
    EXPECT_FALSE(Screens.ExtraLife->IsActive());
    EXPECT_FALSE(Screens.BuyNitro->IsActive());
    EXPECT_FALSE(Screens.Results->MainButtonGroup->ActiveSelf());
    EXPECT_FALSE(Screens.Results->GameOverLabel->GetGameObject()->ActiveSelf());
}

TEST_F(RaceEndScreensTest, CaptionsComeFromTheLabelTable)
{
    // The group is switched on by hand because it is looked at here without a finished race to
    // open it.
    Screens.Results->MoneyGroup->SetActive(true);
    Screens.ExtraLife->ExtraLifeWidget->SetActive(true);
    Step(1);
    GameObject* caption = Find(Screens.Results->MoneyGroup->GetTransform(), "DistanceCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<UILabel>()->Text(), "DISTANCE");
    GameObject* question = Find(Screens.ExtraLife->ExtraLifeWidget->GetTransform(), "Question");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetComponent<UILabel>()->Text(), "USE EXTRA\nLIFE ?");
}

TEST_F(RaceEndScreensTest, DoubleTapOnTheContinueButtonChargesOnce)
{
    SetMode(EMode::eTIME);
    PlayerData::Instance().SetGold(10);
    Host->StartTimedRace(1.0f);
    StepSeconds(1.0);
    ASSERT_TRUE(Screens.Continue->IsActive());
    EXPECT_EQ(Screens.Continue->CoinPriceLabel->Text(), "1");
    GameObject* accept = Find(Screens.Continue->GameOverContinueWidget->GetTransform(), "Accept");
    Click(accept);
    // No frame runs between the two clicks, so the second arrives before the dialog could hide. At
    // a price of 1 the 10 gold must end at 9; 8 would mean that both taps paid.
    Click(accept);
    StepSeconds(0.5);
    EXPECT_EQ(PlayerData::Instance().Gold(), 9);
    EXPECT_FALSE(Screens.Continue->IsActive());
}

TEST_F(RaceEndScreensTest, ResultsButtonsLeadOnPerKindOfRace)
{
    SetMode(EMode::eTIME);
    PlayerData::Instance().SetGold(0);
    Host->StartTimedRace(1.0f);
    StepSeconds(1.0);
    Click(Find(Screens.Continue->GameOverContinueWidget->GetTransform(), "Reject"));
    // The results need time to count up before the main buttons appear, hence the long wait.
    StepSeconds(4.0);
    ASSERT_TRUE(Screens.Results->MainButtonGroup->ActiveSelf());
    EXPECT_TRUE(Screens.Results->HomeButton->ActiveSelf());
    EXPECT_TRUE(Screens.Results->RestartButton->ActiveSelf());
    EXPECT_FALSE(Screens.Results->CarrierContinueButton->ActiveSelf());
    EXPECT_FALSE(Screens.Results->RaceAgainButton->ActiveSelf());
    Click(Screens.Results->HomeButton.Get());
    Click(Screens.Results->RestartButton.Get());
    EXPECT_EQ(Homes, 1);
    EXPECT_EQ(Restarts, 1);
    EXPECT_EQ(Screens.Results->TotalMoneyEarnedLabel->Text(), std::to_string(Info::TotalMoneyEarned));
}

TEST_F(RaceEndScreensTest, NitroOfferAcceptedThroughItsButton)
{
    int filled = 0;
    // The last callback can stay null because only the accept path is taken here.
    Screens.BuyNitro->ShowBuyNitroMenu(
        3.5f, [&] { ++filled; }, nullptr);
    ASSERT_TRUE(Screens.BuyNitro->IsActive());
    Click(Find(Screens.BuyNitro->BuyNitroWidget->GetTransform(), "Accept"));
    // It hides 0.2 s later and slides out over 0.18 s.
    StepSeconds(0.5);
    EXPECT_EQ(filled, 1);
    EXPECT_FALSE(Screens.BuyNitro->IsActive());
}

} // namespace
} // namespace vel
