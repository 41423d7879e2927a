#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace vel
{

enum class ELightType
{
    eDirectional,
    eSpot,
    ePoint
};

// A light. The first enabled directional light is the sun; up to four spot and point
// lights reach each object (the nearest, brightest ones whose range touches it and whose
// culling mask holds its layer). Spot and point lights shine along the object's forward.
class Light final : public Behaviour
{
public:
    ELightType Type() const { return mType; }
    void SetType(ELightType aType) { mType = aType; }
    const Color& LightColor() const { return mColor; }
    void SetColor(const Color& aColor) { mColor = aColor; }
    float Intensity() const { return mIntensity; }
    bool SetIntensity(float aIntensity);
    float Range() const { return mRange; }
    bool SetRange(float aRange);
    // Full cone angle of a spot light, degrees.
    float SpotAngle() const { return mSpotAngle; }
    bool SetSpotAngle(float aDegrees);
    int CullingMask() const { return mCullingMask; }
    void SetCullingMask(int aMask) { mCullingMask = aMask; }

    void OnEnable() override;
    void OnDisable() override;

private:
    ELightType mType = ELightType::ePoint;
    Color mColor{1, 1, 1, 1};
    float mIntensity = 1.0f;
    float mRange = 10.0f;
    float mSpotAngle = 30.0f;
    int mCullingMask = -1;
};

} // namespace vel
