/*
 * Checks the parts that synthesise sounds: oscillators, noise, envelopes, filters and the buffer
 * that gathers their output into a clip. They are run sample by sample without an audio system,
 * and their output is compared with values worked out from the sample rate. Oscillators, envelopes
 * and filters keep state between samples, so a case that needs a fresh start uses a new object or
 * an unused copy.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/BiquadFilter.h"
#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/OnePoleFilter.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SynthBuffer.h"
#include "support/SignalMeasure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vel
{
namespace
{
constexpr int RATE = 48000;

struct WaveCase
{
    EWaveform waveform;
    float frequency;
};

class OscillatorPeriod : public ::testing::TestWithParam<WaveCase>
{
};

TEST_P(OscillatorPeriod, CrossesZeroOncePerCycleWithinUnitRange)
{
    const WaveCase c = GetParam();
    Oscillator osc(c.waveform, c.frequency, RATE);
    std::vector<float> samples(RATE / 2);
    osc.Render(samples);
    // For the 440 Hz sine that is about 109 samples, for the 1000 Hz triangle 48.
    EXPECT_NEAR(test::MeanPeriod(samples), RATE / c.frequency, 0.5f);
    // The bound leaves a tenth for overshoot beyond the unit range.
    for (float s : samples)
        ASSERT_LE(std::fabs(s), 1.1f);
}

INSTANTIATE_TEST_SUITE_P(Waves, OscillatorPeriod,
                         ::testing::Values(WaveCase{EWaveform::eSine, 440.0f},
                                           WaveCase{EWaveform::eSaw, 220.0f},
                                           WaveCase{EWaveform::eSquare, 100.0f},
                                           WaveCase{EWaveform::eTriangle, 1000.0f}),
                         [](const auto& aInfo)
                         {
                             switch (aInfo.param.waveform)
                             {
                             case EWaveform::eSine:
                                 return "Sine";
                             case EWaveform::eSaw:
                                 return "Saw";
                             case EWaveform::eSquare:
                                 return "Square";
                             default:
                                 return "Triangle";
                             }
                         });

TEST(Oscillator, SquarePulseWidthSetsTimeHigh)
{
    Oscillator osc(EWaveform::eSquare, 100.0f, RATE);
    osc.SetPulseWidth(0.25f);
    std::vector<float> samples(RATE);
    osc.Render(samples);
    int high = 0;
    // Counting samples above zero over a full second gives the share of time spent high, which
    // should equal the pulse width.
    for (float s : samples)
        high += s > 0.0f ? 1 : 0;
    EXPECT_NEAR(static_cast<float>(high) / RATE, 0.25f, 0.01f);
}

TEST(Noise, SameSeedSameSamplesAndWhiteIsCentred)
{
    Noise a(ENoiseColour::eWhite, 7), b(ENoiseColour::eWhite, 7), c(ENoiseColour::eWhite, 8);
    double sum = 0.0;
    bool differs = false;
    for (int i = 0; i < 10000; ++i)
    {
        // Each generator is drawn once per pass, so the three stay in step and sample i is
        // compared with sample i.
        const float x = a.Next();
        ASSERT_EQ(x, b.Next());
        differs |= x != c.Next();
        ASSERT_LE(std::fabs(x), 1.0f);
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 10000.0, 0.0, 0.05);
}

TEST(Envelope, WalksThroughItsStages)
{
    // 10 samples of attack, 10 of decay to 0.5, release over 10 samples.
    Envelope env(10.0f / RATE, 10.0f / RATE, 0.5f, 10.0f / RATE, RATE);
    env.NoteOn();
    for (int i = 0; i < 10; ++i)
        env.Next();
    EXPECT_FLOAT_EQ(env.Level(), 1.0f);
    for (int i = 0; i < 10; ++i)
        env.Next();
    EXPECT_NEAR(env.Level(), 0.5f, 1e-4f);
    // Sustain has no length of its own: it lasts until NoteOff, however many samples pass.
    for (int i = 0; i < 100; ++i)
        env.Next();
    EXPECT_EQ(env.Stage(), Envelope::EStage::eSustain);
    env.NoteOff();
    // Release falls from 0.5 to 0 in 10 samples, 0.05 each, so five of them leave 0.25.
    for (int i = 0; i < 5; ++i)
        env.Next();
    EXPECT_NEAR(env.Level(), 0.25f, 1e-4f);
    // Five samples would finish the release; the sixth allows for rounding.
    for (int i = 0; i < 6; ++i)
        env.Next();
    EXPECT_FALSE(env.IsActive());
    EXPECT_EQ(env.Level(), 0.0f);
}

TEST(Envelope, ReleaseBeforeAttackEndsFallsFromCurrentLevel)
{
    Envelope env(100.0f / RATE, 0.0f, 1.0f, 10.0f / RATE, RATE);
    env.NoteOn();
    // Half of the 100-sample attack reaches 0.5. The release then drops a tenth of that per
    // sample, so the first one gives 0.45; starting from full level it would give 0.9.
    for (int i = 0; i < 50; ++i)
        env.Next();
    env.NoteOff();
    EXPECT_NEAR(env.Next(), 0.45f, 1e-3f);
}

// The filter's state lives with the caller, so passing the same filter twice would carry its
// memory into the second measurement.
float FilteredRms(float aFrequency, const std::function<float(float)>& aFilter)
{
    Oscillator osc(EWaveform::eSine, aFrequency, RATE);
    std::vector<float> samples(RATE / 4);
    for (float& s : samples)
        s = aFilter(osc.Next());
    // Leaves out the first 6000 of 12000 samples, where the filter is still settling.
    return test::Rms(std::span<const float>(samples).subspan(RATE / 8));
}

TEST(Filters, PassBandKeepsAndStopBandCuts)
{
    // The RMS of a sine of amplitude 1, about 0.707, is what an untouched tone would measure.
    const float full = 1.0f / std::sqrt(2.0f);
    // Copied before either has run, so both start from the same clean state.
    OnePoleFilter lowA(OnePoleFilter::EMode::eLowPass, 200.0f, RATE), lowB = lowA;
    EXPECT_NEAR(FilteredRms(20.0f, [&](float x) { return lowA.Process(x); }), full, 0.02f);
    // A single pole falls in proportion to frequency: 200 / 8000 is 0.025, under the 0.05 allowed.
    EXPECT_LT(FilteredRms(8000.0f, [&](float x) { return lowB.Process(x); }), full * 0.05f);

    OnePoleFilter highA(OnePoleFilter::EMode::eHighPass, 2000.0f, RATE), highB = highA;
    EXPECT_LT(FilteredRms(50.0f, [&](float x) { return highA.Process(x); }), full * 0.05f);
    EXPECT_GT(FilteredRms(15000.0f, [&](float x) { return highB.Process(x); }), full * 0.8f);

    BiquadFilter lp(BiquadFilter::EType::eLowPass, 500.0f, 0.707f, RATE), lp2 = lp;
    EXPECT_NEAR(FilteredRms(50.0f, [&](float x) { return lp.Process(x); }), full, 0.02f);
    // Two poles fall with the square: (500 / 10000) squared is 0.0025, hence the tighter limit.
    EXPECT_LT(FilteredRms(10000.0f, [&](float x) { return lp2.Process(x); }), full * 0.01f);

    BiquadFilter bp(BiquadFilter::EType::eBandPass, 1000.0f, 2.0f, RATE), bp2 = bp;
    EXPECT_GT(FilteredRms(1000.0f, [&](float x) { return bp.Process(x); }), full * 0.9f);
    EXPECT_LT(FilteredRms(100.0f, [&](float x) { return bp2.Process(x); }), full * 0.1f);

    BiquadFilter notch(BiquadFilter::EType::eNotch, 1000.0f, 1.0f, RATE);
    // The tone sits exactly on the notch, where the filter should remove it.
    EXPECT_LT(FilteredRms(1000.0f, [&](float x) { return notch.Process(x); }), full * 0.05f);
}

TEST(SynthBuffer, MixesAndNormalizes)
{
    SynthBuffer a(0.1f, RATE), b(0.05f, RATE);
    a.Add([] { return 0.25f; });
    b.Add([] { return 0.5f; });
    // The shorter buffer enters at 0.05 s and covers only the second half: the first sample stays
    // 0.25 and the last becomes 0.25 + 0.5.
    a.Mix(b, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(a.Samples()[0], 0.25f);
    EXPECT_FLOAT_EQ(a.Samples()[a.Frames() - 1], 0.75f);
    // The peak of 0.75 is brought to 0.5, and every sample is scaled by the same 2/3.
    a.Normalize(0.5f);
    EXPECT_FLOAT_EQ(a.Peak(), 0.5f);
    EXPECT_FLOAT_EQ(a.Samples()[0], 0.25f * 0.5f / 0.75f);
}

TEST(SynthBuffer, LoopHasNoSeam)
{
    // A sine whose length is not a whole number of cycles clicks at the wrap unless looped.
    Oscillator osc(EWaveform::eSine, 441.3f, RATE);
    SynthBuffer buffer(0.5f, RATE);
    buffer.Add([&] { return osc.Next(); });
    const size_t before = buffer.Frames();
    buffer.MakeLoop(0.05f);
    // The loop costs the 0.05 s given to it: 2400 frames, which leaves 21600 of 24000.
    EXPECT_EQ(buffer.Frames(), before - RATE / 20);
    const auto s = buffer.Samples();
    const float seam = std::fabs(s.front() - s.back());
    // The steepest step a unit sine takes between two samples, here about 0.058; a jump from last
    // to first sample near that size is no click.
    const float maxStep = 2.0f * 3.1416f * 441.3f / RATE;
    EXPECT_LT(seam, maxStep * 1.5f);
}

TEST(SynthBuffer, BecomesAMonoClip)
{
    SynthBuffer buffer(0.25f, 22050);
    buffer.Add([] { return 0.5f; }).Fade(0.01f, 0.01f);
    const auto clip = buffer.ToClip("tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    // 0.25 * 22050 is 5512.5, rounded up.
    EXPECT_EQ(clip->Samples(), 5513);
    EXPECT_EQ(clip->SampleAt(0, 0), 0.0f);
    // Fades of 0.01 s span about 220 samples at either end, so sample 1000 is untouched.
    EXPECT_FLOAT_EQ(clip->SampleAt(1000, 0), 0.5f);
}

} // namespace
} // namespace vel
