/*
 * Builds a car's explosion out of code: it paints round puff textures, hangs smoke, fire and spark
 * emitters under the given transform and scales them with the car's width. Build pairs each
 * emitter with a texture and a table of settings, then hands the emitters and their burst counts
 * to an ExplosionBurst component on the same object. The textures are painted on the first call
 * and shared by later ones. Switching the object off is the last step.
 */
#include "game/content/ExplosionContent.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/device/Texture.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/scene/ParticleSystem.h"
#include "game/vehicle/look/ExplosionBurst.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace vel::ExplosionContent
{

namespace
{
constexpr int PUFF_SIZE = 64;

// A round puff: white, its alpha falling from the centre; aNoise > 0 breaks its edge into
// billows, and aHard gives a sharp rim (a chip of debris).
std::shared_ptr<Texture> Puff(float aNoise, bool aHard, std::uint32_t aSeed)
{
    Random random(aSeed);
    std::vector<float> bumps(16);
    for (float& bump : bumps)
        bump = random.Range(-1.0f, 1.0f);
    std::vector<std::uint8_t> rgba(PUFF_SIZE * PUFF_SIZE * 4);
    const float half = PUFF_SIZE / 2.0f;
    for (int y = 0; y < PUFF_SIZE; ++y)
        for (int x = 0; x < PUFF_SIZE; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float angle = std::atan2(dy, dx);
            // The edge wobbles with the angle: a few smooth bumps around the rim.
            const float t = (angle + 3.14159265f) / 6.2831853f * static_cast<float>(bumps.size());
            const int i = static_cast<int>(t) % static_cast<int>(bumps.size());
            // Bump 15 blends into bump 0 here, so the rim closes without a step where the angle
            // wraps round.
            const int j = (i + 1) % static_cast<int>(bumps.size());
            const float f = t - std::floor(t);
            // The blended bump stays within -1 to 1, so the rim lies between 1 - aNoise and 1:
            // from 0.55 to 1 for a noise of 0.45, a plain circle for 0.
            const float edge = 1.0f - aNoise * 0.5f * (1.0f + bumps[i] * (1.0f - f) + bumps[j] * f);
            // Distance in rim lengths: a pixel 0.5 from the centre, where the rim stands at 0.55,
            // gets r = 0.91 and is nearly clear.
            const float r = std::sqrt(dx * dx + dy * dy) / std::max(edge, 0.2f);
            // Both branches reach 0 at r = 1; the hard one is solid up to 0.8, then falls
            // linearly, giving 0.5 at 0.9.
            float alpha = aHard ? (r < 0.8f ? 1.0f : std::clamp((1.0f - r) * 5.0f, 0.0f, 1.0f))
                                : std::clamp(1.0f - r, 0.0f, 1.0f);
            if (!aHard)
                alpha = alpha * alpha * (3.0f - 2.0f * alpha);
            std::uint8_t* pixel = &rgba[static_cast<std::size_t>((y * PUFF_SIZE + x) * 4)];
            // Clear pixels are white too, so texture filtering cannot pull a dark fringe into the
            // rim.
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    return Texture::FromRgba(PUFF_SIZE, PUFF_SIZE, rgba.data());
}

// Settings of one emitter, filled by position in the tables below, so the field order matters.
// Speed and the two sizes are multiplied by the blast's scale; height, gravity and lifetime are
// the same for every car. Emitter does not read Burst: Build passes it on.
struct EmitterLook
{
    const char* Name;
    const char* Shader;
    float Height;
    float Rate;
    float Lifetime;
    float Speed;
    float Cone;
    float Gravity;
    float StartSize;
    float EndSize;
    Color Start;
    Color End;
    int Burst;
};

ParticleSystem* Emitter(Transform& aParent, const EmitterLook& aLook, float aScale,
                        std::shared_ptr<Texture> aTexture, std::uint32_t aSeed)
{
    GameObject* object = GameObject::Create(aLook.Name, &aParent);
    object->GetTransform()->SetLocalPosition(Vector3(0.0f, aLook.Height, 0.0f));
    // Emitters throw along their forward: point it up.
    object->GetTransform()->SetLocalEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->SetEmissionRate(aLook.Rate);
    particles->SetLifetime(aLook.Lifetime);
    particles->SetStartSpeed(aLook.Speed * aScale);
    particles->SetConeAngle(aLook.Cone);
    particles->SetGravity(aLook.Gravity);
    particles->SetSize(aLook.StartSize * aScale, aLook.EndSize * aScale);
    particles->SetColor(aLook.Start, aLook.End);
    particles->SetSeed(aSeed);
    // Without a material the emitter is still set up and returned, so Build can list it either
    // way.
    if (std::shared_ptr<Material> material = Material::Create(aLook.Shader))
    {
        material->SetMainTexture(std::move(aTexture));
        particles->SetMaterial(material);
    }
    // Fire and smoke have a rate and start at once; the sparks' rate of 0 leaves them stopped,
    // with only their burst count to throw them.
    if (aLook.Rate > 0.0f)
        particles->Play();
    else
        particles->Stop();
    return particles;
}

// Fire rises fast and fades from yellow to deep red; smoke climbs slowly and spreads; sparks
// fly out wide, glowing white-hot to orange, and fall back.
constexpr EmitterLook FIRE = {"Fire",
                              "Additive",
                              0.2f,
                              60.0f,
                              0.7f,
                              3.2f,
                              35.0f,
                              -1.5f,
                              1.1f,
                              2.4f,
                              Color(1.0f, 0.85f, 0.45f, 1.0f),
                              Color(0.9f, 0.15f, 0.02f, 0.0f),
                              45};
constexpr EmitterLook SMOKE = {"Smoke",
                               "Transparent",
                               0.9f,
                               18.0f,
                               2.8f,
                               2.0f,
                               22.0f,
                               -0.6f,
                               1.4f,
                               5.0f,
                               Color(0.16f, 0.15f, 0.14f, 0.8f),
                               Color(0.38f, 0.37f, 0.36f, 0.0f),
                               6};
constexpr EmitterLook SPARKS = {"Sparks",
                                "Additive",
                                0.4f,
                                0.0f,
                                0.9f,
                                8.5f,
                                70.0f,
                                14.0f,
                                0.16f,
                                0.06f,
                                Color(1.0f, 0.92f, 0.6f, 1.0f),
                                Color(1.0f, 0.35f, 0.05f, 0.0f),
                                48};
} // namespace

// Call it once per explosion object: each call adds another component and three more emitters.
void Build(Transform& aExplosion, float aCarWidth)
{
    static const std::shared_ptr<Texture> FLAME = Puff(0.25f, false, 11);
    static const std::shared_ptr<Texture> CLOUD = Puff(0.45f, false, 23);
    // A spark is a round glowing dot: no ragged rim, which reads as a dark star against the road.
    static const std::shared_ptr<Texture> GLOW = Puff(0.0f, false, 37);
    // A car 1.8 wide gets scale 1; one of 1.0 would give 0.56 and is held at 0.7, one of 3.0 is
    // held at 1.6.
    const float scale = std::clamp(aCarWidth / 1.8f, 0.7f, 1.6f);
    auto* burst = aExplosion.GetGameObject()->AddComponent<ExplosionBurst>();
    ParticleSystem* smoke = Emitter(aExplosion, SMOKE, scale, CLOUD, 101);
    ParticleSystem* fire = Emitter(aExplosion, FIRE, scale, FLAME, 102);
    ParticleSystem* sparks = Emitter(aExplosion, SPARKS, scale, GLOW, 103);
    burst->Bursts = {{fire, FIRE.Burst}, {smoke, SMOKE.Burst}, {sparks, SPARKS.Burst}};
    aExplosion.GetGameObject()->SetActive(false);
}

} // namespace vel::ExplosionContent
