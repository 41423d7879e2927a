/*
 * Builds short effects and a music loop from oscillators and noise. A clip function fills a
 * SynthBuffer through AddPing and AddClick, sets its level and keeps the finished AudioClip in a
 * function-local static, so later calls return the same object. Prepare starts one worker that
 * calls the clip functions in turn, and a caller that gets to a clip before the worker builds it
 * on its own thread. FinishPreparing blocks until the worker has gone through the whole list.
 */
#include "game/content/InterfaceSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SynthBuffer.h"

#include <array>
#include <cmath>
#include <future>

namespace vel
{
namespace
{
constexpr int RATE = InterfaceSounds::SAMPLE_RATE;

// A decaying tone of aSeconds at aOffset inside aBuffer.
void AddPing(SynthBuffer& aBuffer, EWaveform aWave, float aFrequency, float aOffset, float aSeconds,
             float aGain, float aDecay)
{
    // The tone gets a buffer of its own, so its decay starts from zero wherever aOffset places it.
    // The level falls as exp(-t * aDecay): Button's 0.09 s ping with decay 45 ends near
    // exp(-4.05), about 0.017 of its start.
    SynthBuffer ping(aSeconds, RATE);
    Oscillator oscillator(aWave, aFrequency, RATE);
    int sample = 0;
    ping.Add(
        [&]
        {
            const float t = static_cast<float>(sample++) / RATE;
            return oscillator.Next() * std::exp(-t * aDecay);
        });
    aBuffer.Mix(ping, aGain, aOffset);
}

// White noise with a fixed, steep decay: after 20 ms it is at exp(-2.4), about 0.09. Callers pass
// constant seeds, which keeps the samples repeatable, and different ones so that neighbouring
// clicks are not copies of each other.
void AddClick(SynthBuffer& aBuffer, float aOffset, float aSeconds, float aGain, uint32_t aSeed)
{
    SynthBuffer click(aSeconds, RATE);
    Noise noise(ENoiseColour::eWhite, aSeed);
    int sample = 0;
    click.Add(
        [&]
        {
            const float t = static_cast<float>(sample++) / RATE;
            return noise.Next() * std::exp(-t * 120.0f);
        });
    aBuffer.Mix(click, aGain, aOffset);
}

std::shared_ptr<AudioClip> Finish(SynthBuffer& aBuffer, const char* aName)
{
    // The level is set before the fades, which bring both ends down so the clip does not start or
    // stop with a jump.
    aBuffer.Normalize(0.8f).Fade(0.002f, 0.01f);
    return aBuffer.ToClip(aName);
}
} // namespace

std::shared_ptr<AudioClip> InterfaceSounds::Button()
{
    static const std::shared_ptr<AudioClip> CLIP = []
    {
        SynthBuffer buffer(0.09f, RATE);
        AddClick(buffer, 0.0f, 0.04f, 0.5f, 11);
        AddPing(buffer, EWaveform::eSine, 1320.0f, 0.0f, 0.09f, 0.8f, 45.0f);
        return Finish(buffer, "Button");
    }();
    return CLIP;
}

std::shared_ptr<AudioClip> InterfaceSounds::CashRegister()
{
    static const std::shared_ptr<AudioClip> CLIP = []
    {
        SynthBuffer buffer(0.6f, RATE);
        AddClick(buffer, 0.0f, 0.05f, 0.6f, 21);
        // Both pings start as the click ends at 0.05 s and stop at 0.55 s, inside the 0.6 s
        // buffer.
        AddPing(buffer, EWaveform::eTriangle, 2093.0f, 0.05f, 0.5f, 0.7f, 6.0f);
        AddPing(buffer, EWaveform::eTriangle, 2637.0f, 0.05f, 0.5f, 0.5f, 6.0f);
        return Finish(buffer, "CashRegister");
    }();
    return CLIP;
}

std::shared_ptr<AudioClip> InterfaceSounds::Setup()
{
    static const std::shared_ptr<AudioClip> CLIP = []
    {
        SynthBuffer buffer(0.25f, RATE);
        AddClick(buffer, 0.0f, 0.05f, 0.5f, 31);
        AddPing(buffer, EWaveform::eSquare, 220.0f, 0.0f, 0.2f, 0.3f, 18.0f);
        AddClick(buffer, 0.12f, 0.05f, 0.4f, 32);
        return Finish(buffer, "Setup");
    }();
    return CLIP;
}

std::shared_ptr<AudioClip> InterfaceSounds::Cash()
{
    static const std::shared_ptr<AudioClip> CLIP = []
    {
        SynthBuffer buffer(4.0f, RATE);
        // Forty pings 0.1 s apart, stepping through 2400, 2550 and 2700 Hz. The last one starts at
        // 3.9 s and ends at 3.98 s, so the count, spacing and buffer length have to change
        // together.
        for (int i = 0; i < 40; ++i)
            AddPing(buffer, EWaveform::eSine, 2400.0f + 150.0f * static_cast<float>(i % 3),
                    0.1f * static_cast<float>(i), 0.08f, 0.6f, 40.0f);
        return Finish(buffer, "Cash");
    }();
    return CLIP;
}

std::shared_ptr<AudioClip> InterfaceSounds::Coin()
{
    static const std::shared_ptr<AudioClip> CLIP = []
    {
        SynthBuffer buffer(4.0f, RATE);
        for (int i = 0; i < 32; ++i)
        {
            // 32 steps of 0.125 s fill the 4 s exactly. Both pings of a step end 0.12 s after it
            // starts, just before the next step.
            const float at = 0.125f * static_cast<float>(i);
            AddPing(buffer, EWaveform::eSine, 1975.0f, at, 0.12f, 0.6f, 25.0f);
            AddPing(buffer, EWaveform::eSine, 2637.0f, at + 0.05f, 0.07f, 0.4f, 25.0f);
        }
        return Finish(buffer, "Coin");
    }();
    return CLIP;
}

std::shared_ptr<AudioClip> InterfaceSounds::Credits()
{
    static const std::shared_ptr<AudioClip> CLIP = []
    {
        SynthBuffer buffer(4.0f, RATE);
        // The pitch climbs 1568, 1764, 1960, 2156 Hz and starts over. The 27th ping starts at 3.9
        // s and ends with the buffer at 4 s.
        for (int i = 0; i < 27; ++i)
            AddPing(buffer, EWaveform::eTriangle, 1568.0f + 196.0f * static_cast<float>(i % 4),
                    0.15f * static_cast<float>(i), 0.1f, 0.6f, 30.0f);
        return Finish(buffer, "Credits");
    }();
    return CLIP;
}

std::shared_ptr<AudioClip> InterfaceSounds::Typing()
{
    static const std::shared_ptr<AudioClip> CLIP = []
    {
        SynthBuffer buffer(4.0f, RATE);
        // The i % 3 term makes the rhythm uneven: the gaps between clicks run 0.09, 0.09, 0.06 s.
        // Seeds 100 to 149 give each click its own noise.
        for (int i = 0; i < 50; ++i)
            AddClick(buffer, 0.08f * static_cast<float>(i) + 0.01f * static_cast<float>(i % 3), 0.03f, 0.7f,
                     static_cast<uint32_t>(100 + i));
        return Finish(buffer, "Typing");
    }();
    return CLIP;
}

std::shared_ptr<AudioClip> InterfaceSounds::Achievement()
{
    static const std::shared_ptr<AudioClip> CLIP = []
    {
        SynthBuffer buffer(1.0f, RATE);
        // A rising C major chord. Notes start 0.1 s apart and last 0.6 s, so they overlap, and the
        // last ends at 0.9 s.
        constexpr std::array<float, 4> NOTES = {523.25f, 659.25f, 783.99f, 1046.5f};
        for (std::size_t i = 0; i < NOTES.size(); ++i)
            AddPing(buffer, EWaveform::eTriangle, NOTES[i], 0.1f * static_cast<float>(i), 0.6f, 0.6f, 5.0f);
        return Finish(buffer, "Achievement");
    }();
    return CLIP;
}

std::shared_ptr<AudioClip> InterfaceSounds::TikTak()
{
    static const std::shared_ptr<AudioClip> CLIP = []
    {
        SynthBuffer buffer(1.0f, RATE);
        AddPing(buffer, EWaveform::eSine, 1800.0f, 0.0f, 0.05f, 0.8f, 80.0f);
        AddPing(buffer, EWaveform::eSine, 1200.0f, 0.5f, 0.05f, 0.8f, 80.0f);
        // Finish is not used here, so no fades are applied. The pings sit at 0 and 0.5 s of a
        // one-second clip, which keeps the beat even across the loop point.
        buffer.Normalize(0.8f);
        return buffer.ToClip("TikTak");
    }();
    return CLIP;
}

std::shared_ptr<AudioClip> InterfaceSounds::MenuMusic()
{
    static const std::shared_ptr<AudioClip> CLIP = []
    {
        constexpr float SECONDS = 8.0f;
        SynthBuffer buffer(SECONDS, RATE);
        // Am, F, C, G: two seconds each, a soft pad with a pulsing bass.
        constexpr std::array<std::array<float, 3>, 4> CHORDS = {{{220.0f, 261.63f, 329.63f},
                                                                 {174.61f, 220.0f, 261.63f},
                                                                 {130.81f, 164.81f, 196.0f},
                                                                 {196.0f, 246.94f, 293.66f}}};
        // Four chords of two seconds make up the 8 s in SECONDS; adding a chord means lengthening
        // the buffer too.
        for (std::size_t chord = 0; chord < CHORDS.size(); ++chord)
        {
            const float at = 2.0f * static_cast<float>(chord);
            for (float note : CHORDS[chord])
                AddPing(buffer, EWaveform::eTriangle, note, at, 2.0f, 0.25f, 0.6f);
            // The bass plays the chord's first note an octave down, 110 Hz under the first chord.
            // Its 0.45 s pings every 0.5 s leave a small gap, which gives the pulse.
            for (int beat = 0; beat < 4; ++beat)
                AddPing(buffer, EWaveform::eSine, CHORDS[chord][0] / 2.0f,
                        at + 0.5f * static_cast<float>(beat), 0.45f, 0.5f, 6.0f);
        }
        buffer.Normalize(0.6f).MakeLoop(0.05f);
        return buffer.ToClip("MenuMusic");
    }();
    return CLIP;
}

namespace
{
const std::shared_future<void>& Making()
{
    // Each clip is made once under its own guard, so a clip the game asks for meanwhile waits
    // for the worker rather than making it twice.
    static const std::shared_future<void> MAKING =
        std::async(std::launch::async,
                   []
                   {
                       // The returned pointers are dropped because each function's static keeps
                       // its clip. The music, with the longest buffer, goes first.
                       for (auto clip :
                            {&InterfaceSounds::MenuMusic, &InterfaceSounds::Button,
                             &InterfaceSounds::CashRegister, &InterfaceSounds::Setup, &InterfaceSounds::Cash,
                             &InterfaceSounds::Coin, &InterfaceSounds::Credits, &InterfaceSounds::Typing,
                             &InterfaceSounds::Achievement, &InterfaceSounds::TikTak})
                           clip();
                   })
            .share();
    return MAKING;
}
} // namespace

void InterfaceSounds::Prepare()
{
    Making();
}

void InterfaceSounds::FinishPreparing()
{
    // If Prepare was never called, this starts the worker and then waits for the whole list.
    Making().wait();
}

} // namespace vel
