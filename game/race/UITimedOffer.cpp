/*
 * Holds the callbacks of one offer at a time and lets at most one of them run. OpenOffer stores
 * them, raises mOfferId and starts the time-out; the delayed button, hide and time-out lambdas
 * copy that number and do nothing once a newer offer has changed it. Answer picks the callback and
 * empties the rest, while CloseOffer drops them without running one.
 */
#include "game/race/UITimedOffer.h"

#include "engine/core/Time.h"
#include "game/data/Config.h"

#include <algorithm>
#include <memory>

namespace vel
{

void UITimedOffer::Awake()
{
    ClearCallbacks();
    mTimeOutDelayedInvoke.Cancel();
}

void UITimedOffer::ClearCallbacks()
{
    mOnAccept = nullptr;
    mOnReject = nullptr;
    mOnWatchVideo = nullptr;
    mOnTimeOut = nullptr;
}

void UITimedOffer::OpenOffer(float aTimeOut, Action aOnAccept, Action aOnReject, Action aOnWatchVideo,
                             Action aOnTimeOut)
{
    // Raised before anything else, so steps still waiting from the previous offer no longer match.
    ++mOfferId;
    mOfferOpen = true;
    mOnAccept = std::move(aOnAccept);
    mOnReject = std::move(aOnReject);
    mOnWatchVideo = std::move(aOnWatchVideo);
    mOnTimeOut = std::move(aOnTimeOut);
    mTimeOutDelayedInvoke.Cancel();
    mTimeOutDelayedInvoke = DelayedInvoke::GetNewInstance();
    const std::uint64_t offer = mOfferId;
    mTimeOutDelayedInvoke.InvokeLater(*this, aTimeOut,
                                      [this, offer]
                                      {
                                          // A second guard beside Cancel: a time-out from an older
                                          // offer must not answer this one.
                                          if (offer != mOfferId)
                                              return;
                                          Answer(mOnTimeOut);
                                      });
}

void UITimedOffer::CloseOffer()
{
    ClearCallbacks();
    mTimeOutDelayedInvoke.Cancel();
    mOfferOpen = false;
}

void UITimedOffer::Answer(Action& aChosen)
{
    // aChosen refers to one of the members that ClearCallbacks empties, so it is moved out first.
    // It runs last, so a callback that opens a new offer does not have its fresh callbacks wiped.
    // The pending time-out is not cancelled here; it later finds mOnTimeOut empty and does
    // nothing.
    Action chosen = std::move(aChosen);
    ClearCallbacks();
    if (chosen)
    {
        ++mAnswerCount;
        chosen();
    }
}

void UITimedOffer::PressButton(Function<void()> aStep)
{
    if (IMenuSoundInterface* sound = mSound.Get())
    {
        // The click must sound even while the race is frozen.
        const float previous = Time::TimeScale();
        Time::SetTimeScale(Config::Game::TimeScale);
        DelayedInvoke(*this, 0.05f, [previous] { Time::SetTimeScale(previous); });
        sound->PlayButtonSound();
    }
    const std::uint64_t offer = mOfferId;
    DelayedInvoke(*this, _Config::ButtonDelay,
                  [this, offer, step = std::move(aStep)]
                  {
                      if (offer == mOfferId)
                          step();
                  });
}

void UITimedOffer::HideLater()
{
    const std::uint64_t offer = mOfferId;
    DelayedInvoke(*this, _Config::HideAfterAcceptDelay,
                  [this, offer]
                  {
                      if (offer == mOfferId)
                          HideSelf();
                  });
}

void UITimedOffer::Drain(const Ref<UISprite>& aSprite, float aTime)
{
    mTimeOutAnimation.Cancel();
    mTimeOutAnimation = CoroutineThread::GetNewInstance();
    // Tested after the cancel, so a call without a sprite still stops the running drain; it also
    // keeps the division by aTime away from zero.
    if (!aSprite || aTime <= 0.0f)
        return;
    mTimeOutAnimation.Tick(
        *this, aTime + _Config::DrainOverrun,
        [aSprite, aTime]
        {
            // With aTime 5, a 0.016 s frame takes 0.0032 off the fill. A long frame counts as
            // 0.032 s at most, so the drain can fall behind real time; DrainOverrun gives it extra
            // time to reach 0.
            const float step = std::min(Time::UnscaledDeltaTime(), _Config::DrainFrameCap) / aTime;
            if (UISprite* sprite = aSprite.Get())
                sprite->SetFillAmount(std::max(0.0f, sprite->FillAmount() - step));
        },
        nullptr);
}

} // namespace vel
