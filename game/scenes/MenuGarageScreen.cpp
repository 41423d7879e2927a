/*
 * Builds the menu's garage: a 3D showroom around the shown car and the interface columns, top bar
 * and car strip laid over it. BuildMenuGarageScreen runs the work in order: it makes sure the
 * vehicle list is filled, builds the showroom, adds a UIGarage to the menu object, then sizes each
 * container and hands it to a builder. The builders create widgets with fixed offsets and store
 * them in UIGarage's fields, and the buttons call back into its handlers. A GarageManager is added
 * last and takes the strip as its selector. GarageFieldOfView uses the same column arithmetic to
 * widen the camera on narrow screens.
 */
#include "game/scenes/MenuGarageScreen.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/MeshBuilder.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITexture.h"
#include "game/content/CarTemplates.h"
#include "game/content/GaragePictures.h"
#include "game/content/InterfaceAtlas.h"
#include "game/content/MenuPictures.h"
#include "game/content/MeshKit.h"
#include "game/data/GameScenario.h"
#include "game/frontend/garage/GarageManager.h"
#include "game/frontend/garage/RTSCam.h"
#include "game/frontend/garage/UIGarage.h"
#include "game/frontend/menu/MenuManagerConnector.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/UILocalizationElement.h"
#include "game/scenes/MenuScenePanels.h"
#include "game/shell/controls/UIScrolClickItem.h"
#include "game/shell/controls/UIScrollClickItemManager.h"
#include "game/shell/controls/UISliderMinMax.h"
#include "game/shell/controls/UITabControlType2.h"
#include "game/shell/controls/ZQVColorPicker.h"
#include "game/shell/utils/UIRootUtils.h"
#include "game/startup/MenuPreparation.h"
#include "game/vehicle/look/CarPaint.h"
#include "game/world/environment/MeshCombiner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

