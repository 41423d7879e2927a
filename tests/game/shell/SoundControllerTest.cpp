/*
 * Checks the sound controller against a silent audio backend, from stored levels down to the
 * playing state of each source. A level set on the controller goes to PlayerData and to the source
 * volumes, and the enabled state then decides whether a later play call starts anything. Timed
 * sounds are followed by stepping frames. Tests that stop game time or pause the listener put that
 * global state back at their end.
 */
#include "UIFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "game/content/InterfaceSounds.h"
#include "game/data/PlayerData.h"
#include "game/frontend/menu/SoundController.h"
#include "game/scenes/SoundControllerObject.h"

namespace vel
{
namespace
{

class SoundControllerTest : public test::UIFixture
{
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        // The empty store must be in place before the controller is built, so that it starts from
        // default levels and not from those saved by an earlier test.
        FreshPlayerData();
        AudioSystem::Create(EAudioBackend::eSilent);
        {
            ConstructionScope scope;
            mSound = BuildSoundController();
        }
        Step();
    }

    void TearDown() override
    {
        UIFixture::TearDown();
        // Levels written by the test are dropped here, so that later tests do not read them.
        FreshPlayerData();
    }

    SoundController* mSound = nullptr;
};

TEST_F(SoundControllerTest, StartsWithTheStoredLevelsAndTheMusicPlaying)
{
    EXPECT_FLOAT_EQ(mSound->MusicLevel(), 1.0f);
    EXPECT_TRUE(mSound->MenuMusicEnabled());
    EXPECT_TRUE(mSound->MenuBackGroundMusic->IsPlaying());
    // The volume at full level is 0.6, so a source's own base volume is not the same thing as the
    // level.
    EXPECT_FLOAT_EQ(mSound->MenuBackGroundMusic->Volume(), 0.6f);
    EXPECT_TRUE(mSound->ButtonSoundEffect->IgnoreListenerPause());
    EXPECT_TRUE(mSound->ButtonSoundEffect->IgnoreListenerVolume());
}

TEST_F(SoundControllerTest, EffectLevelBelowTheThresholdSilencesEffects)
{
    // 0.04 is stored as given even though it counts as off; only the volumes drop to 0.
    mSound->SetSoundEffectLevel(0.04f);
    EXPECT_FLOAT_EQ(mSound->ButtonSoundEffect->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(mSound->CoinSound->Volume(), 0.0f);
    EXPECT_FALSE(PlayerData::Instance().SoundEnabled());
    EXPECT_FLOAT_EQ(PlayerData::Instance().SoundLevel(), 0.04f);
    mSound->PlayButtonSound();
    EXPECT_FALSE(mSound->ButtonSoundEffect->IsPlaying());
}

// The value 0.05 itself falls on different sides: music needs a level above it, effects play from
// it upwards. The effect volume is then the base 0.8 times 0.05, or 0.04.
TEST_F(SoundControllerTest, ThresholdLeavesMusicOffAndEffectsOn)
{
    mSound->SetMusicLevel(0.05f);
    EXPECT_FALSE(mSound->MenuBackGroundMusic->IsPlaying());
    EXPECT_FALSE(PlayerData::Instance().MusicEnabled());
    mSound->SetSoundEffectLevel(0.05f);
    EXPECT_TRUE(mSound->SoundEffectEnabled());
    EXPECT_FLOAT_EQ(mSound->ButtonSoundEffect->Volume(), 0.8f * 0.05f);
    mSound->PlayButtonSound();
    EXPECT_TRUE(mSound->ButtonSoundEffect->IsPlaying());
}

TEST_F(SoundControllerTest, TimedSoundStopsInRealTimeWhileThePauseHolds)
{
    // With game time stopped, only a timer on real time can end the sound. It still plays after
    // 1.4 s and has ended by 1.6 s, around the requested 1.5 s.
    Time::SetTimeScale(0.0f);
    mSound->PlayGoldSound(1.5f);
    EXPECT_TRUE(mSound->CoinSound->IsPlaying());
    Seconds(1.4);
    EXPECT_TRUE(mSound->CoinSound->IsPlaying());
    Seconds(0.2);
    EXPECT_FALSE(mSound->CoinSound->IsPlaying());
    // A duration of 0 leaves the sound silent; it does not mean play to the end.
    mSound->PlayCashSound(0.0f);
    EXPECT_FALSE(mSound->CashSound->IsPlaying());
    Time::SetTimeScale(1.0f);
}

TEST_F(SoundControllerTest, LoopedTickTock)
{
    mSound->PlayLoopedTikTakSound(true, 0.0f);
    EXPECT_FALSE(mSound->TikTakSound->IsPlaying());
    mSound->PlayLoopedTikTakSound(true, 0.5f);
    EXPECT_TRUE(mSound->TikTakSound->IsPlaying());
    EXPECT_TRUE(mSound->TikTakSound->Loop());
    EXPECT_FLOAT_EQ(mSound->TikTakSound->Volume(), 0.5f);
    // A negative volume leaves the current 0.5 in place, whereas 0 in the first call kept the loop
    // from starting.
    mSound->PlayLoopedTikTakSound(true, -1.0f);
    EXPECT_FLOAT_EQ(mSound->TikTakSound->Volume(), 0.5f);
    mSound->PlayLoopedTikTakSound(false, 0.5f);
    EXPECT_FALSE(mSound->TikTakSound->IsPlaying());
    // With effects off, even a full-volume request must not start the loop.
    mSound->SetSoundEffectLevel(0.0f);
    mSound->PlayLoopedTikTakSound(true, 1.0f);
    EXPECT_FALSE(mSound->TikTakSound->IsPlaying());
}

TEST_F(SoundControllerTest, CarPassDoesNotRestartAPlayingSound)
{
    GameObject* pass = GameObject::Create("pass");
    auto* source = pass->AddComponent<AudioSource>();
    source->SetClip(InterfaceSounds::Achievement());
    mSound->CarPassSound = source;
    EXPECT_TRUE(mSound->PlayCarPassSound());
    EXPECT_FALSE(mSound->PlayCarPassSound());
    // The second car pass method is refused too while this source is playing.
    EXPECT_FALSE(mSound->PlayCarPassSound2());
}

TEST_F(SoundControllerTest, ButtonIsHeardWhileTheListenerIsPaused)
{
    AudioListener::SetPause(true);
    mSound->PlayButtonSound();
    Step();
    EXPECT_TRUE(mSound->ButtonSoundEffect->IsPlaying());
    AudioListener::SetPause(false);
}

} // namespace
} // namespace vel
