/*
 * Gives audio cases a 48 kHz system that renders offline, and the tools to measure it. A case adds
 * a source holding a sine, starts it, lets Render step the engine, and compares the levels or
 * periods of the samples it gets back. Engine time moves only by whole frames of 20 ms, so results
 * do not depend on the clock.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SynthBuffer.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/SignalMeasure.h"

#include <span>
#include <string>
#include <vector>

namespace vel::test
{

// A fresh engine whose sound is rendered by OpenAL's loopback device into memory, with a
// listener at the origin looking along +z.
class AudioFixture : public EngineFixture
{
protected:
    static constexpr int RATE = 48000;
    static constexpr double FRAME = 1.0 / 50.0;

    void SetUp() override
    {
        EngineFixture::SetUp();
        AudioSystem::Create(EAudioBackend::eLoopback, AudioSystemOptions{RATE, ""});
        listener = GameObject::Create("listener")->AddComponent<AudioListener>();
    }

    static std::shared_ptr<AudioClip> Tone(float aFrequency, float aSeconds = 1.0f, float aAmplitude = 0.5f)
    {
        Oscillator osc(EWaveform::eSine, aFrequency, RATE);
        SynthBuffer buffer(aSeconds, RATE);
        // The oscillator is captured by reference so its phase runs on from sample to sample.
        buffer.Add([&] { return osc.Next(); }, aAmplitude);
        return buffer.ToClip("tone");
    }

    // The source loops, so a render may outlast the clip, but it is silent until the caller plays
    // it.
    AudioSource* AddSource(const std::string& aName, const Vector3& aPosition,
                           std::shared_ptr<AudioClip> aClip)
    {
        GameObject* object = GameObject::Create(aName);
        object->GetTransform()->SetPosition(aPosition);
        AudioSource* source = object->AddComponent<AudioSource>();
        source->SetClip(std::move(aClip));
        source->SetLoop(true);
        return source;
    }

    // Runs frames for aSeconds and answers what they rendered (interleaved stereo), less the
    // first frame so that start-up ramps do not count.
    std::vector<float> Render(double aSeconds)
    {
        AudioSystem::Instance().ClearLoopback();
        // Adding a half rounds to the nearest frame: 0.5 s gives 25.
        Step(static_cast<int>(aSeconds / FRAME + 0.5), FRAME);
        const std::vector<float>& all = AudioSystem::Instance().LoopbackSamples();
        // One frame is 48000 * 0.02 = 960 sample pairs, so 1920 floats are dropped; min covers a
        // shorter recording.
        const size_t skip = std::min(all.size(), static_cast<size_t>(RATE * FRAME) * 2);
        return std::vector<float>(all.begin() + static_cast<std::ptrdiff_t>(skip), all.end());
    }

    static float Left(std::span<const float> aStereo) { return Rms(Channel(aStereo, 2, 0)); }
    static float Right(std::span<const float> aStereo) { return Rms(Channel(aStereo, 2, 1)); }
    static float Both(std::span<const float> aStereo) { return Rms(aStereo); }

    AudioListener* listener = nullptr;
};

} // namespace vel::test
