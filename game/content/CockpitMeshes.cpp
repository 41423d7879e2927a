#include "game/content/CockpitMeshes.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/content/MeshKit.h"
#include "game/shell/OutputNode.h"
#include "game/vehicle/car/VehicleDrivingData.h"
#include "game/vehicle/controls/AnalogGauge.h"
#include "game/vehicle/controls/CarInteriorController.h"
#include "game/vehicle/controls/GaugeBindings.h"
#include "game/vehicle/controls/HandsAnimator.h"

namespace vel
{

namespace
{
constexpr float PI = 3.14159265f;
constexpr float WHEEL_RADIUS = 0.18f;
constexpr float UPPER_ARM = 0.45f;
constexpr float FOREARM = 0.44f;
const Color TRIM(0.09f, 0.09f, 0.1f);
const Color LINING(0.32f, 0.31f, 0.3f);
const Color SLEEVE(0.22f, 0.27f, 0.38f);
const Color GLOVE(0.2f, 0.17f, 0.15f);
const Color KNUCKLE(0.28f, 0.24f, 0.21f);
const Color DIAL(0.85f, 0.85f, 0.8f);
const Color NEEDLE(0.9f, 0.15f, 0.1f);

Transform* Node(const char* aName, Transform* aParent, const Vector3& aPosition,
                const Vector3& aEuler = Vector3::Zero())
{
    GameObject* object = GameObject::Create(aName, aParent);
    object->GetTransform()->SetLocalPositionAndRotation(aPosition, Quaternion::Euler(aEuler));
    return object->GetTransform();
}

void Attach(Transform* aNode, const MeshKit& aKit, const char* aName)
{
    MeshKit::Attach(*aNode->GetGameObject(), aKit.Build(aName));
}

// The wheel's rim, spokes and hub in the wheel's own plane (x-y), facing the driver along +z.
void AddWheelRim(Transform* aWheel)
{
    MeshKit rim;
    constexpr int SEGMENTS = 14;
    for (int i = 0; i < SEGMENTS; ++i)
    {
        const float a = 360.0f * static_cast<float>(i) / SEGMENTS;
        const float rad = a * PI / 180.0f;
        rim.Cylinder(Vector3(std::cos(rad) * WHEEL_RADIUS, std::sin(rad) * WHEEL_RADIUS, 0.0f), 0.02f, 0.085f,
                     6, TRIM, Vector3(0.0f, 0.0f, a));
    }
    rim.Box(Vector3(0.0f, -0.06f, 0.0f), Vector3(0.05f, 0.13f, 0.03f), TRIM);
    rim.Box(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.34f, 0.04f, 0.03f), TRIM);
    rim.Cylinder(Vector3::Zero(), 0.055f, 0.05f, 10, Color(0.15f, 0.15f, 0.16f), Vector3(90.0f, 0.0f, 0.0f));
    // A red mark at the top shows how far the wheel is turned.
    rim.Box(Vector3(0.0f, WHEEL_RADIUS, 0.012f), Vector3(0.03f, 0.03f, 0.03f), NEEDLE);
    Attach(aWheel, rim, "SteeringWheel");
}

// A dial facing the driver with a needle on a pivot whose local y points at the driver, so
// the needle turns about y; answers the pivot.
Transform* AddDial(Transform* aParent, const char* aName, const Vector3& aCentre, float aRadius)
{
    Transform* dial = Node(aName, aParent, aCentre, Vector3(-90.0f, 0.0f, 0.0f));
    MeshKit face;
    face.Cylinder(Vector3::Zero(), aRadius, 0.02f, 20, DIAL);
    for (int i = 0; i <= 8; ++i)
    {
        const float a = (-135.0f + 270.0f * static_cast<float>(i) / 8.0f) * PI / 180.0f;
        face.Box(Vector3(std::sin(a) * aRadius * 0.82f, 0.012f, std::cos(a) * aRadius * 0.82f),
                 Vector3(0.006f, 0.004f, 0.006f), i >= 7 ? NEEDLE : TRIM);
    }
    Attach(dial, face, aName);
    Transform* needle = Node("Needle", dial, Vector3(0.0f, 0.014f, 0.0f));
    MeshKit pointer;
    pointer.Box(Vector3(0.0f, 0.0f, aRadius * 0.38f), Vector3(0.007f, 0.004f, aRadius * 0.8f), NEEDLE);
    pointer.Cylinder(Vector3::Zero(), 0.008f, 0.006f, 8, TRIM);
    Attach(needle, pointer, "Needle");
    return needle;
}

// The dial's gauge, fed by an output channel: empty at lower left, full at lower right.
void AddGauge(Transform* aNeedle, OutputManager::EOutputChannel aChannel, float aMaxValue)
{
    GameObject* dial = aNeedle->Parent()->GetGameObject();
    AnalogGauge* gauge = dial->AddComponent<AnalogGauge>();
    gauge->needle = aNeedle;
    gauge->minAngle = -135.0f;
    gauge->maxAngle = 135.0f;
    gauge->maxValue = aMaxValue;
    gauge->MaxSpeed = aMaxValue * 1.2f;
    OutputNode* node = dial->AddComponent<OutputNode>();
    node->channel = aChannel;
    node->componentName = "AnalogGauge";
    node->PropertyName = "Value";
}

// One arm's bones under the hands' object: each bone's mesh runs along its +z.
HandsAnimator::Arm AddArm(Transform* aHands, const char* aSide, const Vector3& aShoulder)
{
    HandsAnimator::Arm arm;
    arm.Shoulder = Node(aSide, aHands, aShoulder);
    arm.UpperLength = UPPER_ARM;
    arm.ForeLength = FOREARM;
    Transform* upper = Node("UpperArm", aHands, aShoulder);
    MeshKit upperKit;
    upperKit.Box(Vector3(0.0f, 0.0f, UPPER_ARM / 2.0f), Vector3(0.09f, 0.09f, UPPER_ARM + 0.04f), SLEEVE);
    Attach(upper, upperKit, "UpperArm");
    Transform* fore = Node("Forearm", aHands, aShoulder);
    MeshKit foreKit;
    foreKit.Box(Vector3(0.0f, 0.0f, FOREARM / 2.0f), Vector3(0.065f, 0.07f, FOREARM), SLEEVE);
    foreKit.Box(Vector3(0.0f, 0.0f, FOREARM - 0.02f), Vector3(0.085f, 0.085f, 0.05f),
                Color(0.85f, 0.85f, 0.85f));
    Attach(fore, foreKit, "Forearm");
    Transform* hand = Node("Hand", aHands, aShoulder);
    MeshKit handKit;
    handKit.Box(Vector3(0.0f, 0.0f, -0.01f), Vector3(0.075f, 0.04f, 0.07f), GLOVE);
    handKit.Box(Vector3(0.0f, -0.02f, 0.03f), Vector3(0.07f, 0.035f, 0.03f), KNUCKLE);
    Attach(hand, handKit, "Hand");
    arm.UpperArm = upper;
    arm.Forearm = fore;
    arm.Hand = hand;
    return arm;
}
} // namespace

