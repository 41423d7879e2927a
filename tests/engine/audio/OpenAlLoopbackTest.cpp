/*
 * Drives the OpenAL backend directly, with no engine, sources or listener between. A voice is
 * created, given a clip and parameters and started, and Advance then renders the samples that are
 * measured.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SynthBuffer.h"
#include "support/SignalMeasure.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{
constexpr int RATE = 48000;

std::shared_ptr<AudioClip> Tone(float aFrequency)
{
    Oscillator osc(EWaveform::eSine, aFrequency, RATE);
    SynthBuffer buffer(1.0f, RATE);
    buffer.Add([&] { return osc.Next(); }, 0.5f);
    return buffer.ToClip("tone");
}

TEST(OpenAlLoopback, RendersAVoiceWithItsPitchAndPan)
{
    auto backend = OpenAlAudioBackend::OpenLoopback(RATE);
    ASSERT_TRUE(backend);
    const int voice = backend->CreateVoice();
    ASSERT_GE(voice, 0);
    backend->SetClip(voice, Tone(300.0f));
    backend->Apply(voice, AudioVoiceParams{1.0f, 2.0f, 1.0f, 0.0f, 0.0f, true});
    backend->Play(voice);
    EXPECT_TRUE(backend->IsPlaying(voice));
    // A quarter second at 48000 Hz is 12000 samples for each channel.
    backend->Advance(0.25f);
    const std::vector<float> left = test::Channel(backend->Rendered(), 2, 0);
    const std::vector<float> right = test::Channel(backend->Rendered(), 2, 1);
    EXPECT_EQ(left.size(), static_cast<size_t>(RATE / 4));
    // Pitch 2 turns 300 Hz into 600 Hz, a period of 80 samples.
    EXPECT_NEAR(test::MeanPeriod(right), RATE / 600.0f, 0.5f);
    // The voice is panned to the right, so that side has to be clearly louder.
    EXPECT_GT(test::Rms(right), 2.0f * test::Rms(left));
    EXPECT_NEAR(backend->Time(voice), 0.5f, 0.03f); // a quarter second at pitch 2
}

} // namespace
} // namespace vel
