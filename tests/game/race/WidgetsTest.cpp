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
    Offer->OnAcceptButtonClicked();
    StepSeconds(0.3);
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(Offer->IsActive());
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
    StepSeconds(3.6);
    EXPECT_TRUE(Offer->IsActive());
    StepSeconds(0.2); // 3.68 s after the show
    EXPECT_EQ(timedOut, 1);
    EXPECT_FALSE(Offer->IsActive());
    EXPECT_LT(Offer->TimeOutAnimationSprite->FillAmount(), 0.05f);
    Offer->OnAcceptButtonClicked();
    EXPECT_EQ(accepted, 0);
}

TEST_F(NitroOfferTest, HiddenOfferAnswersNothing)
{
    int answers = 0;
    Offer->ShowBuyNitroMenu(
        3.5f, [&] { ++answers; }, [&] { ++answers; });
    Offer->HideBuyNitroMenu();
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
    Gauge->UpdateTimeRace(1500.0f, 9.0f);
    Gauge->UpdateTimeRace(1500.0f, 44.0f);
    EXPECT_EQ(Gauge->TimeLabelColor, Config::Menu::WhitColor);
}

TEST_F(GaugeTest, DistanceInKilometresAndMiles)
{
    EXPECT_EQ(UICarrierMultiplayerGauge::FormatDistance(1500.0f, false), "01.50");
    EXPECT_EQ(UICarrierMultiplayerGauge::FormatDistance(1500.0f, true), "00.94");
}

TEST_F(GaugeTest, RightGaugesTakeTheUpdatesWhileEnabled)
{
    Gauge->SetGaugeMode(false, PlayerData::CarrierInfo::ECarrierInfoType::eOvertake, "OVERTAKE", "car", 0, 60,
                        10);
    EXPECT_EQ(Twin->RaceInfoLabel, "OVERTAKE");
    Gauge->UpdateOvertakeRace(7, 30.0f);
    EXPECT_EQ(Gauge->RemainingLabel, "7");
    Gauge->SetRightGauges(true);
    Gauge->UpdateOvertakeRace(6, 29.0f);
    EXPECT_EQ(Gauge->RemainingLabel, "7"); // frozen
    EXPECT_EQ(Twin->RemainingLabel, "6");
    Gauge->AddTime(0.3f, 2.0f, 35.0f);
    EXPECT_EQ(Twin->TimeAddedLabel, "+35");
}

TEST_F(GaugeTest, CheckpointBarGrowsWithTheDistance)
{
    Gauge->BarWidth = 400.0f;
    Gauge->SetGaugeMode(false, PlayerData::CarrierInfo::ECarrierInfoType::eCheckPoint, "CHECKPOINTS", "car",
                        1200, 35, 2);
    EXPECT_EQ(Gauge->CheckPointMarks, 2);
    Gauge->UpdateCheckpointRace(1200.0f, 1200.0f, 50.0f);
    EXPECT_EQ(Gauge->PlayerCarSpriteWidth, 200);
    EXPECT_EQ(Gauge->RemainingLabel, "01.20");
}

} // namespace
} // namespace vel
