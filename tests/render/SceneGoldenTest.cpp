/*
 * Builds small scenes, draws them and judges the frames by pixels whose colour can be worked out
 * from the scene, in several tests backed by a golden image. A test places a camera and objects
 * through the fixture, calls Draw and reads the returned image, either at fixed pixels or by
 * projecting a world point through the camera that drew it. Render settings are set through static
 * calls, so the fog, ambient light or skybox a test depends on is put in place before its first
 * Draw. Tests that compare two states change the scene between Draw calls and keep the earlier
 * result.
 */
#include "support/GoldenImage.h"
#include "support/RenderFixture.h"

#include "engine/render/device/RenderTexture.h"
#include "engine/render/scene/LensFlare.h"
#include "engine/render/scene/Light.h"

#include <cmath>

namespace vel::test
{

namespace
{

class SceneGolden : public RenderFixture
{
protected:
    // The image pixel under a world point, as the camera sees it.
    static Color PixelOf(const Image& aImage, const Camera& aCamera, const Vector3& aPoint)
    {
        // Screen y counts up from the bottom while image rows count down from the top, so the row
        // is flipped: with a height of 100, screen y 0 becomes row 99. Both coordinates are
        // clamped, so a point outside the view yields an edge pixel instead of a read outside the
        // image.
        Vector3 screen = aCamera.WorldToScreenPoint(aPoint);
        int x = std::clamp(static_cast<int>(screen.x), 0, WIDTH - 1);
        int y = std::clamp(HEIGHT - 1 - static_cast<int>(screen.y), 0, HEIGHT - 1);
        return PixelAt(aImage, x, y);
    }

    static float Luma(const Color& aColor) { return (aColor.r + aColor.g + aColor.b) / 3.0f; }

