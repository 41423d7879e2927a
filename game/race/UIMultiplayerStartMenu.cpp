/*
 * Runs the panel on which two online racers wait for each other, from its opening to the start of
 * the race. Show stores the caller's callbacks and, after a short delay, starts two independent
 * time-outs: one reports the player ready, the other lifts the quit penalty. Buttons and time-outs
 * share those callbacks, and one that must run once is moved out before it is called.
 * SetStartingRaceState then counts down on mStartTimer, and OnCountdownEnded starts the race and
 * hides the panel. Hide drops the callbacks and cancels the pending time-outs, so a late press has
 * nothing to call.
 */
#include "game/race/UIMultiplayerStartMenu.h"

#include "engine/core/Time.h"
#include "engine/platform/TextUtils.h"
#include "engine/ui/UIRect.h"
#include "game/localisation/LocalizedStringBuilder.h"

#include <algorithm>

namespace vel
{

void UIMultiplayerStartMenu::Awake()
{
    Animator();
}

// Builds the panel animator and the countdown timer together, so a non-null mMainWidgetAE also
// means that mStartTimer exists. Without a MainWidget the animator is made with a null rect.
ScaleAnimatedEnable& UIMultiplayerStartMenu::Animator()
{
    // Made on first use: a scene builder may show or hide the panel before it wakes.
    if (!mMainWidgetAE)
    {
        GameObject* widget = MainWidget.Get();
        mMainWidgetAE =
            std::make_unique<ScaleAnimatedEnable>(widget ? widget->GetComponent<UIRect>() : nullptr);
        mStartTimer =
            std::make_unique<ZQVTimer>(COUNTDOWN_SECONDS, "StartMultiplayerRaceTimer", COUNTDOWN_SPEED, true);
    }
    return *mMainWidgetAE;
}

void UIMultiplayerStartMenu::OnDestroy()
{
    UnsubscribeCountdown();
}

// mShowed stays set after Hide, so it cannot tell an open panel by itself: the widget must also be
// active and the animator must not be hiding it.
bool UIMultiplayerStartMenu::IsOpen() const
{
    GameObject* widget = MainWidget.Get();
    return mShowed && widget != nullptr && widget->ActiveInHierarchy() && mMainWidgetAE &&
           !mMainWidgetAE->Hiding();
}

std::string UIMultiplayerStartMenu::DisplayName(std::string_view aName)
{
    if (aName.empty())
        return LocalizedStringBuilder::Guest();
    std::string shown;
    std::size_t offset = 0;
    // Counts code points, not bytes, so the cut cannot split a multi-byte letter: 16 two-byte
    // letters keep all 32 bytes, and a 20-letter name keeps its first 16.
    for (std::size_t count = 0; offset < aName.size() && count < NAME_CHARACTERS; ++count)
        TextUtils::AppendUtf8(shown, TextUtils::NextCodePoint(aName, offset));
    return TextUtils::ToUpper(shown);
}

void UIMultiplayerStartMenu::SetPlainText(UILabel* aLabel, const std::string& aText)
{
    if (aLabel == nullptr)
        return;
    // Encoding goes off before the text goes in, so the label never holds a peer's text with
    // markup enabled.
    aLabel->SetSupportEncoding(false);
    aLabel->SetText(aText);
}

void UIMultiplayerStartMenu::Show(Action aOnBuyNitro, Action aOnReady, QuitAction aOnQuit, Action aTick)
{
    // Hide does not clear mShowed, so an instance opens once. A repeated Show keeps the first
    // callbacks and time-outs and ignores its own arguments.
    if (mShowed)
        return;
    mShowed = true;
    SetFreeQuitState(false);
    mOnBuyNitro = std::move(aOnBuyNitro);
    mOnReady = std::move(aOnReady);
    mOnQuit = std::move(aOnQuit);
    if (UILabel* label = StartingLabel.Get())
        label->GetGameObject()->SetActive(false);
    Animator().Show(Conf::MenuTranstitionTime, Conf::MenuDelayTime, true);
    if (UISprite* ring = ReadyTimeOutSprite.Get())
        ring->SetFillAmount(1.0f);
    if (UISprite* ring = QuitTimeOutSprite.Get())
        ring->SetFillAmount(1.0f);
    // Both time-outs count from the end of this delay: ready falls due 0.33 + 6 = 6.33 s after
    // Show, free quitting 0.33 + 16 = 16.33 s after it.
    mRingStart = DelayedInvoke::GetNewInstance();
    mRingStart.InvokeLater(
        *this, RING_START_DELAY,
        [this]
        {
            // The ring only pictures the time left. The separate delayed call decides when the
            // player becomes ready, so an uneven frame rate in the drawing does not move the
            // deadline.
            DrainRing(mReadyTimeOutAnimation, ReadyTimeOutSprite, Conf::ReadyTimeOut);
            mReadyTimeOutDelayedInvoke = DelayedInvoke::GetNewInstance();
            mReadyTimeOutDelayedInvoke.InvokeLater(*this, Conf::ReadyTimeOut,
                                                   [this]
                                                   {
                                                       if (GameObject* button = ReadyButton.Get())
                                                           button->SetActive(false);
                                                       // Ready once, as a press would be.
                                                       if (Action ready = std::move(mOnReady))
                                                           ready();
                                                   });
            DrainRing(mQuitTimeOutAnimation, QuitTimeOutSprite, Conf::QuitTimeOut);
            mQuitTimeOutDelayedInvoke = DelayedInvoke::GetNewInstance();
            mQuitTimeOutDelayedInvoke.InvokeLater(*this, Conf::QuitTimeOut,
                                                  [this]
                                                  {
                                                      if (UISprite* ring = QuitTimeOutSprite.Get())
                                                          ring->SetFillAmount(0.0f);
                                                      SetFreeQuitState(true);
                                                  });
        });
    mTickWhileOpen = CoroutineThread::GetNewInstance();
    // Starts at once rather than with the rings and is given 16 + 2.3 = 18.3 s, which outlasts the
    // quit time-out at 16.33 s.
    if (aTick)
        mTickWhileOpen.Tick(*this, Conf::QuitTimeOut + RING_OVERRUN, std::move(aTick), nullptr);
}

void UIMultiplayerStartMenu::DrainRing(CoroutineThread& aThread, const Ref<UISprite>& aRing, float aSeconds)
{
    aThread = CoroutineThread::GetNewInstance();
    aThread.Tick(
        *this, aSeconds + RING_OVERRUN,
        [aRing, aSeconds]
        {
            // The clamp keeps one long frame from emptying the ring in a jump. A 0.016 s frame
            // takes 0.016 / 6, about 0.27 %, off the ready ring; a 0.1 s frame counts as 0.032 s,
            // so the ring falls behind the clock and RING_OVERRUN gives it time to catch up.
            const float frame = std::clamp(Time::UnscaledDeltaTime(), 0.01f, 0.032f);
            if (UISprite* ring = aRing.Get())
                ring->SetFillAmount(std::max(0.0f, ring->FillAmount() - frame / aSeconds));
        },
        nullptr);
}

void UIMultiplayerStartMenu::StopTimeOuts()
{
    // The start delay is cancelled too: a panel hidden within its first 0.33 s would otherwise
    // begin both time-outs after closing.
    mRingStart.Cancel();
    mReadyTimeOutDelayedInvoke.Cancel();
    mQuitTimeOutDelayedInvoke.Cancel();
    mQuitTimeOutAnimation.Cancel();
    mTickWhileOpen.Cancel();
}

void UIMultiplayerStartMenu::ClearCallbacks()
{
    mOnBuyNitro = nullptr;
    mOnReady = nullptr;
    mOnQuit = nullptr;
    mOnStartRace = nullptr;
}

void UIMultiplayerStartMenu::Hide(float aDuration, float /*aDelay*/)
{
    ClearCallbacks();
    StopTimeOuts();
    Animator().Hide(aDuration, aDuration, true);
}

void UIMultiplayerStartMenu::SetPlayerNitro(bool aEnabled, bool aButtonEnabled)
{
    if (UISprite* icon = PlayerNitroSprite.Get())
        icon->SetColor(aEnabled ? NITRO_ON : NITRO_OFF);
    // The offer needs both the caller's permission and a player without nitro, so switching nitro
    // on removes the button whatever aButtonEnabled says.
    if (GameObject* button = BuyNitroButton.Get())
        button->SetActive(aButtonEnabled && !aEnabled);
    if (GameObject* free = FreeNitroWidget.Get())
        free->SetActive(true);
    if (GameObject* price = NitroPriceWidget.Get())
        price->SetActive(false);
}

void UIMultiplayerStartMenu::SetOpponentNitro(bool aEnabled)
{
    if (UISprite* icon = OpponentNitroSprite.Get())
        icon->SetColor(aEnabled ? NITRO_ON : NITRO_OFF);
}

void UIMultiplayerStartMenu::SetPlayerState(bool aReady)
{
    if (UILabel* label = PlayerReadyLabel.Get())
        label->SetText(aReady ? LocalizedStringBuilder::Ready() : LocalizedStringBuilder::Waiting());
}

void UIMultiplayerStartMenu::SetOpponentState(bool aReady)
{
    if (UILabel* label = OpponentReadyLabel.Get())
        label->SetText(aReady ? LocalizedStringBuilder::Ready() : LocalizedStringBuilder::Waiting());
}

// Switches between fined and free quitting. The flag set here is what OnQuitButtonClicked hands to
// the race, so the widgets and the reported value change together. Passing false restores the
// penalty display but starts no time-out; Show does that.
void UIMultiplayerStartMenu::SetFreeQuitState(bool aFreeQuit)
{
    if (aFreeQuit)
    {
        // Quitting may be freed before the time-out is due; its delayed call and ring then have
        // nothing left to do.
        mQuitTimeOutDelayedInvoke.Cancel();
        mQuitTimeOutAnimation.Cancel();
    }
    mQuitTimeOut = aFreeQuit;
    if (GameObject* penalty = PenaltyQuitWidget.Get())
        penalty->SetActive(!aFreeQuit);
    if (GameObject* free = FreeToQuitWidget.Get())
        free->SetActive(aFreeQuit);
}

void UIMultiplayerStartMenu::SetStartingRaceState(bool aEnabled, Action aOnStartRace)
{
    // False is a no-op: it neither stops a running countdown nor hides its label.
    if (!aEnabled)
        return;
    if (UILabel* label = StartingLabel.Get())
    {
        label->GetGameObject()->SetActive(true);
        label->SetText(std::to_string(static_cast<int>(COUNTDOWN_SECONDS)));
    }
    // Stored before the running check, so a repeated call during the countdown replaces the start
    // callback without restarting the clock.
    mOnStartRace = std::move(aOnStartRace);
    // Called for its side effect: it creates mStartTimer if nothing has used the panel yet.
    Animator();
    if (mStartTimer->IsRunning())
        return;
    // A paused timer still has its handlers and only resumes. A fresh start removes old ones
    // first, because a second pair would handle each tick twice.
    if (!mStartTimer->IsPaused())
    {
        UnsubscribeCountdown();
        mCountdownEndId = mStartTimer->OnTick().Add([this] { OnCountdownEnded(); });
        mCountdownSecondId = mStartTimer->OnIntegerSubTick().Add(
            [this](std::int32_t aWhole)
            {
                if (UILabel* label = StartingLabel.Get())
                    label->SetText(std::to_string(aWhole));
            });
    }
    mStartTimer->Start(*this);
}

// Runs from the timer's own tick. The start callback is moved to a local first, since
// ClearCallbacks would erase it, and the others are gone before it runs, so starting the race
// cannot trigger ready or quit. The callback must leave this panel alive, because Hide still runs
// on it.
void UIMultiplayerStartMenu::OnCountdownEnded()
{
    if (UILabel* label = StartingLabel.Get())
        label->SetText("0");
    Action start = std::move(mOnStartRace);
    UnsubscribeCountdown();
    mStartTimer->Stop();
    ClearCallbacks();
    if (start)
        start();
    Hide(Conf::MenuTranstitionTime, Conf::MenuDelayTime);
}

void UIMultiplayerStartMenu::UnsubscribeCountdown()
{
    if (!mStartTimer)
        return;
    // An id of 0 means not subscribed. Resetting both ids below makes repeated calls harmless, as
    // when the countdown ends and the panel is destroyed later.
    if (mCountdownEndId != 0)
        mStartTimer->OnTick().Remove(mCountdownEndId);
    if (mCountdownSecondId != 0)
        mStartTimer->OnIntegerSubTick().Remove(mCountdownSecondId);
    mCountdownEndId = 0;
    mCountdownSecondId = 0;
}

// Detaches the panel from the race without closing it: the widget stays as it is, and time-outs
// still pending find empty callbacks.
void UIMultiplayerStartMenu::ClearAllEvents()
{
    UnsubscribeCountdown();
    ClearCallbacks();
}

void UIMultiplayerStartMenu::OnReadyButtonClicked()
{
    mReadyTimeOutDelayedInvoke.Cancel();
    if (IMenuSoundInterface* sound = mSound.Get())
        sound->PlayButtonSound();
    // Ready once: the time-out and a second press find nothing.
    Action ready = std::move(mOnReady);
    mOnReady = nullptr;
    if (ready)
        ready();
    if (GameObject* button = ReadyButton.Get())
        button->SetActive(false);
    SetPlayerState(true);
}

// Reports whether quitting is free at the moment of the press: false 10 s after opening, true once
// 16.33 s have passed or SetFreeQuitState(true) was called.
void UIMultiplayerStartMenu::OnQuitButtonClicked()
{
    if (IMenuSoundInterface* sound = mSound.Get())
        sound->PlayButtonSound();
    // A copy: quitting ends the race, which hides this panel and clears its callbacks.
    if (const QuitAction onQuit = mOnQuit)
        onQuit(mQuitTimeOut);
}

// Unlike ready, the stored callback stays in place, so the offer can be pressed again while its
// button is shown.
void UIMultiplayerStartMenu::OnBuyNitroButtonClicked()
{
    if (IMenuSoundInterface* sound = mSound.Get())
        sound->PlayButtonSound();
    // A copy: a purchase may end the panel's callbacks while it runs.
    if (const Action buy = mOnBuyNitro)
        buy();
}

} // namespace vel
