/*
 * Adds a spare-life widget and a time-out sprite to UITimedOffer, which supplies the offer's
 * opening, closing and answers.
 */
#pragma once

#include "game/race/UITimedOffer.h"
#include "game/race/WidgetSlider.h"

namespace vel
{

// The endless mode's spare-life offer. Answers exactly once (accept, reject or time-out).
class UIExtraLife : public UITimedOffer
{
public:
    void ShowExtraLifeMenu(float aTimeOut, Action aOnAccept, Action aOnReject, Action aOnTimeOut);
    void HideExtraLifeMenu(float aDuration, float aDelay, Action aOnComplete);
    void HideExtraLifeMenu(Action aOnComplete = nullptr);

    void OnAcceptButtonClicked();
    void OnRejectButtonClicked();

    bool IsActive() const;

    Ref<GameObject> ExtraLifeWidget;
    Ref<UISprite> TimeOutAnimationSprite;

protected:
    // Hides with the configured times and no completion callback.
    void HideSelf() override { HideExtraLifeMenu(); }

private:
    // Slides out upwards, as the gold continue offer does.
    WidgetSlider mExtraLifeWidgetAE{WidgetSlider::EExit::eUp};
};

} // namespace vel
