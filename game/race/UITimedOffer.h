#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "game/interfaces/InterfaceRef.h"
#include "game/shell/controls/IMenuSoundInterface.h"
#include "game/shell/time/CoroutineThread.h"
#include "game/shell/time/DelayedInvoke.h"

#include <cstdint>

namespace vel
{

// A timed offer over the paused race that answers its caller exactly once: the first button
// whose delayed step runs, or the time-out. Every answer clears the other callbacks; a hide
// clears them all. A button step that belongs to an offer already closed answers nothing.
class UITimedOffer : public Behaviour
{
public:
    using Action = Function<void()>;

    struct _Config
    {
        static constexpr float MenuTranstitionTime = 0.18f;
        static constexpr float MenuDelayTime = 0.0f;
        static constexpr float ButtonDelay = 0.1f;
        static constexpr float HideAfterAcceptDelay = 0.2f;
        static constexpr float DrainFrameCap = 0.032f;
        static constexpr float DrainOverrun = 0.3f;
    };

    void SetSoundInterface(IMenuSoundInterface* aSound) { mSound.Set(aSound); }

    // Answers given so far by this dialog (each offer gives at most one).
    int AnswerCount() const { return mAnswerCount; }

protected:
    // At creation, not at the first frame: an offer made before then must keep its callbacks.
    void Awake() override;

    // Stores the callbacks of a new offer and schedules its time-out after aTimeOut real
    // seconds; aTimeOutClears tells which callbacks the time-out clears before it runs.
    void OpenOffer(float aTimeOut, Action aOnAccept, Action aOnReject, Action aOnWatchVideo,
                   Action aOnTimeOut);
    void CloseOffer();
    // The button sound, then aStep 0.1 s of real time later unless the offer has closed.
    void PressButton(Function<void()> aStep);
    // Runs one callback as the offer's answer: the others are cleared first.
    void Answer(Action& aChosen);
    // Drains the sprite's fill from 1 over aTime real seconds, frames capped; no sprite: nothing.
    void Drain(const Ref<UISprite>& aSprite, float aTime);

    // The dialog hides itself 0.2 s later, unless another offer has opened by then.
    void HideLater();
    virtual void HideSelf() = 0;

    Action mOnAccept;
    Action mOnReject;
    Action mOnWatchVideo;
    Action mOnTimeOut;
    DelayedInvoke mTimeOutDelayedInvoke;
    CoroutineThread mTimeOutAnimation;
    InterfaceRef<IMenuSoundInterface> mSound;
    std::uint64_t mOfferId = 0;
    bool mOfferOpen = false;

private:
    void ClearCallbacks();

    int mAnswerCount = 0;
};

} // namespace vel