    // Bright pixels along the image's middle row.
    static int BrightWidth(const Image& aImage, float aThreshold)
    {
        // Counts pixels wherever they lie in the row, so the result is a true width while the
        // bright area is one unbroken run on a darker background.
        int count = 0;
        for (int x = 0; x < WIDTH; ++x)
            count += Luma(PixelAt(aImage, x, HEIGHT / 2)) > aThreshold ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(SceneGolden, FogFadesWithDistance)
{
    // The clear colour equals the fog colour, so a fading box approaches the background it stands
    // against.
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1}, Color{0.4f, 0.5f, 0.6f, 1});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(EFogMode::eLinear);
    RenderSettings::SetFogDistances(2, 42);
    RenderSettings::SetFogColor(Color{0.4f, 0.5f, 0.6f, 1});
    struct Case
    {
        Vector3 position;
        float size;
    };
    // The boxes are offset sideways so that the line of sight to each sampled face misses the
    // others: the nearest box ends at x -0.4, left of the line to the second one at x 0.
    const Case cases[] = {{{-1.0f, 0, 6}, 1.2f}, {{0, 0, 18}, 3.0f}, {{9.0f, 0, 34}, 5.0f}};
    for (const Case& c : cases)
        MakeObject("box", MeshBuilder::Box({c.size, c.size, c.size}), Colored("Unlit", Color{1, 1, 1, 1}),
                   c.position);
    Image frame = Draw();
    // Higher than any luma a frame can hold, so the first box passes the check that each box is
    // darker than the one before.
    float previous = 2.0f;
    for (const Case& c : cases)
    {
        // The face towards the camera sits half a size nearer than the centre.
        Vector3 face{c.position.x, c.position.y, c.position.z - c.size * 0.5f};
        // Linear fog over the 40 units from 2 to 42, measured along the straight line and not by
        // depth. The second face lies at z 16.5, so keep is 25.5 / 40 = 0.6375 and the expected
        // red is 0.4 + 0.6 * 0.6375 = 0.78. The third, well off the axis, is 32.8 away although
        // its depth is 31.5.
        float keep = std::clamp((42.0f - face.Magnitude()) / 40.0f, 0.0f, 1.0f);
        Color seen = PixelOf(frame, *camera, face);
        EXPECT_NEAR(seen.r, 0.4f + 0.6f * keep, 0.03f) << "box at z " << c.position.z;
        EXPECT_NEAR(seen.b, 0.6f + 0.4f * keep, 0.03f) << "box at z " << c.position.z;
        EXPECT_LT(Luma(seen), previous);
        previous = Luma(seen);
    }
    EXPECT_GOLDEN("fog", frame);
}

TEST_F(SceneGolden, SpotLightLightsOnlyItsCullingMask)
{
    constexpr int LIT_LAYER = 8;
    MakeCamera({0, 6, -6}, {0, 0, 0});
    RenderSettings::SetAmbientLight(Color{0.1f, 0.1f, 0.1f, 1});
    auto material = Colored("Diffuse", Color{1, 1, 1, 1});
    // The planes lie symmetrically to either side of the lamp, and the points sampled below at x
    // -1 and 1 are equally far from it. The layer is therefore what makes one bright and leaves
    // the other dark.
    MeshRenderer* left = MakeObject("left", MeshBuilder::Plane(4, 8, 8, 16), material, {-2.05f, 0, 0}, 0);
    MeshRenderer* right =
        MakeObject("right", MeshBuilder::Plane(4, 8, 8, 16), material, {2.05f, 0, 0}, LIT_LAYER);
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->GetTransform()->SetPosition({0, 4, 0});
    // The lamp looks straight down, so the forward axis serves as the up hint; a vertical one
    // would be parallel to the view direction and leave the roll undefined.
    lamp->GetTransform()->LookAt({0, 0, 0}, Vector3::Forward());
    Light* spot = lamp->AddComponent<Light>();
    spot->SetType(ELightType::eSpot);
    spot->SetRange(12);
    spot->SetSpotAngle(100);
    spot->SetIntensity(2);
    // The mask holds one bit per layer: 1 << 8 admits layer 8 and leaves out layer 0, where the
    // left plane is. That plane keeps just the ambient 0.1 on white.
    spot->SetCullingMask(1 << LIT_LAYER);
    Image frame = Draw();
    Camera* camera = Camera::Main();
    Color unlit = PixelOf(frame, *camera, {-1.0f, 0, 0});
    Color lit = PixelOf(frame, *camera, {1.0f, 0, 0});
    EXPECT_NEAR(unlit.r, 0.1f, 0.02f);
    EXPECT_GT(lit.r, 0.5f);
    EXPECT_GOLDEN("spot_mask", frame);
    EXPECT_TRUE(left->IsVisible());
    EXPECT_TRUE(right->IsVisible());
    // The level changes while the lamp exists, so the next Draw has to honour it: the plane that
    // was lit falls back to the ambient 0.1.
    QualitySettings::SetLevel(0);
    EXPECT_NEAR(PixelOf(Draw(), *camera, {1.0f, 0, 0}).r, 0.1f, 0.02f) << "quality 0 has no spot lights";
}

TEST_F(SceneGolden, FlareBrightnessScalesIt)
{
    MakeCamera({0, 0, 0}, {0, 0, 1});
    GameObject* object = GameObject::Create("Flare");
    object->GetTransform()->SetPosition({0, 0, 10});
    LensFlare* flare = object->AddComponent<LensFlare>();
    flare->SetColor(Color{1, 0.8f, 0.5f, 1});
    flare->SetBrightness(1);
    int narrow = BrightWidth(Draw(), 0.05f);
    // Doubling the brightness should double the flare's width on screen; the tolerance accepts a
    // ratio from 1.65 to 2.35, since whole pixels are counted.
    flare->SetBrightness(2);
    Image frame = Draw();
    int wide = BrightWidth(frame, 0.05f);
    EXPECT_GT(narrow, 2);
    EXPECT_NEAR(static_cast<float>(wide) / narrow, 2.0f, 0.35f);
    EXPECT_GOLDEN("flare", frame);
    // Zero brightness must leave no pixel over the threshold, which also shows that the background
    // adds nothing to the two earlier counts.
    flare->SetBrightness(0);
    EXPECT_EQ(BrightWidth(Draw(), 0.05f), 0);
}

// A box between the camera and a flare hides it; the flare's own lamp does not, even with
// its glass a little nearer than the flare.
TEST_F(SceneGolden, FlareBehindABodyIsHidden)
{
    MakeCamera({0, 0, 0}, {0, 0, 1});
    GameObject* object = GameObject::Create("Flare");
    object->GetTransform()->SetPosition({0, 0, 10});
    LensFlare* flare = object->AddComponent<LensFlare>();
    flare->SetBrightness(1);
    // The box is black and unlit, so bright pixels can come from the flare alone. Centred at 10.3
    // with a half size of 0.5, its front is at 9.8, just 0.2 nearer than the flare; moved to 8 it
    // spans 7.5 to 8.5 and is wholly in front.
    MeshRenderer* lamp =
        MakeObject("lamp", MeshBuilder::Box({1, 1, 1}), Colored("Unlit", Color{0, 0, 0, 1}), {0, 0, 10.3f});
    EXPECT_GT(BrightWidth(Draw(), 0.05f), 2) << "its own lamp behind it";
    lamp->GetTransform()->SetPosition({0, 0, 8.0f});
    EXPECT_EQ(BrightWidth(Draw(), 0.05f), 0) << "a body between it and the camera";
}

TEST_F(SceneGolden, MirrorTextureShowsTheScene)
{
    constexpr int MIRRORED_LAYER = 9;
    Camera* main = MakeCamera({0, 0, -4}, {0, 0, 0});
    // The main camera leaves out the box's layer, so red can reach its frame through the texture
    // and not by a direct view.
    main->SetCullingMask(~(1 << MIRRORED_LAYER));
    MakeObject("red box", MeshBuilder::Box({2, 2, 2}), Colored("Unlit", Color{1, 0, 0, 1}), {0, 20, 5},
               MIRRORED_LAYER);

    Camera* mirror = MakeCamera({0, 20, 0}, {0, 20, 5}, Color{0, 0, 1, 1});
    mirror->SetCullingMask(1 << MIRRORED_LAYER);
    auto texture = std::make_shared<RenderTexture>(64, 64);
    mirror->SetTargetTexture(texture);
    // Disabled, the mirror camera is drawn by the explicit Render call, which must come before the
    // texture is read or shown on the screen.
    mirror->SetEnabled(false);
    mirror->Render();

    std::vector<std::uint8_t> pixels;
    // The read has to succeed before the buffer is indexed, hence the assertion that ends the
    // test.
    ASSERT_TRUE(texture->ReadPixels(pixels));
    // Four bytes per pixel, row by row: row 32, column 32 is pixel 2080 and starts at byte 8320.
    // Index 0 is red and index 2 is blue.
    const std::uint8_t* centre = &pixels[(32 * 64 + 32) * 4];
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[2], 50);

