/*
 * Checks how shaders are found by name and how materials build on them: a material answers with
 * its shader's defaults until a value is set, and keeps its own values when copied or given
 * another shader.
 */
#include <gtest/gtest.h>

#include "engine/render/device/Texture.h"
#include "engine/render/renderer/Material.h"

namespace vel
{

TEST(Shader, FindsBuiltinsAndTheGameNames)
{
    struct Case
    {
        const char* asked;
        const char* found;
        bool transparent;
    };
    // Names with the Legacy Shaders prefix resolve to the built-in ones, and Diffuse Fast shares
    // the plain Diffuse shader. An unknown name gives null here, whereas Material::Create falls
    // back.
    const Case cases[] = {
        {"Diffuse", "Diffuse", false},
        {"Legacy Shaders/Diffuse Fast", "Diffuse", false},
        {"Legacy Shaders/Self-Illumin/Diffuse", "Self-Illumin/Diffuse", false},
        {"Unlit", "Unlit", false},
        {"Additive", "Additive", true},
        {"CarBody", "CarBody", false},
        {"Glass", "Glass", true},
        {"Skid", "Skid", true},
        {"Sky", "Sky", false},
        {"Interface", "Interface", true},
    };
    for (const Case& c : cases)
    {
        auto shader = Shader::Find(c.asked);
        ASSERT_TRUE(shader) << c.asked;
        EXPECT_EQ(shader->Name(), c.found);
        EXPECT_EQ(shader->IsTransparent(), c.transparent) << c.asked;
    }
    EXPECT_FALSE(Shader::Find("No Such Shader"));
}

TEST(Material, PropertiesAnswerShaderDefaultsUntilSet)
{
    auto additive = Material::Create("Additive");
    EXPECT_TRUE(additive->HasProperty("_TintColor"));
    // Nothing has been set yet, so the alpha of 0.5 comes from the shader.
    EXPECT_FLOAT_EQ(additive->GetColor("_TintColor").a, 0.5f);
    auto diffuse = Material::Create("Legacy Shaders/Diffuse Fast");
    EXPECT_FALSE(diffuse->HasProperty("_TintColor"));
    EXPECT_EQ(diffuse->MainColor(), Color::White());
    auto illum = Material::Create("Legacy Shaders/Self-Illumin/Diffuse");
    EXPECT_FLOAT_EQ(illum->GetFloat("_Emission"), 1.0f);
    illum->SetFloat("_Emission", 0.25f);
    EXPECT_FLOAT_EQ(illum->GetFloat("_Emission"), 0.25f);
    // An empty property name is refused and reported through the return value.
    EXPECT_FALSE(illum->SetFloat("", 1.0f));
    auto glass = Material::Create("Glass");
    EXPECT_TRUE(glass->GetMatrix("_Rotation").IsIdentity());
    EXPECT_FALSE(glass->GetCubemap("_Cube"));
}

TEST(Material, UnknownShaderFallsBackToDiffuse)
{
    auto material = Material::Create("Missing/Shader");
    ASSERT_TRUE(material->GetShader());
    EXPECT_EQ(material->GetShader()->Name(), "Diffuse");
    // Null is refused too, so a material is not left without a shader.
    EXPECT_FALSE(material->SetShader(nullptr));
}

TEST(Material, CopyIsIndependentAndSwitchingShaderKeepsValues)
{
    auto shared = Material::Create("Diffuse");
    shared->SetMainColor(Color{1, 0, 0, 1});
    auto texture = Texture::Solid(Color{0, 1, 0, 1});
    shared->SetMainTexture(texture);
    auto copy = shared->Copy();
    // Changing the copy's colour must not reach the original, which is checked next.
    copy->SetMainColor(Color{0, 0, 1, 1});
    EXPECT_EQ(shared->MainColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(copy->MainTexture(), texture) << "textures are shared, not duplicated";
    EXPECT_TRUE(copy->SetShader(Shader::Find("Legacy Shaders/Self-Illumin/Diffuse")));
    EXPECT_EQ(copy->MainColor(), (Color{0, 0, 1, 1}));
    // No queue was set on either material, so 2000 is the default answer; an explicit queue
    // replaces it.
    EXPECT_EQ(copy->RenderQueue(), 2000);
    copy->SetRenderQueue(3100);
    EXPECT_EQ(copy->RenderQueue(), 3100);
}

} // namespace vel
