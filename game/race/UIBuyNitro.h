#pragma once

#include "engine/core/Function.h"
#include "game/race/WidgetSlider.h"

#include "engine/core/Behaviour.h"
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

// The free full-nitro offer during the start countdown of a single-player race, shown at most
// once per race scene. Its accept answers once; a hide or the time-out drops it.
class UIBuyNitro : public Behaviour
{
public:
    using Action = Function<void()>;

    struct Config
    {
        static constexpr float MenuTranstitionTime = 0.18f;
        static constexpr float MenuDelayTime = 0.0f;
    };
    static constexpr float RING_START_DELAY = 0.33f;
    static constexpr float RING_OVERRUN = 2.3f;
    static constexpr float HIDE_AFTER_ACCEPT = 0.2f;

    void ShowBuyNitroMenu(float aTimeOut, Action aOnAccept, Action aOnTimeOut);
    void HideBuyNitroMenu(float aDuration, float aDelay, Action aOnComplete);
    void HideBuyNitroMenu(Action aOnComplete = nullptr);
    void OnAcceptButtonClicked();
    bool IsActive() const;
    void PlayButtonSound();
    void SetSoundInterface(IMenuSoundInterface* aSound) { mSound.Set(aSound); }
    bool Showed() const { return mShowed; }

    Ref<GameObject> BuyNitroWidget;
    Ref<GameObject> FreeNitroWidget;
    Ref<GameObject> NitroPriceWidget;
    Ref<UISprite> TimeOutAnimationSprite;

protected:
    // At creation, not at the first frame: an offer made before then must keep its callbacks.
    void Awake() override;

private:
    Action mOnAccept;
    Action mOnTimeOut;
    DelayedInvoke mTimeOutDelayedInvoke;
    DelayedInvoke mRingDelayedInvoke;
    CoroutineThread mTimeOutAnimation;
    InterfaceRef<IMenuSoundInterface> mSound;
    bool mShowed = false;
    WidgetSlider mBuyNitroWidgetAE{WidgetSlider::EExit::eUp};
};

} // namespace vel
