/*
 * Makes the text of a UILabel and the alpha of a UIWidget settable by name: each type is
 * registered under its name, then a property whose lambda calls the matching setter.
 */
#include "game/shell/output/ShellBindings.h"

#include "engine/core/BindRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

#include <string>

namespace vel
{

void ShellBindings::Register()
{
    BindRegistry::RegisterType<UILabel>("UILabel");
    BindRegistry::RegisterProperty<UILabel, std::string>(
        "UILabel", "text", [](UILabel& aLabel, std::string aText) { aLabel.SetText(aText); });
    BindRegistry::RegisterType<UIWidget>("UIWidget");
    BindRegistry::RegisterProperty<UIWidget, float>(
        "UIWidget", "alpha", [](UIWidget& aWidget, float aAlpha) { aWidget.SetAlpha(aAlpha); });
}

} // namespace vel
