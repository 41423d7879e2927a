/*
 * Steps a level through attack, decay, sustain and release, one step per call to Next, and scales
 * a buffer by it. NoteOn and NoteOff switch the stage from outside; Next moves the level and
 * changes stage itself when a target is reached. Sustain lasts until NoteOff, and release ends in
 * idle, where the level is 0.
 */
#include "engine/audio/synth/Envelope.h"

#include <algorithm>

namespace vel
{

Envelope::Envelope(float aAttack, float aDecay, float aSustain, float aRelease, int aSampleRate)
    : mAttack(std::max(0.0f, aAttack)), mDecay(std::max(0.0f, aDecay)),
      mSustain(std::clamp(aSustain, 0.0f, 1.0f)), mRelease(std::max(0.0f, aRelease)),
      mSampleRate(static_cast<float>(std::max(1, aSampleRate)))
{
}

// A stage of zero seconds completes in one sample.
float Envelope::PerSample(float aSeconds) const
{
    return aSeconds > 0.0f ? 1.0f / (aSeconds * mSampleRate) : 1.0f;
}

void Envelope::NoteOn()
{
    // The level is kept, so a note restarted during its release climbs from where it is instead of
    // jumping to 0.
    mStage = EStage::eAttack;
}

void Envelope::NoteOff()
{
    if (mStage == EStage::eIdle)
        return;
    mStage = EStage::eRelease;
    // Release falls from wherever the level is now, over the release time.
    mReleaseStep = mLevel * PerSample(mRelease);
}

float Envelope::Next()
{
    switch (mStage)
    {
    case EStage::eIdle:
        mLevel = 0.0f;
        break;
    case EStage::eAttack:
        mLevel += PerSample(mAttack);
        if (mLevel >= 1.0f)
        {
            mLevel = 1.0f;
            mStage = EStage::eDecay;
        }
        break;
    case EStage::eDecay:
        mLevel -= (1.0f - mSustain) * PerSample(mDecay);
        if (mLevel <= mSustain)
        {
            mLevel = mSustain;
            mStage = EStage::eSustain;
        }
        break;
    case EStage::eSustain:
        mLevel = mSustain;
        break;
    case EStage::eRelease:
        mLevel -= mReleaseStep;
        if (mLevel <= 0.0f || mReleaseStep <= 0.0f)
        {
            mLevel = 0.0f;
            mStage = EStage::eIdle;
        }
        break;
    }
    return mLevel;
}

void Envelope::Apply(std::span<float> aSamples, float aHold)
{
    // At 48000 Hz a hold of 0.5 seconds releases at sample 24000; with a hold as long as the
    // buffer or longer, the release is not reached here.
    const size_t releaseAt = static_cast<size_t>(std::max(0.0f, aHold) * mSampleRate);
    NoteOn();
    for (size_t i = 0; i < aSamples.size(); ++i)
    {
        if (i == releaseAt)
            NoteOff();
        aSamples[i] *= Next();
    }
}

} // namespace vel
