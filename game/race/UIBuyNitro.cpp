/*
 * Runs a timed offer that ends in an accept, a time-out or a hide. ShowBuyNitroMenu stores the two
 * callbacks, slides the widget in and, after a short delay, starts both the emptying ring and the
 * time-out. Whichever ending comes first takes or clears the callbacks, so later ones find nothing
 * to call. mShowed is set by the first showing and cleared only in Awake.
 */
#include "game/race/UIBuyNitro.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace vel
{

void UIBuyNitro::Awake()
{
    mOnAccept = nullptr;
    mOnTimeOut = nullptr;
    mTimeOutDelayedInvoke.Cancel();
    mShowed = false;
}

void UIBuyNitro::ShowBuyNitroMenu(float aTimeOut, Action aOnAccept, Action aOnTimeOut)
{
    // Hiding does not clear the flag, so a later call is ignored together with its callbacks.
    if (mShowed)
        return;
    mShowed = true;
    // Counted from the start of the ring, not from this call. For 3 seconds it is 3 + 0.18 + 0 -
    // 0.33 = 2.85, so the time-out comes 3.18 seconds after the call, once the slide-in time is
    // added.
    const float timeOut = aTimeOut + (Config::MenuTranstitionTime + Config::MenuDelayTime - RING_START_DELAY);
    mOnAccept = std::move(aOnAccept);
    mOnTimeOut = std::move(aOnTimeOut);
    if (GameObject* free = FreeNitroWidget.Get())
        free->SetActive(true);
    if (GameObject* price = NitroPriceWidget.Get())
        price->SetActive(false);
    mBuyNitroWidgetAE.Show(BuyNitroWidget, Config::MenuTranstitionTime, Config::MenuDelayTime);
    if (UISprite* ring = TimeOutAnimationSprite.Get())
        ring->SetFillAmount(1.0f);
    mRingDelayedInvoke = DelayedInvoke::GetNewInstance();
    mRingDelayedInvoke.InvokeLater(
        *this, RING_START_DELAY,
        [this, timeOut]
        {
            // Keeps the division by timeOut below valid; without a positive time there is no ring
            // animation, and the time-out is scheduled with a delay of 0.
            if (timeOut > 0.0f)
            {
                mTimeOutAnimation = CoroutineThread::GetNewInstance();
                mTimeOutAnimation.Tick(
                    *this, timeOut + RING_OVERRUN,
                    [this, timeOut]
                    {
                        // The limits keep one long frame from emptying a large part of the ring. A
                        // frame of 0.016 with 2.85 seconds takes about 0.0056 off the fill.
                        const float frame = std::clamp(Time::UnscaledDeltaTime(), 0.01f, 0.032f);
                        if (UISprite* ring = TimeOutAnimationSprite.Get())
                            ring->SetFillAmount(std::max(0.0f, ring->FillAmount() - frame / timeOut));
                    },
                    nullptr);
            }
            mTimeOutDelayedInvoke = DelayedInvoke::GetNewInstance();
            mTimeOutDelayedInvoke.InvokeLater(*this, std::max(0.0f, timeOut),
                                              [this]
                                              {
                                                  // Moved to a local first, so the members are already
                                                  // empty while the callback runs, even if it calls
                                                  // back into this object.
                                                  Action timedOut = std::move(mOnTimeOut);
                                                  mOnAccept = nullptr;
                                                  mOnTimeOut = nullptr;
                                                  if (timedOut)
                                                      timedOut();
                                                  HideBuyNitroMenu();
                                              });
        });
}

void UIBuyNitro::HideBuyNitroMenu(float aDuration, float aDelay, Action aOnComplete)
{
    // Cleared before the slide-out, so a tap on the moving widget no longer accepts.
    mOnAccept = nullptr;
    mOnTimeOut = nullptr;
    mTimeOutDelayedInvoke.Cancel();
    mRingDelayedInvoke.Cancel();
    mBuyNitroWidgetAE.Hide(BuyNitroWidget, aDuration, aDelay, std::move(aOnComplete));
}

void UIBuyNitro::HideBuyNitroMenu(Action aOnComplete)
{
    HideBuyNitroMenu(Config::MenuTranstitionTime, Config::MenuDelayTime, std::move(aOnComplete));
}

void UIBuyNitro::OnAcceptButtonClicked()
{
    PlayButtonSound();
    // Taken once: a second tap finds no callback.
    Action accept = std::move(mOnAccept);
    mOnAccept = nullptr;
    // Accepting also drops the time-out callback; a time-out that falls before the delayed hide
    // then only hides the menu.
    mOnTimeOut = nullptr;
    if (accept)
        accept();
    DelayedInvoke(*this, HIDE_AFTER_ACCEPT, [this] { HideBuyNitroMenu(); });
}

bool UIBuyNitro::IsActive() const
{
    GameObject* widget = BuyNitroWidget.Get();
    return IsActiveAndEnabled() && widget && widget->ActiveInHierarchy();
}

void UIBuyNitro::PlayButtonSound()
{
    if (IMenuSoundInterface* sound = mSound.Get())
        sound->PlayButtonSound();
}

} // namespace vel
