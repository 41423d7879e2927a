/*
 * Checks the career screen of 80 missions: which tiles are won, open or locked, which coin and
 * score they show, and when the shown car's rating lets a mission start. The tests first change
 * the mission records or the car's measured record, which are shared state, and then prepare the
 * screen, because the tiles take their look from those records at that point. Clicks go straight
 * to the manager's handlers, and the results are read from tiles, labels, the stored stage and a
 * raised event.
 */
#include "tests/game/frontend/GarageFixture.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/content/MenuPictures.h"
#include "game/data/CarrierInfo.h"
#include "game/frontend/career/MenuCarrierItem.h"

#include <string>
#include <tuple>
#include <vector>

namespace vel::test
{
namespace
{

using Carrier = PlayerData::CarrierInfo;

class CareerTest : public GarageFixture
{
protected:
    // Career mode chosen: the menu prepares the screen and judges the stored stage.
    void OpenCareer()
    {
        // The stage is read only after the first two calls, so the last one judges the stage they
        // leave behind.
        Career().SetLevelNames();
        Career().AdjustCarrierModeUI();
        Career().OnCarrierModeScrollClickedProcess(Data().CurrentCarrierStage());
        Step();
    }
    // Changes only the mission record, so it has to run before the screen is prepared. Indexes
    // start at 1, and a score of -1 means that there is none to show.
    static void Win(int aIndex, bool aBonus, int aScore)
    {
        Carrier* mission = Carrier::GetCarrierInfoByIndex(aIndex);
        mission->SetDone(true);
        mission->SetDoneWithBonus(aBonus);
        mission->SetScore(aScore);
    }
    // Marks of the tiles from aFirst to aLast, both included: -1 is locked, 0 open, 1 won and 2
    // won with the bonus.
    std::vector<int> Marks(int aFirst, int aLast)
    {
        std::vector<int> marks;
        for (int id = aFirst; id <= aLast; ++id)
            marks.push_back(Career().Item(id)->Mark());
        return marks;
    }
    static std::string Text(const Ref<UILabel>& aLabel) { return aLabel.Get()->Text(); }
};

struct MarksCase
{
    const char* Name;
    int Done;
    // Index of the one mission won with its bonus; 0 matches none, as missions count from 1.
    int Bonus;
    const char* Stage;
    std::vector<int> First;
    // Mark of tile 80, the last one; First holds those of tiles 1 to 6.
    int LastMark;
};

// Adds only the parameter interface, because CareerTest already derives from GoogleTest's Test
// class and TestWithParam would bring that in twice.
class CareerMarksTest : public CareerTest, public ::testing::WithParamInterface<MarksCase>
{
};

// Won missions turn into marks and move the stage to the next mission.
TEST_P(CareerMarksTest, WonMissionsMarkTheirTilesAndOpenTheNext)
{
    // FourWon wins missions 1 to 4 with the bonus on 3: the marks are 1, 1, 2, 1, then 0 for the
    // newly opened tile 5 and -1 for tile 6. When all 80 are won there is no next mission, so the
    // stage stays at LEVEL 80.
    for (int index = 1; index <= GetParam().Done; ++index)
        Win(index, index == GetParam().Bonus, 1000 * index);
    OpenCareer();
    EXPECT_EQ(Data().CurrentCarrierStage(), GetParam().Stage);
    EXPECT_EQ(Marks(1, 6), GetParam().First);
    EXPECT_EQ(Career().Item(80)->Mark(), GetParam().LastMark);
}

INSTANTIATE_TEST_SUITE_P(Progress, CareerMarksTest,
                         ::testing::Values(MarksCase{"Fresh", 0, 0, "LEVEL 1", {0, -1, -1, -1, -1, -1}, -1},
                                           MarksCase{"FourWon", 4, 3, "LEVEL 5", {1, 1, 2, 1, 0, -1}, -1},
                                           MarksCase{"AllWon", 80, 0, "LEVEL 80", {1, 1, 1, 1, 1, 1}, 1}),
                         [](const ::testing::TestParamInfo<MarksCase>& aInfo) { return aInfo.param.Name; });

TEST_F(CareerTest, AWonTileShowsItsBestScoreAndADashWithout)
{
    Win(1, false, 18250);
    Win(2, true, -1);
    OpenCareer();
    EXPECT_EQ(Text(Career().Item(1)->PerformanceRatingValue), "18250");
    EXPECT_EQ(Text(Career().Item(2)->PerformanceRatingValue), "-");
    EXPECT_NE(Text(Career().Item(2)->PerformanceRating).find("HIGH SCORE"), std::string::npos);
    EXPECT_TRUE(Career().Item(2)->Enabled2MarkList.front().Get()->ActiveSelf());
    EXPECT_FALSE(Career().Item(1)->Enabled2MarkList.front().Get()->ActiveSelf());
}

// A bonus in gold shows the gold coin, a bonus in race credits the online coin.
TEST_F(CareerTest, EachTileShowsTheCoinOfItsBonus)
{
    OpenCareer();
    int gold = 0;
    for (int id = 1; id <= 80; ++id)
    {
        const Carrier* mission = Carrier::GetCarrierInfoByIndex(id);
        ASSERT_NE(mission, nullptr) << id;
        const UISprite* coin = Career().Item(id)->BonusSprite();
        ASSERT_NE(coin, nullptr) << id;
        EXPECT_EQ(coin->SpriteName(), mission->BonusIsOnlineCredit
                                          ? std::string(MenuCarrierItem::ONLINE_COIN_SPRITE)
                                          : std::string(MenuPictures::GOLD_ICON))
            << "tile " << id;
        gold += mission->BonusIsOnlineCredit ? 0 : 1;
    }
    // At least one bonus is in gold, or the loop would have compared online coins only.
    EXPECT_GT(gold, 0);
}

TEST_F(CareerTest, OnlyAReachedMissionIsChosenAndEachTileOnce)
{
    OpenCareer();
    // The handler is added once the screen is open, so it counts only the clicks below.
    std::vector<std::tuple<std::string, int, int>> raised;
    Career().CarrierRaceInfoEvent.Add([&](const std::string& aLevel, int aTime, int aWay)
                                      { raised.emplace_back(aLevel, aTime, aWay); });
    EXPECT_TRUE(Career().SelectedCarrierAvailable());
    // LEVEL 2 is locked for a fresh player: its race is announced, but it is not available and the
    // stored selection stays at LEVEL 1. Clicking it again announces nothing.
    Career().OnCarrierModeScrollClicked("LEVEL 2");
    EXPECT_EQ(raised.size(), 1u) << "a locked mission still shows its race";
    EXPECT_FALSE(Career().SelectedCarrierAvailable());
    EXPECT_EQ(Data().SelectedCarrierStage(), "LEVEL 1");
    Career().OnCarrierModeScrollClicked("LEVEL 2");
    EXPECT_EQ(raised.size(), 1u);
    // An unknown name leaves no mission selected and raises no event.
    Career().OnCarrierModeScrollClicked("NO SUCH LEVEL");
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_EQ(Career().SelectedCarrierInfo(), nullptr);
}

struct GateCase
{
    int Rating;
    bool Done;
    // Whether the mission may be started; an earlier win grants it even at 199.
    bool Allowed;
    Color32 Colour;
};

class CareerGateTest : public CareerTest, public ::testing::WithParamInterface<GateCase>
{
};

// A mission asks for a rating: short of it is red and, unless already won, refused.
TEST_P(CareerGateTest, TheShownCarsRatingColoursAndGatesTheMission)
{
    Carrier::GetCarrierInfoByIndex(1)->PerformanceRating = 200;
    Carrier::GetCarrierInfoByIndex(1)->SetDone(GetParam().Done);
    Carrier::GetCarrierInfoByIndex(2)->PerformanceRating = 200;
    VehiclePerformanceData record;
    record.PerformanceRating = GetParam().Rating;
    Config::Game::PlayerVehiclePerformancedata = record;
    // The missions' ratings and the car's record have to be in place before this call, which
    // colours the tiles from them.
    Career().AdjustCarrierModeUI();
    Career()._OnCarrierModeScrollClickedProcess("LEVEL 1");
    EXPECT_EQ(Career().VehiclePerformanceRatingOK(), GetParam().Allowed);
    // The next tile is not won either way, so it always shows the rating asked for.
    const Color colour = Career().Item(2)->PerformanceRatingValue.Get()->GetColor();
    // Color32 counts to 255 and Color to 1. The tolerance of 0.001 is smaller than one step, 1/255
    // or about 0.0039, so a colour one step off fails.
    EXPECT_NEAR(colour.r, GetParam().Colour.r / 255.0f, 1e-3f);
    EXPECT_NEAR(colour.g, GetParam().Colour.g / 255.0f, 1e-3f);
    EXPECT_EQ(Text(Career().Item(2)->PerformanceRatingValue), "200");
}

// Against the 200 asked for, 199 is red, 200 and 209 are yellow and 210 is green, so the change to
// green lies ten above the requirement.
INSTANTIATE_TEST_SUITE_P(Ratings, CareerGateTest,
                         ::testing::Values(GateCase{199, false, false, Config::Menu::RedColor},
                                           GateCase{199, true, true, Config::Menu::RedColor},
                                           GateCase{200, false, true, Config::Menu::YellowColor},
                                           GateCase{209, false, true, Config::Menu::YellowColor},
                                           GateCase{210, false, true, Config::Menu::GreenColor}),
                         [](const ::testing::TestParamInfo<GateCase>& aInfo) {
                             // GoogleTest needs unique names and 199 occurs twice, so the won case
                             // becomes Rating199Won.
                             return "Rating" + std::to_string(aInfo.param.Rating) +
                                    (aInfo.param.Done ? "Won" : "");
                         });

// Prepared before the garage's first run, the screen has the shown car measured on the spot.
TEST_F(CareerTest, TheScreenNeverReadsARecordThatDoesNotExist)
{
    // The record is optional. With it gone, opening the screen has to fill it in, and the
    // assertion below stands before the first read through it.
    Config::Game::PlayerVehiclePerformancedata.reset();
    OpenCareer();
    ASSERT_TRUE(Config::Game::PlayerVehiclePerformancedata);
    EXPECT_GT(Config::Game::PlayerVehiclePerformancedata->PerformanceRating, 0);
    EXPECT_TRUE(Career().VehiclePerformanceRatingOK());
    const Color colour = Career().Item(1)->PerformanceRatingValue.Get()->GetColor();
    EXPECT_NEAR(colour.g, 1.0f, 1e-3f) << "the first mission asks for less than the first car has";
}

} // namespace
} // namespace vel::test
