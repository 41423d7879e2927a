#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace vel
{

class Material;
class Mesh;

// A CPU emitter of camera-facing particles in world space: particles leave the object's
// position along its forward within a cone, with a rate, lifetime and start speed, and
// lerp their size and colour from start to end over their life.
class ParticleSystem final : public Behaviour
{
public:
    ParticleSystem();
    ~ParticleSystem() override;

    float EmissionRate() const { return mRate; }
    bool SetEmissionRate(float aPerSecond);
    float Lifetime() const { return mLifetime; }
    bool SetLifetime(float aSeconds);
    float StartSpeed() const { return mSpeed; }
    void SetStartSpeed(float aSpeed) { mSpeed = aSpeed; }
    float StartSize() const { return mStartSize; }
    float EndSize() const { return mEndSize; }
    void SetSize(float aStart, float aEnd);
    const Color& StartColor() const { return mStartColor; }
    const Color& EndColor() const { return mEndColor; }
    void SetColor(const Color& aStart, const Color& aEnd);
    // Half-angle of the emission cone, degrees.
    float ConeAngle() const { return mConeAngle; }
    void SetConeAngle(float aDegrees) { mConeAngle = aDegrees; }
    // Metres per second squared along -y.
    float Gravity() const { return mGravity; }
    void SetGravity(float aGravity) { mGravity = aGravity; }
    int MaxParticles() const { return mMaxParticles; }
    bool SetMaxParticles(int aCount);
    void SetSeed(std::uint32_t aSeed) { mRandom.SetSeed(aSeed); }

    const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<Material> aMaterial) { mMaterial = std::move(aMaterial); }

    void Play() { mPlaying = true; }
    void Stop() { mPlaying = false; }
    bool IsPlaying() const { return mPlaying; }
    void Emit(int aCount);
    void Clear() { mParticles.clear(); }
    int ParticleCount() const { return static_cast<int>(mParticles.size()); }
    // Advances by aSeconds; Update calls it with the frame time.
    void Simulate(float aSeconds);

    // Room for a full emitter in the particle list, the quads' streams and the mesh (a scene's
    // load): an emitter first switched on mid-race, a crash's blast, then fills storage it has.
    void ReserveStorage();

    // Renderer side: rebuilds the billboards facing a camera with these axes.
    const std::shared_ptr<Mesh>& BuildMesh(const Vector3& aRight, const Vector3& aUp);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle
    {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
    };

    float mRate = 10;
    float mLifetime = 1;
    float mSpeed = 2;
    float mStartSize = 0.5f;
    float mEndSize = 0.5f;
    Color mStartColor{1, 1, 1, 1};
    Color mEndColor{1, 1, 1, 0};
    float mConeAngle = 15;
    float mGravity = 0;
    int mMaxParticles = 500;
    bool mPlaying = true;
    float mAccumulator = 0;
    Random mRandom{1};
    std::vector<Particle> mParticles;
    std::shared_ptr<Material> mMaterial;
    std::shared_ptr<Mesh> mMesh;
    // The quads' streams, kept from frame to frame.
    std::vector<Vector3> mPositions;
    std::vector<Vector2> mUv;
    std::vector<Color> mColors;
    std::vector<int> mIndices;
};

} // namespace vel