namespace vel
{

namespace
{
using namespace Widgets;

// The picker's picture in the units of the stored thumb positions.
constexpr int PICKER_WIDTH = static_cast<int>(CarPaint::PICKER_WIDTH);
// Width and height stay in these stored units so that thumb positions need no conversion; the
// on-screen size comes from PICKER_SCALE alone.
constexpr int PICKER_HEIGHT = static_cast<int>(CarPaint::PICKER_HEIGHT);
// Applied to the picker's node, so the spectrum and the thumb under it shrink together: the 30
// unit thumb shows at about 21.6.
constexpr float PICKER_SCALE = 0.72f;

// Gap between a column and the screen's edge, counted once on each side by ColumnScale, CarRoom
// and the columns' positions.
constexpr float MARGIN = 16.0f;
// Handed to MenuManagerConnector for the garage view. BuildShowroom first places the camera with
// RTSCam's own start values.
constexpr float GARAGE_CAMERA_DISTANCE = -9.5f;
constexpr float GARAGE_CAMERA_UP = 0.35f;
// Width before scaling. The contents use literal offsets from -150 to 150, and rows up to 312
// wide, so a narrower column needs those numbers changed too.
constexpr int COLUMN_WIDTH = 340;

// A framed panel background that fills the container.
void Frame(Transform* aContainer, int aWidth, int aHeight)
{
    // The edge is two units larger than the back and drawn beneath it, which leaves a border one
    // unit wide on each side. The two take depths 0 and 1, so content has to start at 2.
    Sprite("Frame", aContainer, InterfaceAtlas::ROUNDED, aWidth + 2, aHeight + 2, Theme::GARAGE_PANEL_EDGE,
           0);
    Sprite("Back", aContainer, InterfaceAtlas::ROUNDED, aWidth, aHeight, Theme::GARAGE_PANEL, 1);
}

// The container the menu made, resized and placed by the garage before the view measures it.
void Place(Transform* aContainer, float aX, float aY, int aWidth, int aHeight)
{
    // The position is set even when the object has no UIWidget; only the resizing depends on one.
    // Builders get the same width and height passed separately, so both calls must use equal
    // numbers.
    aContainer->SetLocalPosition(Vector3(aX, aY, 0.0f));
    if (UIWidget* widget = aContainer->GetGameObject()->GetComponent<UIWidget>())
        widget->SetDimensions(aWidth, aHeight);
}

// The columns keep at least two fifths of the width between them for the car: on a narrow
// screen (4:3) they shrink as a whole.
float ColumnScale(float aWidth)
{
    // A column and its margin may take 30 percent of the width. At 1280 the quotient is above 1,
    // so the scale stays 1; at 960 it is (288 - 16) / 340 = 0.8, and the column shows 272 wide.
    // Shrinking starts below a width of about 1187.
    return std::min(1.0f, (aWidth * 0.3f - MARGIN) / static_cast<float>(COLUMN_WIDTH));
}

// Room between the columns.
float CarRoom(float aWidth)
{
    // At 1280 this gives 1280 - 2 * 356 = 568, and at 960 it gives 960 - 2 * 288 = 384, which is
    // two fifths of the width.
    return aWidth - 2.0f * (MARGIN + static_cast<float>(COLUMN_WIDTH) * ColumnScale(aWidth));
}

// One figure bar: the value, its stock marker and the fully upgraded marker.
UISliderMinMax* FigureBar(const std::string& aName, Transform* aParent, int aRow, float aY,
                          const char* aFormat)
{
    // The node carries the slider component and the captions, while the bar is a child six units
    // lower, so the texts stand above it and the caller places the whole by one y.
    Transform* node = Node(aName, aParent, Vector3(0.0f, aY, 0.0f))->GetTransform();
    RowCaption(aName + "Caption", node, aRow, 17, 150, Theme::GARAGE_MUTED, 6, Vector3(-150.0f, 14.0f, 0.0f));
    auto* bar = node->GetGameObject()->AddComponent<UISliderMinMax>();
    // The format sets how many decimals the figure gets: BuildSheet passes "0" for engine and
    // brakes and "0.00" for handling.
    bar->LabelStringFormat = aFormat;
    Transform* track = Node(aName + "Bar", node, Vector3(0.0f, -6.0f, 0.0f))->GetTransform();
    Sprite("Track", track, InterfaceAtlas::ROUNDED, 300, 10, Theme::GARAGE_BAR_TRACK, 3);
    UISprite* fill = Sprite("Fill", track, InterfaceAtlas::ROUNDED, 300, 10, Theme::GARAGE_ACCENT, 4,
                            Vector3(-150.0f, 0.0f, 0.0f));
    // With the pivot on the left, x = -150 is the fill's left end, which matches the left end of
    // the 300 wide track. The fill then grows to the right instead of from its middle.
    fill->SetPivot(EUIPivot::eLeft);
    auto* progress = track->GetGameObject()->AddComponent<UIProgressBar>();
    progress->SetForeground(fill);
    UISprite* stock = Sprite("Stock", track, InterfaceAtlas::WHITE, 10, 4, Theme::GARAGE_STOCK_MARK, 5,
                             Vector3(-150.0f, 0.0f, 0.0f));
    // The stock marker is pinned to the same left end as the fill and lies one depth above it, so
    // it stays visible where the two overlap.
    stock->SetPivot(EUIPivot::eLeft);
    UISprite* top = Sprite("Top", track, InterfaceAtlas::WHITE, 3, 16, Theme::GARAGE_TEXT, 6);
    bar->Slider = progress;
    bar->MinSprite = stock;
    bar->MaxSprite = top;
    bar->ValueLabel = Caption(aName + "Value", node, "", 17, 60, Theme::GARAGE_TEXT, 6,
                              Vector3(88.0f, 14.0f, 0.0f), EUIPivot::eRight);
    // The right-aligned maximum is 62 wide and ends at 150, so it begins at 88, exactly where the
    // current value ends. Widening either label makes the two run into each other.
    bar->MaxValueLabel = Caption(aName + "Max", node, "", 15, 62, Theme::GARAGE_MUTED, 6,
                                 Vector3(150.0f, 14.0f, 0.0f), EUIPivot::eRight);
    return bar;
}

// The car sheet: engine texts, power, torque, size, drive, mass and the three figure bars.
void BuildSheet(UIGarage& aGarage, Transform* aPanel, int aWidth, int aHeight)
{
    Frame(aPanel, aWidth, aHeight);
    // Positions are measured from the panel's centre, so half the height is its top edge. Rows are
    // then laid downwards by lowering y.
    const float top = static_cast<float>(aHeight) * 0.5f;
    RowCaption("Title", aPanel, MenuLabelTable::eFactorySpecs, 20, 300, Theme::GARAGE_ACCENT, 6,
               Vector3(-150.0f, top - 22.0f, 0.0f));
    Sprite("TitleLine", aPanel, InterfaceAtlas::WHITE, 300, 2, Theme::GARAGE_LINE, 3,
           Vector3(0.0f, top - 40.0f, 0.0f));
    // For the height of 316 used here top is 158, so the text rows fall at 98, 74, 46, 20 and -6,
    // the dividing line at -26 and the bars at -52, -92 and -132. A row added in between pushes
    // the last bar towards the bottom edge at -158.
    float y = top - 60.0f;
    // Labels start empty and are kept in UIGarage's fields, which is how the view reaches them to
    // write a car's figures.
    aGarage.EngineCylinderLabel =
        Caption("Cylinders", aPanel, "", 17, 190, Theme::GARAGE_TEXT, 6, Vector3(-150.0f, y, 0.0f));
    aGarage.EngineSizeLabel = Caption("EngineSize", aPanel, "", 17, 100, Theme::GARAGE_TEXT, 6,
                                      Vector3(150.0f, y, 0.0f), EUIPivot::eRight);
    y -= 24.0f;
    aGarage.EngineTypelabel =
        Caption("EngineType", aPanel, "", 17, 190, Theme::GARAGE_MUTED, 6, Vector3(-150.0f, y, 0.0f));
    aGarage.TransmissionLabel = Caption("Transmission", aPanel, "", 17, 120, Theme::GARAGE_MUTED, 6,
                                        Vector3(150.0f, y, 0.0f), EUIPivot::eRight);
    y -= 28.0f;
    aGarage.PowerLabel =
        Caption("Power", aPanel, "", 22, 130, Theme::GARAGE_TEXT, 6, Vector3(-150.0f, y, 0.0f));
    aGarage.PowerRPM = Caption("PowerRPM", aPanel, "", 15, 150, Theme::GARAGE_MUTED, 6,
                               Vector3(150.0f, y, 0.0f), EUIPivot::eRight);
    y -= 26.0f;
    aGarage.TorqueLabel =
        Caption("Torque", aPanel, "", 22, 130, Theme::GARAGE_TEXT, 6, Vector3(-150.0f, y, 0.0f));
    aGarage.TorqueRPM = Caption("TorqueRPM", aPanel, "", 15, 150, Theme::GARAGE_MUTED, 6,
                                Vector3(150.0f, y, 0.0f), EUIPivot::eRight);
    y -= 26.0f;
    aGarage.DriveTerrainLabel =
        Caption("Drive", aPanel, "", 17, 100, Theme::GARAGE_MUTED, 6, Vector3(-150.0f, y, 0.0f));
    aGarage.MassLabel = Caption("Mass", aPanel, "", 17, 120, Theme::GARAGE_MUTED, 6, Vector3(150.0f, y, 0.0f),
                                EUIPivot::eRight);
    y -= 20.0f;
    Sprite("Line", aPanel, InterfaceAtlas::WHITE, 300, 2, Theme::GARAGE_LINE, 3, Vector3(0.0f, y, 0.0f));
    y -= 26.0f;
    aGarage.EngineLevelSlider = FigureBar("EngineBar", aPanel, MenuLabelTable::eEngine, y, "0");
    y -= 40.0f;
    aGarage.BrakeLevelSlider = FigureBar("BrakeBar", aPanel, MenuLabelTable::eBrakes, y, "0");
    y -= 40.0f;
    aGarage.HandlingLevelSlider = FigureBar("HandlingBar", aPanel, MenuLabelTable::eHandling, y, "0.00");
}

// Builds the rating panel: the title with the overall rating beside it, then one line per figure
// from a table. The table holds the addresses of UIGarage's label fields, so the loop can fill a
// different field for each line. A null address means the view keeps no reference to that label.
void BuildPerformance(UIGarage& aGarage, Transform* aPanel, int aWidth, int aHeight)
{
    Frame(aPanel, aWidth, aHeight);
    const float top = static_cast<float>(aHeight) * 0.5f;
    RowCaption("Title", aPanel, MenuLabelTable::ePerformanceRatingColon, 18, 220, Theme::GARAGE_ACCENT, 6,
               Vector3(-150.0f, top - 24.0f, 0.0f));
    aGarage.PerformanceRatingValueLabel = Caption("Rating", aPanel, "-", 32, 80, Theme::GARAGE_ACCENT, 6,
                                                  Vector3(150.0f, top - 24.0f, 0.0f), EUIPivot::eRight);
    Sprite("Line", aPanel, InterfaceAtlas::WHITE, 300, 2, Theme::GARAGE_LINE, 3,
           Vector3(0.0f, top - 46.0f, 0.0f));
    // Each figure: caption, value and unit on one line.
    struct Figure
    {
        const char* Name;
        Ref<UILabel>* Caption;
        // A row of the label table, or -1 when the caption starts empty and is kept in Caption for
        // UIGarage to fill.
        int Row;
        Ref<UILabel>* Value;
        Ref<UILabel>* Unit;
        const char* UnitText;
    };
    // The order here is the order on screen. Value must not be null, as the loop writes through it
    // without a test, unlike Caption and Unit.
    const Figure FIGURES[] = {
        {"Acc", &aGarage.AccLabel, -1, &aGarage.PerfAccTimeLabel, nullptr, "S"},
        {"Braking", &aGarage.BrakingLabel, -1, &aGarage.PerfBrakeTimeLabel, nullptr, "S"},
        {"TopSpeed", nullptr, MenuLabelTable::eTopSpeedColon, &aGarage.PerfTopSpeedLabel,
         &aGarage.TopSpeedLabelPF, "KMH"},
        {"Handling", nullptr, MenuLabelTable::eHandlingColon, &aGarage.PerfHandlingLabel, nullptr, "G"},
    };
    // With a height of 140 top is 70, so the four lines stand at 8, -13, -34 and -55. A fifth at
    // -76 would fall below the panel's edge at -70.
    float y = top - 62.0f;
    for (const Figure& figure : FIGURES)
    {
        const std::string name(figure.Name);
        // RowCaption takes its text from the label table, so it is used just for real rows; a row
        // of -1 goes to Caption with an empty text instead.
        UILabel* caption = figure.Row >= 0 ? RowCaption(name + "Caption", aPanel, figure.Row, 15, 200,
                                                        Theme::GARAGE_MUTED, 6, Vector3(-150.0f, y, 0.0f))
                                           : Caption(name + "Caption", aPanel, "", 15, 200,
                                                     Theme::GARAGE_MUTED, 6, Vector3(-150.0f, y, 0.0f));
        if (figure.Caption)
            *figure.Caption = caption;
        *figure.Value = Caption(name + "Value", aPanel, "-", 17, 70, Theme::GARAGE_TEXT, 6,
                                Vector3(106.0f, y, 0.0f), EUIPivot::eRight);
        // The unit is 40 wide and ends at 150, so it starts at 110, four units to the right of the
        // value, which ends at 106.
        UILabel* unit = Caption(name + "Unit", aPanel, figure.UnitText, 13, 40, Theme::GARAGE_MUTED, 6,
                                Vector3(150.0f, y, 0.0f), EUIPivot::eRight);
        if (figure.Unit)
            *figure.Unit = unit;
        y -= 21.0f;
    }
}

// One upgrade row: caption, the next step's gain, and the price button or the done tick.
void UpgradeRow(UIGarage& aGarage, Transform* aPage, const std::string& aName, int aRow, float aY,
                Ref<UILabel>& aLevel, Ref<UILabel>& aPrice, Ref<UIButton>& aButton, Ref<UISprite>& aDone,
                void (UIGarage::*aHandler)())
{
    // The last parameters are references to UIGarage's own fields, so one function builds each
    // upgrade row and leaves its widgets in the fields the caller chose.
    Transform* row = Node(aName, aPage, Vector3(0.0f, aY, 0.0f))->GetTransform();
    Sprite("Back", row, InterfaceAtlas::ROUNDED, 312, 88, Theme::GARAGE_KEY, 2);
    RowCaption("Caption", row, aRow, 20, 160, Theme::GARAGE_TEXT, 6, Vector3(-142.0f, 18.0f, 0.0f));
    aLevel = Caption("Gain", row, "", 18, 140, Theme::GARAGE_ACCENT, 6, Vector3(-142.0f, -14.0f, 0.0f));
    // The button is made without a caption because its label becomes the price, written later
    // through aPrice.
    Button buy = CaptionButton("Buy", row, "", 20, 126, 56, Theme::GARAGE_GOOD, 4,
                               Vector3(82.0f, -2.0f, 0.0f), Call(&aGarage, aHandler));
    Sprite("Cash", buy.mBack->GetTransform(), MenuPictures::CASH_ICON, 28, 28, Theme::GARAGE_TEXT, 7,
           Vector3(-40.0f, 0.0f, 0.0f));
    // The label is moved from the button's middle to make room for the cash icon. The icon is 28
    // wide around -40 and ends at -26, so the left-aligned price starts at -22; its 80 units end
    // at 58, inside the button's edge at 63.
    buy.mLabel->SetPivot(EUIPivot::eLeft);
    buy.mLabel->GetTransform()->SetLocalPosition(Vector3(-22.0f, 0.0f, 0.0f));
    buy.mLabel->SetWidth(80);
    buy.mLabel->SetAlignment(EUITextAlignment::eLeft);
    aButton = buy.mButton;
    aPrice = buy.mLabel;
    // The tick takes the same position as the button and one depth more. Both are created here,
    // and the view receives both so that it can show the one that applies.
    aDone = Sprite("Done", row, GaragePictures::CHECK, 48, 48, Theme::GARAGE_TEXT, 5,
                   Vector3(82.0f, -2.0f, 0.0f));
}

// A tuning row: caption, value between minus and plus.
UILabel* TuneRow(UIGarage& aGarage, Transform* aPage, const std::string& aName, int aRow, float aY,
                 void (UIGarage::*aDecrease)(), void (UIGarage::*aIncrease)())
{
    // Children are placed relative to the row's node, so their names can repeat from row to row
    // and only aY differs.
    Transform* row = Node(aName, aPage, Vector3(0.0f, aY, 0.0f))->GetTransform();
    Sprite("Back", row, InterfaceAtlas::ROUNDED, 312, 54, Theme::GARAGE_KEY, 2);
    RowCaption("Caption", row, aRow, 16, 130, Theme::GARAGE_TEXT, 6, Vector3(-142.0f, 0.0f, 0.0f));
    CaptionButton("Minus", row, "-", 26, 44, 40, Theme::GARAGE_STEP_BUTTON, 4, Vector3(20.0f, 0.0f, 0.0f),
                  Call(&aGarage, aDecrease));
    CaptionButton("Plus", row, "+", 26, 44, 40, Theme::GARAGE_STEP_BUTTON, 4, Vector3(130.0f, 0.0f, 0.0f),
                  Call(&aGarage, aIncrease));
    // The value is centred at 75, midway between the buttons at 20 and 130. Their inner edges are
    // at 42 and 108, which leaves 66 units for a label 64 wide. The caller stores the returned
    // label, as nothing here keeps it.
    return Caption("Value", row, "", 18, 64, Theme::GARAGE_ACCENT, 6, Vector3(75.0f, 0.0f, 0.0f),
                   EUIPivot::eCenter);
}

// Fills the upgrade page with three rows, 96 units apart and 88 tall, which leaves gaps of 8. Each
// call pairs the label row with the matching four fields and the handler; a mix-up would compile,
// since the fields have the same types from row to row.
void BuildUpgradePage(UIGarage& aGarage, Transform* aPage)
{
    UpgradeRow(aGarage, aPage, "Engine", MenuLabelTable::eEngine, 138.0f, aGarage.EngineUpgradeLevel,
               aGarage.EngineUpgradePrice, aGarage.EngineUpgradeButton, aGarage.EngineUpgratedSprite,
               &UIGarage::OnEngineUpgradeButtonClicked);
    UpgradeRow(aGarage, aPage, "Brake", MenuLabelTable::eBrakes, 42.0f, aGarage.BrakeUpgradeLevel,
               aGarage.BrakeUpgradePrice, aGarage.BrakeUpgradeButton, aGarage.BrakeUpgratedSprite,
               &UIGarage::OnBrakeUpgradeButtonClicked);
    UpgradeRow(aGarage, aPage, "Handling", MenuLabelTable::eHandling, -54.0f, aGarage.HandlingUpgradeLevel,
               aGarage.HandlingUpgradePrice, aGarage.HandlingUpgradeButton, aGarage.HandlingUpgratedSprite,
               &UIGarage::OnHandlingUpgradeButtonClicked);
}

// Fills the tuning page from top to bottom: the gear ratio gauge, three stepped rows and the
// number plate. The blocks are placed by hand: the gauge covers 94 to 162, the rows centre on 64,
// 6 and -52 with a height of 54, and the plate covers -168 to -88. A taller block therefore means
// moving its neighbours.
void BuildTuningPage(UIGarage& aGarage, Transform* aPage)
{
    // Final drive: a gauge between short and long, stepped by minus and plus.
    Transform* gear = Node("GearRatio", aPage, Vector3(0.0f, 128.0f, 0.0f))->GetTransform();
    Sprite("Back", gear, InterfaceAtlas::ROUNDED, 312, 68, Theme::GARAGE_KEY, 2);
    RowCaption("Caption", gear, MenuLabelTable::eGearRatio, 16, 140, Theme::GARAGE_TEXT, 6,
               Vector3(-142.0f, 16.0f, 0.0f));
    RowCaption("Short", gear, MenuLabelTable::eShort, 13, 60, Theme::GARAGE_MUTED, 6,
               Vector3(-142.0f, -18.0f, 0.0f));
    RowCaption("Long", gear, MenuLabelTable::eLong, 13, 60, Theme::GARAGE_MUTED, 6,
               Vector3(18.0f, -18.0f, 0.0f), EUIPivot::eRight);
    // The gauge is 160 wide around -62, so it runs from -142 to 18. Those are the left edge of the
    // Short caption and the right edge of the Long one, which keeps both words under the ends they
    // describe.
    Transform* track = Node("Gauge", gear, Vector3(-62.0f, -2.0f, 0.0f))->GetTransform();
    Sprite("Track", track, InterfaceAtlas::ROUNDED, 160, 8, Theme::GARAGE_BAR_TRACK, 3);
    UISprite* fill = Sprite("Fill", track, InterfaceAtlas::ROUNDED, 160, 8, Theme::GARAGE_ACCENT, 4,
                            Vector3(-80.0f, 0.0f, 0.0f));
    // As in FigureBar, the left pivot makes x = -80 the fill's left end, so the bar lengthens to
    // the right.
    fill->SetPivot(EUIPivot::eLeft);
    auto* gauge = track->GetGameObject()->AddComponent<UIProgressBar>();
    gauge->SetForeground(fill);
    // This setting is shown as a gauge and not as a number, so the view gets the progress bar here
    // where the other rows give it a label.
    aGarage.GearRatioTuneSlider = gauge;
    CaptionButton("Minus", gear, "-", 26, 44, 40, Theme::GARAGE_STEP_BUTTON, 4, Vector3(60.0f, 0.0f, 0.0f),
                  Call(&aGarage, &UIGarage::OnDecreaseGearRatioButtonClicked));
    CaptionButton("Plus", gear, "+", 26, 44, 40, Theme::GARAGE_STEP_BUTTON, 4, Vector3(130.0f, 0.0f, 0.0f),
                  Call(&aGarage, &UIGarage::OnIncreaseGearRatioButtonClicked));
    aGarage.RideHeightTuneLabel =
        TuneRow(aGarage, aPage, "RideHeight", MenuLabelTable::eRideHeight, 64.0f,
                &UIGarage::OnDecreaseRideHeightButtonClicked, &UIGarage::OnIncreaseRideHeightButtonClicked);
    aGarage.FrontCamberTuneLabel =
        TuneRow(aGarage, aPage, "FrontCamber", MenuLabelTable::eFrontCamber, 6.0f,
                &UIGarage::OnDecreaseFrontCamberButtonClicked, &UIGarage::OnIncreaseFrontCamberButtonClicked);
    aGarage.RearCamberTuneLabel =
        TuneRow(aGarage, aPage, "RearCamber", MenuLabelTable::eRearCamber, -52.0f,
                &UIGarage::OnDecreaseRearCamberButtonClicked, &UIGarage::OnIncreaseRearCamberButtonClicked);
    // The plate: typed into the field, stored by OK or the enter key.
    Transform* plate = Node("Plate", aPage, Vector3(0.0f, -128.0f, 0.0f))->GetTransform();
    Sprite("Back", plate, InterfaceAtlas::ROUNDED, 312, 80, Theme::GARAGE_KEY, 2);
    RowCaption("Caption", plate, MenuLabelTable::ePlate, 16, 140, Theme::GARAGE_TEXT, 6,
               Vector3(-142.0f, 22.0f, 0.0f));
    UISprite* field = Sprite("Field", plate, InterfaceAtlas::ROUNDED, 220, 40, Theme::INPUT_FIELD, 4,
                             Vector3(-30.0f, -12.0f, 0.0f));
    // The input sits on the field's own sprite and writes into a label that is a child of it. The
    // label has to be attached with SetLabel, since creating it under the field does not by itself
    // tell the input about it.
    auto* input = field->GetGameObject()->AddComponent<UIInput>();
    UILabel* text = Caption("Text", field->GetTransform(), "", 22, 204, Theme::INPUT_TEXT, 6, Vector3::Zero(),
                            EUIPivot::eCenter);
    input->SetLabel(text);
    input->SetActiveTextColor(Theme::INPUT_TEXT);
    // Ten characters at most, whatever the label's width of 204 could hold.
    input->SetCharacterLimit(10);
    // Submit and the OK button share one handler, so a change to how the plate is stored has to be
    // made in one place only.
    input->OnSubmit.Add(Call(&aGarage, &UIGarage::OnPlateButtonClicked));
    aGarage.PlateInput = input;
    CaptionButton("Ok", plate, "OK", 20, 64, 40, Theme::GARAGE_GOOD, 4, Vector3(118.0f, -12.0f, 0.0f),
                  Call(&aGarage, &UIGarage::OnPlateButtonClicked));
}

// One paint sub-page: the picker, the price and the accept / reject group.
void PaintPage(UIGarage& aGarage, Transform* aPage, Ref<ZQVColorPicker>& aPicker, Ref<UILabel>& aPrice,
               Ref<UIRect>& aButtons, void (UIGarage::*aAccept)(), void (UIGarage::*aReject)())
{
    // Body and rim each get a page from this function. The picker, price and button group go into
    // the fields given by reference, and the two handlers decide which part the buttons act on.
    Transform* area = Node("Picker", aPage, Vector3(0.0f, 14.0f, 0.0f))->GetTransform();
    area->SetLocalScale(Vector3(PICKER_SCALE, PICKER_SCALE, 1.0f));
    auto* spectrum = area->GetGameObject()->AddComponent<UITexture>();
    // The picture is made at half the size in each direction and stretched to full size by
    // SetDimensions, so it holds a quarter of the pixels while positions on it still use the full
    // picker units.
    spectrum->SetImage(GaragePictures::ColorSpectrum(PICKER_WIDTH / 2, PICKER_HEIGHT / 2));
    spectrum->SetDimensions(PICKER_WIDTH, PICKER_HEIGHT);
    spectrum->SetDepth(4);
    // The texture has to take part in raycasts for the pointer to hit the spectrum.
    spectrum->SetRaycastTarget(true);
    // The thumb is a child of the picker's node, so its local position is in the picker's units.
    // The 18 unit hole over its 30 units leaves a ring 6 wide.
    UISprite* thumb = Sprite("Thumb", area, InterfaceAtlas::ROUNDED, 30, 30, Theme::GARAGE_TEXT, 8);
    Sprite("Hole", thumb->GetTransform(), InterfaceAtlas::ROUNDED, 18, 18, Theme::GARAGE_PICKER_HOLE, 9);
    auto* picker = area->GetGameObject()->AddComponent<ZQVColorPicker>();
    picker->colorSpectrum = spectrum;
    picker->thumb = thumb;
    aPicker = picker;
    Transform* priceRow = Node("Price", aPage, Vector3(0.0f, -112.0f, 0.0f))->GetTransform();
    RowCaption("Caption", priceRow, MenuLabelTable::ePaint, 16, 120, Theme::GARAGE_MUTED, 6,
               Vector3(-150.0f, 0.0f, 0.0f));
    Sprite("Cash", priceRow, MenuPictures::CASH_ICON, 26, 26, Theme::GARAGE_TEXT, 6,
           Vector3(92.0f, 0.0f, 0.0f));
    aPrice = Caption("Value", priceRow, "", 20, 50, Theme::GARAGE_TEXT, 6, Vector3(150.0f, 0.0f, 0.0f),
                     EUIPivot::eRight);
    // Accept and reject share one parent, so the view can show or hide the pair through the single
    // reference stored in aButtons.
    UISprite* group = Group("Buttons", aPage, 312, 46, Vector3(0.0f, -156.0f, 0.0f));
    Button accept = CaptionButton("Accept", group->GetTransform(), "", 18, 150, 44, Theme::GARAGE_GOOD, 10,
                                  Vector3(-78.0f, 0.0f, 0.0f), Call(&aGarage, aAccept));
    Button reject = CaptionButton("Reject", group->GetTransform(), "", 18, 150, 44, Theme::GARAGE_BAD, 10,
                                  Vector3(78.0f, 0.0f, 0.0f), Call(&aGarage, aReject));
    // Each entry pairs a label with the function that supplies its text, so the text can be
    // fetched again later. Adding the entry does not write anything, which is why the texts are
    // also set directly below.
    aGarage.MessageLabels.emplace_back(accept.mLabel, &LocalizedStringBuilder::Accept);
    aGarage.MessageLabels.emplace_back(reject.mLabel, &LocalizedStringBuilder::Cancel);
    accept.mLabel->SetText(LocalizedStringBuilder::Accept());
    reject.mLabel->SetText(LocalizedStringBuilder::Cancel());
    aButtons = group;
}

// Pages behind tabs: the first page opens, the others wait.
UITabControlType2* Tabs(UIGarage& aGarage, Transform* aParent, float aY, int aWidth,
                        const std::vector<int>& aRows, const std::vector<Transform*>& aPages,
                        Transform* aSound)
{
    // The control is added to aParent's object, so each set of tabs needs a node of its own. This
    // function only fills the control's lists and leaves opening a page to it. aRows must not be
    // empty, because the width is divided by its size, and aPages needs an entry for each row.
    auto* tabs = aParent->GetGameObject()->AddComponent<UITabControlType2>();
    tabs->SoundController = aSound;
    tabs->ActivatedColor = Theme::GARAGE_ACCENT;
    tabs->DisabledColor = Theme::GARAGE_TAB_DISABLED;
    const int count = static_cast<int>(aRows.size());
    // Tabs share the width with gaps of 8. Three tabs in 316 get (316 - 16) / 3 = 100 each and
    // stand at -108, 0 and 108; two in 300 get 146 each and stand at -77 and 77. The division is
    // in whole units, so a remainder is left unused at the right.
    const int width = (aWidth - 8 * (count - 1)) / count;
    for (int i = 0; i < count; ++i)
    {
        const float x =
            -static_cast<float>(aWidth) * 0.5f + width * 0.5f + static_cast<float>(i * (width + 8));
        // The click handler holds a Ref and not the raw pointer, so a click that comes after the
        // control is gone finds null and does nothing. The index is captured by value, as i
        // changes with each turn of the loop.
        Ref<UITabControlType2> control(tabs);
        Button tab = CaptionButton("Tab" + std::to_string(i), aParent, "", 16, width, 38, Color::White(), 4,
                                   Vector3(x, aY, 0.0f),
                                   [control, i]
                                   {
                                       if (UITabControlType2* live = control.Get())
                                           live->Handle(i);
                                   });
        // A row of -1 marks the tab whose text comes from LocalizedStringBuilder::Upgrade and not
        // from the label table. It is added to MessageLabels for the same reason as the accept and
        // cancel texts.
        if (aRows[static_cast<std::size_t>(i)] >= 0)
            Localize(tab.mLabel, aRows[static_cast<std::size_t>(i)]);
        else
        {
            aGarage.MessageLabels.emplace_back(tab.mLabel, &LocalizedStringBuilder::Upgrade);
            tab.mLabel->SetText(LocalizedStringBuilder::Upgrade());
        }
        // Buttons and Widgets grow together, so entry i of both belongs to the index the handler
        // passes to Handle. Adding to only one of them would shift the pages against their tabs.
        tabs->Buttons.emplace_back(tab.mButton);
        // Pages arrive as transforms, but the control keeps their UIRect, so each page's object
        // needs one. The callers make the pages with Group for this.
        tabs->Widgets.emplace_back(
            aPages[static_cast<std::size_t>(i)]->GetGameObject()->GetComponent<UIRect>());
    }
    return tabs;
}

// Builds the right column's upgrade, tuning and paint pages and the tabs over them. Paint holds a
// second, nested set of tabs for body and rims. The outer tabs live on a node beside the pages, so
// hiding a page does not take the tabs with it, while the inner ones are children of the paint
// page and go when it goes.
void BuildTuning(UIGarage& aGarage, Transform* aPanel, int aWidth, int aHeight, Transform* aSound)
{
    Frame(aPanel, aWidth, aHeight);
    const float top = static_cast<float>(aHeight) * 0.5f;
    const float pageY = -22.0f;
    // The three pages occupy the same place and rely on the tabs to show one at a time. With a
    // panel height of 468 the tabs cover 185 to 223 and the pages, 380 tall around -22, end at
    // 168, so the two do not touch.
    Transform* upgrade = Group("UpgradePage", aPanel, 320, 380, Vector3(0.0f, pageY, 0.0f))->GetTransform();
    Transform* tuning = Group("TuningPage", aPanel, 320, 380, Vector3(0.0f, pageY, 0.0f))->GetTransform();
    Transform* paint = Group("PaintPage", aPanel, 320, 380, Vector3(0.0f, pageY, 0.0f))->GetTransform();
    BuildUpgradePage(aGarage, upgrade);
    BuildTuningPage(aGarage, tuning);
    Transform* tabsNode = Node("Tabs", aPanel)->GetTransform();
    // The first entry of -1 selects the Upgrade text, and the pages are listed in the same order
    // as the captions.
    Tabs(aGarage, tabsNode, top - 30.0f, 316, {-1, MenuLabelTable::eTuning, MenuLabelTable::ePaint},
         {upgrade, tuning, paint}, aSound);
    // Paint: body and rims each behind their own small tab.
    Transform* body = Group("Body", paint, 320, 340)->GetTransform();
    // Body and rim overlap like the outer pages. They are children of the paint page, so they
    // appear only while that page is open as well.
    Transform* rim = Group("Rim", paint, 320, 340)->GetTransform();
    PaintPage(aGarage, body, aGarage.BodyColorPicker, aGarage.BodyPaintPrice, aGarage.BodyColorChangeButtons,
              &UIGarage::OnAcceptBodyColorButtonClicked, &UIGarage::OnRejectBodyColorButtonClicked);
    PaintPage(aGarage, rim, aGarage.RimColorPicker, aGarage.RimPaintPrice, aGarage.RimColorChangeButtons,
              &UIGarage::OnAcceptRimColorButtonClicked, &UIGarage::OnRejectRimColorButtonClicked);
    Transform* paintTabs = Node("PaintTabs", paint)->GetTransform();
    Tabs(aGarage, paintTabs, 150.0f, 300, {MenuLabelTable::eBodyColor, MenuLabelTable::eRimColor},
         {body, rim}, aSound);
}

// Builds the purchase panel, with the price in the middle and the buy button near the bottom. The
// price label and its cash icon are both handed to UIGarage, so the icon can be handled along with
// the figure. The button needs no field, as it only calls the purchase handler.
void BuildUnlock(UIGarage& aGarage, Transform* aPanel, int aWidth, int aHeight)
{
    Frame(aPanel, aWidth, aHeight);
    const float top = static_cast<float>(aHeight) * 0.5f;
    Sprite("Lock", aPanel, MenuPictures::LOCK, 30, 30, Theme::GARAGE_ACCENT, 5,
           Vector3(-130.0f, top - 30.0f, 0.0f));
    RowCaption("Title", aPanel, MenuLabelTable::eUnlock, 22, 250, Theme::GARAGE_ACCENT, 6,
               Vector3(-106.0f, top - 30.0f, 0.0f));
    aGarage.VehiclePriceLabelUnit = Sprite("Cash", aPanel, MenuPictures::CASH_ICON, 44, 44,
                                           Theme::GARAGE_TEXT, 5, Vector3(-118.0f, 6.0f, 0.0f));
    aGarage.VehiclePriceLabel =
        Caption("Price", aPanel, "", 40, 236, Theme::GARAGE_TEXT, 6, Vector3(-86.0f, 6.0f, 0.0f));
    // Measured up from the bottom edge: with a height of 210 the centre is at -61, and the
    // button's 60 units leave 14 below it.
    Button buy = CaptionButton("PurchaseVehicleButton", aPanel, "", 26, 280, 60, Theme::GARAGE_ACCENT, 4,
                               Vector3(0.0f, -top + 44.0f, 0.0f),
                               Call(&aGarage, &UIGarage::OnPurchaseVehicleButtonClicked));
    Localize(buy.mLabel, MenuLabelTable::eBuy);
}

// The strip of car pictures along the bottom: a click shows that car.
UIScrollClickItemManager* BuildCarStrip(Transform* aPanel, int aWidth, int aHeight)
{
    Frame(aPanel, aWidth, aHeight);
    // BuildMenuGarageScreen sizes the strip with its own CAR_STEP of the same value. The two must
    // change together, or the strip no longer shows whole cars.
    constexpr float STEP = 128.0f; // one car of the strip
    const float half = STEP * 0.5f;
    // The anchor puts the list's origin at the centre of the first visible car, so car i can
    // simply stand at STEP * i. For a strip 396 wide it is at -198 + 64 + 6 = -128, and the first
    // three cars appear at -128, 0 and 128.
    Transform* anchor =
        Node("StripAnchor", aPanel, Vector3(-static_cast<float>(aWidth) * 0.5f + half + 6.0f, 0.0f, 0.0f))
            ->GetTransform();
    GameObject* panelObject = GameObject::Create("CarList", anchor);
    auto* clip = panelObject->AddComponent<UIPanel>();
    clip->SetDepth(2);
    clip->SetClipping(EUIClipping::eClip);
    // The clip region is given in the list's own space, so its centre undoes the anchor's shift.
    // At a width of 396 the centre is 128 and the width 384, which covers -64 to 320: exactly
    // three steps.
    clip->SetBaseClipRegion(Vector4(static_cast<float>(aWidth) * 0.5f - half - 6.0f, 0.0f,
                                    static_cast<float>(aWidth) - 12.0f, static_cast<float>(aHeight) - 8.0f));
    auto* view = panelObject->AddComponent<UIScrollView>();
    view->SetMovement(EUIScrollMovement::eHorizontal);
    auto* manager = panelObject->AddComponent<UIScrollClickItemManager>();
    // One highlight serves the whole strip. It is 6 units larger than a tile and one depth below,
    // so a rim 3 wide shows around the tile it is placed behind.
    UISprite* highlight = Sprite("Highlight", panelObject->GetTransform(), InterfaceAtlas::ROUNDED, 122, 96,
                                 Theme::GARAGE_ACCENT, 1);
    manager->CurrentActiveSprite = highlight;
    // The reference is to the scenario's own list, which BuildMenuGarageScreen has made sure to
    // load. An empty list gives a strip without tiles.
    const std::vector<std::string>& cars = GameScenario::Instance().GetVehicleList();
    for (std::size_t i = 0; i < cars.size(); ++i)
    {
        const std::string& key = cars[i];
        UISprite* tile = Sprite(key, panelObject->GetTransform(), InterfaceAtlas::ROUNDED, 116, 90,
                                Theme::GARAGE_STRIP_TILE, 2, Vector3(STEP * i, 0.0f, 0.0f));
        tile->SetRaycastTarget(true);
        tile->GetGameObject()->AddComponent<UIDragScrollView>();
        // The collider is 120 wide in a step of 128, so neighbouring tiles have a gap of 8 between
        // them and never claim the same point.
        tile->GetGameObject()->AddComponent<BoxCollider>()->SetSize(Vector3(STEP - 8.0f, 90.0f, 1.0f));
        // The vehicle's key is also the name of its picture, so a car added to the list needs a
        // sprite of that name.
        Sprite("Picture", tile->GetTransform(), key, 112, 56, Color::White(), 4, Vector3(0.0f, 8.0f, 0.0f));
        Caption("Name", tile->GetTransform(), GaragePictures::DisplayName(key), 12, 110, Theme::GARAGE_MUTED,
                5, Vector3(0.0f, -32.0f, 0.0f), EUIPivot::eCenter);
        auto* item = tile->GetGameObject()->AddComponent<UIScrolClickItem>();
        item->mManager = manager;
        item->ItemName = key;
        // The ID is the car's index in the vehicle list and ItemName its key, so a tile can be
        // traced back by either. Sorting or filtering the strip here would break the match between
        // ID and list.
        item->ID = static_cast<int>(i);
    }
    return manager;
}

// Builds the bar with the shown car's name. The label starts empty and is stored in UIGarage, and
// its shadow helps it stand out. The accent line is made from the theme's colour with an alpha of
// 0.8, so it follows a change of theme.
void BuildTopBar(UIGarage& aGarage, Transform* aPanel)
{
    Sprite("Back", aPanel, InterfaceAtlas::ROUNDED, 560, 46, Theme::GARAGE_TOP_BAR, 0);
    Sprite("Line", aPanel, InterfaceAtlas::WHITE, 520, 2,
           Color(Theme::GARAGE_ACCENT.r, Theme::GARAGE_ACCENT.g, Theme::GARAGE_ACCENT.b, 0.8f), 1,
           Vector3(0.0f, -22.0f, 0.0f));
    UILabel* name = Caption("CarName", aPanel, "", 30, 520, Theme::GARAGE_TEXT, 6, Vector3(0.0f, 1.0f, 0.0f),
                            EUIPivot::eCenter);
    name->SetEffect(EUILabelEffect::eShadow);
    aGarage.VehicleNameLabel = name;
}

// The showroom: a dark studio with a lit turntable; the main camera orbits a pivot at the car.
void BuildShowroom(const MenuScenePanels& aPanels, const Vector3& aCarPosition)
{
    RenderSettings::SetAmbientLight(Color(0.34f, 0.36f, 0.42f, 1.0f));
    RenderSettings::SetFog(false);
    // Without the sky shader's material the skybox is left as it was, and the rest of the showroom
    // is still built.
    if (std::shared_ptr<Material> sky = Material::Create("Sky"))
    {
        sky->SetColor("_SkyColor", Color(0.05f, 0.06f, 0.09f, 1.0f));
        sky->SetColor("_HorizonColor", Color(0.16f, 0.18f, 0.24f, 1.0f));
        sky->SetColor("_GroundColor", Color(0.04f, 0.04f, 0.05f, 1.0f));
        RenderSettings::SetSkybox(sky);
    }
    GameObject* studio = GameObject::Create("Showroom");
    // Creates a coloured object under the studio at a world position and returns it, so that the
    // caller can turn it or swap its material. The mesh is moved in, while a shared one is set by
    // hand below. Without the Diffuse material the object exists but has none assigned.
    auto addMesh = [&](const std::string& aName, std::shared_ptr<Mesh> aMesh, const Color& aColor,
                       const Vector3& aPosition)
    {
        GameObject* object = GameObject::Create(aName, studio->GetTransform());
        object->GetTransform()->SetPosition(aPosition);
        object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(aMesh));
        auto* renderer = object->AddComponent<MeshRenderer>();
        if (std::shared_ptr<Material> material = Material::Create("Diffuse"))
        {
            material->SetMainColor(aColor);
            renderer->SetSharedMaterial(material);
        }
        return object;
    };
    // The floor and the turntable's rim are rings round the turntable, which is glossy: lit,
    // half see-through and drawn after the car, so the car's mirrored copy under it shows as
    // its reflection.
    auto ring = [](float aInner, float aOuter, float aY)
    {
        // Each segment spans 5.625 degrees. The turntable's cylinder uses the same count of 64.
        constexpr int SEGMENTS = 64;
        MeshKit kit;
        for (int i = 0; i < SEGMENTS; ++i)
        {
            // The angles run from 0 to a full turn in radians. The last segment ends at i + 1 =
            // 64, which is the full circle, so the ring closes on its first edge.
            const float a0 = 6.2831853f * static_cast<float>(i) / SEGMENTS;
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / SEGMENTS;
            const Vector3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
            const Vector3 up(0.0f, aY, 0.0f);
            // The flat top at height aY, between the inner and outer radius, facing straight up.
            kit.Quad(up + d0 * aInner, up + d0 * aOuter, up + d1 * aOuter, up + d1 * aInner,
                     Color(1, 1, 1, 1), Vector3(0.0f, 1.0f, 0.0f));
            // The outer side, from height 0 up to aY. The sum of the two edge directions points
            // outwards through the segment's middle. For the floor aY is 0, so this side has no
            // height.
            kit.Quad(d0 * aOuter, d1 * aOuter, up + d1 * aOuter, up + d0 * aOuter, Color(1, 1, 1, 1),
                     d0 + d1);
        }
        return kit.Build("Ring");
    };
    // The radii interlock: the turntable ends at 3.2, the rim fills 3.2 to 3.35 and the floor
    // starts at 3.35. Nothing of the floor lies under the see-through disc, where it would cover
    // the car's mirrored copy. Only the car's x and z are used, so the ground keeps its height
    // whatever the car's y.
    addMesh("Floor", ring(3.35f, 45.0f, 0.0f), Color(0.09f, 0.1f, 0.12f, 1.0f),
            Vector3(aCarPosition.x, -0.02f, aCarPosition.z));
    // A ring of studio walls with a light strip along their foot: the car stands in a room.
    // The strips are unlit and share two materials, so they merge into two meshes at load;
    // the walls stay apart, as each is lit by the one lamp that reaches it.
    constexpr int WALLS = 18;
    // At this radius flat walls need a width of 2 * 15 * tan(10 degrees), about 5.29, to close the
    // circle with 18 of them. The boxes are 5.4 wide, so they overlap slightly at the corners. A
    // larger radius or fewer walls would open gaps.
    constexpr float WALL_RADIUS = 15.0f;
    // The strips get a parent of their own, so the combiner added to it later has only them
    // beneath it and not the walls.
    GameObject* strips = GameObject::Create("LightStrips", studio->GetTransform());
    const std::shared_ptr<Mesh> stripMesh = MeshBuilder::Box(Vector3(4.6f, 0.14f, 0.05f));
    std::shared_ptr<Material> warm = Material::Create("Unlit");
    std::shared_ptr<Material> cool = Material::Create("Unlit");
    // The two materials are used together or not at all: if either is missing, the strips are left
    // without one.
    if (warm && cool)
    {
        warm->SetMainColor(Color(1.0f, 0.62f, 0.2f, 1.0f));
        cool->SetMainColor(Color(0.75f, 0.82f, 0.95f, 1.0f));
    }
    for (int i = 0; i < WALLS; ++i)
    {
        // Walls stand 20 degrees apart, the first straight ahead along z. The same turn places the
        // wall on the circle and rotates it, so its local z axis points away from the car.
        const Quaternion turn = Quaternion::Euler(0.0f, 360.0f * static_cast<float>(i) / WALLS, 0.0f);
        const Vector3 at = aCarPosition + turn * Vector3(0.0f, 0.0f, WALL_RADIUS);
        // The box is 7 tall and centred at 3.5, so it stands on height 0.
        GameObject* wall = addMesh("Wall", MeshBuilder::Box(Vector3(5.4f, 7.0f, 0.3f)),
                                   Color(0.2f, 0.21f, 0.25f, 1.0f), Vector3(at.x, 3.5f, at.z));
        wall->GetTransform()->SetRotation(turn);
        GameObject* strip = GameObject::Create("LightStrip", strips->GetTransform());
        // The point is in the wall's local space, so the wall must be rotated first. It lies 2.9
        // below the centre, at height 0.6, and 0.2 towards the car. The wall's face is at 0.15 and
        // the strip is 0.05 thick, which leaves a gap of 0.025 so the two surfaces do not flicker
        // against each other.
        strip->GetTransform()->SetPosition(wall->GetTransform()->TransformPoint(Vector3(0.0f, -2.9f, -0.2f)));
        strip->GetTransform()->SetRotation(turn);
        strip->AddComponent<MeshFilter>()->SetSharedMesh(stripMesh);
        auto* glow = strip->AddComponent<MeshRenderer>();
        if (warm && cool)
            glow->SetSharedMaterial(i % 3 == 0 ? warm : cool);
    }
    {
        // The first strip is warm, so the warm group comes first.
        ConstructionScope scope;
        auto* combiner = strips->AddComponent<MeshCombiner>();
        // There is one target for each strip material, and both sit beside the strips' parent
        // instead of under it, which keeps them apart from the objects being merged.
        combiner->MergedObjects = {GameObject::Create("MergedWarmStrips", studio->GetTransform()),
                                   GameObject::Create("MergedCoolStrips", studio->GetTransform())};
    }
    addMesh("TurntableRim", ring(3.2f, 3.35f, 0.05f), Color(0.62f, 0.42f, 0.14f, 1.0f),
            Vector3(aCarPosition.x, -0.01f, aCarPosition.z));
    GameObject* turntable =
        addMesh("Turntable", MeshBuilder::Cylinder(3.2f, 0.08f, 64), Color(0.2f, 0.21f, 0.24f, 1.0f),
                Vector3(aCarPosition.x, 0.0f, aCarPosition.z));
    // The turntable already has an opaque Diffuse material from addMesh, which stays as the
    // fallback when Glass cannot be created. The tint is the same, and the alpha of 0.55 is what
    // lets the mirrored car show through.
    if (std::shared_ptr<Material> gloss = Material::Create("Glass"))
    {
        gloss->SetMainColor(Color(0.2f, 0.21f, 0.24f, 0.55f));
        gloss->SetFloat("_ReflectValue", 0.0f);
        turntable->GetComponent<MeshRenderer>()->SetSharedMaterial(gloss);
    }
    GameObject* sun = GameObject::Create("Sun", studio->GetTransform());
    sun->GetTransform()->SetRotation(Quaternion::Euler(55.0f, 150.0f, 0.0f));
    auto* sunLight = sun->AddComponent<Light>();
    sunLight->SetType(ELightType::eDirectional);
    sunLight->SetColor(Color(1.0f, 0.97f, 0.92f, 1.0f));
    sunLight->SetIntensity(0.9f);
    // Offsets are relative to the car, so the lighting follows if the shown position changes. A
    // lamp added or removed here must be matched in MenuPreparation::SHOWROOM_LAMPS, or the build
    // stops at the assertion.
    const struct
    {
        const char* Name;
        Vector3 Offset;
        Color Tint;
        float Intensity;
    } LAMPS[] = {{"KeyLamp", {-4.0f, 4.0f, 4.5f}, {1.0f, 0.93f, 0.82f, 1.0f}, 1.4f},
                 {"RimLamp", {4.5f, 3.5f, -4.0f}, {0.55f, 0.7f, 1.0f, 1.0f}, 1.2f},
                 {"FillLamp", {5.0f, 2.0f, 4.0f}, {0.9f, 0.9f, 1.0f, 1.0f}, 0.6f}};
    // The logo warms the showroom's programs for this many lamps.
    static_assert(std::size(LAMPS) == MenuPreparation::SHOWROOM_LAMPS);
    for (const auto& lamp : LAMPS)
    {
        GameObject* object = GameObject::Create(lamp.Name, studio->GetTransform());
        object->GetTransform()->SetPosition(aCarPosition + lamp.Offset);
        auto* light = object->AddComponent<Light>();
        light->SetType(ELightType::ePoint);
        light->SetColor(lamp.Tint);
        light->SetIntensity(lamp.Intensity);
        // The lamps stand about 6 units from the car along the ground, so a range of 14 reaches
        // the walls on a lamp's own side, about 9 away, but not those opposite, about 21 away. A
        // larger range would let several lamps reach the same wall.
        light->SetRange(14.0f);
    }
    // The camera hangs from this pivot at a fixed local offset, so turning the pivot moves the
    // camera round the car and keeps the car in view. The pivot stands 0.55 above the car's
    // position, so the view is not centred on the ground.
    GameObject* pivot = GameObject::Create("CameraPivot");
    pivot->GetTransform()->SetPosition(aCarPosition + Vector3(0.0f, 0.55f, 0.0f));
    pivot->GetTransform()->SetRotation(Quaternion::Euler(8.0f, 215.0f, 0.0f));
    if (Camera* camera = aPanels.mMainCamera)
    {
        Transform* cameraTransform = camera->GetTransform();
        // The world position is not kept on reparenting, and the local rotation and position are
        // then set outright, so the result does not depend on where the camera stood before.
        cameraTransform->SetParent(pivot->GetTransform(), false);
        cameraTransform->SetLocalRotation(Quaternion::Identity());
        cameraTransform->SetLocalPosition(Vector3(0.0f, RTSCam::START_UP, RTSCam::START_DISTANCE));
        camera->SetClearFlags(ECameraClearFlags::eSkybox);
        camera->GetGameObject()->AddComponent<RTSCam>();
    }
}

} // namespace

