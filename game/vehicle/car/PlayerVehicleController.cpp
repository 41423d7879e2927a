#include "game/vehicle/car/PlayerVehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/GameUtils.h"
#include "game/data/PlayerData.h"
#include "game/interfaces/RaceClock.h"
#include "game/vehicle/car/EngineSimulator.h"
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
constexpr float MAX_FORWARD_STEP = 100.0f;
constexpr float MAX_SPEED_MS = 100000.0f;
constexpr float BARRIER_PULL = 0.2f;
} // namespace

// Everything a performance run touches, so the run can hand the car back as it found it.
struct PlayerVehicleController::Snapshot
{
    bool AutomaticTransmission, AwakeMode;
    int CurrentGear;
    float InputThrottle, InputBrake, CurrentSpeedMs, CurrentSpeed, CurrentAcceleration;
    float CurrentLateralSpeed, OldLateralSpeed, CurrentLateralAcceleration;
    float TotalHighSpeedSeconds, InstantHighSpeedSeconds, MaxReachedSpeed;
    bool BrakeLights;
    EngineSimulator::Snapshot Engine;
    WheelController::Snapshot Wheels;
    float WheelRadius;
};

void PlayerVehicleController::Awake()
{
    mGarageMode = Config::GameUtils::IsGarageScene();
    mEngineSimulator = GetComponent<EngineSimulator>();
    if (EngineSimulator* engine = mEngineSimulator.Get())
    {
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
    mStartRaceDistanceMeters = 0.0f;
    mAwakeMode = true;
    for (Config::CollisionInfo& record : mCollisionInfos)
        record = Config::CollisionInfo(Vector3::Zero(), 0.0f, 1500.0f, -1, 0, nullptr, -1.0f);
}

void PlayerVehicleController::OnEnable()
{
    if (mEnabledOnce)
        return;
    mEnabledOnce = true;
    if (mGarageMode)
    {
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
    InitVehicle(false);
}

float PlayerVehicleController::EnvSound() const
{
    return EnvManager::Instance().GetSmoothSoundLevel();
}

// --- control ---------------------------------------------------------------------------------

void PlayerVehicleController::SetThrottle(float aThrottle)
{
    const float t = Mathf::Clamp01(aThrottle);
    if (!AutomaticTransmission)
    {
        mInputThrottle = t;
    }
    else if (mCurrentGear <= 0)
    {
        mInputBrake = t;
        if (mAutoShiftGearFromThrottleAndBrake && t > 0.5f && mCurrentSpeedMs < 5.0f)
            ShiftGear(1);
    }
    else
    {
        mInputThrottle = t;
        if (mCurrentGear == 1 && t > 0.5f && mAutoShiftGearFromThrottleAndBrake)
            ShiftGear(2);
    }
    if (EngineSimulator* engine = mEngineSimulator.Get())
        engine->SetThrottleInput(mInputThrottle);
}

void PlayerVehicleController::SetBrake(float aBrake)
{
    const float b = Mathf::Clamp01(aBrake);
    if (!AutomaticTransmission)
    {
        mInputBrake = b;
    }
    else if (mCurrentGear >= 2)
    {
        mInputBrake = b;
        if (mAutoShiftGearFromThrottleAndBrake && b > 0.5f && mCurrentSpeedMs < 5.0f)
            ShiftGear(1);
    }
    else if (mCurrentGear == 1)
    {
        mInputBrake = b;
        if (mAutoShiftGearFromThrottleAndBrake && b > 0.5f && mCurrentSpeedMs < 5.0f)
            ShiftGear(0);
    }
    else
    {
        mInputThrottle = b;
    }
    mBrakeLights = mInputBrake > 0.05f;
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

void PlayerVehicleController::SetSteer(float aSteer)
{
    mInputSteer = Mathf::Clamp(aSteer, -1.0f, 1.0f);
    mLatRotationSteer = mInputSteer;
}

void PlayerVehicleController::SetIncrementGear(bool aPressed)
{
    if (AutomaticTransmission)
        return;
    if (aPressed && !mIncGearReq)
        ShiftGear((mPendingGear >= 0 ? mPendingGear : mCurrentGear) + 1);
    mIncGearReq = aPressed;
}

void PlayerVehicleController::SetDecrementGear(bool aPressed)
{
    if (AutomaticTransmission)
        return;
    if (aPressed && !mDecGearReq)
        ShiftGear((mPendingGear >= 0 ? mPendingGear : mCurrentGear) - 1);
    mDecGearReq = aPressed;
}

void PlayerVehicleController::ShiftGear(int aGear)
{
    EngineSimulator* engine = mEngineSimulator.Get();
    const int base = mPendingGear >= 0 ? mPendingGear : mCurrentGear;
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
    Ref<PlayerVehicleController> self(this);
    hands->ShiftGear(mCurrentGear - 1,
                     [self, aGear, resets = mResetCount]
                     {
                         // A reset in between drops the waiting shifts.
                         if (PlayerVehicleController* car = self.Get(); car && car->mResetCount == resets)
                             car->WaitHandAndShiftGear(aGear);
                     });
}

void PlayerVehicleController::WaitHandAndShiftGear(int aGear)
{
    if (aGear == 0)
        mOnIntendedDirectionChangedEvent.Invoke(false);
    else if (aGear >= 2 && mCurrentGear <= 1)
        mOnIntendedDirectionChangedEvent.Invoke(true);
    if (mPendingGear == aGear)
        mPendingGear = -1;
    SetGear(aGear, false);
    if (HandsAnimator* hands = mHands.Get())
        hands->ShiftGear(mCurrentGear - 1, {});
    mInputThrottle = 0.0f;
}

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
    AutomaticTransmission = aAutomatic;
    if (EngineSimulator* engine = mEngineSimulator.Get())
        engine->SetAutomaticTransmission(aAutomatic);
}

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

float PlayerVehicleController::GetSignedSpeed() const
{
    return std::fabs(mCurrentSpeedMs);
}

int PlayerVehicleController::RealGear() const
{
    const EngineSimulator* engine = mEngineSimulator.Get();
    return (AutomaticTransmission && engine) ? engine->GetGear() : mCurrentGear;
}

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

void PlayerVehicleController::SetPartsEnabledState(int aType)
{
    PlayerVehiclePartEnabler* parts = mPartEnabler.Get();
    PlayerVehicleShaderAdjustment* shaders = mShaderAdjustment.Get();
    if (CarInteriorController* cockpit = mInterriorController.Get())
        cockpit->SetEnabled(aType == 0);
    switch (aType)
    {
    case 0:
        if (parts)
            parts->SetInterriorEnabled();
        if (shaders)
            shaders->AdjustInterriorShaders();
        SetMirrorEnabled(true, false);
        break;
    case 1:
    case 2:
    case 4:
        SetMirrorEnabled(false, false);
        if (parts == nullptr)
            break;
        if (aType == 2)
            parts->SetHoodEnabled();
        else
            parts->SetExterriorEnabled();
        if (aType == 4)
            parts->SetMultiplayerExterriorEnabled(true);
        if (shaders)
            shaders->AdjustExterriorShaders();
        break;
    case 3:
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
        Ref<GameObject> cameraRef(cameraObject);
        mMirrorOff.InvokeLater(*this, mTurnOffMirrorTime,
                               [cameraRef]
                               {
                                   if (GameObject* object = cameraRef.Get())
                                       object->SetActive(false);
                                   if (mTurnOffMirrorTime == 1.5f)
                                       mTurnOffMirrorTime = 0.3f;
                               });
        return;
    }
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
    int gear = 3;
    if (aResetSpeed)
    {
        mCurrentSpeedMs = Conf::MinSpeedMs;
        gear = 2;
    }
    SetGear(gear, true);
    mPendingGear = -1;
    ++mResetCount;
    mSteerWheelInput = 0.0f;
    mInputSteer = 0.0f;
    if (CarInteriorController* cockpit = mInterriorController.Get())
        cockpit->SetSteer(0.0f);
}

void PlayerVehicleController::InitVehicle(bool aResetSpeed)
{
    ResetVehicle(aResetSpeed);
    EnvManager::Instance().SetSoundLevelSmoothly(1.0f, 0.7f);
}

void PlayerVehicleController::StartRace(bool aResetDistanceMeter)
{
    mCrashed = false;
    if (aResetDistanceMeter && mStartRaceDistanceMeters == 0.0f)
        mStartRaceDistanceMeters = GetTransform()->Position().z;
    mAwakeMode = false;
    EnvManager::Instance().SetSoundLevelSmoothly(1.0f, 0.6f);
    SetLights(NeedToOpenLamps());
    if (Transform* explosion = ExplostionTransform.Get();
        explosion && explosion->GetGameObject()->ActiveSelf())
        explosion->GetGameObject()->SetActive(false);
    mPasuedState = false;
    mPausedStateMinimumSpeed = false;
}

void PlayerVehicleController::PauseRace(bool aApplyMinimumSpeed)
{
    EnvManager::Instance().SetSoundLevelSmoothly(0.0f, 0.2f);
    mPausedStateMinimumSpeed = aApplyMinimumSpeed;
    mPasuedState = true;
}

void PlayerVehicleController::SetDeltaTransform(const Vector3& aDelta)
{
    Transform* transform = GetTransform();
    transform->SetPosition(transform->Position() + aDelta);
    mStartRaceDistanceMeters += aDelta.z;
}

// --- frame update ------------------------------------------------------------------------------

float PlayerVehicleController::GetHandlingConstant() const
{
    const float h = mPlayerVehicleSetup ? mPlayerVehicleSetup->Handling() : 0.0f;
    return h * 8.0f + mCurrentSpeed * HandlingVsSpeedInc;
}

float PlayerVehicleController::GetSteerSmoothingSpeed() const
{
    const float h = mPlayerVehicleSetup ? mPlayerVehicleSetup->Handling() : 0.0f;
    return SteerSmoothingSpeed + mCurrentSpeed * SteerSmoothVsSpeedInc + h * 0.08f + 4.0f;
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
        if (!Physics::Raycast(aOrigins[i], aDirection, aLength, aMask, aHits[i]))
            aHits[i].distance = 0.0f;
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

Vector3 Flat(Vector3 aDirection)
{
    aDirection.y = 0.0f;
    return aDirection.Normalized();
}

} // namespace

void PlayerVehicleController::RayTracing(float aDT)
{
    mLeftOverTakingCollider = nullptr;
    mRightOverTakingCollider = nullptr;
    for (Config::CollisionInfo& record : mCollisionInfos)
    {
        record.Distance = -1.0f;
        record.Collider = nullptr;
    }
    mCollisionInfoCount = 0;
    VehicleBoxCollider* body = MainCollider.Get();
    if (body == nullptr)
        return;
    Transform* frame = body->GetTransform();
    const float d = mCurrentSpeedMs * aDT;
    const float c = Mathf::Clamp(d + 1.2f, 1.2f, 3.5f);
    const Vector3 forward = Flat(frame->Forward());
    const Vector3 left = Flat(frame->Rotation() * Vector3::Left());
    const Vector3 right = -left;
    const float w = mWidth;
    const float l = mLength;
    auto at = [frame](float aX, float aZ) { return frame->TransformPoint(Vector3(aX, 0.0f, aZ)); };

    const float frontZ = d + l / 2.0f - c;
    const std::array<Vector3, FRONT_RAYS> front = {at(-w / 2.0f, frontZ), at(0.0f, frontZ),
                                                   at(w / 2.0f, frontZ)};
    float frontLength = c + 8.0f;
    if (mSelector)
        frontLength += mCurrentSpeedMs * 1.32f + 40.0f;
    const int carMask = Config::Layers::AIVehicleLayerMask() | Config::Layers::OpponentVehicleLayerMask();
    std::array<RaycastHit, FRONT_RAYS> frontHits;
    const int nearestFront = CastNearest(front, forward, frontLength,
                                         carMask | Config::Layers::OvertakeColliderLayerMask(), frontHits);
    if (nearestFront >= 0)
    {
        const RaycastHit& hit = frontHits[static_cast<std::size_t>(nearestFront)];
        const float gap = hit.distance - c;
        if (OnCarLayer(hit))
        {
            mCollisionInfos[0] =
                Config::CollisionInfo(Vector3::Zero(), 0.0f, 1500.0f, 0, 0, hit.collider.Get(), gap);
            ++mCollisionInfoCount;
        }
        if (mCurrentSpeed > Config::Game::HighSpeedThrehsold &&
            GameScenario::Instance().ModeType() != GameScenario::EModeType::eFREE && gap < 0.0f)
        {
            if (frontHits[0].distance > 0.0f && OnOvertakeLayer(frontHits[0]))
                mLeftOverTakingCollider = frontHits[0].collider.Get();
            if (frontHits[2].distance > 0.0f && OnOvertakeLayer(frontHits[2]))
                mRightOverTakingCollider = frontHits[2].collider.Get();
        }
    }

    const float e = std::fabs(mCurrentLateralSpeed) * aDT - 0.07f;
    const float sideLength = e + 0.3f;
    const std::array<float, SIDE_RAYS> sideZ = {d + l / 2.0f + 0.01f, d, d - l / 4.0f, d - 2.2f * l / 6.0f,
                                                d - l / 2.0f - 0.01f};
    for (const int side : {-1, 1})
    {
        const float x = side < 0 ? 0.25f - w / 2.0f : w / 2.0f - 0.25f;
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
        int pattern = 0;
        if (!b[0] && !b[1] && (b[2] || b[3] || b[4]))
            pattern = 1;
        else if (b[0] && b[1] && b[2] && b[3] && b[4])
            pattern = 2;
        const RaycastHit& hit = hits[static_cast<std::size_t>(nearest)];
        if (OnCarLayer(hit))
        {
            mCollisionInfos[side < 0 ? 1 : 2] = Config::CollisionInfo(
                Vector3::Zero(), 0.0f, 1500.0f, side, pattern, hit.collider.Get(), hit.distance - e - 0.25f);
            ++mCollisionInfoCount;
        }
    }
}

void PlayerVehicleController::Update()
{
    if (mGarageMode || !mEngineSimulator || !mWheelController || !mPlayerVehicleSetup)
        return;
    const float dt = RaceClock::DeltaTime();
    const float aDT = dt / Config::Game::TimeScale;

    mSteerSmoothingSpeed = GetSteerSmoothingSpeed();
    mHandlingConstant = GetHandlingConstant();
    if (!mAwakeMode)
        mDistanceMeters = mTransform->Position().z - mStartRaceDistanceMeters;

    if (mCrashed)
    {
        mCurrentAcceleration = 0.0f;
        mCurrentSpeedMs = 0.0f;
        // The dashboard follows the stopped car.
        mCurrentSpeed = 0.0f;
        mLateralMoveSteer = 0.0f;
        if (VehicleAudioSource* scrape = ScrapeSound.Get())
        {
            scrape->SetVolume(0.0f);
            scrape->Stop();
        }
        UseNitro(false);
    }
    else
    {
        ReverseLanes(dt);
        mEngagedModeExternalFriction = 0.0f;
        mEngagedModeExternalMass = 0.0f;
        RayTracing(dt);
        // With no contact: no clamp, no neighbours, and the neighbour's yaw at 180.
        ContactResult contact;
        if (mCollisionInfoCount >= 1)
            contact = CollisionResponse(aDT);
        if (mCurrentSpeed > Config::Game::HighSpeedThrehsold)
            OvertakeStep(contact.Impulse, aDT);
        SidewaysMotion(dt, aDT, contact.LeftEdge, contact.RightEdge, contact.Clamp, contact.Yaw);

        mOutputSteer = mInputSteer;
        mSteerWheelInput = mDamperSteeringWheelInput.SmoothDamp(mSteerWheelInput, mInputSteer,
                                                                1.0f / (mSteerSmoothingSpeed * 0.8f),
                                                                Mathf::Infinity, Time::DeltaTime());
        if (CarInteriorController* cockpit = mInterriorController.Get())
            cockpit->SetSteer(mSteerWheelInput);
        if (HandsAnimator* hands = mHands.Get())
            hands->SetSteer(mSteerWheelInput);

        LongitudinalSteps(dt, aDT);
        UpdateScrapeSound(aDT);
    }

    const bool gearChanged = mGearChangeRedge.IsRised(mEngineSimulator->IsGearChanged());
    mWheelController->HandleWheelSkidmarks2(dt, mCurrentSpeedMs, mInputThrottle, mInputBrake,
                                            mLateralMoveSteer, mCurrentAcceleration, gearChanged);
    UpdateCabinSound();
}

void PlayerVehicleController::ReverseLanes(float aDT)
{
    const GameScenario& scenario = GameScenario::Instance();
    if (scenario.ModeType() == GameScenario::EModeType::eFREE ||
        scenario.WayType() != GameScenario::EWayType::eTWO_WAY)
        return;
    const float x = mTransform->Position().x;
    if (x <= -REVERSE_LANE_BAND)
    {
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

void PlayerVehicleController::SidewaysMotion(float aDT, float aScaledDT, float aLeftEdge, float aRightEdge,
                                             bool aClamp, float aYaw)
{
    const float s = mEngagedModeExternalMass != 0.0f ? mInputSteer * 0.25f : mInputSteer;
    float frontLeft;
    float frontRight;
    if (VehicleBoxCollider* collider = MainCollider.Get())
    {
        Transform* frame = collider->GetTransform();
        frontLeft = frame->TransformPoint(Vector3(-mWidth / 2.0f, 0.0f, mLength / 2.0f)).x;
        frontRight = frame->TransformPoint(Vector3(mWidth / 2.0f, 0.0f, mLength / 2.0f)).x;
    }
    else
    {
        frontLeft = frontRight = mTransform->Position().x;
    }
    const float rest = BARRIER_FACE + BARRIER_REST_MARGIN - mWidth / 2.0f;
    Transform* steering = SteeringRotationPoint.Get();
    const Vector3 position = mTransform->Position();

    auto atBarrier = [&](float aRestX, const Ref<Transform>& aSparks)
    {
        mCurrentLateralSpeed = 0.0f;
        mLateralMoveSteer = 0.0f;
        mTransform->SetPosition(
            Vector3::MoveTowards(position, Vector3(aRestX, position.y, position.z), BARRIER_PULL));
        if (steering)
            steering->SetLocalRotation(
                Quaternion::RotateTowards(steering->LocalRotation(), Quaternion::Identity(), 3.0f));
        mScraping = true;
        SetParticlesActive(aSparks, true);
    };
    auto besideCar = [&](float aRestX, float aMaxTurn)
    {
        mLateralMoveSteer = 0.0f;
        mTransform->SetPosition(
            Vector3::MoveTowards(position, Vector3(aRestX, position.y, position.z), BARRIER_PULL));
        if (steering)
            steering->SetLocalRotation(Quaternion::RotateTowards(
                steering->LocalRotation(), Quaternion::Euler(0.0f, aYaw, 0.0f), aMaxTurn));
    };

    if (s < 0.01f && frontLeft < -BARRIER_FACE)
    {
        atBarrier(-rest, LeftParticles);
    }
    else if (s > -0.01f && frontRight > BARRIER_FACE)
    {
        atBarrier(rest, RightParticles);
    }
    else if (s < 0.0f && frontLeft < aLeftEdge + 0.2f && aClamp)
    {
        besideCar(aLeftEdge + mWidth / 2.0f + 0.0005f, 2.0f);
    }
    else if (frontRight > aRightEdge - 0.2f && s > 0.0f && aClamp)
    {
        besideCar(aRightEdge - mWidth / 2.0f - 0.0005f, 1.5f);
    }
    else
    {
        SetParticlesActive(RightParticles, false);
        SetParticlesActive(LeftParticles, false);
        mResetSmallCrash = true;
        mScraping = false;
        mLateralMoveSteer =
            mDamperSoftSteer.SmoothDamp(mLateralMoveSteer, s, 1.0f / mSteerSmoothingSpeed,
                                        mSteerSmoothingSpeed * MaxVelocityHandlingDamp / 6.0f, aDT);
        mCurrentLateralSpeed = mLateralMoveSteer * mHandlingConstant;
        const float step =
            Mathf::Clamp(aScaledDT * mCurrentLateralSpeed, -MAX_FORWARD_STEP, MAX_FORWARD_STEP);
        mTransform->SetPosition(position + Vector3(step, 0.0f, 0.0f));

        const float h = mPlayerVehicleSetup->Handling();
        const float m = std::min(mCurrentSpeed * 0.01f, h + 8.5f);
        const float target = Mathf::Clamp(s * (h + 8.5f - m), -13.0f, 13.0f);
        if (steering)
        {
            const float yaw = mDamperSteerRotation.SmoothDampAngle(
                steering->LocalEulerAngles().y, target, 1.0f / (mSteerSmoothingSpeed * 0.8f),
                mSteerSmoothingSpeed * MaxVelocityRotationDamp / 6.0f, aDT);
            steering->SetLocalRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        }
    }
}

void PlayerVehicleController::LongitudinalSteps(float aDT, float aScaledDT)
{
    if (mPasuedState && !mPausedStateMinimumSpeed)
        return;
    if (mPausedStateMinimumSpeed)
    {
        mCurrentSpeedMs = Conf::MinSpeedMs;
        mCurrentAcceleration = 0.0f;
    }
    float a = AccelerationSimulation(aScaledDT, mCurrentSpeedMs, mInputSteer, mEngagedModeExternalFriction,
                                     mEngagedModeExternalMass, false);
    mCurrentAcceleration = a;
    float p = a;
    if (mEngineSimulator->IsEngineCutOff())
    {
        p = 0.0f;
    }
    else if ((mInputThrottle < 0.05f && mInputBrake < 0.05f) || (mInputThrottle >= 0.05f && a < 0.0f) ||
             (mInputBrake >= 0.05f && a > 0.0f))
    {
        p = 0.0f;
    }
    else if (mCurrentSpeedMs < Conf::MinSpeedMs + 0.01f)
    {
        a = p = Mathf::Clamp(mCurrentAcceleration, 0.0f, 200.0f);
    }
    CalculateAcceleratioDatas(aDT, a, mCurrentLateralAcceleration);
    if (!mCrashed)
        MovementSimulation(aDT, a, false);
    RotationSimulation(aScaledDT, p);
}

void PlayerVehicleController::UpdateScrapeSound(float aScaledDT)
{
    VehicleAudioSource* scrape = ScrapeSound.Get();
    if (scrape == nullptr)
        return;
    if (mScraping)
    {
        if (scrape->IsPlaying())
        {
            const float scale = std::max(Time::TimeScale(), 0.0001f);
            scrape->SetVolume(Mathf::MoveTowards(
                scrape->Volume(), ScrapeSoundVolume * mSoundEffectVolume * EnvSound(), aScaledDT / scale));
        }
        else
        {
            scrape->PlayDelayed(0.1f);
        }
    }
    else
    {
        scrape->SetVolume(0.0f);
        scrape->Stop();
    }
}

void PlayerVehicleController::UpdateCabinSound()
{
    VehicleAudioSource* cabin = InterriorSound.Get();
    if (cabin == nullptr)
        return;
    const float v = mCurrentSpeedMs;
    float volume = 0.0f;
    float pitch = 0.0f;
    if (v > InteriorSoundMaxSpeed)
    {
        volume = InterriorSoundMaxVolume;
        pitch = InterriorSoundMaxPitch + (v - InteriorSoundMaxSpeed) * 0.001f;
    }
    else if (v > InterriorSoundMinSpeed)
    {
        const float f = (v - InterriorSoundMinSpeed) / (InteriorSoundMaxSpeed - InterriorSoundMinSpeed);
        volume = InterriorSoundMinVolume + (InterriorSoundMaxVolume - InterriorSoundMinVolume) * f;
        pitch = InterriorSoundMinPitch + (InterriorSoundMaxPitch - InterriorSoundMinPitch) * f;
    }
    cabin->SetVolume(volume * (mSoundEffectVolume * EnvSound()));
    cabin->SetPitch(pitch);
    if (!cabin->IsPlaying())
        cabin->Play();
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
    wheels->Simulate(aUnscaledDT, v, 7.0f * aSteer, aSimulateOnly);
    engine->SetAutomaticTransmission(AutomaticTransmission);
    const float torque = engine->Simulate(aUnscaledDT, wheels->WheelRPM(), aSimulateOnly);

    const float fa = aAdditionalFriction;
    const float c = setup->FrictionDampingCoefficient();
    const float driveForce = torque / setup->WheelRadius;
    const float resistance = 600.0f * fa + fa * v * v + c * v * v + 18.0f * c * v;
    float drive = (driveForce - resistance) / (setup->Mass + aAdditionalMass);

    float brake = 0.0f;
    if (v > Conf::MinSpeedMs + 0.2f)
        brake = -mInputBrake * setup->Brake() / 10.0f;
    else if (v < -0.5f)
        brake = mInputBrake * setup->Brake() / 10.0f;

    if (aUnscaledDT > 0.0f)
        mCurrentLateralAcceleration =
            (mCurrentLateralSpeed - mOldLateralSpeed) / aUnscaledDT / Config::Game::TimeScale;
    mOldLateralSpeed = mCurrentLateralSpeed;

    if (engine->ClutchEffect() || mInputBrake > 0.5f)
        drive = 0.0f;
    float result = (brake + drive) / Config::Game::TimeScale;
    if (result < 0.0f && mCurrentSpeedMs <= SpeedFloor())
        result = 0.0f;
    return result;
}

void PlayerVehicleController::MovementSimulation(float aDT, float aAcceleration, bool aSimulateOnly)
{
    const float v = Mathf::Clamp(mCurrentSpeedMs + aDT * aAcceleration, SpeedFloor(), MAX_SPEED_MS);
    mCurrentSpeedMs = v;
    const float kmh = v * 3.6f;
    if (GameScenario::Instance().ModeType() != GameScenario::EModeType::eFREE)
    {
        const float threshold = Config::Game::HighSpeedThrehsold;
        // A performance run is no driving: it raises no high-speed event.
        if (kmh >= threshold)
        {
            if (mCurrentSpeed < threshold && !aSimulateOnly)
                mOnHighSpeedEvent.Invoke(true);
            mTotalHighSpeedSeconds += aDT;
            mInstantHighSpeedSeconds += aDT;
        }
        else if (mCurrentSpeed >= threshold)
        {
            if (!aSimulateOnly)
                mOnHighSpeedEvent.Invoke(false);
            mInstantHighSpeedSeconds = 0.0f;
        }
    }
    mCurrentSpeed = kmh;
    mMaxReachedSpeed = std::max(mMaxReachedSpeed, kmh);
    if (!aSimulateOnly)
    {
        const float forward = std::min(v * aDT + aAcceleration * aDT * aDT / 2.0f, MAX_FORWARD_STEP);
        mTransform->SetPosition(mTransform->Position() + Vector3(0.0f, 0.0f, forward));
    }
}

namespace
{

float LerpTo(float aFrom, float aTo, float aRate)
{
    return Mathf::Lerp(aFrom, aTo, aRate);
}

float Jitter(float aRange)
{
    return Random::Shared().Range(-aRange, aRange);
}

} // namespace

void PlayerVehicleController::CalculateAcceleratioDatas(float aDT, float aLongitudalAcc, float aLateralAcc)
{
    CameraFollowData& d = mCameraFollowData;
    const float kmh = mCurrentSpeed;
    const float v = mCurrentSpeedMs;
    const float minSpeed = Conf::MinSpeedMs;
    const float e = (v - minSpeed) * 0.15f;
    const float r2 = 2.0f * aDT, r3 = 3.0f * aDT, r5 = 5.0f * aDT, r10 = 10.0f * aDT;
    const int mode = PlayerData::Instance().CameraMode();
    const bool nitro = UsingNitro();

    mLonAccData = LerpTo(mLonAccData, (kmh * 0.01f + 1.0f) * aLongitudalAcc, 7.0f * aDT);
    const Vector3 target(-(aLateralAcc * 0.15f + mCurrentLateralSpeed * 3.0f), mLonAccData,
                         Mathf::Clamp(1.0f - kmh * 0.0003f, 0.9f, 1.0f));
    mTotalSmoothAcceleration = Vector3::Lerp(mTotalSmoothAcceleration, target, 12.0f * aDT);
    const Vector3 noise(Jitter(10.0f) * kmh * 0.006f, Jitter(10.0f) * kmh * 0.006f, 0.0f);
    float k = (200.0f / std::max(kmh, 0.001f) + 3.0f) * aDT;
    if (nitro)
        k *= 4.0f;
    mTotalNoiseAcceleration = Vector3::Lerp(mTotalNoiseAcceleration, noise, k);
    mTotalAcceleration = mTotalSmoothAcceleration + mTotalNoiseAcceleration;

    Vector3 shake = Vector3::Zero();
    float shakeRate = -1.0f;
    const int gear = RealGear();
    if ((mInputBrake > 0.01f || mCrashSlideCameraRunning) && v >= minSpeed + 0.1f)
    {
        if (mode == 2)
            d.Back.CameraTilt = LerpTo(d.Back.CameraTilt, 5.0f, r3);
        d.Inside.CameraFOV = LerpTo(d.Inside.CameraFOV, e + 61.0f, r2);
        d.Back.CameraFOV = LerpTo(d.Back.CameraFOV, e + 60.0f, r2);
        float b = (v - minSpeed) * 0.006f;
        float tiltRate;
        if (mInputBrake > 0.01f)
        {
            const float brake = mInputBrake;
            d.Back.CameraFar = LerpTo(d.Back.CameraFar, e * 0.0285f + brake * 0.7f, r5);
            d.Back.CameraHeight = LerpTo(d.Back.CameraHeight, brake * 0.1f, r3);
            d.Inside.CameraFar = LerpTo(d.Inside.CameraFar, e * 0.0065f + brake * 0.055f, r10);
            b += brake * 1.2f;
            d.Overhead.CameraFar = LerpTo(d.Overhead.CameraFar, b, r5);
            d.Overhead.CameraHeight = d.Back.CameraHeight * -7.0f;
            tiltRate = r10;
        }
        else
        {
            const float m = mSmallCrashMagnitude;
            d.Back.CameraFar = LerpTo(d.Back.CameraFar, e * 0.0285f + m * 0.35f, 12.5f * aDT);
            d.Back.CameraHeight = LerpTo(d.Back.CameraHeight, m * 0.05f, 7.5f * aDT);
            d.Inside.CameraFar = LerpTo(d.Inside.CameraFar, e * 0.0065f + m * 0.0275f, r10);
            b += m * 0.6f;
            d.Overhead.CameraFar = LerpTo(d.Overhead.CameraFar, b, 15.0f * aDT);
            d.Overhead.CameraHeight = d.Back.CameraHeight * -6.0f;
            tiltRate = 15.0f * aDT;
        }
        d.Overhead.CameraTilt = LerpTo(d.Overhead.CameraTilt, b * 1.7f, tiltRate);
    }
    else if (gear > 1 && nitro)
    {
        float tilt = 0.0f;
        float height = 0.0f;
        if (mode == 3)
        {
            shake = Vector3(Jitter(0.0025f), Jitter(0.0025f), 0.0f);
            shakeRate = 20.0f;
        }
        else if (mode == 2)
        {
            shake = Vector3(Jitter(0.015f), Jitter(0.015f), 0.0f);
            shakeRate = 30.0f;
            tilt = -2.0f;
            height = -0.1f;
        }
        else if (mode == 1)
        {
            shake = Vector3(Jitter(0.03f), Jitter(0.03f), 0.0f);
            shakeRate = 30.0f;
        }
        d.Back.CameraFOV = LerpTo(d.Back.CameraFOV, e + 75.0f, r2);
        d.Back.CameraFar = LerpTo(d.Back.CameraFar, e * 0.03f - 0.15f, r2);
        d.Back.CameraTilt = LerpTo(d.Back.CameraTilt, tilt, r3);
        d.Back.CameraHeight = LerpTo(d.Back.CameraHeight, height, r3);
        d.Inside.CameraFar = LerpTo(d.Inside.CameraFar, e * 0.0065f + 0.0005f, r3);
        d.Inside.CameraFOV = LerpTo(d.Inside.CameraFOV, e + 67.0f, r3);
        d.Overhead.CameraFar = LerpTo(d.Overhead.CameraFar, (v - minSpeed) * 0.003f - 1.0f, r3);
        d.Overhead.CameraHeight = d.Back.CameraHeight * -6.0f;
        d.Overhead.CameraTilt = LerpTo(d.Overhead.CameraTilt, -0.5f, r3);
    }
    else if (gear > 1)
    {
        const float th = mInputThrottle;
        const bool pressed = th > 0.01f;
        d.Back.CameraFOV = LerpTo(d.Back.CameraFOV, e + 60.0f, r2);
        d.Back.CameraTilt = LerpTo(d.Back.CameraTilt, pressed ? -1.5f : 0.0f, r3);
        d.Back.CameraFar = LerpTo(d.Back.CameraFar, pressed ? e * 0.044f - th * 0.6f : e * 0.044f, r2);
        d.Back.CameraHeight = LerpTo(d.Back.CameraHeight, 0.0f, r3);
        d.Inside.CameraFar = LerpTo(d.Inside.CameraFar, pressed ? e * 0.0065f - th * 0.02f : e * 0.0065f, r3);
        d.Inside.CameraFOV = LerpTo(d.Inside.CameraFOV, e + 61.0f, r3);
        d.Overhead.CameraFar =
            LerpTo(d.Overhead.CameraFar,
                   pressed ? (v - minSpeed) * 0.003f - th * 0.4f : (v - minSpeed) * 0.003f, r3);
        d.Overhead.CameraHeight = d.Back.CameraHeight * -6.0f;
        d.Overhead.CameraTilt = LerpTo(d.Overhead.CameraTilt, pressed ? -0.5f : 0.0f, r3);
    }
    else
    {
        d.Back.CameraFOV = LerpTo(d.Back.CameraFOV, 61.0f, r2);
        d.Back.CameraTilt = LerpTo(d.Back.CameraTilt, 0.0f, r3);
        d.Back.CameraFar = LerpTo(d.Back.CameraFar, 0.0f, r3);
        d.Back.CameraHeight = LerpTo(d.Back.CameraHeight, 0.0f, r3);
        // Out of gear the overhead offsets ease from their own values to 0.
        d.Overhead.CameraFar = LerpTo(d.Overhead.CameraFar, 0.0f, r3);
        d.Overhead.CameraHeight = d.Back.CameraHeight * -6.0f;
        d.Overhead.CameraTilt = LerpTo(d.Overhead.CameraTilt, 0.0f, r3);
    }
    d.Back.CameraStrafe =
        LerpTo(d.Back.CameraStrafe,
               Mathf::Clamp(aLateralAcc, -100.0f, 100.0f) * 0.00819f + mCurrentLateralSpeed * 0.05f, r5);
    if (shakeRate > 0.0f)
        d.Shake = Vector3::Lerp(d.Shake, shake, shakeRate * aDT);
    else if (!nitro)
        d.Shake = Vector3::Lerp(d.Shake, Vector3::Zero(), r10);
}

void PlayerVehicleController::RotationSimulation(float aDT, float aAccForLonRotation)
{
    float pitchRange = LonRotRange;
    float rollRange = LatRotRange;
    if (PlayerVehicleSetup* setup = mPlayerVehicleSetup.Get();
        setup && setup->RideHeightEffectsSuspensionStiffness && setup->RideHeightAdjusment() < 0)
    {
        const float factor = static_cast<float>(setup->RideHeightAdjusment()) / 40.0f + 1.0f;
        pitchRange *= factor;
        rollRange *= factor;
    }
    if (Transform* pitchPoint = LongitudalRotationPoint.Get())
    {
        const float pitch = Mathf::Clamp(LonRotCoeff * aAccForLonRotation, -pitchRange, pitchRange);
        pitchPoint->SetLocalRotation(Quaternion::Slerp(
            pitchPoint->LocalRotation(), Quaternion::Euler(-pitch, 0.0f, 0.0f), LonRotTime * aDT));
    }
    if (Transform* rollPoint = LateralRotationPoint.Get())
    {
        float coefficient = LatRotCoeff;
        const int mode = PlayerData::Instance().CameraMode();
        if (mode == 2)
            coefficient /= 1.75f;
        else if (mode == 3)
            coefficient /= 1.16f;
        else if (mode == 4)
            coefficient /= 1.4f;
        const float roll = Mathf::Clamp(coefficient * mLatRotationSteer, -rollRange, rollRange);
        rollPoint->SetLocalRotation(Quaternion::Slerp(rollPoint->LocalRotation(),
                                                      Quaternion::Euler(0.0f, 0.0f, roll), LatRotTime * aDT));
    }
}

// --- performance runs --------------------------------------------------------------------------

PlayerVehicleController::Snapshot PlayerVehicleController::TakeSnapshot() const
{
    return {AutomaticTransmission,
            mAwakeMode,
            mCurrentGear,
            mInputThrottle,
            mInputBrake,
            mCurrentSpeedMs,
            mCurrentSpeed,
            mCurrentAcceleration,
            mCurrentLateralSpeed,
            mOldLateralSpeed,
            mCurrentLateralAcceleration,
            mTotalHighSpeedSeconds,
            mInstantHighSpeedSeconds,
            mMaxReachedSpeed,
            mBrakeLights,
            mEngineSimulator->TakeSnapshot(),
            mWheelController->TakeSnapshot(),
            mWheelController->WheelRadius()};
}

void PlayerVehicleController::RestoreSnapshot(const Snapshot& aSnapshot)
{
    AutomaticTransmission = aSnapshot.AutomaticTransmission;
    mAwakeMode = aSnapshot.AwakeMode;
    mCurrentGear = aSnapshot.CurrentGear;
    mInputThrottle = aSnapshot.InputThrottle;
    mInputBrake = aSnapshot.InputBrake;
    mCurrentSpeedMs = aSnapshot.CurrentSpeedMs;
    mCurrentSpeed = aSnapshot.CurrentSpeed;
    mCurrentAcceleration = aSnapshot.CurrentAcceleration;
    mCurrentLateralSpeed = aSnapshot.CurrentLateralSpeed;
    mOldLateralSpeed = aSnapshot.OldLateralSpeed;
    mCurrentLateralAcceleration = aSnapshot.CurrentLateralAcceleration;
    mTotalHighSpeedSeconds = aSnapshot.TotalHighSpeedSeconds;
    mInstantHighSpeedSeconds = aSnapshot.InstantHighSpeedSeconds;
    mMaxReachedSpeed = aSnapshot.MaxReachedSpeed;
    mBrakeLights = aSnapshot.BrakeLights;
    mEngineSimulator->RestoreSnapshot(aSnapshot.Engine);
    mWheelController->RestoreSnapshot(aSnapshot.Wheels);
    mWheelController->SetWheelRadius(aSnapshot.WheelRadius);
}

VehiclePerformanceData PlayerVehicleController::PerformanceSimulation(float aDT, float aMaxSeconds)
{
    VehiclePerformanceData record;
    if (aDT < 0.001f || !mEngineSimulator || !mWheelController || !mPlayerVehicleSetup)
        return record;
    // Measured on the car itself and handed back exactly as found.
    const Snapshot before = TakeSnapshot();
    const float timeScale = Config::Game::TimeScale;
    auto step = [this, timeScale](float aH)
    {
        mCurrentAcceleration =
            AccelerationSimulation(aH / timeScale, mCurrentSpeedMs, 0.0f, 0.0f, 0.0f, true);
        MovementSimulation(aH, mCurrentAcceleration, true);
    };

    mWheelController->SetWheelRadius(mPlayerVehicleSetup->WheelRadius);
    AutomaticTransmission = true;
    mCurrentSpeedMs = Conf::MinSpeedMs;
    mAwakeMode = false;
    SetBrake(1.0f);
    SetThrottle(0.0f);
    for (float settled = 0.0f; settled < 1.0f; settled += 10.0f * aDT)
        step(10.0f * aDT);

    SetBrake(0.0f);
    SetThrottle(1.0f);
    float h = aDT;
    float top = mCurrentSpeed;
    for (float t = 0.0f; t < aMaxSeconds; t += h)
    {
        step(h);
        const float kmh = mCurrentSpeed;
        if (kmh > 48.0f && kmh < 152.0f)
            record.AccTimeMil += h;
        if (kmh > 50.0f && kmh < 150.0f)
            record.AccTime += h;
        top = std::max(top, kmh);
        if (kmh > 153.0f)
            h = 20.0f * aDT;
    }
    record.TopSpeed = top;

    SetBrake(1.0f);
    SetThrottle(0.0f);
    h = 10.0f * aDT;
    float sum = 0.0f;
    do
    {
        step(h);
        const float kmh = mCurrentSpeed;
        if (kmh > 48.0f && kmh < 152.0f)
            record.BrakingTimeMil += h;
        if (kmh > 50.0f && kmh < 150.0f)
            record.BrakingTime += h;
        if (kmh <= 45.0f)
            break;
        sum += h;
        if (kmh < 156.0f)
            h = aDT / 5.0f;
    } while (sum < aMaxSeconds);

    record.AccTime /= timeScale;
    record.BrakingTime /= timeScale;
    RestoreSnapshot(before);
    return record;
}

VehiclePerformanceData PlayerVehicleController::CarrierPerformanceSimulation(float aDT)
{
    VehiclePerformanceData record;
    if (aDT < 0.001f || !mEngineSimulator || !mWheelController || !mPlayerVehicleSetup)
        return record;
    const Snapshot before = TakeSnapshot();
    const Vector3 startPosition = mTransform->Position();
    const float timeScale = Config::Game::TimeScale;
    mWheelController->SetWheelRadius(mPlayerVehicleSetup->WheelRadius);
    AutomaticTransmission = true;
    mCurrentSpeedMs = Conf::MinSpeedMs;
    mAwakeMode = false;
    SetBrake(1.0f);
    SetThrottle(0.0f);
    for (float settled = 0.0f; settled < 5.0f; settled += 5.0f * aDT)
    {
        mCurrentAcceleration = AccelerationSimulation(5.0f * aDT / timeScale, mCurrentSpeedMs, 0, 0, 0, true);
        MovementSimulation(5.0f * aDT, mCurrentAcceleration, true);
    }
    SetBrake(0.0f);
    SetThrottle(1.0f);
    // The marks in ascending distance, each with its place in the record.
    std::array<std::size_t, VehiclePerformanceData::MARK_DISTANCES.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [](std::size_t aLeft, std::size_t aRight) {
                  return VehiclePerformanceData::MARK_DISTANCES[aLeft] <
                         VehiclePerformanceData::MARK_DISTANCES[aRight];
              });
    // Distance is integrated here rather than by moving the car, so the car stays where it was.
    float distance = 0.0f;
    float elapsed = 0.0f;
    std::size_t next = 0;
    while (next < order.size() && elapsed < 3600.0f)
    {
        mCurrentAcceleration = AccelerationSimulation(aDT / timeScale, mCurrentSpeedMs, 0, 0, 0, true);
        MovementSimulation(aDT, mCurrentAcceleration, true);
        distance +=
            std::min(mCurrentSpeedMs * aDT + mCurrentAcceleration * aDT * aDT / 2.0f, MAX_FORWARD_STEP);
        elapsed += aDT;
        while (next < order.size() &&
               distance >= static_cast<float>(VehiclePerformanceData::MARK_DISTANCES[order[next]]))
            record.MarkSeconds[order[next++]] = elapsed;
    }
    RestoreSnapshot(before);
    mTransform->SetPosition(startPosition);
    return record;
}

} // namespace vel
