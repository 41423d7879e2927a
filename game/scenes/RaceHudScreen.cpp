#include "engine/core/GameObject.h"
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
#include "game/uikit/Widgets.h"
#include "game/shell/OutputNode.h"
#include "game/vehicle/controls/GaugeBindings.h"
#include "game/vehicle/controls/RPMMeterCircular.h"
#include "game/vehicle/controls/UISteeringWheel.h"

namespace vel::RaceScreens
{

namespace
{
using namespace RaceWidgets;

const Color GOLD(1.0f, 0.8f, 0.2f);
const Color CYAN(0.35f, 0.8f, 1.0f);
const Color BUTTON(0.92f, 0.94f, 0.98f, 0.85f);
constexpr int OVERTAKE_SLOTS = 3;
// The label table's "COMBO".
constexpr int COMBO_ROW = 20;

// A round driving button showing a picture: aOnPress while held, aOnRelease when let go.
UIButton* PictureHoldButton(std::string_view aPicture, Transform* aParent, float aX, float aY, int aSize,
                            const Color& aColor, std::function<void()> aOnPress,
                            std::function<void()> aOnRelease)
{
    UIButton* button =
        HoldButton("", aParent, aX, aY, aSize, aColor, std::move(aOnPress), std::move(aOnRelease));
    button->GetGameObject()->SetName(std::string(aPicture) + "Button");
    Picture(aPicture, button->GetTransform(), 0.0f, 0.0f, aSize * 3 / 5, 21);
    return button;
}

// A revs bar driven by the engine speed's output channel; the HUD's engine limits rescale it
// so it ends at the car's maximum.
RPMMeterCircular* RevBar(Transform* aParent, float aY)
{
    Picture(HudPictures::REV_GAUGE_LIGHT, aParent, -95.0f, aY, 34, 3);
    UISprite* fill = Bar("RPMFill", aParent, 20.0f, aY, 170, 14, Color(1.0f, 0.3f, 0.2f), 3);
    RPMMeterCircular* meter = fill->GetGameObject()->AddComponent<RPMMeterCircular>();
    meter->FilledSprites = {fill};
    meter->maxValue = 8000.0f;
    OutputNode* node = fill->GetGameObject()->AddComponent<OutputNode>();
    node->channel = OutputManager::EOutputChannel::ZERO;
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

void BuildLayout(UIControllerManager& aControllers, UIEventForwarder& aForwarder, Transform& aParent,
                 ESteering aSteering, bool aAutomaticThrottle)
{
    GameObject* layout = Node("Controller", &aParent, 0.0f, 0.0f);
    aControllers.Controllers.push_back(layout);
    Ref<UIEventForwarder> forwarder(&aForwarder);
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
        HoldButton("<", layout->GetTransform(), -540.0f, -170.0f, 120, BUTTON,
                   call(&UIEventForwarder::OnTurnLeftPressed), call(&UIEventForwarder::OnTurnLeftReleased));
        HoldButton(">", layout->GetTransform(), -390.0f, -170.0f, 120, BUTTON,
                   call(&UIEventForwarder::OnTurnRightPressed), call(&UIEventForwarder::OnTurnRightReleased));
    }
    else if (aSteering == ESteering::eWheel)
    {
        // The touch area stays put; the wheel's picture turns on it. The picture is the area's
        // sibling, not its child, so the area's faint tint does not fade the picture too.
        UISprite* area = Sprite("SteeringWheel", "disc", layout->GetTransform(), -460.0f, -150.0f, 240, 240,
                                Color(1.0f, 1.0f, 1.0f, 0.12f), 19);
        area->SetType(EUISpriteType::eSimple);
        area->SetRaycastTarget(true);
        UISteeringWheel* wheel = area->GetGameObject()->AddComponent<UISteeringWheel>();
        wheel->ColliderWidget = area;
        wheel->SteeeringWheel =
            Picture(HudPictures::STEERING_WHEEL, layout->GetTransform(), -460.0f, -150.0f, 220, 20);
        aControllers.SteeringWheels.push_back(wheel);
    }
    if (!aAutomaticThrottle)
        PictureHoldButton(HudPictures::GAS_PEDAL, layout->GetTransform(), 540.0f, -270.0f, 150,
                          Color(0.5f, 0.95f, 0.5f, 0.85f), call(&UIEventForwarder::OnThrottlePressed),
                          call(&UIEventForwarder::OnThrottleReleased));
}

void BuildGauges(UIManager& aManager, UIRaceDisplay& aDisplay, Transform& aRoot)
{
    // Left cluster: speed, its unit, gear, revs and nitro.
    UISprite* left = Panel("LeftGauges", &aRoot, -500.0f, 250.0f, 260, 190);
    aManager.LeftGauges = left->GetGameObject();
    // The clusters' contents sway on their panels with the floating dashboard.
    GameObject* leftFloating = Node("Floating", left->GetTransform(), 0.0f, 0.0f);
    aManager.AcceleratedUIs1.push_back(leftFloating);
    Transform* leftBody = leftFloating->GetTransform();
    aDisplay.SpeedLabel = Label("0", leftBody, -20.0f, 40.0f, 64, 3, EUIPivot::eRight);
    UILabel* unit = Label("KMH", leftBody, -10.0f, 30.0f, 22, 3, EUIPivot::eLeft, CYAN);
    UIKMtoMIL* caption = unit->GetGameObject()->AddComponent<UIKMtoMIL>();
    caption->label = unit;
    caption->isSpeed = true;
    aDisplay.GearLabel = Label("1", leftBody, 90.0f, 40.0f, 44, 3, EUIPivot::eCenter, GOLD);
    aManager.ExterriorGauges = Node("ExteriorGauges", leftBody, 0.0f, 0.0f);
    aManager.InterriorGauges = Node("InteriorGauges", leftBody, 0.0f, 0.0f);
    GaugeBindings::Register();
    aManager.ExterriorRPMMeter = RevBar(aManager.ExterriorGauges->GetTransform(), -25.0f);
    // The cockpit's bar shows the red zone above the engine's red line.
    RPMMeterCircular* inside = RevBar(aManager.InterriorGauges->GetTransform(), -25.0f);
    UISprite* redZone = Sprite("RedZone", "white", aManager.InterriorGauges->GetTransform(), 20.0f, -25.0f,
                               170, 14, Color(0.85f, 0.1f, 0.1f, 0.55f), 3);
    redZone->SetType(EUISpriteType::eFilled);
    redZone->SetFillDirection(EUIFillDirection::eHorizontal);
    redZone->SetInvert(true);
    redZone->SetFillAmount(0.0f);
    inside->RedLineSprite = redZone;
    aManager.InterriorRPMMeter = inside;
    Picture(HudPictures::NITRO_BOTTLE_LIGHT, leftBody, -95.0f, -60.0f, 34, 3);
    aDisplay.NitroFill = Bar("NitroFill", leftBody, 20.0f, -60.0f, 170, 14, CYAN, 2);

    // Right cluster: score, distance and the race clock.
    UISprite* right = Panel("RightGauges", &aRoot, 500.0f, 250.0f, 260, 190);
    aManager.RightGauges = right->GetGameObject();
    GameObject* rightFloating = Node("Floating", right->GetTransform(), 0.0f, 0.0f);
    aManager.AcceleratedUIs1.push_back(rightFloating);
    Transform* rightBody = rightFloating->GetTransform();
    GameObject* score = Node("ScoreWidget", rightBody, 0.0f, 50.0f);
    Label(RaceScreenTexts::Text(RaceScreenTexts::SCORE), score->GetTransform(), -110.0f, 0.0f, 20, 3,
          EUIPivot::eLeft, CYAN);
    aDisplay.ScoreLabel = Label("0", score->GetTransform(), 110.0f, 0.0f, 34, 3, EUIPivot::eRight);
    aManager.ScoreWidget = score;
    GameObject* distance = Node("DistanceWidget", rightBody, 0.0f, 0.0f);
    UILabel* distanceUnit =
        Label("KM", distance->GetTransform(), -110.0f, 0.0f, 20, 3, EUIPivot::eLeft, CYAN);
    UIKMtoMIL* distanceCaption = distanceUnit->GetGameObject()->AddComponent<UIKMtoMIL>();
    distanceCaption->label = distanceUnit;
    aDisplay.DistanceLabel = Label("0.00", distance->GetTransform(), 110.0f, 0.0f, 34, 3, EUIPivot::eRight);
    aManager.DistanceWidget = distance;
    GameObject* time = Node("TimeWidget", rightBody, 0.0f, -50.0f);
    aManager.TimeLabelPF = Label(RaceScreenTexts::Text(RaceScreenTexts::TIME), time->GetTransform(), -110.0f,
                                 0.0f, 20, 3, EUIPivot::eLeft, CYAN);
    aDisplay.TimeLabel = Label("0:00.0", time->GetTransform(), 110.0f, 0.0f, 34, 3, EUIPivot::eRight);
    aManager.TimeLabel = aDisplay.TimeLabel;
    aManager.TimeWidget = time;
}

void BuildScoring(UIManager& aManager, Transform& aRoot)
{
    // Multiplier badge, driven by the multiplier's output channel. It belongs to the score, just
    // left of it: gone with the score where a race keeps none, and out with the cluster.
    GameObject* badge = Node("ScoreMultiplier", aManager.ScoreWidget->GetTransform(), -230.0f, 0.0f);
    ScoreMultipliedHandler* multiplier = badge->AddComponent<ScoreMultipliedHandler>();
    // The badge sways half as far as the clusters, at its own size.
    GameObject* floating = Node("Floating", badge->GetTransform(), 0.0f, 0.0f);
    aManager.AcceleratedUIs2.push_back(floating);
    multiplier->MultiplierWidget1 =
        Label("x2", floating->GetTransform(), -40.0f, 0.0f, 44, 5, EUIPivot::eCenter, GOLD)->GetGameObject();
    multiplier->MultiplierWidget2 =
        Label("x4", floating->GetTransform(), 40.0f, 0.0f, 44, 5, EUIPivot::eCenter, Color(1.0f, 0.35f, 0.2f))
            ->GetGameObject();
    OutputNode* node = badge->AddComponent<OutputNode>();
    node->channel = OutputManager::EOutputChannel::SEVENTEEN;
    node->componentName = "ScoreMultipliedHandler";
    node->MethodName = "SetMultiplier";
    node->MethodArg = "int";

    // Overtake labels beside the car.
    GameObject* overtakes = Node("Overtakes", &aRoot, 0.0f, -40.0f);
    UIOvertake* labels = overtakes->AddComponent<UIOvertake>();
    for (int i = 0; i < OVERTAKE_SLOTS; ++i)
    {
        GameObject* container = Node("Container", overtakes->GetTransform(), 0.0f, 0.0f);
        labels->Containers.push_back(container);
        labels->OvertakeLabels.push_back(
            Label("", container->GetTransform(), 0.0f, 0.0f, 40, 6, EUIPivot::eCenter, GOLD));
    }
    aManager.mOvertake = labels;

    // Combo badge with the time left in the combo window.
    GameObject* comboHost = Node("OvertakeCombo", &aRoot, 0.0f, 0.0f);
    UIOvertakeCombo* combo = comboHost->AddComponent<UIOvertakeCombo>();
    UISprite* ring =
        Sprite("ComboWidget", "disc", comboHost->GetTransform(), 560.0f, 80.0f, 110, 110, CYAN, 4);
    ring->SetType(EUISpriteType::eFilled);
    ring->SetFillDirection(EUIFillDirection::eRadial360);
    combo->ComboWidget = ring->GetGameObject();
    combo->ComboSprite = ring;
    combo->ComboLabel =
        Label("1", ring->GetTransform(), 0.0f, 0.0f, 44, 5, EUIPivot::eCenter, Color(0.05f, 0.05f, 0.1f));
    // The ring says what it counts: the overtakes of the combo, draining as its time runs out.
    UILabel* caption = Label("", ring->GetTransform(), 0.0f, -72.0f, 22, 5, EUIPivot::eCenter, CYAN);
    GameObject* captionObject = caption->GetGameObject();
    captionObject->SetActive(false);
    auto* element = captionObject->AddComponent<UILocalizationElement>();
    element->SetID(COMBO_ROW);
    element->SetLabel(caption);
    captionObject->SetActive(true);
    aManager.mOvertakeCombo = combo;
}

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
    const Vector3 cluster = leftCluster->LocalPosition();
    Button("II", leftCluster, -600.0f - cluster.x, 110.0f - cluster.y, 64, 64, BUTTON,
           [manager, forwarder]
           {
               if (UIManager* ui = manager.Get())
                   ui->OnPauseButtonClicked();
               if (UIEventForwarder* live = forwarder.Get())
                   live->OnPauseButtonClicked();
           });
    UISprite* cameraBack = Sprite("CameraButton", "button", leftCluster, -520.0f - cluster.x,
                                  110.0f - cluster.y, 80, 64, BUTTON, 20);
    Picture(HudPictures::CAMERA, cameraBack->GetTransform(), 0.0f, 0.0f, 54, 21);
    UIButton* camera = cameraBack->GetGameObject()->AddComponent<UIButton>();
    camera->SetDuration(0.0f);
    camera->OnClick.Add(call(&UIEventForwarder::OnChangeCameraClicked));

