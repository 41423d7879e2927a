#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/interfaces/IVehicleLightsInterface.h"
#include "game/world/environment/ILensFlareAdjust.h"

#include <memory>
#include <vector>

namespace vel
{

class LensFlare;
class Light;
class Material;
class MeshRenderer;
class Transform;

// The lamps of a drivable car (the player's, the garage's and the online opponent's): tail,
// brake, head lamps with low and high beam, park lights. Each is a glowing lamp material,
// distance-scaled flares and, for the head lamps, a spot light on the road and two light cones.
class PlayerVehicleLightController : public Behaviour, public ILensFlareAdjust, public IVehicleLightsInterface
{
public:
    // Car-model values.
    float BrakeLightLensFlareMultiplier = 2.0f;
    std::vector<Ref<LensFlare>> BackLightsLensFlare;
    std::vector<Ref<LensFlare>> FrontLightsLensFlare;
    std::shared_ptr<Material> BackLightsMaterial;
    std::shared_ptr<Material> FrontLightsMaterial;
    Ref<MeshRenderer> BackLightsRenderer;
    Ref<MeshRenderer> FrontLightsRenderer;
    Ref<Transform> HeadLightPlaneShort;
    Ref<Transform> HeadLightPlaneLong;
    Ref<Light> HeadLightSource;
    bool IsOpponent = false;
    float BrakeLightIntensity = 1.5f;
    float BackLightIntensity = 1.1f;
    float BackLightDefaultIntensity = 0.0f;
    float FrontLightIntensity = 0.4f;
    float ShortLightRange = 50.0f;
    float ShortLightInensity = 3.0f;
    float ShortLightSpotAngle = 55.0f;
    float LongLightRange = 90.0f;
    float LongLightInensity = 5.0f;
    float LongLightSpotAngle = 55.0f;
    // Distance between the head and the tail lamps along the car.
    float LampSpan = 4.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetLights(bool aOn) override;
    void SetBrakeLights(bool aOn);
    void SetSelector(bool aOn);
    void SetParkLights(bool aOn);
    bool LampState() const { return mBackLightState && mHeadlightState; }
    bool GetSelector() const { return mSelectorState; }
    bool GetBrakeLights() const { return mBrakeLightState; }
    bool GetParkLights() const { return mParkLightsState; }
    void ChangeLayersForOpponent();

    void AdjustBrightness() override;
    bool AdjustmentEnabled() const override { return mAdjustmentEnabled; }
    void SetAdjustmentEnabled(bool aEnabled) override { mAdjustmentEnabled = aEnabled; }

    float CheckDistance() const;
    static float Curve(float aDistance, bool aGarage);

    void SetLightPlanes();
    void SetBackLightFlares(bool aEnabled);
    void SetFrontLightFlares(bool aEnabled);

private:
    void Init();
    void LowBeam();
    void HighBeam();
    void SpotOff();
    void SetFront(float aIntensity);
    void SetBack(float aIntensity);
    float Facing(bool aFront) const;

    bool mAdjustmentEnabled = false;
    bool mFrontLightFlareAdjustmentEnabled = false;
    bool mBackLightFlareAdjustmentEnabled = false;
    float mDistanceMultiplier = 1.0f;
    bool mBackLightState = false;
    bool mBrakeLightState = false;
    bool mHeadlightState = false;
    bool mSelectorState = false;
    bool mParkLightsState = false;
    bool mIsGarageScene = false;
    std::vector<float> mBackLightsFlareInitial;
    std::vector<float> mFrontLightsFlareInitial;
    Ref<Transform> mMainCameraTransform;
};

} // namespace vel
