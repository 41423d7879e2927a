/*
 * Tests two race widgets by calling them directly and stepping time, without a running race. The
 * nitro offer has to end in at most one answer, by accept or time-out, and none once hidden. The
 * gauge tests cover label texts and colours, the hand-over of updates to a second gauge, and the
 * timed showing of its panels. GaugeTest leaves the panel objects unassigned and reads plain
 * values, while GaugeShowTest supplies the panels and checks which are active.
 */
#include "ResultsFixture.h"

#include "game/data/Config.h"
#include "game/race/UIBuyNitro.h"
#include "game/race/UICarrierMultiplayerGauge.h"

namespace vel
{
namespace
{

class NitroOfferTest : public test::ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        Offer = GameObject::Create("BuyNitro")->AddComponent<UIBuyNitro>();
        Offer->BuyNitroWidget = GameObject::Create("BuyNitroWidget");
        // Hidden beforehand, so a visible offer can only come from the show call.
        Offer->BuyNitroWidget->SetActive(false);
        Offer->TimeOutAnimationSprite = GameObject::Create("Ring")->AddComponent<UISprite>();
        Step(1);
    }
    UIBuyNitro* Offer = nullptr;
};

TEST_F(NitroOfferTest, AcceptFillsOnceAndTheOfferIsShownOncePerScene)
{
    int accepted = 0;
    Offer->ShowBuyNitroMenu(
        3.5f, [&] { ++accepted; }, nullptr);
    EXPECT_TRUE(Offer->IsActive());
    Offer->OnAcceptButtonClicked();
    // A double click: the second must not call the callback again, which the count of 1 below
    // confirms.
    Offer->OnAcceptButtonClicked();
    StepSeconds(0.3);
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(Offer->IsActive());
    // The offer has been used up by the first show, so this call must leave it closed.
    Offer->ShowBuyNitroMenu(
        3.5f, [&] { ++accepted; }, nullptr);
    EXPECT_FALSE(Offer->IsActive());
}

TEST_F(NitroOfferTest, ClosesByItselfAfterItsTimeOut)
{
    int timedOut = 0;
    int accepted = 0;
    Offer->ShowBuyNitroMenu(
        3.5f, [&] { ++accepted; }, [&] { ++timedOut; });
    // Past the nominal 3.5 s but before the real close at 3.68 s, so the offer is still up.
    StepSeconds(3.6);
    EXPECT_TRUE(Offer->IsActive());
    StepSeconds(0.2); // 3.68 s after the show
    EXPECT_EQ(timedOut, 1);
    EXPECT_FALSE(Offer->IsActive());
    // The ring drains with the time left, so it is almost empty at the close.
    EXPECT_LT(Offer->TimeOutAnimationSprite->FillAmount(), 0.05f);
    // A late click after the time-out must not be taken as an acceptance.
    Offer->OnAcceptButtonClicked();
    EXPECT_EQ(accepted, 0);
}

TEST_F(NitroOfferTest, HiddenOfferAnswersNothing)
{
    int answers = 0;
    Offer->ShowBuyNitroMenu(
        3.5f, [&] { ++answers; }, [&] { ++answers; });
    Offer->HideBuyNitroMenu();
    // Runs beyond the 3.68 s at which the time-out would have fired, to show that hiding cancels
    // it.
    StepSeconds(4.0);
    Offer->OnAcceptButtonClicked();
    EXPECT_EQ(answers, 0);
}

class GaugeTest : public test::ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        Gauge = GameObject::Create("CarrierMultiGauge")->AddComponent<UICarrierMultiplayerGauge>();
        Twin = GameObject::Create("CarrierMultiGauge2")->AddComponent<UICarrierMultiplayerGauge>();
        // Links the twin before the first frame, but it gets no updates until SetRightGauges turns
        // it on.
        Gauge->RightGauges = Twin;
        Step(1);
    }
    UICarrierMultiplayerGauge* Gauge = nullptr;
    UICarrierMultiplayerGauge* Twin = nullptr;
};

