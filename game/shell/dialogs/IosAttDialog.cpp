/*
 * Adds a stored follow-up action to the sliding dialog: FadeInUI keeps it, and the accept button
 * runs it once the dialog has slid away.
 */
#include "game/shell/dialogs/IosAttDialog.h"

namespace vel
{

void IosAttDialog::FadeInUI(float aTime, float aDelay, std::function<void()> aOnComplete,
                            std::function<void()> aOnNext)
{
    mNextAction = std::move(aOnNext);
    mTransititionTime = aTime;
    ShowWidget(aTime, aDelay, std::move(aOnComplete));
}

void IosAttDialog::FadeOutUI(float aTime, float aDelay, std::function<void()> aOnComplete)
{
    HideWidget(aTime, aDelay, std::move(aOnComplete));
}

void IosAttDialog::OnAcceptButtonClicked()
{
    PlayButtonSound();
    // The callback owns a copy, so a later FadeInUI cannot change what this click runs.
    HideWidget(mTransititionTime, 0.0f,
               [next = mNextAction]
               {
                   if (next)
                       next();
               });
}

} // namespace vel
