/*
 * Builds each catalogue car as a tree of nodes, meshes, effects, sounds and components from one
 * row of the driving table, and registers the builders as templates under the car's key. A build
 * goes in a fixed order: nodes first, then the body and wheel meshes, then the components that are
 * handed pointers to them. Later steps find some parts by name under the body node, so the meshes
 * must exist before the look and the mirror are bound. A second builder makes the upside-down copy
 * for the showroom floor; it shares the wheel layout and the look binding with the real car, so a
 * change to either affects both.
 */
#include "game/content/CarTemplates.h"

#include "game/content/CarLookPictures.h"
#include "game/content/CarMeshes.h"
#include "game/content/CockpitMeshes.h"
#include "game/content/ExplosionContent.h"
#include "game/content/MeshKit.h"
#include "game/content/VehicleSoundBank.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/device/RenderTexture.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/MeshBuilder.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "game/data/Config.h"
#include "game/data/PrefabRefs.h"
#include "game/vehicle/car/EngineSimulator.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/car/VehicleDrivingData.h"
#include "game/vehicle/look/EngineSound.h"
#include "game/vehicle/look/ExhaustFireParticleAdjuster.h"
#include "game/vehicle/look/PlayerVehiclePartEnabler.h"
#include "game/vehicle/look/PlayerVehicleSetup.h"
#include "game/vehicle/look/ReflectionVehicleSetup.h"
#include "game/vehicle/look/SideParticleEnableDisable.h"
#include "game/vehicle/look/WheelController.h"

