#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vel
{

class UILabel;
class UIRect;

// Fills the not-enough-cash overlay for the currency that was short.
class NotEnoughCashMenu : public Behaviour
{
public:
    // Set by the scene.
    Ref<UILabel> Title;
    Ref<UIRect> CashIcons;
    Ref<UIRect> CoinIcons;

    void SetText(bool aIsCoin);
};

} // namespace vel
