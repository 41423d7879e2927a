/*
 * Shows a countdown through a label, a pair of lights and a widget, fed by a ZQVTimer. Run
 * subscribes to the timer and starts it; its whole-number sub-ticks go to SetTimeValue, and its
 * tick goes to OnTimerExpired, which informs the listeners and starts the fade. Stop puts an
 * unused timer in place and resets the widget. Hide, its delayed start and the FadeOut routine
 * share mFadeSerial: raising it makes each earlier fade stale.
 */
#include "game/race/StartTimer.h"

#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cstdio>

namespace vel
{

namespace
{
constexpr float FADE_DELAY = 0.5f;
constexpr float FADE_DURATION = 0.5f;

std::string TwoDigits(int aValue)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", aValue);
    return text;
}
} // namespace

std::unique_ptr<ZQVTimer> StartTimer::MakeTimer() const
{
    return std::make_unique<ZQVTimer>(Interval, "StartRaceTimer", TIMER_SPEED, true);
}

void StartTimer::Awake()
{
    mStartTimer = MakeTimer();
    mSpareTimer = MakeTimer();
    mStartTimerUsed = false;
}

void StartTimer::Start()
{
    // The cast truncates, so an interval of 3.8 first shows "03".
    SetTimeValue(static_cast<int>(Interval));
}

void StartTimer::OnDestroy()
{
    UnsubscribeTimer();
}

void StartTimer::Run()
{
    // Run also works before Awake has been called; the timer is made here then.
    if (!mStartTimer)
        Awake();
    if (!mSpareTimer)
        mSpareTimer = MakeTimer();
    SetTimeValue(static_cast<int>(mStartTimer->Interval()));
    if (GameObject* widget = Widget.Get())
        widget->SetActive(true);
    if (mStartTimer->IsRunning())
        return;
    // Pause leaves the handlers subscribed, so a paused timer goes on without a second
    // subscription or a new interval.
    if (!mStartTimer->IsPaused())
    {
        // A scene may change the interval after creation; a fresh run takes it.
        if (mStartTimer->Interval() != Interval)
        {
            mStartTimer->SetInterval(Interval);
            SetTimeValue(static_cast<int>(Interval));
        }
        SubscribeTimer();
    }
    mStartTimerUsed = true;
    mStartTimer->Start(*this);
}

void StartTimer::Stop()
{
    // Must come before the swap below, as the handler ids belong to the events of the present
    // timer.
    UnsubscribeTimer();
    if (mStartTimer)
        mStartTimer->Stop();
    if (mStartTimer && !mStartTimerUsed)
    {
        // Never started since it was made: already as a fresh one would be.
        mStartTimer->SetInterval(Interval);
    }
    else if (mSpareTimer)
    {
        // Made before a scene could change the interval.
        mSpareTimer->SetInterval(Interval);
        // The move leaves the spare empty until the next Run makes another.
        mStartTimer = std::move(mSpareTimer);
    }
    else
        mStartTimer = MakeTimer();
    mStartTimerUsed = false;
    // Comes before the alpha is restored, so no pending fade can dim the widget afterwards.
    CancelFade();
    if (GameObject* widget = Widget.Get())
        widget->SetActive(false);
    SetAlpha(1.0f);
}

void StartTimer::Hide(float aDuration, float aDelay)
{
    const std::uint64_t fade = ++mFadeSerial;
    auto begin = [this, aDuration, fade]
    {
        if (fade != mFadeSerial)
            return;
        SetAlpha(1.0f);
        mFading = true;
        mFade = StartCoroutine(FadeOut(aDuration, fade));
    };
    if (aDelay == 0.0f)
        begin();
    else
        mDelayedInvoke.InvokeLater(*this, aDelay, begin);
}

void StartTimer::ClearAllEvents()
{
    UnsubscribeTimer();
    OnComplete.Clear();
}

void StartTimer::Pause()
{
    if (mStartTimer)
        mStartTimer->Pause();
}

void StartTimer::SetTimeValue(int aValue)
{
    mTimeValue = aValue;
    const bool go = aValue == 0;
    // The lights change only as a pair; with one of them unset, neither is touched.
    if (GameObject* red = RedLight.Get(); red && GreenLight.Get())
    {
        red->SetActive(!go);
        GreenLight.Get()->SetActive(go);
    }
    // 3 gives "03" in Col1 with the red light; 0 gives "GO" in Col2 with the green one.
    mText = go ? "GO" : TwoDigits(aValue);
    mTextColor = go ? Col2 : Col1;
    if (UILabel* label = timeLabel.Get())
    {
        label->SetText(mText);
        label->SetColor(mTextColor);
    }
}

void StartTimer::SetAlpha(float aAlpha)
{
    mAlpha = aAlpha;
    if (GameObject* widget = Widget.Get())
        if (UIRect* rect = widget->GetComponent<UIRect>())
            rect->SetAlpha(aAlpha);
}

void StartTimer::SubscribeTimer()
{
    UnsubscribeTimer();
    mTickId = mStartTimer->OnTick().Add([this] { OnTimerExpired(); });
    mSubTickId = mStartTimer->OnIntegerSubTick().Add([this](int32_t aWhole) { SetTimeValue(aWhole); });
}

void StartTimer::UnsubscribeTimer()
{
    if (!mStartTimer)
        return;
    // An id of 0 stands for no handler, so calling this twice is harmless.
    if (mTickId != 0)
        mStartTimer->OnTick().Remove(mTickId);
    if (mSubTickId != 0)
        mStartTimer->OnIntegerSubTick().Remove(mSubTickId);
    mTickId = 0;
    mSubTickId = 0;
}

void StartTimer::OnTimerExpired()
{
    // Listeners are dropped after the call, so each run needs its own added again.
    OnComplete.Invoke();
    UnsubscribeTimer();
    OnComplete.Clear();
    Hide(FADE_DURATION, FADE_DELAY);
}

void StartTimer::CancelFade()
{
    ++mFadeSerial;
    mDelayedInvoke.Cancel();
    if (mFading && mFade)
        StopCoroutine(mFade);
    mFading = false;
    mFade = {};
}

Routine StartTimer::FadeOut(float aDuration, std::uint64_t aFade)
{
    float elapsed = 0.0f;
    while (elapsed < aDuration)
    {
        co_await NextFrame{};
        // Checked after the wait, since a newer Hide or a CancelFade may have come in the
        // meantime.
        if (aFade != mFadeSerial)
            co_return;
        elapsed += Time::UnscaledDeltaTime();
        // With a duration of 0.5, the alpha is 0.75 after 0.125 seconds. A duration of 0 skips the
        // loop, and so this division.
        SetAlpha(std::clamp(1.0f - elapsed / aDuration, 0.0f, 1.0f));
    }
    if (aFade != mFadeSerial)
        co_return;
    // Switched off before the alpha returns to 1, so the widget does not flash and its next
    // showing starts opaque.
    if (GameObject* widget = Widget.Get())
        widget->SetActive(false);
    SetAlpha(1.0f);
    mFading = false;
    mFade = {};
}

} // namespace vel
