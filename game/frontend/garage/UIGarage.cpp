/*
 * Runs the garage panel for one car at a time: its data sheet, upgrade shop, tuning steps, paint
 * previews, plate and purchase. SetVehicle binds the control interface, the saved record and the
 * reflection copy, and until that has happened the handlers for upgrades, tuning and purchase
 * return early. A click changes the live setup, reads the value back into the record, copies it to
 * the reflection where that applies, then refreshes the labels. The refresh also schedules a
 * delayed performance simulation, whose result goes to the labels and to the shared game config.
 * Paint works as a free preview guarded by a pending flag for the body and one for the rims, and
 * accepting a preview is what costs money.
 */
#include "game/frontend/garage/UIGarage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TextUtils.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/content/GaragePictures.h"
#include "game/data/Config.h"
#include "game/data/GameStats.h"
#include "game/data/VehicleInfo.h"
#include "game/frontend/menu/IMenuManager.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/shell/animation/ScaleAnimatedEnable.h"
#include "game/shell/controls/UISliderMinMax.h"
#include "game/shell/controls/ZQVColorPicker.h"
#include "game/vehicle/look/CarPaint.h"
#include "game/vehicle/look/IVehicleSetupInterface.h"
#include "game/vehicle/look/ReflectionVehicleSetup.h"

#include <cmath>
#include <functional>
#include <limits>