    auto screenMaterial = Material::Create("Unlit");
    screenMaterial->SetMainTexture(texture);
    MeshRenderer* screen = MakeObject("screen", MeshBuilder::Plane(3, 3), screenMaterial, {0, 0, 0});
    // The plane is built lying flat; this turn stands it up to face the camera at negative z.
    screen->GetTransform()->SetEulerAngles({-90, 0, 0});
    Image frame = Draw();
    Color middle = PixelAt(frame, WIDTH / 2, HEIGHT / 2);
    EXPECT_GT(middle.r, 0.8f);
    EXPECT_LT(middle.b, 0.2f);
    // The screen reaches 1.5 from its centre, so this point is 0.1 inside its edges, where the
    // texture shows the mirror camera's blue clear colour.
    Color corner = PixelOf(frame, *main, {1.4f, 1.4f, 0});
    EXPECT_GT(corner.b, 0.8f) << "the mirror's own background shows at its edge";
    EXPECT_GOLDEN("mirror", frame);
}

// A copy mirrored by a negative scale (the showroom's reflection) still shows its outer
// side; one mirrored in y turns its face away from a camera above it.
TEST_F(SceneGolden, MirroredRendererDrawsFrontSideOut)
{
    // The small z offset keeps the view from being exactly vertical, where the camera's up
    // direction would be undefined.
    Camera* camera = MakeCamera({0, 4, 0.01f}, {0, 0, 0});
    MakeObject("plain", MeshBuilder::Plane(1, 1), Colored("Unlit", Color{1, 0, 0, 1}), {-1, 0, 0});
    MeshRenderer* mirrored =
        MakeObject("mirrored", MeshBuilder::Plane(1, 1), Colored("Unlit", Color{0, 1, 0, 1}), {1, 0, 0});
    // A single negative axis reverses the winding of the triangles while this plane still faces
    // up. Culling has to be reversed with it, or the plane would vanish.
    mirrored->GetTransform()->SetLocalScale({-1, 1, 1});
    MeshRenderer* under =
        MakeObject("under", MeshBuilder::Plane(1, 1), Colored("Unlit", Color{0, 0, 1, 1}), {0, 0, 1});
    // Scaling a flat plane in y leaves its points in place but turns its normal down. With culling
    // reversed for the negative scale, the camera above sees nothing of it.
    under->GetTransform()->SetLocalScale({1, -1, 1});
    const Image frame = Draw();
    EXPECT_GT(PixelOf(frame, *camera, {-1, 0, 0}).r, 0.9f) << "the plain plane faces the camera";
    EXPECT_GT(PixelOf(frame, *camera, {1, 0, 0}).g, 0.9f) << "mirrored across x it still faces up";
    EXPECT_LT(PixelOf(frame, *camera, {0, 0, 1}).b, 0.1f) << "mirrored in y it faces down";
}

TEST_F(SceneGolden, CombinedMeshDrawsLikeItsParts)
{
    MakeCamera({0, 3, -7}, {0, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->LookAt({-0.4f, -1, 0.6f});
    sun->AddComponent<Light>()->SetType(ELightType::eDirectional);
    // One material serves every part and the colours go into the meshes instead, which lets the
    // combined mesh be drawn in a single call.
    auto material = Material::Create("Diffuse");
    struct Part
    {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
        Color color;
    };
    const Part parts[] = {{{-2, 0, 0}, {0, 30, 0}, {1, 1, 1}, {1, 0.2f, 0.2f, 1}},
                          {{0, 0.5f, 1}, {20, 0, 10}, {1, 2, 1}, {0.2f, 1, 0.2f, 1}},
                          {{2, 0, 0}, {0, -45, 0}, {1.5f, 0.5f, 1}, {0.2f, 0.2f, 1, 1}}};
    std::vector<MeshRenderer*> separate;
    std::vector<CombineInstance> instances;
    for (const Part& part : parts)
    {
        auto mesh = MeshBuilder::Box({1, 1, 1}, part.color);
        MeshRenderer* renderer = MakeObject("part", mesh, material, part.position);
        renderer->GetTransform()->SetEulerAngles(part.euler);
        renderer->GetTransform()->SetLocalScale(part.scale);
        separate.push_back(renderer);
        // The matrix is taken after position, rotation and scale are set, since it bakes them into
        // the combined mesh. The combined object then stands at the origin so that nothing is
        // applied twice.
        instances.push_back({mesh, 0, renderer->GetTransform()->LocalToWorldMatrix()});
    }
    Image parted = Draw();
    // The parts are switched off before the second Draw; otherwise they would overlap the combined
    // mesh and raise the draw call count above 1.
    for (MeshRenderer* renderer : separate)
        renderer->SetEnabled(false);
    MakeObject("combined", MeshBuilder::Combine(instances), material, {0, 0, 0});
    Image combined = Draw();
    // Fewer than 0.2 percent of the pixels may differ, which leaves room for small differences
    // along edges.
    EXPECT_LT(DifferingFraction(parted, combined, 3), 0.002);
    EXPECT_EQ(mSystem->LastFrameStats().drawCalls, 1);
    EXPECT_GOLDEN("combined", combined);
}

TEST_F(SceneGolden, SkyAndLitDiffuse)
{
    Camera* camera = MakeCamera({0, 1, -5}, {0, 1, 0});
    camera->SetClearFlags(ECameraClearFlags::eSkybox);
    RenderSettings::SetSkybox(Material::Create("Sky"));
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->LookAt({0.3f, -1, 0.5f});
    sun->AddComponent<Light>()->SetType(ELightType::eDirectional);
    MakeObject("ground", MeshBuilder::Plane(20, 20), Colored("Diffuse", Color{0.5f, 0.45f, 0.4f, 1}),
               {0, 0, 0});
    MakeObject("pillar", MeshBuilder::Cylinder(0.6f, 2, 16), Colored("Diffuse", Color{0.9f, 0.9f, 0.2f, 1}),
               {0, 1, 0});
    Image frame = Draw();
    // Row 2 is close to the top of the image, above the pillar and the ground, so the sky alone is
    // sampled.
    Color top = PixelAt(frame, WIDTH / 2, 2);
    EXPECT_GT(top.b, top.r) << "the sky is bluer than red at the top";
    EXPECT_GOLDEN("sky_lit", frame);
}

} // namespace vel::test
