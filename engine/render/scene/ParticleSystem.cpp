/*
 * Simulates particles on the CPU and turns them into camera-facing quads. Each Update ages and
 * moves the living particles, drops the expired ones and, while playing, emits new ones. The
 * renderer then calls BuildMesh with a camera's axes. There is one mesh per emitter and each call
 * rewrites it, so quads built for one camera last only until the next call.
 */
#include "engine/render/scene/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/renderer/QualitySettings.h"
#include "engine/render/renderer/RenderList.h"
#include "engine/render/scene/LensFlare.h"

#include <algorithm>
#include <cmath>

namespace vel
{

ParticleSystem::ParticleSystem() : mMesh(std::make_shared<Mesh>())
{
    mMesh->SetName("Particles");
    mMesh->MarkDynamic();
    mMaterial = Material::Create("Additive");
    mMaterial->SetMainTexture(LensFlare::DefaultImage());
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::SetEmissionRate(float aPerSecond)
{
    if (aPerSecond < 0)
    {
        Log::Warning("ParticleSystem: emission rate cannot be negative");
        return false;
    }
    mRate = aPerSecond;
    return true;
}

bool ParticleSystem::SetLifetime(float aSeconds)
{
    // The lifetime divides the age in BuildMesh, so zero must never get in; the negated test
    // refuses NaN as well.
    if (!(aSeconds > 0))
    {
        Log::Warning("ParticleSystem: lifetime must be positive");
        return false;
    }
    mLifetime = aSeconds;
    return true;
}

void ParticleSystem::SetSize(float aStart, float aEnd)
{
    mStartSize = aStart;
    mEndSize = aEnd;
}

void ParticleSystem::SetColor(const Color& aStart, const Color& aEnd)
{
    mStartColor = aStart;
    mEndColor = aEnd;
}

bool ParticleSystem::SetMaxParticles(int aCount)
{
    if (aCount < 0)
    {
        Log::Warning("ParticleSystem: the particle limit cannot be negative");
        return false;
    }
    // Lowering the limit removes no living particles. They expire in their own time, and Emit adds
    // none until the count is below the new limit.
    mMaxParticles = aCount;
    return true;
}

void ParticleSystem::Emit(int aCount)
{
    const Transform* transform = GetTransform();
    Vector3 origin = transform ? transform->Position() : Vector3::Zero();
    Vector3 forward = transform ? transform->Forward() : Vector3::Forward();
    Vector3 right = transform ? transform->Right() : Vector3::Right();
    Vector3 up = transform ? transform->Up() : Vector3::Up();
    // The tangent grows without bound towards 90 degrees, hence the clamp at 89. A half-angle of
    // 45 gives a spread of 1, so a point on the disc's rim leans as far sideways as forward.
    float spread = std::tan(std::clamp(mConeAngle, 0.0f, 89.0f) * 3.14159265358979f / 180.0f);
    // Particles beyond the limit are dropped silently, and a zero or negative count emits nothing.
    for (int i = 0; i < aCount && static_cast<int>(mParticles.size()) < mMaxParticles; ++i)
    {
        Vector2 disc = mRandom.InsideUnitCircle();
        Vector3 direction = (forward + right * (disc.x * spread) + up * (disc.y * spread)).Normalized();
        mParticles.push_back({origin, direction * mSpeed, 0});
    }
}

void ParticleSystem::Simulate(float aSeconds)
{
    if (aSeconds <= 0)
        return;
    for (Particle& p : mParticles)
    {
        p.age += aSeconds;
        // Velocity changes before position, so gravity already counts in this step: from rest,
        // gravity 10 over 0.1 s gives a velocity of -1 and a move of -0.1.
        p.velocity.y -= mGravity * aSeconds;
        p.position += p.velocity * aSeconds;
    }
    // Expired particles go before Emit runs, so their slots can be refilled in the same step. New
    // particles start at age 0 and first move in the next one.
    std::erase_if(mParticles, [this](const Particle& p) { return p.age >= mLifetime; });
    // Stopping only ends emission; the particles already out have been advanced above.
    if (!mPlaying)
        return;
    // The lowest quality level halves the steady rate, but not direct calls to Emit.
    float rate = QualitySettings::Level() == 0 ? mRate * 0.5f : mRate;
    mAccumulator += rate * aSeconds;
    int count = static_cast<int>(mAccumulator);
    // The fraction carries over so that low rates stay exact: at 10 per second, a step of 0.25 s
    // gives 2.5, emits 2 and keeps 0.5, and the next such step emits 3. Whole particles refused by
    // the limit are not carried, so no burst follows.
    mAccumulator -= static_cast<float>(count);
    Emit(count);
}

void ParticleSystem::ReserveStorage()
{
    // SetMaxParticles refuses negatives, so the cast keeps the value. Each particle needs four
    // corners and six indices.
    const auto most = static_cast<std::size_t>(mMaxParticles);
    mParticles.reserve(most);
    mPositions.reserve(most * 4);
    mUv.reserve(most * 4);
    mColors.reserve(most * 4);
    mIndices.reserve(most * 6);
    mMesh->Reserve(most * 4, most * 6);
    // The device's mesh too (none without a device).
    mMesh->Handle();
}

const std::shared_ptr<Mesh>& ParticleSystem::BuildMesh(const Vector3& aRight, const Vector3& aUp)
{
    // The lists keep their storage, and the mesh is rewritten in place.
    std::vector<Vector3>& positions = mPositions;
    std::vector<Vector2>& uv = mUv;
    std::vector<Color>& colors = mColors;
    std::vector<int>& indices = mIndices;
    positions.clear();
    uv.clear();
    colors.clear();
    indices.clear();
    // Room for a full emitter, so the streams never grow quad by quad.
    const auto most = static_cast<std::size_t>(std::max(mMaxParticles, static_cast<int>(mParticles.size())));
    positions.reserve(most * 4);
    uv.reserve(most * 4);
    colors.reserve(most * 4);
    indices.reserve(most * 6);
    for (const Particle& p : mParticles)
    {
        // Shortening the lifetime can leave particles older than it until the next Simulate; the
        // clamp holds those at their end size and colour.
        float t = std::clamp(p.age / mLifetime, 0.0f, 1.0f);
        // Halved because the corners lie this far to either side of the centre: from size 1 to 3,
        // mid-life gives size 2 and a half of 1.
        float half = (mStartSize + (mEndSize - mStartSize) * t) * 0.5f;
        Color c{mStartColor.r + (mEndColor.r - mStartColor.r) * t,
                mStartColor.g + (mEndColor.g - mStartColor.g) * t,
                mStartColor.b + (mEndColor.b - mStartColor.b) * t,
                mStartColor.a + (mEndColor.a - mStartColor.a) * t};
        Vector3 r = aRight * half;
        Vector3 u = aUp * half;
        // Must be read before the corners are added. The second quad gets base 4 and the indices
        // 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(positions.size());
        positions.insert(positions.end(),
                         {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u});
        // Listed in the same corner order as the positions above; changing one alone would twist
        // the image.
        uv.insert(uv.end(), {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}});
        colors.insert(colors.end(), {c, c, c, c});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mMesh->Rewrite(positions, {}, uv, colors, {}, indices);
    return mMesh;
}

void ParticleSystem::Update()
{
    Simulate(Time::DeltaTime());
}

void ParticleSystem::OnEnable()
{
    RenderList<ParticleSystem>::Instance().Add(this);
}

void ParticleSystem::OnDisable()
{
    RenderList<ParticleSystem>::Instance().Remove(this);
}

} // namespace vel
