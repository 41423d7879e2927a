#include "TrackSceneFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "game/content/InterfaceSounds.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

namespace vel::test
{
namespace
{

// A race's sound rendered into memory, as a player would hear it, searched for the
// interface sounds by their shape.
class RaceSoundCapture : public TrackSceneFixture
{
protected:
    static constexpr int RATE = InterfaceSounds::SAMPLE_RATE;

    void SetUp() override
    {
        TrackSceneFixture::SetUp();
        AudioSystem::Create(EAudioBackend::eLoopback, AudioSystemOptions{RATE, ""});
    }

    // Frames rendered so far (one frame: a left and a right sample).
    static std::size_t Rendered() { return AudioSystem::Instance().LoopbackSamples().size() / 2; }

    // How loud the first aLength seconds of aClip sound anywhere in the frames [aFrom, aTo)
    // of the capture, left and right summed: the best least-squares gain of the clip's shape
    // starting in that span (about 0 where it is not).
    static float Gain(const AudioClip& aClip, float aLength, std::size_t aFrom, std::size_t aTo)
    {
        const std::vector<float>& capture = AudioSystem::Instance().LoopbackSamples();
        const std::size_t length =
            static_cast<std::size_t>(std::min(aClip.Samples(), static_cast<int>(aLength * RATE)));
        std::vector<double> clip(length);
        double clipEnergy = 0.0;
        for (std::size_t i = 0; i < length; ++i)
        {
            clip[i] = aClip.SampleAt(static_cast<int>(i), 0);
            clipEnergy += clip[i] * clip[i];
        }
        std::vector<double> mono;
        const std::size_t end = std::min(aTo + length, capture.size() / 2);
        for (std::size_t f = aFrom; f < end; ++f)
            mono.push_back(static_cast<double>(capture[2 * f]) + capture[2 * f + 1]);
        double best = 0.0;
        for (std::size_t lag = 0; lag + length <= mono.size() && lag < aTo - aFrom; ++lag)
        {
            double dot = 0.0;
            for (std::size_t i = 0; i < length; ++i)
                dot += mono[lag + i] * clip[i];
            best = std::max(best, dot / clipEnergy);
        }
        return static_cast<float>(best);
    }
};

TEST_F(RaceSoundCapture, ARaceClicksAndTicksThroughItsLastSeconds)
{
    GameScenario::Instance().SetTrafficDensity(0.0f);
    Load(EModeType::eTIME, "Highway");
    GameManager& race = GameManager::Instance();
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Step(60, FRAME);
    ASSERT_EQ(AudioSystem::Instance().Backend(), EAudioBackend::eLoopback);
    UIManager* ui = race.GetUIManager();
    UIEventForwarder* forwarder = Object::FindObjectOfType<UIEventForwarder>();

    // Racing, no interface sound: what the clicks and ticks stand out from.
    const std::size_t quietFrom = Rendered();
    Step(30, FRAME);
    const std::size_t quietTo = Rendered();
    ui->OnPauseButtonClicked();
    forwarder->OnPauseButtonClicked();
    const std::size_t clickTo = Rendered() + RATE / 10;
    Step(40, FRAME);
    forwarder->OnPauseContinueButtonClicked();
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Step(30, FRAME);
    const std::size_t tickFrom = Rendered();
    race.RemainingRaceTimer()->SetValue(9.5f);
    Step(40, FRAME);
    const std::size_t tickTo = Rendered();

    const AudioClip& click = *InterfaceSounds::Button();
    const AudioClip& tick = *InterfaceSounds::TikTak();
    const float clickHeard = Gain(click, 0.09f, quietTo, clickTo);
    const float clickQuiet = Gain(click, 0.09f, quietFrom, quietTo - RATE / 10);
    const float tickHeard = Gain(tick, 0.3f, tickFrom, tickTo);
    const float tickQuiet = Gain(tick, 0.3f, quietFrom, quietTo - RATE / 3);
    std::printf("click %.3f (racing %.3f), tick-tock %.3f (racing %.3f)\n", clickHeard, clickQuiet, tickHeard,
                tickQuiet);
    // The click plays at its own level 0.8, the tick-tock at the road's sound level; either
    // would be heard over the car.
    EXPECT_GT(clickHeard, 0.5f);
    EXPECT_LT(clickQuiet, 0.3f);
    EXPECT_GT(tickHeard, 0.3f);
    EXPECT_LT(tickQuiet, 0.2f);
}

} // namespace
} // namespace vel::test
