#pragma once

#include <span>

namespace vel
{

// Linear attack-decay-sustain-release envelope stepped once per sample. Times in seconds.
class Envelope
{
public:
    enum class EStage
    {
        eIdle,
        eAttack,
        eDecay,
        eSustain,
        eRelease
    };

    Envelope(float aAttack, float aDecay, float aSustain, float aRelease, int aSampleRate);

    void NoteOn();
    void NoteOff();
    EStage Stage() const { return mStage; }
    float Level() const { return mLevel; }
    bool IsActive() const { return mStage != EStage::eIdle; }

    float Next();
    // Multiplies the buffer by the envelope; the note is released aHold seconds after its start.
    void Apply(std::span<float> aSamples, float aHold);

private:
    float PerSample(float aSeconds) const;

    float mAttack, mDecay, mSustain, mRelease;
    float mSampleRate;
    EStage mStage = EStage::eIdle;
    float mLevel = 0.0f;
    float mReleaseStep = 0.0f;
};

} // namespace vel
