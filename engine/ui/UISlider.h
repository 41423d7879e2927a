#pragma once

#include "engine/ui/IUIEventHandlerInterface.h"
#include "engine/ui/UIProgressBar.h"

namespace vel
{

// A progress bar the player sets by pressing or dragging on it (or its thumb, with a
// UIDragForwarder). Current() inside OnChange is the slider.
class UISlider : public UIProgressBar, public IUIEventHandlerInterface
{
public:
    void OnUIPress(bool aPressed) override;
    void OnUIDrag(const Vector2& aPixelDelta) override;

    // Sets the value from a screen pixel.
    void SetValueFromScreen(const Vector2& aPixel);

protected:
    void Awake() override;
};

} // namespace vel