TEST_F(GaugeTest, RemainingTimeTurnsRedBelowTenAndWhiteAboveAgain)
{
    Gauge->UpdateTimeRace(1500.0f, 9.5f);
    EXPECT_EQ(Gauge->TimeLabelColor, Config::Menu::RedColor); // the first update already
    EXPECT_EQ(Gauge->TimeLabel, "0:09.5");
    Gauge->UpdateTimeRace(1500.0f, 10.0f); // exactly 10: no change
    EXPECT_EQ(Gauge->TimeLabelColor, Config::Menu::RedColor);
    Gauge->UpdateTimeRace(1500.0f, 12.0f); // the previous 10 is not below 10
    EXPECT_EQ(Gauge->TimeLabelColor, Config::Menu::RedColor);
    // Drops below ten again so that the next value crosses the limit. White returns when the
    // previous time was below 10 and the new one is above it, as with 9 and then 44.
    Gauge->UpdateTimeRace(1500.0f, 9.0f);
    Gauge->UpdateTimeRace(1500.0f, 44.0f);
    EXPECT_EQ(Gauge->TimeLabelColor, Config::Menu::WhitColor);
}

TEST_F(GaugeTest, DistanceInKilometresAndMiles)
{
    // Padded to two digits before the point and rounded to two after it, so 1500 m reads 01.50.
    EXPECT_EQ(UICarrierMultiplayerGauge::FormatDistance(1500.0f, false), "01.50");
    EXPECT_EQ(UICarrierMultiplayerGauge::FormatDistance(1500.0f, true), "00.94");
}

TEST_F(GaugeTest, RightGaugesTakeTheUpdatesWhileEnabled)
{
    Gauge->SetGaugeMode(false, PlayerData::CarrierInfo::ECarrierInfoType::eOvertake, "OVERTAKE", "car", 0, 60,
                        10);
    // The mode reaches the twin even while updates still go to the left gauge, so it is ready when
    // the switch comes.
    EXPECT_EQ(Twin->RaceInfoLabel, "OVERTAKE");
    Gauge->UpdateOvertakeRace(7, 30.0f);
    EXPECT_EQ(Gauge->RemainingLabel, "7");
    Gauge->SetRightGauges(true);
    Gauge->UpdateOvertakeRace(6, 29.0f);
    EXPECT_EQ(Gauge->RemainingLabel, "7"); // frozen
    EXPECT_EQ(Twin->RemainingLabel, "6");
    Gauge->AddTime(0.3f, 2.0f, 35.0f);
    // Added time follows the same switch as the race updates.
    EXPECT_EQ(Twin->TimeAddedLabel, "+35");
}

TEST_F(GaugeTest, CheckpointBarGrowsWithTheDistance)
{
    Gauge->BarWidth = 400.0f;
    Gauge->SetGaugeMode(false, PlayerData::CarrierInfo::ECarrierInfoType::eCheckPoint, "CHECKPOINTS", "car",
                        1200, 35, 2);
    EXPECT_EQ(Gauge->CheckPointMarks, 2);
    Gauge->UpdateCheckpointRace(1200.0f, 1200.0f, 50.0f);
    // Half of the 400 wide bar.
    EXPECT_EQ(Gauge->PlayerCarSpriteWidth, 200);
    // The remaining distance uses the kilometre format: 1200 m is 01.20.
    EXPECT_EQ(Gauge->RemainingLabel, "01.20");
}

} // namespace
} // namespace vel

namespace vel
{
namespace
{

class GaugeShowTest : public test::ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        Gauge = GameObject::Create("CarrierMultiGauge")->AddComponent<UICarrierMultiplayerGauge>();
        // Loops over the addresses of the gauge's own references, so each assignment fills a field
        // of the gauge. Every panel gets its own inactive object, and one that is active later was
        // shown by the gauge.
        for (Ref<GameObject>* widget :
             {&Gauge->RaceInfoWidget, &Gauge->RaceProgressWidget, &Gauge->TimeAdded, &Gauge->CheckPointRace,
              &Gauge->TimeRace, &Gauge->OvertakeRace, &Gauge->PointBasedRace, &Gauge->MultiplayerRace})
        {
            *widget = GameObject::Create("Widget");
            (*widget)->SetActive(false);
        }
        Step(1);
    }
    UICarrierMultiplayerGauge* Gauge = nullptr;
};