namespace vel
{

namespace
{

// The 4:1 shape is close to that of the cockpit's rear-view glass (0.22 by 0.052), so the picture
// is hardly stretched there.
constexpr int MIRROR_WIDTH = 256;
constexpr int MIRROR_HEIGHT = 64;

constexpr const char* ARROW_TEMPLATE = "MultiplayerVehicleArrow";

// A marker over the opponent's car, so that it stands out from the traffic: a flat
// downward-pointing arrow that floats just above the front of the roof.
GameObject* BuildArrow()
{
    GameObject* arrow = GameObject::Create(ARROW_TEMPLATE);
    // The lift sits on a child node because AddOpponentMarker sets the arrow root's own local
    // position, which would overwrite an offset stored there.
    GameObject* shape = GameObject::Create("Shape", arrow->GetTransform());
    shape->GetTransform()->SetLocalPosition(Vector3(0.0f, 0.55f, 0.0f));
    // The tip is at the origin and the flat edge 0.5 above it, so with the 0.55 lift the arrow
    // spans 0.55 to 1.05 above the point where the marker is placed.
    const std::vector<Vector2> outline = {{-0.32f, 0.5f}, {0.32f, 0.5f}, {0.0f, 0.0f}};
    MeshKit::Attach(*shape, MeshBuilder::Extrusion(outline, 0.06f, Color(1.0f, 0.75f, 0.1f, 1.0f)));
    return arrow;
}

// The marker on the car's main collider node (inactive: it is one of the car's multiplayer parts).
GameObject* AddOpponentMarker(GameObject& aColliderObject, float aHeight, float aLength)
{
    // The template is registered by the first car that needs it, and later cars find it already
    // there.
    if (!Templates::Exists(ARROW_TEMPLATE))
        Templates::Register(ARROW_TEMPLATE, [] { return BuildArrow(); });
    GameObject* arrow = Templates::Instantiate(ARROW_TEMPLATE);
    if (arrow == nullptr)
        return nullptr;
    arrow->GetTransform()->SetParent(aColliderObject.GetTransform(), false);
    // The collider node sits at half the car's height, so another half reaches the roof: for a
    // height of 1.4 that is 0.7 + 0.7. In z the marker stands over the front face of the collider
    // box.
    arrow->GetTransform()->SetLocalPosition(Vector3(0.0f, aHeight / 2.0f, aLength / 2.0f));
    arrow->SetActive(false);
    return arrow;
}

// Answers the transform rather than the object, so that one call's result can be the parent of the
// next.
Transform* Node(const char* aName, Transform* aParent, const Vector3& aLocalPosition = Vector3::Zero())
{
    GameObject* object = GameObject::Create(aName, aParent);
    object->GetTransform()->SetLocalPosition(aLocalPosition);
    return object->GetTransform();
}

// A small emitter: flames at the exhaust, sparks at the barrier.
void Emitter(GameObject* aNode, const Color& aStart, const Color& aEnd, float aRate, float aLifetime,
             float aSize)
{
    auto* particles = aNode->AddComponent<ParticleSystem>();
    // Rate times lifetime gives the number of particles alive at once: the nitro flame's 180 and
    // 0.3 keep about 54, a gear-shift flame's 60 and 0.15 only 9.
    particles->SetEmissionRate(aRate);
    particles->SetLifetime(aLifetime);
    // Particles shrink to 30% of their starting size over their life, so a 0.65 nitro particle
    // ends near 0.2.
    particles->SetSize(aSize, aSize * 0.3f);
    particles->SetColor(aStart, aEnd);
    particles->SetConeAngle(12.0f);
    // The speed is the same for every emitter, so the lifetime sets the reach: about 0.9 for the
    // nitro flame and 0.45 for the shift flame.
    particles->SetStartSpeed(3.0f);
    if (std::shared_ptr<Material> material = Material::Create("Additive"))
        particles->SetMaterial(material);
    particles->Play();
}

// Gives each sound a node and source of its own, so that sounds can overlap and have their volume
// and pitch set apart. The source is only set up here, not started.
VehicleAudioSource* Sound(Transform* aParent, const char* aName, const std::string& aClip, bool aLoop)
{
    GameObject* object = GameObject::Create(aName, aParent);
    auto* source = object->AddComponent<VehicleAudioSource>();
    source->SetClip(VehicleSoundBank::Clip(aClip));
    source->SetLoop(aLoop);
    // The player's own car is heard flat, wherever the camera is.
    source->SetSpatialBlend(0.0f);
    return source;
}

// The road behind, drawn for the cockpit's mirror from just behind the tail at a small size:
// a short, narrow view that costs a fraction of the race camera's frame.
void AddMirror(PlayerVehicleController& aCar, Transform* aBody, Transform* aRoll, float aHeight,
               float aLength)
{
    // Looks the glass up by the path the cockpit builder gives it, so the names "Cockpit" and
    // MIRROR must stay in step with that builder. A body without a glass gets no camera at all.
    Transform* glass = aBody->Find(std::string("Cockpit/") + CockpitMeshes::MIRROR);
    if (glass == nullptr)
        return;
    GameObject* node = GameObject::Create("MirrorCamera", aRoll);
    // The camera hangs on the roll pivot, so the view leans with the body. For a length of 4.4 it
    // stands at z = -2.25, just 0.05 behind the tail, which keeps the car itself out of the
    // picture.
    node->GetTransform()->SetLocalPositionAndRotation(Vector3(0.0f, aHeight * 0.8f, -aLength / 2.0f - 0.05f),
                                                      Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto* camera = node->AddComponent<Camera>();
    camera->SetFieldOfView(22.0f);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(220.0f);
    camera->SetDepth(-10.0f);
    camera->SetCullingMask(~(1 << LayerTable::UI));
    camera->SetTargetTexture(std::make_shared<RenderTexture>(MIRROR_WIDTH, MIRROR_HEIGHT));
    // The camera starts switched off, so a car costs no second view until its mirror is wanted.
    node->SetActive(false);
    std::shared_ptr<Material> live = Material::Create("Unlit");
    std::shared_ptr<Material> off;
    // The glass's present material is kept as the plain look to switch back to. If either material
    // is missing, the car's mirror fields stay unset and the camera stays off.
    if (MeshRenderer* renderer = glass->GetGameObject()->GetComponent<MeshRenderer>())
        off = renderer->SharedMaterial();
    if (!live || !off)
        return;
    // The material samples the camera's own target, so the glass follows each new picture without
    // being updated.
    live->SetMainTexture(camera->TargetTexture());
    // A mirror shows the camera's picture the other way round.
    live->SetTextureScaleOffset("_MainTex", Vector4(-1.0f, 1.0f, 1.0f, 0.0f));
    // The order matters to whoever picks by index: the live road view is first, the plain glass
    // second.
    aCar.MirrorMaterials = {live, off};
    aCar.Mirror = glass->GetGameObject();
    aCar.MirrorCamera = camera;
}

// The nodes of one wheel that other code needs after it is built. The pointers own nothing; the
// objects belong to the car's tree.
struct WheelNodes
{
    Transform* Camber;
    Transform* Axis;
    Transform* Skid;
};

// Builds a wheel as mount, camber and axis, one inside the other. The mount alone carries the
// offset, so the camber node can be tilted about the hub without moving the wheel, and the axis
// spins inside that tilt. The mount is aRadius up, which rests the tyre on y = 0. The skid node
// hangs on aRoot at road level instead, so it takes no part in tilt or spin.
WheelNodes Wheel(Transform* aBody, Transform* aRoot, const char* aName, float aX, float aZ, float aRadius)
{
    const std::string name(aName);
    Transform* camberMount = Node((name + "Mount").c_str(), aBody, Vector3(aX, aRadius, aZ));
    Transform* camber = Node((name + "Camber").c_str(), camberMount);
    Transform* axis = Node((name + "Axis").c_str(), camber);
    Transform* skid = Node((name + "Skid").c_str(), aRoot, Vector3(aX, 0.0f, aZ));
    return {camber, axis, skid};
}

// The nodes and materials a car's look is set through; the reflection carries the same ones.
// The body is painted through its renderer: in a race the renderer draws its own copy of the
// paint (the reflections' work), and that copy is the one to colour.
void BindLook(PlayerVehicleSetup& aSetup, Transform* aRideHeight,
              const std::array<const WheelNodes*, 4>& aWheels, Transform* aBodyNode,
              std::shared_ptr<Material> aBodyPaint, std::shared_ptr<Material> aRimPaint)
{
    // The body mesh is found by name, so AddBody or AddLook must have filled the body node before
    // this runs. Without it the renderer count is 0 and painting falls back to the material passed
    // in.
    Transform* bodyMesh = aBodyNode->Find("BodyMesh");
    Ref<MeshRenderer> bodyRenderer(bodyMesh ? bodyMesh->GetGameObject()->GetComponent<MeshRenderer>()
                                            : nullptr);
    aSetup.RideHeightAdjustPosition = aRideHeight;
    // The array order is front left, front right, rear left, rear right; both callers must keep to
    // it.
    aSetup.FLCamberTransform = aWheels[0]->Camber;
    aSetup.FRCamberTransform = aWheels[1]->Camber;
    aSetup.RLCamberTransform = aWheels[2]->Camber;
    aSetup.RRCamberTransform = aWheels[3]->Camber;
    aSetup.Plates = CarMeshes::Plates(aBodyNode);
    // One body renderer and the four wheels' rims.
    aSetup.BodyRendererCount = bodyRenderer ? 1 : 0;
    aSetup.RimRendererCount = aRimPaint ? static_cast<int>(aWheels.size()) : 0;
    aSetup.HasBodyMaterial = aBodyPaint != nullptr;
    aSetup.HasRimMaterial = aRimPaint != nullptr;
    // The closure holds the materials by shared pointer, so they live as long as the setup can
    // paint.
    aSetup.Paint = [bodyRenderer, aBodyPaint, aRimPaint](bool aBody, const Color& aColor, bool /*aShared*/)
    {
        // Each car has its own body and rim materials, so shared and per-car painting agree.
        std::shared_ptr<Material> material = aBody ? aBodyPaint : aRimPaint;
        // The material is read from the renderer at each call, not once when binding, because the
        // renderer's material may have been replaced since. Rims skip this and use the material
        // shared by the four wheels.
        if (MeshRenderer* renderer = bodyRenderer.Get(); aBody && renderer && renderer->SharedMaterial())
            material = renderer->SharedMaterial();
        if (material)
            material->SetMainColor(aColor);
    };
}

} // namespace

// Resolves the key and passes the row on, so both ways of asking give the same tree. The lookup
// comes before any object is created, so an unknown key leaves nothing behind in the scene.
GameObject* CarTemplates::Build(std::string_view aKey)
{
    const VehicleDrivingData* data = FindVehicleDrivingData(aKey);
    if (data == nullptr)
    {
        Log::Warning("CarTemplates: no car named " + Log::Quote(aKey));
        return nullptr;
    }
    return Build(*data);
}

// Takes a row of VehicleDrivingTable itself, not a copy: the default paint is chosen from the
// row's address within the table, and a copy elsewhere would give a meaningless index.
GameObject* CarTemplates::Build(const VehicleDrivingData& aData)
{
    // Held until the function returns, so it spans both the adding of components and the filling
    // in of their fields.
    ConstructionScope scope;
    const float w = aData.Width;
    const float h = aData.Height;
    const float l = aData.Length;
    const float r = aData.WheelRadius;
    // Wheel centres sit 0.12 in from the sides and 0.75 in from the nose and tail: a car 1.8 wide
    // and 4.4 long has them at x = ±0.78 and z = ±1.45.
    const float track = w / 2.0f - 0.12f;
    const float axle = l / 2.0f - 0.75f;

    GameObject* root = GameObject::Create(std::string(aData.Key));
    Transform* rootT = root->GetTransform();

    GameObject* colliderObject = GameObject::Create("MainCollider", rootT);
    // The box is centred on its node, so raising the node by half the height puts its bottom on
    // the road and its top at the roof.
    colliderObject->GetTransform()->SetLocalPosition(Vector3(0.0f, h / 2.0f, 0.0f));
    colliderObject->SetLayer(Config::Layers::PlayerVehicleLayer());
    auto* collider = colliderObject->AddComponent<VehicleBoxCollider>();
    collider->SetSize(Vector3(w, h, l));

    // The pivots are nested so that each motion carries those inside it: steering turns everything
    // below, then pitch, then roll, and ride height moves the body innermost. The wheels hang on
    // the steering pivot, so they turn with the car but stay on the road when the body pitches,
    // rolls or is lowered.
    Transform* steering = Node("SteeringRotationPoint", rootT);
    Transform* pitch = Node("LongitudalRotationPoint", steering);
    Transform* roll = Node("LateralRotationPoint", pitch);
    Transform* rideHeight = Node("RideHeight", roll);
    Transform* bodyNode = Node("Body", rideHeight);
    Node("Lamps", rideHeight, Vector3(0.0f, 0.65f, l / 2.0f));
    // Lifted by 0.01 so that it does not share the road's plane, where the two surfaces would
    // flicker. It hangs on the root, clear of the body's pitch and roll.
    Transform* shadow = Node("Shadow", rootT, Vector3(0.0f, 0.01f, 0.0f));
    shadow->SetLocalScale(Vector3(w * 1.1f, 1.0f, l * 1.05f));

    const WheelNodes fl = Wheel(steering, rootT, "FrontLeft", -track, axle, r);
    const WheelNodes fr = Wheel(steering, rootT, "FrontRight", track, axle, r);
    const WheelNodes rl = Wheel(steering, rootT, "RearLeft", -track, -axle, r);
    const WheelNodes rr = Wheel(steering, rootT, "RearRight", track, -axle, r);

    Transform* topCam = Node("TopCamRefPos", rootT, Vector3(0.0f, 0.0f, 0.0f));
    // This point matches the eye position the cockpit is laid out for (x = -0.37, 0.78 of the
    // height, z = -0.1). Move one and the visors, dials and arms no longer fit the view.
    Transform* driver = Node("DriverPos", roll, Vector3(-0.37f, h * 0.78f, -0.1f));
    Transform* hood = Node("HoodPos", roll, Vector3(0.0f, h * 0.85f, l * 0.18f));
    Transform* back = Node("BackPos", rootT, Vector3(0.0f, -7.6f, 4.0f));

    Transform* exhaustT = Node("Exhaust", rideHeight, Vector3(-0.4f, 0.3f, -l / 2.0f));
    // The flames blow backwards out of the exhaust.
    exhaustT->SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    GameObject* shiftFlame = GameObject::Create("GearShiftEffect", exhaustT);
    Emitter(shiftFlame, Color(1.0f, 0.6f, 0.15f, 1.0f), Color(0.8f, 0.1f, 0.0f, 0.0f), 60.0f, 0.15f, 0.25f);
    GameObject* nitroFlame = GameObject::Create("NitrousEffect", exhaustT);
    // Nitro burns as a long blue flame behind the car, not a puff at the pipe.
    Emitter(nitroFlame, Color(0.75f, 0.85f, 1.0f, 1.0f), Color(0.15f, 0.25f, 1.0f, 0.0f), 180.0f, 0.3f,
            0.65f);
    auto* exhaust = exhaustT->GetGameObject()->AddComponent<ExhaustFireParticleAdjuster>();
    exhaust->GearShiftEffect = shiftFlame->GetTransform();
    exhaust->NitrousEffect = nitroFlame->GetTransform();
    // The sparks hang under one node that the driver's view hides.
    Transform* sideParticles = Node("SideParticles", rootT);
    root->AddComponent<SideParticleEnableDisable>()->EnableDisableObject = sideParticles;
    Transform* leftSparks = Node("LeftParticles", sideParticles, Vector3(-w / 2.0f, 0.3f, l * 0.3f));
    Transform* rightSparks = Node("RightParticles", sideParticles, Vector3(w / 2.0f, 0.3f, l * 0.3f));
    for (Transform* sparks : {leftSparks, rightSparks})
    {
        Emitter(sparks->GetGameObject(), Color(1.0f, 0.9f, 0.4f, 1.0f), Color(1.0f, 0.4f, 0.0f, 0.0f), 80.0f,
                0.3f, 0.08f);
        // Emitter has already called Play, so it is the inactive node that holds the sparks back
        // until a side is switched on.
        sparks->GetGameObject()->SetActive(false);
    }
    Transform* explosion = Node("Explosion", rootT, Vector3(0.0f, 0.5f, l * 0.3f));
    ExplosionContent::Build(*explosion, w);

    // Paint: the body and the four rims each share one material per car.
    const int tableIndex = static_cast<int>(&aData - VehicleDrivingTable().data());
    // BindLook and AddMirror search under bodyNode further down, so the body has to be added
    // before them.
    std::shared_ptr<Material> bodyPaint =
        CarMeshes::AddBody(bodyNode, aData, CarMeshes::DefaultPaint(tableIndex));
    std::shared_ptr<Material> rimPaint = CarMeshes::NewRimMaterial(Color(0.7f, 0.7f, 0.72f, 1.0f));
    for (const WheelNodes* wheel : {&fl, &fr, &rl, &rr})
        CarMeshes::AddWheel(wheel->Axis, aData, rimPaint);
    // Shown only on the online opponent's car: the marker that picks it out of the traffic.
    if (auto* parts = root->GetComponent<PlayerVehiclePartEnabler>())
        if (GameObject* marker = AddOpponentMarker(*colliderObject, h, l))
            parts->MultiplayerList = {marker};

    Transform* sounds = Node("Sounds", rootT);

    auto* engine = root->AddComponent<EngineSimulator>();
    // The gear ratios and the torque curve are copied into the component, so changing them on one
    // car leaves the table and other cars alone.
    engine->GearRatio.assign(aData.Gears().begin(), aData.Gears().end());
    engine->FinalGearRatio = aData.FinalGearRatio;
    engine->FinalGearRatioShortness = 5;
    engine->MaxEngineRPM = aData.MaxEngineRPM;
    engine->MinEngineRPM = aData.MinEngineRPM;
    engine->EngineTorqueCurve.assign(aData.Curve().begin(), aData.Curve().end());
    engine->TorqueCoefficient = aData.TorqueCoefficient;
    engine->EngineFriction = aData.EngineFriction;
    engine->EngineInertia = aData.EngineInertia;
    engine->MaxGaugeRPM = aData.MaxGaugeRPM;
    engine->RedLineRPM = aData.RedLineRPM;
    engine->TorqueRPM = aData.TorqueRPMText;
    engine->PowerRPM = aData.PowerRPMText;
    engine->EngineType = aData.EngineTypeText;
    engine->EngineCylinder = aData.EngineCylinderText;
    engine->EngineSize = aData.EngineSizeText;
    engine->EngineCylinderType = aData.CylinderType;
    engine->EngineCylinderCount = aData.CylinderCount;
    engine->IsTurbo = aData.Turbo;
    // The nitrous sound comes in three parts: the start and end play once, while the middle loops
    // to cover a burn of any length.
    engine->GearChangeSound = Sound(sounds, "GearChange", "gear_click", false);
    engine->NitrousStartSound = Sound(sounds, "NitrousStart", "nitro_start", false);
    engine->NitrousMiddleSound = Sound(sounds, "NitrousMiddle", "nitro_loop", true);
    engine->NitrousEndSound = Sound(sounds, "NitrousEnd", "nitro_end", false);
    engine->ApplyAdditionalPower(0.0f);

    auto* wheels = root->AddComponent<WheelController>();
    wheels->fwd = aData.Fwd;
    wheels->rwd = aData.Rwd;
    // The controller gets the axis nodes, not the camber nodes, so spinning a wheel leaves its
    // tilt as the setup put it.
    wheels->FrontLeftAxis = fl.Axis;
    wheels->FrontRightAxis = fr.Axis;
    wheels->RearLeftAxis = rl.Axis;
    wheels->RearRightAxis = rr.Axis;
    wheels->FrontLeftSkidPosition = fl.Skid;
    wheels->FrontRightSkidPosition = fr.Skid;
    wheels->RearLeftSkidPosition = rl.Skid;
    wheels->RearRightSkidPosition = rr.Skid;
    wheels->WheelSKidSoundSource = Sound(sounds, "TyreSqueal", "tyre_squeal", true);
    wheels->WheelSkidSoundLevel = 0.8f;

    auto* setup = root->AddComponent<PlayerVehicleSetup>();
    setup->StandartBrakeForce = aData.Brake;
    setup->StandartHandlingAcc = aData.Handling;
    setup->WheelRadius = aData.WheelRadius;
    setup->StandartFrictionCefficient = aData.Friction;
    setup->Mass = aData.Mass;
    setup->EngineUpgradeCount = aData.EngineUpgradeCount;
    setup->EngineUpgradeGain = aData.EngineUpgradeGain;
    // One table price serves the engine, brake and handling upgrades; only paint has a price of
    // its own.
    setup->EngineUpgradeCost = aData.UpgradeCost;
    setup->BrakeUpgradeCount = aData.BrakeUpgradeCount;
    setup->BrakeUpgradeGain = aData.BrakeUpgradeGain;
    setup->BrakeUpgradeCost = aData.UpgradeCost;
    setup->PaintUpgradeCost = aData.PaintCost;
    setup->HandlingUpgradeCount = aData.HandlingUpgradeCount;
    setup->HandlingUpgradeGain = aData.HandlingUpgradeGain;
    setup->HandlingUpgradeCost = aData.UpgradeCost;
    BindLook(*setup, rideHeight, {&fl, &fr, &rl, &rr}, bodyNode, bodyPaint, rimPaint);

    auto* sound = root->AddComponent<EngineSound>();
    const int cylinders = aData.CylinderCount;
    // The three engine clips are chosen by cylinder count, so the names the sound bank knows must
    // cover each count used in the table.
    sound->EngineThrottleSource =
        Sound(sounds, "EngineThrottle", VehicleSoundBank::EngineClipName("throttle", cylinders), true);
    sound->EngineLowRPMSource =
        Sound(sounds, "EngineLow", VehicleSoundBank::EngineClipName("low", cylinders), true);
    sound->EngineHighRPMSource =
        Sound(sounds, "EngineHigh", VehicleSoundBank::EngineClipName("high", cylinders), true);
    // Engine pitch spans idle to the limit around the clips' recorded rpm.
    sound->EngineLowRPMMinPitch = aData.MinEngineRPM / 1500.0f;
    // With an idle of 900 and a limit of 7500 the low clip's pitch runs from 0.6 to 3.0: the plain
    // ratio at the top would be 5.0, and the 0.6 factor holds it down.
    sound->EngineLowRPMMaxPitch = aData.MaxEngineRPM / 1500.0f * 0.6f;
    // For the same engine the high clip starts at 0.28 instead of the plain ratio's 0.2 and ends
    // near 1.67.
    sound->EngineHighRPMMinPitch = aData.MinEngineRPM / 4500.0f * 1.4f;
    sound->EngineHighRPMMaxPitch = aData.MaxEngineRPM / 4500.0f;
    // The throttle clip uses the plain ratio at both ends, here 0.3 to 2.5.
    sound->EngineThrottleMinPitch = aData.MinEngineRPM / 3000.0f;
    sound->EngineThrottleMaxPitch = aData.MaxEngineRPM / 3000.0f;

    auto* car = root->AddComponent<PlayerVehicleController>();
    car->LateralRotationPoint = roll;
    car->LongitudalRotationPoint = pitch;
    car->SteeringRotationPoint = steering;
    car->TopCamRefPos = topCam;
    car->DriverPos = driver;
    car->HoodPos = hood;
    car->BackPos = back;
    car->MainCollider = collider;
    car->ShadowPlane = shadow;
    car->RightParticles = rightSparks;
    car->LeftParticles = leftSparks;
    car->ExplostionTransform = explosion;
    // Cabin noise, scraping and the horn loop because they last as long as their cause; the
    // crashes and the overtake play once.
    car->InterriorSound = Sound(sounds, "Cabin", "cabin_noise", true);
    car->ScrapeSound = Sound(sounds, "Scrape", "barrier_scrape", true);
    car->SmallCrashSound = Sound(sounds, "SmallCrash", "crash_small", false);
    car->BigCrashSound = Sound(sounds, "BigCrash", "crash_big", false);
    car->OvertakeSound = Sound(sounds, "Overtake", "overtake", false);
    car->HornaSound = Sound(sounds, "Horn", "horn", true);
    car->InterriorSoundMinVolume = 0.15f;
    car->InterriorSoundMaxVolume = 0.6f;
    // Comes last because it needs both the cockpit glass under the body node and the controller
    // whose mirror fields it fills.
    AddMirror(*car, bodyNode, roll, h, l);
    return root;
}

// Builds only what is seen: no collider, engine, sounds or driving controller are added here. As
// with Build, aData must be a row of the table itself.
GameObject* CarTemplates::BuildReflection(const VehicleDrivingData& aData)
{
    ConstructionScope scope;
    const float l = aData.Length;
    const float r = aData.WheelRadius;
    const float track = aData.Width / 2.0f - 0.12f;
    const float axle = l / 2.0f - 0.75f;
    GameObject* root =
        GameObject::Create(std::string(aData.Key) + std::string(PrefabRefs::REFLECTION_SUFFIX));
    // Everything hangs under a node mirrored in y: the copy stands upside down under the floor,
    // and the setup's own offsets come out mirrored too.
    Transform* mirror = Node("Mirror", root->GetTransform());
    // Flips heights and leaves x and z alone: a wheel hub at 0.33 above the floor comes out at
    // -0.33, directly below the real one.
    mirror->SetLocalScale(Vector3(1.0f, -1.0f, 1.0f));
    Transform* rideHeight = Node("RideHeight", mirror);
    Transform* body = Node("Body", rideHeight);
    // The distance between the two addresses is the row number, so the third row gives 2. Build
    // works it out the same way, which gives the copy and the car the same default paint.
    const int tableIndex = static_cast<int>(&aData - VehicleDrivingTable().data());
    std::shared_ptr<Material> bodyPaint =
        CarMeshes::AddLook(body, aData, CarMeshes::DefaultPaint(tableIndex));
    std::shared_ptr<Material> rimPaint = CarMeshes::NewRimMaterial(Color(0.7f, 0.7f, 0.72f, 1.0f));
    // The wheels hang on the mirroring node, as there is no steering pivot here. The skid nodes
    // stay outside it on the root, and nothing in this builder uses them.
    const WheelNodes fl = Wheel(mirror, root->GetTransform(), "FrontLeft", -track, axle, r);
    const WheelNodes fr = Wheel(mirror, root->GetTransform(), "FrontRight", track, axle, r);
    const WheelNodes rl = Wheel(mirror, root->GetTransform(), "RearLeft", -track, -axle, r);
    const WheelNodes rr = Wheel(mirror, root->GetTransform(), "RearRight", track, -axle, r);
    for (const WheelNodes* wheel : {&fl, &fr, &rl, &rr})
        CarMeshes::AddWheel(wheel->Axis, aData, rimPaint);

    // The setup goes on the mirror node, while the root carries the component that points to it.
    // Only its look is bound; the driving and upgrade figures that Build copies from the table are
    // not set here.
    auto* setup = mirror->GetGameObject()->AddComponent<PlayerVehicleSetup>();
    BindLook(*setup, rideHeight, {&fl, &fr, &rl, &rr}, body, bodyPaint, rimPaint);
    root->AddComponent<ReflectionVehicleSetup>()->Setup = setup;
    return root;
}

void CarTemplates::RegisterAll()
{
    CarLookPictures::RegisterTemplates();
    for (const VehicleDrivingData& data : VehicleDrivingTable())
    {
        const std::string key(data.Key);
        // The builder keeps a reference to the table row rather than a copy. That preserves the
        // address the paint index depends on, and it means the table must stay in place for as
        // long as the template can be used.
        if (!Templates::Exists(key))
            Templates::Register(key, [&data] { return Build(data); });
        // The suffix is the one BuildReflection puts in the object's name, so the template key and
        // the name of the built root agree.
        const std::string reflection = key + std::string(PrefabRefs::REFLECTION_SUFFIX);
        if (!Templates::Exists(reflection))
            Templates::Register(reflection, [&data] { return BuildReflection(data); });
    }
}

} // namespace vel