// The driver's side of the cabin seen from the seat: dashboard with two live dials and rev
// lamps, the steering wheel on its own node (it turns with the steering), gear and handbrake
// levers, pillars, the roof's lining and the driver's arms.
GameObject* CockpitMeshes::AddCockpit(Transform* aBody, const VehicleDrivingData& aData, float aFloor)
{
    const float h = aData.Height, w = aData.Width;
    const float driverX = -0.37f;
    const float dashY = aFloor + h * 0.56f;
    const float dashZ = 0.95f;
    MeshKit kit;
    kit.Box(Vector3(0.0f, dashY, dashZ), Vector3(w * 0.86f, h * 0.12f, 0.5f), TRIM);
    kit.Box(Vector3(driverX, dashY + h * 0.07f, dashZ - 0.12f), Vector3(0.5f, h * 0.05f, 0.22f), TRIM);
    for (const float side : {-1.0f, 1.0f})
        kit.Box(Vector3(side * w * 0.45f, aFloor + h * 0.8f, 0.8f), Vector3(0.07f, h * 0.45f, 0.07f), TRIM);
    kit.Box(Vector3(0.0f, aFloor + h * 0.99f, -0.3f), Vector3(w * 0.9f, 0.04f, 1.2f), LINING);
    kit.Box(Vector3(0.0f, aFloor + h * 0.96f, 0.55f), Vector3(w * 0.9f, 0.08f, 0.1f), TRIM);
    // The centre console the levers stand on.
    kit.Box(Vector3(0.02f, aFloor + h * 0.32f, 0.1f), Vector3(0.25f, h * 0.3f, 0.9f), TRIM);
    GameObject* cockpit = GameObject::Create("Cockpit", aBody);
    MeshKit::Attach(*cockpit, kit.Build("Cockpit"));
    Transform* cockpitT = cockpit->GetTransform();

    // Dials in the binnacle: revs left, speed right.
    const float dialY = dashY + h * 0.05f;
    Transform* rpmNeedle =
        AddDial(cockpitT, "RpmDial", Vector3(driverX - 0.12f, dialY, dashZ - 0.24f), 0.055f);
    Transform* speedNeedle =
        AddDial(cockpitT, "SpeedDial", Vector3(driverX + 0.12f, dialY, dashZ - 0.24f), 0.055f);
    rpmNeedle->GetGameObject()->SetName("RpmNeedle");
    speedNeedle->GetGameObject()->SetName("SpeedNeedle");
    GaugeBindings::Register();
    AddGauge(rpmNeedle, OutputManager::EOutputChannel::ZERO, 8000.0f);
    AddGauge(speedNeedle, OutputManager::EOutputChannel::ONE, 260.0f);

    // Three rev lamps between the dials, lit by the revs.
    GameObject* lamps[3] = {};
    const Color lampColors[3] = {Color(0.2f, 1.0f, 0.3f), Color(1.0f, 0.8f, 0.1f), Color(1.0f, 0.15f, 0.1f)};
    const char* lampNames[3] = {"LowRPMOn", "MidRPMOn", "HighRPMOn"};
    for (int i = 0; i < 3; ++i)
    {
        Transform* lamp =
            Node(lampNames[i], cockpitT,
                 Vector3(driverX - 0.025f + 0.025f * static_cast<float>(i), dialY + 0.04f, dashZ - 0.245f));
        MeshKit bulb;
        bulb.Box(Vector3::Zero(), Vector3(0.016f, 0.016f, 0.01f), lampColors[i]);
        Attach(lamp, bulb, lampNames[i]);
        lamps[i] = lamp->GetGameObject();
        lamps[i]->SetActive(false);
    }

    // The column holds the wheel's tilt and faces it to the driver, so the wheel turns about
    // its own z, which points at the driver: a positive turn is clockwise to the driver's
    // eyes and a left steer turns it anticlockwise.
    Transform* column = Node("SteeringColumn", cockpitT, Vector3(driverX, dashY - h * 0.04f, dashZ - 0.45f),
                             Vector3(-25.0f, 180.0f, 0.0f));
    Transform* wheel = Node("SteeringWheel", column, Vector3::Zero());
    AddWheelRim(wheel);
    // Seen from the driver the wheel's x runs to the left.
    const float gripAngle = 20.0f * PI / 180.0f;
    Transform* leftGrip =
        Node("LeftHandSteer", wheel,
             Vector3(std::cos(gripAngle) * WHEEL_RADIUS, std::sin(gripAngle) * WHEEL_RADIUS, 0.03f));
    Transform* rightGrip =
        Node("RightHandSteer", wheel,
             Vector3(-std::cos(gripAngle) * WHEEL_RADIUS, std::sin(gripAngle) * WHEEL_RADIUS, 0.03f));

    // Gear lever on the console, beside the driver's right knee.
    Transform* gear = Node("GearLever", cockpitT, Vector3(0.02f, aFloor + h * 0.47f, 0.42f));
    MeshKit gearKit;
    gearKit.Box(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.09f, 0.02f, 0.12f), Color(0.05f, 0.05f, 0.05f));
    gearKit.Cylinder(Vector3(0.0f, 0.09f, 0.0f), 0.012f, 0.18f, 8, Color(0.55f, 0.55f, 0.58f));
    gearKit.Cylinder(Vector3(0.0f, 0.19f, 0.0f), 0.03f, 0.05f, 12, Color(0.12f, 0.12f, 0.13f));
    Attach(gear, gearKit, "GearLever");
    Transform* gearGrip = Node("RightHandGear", gear, Vector3(0.0f, 0.2f, -0.02f));

    // Handbrake lever behind it, raised towards the driver.
    Transform* handbrake = Node("HandBrakeLever", cockpitT, Vector3(0.02f, aFloor + h * 0.47f, 0.05f));
    MeshKit brakeKit;
    brakeKit.Box(Vector3(0.0f, 0.03f, -0.12f), Vector3(0.04f, 0.04f, 0.26f), Color(0.12f, 0.12f, 0.13f));
    Attach(handbrake, brakeKit, "HandBrakeLever");
    Transform* handbrakeGrip = Node("RightHandHandbrake", handbrake, Vector3(0.0f, 0.06f, -0.2f));

    // The driver's arms: shoulders beside and below the eyes, elbows out and down.
    Transform* hands = Node("Hands", cockpitT, Vector3::Zero());
    const float shoulderY = h * 0.78f - 0.38f;
    HandsAnimator* animator = hands->GetGameObject()->AddComponent<HandsAnimator>();
    animator->LeftArm = AddArm(hands, "LeftShoulder", Vector3(driverX - 0.22f, shoulderY, -0.32f));
    animator->RightArm = AddArm(hands, "RightShoulder", Vector3(driverX + 0.22f, shoulderY, -0.32f));
    animator->leftElbow = Node("LeftElbow", hands, Vector3(driverX - 0.5f, shoulderY - 0.35f, 0.1f));
    animator->rightElbow = Node("RightElbow", hands, Vector3(driverX + 0.5f, shoulderY - 0.35f, 0.1f));
    animator->leftHandSteer = leftGrip;
    animator->rightHandSteer = rightGrip;
    animator->rightHandGear = gearGrip;
    animator->rightHandHandbrake = handbrakeGrip;
    animator->rightHandFollow = Node("RightHandFollow", rightGrip, Vector3::Zero());

    GameObject* root = aBody->Root()->GetGameObject();
    auto* interior = root->AddComponent<CarInteriorController>();
    interior->SteeringWheel = wheel;
    interior->GearLever = gear;
    interior->HandBrakeLever = handbrake;
    interior->DashboardEnabled = true;
    interior->LowRPMOn = lamps[0];
    interior->MidRPMOn = lamps[1];
    interior->HighRPMOn = lamps[2];
    interior->SetEnabled(false);
    return cockpit;
}

} // namespace vel
