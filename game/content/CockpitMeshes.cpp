#include "game/content/CockpitMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/device/Texture.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/renderer/MeshBuilder.h"
#include "engine/render/scene/WorldText.h"
#include "engine/ui/UIFont.h"
#include "game/content/CarBodyShape.h"
#include "game/content/MeshKit.h"
#include "game/content/TextPainting.h"
#include "game/shell/output/OutputNode.h"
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
// How far the wrist sits behind the rim (or knob) the fist closes round.
constexpr float PALM_REACH = 0.075f;
// Round enough to read as arms and fingers close to the eye.
constexpr int ARM_SEGMENTS = 20;
constexpr int HAND_SEGMENTS = 16;
constexpr int FINGER_SEGMENTS = 12;
// The driver's eyes (the car's inside camera): their height as a share of the car's, and z.
constexpr float EYE_HEIGHT = 0.78f;
constexpr float EYE_Z = -0.1f;
const Color TRIM(0.09f, 0.09f, 0.1f);
const Color DASH(0.13f, 0.13f, 0.14f);
const Color LINING(0.32f, 0.31f, 0.3f);
const Color DOOR(0.2f, 0.2f, 0.21f);
const Color ARMREST(0.3f, 0.29f, 0.28f);
const Color CARPET(0.07f, 0.07f, 0.075f);
const Color SEAT(0.16f, 0.15f, 0.15f);
const Color MIRROR_GLASS(0.55f, 0.6f, 0.68f);
const Color SLEEVE(0.22f, 0.27f, 0.38f);
const Color CUFF(0.8f, 0.8f, 0.78f);
const Color GLOVE(0.5f, 0.38f, 0.27f);
const Color KNUCKLE(0.42f, 0.31f, 0.22f);
const Color DIAL_FACE(0.05f, 0.05f, 0.06f);
const Color CHROME(0.62f, 0.62f, 0.65f);
const Color MARK(0.95f, 0.95f, 0.9f);
const Color NEEDLE(1.0f, 0.32f, 0.12f);
const Color DISPLAY_INK(0.45f, 0.9f, 1.0f);
const Color DISPLAY_GLASS(0.015f, 0.03f, 0.04f);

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

// Dial marks, needles and lamps light themselves, so they read at midnight and in tunnels
// while the rest of the cabin keeps the scene's light.
const std::shared_ptr<Material>& BacklitMaterial()
{
    static const std::shared_ptr<Material> sMaterial = []
    {
        std::shared_ptr<Material> material = Material::Create("Lamp");
        if (material)
        {
            material->SetName("CockpitBacklit");
            material->SetFloat("_Intensity", 0.9f);
        }
        return material;
    }();
    return sMaterial;
}

void AttachLit(Transform* aNode, const MeshKit& aKit, const char* aName)
{
    if (BacklitMaterial())
        MeshKit::Attach(*aNode->GetGameObject(), aKit.Build(aName), BacklitMaterial());
    else
        Attach(aNode, aKit, aName);
}

// A tapered round tube from one point to another, closed at both ends.
void Tube(MeshKit& aKit, const Vector3& aFrom, const Vector3& aTo, float aFromRadius, float aToRadius,
          int aSegments, const Color& aColor, bool aCaps = true)
{
    const Vector3 along = aTo - aFrom;
    if (along.SqrMagnitude() < 1e-10f)
        return;
    const Vector3 axis = along.Normalized();
    const Vector3 helper = std::abs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    const Vector3 u = Vector3::Cross(axis, helper).Normalized();
    const Vector3 v = Vector3::Cross(axis, u);
    auto ring = [&](int aIndex)
    {
        const float a = 2.0f * PI * static_cast<float>(aIndex) / static_cast<float>(aSegments);
        return u * std::cos(a) + v * std::sin(a);
    };
    for (int i = 0; i < aSegments; ++i)
    {
        const Vector3 d0 = ring(i), d1 = ring(i + 1);
        const Vector3 a = aFrom + d0 * aFromRadius, b = aFrom + d1 * aFromRadius;
        const Vector3 c = aTo + d1 * aToRadius, d = aTo + d0 * aToRadius;
        aKit.Quad(a, b, c, d, aColor, d0 + d1);
        if (!aCaps)
            continue;
        aKit.Triangle(aFrom, a, b, aColor, -axis);
        aKit.Triangle(aTo, d, c, aColor, axis);
    }
}

