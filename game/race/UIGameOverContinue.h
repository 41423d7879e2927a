#pragma once

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/race/UITimedOffer.h"
#include "game/race/WidgetSlider.h"

#include <string>

namespace vel
{

// The continue offer after a crash or the end of the clock: gold, and on the first continue
// a rewarded video. Answers exactly once (accept, watch video, reject or time-out).
class UIGameOverContinue : public UITimedOffer
{
public:
    static constexpr float VIDEO_OFFER_DELAY = 0.3f;

    void ShowGameOverContinueMenu(float aTimeOut, int aCoinCount, bool aShowVideoContinue, bool aDontShowCoin,
                                  Action aOnAccept, Action aOnReject, Action aOnWatchVideo,
                                  Action aOnTimeOut);
    void HideGameOverContinueMenu(float aDuration, float aDelay, Action aOnComplete);
    void HideGameOverContinueMenu(Action aOnComplete = nullptr);

    void OnAcceptButtonClicked();
    void OnWatchVideoButtonClicked();
    void OnRejectButtonClicked();

    bool IsActive() const;

    // Scene widgets.
    Ref<GameObject> GameOverContinueWidget;
    Ref<GameObject> GameOverContinueVideoWidget;
    Ref<UILabel> CoinPriceLabel;
    Ref<UISprite> TimeOutAnimationSprite;
    Ref<UISprite> TimeOutAnimationSpriteWatchVideo;

protected:
    void HideSelf() override { HideGameOverContinueMenu(); }

private:
    DelayedInvoke mVideoWidgetDelayedInvoke;
    // The gold offer comes from above, the video offer from below.
    WidgetSlider mGameOverContinueWidgetAE{WidgetSlider::EExit::eUp};
    WidgetSlider mGameOverContinueVideoWidgetAE{WidgetSlider::EExit::eDown};
};

} // namespace vel
