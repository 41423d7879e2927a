/*
 * Shows and hides the spare-life widget and routes its buttons into the timed offer it inherits.
 * Showing opens the offer with its callbacks, slides the widget in and starts the draining sprite;
 * hiding closes the offer before the widget leaves.
 */
#include "game/race/UIExtraLife.h"

namespace vel
{

void UIExtraLife::ShowExtraLifeMenu(float aTimeOut, Action aOnAccept, Action aOnReject, Action aOnTimeOut)
{
    // The menu's own times are added to the offer: with 0.3 and 0.2 in the config, 5 seconds
    // become 5.5.
    const float timeOut = aTimeOut + _Config::MenuTranstitionTime + _Config::MenuDelayTime;
    OpenOffer(timeOut, std::move(aOnAccept), std::move(aOnReject), nullptr, std::move(aOnTimeOut));
    mExtraLifeWidgetAE.Show(ExtraLifeWidget, _Config::MenuTranstitionTime, 0.0f);
    if (UISprite* sprite = TimeOutAnimationSprite.Get())
        sprite->SetFillAmount(1.0f);
    Drain(TimeOutAnimationSprite, timeOut);
}

void UIExtraLife::HideExtraLifeMenu(float aDuration, float aDelay, Action aOnComplete)
{
    CloseOffer();
    mExtraLifeWidgetAE.Hide(ExtraLifeWidget, aDuration, aDelay, std::move(aOnComplete));
}

void UIExtraLife::HideExtraLifeMenu(Action aOnComplete)
{
    HideExtraLifeMenu(_Config::MenuTranstitionTime, _Config::MenuDelayTime, std::move(aOnComplete));
}

void UIExtraLife::OnAcceptButtonClicked()
{
    PressButton(
        [this]
        {
            Answer(mOnAccept);
            HideLater();
        });
}

void UIExtraLife::OnRejectButtonClicked()
{
    PressButton([this] { Answer(mOnReject); });
}

// Needs this component enabled and the widget active together with its parents.
bool UIExtraLife::IsActive() const
{
    GameObject* widget = ExtraLifeWidget.Get();
    return IsActiveAndEnabled() && widget && widget->ActiveInHierarchy();
}

} // namespace vel
