#pragma once

#include <gtest/gtest.h>

#include "engine/platform/Image.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vel::test
{

// How two pictures of one size differ: the pixels where some channel is off by more than a
// tolerance, and the largest channel difference.
struct ImageDifference
{
    std::size_t Pixels = 0;
    int Worst = 0;
};

inline ImageDifference CompareImages(const Image& aA, const Image& aB, int aTolerance)
{
    ImageDifference result;
    const auto& a = aA.Pixels();
    const auto& b = aB.Pixels();
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    {
        int delta = 0;
        for (int c = 0; c < 4; ++c)
            delta = std::max(delta, std::abs(int(a[i + c]) - int(b[i + c])));
        result.Worst = std::max(result.Worst, delta);
        result.Pixels += delta > aTolerance ? 1 : 0;
    }
    return result;
}

// The share of pixels where some channel differs by more than aTolerance.
inline double DifferingFraction(const Image& aA, const Image& aB, int aTolerance)
{
    if (aA.Width() != aB.Width() || aA.Height() != aB.Height() || aA.IsEmpty())
        return 1.0;
    return static_cast<double>(CompareImages(aA, aB, aTolerance).Pixels) / (aA.Pixels().size() / 4);
}

// Compares a frame with tests/render/golden/NAME.png (every golden picture): a pixel differs
// when a channel is off by more than aTolerance (0..255); the frame matches when at
// most aMaxFraction of its pixels differ. With VELOCITRA_UPDATE_GOLDEN=1 the frame becomes
// the golden instead. A mismatch leaves the frame in the build folder as golden-out/NAME.png.
inline ::testing::AssertionResult MatchesGolden(const std::string& aSourceDir, const std::string& aBinaryDir,
                                                const std::string& aName, const Image& aFrame,
                                                int aTolerance = 6, double aMaxFraction = 0.004)
{
    namespace fs = std::filesystem;
    fs::path golden = fs::path(aSourceDir) / "tests/render/golden" / (aName + ".png");
    const char* update = std::getenv("VELOCITRA_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1")
    {
        fs::create_directories(golden.parent_path());
        if (!aFrame.WritePng(golden))
            return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess();
    }
    std::ifstream file(golden, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Image expected;
    fs::path out = fs::path(aBinaryDir) / "golden-out" / (aName + ".png");
    fs::create_directories(out.parent_path());
    aFrame.WritePng(out);
    if (bytes.empty() || !expected.Decode(bytes))
        return ::testing::AssertionFailure() << "no golden " << golden << " (frame written to " << out << ")";
    if (expected.Width() != aFrame.Width() || expected.Height() != aFrame.Height())
        return ::testing::AssertionFailure()
               << "golden " << aName << " is " << expected.Width() << "x" << expected.Height() << ", frame "
               << aFrame.Width() << "x" << aFrame.Height();
    const ImageDifference difference = CompareImages(expected, aFrame, aTolerance);
    const double fraction = static_cast<double>(difference.Pixels) / (expected.Pixels().size() / 4);
    if (fraction > aMaxFraction)
        return ::testing::AssertionFailure()
               << aName << ": " << difference.Pixels << " pixels differ (worst by " << difference.Worst
               << "); frame written to " << out;
    return ::testing::AssertionSuccess();
}

} // namespace vel::test

#define EXPECT_GOLDEN(name, frame)                                                                           \
    EXPECT_TRUE(::vel::test::MatchesGolden(VELOCITRA_SOURCE_DIR, VELOCITRA_BINARY_DIR, name, frame))
