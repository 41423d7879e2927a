/*
 * Plays tones through the whole path from source and listener to rendered samples, and judges the
 * result by loudness, period and play position. Cases often render once as a reference, change one
 * setting and compare the next render with it, so the order of renders matters: each one moves the
 * engine and the sources on. Later cases also replace the audio system itself, to check the WAV
 * recording and what becomes of sources that were playing.
 */
#include "AudioFixture.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

namespace vel
{
namespace
{

class Loopback : public test::AudioFixture
{
};

TEST_F(Loopback, RendersToMemory)
{
    ASSERT_EQ(AudioSystem::Instance().Backend(), EAudioBackend::eLoopback);
    AudioSource* source = AddSource("tone", {}, Tone(440));
    source->Play();
    const std::vector<float> out = Render(0.5);
    // Render drops the first of 25 frames, which leaves 0.48 s, or 23040 sample pairs.
    EXPECT_EQ(out.size(), static_cast<size_t>(RATE * 0.48) * 2);
    EXPECT_GT(Both(out), 0.1f);
    // 48000 / 440 is about 109 samples to a cycle.
    EXPECT_NEAR(test::MeanPeriod(test::Channel(out, 2, 0)), RATE / 440.0f, 0.5f);
}

TEST_F(Loopback, PitchTwoHalvesThePeriod)
{
    AudioSource* source = AddSource("tone", {}, Tone(300));
    source->Play();
    const float normal = test::MeanPeriod(test::Channel(Render(0.4), 2, 0));
    source->SetPitch(2.0f);
    const float doubled = test::MeanPeriod(test::Channel(Render(0.4), 2, 0));
    EXPECT_NEAR(normal, RATE / 300.0f, 0.5f);
    // The period goes from 160 samples to 80.
    EXPECT_NEAR(doubled, normal / 2.0f, 0.3f);
}

TEST_F(Loopback, PitchAtOrBelowZeroIsClampedAndStillPlays)
{
    AudioSource* source = AddSource("tone", {}, Tone(300));
    for (float pitch : {0.0f, -1.0f})
    {
        source->SetPitch(pitch);
        EXPECT_EQ(source->Pitch(), AudioSource::MIN_PITCH);
    }
    // Even the lowest pitch must keep the voice running rather than stall or end it.
    source->Play();
    Render(0.1);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(Loopback, VolumeScalesTheLevel)
{
    AudioSource* source = AddSource("tone", {}, Tone(440));
    source->Play();
    const float full = Both(Render(0.3));
    source->SetVolume(0.5f);
    const float half = Both(Render(0.3));
    source->SetVolume(0.0f);
    const float none = Both(Render(0.3));
    EXPECT_NEAR(half / full, 0.5f, 0.02f);
    EXPECT_LT(none, full * 0.001f);
    // Back to full volume first, so that only the mute can explain the silence.
    source->SetVolume(1.0f);
    source->SetMute(true);
    EXPECT_LT(Both(Render(0.3)), full * 0.001f);
}

TEST_F(Loopback, ListenerVolumeScalesAllButSourcesThatIgnoreIt)
{
    AudioSource* music = AddSource("music", {}, Tone(440));
    music->Play();
    const float full = Both(Render(0.3));
    // The volume is static, shared by the whole engine and not held by one listener.
    AudioListener::SetVolume(0.25f);
    EXPECT_NEAR(Both(Render(0.3)) / full, 0.25f, 0.02f);
    // The listener volume is still 0.25 here, so a ratio of 1 shows that the source skips it.
    music->SetIgnoreListenerVolume(true);
    EXPECT_NEAR(Both(Render(0.3)) / full, 1.0f, 0.02f);
}

struct SideCase
{
    const char* name;
    Vector3 source;
    // Degrees about the y axis; 0 looks along +z with +x on the right, and 180 swaps the sides.
    float listenerYaw;
    bool louderRight;
};

class LoopbackSides : public Loopback, public ::testing::WithParamInterface<SideCase>
{
};

TEST_P(LoopbackSides, LouderOnTheSideOfTheSource)
{
    const SideCase c = GetParam();
    listener->GetTransform()->SetRotation(Quaternion::Euler(0, c.listenerYaw, 0));
    AudioSource* source = AddSource("horn", c.source, Tone(500));
    source->SetSpatialBlend(1.0f);
    // Every source in the table is nearer than 10, so distance takes nothing off and only the
    // panning is measured.
    source->SetMinDistance(10.0f);
    source->Play();
    const std::vector<float> out = Render(0.3);
    if (c.louderRight)
        EXPECT_GT(Right(out), 2.0f * Left(out)) << c.name;
    else
        EXPECT_GT(Left(out), 2.0f * Right(out)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Loopback, LoopbackSides,
    ::testing::Values(SideCase{"right", {5, 0, 0}, 0, true}, SideCase{"left", {-5, 0, 0}, 0, false},
                      SideCase{"right of a listener turned round", {-5, 0, 0}, 180, true},
                      SideCase{"ahead-right", {3, 0, 3}, 0, true}),
    [](const auto& aInfo)
    {
        std::string name;
        // Test names may hold only letters, digits and underscores, so "ahead-right" becomes
        // "ahead_right". The cast is needed because isalnum is undefined for negative char values.
        for (const char c : std::string(aInfo.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(Loopback, FlatSourceIsCentredWhereverItIs)
{
    // The spatial blend is left at its default, which is flat, so 20 units to the right must not
    // shift the sound.
    AudioSource* source = AddSource("music", {20, 0, 0}, Tone(500));
    source->Play();
    const std::vector<float> out = Render(0.3);
    EXPECT_NEAR(Left(out), Right(out), 0.01f);
}

TEST_F(Loopback, DistanceRollsOffAsMinOverDistance)
{
    // Starts at exactly the minimum distance, where the level is still full, which makes it the
    // reference for the ratios below.
    AudioSource* source = AddSource("horn", {0, 0, 2}, Tone(500));
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(2.0f);
    source->SetMaxDistance(20.0f);
    source->Play();
    const float near = Both(Render(0.3));
    // Minimum over distance: 2 / 8 = 0.25.
    source->GetTransform()->SetPosition({0, 0, 8});
    EXPECT_NEAR(Both(Render(0.3)) / near, 0.25f, 0.02f);
    // The distance is held at the maximum of 20, so the gain is 2 / 20 = 0.1 and not 2 / 50.
    source->GetTransform()->SetPosition({0, 0, 50});
    EXPECT_NEAR(Both(Render(0.3)) / near, 0.1f, 0.01f) << "no further fall beyond the maximum distance";
    // Half of the flat gain 1 plus half of the spatial gain 0.1 gives 0.55.
    source->SetSpatialBlend(0.5f);
    EXPECT_NEAR(Both(Render(0.3)) / near, 0.55f, 0.03f) << "half blended: half way to full volume";
}

TEST_F(Loopback, ListenerPauseHoldsSourcesButNotThoseThatIgnoreIt)
{
    AudioSource* engine = AddSource("engine", {}, Tone(300));
    AudioSource* button = AddSource("button", {}, Tone(300));
    button->SetIgnoreListenerPause(true);
    engine->Play();
    const float one = Both(Render(0.3));
    // The first tone has run 0.3 s, or 90 whole cycles, so the two are in phase and add up to
    // nearly double.
    button->Play();
    const float two = Both(Render(0.3));
    EXPECT_GT(two, one * 1.5f);

    AudioListener::SetPause(true);
    const float paused = Both(Render(0.3));
    EXPECT_NEAR(paused / one, 1.0f, 0.1f) << "only the button is heard";
    EXPECT_TRUE(engine->IsPlaying()) << "held, not stopped";
    const float heldAt = engine->Time();
    // With the button stopped nothing may be heard, and the held source must not have moved on.
    button->Stop();
    EXPECT_LT(Both(Render(0.3)), one * 0.001f);
    EXPECT_FLOAT_EQ(engine->Time(), heldAt);

    AudioSource* late = AddSource("late", {}, Tone(300));
    late->Play(); // started while paused: waits for the end of the pause
    EXPECT_LT(Both(Render(0.2)), one * 0.001f);
    AudioListener::SetPause(false);
    EXPECT_GT(Both(Render(0.3)), one * 1.5f) << "engine and late go on";
    EXPECT_GT(engine->Time(), heldAt);
}

TEST_F(Loopback, SourcePauseAndUnPause)
{
    AudioSource* source = AddSource("tone", {}, Tone(300));
    source->Play();
    Render(0.2);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // The position is read after the pause, so any advance during the silent render would show.
    const float at = source->Time();
    EXPECT_LT(Both(Render(0.2)), 1e-4f);
    EXPECT_FLOAT_EQ(source->Time(), at);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(Both(Render(0.2)), 0.1f);
}

TEST_F(Loopback, TimeSetBeforePlayIsWherePlayStarts)
{
    // The clip lasts 2 s, so 1.5 s plus 0.2 s of play stays clear of the loop point.
    AudioSource* source = AddSource("tone", {}, Tone(300, 2.0f));
    source->SetTime(1.5f);
    source->Play();
    Render(0.2);
    EXPECT_NEAR(source->Time(), 1.7f, 0.03f);
    source->SetTime(0.25f); // while playing: a jump
    Render(0.1);
    EXPECT_NEAR(source->Time(), 0.35f, 0.03f);
    source->Play(); // again from the start
    Render(0.1);
    EXPECT_NEAR(source->Time(), 0.1f, 0.03f);
}

TEST_F(Loopback, DelayedPlayCountsAsPlayingAndStartsLater)
{
    AudioSource* scrape = AddSource("scrape", {}, Tone(300));
    scrape->PlayDelayed(0.3f);
    EXPECT_TRUE(scrape->IsPlaying());
    const std::vector<float> quiet = Render(0.2);
    EXPECT_LT(Both(quiet), 1e-4f);
    // This render covers 0.2 s to 0.5 s after the call, so the tone sets in partway, at 0.3 s.
    EXPECT_GT(Both(Render(0.3)), 0.1f);
    scrape->Stop();
    EXPECT_FALSE(scrape->IsPlaying());
}

TEST_F(Loopback, AClipThatDoesNotLoopEnds)
{
    AudioSource* click = AddSource("click", {}, Tone(1000, 0.1f));
    // AddSource turns looping on, and a looping clip would never end by itself.
    click->SetLoop(false);
    click->Play();
    EXPECT_TRUE(click->IsPlaying());
    Render(0.3);
    EXPECT_FALSE(click->IsPlaying());
    click->Play();
    EXPECT_TRUE(click->IsPlaying()) << "plays again from the start";
}

TEST_F(Loopback, SwitchedOffSourcesStopAndRefuseToPlay)
{
    AudioSource* horn = AddSource("horn", {}, Tone(300));
    horn->Play();
    horn->SetEnabled(false);
    EXPECT_FALSE(horn->IsPlaying());
    horn->Play();
    EXPECT_FALSE(horn->IsPlaying());
    EXPECT_LT(Both(Render(0.2)), 1e-4f);
    // Switched on again so that the inactive object is the only thing left to refuse the play.
    horn->SetEnabled(true);
    horn->GetGameObject()->SetActive(false);
    horn->Play();
    EXPECT_FALSE(horn->IsPlaying());
}

TEST_F(Loopback, DopplerRaisesThePitchOfAnApproachingSource)
{
    AudioSource* car = AddSource("car", {0, 0, 200}, Tone(400, 1.0f));
    car->SetSpatialBlend(1.0f);
    // Farther than the car ever is, so the level stays even while the car moves.
    car->SetMinDistance(500.0f);
    car->Play();
    Render(0.1);
    // 50 m/s towards the listener: 343 / (343 - 50) = 1.17.
    AudioSystem::Instance().ClearLoopback();
    // Stepped by hand instead of with Render, because the car has to move before each frame: 50 *
    // 0.02 = 1 m at a time.
    for (int i = 0; i < 15; ++i)
    {
        car->GetTransform()->SetPosition(car->GetTransform()->Position() -
                                         Vector3(0, 0, 50.0f * static_cast<float>(FRAME)));
        Step(1, FRAME);
    }
    const std::vector<float> moving = AudioSystem::Instance().LoopbackSamples();
    // Skips 1000 sample pairs, a little over one frame, so the change to the shifted pitch does
    // not count. The offset must be even, or the channels would swap.
    const float period = test::MeanPeriod(test::Channel(std::span<const float>(moving).subspan(2000), 2, 0));
    EXPECT_NEAR(RATE / 400.0f / period, 343.0f / 293.0f, 0.02f);
    car->SetDopplerLevel(0.0f);
    const std::vector<float> still = Render(0.2);
    EXPECT_NEAR(test::MeanPeriod(test::Channel(still, 2, 0)), RATE / 400.0f, 0.3f);
}

TEST_F(Loopback, TeleportIsNotMotion)
{
    AudioSource* car = AddSource("car", {0, 0, 100}, Tone(400, 1.0f));
    car->SetSpatialBlend(1.0f);
    car->SetMinDistance(500.0f);
    car->Play();
    Render(0.1);
    // Taken as motion, 400 m in one 20 ms frame would be 20000 m/s; the period must stay at 120
    // samples.
    car->GetTransform()->SetPosition({0, 0, -300}); // the world moved back by 400 m
    const std::vector<float> out = Render(0.2);
    EXPECT_NEAR(test::MeanPeriod(test::Channel(out, 2, 0)), RATE / 400.0f, 0.3f);
}

TEST_F(Loopback, WritesItsSoundToAWavFileAtShutdown)
{
    const std::string path = ::testing::TempDir() + "/loopback_run.wav";
    std::remove(path.c_str());
    // Replaces the system made by the fixture with one that has a path to record to.
    AudioSystem::Create(EAudioBackend::eLoopback, AudioSystemOptions{RATE, path});
    AddSource("tone", {}, Tone(440))->Play();
    Step(10, FRAME);
    // The file is written at shutdown, so this has to come before the load.
    Engine::Instance().Shutdown();
    WavFile::Data data;
    ASSERT_TRUE(WavFile::Load(path, data));
    EXPECT_EQ(data.channels, 2);
    EXPECT_EQ(data.frequency, RATE);
    // Ten frames of 960 pairs make 19200 samples; nothing is skipped, as the file holds the run
    // from its start.
    EXPECT_EQ(data.samples.size(), static_cast<size_t>(RATE * 10 * FRAME + 0.5) * 2);
    EXPECT_GT(test::Rms(data.samples), 0.1f);
    std::remove(path.c_str());
}

TEST_F(Loopback, ANewSystemTakesOverLiveSources)
{
    AudioSource* source = AddSource("tone", {}, Tone(440));
    source->Play();
    Render(0.1);
    // The source outlives the system it was playing on; it goes quiet, and the next Play must work
    // on the new system.
    AudioSystem::Create(EAudioBackend::eLoopback, AudioSystemOptions{RATE, ""});
    EXPECT_FALSE(source->IsPlaying()) << "its voice went with the old system";
    source->Play();
    EXPECT_GT(Both(Render(0.2)), 0.1f);
}

} // namespace
} // namespace vel
