/*
 * Feeds a frame rate meter with chosen frame times and time scales and checks its text and its
 * averages. A rate is time scale divided by frame time, so no real clock is involved. Each test
 * uses a fresh meter because the results depend on the frames accumulated so far.
 */
#include "game/shell/utils/ZQVFPS.h"

#include <gtest/gtest.h>

namespace vel
{

TEST(ZQVFPS, EmptyBeforeTheFirstHalfSecond)
{
    ZQVFPS meter;
    EXPECT_EQ(meter.GetFPS(0.1f, 1.0f), "");
}

TEST(ZQVFPS, SteadyRateAtAScaledTime)
{
    ZQVFPS meter;
    // 60 frames per real second at time scale 1.2: each frame is 0.02 s of game time.
    std::string text;
    int frames = 0;
    while (text.empty())
    {
        text = meter.GetFPS(1.2f / 60.0f, 1.2f);
        ++frames;
    }
    EXPECT_EQ(text, "60.00");
    // The half second is counted in game time: 25 frames of 0.02 s make 0.5.
    EXPECT_EQ(frames, 25);
    EXPECT_FLOAT_EQ(meter.GetAverageFPS(), 60.0f);
}

TEST(ZQVFPS, MeansAtTheLimitsChangeTheTextOnly)
{
    ZQVFPS meter;
    meter.GetFPS(0.5f, 40.0f);
    // 40 / 0.5 is 80 and 1 / 0.5 is 2. Neither mean enters the average, which stays 0.
    EXPECT_FLOAT_EQ(meter.GetAverageFPS(), 0.0f);
    EXPECT_EQ(meter.GetFPS(0.5f, 1.0f), "2.00");
    EXPECT_FLOAT_EQ(meter.GetAverageFPS(), 0.0f);
}

TEST(ZQVFPS, AverageOverTheLastSevenMeans)
{
    ZQVFPS meter;
    // Eight means are fed and seven are kept, so the first, 10, drops out.
    const float rates[] = {10, 20, 30, 40, 50, 60, 70, 75};
    for (float rate : rates)
        meter.GetFPS(0.5f, rate * 0.5f);
    EXPECT_FLOAT_EQ(meter.GetAverageFPS(), (20 + 30 + 40 + 50 + 60 + 70 + 75) / 7.0f);
}

TEST(ZQVFPS, ZeroTimeStepNeverDividesByZero)
{
    ZQVFPS meter;
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_FLOAT_EQ(meter.GetAverageFPS2(0.0f, 1.0f), 0.0f);
        EXPECT_FLOAT_EQ(meter.GetFPSInterval(0.5f, 0.0f, 1.0f), 0.0f);
    }
    meter.GetFPS(0.0f, 1.0f);
    EXPECT_EQ(meter.GetFPS(0.5f, 0.0f), "0.00");
    // The ten zero-length frames left no entries behind, otherwise the average would be below 50.
    EXPECT_FLOAT_EQ(meter.GetAverageFPS2(0.02f, 1.0f), 50.0f);
}

TEST(ZQVFPS, RollingAverageKeepsTheLast250Rates)
{
    ZQVFPS meter;
    for (int i = 0; i < 250; ++i)
        meter.GetAverageFPS2(1.0f / 30.0f, 1.0f);
    float last = 0.0f;
    for (int i = 0; i < 250; ++i)
        last = meter.GetAverageFPS2(1.0f / 60.0f, 1.0f);
    EXPECT_NEAR(last, 60.0f, 0.05f);
}

TEST(ZQVFPS, IntervalMeterReportsAfterEachPeriod)
{
    ZQVFPS meter;
    // The first period is the meter's initial half second, later ones the given interval.
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(meter.GetFPSInterval(0.125f, 0.0625f, 1.0f), 0.0f) << i;
    EXPECT_FLOAT_EQ(meter.GetFPSInterval(0.125f, 0.0625f, 1.0f), 16.0f);
    // One 0.125 s frame fills the whole interval.
    EXPECT_FLOAT_EQ(meter.GetFPSInterval(0.125f, 0.125f, 1.0f), 8.0f);
}

} // namespace vel
