/*
 * Runs the player's car. Input setters store pedals, steering and gear requests, and Update turns
 * them into motion frame by frame. Awake gathers the components and body size, OnEnable does the
 * one-time setup, and StartRace ends the awake mode so that distance starts to count. A driving
 * frame goes from sensor rays to contact response, then the sideways step, then the longitudinal
 * step, with contact data and lateral speed handed on through fields. Update needs engine, wheels
 * and setup together, while lights, hands, cockpit and sounds may be absent. Speed is held twice,
 * in m/s for the physics and in km/h for thresholds and handling, and the two must change
 * together.
 */
#include "game/vehicle/car/PlayerVehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/GameUtils.h"
#include "game/data/PlayerData.h"
#include "game/interfaces/RaceClock.h"
#include "game/vehicle/car/EngineSimulator.h"
#include "game/vehicle/car/PlayerVehiclePerformanceRuns.h"
#include "game/vehicle/controls/CarInteriorController.h"
#include "game/vehicle/controls/HandsAnimator.h"
#include "game/vehicle/look/ExhaustFireParticleAdjuster.h"
#include "game/vehicle/look/PlayerVehicleSetup.h"
#include "game/vehicle/look/WheelController.h"
#include "game/world/environment/EnvManager.h"

namespace vel
{

namespace
{
constexpr float SOUND_OFF_LEVEL = 0.05f;
constexpr float MAX_FORWARD_STEP = PlayerVehicleController::MAX_FORWARD_STEP;
constexpr float MAX_SPEED_MS = 100000.0f;
// Largest move toward a rest position per call, in world units; it is not scaled by the frame
// time.
constexpr float BARRIER_PULL = 0.2f;
constexpr float KMH_PER_MS = 3.6f;

// Gear indices of the engine's ratio table.
constexpr int GEAR_REVERSE = 0;
constexpr int GEAR_NEUTRAL = 1;
constexpr int GEAR_FIRST = 2;
constexpr int GEAR_SECOND = 3;

// Pedals and the automatic gearbox's shifts from standstill.
constexpr float AUTO_SHIFT_PEDAL = 0.5f;
constexpr float AUTO_SHIFT_SPEED_MS = 5.0f;
constexpr float PEDAL_ON = 0.05f;

// Environment sound fades, seconds.
constexpr float INIT_SOUND_FADE = 0.7f;
constexpr float START_SOUND_FADE = 0.6f;
constexpr float PAUSE_SOUND_FADE = 0.2f;

// The one-shot mirror picture: the first one lasts longer, while the scene is still loading.
constexpr float FIRST_MIRROR_SECONDS = 1.5f;
constexpr float LATER_MIRROR_SECONDS = 0.3f;

// A contact record with no car in it.
constexpr float EMPTY_CONTACT_MASS = 1500.0f;
constexpr int NO_CONTACT_TYPE = -1;
constexpr float NO_CONTACT_DISTANCE = -1.0f;

// Handling figures of the frame.
constexpr float HANDLING_LATERAL_GAIN = 8.0f;
constexpr float HANDLING_SMOOTHING_GAIN = 0.08f;
constexpr float STEER_SMOOTHING_BASE = 4.0f;

// Sensor rays: they start this far back inside the body, reach ahead and to the sides.
constexpr float RAY_BACKSET_MIN = 1.2f;
constexpr float RAY_BACKSET_MAX = 3.5f;
constexpr float FRONT_RAY_REACH = 8.0f;
// With the high beam on the road ahead is watched much further.
constexpr float HIGH_BEAM_REACH = 40.0f;
constexpr float HIGH_BEAM_REACH_PER_SPEED = 1.32f;
constexpr float SIDE_RAY_INSET = 0.07f;
constexpr float SIDE_RAY_REACH = 0.3f;
constexpr float SIDE_RAY_EDGE = 0.25f;
constexpr float SIDE_RAY_END_MARGIN = 0.01f;

// Sideways motion and the steering pivot.
constexpr float PUSHED_STEER_FACTOR = 0.25f;
constexpr float STEER_DEAD_BAND = 0.01f;
constexpr float BARRIER_STEER_RETURN = 3.0f;
constexpr float NEIGHBOUR_MARGIN = 0.2f;
constexpr float NEIGHBOUR_GAP = 0.0005f;
constexpr float LEFT_NEIGHBOUR_TURN = 2.0f;
constexpr float RIGHT_NEIGHBOUR_TURN = 1.5f;
constexpr float DAMP_VELOCITY_DIVISOR = 6.0f;
constexpr float STEER_YAW_RANGE = 8.5f;
constexpr float STEER_YAW_LOSS_PER_KMH = 0.01f;
constexpr float STEER_YAW_LIMIT = 13.0f;
constexpr float STEER_WHEEL_SMOOTHING = 0.8f;

// The longitudinal step.
constexpr float SPEED_FLOOR_MARGIN = 0.01f;
constexpr float MAX_FLOOR_ACCELERATION = 200.0f;
constexpr float WHEEL_STEER_ANGLE = 7.0f;
constexpr float ROLLING_RESISTANCE = 600.0f;
constexpr float SPEED_DAMPING = 18.0f;
constexpr float BRAKE_SPEED_MARGIN = 0.2f;
constexpr float REVERSE_BRAKE_SPEED = -0.5f;
constexpr float BRAKE_SCALE = 10.0f;
constexpr float BRAKE_CUTS_DRIVE = 0.5f;

// The visible parts per view.
constexpr int PARTS_INSIDE = 0;
constexpr int PARTS_OUTSIDE = 1;
constexpr int PARTS_HOOD = 2;
constexpr int PARTS_GARAGE = 3;
constexpr int PARTS_OPPONENT = 4;

// Body roll: a lowered car leans less; the views nearer the car lean less.
constexpr float RIDE_HEIGHT_SPAN = 40.0f;
constexpr float OUTSIDE_ROLL_DIVISOR = 1.75f;
constexpr float INSIDE_ROLL_DIVISOR = 1.16f;
constexpr float HOOD_ROLL_DIVISOR = 1.4f;
} // namespace

// OnEnable relies on the garage flag and component references set here, so this must have run
// before it.
void PlayerVehicleController::Awake()
{
    mGarageMode = Config::GameUtils::IsGarageScene();
    mEngineSimulator = GetComponent<EngineSimulator>();
    if (EngineSimulator* engine = mEngineSimulator.Get())
    {
        // Engine events are passed on as the car's own, so listeners need to know only the car.
        // The handlers hold a plain this and are valid only while this controller lives.
        engine->OnNitroAvailableEvent.Add([this](bool aAvailable)
                                          { mOnNitroAvailableEvent.Invoke(aAvailable); });
        engine->OnShiftGearEvent.Add([this](int aGear) { mOnShiftGearEvent.Invoke(aGear); });
        engine->OnNitroEvent.Add([this](bool aOn) { mOnNitroEvent.Invoke(aOn); });
    }
    else
    {
        Log::Warning("PlayerVehicleController: the car has no engine model; it will not drive");
    }
    mWheelController = GetComponent<WheelController>();
    mPlayerVehicleSetup = GetComponent<PlayerVehicleSetup>();
    // Setup is handed the engine and the wheels, so both lookups have to come first.
    if (PlayerVehicleSetup* setup = mPlayerVehicleSetup.Get())
        setup->Init(mEngineSimulator.Get(), mWheelController.Get());
    mExhaust = GetComponentInChildren<ExhaustFireParticleAdjuster>(true);
    mLights = GetComponentInChildren<PlayerVehicleLightController>(true);
    mPartEnabler = GetComponent<PlayerVehiclePartEnabler>();
    mShaderAdjustment = GetComponent<PlayerVehicleShaderAdjustment>();
    mInterriorController = GetComponent<CarInteriorController>();
    mHands = GetComponentInChildren<HandsAnimator>(true);
    if (ExhaustFireParticleAdjuster* exhaust = mExhaust.Get())
        exhaust->Init(this);

    mTransform = GetTransform();
    mCurrentSpeedMs = Conf::AwakeSpeedMS;
    if (VehicleBoxCollider* collider = MainCollider.Get())
    {
        // The collider's size is in its local units, so each axis is multiplied by its local
        // scale: a size.x of 2.0 with a scale of 0.9 gives a width of 1.8. Rays, barrier and
        // neighbour tests all build on these figures.
        const Vector3 scale = collider->GetTransform()->LocalScale();
        const Vector3 size = collider->Size();
        mWidth = size.x * scale.x;
        mLength = size.z * scale.z;
        mHeight = size.y * scale.y;
    }
    if (Transform* explosion = ExplostionTransform.Get())
    {
        if (explosion->GetGameObject()->ActiveSelf())
            explosion->GetGameObject()->SetActive(false);
    }
    // Zero doubles as "no start recorded yet" for StartRace.
    mStartRaceDistanceMeters = 0.0f;
    mAwakeMode = true;
    for (Config::CollisionInfo& record : mCollisionInfos)
        record = Config::CollisionInfo(Vector3::Zero(), 0.0f, EMPTY_CONTACT_MASS, NO_CONTACT_TYPE, 0, nullptr,
                                       NO_CONTACT_DISTANCE);
}

void PlayerVehicleController::OnEnable()
{
    // The setup below runs on the first enable only; later ones must not reset the counters or the
    // gear again.
    if (mEnabledOnce)
        return;
    mEnabledOnce = true;
    if (mGarageMode)
    {
        // The garage shows the shadow mirrored along x. Doing this twice would restore the
        // original, so it depends on the once-only guard above.
        if (Transform* shadow = ShadowPlane.Get())
        {
            Vector3 position = shadow->LocalPosition();
            Vector3 scale = shadow->LocalScale();
            position.x = -position.x;
            scale.x = -scale.x;
            shadow->SetLocalPosition(position);
            shadow->SetLocalScale(scale);
        }
    }
    if (WheelController* wheels = mWheelController.Get(); wheels && mPlayerVehicleSetup)
        wheels->SetWheelRadius(mPlayerVehicleSetup->WheelRadius);
    const float level = PlayerData::Instance().SoundLevel();
    // Below the threshold the sound references are dropped, and the null checks at their uses then
    // skip them. Since this runs once, raising the level later does not bring them back.
    if (level < SOUND_OFF_LEVEL)
    {
        BigCrashSound = nullptr;
        SmallCrashSound = nullptr;
        ScrapeSound = nullptr;
        InterriorSound = nullptr;
        OvertakeSound = nullptr;
        HornaSound = nullptr;
    }
    else
    {
        mSoundEffectVolume = level;
    }
    ResetCounters();
    // Passing false keeps the speed set in Awake, so the car begins in second gear.
    InitVehicle(false);
}

float PlayerVehicleController::EnvSound() const
{
    return EnvManager::Instance().GetSmoothSoundLevel();
}

// --- control ---------------------------------------------------------------------------------

void PlayerVehicleController::SetThrottle(float aThrottle)
{
    // With an automatic gearbox the two pedals mean ahead and back. In reverse this pedal brakes
    // while the one behind SetBrake drives.
    const float t = Mathf::Clamp01(aThrottle);
    if (!AutomaticTransmission)
    {
        mInputThrottle = t;
    }
    else if (mCurrentGear <= GEAR_REVERSE)
    {
        mInputBrake = t;
        // Leaving reverse takes two calls. With the pedal at 0.8 and a speed of 2 m/s this call
        // selects neutral, and the next one finds neutral and asks for first.
        if (mAutoShiftGearFromThrottleAndBrake && t > AUTO_SHIFT_PEDAL &&
            mCurrentSpeedMs < AUTO_SHIFT_SPEED_MS)
            ShiftGear(GEAR_NEUTRAL);
    }
    else
    {
        // Stored before the shift on purpose: a shift carried out at once clears mInputThrottle,
        // so the engine then gets zero from this call.
        mInputThrottle = t;
        if (mCurrentGear == GEAR_NEUTRAL && t > AUTO_SHIFT_PEDAL && mAutoShiftGearFromThrottleAndBrake)
            ShiftGear(GEAR_FIRST);
    }
    // In automatic reverse this sends the value that SetBrake stored, because the branch above
    // wrote only the brake.
    if (EngineSimulator* engine = mEngineSimulator.Get())
        engine->SetThrottleInput(mInputThrottle);
}

// Counterpart of SetThrottle for the automatic gearbox: it brakes in neutral and forward gears and
// drives in reverse. A hard press at low speed steps down through neutral, so 0.9 at 3 m/s in
// first gives neutral now and reverse on the next call.
void PlayerVehicleController::SetBrake(float aBrake)
{
    const float b = Mathf::Clamp01(aBrake);
    if (!AutomaticTransmission)
    {
        mInputBrake = b;
    }
    else if (mCurrentGear >= GEAR_FIRST)
    {
        mInputBrake = b;
        if (mAutoShiftGearFromThrottleAndBrake && b > AUTO_SHIFT_PEDAL &&
            mCurrentSpeedMs < AUTO_SHIFT_SPEED_MS)
            ShiftGear(GEAR_NEUTRAL);
    }
    else if (mCurrentGear == GEAR_NEUTRAL)
    {
        mInputBrake = b;
        if (mAutoShiftGearFromThrottleAndBrake && b > AUTO_SHIFT_PEDAL &&
            mCurrentSpeedMs < AUTO_SHIFT_SPEED_MS)
            ShiftGear(GEAR_REVERSE);
    }
    else
    {
        // The brake value is left alone here; in reverse it belongs to SetThrottle.
        mInputThrottle = b;
    }
    // The lights follow the stored brake, not this pedal, so in automatic reverse they answer to
    // the throttle pedal.
    mBrakeLights = mInputBrake > PEDAL_ON;
    if (PlayerVehicleLightController* lights = mLights.Get())
        lights->SetBrakeLights(mBrakeLights);
}

void PlayerVehicleController::SetLights(bool aOn)
{
    if (PlayerVehicleLightController* lights = mLights.Get())
        lights->SetLights(aOn);
}

bool PlayerVehicleController::LampState() const
{
    const PlayerVehicleLightController* lights = mLights.Get();
    return lights != nullptr && lights->LampState();
}

// The input runs from -1 for left to 1 for right. The second copy feeds the body roll in
// RotationSimulation, while the first steers the car.
void PlayerVehicleController::SetSteer(float aSteer)
{
    mInputSteer = Mathf::Clamp(aSteer, -1.0f, 1.0f);
    mLatRotationSteer = mInputSteer;
}

// Acts on the press edge only: a held button shifts once, and a call with false is needed before
// the next shift. Counting from the pending gear lets quick presses add up, so index 3 with 4
// pending asks for 5.
void PlayerVehicleController::SetIncrementGear(bool aPressed)
{
    if (AutomaticTransmission)
        return;
    if (aPressed && !mIncGearReq)
        ShiftGear((mPendingGear >= 0 ? mPendingGear : mCurrentGear) + 1);
    mIncGearReq = aPressed;
}

// Same press-edge rule as for shifting up. Going below reverse asks for -1, which ShiftGear's
// range check drops.
void PlayerVehicleController::SetDecrementGear(bool aPressed)
{
    if (AutomaticTransmission)
        return;
    if (aPressed && !mDecGearReq)
        ShiftGear((mPendingGear >= 0 ? mPendingGear : mCurrentGear) - 1);
    mDecGearReq = aPressed;
}

// Entry for all shifts that should look and sound like one. It acts at once if there are no hands
// or the hand is already on the lever, and otherwise waits for the hand to arrive.
void PlayerVehicleController::ShiftGear(int aGear)
{
    EngineSimulator* engine = mEngineSimulator.Get();
    const int base = mPendingGear >= 0 ? mPendingGear : mCurrentGear;
    // Comparing with the pending gear, not just the current one, stops a pedal held over several
    // frames from asking for the same shift again while the hand is travelling.
    if (engine == nullptr || aGear < 0 || aGear >= engine->GearCount() || aGear == base)
        return;
    HandsAnimator* hands = mHands.Get();
    if (hands == nullptr || hands->IsHandOnGear())
    {
        WaitHandAndShiftGear(aGear);
        return;
    }
    // Shifts asked while the hand travels stack up from the gear the earlier ones will leave.
    mPendingGear = aGear;
    // The callback may run later, so it reaches the car through a Ref and checks it instead of
    // relying on a plain this.
    Ref<PlayerVehicleController> self(this);
    // The hands count gears with reverse at -1 and neutral at 0, hence the minus one. The gear
    // sent here is still the old one; WaitHandAndShiftGear sends the new one once it is set.
    hands->ShiftGear(mCurrentGear - 1,
                     [self, aGear, resets = mResetCount]
                     {
                         // A reset in between drops the waiting shifts.
                         if (PlayerVehicleController* car = self.Get(); car && car->mResetCount == resets)
                             car->WaitHandAndShiftGear(aGear);
                     });
}

// Does no waiting itself: it carries out the shift at once, either straight from ShiftGear or from
// the hand's callback.
void PlayerVehicleController::WaitHandAndShiftGear(int aGear)
{
    // Must come before SetGear, because the test reads the old gear. Going from neutral to first
    // reports forward, going from first to second reports nothing, and reverse reports backward.
    if (aGear == GEAR_REVERSE)
        mOnIntendedDirectionChangedEvent.Invoke(false);
    else if (aGear >= GEAR_FIRST && mCurrentGear <= GEAR_NEUTRAL)
        mOnIntendedDirectionChangedEvent.Invoke(true);
    // A later request may have replaced the pending gear. If 4 and then 5 were asked for, the
    // callback for 4 leaves 5 pending, so further presses still count from 5.
    if (mPendingGear == aGear)
        mPendingGear = -1;
    SetGear(aGear, false);
    if (HandsAnimator* hands = mHands.Get())
        hands->ShiftGear(mCurrentGear - 1, {});
    // Lifts the throttle for the shift; the next pedal input sets it again.
    mInputThrottle = 0.0f;
}

// Sets the gear without range check, direction event or hand movement, so the caller must pass a
// valid index. Shifts asked for by the driver go through ShiftGear.
void PlayerVehicleController::SetGear(int aGear, bool aSilent)
{
    mCurrentGear = aGear;
    if (EngineSimulator* engine = mEngineSimulator.Get())
        engine->SetGear(aGear, false, aSilent);
}

void PlayerVehicleController::SetAutomaticGearMode(EAutomaticGearMode aMode)
{
    if (EngineSimulator* engine = mEngineSimulator.Get())
        engine->SetAutomaticGearMode(aMode);
}

void PlayerVehicleController::SetAutomaticTransmission(bool aAutomatic)
{
    // AccelerationSimulation sends this flag to the engine again on each step, so the member is
    // the value that counts.
    AutomaticTransmission = aAutomatic;
    if (EngineSimulator* engine = mEngineSimulator.Get())
        engine->SetAutomaticTransmission(aAutomatic);
}

// One switch for high beam and horn. The flag also lengthens the front sensor rays in RayTracing.
void PlayerVehicleController::SetSelector(bool aOn)
{
    mSelector = aOn;
    if (PlayerVehicleLightController* lights = mLights.Get())
        lights->SetSelector(aOn);
    VehicleAudioSource* horn = HornaSound.Get();
    if (horn == nullptr)
        return;
    if (aOn)
    {
        // Further calls while the horn sounds refresh its volume, so it follows the fades of the
        // environment sound.
        if (horn->IsPlaying())
            horn->SetVolume(HornaSoundVolume * mSoundEffectVolume * EnvSound());
        else
            horn->Play();
    }
    else
    {
        horn->SetVolume(0.0f);
        horn->Stop();
    }
}

void PlayerVehicleController::UseNitro(bool aUse)
{
    EngineSimulator* engine = mEngineSimulator.Get();
    if (engine == nullptr)
        return;
    engine->UseNitro(aUse);
    // Only a request made with nitro left in the tank counts as use. The mark stays until
    // ResetCounters clears it.
    if (engine->GetNitroLevel() > 0.0f && aUse)
        mNitroUsed = true;
}

bool PlayerVehicleController::UsingNitro() const
{
    return mEngineSimulator ? mEngineSimulator->UsingNitro() : false;
}

void PlayerVehicleController::SetNitroLevel(float aLevel)
{
    if (EngineSimulator* engine = mEngineSimulator.Get())
        engine->SetNitroLevel(aLevel);
}

float PlayerVehicleController::GetNitroLevel() const
{
    return mEngineSimulator ? mEngineSimulator->GetNitroLevel() : 0.0f;
}

bool PlayerVehicleController::GetExhaustFireActive() const
{
    return mExhaust ? mExhaust->GearShiftEffectActive() : false;
}

bool PlayerVehicleController::GetExplosionActive() const
{
    Transform* explosion = ExplostionTransform.Get();
    return explosion && explosion->GetGameObject()->ActiveInHierarchy();
}

float PlayerVehicleController::GetRPM() const
{
    return mEngineSimulator ? mEngineSimulator->GetRPM() : 0.0f;
}

// Gives the magnitude in m/s, so a car rolling back at -3 reads as 3.
float PlayerVehicleController::GetSignedSpeed() const
{
    return std::fabs(mCurrentSpeedMs);
}

// An automatic gearbox changes ratios inside the engine, where mCurrentGear does not follow: that
// field holds the last gear set through SetGear.
int PlayerVehicleController::RealGear() const
{
    const EngineSimulator* engine = mEngineSimulator.Get();
    return (AutomaticTransmission && engine) ? engine->GetGear() : mCurrentGear;
}

// Turns the table index into the driver's number: reverse is -1, neutral 0 and first 1.
int PlayerVehicleController::GetGear() const
{
    return RealGear() - 1;
}

std::string PlayerVehicleController::GetGearStr() const
{
    return mEngineSimulator ? mEngineSimulator->GetGearStr() : std::string();
}

float PlayerVehicleController::GetMaxRPM() const
{
    return mEngineSimulator ? mEngineSimulator->MaxEngineRPM : 0.0f;
}

float PlayerVehicleController::GetRedLineRPM() const
{
    return mEngineSimulator ? mEngineSimulator->RedLineRPM : 0.0f;
}

float PlayerVehicleController::GetGaugeMaxRPM() const
{
    return mEngineSimulator ? mEngineSimulator->MaxGaugeRPM : 0.0f;
}

IVehicleSetupInterface* PlayerVehicleController::VehicleSetup() const
{
    return mPlayerVehicleSetup.Get();
}

float PlayerVehicleController::Mass() const
{
    return mPlayerVehicleSetup ? mPlayerVehicleSetup->Mass : 0.0f;
}

// Takes one of the PARTS_ values. Any other value switches the cockpit off and changes nothing
// else.
void PlayerVehicleController::SetPartsEnabledState(int aType)
{
    PlayerVehiclePartEnabler* parts = mPartEnabler.Get();
    PlayerVehicleShaderAdjustment* shaders = mShaderAdjustment.Get();
    if (CarInteriorController* cockpit = mInterriorController.Get())
        cockpit->SetEnabled(aType == PARTS_INSIDE);
    switch (aType)
    {
    case PARTS_INSIDE:
        if (parts)
            parts->SetInterriorEnabled();
        if (shaders)
            shaders->AdjustInterriorShaders();
        // The inside view is the one that asks for a live mirror; the outside views switch its
        // camera off.
        SetMirrorEnabled(true, false);
        break;
    case PARTS_OUTSIDE:
    case PARTS_HOOD:
    case PARTS_OPPONENT:
        SetMirrorEnabled(false, false);
        if (parts == nullptr)
            break;
        if (aType == PARTS_HOOD)
            parts->SetHoodEnabled();
        else
            parts->SetExterriorEnabled();
        // An opponent's car is shown with the ordinary exterior parts first and the multiplayer
        // switch on top.
        if (aType == PARTS_OPPONENT)
            parts->SetMultiplayerExterriorEnabled(true);
        if (shaders)
            shaders->AdjustExterriorShaders();
        break;
    case PARTS_GARAGE:
        // The garage takes a single mirror picture instead of keeping a second camera running.
        SetMirrorEnabled(true, true);
        if (parts == nullptr)
            break;
        parts->SetGarageEnabled();
        if (shaders)
            shaders->AdjustGarageShaders();
        break;
    default:
        break;
    }
}

// Needs the mirror's renderer, its camera and exactly two materials, the first for a mirror with a
// picture and the second for one switched off. If one of these is missing the mirror stays as it
// is.
void PlayerVehicleController::SetMirrorEnabled(bool aEnabled, bool aOneShot)
{
    GameObject* mirror = Mirror.Get();
    Camera* camera = MirrorCamera.Get();
    MeshRenderer* renderer = mirror ? mirror->GetComponent<MeshRenderer>() : nullptr;
    if (MirrorMaterials.size() != 2 || renderer == nullptr || camera == nullptr)
        return;
    GameObject* cameraObject = camera->GetGameObject();
    if (aOneShot)
    {
        // The camera sleeps in the template, so the one picture is drawn for a moment and kept.
        renderer->SetSharedMaterial(MirrorMaterials[0]);
        cameraObject->SetActive(true);
        // The camera object may be gone when the timer fires, so the callback holds a Ref and
        // checks it.
        Ref<GameObject> cameraRef(cameraObject);
        mMirrorOff.InvokeLater(*this, mTurnOffMirrorTime,
                               [cameraRef]
                               {
                                   if (GameObject* object = cameraRef.Get())
                                       object->SetActive(false);
                                   // The lambda captures no this, so the duration is shared by all
                                   // cars: the first picture of any car shortens the later ones
                                   // from 1.5 to 0.3 seconds.
                                   if (mTurnOffMirrorTime == FIRST_MIRROR_SECONDS)
                                       mTurnOffMirrorTime = LATER_MIRROR_SECONDS;
                               });
        return;
    }
    // The graphics setting can veto a live mirror; camera and material switch together so that a
    // sleeping camera never goes with the picture material.
    const bool live = aEnabled && Config::Game::Graphics::MirrorsEnabled();
    cameraObject->SetActive(live);
    renderer->SetSharedMaterial(MirrorMaterials[live ? 0 : 1]);
}

bool PlayerVehicleController::NeedToOpenLamps() const
{
    return GameScenario::Instance().TimeOfDayType() != GameScenario::ETimeOfDayType::eMORNING;
}

// --- lifecycle ---------------------------------------------------------------------------------

void PlayerVehicleController::ResetCounters()
{
    // Clears the race figures but not the start position, so once the race runs, Update works the
    // distance out again from the same start.
    mMaxReachedSpeed = 0.0f;
    mDistanceMeters = 0.0f;
    mCollisionCount = 0;
    mTotalReverseLineSeconds = 0.0f;
    mInstantReverseLineSeconds = 0.0f;
    mTotalHighSpeedSeconds = 0.0f;
    mInstantHighSpeedSeconds = 0.0f;
    mTotalOvertake = 0;
    mNitroUsed = false;
}

void PlayerVehicleController::ResetVehicle(bool aResetSpeed)
{
    mCrashed = false;
    // A car that keeps its speed goes on in second, while one put back to the minimum speed needs
    // first.
    int gear = GEAR_SECOND;
    if (aResetSpeed)
    {
        mCurrentSpeedMs = Conf::MinSpeedMs;
        gear = GEAR_FIRST;
    }
    // Goes past ShiftGear on purpose: no hand travel, no direction event, and the engine is told
    // to be silent.
    SetGear(gear, true);
    mPendingGear = -1;
    // Cancels shifts still waiting for the hand. A callback that captured count 4 finds 5 when it
    // runs and does nothing.
    ++mResetCount;
    mSteerWheelInput = 0.0f;
    mInputSteer = 0.0f;
    if (CarInteriorController* cockpit = mInterriorController.Get())
        cockpit->SetSteer(0.0f);
}

void PlayerVehicleController::InitVehicle(bool aResetSpeed)
{
    ResetVehicle(aResetSpeed);
    EnvManager::Instance().SetSoundLevelSmoothly(1.0f, INIT_SOUND_FADE);
}

void PlayerVehicleController::StartRace(bool aResetDistanceMeter)
{
    mCrashed = false;
    // The start is recorded once, while it is still zero, so resuming with the flag set keeps the
    // old start. With a start at z 120, a car at z 620 has covered 500.
    if (aResetDistanceMeter && mStartRaceDistanceMeters == 0.0f)
        mStartRaceDistanceMeters = GetTransform()->Position().z;
    // From here on Update measures the distance.
    mAwakeMode = false;
    EnvManager::Instance().SetSoundLevelSmoothly(1.0f, START_SOUND_FADE);
    SetLights(NeedToOpenLamps());
    if (Transform* explosion = ExplostionTransform.Get();
        explosion && explosion->GetGameObject()->ActiveSelf())
        explosion->GetGameObject()->SetActive(false);
    // Both pause flags are cleared together, since either one alone changes what LongitudinalSteps
    // does.
    mPasuedState = false;
    mPausedStateMinimumSpeed = false;
}

// With the flag set, the car rolls on at the minimum speed; without it, LongitudinalSteps returns
// early and the car stops advancing. Sideways motion goes on in both cases, and StartRace ends the
// pause.
void PlayerVehicleController::PauseRace(bool aApplyMinimumSpeed)
{
    EnvManager::Instance().SetSoundLevelSmoothly(0.0f, PAUSE_SOUND_FADE);
    mPausedStateMinimumSpeed = aApplyMinimumSpeed;
    mPasuedState = true;
}

void PlayerVehicleController::SetDeltaTransform(const Vector3& aDelta)
{
    Transform* transform = GetTransform();
    transform->SetPosition(transform->Position() + aDelta);
    // Moving the start by the same amount leaves the distance unchanged. A car at 1000 with its
    // start at 100, moved by -1000, ends at 0 with its start at -900, and still has covered 900.
    mStartRaceDistanceMeters += aDelta.z;
}

// --- frame update ------------------------------------------------------------------------------

float PlayerVehicleController::GetHandlingConstant() const
{
    const float h = mPlayerVehicleSetup ? mPlayerVehicleSetup->Handling() : 0.0f;
    // The result is the sideways speed at full steering. It grows with the speed in km/h, and
    // SidewaysMotion multiplies it by the smoothed steering.
    return h * HANDLING_LATERAL_GAIN + mCurrentSpeed * HandlingVsSpeedInc;
}

float PlayerVehicleController::GetSteerSmoothingSpeed() const
{
    const float h = mPlayerVehicleSetup ? mPlayerVehicleSetup->Handling() : 0.0f;
    return SteerSmoothingSpeed + mCurrentSpeed * SteerSmoothVsSpeedInc + h * HANDLING_SMOOTHING_GAIN +
           STEER_SMOOTHING_BASE;
}

namespace
{

constexpr int FRONT_RAYS = 3;
constexpr int SIDE_RAYS = 5;

// Casts each ray into its record; a ray that meets nothing keeps distance 0. The nearest hit
// with a positive distance wins, the lower index on ties; -1 when there is none.
template <std::size_t N>
int CastNearest(const std::array<Vector3, N>& aOrigins, const Vector3& aDirection, float aLength, int aMask,
                std::array<RaycastHit, N>& aHits)
{
    int nearest = -1;
    for (std::size_t i = 0; i < N; ++i)
    {
        aHits[i] = RaycastHit{};
        // Zero marks a miss, so a hit at exactly zero distance counts as none too.
        if (!Physics::Raycast(aOrigins[i], aDirection, aLength, aMask, aHits[i]))
            aHits[i].distance = 0.0f;
        // The strict comparison keeps the lower index on ties. Distances of 0, 6 and 4 give index
        // 2.
        if (aHits[i].distance > 0.0f &&
            (nearest < 0 || aHits[i].distance < aHits[static_cast<std::size_t>(nearest)].distance))
            nearest = static_cast<int>(i);
    }
    return nearest;
}

bool OnCarLayer(const RaycastHit& aHit)
{
    const Collider* collider = aHit.collider.Get();
    if (collider == nullptr)
        return false;
    const int layer = collider->GetGameObject()->Layer();
    return layer == Config::Layers::AIVehicleLayer() || layer == Config::Layers::OpponentVehicleLayer();
}

bool OnOvertakeLayer(const RaycastHit& aHit)
{
    const Collider* collider = aHit.collider.Get();
    return collider && collider->GetGameObject()->Layer() == Config::Layers::OvertakeColliderLayer();
}

// Dropping the vertical part keeps the rays level when the body pitches.
Vector3 Flat(Vector3 aDirection)
{
    aDirection.y = 0.0f;
    return aDirection.Normalized();
}

} // namespace

// Looks for cars around the place the body will reach in this step. Record 0 is the front, 1 the
// left and 2 the right, and the count tells Update whether a contact response is needed.
void PlayerVehicleController::RayTracing(float aDT)
{
    mLeftOverTakingCollider = nullptr;
    mRightOverTakingCollider = nullptr;
    for (Config::CollisionInfo& record : mCollisionInfos)
    {
        // Only the distance and the collider are cleared; the other fields keep older values until
        // a hit overwrites the whole record, so they mean nothing without a collider.
        record.Distance = NO_CONTACT_DISTANCE;
        record.Collider = nullptr;
    }
    mCollisionInfoCount = 0;
    VehicleBoxCollider* body = MainCollider.Get();
    if (body == nullptr)
        return;
    Transform* frame = body->GetTransform();
    const float d = mCurrentSpeedMs * aDT;
    // The rays start this far behind the nose as it will be after the step, so that a car already
    // overlapped can still be hit. At 30 m/s and 0.02 s the step is 0.6 and the backset 1.8, which
    // puts the start 1.2 behind the present nose.
    const float c = Mathf::Clamp(d + RAY_BACKSET_MIN, RAY_BACKSET_MIN, RAY_BACKSET_MAX);
    const Vector3 forward = Flat(frame->Forward());
    const Vector3 left = Flat(frame->Rotation() * Vector3::Left());
    const Vector3 right = -left;
    const float w = mWidth;
    const float l = mLength;
    auto at = [frame](float aX, float aZ) { return frame->TransformPoint(Vector3(aX, 0.0f, aZ)); };

    const float frontZ = d + l / 2.0f - c;
    const std::array<Vector3, FRONT_RAYS> front = {at(-w / 2.0f, frontZ), at(0.0f, frontZ),
                                                   at(w / 2.0f, frontZ)};
    float frontLength = c + FRONT_RAY_REACH;
    // At 30 m/s the high beam adds 39.6 + 40 to the reach.
    if (mSelector)
        frontLength += mCurrentSpeedMs * HIGH_BEAM_REACH_PER_SPEED + HIGH_BEAM_REACH;
    const int carMask = Config::Layers::AIVehicleLayerMask() | Config::Layers::OpponentVehicleLayerMask();
    std::array<RaycastHit, FRONT_RAYS> frontHits;
    // The front rays also see overtake colliders, while the side rays further down look for cars
    // only.
    const int nearestFront = CastNearest(front, forward, frontLength,
                                         carMask | Config::Layers::OvertakeColliderLayerMask(), frontHits);
    if (nearestFront >= 0)
    {
        const RaycastHit& hit = frontHits[static_cast<std::size_t>(nearestFront)];
        // Removes the backset, leaving the gap from the predicted nose. With a backset of 1.8, a
        // hit at 2.8 leaves 1.0, and a hit at 1.5 gives -0.3, an overlap.
        const float gap = hit.distance - c;
        // The nearest hit can be an overtake collider. In that case no front contact is recorded,
        // even if another ray met a car further away.
        if (OnCarLayer(hit))
        {
            mCollisionInfos[0] = Config::CollisionInfo(Vector3::Zero(), 0.0f, EMPTY_CONTACT_MASS, 0, 0,
                                                       hit.collider.Get(), gap);
            ++mCollisionInfoCount;
        }
        // Overtake colliders count only at high speed, outside free mode, and once the predicted
        // nose has passed the nearest hit. The outer rays decide the side: index 0 is left and 2
        // is right.
        if (mCurrentSpeed > Config::Game::HighSpeedThrehsold &&
            GameScenario::Instance().ModeType() != GameScenario::EModeType::eFREE && gap < 0.0f)
        {
            if (frontHits[0].distance > 0.0f && OnOvertakeLayer(frontHits[0]))
                mLeftOverTakingCollider = frontHits[0].collider.Get();
            if (frontHits[2].distance > 0.0f && OnOvertakeLayer(frontHits[2]))
                mRightOverTakingCollider = frontHits[2].collider.Get();
        }
    }

    // The expected sideways step less a small inset. At a lateral speed of 5 and 0.02 s it is 0.1
    // - 0.07 = 0.03, so the rays are 0.33 long from a start 0.25 inside the flank. Standing still
    // it is negative, which shortens them.
    const float e = std::fabs(mCurrentLateralSpeed) * aDT - SIDE_RAY_INSET;
    const float sideLength = e + SIDE_RAY_REACH;
    // Points from just ahead of the nose to just behind the tail, closer together in the rear
    // half. For a length of 4 they lie at 2.01, 0, -1, about -1.47 and -2.01, all moved ahead by
    // the step.
    const std::array<float, SIDE_RAYS> sideZ = {d + l / 2.0f + SIDE_RAY_END_MARGIN, d, d - l / 4.0f,
                                                d - 2.2f * l / 6.0f, d - l / 2.0f - SIDE_RAY_END_MARGIN};
    for (const int side : {-1, 1})
    {
        const float x = side < 0 ? SIDE_RAY_EDGE - w / 2.0f : w / 2.0f - SIDE_RAY_EDGE;
        std::array<Vector3, SIDE_RAYS> origins;
        for (std::size_t i = 0; i < SIDE_RAYS; ++i)
            origins[i] = at(x, sideZ[i]);
        std::array<RaycastHit, SIDE_RAYS> hits;
        const int nearest = CastNearest(origins, side < 0 ? left : right, sideLength, carMask, hits);
        if (nearest < 0)
            continue;
        bool b[SIDE_RAYS];
        for (std::size_t i = 0; i < SIDE_RAYS; ++i)
            b[i] = hits[i].distance > 0.0f;
        // Pattern 1 means the neighbour touches only behind the middle, as when just the last two
        // rays hit. Pattern 2 means it covers the whole flank, and 0 is any other mix.
        int pattern = 0;
        if (!b[0] && !b[1] && (b[2] || b[3] || b[4]))
            pattern = 1;
        else if (b[0] && b[1] && b[2] && b[3] && b[4])
            pattern = 2;
        const RaycastHit& hit = hits[static_cast<std::size_t>(nearest)];
        if (OnCarLayer(hit))
        {
            // The distance is measured from the flank after the expected sideways step, so it
            // turns negative when that step would run into the neighbour.
            mCollisionInfos[side < 0 ? 1 : 2] =
                Config::CollisionInfo(Vector3::Zero(), 0.0f, EMPTY_CONTACT_MASS, side, pattern,
                                      hit.collider.Get(), hit.distance - e - SIDE_RAY_EDGE);
            ++mCollisionInfoCount;
        }
    }
}

void PlayerVehicleController::Update()
{
    // The garage only displays the car, and the steps below use these three components without
    // further checks.
    if (mGarageMode || !mEngineSimulator || !mWheelController || !mPlayerVehicleSetup)
        return;
    const float dt = RaceClock::DeltaTime();
    // With a time scale of 2, a dt of 0.02 gives 0.01 here. Mind the names: in SidewaysMotion and
    // LongitudinalSteps the parameter aDT is the undivided step, and aScaledDT is this one.
    const float aDT = dt / Config::Game::TimeScale;

    mSteerSmoothingSpeed = GetSteerSmoothingSpeed();
    mHandlingConstant = GetHandlingConstant();
    if (!mAwakeMode)
        mDistanceMeters = mTransform->Position().z - mStartRaceDistanceMeters;

    if (mCrashed)
    {
        // A crashed car skips the motion steps, so both speeds and the steering have to be zeroed
        // here for the wheels and the cabin sound below.
        mCurrentAcceleration = 0.0f;
        mCurrentSpeedMs = 0.0f;
        // The dashboard follows the stopped car.
        mCurrentSpeed = 0.0f;
        mLateralMoveSteer = 0.0f;
        PlayerVehicleSounds::StopScrape(ScrapeSound.Get());
        UseNitro(false);
    }
    else
    {
        ReverseLanes(dt);
        // Cleared before contacts are looked for, so that friction and mass from a push do not
        // carry over into a frame without one.
        mEngagedModeExternalFriction = 0.0f;
        mEngagedModeExternalMass = 0.0f;
        RayTracing(dt);
        // With no contact: no clamp, no neighbours, and the neighbour's yaw at 180.
        ContactResult contact;
        if (mCollisionInfoCount >= 1)
            contact = CollisionResponse(aDT);
        if (mCurrentSpeed > Config::Game::HighSpeedThrehsold)
            OvertakeStep(contact.Impulse, aDT);
        // Must run before the longitudinal steps, which derive the lateral acceleration from the
        // lateral speed set here.
        SidewaysMotion(dt, aDT, contact.LeftEdge, contact.RightEdge, contact.Clamp, contact.Yaw);

        mOutputSteer = mInputSteer;
        // This smoothed value turns the cockpit wheel and the hands; the car's motion starts from
        // mInputSteer and has damping of its own.
        mSteerWheelInput = mDamperSteeringWheelInput.SmoothDamp(
            mSteerWheelInput, mInputSteer, 1.0f / (mSteerSmoothingSpeed * STEER_WHEEL_SMOOTHING),
            Mathf::Infinity, Time::DeltaTime());
        if (CarInteriorController* cockpit = mInterriorController.Get())
            cockpit->SetSteer(mSteerWheelInput);
        if (HandsAnimator* hands = mHands.Get())
            hands->SetSteer(mSteerWheelInput);

        LongitudinalSteps(dt, aDT);
        mSounds.UpdateScrape(ScrapeSound.Get(), mScraping, ScrapeSoundVolume, mSoundEffectVolume, aDT);
    }

    // The code from here on also runs for a crashed car.
    const bool gearChanged = mGearChangeRedge.IsRised(mEngineSimulator->IsGearChanged());
    mWheelController->HandleWheelSkidmarks2(dt, mCurrentSpeedMs, mInputThrottle, mInputBrake,
                                            mLateralMoveSteer, mCurrentAcceleration, gearChanged);
    mSounds.UpdateCabin(InterriorSound.Get(),
                        {InterriorSoundMinVolume, InterriorSoundMaxVolume, InterriorSoundMinPitch,
                         InterriorSoundMaxPitch, InterriorSoundMinSpeed, InteriorSoundMaxSpeed},
                        mCurrentSpeedMs, mSoundEffectVolume);
}

void PlayerVehicleController::ReverseLanes(float aDT)
{
    const GameScenario& scenario = GameScenario::Instance();
    if (scenario.ModeType() == GameScenario::EModeType::eFREE ||
        scenario.WayType() != GameScenario::EWayType::eTWO_WAY)
        return;
    // Negative x is the oncoming side. Between the two bands nothing happens, so a car near the
    // middle does not flip the state, and the current stretch keeps its time until the car is well
    // back on its own side.
    const float x = mTransform->Position().x;
    if (x <= -REVERSE_LANE_BAND)
    {
        // Raised on every frame spent in the band, not just on entry, so listeners must cope with
        // repeats.
        mOnReverseLineEvent.Invoke(true);
        mTotalReverseLineSeconds += aDT;
        mInstantReverseLineSeconds += aDT;
    }
    else if (x >= REVERSE_LANE_BAND)
    {
        mOnReverseLineEvent.Invoke(false);
        mInstantReverseLineSeconds = 0.0f;
    }
}

void PlayerVehicleController::SetParticlesActive(const Ref<Transform>& aParticles, bool aActive)
{
    if (Transform* particles = aParticles.Get())
    {
        GameObject* object = particles->GetGameObject();
        if (object->ActiveSelf() != aActive)
            object->SetActive(aActive);
    }
}

// Chooses one case per frame: held at a barrier, held beside a car, or free steering. The barrier
// is tested first, so it wins over a neighbour on the same side.
void PlayerVehicleController::SidewaysMotion(float aDT, float aScaledDT, float aLeftEdge, float aRightEdge,
                                             bool aClamp, float aYaw)
{
    // While pushing another car the steering has a quarter of its effect: 0.8 becomes 0.2.
    const float s = mEngagedModeExternalMass != 0.0f ? mInputSteer * PUSHED_STEER_FACTOR : mInputSteer;
    float frontLeft;
    float frontRight;
    if (VehicleBoxCollider* collider = MainCollider.Get())
    {
        // The front corners are taken in world space, so a body turned toward the barrier touches
        // with its nose corner.
        Transform* frame = collider->GetTransform();
        frontLeft = frame->TransformPoint(Vector3(-mWidth / 2.0f, 0.0f, mLength / 2.0f)).x;
        frontRight = frame->TransformPoint(Vector3(mWidth / 2.0f, 0.0f, mLength / 2.0f)).x;
    }
    else
    {
        frontLeft = frontRight = mTransform->Position().x;
    }
    // Centre position that puts the flank at the barrier face plus its rest margin, negated for
    // the left side. A face at 8, a margin of 0.05 and a width of 2 would give 7.05.
    const float rest = BARRIER_FACE + BARRIER_REST_MARGIN - mWidth / 2.0f;
    Transform* steering = SteeringRotationPoint.Get();
    const Vector3 position = mTransform->Position();

    // Stops the sideways motion, draws the car to its rest place bit by bit and turns it straight.
    // The scraping flag and the sparks stay on until the free-steering case clears them.
    auto atBarrier = [&](float aRestX, const Ref<Transform>& aSparks)
    {
        mCurrentLateralSpeed = 0.0f;
        mLateralMoveSteer = 0.0f;
        mTransform->SetPosition(
            Vector3::MoveTowards(position, Vector3(aRestX, position.y, position.z), BARRIER_PULL));
        if (steering)
            steering->SetLocalRotation(Quaternion::RotateTowards(
                steering->LocalRotation(), Quaternion::Identity(), BARRIER_STEER_RETURN));
        mScraping = true;
        SetParticlesActive(aSparks, true);
    };
    // Softer than a barrier: the car is drawn to the neighbour's edge and turns toward the
    // neighbour's yaw, while scraping, sparks and the lateral speed stay as they were.
    auto besideCar = [&](float aRestX, float aMaxTurn)
    {
        mLateralMoveSteer = 0.0f;
        mTransform->SetPosition(
            Vector3::MoveTowards(position, Vector3(aRestX, position.y, position.z), BARRIER_PULL));
        if (steering)
            steering->SetLocalRotation(Quaternion::RotateTowards(
                steering->LocalRotation(), Quaternion::Euler(0.0f, aYaw, 0.0f), aMaxTurn));
    };

    // Steering within the dead band still counts as leaning on the barrier. On the left, 0.005
    // keeps the car there, while 0.02 lets it go.
    if (s < STEER_DEAD_BAND && frontLeft < -BARRIER_FACE)
    {
        atBarrier(-rest, LeftParticles);
    }
    else if (s > -STEER_DEAD_BAND && frontRight > BARRIER_FACE)
    {
        atBarrier(rest, RightParticles);
    }
    else if (s < 0.0f && frontLeft < aLeftEdge + NEIGHBOUR_MARGIN && aClamp)
    {
        // The rest place leaves a hair's breadth between the cars: a left edge at -1 and a width
        // of 2 put the centre at 0.0005. This case needs steering toward the neighbour, so
        // steering away releases the car.
        besideCar(aLeftEdge + mWidth / 2.0f + NEIGHBOUR_GAP, LEFT_NEIGHBOUR_TURN);
    }
    else if (frontRight > aRightEdge - NEIGHBOUR_MARGIN && s > 0.0f && aClamp)
    {
        besideCar(aRightEdge - mWidth / 2.0f - NEIGHBOUR_GAP, RIGHT_NEIGHBOUR_TURN);
    }
    else
    {
        SetParticlesActive(RightParticles, false);
        SetParticlesActive(LeftParticles, false);
        // Getting free of barriers and neighbours ends the scrape and arms the small crash again.
        mResetSmallCrash = true;
        mScraping = false;
        mLateralMoveSteer = mDamperSoftSteer.SmoothDamp(
            mLateralMoveSteer, s, 1.0f / mSteerSmoothingSpeed,
            mSteerSmoothingSpeed * MaxVelocityHandlingDamp / DAMP_VELOCITY_DIVISOR, aDT);
        mCurrentLateralSpeed = mLateralMoveSteer * mHandlingConstant;
        // Limits the sideways jump in a long frame to the same figure as the forward step.
        const float step =
            Mathf::Clamp(aScaledDT * mCurrentLateralSpeed, -MAX_FORWARD_STEP, MAX_FORWARD_STEP);
        mTransform->SetPosition(position + Vector3(step, 0.0f, 0.0f));

        const float h = mPlayerVehicleSetup->Handling();
        // The yaw range shrinks by 0.01 degrees per km/h, and the cap keeps it from going below
        // zero. With a handling of 0.5 at 200 km/h it is 9 - 2 = 7 degrees at full steering.
        const float m = std::min(mCurrentSpeed * STEER_YAW_LOSS_PER_KMH, h + STEER_YAW_RANGE);
        const float target = Mathf::Clamp(s * (h + STEER_YAW_RANGE - m), -STEER_YAW_LIMIT, STEER_YAW_LIMIT);
        if (steering)
        {
            // The angle version of the damping is needed because a small left yaw may be read back
            // as, say, 350 degrees; it then turns the short way through zero.
            const float yaw = mDamperSteerRotation.SmoothDampAngle(
                steering->LocalEulerAngles().y, target, 1.0f / (mSteerSmoothingSpeed * STEER_WHEEL_SMOOTHING),
                mSteerSmoothingSpeed * MaxVelocityRotationDamp / DAMP_VELOCITY_DIVISOR, aDT);
            steering->SetLocalRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        }
    }
}

// Works out the acceleration first, then feeds the camera, moves the car and tilts the body, all
// from that one result.
void PlayerVehicleController::LongitudinalSteps(float aDT, float aScaledDT)
{
    // A plain pause skips the engine step as well and leaves the speed untouched for the resume.
    if (mPasuedState && !mPausedStateMinimumSpeed)
        return;
    if (mPausedStateMinimumSpeed)
    {
        // Pinned again on each frame, so what the throttle adds in one step does not build up.
        mCurrentSpeedMs = Conf::MinSpeedMs;
        mCurrentAcceleration = 0.0f;
    }
    float a = AccelerationSimulation(aScaledDT, mCurrentSpeedMs, mInputSteer, mEngagedModeExternalFriction,
                                     mEngagedModeExternalMass, false);
    mCurrentAcceleration = a;
    // Kept apart from a because p only tilts the body. It is zero when the engine is cut off, when
    // no pedal is pressed, or when the acceleration goes against the pedal: with throttle held and
    // a at -1 the car slows but does not dip.
    float p = a;
    if (mEngineSimulator->IsEngineCutOff())
    {
        p = 0.0f;
    }
    else if ((mInputThrottle < PEDAL_ON && mInputBrake < PEDAL_ON) ||
             (mInputThrottle >= PEDAL_ON && a < 0.0f) || (mInputBrake >= PEDAL_ON && a > 0.0f))
    {
        p = 0.0f;
    }
    else if (mCurrentSpeedMs < Conf::MinSpeedMs + SPEED_FLOOR_MARGIN)
    {
        // At the speed floor only a push forward is let through, so braking there neither slows
        // the car nor tips its nose.
        a = p = Mathf::Clamp(mCurrentAcceleration, 0.0f, MAX_FLOOR_ACCELERATION);
    }
    // Uses the lateral acceleration that AccelerationSimulation has just stored.
    CalculateAcceleratioDatas(aDT, a, mCurrentLateralAcceleration);
    if (!mCrashed)
        MovementSimulation(aDT, a, false);
    RotationSimulation(aScaledDT, p);
}

// --- motion steps ------------------------------------------------------------------------------

float PlayerVehicleController::AccelerationSimulation(float aUnscaledDT, float aCurrentSpeedMs, float aSteer,
                                                      float aAdditionalFriction, float aAdditionalMass,
                                                      bool aSimulateOnly)
{
    WheelController* wheels = mWheelController.Get();
    EngineSimulator* engine = mEngineSimulator.Get();
    PlayerVehicleSetup* setup = mPlayerVehicleSetup.Get();
    if (!wheels || !engine || !setup)
        return 0.0f;
    const float v = aCurrentSpeedMs;
    // The wheels go first, because the engine's torque is worked out from their RPM.
    wheels->Simulate(aUnscaledDT, v, WHEEL_STEER_ANGLE * aSteer, aSimulateOnly);
    engine->SetAutomaticTransmission(AutomaticTransmission);
    const float torque = engine->Simulate(aUnscaledDT, wheels->WheelRPM(), aSimulateOnly);

    const float fa = aAdditionalFriction;
    const float c = setup->FrictionDampingCoefficient();
    const float driveForce = torque / setup->WheelRadius;
    // Contact friction adds fa * (600 + v²) and is zero without a push; the car's own drag is c *
    // (v² + 18v). With v at 20, c at 0.4 and no contact this is 160 + 144 = 304.
    const float resistance = ROLLING_RESISTANCE * fa + fa * v * v + c * v * v + SPEED_DAMPING * c * v;
    float drive = (driveForce - resistance) / (setup->Mass + aAdditionalMass);

    float brake = 0.0f;
    // The brake works against the direction of travel. Between -0.5 m/s and just above the minimum
    // speed it does nothing, so it cannot drive the car the other way.
    if (v > Conf::MinSpeedMs + BRAKE_SPEED_MARGIN)
        brake = -mInputBrake * setup->Brake() / BRAKE_SCALE;
    else if (v < REVERSE_BRAKE_SPEED)
        brake = mInputBrake * setup->Brake() / BRAKE_SCALE;

    // A step of zero length keeps the last value instead of dividing by zero.
    if (aUnscaledDT > 0.0f)
        mCurrentLateralAcceleration =
            (mCurrentLateralSpeed - mOldLateralSpeed) / aUnscaledDT / Config::Game::TimeScale;
    mOldLateralSpeed = mCurrentLateralSpeed;

    // Drops the resistance along with the drive, since both are in this one figure; with the brake
    // at 0.6 only the brake acts.
    if (engine->ClutchEffect() || mInputBrake > BRAKE_CUTS_DRIVE)
        drive = 0.0f;
    float result = (brake + drive) / Config::Game::TimeScale;
    // At the floor a negative result is dropped, so the speed does not press against the clamp in
    // MovementSimulation.
    if (result < 0.0f && mCurrentSpeedMs <= SpeedFloor())
        result = 0.0f;
    return result;
}

// Applies the acceleration to the speed and, unless simulating only, to the position. A simulated
// step still changes both speeds, the top speed and the high-speed times.
void PlayerVehicleController::MovementSimulation(float aDT, float aAcceleration, bool aSimulateOnly)
{
    const float v = Mathf::Clamp(mCurrentSpeedMs + aDT * aAcceleration, SpeedFloor(), MAX_SPEED_MS);
    mCurrentSpeedMs = v;
    const float kmh = v * KMH_PER_MS;
    if (GameScenario::Instance().ModeType() != GameScenario::EModeType::eFREE)
    {
        const float threshold = Config::Game::HighSpeedThrehsold;
        // A performance run is no driving: it raises no high-speed event.
        if (kmh >= threshold)
        {
            // mCurrentSpeed still holds the previous step's value here, which is how crossing the
            // threshold is noticed. It must therefore be updated after this block.
            if (mCurrentSpeed < threshold && !aSimulateOnly)
                mOnHighSpeedEvent.Invoke(true);
            mTotalHighSpeedSeconds += aDT;
            mInstantHighSpeedSeconds += aDT;
        }
        else if (mCurrentSpeed >= threshold)
        {
            if (!aSimulateOnly)
                mOnHighSpeedEvent.Invoke(false);
            // Only the current stretch ends; the total goes on adding up.
            mInstantHighSpeedSeconds = 0.0f;
        }
    }
    mCurrentSpeed = kmh;
    mMaxReachedSpeed = std::max(mMaxReachedSpeed, kmh);
    if (!aSimulateOnly)
    {
        // The cap keeps a long frame from throwing the car far ahead. Travel is along world z
        // only, so the yaw shown by the steering pivot does not bend the path.
        const float forward = std::min(v * aDT + aAcceleration * aDT * aDT / 2.0f, MAX_FORWARD_STEP);
        mTransform->SetPosition(mTransform->Position() + Vector3(0.0f, 0.0f, forward));
    }
}

void PlayerVehicleController::CalculateAcceleratioDatas(float aDT, float aLongitudalAcc, float aLateralAcc)
{
    // Runs before MovementSimulation, so the camera gets the speeds from the end of the previous
    // step.
    PlayerCameraFeel::Inputs inputs;
    inputs.SpeedKmh = mCurrentSpeed;
    inputs.SpeedMs = mCurrentSpeedMs;
    inputs.LateralSpeed = mCurrentLateralSpeed;
    inputs.Throttle = mInputThrottle;
    inputs.Brake = mInputBrake;
    inputs.SmallCrashMagnitude = mSmallCrashMagnitude;
    inputs.CrashSlideCamera = mCrashSlideCameraRunning;
    inputs.Nitro = UsingNitro();
    inputs.Gear = RealGear();
    inputs.View = PlayerData::Instance().CameraView();
    mCameraFeel.CalculateAcceleratioDatas(aDT, aLongitudalAcc, aLateralAcc, inputs);
}

void PlayerVehicleController::RotationSimulation(float aDT, float aAccForLonRotation)
{
    float pitchRange = LonRotRange;
    float rollRange = LatRotRange;
    if (PlayerVehicleSetup* setup = mPlayerVehicleSetup.Get();
        setup && setup->RideHeightEffectsSuspensionStiffness && setup->RideHeightAdjusment() < 0)
    {
        // A ride height of -10 gives -10 / 40 + 1 = 0.75, so pitch and roll are limited to three
        // quarters. A raised car keeps the full range.
        const float factor = static_cast<float>(setup->RideHeightAdjusment()) / RIDE_HEIGHT_SPAN + 1.0f;
        pitchRange *= factor;
        rollRange *= factor;
    }
    if (Transform* pitchPoint = LongitudalRotationPoint.Get())
    {
        const float pitch = Mathf::Clamp(LonRotCoeff * aAccForLonRotation, -pitchRange, pitchRange);
        // Closes a share of the remaining angle per call, so the body settles gently instead of
        // snapping to the target.
        pitchPoint->SetLocalRotation(Quaternion::Slerp(
            pitchPoint->LocalRotation(), Quaternion::Euler(-pitch, 0.0f, 0.0f), LonRotTime * aDT));
    }
    if (Transform* rollPoint = LateralRotationPoint.Get())
    {
        float coefficient = LatRotCoeff;
        const ECameraMode mode = PlayerData::Instance().CameraView();
        if (mode == ECameraMode::Outside)
            coefficient /= OUTSIDE_ROLL_DIVISOR;
        else if (mode == ECameraMode::Inside)
            coefficient /= INSIDE_ROLL_DIVISOR;
        else if (mode == ECameraMode::Hood)
            coefficient /= HOOD_ROLL_DIVISOR;
        // The roll follows the steering input directly, not the smoothed sideways motion. The
        // view's divisor acts before the clamp, so the limit is the same in every view.
        const float roll = Mathf::Clamp(coefficient * mLatRotationSteer, -rollRange, rollRange);
        rollPoint->SetLocalRotation(Quaternion::Slerp(rollPoint->LocalRotation(),
                                                      Quaternion::Euler(0.0f, 0.0f, roll), LatRotTime * aDT));
    }
}

// --- performance runs --------------------------------------------------------------------------

VehiclePerformanceData PlayerVehicleController::PerformanceSimulation(float aDT, float aMaxSeconds)
{
    // The run is handed this controller itself, not a copy, so steps it makes work on this car's
    // own speed and counters.
    return PlayerVehiclePerformanceRuns::PerformanceSimulation(*this, aDT, aMaxSeconds);
}

VehiclePerformanceData PlayerVehicleController::CarrierPerformanceSimulation(float aDT)
{
    return PlayerVehiclePerformanceRuns::CarrierPerformanceSimulation(*this, aDT);
}

} // namespace vel
