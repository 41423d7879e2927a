/*
 * Checks the small components that bring roadside scenery to life: haze that fades with distance,
 * turning rotors, a sun flare tied to the camera, and animators that run while in view. Most tests
 * build one object by hand, step frames and read back its material, transform or animator state.
 * The tile test instead instantiates registered templates and counts the components they carry.
 * Fading and random delays need time to pass, so the number of stepped frames is part of those
 * checks.
 */
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/MeshBuilder.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/RoadTileContent.h"
#include "game/data/GameScenario.h"
#include "game/world/environment/AnimatorRandomDelay.h"
#include "game/world/environment/SunLensFlareMotion.h"
#include "game/world/environment/UpdateTransparencyDistance.h"
#include "game/world/environment/WindTurbineRotate.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vel::test
{
namespace
{

class SceneryHelpersTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameObject* eye = GameObject::Create("MainCamera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        Eye = eye->GetTransform();
    }

    // A haze quad with the shared tinted material, at aDistance metres from the camera.
    UpdateTransparencyDistance* Haze(float aDistance)
    {
        // Stays open until the helper returns, so mesh, material and fading component are all
        // attached before construction ends.
        ConstructionScope scope;
        Shared = Material::Create("Additive");
        Shared->SetColor("_TintColor", Color(1.0f, 0.8f, 0.6f, 0.5f));
        GameObject* object = GameObject::Create("Haze");
        object->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, aDistance));
        object->AddComponent<MeshFilter>()->SetSharedMesh(MeshBuilder::Plane(4.0f, 4.0f));
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(Shared);
        return object->AddComponent<UpdateTransparencyDistance>();
    }

    Transform* Eye = nullptr;
    // Replaced by each Haze call; kept so that a test can show the original material is left as it
    // was.
    std::shared_ptr<Material> Shared;
};

TEST_F(SceneryHelpersTest, HazeAlphaRampsWithTheSquaredDistance)
{
    struct Case
    {
        float Distance;
        // The 3500 is 60 squared less 100, so the ramp starts at 10 m, and 100 + 14300 is 120
        // squared, where it ends. 5 m lies below it and holds 0.025; 150 m and 250 m lie beyond
        // and hold 0.2.
        float Alpha;
        // Seconds until the next distance check, longer for farther haze. The last two cases share
        // an alpha and differ only in this.
        float Wait;
    };
    // The ramp is linear in the squared distance: 60 m gives 0.025 + 3500 / 14300 * 0.175.
    for (const Case& c : {Case{5.0f, 0.025f, 0.03f}, Case{60.0f, 0.0678f, 0.05f}, Case{150.0f, 0.2f, 0.2f},
                          Case{250.0f, 0.2f, 0.5f}})
    {
        UpdateTransparencyDistance* haze = Haze(c.Distance);
        // Past the first check's random delay of up to a second, short of a far wait running out.
        Step(70);
        ASSERT_TRUE(haze->FadedMaterial());
        EXPECT_NE(haze->FadedMaterial(), Shared) << "fades its own copy";
        EXPECT_NEAR(haze->FadedMaterial()->GetColor("_TintColor").a, c.Alpha, 1e-3f) << c.Distance;
        // Only alpha may change; the red of the tint has to come through the copy.
        EXPECT_FLOAT_EQ(haze->FadedMaterial()->GetColor("_TintColor").r, 1.0f);
        EXPECT_NEAR(haze->UpdateInterval(), c.Wait, 1e-6f) << c.Distance;
        EXPECT_FLOAT_EQ(Shared->GetColor("_TintColor").a, 0.5f);
        // Removed so that the next distance is tested with a single haze quad in the world.
        Object::DestroyImmediate(haze->GetGameObject());
    }
}

