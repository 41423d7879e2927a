/*
 * Lets a test drive menu code without audio: a button sound request raises mButtons, which the
 * test reads afterwards, while the other sound requests do nothing, so they cannot be told apart
 * or checked here.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "game/shell/controls/IMenuSoundInterface.h"

namespace vel::test
{

// A menu sound stand-in that only counts button presses.
class CountingMenuSound : public Behaviour, public IMenuSoundInterface
{
public:
    int mButtons = 0;
    void PlayButtonSound() override { ++mButtons; }
    void PlayCashRegisterSound() override {}
    void PlaySetupSound() override {}
    void PlayCashSound(float) override {}
    void PlayGoldSound(float) override {}
    void PlayCreditsSound(float) override {}
    void PlayTypingSound(float) override {}
    void PlayAchievementSound() override {}
    void PlayLoopedTikTakSound(bool, float) override {}
};

} // namespace vel::test
