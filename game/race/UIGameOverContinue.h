#pragma once

#include "game/race/UITimedOffer.h"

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
                                  Action aOnAccept, Action aOnReject, Action aOnWatchVideo, Action aOnTimeOut);
    void HideGameOverContinueMenu(float aDuration, float aDelay, Action aOnComplete);
    void HideGameOverContinueMenu(Action aOnComplete = nullptr);

    void OnAcceptButtonClicked();
    void OnWatchVideoButtonClicked();
    void OnRejectButtonClicked();

    bool IsActive() const;

    // Scene widgets.
    Ref<GameObject> GameOverContinueWidget;
    Ref<GameObject> GameOverContinueVideoWidget;
    // The texts and fills the scene's label and sprites show.
    std::string CoinPriceLabel;
    float TimeOutAnimationSprite = 1.0f;
    float TimeOutAnimationSpriteWatchVideo = 1.0f;

protected:
    void HideSelf() override { HideGameOverContinueMenu(); }

private:
    DelayedInvoke mVideoWidgetDelayedInvoke;
};

} // namespace vel
