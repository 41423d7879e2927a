/*
 * Opens the continue and extra-life offers, presses their buttons or lets time run, and checks
 * which answers come back. The callbacks handed over at show time each append a word to one shared
 * list, so comparing the whole list catches a missing answer as well as a second one. A press
 * answers after a short delay, not at once, so the tests step time before they look. Both dialogs
 * live on one object and share the list and the sound recorder, and the table tests clear the list
 * and hide the dialog between rows.
 */
#include "ResultsFixture.h"

#include "game/race/UIExtraLife.h"
#include "game/race/UIGameOverContinue.h"

#include <string>
#include <vector>

namespace vel
{
namespace
{

// Counts button sounds and ignores the rest, so a test can tell that a press was taken before its
// delayed answer arrives.
class RecordingSound : public IMenuSoundInterface
{
public:
    void PlayButtonSound() override { ++Buttons; }
    void PlayCashRegisterSound() override {}
    void PlaySetupSound() override {}
    void PlayCashSound(float) override {}
    void PlayGoldSound(float) override {}
    void PlayCreditsSound(float) override {}
    void PlayTypingSound(float) override {}
    void PlayAchievementSound() override {}
    void PlayLoopedTikTakSound(bool, float) override {}
    int Buttons = 0;
};

class OfferTest : public test::ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        GameObject* object = GameObject::Create("Offers");
        mContinue = object->AddComponent<UIGameOverContinue>();
        mExtraLife = object->AddComponent<UIExtraLife>();
        mContinue->GameOverContinueWidget = GameObject::Create("GameOverContinueWidget");
        mContinue->GameOverContinueVideoWidget = GameObject::Create("GameOverContinueVideoWidget");
        mExtraLife->ExtraLifeWidget = GameObject::Create("ExtraLifeWidget");
        mContinue->CoinPriceLabel = GameObject::Create("CoinPriceLabel")->AddComponent<UILabel>();
        mContinue->TimeOutAnimationSprite = GameObject::Create("TimeOut")->AddComponent<UISprite>();
        mContinue->TimeOutAnimationSpriteWatchVideo =
            GameObject::Create("TimeOutVideo")->AddComponent<UISprite>();
        mExtraLife->TimeOutAnimationSprite = GameObject::Create("TimeOut")->AddComponent<UISprite>();
        // The scene starts the offer widgets hidden.
        mContinue->GameOverContinueWidget->SetActive(false);
        mContinue->GameOverContinueVideoWidget->SetActive(false);
        mExtraLife->ExtraLifeWidget->SetActive(false);
        // This frame runs after the widgets are wired and hidden, so the components meet a
        // complete, closed dialog on it.
        Step(1);
        mContinue->SetSoundInterface(&mSound);
        mExtraLife->SetSoundInterface(&mSound);
    }

    // The defaults give a one-coin offer with the video allowed and the coin offer visible. The
    // offer lasts 3.5 s plus its slide-in.
    void ShowContinue(int aCoins = 1, bool aVideo = true, bool aDontShowCoin = false)
    {
        mContinue->ShowGameOverContinueMenu(
            3.5f, aCoins, aVideo, aDontShowCoin, [this] { mAnswers.push_back("accept"); },
            [this] { mAnswers.push_back("reject"); }, [this] { mAnswers.push_back("video"); },
            [this] { mAnswers.push_back("timeout"); });
    }

    void ShowExtraLife()
    {
        mExtraLife->ShowExtraLifeMenu(
            3.5f, [this] { mAnswers.push_back("accept"); }, [this] { mAnswers.push_back("reject"); },
            [this] { mAnswers.push_back("timeout"); });
    }

    UIGameOverContinue* mContinue = nullptr;
    UIExtraLife* mExtraLife = nullptr;
    RecordingSound mSound;
    std::vector<std::string> mAnswers;
};

using Answers = std::vector<std::string>;

// Act runs right after the offer opens and may step time itself. Expected is the complete list of
// answers, so an empty one means that no callback may run.
struct ContinueRow
{
    const char* Name;
    std::function<void(OfferTest&, UIGameOverContinue&)> Act;
    Answers Expected;
};

