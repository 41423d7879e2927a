/*
 * Checks RGBA images in memory: encoding to PNG, decoding PNG and JPEG, writing a file, and the
 * behaviour on bad input. Most tests start from a small computed gradient and compare pixels after
 * a round trip. Whenever decoding or construction fails, the image must be left empty, and a
 * failed decode or write is reported through the log as well.
 */
#include "engine/platform/Image.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <fstream>

namespace vel
{
namespace
{
// All four channels depend on the position, alpha included, so swapped channels, swapped axes or
// lost alpha would change the pixels. Products above 255 wrap round in the cast, as with x * 40
// from x 7 on, which does no harm because the result is still the same on each call.
Image Gradient(int aWidth, int aHeight)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < aHeight; ++y)
        for (int x = 0; x < aWidth; ++x)
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
                                         static_cast<uint8_t>(x + y), static_cast<uint8_t>(255 - x * 10)});
    return Image(aWidth, aHeight, std::move(pixels));
}

TEST(Image, PngRoundTripKeepsEveryPixel)
{
    const Image source = Gradient(5, 3);
    ASSERT_FALSE(source.IsEmpty());
    std::vector<uint8_t> png;
    ASSERT_TRUE(source.EncodePng(png));
    // The first four bytes of the PNG signature show that the output really is a PNG and not just
    // something that Decode can read back.
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 4),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));

    Image decoded;
    ASSERT_TRUE(decoded.Decode(png));
    EXPECT_EQ(decoded.Width(), 5);
    EXPECT_EQ(decoded.Height(), 3);
    EXPECT_EQ(decoded.Pixels(), source.Pixels());
}

TEST(Image, WritesAPngFile)
{
    test::TempFolder folder;
    ASSERT_TRUE(Gradient(4, 4).WritePng(folder / "shot.png"));
    std::ifstream in(folder / "shot.png", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Image decoded;
    ASSERT_TRUE(decoded.Decode(bytes));
    EXPECT_EQ(decoded.Pixels(), Gradient(4, 4).Pixels());

    test::LogCapture log;
    // The parent folder is not created on demand: the write fails and logs one line.
    EXPECT_FALSE(Gradient(4, 4).WritePng(folder / "no-such-folder" / "shot.png"));
    EXPECT_EQ(log.CountContaining("Image: cannot write"), 1u);
}

TEST(Image, DecodesJpegToRgba)
{
    const std::vector<uint8_t> grey(8 * 8 * 3, 128);
    std::vector<uint8_t> jpeg;
    // stb may call the writer several times with successive pieces, so the data is appended to the
    // vector passed as context.
    const auto write = [](void* aContext, void* aData, int aSize)
    {
        auto* out = static_cast<std::vector<uint8_t>*>(aContext);
        out->insert(out->end(), static_cast<uint8_t*>(aData), static_cast<uint8_t*>(aData) + aSize);
    };
    ASSERT_TRUE(stbi_write_jpg_to_func(write, &jpeg, 8, 8, 3, grey.data(), 95));

    Image decoded;
    ASSERT_TRUE(decoded.Decode(jpeg));
    ASSERT_EQ(decoded.Width(), 8);
    ASSERT_EQ(decoded.Height(), 8);
    for (size_t i = 0; i < decoded.Pixels().size(); i += 4)
    {
        // JPEG is lossy, hence the tolerance of 3. The source has three channels per pixel, so the
        // decoder has to supply the fourth, an opaque alpha.
        EXPECT_NEAR(decoded.Pixels()[i], 128, 3);
        EXPECT_EQ(decoded.Pixels()[i + 3], 255);
    }
}

TEST(Image, BadBytesAnswerFalseAndLog)
{
    std::vector<uint8_t> png;
    ASSERT_TRUE(Gradient(16, 16).EncodePng(png));
    const std::vector<std::vector<uint8_t>> inputs = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
        std::vector<uint8_t>(png.begin(), png.begin() + 40), // cut inside the data
        std::vector<uint8_t>(png.begin(), png.begin() + 8),  // signature only
    };
    for (const auto& bytes : inputs)
    {
        test::LogCapture log;
        // Starts with valid pixels, so the check below proves that a failed decode discards the
        // old content.
        Image image = Gradient(2, 2);
        EXPECT_FALSE(image.Decode(bytes)) << bytes.size();
        EXPECT_TRUE(image.IsEmpty());
        // The capture is created anew for each input, so this means exactly one line per failure.
        EXPECT_EQ(log.CountContaining("Image:"), 1u) << bytes.size();
    }
}

TEST(Image, MismatchedPixelsLeaveTheImageEmpty)
{
    test::LogCapture log;
    // 4 * 4 pixels of 4 bytes need 64 bytes, and only 10 are given. The constructor does not pad
    // them, and encoding the resulting empty image then fails without output.
    const Image image(4, 4, std::vector<uint8_t>(10, 0));
    EXPECT_TRUE(image.IsEmpty());
    std::vector<uint8_t> png;
    EXPECT_FALSE(image.EncodePng(png));
    EXPECT_TRUE(png.empty());
}

} // namespace
} // namespace vel