    GameObject* down = Node("DownButtons", &aRoot, 0.0f, 0.0f);
    aManager.DownButtonsWidget = down;
    PictureHoldButton(HudPictures::BRAKE_PEDAL, down->GetTransform(), 370.0f, -270.0f, 130,
                      Color(1.0f, 0.55f, 0.5f, 0.85f), call(&UIEventForwarder::OnBrakePressed),
                      call(&UIEventForwarder::OnBrakeReleased));
    UIButton* selector = PictureHoldButton(HudPictures::HEAD_LAMP, &aRoot, -250.0f, -290.0f, 100, BUTTON,
                                           call(&UIEventForwarder::OnSelectorButtonPressed),
                                           call(&UIEventForwarder::OnSelectorButtonReleased));
    aManager.SelectorButtonWidget = selector->GetGameObject();
    UIButton* nitro = PictureHoldButton(HudPictures::NITRO_BOTTLE, &aRoot, 230.0f, -290.0f, 100, CYAN,
                                        call(&UIEventForwarder::OnNitroButtonPressed),
                                        call(&UIEventForwarder::OnNitroButtonReleased));
    aManager.N2OButtonWidget = nitro->GetGameObject();

    // Six layouts, at the index of their controller mode: kind x 2 + automatic throttle. They
    // slide away with the bottom row when the driving ends.
    GameObject* controllersObject = Node("Controllers", down->GetTransform(), 0.0f, 0.0f);
    UIControllerManager* controllers = controllersObject->AddComponent<UIControllerManager>();
    for (ESteering steering : {ESteering::eTilt, ESteering::eButtons, ESteering::eWheel})
        for (bool automatic : {false, true})
            BuildLayout(*controllers, aForwarder, *controllersObject->GetTransform(), steering, automatic);
    UIButton* up = HoldButton("+", controllersObject->GetTransform(), 600.0f, -110.0f, 80, GOLD,
                              call(&UIEventForwarder::OnShiftUpButtonPressed),
                              call(&UIEventForwarder::OnShiftUpButtonReleased));
    UIButton* downShift = HoldButton("-", controllersObject->GetTransform(), 600.0f, -200.0f, 80, GOLD,
                                     call(&UIEventForwarder::OnShiftDownButtonPressed),
                                     call(&UIEventForwarder::OnShiftDownButtonReleased));
    controllers->ManualGearButtons = {up->GetGameObject(), downShift->GetGameObject()};
    aManager.ControllerManager = controllers;
}
} // namespace

void BuildHud(UIManager& aManager, UIEventForwarder& aForwarder, Transform& aRoot)
{
    UIRaceDisplay* display = aRoot.GetGameObject()->AddComponent<UIRaceDisplay>();
    BuildGauges(aManager, *display, aRoot);
    BuildScoring(aManager, aRoot);
    BuildButtons(aManager, aForwarder, aRoot);
    display->FPSLabel = Label("0.0", &aRoot, 0.0f, 345.0f, 18, 3);
    aManager.FPSMeterWidget = display->FPSLabel->GetGameObject();
}

} // namespace vel::RaceScreens
