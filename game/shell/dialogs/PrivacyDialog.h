#pragma once

#include "game/shell/dialogs/SlidingDialog.h"

#include <functional>

namespace vel
{

// The privacy-consent dialog of the first scene: accept, read the policy, or quit.
class PrivacyDialog : public SlidingDialog
{
public:
    static constexpr float QUIT_DELAY = 0.5f;

    void FadeInUI(float aTime, float aDelay, std::function<void()> aOnComplete,
                  std::function<void()> aOnAccept, std::function<void()> aOnReadPrivacy);
    void FadeOutUI(float aTime, float aDelay, std::function<void()> aOnComplete);

    void OnAcceptButtonClicked();
    void OnPrivacyPolicyButtonClicked();
    // The application quits half a second of real time later.
    void OnQuitButtonClicked();

private:
    std::function<void()> mAcceptAction;
    std::function<void()> mReadPrivacy;
};

} // namespace vel