// Sets up the garage on the menu object, and does nothing without one. Each panel is optional: a
// missing container is skipped, and the UIGarage fields its builder would have filled stay unset.
// The order matters, as the vehicle list must exist before the strip reads it, UIGarage before the
// builders bind its handlers, and the strip before GarageManager receives it.
void BuildMenuGarageScreen(const MenuScenePanels& aPanels)
{
    if (aPanels.mMenuObject == nullptr)
        return;
    CarTemplates::RegisterAll();
    GameScenario& scenario = GameScenario::Instance();
    // Init runs only when the list is empty, so a scenario that has already been loaded is not
    // initialised a second time.
    if (scenario.GetVehicleList().empty())
        scenario.Init();
    // The position comes from GarageManager itself, so the turntable, lamps and camera pivot are
    // centred on the spot it uses for the shown car.
    BuildShowroom(aPanels, GarageManager::SHOWN_POSITION);
    // The garage view frames the whole car between the two columns.
    if (auto* connector = aPanels.mMenuObject->GetComponent<MenuManagerConnector>())
    {
        // These values go to the connector and not to the camera, whose starting place
        // BuildShowroom has just set.
        connector->GarageCameraDistance = GARAGE_CAMERA_DISTANCE;
        connector->GarageCameraStrafe = 0.0f;
        connector->GarageCameraUp = GARAGE_CAMERA_UP;
    }

    GameObject* menu = aPanels.mMenuObject;
    auto* garage = menu->AddComponent<UIGarage>();
    garage->SoundController = aPanels.mSoundController;

    // Panels hug the screen's edges, whatever its width.
    const float width = RootWidth();
    const float columnScale = ColumnScale(width);
    // Centre of the right column; the left one uses the negative. At 1280 it is 640 - 16 - 170 =
    // 454, and at 960, with a scale of 0.8, it is 480 - 16 - 136 = 328. Half the scaled width is
    // used, so the outer edge stays 16 from the screen's edge at either size.
    const float columnX = width * 0.5f - MARGIN - COLUMN_WIDTH * 0.5f * columnScale;
    const Vector3 shrink(columnScale, columnScale, 1.0f);
    // The menu's own top bar (player, counters) stays up in the garage: the car's name sits
    // under it, the columns below that.
    if (Transform* top = aPanels.mGarageUpMenu)
    {
        Place(top, 0.0f, 266.0f, static_cast<int>(width), 52);
        BuildTopBar(*garage, top);
    }
    if (Transform* sheet = aPanels.mGarageLeftMenu)
    {
        // The sheet spans -80 to 236 and the rating panel below it -236 to -96, which leaves 16
        // between them. The scale works around each panel's centre, so on narrow screens this gap
        // grows.
        Place(sheet, -columnX, 78.0f, COLUMN_WIDTH, 316);
        sheet->SetLocalScale(shrink);
        BuildSheet(*garage, sheet, COLUMN_WIDTH, 316);
    }
    if (Transform* performance = aPanels.mGaragePerformanceRating)
    {
        Place(performance, -columnX, -166.0f, COLUMN_WIDTH, 140);
        performance->SetLocalScale(shrink);
        BuildPerformance(*garage, performance, COLUMN_WIDTH, 140);
    }
    if (Transform* tuning = aPanels.mGarageTuningMainMenu)
    {
        // Tuning and unlock share the right column and overlap, so they are not meant to be seen
        // together. At full scale the tuning panel's top, 2 + 234 = 236, lines up with the
        // sheet's.
        Place(tuning, columnX, 2.0f, COLUMN_WIDTH, 468);
        tuning->SetLocalScale(shrink);
        BuildTuning(*garage, tuning, COLUMN_WIDTH, 468, aPanels.mSoundController);
    }
    if (Transform* unlock = aPanels.mGarageUnlockMenu)
    {
        Place(unlock, columnX, 30.0f, COLUMN_WIDTH, 210);
        unlock->SetLocalScale(shrink);
        BuildUnlock(*garage, unlock, COLUMN_WIDTH, 210);
    }
    // The strip leaves the bottom corners to the menu's Back and Next and its arrows, and shows
    // whole cars: three on a 4:3 screen.
    constexpr float CORNER = 260.0f;
    // Must equal STEP in BuildCarStrip, which spaces the tiles.
    constexpr int CAR_STEP = 128;
    // The cast drops a car that would fit only in part. At 1280 there is room for 748 / 128 = 5.8,
    // so 5 cars; at 960 it is 428 / 128 = 3.3, so 3. The clamp keeps at least one car on very
    // narrow screens and stops at five on wide ones.
    const int cars = std::clamp(static_cast<int>((width - 2.0f * CORNER - 12.0f) / CAR_STEP), 1, 5);
    // The extra 12 are the 6 units of border on each side that the strip's clip region leaves out,
    // so five cars need 652 and three need 396.
    const int stripWidth = cars * CAR_STEP + 12;
    UIScrollClickItemManager* strip = nullptr;
    if (Transform* down = aPanels.mGarageDownMenu)
    {
        Place(down, 0.0f, -300.0f, stripWidth, 104);
        strip = BuildCarStrip(down, stripWidth, 104);
    }
    auto* carousel = menu->AddComponent<GarageManager>();
    carousel->SoundController = aPanels.mSoundController;
    carousel->useResource = true;
    // Without the bottom container there is no strip, and the carousel is left without a selector;
    // the arrow buttons are still connected.
    if (strip)
        carousel->ScrollBarSelectorObject = strip->GetTransform();
    Ref<GarageManager> carouselRef(carousel);
    // The arrows stand 38 units outside the strip's ends and move with its width: at 236 for three
    // cars and at 364 for five.
    const float arrowX = static_cast<float>(stripWidth) * 0.5f + 38.0f;
    // Placed at the strip's height of -300, so the buttons' own y of 0 lines them up with the
    // cars.
    if (Transform* arrows = aPanels.mGarageChangeCarButtons)
        Place(arrows, 0.0f, -300.0f, static_cast<int>(width), 104);
    // Pairs each arrow with its side and its handler. A button may be null, in which case the loop
    // skips it.
    const struct
    {
        UIButton* Button;
        float X;
        void (GarageManager::*Handler)();
    } ARROWS[] = {{aPanels.mGarageChangePrevButton, -arrowX, &GarageManager::OnPrevCarClicked},
                  {aPanels.mGarageChangeNextButton, arrowX, &GarageManager::OnNextCarClicked}};
    for (const auto& arrow : ARROWS)
    {
        if (arrow.Button == nullptr)
            continue;
        arrow.Button->GetTransform()->SetLocalPosition(Vector3(arrow.X, 0.0f, 0.0f));
        // The handler is copied into the closure because the table and the loop variable end with
        // this function, while clicks come later. The manager is held through a Ref, so a click
        // after it is gone does nothing.
        arrow.Button->OnClick.Add(
            [carouselRef, handler = arrow.Handler]
            {
                if (GarageManager* live = carouselRef.Get())
                    (live->*handler)();
            });
    }
}

// Returns the field of view in degrees for a screen of the given width, from the angle wanted at
// 16:9. It never returns a narrower view for an angle in the usual range below 180: wide screens
// keep the given angle and narrow ones get a larger one.
float GarageFieldOfView(float aRootWidth, float aFieldOfView)
{
    // The value of CarRoom(1280). It has to be worked out again when COLUMN_WIDTH, MARGIN or the
    // 30 percent share in ColumnScale changes.
    constexpr float WIDE_ROOM = 568.0f; // between the columns on a 16:9 screen
    constexpr float DEG = 3.14159265f / 180.0f;
    // The car's share of the width grows as the screen narrows and the room between the columns
    // shrinks: a wider view gives it the same share of that room.
    const float widen = std::max(1.0f, WIDE_ROOM / std::max(1.0f, CarRoom(aRootWidth)));
    // The visible extent grows with the tangent of half the angle, so the factor is applied there
    // and not to the angle itself. At a width of 960 the room is 384 and the factor 568 / 384 =
    // 1.48, so 40 degrees becomes about 56.6. The inner limit of 1 on the room keeps the division
    // away from zero.
    return 2.0f * std::atan(widen * std::tan(aFieldOfView * 0.5f * DEG)) / DEG;
}

} // namespace vel
