/*
 * Checks a shared utility object that formats times and version numbers, filters digits, reads the
 * clock, splits log text and takes matrices apart. Most tests compare the result for a fixed input
 * with an exact string. The clock and matrix tests use bounds, tolerances or equality of rotations
 * instead.
 */
#include "game/shell/utils/ZQVUtils.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace vel
{

struct FloatTimeCase
{
    float mSeconds;
    const char* mText;
};

TEST(ZQVUtils, FloatToTime)
{
    // Tenths are cut off, not rounded: 83.47 gives .4. The sign survives even when all shown
    // digits are zero, and minutes run past 59 because this form has no hours.
    const FloatTimeCase cases[] = {{83.47f, "1:23.4"}, {-5.25f, "-0:05.2"}, {-0.04f, "-0:00.0"},
                                   {3725.5f, "62:05.5"}, {59.99f, "0:59.9"},   {0.0f, "0:00.0"}};
    for (const FloatTimeCase& c : cases)
        EXPECT_EQ(ZQVUtils::Instance().FloatToTime(c.mSeconds), c.mText) << c.mSeconds;
}

TEST(ZQVUtils, LongerTimeForms)
{
    ZQVUtils& utils = ZQVUtils::Instance();
    EXPECT_EQ(utils.FloatToTime_Hour(3725.5f), "1:02:05.5");
    EXPECT_EQ(utils.FloatToTime_Day(86400.0f + 3600.0f + 60.0f + 1.5f), "1D 01:01:01.5");
    EXPECT_EQ(utils.IntSecondsToTime(125), "2:05");
    EXPECT_EQ(utils.LongSecondsToTime_Hour(3725), "1:02:05");
    // One second short of a day leaves the day part out; from 86400 on it appears.
    EXPECT_EQ(utils.LongSecondsToTime_Day(86399), "23:59:59");
    EXPECT_EQ(utils.LongSecondsToTime_Day(86400), "1d 00:00:00");
    EXPECT_EQ(utils.LongSecondsToTime_Day(86400 + 3600 + 60 + 1), "1d 01:01:01");
}

TEST(ZQVUtils, HugeAndNotANumberSecondsStayFinite)
{
    // 1e30 is far beyond any integer type, so only a non-empty result is required. Not-a-number is
    // shown as zero.
    EXPECT_FALSE(ZQVUtils::Instance().FloatToTime(1e30f).empty());
    EXPECT_EQ(ZQVUtils::Instance().FloatToTime(std::numeric_limits<float>::quiet_NaN()), "0:00.0");
}

TEST(ZQVUtils, NumericFilters)
{
    ZQVUtils& utils = ZQVUtils::Instance();
    // Point and comma pass both filters, so the two results together hold them twice.
    EXPECT_EQ(utils.GetNumerics("ab12-3.4,5 x"), "123.4,5");
    EXPECT_EQ(utils.GetNonNumerics("ab12-3.4,5 x"), "ab-., x");
    // Arabic-Indic digits, superscript two and a Roman numeral are number characters.
    EXPECT_EQ(utils.GetNumerics("\xD9\xA3z\xC2\xB2\xE2\x85\xA0"), "\xD9\xA3\xC2\xB2\xE2\x85\xA0");
    // The literal is split because a hex escape would otherwise take in the 7 as a further digit.
    EXPECT_EQ(utils.GetNonNumerics("\xC3\x87" "7"), "\xC3\x87");
}

TEST(ZQVUtils, VersionString)
{
    EXPECT_EQ(ZQVUtils::Instance().GetVersionString(129), "1.2.9");
    EXPECT_EQ(ZQVUtils::Instance().GetVersionString(1210), "1.2.1.0");
    EXPECT_EQ(ZQVUtils::Instance().GetVersionString(7), "7");
}

TEST(ZQVUtils, ClockNumbersHaveTheirShape)
{
    const int32_t date = ZQVUtils::Instance().GetDate();
    const int64_t withSeconds = ZQVUtils::Instance().GetDateWithSeconds();
    // The clock cannot be fixed, so only lower bounds in the same digit layout are tested.
    EXPECT_GT(date, 2015010100);
    EXPECT_GT(withSeconds, 20150101000000LL);
    EXPECT_GT(ZQVUtils::Instance().GetTimeSeconds(), 0);
}

TEST(ZQVUtils, LogSplitedWritesPieces)
{
    std::vector<std::string> lines;
    // The sink is global and captures a local vector, so the old one goes back before the test
    // ends.
    Log::Sink old = Log::SetSink([&](ELogLevel, std::string_view aText) { lines.emplace_back(aText); });
    ZQVUtils::Instance().LogSplited("0123456789", 5);
    ZQVUtils::Instance().LogSplited("0123456", 5);
    // A piece length of 0 writes the text whole.
    ZQVUtils::Instance().LogSplited("abc", 0);
    Log::SetSink(old);
    EXPECT_EQ(lines, (std::vector<std::string>{"01234", "56789", "01234", "56", "abc"}));
}

} // namespace vel

namespace vel
{

TEST(ZQVUtilsMatrix, DecomposesTranslationRotationAndScale)
{
    const Vector3 position(1.0f, 2.0f, 3.0f);
    const Quaternion rotation = Quaternion::Euler(10.0f, 40.0f, 20.0f);
    const Matrix4x4 matrix = Matrix4x4::TRS(position, rotation, Vector3(2.0f, 3.0f, 4.0f));
    ZQVUtils& utils = ZQVUtils::Instance();
    EXPECT_EQ(utils.GetPosition(matrix), position);
    const Vector3 scale = utils.GetScale(matrix);
    EXPECT_NEAR(scale.x, 2.0f, 1e-4f);
    EXPECT_NEAR(scale.y, 3.0f, 1e-4f);
    EXPECT_NEAR(scale.z, 4.0f, 1e-4f);
    // The rotation is read from a matrix with unit scale.
    const Quaternion unscaled = utils.GetRotation(Matrix4x4::TRS(position, rotation, Vector3(1.0f, 1.0f, 1.0f)));
    EXPECT_EQ(unscaled, rotation);
}

TEST(ZQVUtilsMatrix, MirroredBasisNegatesTheXScale)
{
    const Matrix4x4 matrix = Matrix4x4::Scale(Vector3(-2.0f, 1.0f, 1.0f));
    // The mirroring is reported on x.
    EXPECT_NEAR(ZQVUtils::Instance().GetScale(matrix).x, -2.0f, 1e-5f);
}

TEST(ZQVUtilsMatrix, HalfTurnStillGivesARotation)
{
    const Quaternion halfTurn = Quaternion::AngleAxis(180.0f, Vector3(0.0f, 1.0f, 0.0f));
    const Quaternion found = ZQVUtils::Instance().GetRotation(Matrix4x4::Rotate(halfTurn));
    // A quaternion and its negative describe the same rotation, so either is accepted. At a half
    // turn w is 0, which rules out dividing by it.
    EXPECT_TRUE(found == halfTurn || found == Quaternion(-halfTurn.x, -halfTurn.y, -halfTurn.z, -halfTurn.w));
}

} // namespace vel