TEST_F(SceneryHelpersTest, HazeFollowsTheCameraAsItComesCloser)
{
    UpdateTransparencyDistance* haze = Haze(200.0f);
    Step(70);
    EXPECT_NEAR(haze->FadedMaterial()->GetColor("_TintColor").a, 0.2f, 1e-4f);
    // Switched off and on again, as a pooled tile is, it still follows the camera.
    haze->GetGameObject()->SetActive(false);
    // A frame passes while the object is off, so switching it on again is a real return.
    Step(1);
    haze->GetGameObject()->SetActive(true);
    // The quad stands at z 200, which leaves 3 m, below the start of the ramp, so alpha must drop
    // to its minimum.
    Eye->SetPosition(Vector3(0.0f, 0.0f, 197.0f));
    // Eighty frames last 1.33 s, enough even if a first delay of up to a second has to run again.
    Step(80);
    EXPECT_NEAR(haze->FadedMaterial()->GetColor("_TintColor").a, 0.025f, 1e-4f);
}

TEST_F(SceneryHelpersTest, TurbineTurnsItsSpeedInDegreesPerFrame)
{
    GameObject* rotor = GameObject::Create("Rotor");
    auto* turn = rotor->AddComponent<WindTurbineRotate>();
    // The other rate is zeroed, so the angle measured below comes from zSpeed alone.
    turn->speed = 0.0f;
    turn->zSpeed = 1.0f;
    // These frames add up to one second; a rate taken per second would turn the rotor 1 degree
    // instead of 30.
    Step(30, 1.0 / 30.0);
    // Thirty frames turn 30 degrees whatever the frame time.
    EXPECT_NEAR(Quaternion::Angle(rotor->GetTransform()->Rotation(), Quaternion::Identity()), 30.0f, 0.05f);
}

TEST_F(SceneryHelpersTest, SunFlareKeepsItsOffsetFromTheCameraUnturned)
{
    GameObject* flare = GameObject::Create("SunFlare");
    flare->GetTransform()->SetRotation(Quaternion::Euler(0.0f, 40.0f, 0.0f));
    auto* motion = flare->AddComponent<SunLensFlareMotion>();
    motion->PlayCamera = Eye;
    motion->Offset = Vector3(100.0f, 200.0f, 300.0f);
    Eye->SetPosition(Vector3(5.0f, 2.0f, 1000.0f));
    Eye->SetRotation(Quaternion::Euler(10.0f, 20.0f, 0.0f));
    Step(1);
    // The offset is added along the world axes: 5 + 100, 2 + 200, 1000 + 300. Were it turned with
    // the camera, these sums would not hold.
    EXPECT_EQ(flare->GetTransform()->Position(), Vector3(105.0f, 202.0f, 1300.0f));
    // The flare began turned by 40 degrees, so its own rotation has to be cleared, not merely left
    // uncopied from the camera.
    EXPECT_EQ(flare->GetTransform()->Rotation(), Quaternion::Identity());
}

TEST_F(SceneryHelpersTest, EveryTrackTileTurnsItsRotorsAndFadesItsTunnelMouths)
{
    RoadTileContent::RegisterTemplates();
    // Set before the tile is made, since its lamps are counted without a frame in between.
    GameScenario::Instance().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMIDNIGHT);
    GameObject* highway = Templates::Instantiate("Highway/Highway1", Vector3::Zero());
    EXPECT_FALSE(highway->GetComponentsInChildren<WindTurbineRotate>().empty());
    // At night every turbine blinks its warning lamp.
    EXPECT_EQ(highway->GetComponentsInChildren<AnimatorRandomDelay>().size(),
              highway->GetComponentsInChildren<WindTurbineRotate>().size());
    // Placed 1000 m along the road to keep it apart from the highway tile at the origin.
    GameObject* tunnel = Templates::Instantiate("City/CityTunnel", Vector3(0.0f, 0.0f, 1000.0f));
    EXPECT_EQ(tunnel->GetComponentsInChildren<UpdateTransparencyDistance>().size(), 2u);
    Step(2);
    // A tile draws a handful of meshes, one per shared surface, whatever its scenery holds.
    for (GameObject* tile : {highway, tunnel})
    {
        int drawn = 0;
        // Rotors, fading quads and blinking lamps carry their own component and are left out; the
        // limit applies to the remaining enabled renderers.
        for (MeshRenderer* renderer : tile->GetComponentsInChildren<MeshRenderer>())
            if (renderer->Enabled() && renderer->GetComponent<WindTurbineRotate>() == nullptr &&
                renderer->GetComponent<UpdateTransparencyDistance>() == nullptr &&
                renderer->GetComponent<AnimatorRandomDelay>() == nullptr)
                ++drawn;
        EXPECT_LE(drawn, 8) << tile->Name();
    }
}