// The wheel's rim, spokes and hub in the wheel's own plane (x-y), facing the driver along +z.
void AddWheelRim(Transform* aWheel)
{
    MeshKit rim;
    constexpr int SEGMENTS = 24;
    for (int i = 0; i < SEGMENTS; ++i)
    {
        const float a0 = 2.0f * PI * static_cast<float>(i) / SEGMENTS;
        const float a1 = 2.0f * PI * static_cast<float>(i + 1) / SEGMENTS;
        Tube(rim, Vector3(std::cos(a0), std::sin(a0), 0.0f) * WHEEL_RADIUS,
             Vector3(std::cos(a1), std::sin(a1), 0.0f) * WHEEL_RADIUS, 0.02f, 0.02f, 8, TRIM, false);
    }
    rim.Box(Vector3(0.0f, -0.06f, 0.0f), Vector3(0.05f, 0.13f, 0.03f), TRIM);
    rim.Box(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.34f, 0.04f, 0.03f), TRIM);
    rim.Cylinder(Vector3::Zero(), 0.055f, 0.05f, 12, Color(0.15f, 0.15f, 0.16f), Vector3(90.0f, 0.0f, 0.0f));
    rim.Cylinder(Vector3(0.0f, 0.0f, 0.026f), 0.018f, 0.004f, 10, Color(0.3f, 0.3f, 0.32f),
                 Vector3(90.0f, 0.0f, 0.0f));
    // A red mark at the top shows how far the wheel is turned.
    rim.Box(Vector3(0.0f, WHEEL_RADIUS, 0.012f), Vector3(0.016f, 0.03f, 0.03f), Color(0.85f, 0.12f, 0.08f));
    Attach(aWheel, rim, "SteeringWheel");
}

