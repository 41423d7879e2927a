/*
 * Runs the opponent's car as seen by the player. Awake finds the car's parts and OnEnable takes
 * one-time measurements from them. Until StartSync, Update rolls the car forward at
 * mCurrentSpeedMs and keeps a smoothed gap to the synced position; StartSync hands that gap to the
 * sync component, and Update then stops moving the car itself. The setters for lights, exhaust,
 * nitro and horn pass a state on to the matching part and do without it if the car has none.
 */
#include "game/vehicle/car/OpponentVehicleController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/scene/WorldText.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/interfaces/IPlayerSyncInterface.h"
#include "game/interfaces/RaceClock.h"
#include "game/vehicle/look/ExhaustFireParticleAdjuster.h"
#include "game/vehicle/look/PlayerVehicleLightController.h"
#include "game/vehicle/look/PlayerVehiclePartEnabler.h"
#include "game/vehicle/look/WheelController.h"
#include "game/world/environment/EnvManager.h"

namespace vel
{

void OpponentVehicleController::Awake()
{
    mSyncPositionOffset = 0.0f;
    mRaceStarted = false;
    mCurrentSpeedMs = Conf::MinSpeedMs;
    mCurrentLateralSpeedMs = 0.0f;
    mStartRaceDistanceMeters = 0.0f;
    mPlayerSync.Set(GetComponent<IPlayerSyncInterface>());
    mPartEnabler = GetComponent<PlayerVehiclePartEnabler>();
    mLightController = GetComponentInChildren<PlayerVehicleLightController>(true);
    if (PlayerVehicleLightController* lights = mLightController.Get())
    {
        lights->IsOpponent = true;
        lights->ChangeLayersForOpponent();
    }
    mExhaustFire = GetComponentInChildren<ExhaustFireParticleAdjuster>(true);
    if (ExhaustFireParticleAdjuster* exhaust = mExhaustFire.Get())
        exhaust->InitOpponent(this);
    mWheelController = GetComponent<WheelController>();
    if (WheelController* wheels = mWheelController.Get())
        wheels->SetWheelRadius(Conf::WheelRadius);
}

void OpponentVehicleController::OnEnable()
{
    // The set-up must not run twice: SetExplosion moves the explosion, so a second reading would
    // take the moved place as the start offset.
    if (mEnabledOnce)
        return;
    mEnabledOnce = true;
    if (VehicleBoxCollider* collider = MainCollider.Get())
    {
        const Vector3 scale = collider->GetTransform()->LocalScale();
        // The collider's size is in local units, so the scale is needed to get the real width: a
        // size of 2 at scale 0.9 gives 1.8.
        mWidth = collider->Size().x * scale.x;
        mHeight = collider->Size().y * scale.y;
    }
    if (Transform* explosion = ExplostionTransform.Get())
    {
        explosion->GetGameObject()->SetActive(false);
        mExplosionStartOffset = explosion->LocalPosition().z;
    }
    if (PlayerVehicleLightController* lights = mLightController.Get())
        lights->SetLights(GameScenario::Instance().TimeOfDayType() != GameScenario::ETimeOfDayType::eMORNING);
    const float level = PlayerData::Instance().SoundLevel();
    // Without the reference SetSelector skips the horn but still switches the lights.
    if (level < 0.05f)
        HornaSound = nullptr;
    else
        mSoundEffectVolume = level;
}

Transform* OpponentVehicleController::GetTransform() const
{
    return GetGameObject()->GetTransform();
}

void OpponentVehicleController::Update()
{
    const float dt = RaceClock::DeltaTime();
    // Updated before the pause check, so the distance stays current while the car is paused. Until
    // StartSync records a start position, it is measured from z = 0.
    mDistanceMeters = GetTransform()->Position().z - mStartRaceDistanceMeters;
    if (mPausedState)
        return;
    if (!mRaceStarted)
        StartUpMove(dt);
    if (WheelController* wheels = mWheelController.Get())
        wheels->Simulate(dt, mCurrentSpeedMs, 0.0f, false);
}

void OpponentVehicleController::StartUpMove(float aDeltaTime)
{
    Transform* self = GetTransform();
    const Vector3 position = self->Position();
    // The last argument caps one step at 100 units, which matters only for a very long frame: 30
    // m/s over 0.02 s moves just 0.6.
    self->SetLocalPosition(
        Vector3::MoveTowards(position, position + Vector3(0.0f, 0.0f, mCurrentSpeedMs * aDeltaTime), 100.0f));
    IPlayerSyncInterface* sync = mPlayerSync.Get();
    if (sync == nullptr)
        return;
    const float ahead = sync->SmoothetPosition().z - self->LocalPosition().z;
    // Takes one fifth of the new gap and four fifths of the old, which evens out jitter in the
    // synced position: an old offset of 10 and a new gap of 20 give (40 + 80) / 10 = 12. An offset
    // of 0 counts as no sample yet, so the first gap is taken whole.
    mSyncPositionOffset =
        mSyncPositionOffset == 0.0f ? ahead : (2.0f * ahead + 8.0f * mSyncPositionOffset) / 10.0f;
}

// Ends the roll-up and passes on the offset that StartUpMove has gathered, so it should come after
// some updates.
void OpponentVehicleController::StartSync()
{
    mRaceStarted = true;
    mPausedState = false;
    if (IPlayerSyncInterface* sync = mPlayerSync.Get())
        sync->StartSync(mSyncPositionOffset);
    // Recorded only while it is still 0, so a repeated call keeps the first start line and the
    // distance does not jump back.
    if (mStartRaceDistanceMeters == 0.0f)
        mStartRaceDistanceMeters = GetTransform()->Position().z;
}

void OpponentVehicleController::SetMultiplayerExterriorEnabled(bool aEnabled)
{
    if (PlayerVehiclePartEnabler* parts = mPartEnabler.Get())
        parts->SetMultiplayerExterriorEnabled(aEnabled);
}

PlayerVehicleLightController* OpponentVehicleController::LightController() const
{
    return mLightController.Get();
}

void OpponentVehicleController::SetLamp(bool aOn)
{
    if (PlayerVehicleLightController* lights = mLightController.Get())
        lights->SetLights(aOn);
}

void OpponentVehicleController::SetBrakeLights(bool aOn)
{
    mBrakeLights = aOn;
    if (PlayerVehicleLightController* lights = mLightController.Get())
        lights->SetBrakeLights(aOn);
}

void OpponentVehicleController::SetExhaust(bool aOn)
{
    mExhaust = aOn;
    if (ExhaustFireParticleAdjuster* exhaust = mExhaustFire.Get())
        exhaust->SetExhaustOpponent(aOn);
}

void OpponentVehicleController::UseNitro(bool aOn)
{
    mNitro = aOn;
    if (ExhaustFireParticleAdjuster* exhaust = mExhaustFire.Get())
        exhaust->UseNitroOpponent(aOn);
}

void OpponentVehicleController::SetPlate(const std::string& aText)
{
    // Kept even if no label exists to show it.
    mPlate = aText;
    for (const Ref<WorldText>& label : Plates)
        if (WorldText* text = label.Get())
            text->SetText(aText);
}

// The flag given to Paint selects the body when true and the rims when false. Nothing is painted
// without a body renderer, or in SetRimColor with fewer than four rim renderers.
void OpponentVehicleController::SetBodyColor(const Color& aColor)
{
    if (Paint && BodyRendererCount >= 1)
        Paint(true, aColor);
}

void OpponentVehicleController::SetRimColor(const Color& aColor)
{
    if (Paint && RimRendererCount >= 4)
        Paint(false, aColor);
}

// The call that starts the horn sets no volume; calls made while it plays do. The caller therefore
// has to repeat the call while the horn is on.
void OpponentVehicleController::SetSelector(bool aOn)
{
    mSelector = aOn;
    if (PlayerVehicleLightController* lights = mLightController.Get())
        lights->SetSelector(aOn);
    AudioSource* horn = HornaSound.Get();
    if (horn == nullptr)
        return;
    if (!aOn)
    {
        horn->SetVolume(0.0f);
        horn->Stop();
        return;
    }
    // The horn follows the race's sound level, so it falls silent in the pause and crash fades.
    if (horn->IsPlaying())
        horn->SetVolume(HornaSoundVolume * mSoundEffectVolume * EnvManager::Instance().GetSmoothSoundLevel());
    else
        horn->Play();
}

void OpponentVehicleController::SetExplosion(bool aOn)
{
    Transform* explosion = ExplostionTransform.Get();
    if (explosion == nullptr)
        return;
    GameObject* object = explosion->GetGameObject();
    if (!aOn)
    {
        object->SetActive(false);
        return;
    }
    // A running explosion is left where it is, so repeated calls do not shift it as the speed
    // changes.
    if (object->ActiveSelf())
        return;
    Vector3 local = explosion->LocalPosition();
    // Places the explosion further ahead the faster the car goes: a start offset of 1 at 50 m/s
    // gives 1 + 6 - 0.3 = 6.7.
    local.z = mExplosionStartOffset + mCurrentSpeedMs * 0.12f - 0.3f;
    explosion->SetLocalPosition(local);
    object->SetActive(true);
}

float OpponentVehicleController::GetNitroLevel() const
{
    const IPlayerSyncInterface* sync = mPlayerSync.Get();
    // The sync data says only whether nitro is left, so the level is either full or empty.
    return sync != nullptr && sync->ReceivedHasNitro() ? 100.0f : 0.0f;
}

float OpponentVehicleController::GetRotationAngle() const
{
    const Transform* steering = SteeringRotationPoint.Get();
    // Without a steering point the angle reads as straight ahead.
    return steering == nullptr ? 0.0f : steering->LocalEulerAngles().y;
}

} // namespace vel