// Animated scenery plays only while seen, all its animators at one random phase, a new one
// each time it comes back into view.
TEST_F(SceneryHelpersTest, AnimatedSceneryPlaysOnlyWhileSeenFromARandomPhase)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = "Swing";
    clip->Length = 2.0f;
    // The keys swing from -20 to 20 degrees about z, so identity after a stop points to a restored
    // rest pose and not to a swing frozen midway.
    clip->Keys = {{0.0f, Vector3::Zero(), Vector3(0.0f, 0.0f, -20.0f), Vector3::One()},
                  {1.0f, Vector3::Zero(), Vector3(0.0f, 0.0f, 20.0f), Vector3::One()}};
    GameObject* sign = nullptr;
    AnimatorRandomDelay* delay = nullptr;
    std::vector<Animator*> animators;
    {
        ConstructionScope scope;
        sign = GameObject::Create("Sign");
        sign->AddComponent<MeshFilter>()->SetSharedMesh(MeshBuilder::Box(Vector3::One()));
        sign->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Diffuse"));
        delay = sign->AddComponent<AnimatorRandomDelay>();
        // Two animators are needed to show that the group shares one phase.
        for (const char* name : {"Board", "Chain"})
        {
            Animator* animator = GameObject::Create(name, sign->GetTransform())->AddComponent<Animator>();
            animator->Clips.push_back(clip);
            animator->Play("Swing");
            animators.push_back(animator);
            delay->animators.emplace_back(animator);
        }
    }
    // Play was called on both while building, yet neither may run before the sign is seen.
    for (Animator* animator : animators)
    {
        EXPECT_FALSE(animator->IsPlaying());
        EXPECT_FALSE(animator->Enabled());
    }
    MeshRenderer* renderer = sign->GetComponent<MeshRenderer>();
    std::uint64_t frame = 1;
    // Drives visibility by hand without a camera. The frame number rises on each call, so a mark
    // from an earlier call no longer counts, and leaving out MarkSeen means out of view.
    auto seen = [&](bool aSeen)
    {
        ++frame;
        if (aSeen)
            renderer->MarkSeen(frame);
        renderer->UpdateVisibility(frame);
    };
    std::vector<float> phases;
    for (int round = 0; round < 3; ++round)
    {
        seen(true);
        EXPECT_TRUE(delay->Started());
        for (Animator* animator : animators)
        {
            EXPECT_TRUE(animator->Enabled());
            EXPECT_TRUE(animator->IsPlaying());
            EXPECT_EQ(animator->NormalizedTime(), animators[0]->NormalizedTime());
        }
        // Taken before any frame is stepped, so it is the random starting phase and not elapsed
        // time.
        phases.push_back(animators[0]->NormalizedTime());
        // Moves the animators on from their start, so that the stop below has a pose to undo.
        Step(5);
        seen(false);
        EXPECT_FALSE(delay->Started());
        for (Animator* animator : animators)
        {
            EXPECT_FALSE(animator->IsPlaying());
            EXPECT_EQ(animator->GetTransform()->LocalRotation(), Quaternion::Identity());
        }
    }
    // Two equal phases in a row are accepted; the check fails only when all three are the same.
    EXPECT_TRUE(phases[0] != phases[1] || phases[1] != phases[2]);
    seen(true);
    // Disabling the component while the sign is in view must stop its animators, as leaving view
    // does.
    delay->SetEnabled(false);
    EXPECT_FALSE(animators[0]->IsPlaying());
}

} // namespace
} // namespace vel::test
