/*
 * Draws small scenes and judges them by the pixels and the frame statistics that come back. A test
 * places a camera, objects and lights, Draw renders one frame into an image, and the checks read
 * single pixels or compare two images byte by byte. The statistics describe the last frame, so
 * they are read before the next draw. Screen points and interface rectangles count y the opposite
 * way from image rows, which is why many reads use HEIGHT - 1 - y. An overlay hook stays set from
 * frame to frame until an empty one replaces it.
 */
#include "support/RenderFixture.h"

#include "engine/render/device/Cubemap.h"
#include "engine/render/device/RenderTexture.h"
#include "engine/render/device/Texture.h"
#include "engine/render/renderer/SpriteBatch.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/WorldText.h"

namespace vel::test
{

namespace
{

class RenderFeature : public RenderFixture
{
protected:
    // A car's head lamp at 1 m, a 50 degree spot of intensity 2 that looks at aLookAt.
    static void AddHeadLamp(const Vector3& aLookAt, float aRange)
    {
        GameObject* lamp = GameObject::Create("HeadLamp");
        lamp->GetTransform()->SetPosition({0, 1, 0});
        // The lamp has to stand in its place before it is aimed, as the direction runs from there
        // to aLookAt.
        lamp->GetTransform()->LookAt(aLookAt);
        Light* spot = lamp->AddComponent<Light>();
        spot->SetType(ELightType::eSpot);
        spot->SetRange(aRange);
        spot->SetSpotAngle(50);
        spot->SetIntensity(2);
    }
};

// The gradient the sky shader is documented to draw in direction aDirection.
Color SkyGradient(const Vector3& aDirection, const Color& aSky, const Color& aHorizon, const Color& aGround)
{
    const float y = aDirection.Normalized().y;
    const Color& toward = y > 0 ? aSky : aGround;
    // A level direction has y = 0 and gives the pure horizon colour, straight up or down the pure
    // sky or ground. At y = 0.5 the mix is 0.5^0.6, about 0.66 sky; at y = -0.5 it is 0.5^0.4,
    // about 0.76 ground.
    const float t = std::pow(std::abs(y), y > 0 ? 0.6f : 0.4f);
    return Color{aHorizon.r + (toward.r - aHorizon.r) * t, aHorizon.g + (toward.g - aHorizon.g) * t,
                 aHorizon.b + (toward.b - aHorizon.b) * t, 1};
}

float ChannelGap(const Color& aA, const Color& aB)
{
    // The largest difference of the three colour channels; alpha is left out.
    return std::max({std::abs(aA.r - aB.r), std::abs(aA.g - aB.g), std::abs(aA.b - aB.b)});
}

Color FaceCentre(const Cubemap& aCube, ECubemapFace aFace)
{
    int size = aCube.Size();
    // Four bytes a pixel, rows one after another: for a face of 16 the centre starts at byte (8 *
    // 16 + 8) * 4 = 544.
    const std::uint8_t* p = &aCube.Face(aFace)[((size / 2) * size + size / 2) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

} // namespace

TEST_F(RenderFeature, CapturedCubemapLooksEachWay)
{
    // Each box's near side is 5 m away and 1 m to either side of the axis, so it covers the middle
    // of its own face and stays clear of the others.
    MakeObject("east", MeshBuilder::Box({2, 2, 2}), Colored("Unlit", Color{1, 0, 0, 1}), {6, 0, 0});
    MakeObject("south", MeshBuilder::Box({2, 2, 2}), Colored("Unlit", Color{0, 0, 1, 1}), {0, 0, -6});
    MakeObject("above", MeshBuilder::Box({2, 2, 2}), Colored("Unlit", Color{0, 1, 0, 1}), {0, 6, 0});
    Cubemap cube(16);
    ASSERT_TRUE(mSystem->RenderToCubemap({0, 0, 0}, cube));
    EXPECT_GT(FaceCentre(cube, ECubemapFace::ePositiveX).r, 0.9f);
    EXPECT_GT(FaceCentre(cube, ECubemapFace::eNegativeZ).b, 0.9f);
    EXPECT_GT(FaceCentre(cube, ECubemapFace::ePositiveY).g, 0.9f);
    // Nothing stands to the west; red here would mean that the X faces are swapped.
    EXPECT_LT(FaceCentre(cube, ECubemapFace::eNegativeX).r, 0.1f);
}

TEST_F(RenderFeature, DynamicMeshRedrawsWhereItWasMoved)
{
    // The tiny z keeps the view direction from being exactly parallel to the up axis, which would
    // leave the camera's roll undefined.
    MakeCamera({0, 5, 0}, {0, 0, 0.001f});
    auto mesh = MeshBuilder::Plane(2, 2);
    mesh->MarkDynamic();
    auto material = Colored("Skid", Color{1, 1, 1, 1});
    RenderSettings::SetAmbientLight(Color{1, 1, 1, 1});
    MakeObject("mark", mesh, material, {0, 0, 0});
    Image first = Draw();
    EXPECT_GT(PixelAt(first, WIDTH / 2, HEIGHT / 2).r, 0.9f);
    std::vector<Vector3> moved = mesh->Vertices();
    // The plane spans x from -1 to 1, so a shift of 2.5 puts it at 1.5 to 3.5, clear of the
    // centre. A draw from the old vertices would still show white there.
    for (Vector3& v : moved)
        v.x += 2.5f;
    mesh->SetVertices(moved);
    std::vector<Color> faded(moved.size(), Color{1, 1, 1, 0.5f});
    mesh->SetColors(faded);
    Image second = Draw();
    EXPECT_LT(PixelAt(second, WIDTH / 2, HEIGHT / 2).r, 0.1f);
    Vector3 screen = Camera::Main()->WorldToScreenPoint({2.5f, 0, 0});
    Color mark = PixelAt(second, static_cast<int>(screen.x), HEIGHT - 1 - static_cast<int>(screen.y));
    // White at alpha 0.5 over the black background gives 0.5.
    EXPECT_NEAR(mark.r, 0.5f, 0.05f) << "vertex alpha fades the mark";
}

// A static mesh goes to the device packed (normals in 10 bits an axis, colours in bytes, short
// indices); it draws as the same mesh sent as floats does, lit and coloured per vertex, and a
// colour beyond 1 keeps the floats.
TEST_F(RenderFeature, PackedStaticMeshDrawsAsItsFloats)
{
    MakeCamera({0, 1.5f, -4}, {0, 0, 0});
    RenderSettings::SetAmbientLight(Color{0.3f, 0.3f, 0.3f, 1});
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetRotation(Quaternion::Euler(40, 30, 0));
    sun->AddComponent<Light>()->SetType(ELightType::eDirectional);
    // A vertex at x = 1 gets a red of 0.9 * 0.75 = 0.675 in the first pass, which fits a byte
    // colour, and 1.6 * 0.75 = 1.2 in the second, which does not.
    for (const float bright : {0.9f, 1.6f})
    {
        auto mesh = MeshBuilder::Cylinder(1.0f, 2.0f, 24);
        std::vector<Color> colors;
        for (const Vector3& v : mesh->Vertices())
            colors.push_back(Color{bright * (0.5f + 0.25f * v.x), 0.4f + 0.2f * v.y, 0.6f, 1});
        mesh->SetColors(colors);
        // Cloned after the colours are set so that both meshes hold the same data; marking the
        // clone dynamic is what keeps it in floats.
        auto floats = mesh->Clone();
        floats->MarkDynamic();
        MeshRenderer* renderer =
            MakeObject("body", mesh, Colored("Diffuse", Color{0.5f, 0.5f, 0.5f, 1}), {0, 0, 0});
        const Image packed = Draw();
        renderer->GetComponent<MeshFilter>()->SetSharedMesh(floats);
        const Image reference = Draw();
        int worst = 0;
        long lit = 0;
        for (std::size_t i = 0; i < packed.Pixels().size(); ++i)
        {
            worst = std::max(worst, std::abs(static_cast<int>(packed.Pixels()[i]) -
                                             static_cast<int>(reference.Pixels()[i])));
            // Two empty frames would match perfectly, so the count of bright bytes proves there is
            // something to compare.
            lit += reference.Pixels()[i] > 20 ? 1 : 0;
        }
        EXPECT_GT(lit, static_cast<long>(packed.Pixels().size() / 10)) << "the body fills the view";
        EXPECT_LE(worst, 6) << "colour scale " << bright;
        // Removed at once, or the next pass would draw its body together with this one.
        Object::DestroyImmediate(renderer->GetGameObject());
    }
}

TEST_F(RenderFeature, DetailedMeshFarAwayDrawsItsCoarseLevel)
{
    MakeCamera({0, 0, 0}, {0, 0, 1});
    auto pole = MeshBuilder::Cylinder(1.0f, 2.0f, 160);
    MeshRenderer* renderer = MakeObject("pole", pole, Colored("Unlit", Color{1, 1, 1, 1}), {0, 0, 4});
    Image nearFrame = Draw();
    EXPECT_EQ(mSystem->LastFrameStats().triangles, static_cast<long long>(pole->TriangleCount()));
    EXPECT_GT(PixelAt(nearFrame, WIDTH / 2, HEIGHT / 2).r, 0.9f);
    // The mesh and material stay the same, so distance alone accounts for the drop in triangles.
    renderer->GetTransform()->SetPosition({0, 0, 40});
    Image farFrame = Draw();
    // Fewer than a third of the full triangles may be drawn.
    EXPECT_LT(mSystem->LastFrameStats().triangles * 3, static_cast<long long>(pole->TriangleCount()));
    EXPECT_GT(PixelAt(farFrame, WIDTH / 2, HEIGHT / 2).r, 0.9f) << "still there, a few pixels across";
}

TEST_F(RenderFeature, InterfaceBatchClipsAndOrdersByDepth)
{
    MakeCamera({0, 0, 0}, {0, 0, 1});
    auto white = Texture::Solid(Color{1, 1, 1, 1});
    mSystem->SetOverlayHook(
        [white](SpriteBatch& aBatch)
        {
            // Green is added first but has depth 5 against red's 1. They overlap at (20, 20),
            // where green must win, so depth decides and not the order of adding.
            aBatch.AddQuad(Rect(10, 10, 60, 40), Rect(0, 0, 1, 1), Color{0, 1, 0, 1}, white, 5);
            aBatch.AddQuad(Rect(0, 0, 50, 30), Rect(0, 0, 1, 1), Color{1, 0, 0, 1}, white, 1);
            // The blue quad runs from x = 80 to 120 and its clip rectangle ends at 100: x = 85
            // shows, while x = 110 is inside the quad but cut away.
            aBatch.AddQuad(Rect(80, 50, 40, 40), Rect(0, 0, 1, 1), Color{0, 0, 1, 1}, white, 0,
                           Rect(80, 50, 20, 40));
        });
    Image frame = Draw();
    auto at = [&](int aX, int aY) { return PixelAt(frame, aX, HEIGHT - 1 - aY); };
    EXPECT_GT(at(20, 20).g, 0.9f) << "higher depth draws on top";
    EXPECT_LT(at(20, 20).r, 0.1f);
    EXPECT_GT(at(5, 5).r, 0.9f);
    EXPECT_GT(at(85, 60).b, 0.9f);
    EXPECT_LT(at(110, 60).b, 0.1f) << "outside the clip rect";
    mSystem->SetOverlayHook({});
    // Row HEIGHT - 21 is the same spot as at(20, 20), now without a hook to fill the batch.
    EXPECT_LT(PixelAt(Draw(), 20, HEIGHT - 21).g, 0.1f) << "the batch empties every frame";
}

TEST_F(RenderFeature, SmallerRenderScaleStretchesTheSceneUnderAFullSizeInterface)
{
    // A red box on the left half; a one-pixel white line of interface at x = 41.
    MakeCamera({0, 0, 0}, {0, 0, 1});
    // The box is 4 wide and centred on x = -2, so its right edge falls on the middle of the view.
    MakeObject("box", MeshBuilder::Box({4, 8, 1}), Colored("Unlit", Color{1, 0, 0, 1}), {-2, 0, 5});
    auto white = Texture::Solid(Color{1, 1, 1, 1});
    mSystem->SetOverlayHook(
        [white](SpriteBatch& aBatch) {
            aBatch.AddQuad(Rect(41, 0, 1, HEIGHT), Rect(0, 0, 1, 1), Color{1, 1, 1, 1}, white, 0);
        });
    const Image full = Draw();
    EXPECT_EQ(mSystem->SceneWidth(), WIDTH) << "a small window is drawn at its size";
    mSystem->SetRenderScale(0.5f);
    const Image half = Draw();
    EXPECT_EQ(mSystem->SceneWidth(), WIDTH / 2);
    EXPECT_EQ(mSystem->SceneHeight(), HEIGHT / 2);
    for (const Image* frame : {&full, &half})
    {
        EXPECT_GT(PixelAt(*frame, 20, HEIGHT / 2).r, 0.9f);
        EXPECT_LT(PixelAt(*frame, 100, HEIGHT / 2).r, 0.1f);
        // Blue is tested because the red box has none, so it can't be mistaken for the white line.
        EXPECT_GT(PixelAt(*frame, 41, 10).b, 0.9f) << "the interface line";
        EXPECT_LT(PixelAt(*frame, 42, 10).b, 0.1f) << "the interface stays one pixel wide";
    }
    mSystem->SetRenderScale(3.0f);
    EXPECT_EQ(mSystem->RenderScale(), 0.0f) << "out of range reads as automatic";
    Draw();
    EXPECT_EQ(mSystem->SceneWidth(), WIDTH);
    mSystem->SetOverlayHook({});
}

TEST(RenderScale, SceneSizeForAWindow)
{
    struct Case
    {
        int width, height;
        float scale;
        int sceneWidth, sceneHeight;
    };
    // Scale 0 means automatic: the window's shape is kept and the scene is held to 1280 * 720 =
    // 921600 pixels. For 1000x1000 that is a factor of sqrt(0.9216) = 0.96, giving 960x960. A
    // scale in range multiplies each side, so 0.5 turns 1920x1080 into 960x540, and 7 is out of
    // range and falls back to automatic.
    const Case cases[] = {
        {1280, 720, 0, 1280, 720},  {1600, 900, 0, 1280, 720},   {1920, 1080, 0, 1280, 720},
        {2560, 1440, 0, 1280, 720}, {1920, 1080, 1, 1920, 1080}, {1920, 1080, 0.5f, 960, 540},
        {128, 96, 0.25f, 32, 24},   {1920, 1080, 7, 1280, 720},  {1000, 1000, 0, 960, 960}};
    for (const Case& c : cases)
    {
        int width = 0, height = 0;
        RenderSystem::SceneSizeFor(c.width, c.height, c.scale, width, height);
        EXPECT_EQ(width, c.sceneWidth) << c.width << "x" << c.height << " at " << c.scale;
        EXPECT_EQ(height, c.sceneHeight) << c.width << "x" << c.height << " at " << c.scale;
    }
}

TEST_F(RenderFeature, WorldTextPaintsItsTextureOntoTheRenderer)
{
    MakeCamera({0, 0, -2}, {0, 0, 0});
    MeshRenderer* plate = MakeObject("plate", MeshBuilder::Plane(2, 1), Material::Create("Unlit"), {0, 0, 0});
    // The plane lies flat, facing up; the turn of -90 degrees about x stands it up to face the
    // camera at z = -2.
    plate->GetTransform()->SetEulerAngles({-90, 0, 0});
    WorldText* text = plate->GetGameObject()->AddComponent<WorldText>();
    std::vector<std::string> painted;
    text->SetPainter(
        [&](Texture& aTexture, const std::string& aText)
        {
            painted.push_back(aText);
            for (int y = 0; y < aTexture.Height(); ++y)
                for (int x = 0; x < aTexture.Width(); ++x)
                    aTexture.SetPixel(x, y, aText == "34 ABC 12" ? Color{1, 1, 0, 1} : Color{0, 0, 0, 1});
        });
    text->SetText("34 ABC 12");
    text->SetText("34 ABC 12");
    // The painter runs once when it is set, before there is a text, and once for the new text.
    // Setting the same text again paints nothing.
    EXPECT_EQ(painted, (std::vector<std::string>{"", "34 ABC 12"}));
    Color centre = PixelAt(Draw(), WIDTH / 2, HEIGHT / 2);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_GT(centre.g, 0.9f);
    EXPECT_LT(centre.b, 0.1f);
}

TEST_F(RenderFeature, LongMeshTakesAHeadLampOnlyWhereItReaches)
{
    MakeCamera({0, 3, -4}, {0, 0, 30});
    RenderSettings::SetAmbientLight(Color{0.2f, 0.2f, 0.2f, 1});
    AddHeadLamp({0, 0, 12}, 25);
    // 400 m long and centred on z = 150, the road runs from -50 to 350 m, so part of it lies
    // behind the camera and most of it beyond the lamp's 25 m.
    auto road = MeshBuilder::Plane(12, 400, 1, 40);
    MeshRenderer* renderer = MakeObject("road", road, Colored("Diffuse", Color{1, 1, 1, 1}), {0, 0, 150});
    Image whole = Draw();
    EXPECT_EQ(mSystem->LastFrameStats().drawCalls, 1);

    // The clusters are built on a copy, so the plain road keeps its single draw and its triangle
    // count for comparison.
    auto clustered = road->Clone();
    clustered->BuildClusters(20.0f);
    renderer->GetComponent<MeshFilter>()->SetSharedMesh(clustered);
    Image slabs = Draw();
    // Slabs behind the camera are left out; the lit ones and the rest draw as two runs.
    EXPECT_EQ(mSystem->LastFrameStats().drawCalls, 2);
    EXPECT_LT(mSystem->LastFrameStats().triangles, static_cast<long long>(road->TriangleCount()));
    int differing = 0;
    // Counts colour bytes more than 6 steps apart; a few at the edges are allowed, a missing slab
    // or a visible seam would be far more.
    for (std::size_t i = 0; i < whole.Pixels().size(); ++i)
        differing += std::abs(int(whole.Pixels()[i]) - int(slabs.Pixels()[i])) > 6 ? 1 : 0;
    EXPECT_LE(differing, WIDTH * HEIGHT / 250) << "the same picture";
    Camera* camera = Camera::Main();
    // At z = 3 the floor is about 18 degrees below the lamp, 14 off its axis and so inside the 25
    // degree half angle. At z = 60 it is past the range, and the ambient 0.2 is what remains.
    const Vector3 pool = camera->WorldToScreenPoint({0, 0, 3});
    const Vector3 far = camera->WorldToScreenPoint({0, 0, 60});
    EXPECT_GT(PixelAt(slabs, int(pool.x), HEIGHT - 1 - int(pool.y)).r, 0.4f) << "the lamp's pool";
    EXPECT_NEAR(PixelAt(slabs, int(far.x), HEIGHT - 1 - int(far.y)).r, 0.2f, 0.03f) << "ambient beyond";
}

// The sky's gradient is taken per vertex of its dome; every pixel still shows what the formula
// gives for its direction. Drawn short of straight down, the clear shows the colour where it stops.
TEST_F(RenderFeature, SkyGradientFollowsTheDirectionAndStopsWhereTold)
{
    const Color sky{0.1f, 0.2f, 0.9f, 1};
    const Color horizon{0.9f, 0.6f, 0.3f, 1};
    const Color ground{0.2f, 0.45f, 0.1f, 1};
    auto material = Material::Create("Sky");
    material->SetColor("_SkyColor", sky);
    material->SetColor("_HorizonColor", horizon);
    material->SetColor("_GroundColor", ground);
    RenderSettings::SetSkybox(material);
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0.2f, 1});
    camera->SetClearFlags(ECameraClearFlags::eSkybox);
    Image frame = Draw();
    float worst = 0;
    for (int row = 0; row < HEIGHT; ++row)
        for (const int column : {0, WIDTH / 2, WIDTH - 1})
        {
            // The half added to each coordinate aims the ray through the pixel's centre.
            const Ray ray = camera->ScreenPointToRay({column + 0.5f, HEIGHT - 1 - row + 0.5f, 0});
            worst = std::max(worst, ChannelGap(PixelAt(frame, column, row),
                                               SkyGradient(ray.direction, sky, horizon, ground)));
        }
    EXPECT_LT(worst, 5.0f / 255.0f) << "horizon to high sky and a little ground";

