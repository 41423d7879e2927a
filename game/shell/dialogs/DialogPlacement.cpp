/*
 * Works out how far up a panel has to move to leave the screen, from its current position and
 * size.
 */
#include "game/shell/dialogs/DialogPlacement.h"

#include "engine/core/Transform.h"
#include "engine/ui/UIWidget.h"
#include "game/shell/utils/UIRootUtils.h"

#include <cmath>

namespace vel
{

Vector3 DialogPlacement::HiddenOffset(const UIRect& aPanel)
{
    const Vector3 rootPosition = UIRootUtils::RootCoordinates(aPanel.GetTransform()->Position());
    const auto* widget = dynamic_cast<const UIWidget*>(&aPanel);
    const int panelHeight =
        widget ? widget->Height() : static_cast<int>(std::lround(aPanel.LocalRect().height));
    // With root y 0, root height 720 and panel height 301 this gives 0 + 360 + 150 + 20 = 530.
    const float offset =
        rootPosition.y + UIRootUtils::Height() / 2.0f + static_cast<float>(panelHeight / 2) + MARGIN;
    return {0.0f, offset, 0.0f};
}

} // namespace vel