TEST_F(GaugeShowTest, IntroPlaysOnceThenOnlyTheProgressPanel)
{
    // The intro lasts 0.27 + 1.7 + 1.2 + 0.27 = 3.44 s, and the progress panel follows at 3.94 s.
    // The checks fall at 1.8, 3.5 and 4.0 s.
    Gauge->Show(0.27f, 1.7f, 1.2f);
    StepSeconds(1.8);
    EXPECT_TRUE(Gauge->RaceInfoWidget->ActiveSelf());
    EXPECT_FALSE(Gauge->RaceProgressWidget->ActiveSelf());
    StepSeconds(1.7); // popped out at 3.44 s, the panel 0.5 s later
    EXPECT_FALSE(Gauge->RaceInfoWidget->ActiveSelf());
    EXPECT_FALSE(Gauge->RaceProgressWidget->ActiveSelf());
    StepSeconds(0.5);
    EXPECT_TRUE(Gauge->RaceProgressWidget->ActiveSelf());
    Gauge->Hide(0.27f, 0.0f);
    EXPECT_FALSE(Gauge->RaceProgressWidget->ActiveSelf());
    // The second show skips the intro, so the panel is up within 0.2 s instead of after almost
    // four seconds.
    Gauge->Show(0.27f, 1.7f, 1.2f);
    StepSeconds(0.2);
    EXPECT_TRUE(Gauge->RaceProgressWidget->ActiveSelf());
    EXPECT_FALSE(Gauge->RaceInfoWidget->ActiveSelf());
}

TEST_F(GaugeShowTest, ModeGroupsAndTheAddedTimePopUp)
{
    Gauge->SetGaugeMode(false, PlayerData::CarrierInfo::ECarrierInfoType::eCheckPoint, "", "", 1200, 35, 2);
    // A checkpoint race combines two groups, its own and the time group; the overtake group stays
    // off.
    EXPECT_TRUE(Gauge->CheckPointRace->ActiveSelf());
    EXPECT_TRUE(Gauge->TimeRace->ActiveSelf());
    EXPECT_FALSE(Gauge->OvertakeRace->ActiveSelf());
    Gauge->AddTime(0.3f, 2.0f, 35.0f);
    StepSeconds(1.0);
    Gauge->AddTime(0.3f, 2.0f, 40.0f); // the text changes, the schedule does not
    EXPECT_EQ(Gauge->TimeAddedLabel, "+40");
    // Now 2.7 s after the first call but 1.7 s after the second. A restarted schedule would still
    // be showing the pop-up.
    StepSeconds(1.7);
    EXPECT_FALSE(Gauge->TimeAdded->ActiveSelf());
}

TEST_F(GaugeShowTest, OnlineMapPlacesTheDots)
{
    Gauge->MultiplayerRaceWidth = 300.0f;
    Gauge->MultiplayerRaceHeight = 30.0f;
    Gauge->SetGaugeMode(true, PlayerData::CarrierInfo::ECarrierInfoType::eCheckPoint, "WIN", "", 3000, 100,
                        10);
    EXPECT_TRUE(Gauge->MultiplayerRace->ActiveSelf());
    Gauge->UpdateMultiplayerRace(Vector2(0.0f, 0.0f), Vector2(3000.0f, 7.5f));
    // The map is centred on zero: the start of the 3000 m race lies at -150 and its end at 150,
    // half the width of 300 either way.
    EXPECT_FLOAT_EQ(Gauge->PlayerVehicleDot.x, -150.0f);
    EXPECT_FLOAT_EQ(Gauge->OpponentVehicleDot.x, 150.0f);
    EXPECT_FLOAT_EQ(Gauge->OpponentVehicleDot.y, -14.0f); // clamped to 7 m, further right sits lower
}

} // namespace
} // namespace vel
