/*
 * Enters the toolkit's widget types and their settable properties in the bind registry under
 * string names. Each type is registered first, then its properties, each with a value type and a
 * lambda that forwards to the widget's ordinary setter. A bound write therefore has the same
 * effects as a call from code. Data refers to these strings, so a renamed one no longer matches
 * what uses it.
 */
#include "engine/ui/UIBindings.h"

#include "engine/core/BindRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"

#include <string>

namespace vel
{

void UIBindings::Register()
{
    BindRegistry::RegisterType<UIWidget>("UIWidget");
    BindRegistry::RegisterProperty<UIWidget, float>("UIWidget", "alpha",
                                                    [](UIWidget& aW, float aV) { aW.SetAlpha(aV); });
    BindRegistry::RegisterType<UILabel>("UILabel");
    BindRegistry::RegisterProperty<UILabel, std::string>("UILabel", "text",
                                                         [](UILabel& aL, std::string aV) { aL.SetText(aV); });
    // UIWidget has this property too; the entry here offers it under the label's own type name.
    BindRegistry::RegisterProperty<UILabel, float>("UILabel", "alpha",
                                                   [](UILabel& aL, float aV) { aL.SetAlpha(aV); });
    BindRegistry::RegisterType<UISprite>("UISprite");
    BindRegistry::RegisterProperty<UISprite, float>("UISprite", "fillAmount",
                                                    [](UISprite& aS, float aV) { aS.SetFillAmount(aV); });
    BindRegistry::RegisterProperty<UISprite, std::string>(
        "UISprite", "spriteName", [](UISprite& aS, std::string aV) { aS.SetSpriteName(aV); });
    BindRegistry::RegisterProperty<UISprite, float>("UISprite", "alpha",
                                                    [](UISprite& aS, float aV) { aS.SetAlpha(aV); });
    BindRegistry::RegisterType<UIProgressBar>("UIProgressBar");
    BindRegistry::RegisterProperty<UIProgressBar, float>(
        "UIProgressBar", "value", [](UIProgressBar& aB, float aV) { aB.SetValue(aV); });
    BindRegistry::RegisterType<UISlider>("UISlider");
    BindRegistry::RegisterProperty<UISlider, float>("UISlider", "value",
                                                    [](UISlider& aS, float aV) { aS.SetValue(aV); });
    BindRegistry::RegisterType<UIToggle>("UIToggle");
    // The second template argument is the type the setter receives, bool here but float for bars
    // and sliders, and must agree with the lambda's parameter.
    BindRegistry::RegisterProperty<UIToggle, bool>("UIToggle", "value",
                                                   [](UIToggle& aT, bool aV) { aT.SetValue(aV); });
    BindRegistry::RegisterType<UIButton>("UIButton");
    // This does more than set a flag: SetIsEnabled also switches the widget's touch target and
    // starts the blend to the new state's colour.
    BindRegistry::RegisterProperty<UIButton, bool>("UIButton", "isEnabled",
                                                   [](UIButton& aB, bool aV) { aB.SetIsEnabled(aV); });
    BindRegistry::RegisterType<UIPopupList>("UIPopupList");
    BindRegistry::RegisterProperty<UIPopupList, std::string>(
        "UIPopupList", "value", [](UIPopupList& aP, std::string aV) { aP.SetValue(aV); });
}

} // namespace vel
