/*
 * Builds three sheets on the overlay layer: settings, driver statistics and game services. Each
 * builder drops whatever the view's field still holds, makes the new sheet, stores its panel in
 * that field, wires the close button to the view, and adds a manager component whose fields the
 * new widgets then fill. In the settings, helpers put a caption and a control on a numbered line
 * of a column and return the control, while clicks and changes go to manager methods. Lines are
 * measured from the column's centre, so the height given to a line helper has to be the one its
 * column was built with.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/content/InterfaceAtlas.h"
#include "game/content/MenuPictures.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/settings/MenuGameServices.h"
#include "game/frontend/settings/SettingsMenuManager.h"
#include "game/frontend/settings/StatsMenuManager.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/localisation/UILocalizationElement.h"
#include "game/scenes/MenuPanelScreens.h"
#include "game/scenes/MenuScreens.h"
#include "game/shell/controls/ToggleOnOff.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

namespace vel
{
namespace
{
using namespace Widgets;

// The three settings columns stand at x -390, 0 and 390. At 370 wide they leave 20 between them,
// and the outer edges at 575 stay within the sheet's half width of 600.
constexpr int SHEET_W = 1200;
constexpr int SHEET_H = 650;
constexpr int COLUMN_W = 370;
constexpr int LINE_H = 54;

// A line's caption: a menu row label read from the left.
UILabel* LeftAlignedRow(const std::string& aName, Transform* aParent, int aRow, int aWidth,
                        const Vector3& aAt, int aDepth)
{
    // The position is the centre of the label's box, so the text starts at x minus half the width.
    // Callers choose the two together: 230 wide at -55 and 140 wide at -100 both start at -170,
    // which lines the captions up.
    UILabel* label = Row(aName, aParent, aRow, 19, aWidth, 44, aDepth, aAt);
    label->SetAlignment(EUITextAlignment::eLeft);
    return label;
}

UISprite* Column(const std::string& aName, Transform* aParent, float aX, int aTitleRow, int aHeight)
{
    // The centre is derived from the height so that columns of different heights share a top edge
    // at y 250: a height of 330 gives centre 85, and 500 gives 0. The title sits 26 below that
    // edge.
    UISprite* column = Rounded(aName, aParent, COLUMN_W, aHeight, Theme::MENU_PANEL_LIGHT, 12,
                               Vector3(aX, 250.0f - static_cast<float>(aHeight) / 2.0f, 0));
    UILabel* title = Row(aName + " Title", column->GetTransform(), aTitleRow, 22, COLUMN_W - 30, 40, 14,
                         Vector3(0, static_cast<float>(aHeight) / 2.0f - 26.0f, 0));
    title->SetColor(Theme::MENU_ACCENT);
    return column;
}

// The y of the n-th line of a column (0 under its title).
Vector3 Line(int aHeight, int aLine, float aX = 0.0f)
{
    return {aX, static_cast<float>(aHeight) / 2.0f - 78.0f - static_cast<float>(aLine * LINE_H), 0};
}

ToggleOnOff* SwitchLine(const std::string& aName, Transform* aColumn, int aHeight, int aLine, int aRow,
                        std::function<void()> aOnClick)
{
    LeftAlignedRow(aName + " Caption", aColumn, aRow, COLUMN_W - 140, Line(aHeight, aLine, -55.0f), 14);
    // Half the column is 185, so the switch is centred at 123 and its 88 units end at 167, 18
    // short of the column's edge.
    const Vector3 at = Line(aHeight, aLine, static_cast<float>(COLUMN_W) / 2.0f - 62.0f);
    UISprite* back = Rounded(aName, aColumn, 88, 40, Theme::MENU_TRACK, 14, at);
    auto* button = back->GetGameObject()->AddComponent<UIButton>();
    // The green layer has the size of the track and lies one depth above it, so it covers the
    // track completely while it is shown.
    UISprite* on = Rounded(aName + " On", back->GetTransform(), 88, 40, Theme::MENU_GREEN, 15);
    UISprite* knobOn = Picture(aName + " KnobOn", back->GetTransform(), InterfaceAtlas::CIRCLE, 30, 30, 16,
                               Vector3(22, 0, 0));
    UISprite* knobOff = Picture(aName + " KnobOff", back->GetTransform(), InterfaceAtlas::CIRCLE, 30, 30, 16,
                                Vector3(-22, 0, 0));
    knobOff->SetColor(Theme::MENU_TEXT_DIM);
    auto* toggle = back->GetGameObject()->AddComponent<ToggleOnOff>();
    toggle->Button = button;
    toggle->ToggleSprite = on;
    toggle->ReferenceWidgetTransform = back;
    // There are two knobs, not one that moves: the bright one on the right belongs to the on state
    // and the dimmed one on the left to the off state. Each must be in its own list, or both would
    // show at once.
    toggle->EnableList = {knobOn};
    toggle->DisableList = {knobOff};
    OnClick(button, std::move(aOnClick));
    return toggle;
}

UISlider* SliderLine(const std::string& aName, Transform* aColumn, int aHeight, int aLine, int aRow,
                     std::function<void()> aOnChange)
{
    LeftAlignedRow(aName + " Caption", aColumn, aRow, 180, Line(aHeight, aLine, -82.0f), 14);
    UISprite* track = Rounded(aName, aColumn, 150, 16, Theme::MENU_TRACK, 14, Line(aHeight, aLine, 95.0f));
    // The track is 150 wide, so x -75 is its left edge. With the left pivot set next, a change of
    // the fill's width extends it to the right from there instead of to both sides.
    UISprite* fill =
        Rounded(aName + " Fill", track->GetTransform(), 150, 16, Theme::MENU_ACCENT, 15, Vector3(-75, 0, 0));
    fill->SetPivot(EUIPivot::eLeft);
    UISprite* thumb = Rounded(aName + " Thumb", track->GetTransform(), 32, 32, Theme::TEXT, 16);
    auto* slider = track->GetGameObject()->AddComponent<UISlider>();
    slider->SetForeground(fill);
    slider->SetThumb(thumb);
    // Counting both ends, 21 stops divide the range into twenty equal parts, so one step is 5
    // percent.
    slider->SetNumberOfSteps(21);
    // The handler is attached last, after the parts and the steps are set, so this setup cannot
    // call it. The new value is dropped on the way: a handler takes no argument and has to read
    // the slider through the manager's field.
    slider->OnChange.Add([action = std::move(aOnChange)](float) { action(); });
    return slider;
}

UIPopupList* PopupLine(const std::string& aName, Transform* aColumn, int aHeight, int aLine, int aRow,
                       std::function<void()> aOnChange)
{
    LeftAlignedRow(aName + " Caption", aColumn, aRow, 140, Line(aHeight, aLine, -100.0f), 14);
    UISprite* box = Rounded(aName, aColumn, 190, 42, Theme::MENU_PANEL, 14, Line(aHeight, aLine, 75.0f));
    // The value's box runs from -87 to 63 and the arrow from 69 to 87, so a long value does not
    // reach the arrow inside the 190 wide box.
    UILabel* value = Text(aName + " Value", box->GetTransform(), "", 19, 150, 36, 15, Vector3(-12, 0, 0));
    Picture(aName + " Arrow", box->GetTransform(), MenuPictures::ARROW_RIGHT, 18, 18, 15, Vector3(78, 0, 0));
    auto* popup = box->GetGameObject()->AddComponent<UIPopupList>();
    popup->SetLabel(value);
    popup->SetAtlas(InterfaceAtlas::Get(), std::string(InterfaceAtlas::ROUNDED),
                    std::string(InterfaceAtlas::WHITE));
    popup->SetFontSize(19);
    // The colour is that of the panel, but its alpha is forced to 1, so the lines under an open
    // list do not show through.
    popup->SetBackgroundColor(Color(Theme::MENU_PANEL.r, Theme::MENU_PANEL.g, Theme::MENU_PANEL.b, 1.0f));
    popup->OnChange.Add([action = std::move(aOnChange)](const std::string&) { action(); });
    return popup;
}

// A small picture of a steering layout: how it steers, and the pedals unless the throttle is
// held for the player.
UISprite* LayoutPreview(const std::string& aName, Transform* aParent, int aKind, bool aAutomaticThrottle)
{
    // Each preview is placed at its parent's origin, so previews with the same parent lie exactly
    // on top of each other and are meant to be seen one at a time.
    UISprite* frame = Rounded(aName, aParent, 300, 96, Theme::MENU_PREVIEW, 14, Vector3(0, 0, 0));
    Transform* at = frame->GetTransform();
    // Kind 0 draws a phone between two arrows, kind 1 two arrow buttons, and any other value a
    // wheel. An unexpected kind therefore shows as a wheel instead of failing.
    if (aKind == 0)
    {
        Picture(aName + " Tilt L", at, MenuPictures::ARROW_LEFT, 30, 30, 15, Vector3(-122, 0, 0));
        Rounded(aName + " Phone", at, 70, 40, Theme::MENU_TEXT_DIM, 15, Vector3(-65, 0, 0));
        Picture(aName + " Tilt R", at, MenuPictures::ARROW_RIGHT, 30, 30, 15, Vector3(-8, 0, 0));
    }
    else if (aKind == 1)
    {
        Rounded(aName + " Left", at, 52, 52, Theme::MENU_ACCENT, 15, Vector3(-118, -10, 0));
        Picture(aName + " Left Arrow", at, MenuPictures::ARROW_LEFT, 30, 30, 16, Vector3(-118, -10, 0));
        Rounded(aName + " Right", at, 52, 52, Theme::MENU_ACCENT, 15, Vector3(-56, -10, 0));
        Picture(aName + " Right Arrow", at, MenuPictures::ARROW_RIGHT, 30, 30, 16, Vector3(-56, -10, 0));
    }
    else
    {
        // The wheel is two filled discs: the hub on top has the frame's own colour, so the larger
        // disc reads as a ring. Changing the frame's colour means changing the hub's too.
        UISprite* wheel =
            Picture(aName + " Wheel", at, InterfaceAtlas::CIRCLE, 70, 70, 15, Vector3(-90, 0, 0));
        wheel->SetColor(Theme::MENU_ACCENT);
        Picture(aName + " Hub", at, InterfaceAtlas::CIRCLE, 34, 34, 16, Vector3(-90, 0, 0))
            ->SetColor(Theme::MENU_PREVIEW);
    }
    Rounded(aName + " Brake", at, 34, 56, Theme::MENU_RED, 15, Vector3(86, -8, 0));
    // The brake is part of each preview, and the gas pedal is drawn only with the manual throttle.
    // It stands to the right of the brake, so leaving it out moves nothing else.
    if (!aAutomaticThrottle)
        Rounded(aName + " Gas", at, 34, 70, Theme::MENU_GREEN, 15, Vector3(126, -4, 0));
    return frame;
}
} // namespace

void MenuPanelScreens::BuildSettings(MenuSceneContext& aContext)
{
    MenuManager& view = *aContext.mView;
    // This has to come before view.SettingsMenu is overwritten below, since that field is the only
    // handle on the old menu used here. An empty field leads to a null argument.
    DropPlaceholder(view.SettingsMenu.Get() ? view.SettingsMenu.Get()->GetTransform() : nullptr);
    Sheet sheet =
        MakeSheet("SettingsMenu", aContext.mOverlayLayer, MenuLabelTable::eSettings, SHEET_W, SHEET_H, 10);
    view.SettingsMenu = sheet.mPanel;
    OnClick(sheet.mClose, Call(&view, &MenuManager::OnCloseSettingsButtonClicked));

    // The manager joins the menu object, not the sheet, so it does not depend on the sheet being
    // active. It is added before the controls because their callbacks need its pointer.
    auto* settings = aContext.mPanels.mMenuObject->AddComponent<SettingsMenuManager>();
    settings->SoundController = aContext.mPanels.mSoundController;
    SettingsMenuManager* s = settings;
    using S = SettingsMenuManager;

    // General: sound, sensitivity, language, units.
    constexpr int GENERAL_H = 330;
    Transform* general =
        Column("Settings General", sheet.mBody, -390.0f, MenuLabelTable::eGeneral, GENERAL_H)->GetTransform();
    settings->MusicLevelSlider = SliderLine("MusicLevelSlider", general, GENERAL_H, 0, MenuLabelTable::eMusic,
                                            Call(s, &S::OnMusicLevelChanged));
    settings->SoundFxLevelSlider = SliderLine("SoundFxLevelSlider", general, GENERAL_H, 1,
                                              MenuLabelTable::eSoundFx, Call(s, &S::OnSoundFXLevelChanged));
    settings->ControllerSensitivity =
        SliderLine("ControllerSensitivity", general, GENERAL_H, 2, MenuLabelTable::eSensitivity,
                   Call(s, &S::OnSensitivityChanged));
    // This line is laid out by hand with the offsets of PopupLine, so it lines up with the units
    // below. It is a plain button: a click calls OnLanguageChanged, and no list opens.
    LeftAlignedRow("Language Caption", general, MenuLabelTable::eLanguage, 140, Line(GENERAL_H, 3, -100.0f),
                   14);
    UISprite* language =
        Rounded("LanguageButton", general, 190, 42, Theme::MENU_PANEL, 14, Line(GENERAL_H, 3, 75.0f));
    settings->LanguageSprite =
        Picture("LanguageSprite", language->GetTransform(), "english", 44, 30, 15, Vector3(-66, 0, 0));
    UILabel* languageName =
        Text("LanguageName", language->GetTransform(), "", 17, 120, 34, 15, Vector3(22, 0, 0));
    settings->LanguageLabel = languageName;
    OnClick(language->GetGameObject()->AddComponent<UIButton>(), Call(s, &S::OnLanguageChanged));
    UIPopupList* units =
        PopupLine("Units", general, GENERAL_H, 4, MenuLabelTable::eUnits, Call(s, &S::OnUnitTypeChanged));
    // The items are plain text and not rows of the label table, so they read the same in each
    // language.
    units->AddItem("KM");
    units->AddItem("MI");
    settings->Units = units;

    // Below it: the cloud save and the privacy buttons.
    constexpr float BUTTONS_Y = -150.0f;
    // The general column ends at y -80. This button covers -122 to -178, and the two below it,
    // each 50 high, end at -239 and -297, still above the sheet's lower edge at -325.
    OnClick(TextButton("SaveLoadButton", sheet.mBody, MenuLabelTable::eSaveLoad, MenuPictures::GEAR_ICON,
                       COLUMN_W, 56, Theme::MENU_ACCENT, 13, Vector3(-390, BUTTONS_Y, 0)),
            Call(s, &S::OnSaveLoadButtonClicled));
    OnClick(TextButton("ReadPrivacyButton", sheet.mBody, MenuLabelTable::eReadPrivacy, "", COLUMN_W, 50,
                       Theme::MENU_PANEL_LIGHT, 13, Vector3(-390, BUTTONS_Y - 64.0f, 0)),
            Call(s, &S::OnReadPrivacyClicked));
    OnClick(TextButton("RejectPrivacyButton", sheet.mBody, MenuLabelTable::eWithdraw, "", COLUMN_W, 50,
                       Theme::MENU_DANGER, 13, Vector3(-390, BUTTONS_Y - 122.0f, 0)),
            Call(s, &S::OnRejectPrivacyClicked));

    // Controls: kind, gearbox, throttle, preview and calibration.
    constexpr int CONTROLS_H = 500;
    Transform* controls =
        Column("Settings Controls", sheet.mBody, 0.0f, MenuLabelTable::eControls, CONTROLS_H)->GetTransform();
    settings->ControllerMode = PopupLine("ControllerMode", controls, CONTROLS_H, 0,
                                         MenuLabelTable::eController, Call(s, &S::OnControllerTypeChanged));
    settings->AutomaticTransmission =
        SwitchLine("AutomaticTransmission", controls, CONTROLS_H, 1, MenuLabelTable::eAutoGear,
                   Call(s, &S::OnAutomaticGearClicked));
    settings->AutomaticThrottle =
        SwitchLine("AutomaticThrottle", controls, CONTROLS_H, 2, MenuLabelTable::eAutoThrottle,
                   Call(s, &S::OnAutomaticThrottleClicked));
    LeftAlignedRow("Preview Caption", controls, MenuLabelTable::ePreview, COLUMN_W - 40, Line(CONTROLS_H, 3),
                   14);
    Transform* preview =
        Group("Preview", controls, 300, 96, Line(CONTROLS_H, 5, 0.0f) + Vector3(0, 26, 0))->GetTransform();
    // The index encodes both settings: the kind times two, plus one for the automatic throttle.
    // Layout 3 is kind 3 / 2 = 1 with remainder 1, so the two buttons without a gas pedal. Code
    // that picks from Controllers has to use the same order.
    for (int layout = 0; layout < 6; ++layout)
        settings->Controllers.push_back(
            LayoutPreview("Controller " + std::to_string(layout), preview, layout / 2, layout % 2 == 1));
    // The two gear buttons hang on the preview group and not on one layout, so a single pair
    // serves all six. Depth 17 keeps them above the layouts, and x 30 lies between the steering on
    // the left and the brake. Index 0 is the plus, 1 the minus.
    for (int gear = 0; gear < 2; ++gear)
    {
        UISprite* button = Rounded("ManualGear " + std::to_string(gear), preview, 34, 30, Theme::MENU_GOLD,
                                   17, Vector3(30.0f, gear == 0 ? 18.0f : -18.0f, 0));
        Text("ManualGear Sign " + std::to_string(gear), button->GetTransform(), gear == 0 ? "+" : "-", 22, 30,
             28, 18)
            ->SetColor(Theme::MENU_PREVIEW_TEXT);
        settings->ManualGearButtons.push_back(button);
    }
    OnClick(TextButton("CalibrateButton", controls, MenuLabelTable::eCalibrate, "", COLUMN_W - 40, 52,
                       Theme::MENU_ACCENT, 14, Line(CONTROLS_H, 7) + Vector3(0, 10, 0)),
            Call(s, &S::OnCalibrateButtonClicked));

    // Display switches.
    constexpr int DISPLAY_H = 330;
    // The five switches fill this column: at a height of 330 the last line leaves 36 units to the
    // bottom edge.
    Transform* display =
        Column("Settings Display", sheet.mBody, 390.0f, MenuLabelTable::eAdvanced, DISPLAY_H)->GetTransform();
    settings->MirrorsEnabled = SwitchLine("MirrorsEnabled", display, DISPLAY_H, 0, MenuLabelTable::eMirrors,
                                          Call(s, &S::OnMirrorsEnabledClicked));
    settings->FloatingDashboardEnabled =
        SwitchLine("FloatingDashboardEnabled", display, DISPLAY_H, 1, MenuLabelTable::eFloatingDashboard,
                   Call(s, &S::OnFloatingDahsboardClicked));
    settings->ShowBlood = SwitchLine("ShowBlood", display, DISPLAY_H, 2, MenuLabelTable::eRedCrash,
                                     Call(s, &S::OnShowBloodClicked));
    settings->ShowFPS = SwitchLine("ShowFPS", display, DISPLAY_H, 3, MenuLabelTable::eFps,
                                   Call(s, &S::OnShowFPSCounterClicked));
    settings->LeftSideTraffic =
        SwitchLine("LeftSideTraffic", display, DISPLAY_H, 4, MenuLabelTable::eLeftTraffic,
                   Call(s, &S::OnLeftSideTrafficClicked));
    // The text is taken from the table row right after ePreview, by number. A row inserted between
    // the two would silently change what this note says.
    UILabel* note = Row("Display Note", sheet.mBody, MenuLabelTable::ePreview + 1, 16, COLUMN_W, 120, 13,
                        Vector3(390, -150, 0));
    note->SetColor(Theme::MENU_TEXT_DIM);
}

void MenuPanelScreens::BuildStats(MenuSceneContext& aContext)
{
    MenuManager& view = *aContext.mView;
    DropPlaceholder(view.StatsMenu.Get() ? view.StatsMenu.Get()->GetTransform() : nullptr);
    Sheet sheet =
        MakeSheet("StatsMenu", aContext.mOverlayLayer, MenuLabelTable::eDriverStats, SHEET_W, SHEET_H, 10);
    view.StatsMenu = sheet.mPanel;
    OnClick(sheet.mClose, Call(&view, &MenuManager::OnCloseStatsButtonClicked));
    auto* stats = aContext.mPanels.mMenuObject->AddComponent<StatsMenuManager>();

    // Left: the fifteen statistics; right: the driver points they give.
    Transform* left =
        Rounded("Stats List", sheet.mBody, 640, 530, Theme::MENU_PANEL_LIGHT, 12, Vector3(-270, 0, 0))
            ->GetTransform();
    // The guest name stands here until something writes another one to the label. The field is a
    // Ref, so the colour is set through Get().
    stats->PlayerNameLabel =
        Text("PlayerNameLabel", left, LocalizedStringBuilder::Guest(), 24, 600, 34, 14, Vector3(0, 242, 0));
    stats->PlayerNameLabel.Get()->SetColor(Theme::MENU_ACCENT);
    // Inside this method the struct hides the helper function Line, so the rows below are placed
    // with a running y instead.
    struct Line
    {
        int mRow;
        Ref<UILabel> StatsMenuManager::*mLabel;
    };
    using M = StatsMenuManager;
    // Each entry ties a row of the label table to the manager's field for its value. The numbers
    // are table rows and not positions, and the entries stand in display order, which is why 79
    // follows 73. Row 74 appears only among the points, and row 78 is the caption of their total.
    const Line lines[] = {
        {70, &M::StatsTotalDistanceValueLabel},    {71, &M::StatsTotalOvertakesValueLabel},
        {72, &M::StatsTotalComboValueLabel},       {73, &M::StatsReverseDirTimeValueLabel},
        {79, &M::StatsHighSpeedTimeValueLabel},    {75, &M::StatsMultiplayerRaceWinValueLabel},
        {76, &M::StatsMoneyEarnedValueLabel},      {77, &M::StatsMoneySpendValueLabel},
        {80, &M::StatsCoinEarnedValueLabel},       {81, &M::StatsNumberOfGamesPlayedValueLabel},
        {82, &M::StatsTotalRaceTimeValueLabel},    {83, &M::StatsMaxSpeedValueLabel},
        {84, &M::StatsAverageSpeedValueLabel},     {85, &M::StatsNumberOfCrashesValueLabel},
        {86, &M::StatsNumberOfNitroUsedValueLabel}};
    // With 31 units per line, fifteen lines run from 205 down to 205 - 14 * 31 = -229. The panel
    // ends at -265, so one more line would just about fill it.
    float y = 205.0f;
    for (const Line& line : lines)
    {
        const std::string name = "Stats " + std::to_string(line.mRow);
        UILabel* caption = Row(name + " Caption", left, line.mRow, 17, 440, 30, 14, Vector3(-90, y, 0));
        caption->SetAlignment(EUITextAlignment::eLeft);
        caption->SetColor(Theme::MENU_TEXT_DIM);
        UILabel* value = Text(name + " Value", left, "0", 19, 160, 30, 14, Vector3(225, y, 0));
        value->SetAlignment(EUITextAlignment::eRight);
        stats->*line.mLabel = value;
        y -= 31.0f;
    }

    Transform* right =
        Rounded("Stats Points", sheet.mBody, 480, 530, Theme::MENU_PANEL_LIGHT, 12, Vector3(330, 0, 0))
            ->GetTransform();
    Row("Stats Points Title", right, MenuLabelTable::eDriverPoint, 24, 440, 36, 14, Vector3(0, 240, 0))
        ->SetColor(Theme::MENU_ACCENT);
    struct Point
    {
        int mRow;
        Ref<UILabel> StatsMenuManager::*mValue;
        Ref<UILabel> StatsMenuManager::*mPoints;
    };
    // Each entry fills two fields: the raw value under the caption and the points at the right.
    // For row 80 the points go to CoinEarnedSpendLabel, whose name does not follow the pattern of
    // the others.
    const Point points[] = {{70, &M::PointTotalDistanceValueLabel, &M::PointTotalDistanceLabel},
                            {71, &M::PointTotalOvertakesValueLabel, &M::PointTotalOvertakesLabel},
                            {72, &M::PointTotalComboValueLabel, &M::PointTotalComboLabel},
                            {73, &M::PointReverseDirTimeValueLabel, &M::PointReverseDirTimeLabel},
                            {74, &M::PointCarrierLevelValueLabel, &M::PointCarrierLevelLabel},
                            {75, &M::PointMultiplayerRaceWinValueLabel, &M::PointMultiplayerRaceWinLabel},
                            {76, &M::PointMoneyEarnedValueLabel, &M::PointMoneyEarnedLabel},
                            {80, &M::PointCoinEarnedValueLabel, &M::CoinEarnedSpendLabel}};
    // Eight entries of 50 units run from 190 to -160. Each takes two text lines around its y, the
    // caption 10 above and the value 14 below, while the points are centred on it.
    y = 190.0f;
    for (const Point& point : points)
    {
        const std::string name = "Points " + std::to_string(point.mRow);
        UILabel* caption =
            Row(name + " Caption", right, point.mRow, 15, 250, 26, 14, Vector3(-95, y + 10, 0));
        caption->SetAlignment(EUITextAlignment::eLeft);
        caption->SetColor(Theme::MENU_TEXT_DIM);
        UILabel* value = Text(name + " Value", right, "0", 16, 250, 24, 14, Vector3(-95, y - 14, 0));
        value->SetAlignment(EUITextAlignment::eLeft);
        stats->*point.mValue = value;
        UILabel* earned = Text(name + " Points", right, "0", 22, 150, 40, 14, Vector3(150, y, 0));
        earned->SetAlignment(EUITextAlignment::eRight);
        earned->SetColor(Theme::MENU_GOLD);
        stats->*point.mPoints = earned;
        y -= 50.0f;
    }
    // After the loop y is one step past the last entry, at -210, so the rule is at -192 and the
    // total at -218. Both move with the number of entries: a ninth would push the total to -268,
    // below the panel's edge at -265.
    Solid("Points Rule", right, 440, 2, Theme::MENU_TEXT_DIM, 14, Vector3(0, y + 18, 0));
    UILabel* totalCaption = Row("Points Total Caption", right, 78, 20, 250, 36, 14, Vector3(-95, y - 8, 0));
    totalCaption->SetAlignment(EUITextAlignment::eLeft);
    UILabel* total = Text("PointTotalPointLabel", right, "0", 28, 170, 40, 14, Vector3(140, y - 8, 0));
    total->SetAlignment(EUITextAlignment::eRight);
    total->SetColor(Theme::MENU_ACCENT);
    stats->PointTotalPointLabel = total;
}

void MenuPanelScreens::BuildGameServices(MenuSceneContext& aContext)
{
    MenuManager& view = *aContext.mView;
    DropPlaceholder(view.GameServicesMenu.Get() ? view.GameServicesMenu.Get()->GetTransform() : nullptr);
    Sheet sheet =
        MakeSheet("GameServicesMenu", aContext.mOverlayLayer, MenuLabelTable::eGameServices, 1000, 420, 10);
    view.GameServicesMenu = sheet.mPanel;
    OnClick(sheet.mClose, Call(&view, &MenuManager::OnCloseGameServicesButtonClicked));
    // This manager sits on the sheet's own panel, unlike those of the settings and statistics,
    // which join the menu object. It therefore shares the sheet's lifetime.
    auto* services = sheet.mPanel->GetGameObject()->AddComponent<MenuGameServices>();
    services->SoundController = aContext.mPanels.mSoundController;
    // TextButton hands its label back through the last argument. It has to be filled by the time
    // the call returns, because it is used right after without a check.
    UILabel* caption = nullptr;
    UIButton* logIn =
        TextButton("LogInButton", sheet.mBody, MenuLabelTable::eGameServices, MenuPictures::AVATAR_GUEST, 300,
                   100, Theme::MENU_ACCENT, 13, Vector3(-315, 0, 0), &caption);
    // The caption follows the sign-in state, not the label table.
    if (auto* localized = caption->GetGameObject()->GetComponent<UILocalizationElement>())
        Object::DestroyImmediate(localized);
    // The label is handed over only once its localisation element is gone, so that element cannot
    // put the table's text back over what the services write. DestroyImmediate is used so that it
    // does not linger after this call.
    services->LogInLabel = caption;
    OnClick(logIn, Call(services, &MenuGameServices::OnLogInButtonClicked));
    // The three buttons are 300 wide and 315 apart, which leaves 15 between them and ends the row
    // at 465, inside the half width of 500.
    OnClick(TextButton("LeaderboardsButton", sheet.mBody, MenuLabelTable::eLeaderboards,
                       MenuPictures::STATS_ICON, 300, 100, Theme::MENU_PANEL_LIGHT, 13, Vector3(0, 0, 0)),
            Call(services, &MenuGameServices::OnLeaderboardsButtonClicked));
    OnClick(TextButton("AchievementsButton", sheet.mBody, MenuLabelTable::eAchievements,
                       MenuPictures::TROPHY_ICON, 300, 100, Theme::MENU_PANEL_LIGHT, 13, Vector3(315, 0, 0)),
            Call(services, &MenuGameServices::OnAchievementsButtonClicked));
}

} // namespace vel
