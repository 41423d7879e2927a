/*
 * Turns two user levels, one for music and one for effects, into volumes for the scene's audio
 * sources, and keeps the player data in step. Start passes the stored levels through the public
 * setters, so the sources and the enabled flags are set by one path. An effect's volume is its
 * mixing level times the effect level, applied over one table, and the play methods check the
 * enabled flag before starting anything. Music ends in SetMusicEnabledState, which starts or stops
 * its source.
 */
#include "game/frontend/menu/SoundController.h"

#include "game/data/PlayerData.h"
#include "game/shell/time/DelayedInvoke.h"

#include <array>

namespace vel
{
namespace
{
// Holds pointers to members, not to objects, so one constant table serves whichever controller
// applies it through this.
struct EffectSound
{
    float SoundController::*mLevel;
    Ref<AudioSource> SoundController::*mSource;
};

// Every effect source, in the order their volumes are set.
constexpr std::array<EffectSound, 18> EFFECTS = {{
    {&SoundController::ButtonSoundLevel, &SoundController::ButtonSoundEffect},
    {&SoundController::CashRegisterSoundLevel, &SoundController::CashRegisterSound},
    {&SoundController::VehicleSetupSoundLevel, &SoundController::VehicleSetupSound},
    {&SoundController::CashSoundLevel, &SoundController::CashSound},
    {&SoundController::CoinSoundLevel, &SoundController::CoinSound},
    {&SoundController::CreditsSoundLevel, &SoundController::CreditsSound},
    {&SoundController::TypingSoundLevel, &SoundController::TypingSound},
    {&SoundController::AchievementSoundLevel, &SoundController::AchievementSound},
    {&SoundController::CarPassSoundLevel, &SoundController::CarPassSound},
    {&SoundController::CarPassSound2Level, &SoundController::CarPassSound2},
    {&SoundController::TikTakSoundLevel, &SoundController::TikTakSound},
    {&SoundController::EngineSoundLevel, &SoundController::EngineSound},
    {&SoundController::CheckPointSoundLevel, &SoundController::CheckPointSound},
    {&SoundController::GameOverTranstitionSoundLevel, &SoundController::GameOverTranstitionSound},
    {&SoundController::CoinCountSoundLevel, &SoundController::CoinCountSound},
    {&SoundController::CountDownSoundLevel, &SoundController::CountDownSound},
    {&SoundController::CountDownLastSoundLevel, &SoundController::CountDownLastSound},
    {&SoundController::ImpactSoundLevel, &SoundController::ImpactSound},
}};
} // namespace

void SoundController::Start()
{
    PlayerData& data = PlayerData::Instance();
    SetMusicLevel(data.MusicLevel());
    SetSoundEffectLevel(data.SoundLevel());
    // Clicks are heard while the game's audio is paused or turned down.
    if (AudioSource* button = ButtonSoundEffect.Get())
    {
        button->SetIgnoreListenerPause(true);
        button->SetIgnoreListenerVolume(true);
    }
}

void SoundController::SetMusicLevel(float aVal)
{
    // Stored before the source is looked up, so the level is kept even when the scene has no music
    // source.
    PlayerData::Instance().SetMusicLevel(aVal);
    mMusicLevel = aVal;
    AudioSource* music = MenuBackGroundMusic.Get();
    if (!music)
        return;
    // A mixing level of 0.8 and a user level of 0.5 give a volume of 0.4.
    music->SetVolume(MenuBackGroundMusicLevel * aVal);
    SetMusicEnabledState(aVal > MUSIC_THRESHOLD);
}

void SoundController::SetSoundEffectLevel(float aVal)
{
    mSoundEffectLevel = aVal;
    mSoundEffectEnabled = aVal >= MUSIC_THRESHOLD;
    PlayerData& data = PlayerData::Instance();
    // The level as given is stored, not the silenced one below: 0.03 stays 0.03 in the player
    // data, while mSoundEffectLevel becomes 0 and mutes the sources.
    data.SetSoundLevel(aVal);
    data.SetSoundEnabled(mSoundEffectEnabled);
    if (!mSoundEffectEnabled)
        mSoundEffectLevel = 0.0f;
    for (const EffectSound& effect : EFFECTS)
        if (AudioSource* source = (this->*effect.mSource).Get())
            source->SetVolume(this->*effect.mLevel * mSoundEffectLevel);
}

void SoundController::SetMusicEnabledState(bool aEnabled)
{
    if (AudioSource* music = MenuBackGroundMusic.Get())
    {
        // Play is called only on a silent source, so moving the level from 0.4 to 0.5 leaves the
        // track running.
        if (aEnabled && !music->IsPlaying())
            music->Play();
        else if (!aEnabled && music->IsPlaying())
            music->Stop();
    }
    PlayerData::Instance().SetMusicEnabled(aEnabled);
    mMenuMusicEnabled = aEnabled;
}

void SoundController::PlayPlain(const Ref<AudioSource>& aSource)
{
    if (!mSoundEffectEnabled)
        return;
    if (AudioSource* source = aSource.Get())
        source->Play();
}

void SoundController::PlayTimed(const Ref<AudioSource>& aSource, float aTime)
{
    AudioSource* source = aSource.Get();
    if (!mSoundEffectEnabled || !source)
        return;
    source->Play();
    // The delayed stop keeps a Ref, not the raw pointer, and looks the source up again, as it may
    // be gone by then.
    Ref<AudioSource> stop = aSource;
    DelayedInvoke(*this, aTime,
                  [stop]
                  {
                      if (AudioSource* live = stop.Get())
                          live->Stop();
                  });
}

// A missing source also gives false, so a caller can't tell it from one that still plays.
bool SoundController::PlayIfIdle(const Ref<AudioSource>& aSource)
{
    AudioSource* source = aSource.Get();
    if (!mSoundEffectEnabled || !source || source->IsPlaying())
        return false;
    source->Play();
    return true;
}

void SoundController::PlayCoinCountSound(bool aPlay)
{
    AudioSource* source = CoinCountSound.Get();
    if (!source)
        return;
    // Stopping comes before the enabled check, so a running loop can still be ended after effects
    // are switched off.
    if (!aPlay)
    {
        source->Stop();
        return;
    }
    if (!mSoundEffectEnabled)
        return;
    source->SetLoop(true);
    source->Play();
}

// Starts or stops the loop, then uses aVolume as a further factor: an effect level of 0.8 and
// aVolume 0.5 give 0.4 at mixing level 1. A negative aVolume leaves the volume alone, and 0 stops
// the source.
void SoundController::PlayLoopedTikTakSound(bool aPlay, float aVolume)
{
    AudioSource* source = TikTakSound.Get();
    if (!source)
        return;
    if (aPlay)
    {
        if (!mSoundEffectEnabled)
            return;
        if (!source->IsPlaying())
        {
            source->SetLoop(true);
            source->Play();
        }
    }
    else if (source->IsPlaying())
        source->Stop();

    // IsPlaying is asked again because the branches above may just have changed it.
    if (aVolume >= 0.0f && source->IsPlaying())
    {
        if (aVolume != 0.0f)
            source->SetVolume(TikTakSoundLevel * mSoundEffectLevel * aVolume);
        else
            source->Stop();
    }
}

} // namespace vel
