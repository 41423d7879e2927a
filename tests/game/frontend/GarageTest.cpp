/*
 * Plays the garage as its user would: showing cars, buying them and their upgrades, tuning,
 * painting and typing a plate, then checking cash, records, widgets and the store. A typical test
 * enters the garage, opens a tab, sets the cash to an exact sum and taps; some call a handler
 * directly instead. Two kinds of change are kept apart: what is bought, tuned or submitted is
 * stored, while a preview, typed text or a car not owned is undone when the garage is left. Tables
 * of cases carry the prices and limits.
 */
#include "tests/game/frontend/GarageFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/render/scene/WorldText.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "game/data/GameScenario.h"
#include "game/data/GameStats.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/shell/controls/ZQVColorPicker.h"
#include "game/vehicle/look/IVehicleSetupInterface.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <unistd.h>

namespace vel::test
{
namespace
{

class GarageTest : public GarageFixture
{
protected:
    // The setup of the car model on show, as opposed to its stored record, which Shown() gives.
    IVehicleSetupInterface& CarSetup() { return *Garage().Vehicle()->VehicleSetup(); }
    // The second car of the catalogue, for sale at 5000.
    void ShowCarForSale()
    {
        EnterGarage();
        Carousel().OnNextCarClicked();
        Step();
        // The cases below count on this car's price, so another or an already owned car has to
        // fail here.
        ASSERT_EQ(Shown().Name(), "FordFiesta");
        ASSERT_FALSE(Shown().Owned());
    }
};

struct PurchaseCase
{
    int Cash;
    bool Bought;
    int CashAfter;
};

class CarPurchaseTest : public GarageTest, public ::testing::WithParamInterface<PurchaseCase>
{
};

// A car needs more cash than its price; a second press of buy never pays again.
TEST_P(CarPurchaseTest, BuysOnlyWithMoreCashThanThePriceAndOnce)
{
    ShowCarForSale();
    Data().SetCash(GetParam().Cash);
    std::vector<std::string> bought;
    Garage().OnVehiclePurchasedEvent.Add([&](const std::string& aName) { bought.push_back(aName); });
    UIWidget* buy = Find(mPanels.mGarageUnlockMenu, "PurchaseVehicleButton");
    // Two taps. A refused purchase warns twice, while after a successful one the second tap
    // neither pays nor warns nor raises the event again.
    Tap(buy);
    Tap(buy);
    EXPECT_EQ(Shown().Owned(), GetParam().Bought);
    EXPECT_EQ(Data().Cash(), GetParam().CashAfter);
    EXPECT_EQ(Menu().mNotEnoughCash, GetParam().Bought ? 0 : 2);
    EXPECT_EQ(bought.size(), GetParam().Bought ? 1u : 0u);
    // The spending counted is the cash that went: 90000 - 85000 = 5000, and 0 for a refused
    // purchase.
    EXPECT_EQ(Data().GameStat().MoneySpend(), GetParam().Cash - GetParam().CashAfter);
    // Bought or not, the race car only changes when the car is chosen.
    EXPECT_EQ(GameScenario::Instance().Vehicle(), "smart_fortwo");
}

// The price of 5000 itself is not enough; 5001 buys and leaves 1. The upgrades differ here, as
// they accept the exact sum.
INSTANTIATE_TEST_SUITE_P(Cash, CarPurchaseTest,
                         ::testing::Values(PurchaseCase{4999, false, 4999}, PurchaseCase{5000, false, 5000},
                                           PurchaseCase{5001, true, 1}, PurchaseCase{90000, true, 85000}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& aInfo)
                         { return "Cash" + std::to_string(aInfo.param.Cash); });

// A purchase takes the cash, counts the spending and stores what was bought in one write to
// the disk, so a run cut short never keeps the cash gone and the car or step missing.
TEST_F(GarageTest, EachPurchaseReachesTheStoreAsOneTransaction)
{
    // Pointers to member functions let one loop run three handlers. Only the first needs a car for
    // sale on show; the steps are bought for the car the garage opens with.
    const struct
    {
        const char* mName;
        void (UIGarage::*mBuy)();
        bool mForSale;
    } cases[] = {{"car", &UIGarage::OnPurchaseVehicleButtonClicked, true},
                 {"engine step", &UIGarage::OnEngineUpgradeButtonClicked, false},
                 {"brake step", &UIGarage::OnBrakeUpgradeButtonClicked, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        if (c.mForSale)
            ShowCarForSale();
        else
            EnterGarage();
        // Cash is set before the counters are read, so that its own write is not counted with the
        // purchase.
        Data().SetCash(90000);
        const int cash = Data().Cash();
        const int writes = mStore->Writes;
        const int lone = mStore->LoneWrites;
        const int commits = mStore->Commits;
        (Garage().*c.mBuy)();
        EXPECT_LT(Data().Cash(), cash);
        // At least three writes, as for the cash, the spending and the thing bought.
        EXPECT_GT(mStore->Writes, writes + 2);
        // No write may fall outside the transaction, and a single commit has to carry them all.
        EXPECT_EQ(mStore->LoneWrites, lone);
        EXPECT_EQ(mStore->Commits, commits + 1);
        LeaveGarage();
    }
}

TEST_F(GarageTest, TheCarSheetShowsEachRpmOnce)
{
    EnterGarage();
    const auto text = [](const char* aName)
    { return GameObject::Find(aName)->GetComponent<UILabel>()->Text(); };
    // The whole text is compared, so a number shown twice would fail, and so would other spacing:
    // two spaces follow the @.
    EXPECT_EQ(text("TorqueRPM"), "@  4000 RPM");
    EXPECT_EQ(text("PowerRPM"), "@  5000 RPM");
}

TEST_F(GarageTest, LeavingOnACarNotOwnedBringsTheRaceCarBack)
{
    ShowCarForSale();
    LeaveGarage();
    // The choice is held in three places, the shown record, the carousel's index and the stored
    // name, and they have to agree again.
    EXPECT_EQ(Shown().Name(), "smart_fortwo");
    EXPECT_EQ(Carousel().CurrentVehicleIndex(), 0);
    EXPECT_EQ(Data().SelectedVehicleName(), "smart_fortwo");
}

// Each upgrade row: the handler, the stored total and one step's gain.
struct UpgradeCase
{
    const char* Row;
    void (UIGarage::*Buy)();
    // Reads the total from the record as a float, so that the whole numbers of engine and brake
    // and the fraction of handling share one type.
    std::function<float(const PlayerData::VehicleInfo&)> Stored;
    float Gain;
};

class UpgradeTest : public GarageTest, public ::testing::WithParamInterface<UpgradeCase>
{
};

// Steps cost the step price times the steps bought plus one, are stored at once and stop at six.
TEST_P(UpgradeTest, StepsCostMoreEachTimeAreStoredAndStopWhenAllAreBought)
{
    EnterGarage();
    OpenTab(0);
    const UpgradeCase& row = GetParam();
    // A step costs 50 times its number, so the first three take 50, 100 and 150 and leave nothing.
    Data().SetCash(50 + 100 + 150);
    UIWidget* button = Find(mPanels.mGarageTuningMainMenu, std::string("UpgradePage/") + row.Row + "/Buy");
    for (int i = 0; i < 3; ++i)
        Tap(button);
    EXPECT_EQ(Data().Cash(), 0) << "cash equal to the step's price is enough";
    // Three steps of 5 make 15 for engine and brake, and three of 0.02 make 0.06 for handling.
    EXPECT_NEAR(row.Stored(Shown()), 3 * row.Gain, 1e-4f);
    UILabel* price = button->GetComponentInChildren<UILabel>();
    EXPECT_EQ(price->Text(), "200");
    // The fourth step costs 200 and there is no cash left: one warning, and the total stays.
    Tap(button);
    EXPECT_EQ(Menu().mNotEnoughCash, 1);
    EXPECT_NEAR(row.Stored(Shown()), 3 * row.Gain, 1e-4f);
    Data().SetCash(100000);
    // Four taps for the three steps left, at 200, 250 and 300. The last tap finds all six bought
    // and takes nothing.
    for (int i = 0; i < 4; ++i)
        Tap(button);
    EXPECT_EQ(Data().Cash(), 100000 - 200 - 250 - 300);
    EXPECT_NEAR(row.Stored(Shown()), 6 * row.Gain, 1e-4f);
    EXPECT_TRUE(Find(mPanels.mGarageTuningMainMenu, std::string("UpgradePage/") + row.Row + "/Done")
                    ->GetGameObject()
                    ->ActiveSelf());
    EXPECT_FALSE(button->GetComponent<UIButton>()->IsEnabled());
    // A step the data holds already, and a reload of the record, keep the total.
    (Garage().*row.Buy)();
    // The direct call got past the disabled button, so the limit of six has to hold in the handler
    // as well.
    EXPECT_EQ(Data().Cash(), 100000 - 750);
    // With the cache empty the total has to come from the store, which shows that the steps were
    // written there.
    PlayerPrefsCryp::ClearCache();
    EXPECT_NEAR(row.Stored(Shown()), 6 * row.Gain, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rows, UpgradeTest,
                         ::testing::Values(UpgradeCase{"Engine", &UIGarage::OnEngineUpgradeButtonClicked,
                                                       [](const PlayerData::VehicleInfo& aCar)
                                                       { return static_cast<float>(aCar.EngineUpgrade()); },
                                                       5.0f},
                                           UpgradeCase{"Brake", &UIGarage::OnBrakeUpgradeButtonClicked,
                                                       [](const PlayerData::VehicleInfo& aCar)
                                                       { return static_cast<float>(aCar.BrakeUpgrade()); },
                                                       5.0f},
                                           UpgradeCase{"Handling", &UIGarage::OnHandlingUpgradeButtonClicked,
                                                       [](const PlayerData::VehicleInfo& aCar)
                                                       { return aCar.HandlingUpgrade(); },
                                                       0.02f}),
                         [](const ::testing::TestParamInfo<UpgradeCase>& aInfo)
                         { return std::string(aInfo.param.Row); });

// A tampered store's upgrade total, each read as none bought: the row offers the first step
// at its own price and sells it, with no overflow on the way (the sanitizer watches).
struct TamperedUpgrade
{
    const char* Name;
    const char* Row;
    // Puts the bad total into the shown car's record before the garage reads that record again.
    std::function<void(PlayerData::VehicleInfo&)> Tamper;
    std::function<float(const PlayerData::VehicleInfo&)> Stored;
    float Gain;
};

class TamperedUpgradeTest : public GarageTest, public ::testing::WithParamInterface<TamperedUpgrade>
{
};

TEST_P(TamperedUpgradeTest, ReadsAsNoStepBoughtAndSellsTheFirst)
{
    const TamperedUpgrade& row = GetParam();
    row.Tamper(Shown());
    // The garage reads the record anew, as after a cloud load.
    Carousel().OnGameLoadedFromCloud();
    // One second of frames for the reload to run its course before the garage is entered.
    Seconds(1.0);
    EnterGarage();
    OpenTab(0);
    Data().SetCash(50);
    UIWidget* button = Find(mPanels.mGarageTuningMainMenu, std::string("UpgradePage/") + row.Row + "/Buy");
    EXPECT_EQ(button->GetComponentInChildren<UILabel>()->Text(), "50");
    Tap(button);
    EXPECT_EQ(Data().Cash(), 0);
    // The total is one plain gain, 5 or 0.02, and not the bad value with a gain added to it.
    EXPECT_NEAR(row.Stored(Shown()), row.Gain, 1e-4f);
    EXPECT_EQ(button->GetComponentInChildren<UILabel>()->Text(), "100");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, TamperedUpgradeTest,
    ::testing::Values(
        TamperedUpgrade{
            "EngineMostNegative", "Engine",
            [](PlayerData::VehicleInfo& aCar) { aCar.SetEngineUpgrade(std::numeric_limits<int>::min()); },
            [](const PlayerData::VehicleInfo& aCar) { return static_cast<float>(aCar.EngineUpgrade()); },
            5.0f},
        TamperedUpgrade{
            "EngineAtTheLimit", "Engine",
            [](PlayerData::VehicleInfo& aCar) { aCar.SetEngineUpgrade(std::numeric_limits<int>::max()); },
            [](const PlayerData::VehicleInfo& aCar) { return static_cast<float>(aCar.EngineUpgrade()); },
            5.0f},
        TamperedUpgrade{
            "EngineBeyondTheCar", "Engine", [](PlayerData::VehicleInfo& aCar) { aCar.SetEngineUpgrade(35); },
            [](const PlayerData::VehicleInfo& aCar) { return static_cast<float>(aCar.EngineUpgrade()); },
            5.0f},
        TamperedUpgrade{
            "BrakeNegative", "Brake", [](PlayerData::VehicleInfo& aCar) { aCar.SetBrakeUpgrade(-7); },
            [](const PlayerData::VehicleInfo& aCar) { return static_cast<float>(aCar.BrakeUpgrade()); },
            5.0f},
        TamperedUpgrade{"HandlingNotANumber", "Handling",
                        [](PlayerData::VehicleInfo& aCar)
                        { aCar.SetHandlingUpgrade(std::numeric_limits<float>::quiet_NaN()); },
                        [](const PlayerData::VehicleInfo& aCar) { return aCar.HandlingUpgrade(); }, 0.02f},
        TamperedUpgrade{"HandlingBeyondTheCar", "Handling",
                        [](PlayerData::VehicleInfo& aCar) { aCar.SetHandlingUpgrade(0.5f); },
                        [](const PlayerData::VehicleInfo& aCar) { return aCar.HandlingUpgrade(); }, 0.02f}),
    [](const ::testing::TestParamInfo<TamperedUpgrade>& aInfo) { return std::string(aInfo.param.Name); });

// One tuning button pressed many times from the stored default.
struct TuningCase
{
    // Path under the tuning page: the row, a slash and the button.
    const char* Button;
    int Presses;
    std::function<float(const PlayerData::VehicleInfo&)> Stored;
    float Expected;
    // Text expected in the row's value label; an empty one leaves the label unchecked.
    const char* Label;
};

class TuningTest : public GarageTest, public ::testing::WithParamInterface<TuningCase>
{
};

TEST_P(TuningTest, StepsStopAtTheirBoundsAndCostNothing)
{
    EnterGarage();
    OpenTab(1);
    // With no cash, a press that cost anything would be refused and show up as a warning.
    Data().SetCash(0);
    UIWidget* button = Find(mPanels.mGarageTuningMainMenu, std::string("TuningPage/") + GetParam().Button);
    for (int i = 0; i < GetParam().Presses; ++i)
        Tap(button);
    EXPECT_NEAR(GetParam().Stored(Shown()), GetParam().Expected, 1e-4f);
    EXPECT_EQ(Data().Cash(), 0);
    EXPECT_EQ(Menu().mNotEnoughCash, 0);
    if (GetParam().Label[0] != '\0')
    {
        // The row is the part before the slash: RideHeight/Minus gives RideHeight, whose label is
        // at TuningPage/RideHeight/Value.
        const std::string row =
            std::string(GetParam().Button).substr(0, std::string(GetParam().Button).find('/'));
        EXPECT_EQ(Find(mPanels.mGarageTuningMainMenu, "TuningPage/" + row + "/Value")
                      ->GetGameObject()
                      ->GetComponent<UILabel>()
                      ->Text(),
                  GetParam().Label);
    }
}

// This and the next three functions give the table one kind of reader, from a record to a float;
// the casts bring gear and ride height to that type.
float Gear(const PlayerData::VehicleInfo& aCar)
{
    return static_cast<float>(aCar.GearRatios());
}
float Ride(const PlayerData::VehicleInfo& aCar)
{
    return static_cast<float>(aCar.RideHeight());
}
float Front(const PlayerData::VehicleInfo& aCar)
{
    return aCar.FrontCamber();
}
float Rear(const PlayerData::VehicleInfo& aCar)
{
    return aCar.RearCamber();
}

// Each case starts with a fresh player, so presses count from the default. Five presses down give
// a ride height of -25 and eight give -35, where steps of 5 from 0 would reach -40, so -35 is the
// bound. Upward, five presses stop at 20 instead of 25. The gear ratio ends at 0 and 10, and both
// cambers end at 10.
INSTANTIATE_TEST_SUITE_P(Limits, TuningTest,
                         ::testing::Values(TuningCase{"GearRatio/Plus", 6, Gear, 10.0f, ""},
                                           TuningCase{"GearRatio/Minus", 6, Gear, 0.0f, ""},
                                           TuningCase{"RideHeight/Minus", 5, Ride, -25.0f, "-25 MM"},
                                           TuningCase{"RideHeight/Minus", 8, Ride, -35.0f, "-35 MM"},
                                           TuningCase{"RideHeight/Plus", 5, Ride, 20.0f, "20 MM"},
                                           TuningCase{"FrontCamber/Minus", 2, Front, 0.0f, "0.0 °"},
                                           TuningCase{"FrontCamber/Plus", 21, Front, 10.0f, "10.0 °"},
                                           TuningCase{"RearCamber/Plus", 16, Rear, 10.0f, "10.0 °"}),
                         [](const ::testing::TestParamInfo<TuningCase>& aInfo)
                         {
                             // GoogleTest names take letters, digits and underscores, so the slash
                             // is removed. The number of presses keeps RideHeightMinus5 and
                             // RideHeightMinus8 apart.
                             std::string name = aInfo.param.Button;
                             name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
                             return name + std::to_string(aInfo.param.Presses);
                         });

// Opens the body paint page, where a touch on the picker starts a preview that Accept pays for and
// Reject drops.
class PaintTest : public GarageTest
{
protected:
    void OpenBodyPaint()
    {
        EnterGarage();
        OpenTab(2);
    }
    ZQVColorPicker& Picker() { return *Garage().BodyColorPicker.Get(); }
    UIWidget* PaintButton(const char* aName)
    {
        return Find(mPanels.mGarageTuningMainMenu, std::string("PaintPage/Body/Buttons/") + aName);
    }
    // A touch on the picture at a point of it, in the picker's units.
    void TouchPicker(const Vector2& aPoint) { Tap(Picker().GetComponent<UIWidget>(), aPoint); }
};

TEST_F(PaintTest, AcceptPaysOnceAndStoresTheThumb)
{
    OpenBodyPaint();
    const int cost = CarSetup().PaintUpgradeCost_();
    // Exactly the price of one paint, so an attempt to pay twice would show as a warning.
    Data().SetCash(cost);
    TouchPicker(Vector2(150.0f, 60.0f));
    Seconds(0.2);
    ASSERT_TRUE(Garage().BodyPreviewPending());
    // Taken before Accept, to be compared with the race colour once the garage is left.
    const Color preview = Picker().Value();
    Tap(PaintButton("Accept"));
    Tap(PaintButton("Accept"));
    EXPECT_EQ(Data().Cash(), 0);
    EXPECT_EQ(Menu().mNotEnoughCash, 0);
    // The point went from picker units to screen pixels and back, so a difference of one unit is
    // allowed.
    EXPECT_NEAR(Shown().BodyColorThumbPos().x, 150.0f, 1.0f);
    EXPECT_NEAR(Shown().BodyColorThumbPos().y, 60.0f, 1.0f);
    LeaveGarage();
    EXPECT_TRUE(Shown().BodyColor == preview) << "paid paint stays for the race";
}

struct RejectCase
{
    const char* Name;
    // Also decides which button is pressed: with cash it is Reject, and with none it is Accept,
    // which is refused with one warning.
    int Cash;
    // How the preview ends: the reject button, or leaving the garage.
    bool ByLeaving;
};

class PaintRejectTest : public PaintTest, public ::testing::WithParamInterface<RejectCase>
{
};

// Whatever ends an unpaid preview, the stored paint is back on the car and in the race colour.
TEST_P(PaintRejectTest, AnUnpaidPreviewNeverStays)
{
    OpenBodyPaint();
    // Thumb position and colour are both noted before the touch, because both have to come back.
    const Vector2 stored = Shown().BodyColorThumbPos();
    const Color storedColor = Picker().Value();
    Data().SetCash(GetParam().Cash);
    TouchPicker(Vector2(-150.0f, -40.0f));
    Seconds(0.2);
    // The touch must really have changed the colour, or the checks below would pass with nothing
    // to restore.
    ASSERT_FALSE(Picker().Value() == storedColor);
    if (GetParam().Cash > 0)
        Tap(PaintButton("Reject"));
    else
        Tap(PaintButton("Accept"));
    if (GetParam().ByLeaving)
        LeaveGarage();
    EXPECT_EQ(Data().Cash(), GetParam().Cash);
    EXPECT_EQ(Menu().mNotEnoughCash, GetParam().Cash > 0 ? 0 : 1);
    EXPECT_NEAR(Shown().BodyColorThumbPos().x, stored.x, 1e-3f);
    EXPECT_NEAR(Shown().BodyColorThumbPos().y, stored.y, 1e-3f);
    EXPECT_TRUE(Shown().BodyColor == storedColor);
    EXPECT_TRUE(Picker().Value() == storedColor);
}

INSTANTIATE_TEST_SUITE_P(Ways, PaintRejectTest,
                         ::testing::Values(RejectCase{"Reject", 1000, false},
                                           RejectCase{"TooPoorThenLeave", 0, true}),
                         [](const ::testing::TestParamInfo<RejectCase>& aInfo) { return aInfo.param.Name; });

TEST_F(PaintTest, TheThumbStaysInsideThePicture)
{
    OpenBodyPaint();
    const UIWidget* area = Picker().GetComponent<UIWidget>();
    const UIRoot* root = UIRoot::Find(*area->GetTransform());
    // A finger that lands on the picture and slides off the screen's corner.
    const Vector2 start = root->WorldToScreen(area->GetTransform()->Position());
    UISystem::Instance().QueueTouch({0, start, EUITouchPhase::eBegan, false});
    Step();
    // The finger first moves a little way, then to the bottom right corner of the 1280 by 720
    // screen. Pixel y grows upward, so that corner is (1279, 0).
    for (const Vector2& pixel : {Vector2(start.x + 40.0f, start.y - 40.0f), Vector2(1279.0f, 0.0f)})
    {
        UISystem::Instance().QueueTouch({0, pixel, EUITouchPhase::eMoved, false});
        Step();
    }
    UISystem::Instance().QueueTouch({0, Vector2(1279.0f, 0.0f), EUITouchPhase::eEnded, false});
    Step();
    // Thumb positions count from the middle of the picture, so its bottom right corner is half the
    // width to the right and half the height down.
    EXPECT_FLOAT_EQ(Picker().ThumbPosition().x, area->Width() * 0.5f);
    EXPECT_FLOAT_EQ(Picker().ThumbPosition().y, -area->Height() * 0.5f);
    // A stored position outside the picture is shown on its edge.
    CarSetup().SetRimColorThumbPosition_(Vector2(4000.0f, 900.0f));
    // Makes the pickers take their thumbs from the stored positions again; 4000 and 900 come out
    // as half the width and half the height of the rim picture.
    Garage().RefreshVehicleTunningUIData();
    const UIWidget* rim = Garage().RimColorPicker.Get()->GetComponent<UIWidget>();
    EXPECT_FLOAT_EQ(Garage().RimColorPicker.Get()->ThumbPosition().x, rim->Width() * 0.5f);
    EXPECT_FLOAT_EQ(Garage().RimColorPicker.Get()->ThumbPosition().y, rim->Height() * 0.5f);
}

// The plate is stored as typed and read back after the store is opened again.
TEST_F(GarageTest, APlateInCyrillicAndTurkishSurvivesARestart)
{
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velocitra-plate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "preferences.db";
    {
        auto store = std::make_shared<SqlitePreferenceStore>(file);
        // The fresh player's values are copied over, so the garage finds the same cars and cash in
        // the new store.
        for (const auto& [key, value] : mStore->Values)
            store->SetString(key, value);
        PreferenceStore::SetInstance(store);
        // The cache may still hold values read from the memory store; without this they could be
        // read in place of the file's.
        PlayerPrefsCryp::ClearCache();
        EnterGarage();
        OpenTab(1);
        // The six letters beyond ASCII take two bytes each in UTF-8, so these ten characters are
        // 16 bytes, and a length counted in characters would cut the end off.
        const std::string plate = "ŞİĞÜ ЖЯ 34";
        Garage().PlateInput.Get()->SetValue(plate);
        Tap(Find(mPanels.mGarageTuningMainMenu, "TuningPage/Plate/Ok"));
        EXPECT_EQ(CarSetup().Plate(), plate);
        // Lets go of the installed store, and the end of the block lets go of the local pointer,
        // so the file is opened afresh below and not read through the same object.
        PreferenceStore::SetInstance(nullptr);
    }
    PreferenceStore::SetInstance(std::make_shared<SqlitePreferenceStore>(file));
    // Emptied again, or the plate could come from memory and prove nothing about the file.
    PlayerPrefsCryp::ClearCache();
    EXPECT_EQ(PlayerData::VehicleInfo::GetVehicleInfoByName("smart_fortwo")->Plate(), "ŞİĞÜ ЖЯ 34");
    // The store is released before the folder with its file is deleted.
    PreferenceStore::SetInstance(nullptr);
    std::filesystem::remove_all(folder);
}

// The plate typed in the garage is what the labels on the car and on its reflection read.
TEST_F(GarageTest, ThePlateShowsOnTheCarAndItsReflection)
{
    EnterGarage();
    OpenTab(1);
    Garage().PlateInput.Get()->SetValue("VELO 42");
    Tap(Find(mPanels.mGarageTuningMainMenu, "TuningPage/Plate/Ok"));
    int plates = 0;
    for (WorldText* label : Object::FindObjectsOfType<WorldText>())
    {
        const std::string& name = label->GetGameObject()->Name();
        // Other texts in the scene are passed over; only the two plate names count.
        if (name != "BackPlate" && name != "FrontPlate")
            continue;
        ++plates;
        EXPECT_EQ(label->Text(), "VELO 42") << name;
    }
    // Without this count, a scene with no plates at all would pass the loop unnoticed.
    EXPECT_EQ(plates, 4) << "front and back, on the car and on its reflection";
}

TEST_F(GarageTest, ATypedPlateNotSubmittedGoesWhenTheGarageIsLeft)
{
    EnterGarage();
    OpenTab(1);
    Garage().PlateInput.Get()->SetValue("UNSAVED");
    LeaveGarage();
    // The record, the input and the car model each hold a plate, and all three have to show the
    // starting one.
    EXPECT_EQ(Shown().Plate(), "KESTRANO");
    EXPECT_EQ(Garage().PlateInput.Get()->Value(), "KESTRANO");
    EXPECT_EQ(CarSetup().Plate(), "KESTRANO");
}

// A run measures the car it was started for; a car changed before it fires drops it.
TEST_F(GarageTest, PerformanceRunsFollowTheShownCar)
{
    EnterGarage();
    // Long enough for the run started on entering to fire, so the first car's rating can be noted.
    Seconds(1.0);
    ASSERT_TRUE(Config::Game::PlayerVehiclePerformancedata);
    const int smart = Config::Game::PlayerVehiclePerformancedata->PerformanceRating;
    // Emptied, so a record found later must come from a run made after this point.
    Config::Game::PlayerVehiclePerformancedata.reset();
    Carousel().OnNextCarClicked();
    // Only two frames pass, so the second car's run is still waiting when the third car comes up,
    // and it must not fill the record.
    Step(2);
    Carousel().OnNextCarClicked();
    Seconds(1.0);
    ASSERT_TRUE(Config::Game::PlayerVehiclePerformancedata);
    // Measured again here with the garage's own step and time limit, so the two top speeds come
    // from the same simulation and can be compared as equal.
    const VehiclePerformanceData expected =
        Garage().Vehicle()->PerformanceSimulation(UIGarage::RUN_STEP, UIGarage::RUN_MAX_SECONDS);
    EXPECT_EQ(Shown().Name(), "VWScirocco");
    EXPECT_FLOAT_EQ(Config::Game::PlayerVehiclePerformancedata->TopSpeed, expected.TopSpeed);
    EXPECT_NE(Config::Game::PlayerVehiclePerformancedata->PerformanceRating, smart);
    EXPECT_EQ(Garage().PerformanceRatingValueLabel.Get()->Text(),
              std::to_string(Config::Game::PlayerVehiclePerformancedata->PerformanceRating));
}

} // namespace
} // namespace vel::test
