#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/interfaces/InterfaceRef.h"
#include "game/interfaces/VehicleBoxCollider.h"

#include <functional>
#include <string>
#include <vector>

namespace vel
{

class AudioSource;
class ExhaustFireParticleAdjuster;
class PlayerVehicleLightController;
class PlayerVehiclePartEnabler;
class IPlayerSyncInterface;
class WheelController;
class WorldText;

// The other player's car in an online race: a car model without a driving model of its own.
// Before the start it rolls on at its own speed and measures how far the synchronised
// position lies ahead; from the start the synchroniser places it, and it spins the wheels,
// keeps a distance meter and shows the lamps, horn, exhaust, nitro and explosion it is told.
class OpponentVehicleController : public Behaviour
{
public:
    struct Conf
    {
        static constexpr float MinSpeedMs = 11.111f;
        static constexpr float WheelRadius = 0.36f;
    };

    Ref<Transform> LateralRotationPoint;
    Ref<Transform> LongitudalRotationPoint;
    Ref<Transform> SteeringRotationPoint;
    Ref<Transform> ExplostionTransform;
    Ref<AudioSource> HornaSound;
    float HornaSoundVolume = 1.0f;
    Ref<VehicleBoxCollider> MainCollider;
    Ref<Transform> RightParticles;
    Ref<Transform> LeftParticles;
    std::vector<Ref<WorldText>> Plates;
    // How many body and rim renderers the car model paints: the body needs one, the rims four.
    int BodyRendererCount = 0;
    int RimRendererCount = 0;
    // Colours the car's own body (true) or rim material, as the car model offers it.
    std::function<void(bool aBody, const Color& aColor)> Paint;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void StartSync();
    void StartRace() { mPausedState = false; }
    void PauseRace() { mPausedState = true; }
    bool Paused() const { return mPausedState; }
    void SetMultiplayerExterriorEnabled(bool aEnabled);
    void SetLamp(bool aOn);
    void SetBrakeLights(bool aOn);
    void SetSelector(bool aOn);
    void SetExhaust(bool aOn);
    void UseNitro(bool aOn);
    void SetExplosion(bool aOn);
    // 100 when the last state said the opponent has nitro, else 0.
    float GetNitroLevel() const;
    float GetSpeedMs() const { return mCurrentSpeedMs; }
    void SetSpeedMs(float aSpeed) { mCurrentSpeedMs = aSpeed; }
    float GetLateralSpeedMs() const { return mCurrentLateralSpeedMs; }
    void SetLateralSpeedMs(float aSpeed) { mCurrentLateralSpeedMs = aSpeed; }
    int GetDistanceMeters() const { return static_cast<int>(mDistanceMeters); }
    float GetRotationAngle() const;
    float Width() const { return mWidth; }
    float Height() const { return mHeight; }
    Transform* GetTransform() const;
    void SetPlate(const std::string& aText);
    void SetBodyColor(const Color& aColor);
    void SetRimColor(const Color& aColor);
    const std::string& Plate() const { return mPlate; }
    PlayerVehicleLightController* LightController() const;
    float SyncPositionOffset() const { return mSyncPositionOffset; }
    bool RaceStarted() const { return mRaceStarted; }

    // What the lamps and effects show now.
    bool BrakeLights() const { return mBrakeLights; }
    bool Selector() const { return mSelector; }
    bool Exhaust() const { return mExhaust; }
    bool Nitro() const { return mNitro; }

private:
    void StartUpMove(float aDeltaTime);

    InterfaceRef<IPlayerSyncInterface> mPlayerSync;
    Ref<WheelController> mWheelController;
    Ref<PlayerVehicleLightController> mLightController;
    Ref<PlayerVehiclePartEnabler> mPartEnabler;
    Ref<ExhaustFireParticleAdjuster> mExhaustFire;
    std::string mPlate;
    float mSyncPositionOffset = 0.0f;
    float mCurrentSpeedMs = Conf::MinSpeedMs;
    float mCurrentLateralSpeedMs = 0.0f;
    float mDistanceMeters = 0.0f;
    float mStartRaceDistanceMeters = 0.0f;
    bool mRaceStarted = false;
    bool mPausedState = false;
    bool mEnabledOnce = false;
    float mExplosionStartOffset = 0.0f;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    float mSoundEffectVolume = 1.0f;
    bool mBrakeLights = false;
    bool mSelector = false;
    bool mExhaust = false;
    bool mNitro = false;
};

} // namespace vel