    // The first case draws the sky all the way down: the top row looks about 31 degrees off
    // straight down, where the mix is 0.94 ground and red is 0.9 - 0.7 * 0.94 = 0.24. The second
    // stops 5 degrees below the horizon, so the same pixel shows the clear, with a mix of about
    // 0.38 and a red of 0.64.
    const struct
    {
        float below;
        Color expected;
    } CASES[] = {{90, SkyGradient({0, -1, 0.6f}, sky, horizon, ground)},
                 {5, SkyGradient({0, -std::sin(5.0f * 3.14159265f / 180.0f), 1}, sky, horizon, ground)}};
    camera->GetTransform()->LookAt({0, -1, 0.001f});
    for (const auto& entry : CASES)
    {
        material->SetFloat("_BelowHorizon", entry.below);
        const Image down = Draw();
        EXPECT_LT(ChannelGap(PixelAt(down, WIDTH / 2, 0), entry.expected), 6.0f / 255.0f)
            << "looking down, sky drawn to " << entry.below << " degrees below the horizon";
    }
}

// A head lamp that lights part of a broad floor lights a draw held to where it reaches; the
// floor around draws without it. The picture is the one drawn without the split: a view a
// sixteenth the size, where a split would save too few pixels, drawn the same.
TEST_F(RenderFeature, LampOnPartOfABroadFloorLightsOnlyItsShare)
{
    constexpr int SCALE = 4;
    RenderSettings::SetAmbientLight(Color{0.2f, 0.2f, 0.2f, 1});
    AddHeadLamp({0, 0, 8}, 16);
    MakeObject("floor", MeshBuilder::Plane(400, 400), Colored("Diffuse", Color{0.8f, 0.7f, 0.6f, 1}),
               {0, 0, 0});
    Camera* camera = MakeCamera({0, 10, -4}, {0, 0, 10});
    // Same camera and shape, four times the size each way: sixteen pixels here stand for one in
    // the small target.
    auto large = std::make_shared<RenderTexture>(SCALE * WIDTH, SCALE * HEIGHT);
    auto small = std::make_shared<RenderTexture>(WIDTH, HEIGHT);
    std::vector<std::uint8_t> split;
    std::vector<std::uint8_t> whole;
    camera->SetTargetTexture(large);
    mSystem->RenderFrame();
    // Taken now because the second RenderFrame replaces the statistics.
    const long long splitDraws = mSystem->LastFrameStats().drawCalls;
    ASSERT_TRUE(large->ReadPixels(split));
    camera->SetTargetTexture(small);
    mSystem->RenderFrame();
    EXPECT_EQ(mSystem->LastFrameStats().drawCalls, 1) << "too small a view to split";
    EXPECT_GE(splitDraws, 2) << "the lamp's share and the floor beside it";
    ASSERT_TRUE(small->ReadPixels(whole));

    int differing = 0;
    int lit = 0;
    for (int row = 0; row < HEIGHT; ++row)
        for (int column = 0; column < WIDTH; ++column)
            for (int channel = 0; channel < 3; ++channel)
            {
                int sum = 0;
                // Adds up the 4 by 4 block of the large picture that covers this small pixel; row
                // 1 with dy = 2 reads large row 6.
                for (int dy = 0; dy < SCALE; ++dy)
                    for (int dx = 0; dx < SCALE; ++dx)
                        sum += split[((static_cast<std::size_t>(SCALE * row + dy) * SCALE * WIDTH) +
                                      SCALE * column + dx) *
                                         4 +
                                     channel];
                const int reference = whole[(static_cast<std::size_t>(row) * WIDTH + column) * 4 + channel];
                // Adding half of 16 before dividing rounds to the nearest step: a sum of 1000
                // gives 1008 / 16 = 63, where plain division would give 62.
                differing += std::abs((sum + SCALE * SCALE / 2) / (SCALE * SCALE) - reference) > 6 ? 1 : 0;
                // Ambient light alone gives the floor a red of 0.2 * 0.8 * 255, about 41, so a
                // value above 60 needs the lamp. One channel is used so that a pixel counts once.
                lit += channel == 0 && reference > 60 ? 1 : 0;
            }
    EXPECT_GT(lit, WIDTH * HEIGHT / 40) << "the lamp's pool shows";
    EXPECT_LT(lit, WIDTH * HEIGHT / 2) << "and the floor around it is unlit";
    EXPECT_LE(differing, WIDTH * HEIGHT / 250) << "no seam or cut-off pool";
}

} // namespace vel::test
