#pragma once

#include "game/shell/dialogs/SlidingDialog.h"

#include <functional>

namespace vel
{

// A one-button notice dialog of the first scene; nothing opens it in this game, so it only
// hides itself at its first frame.
class IosAttDialog : public SlidingDialog
{
public:
    void FadeInUI(float aTime, float aDelay, std::function<void()> aOnComplete,
                  std::function<void()> aOnNext);
    void FadeOutUI(float aTime, float aDelay, std::function<void()> aOnComplete);
    void OnAcceptButtonClicked();

private:
    std::function<void()> mNextAction;
};

} // namespace vel