namespace vel
{

namespace
{
// Stands in for a rim factory paint, since the paint lookup in FactoryColor takes just the car's
// name and is used for the body alone.
constexpr Color RIM_FACTORY_COLOR{0.7f, 0.7f, 0.72f, 1.0f};

// The label reference may be unset or its widget gone, in which case the text is dropped, so
// callers need no check of their own.
void SetText(const Ref<UILabel>& aLabel, const std::string& aText)
{
    if (UILabel* label = aLabel.Get())
        label->SetText(aText);
}

// Switches the whole game object that holds the widget, so other components on that object go with
// it. An empty reference is ignored.
template <class T> void SetActive(const Ref<T>& aWidget, bool aActive)
{
    if (T* widget = aWidget.Get())
        widget->GetGameObject()->SetActive(aActive);
}

std::string Whole(float aValue)
{
    return TextUtils::FormatFloat(aValue, "0");
}

// The catalogue's torque text names the torque before its rpm ("272 NM @ 4000 RPM"); the sheet
// shows the torque on its own line already, so only the rpm goes beside it.
std::string RpmOnly(const std::string& aText)
{
    // For "272 NM @ 4000 RPM" the last '@' is at index 7, so the copy starts at 8, skips the space
    // and returns "4000 RPM". Text without an '@' is kept whole, apart from leading spaces.
    std::size_t from = aText.rfind('@');
    from = from == std::string::npos ? 0 : from + 1;
    while (from < aText.size() && aText[from] == ' ')
        ++from;
    // If the '@' is the last character, from equals the size, which substr accepts and answers
    // with an empty string.
    return aText.substr(from);
}

// One coordinate at or below half the marker is enough to count as unset. Comparing with half of
// it means the stored number need not match the marker exactly.
bool NeverSet(const Vector2& aPosition)
{
    return aPosition.x <= PlayerData::VehicleInfo::THUMB_NOT_SET * 0.5f ||
           aPosition.y <= PlayerData::VehicleInfo::THUMB_NOT_SET * 0.5f;
}

// The car's factory colour.
Color FactoryColor(const PlayerData::VehicleInfo* aRecord, bool aBody)
{
    if (!aBody)
        return RIM_FACTORY_COLOR;
    // Without a record there is no name to look up, so the body falls back to white.
    return aRecord != nullptr ? CarPaint::FactoryPaint(aRecord->Name()) : Color::White();
}
} // namespace

// One upgrade row (engine, brakes or handling) as the sheet and the buy button see it.
struct UIGarage::UpgradeRow
{
    UILabel* Level = nullptr;
    UILabel* Price = nullptr;
    UIButton* Button = nullptr;
    UISprite* Done = nullptr;
    // Steps bought so far, out of Count. The next one costs StepCost x (Steps + 1), so the price
    // climbs with each purchase.
    int Steps = 0;
    int Count = 0;
    int StepCost = 0;
    std::string GainText;
    // Blocks buying. It is true when the steps are used up or when the car's total value has
    // already reached the full upgrade.
    bool AtMax = true;
    // Adds one step's gain to the car and its record.
    std::function<void()> Apply;
};

UIGarage::UIGarage() = default;
// Defined here, where ScaleAnimatedEnable is a complete type, because the unique_ptr members need
// that to destroy their objects.
UIGarage::~UIGarage() = default;

void UIGarage::Awake()
{
    // The button groups made below are optional: a missing rectangle leaves its pointer null, and
    // ShowColorButtons then does nothing for that group.
    SubscribePickers();
    if (UIRect* rim = RimColorChangeButtons.Get())
        mRimColorChangeButtonsAE = std::make_unique<ScaleAnimatedEnable>(rim, Vector3(1.0f, 0.0f, 1.0f));
    if (UIRect* body = BodyColorChangeButtons.Get())
        mBodyColorChangeButtonsAE = std::make_unique<ScaleAnimatedEnable>(body, Vector3(1.0f, 0.0f, 1.0f));
}

void UIGarage::SubscribePickers()
{
    // The callbacks hold a checked reference instead of this, so a colour event that arrives after
    // the panel has gone is ignored.
    Ref<UIGarage> self(this);
    if (ZQVColorPicker* rim = RimColorPicker.Get())
        mRimPickerHandler = rim->OnColorChangeEvent.Add(
            [self](bool aChanged, Color aColor)
            {
                if (UIGarage* live = self.Get())
                    live->OnRimColorChanged(aChanged, aColor);
            });
    if (ZQVColorPicker* body = BodyColorPicker.Get())
        mBodyPickerHandler = body->OnColorChangeEvent.Add(
            [self](bool aChanged, Color aColor)
            {
                if (UIGarage* live = self.Get())
                    live->OnBodyColorChanged(aChanged, aColor);
            });
}

void UIGarage::Start()
{
    // Zero duration and zero delay put both groups away at once, so accept and reject are not on
    // display before a colour has been touched.
    if (mBodyColorChangeButtonsAE)
        mBodyColorChangeButtonsAE->Hide(0.0f, 0.0f, true);
    if (mRimColorChangeButtonsAE)
        mRimColorChangeButtonsAE->Hide(0.0f, 0.0f, true);
    // Without a sound controller mSound stays empty and the Play methods below are silent.
    if (SoundController.Get())
        mSound = MenuSoundRef(SoundController.Get());
}

void UIGarage::OnDestroy()
{
    // The handler ids come from SubscribePickers. A picker that is already gone needs no removal,
    // hence the check.
    if (ZQVColorPicker* rim = RimColorPicker.Get())
        rim->OnColorChangeEvent.Remove(mRimPickerHandler);
    if (ZQVColorPicker* body = BodyColorPicker.Get())
        body->OnColorChangeEvent.Remove(mBodyPickerHandler);
    // Drops the delayed runs, which would otherwise be left waiting for a panel that is being
    // destroyed.
    mPerformanceRuns.Cancel();
}

IMenuManager* UIGarage::MenuManagerInterface()
{
    // The flag records that the search was made, not that it succeeded. A panel without a menu
    // manager therefore searches once and returns null from then on.
    if (!mMenuManagerLooked)
    {
        mMenuManagerInterface.Set(GetComponent<IMenuManager>());
        mMenuManagerLooked = true;
    }
    return mMenuManagerInterface.Get();
}

IVehicleControlInterface* UIGarage::Vehicle() const
{
    return mVehicle.Get();
}

IVehicleSetupInterface* UIGarage::Setup() const
{
    // The setup was obtained from the vehicle, so it is handed out only while the vehicle itself
    // is still there. Other methods should come through here and not read mVehicleSetup directly.
    return mVehicle.Get() ? mVehicleSetup.Get() : nullptr;
}

ReflectionVehicleSetup* UIGarage::Reflection() const
{
    return mReflectionVehicleSetup.Get();
}

void UIGarage::SetVehicle(IVehicleControlInterface* aVehicle, PlayerData::VehicleInfo* aVehicleInfo,
                          ReflectionVehicleSetup* aReflectionVehicleSetup, bool fistVehicleOnSceneLoad)
{
    // Runs started for the car leaving the turntable would measure, and rate, the wrong car.
    mPerformanceRuns.Cancel();
    // A preview left open on the previous car must not be charged to the new one.
    mBodyPreviewPending = false;
    mRimPreviewPending = false;
    // The references are replaced before the check below, so a call with a null car really unbinds
    // the old one and later clicks find no setup.
    mVehicleInfo = aVehicleInfo;
    mVehicle.Set(aVehicle);
    mVehicleSetup.Set(aVehicle ? aVehicle->VehicleSetup() : nullptr);
    mReflectionVehicleSetup = aReflectionVehicleSetup;
    IVehicleSetupInterface* setup = Setup();
    if (setup == nullptr || mVehicleInfo == nullptr)
    {
        Log::Warning("UIGarage: no car or no car record to show");
        return;
    }
    // The setup has to take its values from the record first, because the slider limits and the
    // labels that follow are read from it.
    setup->Load(mVehicleInfo, false);
    SetText(VehicleNameLabel, GaragePictures::DisplayName(mVehicleInfo->Name()));
    if (UIInput* plate = PlateInput.Get())
        plate->SetValue(mVehicleInfo->Plate());
    if (ReflectionVehicleSetup* reflection = Reflection())
        reflection->Load(mVehicleInfo);
    if (UISliderMinMax* engine = EngineLevelSlider.Get())
    {
        engine->SetRange(ENGINE_RANGE);
        // The slider runs from the standard value to the fully upgraded one: with 300 HP as
        // standard and 3 steps of 20 HP, the minimum is 300 and the maximum 360. Brakes and
        // handling follow the same pattern.
        engine->SetMaxValue(setup->StandartPower() +
                            static_cast<float>(setup->EngineUpgradeCount_() * setup->EngineUpgradeGain_()));
        engine->SetMinValue(setup->StandartPower());
    }
    if (UISliderMinMax* brake = BrakeLevelSlider.Get())
    {
        brake->SetRange(BRAKE_RANGE);
        brake->SetMaxValue(setup->StandartBrake() +
                           static_cast<float>(setup->BrakeUpgradeCount_() * setup->BrakeUpgradeGain_()));
        brake->SetMinValue(setup->StandartBrake());
    }
    if (UISliderMinMax* handling = HandlingLevelSlider.Get())
    {
        handling->SetRange(HANDLING_RANGE);
        handling->SetMaxValue(setup->HandlingUpgradeGain_() *
                                  static_cast<float>(setup->HandlingUpgradeCount_()) +
                              setup->StandartHandling());
        handling->SetMinValue(setup->StandartHandling());
    }
    // This covers the data sheet alone. The upgrade rows, tuning labels and picker thumbs are
    // filled by RefreshVehicleTunningUIData, which RefreshUIData calls as well.
    RefreshVehiclePropertiesUIData(fistVehicleOnSceneLoad);
}

void UIGarage::RefreshUIData(bool fistVehicleOnSceneLoad)
{
    RefreshVehicleTunningUIData();
    RefreshVehiclePropertiesUIData(fistVehicleOnSceneLoad);
}

// More than a redraw: it also schedules a new performance run and hides both pairs of paint
// buttons, so calling it has effects beyond the labels.
void UIGarage::RefreshVehiclePropertiesUIData(bool fistVehicleOnSceneLoad)
{
    IVehicleSetupInterface* setup = Setup();
    if (setup == nullptr || mVehicleInfo == nullptr)
        return;
    SetText(PlateLabel, mVehicleInfo->Plate());
    // The sliders show the value with upgrades, while the power and torque labels further down
    // show the standard figures.
    if (UISliderMinMax* engine = EngineLevelSlider.Get())
        engine->SetValue(setup->Power());
    if (UISliderMinMax* brake = BrakeLevelSlider.Get())
        brake->SetValue(setup->BrakeWithUpgrade());
    if (UISliderMinMax* handling = HandlingLevelSlider.Get())
        handling->SetValue(setup->HandlingWithUpgrade());
    SetText(PowerLabel, Whole(setup->StandartPower()) + " HP");
    SetText(PowerRPM, "@  " + RpmOnly(setup->PowerRPM()));
    SetText(TorqueLabel, Whole(setup->StandartTorque()) + " NM");
    SetText(TorqueRPM, "@  " + RpmOnly(setup->TorqueRPM()));
    SetText(EngineSizeLabel, setup->EngineSize());
    SetText(DriveTerrainLabel, setup->DriveTerrain());
    SetText(MassLabel, Whole(setup->VehicleMass()) + " KG");
    RefreshLocalizedUIData();
    // The simulation is put off instead of run here. The first car after a scene load gets its own
    // delay.
    SchedulePerformanceRun(fistVehicleOnSceneLoad ? FIRST_RUN_DELAY : RUN_DELAY);
    ShowColorButtons(true, false, PAINT_BUTTONS_TIME, 0.0f);
    ShowColorButtons(false, false, PAINT_BUTTONS_TIME, 0.0f);
}

void UIGarage::RefreshLocalizedUIData()
{
    // Each entry pairs a label with a function that builds its text, so calling the function again
    // picks up the current language. This comes before the setup check so that these labels are
    // refreshed even with no car bound.
    for (const auto& [label, message] : MessageLabels)
        if (UILabel* live = label.Get())
            live->SetText(message());
    IVehicleSetupInterface* setup = Setup();
    if (setup == nullptr)
        return;
    SetText(EngineCylinderLabel, LocalizedStringBuilder::EngineCylinder(setup->EngineCylinderCount(),
                                                                        setup->EngineCylinderType()));
    SetText(EngineTypelabel, LocalizedStringBuilder::EngineType(setup->IsTurbo()));
    SetText(TransmissionLabel, LocalizedStringBuilder::GearCount(setup->TransmissionSpeedCount()));
}

void UIGarage::OnGarageEnter()
{
    // The unit system is read on entering the garage, so the captions follow a change of units at
    // the next call. RunPerformance makes the same choice for the numbers beside them.
    const bool miles = PlayerData::Instance().UnitSystem() == EUnitSystem::eImperial;
    SetText(AccLabel, LocalizedStringBuilder::Acceleration() + (miles ? ". (30 - 95) :" : ". (50 - 150) :"));
    SetText(BrakingLabel, LocalizedStringBuilder::Braking() + (miles ? " (95 - 30) :" : " (150 - 50) :"));
    SetText(TopSpeedLabelPF, miles ? "MPH" : "KMH");
}

// Reads the current state of the engine upgrade into a row. With no setup the row keeps its
// unbuyable defaults, apart from the widget pointers.
UIGarage::UpgradeRow UIGarage::EngineRow() const
{
    UpgradeRow row;
    row.Level = EngineUpgradeLevel.Get();
    row.Price = EngineUpgradePrice.Get();
    row.Button = EngineUpgradeButton.Get();
    row.Done = EngineUpgratedSprite.Get();
    IVehicleSetupInterface* setup = Setup();
    if (setup == nullptr)
        return row;
    const int gain = setup->EngineUpgradeGain_();
    row.Count = setup->EngineUpgradeCount_();
    // The setup stores the summed gain, not a step count: 40 HP gained at 20 HP a step means 2
    // steps. A gain of zero would divide by zero, so it counts as fully upgraded.
    row.Steps = gain > 0 ? setup->EngineUpgrade() / gain : row.Count;
    row.StepCost = setup->EngineUpgradeCost_();
    row.GainText = "+" + TextUtils::FormatInt(gain, "0") + " HP";
    row.AtMax = row.Steps >= row.Count ||
                setup->Power() >= setup->StandartPower() + static_cast<float>(row.Count * gain);
    PlayerData::VehicleInfo* record = mVehicleInfo;
    // The lambda keeps raw pointers and does not check them. BuyUpgrade tests both the setup and
    // the record before calling it.
    row.Apply = [setup, record, gain]
    {
        setup->SetEngineUpgrade(setup->EngineUpgrade() + gain);
        // The record takes the value read back from the setup, so the saved upgrade is the one the
        // car really has.
        record->SetEngineUpgrade(setup->EngineUpgrade());
    };
    return row;
}

// The same scheme as EngineRow, with braking force in KN in place of power.
UIGarage::UpgradeRow UIGarage::BrakeRow() const
{
    UpgradeRow row;
    row.Level = BrakeUpgradeLevel.Get();
    row.Price = BrakeUpgradePrice.Get();
    row.Button = BrakeUpgradeButton.Get();
    row.Done = BrakeUpgratedSprite.Get();
    IVehicleSetupInterface* setup = Setup();
    if (setup == nullptr)
        return row;
    const int gain = setup->BrakeUpgradeGain_();
    row.Count = setup->BrakeUpgradeCount_();
    // Whole steps are recovered from the summed gain, and a gain of zero again counts as finished
    // to avoid the division.
    row.Steps = gain > 0 ? setup->BrakeUpgrade() / gain : row.Count;
    row.StepCost = setup->BrakeUpgradeCost_();
    row.GainText = "+" + TextUtils::FormatInt(gain, "0") + " KN";
    row.AtMax = row.Steps >= row.Count ||
                setup->BrakeWithUpgrade() >= setup->StandartBrake() + static_cast<float>(row.Count * gain);
    PlayerData::VehicleInfo* record = mVehicleInfo;
    row.Apply = [setup, record, gain]
    {
        setup->SetBrakeUpgrade(setup->BrakeUpgrade() + gain);
        record->SetBrakeUpgrade(setup->BrakeUpgrade());
    };
    return row;
}

UIGarage::UpgradeRow UIGarage::HandlingRow() const
{
    UpgradeRow row;
    row.Level = HandlingUpgradeLevel.Get();
    row.Price = HandlingUpgradePrice.Get();
    row.Button = HandlingUpgradeButton.Get();
    row.Done = HandlingUpgratedSprite.Get();
    IVehicleSetupInterface* setup = Setup();
    if (setup == nullptr)
        return row;
    const float gain = setup->HandlingUpgradeGain_();
    row.Count = setup->HandlingUpgradeCount_();
    // The gain is a float, so the quotient is rounded and not cut off. Three steps of 0.05 may add
    // up to slightly under 0.15, and truncating would then report 2 steps and offer the third
    // again.
    row.Steps = gain > 0.0f ? TextUtils::RoundHalfEvenToInt(setup->HandlingUpgrade() / gain) : row.Count;
    row.StepCost = setup->HandlingUpgradeCost_();
    row.GainText = "+" + TextUtils::FormatFloat(gain, "0.00") + " G";
    // The step count guards too: summed float gains can fall a hair short of count x gain.
    row.AtMax =
        row.Steps >= row.Count ||
        setup->HandlingWithUpgrade() >= gain * static_cast<float>(row.Count) + setup->StandartHandling();
    PlayerData::VehicleInfo* record = mVehicleInfo;
    row.Apply = [setup, record, gain]
    {
        setup->SetHandlingUpgrade(setup->HandlingUpgrade() + gain);
        record->SetHandlingUpgrade(setup->HandlingUpgrade());
    };
    return row;
}

// Shows a row in one of two states: still open, with gain, price and an enabled button, or
// finished, with the done sprite in their place. The widgets may be null one by one.
void UIGarage::RefreshUpgradeRow(const UpgradeRow& aRow)
{
    const bool open = aRow.Steps < aRow.Count;
    if (aRow.Price)
        aRow.Price->GetGameObject()->SetActive(open);
    if (aRow.Level)
        aRow.Level->GetGameObject()->SetActive(open);
    if (aRow.Button)
        aRow.Button->SetIsEnabled(open);
    if (aRow.Done)
        aRow.Done->GetGameObject()->SetActive(!open);
    // A finished row has no next step, so its hidden labels keep their old text.
    if (!open)
        return;
    if (aRow.Level)
        aRow.Level->SetText(aRow.GainText);
    // Must show the amount BuyUpgrade charges: with a step cost of 500 and 2 steps bought, the
    // third costs 500 x 3 = 1500. Change the two formulas together.
    if (aRow.Price)
        aRow.Price->SetText(
            TextUtils::FormatInt(static_cast<std::int64_t>(aRow.StepCost) * (aRow.Steps + 1), "0"));
}

void UIGarage::RefreshVehicleTunningUIData()
{
    IVehicleSetupInterface* setup = Setup();
    if (setup == nullptr || mVehicleInfo == nullptr)
        return;
    const int price = mVehicleInfo->Price();
    // A negative price marks a car that cannot be bought here, as OnPurchaseVehicleButtonClicked
    // refuses it too. The label is emptied and its currency unit hidden.
    SetText(VehiclePriceLabel, price >= 0 ? std::to_string(price) : std::string());
    SetActive(VehiclePriceLabelUnit, price >= 0);
    SetText(RideHeightTuneLabel, TextUtils::FormatInt(setup->RideHeightAdjusment(), "0") + " MM");
    SetText(FrontCamberTuneLabel, TextUtils::FormatFloat(setup->FrontCamberAdjustment(), "F1") + " °");
    SetText(RearCamberTuneLabel, TextUtils::FormatFloat(setup->RearCamberAdjustment(), "F1") + " °");
    RefreshUpgradeRow(EngineRow());
    RefreshUpgradeRow(BrakeRow());
    RefreshUpgradeRow(HandlingRow());
    // The final drive steps run from 0 to 10 and the bar takes a fraction, so step 7 fills it to
    // 0.7.
    if (UIProgressBar* gear = GearRatioTuneSlider.Get())
        gear->SetValue(static_cast<float>(setup->FinalDriveAdjustment()) * 0.1f);
    const std::string paint = TextUtils::FormatInt(setup->PaintUpgradeCost_(), "0");
    SetText(BodyPaintPrice, paint);
    SetText(RimPaintPrice, paint);
    // The thumbs are moved before the pending flags are cleared below. In the other order, a
    // picker event reporting a change would leave a preview marked as waiting for payment.
    if (ZQVColorPicker* body = BodyColorPicker.Get())
        body->SetThumbPosition(PickerPositionFor(true, setup->BodyColorThumbPosition_()));
    if (ZQVColorPicker* rim = RimColorPicker.Get())
        rim->SetThumbPosition(PickerPositionFor(false, setup->RimColorThumbPosition_()));
    // Moving the thumbs is no touch: nothing is waiting to be paid.
    mBodyPreviewPending = false;
    mRimPreviewPending = false;
}

// Gives the thumb position in the picker's own coordinates, with the origin at its centre. A
// stored position is used when there is a valid one, otherwise the spectrum picture is searched
// for the factory colour.
Vector2 UIGarage::PickerPositionFor(bool aBody, const Vector2& aStored) const
{
    const ZQVColorPicker* picker = (aBody ? BodyColorPicker : RimColorPicker).Get();
    const UIWidget* area = picker ? picker->GetComponent<UIWidget>() : nullptr;
    // Without a widget there is no size to clamp to or scale by, so the stored value goes back
    // unchanged.
    if (area == nullptr)
        return aStored;
    const float halfWidth = static_cast<float>(area->Width()) * 0.5f;
    const float halfHeight = static_cast<float>(area->Height()) * 0.5f;
    // A non-finite coordinate is treated like an unset one, since clamping would not turn a NaN
    // into a usable position. Positions outside the picker are pulled to its edge.
    if (!NeverSet(aStored) && std::isfinite(aStored.x) && std::isfinite(aStored.y))
        return {std::clamp(aStored.x, -halfWidth, halfWidth), std::clamp(aStored.y, -halfHeight, halfHeight)};
    // Never painted: the thumb goes where the picture is nearest the car's own colour.
    const UITexture* spectrum = picker->colorSpectrum.Get();
    const std::shared_ptr<UIImage> image = spectrum ? spectrum->Image() : nullptr;
    // With no readable pixels there is nothing to search, and the thumb goes to the centre.
    if (!image || image->mRgba.empty() || image->mWidth <= 0 || image->mHeight <= 0)
        return {0.0f, 0.0f};
    const Color want = FactoryColor(mVehicleInfo, aBody);
    float best = std::numeric_limits<float>::max();
    int bestX = 0;
    int bestY = 0;
    // A full scan of the picture, so its cost grows with the pixel count. It is reached just for
    // colours without a usable stored position.
    for (int y = 0; y < image->mHeight; ++y)
        for (int x = 0; x < image->mWidth; ++x)
        {
            // Four bytes per pixel, row after row. The index is widened before the multiplication
            // so that a large picture does not overflow int.
            const std::size_t at = (static_cast<std::size_t>(y) * image->mWidth + x) * 4;
            const float dr = image->mRgba[at] / 255.0f - want.r;
            const float dg = image->mRgba[at + 1] / 255.0f - want.g;
            const float db = image->mRgba[at + 2] / 255.0f - want.b;
            // The squared distance is enough for finding the nearest colour and saves a square
            // root. Alpha is ignored.
            const float distance = dr * dr + dg * dg + db * db;
            // The strict comparison keeps the first of several equally near pixels, so the result
            // is the same each time.
            if (distance < best)
            {
                best = distance;
                bestX = x;
                bestY = y;
            }
        }
    // Rows are stored top first.
    const float u = (static_cast<float>(bestX) + 0.5f) / static_cast<float>(image->mWidth);
    // Half a pixel is added to aim at the pixel's centre, and v is flipped because y grows upwards
    // in the picker. In a picture 100 pixels high, row 0 gives v = 0.995, near the top edge.
    const float v = 1.0f - (static_cast<float>(bestY) + 0.5f) / static_cast<float>(image->mHeight);
    // Maps 0..1 to the picker's size around its centre. Column 25 of 100 gives u = 0.255, which on
    // a picker 200 wide is x = -49.
    return {(u - 0.5f) * 2.0f * halfWidth, (v - 0.5f) * 2.0f * halfHeight};
}

// Takes the money without checking that there is enough. Both callers compare the cash first and
// hold a PreferenceTransaction around the call, so the payment is saved together with what it
// bought.
bool UIGarage::Spend(int aCost)
{
    PlayerData& data = PlayerData::Instance();
    data.SetCash(data.Cash() - aCost);
    data.GameStat().SetMoneySpend(data.GameStat().MoneySpend() + aCost);
    // The menu's cash display is told separately, as it does not follow from changing the player
    // data here.
    if (IMenuManager* menu = MenuManagerInterface())
        menu->SetCash(data.Cash(), false, false, 1.0f);
    PlayCashRegisterSound();
    return true;
}

void UIGarage::BuyUpgrade(const UpgradeRow& aRow)
{
    // The row was built at the moment of the click, so AtMax reflects the current state and a
    // repeated click on a finished upgrade is refused here.
    if (Setup() == nullptr || mVehicleInfo == nullptr || aRow.AtMax || !aRow.Apply)
        return;
    // The same climbing price as the label in RefreshUpgradeRow.
    const int cost = aRow.StepCost * (aRow.Steps + 1);
    if (PlayerData::Instance().Cash() < cost)
    {
        CommonCantPurchaseProcess(cost, true);
        return;
    }
    {
        // Cash, spending and the upgrade reach the disk together.
        PreferenceTransaction transaction;
        Spend(cost);
        aRow.Apply();
    }
    // Both refreshes are needed: the first updates the row's price and state, the second moves the
    // sliders and schedules a new performance run.
    RefreshVehicleTunningUIData();
    RefreshVehiclePropertiesUIData(false);
}

void UIGarage::OnEngineUpgradeButtonClicked()
{
    // The row is rebuilt on each click, so its step count and price cannot be left over from an
    // earlier purchase.
    BuyUpgrade(EngineRow());
}

void UIGarage::OnBrakeUpgradeButtonClicked()
{
    BuyUpgrade(BrakeRow());
}

void UIGarage::OnHandlingUpgradeButtonClicked()
{
    BuyUpgrade(HandlingRow());
}

void UIGarage::OnPurchaseVehicleButtonClicked()
{
    // A car owned already is never paid for again, however quickly the button comes twice.
    if (mVehicleInfo == nullptr || mVehicleInfo->Owned())
        return;
    const int price = mVehicleInfo->Price();
    if (price < 0)
        return;
    if (price >= PlayerData::Instance().Cash())
    {
        CommonCantPurchaseProcess(price, false);
        return;
    }
    PlayerData& data = PlayerData::Instance();
    {
        // The car and its price reach the disk together: never paid for and not owned.
        PreferenceTransaction transaction;
        // Owned first: the record is what guards a second press.
        mVehicleInfo->SetOwned(true);
        data.SetCash(data.Cash() - price);
        data.GameStat().SetMoneySpend(data.GameStat().MoneySpend() + price);
    }
    // The menu is informed after the transaction's scope has closed, when ownership and cash are
    // both set.
    if (IMenuManager* menu = MenuManagerInterface())
    {
        menu->SetCash(data.Cash(), false, false, 1.0f);
        menu->SetLoadedVehicleInfo(mVehicleInfo->Name(), true, nullptr);
    }
    PlayCashRegisterSound();
    // Refreshed for the same car, whose record now counts as owned.
    RefreshVehicleTunningUIData();
    RefreshVehiclePropertiesUIData(false);
    // Comes last, so listeners find the record, the cash and the labels already up to date.
    OnVehiclePurchasedEvent.Invoke(mVehicleInfo->Name());
}

// The single way out for upgrades, paint and cars that cannot be paid for. The cost and the kind
// of purchase are accepted but not used.
void UIGarage::CommonCantPurchaseProcess(int /*aCost*/, bool /*aIsUpgrade*/)
{
    if (IMenuManager* menu = MenuManagerInterface())
        menu->OnNotEnoughCashDialog(false);
}

void UIGarage::AfterSetupChange()
{
    RefreshVehicleTunningUIData();
    RefreshVehiclePropertiesUIData(false);
}

// The common path of the tuning buttons. The callers supply four parts: a test for the limit, the
// step, the saving to the record and the copy to the reflection. At the limit nothing happens, not
// even the sound. Tuning costs no money.
void UIGarage::Tune(
    const std::function<bool(const IVehicleSetupInterface&)>& aAtBound,
    const std::function<void(IVehicleSetupInterface&)>& aStep,
    const std::function<void(const IVehicleSetupInterface&, PlayerData::VehicleInfo&)>& aStore,
    const std::function<void(const IVehicleSetupInterface&, ReflectionVehicleSetup&)>& aMirror)
{
    IVehicleSetupInterface* setup = Setup();
    if (setup == nullptr || mVehicleInfo == nullptr || aAtBound(*setup))
        return;
    PlaySetupSound();
    aStep(*setup);
    // The value read back is stored: a model without the part keeps and stores its own.
    aStore(*setup, *mVehicleInfo);
    // The mirror step may be null, as it is for the gear ratio, which passes no change on to the
    // reflection.
    if (ReflectionVehicleSetup* reflection = Reflection(); reflection != nullptr && aMirror)
        aMirror(*setup, *reflection);
    // The full refresh includes a new performance run, so the ratings follow the tuning.
    AfterSetupChange();
}

void UIGarage::OnDecreaseGearRatioButtonClicked()
{
    // Together with the increase below this keeps the value within 0 to 10: a step down is refused
    // at 0, a step up at 10.
    Tune([](const IVehicleSetupInterface& aSetup) { return aSetup.FinalDriveAdjustment() <= 0; },
         [](IVehicleSetupInterface& aSetup)
         { aSetup.SetFinalDriveAdjustment(aSetup.FinalDriveAdjustment() - 1); },
         [](const IVehicleSetupInterface& aSetup, PlayerData::VehicleInfo& aRecord)
         { aRecord.SetGearRatios(aSetup.FinalDriveAdjustment()); },
         nullptr);
}

void UIGarage::OnIncreaseGearRatioButtonClicked()
{
    Tune([](const IVehicleSetupInterface& aSetup) { return aSetup.FinalDriveAdjustment() > 9; },
         [](IVehicleSetupInterface& aSetup)
         { aSetup.SetFinalDriveAdjustment(aSetup.FinalDriveAdjustment() + 1); },
         [](const IVehicleSetupInterface& aSetup, PlayerData::VehicleInfo& aRecord)
         { aRecord.SetGearRatios(aSetup.FinalDriveAdjustment()); },
         nullptr);
}

void UIGarage::StepRideHeight(int aStep)
{
    // The limits are tested before the step, so they fit the step of 5. From -30 one more step
    // down reaches -35, where the next is refused; from 15 one step up reaches 20 and stops.
    // Another step size would need new limits.
    Tune([aStep](const IVehicleSetupInterface& aSetup)
         { return aStep < 0 ? aSetup.RideHeightAdjusment() < -34 : aSetup.RideHeightAdjusment() >= 20; },
         [aStep](IVehicleSetupInterface& aSetup)
         { aSetup.SetRideHeightAdjusment(aSetup.RideHeightAdjusment() + aStep); },
         [](const IVehicleSetupInterface& aSetup, PlayerData::VehicleInfo& aRecord)
         { aRecord.SetRideHeight(aSetup.RideHeightAdjusment()); },
         [](const IVehicleSetupInterface& aSetup, ReflectionVehicleSetup& aReflection)
         { aReflection.SetRideHeightAdjusment(aSetup.RideHeightAdjusment()); });
}

void UIGarage::StepCamber(bool aFront, float aStep)
{
    // Picks the axle once for the limit, step, save and mirror lambdas. They capture it by value,
    // so each has its own copy.
    auto read = [aFront](const IVehicleSetupInterface& aSetup)
    { return aFront ? aSetup.FrontCamberAdjustment() : aSetup.RearCamberAdjustment(); };
    // The limits sit 0.2 inside the range 0 to 10 to absorb float error in steps of 0.5. A value
    // of 0.5 may go down to 0.0, and a result that lands slightly above zero still counts as the
    // end.
    Tune([read, aStep](const IVehicleSetupInterface& aSetup)
         { return aStep < 0.0f ? read(aSetup) <= 0.2f : read(aSetup) >= 9.8f; },
         [read, aFront, aStep](IVehicleSetupInterface& aSetup)
         {
             if (aFront)
                 aSetup.SetFrontCamberAdjustment(read(aSetup) + aStep);
             else
                 aSetup.SetRearCamberAdjustment(read(aSetup) + aStep);
         },
         [read, aFront](const IVehicleSetupInterface& aSetup, PlayerData::VehicleInfo& aRecord)
         {
             if (aFront)
                 aRecord.SetFrontCamber(read(aSetup));
             else
                 aRecord.SetRearCamber(read(aSetup));
         },
         [read, aFront](const IVehicleSetupInterface& aSetup, ReflectionVehicleSetup& aReflection)
         {
             if (aFront)
                 aReflection.SetFrontCamberAdjustment(read(aSetup));
             else
                 aReflection.SetRearCamberAdjustment(read(aSetup));
         });
}

void UIGarage::OnDecreaseRideHeightButtonClicked()
{
    StepRideHeight(-5);
}

void UIGarage::OnIncreaseRideHeightButtonClicked()
{
    StepRideHeight(5);
}

void UIGarage::OnDecreaseFrontCamberButtonClicked()
{
    StepCamber(true, -0.5f);
}

void UIGarage::OnIncreaseFrontCamberButtonClicked()
{
    StepCamber(true, 0.5f);
}

void UIGarage::OnDecreaseRearCamberButtonClicked()
{
    StepCamber(false, -0.5f);
}

void UIGarage::OnIncreaseRearCamberButtonClicked()
{
    StepCamber(false, 0.5f);
}

// Called by the picker's event. The colour goes to the car, the reflection and the record at once,
// without payment. aChanged decides only whether it becomes a preview that has to be accepted or
// rejected.
void UIGarage::OnBodyColorChanged(bool aChanged, const Color& aColor)
{
    if (IVehicleSetupInterface* setup = Setup())
        setup->SetBodyColor(aColor);
    if (ReflectionVehicleSetup* reflection = Reflection())
        reflection->SetBodyColor(aColor);
    if (aChanged)
    {
        mBodyPreviewPending = true;
        ShowColorButtons(true, true, PAINT_BUTTONS_TIME, 0.0f);
    }
    if (mVehicleInfo)
        mVehicleInfo->BodyColor = aColor;
}

// The rim counterpart of OnBodyColorChanged, with its own pending flag and button group, so both
// previews can be open together.
void UIGarage::OnRimColorChanged(bool aChanged, const Color& aColor)
{
    if (IVehicleSetupInterface* setup = Setup())
        setup->SetRimColor(aColor);
    if (ReflectionVehicleSetup* reflection = Reflection())
        reflection->SetRimColor(aColor);
    if (aChanged)
    {
        mRimPreviewPending = true;
        ShowColorButtons(false, true, PAINT_BUTTONS_TIME, 0.0f);
    }
    if (mVehicleInfo)
        mVehicleInfo->RimColor = aColor;
}

void UIGarage::ShowColorButtons(bool aBody, bool aShow, float aDuration, float aDelay)
{
    // Null when Awake found no rectangle for the group.
    ScaleAnimatedEnable* group = (aBody ? mBodyColorChangeButtonsAE : mRimColorChangeButtonsAE).get();
    if (group == nullptr)
        return;
    if (aShow)
        group->Show(aDuration, aDelay, true);
    else
        group->Hide(aDuration, aDelay, true);
}

// Pays for the open preview. The colour is already on the car and in the record through the change
// handler, so what gets stored here is the thumb position, which later refreshes and rejections
// return to.
void UIGarage::AcceptColor(bool aBody)
{
    IVehicleSetupInterface* setup = Setup();
    ZQVColorPicker* picker = (aBody ? BodyColorPicker : RimColorPicker).Get();
    // A reference, so clearing it below clears the member itself.
    bool& pending = aBody ? mBodyPreviewPending : mRimPreviewPending;
    // Only a preview still waiting is paid for: a second press of accept charges nothing.
    if (setup == nullptr || picker == nullptr || !pending)
        return;
    const int cost = setup->PaintUpgradeCost_();
    // If the cash is short the flag stays set, and the preview can still be accepted later or
    // rejected.
    if (PlayerData::Instance().Cash() < cost)
    {
        CommonCantPurchaseProcess(cost, true);
        return;
    }
    pending = false;
    {
        PreferenceTransaction transaction;
        Spend(cost);
        if (aBody)
            setup->SetBodyColorThumbPosition_(picker->ThumbPosition());
        else
            setup->SetRimColorThumbPosition_(picker->ThumbPosition());
    }
    ShowColorButtons(aBody, false, PAINT_BUTTONS_TIME, 0.0f);
}

// Ends a preview by moving the thumb back to its stored place, or to the factory colour if there
// is none. It sets no colour itself: colours reach the car through the picker's change event.
void UIGarage::RejectColor(bool aBody)
{
    IVehicleSetupInterface* setup = Setup();
    ZQVColorPicker* picker = (aBody ? BodyColorPicker : RimColorPicker).Get();
    (aBody ? mBodyPreviewPending : mRimPreviewPending) = false;
    if (setup != nullptr && picker != nullptr)
        picker->SetThumbPosition(PickerPositionFor(aBody, aBody ? setup->BodyColorThumbPosition_()
                                                                : setup->RimColorThumbPosition_()));
    // The buttons are hidden even when there is no setup or picker, so they cannot stay on
    // display.
    ShowColorButtons(aBody, false, PAINT_BUTTONS_TIME, 0.0f);
}

void UIGarage::OnAcceptBodyColorButtonClicked()
{
    AcceptColor(true);
}

void UIGarage::OnAcceptRimColorButtonClicked()
{
    AcceptColor(false);
}

void UIGarage::OnRejectBodyColorButtonClicked()
{
    // The sound belongs to the click. RejectPreviews calls the plain reject methods and so stays
    // silent.
    PlayButtonSound();
    RejectBodyColor();
}

void UIGarage::OnRejectRimColorButtonClicked()
{
    PlayButtonSound();
    RejectRimColor();
}

void UIGarage::RejectBodyColor()
{
    RejectColor(true);
}

void UIGarage::RejectRimColor()
{
    RejectColor(false);
}

// Puts the saved plate back into the input, the car, the reflection and the label, undoing typed
// text that was not confirmed.
void UIGarage::RejectPlate()
{
    if (mVehicleInfo == nullptr)
        return;
    const std::string stored = mVehicleInfo->Plate();
    if (UIInput* input = PlateInput.Get())
        input->SetValue(stored);
    if (IVehicleSetupInterface* setup = Setup())
        setup->SetPlate(stored);
    if (ReflectionVehicleSetup* reflection = Reflection())
        reflection->SetPlate(stored);
    SetText(PlateLabel, stored);
}

// Drops whatever is unconfirmed on the bound car: both paint previews and the plate text.
void UIGarage::RejectPreviews()
{
    RejectBodyColor();
    RejectRimColor();
    RejectPlate();
}

void UIGarage::OnPlateButtonClicked()
{
    if (mVehicleInfo == nullptr)
        return;
    // The input that has focus takes precedence over the panel's own plate field. If there is
    // neither, an empty plate is stored.
    const UIInput* input = UIInput::Current() ? UIInput::Current() : PlateInput.Get();
    mVehicleInfo->SetPlate(input ? input->Value() : std::string());
    // Read back from the record instead of reusing the typed text, so the car, its reflection and
    // the label show what was actually kept.
    const std::string stored = mVehicleInfo->Plate();
    if (IVehicleSetupInterface* setup = Setup())
        setup->SetPlate(stored);
    if (ReflectionVehicleSetup* reflection = Reflection())
        reflection->SetPlate(stored);
    RefreshVehiclePropertiesUIData(false);
}

void UIGarage::SchedulePerformanceRun(float aDelay)
{
    IVehicleControlInterface* vehicle = mVehicle.Get();
    if (vehicle == nullptr)
        return;
    Ref<UIGarage> self(this);
    // The run keeps the car it was asked for: it is dropped if another car is bound by then.
    Ref<Object> car(dynamic_cast<Object*>(vehicle));
    mPerformanceRuns.InvokeLater(*this, aDelay,
                                 [self, car, vehicle]
                                 {
                                     UIGarage* live = self.Get();
                                     // Three things can have changed during the delay: the panel
                                     // may be gone, the car may be gone, or another car may be
                                     // bound. The raw vehicle pointer is used only after these
                                     // tests.
                                     if (live == nullptr || !car || live->mVehicle.Get() != vehicle)
                                         return;
                                     live->RunPerformance(*vehicle);
                                 });
}

// Simulates the car and fills the performance labels straight away, within the call. The setup is
// taken from the car passed in, so the handling figure belongs to the simulated car.
void UIGarage::RunPerformance(IVehicleControlInterface& aVehicle)
{
    IVehicleSetupInterface* setup = aVehicle.VehicleSetup();
    if (setup == nullptr)
        return;
    VehiclePerformanceData data = aVehicle.PerformanceSimulation(RUN_STEP, RUN_MAX_SECONDS);
    const float handling = setup->Handling();
    SetText(PerfHandlingLabel, TextUtils::FormatFloat(handling, "0.00"));
    int topSpeed = 0;
    if (PlayerData::Instance().UnitSystem() == EUnitSystem::eImperial)
    {
        SetText(PerfAccTimeLabel, TextUtils::FormatFloat(data.AccTimeMil, "0.0"));
        SetText(PerfBrakeTimeLabel, TextUtils::FormatFloat(data.BrakingTimeMil, "0.00"));
        // Kilometres are turned into miles by dividing by 1.6, so 240 km/h is shown as 150. The
        // acceleration and braking times need no conversion, as the simulation returns a separate
        // pair for miles.
        topSpeed = TextUtils::RoundHalfEvenToInt(data.TopSpeed / 1.6f);
    }
    else
    {
        SetText(PerfAccTimeLabel, TextUtils::FormatFloat(data.AccTime, "0.0"));
        SetText(PerfBrakeTimeLabel, TextUtils::FormatFloat(data.BrakingTime, "0.00"));
        topSpeed = TextUtils::RoundHalfEvenToInt(data.TopSpeed);
    }
    SetText(PerfTopSpeedLabel, TextUtils::FormatInt(topSpeed, "0"));
    // The rating is written into data before the copy to the config below, so the stored result
    // carries it too. It uses the unrounded figures and does not depend on the chosen units.
    data.PerformanceRating = VehiclePerformanceData::CalculatePerformanceRating(data, handling);
    SetText(PerformanceRatingValueLabel, TextUtils::FormatInt(data.PerformanceRating, "0"));
    Config::Game::PlayerVehiclePerformancedata = data;
}

// For callers that cannot wait for the delayed run: if no result is stored yet, the simulation
// runs immediately. With no car bound the result stays empty.
void UIGarage::EnsurePerformanceData()
{
    if (Config::Game::PlayerVehiclePerformancedata)
        return;
    if (IVehicleControlInterface* vehicle = mVehicle.Get())
        RunPerformance(*vehicle);
}

void UIGarage::PlayButtonSound()
{
    if (IMenuSoundInterface* sound = mSound.Get())
        sound->PlayButtonSound();
}

void UIGarage::PlaySetupSound()
{
    if (IMenuSoundInterface* sound = mSound.Get())
        sound->PlaySetupSound();
}

void UIGarage::PlayCashRegisterSound()
{
    if (IMenuSoundInterface* sound = mSound.Get())
        sound->PlayCashRegisterSound();
}

} // namespace vel
