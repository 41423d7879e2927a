#pragma once

#include <functional>

namespace vel
{

// A dialog the menu view consults before its own screens: the back key closes an open one
// first, and the garage treats its back key as taken while one is open.
class IMenuDialogInterface
{
public:
    virtual ~IMenuDialogInterface() = default;

    virtual bool IsOpen() const = 0;
    virtual void FadeInUI(float aDuration, float aDelay) = 0;
    // Closes as the dialog's own close or cancel button does.
    virtual void OnCloseButtonClicked() = 0;
};

} // namespace vel
