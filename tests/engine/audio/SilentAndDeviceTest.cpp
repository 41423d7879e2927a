/*
 * Covers playing without a sound card, and with one where the machine has it. The silent backend
 * renders nothing but still moves play positions on with the engine's steps, so clips end, loop
 * and pause as if heard. Asking for a device either gives one or falls back to silence with a
 * single log line, and the two device cases skip themselves according to which happened.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SynthBuffer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace vel
{
namespace
{

std::shared_ptr<AudioClip> Beep(float aSeconds)
{
    Oscillator osc(EWaveform::eSine, 660.0f, 44100);
    SynthBuffer buffer(aSeconds, 44100);
    buffer.Add([&] { return osc.Next(); }, 0.3f);
    // The length less the 0.1 s release: for a clip of 0.5 s that is 0.4 s, which leaves room for
    // the fade.
    Envelope(0.01f, 0.05f, 0.7f, 0.1f, 44100).Apply(buffer.Samples(), aSeconds - 0.1f);
    return buffer.ToClip("beep");
}

class Silent : public test::EngineFixture
{
protected:
    AudioSource* Source(std::shared_ptr<AudioClip> aClip)
    {
        AudioSource* source = GameObject::Create("source")->AddComponent<AudioSource>();
        source->SetClip(std::move(aClip));
        return source;
    }
};

TEST_F(Silent, IsTheDefaultAndKeepsTime)
{
    AudioSource* source = Source(Beep(0.5f));
    EXPECT_EQ(AudioSystem::Instance().Backend(), EAudioBackend::eSilent);
    source->SetPitch(2.0f);
    source->Play();
    // Ten steps of 0.02 s at pitch 2 cover 0.4 s of the clip.
    Step(10, 0.02);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.4f, 1e-3f);
    Step(10, 0.02);
    EXPECT_FALSE(source->IsPlaying()) << "0.5 s of clip at pitch 2 is over after 0.25 s";
    EXPECT_TRUE(AudioSystem::Instance().LoopbackSamples().empty());
}

TEST_F(Silent, LoopsWrapAndPauseHolds)
{
    AudioSource* source = Source(Beep(0.5f));
    source->SetLoop(true);
    source->Play();
    // 0.6 s of play in a clip of 0.5 s wraps round to 0.1 s.
    Step(30, 0.02);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.1f, 1e-3f);
    AudioListener::SetPause(true);
    Step(10, 0.02);
    EXPECT_NEAR(source->Time(), 0.1f, 1e-3f);
    AudioListener::SetPause(false);
    // Time goes on from the held 0.1 s, and 0.1 s more makes 0.2 s.
    Step(5, 0.02);
    EXPECT_NEAR(source->Time(), 0.2f, 1e-3f);
}

TEST_F(Silent, SourceWithoutClipDoesNothing)
{
    AudioSource* source = Source(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(Silent, NoDeviceFallsBackWithOneLine)
{
    std::vector<std::string> lines;
    Log::Sink old = Log::SetSink([&](ELogLevel, std::string_view aText) { lines.emplace_back(aText); });
    auto system = AudioSystem::Create(EAudioBackend::eDevice);
    // Restored before the skip below can leave the case, as the sink refers to the local vector.
    Log::SetSink(old);
    if (system->Backend() == EAudioBackend::eDevice)
        GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(system->Backend(), EAudioBackend::eSilent);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("AudioSystem: ", 0), 0u);
    // The fallback has to be usable, not just present.
    AudioSource* source = Source(Beep(0.2f));
    source->Play();
    Step(2, 0.02);
    EXPECT_TRUE(source->IsPlaying());
}

// The demo: a synthesised tone through the real sound card, where there is one.
TEST_F(Silent, DemoPlaysAToneThroughTheDevice)
{
    auto system = AudioSystem::Create(EAudioBackend::eDevice);
    if (system->Backend() != EAudioBackend::eDevice)
        GTEST_SKIP() << "no sound device here";
    GameObject::Create("listener")->AddComponent<AudioListener>();
    AudioSource* source = Source(Beep(0.6f));
    source->Play();
    for (int i = 0; i < 30; ++i)
    {
        Step(1, 0.02);
        // A real card plays by the clock, so each step also waits its 20 ms; thirty of them last
        // as long as the 0.6 s clip.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GT(source->Time(), 0.2f);
}

} // namespace
} // namespace vel
