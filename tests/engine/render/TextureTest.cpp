/*
 * Checks textures and cubemaps at the level of texels and bytes: sampling, bounds, channel layout,
 * and when the CPU copy is kept or dropped. Handle() is what sends a texture to the current
 * device, so the device tests set a device first, ask for the handle and then look at what the
 * texture still holds. The current device is shared by the whole process and these tests have no
 * fixture, so each one that sets a device clears it again at its end.
 */
#include <gtest/gtest.h>

#include "engine/render/device/Cubemap.h"
#include "engine/render/device/NullRenderDevice.h"
#include "engine/render/device/Texture.h"

namespace vel
{

// Texel centres of a texture two wide lie at u = 0.25 and 0.75, and between them the value rises
// evenly: u = 0.375 is a quarter of the way and gives 0.25. Outside the centres clamping holds the
// edge texel, so u = 0 gives 0 and u = 1 gives 1.
TEST(Texture, BilinearSamplingBlendsNeighbours)
{
    Texture texture(2, 1);
    texture.SetPixel(0, 0, Color{0, 0, 0, 1});
    texture.SetPixel(1, 0, Color{1, 1, 1, 1});
    texture.SetWrapMode(EWrapMode::eClamp);
    struct Case
    {
        float u;
        float expected;
    };
    const Case cases[] = {{0.25f, 0.0f},   {0.5f, 0.5f}, {0.75f, 1.0f},
                          {0.375f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(texture.GetPixelBilinear(c.u, 0.5f).r, c.expected, 1e-3f) << "u " << c.u;
    texture.SetWrapMode(EWrapMode::eRepeat);
    // At u = 0 the sample lies half a texel left of the first centre. Repeat finds the white texel
    // there instead of the black edge, and the even blend of both is 0.5.
    EXPECT_NEAR(texture.GetPixelBilinear(0.0f, 0.5f).r, 0.5f, 1e-3f) << "repeat wraps to the far texel";
}

TEST(Texture, OutOfRangeAndWrongSizesAnswerDefaults)
{
    Texture texture(4, 4);
    // Valid columns are 0 to 3, so 4 is the first one outside.
    EXPECT_FALSE(texture.SetPixel(4, 0, Color::White()));
    EXPECT_EQ(texture.GetPixel(-1, 0).a, 0.0f);
    // A 4 by 4 RGBA texture needs 64 bytes; a buffer of 8 must be refused instead of read past its
    // end.
    std::vector<std::uint8_t> small(8, 255);
    EXPECT_FALSE(texture.SetPixels(small.data(), small.size()));
    // The vector is a temporary that dies at the end of this statement, so the texture has to hold
    // its own copy of the bytes for the read below.
    auto fromBytes = Texture::FromRgba(2, 2, std::vector<std::uint8_t>(16, 128).data());
    EXPECT_NEAR(fromBytes->GetPixel(1, 1).g, 128 / 255.0f, 1e-6f);
}

// One byte is stored per texel, the alpha, and colour reads back as white. Texel (1, 0) is byte 1,
// hence 64.
TEST(Texture, AlphaTextureSamplesAsWhiteWithItsCoverage)
{
    const std::uint8_t coverage[] = {0, 64, 128, 255};
    auto texture = Texture::FromAlpha(2, 2, coverage);
    EXPECT_EQ(texture->Channels(), 1);
    EXPECT_EQ(texture->RawPixels().size(), 4u);
    const Color texel = texture->GetPixel(1, 0);
    EXPECT_EQ(texel.r, 1.0f);
    EXPECT_NEAR(texel.a, 64 / 255.0f, 1e-6f);
    // Only the alpha of the colour is stored: black with alpha 1 becomes 255 at byte 1 * 2 + 0 =
    // 2.
    EXPECT_TRUE(texture->SetPixel(0, 1, Color{0, 0, 0, 1}));
    EXPECT_EQ(texture->RawPixels()[2], 255);
    // Sixteen bytes would fit 2 by 2 RGBA, but this texture takes exactly 4.
    std::vector<std::uint8_t> rgbaSized(16, 0);
    EXPECT_FALSE(texture->SetPixels(rgbaSized.data(), rgbaSized.size()));
}

// A texture kept across devices (scenery caches its textures for the run) goes up again on a
// new device, readable or not.
TEST(Texture, TextureGoesUpAgainOnANewDevice)
{
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 200);
    for (const bool readable : {true, false})
    {
        auto texture = Texture::FromRgba(4, 4, rgba.data(), readable);
        IRenderDeviceInterface::SetCurrent(std::make_shared<NullRenderDevice>());
        EXPECT_NE(texture->Handle(), 0u);
        // A handle belongs to the device that gave it, so after the swap the texture must upload
        // again instead of answering with the old one.
        IRenderDeviceInterface::SetCurrent(std::make_shared<NullRenderDevice>());
        EXPECT_NE(texture->Handle(), 0u) << "readable " << readable;
    }
    IRenderDeviceInterface::SetCurrent(nullptr);
}

// Made straight on the device, a texture never holds a CPU copy; made before there is a device,
// it holds one until its first upload.
TEST(Texture, UploadedTextureKeepsACopyOnlyUntilThereIsADevice)
{
    const std::vector<std::uint8_t> alpha(8 * 4, 90);
    auto early = Texture::Uploaded(8, 4, 1, alpha.data(), EFilterMode::ePoint, EWrapMode::eClamp);
    EXPECT_EQ(early->RawPixels().size(), alpha.size());
    IRenderDeviceInterface::SetCurrent(std::make_shared<NullRenderDevice>());
    auto onDevice = Texture::Uploaded(8, 4, 1, alpha.data(), EFilterMode::ePoint, EWrapMode::eClamp);
    EXPECT_TRUE(onDevice->RawPixels().empty());
    EXPECT_NE(onDevice->Handle(), 0u);
    EXPECT_EQ(onDevice->WrapMode(), EWrapMode::eClamp);
    // This is the first upload of the early texture, and it is what lets the copy go; the checks
    // below depend on this call.
    EXPECT_NE(early->Handle(), 0u);
    EXPECT_TRUE(early->RawPixels().empty());
    EXPECT_FALSE(early->IsReadable());
    IRenderDeviceInterface::SetCurrent(nullptr);
}

// The function maps each direction component from -1..1 to 0..1, so a face shows its axis as a
// colour. Only red is compared: +X expects 1, -X expects 0, and the four Y and Z faces expect 0.5.
TEST(Cubemap, FacesHoldTheColourOfTheirDirection)
{
    auto cube =
        Cubemap::FromFunction(4,
                              [](const Vector3& d) {
                                  return Color{d.x * 0.5f + 0.5f, d.y * 0.5f + 0.5f, d.z * 0.5f + 0.5f, 1};
                              });
    struct Case
    {
        ECubemapFace face;
        Vector3 axis;
    };
    const Case cases[] = {{ECubemapFace::ePositiveX, {1, 0, 0}}, {ECubemapFace::eNegativeX, {-1, 0, 0}},
                          {ECubemapFace::ePositiveY, {0, 1, 0}}, {ECubemapFace::eNegativeY, {0, -1, 0}},
                          {ECubemapFace::ePositiveZ, {0, 0, 1}}, {ECubemapFace::eNegativeZ, {0, 0, -1}}};
    for (const Case& c : cases)
    {
        Vector3 centre = Cubemap::Direction(c.face, 0, 0);
        EXPECT_NEAR(Vector3::Dot(centre, c.axis), 1.0f, 1e-5f);
        const auto& face = cube->Face(c.face);
        // The four middle texels average to the axis colour.
        float r = 0;
        // In a face 4 texels wide, 1 and 2 are the middle rows and columns. Texels are 4 bytes, so
        // the last factor steps to the red byte. These texels lean slightly off the axis, which is
        // why the tolerance below is wide.
        for (int y = 1; y <= 2; ++y)
            for (int x = 1; x <= 2; ++x)
                r += face[(y * 4 + x) * 4] / 255.0f;
        EXPECT_NEAR(r / 4, c.axis.x * 0.5f + 0.5f, 0.12f);
    }
}

} // namespace vel
