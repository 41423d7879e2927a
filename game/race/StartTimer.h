#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UILabel.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/shell/time/ZQVTimer.h"

namespace vel
{

// The countdown before every race start and restart: two digits, then "GO", on real time at
// 1.4 times its pace. It sits on an object that stays active; Widget is the part shown.
class StartTimer : public Behaviour
{
public:
    static constexpr float TIMER_SPEED = 1.4f;

    Event<> OnComplete;

    // Set by the scene.
    Ref<GameObject> Widget;
    float Interval = 3.8f;
    Ref<UILabel> timeLabel;
    Ref<GameObject> RedLight;
    Ref<GameObject> GreenLight;
    Color Col1 = Color::White();
    Color Col2 = Color::Green();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Run();
    void Stop();
    void Hide(float aDuration, float aDelay);
    void ClearAllEvents();
    void Pause();

    // What the label shows now, its colour, and the widget's alpha.
    const std::string& Text() const { return mText; }
    const Color& TextColor() const { return mTextColor; }
    float Alpha() const { return mAlpha; }
    int TimeValue() const { return mTimeValue; }
    bool IsRunning() const { return mStartTimer && mStartTimer->IsRunning(); }

private:
    void SetTimeValue(int aValue);
    void SetAlpha(float aAlpha);
    std::unique_ptr<ZQVTimer> MakeTimer() const;
    void SubscribeTimer();
    void UnsubscribeTimer();
    void OnTimerExpired();
    void CancelFade();
    Routine FadeOut(float aDuration, std::uint64_t aFade);

    // Replaced on Stop, so a routine of a stopped countdown never ticks a new one.
    std::unique_ptr<ZQVTimer> mStartTimer;
    // The fresh timer Stop puts in place, made ahead: a race's end allocates none.
    std::unique_ptr<ZQVTimer> mSpareTimer;
    bool mStartTimerUsed = false;
    DelayedInvoke mDelayedInvoke;
    Event<>::HandlerId mTickId = 0;
    Event<int32_t>::HandlerId mSubTickId = 0;
    RoutineHandle mFade{};
    std::uint64_t mFadeSerial = 0;
    bool mFading = false;
    std::string mText;
    Color mTextColor = Color::White();
    float mAlpha = 1.0f;
    int mTimeValue = 0;
};

} // namespace vel
