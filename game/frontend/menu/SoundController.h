#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/shell/controls/IMenuSoundInterface.h"
#include "game/shell/singletons/ZQVSingleManager.h"

namespace vel
{

// Plays the menu music and the interface sounds, and owns the music and effect levels kept
// in the player data. Each sound has a source and a mixing level set in the scene; a
// missing source is skipped.
class SoundController : public ZQVSingleManager<SoundController>, public IMenuSoundInterface
{
public:
    static constexpr float MUSIC_THRESHOLD = 0.05f;

    // Scene data: a mixing level and a source per sound.
    float MenuBackGroundMusicLevel = 1.0f;
    Ref<AudioSource> MenuBackGroundMusic;
    float ButtonSoundLevel = 1.0f;
    Ref<AudioSource> ButtonSoundEffect;
    float CashRegisterSoundLevel = 1.0f;
    Ref<AudioSource> CashRegisterSound;
    float VehicleSetupSoundLevel = 1.0f;
    Ref<AudioSource> VehicleSetupSound;
    float CashSoundLevel = 1.0f;
    Ref<AudioSource> CashSound;
    float CoinSoundLevel = 1.0f;
    Ref<AudioSource> CoinSound;
    float CreditsSoundLevel = 1.0f;
    Ref<AudioSource> CreditsSound;
    float TypingSoundLevel = 1.0f;
    Ref<AudioSource> TypingSound;
    float AchievementSoundLevel = 1.0f;
    Ref<AudioSource> AchievementSound;
    float TikTakSoundLevel = 1.0f;
    Ref<AudioSource> TikTakSound;
    float GameOverTranstitionSoundLevel = 1.0f;
    Ref<AudioSource> GameOverTranstitionSound;
    float CoinCountSoundLevel = 1.0f;
    Ref<AudioSource> CoinCountSound;
    float CheckPointSoundLevel = 1.0f;
    Ref<AudioSource> CheckPointSound;
    float EngineSoundLevel = 1.0f;
    Ref<AudioSource> EngineSound;
    float CarPassSoundLevel = 1.0f;
    Ref<AudioSource> CarPassSound;
    float CarPassSound2Level = 1.0f;
    Ref<AudioSource> CarPassSound2;
    float CountDownSoundLevel = 1.0f;
    Ref<AudioSource> CountDownSound;
    float CountDownLastSoundLevel = 1.0f;
    Ref<AudioSource> CountDownLastSound;
    float ImpactSoundLevel = 1.0f;
    Ref<AudioSource> ImpactSound;

    void Start() override;

    void PlayButtonSound() override { PlayPlain(ButtonSoundEffect); }
    void PlayCashRegisterSound() override { PlayPlain(CashRegisterSound); }
    void PlaySetupSound() override { PlayPlain(VehicleSetupSound); }
    void PlayCashSound(float aTime) override { PlayTimed(CashSound, aTime); }
    void PlayGoldSound(float aTime) override { PlayTimed(CoinSound, aTime); }
    void PlayCreditsSound(float aTime) override { PlayTimed(CreditsSound, aTime); }
    void PlayTypingSound(float aTime) override { PlayTimed(TypingSound, aTime); }
    void PlayAchievementSound() override { PlayPlain(AchievementSound); }
    void PlayLoopedTikTakSound(bool aPlay, float aVolume) override;

    // Stored as MusicLevel; the music plays while the level is above 0.05.
    void SetMusicLevel(float aVal);
    // Stored as SoundLevel and SoundEnabled; effects sound while the level is 0.05 or more.
    void SetSoundEffectLevel(float aVal);
    void SetMusicEnabledState(bool aEnabled);

    void PlayGameOverTranstitionSound() { PlayPlain(GameOverTranstitionSound); }
    void PlayEngineSound() { PlayPlain(EngineSound); }
    void PlayCheckPointSound() { PlayPlain(CheckPointSound); }
    void PlayCountDownSound() { PlayPlain(CountDownSound); }
    void PlayCountDownLastSound() { PlayPlain(CountDownLastSound); }
    void PlayImpactSound() { PlayPlain(ImpactSound); }
    // True when the sound was started; false while it still plays or effects are off.
    bool PlayCarPassSound() { return PlayIfIdle(CarPassSound); }
    bool PlayCarPassSound2() { return PlayIfIdle(CarPassSound2); }
    void PlayCoinCountSound(bool aPlay);

    float MusicLevel() const { return mMusicLevel; }
    float SoundEffectLevel() const { return mSoundEffectLevel; }
    bool MenuMusicEnabled() const { return mMenuMusicEnabled; }
    bool SoundEffectEnabled() const { return mSoundEffectEnabled; }

private:
    void PlayPlain(const Ref<AudioSource>& aSource);
    void PlayTimed(const Ref<AudioSource>& aSource, float aTime);
    bool PlayIfIdle(const Ref<AudioSource>& aSource);

    float mMusicLevel = 1.0f;
    float mSoundEffectLevel = 1.0f;
    bool mMenuMusicEnabled = false;
    bool mSoundEffectEnabled = true;
};

} // namespace vel
