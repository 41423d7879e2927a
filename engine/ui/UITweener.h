#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/tween/Ease.h"

namespace vel
{

enum class EUITweenStyle
{
    eOnce,
    eLoop,
    ePingPong
};

// A tween component kept on a widget's object and set up with the scene: played forward it runs
// from its start values to its end values, in reverse back again. Enabling it plays it;
// finishing a single run disables it and raises OnFinished. Real time unless told otherwise.
class UITweener : public Behaviour
{
public:
    // The tweener whose OnFinished is running.
    static UITweener* Current();

    Event<> OnFinished;

    float Duration() const { return mDuration; }
    void SetDuration(float aSeconds) { mDuration = aSeconds; }
    float Delay() const { return mDelay; }
    void SetDelay(float aSeconds) { mDelay = aSeconds; }
    EEase Ease() const { return mEase; }
    void SetEase(EEase aEase) { mEase = aEase; }
    EUITweenStyle Style() const { return mStyle; }
    void SetStyle(EUITweenStyle aStyle) { mStyle = aStyle; }
    bool IgnoreTimeScale() const { return mIgnoreTimeScale; }
    void SetIgnoreTimeScale(bool aIgnore) { mIgnoreTimeScale = aIgnore; }

    // 0 at the start values, 1 at the end values.
    float Factor() const { return mFactor; }
    bool Forward() const { return mDirection > 0; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool aForward);
    // Back to the start of the current direction (start values forward, end values reversed).
    void ResetToBeginning();
    // Puts the values at a factor now.
    void Sample(float aFactor);

protected:
    void OnEnable() override;
    void Update() override;
    // Applies the eased factor (0..1, may overshoot) to the target.
    virtual void OnSample(float aEased) = 0;

private:
    float mDuration = 1.0f;
    float mDelay = 0.0f;
    EEase mEase = EEase::eLinear;
    EUITweenStyle mStyle = EUITweenStyle::eOnce;
    bool mIgnoreTimeScale = true;
    float mFactor = 0.0f;
    int mDirection = 1;
    float mWaited = 0.0f;
};

} // namespace vel
