/*
 * Drives whole frames through the fixture's renderer in headless mode and checks what comes out:
 * frame statistics, visibility callbacks, screenshots, and the rules of the scene components. The
 * usual path is to make a camera and some objects, call Step() to run a frame, then read results
 * from mSystem or from the objects themselves. Visibility and draw counts are results of a frame,
 * so a change to the camera or a renderer shows only after the next Step(). The projection,
 * particle and setter tests need no frame and call their components directly.
 */
#include "support/RenderFixture.h"

#include "engine/render/scene/LensFlare.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/ParticleSystem.h"

#include <filesystem>

namespace vel::test
{

namespace
{

class RendererHeadless : public RenderFixture
{
protected:
    void SetUp() override { SetUpRenderer(true); }
};

// Logs both callbacks into one list, so a test can check their order as well as that none is
// repeated.
struct VisibilityProbe : Behaviour
{
    std::vector<std::string> events;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
};

} // namespace

// The camera sits at the origin and looks along +z, so the cases cover ahead, behind, far to the
// side, near the side edge, too far away and right at the camera. Three of the six boxes pass, and
// with 12 triangles to a box that gives 3 draw calls and 36 triangles.
TEST_F(RendererHeadless, CullsWhatTheCameraCannotSee)
{
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    auto material = Material::Create("Diffuse");
    struct Case
    {
        Vector3 position;
        bool seen;
    };
    const Case cases[] = {{{0, 0, 10}, true}, {{0, 0, -10}, false},  {{30, 0, 10}, false},
                          {{6, 0, 10}, true}, {{0, 0, 1500}, false}, {{0, 0, 0.5f}, true}};
    std::vector<MeshRenderer*> renderers;
    for (const Case& c : cases)
        renderers.push_back(MakeObject("box", MeshBuilder::Box({1, 1, 1}), material, c.position));
    Step();
    for (std::size_t i = 0; i < renderers.size(); ++i)
        EXPECT_EQ(renderers[i]->IsVisible(), cases[i].seen) << "case " << i;
    EXPECT_EQ(mSystem->LastFrameStats().visibleRenderers, 3);
    EXPECT_EQ(mSystem->LastFrameStats().culledRenderers, 3);
    EXPECT_EQ(mSystem->LastFrameStats().drawCalls, 3);
    EXPECT_EQ(mSystem->LastFrameStats().triangles, 36);
    // An empty mask matches no layer, so even the boxes in view are no longer drawn.
    camera->SetCullingMask(0);
    Step();
    EXPECT_EQ(mSystem->LastFrameStats().drawCalls, 0);
}

// The callbacks report changes, not states. Five frames run here but four events are expected,
// because the second frame spent looking away must add nothing.
TEST_F(RendererHeadless, BecameVisibleAndInvisibleFollowTheView)
{
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    MeshRenderer* renderer =
        MakeObject("box", MeshBuilder::Box({1, 1, 1}), Material::Create("Diffuse"), {0, 0, 10});
    auto* probe = renderer->GetGameObject()->AddComponent<VisibilityProbe>();
    Step();
    camera->GetTransform()->LookAt({0, 0, -1});
    Step();
    Step();
    camera->GetTransform()->LookAt({0, 0, 1});
    Step();
    // Disabling a visible renderer has to count as leaving the view, although the camera still
    // points at the object.
    renderer->SetEnabled(false);
    Step();
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

// The box has one sub-mesh but is given two materials. The second material has no sub-mesh of its
// own and draws the last one again, so 12 triangles are counted twice: 2 draw calls and 24
// triangles.
TEST_F(RendererHeadless, ExtraMaterialsDrawTheLastSubMeshAgain)
{
    MakeCamera({0, 0, 0}, {0, 0, 1});
    MeshRenderer* renderer =
        MakeObject("box", MeshBuilder::Box({1, 1, 1}), Material::Create("Diffuse"), {0, 0, 5});
    renderer->SetSharedMaterials({Material::Create("Diffuse"), Material::Create("Additive")});
    Step();
    EXPECT_EQ(mSystem->LastFrameStats().drawCalls, 2);
    EXPECT_EQ(mSystem->LastFrameStats().triangles, 24);
}

// GetMaterial() gives the renderer a private copy on the first call and puts it in the place of
// the shared one. That is why a's SharedMaterial() answers 1.5 at the end, while b still follows
// the shared material to 1.1.
TEST_F(RendererHeadless, OwnMaterialCopiesLeaveTheSharedOneAlone)
{
    auto shared = Material::Create("Lamp");
    MeshRenderer* a = MakeObject("a", MeshBuilder::Box({1, 1, 1}), shared, {0, 0, 0});
    MeshRenderer* b = MakeObject("b", MeshBuilder::Box({1, 1, 1}), shared, {0, 0, 0});
    auto own = a->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->GetMaterial(), own) << "the copy is made once";
    own->SetFloat("_Intensity", 1.5f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Intensity"), 0.0f);
    shared->SetFloat("_Intensity", 1.1f);
    EXPECT_FLOAT_EQ(b->SharedMaterial()->GetFloat("_Intensity"), 1.1f);
    EXPECT_FLOAT_EQ(a->SharedMaterial()->GetFloat("_Intensity"), 1.5f);
}

// The count of 2 asks for the picture at the second frame, so the first Step() must leave no file.
// The red clear colour lets the pixel check tell a cleared frame from a blank image.
TEST_F(RendererHeadless, ScreenshotOfANullFrameIsThePlainClearColour)
{
    MakeCamera({0, 0, 0}, {0, 0, 1}, Color{1, 0, 0, 1});
    std::filesystem::path path = std::filesystem::path(VELOCITRA_BINARY_DIR) / "headless-shot.png";
    // A file left by an earlier run would break the check after the first frame and could satisfy
    // the one after the second.
    std::filesystem::remove(path);
    mSystem->SetFinalScreenshot(path.string(), 2);
    Step();
    EXPECT_FALSE(std::filesystem::exists(path)) << "only the last frame of the run is written";
    Step();
    ASSERT_TRUE(std::filesystem::exists(path));
    Image image = Screenshot::Capture(WIDTH, HEIGHT);
    EXPECT_EQ(image.Width(), WIDTH);
    EXPECT_EQ(PixelAt(image, 3, 3), (Color{1, 0, 0, 1}));
}

// Without a frame count the picture waits for a quit request. The request alone writes nothing
// that is checked here; the file is expected after the frame that follows it, so that frame still
// has to run.
TEST_F(RendererHeadless, FinalScreenshotWaitsForTheQuit)
{
    MakeCamera({0, 0, 0}, {0, 0, 1});
    std::filesystem::path path = std::filesystem::path(VELOCITRA_BINARY_DIR) / "headless-quit.png";
    std::filesystem::remove(path);
    mSystem->SetFinalScreenshot(path.string());
    Step(3);
    EXPECT_FALSE(std::filesystem::exists(path));
    Engine::Instance().RequestQuit();
    Step();
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The camera stands at height 1 and looks level along +z, so a point 10 units ahead lands in the
// middle of the screen with z holding its distance, 10. ScreenToWorldPoint takes that same
// distance as its z, which lets the point at x = 1 make the round trip.
TEST_F(RendererHeadless, CameraProjectsPointsAndRays)
{
    Camera* camera = MakeCamera({0, 1, 0}, {0, 1, 10});
    Vector3 ahead = camera->WorldToScreenPoint({0, 1, 10});
    EXPECT_NEAR(ahead.x, WIDTH / 2.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, HEIGHT / 2.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    Vector3 upper = camera->WorldToScreenPoint({0, 2, 10});
    EXPECT_GT(upper.y, ahead.y) << "screen y grows upwards";
    Vector3 right = camera->WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(right.x, ahead.x) << "+x is to the right";
    Vector3 back = camera->ScreenToWorldPoint({right.x, right.y, 10});
    EXPECT_NEAR(back.x, 1.0f, 1e-3f);
    Ray ray = camera->ScreenPointToRay({WIDTH / 2.0f, HEIGHT / 2.0f, 0});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-4f);
    // A setter answers false for a value it refuses: a field of view of zero, or a near plane as
    // far out as 2000.
    EXPECT_FALSE(camera->SetFieldOfView(0));
    EXPECT_FALSE(camera->SetNearClipPlane(2000));
}

// The number of live particles settles at rate times lifetime: 40 * 0.5 = 20. The 60 steps
// simulate one second, twice the lifetime, so the count has levelled off when it is read. The
// tolerance of 1 allows for a particle being born or expiring right at the last step.
TEST_F(RendererHeadless, ParticlesFollowRateLifetimeAndQuality)
{
    MakeCamera({0, 0, -5}, {0, 0, 0});
    GameObject* object = GameObject::Create("Emitter");
    ParticleSystem* particles = object->AddComponent<ParticleSystem>();
    particles->SetEmissionRate(40);
    particles->SetLifetime(0.5f);
    particles->SetColor(Color{1, 1, 1, 1}, Color{1, 0, 0, 0});
    for (int i = 0; i < 60; ++i)
        particles->Simulate(1.0f / 60.0f);
    EXPECT_NEAR(particles->ParticleCount(), 20, 1);
    QualitySettings::SetLevel(0);
    particles->Clear();
    for (int i = 0; i < 60; ++i)
        particles->Simulate(1.0f / 60.0f);
    EXPECT_NEAR(particles->ParticleCount(), 10, 1) << "level 0 emits half";
    particles->Stop();
    // One step of 0.6 outlasts the 0.5 lifetime, so each particle left over from before Stop()
    // expires.
    particles->Simulate(0.6f);
    EXPECT_EQ(particles->ParticleCount(), 0);
    // Emit() works on a stopped system too. Each particle becomes a quad of two triangles, so 3
    // particles give 6.
    particles->Emit(3);
    const auto& mesh = particles->BuildMesh(Vector3::Right(), Vector3::Up());
    EXPECT_EQ(mesh->TriangleCount(), 6u);
    EXPECT_FALSE(QualitySettings::SetLevel(2));
}

// A refused value must leave the old one in place: the range still reads its default of 10 and the
// brightness its default of 1.
TEST_F(RendererHeadless, SettersRefuseNonsense)
{
    GameObject* object = GameObject::Create("Lamp");
    Light* light = object->AddComponent<Light>();
    EXPECT_FALSE(light->SetRange(0));
    EXPECT_FALSE(light->SetSpotAngle(200));
    EXPECT_FALSE(light->SetIntensity(-1));
    EXPECT_FLOAT_EQ(light->Range(), 10.0f);
    LensFlare* flare = object->AddComponent<LensFlare>();
    EXPECT_FALSE(flare->SetBrightness(-0.5f));
    EXPECT_FLOAT_EQ(flare->Brightness(), 1.0f);
    EXPECT_FALSE(RenderSettings::SetFogDensity(-1));
}

} // namespace vel::test