// A dial facing the driver with a needle on a pivot whose local y points at the driver, so
// the needle turns about y; answers the pivot. The face is dark, its marks and needle lit.
Transform* AddDial(Transform* aParent, const char* aName, const Vector3& aCentre, float aRadius)
{
    Transform* dial = Node(aName, aParent, aCentre, Vector3(-90.0f, 0.0f, 0.0f));
    MeshKit face;
    face.Cylinder(Vector3::Zero(), aRadius, 0.02f, 24, DIAL_FACE);
    face.Cylinder(Vector3(0.0f, -0.002f, 0.0f), aRadius * 1.1f, 0.022f, 24, CHROME);
    Attach(dial, face, aName);
    Transform* marks = Node("Marks", dial, Vector3::Zero());
    MeshKit markKit;
    for (int i = 0; i <= 16; ++i)
    {
        const float a = (-135.0f + 270.0f * static_cast<float>(i) / 16.0f) * PI / 180.0f;
        const bool major = i % 2 == 0;
        const float length = major ? 0.014f : 0.007f;
        const float r = aRadius * 0.86f - length * 0.5f;
        markKit.Add(
            MeshBuilder::Box(Vector3(major ? 0.004f : 0.0025f, 0.003f, length), i >= 14 ? NEEDLE : MARK),
            Matrix4x4::TRS(Vector3(std::sin(a) * r, 0.011f, std::cos(a) * r),
                           Quaternion::Euler(0.0f, a * 180.0f / PI, 0.0f), Vector3::One()));
    }
    AttachLit(marks, markKit, "Marks");
    Transform* needle = Node("Needle", dial, Vector3(0.0f, 0.014f, 0.0f));
    MeshKit pointer;
    pointer.Box(Vector3(0.0f, 0.0f, aRadius * 0.36f), Vector3(0.005f, 0.003f, aRadius * 0.86f), NEEDLE);
    AttachLit(needle, pointer, "Needle");
    Transform* cap = Node("NeedleCap", needle, Vector3(0.0f, 0.002f, 0.0f));
    MeshKit capKit;
    capKit.Cylinder(Vector3::Zero(), 0.008f, 0.006f, 10, TRIM);
    Attach(cap, capKit, "NeedleCap");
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

// A display's text on a plane facing the driver (the plane's up is the dial's local y).
Ref<WorldText> AddDisplayText(Transform* aParent, const char* aName, const Vector3& aCentre, float aWidth,
                              float aHeight, int aTextureWidth, int aTextureHeight)
{
    Transform* node = Node(aName, aParent, aCentre, Vector3(-90.0f, 0.0f, 0.0f));
    GameObject* object = node->GetGameObject();
    std::shared_ptr<Material> glass = Material::Create("Unlit");
    MeshKit::Attach(*object, MeshBuilder::Plane(aWidth, aHeight), glass);
    WorldText* text = object->AddComponent<WorldText>();
    text->SetTextureSize(aTextureWidth, aTextureHeight);
    text->SetPainter(&CockpitMeshes::PaintDisplay);
    return Ref<WorldText>(text);
}

// One arm's bones under the hands' object: each bone's mesh runs along its +z, the bend (the
// elbow's side) is its +y. aSide is +1 for the left arm, -1 for the right.
HandsAnimator::Arm AddArm(Transform* aHands, const char* aName, const Vector3& aShoulder, float aSide)
{
    HandsAnimator::Arm arm;
    arm.Shoulder = Node(aName, aHands, aShoulder);
    arm.UpperLength = UPPER_ARM;
    arm.ForeLength = FOREARM;

    // The sleeve, full at the shoulder and a little past the elbow so the joint stays closed.
    Transform* upper = Node("UpperArm", aHands, aShoulder);
    MeshKit upperKit;
    Tube(upperKit, Vector3(0.0f, 0.0f, -0.03f), Vector3(0.0f, 0.0f, UPPER_ARM * 0.6f), 0.058f, 0.053f,
         ARM_SEGMENTS, SLEEVE);
    Tube(upperKit, Vector3(0.0f, 0.0f, UPPER_ARM * 0.6f), Vector3(0.0f, 0.0f, UPPER_ARM + 0.035f), 0.053f,
         0.045f, ARM_SEGMENTS, SLEEVE);
    Attach(upper, upperKit, "UpperArm");

    // The forearm: sleeve to the cuff, then the bare wrist.
    Transform* fore = Node("Forearm", aHands, aShoulder);
    MeshKit foreKit;
    const float cuffEnd = FOREARM - 0.075f;
    Tube(foreKit, Vector3(0.0f, 0.0f, -0.01f), Vector3(0.0f, 0.0f, cuffEnd - 0.03f), 0.047f, 0.04f,
         ARM_SEGMENTS, SLEEVE);
    Tube(foreKit, Vector3(0.0f, 0.0f, cuffEnd - 0.03f), Vector3(0.0f, 0.0f, cuffEnd), 0.042f, 0.041f,
         ARM_SEGMENTS, CUFF);
    Tube(foreKit, Vector3(0.0f, 0.0f, cuffEnd - 0.01f), Vector3(0.0f, 0.0f, FOREARM + 0.01f), 0.03f, 0.026f,
         HAND_SEGMENTS, GLOVE);
    Attach(fore, foreKit, "Forearm");

    // The hand in its grip's frame: the wrist at the origin, the rim (or knob) it holds running
    // along y at PALM_REACH ahead (-z); the back of the hand on the outer side (+x for the left
    // hand), the fingers closed round the far side of the rim and the thumb over the near side.
    Transform* hand = Node("Hand", aHands, aShoulder);
    MeshKit handKit;
    auto at = [aSide](float aX, float aY, float aZ) { return Vector3(aX * aSide, aY, aZ); };
    const float bar = -PALM_REACH;
    Tube(handKit, at(0.012f, 0.0f, 0.012f), at(0.03f, 0.0f, bar + 0.01f), 0.026f, 0.03f, HAND_SEGMENTS,
         GLOVE);
    // The back of the hand, rounded across the knuckles.
    Tube(handKit, at(0.035f, -0.041f, bar - 0.002f), at(0.035f, 0.041f, bar - 0.002f), 0.024f, 0.024f,
         HAND_SEGMENTS, GLOVE);
    // Four fingers side by side, touching, their tips tucked against the rim's inner side.
    for (int f = 0; f < 4; ++f)
    {
        const float y = -0.0315f + 0.021f * static_cast<float>(f);
        const float curl = f == 0 || f == 3 ? 0.9f : 1.0f;
        const Vector3 knuckle = at(0.036f, y, bar - 0.025f * curl);
        const Vector3 middle = at(0.008f, y, bar - 0.036f * curl);
        const Vector3 tip = at(-0.025f, y, bar - 0.013f);
        const Vector3 end = at(-0.024f, y, bar + 0.006f);
        Tube(handKit, knuckle, middle, 0.0112f, 0.0108f, FINGER_SEGMENTS, KNUCKLE);
        Tube(handKit, middle, tip, 0.0108f, 0.0105f, FINGER_SEGMENTS, GLOVE);
        Tube(handKit, tip, end, 0.0105f, 0.0095f, FINGER_SEGMENTS, GLOVE);
    }
    Tube(handKit, at(-0.025f, -0.035f, bar - 0.004f), at(-0.025f, 0.035f, bar - 0.004f), 0.0075f, 0.0075f,
         FINGER_SEGMENTS, GLOVE);
    const Vector3 thumbBase = at(0.03f, 0.04f, bar + 0.03f);
    const Vector3 thumbMid = at(0.002f, 0.05f, bar + 0.033f);
    const Vector3 thumbTip = at(-0.026f, 0.045f, bar + 0.012f);
    Tube(handKit, thumbBase, thumbMid, 0.013f, 0.011f, FINGER_SEGMENTS, GLOVE);
    Tube(handKit, thumbMid, thumbTip, 0.011f, 0.009f, FINGER_SEGMENTS, KNUCKLE);
    Attach(hand, handKit, "Hand");
    arm.UpperArm = upper;
    arm.Forearm = fore;
    arm.Hand = hand;
    return arm;
}

// A grip on the wheel's rim at aAngle (degrees from the wheel's +x, which runs to the
// driver's left): its y runs along the rim, its +z towards the driver, and its outer side
// is +x on the left grip and -x on the right one.
Transform* AddRimGrip(Transform* aWheel, const char* aName, float aAngle, float aSide)
{
    const float rad = aAngle * PI / 180.0f;
    const Vector3 onRim(std::cos(rad) * WHEEL_RADIUS, std::sin(rad) * WHEEL_RADIUS, 0.0f);
    const float turn = aSide > 0.0f ? aAngle : aAngle - 180.0f;
    const Quaternion frame = Quaternion::Euler(0.0f, 0.0f, turn);
    Transform* grip = Node(aName, aWheel, onRim + Vector3(0.0f, 0.0f, PALM_REACH));
    grip->SetLocalRotation(frame);
    return grip;
}

// Door trim below each side window, from the floor to the waist, with an armrest along the top.
void AddDoors(MeshKit& aKit, const CarBodyShape& aShape, float aFloor, float aZ0, float aZ1)
{
    const int STEPS = 6;
    for (const float side : {-1.0f, 1.0f})
        for (int i = 0; i < STEPS; ++i)
        {
            const float za = aZ0 + (aZ1 - aZ0) * static_cast<float>(i) / STEPS;
            const float zb = aZ0 + (aZ1 - aZ0) * static_cast<float>(i + 1) / STEPS;
            // The trim stands a little above the body's waist, so the sill shows below the window.
            const float ta = aShape.Top(za) + 0.05f, tb = aShape.Top(zb) + 0.05f;
            const float oa = aShape.HalfWidth(za) * 0.95f, ob = aShape.HalfWidth(zb) * 0.95f;
            const float ia = oa - 0.075f, ib = ob - 0.075f;
            const Vector3 inward(-side, 0.0f, 0.0f);
            const float rest = 0.09f;
            aKit.Quad(Vector3(side * ia, aFloor, za), Vector3(side * ib, aFloor, zb),
                      Vector3(side * ib, tb - rest, zb), Vector3(side * ia, ta - rest, za), DOOR, inward);
            // The armrest, a step out from the trim.
            aKit.Quad(Vector3(side * (ia - 0.02f), ta - rest, za),
                      Vector3(side * (ib - 0.02f), tb - rest, zb),
                      Vector3(side * (ib - 0.02f), tb - 0.012f, zb),
                      Vector3(side * (ia - 0.02f), ta - 0.012f, za), ARMREST, inward);
            aKit.Quad(Vector3(side * ia, ta - rest, za), Vector3(side * ib, tb - rest, zb),
                      Vector3(side * (ib - 0.02f), tb - rest, zb),
                      Vector3(side * (ia - 0.02f), ta - rest, za), ARMREST, Vector3(0.0f, -1.0f, 0.0f));
            aKit.Quad(Vector3(side * (ia - 0.02f), ta - 0.012f, za),
                      Vector3(side * (ib - 0.02f), tb - 0.012f, zb), Vector3(side * ob, tb, zb),
                      Vector3(side * oa, ta, za), TRIM, Vector3(0.0f, 1.0f, 0.0f));
        }
}

// The mirrors' glass, on the back of the body's door mirrors, and the rear-view mirror: one
// object, "Mirror", whose material the car switches between the road behind and plain glass.
void AddMirrorGlass(MeshKit& aKit, Transform* aCockpit, const CarBodyShape& aShape, float aCowlZ, bool aRoof)
{
    std::vector<CombineInstance> glasses;
    // Each glass is a plane facing up, tipped back to face the driver.
    auto glass = [&glasses](const Vector3& aCentre, float aWidth, float aHeight)
    {
        glasses.push_back({MeshBuilder::Plane(aWidth, aHeight), -1,
                           Matrix4x4::TRS(aCentre, Quaternion::Euler(-90.0f, 0.0f, 0.0f), Vector3::One())});
    };
    for (const float side : {-1.0f, 1.0f})
        glass(Vector3(side * (aShape.HalfWidth(aCowlZ) + 0.06f), aShape.Top(aCowlZ) + 0.1f,
                      aCowlZ - 0.12f - 0.053f),
              0.1f, 0.06f);
    if (aRoof)
    {
        const float z = (aShape.RoofFront - 0.5f) * aShape.Length - 0.06f;
        const Vector3 centre(0.0f, aShape.Height - 0.12f, z);
        aKit.Box(centre + Vector3(0.0f, 0.0f, 0.012f), Vector3(0.24f, 0.065f, 0.02f), TRIM);
        aKit.Bar(centre + Vector3(0.0f, 0.03f, 0.012f), Vector3(0.0f, aShape.Height - 0.02f, z + 0.02f),
                 0.018f, TRIM);
        glass(centre, 0.22f, 0.052f);
    }
    GameObject* mirror = GameObject::Create(CockpitMeshes::MIRROR, aCockpit);
    std::shared_ptr<Mesh> mesh = MeshBuilder::Combine(glasses, true);
    mesh->SetName("MirrorGlass");
    std::shared_ptr<Material> plain = Material::Create("Unlit");
    if (plain)
        plain->SetMainColor(MIRROR_GLASS);
    MeshKit::Attach(*mirror, std::move(mesh), std::move(plain));
}

void AddSeat(MeshKit& aKit, float aX, float aFloor, float aZ)
{
    aKit.Box(Vector3(aX, aFloor + 0.25f, aZ), Vector3(0.5f, 0.12f, 0.5f), SEAT);
    aKit.Box(Vector3(aX, aFloor + 0.62f, aZ - 0.27f), Vector3(0.5f, 0.66f, 0.12f), SEAT);
    aKit.Box(Vector3(aX, aFloor + 1.03f, aZ - 0.3f), Vector3(0.26f, 0.18f, 0.1f), SEAT);
}

} // namespace

