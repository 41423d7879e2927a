/*
 * Connects the three choices of a consent dialog to actions that FadeInUI stores before the dialog
 * slides in. Accepting hides the dialog first and then reports.
 */
#include "game/shell/dialogs/PrivacyDialog.h"

#include "engine/platform/Device.h"
#include "game/shell/time/DelayedInvoke.h"

namespace vel
{

void PrivacyDialog::FadeInUI(float aTime, float aDelay, std::function<void()> aOnComplete,
                             std::function<void()> aOnAccept, std::function<void()> aOnReadPrivacy)
{
    mAcceptAction = std::move(aOnAccept);
    mReadPrivacy = std::move(aOnReadPrivacy);
    mTransititionTime = aTime;
    ShowWidget(aTime, aDelay, std::move(aOnComplete));
}

void PrivacyDialog::FadeOutUI(float aTime, float aDelay, std::function<void()> aOnComplete)
{
    HideWidget(aTime, aDelay, std::move(aOnComplete));
}

void PrivacyDialog::OnAcceptButtonClicked()
{
    PlayButtonSound();
    // Reuses the duration of the last FadeInUI; the copied action runs only when the hide
    // completes.
    HideWidget(mTransititionTime, 0.0f,
               [accept = mAcceptAction]
               {
                   if (accept)
                       accept();
               });
}

void PrivacyDialog::OnPrivacyPolicyButtonClicked()
{
    PlayButtonSound();
    // Runs at once and leaves the dialog open, so the user can still accept or quit.
    if (mReadPrivacy)
        mReadPrivacy();
}

void PrivacyDialog::OnQuitButtonClicked()
{
    PlayButtonSound();
    DelayedInvoke(*this, QUIT_DELAY, [] { Device::Quit(); });
}

} // namespace vel