TEST_F(OfferTest, ContinueOfferAnswersExactlyOnce)
{
    const std::vector<ContinueRow> rows = {
        {"accept", [](OfferTest&, UIGameOverContinue& d) { d.OnAcceptButtonClicked(); }, {"accept"}},
        {"reject", [](OfferTest&, UIGameOverContinue& d) { d.OnRejectButtonClicked(); }, {"reject"}},
        {"video", [](OfferTest&, UIGameOverContinue& d) { d.OnWatchVideoButtonClicked(); }, {"video"}},
        {"time-out", [](OfferTest&, UIGameOverContinue&) {}, {"timeout"}},
        {"hide", [](OfferTest&, UIGameOverContinue& d) { d.HideGameOverContinueMenu(); }, {}},
        {"double tap accept",
         [](OfferTest&, UIGameOverContinue& d)
         {
             // The second tap lands while the first is still waiting out its delay, and must not
             // queue another answer.
             d.OnAcceptButtonClicked();
             d.OnAcceptButtonClicked();
         },
         {"accept"}},
        {"accept then reject",
         [](OfferTest&, UIGameOverContinue& d)
         {
             // The first button wins: a different button pressed during the delay neither replaces
             // the answer nor adds one.
             d.OnAcceptButtonClicked();
             d.OnRejectButtonClicked();
         },
         {"accept"}},
        {"video then accept",
         [](OfferTest& t, UIGameOverContinue& d)
         {
             d.OnWatchVideoButtonClicked();
             t.Step(12);
             d.OnAcceptButtonClicked();
         },
         {"video"}},
        {"accept after the time-out",
         [](OfferTest& t, UIGameOverContinue& d)
         {
             // 3.75 s is past the 3.5 + 0.18 = 3.68 s at which the offer runs out, so the accept
             // comes too late.
             t.StepSeconds(3.75);
             d.OnAcceptButtonClicked();
         },
         {"timeout"}},
        {"accept after a hide",
         [](OfferTest&, UIGameOverContinue& d)
         {
             // Hiding ends the offer without an answer, and a press after it must stay silent too.
             d.HideGameOverContinueMenu();
             d.OnAcceptButtonClicked();
         },
         {}},
    };
    for (const ContinueRow& row : rows)
    {
        mAnswers.clear();
        ShowContinue();
        row.Act(*this, *mContinue);
        // Five seconds outlast both the button delay and the 3.68 s time-out, so a time-out that a
        // press failed to cancel would show up as an extra answer.
        StepSeconds(5.0);
        EXPECT_EQ(mAnswers, row.Expected) << row.Name;
        // A reject or a time-out may leave the dialog open, so those rows are exempt. After an
        // accept, a video or a hide it must be closed.
        EXPECT_FALSE(mContinue->IsActive() && row.Expected != Answers{"reject"} &&
                     row.Expected != Answers{"timeout"})
            << row.Name;
        // Closes what a reject or time-out may have left open, so the next row starts from a
        // hidden dialog.
        mContinue->HideGameOverContinueMenu();
    }
}

TEST_F(OfferTest, ExtraLifeOfferAnswersExactlyOnce)
{
    // The same contract as for the continue offer, without the video answer.
    struct Row
    {
        const char* Name;
        std::function<void(OfferTest&, UIExtraLife&)> Act;
        Answers Expected;
    };
    const std::vector<Row> rows = {
        {"accept", [](OfferTest&, UIExtraLife& d) { d.OnAcceptButtonClicked(); }, {"accept"}},
        {"reject", [](OfferTest&, UIExtraLife& d) { d.OnRejectButtonClicked(); }, {"reject"}},
        {"time-out", [](OfferTest&, UIExtraLife&) {}, {"timeout"}},
        {"hide", [](OfferTest&, UIExtraLife& d) { d.HideExtraLifeMenu(); }, {}},
        {"double tap",
         [](OfferTest&, UIExtraLife& d)
         {
             d.OnAcceptButtonClicked();
             d.OnAcceptButtonClicked();
         },
         {"accept"}},
        {"reject then accept",
         [](OfferTest&, UIExtraLife& d)
         {
             d.OnRejectButtonClicked();
             d.OnAcceptButtonClicked();
         },
         {"reject"}},
    };
    for (const Row& row : rows)
    {
        mAnswers.clear();
        ShowExtraLife();
        row.Act(*this, *mExtraLife);
        StepSeconds(5.0);
        EXPECT_EQ(mAnswers, row.Expected) << row.Name;
        // Ends the row's offer before the next one is shown on the same component.
        mExtraLife->HideExtraLifeMenu();
    }
}