void CockpitMeshes::PaintDisplay(Texture& aTexture, const std::string& aText)
{
    TextPainting::Paint(aTexture, aText, DISPLAY_GLASS, DISPLAY_INK);
}

// The driver's side of the cabin seen from the seat: dashboard with two live dials, a
// display of speed and gear, a rev bar and rev lamps, the steering wheel on its own node (it
// turns with the steering), gear and handbrake levers, doors, seats, pillars, the roof's
// lining, the mirrors' glass and the driver's arms.
GameObject* CockpitMeshes::AddCockpit(Transform* aBody, const VehicleDrivingData& aData,
                                      const CarBodyShape& aShape, std::shared_ptr<Material> aPaint,
                                      float aFloor)
{
    const float h = aData.Height;
    const float driverX = -0.37f;
    const float dashY = aFloor + h * 0.56f;
    const float dashZ = 0.95f;
    const float cowlZ = (aShape.Cowl - 0.5f) * aShape.Length;
    const float roofFrontZ = (aShape.RoofFront - 0.5f) * aShape.Length;
    const float roofBackZ = (aShape.RoofBack - 0.5f) * aShape.Length;
    const float rearZ = (aShape.RearBase - 0.5f) * aShape.Length;
    const float innerHalf = aShape.HalfWidth(0.0f) * 0.95f - 0.075f;
    const bool roof = !aShape.OpenTop;

    MeshKit kit;
    // Dashboard from door to door, its top meeting the windscreen, the instruments' hood in
    // front of the driver and the lower dash over the knees.
    kit.Box(Vector3(0.0f, dashY, dashZ + 0.1f), Vector3(2.0f * innerHalf, h * 0.12f, 0.6f), DASH);
    kit.Box(Vector3(driverX, dashY + h * 0.07f, dashZ - 0.12f), Vector3(0.5f, h * 0.05f, 0.22f), TRIM);
    kit.Box(Vector3(driverX, dashY + h * 0.045f, dashZ - 0.225f), Vector3(0.46f, h * 0.05f, 0.01f), TRIM);
    kit.Box(Vector3(0.0f, (aFloor + dashY) * 0.5f, dashZ + 0.02f),
            Vector3(2.0f * innerHalf, dashY - aFloor, 0.3f), TRIM);
    // Air vents and the centre stack.
    for (const float x : {driverX - 0.33f, 0.2f, 0.52f})
        kit.Box(Vector3(x, dashY + 0.01f, dashZ - 0.203f), Vector3(0.12f, 0.05f, 0.01f),
                Color(0.04f, 0.04f, 0.045f));
    kit.Box(Vector3(0.05f, dashY - h * 0.1f, dashZ - 0.14f), Vector3(0.28f, h * 0.2f, 0.06f), DASH);
    kit.Box(Vector3(0.05f, dashY - h * 0.06f, dashZ - 0.172f), Vector3(0.2f, 0.07f, 0.005f), DISPLAY_GLASS);
    // Floor, doors and seats.
    kit.Box(Vector3(0.0f, aFloor, (rearZ + cowlZ) * 0.5f), Vector3(2.0f * innerHalf, 0.02f, cowlZ - rearZ),
            CARPET);
    AddDoors(kit, aShape, aFloor, rearZ + 0.1f, cowlZ);
    AddSeat(kit, -driverX, aFloor, -0.15f);
    // The centre console the levers stand on.
    kit.Box(Vector3(0.02f, aFloor + h * 0.32f, 0.1f), Vector3(0.25f, h * 0.3f, 0.9f), TRIM);
    // Pillars and lining along the greenhouse's own lines.
    const float cowlY = aShape.Top(cowlZ) - 0.005f;
    const float cowlHalf = aShape.HalfWidth(cowlZ) * 0.95f;
    if (roof)
    {
        const float roofHalf = aShape.HalfWidth(roofFrontZ) * aShape.RoofWidth;
        for (const float side : {-1.0f, 1.0f})
            kit.Bar(Vector3(side * cowlHalf, cowlY, cowlZ),
                    Vector3(side * roofHalf, aShape.Height, roofFrontZ), 0.075f, TRIM);
        kit.Box(Vector3(0.0f, aShape.Height - 0.02f, (roofBackZ + roofFrontZ) * 0.5f),
                Vector3(2.0f * roofHalf, 0.03f, roofFrontZ - roofBackZ + 0.1f), LINING);
        kit.Box(Vector3(0.0f, aShape.Height - 0.05f, roofFrontZ - 0.02f),
                Vector3(2.0f * roofHalf, 0.06f, 0.08f), TRIM);
        // Sun visors turned down, their lower edge some 20 degrees above the driver's eyes:
        // they frame the top of the view, as the windscreen's header does in a lower car.
        // Kept clear of the inside camera's near plane in cars whose windscreen tops out close.
        const float visorZ = std::max(roofFrontZ - 0.1f, EYE_Z + 0.22f);
        const float visorTop = aShape.Height - 0.02f;
        const float visorBottom =
            std::min(EYE_HEIGHT * h + 0.36f * std::max(visorZ - EYE_Z, 0.1f), visorTop - 0.12f);
        for (const float x : {driverX, -driverX})
            kit.Box(Vector3(x, (visorTop + visorBottom) * 0.5f, visorZ),
                    Vector3(0.48f, visorTop - visorBottom, 0.025f), Color(0.26f, 0.25f, 0.24f));
    }
    else
    {
        const float half = aShape.HalfWidth(cowlZ) * 0.92f;
        for (const float side : {-1.0f, 1.0f})
            kit.Bar(Vector3(side * half, cowlY, cowlZ),
                    Vector3(side * half * 0.9f, aShape.Height * 0.97f, cowlZ - 0.28f), 0.05f, TRIM);
    }
    GameObject* cockpit = GameObject::Create("Cockpit", aBody);
    Transform* cockpitT = cockpit->GetTransform();
    AddMirrorGlass(kit, cockpitT, aShape, cowlZ, roof);
    MeshKit::Attach(*cockpit, kit.Build("Cockpit"));
    // The door mirrors' housings in the car's paint, seen through the side windows.
    MeshKit housings;
    for (const float side : {-1.0f, 1.0f})
        housings.Box(
            Vector3(side * (aShape.HalfWidth(cowlZ) + 0.06f), aShape.Top(cowlZ) + 0.1f, cowlZ - 0.12f),
            Vector3(0.12f, 0.08f, 0.1f), Color(1.0f, 1.0f, 1.0f));
    Transform* mirrors = Node("MirrorHousings", cockpitT, Vector3::Zero());
    if (aPaint)
        MeshKit::Attach(*mirrors->GetGameObject(), housings.Build("MirrorHousings"), std::move(aPaint));

    // Dials in the binnacle: revs left, speed right.
    const float dialY = dashY + h * 0.05f;
    const float faceZ = dashZ - 0.24f;
    Transform* rpmNeedle = AddDial(cockpitT, "RpmDial", Vector3(driverX - 0.125f, dialY, faceZ), 0.058f);
    Transform* speedNeedle = AddDial(cockpitT, "SpeedDial", Vector3(driverX + 0.125f, dialY, faceZ), 0.058f);
    rpmNeedle->GetGameObject()->SetName("RpmNeedle");
    speedNeedle->GetGameObject()->SetName("SpeedNeedle");
    GaugeBindings::Register();
    AddGauge(rpmNeedle, OutputManager::EOutputChannel::ZERO, 8000.0f);
    AddGauge(speedNeedle, OutputManager::EOutputChannel::ONE, 260.0f);

    // Between the dials: the gear over the speed, and the rev bar under them.
    TextPainting::Prepare();
    const Ref<WorldText> speedText =
        AddDisplayText(cockpitT, "SpeedLabel", Vector3(driverX - 0.012f, dialY + 0.027f, faceZ - 0.001f),
                       0.05f, 0.026f, 96, 48);
    const Ref<WorldText> gearText =
        AddDisplayText(cockpitT, "GearLabel", Vector3(driverX + 0.03f, dialY + 0.027f, faceZ - 0.001f),
                       0.026f, 0.026f, 48, 48);
    const float barWidth = 0.1f;
    Transform* barTrack =
        Node("RpmTrack", cockpitT, Vector3(driverX - barWidth * 0.5f, dialY + 0.003f, faceZ));
    MeshKit trackKit;
    trackKit.Box(Vector3(barWidth * 0.5f, 0.0f, 0.0f), Vector3(barWidth + 0.008f, 0.012f, 0.004f),
                 DISPLAY_GLASS);
    Attach(barTrack, trackKit, "RpmTrack");
    Transform* bar = Node("RpmSprite", barTrack, Vector3(0.0f, 0.0f, -0.003f));
    MeshKit barKit;
    barKit.Box(Vector3(barWidth * 0.5f, 0.0f, 0.0f), Vector3(barWidth, 0.007f, 0.002f),
               Color(1.0f, 0.55f, 0.1f));
    AttachLit(bar, barKit, "RpmSprite");

    // Three rev lamps over the display, dark lenses when off, lit by the revs.
    GameObject* lamps[3] = {};
    const Color lampColors[3] = {Color(0.2f, 1.0f, 0.3f), Color(1.0f, 0.8f, 0.1f), Color(1.0f, 0.15f, 0.1f)};
    const char* lampNames[3] = {"LowRPMOn", "MidRPMOn", "HighRPMOn"};
    MeshKit lenses;
    for (int i = 0; i < 3; ++i)
    {
        const Vector3 at(driverX - 0.025f + 0.025f * static_cast<float>(i), dialY + 0.056f, faceZ - 0.005f);
        lenses.Box(at + Vector3(0.0f, 0.0f, 0.003f), Vector3(0.018f, 0.018f, 0.006f),
                   Color(lampColors[i].r * 0.15f, lampColors[i].g * 0.15f, lampColors[i].b * 0.15f));
        Transform* lamp = Node(lampNames[i], cockpitT, at);
        MeshKit bulb;
        bulb.Box(Vector3::Zero(), Vector3(0.016f, 0.016f, 0.006f), lampColors[i]);
        AttachLit(lamp, bulb, lampNames[i]);
        lamps[i] = lamp->GetGameObject();
        lamps[i]->SetActive(false);
    }
    Attach(Node("RpmLampLenses", cockpitT, Vector3::Zero()), lenses, "RpmLampLenses");

    // The column holds the wheel's tilt and faces it to the driver, so the wheel turns about
    // its own z, which points at the driver: a positive turn is clockwise to the driver's
    // eyes and a left steer turns it anticlockwise.
    Transform* column =
        Node("SteeringColumn", cockpitT, Vector3(driverX, dashY - h * 0.04f - 0.035f, dashZ - 0.45f),
             Vector3(-25.0f, 180.0f, 0.0f));
    MeshKit columnKit;
    columnKit.Cylinder(Vector3(0.0f, 0.0f, -0.12f), 0.035f, 0.2f, 10, TRIM, Vector3(90.0f, 0.0f, 0.0f));
    Attach(column, columnKit, "SteeringColumn");
    Transform* wheel = Node("SteeringWheel", column, Vector3::Zero());
    AddWheelRim(wheel);
    // Seen from the driver the wheel's x runs to the left: the grips at ten to two.
    Transform* leftGrip = AddRimGrip(wheel, "LeftHandSteer", 20.0f, 1.0f);
    Transform* rightGrip = AddRimGrip(wheel, "RightHandSteer", 160.0f, -1.0f);

    // Gear lever on the console, beside the driver's right knee.
    Transform* gear = Node("GearLever", cockpitT, Vector3(0.02f, aFloor + h * 0.47f, 0.42f));
    MeshKit gearKit;
    gearKit.Box(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.09f, 0.02f, 0.12f), Color(0.05f, 0.05f, 0.05f));
    gearKit.Cylinder(Vector3(0.0f, 0.09f, 0.0f), 0.012f, 0.18f, 8, Color(0.55f, 0.55f, 0.58f));
    gearKit.Cylinder(Vector3(0.0f, 0.19f, 0.0f), 0.03f, 0.05f, 12, Color(0.12f, 0.12f, 0.13f));
    Attach(gear, gearKit, "GearLever");
    // The hand closes round the knob from the driver's side.
    Transform* gearGrip =
        Node("RightHandGear", gear, Vector3(0.0f, 0.19f, -PALM_REACH), Vector3(0.0f, 180.0f, 0.0f));

    // Handbrake lever behind it, raised towards the driver.
    Transform* handbrake = Node("HandBrakeLever", cockpitT, Vector3(0.02f, aFloor + h * 0.47f, 0.05f));
    MeshKit brakeKit;
    brakeKit.Box(Vector3(0.0f, 0.03f, -0.12f), Vector3(0.04f, 0.04f, 0.26f), Color(0.12f, 0.12f, 0.13f));
    Attach(handbrake, brakeKit, "HandBrakeLever");
    Transform* handbrakeGrip = Node("RightHandHandbrake", handbrake, Vector3(0.0f, 0.03f + PALM_REACH, -0.2f),
                                    Vector3(-90.0f, 0.0f, 0.0f));

    // The driver's arms: shoulders beside and below the eyes, elbows out and down.
    Transform* hands = Node("Hands", cockpitT, Vector3::Zero());
    const float shoulderY = h * 0.78f - 0.38f;
    HandsAnimator* animator = hands->GetGameObject()->AddComponent<HandsAnimator>();
    animator->LeftArm = AddArm(hands, "LeftShoulder", Vector3(driverX - 0.22f, shoulderY, -0.32f), 1.0f);
    animator->RightArm = AddArm(hands, "RightShoulder", Vector3(driverX + 0.22f, shoulderY, -0.32f), -1.0f);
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
    interior->RpmSprite = bar;
    interior->SpeedLabel = speedText;
    interior->GearLabel = gearText;
    interior->LowRPMOn = lamps[0];
    interior->MidRPMOn = lamps[1];
    interior->HighRPMOn = lamps[2];
    interior->SetEnabled(false);
    return cockpit;
}

} // namespace vel
