#pragma once

namespace vel
{

// Registers the toolkit's bindable members by name ("UILabel.text", "UISprite.fillAmount",
// "UIProgressBar.value", ...) so that scene data can drive widgets without code.
class UIBindings
{
public:
    static void Register();
};

} // namespace vel
