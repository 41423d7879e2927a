/*
 * Runs the continue offer on two widgets, gold and video, that share one set of callbacks and one
 * time limit. Showing opens the offer, then slides in the gold widget and, after a short wait, the
 * video widget. A press answers with the matching callback, and hiding closes the offer and
 * withdraws both widgets.
 */
#include "game/race/UIGameOverContinue.h"

namespace vel
{

namespace
{
bool IsShown(const Ref<GameObject>& aWidget)
{
    GameObject* widget = aWidget.Get();
    return widget && widget->ActiveInHierarchy();
}
} // namespace

void UIGameOverContinue::ShowGameOverContinueMenu(float aTimeOut, int aCoinCount, bool aShowVideoContinue,
                                                  bool aDontShowCoin, Action aOnAccept, Action aOnReject,
                                                  Action aOnWatchVideo, Action aOnTimeOut)
{
    // The menu's transition and delay are added to the time given: 5 seconds with 0.3 and 0.2 make
    // 5.5.
    const float timeOut = aTimeOut + _Config::MenuTranstitionTime + _Config::MenuDelayTime;
    OpenOffer(timeOut, std::move(aOnAccept), std::move(aOnReject), std::move(aOnWatchVideo),
              std::move(aOnTimeOut));
    if (UILabel* label = CoinPriceLabel.Get())
        label->SetText(std::to_string(aCoinCount));
    if (!aDontShowCoin)
        mGameOverContinueWidgetAE.Show(GameOverContinueWidget, _Config::MenuTranstitionTime, 0.0f);
    // The video needs a price of exactly 1: at a price of 2 it stays away even if
    // aShowVideoContinue is true.
    const bool videoOffer = aCoinCount == 1 && aShowVideoContinue;
    // Drops a slide-in left waiting by an earlier showing, which could otherwise bring the video
    // into an offer without one.
    mVideoWidgetDelayedInvoke.Cancel();
    if (videoOffer)
    {
        mVideoWidgetDelayedInvoke = DelayedInvoke::GetNewInstance();
        mVideoWidgetDelayedInvoke.InvokeLater(*this, VIDEO_OFFER_DELAY,
                                              [this] {
                                                  mGameOverContinueVideoWidgetAE.Show(
                                                      GameOverContinueVideoWidget,
                                                      _Config::MenuTranstitionTime, 0.0f);
                                              });
    }
    for (const Ref<UISprite>& sprite : {TimeOutAnimationSprite, TimeOutAnimationSpriteWatchVideo})
        if (UISprite* fill = sprite.Get())
            fill->SetFillAmount(1.0f);
    // One sprite drains: the gold one if gold is shown, otherwise the video one at a price of 1.
    if (!aDontShowCoin)
        Drain(TimeOutAnimationSprite, timeOut);
    else if (aCoinCount == 1)
        Drain(TimeOutAnimationSpriteWatchVideo, timeOut);
    else
        Drain(nullptr, 0.0f);
}

void UIGameOverContinue::HideGameOverContinueMenu(float aDuration, float aDelay, Action aOnComplete)
{
    CloseOffer();
    // A video offer still waiting to slide in must not appear after the hide.
    mVideoWidgetDelayedInvoke.Cancel();
    mGameOverContinueVideoWidgetAE.Hide(GameOverContinueVideoWidget, aDuration, aDelay);
    // The completion goes to this slide alone, so the two hides do not both report it.
    mGameOverContinueWidgetAE.Hide(GameOverContinueWidget, aDuration, aDelay, std::move(aOnComplete));
}

void UIGameOverContinue::HideGameOverContinueMenu(Action aOnComplete)
{
    HideGameOverContinueMenu(_Config::MenuTranstitionTime, _Config::MenuDelayTime, std::move(aOnComplete));
}

void UIGameOverContinue::OnAcceptButtonClicked()
{
    PressButton(
        [this]
        {
            Answer(mOnAccept);
            HideLater();
        });
}

void UIGameOverContinue::OnWatchVideoButtonClicked()
{
    PressButton(
        [this]
        {
            Answer(mOnWatchVideo);
            HideLater();
        });
}

void UIGameOverContinue::OnRejectButtonClicked()
{
    PressButton([this] { Answer(mOnReject); });
}

// Either widget is enough, since the gold one may be left out.
bool UIGameOverContinue::IsActive() const
{
    return IsActiveAndEnabled() && (IsShown(GameOverContinueWidget) || IsShown(GameOverContinueVideoWidget));
}

} // namespace vel
