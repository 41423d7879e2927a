#pragma once

namespace vel
{

// The interface sounds every screen plays, in slot order.
class IMenuSoundInterface
{
public:
    virtual ~IMenuSoundInterface() = default;

    virtual void PlayButtonSound() = 0;
    virtual void PlayCashRegisterSound() = 0;
    virtual void PlaySetupSound() = 0;
    // aTime: the length of the caller's count-up; the sound stops then.
    virtual void PlayCashSound(float aTime) = 0;
    virtual void PlayGoldSound(float aTime) = 0;
    virtual void PlayCreditsSound(float aTime) = 0;
    virtual void PlayTypingSound(float aTime) = 0;
    virtual void PlayAchievementSound() = 0;
    // aVolume below 0 leaves the volume; 0 stops the loop.
    virtual void PlayLoopedTikTakSound(bool aPlay, float aVolume) = 0;
};

} // namespace vel
