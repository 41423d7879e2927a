#pragma once

#include <memory>

namespace vel
{

class AudioClip;

// The interface sounds and the menu music loop, synthesised once per run; the same samples
// every run.
class InterfaceSounds
{
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Starts synthesising every clip on a worker thread (the game does so while its window
    // opens); a clip asked for before it is done waits for it.
    static void Prepare();
    // Waits for that worker (before the run tears its clips down).
    static void FinishPreparing();

    static std::shared_ptr<AudioClip> Button();
    static std::shared_ptr<AudioClip> CashRegister();
    static std::shared_ptr<AudioClip> Setup();
    // A run of coin clinks long enough for any count-up; the controller stops it.
    static std::shared_ptr<AudioClip> Cash();
    static std::shared_ptr<AudioClip> Coin();
    static std::shared_ptr<AudioClip> Credits();
    static std::shared_ptr<AudioClip> Typing();
    static std::shared_ptr<AudioClip> Achievement();
    // One tick and one tock; played looped.
    static std::shared_ptr<AudioClip> TikTak();
    // An eight-second loop of four chords.
    static std::shared_ptr<AudioClip> MenuMusic();
};

} // namespace vel
