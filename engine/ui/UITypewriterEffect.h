#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace vel
{

// Reveals the label on the same object letter by letter in real time; raises OnFinished once
// the whole text shows. Enabling it starts again from the first letter.
class UITypewriterEffect : public Behaviour
{
public:
    Event<> OnFinished;

    int CharsPerSecond() const { return mCharsPerSecond; }
    void SetCharsPerSecond(int aRate) { mCharsPerSecond = aRate > 0 ? aRate : 1; }
    bool IsActive() const { return mActive; }

    void ResetToBeginning();
    // Shows everything now and raises OnFinished if it had not yet.
    void Finish();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int mCharsPerSecond = 20;
    float mElapsed = 0;
    bool mActive = false;
};

} // namespace vel
