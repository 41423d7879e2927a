#pragma once

#include <gtest/gtest.h>

#include "engine/platform/Image.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vel::test
{

// Compares a frame with tests/render/golden/NAME.png: a pixel differs when a channel is
// off by more than aTolerance (0..255); the frame matches when at most aMaxFraction of
// its pixels differ. With VELOCITRA_UPDATE_GOLDEN=1 the frame becomes the golden instead.
// A mismatch leaves the frame in the build folder as golden-out/NAME.png.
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
    std::size_t differing = 0;
    int worst = 0;
    const auto& a = expected.Pixels();
    const auto& b = aFrame.Pixels();
    for (std::size_t i = 0; i < a.size(); i += 4)
    {
        int delta = 0;
        for (int c = 0; c < 4; ++c)
            delta = std::max(delta, std::abs(int(a[i + c]) - int(b[i + c])));
        worst = std::max(worst, delta);
        differing += delta > aTolerance ? 1 : 0;
    }
    double fraction = static_cast<double>(differing) / (a.size() / 4);
    if (fraction > aMaxFraction)
        return ::testing::AssertionFailure() << aName << ": " << differing << " pixels differ (worst by "
                                             << worst << "); frame written to " << out;
    return ::testing::AssertionSuccess();
}

} // namespace vel::test

#define EXPECT_GOLDEN(name, frame)                                                                           \
    EXPECT_TRUE(::vel::test::MatchesGolden(VELOCITRA_SOURCE_DIR, VELOCITRA_BINARY_DIR, name, frame))

namespace vel::test
{

// The share of pixels where some channel differs by more than aTolerance.
inline double DifferingFraction(const Image& aA, const Image& aB, int aTolerance)
{
    if (aA.Width() != aB.Width() || aA.Height() != aB.Height() || aA.IsEmpty())
        return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < aA.Pixels().size(); i += 4)
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(aA.Pixels()[i + c]) - int(aB.Pixels()[i + c])) > aTolerance)
            {
                ++differing;
                break;
            }
    return static_cast<double>(differing) / (aA.Pixels().size() / 4);
}

} // namespace vel::test
