/*
 * Builds the driving HUD under an interface root: two gauge clusters, the score multiplier,
 * overtake and combo displays, and the touch controls. Figures reach the screen through label
 * pointers kept in the race display and the manager, or through output nodes that name a channel
 * and a component member as text. Input goes the other way, from each button through a checked
 * reference to the event forwarder. The gauges have to be built first, because the scoring part
 * hangs its badge on the manager's ScoreWidget and the buttons hang on its LeftGauges.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/content/HudPictures.h"
#include "game/localisation/RaceScreenTexts.h"
#include "game/localisation/UILocalizationElement.h"
#include "game/race/GameManager.h"
#include "game/race/ScoreMultipliedHandler.h"
#include "game/race/UIControllerManager.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIKMtoMIL.h"
#include "game/race/UIManager.h"
#include "game/race/UIOvertake.h"
#include "game/race/UIOvertakeCombo.h"
#include "game/race/UIRaceDisplay.h"
#include "game/scenes/RaceScreens.h"
#include "game/shell/output/OutputNode.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"
#include "game/vehicle/controls/GaugeBindings.h"
#include "game/vehicle/controls/RPMMeterCircular.h"
#include "game/vehicle/controls/UISteeringWheel.h"

namespace vel::RaceScreens
{

namespace
{
using namespace Widgets;

constexpr int OVERTAKE_SLOTS = 3;
// The label table's "COMBO".
constexpr int COMBO_ROW = 20;

// A round driving button showing a picture: aOnPress while held, aOnRelease when let go.
UIButton* PictureHoldButton(std::string_view aPicture, Transform* aParent, float aX, float aY, int aSize,
                            const Color& aColor, std::function<void()> aOnPress,
                            std::function<void()> aOnRelease)
{
    UIButton* button = HudHoldButton("", aParent, aSize, aColor, Vector3(aX, aY, 0.0f), std::move(aOnPress),
                                     std::move(aOnRelease));
    // The button is created with an empty caption, so its object takes its name from the picture
    // instead.
    button->GetGameObject()->SetName(std::string(aPicture) + "Button");
    // The picture covers three fifths of the button: 90 on a 150 button, 78 on a 130 one. The
    // multiplication has to come first, since 3 / 5 alone is 0 in whole numbers.
    HudPicture(aPicture, button->GetTransform(), aSize * 3 / 5, 21);
    return button;
}

// A revs bar driven by the engine speed's output channel; the HUD's engine limits rescale it
// so it ends at the car's maximum.
RPMMeterCircular* RevBar(Transform* aParent, float aY)
{
    HudPicture(HudPictures::REV_GAUGE_LIGHT, aParent, 34, 3, Vector3(-95.0f, aY, 0.0f));
    UISprite* fill = HudBar("RPMFill", aParent, 170, 14, Theme::HUD_RPM, 3, Vector3(20.0f, aY, 0.0f));
    RPMMeterCircular* meter = fill->GetGameObject()->AddComponent<RPMMeterCircular>();
    // The meter and the output node sit on the same object as the bar they drive. The 8000 is a
    // starting scale that holds until the engine limits are applied.
    meter->FilledSprites = {fill};
    meter->maxValue = 8000.0f;
    OutputNode* node = fill->GetGameObject()->AddComponent<OutputNode>();
    node->channel = OutputManager::EOutputChannel::ZERO;
    // The component and property are named as text, so the compiler does not notice when
    // RPMMeterCircular or its Value is renamed; these strings have to follow by hand. Both rev
    // bars listen to the same channel and so receive the same engine speed.
    node->componentName = "RPMMeterCircular";
    node->PropertyName = "Value";
    return meter;
}

// Steering of one controller kind: tilt has no on-screen steering, buttons have two arrows,
// the wheel a disc; layouts without automatic throttle carry a throttle pedal.
enum class ESteering
{
    eTilt,
    eButtons,
    eWheel
};

// Each call appends exactly one entry to Controllers, even for tilt with automatic throttle, whose
// layout is an empty node. The order of the calls therefore decides the index of a layout.
void BuildLayout(UIControllerManager& aControllers, UIEventForwarder& aForwarder, Transform& aParent,
                 ESteering aSteering, bool aAutomaticThrottle)
{
    GameObject* layout = Node("Controller", &aParent);
    aControllers.Controllers.push_back(layout);
    Ref<UIEventForwarder> forwarder(&aForwarder);
    // Turns a forwarder method into a button action. The inner lambda copies the reference and the
    // method pointer, because it runs long after this function's locals are gone. A press that
    // comes when the forwarder no longer exists does nothing.
    auto call = [forwarder](void (UIEventForwarder::*aHandler)())
    {
        return [forwarder, aHandler]
        {
            if (UIEventForwarder* live = forwarder.Get())
                (live->*aHandler)();
        };
    };
    if (aSteering == ESteering::eButtons)
    {
        HudHoldButton("<", layout->GetTransform(), 120, Theme::HUD_BUTTON, Vector3(-540.0f, -170.0f, 0.0f),
                      call(&UIEventForwarder::OnTurnLeftPressed),
                      call(&UIEventForwarder::OnTurnLeftReleased));
        HudHoldButton(">", layout->GetTransform(), 120, Theme::HUD_BUTTON, Vector3(-390.0f, -170.0f, 0.0f),
                      call(&UIEventForwarder::OnTurnRightPressed),
                      call(&UIEventForwarder::OnTurnRightReleased));
    }
    else if (aSteering == ESteering::eWheel)
    {
        // The touch area stays put; the wheel's picture turns on it. The picture is the area's
        // sibling, not its child, so the area's faint tint does not fade the picture too.
        UISprite* area = HudSprite("SteeringWheel", layout->GetTransform(), "disc", 240, 240,
                                   Theme::HUD_WHEEL_AREA, 19, Vector3(-460.0f, -150.0f, 0.0f));
        area->SetType(EUISpriteType::eSimple);
        // The area is what receives the touch, so it must stay a raycast target; the picture is
        // only what the player sees turning.
        area->SetRaycastTarget(true);
        UISteeringWheel* wheel = area->GetGameObject()->AddComponent<UISteeringWheel>();
        wheel->ColliderWidget = area;
        wheel->SteeeringWheel = HudPicture(HudPictures::STEERING_WHEEL, layout->GetTransform(), 220, 20,
                                           Vector3(-460.0f, -150.0f, 0.0f));
        // Only wheel layouts add an entry here, so these indexes do not match those of
        // Controllers: layouts 4 and 5 own wheels 0 and 1.
        aControllers.SteeringWheels.push_back(wheel);
    }
    // With the order used by BuildButtons, the pedal is in layouts 0, 2 and 4. The brake is not
    // part of a layout; it is built once for all of them.
    if (!aAutomaticThrottle)
        PictureHoldButton(HudPictures::GAS_PEDAL, layout->GetTransform(), 540.0f, -270.0f, 150,
                          Theme::HUD_THROTTLE, call(&UIEventForwarder::OnThrottlePressed),
                          call(&UIEventForwarder::OnThrottleReleased));
}

// The manager receives the objects that are shown, hidden or swayed as a whole, and the display
// receives the labels and the bar whose values change. Both pointers have to be set here for each
// new gauge that needs them.
void BuildGauges(UIManager& aManager, UIRaceDisplay& aDisplay, Transform& aRoot)
{
    // Left cluster: speed, its unit, gear, revs and nitro.
    UISprite* left = HudPanel("LeftGauges", &aRoot, 260, 190, 1, Vector3(-500.0f, 250.0f, 0.0f));
    aManager.LeftGauges = left->GetGameObject();
    // The clusters' contents sway on their panels with the floating dashboard.
    GameObject* leftFloating = Node("Floating", left->GetTransform());
    // Only this inner node is listed for swaying, not the panel. Content that should move goes
    // under the floating node, while anything parented to the panel itself keeps still.
    aManager.AcceleratedUIs1.push_back(leftFloating);
    Transform* leftBody = leftFloating->GetTransform();
    // The speed ends at -20 and grows to the left, and the unit starts at -10, so going from 5 to
    // 120 never pushes the figure into its unit.
    aDisplay.SpeedLabel =
        HudLabel("0", leftBody, 64, Color::White(), 3, Vector3(-20.0f, 40.0f, 0.0f), EUIPivot::eRight);
    UILabel* unit =
        HudLabel("KMH", leftBody, 22, Theme::HUD_CYAN, 3, Vector3(-10.0f, 30.0f, 0.0f), EUIPivot::eLeft);
    UIKMtoMIL* caption = unit->GetGameObject()->AddComponent<UIKMtoMIL>();
    caption->label = unit;
    // Marks this caption as a speed unit; the distance captions use the same component and leave
    // the flag alone.
    caption->isSpeed = true;
    aDisplay.GearLabel = HudLabel("1", leftBody, 44, Theme::HUD_GOLD, 3, Vector3(90.0f, 40.0f, 0.0f));
    aManager.ExterriorGauges = Node("ExteriorGauges", leftBody);
    aManager.InterriorGauges = Node("InteriorGauges", leftBody);
    // Registration comes before the rev bars are made, since their output nodes refer to the meter
    // by name; keep this order.
    GaugeBindings::Register();
    aManager.ExterriorRPMMeter = RevBar(aManager.ExterriorGauges->GetTransform(), -25.0f);
    // The cockpit's bar shows the red zone above the engine's red line.
    RPMMeterCircular* inside = RevBar(aManager.InterriorGauges->GetTransform(), -25.0f);
    // The red zone has the same size and place as the revs bar. It is filled from the far end and
    // starts at 0, so nothing shows until an amount is set. On a scale of 8000 with the red line
    // at 6000, a fill of 0.25 would cover the last 42.5 of the 170 width. Only the cockpit's meter
    // is given such a sprite.
    UISprite* redZone = HudSprite("RedZone", aManager.InterriorGauges->GetTransform(), "white", 170, 14,
                                  Theme::HUD_RED_ZONE, 3, Vector3(20.0f, -25.0f, 0.0f));
    redZone->SetType(EUISpriteType::eFilled);
    redZone->SetFillDirection(EUIFillDirection::eHorizontal);
    redZone->SetInvert(true);
    redZone->SetFillAmount(0.0f);
    inside->RedLineSprite = redZone;
    aManager.InterriorRPMMeter = inside;
    HudPicture(HudPictures::NITRO_BOTTLE_LIGHT, leftBody, 34, 3, Vector3(-95.0f, -60.0f, 0.0f));
    aDisplay.NitroFill =
        HudBar("NitroFill", leftBody, 170, 14, Theme::HUD_CYAN, 2, Vector3(20.0f, -60.0f, 0.0f));

    // Right cluster: score, distance and the race clock.
    UISprite* right = HudPanel("RightGauges", &aRoot, 260, 190, 1, Vector3(500.0f, 250.0f, 0.0f));
    aManager.RightGauges = right->GetGameObject();
    GameObject* rightFloating = Node("Floating", right->GetTransform());
    aManager.AcceleratedUIs1.push_back(rightFloating);
    Transform* rightBody = rightFloating->GetTransform();
    // Score, distance and time each have their own node, at heights 50, 0 and -50, so one row can
    // be hidden without moving the others.
    GameObject* score = Node("ScoreWidget", rightBody, Vector3(0.0f, 50.0f, 0.0f));
    HudLabel(RaceScreenTexts::Text(RaceScreenTexts::SCORE), score->GetTransform(), 20, Theme::HUD_CYAN, 3,
             Vector3(-110.0f, 0.0f, 0.0f), EUIPivot::eLeft);
    aDisplay.ScoreLabel = HudLabel("0", score->GetTransform(), 34, Color::White(), 3,
                                   Vector3(110.0f, 0.0f, 0.0f), EUIPivot::eRight);
    aManager.ScoreWidget = score;
    GameObject* distance = Node("DistanceWidget", rightBody);
    UILabel* distanceUnit = HudLabel("KM", distance->GetTransform(), 20, Theme::HUD_CYAN, 3,
                                     Vector3(-110.0f, 0.0f, 0.0f), EUIPivot::eLeft);
    UIKMtoMIL* distanceCaption = distanceUnit->GetGameObject()->AddComponent<UIKMtoMIL>();
    distanceCaption->label = distanceUnit;
    aDisplay.DistanceLabel = HudLabel("0.00", distance->GetTransform(), 34, Color::White(), 3,
                                      Vector3(110.0f, 0.0f, 0.0f), EUIPivot::eRight);
    aManager.DistanceWidget = distance;
    GameObject* time = Node("TimeWidget", rightBody, Vector3(0.0f, -50.0f, 0.0f));
    aManager.TimeLabelPF = HudLabel(RaceScreenTexts::Text(RaceScreenTexts::TIME), time->GetTransform(), 20,
                                    Theme::HUD_CYAN, 3, Vector3(-110.0f, 0.0f, 0.0f), EUIPivot::eLeft);
    aDisplay.TimeLabel = HudLabel("0:00.0", time->GetTransform(), 34, Color::White(), 3,
                                  Vector3(110.0f, 0.0f, 0.0f), EUIPivot::eRight);
    // The display and the manager share this one label, so a change made through either pointer
    // shows in the same clock. TimeLabelPF is the caption beside it.
    aManager.TimeLabel = aDisplay.TimeLabel;
    aManager.TimeWidget = time;
}

// Needs aManager.ScoreWidget, which BuildGauges sets; called earlier, it would have no parent for
// the badge.
void BuildScoring(UIManager& aManager, Transform& aRoot)
{
    // Multiplier badge, driven by the multiplier's output channel. It belongs to the score, just
    // left of it: gone with the score where a race keeps none, and out with the cluster.
    GameObject* badge =
        Node("ScoreMultiplier", aManager.ScoreWidget->GetTransform(), Vector3(-230.0f, 0.0f, 0.0f));
    ScoreMultipliedHandler* multiplier = badge->AddComponent<ScoreMultipliedHandler>();
    // The badge sways half as far as the clusters, at its own size.
    GameObject* floating = Node("Floating", badge->GetTransform());
    aManager.AcceleratedUIs2.push_back(floating);
    multiplier->MultiplierWidget1 =
        HudLabel("x2", floating->GetTransform(), 44, Theme::HUD_GOLD, 5, Vector3(-40.0f, 0.0f, 0.0f))
            ->GetGameObject();
    multiplier->MultiplierWidget2 =
        HudLabel("x4", floating->GetTransform(), 44, Theme::HUD_MULTIPLIER, 5, Vector3(40.0f, 0.0f, 0.0f))
            ->GetGameObject();
    // The node goes on the badge, next to the handler, and not on the floating child. Method,
    // component and argument type are plain text, so a changed name or signature of SetMultiplier
    // has to be repeated here.
    OutputNode* node = badge->AddComponent<OutputNode>();
    node->channel = OutputManager::EOutputChannel::SEVENTEEN;
    node->componentName = "ScoreMultipliedHandler";
    node->MethodName = "SetMultiplier";
    node->MethodArg = "int";

    // Overtake labels beside the car.
    GameObject* overtakes = Node("Overtakes", &aRoot, Vector3(0.0f, -40.0f, 0.0f));
    UIOvertake* labels = overtakes->AddComponent<UIOvertake>();
    // Containers and OvertakeLabels are filled in step: the label at index i lies in the container
    // at index i. The labels start empty.
    for (int i = 0; i < OVERTAKE_SLOTS; ++i)
    {
        GameObject* container = Node("Container", overtakes->GetTransform());
        labels->Containers.push_back(container);
        labels->OvertakeLabels.push_back(HudLabel("", container->GetTransform(), 40, Theme::HUD_GOLD, 6));
    }
    aManager.mOvertake = labels;

    // Combo badge with the time left in the combo window.
    GameObject* comboHost = Node("OvertakeCombo", &aRoot);
    UIOvertakeCombo* combo = comboHost->AddComponent<UIOvertakeCombo>();
    UISprite* ring = HudSprite("ComboWidget", comboHost->GetTransform(), "disc", 110, 110, Theme::HUD_CYAN, 4,
                               Vector3(560.0f, 80.0f, 0.0f));
    ring->SetType(EUISpriteType::eFilled);
    ring->SetFillDirection(EUIFillDirection::eRadial360);
    combo->ComboWidget = ring->GetGameObject();
    combo->ComboSprite = ring;
    // The count and the caption are children of the ring, so hiding ComboWidget hides all three
    // together.
    combo->ComboLabel = HudLabel("1", ring->GetTransform(), 44, Theme::HUD_COMBO_TEXT, 5);
    // The ring says what it counts: the overtakes of the combo, draining as its time runs out.
    UILabel* caption =
        HudLabel("", ring->GetTransform(), 22, Theme::HUD_CYAN, 5, Vector3(0.0f, -72.0f, 0.0f));
    GameObject* captionObject = caption->GetGameObject();
    // The object is inactive while the localisation element is added, so that its row and label
    // are both set before it becomes active. On an active object it could start with neither.
    captionObject->SetActive(false);
    auto* element = captionObject->AddComponent<UILocalizationElement>();
    element->SetID(COMBO_ROW);
    element->SetLabel(caption);
    captionObject->SetActive(true);
    aManager.mOvertakeCombo = combo;
}

// Needs aManager.LeftGauges from BuildGauges, because the pause and camera buttons are attached to
// that panel.
void BuildButtons(UIManager& aManager, UIEventForwarder& aForwarder, Transform& aRoot)
{
    Ref<UIEventForwarder> forwarder(&aForwarder);
    Ref<UIManager> manager(&aManager);
    auto call = [forwarder](void (UIEventForwarder::*aHandler)())
    {
        return [forwarder, aHandler]
        {
            if (UIEventForwarder* live = forwarder.Get())
                (live->*aHandler)();
        };
    };
    // The pause and camera buttons hang under the left cluster and leave the screen with it.
    Transform* leftCluster = aManager.LeftGauges->GetTransform();
    // The wanted places are given relative to the root, so the cluster's own position is taken
    // off. With the cluster at (-500, 250), the pause button's (-600, 110) becomes (-100, -140)
    // and the camera's (-520, 110) becomes (-20, -140). Moving the cluster in BuildGauges thus
    // leaves both buttons where they are on the screen.
    const Vector3 cluster = leftCluster->LocalPosition();
    HudButton("II", leftCluster, 64, 64, Theme::HUD_BUTTON, 20,
              Vector3(-600.0f - cluster.x, 110.0f - cluster.y, 0.0f),
              [manager, forwarder]
              {
                  // The click goes to the manager first and then to the forwarder. Each reference
                  // is tested on its own, so the loss of one does not keep the other from being
                  // told.
                  if (UIManager* ui = manager.Get())
                      ui->OnPauseButtonClicked();
                  if (UIEventForwarder* live = forwarder.Get())
                      live->OnPauseButtonClicked();
              });
    UISprite* cameraBack = HudSprite("CameraButton", leftCluster, "button", 80, 64, Theme::HUD_BUTTON, 20,
                                     Vector3(-520.0f - cluster.x, 110.0f - cluster.y, 0.0f));
    HudPicture(HudPictures::CAMERA, cameraBack->GetTransform(), 54, 21);
    UIButton* camera = cameraBack->GetGameObject()->AddComponent<UIButton>();
    camera->SetDuration(0.0f);
    camera->OnClick.Add(call(&UIEventForwarder::OnChangeCameraClicked));

    // The brake and the controller layouts hang under this node and go with it. The lamp and nitro
    // buttons hang under the root instead and have their own manager fields, so they must be shown
    // and hidden separately.
    GameObject* down = Node("DownButtons", &aRoot);
    aManager.DownButtonsWidget = down;
    PictureHoldButton(HudPictures::BRAKE_PEDAL, down->GetTransform(), 370.0f, -270.0f, 130, Theme::HUD_BRAKE,
                      call(&UIEventForwarder::OnBrakePressed), call(&UIEventForwarder::OnBrakeReleased));
    UIButton* selector = PictureHoldButton(
        HudPictures::HEAD_LAMP, &aRoot, -250.0f, -290.0f, 100, Theme::HUD_BUTTON,
        call(&UIEventForwarder::OnSelectorButtonPressed), call(&UIEventForwarder::OnSelectorButtonReleased));
    aManager.SelectorButtonWidget = selector->GetGameObject();
    UIButton* nitro = PictureHoldButton(HudPictures::NITRO_BOTTLE, &aRoot, 230.0f, -290.0f, 100,
                                        Theme::HUD_CYAN, call(&UIEventForwarder::OnNitroButtonPressed),
                                        call(&UIEventForwarder::OnNitroButtonReleased));
    aManager.N2OButtonWidget = nitro->GetGameObject();

    // Six layouts, at the index of their controller mode: kind x 2 + automatic throttle. They
    // slide away with the bottom row when the driving ends.
    GameObject* controllersObject = Node("Controllers", down->GetTransform());
    UIControllerManager* controllers = controllersObject->AddComponent<UIControllerManager>();
    // The nesting fixes the indexes: tilt takes 0 and 1, buttons 2 and 3, the wheel 4 and 5, with
    // the automatic variant second. Buttons with automatic throttle come out as 1 x 2 + 1 = 3.
    // Reordering the enumerators in this list or swapping the loops would select the wrong layout
    // for a mode.
    for (ESteering steering : {ESteering::eTilt, ESteering::eButtons, ESteering::eWheel})
        for (bool automatic : {false, true})
            BuildLayout(*controllers, aForwarder, *controllersObject->GetTransform(), steering, automatic);
    // The shift buttons are siblings of the layouts, so one pair serves all six and does not
    // change when the layout does. ManualGearButtons holds them so that they can be switched apart
    // from the steering.
    UIButton* up = HudHoldButton(
        "+", controllersObject->GetTransform(), 80, Theme::HUD_GOLD, Vector3(600.0f, -110.0f, 0.0f),
        call(&UIEventForwarder::OnShiftUpButtonPressed), call(&UIEventForwarder::OnShiftUpButtonReleased));
    UIButton* downShift =
        HudHoldButton("-", controllersObject->GetTransform(), 80, Theme::HUD_GOLD,
                      Vector3(600.0f, -200.0f, 0.0f), call(&UIEventForwarder::OnShiftDownButtonPressed),
                      call(&UIEventForwarder::OnShiftDownButtonReleased));
    controllers->ManualGearButtons = {up->GetGameObject(), downShift->GetGameObject()};
    aManager.ControllerManager = controllers;
}
} // namespace

// The display component goes on the root's own object, and one instance is shared by the gauges
// and the frame rate label.
void BuildHud(UIManager& aManager, UIEventForwarder& aForwarder, Transform& aRoot)
{
    UIRaceDisplay* display = aRoot.GetGameObject()->AddComponent<UIRaceDisplay>();
    BuildGauges(aManager, *display, aRoot);
    BuildScoring(aManager, aRoot);
    BuildButtons(aManager, aForwarder, aRoot);
    // This label hangs directly under the root, so it stays in place when a cluster or the bottom
    // row leaves the screen.
    display->FPSLabel = HudLabel("0.0", &aRoot, 18, Color::White(), 3, Vector3(0.0f, 345.0f, 0.0f));
    aManager.FPSMeterWidget = display->FPSLabel->GetGameObject();
}

} // namespace vel::RaceScreens