TEST_F(OfferTest, TimeOutComesAfterTheSlideInTime)
{
    ShowContinue();
    // The 3.5 s passed to the offer are over, but the slide-in adds 0.18 s, so the answer is due
    // at 3.68 s: not yet at 3.6, there by 3.75.
    StepSeconds(3.6);
    EXPECT_TRUE(mAnswers.empty());
    StepSeconds(0.15);
    EXPECT_EQ(mAnswers, Answers{"timeout"});
}

TEST_F(OfferTest, ButtonActsAfterItsDelayAndHidesTheDialogAfterAnAccept)
{
    ShowContinue();
    EXPECT_TRUE(mContinue->IsActive());
    mContinue->OnAcceptButtonClicked();
    // The sound plays with the press itself, while the answer is still pending.
    EXPECT_EQ(mSound.Buttons, 1);
    EXPECT_TRUE(mAnswers.empty());
    StepSeconds(0.12);
    EXPECT_EQ(mAnswers, Answers{"accept"});
    // Answering and closing are separate steps: the dialog is still visible when the accept
    // arrives and is gone by 0.37 s after the press.
    EXPECT_TRUE(mContinue->IsActive());
    StepSeconds(0.25);
    EXPECT_FALSE(mContinue->IsActive());
}

TEST_F(OfferTest, ButtonStepOfAClosedOfferDoesNotAnswerTheNextOne)
{
    ShowContinue();
    mContinue->OnAcceptButtonClicked();
    // Hides the first offer while its accept is still pending. If that step survived, it would run
    // into the callbacks of the offer opened next.
    mContinue->HideGameOverContinueMenu();
    ShowContinue(3, false);
    // Long enough for the old press to have answered, and far short of the second offer's own 3.68
    // s, so the list has to be empty.
    StepSeconds(0.5);
    EXPECT_TRUE(mAnswers.empty());
    EXPECT_TRUE(mContinue->IsActive()); // the second offer is still open
}

TEST_F(OfferTest, VideoOfferOnlyOnTheFirstContinue)
{
    // The last argument suppresses the coin offer, which leaves just the video widget to appear.
    ShowContinue(1, true, true);
    EXPECT_FALSE(mContinue->IsActive()); // gold hidden, video slides in after 0.3 s
    StepSeconds(0.35);
    EXPECT_TRUE(mContinue->GameOverContinueVideoWidget->ActiveSelf());
    // The video sprite drains while the coin sprite stays full, so the time-out runs on the sprite
    // of the offer that is shown.
    EXPECT_LT(mContinue->TimeOutAnimationSpriteWatchVideo->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(mContinue->TimeOutAnimationSprite->FillAmount(), 1.0f);
    mContinue->HideGameOverContinueMenu();

    // The video is allowed here too, but at a price of 3 coins it must not appear, even after its
    // 0.3 s wait.
    ShowContinue(3, true, false);
    StepSeconds(0.5);
    EXPECT_FALSE(mContinue->GameOverContinueVideoWidget->ActiveSelf());
    EXPECT_EQ(mContinue->CoinPriceLabel->Text(), "3");
}

TEST_F(OfferTest, HideBeforeTheVideoOfferSlidesInKeepsItHidden)
{
    ShowContinue(1, true, false);
    // Hides inside the 0.3 s wait, so the pending slide-in has to be cancelled with the dialog.
    // Otherwise the widget would turn up on its own before the 0.5 s are over.
    mContinue->HideGameOverContinueMenu();
    StepSeconds(0.5);
    EXPECT_FALSE(mContinue->GameOverContinueVideoWidget->ActiveSelf());
}

TEST_F(OfferTest, DrainIsCappedPerFrame)
{
    ShowExtraLife();
    const float before = mExtraLife->TimeOutAnimationSprite->FillAmount();
    // Uncapped, a 0.1 s frame would take 0.1 / 3.68, about 0.027, off the fill. With the cap it is
    // 0.032 / 3.68, about 0.0087, and the tolerance of 0.0001 tells them apart.
    Step(1, 0.1); // a long frame lowers the fill by 0.032 / T only
    const float timeOut = 3.5f + 0.18f;
    EXPECT_NEAR(before - mExtraLife->TimeOutAnimationSprite->FillAmount(), 0.032f / timeOut, 1e-4f);
}

} // namespace
} // namespace vel
