/*
 * Checks shaders one at a time by drawing a quad that fills the middle of the view and comparing
 * the centre pixel with a colour worked out by hand. A table pairs each shader with a function
 * that sets its properties and the colour expected from them. Camera, quad and white ambient light
 * are shared by the whole table, and only the material changes between draws.
 */
#include "support/RenderFixture.h"

#include "engine/math/Quaternion.h"
#include "engine/render/device/Cubemap.h"

#include <functional>

namespace vel::test
{

namespace
{

class ShaderOutput : public RenderFixture
{
};

struct ShaderCase
{
    const char* name;
    const char* shader;
    // Runs on a newly created material, so properties it doesn't set stay at the shader's defaults
    // and nothing carries over from the case before.
    std::function<void(Material&)> setUp;
    Color expected;
};

// A cube map whose colour tells which way a lookup went.
std::shared_ptr<Cubemap> DirectionCube()
{
    // Magenta marks lookups towards negative z, cyan those towards positive z, and black
    // everything sideways, so a reflection in a wrong direction can't match by chance.
    return Cubemap::FromFunction(8,
                                 [](const Vector3& aDirection)
                                 {
                                     if (aDirection.z < -0.7f)
                                         return Color{1, 0, 1, 1};
                                     if (aDirection.z > 0.7f)
                                         return Color{0, 1, 1, 1};
                                     return Color{0, 0, 0, 1};
                                 });
}

} // namespace

// Each shader on a quad facing the camera, ambient white, no sun, black background.
TEST_F(ShaderOutput, EachShaderDrawsWhatItsPropertiesSay)
{
    auto cube = DirectionCube();
    const ShaderCase cases[] = {
        {"diffuse",
         "Diffuse",
         [](Material& m) {
             m.SetMainColor({0.5f, 0.25f, 1, 1});
         },
         {0.5f, 0.25f, 1, 1}},
        {"self-illumination adds the albedo",
         "Self-Illumin/Diffuse",
         [](Material& m) {
             // The white ambient light gives 0.25 and the emission adds the albedo once more,
             // making 0.5. The next case sets the emission to 0 and keeps just the first part.
             m.SetMainColor({0.25f, 0.25f, 0.25f, 1});
         },
         {0.5f, 0.5f, 0.5f, 1}},
        {"self-illumination off",
         "Self-Illumin/Diffuse",
         [](Material& m)
         {
             m.SetMainColor({0.25f, 0.25f, 0.25f, 1});
             m.SetFloat("_Emission", 0);
         },
         {0.25f, 0.25f, 0.25f, 1}},
        {"lamp intensity",
         "Lamp",
         [](Material& m)
         {
             // At intensity 1 the lamp shows twice its colour: 0.4 becomes 0.8.
             m.SetMainColor({0.4f, 0.2f, 0.2f, 1});
             m.SetFloat("_Intensity", 1.0f);
         },
         {0.8f, 0.4f, 0.4f, 1}},
        {"additive doubles the tint",
         "Additive",
         [](Material& m) {
             // The tint is doubled and added to the black background, so 0.25 gives 0.5.
             m.SetColor("_TintColor", {0.25f, 0.1f, 0, 1});
         },
         {0.5f, 0.2f, 0, 1}},
        {"car body reflects what is behind the camera",
         "CarBody",
         [cube](Material& m)
         {
             // A black body colour leaves the reflection alone. The view runs along positive z and
             // bounces straight back off the quad, so the lookup goes to negative z and finds
             // magenta.
             m.SetMainColor({0, 0, 0, 1});
             m.SetColor("_ReflectColor", {1, 1, 1, 1});
             m.SetTexture("_Cube", cube);
         },
         {1, 0, 1, 1}},
        {"the rotation turns the reflection",
         "CarBody",
         [cube](Material& m)
         {
             m.SetMainColor({0, 0, 0, 1});
             m.SetColor("_ReflectColor", {1, 1, 1, 1});
             m.SetTexture("_Cube", cube);
             // Half a turn about y sends the same lookup to positive z, which is cyan.
             m.SetMatrix("_Rotation", Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0)));
         },
         {0, 1, 1, 1}},
        {"glass is see-through",
         "Glass",
         [](Material& m)
         {
             // White at alpha 0.5 over black gives 0.5; the reflection is off so that it can't add
             // to this.
             m.SetMainColor({1, 1, 1, 0.5f});
             m.SetFloat("_ReflectValue", 0);
         },
         {0.5f, 0.5f, 0.5f, 1}},
    };
    MakeCamera({0, 0, -3}, {0, 0, 0});
    RenderSettings::SetAmbientLight(Color{1, 1, 1, 1});
    MeshRenderer* quad = MakeObject("quad", MeshBuilder::Plane(4, 4), Material::Create("Diffuse"), {0, 0, 0});
    quad->GetTransform()->SetEulerAngles({-90, 0, 0});
    for (const ShaderCase& c : cases)
    {
        auto material = Material::Create(c.shader);
        c.setUp(*material);
        quad->SetSharedMaterial(material);
        Color seen = PixelAt(Draw(), WIDTH / 2, HEIGHT / 2);
        // The tolerance of 0.02 is about five steps of an 8-bit channel. Alpha isn't compared.
        EXPECT_NEAR(seen.r, c.expected.r, 0.02f) << c.name;
        EXPECT_NEAR(seen.g, c.expected.g, 0.02f) << c.name;
        EXPECT_NEAR(seen.b, c.expected.b, 0.02f) << c.name;
    }
}

} // namespace vel::test
